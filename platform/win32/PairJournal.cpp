/*
 * Gives the pair journal its file and process primitives on Windows: judging whose a file is,
 * writing notes through to disk, reading them back under checks, and listing them by name. No
 * state is shared; each function closes the handles it opens and reports failure through its
 * return value. Checks by handle open a link itself and not its target, so that a link is turned
 * away as not a plain file.
 */
#include "platform/PairJournal.h"

#include <windows.h>

#include "platform/PathParts.h"
#include "platform/TemporaryName.h"
#include "platform/win32/SystemText.h"

namespace colvane::journal_system {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Inclusive: a note of 65536 bytes is read, one of 65537 is refused.
constexpr DWORD kMostNoteBytes = 1 << 16;

// The file itself, a reparse point not followed.
HANDLE OpenAsItStands(const std::string& path, DWORD access) {
    // Backup semantics let a folder be opened too, so that IsPlainFile can turn it down by its
    // attributes.
    return CreateFileW(win32::WidePath(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsPlainFile(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace

// Missing is reported only when the system says the name or its path is not found. Another error,
// such as denied access, gives Other, so a file out of reach is not taken for an absent one.
Presence PresenceOf(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Presence::Missing : Presence::Other;
    }
    if (!IsPlainFile(attributes)) return Presence::Other;
    // The owner's SID stands for the POSIX owner; where the system tells none, the file counts as ours.
    const std::string owner = win32::OwnerOf(path);
    return owner.empty() || owner == win32::ThisUser() ? Presence::Ours : Presence::Other;
}

// Volume serial and file index as text, which stay the same when the file is renamed within its
// volume. Serial 7 with index high 1 and low 5 gives "7:4294967301". Empty when the file cannot be
// opened or is not a plain file.
std::string IdentityOf(const std::string& path) {
    const HANDLE file = OpenAsItStands(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    std::string id;
    if (GetFileInformationByHandle(file, &info) && IsPlainFile(info.dwFileAttributes)) {
        id = std::to_string(info.dwVolumeSerialNumber) + ":" +
             std::to_string((static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
    }
    CloseHandle(file);
    return id;
}

// Write-through: the call returns only once the move is on disk. Copying is not allowed, so both
// names must be on one volume.
bool RenameOver(const std::string& from, const std::string& to) {
    return MoveFileExW(win32::WidePath(from).c_str(), win32::WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void Remove(const std::string& path) { DeleteFileW(win32::WidePath(path).c_str()); }

bool ProcessGone(std::uint64_t processId) {
    // Process ids have 32 bits here; a larger number cut down by the cast would ask about some
    // other process.
    if (processId > 0xFFFFFFFFu) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    // This error means that no process has the id. Denied access means that one exists, so it is
    // not gone.
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so the exit
    // code decides.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return !running;
}

// Without replace, an existing file at the path makes the call fail and stays untouched. With
// replace, a failure leaves the old note in place and removes the new file.
Result<void> WriteSynced(const std::string& path, const std::string& bytes, bool replace) {
    const auto fail = [&](DWORD error) { return Failure{.file = path, .cause = win32::ErrorText(error), .kind = FailureKind::Write}; };
    // A note replaced is written aside and moved over the old one, so that it is whole at every moment.
    std::string name = path;
    if (replace) {
        const std::string base = FileNamePart(path);
        const std::uint64_t owner = TemporaryOwner(base.substr(0, base.size() - 5).c_str());
        // In the note's own folder, so that the rename stays on one volume.
        name = TemporaryName(DirectoryPart(path), owner != 0 ? owner : GetCurrentProcessId());
    }
    const HANDLE file = CreateFileW(win32::WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Returns before the cleanup below: the name may belong to a file that this call did not make.
    if (file == INVALID_HANDLE_VALUE) return fail(GetLastError());
    DWORD put = 0;
    bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size() &&
                FlushFileBuffers(file);
    // Read before CloseHandle, which may overwrite the last error.
    DWORD error = done ? 0 : GetLastError();
    // Closed before the rename, which the unshared handle would block.
    CloseHandle(file);
    if (done && replace && !RenameOver(name, path)) {
        done = false;
        error = GetLastError();
    }
    if (!done) {
        DeleteFileW(win32::WidePath(name).c_str());
        // A short write may leave no error code; it is reported as a full disk.
        return fail(error == 0 ? ERROR_DISK_FULL : error);
    }
    return {};
}

// Each refusal is collected as text and returned after the one CloseHandle, so no branch leaves
// the handle open.
Result<std::string> ReadTrusted(const std::string& path) {
    const auto refuse = [&](std::string why) { return Failure{.file = path, .cause = std::move(why), .kind = FailureKind::Open}; };
    const HANDLE file = OpenAsItStands(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return refuse("cannot be opened (" + win32::ErrorText(GetLastError()) + ")");
    BY_HANDLE_FILE_INFORMATION info{};
    std::string text, refusal;
    const std::string owner = win32::OwnerOf(path);
    if (!GetFileInformationByHandle(file, &info) || !IsPlainFile(info.dwFileAttributes)) {
        refusal = "is a link or not a regular file";
    } else if (!owner.empty() && owner != win32::ThisUser()) {
        // The high half counts too: a file of 4 GiB and 10 bytes has a low half of just 10.
        refusal = "belongs to another user";
    } else if (info.nFileSizeHigh != 0 || info.nFileSizeLow > kMostNoteBytes) {
        refusal = "is too large to be a note";
    } else {
        text.resize(info.nFileSizeLow);
        DWORD got = 0;
        if (!text.empty() && (!ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got, nullptr))) {
            refusal = "cannot be read (" + win32::ErrorText(GetLastError()) + ")";
        }
        // Cut to what was read, in case the file shrank after its size was taken. An empty file
        // gives an empty text, not a failure.
        text.resize(got);
    }
    CloseHandle(file);
    if (!refusal.empty()) return refuse(refusal);
    return text;
}

// The folder must end with its separator, as the pattern is joined without one. The names come
// back without the folder, in the order the system lists them; a failed search gives an empty
// list.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileW(win32::WidePath(folder + prefix + "*" + suffix).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = win32::Utf8Name(entry.cFileName);
        // The system also matches patterns against short 8.3 names, so "*.txt" can return
        // "a.txt2"; the suffix is compared again on the long name.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(name);
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

}  // namespace colvane::journal_system
