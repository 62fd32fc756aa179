/*
 * Builds one Make rule as text, escaping each path by itself so that the spaces put between
 * targets stay plain.
 */
#include "cli/OutputFiles.h"


namespace colvane::cli {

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
