#include "platform/TemporaryFile.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace colvane {

namespace fs = std::filesystem;

namespace {
// Paths are UTF-8 on every system; a narrow std::filesystem path would be the ANSI code page on Windows.
fs::path FromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string ToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
}  // namespace

TemporaryFile::~TemporaryFile() {
    if (folder_.empty()) return;
    std::error_code ignored;
    fs::remove_all(FromUtf8(folder_), ignored);
}

std::optional<FileFailure> TemporaryFile::Create(const std::string& name, std::string_view bytes) {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) return FileFailure{"the temporary folder", error.message()};
    // A fresh folder that nobody else can enter: creating it fails when the name is taken, so
    // a name guessed in advance cannot redirect the file.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
        const fs::path folder = base / ("colvane-" + std::to_string(random()) + std::to_string(random()));
        if (fs::create_directory(folder, error)) {
            folder_ = ToUtf8(folder);
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
        } else if (error) {
            return FileFailure{ToUtf8(folder), error.message()};
        }
    }
    if (folder_.empty()) return FileFailure{ToUtf8(base), "no free name for a temporary folder"};
    const fs::path filePath = FromUtf8(folder_) / FromUtf8(name);
    path_ = ToUtf8(filePath);
    std::ofstream file(filePath, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) return FileFailure{path_, "cannot be written"};
    return std::nullopt;
}

}  // namespace colvane
