#pragma once
// The log monitor as the core sees it: finished CP949 lines handed to a sink, timed ones
// stamped "[hh:nn:ss.zzz] " from the clock. The clock also gives the banner date.
#include <functional>
#include <string>
#include <string_view>

#include "platform/LocalTime.h"

namespace colvane {

// A finished line; `timed` when it carries its time stamp.
using LogSink = std::function<void(std::string_view line, bool timed)>;

class Log {
public:
    // Lines go nowhere; the clock is the system's.
    Log();
    Log(LogSink sink, Clock clock);

    void Timed(std::string_view message) const;
    void Untimed(std::string_view line) const;
    LocalTime Now() const { return clock_(); }

private:
    LogSink sink_;
    Clock clock_;
};

// "[hh:nn:ss.zzz] "
std::string FormatLogStamp(const LocalTime& t);
// prefix followed by text: the log lines that start with a class name.
std::string JoinedLine(std::string_view prefix, std::string_view text);

}  // namespace colvane
