#pragma once
// A file written beside its target and renamed over it only by Commit(), so the target is
// either left as it was or replaced whole. Errors carry the cause; nothing here exits.
#include <cstdio>
#include <string>
#include <string_view>

namespace colvane {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // abandons an uncommitted file

    // Creates the temporary file in the target's folder. False with error() set on failure.
    bool Open(const std::string& target);
    // Appends bytes; the first failure is kept and later writes are ignored.
    bool Write(std::string_view bytes);
    // Flushes, closes and renames over the target, keeping an existing target's permissions.
    bool Commit();
    // Closes and removes the temporary file; the target stays untouched.
    void Abandon();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& target() const { return target_; }

private:
    void Fail(const std::string& cause);

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string actual_;  // the target, or the file it links to
    std::string temp_;
    std::string error_;
};

// The system's text for errno, for messages that name the cause.
std::string SystemErrorText(int error);

}  // namespace colvane
