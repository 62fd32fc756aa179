/*
 * Stamps log lines with the time from a replaceable clock, SystemLocalTime by default, and passes
 * them to the virtual OnLogLine, which does nothing unless a derived class overrides it.
 */
#include "state/WorkingState.h"

#include <cstdio>

namespace colvane {

WorkingState::WorkingState() : clock_(SystemLocalTime) {}

void WorkingState::AddLogLine(std::string_view message) {
    std::string line = FormatLogStamp(clock_());
    line.append(message);
    // Set before the hook runs, so an override already finds the new line here; AddUntimedLine
    // leaves it unchanged.
    sLogMessage = line;
    OnLogLine(line);
}

void WorkingState::AddUntimedLine(std::string_view line) { OnLogLine(line); }

void WorkingState::OnLogLine(std::string_view) {}

std::string FormatLogStamp(const LocalTime& t) {
    char buffer[32];
    // Zero padding keeps the columns aligned: 9:05:07 and 42 ms gives "[09:05:07.042] ".
    std::snprintf(buffer, sizeof buffer, "[%02d:%02d:%02d.%03d] ", t.hour, t.minute, t.second, t.millisecond);
    return buffer;
}

std::string FormatBannerDate(const LocalTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d.%02d.%02d", t.year, t.month, t.day);
    return buffer;
}

std::string_view ClassPrefix(std::int32_t toolSelect) { return toolSelect == 0 ? "T" : "C"; }

std::string JoinedLine(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    line.append(text);
    return line;
}

}  // namespace colvane
