#include "cli/OutputFiles.h"

#include <cerrno>
#include <cstdio>

#include "cli/Options.h"
#include "platform/ReplacingFile.h"

namespace colvane::cli {

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* reason) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (reason != nullptr) *reason = SystemErrorText(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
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
