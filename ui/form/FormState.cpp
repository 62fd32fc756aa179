/*
 * Routes log lines, from the form or a job's Log, to the virtual OnLogLine, which a derived class
 * overrides to show them.
 */
#include "ui/form/FormState.h"

namespace colvane {

WorkingState::WorkingState() : clock_(SystemLocalTime) {}

void WorkingState::AddLogLine(std::string_view message) { JobLog().Timed(message); }

void WorkingState::AddUntimedLine(std::string_view line) { OnLogLine(line); }

// Both callbacks capture this, so the returned Log must not outlive the state.
Log WorkingState::JobLog() {
    return Log([this](std::string_view line, bool timed) { TakeLine(line, timed); }, [this] { return clock_(); });
}

void WorkingState::TakeLine(std::string_view line, bool timed) {
    // An untimed line leaves the last stamped one here.
    if (timed) sLogMessage = line;
    OnLogLine(line);
}

void WorkingState::OnLogLine(std::string_view) {}

// Any value but 0, even a negative one, gives "C".
std::string_view ClassPrefix(std::int32_t toolSelect) { return toolSelect == 0 ? "T" : "C"; }

}  // namespace colvane
