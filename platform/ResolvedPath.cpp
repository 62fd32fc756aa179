/*
 * Compares two paths and prepares a replace target, in both cases resolving links first and
 * judging only the resolved path.
 */
#include "platform/ResolvedPath.h"

#include <utility>

#include "platform/ReplaceTarget.h"

namespace colvane {

namespace {
#ifdef _WIN32
// Windows names differ by more than case only; ASCII letters are what the system folds too.
bool SamePathText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A slash folds to a backslash, so C:/Data and c:\data compare equal; bytes outside ASCII
        // must match exactly.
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
    const Result<std::string> ra = ResolvePath(a);
    const Result<std::string> rb = ResolvePath(b);
    if (!ra || !rb) return false;
    const FileStamp sa = StampOf(*ra);
    const FileStamp sb = StampOf(*rb);
    // Device and file number decide, so two hard links to one file match although their resolved
    // texts differ; when just one exists, they cannot be the same file.
    if (sa.exists || sb.exists) return sa.exists && sb.exists && sa.device == sb.device && sa.file == sb.file;
    return SamePathText(*ra, *rb);
}

Result<std::string> ResolveReplaceTarget(const std::string& target) {
    Result<std::string> resolved = ResolvePath(target);
    if (!resolved) return resolved;
    if (Result<void> may = MayReplace(*resolved); !may) return std::move(may).failure();
    return resolved;
}

}  // namespace colvane
