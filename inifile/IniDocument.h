#pragma once
// An INI file held as its own bytes, with the Win32 profile functions' way of finding and
// writing entries. Lines it does not write stay byte-identical; sections and keys are indexed,
// so a write costs O(1) on average; saving replaces the file whole or not at all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace colvane {

// Section and key names as the profile functions compare them: ASCII letters folded, a CP949
// lead byte (0x81..0xFE) and its trail byte kept together and never folded.
std::string FoldIniName(std::string_view name);

class IniDocument {
public:
    // A missing file gives an empty document; any other failure returns false with the cause.
    bool Load(const std::string& path, std::string& error);
    void LoadBytes(std::string bytes);

    // Sets key=value in section, creating either as the profile functions would.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;

    bool changed() const { return changed_; }
    std::string Bytes() const;
    // Writes through a temporary file renamed over `path`; does nothing while unchanged.
    bool Save(const std::string& path, std::string& error);

private:
    static constexpr std::int32_t kNone = -1;

    struct Line {
        std::size_t begin = 0;  // into text_, unless `own` holds the line
        std::size_t size = 0;
        std::string own;
        bool owned = false;
        std::string_view eol;   // "", "\n" or "\r\n"
        std::int32_t next = kNone;
    };
    struct Key {
        std::int32_t line;
        std::string name;  // as it stands in the file
    };
    struct Section {
        std::int32_t header = kNone;
        std::int32_t lastEntry = kNone;
        std::unordered_map<std::string, Key> keys;
    };

    void Parse();
    std::string_view TextOf(const Line& line) const;
    std::int32_t InsertAfter(std::int32_t after, std::string text);
    void EndLastLine();

    std::string text_;
    std::vector<Line> lines_;
    std::int32_t head_ = kNone;
    std::int32_t tail_ = kNone;
    std::string_view style_ = "\r\n";
    std::unordered_map<std::string, Section> sections_;
    bool changed_ = false;
};

}  // namespace colvane
