#pragma once
// The lines of an INI file as the platform's profile reader takes them, in file order, each
// with what the reader makes of it: its kind, its section name or its key and value, and
// whether the reader finds it for its name (the first section of a name; in such a section,
// the first entry of a key) or which line it finds instead. Fed the text in pieces; it keeps
// the section names seen and the keys of the current section, none of the lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "inisyntax/IniLines.h"
#include "inisyntax/NameIndex.h"

namespace colvane {

struct IniReadLine {
    enum class Kind : std::uint8_t { Other, Header, Entry, Stray };  // Stray: text before any header
    Kind kind = Kind::Other;
    std::size_t number = 0;       // 1-based; a line the reader joined to the next counts the lines it spans
    std::string_view text;        // without its line end
    std::string_view name;        // the section of a header, the key of an entry or stray line
    std::string_view value;       // an entry's value without its surrounding blanks
    bool hasEquals = false;       // an entry line holds "="
    bool found = false;           // the header or entry (stray lines too) the reader finds for its name
    std::size_t foundNumber = 0;  // a header or an entry of the found section: the line found for its name
};

class IniReadLines {
public:
    // Without `keys`, the entries are their kind and number alone, none found: for a pass that
    // wants the headers.
    explicit IniReadLines(const IniLineRules& rules, bool keys = true);

    // visit(line) for each whole line `text` holds; returns how many bytes they take. Unless
    // `last`, a line that may go on past the text (it has no line end, or ends in a CR that an
    // LF may follow) is left, to come again at the start of the next text. A line's views
    // last until visit returns.
    template <class Visit>
    std::size_t Lines(std::string_view text, bool last, Visit&& visit) {
        IniLineSplitter splitter(text, rules_);
        std::size_t taken = 0;
        for (IniLine line; splitter.Next(line);) {
            const std::size_t end = splitter.offset();
            if (!last && (line.end == IniLineEnd::None || (line.end == IniLineEnd::Cr && end == text.size()))) break;
            visit(Read(line));
            taken = end;
        }
        return taken;
    }

private:
    const IniReadLine& Read(const IniLine& line);

    IniLineRules rules_;
    bool followKeys_;
    IniReadLine read_;
    std::size_t next_ = 1;       // the next line's number
    bool anyHeader_ = false;     // past the lines before the first header
    NameIndex sections_;         // sectionNames_, the first header of each name
    std::vector<std::pair<std::string, std::size_t>> sectionNames_;  // name, its header's line (0 for "")
    bool found_ = true;          // the current section is the one the reader finds (the lines
                                 // before the first header are the section "", the first of its name)
    NameIndex keys_;             // keyStarts_: the current section's keys, the first of each
    std::string keyText_;        // their names, one after another
    struct Key {
        std::size_t number = 0;
        std::uint32_t at = 0;    // in keyText_, which holds less than 4 GiB (else the reader throws)
        std::uint32_t size = 0;
    };
    std::vector<Key> keyStarts_;
};

}  // namespace colvane
