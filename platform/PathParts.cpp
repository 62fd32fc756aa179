/*
 * Cuts a path just after its last separator, so that directory part and name part joined give the
 * path back unchanged.
 */
#include "platform/PathParts.h"

namespace colvane {

namespace {
std::size_t NameStart(std::string_view path) {
#ifdef _WIN32
    // The colon cuts too: "C:a.ini" gives "C:" and "a.ini".
    const std::size_t cut = path.find_last_of("\\/:");
#else
    const std::size_t cut = path.find_last_of('/');
#endif
    return cut == std::string_view::npos ? 0 : cut + 1;
}
}  // namespace

std::string DirectoryPart(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string FileNamePart(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string FileTitle(std::string_view fileName) {
    return fileName.size() <= 4 ? std::string() : std::string(fileName.substr(0, fileName.size() - 4));
}

}  // namespace colvane
