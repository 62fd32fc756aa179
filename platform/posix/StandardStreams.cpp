#include "platform/StandardStreams.h"

#include <cstdio>
#include <string>

namespace colvane {

void UseBinaryStandardStreams() {}  // POSIX streams never translate line ends

void WriteErrorLine(std::string_view utf8) {
    // One write a line: standard error is unbuffered, and a run can report a finding every few rows.
    std::string line(utf8);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteErrorLines(std::string_view utf8Lines) { std::fwrite(utf8Lines.data(), 1, utf8Lines.size(), stderr); }

}  // namespace colvane
