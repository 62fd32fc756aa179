/*
 * Converts text between UTF-8 or a given code page and UTF-16, and builds the system lookups on
 * that. WidePath and Utf8Name are lenient, replacing what they cannot convert, while Widen and
 * Narrow are strict and return nullopt. ErrorText and SidText pass the system's wide strings
 * through Utf8Name, and OwnerOf and ThisUser both end in SidText, so their results are comparable
 * strings. The functions share no state.
 */
#include "platform/win32/SystemText.h"

#include <climits>
#include <cstdio>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace colvane::win32 {

std::string ErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the call takes the address of the pointer, hence the cast, and the
    // result must go back through LocalFree. IGNORE_INSERTS is needed because no arguments are
    // passed for placeholders such as %1.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string text;
    if (length != 0 && buffer != nullptr) text = Utf8Name(std::wstring_view(buffer, length));
    if (buffer != nullptr) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (text.empty()) {
        char hex[32];
        // Code 5 would give "system error 0x00000005", 23 characters and a terminator, which fits
        // the 32 bytes.
        std::snprintf(hex, sizeof hex, "system error 0x%08lX", code);
        text = hex;
    }
    return text;
}

std::wstring WidePath(std::string_view utf8) {
    std::wstring wide;
    // The conversion call takes an int length and fails on zero, so both cases end here with an
    // empty result.
    if (utf8.empty() || utf8.size() > INT_MAX) return wide;
    const int in = static_cast<int>(utf8.size());
    // The first call only measures. The explicit length means no terminator is counted: the three
    // bytes of a euro sign need one unit.
    const int need = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, nullptr, 0);
    if (need <= 0) return wide;
    wide.resize(static_cast<std::size_t>(need));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, wide.data(), need);
    return wide;
}

std::string Utf8Name(std::wstring_view wide) {
    std::string bytes;
    if (wide.empty() || wide.size() > INT_MAX) return bytes;
    const int in = static_cast<int>(wide.size());
    const int need = WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, nullptr, 0, nullptr, nullptr);
    if (need <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(need));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, bytes.data(), need, nullptr, nullptr);
    return bytes;
}

std::optional<std::wstring> Widen(unsigned codePage, std::string_view bytes) {
    std::wstring wide;
    // Empty input is valid text, and must be answered before the call, whose zero result means
    // failure.
    if (bytes.empty()) return wide;
    if (bytes.size() > INT_MAX) return std::nullopt;
    const int in = static_cast<int>(bytes.size());
    const int need = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), in, nullptr, 0);
    if (need <= 0) return std::nullopt;
    wide.resize(static_cast<std::size_t>(need));
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), in, wide.data(), need) != need) {
        return std::nullopt;
    }
    return wide;
}

std::optional<std::string> Narrow(unsigned codePage, std::wstring_view wide) {
    std::string bytes;
    if (wide.empty()) return bytes;
    if (wide.size() > INT_MAX) return std::nullopt;
    const int in = static_cast<int>(wide.size());
    const bool utf8 = codePage == CP_UTF8;
    // UTF-8 can only report bad surrogates through the error flag, and the call fails if given a
    // used-default pointer. Other code pages report a lost character through that pointer, with
    // best-fit look-alikes turned off so that they count as lost.
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = utf8 ? nullptr : &usedDefault;
    const int need = WideCharToMultiByte(codePage, flags, wide.data(), in, nullptr, 0, nullptr, usedDefaultOut);
    if (need <= 0 || usedDefault) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(need));
    if (WideCharToMultiByte(codePage, flags, wide.data(), in, bytes.data(), need, nullptr, usedDefaultOut) != need ||
        usedDefault) {
        return std::nullopt;
    }
    return bytes;
}

namespace {
std::string SidText(PSID sid) {
    LPWSTR text = nullptr;
    if (sid == nullptr || !ConvertSidToStringSidW(sid, &text)) return {};
    std::string out = Utf8Name(text);
    LocalFree(text);
    return out;
}
}  // namespace

std::string OwnerOf(std::string_view utf8Path) {
    // READ_CONTROL is enough to read the owner, and BACKUP_SEMANTICS is what lets a folder be
    // opened.
    const HANDLE file = CreateFileW(WidePath(utf8Path).c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::string text;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &descriptor) ==
        ERROR_SUCCESS) {
        // The owner pointer points into the descriptor, so the text is made before that is freed.
        text = SidText(owner);
    }
    if (descriptor != nullptr) LocalFree(descriptor);
    CloseHandle(file);
    return text;
}

std::string ThisUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    // The SID is stored behind the TOKEN_USER in the same buffer; a SID takes at most 68 bytes, so
    // 256 hold both.
    alignas(TOKEN_USER) char buffer[256];
    DWORD size = 0;
    std::string text;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) text = SidText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
    CloseHandle(token);
    return text;
}

}  // namespace colvane::win32
