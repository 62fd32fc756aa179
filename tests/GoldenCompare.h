#pragma once
// Byte-exact comparison for golden files: on a difference, shows the first differing line of
// both sides with tabs, CR, LF and trailing spaces made visible.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace colvane::testing {

// Paths are UTF-8 on every system, as the program holds them.
inline std::filesystem::path Utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read " << path;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFileBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(Utf8Path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string TestDataPath(std::string_view relative) {
    return std::string(COLVANE_TEST_DATA_DIR) + "/" + std::string(relative);
}

// "\t" -> "\\t", CR -> "\\r", LF -> "\\n", a space before a line end or the end -> "·", bytes >= 0x80 as \xHH.
inline std::string Visible(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool trailing = c == ' ' && (i + 1 == text.size() || text[i + 1] == '\r' || text[i + 1] == '\n');
        if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (trailing) out += "\xC2\xB7";
        else if (c >= 0x80 || c < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else out.push_back(static_cast<char>(c));
    }
    return out;
}

inline ::testing::AssertionResult BytesEqual(std::string_view expected, std::string_view actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    // The line that holds the first differing byte, counted in the expected text.
    const std::size_t lastLf = at == 0 ? std::string_view::npos : expected.substr(0, at).rfind('\n');
    const std::size_t lineStart = lastLf == std::string_view::npos ? 0 : lastLf + 1;
    std::size_t line = 1;
    for (std::size_t i = 0; i < lineStart; ++i) line += expected[i] == '\n';
    auto lineOf = [&](std::string_view s) {
        if (lineStart >= s.size()) return std::string("<end of file>");
        std::size_t end = s.find('\n', lineStart);
        end = end == std::string_view::npos ? s.size() : end + 1;
        return Visible(s.substr(lineStart, end - lineStart));
    };
    return ::testing::AssertionFailure() << "first difference at byte " << at << ", line " << line
                                         << " (column " << (at - lineStart + 1) << ")\n  expected: " << lineOf(expected)
                                         << "\n  actual:   " << lineOf(actual) << "\n  sizes: expected "
                                         << expected.size() << ", actual " << actual.size();
}

}  // namespace colvane::testing
