#include "platform/ReplacingFile.h"

#include <cerrno>
#include <cstdint>

#include <windows.h>

#include "platform/PairJournal.h"
#include "platform/PathParts.h"
#include "platform/ReplaceTarget.h"
#include "platform/ResolvedPath.h"
#include "platform/TemporaryName.h"
#include "platform/win32/SystemText.h"

namespace colvane {

struct ReplacingFile::System {
    std::string actual;    // the target as a full path
    std::string folder;    // actual's folder with its separator
    HANDLE file = INVALID_HANDLE_VALUE;      // the temporary file
    std::string tempName;  // its name, from the start
    HANDLE existing = INVALID_HANDLE_VALUE;  // the existing target, for the comparison
    std::string keptName;  // the old target, kept aside during a pair commit

    void CloseExisting() {
        if (existing != INVALID_HANDLE_VALUE) CloseHandle(existing);
        existing = INVALID_HANDLE_VALUE;
    }
    void DropKept() {
        if (keptName.empty()) return;
        DeleteFileW(win32::WidePath(keptName).c_str());
        keptName.clear();
    }
};

namespace {

constexpr std::uint64_t kStaleAfterSeconds = 3600;

std::string LastErrorText() { return win32::ErrorText(GetLastError()); }

bool ProcessIsGone(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return !running;
}

std::uint64_t Seconds(const FILETIME& time) {
    return ((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10'000'000u;
}

// Files of ours that a killed run left: older than an hour, and their process gone.
void RemoveStaleTemporaries(const std::string& folder) {
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileW(win32::WidePath(folder + kTemporaryPrefix + "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    do {
        const std::string name = win32::Utf8Name(entry.cFileName);
        const std::uint64_t owner = TemporaryOwner(name.c_str());
        if (owner == 0 || owner > 0xFFFFFFFFu || (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        if (Seconds(now) - Seconds(entry.ftLastWriteTime) < kStaleAfterSeconds) continue;
        if (ProcessIsGone(static_cast<DWORD>(owner))) DeleteFileW(win32::WidePath(folder + name).c_str());
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

// A name for a new file in the folder that no file holds yet, made by `make` (false with
// ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS: try another name). 0 or the Win32 error.
template <class Make>
DWORD WithFreshName(const std::string& folder, std::string& name, Make make, const char* suffix = "") {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder, GetCurrentProcessId()) + suffix;
        if (make(name)) return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            name.clear();
            return error == 0 ? ERROR_GEN_FAILURE : error;
        }
    }
    name.clear();
    return ERROR_FILE_EXISTS;
}

bool TargetExists(const std::string& path) { return GetFileAttributesW(win32::WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

ReplacingFile::ReplacingFile() : system_(std::make_unique<System>()) {}

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::SystemCheckTarget() {
    System& s = *system_;
    // A device name first: resolving it would open the device.
    if (const Result<void> may = MayReplace(target_); !may) {
        Fail(may.failure().cause);
        return false;
    }
    // A full path with its links resolved (the replace calls refuse some relative names,
    // "Directory name invalid" under Wine), reached only through links the rule follows.
    Result<std::string> resolved = ResolveReplaceTarget(target_);
    if (!resolved) {
        Fail(resolved.failure().cause);
        return false;
    }
    s.actual = std::move(*resolved);
    // In the target's folder, so that the replace stays on one volume; CREATE_NEW never takes
    // over a file someone else made under the same name.
    s.folder = DirectoryPart(s.actual);
    FinishInterruptedPairs(s.folder);
    RemoveStaleTemporaries(s.folder);
    return true;
}

bool ReplacingFile::SystemCreate() {
    System& s = *system_;
    if (const DWORD error = WithFreshName(s.folder, s.tempName, [&](const std::string& name) {
            s.file = CreateFileW(win32::WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY, nullptr);
            return s.file != INVALID_HANDLE_VALUE;
        })) {
        Fail(win32::ErrorText(error));
        return false;
    }
    return true;
}

bool ReplacingFile::SystemOpenExisting() {
    System& s = *system_;
    s.existing = CreateFileW(win32::WidePath(s.actual).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    return s.existing != INVALID_HANDLE_VALUE;
}

bool ReplacingFile::SystemReadExisting(char* buffer, std::size_t size, std::size_t& got) {
    const DWORD ask = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD n = 0;
    if (!ReadFile(system_->existing, buffer, ask, &n, nullptr)) return false;
    got = n;
    return true;
}

bool ReplacingFile::SystemWrite(std::string_view bytes) {
    System& s = *system_;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD ask = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD put = 0;
        if (!WriteFile(s.file, bytes.data() + done, ask, &put, nullptr) || put == 0) {
            Fail(LastErrorText());
            return false;
        }
        done += put;
    }
    return true;
}

bool ReplacingFile::SystemSync() {
    if (!FlushFileBuffers(system_->file)) {
        Fail(LastErrorText());
        return false;
    }
    return true;
}

void ReplacingFile::SystemBeforeNaming() {
    // The file has its name from the start; the replace needs the target free of our handle.
    system_->CloseExisting();
}

bool ReplacingFile::SystemTargetExists() { return TargetExists(system_->actual); }

bool ReplacingFile::SystemKeepAside() {
    System& s = *system_;
    // A second name for the old file, so that it stays in place until the replace; a volume
    // without hard links (FAT, some shares) gets a copy instead.
    DWORD error = WithFreshName(
        s.folder, s.keptName,
        [&](const std::string& name) {
            return CreateHardLinkW(win32::WidePath(name).c_str(), win32::WidePath(s.actual).c_str(), nullptr) != 0;
        },
        kKeptSuffix);
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED || error == ERROR_ACCESS_DENIED ||
        error == ERROR_TOO_MANY_LINKS) {
        error = WithFreshName(
            s.folder, s.keptName,
            [&](const std::string& name) {
                return CopyFileW(win32::WidePath(s.actual).c_str(), win32::WidePath(name).c_str(), TRUE) != 0;
            },
            kKeptSuffix);
    }
    if (error == 0) return true;
    Fail(win32::ErrorText(error));
    return false;
}

bool ReplacingFile::SystemNeedsName() { return false; }

bool ReplacingFile::SystemGiveName() { return true; }

void ReplacingFile::SystemDropKept() { system_->DropKept(); }

bool ReplacingFile::SystemRename() {
    System& s = *system_;
    // Our handle is shared with nobody, and the replace must open the file again.
    if (s.file != INVALID_HANDLE_VALUE) CloseHandle(s.file);
    s.file = INVALID_HANDLE_VALUE;
    s.CloseExisting();
    // ReplaceFileW keeps the target whole when it fails and carries over its attributes and
    // security; a new target has nothing to keep, so a moving write-through rename does.
    const bool replaced =
        TargetExists(s.actual)
            ? ReplaceFileW(win32::WidePath(s.actual).c_str(), win32::WidePath(s.tempName).c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                           nullptr, nullptr) != 0
            : MoveFileExW(win32::WidePath(s.tempName).c_str(), win32::WidePath(s.actual).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (replaced) {
        s.tempName.clear();
        return true;
    }
    const std::string cause = LastErrorText();
    s.DropKept();
    Fail(cause);
    return false;
}

bool ReplacingFile::SystemPutBack() {
    System& s = *system_;
    // No kept file: there was no target, and so there is none again.
    const bool done =
        s.keptName.empty()
            ? DeleteFileW(win32::WidePath(s.actual).c_str()) != 0
            : MoveFileExW(win32::WidePath(s.keptName).c_str(), win32::WidePath(s.actual).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (done) {
        s.keptName.clear();
        return true;
    }
    SystemPutBackFailed(LastErrorText());
    return false;
}

void ReplacingFile::SystemPutBackFailed(const std::string& cause) {
    System& s = *system_;
    // The kept file is now the only copy of the old target: it stays, and the message says where.
    Fail("replaced, but the old file could not be put back (" + cause + ")" +
         (s.keptName.empty() ? std::string() : "; it is kept as " + QuotedName(s.keptName)));
    s.keptName.clear();
}

void ReplacingFile::SystemFinish() {
    // The moves were write-through; only the kept old file is left to drop.
    system_->DropKept();
}

ReplacingFile::Names ReplacingFile::SystemNames() const {
    const System& s = *system_;
    // No identity: ReplaceFileW may give the replaced file the identity of the old one, so a
    // repair takes the first target for this run's (its note's undo step says otherwise).
    return Names{s.actual, s.folder, s.tempName, s.keptName, GetCurrentProcessId(), {}};
}

FileStamp ReplacingFile::SystemTargetStamp() const { return StampOf(system_->actual); }

// ReplaceFileW needs the old file opened with sharing of deletion; a program appending to it
// without that makes the replace fail, and one that shares it writes to the file replaced
// (docs/shared-folders.md).
void ReplacingFile::SystemWatchOld() {}

bool ReplacingFile::SystemCatchAppends() { return true; }

void ReplacingFile::SystemClose() {
    System& s = *system_;
    if (s.file != INVALID_HANDLE_VALUE) CloseHandle(s.file);
    s.file = INVALID_HANDLE_VALUE;
    s.CloseExisting();
    if (!s.tempName.empty()) DeleteFileW(win32::WidePath(s.tempName).c_str());
    s.tempName.clear();
    // Still kept only when the target never changed: a failed put-back has let go of its name.
    s.DropKept();
}

}  // namespace colvane
