#pragma once
// Standard output and error. Bytes for a program (a definition from --from-ini, a diff) go out
// as they are, line ends included, on every system. Text for a person (messages, findings, the
// reference table) is UTF-8 and follows one rule on both streams: a file or a pipe gets the
// UTF-8 bytes; a console shows the text itself (on Windows through WriteConsoleW, whatever the
// console's code page).
#include <string_view>

namespace colvane {

void UseBinaryStandardStreams();

enum class StandardStream { Output, Error };

// Text for a person on the stream; false when it could not be written.
bool WriteText(StandardStream stream, std::string_view utf8);

// One line (UTF-8, without its line end) on standard error, as WriteText writes it.
void WriteErrorLine(std::string_view utf8);

// Whole lines (UTF-8, each ended by LF) on standard error as WriteErrorLine writes them, in one write.
void WriteErrorLines(std::string_view utf8Lines);

}  // namespace colvane
