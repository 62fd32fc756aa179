#pragma once
// The main form's working state: the fields of the window, CP949 byte strings. A command
// builds its job from them and stores what the run gives back. AddLogLine stamps
// "[hh:nn:ss.zzz] " from the injected clock.
#include <cstdint>
#include <string>
#include <string_view>

#include "definition/TemplateSet.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"

namespace colvane {

class WorkingState {
public:
    WorkingState();
    virtual ~WorkingState() = default;

    std::string sClassName;
    std::string sFileTitle;
    std::string sSubScript;
    std::string sDate;
    std::string sVer;
    std::string sCsvFileName;
    std::string sHeaderFileName;
    std::string sSourceFileName;
    std::string sIniFileName;
    std::string sLogMessage;
    std::int32_t nToolSelect = 0;
    std::int32_t nIniFunction = 0;
    TemplateSet templateSet = TemplateSet::Classic;  // the window keeps the classic set
    std::string sLastClassName;

    // The time stamp and message, kept in sLogMessage and handed to the log monitor.
    void AddLogLine(std::string_view message);
    // A line that goes to the log monitor as it stands, without time stamp.
    void AddUntimedLine(std::string_view line);
    // The log a command's job writes to: the same stamping, sLogMessage and monitor.
    Log JobLog();

    void SetClock(Clock clock) { clock_ = std::move(clock); }

protected:
    // The log monitor: the window appends to its list.
    virtual void OnLogLine(std::string_view line);

private:
    void TakeLine(std::string_view line, bool timed);

    Clock clock_;
};

}  // namespace colvane
