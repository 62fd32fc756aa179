/*
 * Supplies the Windows file and process operations under the journal_system namespace, keeping no
 * state between calls. Each path is widened for the system call, and names found on disk go back
 * through Utf8Name. Failures show only in the return value, without a cause, and Remove does not
 * report them at all.
 */
#include "platform/PairJournal.h"

#include <windows.h>

#include "platform/win32/SystemText.h"

namespace colvane::journal_system {

bool Exists(const std::string& path) { return GetFileAttributesW(win32::WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool RenameOver(const std::string& from, const std::string& to) {
    // Write-through makes the call return only once the move is on disk. Copying is not allowed,
    // so a move to another volume fails.
    return MoveFileExW(win32::WidePath(from).c_str(), win32::WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void Remove(const std::string& path) { DeleteFileW(win32::WidePath(path).c_str()); }

bool ProcessGone(std::uint64_t processId) {
    // Process ids have 32 bits here; the cast below would turn 0x100000001 into 1 and test a
    // different process.
    if (processId > 0xFFFFFFFFu) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    // This error means that no process has the id. Another one, such as denied access, is no proof
    // that it ended, so the answer is false.
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    // An ended process can still be opened while somebody holds a handle to it, hence the look at
    // its exit code.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return !running;
}

bool WriteSynced(const std::string& path, const std::string& bytes) {
    // CREATE_NEW refuses a name already taken, and this early return leaves that file untouched.
    const HANDLE file = CreateFileW(win32::WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    const bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
                      put == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    // Removes a partly written file; this has to follow the close, as the handle shares no access.
    if (!done) DeleteFileW(win32::WidePath(path).c_str());
    return done;
}

std::optional<std::string> ReadAll(const std::string& path) {
    const HANDLE file = CreateFileW(win32::WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) text.append(buffer, got);
    CloseHandle(file);
    // An empty file gives an empty string; nullopt means that opening or reading failed.
    if (!ok) return std::nullopt;
    return text;
}

std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileW(win32::WidePath(folder + prefix + "*" + suffix).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = win32::Utf8Name(entry.cFileName);
        // The system's pattern also matches short 8.3 names and ignores case, so the suffix is
        // compared again, exactly, on the long name. The names returned do not include the folder.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(name);
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

}  // namespace colvane::journal_system
