#include "cli/OutputFiles.h"

#include "cli/Options.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace colvane::cli {

bool WriteWholeFile(const std::string& path, std::string_view bytes, bool ifChanged) {
    if (ifChanged) {
        const WholeFile existing = ReadWholeFile(path);
        if (existing.ok() && existing.bytes == bytes) return false;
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
