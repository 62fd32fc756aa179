#pragma once
// An INI file held as its lines, read the way the Win32 profile functions read it. Lines it
// does not write stay byte-identical; sections and keys are indexed by their folded names, so
// a write costs O(1) on average; saving replaces the file whole or not at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FileFailure.h"

namespace colvane {

class IniDocument {
public:
    IniDocument() { LoadBytes({}); }
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // A missing file gives an empty document; any other failure is returned.
    std::optional<FileFailure> Load(const std::string& path);
    void LoadBytes(std::string bytes);

    // The file starts with a UTF-8 byte-order mark: names and values are written, and names
    // matched, in UTF-8. Callers still hand CP949 text to WriteString and ReadString.
    bool utf8() const { return bom_; }

    // Sets key=value in section (value verbatim), creating either as the profile functions
    // would. A key that already holds the value keeps its line as it is. False, with nothing
    // written, when the file is UTF-8 and a text is not CP949, so it has no UTF-8 form.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // The value of the first matching key, without its surrounding blanks, as the file holds it.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;

    bool changed() const { return changed_; }
    std::string Bytes() const;
    // Writes through a temporary file renamed over `path`; does nothing while unchanged.
    std::optional<FileFailure> Save(const std::string& path);

private:
    enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr };
    struct Line {
        std::string text;  // without its line end
        LineEnd end = LineEnd::None;
    };
    // A header and the lines up to the next one; the first block holds the lines before any
    // header and has no header line.
    struct Block {
        std::vector<Line> lines;
        std::size_t lastEntry = 0;  // a new key goes after this line: the header while none
        std::unordered_map<std::string, std::size_t> keys;  // folded key -> line, first of equals
    };

    // Names and values already in the file's encoding.
    void Write(std::string_view section, std::string_view key, std::string_view value);
    const Line* Find(std::string_view section, std::string_view key) const;
    // The name folded into folded_, for one lookup.
    const std::string& Folded(std::string_view name) const;
    void Parse(std::string_view text);
    void EndLastLine();
    Line HeaderLine(std::string_view section) const;
    Line EntryLine(std::string_view key, std::string_view value) const;
    template <class Sink>
    void EmitLines(Sink&& sink) const;

    std::vector<Block> blocks_;
    std::unordered_map<std::string, std::size_t> sections_;  // folded name -> block, first of equals
    bool bom_ = false;
    LineEnd style_ = LineEnd::CrLf;  // for the lines the document gains
    bool changed_ = false;
    mutable std::string folded_;
};

}  // namespace colvane
