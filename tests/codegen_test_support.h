#pragma once
// A log for generator tests: a fixed clock, and every line kept with the size the watched
// output had when the line was added.
#include <string>
#include <string_view>
#include <vector>

#include "codegen/CppJob.h"
#include "platform/Log.h"

namespace colvane::testing {

inline constexpr LocalTime kFixedTime{2009, 3, 15, 10, 20, 30, 456};
inline constexpr std::string_view kFixedStamp = "[10:20:30.456] ";

class RecordingLog {
public:
    std::vector<std::string> lines;
    std::vector<std::size_t> outputSizeAtLine;
    std::string lastTimed;  // the last time-stamped line, as the form keeps it
    const std::string* watched = nullptr;
    Clock clock = [] { return kFixedTime; };

    Log log() {
        return Log(
            [this](std::string_view line, bool timed) {
                lines.emplace_back(line);
                if (timed) lastTimed = line;
                outputSizeAtLine.push_back(watched != nullptr ? watched->size() : 0);
            },
            [this] { return clock(); });
    }
};

// A job for class base name Config in the flavour of the tool and INI function selections.
inline CppJob ClassJob(RecordingLog& recorder, int toolSelect, int iniFunction = 0,
                       TemplateSet templates = TemplateSet::Classic) {
    CppJob job;
    job.flavour = FlavourOf(toolSelect, iniFunction);
    job.templates = templates;
    job.className = "Config";
    job.log = recorder.log();
    return job;
}

inline std::string Stamped(std::string_view message) {
    std::string line(kFixedStamp);
    line.append(message);
    return line;
}

}  // namespace colvane::testing
