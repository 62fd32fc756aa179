// The Win32 window's program entry: colvane.exe [DEFINITION.csv].
#include <windows.h>

#include <shellapi.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/Cp949.h"
#include "ui/UiTexts.h"
#include "ui/win32/Win32Form.h"

// The text goes through a second macro so that its argument is expanded before L is pasted on. A
// version of "1.2" becomes L"1.2"; pasting in one step would give the name LCOLVANE_VERSION.
#define COLVANE_WIDEN2(text) L##text
#define COLVANE_WIDEN(text) COLVANE_WIDEN2(text)
#define COLVANE_WIDE_VERSION COLVANE_WIDEN(COLVANE_VERSION)

namespace {

const wchar_t kUsage[] = L"usage: colvane [OPTION]... [DEFINITION.csv]";
const wchar_t kHelp[] =
    L"usage: colvane [OPTION]... [DEFINITION.csv]\n"
    L"Opens the Colvane window; DEFINITION.csv, when given, is loaded as File Load loads it.\n\n"
    L"  -h, --help      show this help\n"
    L"  -V, --version   show the version\n\n"
    L"colvane-gen.exe writes the same files from the command line (colvane-gen.exe --help).";

// Copies the arguments after the program name; a failed split leaves the list null and gives no
// arguments.
std::vector<std::wstring> Arguments() {
    int count = 0;
    wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; list != nullptr && i < count; ++i) arguments.emplace_back(list[i]);
    // The array and its strings are one allocation, so one LocalFree ends both, after the copies
    // are made.
    if (list != nullptr) LocalFree(list);
    return arguments;
}

void ShowStandardError(const std::string& cp949) {
    const std::string utf8 = colvane::Cp949ToUtf8Lossy(cp949);
    // UTF-16 never needs more units than UTF-8 has bytes: a three-byte Hangul syllable becomes one
    // unit. The extra unit keeps the buffer non-empty for an empty text.
    std::wstring text(utf8.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                                      static_cast<int>(text.size()));
    // The count has no terminator because the length was passed in; a failed conversion gives 0
    // and an empty message.
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    MessageBoxW(nullptr, text.c_str(), L"Colvane", MB_OK | MB_ICONERROR);
}

}  // namespace

// The message loop's code is ignored: the entry returns 0 after Exit or closing the window.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const std::vector<std::wstring> arguments = Arguments();
    // A window program has no console: help and the version come in a message box.
    if (arguments.size() == 1 && (arguments[0] == L"-h" || arguments[0] == L"--help")) {
        MessageBoxW(nullptr, kHelp, L"Colvane", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (arguments.size() == 1 && (arguments[0] == L"-V" || arguments[0] == L"--version")) {
        MessageBoxW(nullptr, L"colvane " COLVANE_WIDE_VERSION, L"Colvane", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The rfind from position 0 is a prefix test, so a definition whose name starts with "-" is
    // refused too, as is --help beside a second argument.
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].rfind(L"-", 0) == 0)) {
        MessageBoxW(nullptr, kUsage, L"Colvane", MB_OK | MB_ICONERROR);
        return 2;
    }
    try {
        colvane::win32::Win32Form form(instance);
        if (!form.Create(show)) return 1;
        if (arguments.size() == 1) form.LoadFromCommandLine(arguments[0]);
        form.Run();
    } catch (const std::exception& error) {
        ShowStandardError(error.what());
    } catch (...) {
        ShowStandardError(std::string(colvane::texts::kUnknownError));
    }
    return 0;
}
