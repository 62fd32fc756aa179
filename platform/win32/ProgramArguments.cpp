#include "platform/ProgramArguments.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/SystemText.h"

namespace colvane {

// argv holds the ANSI code page's reading of the command line, which loses what it cannot hold.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return argc < 1 ? std::vector<std::string>() : std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(win32::Utf8Name(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace colvane
