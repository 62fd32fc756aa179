#include "platform/ResolvedPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>

#include <sys/stat.h>
#include <unistd.h>

namespace colvane {

namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit

void PushParts(std::deque<std::string>& parts, const std::string& path) {
    std::deque<std::string> front;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) front.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    parts.insert(parts.begin(), front.begin(), front.end());
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The kernel's rule: a link in a sticky folder that others may write to is followed only by
// its owner, or when the folder's owner owns it too.
bool FollowedByTheRule(const struct stat& link, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

}  // namespace

Result<std::string> ResolvePath(const std::string& path) {
    std::deque<std::string> parts;
    std::string at = "/";
    if (path.empty() || path.front() != '/') {
        char* cwd = getcwd(nullptr, 0);
        if (cwd == nullptr) return Failure{.file = path, .cause = std::strerror(errno), .kind = FailureKind::Open};
        PushParts(parts, cwd);
        std::free(cwd);
        std::deque<std::string> own;
        PushParts(own, path);
        parts.insert(parts.end(), own.begin(), own.end());
    } else {
        PushParts(parts, path);
    }
    int links = 0;
    bool missing = false;  // a part was missing: the rest is taken as written
    while (!parts.empty()) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            // `at` holds no link, so its parent is its text's parent.
            const std::size_t slash = at.find_last_of('/');
            at = slash == 0 ? "/" : at.substr(0, slash);
            continue;
        }
        const std::string next = Joined(at, part);
        struct stat st {};
        if (!missing && lstat(next.c_str(), &st) != 0) missing = true;
        if (missing || !S_ISLNK(st.st_mode)) {
            at = next;
            continue;
        }
        struct stat folder {};
        if (stat(at.c_str(), &folder) != 0) folder = {};
        if (!FollowedByTheRule(st, folder)) {
            return Failure{
                .file = path,
                .cause = "the link " + QuotedName(next) + " is not followed: it stands in " + QuotedName(at) +
                         ", a sticky folder that others may write to, and belongs to neither this user nor the "
                         "folder's owner (the rule of the kernel's protected_symlinks)",
                .kind = FailureKind::Open};
        }
        if (++links > kMostLinks) return Failure{.file = path, .cause = std::strerror(ELOOP), .kind = FailureKind::Open};
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = readlink(next.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            // Changed under us: take the name as it stands, and let the open that follows say why.
            at = next;
            continue;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target.front() == '/') at = "/";
        PushParts(parts, target);
    }
    return at;
}

}  // namespace colvane
