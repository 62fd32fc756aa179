#pragma once
// The main form's working state, shared by the window and the Qt-free generators.
// Texts are CP949 byte strings. AddLogLine stamps "[hh:nn:ss.zzz] " from the injected clock.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/LocalTime.h"

namespace colvane {

// The generated-class templates: classic as the window has always written them, or mended,
// which changes only the lines that kept the class from compiling or from reading back.
enum class TemplateSet : std::uint8_t { Classic, Mended };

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

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    LocalTime Now() const { return clock_(); }

protected:
    // The log monitor: the window appends to its list, the command line may print.
    virtual void OnLogLine(std::string_view line);

private:
    Clock clock_;
};

// "T" for the VCL tool (0), "C" for MFC: the class name's prefix, as every result line shows it.
std::string_view ClassPrefix(std::int32_t toolSelect);
// prefix followed by text: the log lines that start with the last class name.
std::string JoinedLine(std::string_view prefix, std::string_view text);

// "[hh:nn:ss.zzz] "
std::string FormatLogStamp(const LocalTime& t);
// "yyyy.mm.dd", the banner date.
std::string FormatBannerDate(const LocalTime& t);

}  // namespace colvane
