#include "platform/ResolvedPath.h"

#include "platform/ReplaceTarget.h"

namespace colvane {

namespace {
#ifdef _WIN32
// Windows names differ by more than case only; ASCII letters are what the system folds too.
bool SamePathText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == '/' ? '\\' : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}
#else
bool SamePathText(const std::string& a, const std::string& b) { return a == b; }
#endif
}  // namespace

bool NameSameFile(const std::string& a, const std::string& b) {
    const ResolvedPath ra = ResolvePath(a);
    const ResolvedPath rb = ResolvePath(b);
    if (ra.failure || rb.failure) return false;
    const FileStamp sa = StampOf(ra.path);
    const FileStamp sb = StampOf(rb.path);
    if (sa.exists || sb.exists) return sa.exists && sb.exists && sa.device == sb.device && sa.file == sb.file;
    return SamePathText(ra.path, rb.path);
}

}  // namespace colvane
