#include "cli/OutputFiles.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

#include "cli/Options.h"
#include "platform/ReplacingFile.h"

namespace colvane::cli {

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* reason) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (reason != nullptr) *reason = SystemErrorText(errno);
        return std::nullopt;
    }
    // Read straight into a string sized from the file, so a large definition is held once.
    std::string bytes;
    struct stat st {};
    if (fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode)) bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() + (1 << 16));
        const std::size_t got = std::fread(bytes.data() + used, 1, bytes.size() - used, file);
        used += got;
        if (got == 0) break;
    }
    bytes.resize(used);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        if (reason != nullptr) *reason = SystemErrorText(error);
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, bool ifChanged) {
    if (ifChanged) {
        const std::optional<std::string> existing = ReadWholeFile(path);
        if (existing && *existing == bytes) return false;
    }
    ReplacingFile file;
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit()) throw RunError(path + ": " + file.error());
    return true;
}

namespace {
std::string MakeEscaped(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return out;
}
}  // namespace

std::string DepfileText(const std::vector<std::string>& targets, const std::string& dependency) {
    std::string out;
    for (const std::string& target : targets) {
        if (!out.empty()) out.push_back(' ');
        out += MakeEscaped(target);
    }
    out += ": " + MakeEscaped(dependency) + "\n";
    return out;
}

}  // namespace colvane::cli
