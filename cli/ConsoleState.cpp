#include "cli/ConsoleState.h"

#include <string>

#include "platform/Cp949.h"

namespace colvane::cli {

namespace {
void PrintLine(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
}
}  // namespace

void ConsoleState::Note(std::string_view utf8) const {
    if (verbose_) PrintLine(utf8);
}

void ConsoleState::Notice(std::string_view utf8) const {
    if (!verbose_) PrintLine(utf8);  // a verbose run shows the log line already
}

void ConsoleState::OnLogLine(std::string_view line) { Note(Cp949ToUtf8Lossy(line)); }

}  // namespace colvane::cli
