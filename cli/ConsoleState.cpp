#include "cli/ConsoleState.h"

#include <string>

#include "platform/Cp949.h"

namespace colvane::cli {

void ConsoleState::Note(std::string_view utf8) const {
    if (!verbose_) return;
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
}

void ConsoleState::OnLogLine(std::string_view line) { Note(Cp949ToUtf8Lossy(line)); }

}  // namespace colvane::cli
