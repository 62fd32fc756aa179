#include "platform/StandardStreams.h"

#include <cstdio>
#include <string>

namespace colvane {

void UseBinaryStandardStreams() {}  // POSIX streams never translate line ends

// A terminal takes the bytes as they are: its locale is UTF-8 or it is not ours to convert.
bool WriteText(StandardStream stream, std::string_view utf8) {
    std::FILE* file = stream == StandardStream::Output ? stdout : stderr;
    return std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
}

void WriteErrorLine(std::string_view utf8) {
    // One write a line: standard error is unbuffered, and a run can report a finding every few rows.
    std::string line(utf8);
    line.push_back('\n');
    WriteText(StandardStream::Error, line);
}

void WriteErrorLines(std::string_view utf8Lines) { WriteText(StandardStream::Error, utf8Lines); }

}  // namespace colvane
