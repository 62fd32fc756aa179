#pragma once
// An INI file held as its own bytes, with the Win32 profile functions' way of finding and
// writing entries. Lines it does not write stay byte-identical; sections and keys are indexed,
// so a write costs O(1) on average; saving replaces the file whole or not at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

// Section and key names as the profile functions compare them: ASCII letters folded, a CP949
// lead byte (0x81..0xFE) and its trail byte kept together and never folded.
std::string FoldIniName(std::string_view name);
// FoldIniName(a) == FoldIniName(b), without building either.
bool IniNamesEqual(std::string_view a, std::string_view b);

class IniDocument {
public:
    // A missing file gives an empty document; any other failure returns false with the cause.
    bool Load(const std::string& path, std::string& error);
    void LoadBytes(std::string bytes);

    // Sets key=value in section (value verbatim), creating either as the profile functions
    // would. A key that already holds the value keeps its line as it is.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // The value of the first matching key, without its surrounding blanks.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;

    bool changed() const { return changed_; }
    std::string Bytes() const;
    // Writes through a temporary file renamed over `path`; does nothing while unchanged.
    bool Save(const std::string& path, std::string& error);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    enum class LineEnd : std::uint8_t { None, Lf, CrLf };

    struct Line {
        std::size_t begin = 0;       // into text_, or into added_ when owned
        std::uint32_t length = 0;    // without the line end
        std::uint32_t next = kNone;  // the line that follows in the file
        bool owned = false;
        LineEnd end = LineEnd::None;
    };

    // Open addressing on the folded-name hash; the ids are lines (keys) or sections. Names are
    // read back from the lines, so the index holds no copies of them.
    class NameIndex {
    public:
        template <class Matches>
        std::uint32_t Find(std::uint32_t hash, Matches matches) const;
        void Insert(std::uint32_t hash, std::uint32_t id);

    private:
        struct Slot {
            std::uint32_t hash = 0;
            std::uint32_t id = kNone;
        };
        void Grow();
        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };

    struct Section {
        std::uint32_t header = kNone;
        std::uint32_t lastEntry = kNone;  // a new key goes after it; the header while none
        NameIndex keys;
    };

    std::string_view Content(std::uint32_t line) const;
    std::string_view KeyOf(std::uint32_t line) const;
    std::string_view SectionNameOf(std::uint32_t headerLine) const;
    std::uint32_t FindSection(std::string_view name, std::uint32_t hash) const;
    std::uint32_t FindKey(const Section& section, std::string_view key, std::uint32_t hash) const;
    std::uint32_t AddSection(std::uint32_t header);
    void Parse();
    template <class Sink>
    void EmitLines(Sink&& sink) const;

    std::uint32_t NewLine(std::string_view content);
    void EndLine(std::uint32_t line);
    void InsertAfter(std::uint32_t at, std::uint32_t line);
    void Append(std::uint32_t line);

    std::string text_;   // the bytes as loaded
    std::string added_;  // the lines written since
    bool bom_ = false;
    LineEnd style_ = LineEnd::CrLf;  // for the lines the document gains
    std::vector<Line> lines_;
    std::uint32_t head_ = kNone;
    std::uint32_t tail_ = kNone;
    std::vector<Section> sections_;
    NameIndex sectionIndex_;
    bool changed_ = false;
    std::string scratch_;
};

}  // namespace colvane
