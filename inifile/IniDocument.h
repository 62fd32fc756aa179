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

#include "definition/IniNames.h"

namespace colvane {


class IniDocument {
public:
    // A name with its folded hash, for callers that write several entries under one name.
    struct Name {
        explicit Name(std::string_view text);
        std::string_view text;
        std::uint32_t hash;
    };
    // Remembers a section between writes; valid for one document until its next Load.
    struct SectionCache {
        std::uint32_t id = 0xFFFFFFFFu;
    };

    IniDocument() = default;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // A missing file gives an empty document; any other failure returns false with the cause.
    bool Load(const std::string& path, std::string& error);
    void LoadBytes(std::string bytes);

    // Sets key=value in section (value verbatim), creating either as the profile functions
    // would. A key that already holds the value keeps its line as it is.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // The same, with both hashes known and the section looked up only while `cache` is empty.
    void WriteString(const Name& section, SectionCache& cache, const Name& key, std::string_view value);
    // The value of the first matching key, without its surrounding blanks.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;

    bool changed() const { return changed_; }
    std::string Bytes() const;
    // Writes through a temporary file renamed over `path`; does nothing while unchanged.
    bool Save(const std::string& path, std::string& error);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    enum class LineEnd : std::uint8_t { None, Lf, CrLf };

    // 16 bytes: a large file has tens of millions of lines. The top bits of `at` hold whether
    // the bytes are owned and the line end; the rest is the offset into text_, or for an
    // owned line the piece of added_ (above bit 32) and the offset in it.
    struct Line {
        std::uint64_t at = 0;
        std::uint32_t length = 0;    // without the line end
        std::uint32_t next = kNone;  // the line that follows in the file

        static constexpr std::uint64_t kOwned = 1ull << 63;
        static constexpr int kEndShift = 61;
        static constexpr std::uint64_t kOffset = (1ull << kEndShift) - 1;
        bool owned() const { return (at & kOwned) != 0; }
        LineEnd end() const { return static_cast<LineEnd>((at >> kEndShift) & 3u); }
        void SetEnd(LineEnd e) { at = (at & ~(3ull << kEndShift)) | (static_cast<std::uint64_t>(e) << kEndShift); }
        std::uint64_t offset() const { return at & kOffset; }
    };

    // Lines in fixed blocks, so that growing never copies them all (nor holds two copies).
    class LineStore {
    public:
        Line& operator[](std::uint32_t id) { return blocks_[id >> kShift][id & kMask]; }
        const Line& operator[](std::uint32_t id) const { return blocks_[id >> kShift][id & kMask]; }
        std::size_t size() const { return size_; }
        void clear() { blocks_.clear(); size_ = 0; }
        void push_back(const Line& line);

    private:
        static constexpr int kShift = 16;
        static constexpr std::uint32_t kMask = (1u << kShift) - 1;
        std::vector<std::vector<Line>> blocks_;
        std::size_t size_ = 0;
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
    std::uint64_t AddBytes(std::string_view bytes);  // into added_; the owned offset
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

    std::string text_;                // the bytes as loaded
    std::vector<std::string> added_;  // the lines written since, in pieces that never move
    bool bom_ = false;
    LineEnd style_ = LineEnd::CrLf;  // for the lines the document gains
    LineStore lines_;
    std::uint32_t head_ = kNone;
    std::uint32_t tail_ = kNone;
    std::vector<Section> sections_;
    NameIndex sectionIndex_;
    bool changed_ = false;
    std::string scratch_;
    std::size_t addedSize_ = 0;
};

}  // namespace colvane
