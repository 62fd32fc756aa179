#include "platform/ReplacingFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathParts.h"

namespace colvane {

std::string SystemErrorText(int error) { return std::strerror(error); }

ReplacingFile::~ReplacingFile() { Abandon(); }

void ReplacingFile::Fail(const std::string& cause) {
    if (error_.empty()) error_ = cause;
}

bool ReplacingFile::Open(const std::string& target) {
    Abandon();
    error_.clear();
    target_ = target;
    // A link is followed, so that the file it names is replaced and the link stays a link.
    actual_ = target;
    struct stat link {};
    if (lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = realpath(target.c_str(), nullptr)) {
            actual_ = resolved;
            std::free(resolved);
        }
    }
    // A rename needs only the folder's permission; a file its user may not write stays as it is,
    // and so does anything that is not a plain file (a device, a folder).
    struct stat existing {};
    if (stat(actual_.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            Fail(S_ISDIR(existing.st_mode) ? SystemErrorText(EISDIR) : "not a regular file");
            return false;
        }
        if (access(actual_.c_str(), W_OK) != 0) {
            Fail(SystemErrorText(errno));
            return false;
        }
    }
    // In the target's folder, so that the rename stays on one file system; a short name, so
    // that a long target name still leaves room for it.
    std::string pattern = DirectoryPart(actual_) + ".colvane-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        Fail(SystemErrorText(errno));
        return false;
    }
    temp_.assign(name.data());
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        Fail(SystemErrorText(errno));
        close(fd);
        unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (file_ == nullptr) {
        Fail("the file is not open");
        return false;
    }
    if (failed()) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        Fail(SystemErrorText(errno));
        return false;
    }
    return true;
}

bool ReplacingFile::Commit() {
    if (file_ == nullptr) {
        Fail("the file is not open");
        return false;
    }
    if (!failed() && std::fflush(file_) != 0) Fail(SystemErrorText(errno));
    if (!failed() && fsync(fileno(file_)) != 0 && errno != EINVAL) Fail(SystemErrorText(errno));
    if (!failed()) {
        // mkstemp makes 0600; give the file the target's mode and owner, or what a plain create would give.
        struct stat st {};
        mode_t mode;
        if (stat(actual_.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
            if (fchown(fileno(file_), st.st_uid, st.st_gid) != 0) {
                // only root may give a file away; the mode still follows the target
            }
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        if (fchmod(fileno(file_), mode) != 0) Fail(SystemErrorText(errno));
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail(SystemErrorText(errno));
    if (!failed() && std::rename(temp_.c_str(), actual_.c_str()) != 0) Fail(SystemErrorText(errno));
    if (failed()) {
        unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    return true;
}

void ReplacingFile::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        unlink(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace colvane
