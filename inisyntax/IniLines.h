#pragma once
// How the platform's profile reader takes the lines of an INI file: where a line ends, what
// kind of line it is, and a header's section name or an entry's key and value. One set of
// rules for the document that merges a file and for any reader that walks a file itself.
// `pairs` is CP949 text (a file without a byte-order mark), where a lead byte takes the byte
// after it, LF, CR, "=" and "]" included; UTF-8 text has no pairs.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace colvane {

enum class IniLineEnd : std::uint8_t { None, Lf, CrLf, Cr };

// Other: a blank line or a ";" comment, which the reader never matches.
enum class IniLineKind : std::uint8_t { Other, Header, Entry };

class IniLineRules {
public:
    explicit IniLineRules(bool pairs) : pairs_(pairs) {}
    bool pairs() const { return pairs_; }

    // A line whose first non-blank byte is "[" and that holds a "]" is a header; any other
    // non-blank line but a ";" comment is an entry, "=" or not.
    IniLineKind KindOf(std::string_view line) const;
    // From the "[" to the last "]", trimmed, up to a NUL byte. Only for headers.
    std::string_view SectionNameOf(std::string_view header) const;
    // Up to the first "=" (the whole line without one), trimmed, up to a NUL byte.
    std::string_view KeyOf(std::string_view entry) const;
    // Where the first "=" stands, or npos: a line without one is a key with no value at all.
    std::size_t EqualsAt(std::string_view entry) const;
    // What follows the first "=", as it stands (empty without one).
    std::string_view ValueOf(std::string_view entry) const;
    // Without the blanks around it; a trail byte that reads as a blank is no blank.
    std::string_view Trim(std::string_view text) const;
    // A name as a caller hands it to the profile functions: a C string, trimmed.
    std::string_view QueryName(std::string_view name) const;

    // Whether the byte at `at` is the trail of a pair, `from` being where a character starts.
    bool IsTrailByte(std::string_view text, std::size_t from, std::size_t at) const;
    // The first `c` from `from` (a character's start) that stands alone.
    std::size_t FindChar(std::string_view text, char c, std::size_t from = 0) const;

private:
    bool pairs_;
};

// A name ends at a NUL byte, for the platform's reader and for the C strings of its writer.
inline std::string_view UpToNul(std::string_view name) { return name.substr(0, name.find('\0')); }

// A CP949 text whose last byte is a lead byte with nothing to take: written, it would take the
// "=" or the line end after it.
bool EndsInLoneLeadByte(std::string_view text);

// One line of a text: its bytes without the line end, and the end that follows.
struct IniLine {
    std::string_view text;
    IniLineEnd end = IniLineEnd::None;
    std::size_t offset = 0;  // where the line starts in the text split
};

// The lines of the file one line of the reader spans: 1, and one more for each line end a lead
// byte took into it.
std::size_t IniLineSpans(std::string_view text);

// Splits a text into lines as the reader does: any CR or LF ends a line, CR LF is one end, and
// a lead byte takes the CR or LF after it. A reader that holds part of a file hands over
// whole lines: a view that stops inside a line, or between a CR and its LF, ends it there.
class IniLineSplitter {
public:
    IniLineSplitter(std::string_view text, const IniLineRules& rules)
        : text_(text), rules_(rules), lf_(text.find('\n')) {}

    // The next line, false at the end of the text.
    bool Next(IniLine& line);
    std::size_t offset() const { return at_; }

private:
    std::size_t LineStop(std::size_t at);

    std::string_view text_;
    const IniLineRules& rules_;
    std::size_t at_ = 0;
    std::size_t lf_;  // the next LF at or after some earlier position, npos for none
};

}  // namespace colvane
