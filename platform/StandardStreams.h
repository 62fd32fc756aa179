#pragma once
// Standard output and error carry the bytes written, line ends included, on every system.
#include <string_view>

namespace colvane {

void UseBinaryStandardStreams();

// One line (UTF-8, without its line end) on standard error, in one encoding for every line:
// on POSIX the bytes as they are; on Windows a console gets the text itself (WriteConsoleW),
// a file or pipe the system code page, as programs there expect of a redirected stream.
void WriteErrorLine(std::string_view utf8);

// Whole lines (UTF-8, each ended by LF) on standard error as WriteErrorLine writes them, in one write.
void WriteErrorLines(std::string_view utf8Lines);

}  // namespace colvane
