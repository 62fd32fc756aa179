#include "cli/OutputFiles.h"

#include <utility>

#include "cli/Options.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace colvane::cli {

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* reason) {
    WholeFile file = colvane::ReadWholeFile(path);
    if (!file.ok()) {
        if (reason != nullptr) *reason = file.failure->reason;
        return std::nullopt;
    }
    return std::move(file.bytes);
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
