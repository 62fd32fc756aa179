/*
 * Stamps lines and hands them to a sink; without one, nothing is formatted and the clock is not
 * read.
 */
#include "platform/Log.h"

#include <cstdio>

namespace colvane {

Log::Log() : clock_(SystemLocalTime) {}

// An empty clock gives way to the system's, since calling an empty std::function throws.
Log::Log(LogSink sink, Clock clock) : sink_(std::move(sink)), clock_(clock ? std::move(clock) : Clock(SystemLocalTime)) {}

void Log::Timed(std::string_view message) const {
    if (!sink_) return;
    std::string line = FormatLogStamp(clock_());
    line.append(message);
    sink_(line, true);
}

void Log::Untimed(std::string_view line) const {
    if (sink_) sink_(line, false);
}

std::string FormatLogStamp(const LocalTime& t) {
    char buffer[32];
    // 9:05:03 and 7 ms give "[09:05:03.007] ".
    std::snprintf(buffer, sizeof buffer, "[%02d:%02d:%02d.%03d] ", t.hour, t.minute, t.second, t.millisecond);
    return buffer;
}

std::string JoinedLine(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    line.append(text);
    return line;
}

}  // namespace colvane
