#pragma once
// A working state for generator tests: a fixed clock, and every log line kept with the size
// the watched output had when the line was added.
#include <string>
#include <string_view>
#include <vector>

#include "state/WorkingState.h"

namespace colvane::testing {

inline constexpr LocalTime kFixedTime{2009, 3, 15, 10, 20, 30, 456};
inline constexpr std::string_view kFixedStamp = "[10:20:30.456] ";

class RecordingState : public WorkingState {
public:
    RecordingState() { SetClock([] { return kFixedTime; }); }

    std::vector<std::string> lines;
    std::vector<std::size_t> outputSizeAtLine;
    const std::string* watched = nullptr;

protected:
    void OnLogLine(std::string_view line) override {
        lines.emplace_back(line);
        outputSizeAtLine.push_back(watched != nullptr ? watched->size() : 0);
    }
};

inline std::string Stamped(std::string_view message) {
    std::string line(kFixedStamp);
    line.append(message);
    return line;
}

}  // namespace colvane::testing
