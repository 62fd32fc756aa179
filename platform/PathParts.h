#pragma once
// Splitting a path into its directory part (with its trailing separator) and its file-name part.
#include <string>
#include <string_view>

namespace colvane {

std::string DirectoryPart(std::string_view path);
std::string FileNamePart(std::string_view path);
// The file name less its last four bytes ("Config.csv" -> "Config"); empty for four bytes or fewer.
std::string FileTitle(std::string_view fileName);

}  // namespace colvane
