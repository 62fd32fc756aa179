#include "platform/StandardStreams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/SystemText.h"

namespace colvane {

// In text mode the C runtime writes every LF as CR LF, so scripts would read other bytes than on POSIX.
void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// A console would read UTF-8 bytes in its own code page (949 on a Korean system): it gets the
// text as UTF-16 instead. Anything else gets the UTF-8 bytes, as on POSIX.
bool WriteText(StandardStream stream, std::string_view utf8) {
    std::FILE* file = stream == StandardStream::Output ? stdout : stderr;
    const HANDLE handle = GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
    std::fflush(file);
    const std::wstring wide = win32::WidePath(utf8);
    // In pieces: older consoles refuse a single write of more than about 64 KiB.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < wide.size();) {
        std::size_t length = std::min(kPiece, wide.size() - at);
        // A surrogate pair stays whole.
        if (at + length < wide.size() && wide[at + length - 1] >= 0xD800 && wide[at + length - 1] <= 0xDBFF) --length;
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data() + at, static_cast<DWORD>(length), &written, nullptr)) return false;
        at += length;
    }
    return true;
}

void WriteErrorLine(std::string_view utf8) { WriteErrorLines(std::string(utf8) + "\n"); }

void WriteErrorLines(std::string_view utf8Lines) { WriteText(StandardStream::Error, utf8Lines); }

}  // namespace colvane
