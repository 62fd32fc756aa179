#include "cli/OutputFiles.h"

namespace colvane::cli {

namespace {

// What Make reads specially and no escape carries through both Make and Ninja.
bool Unescapable(const std::string& path, std::size_t at) {
    const auto c = static_cast<unsigned char>(path[at]);
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case ';': case '|': case '=': case '%': case '*': case '?': case '[': case ']': return true;
#ifdef _WIN32
        // The separator, unless it would escape the space or "#" after it; a drive's colon.
        case '\\': return at + 1 < path.size() && (path[at + 1] == ' ' || path[at + 1] == '#');
        case ':': return at != 1;
#else
        case '\\': case ':': return true;
#endif
        default: return false;
    }
}

// `path` escaped onto `out`; a failure naming it when it cannot be.
Result<void> Escaped(const std::string& path, std::string& out) {
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (Unescapable(path, at)) {
            std::string shown(1, path[at]);
            if (static_cast<unsigned char>(path[at]) < 0x20 || path[at] == 0x7F) shown = QuotedName(shown);
            return Failure{.file = path,
                           .cause = "cannot be named in a depfile: Make reads " + shown +
                                    " there as more than part of a name; rename it, or leave out --depfile",
                           .kind = FailureKind::Write};
        }
        const char c = path[at];
        if (c == ' ' || c == '#') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return {};
}

}  // namespace

Result<std::string> DepfileText(const std::vector<std::string>& targets, const std::string& dependency) {
    std::string text;
    for (const std::string& target : targets) {
        if (!text.empty()) text.push_back(' ');
        if (Result<void> escaped = Escaped(target, text); !escaped) return escaped.failure();
    }
    text += ": ";
    if (Result<void> escaped = Escaped(dependency, text); !escaped) return escaped.failure();
    text.push_back('\n');
    return text;
}

}  // namespace colvane::cli
