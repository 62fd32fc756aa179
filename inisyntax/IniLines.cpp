#include "inisyntax/IniLines.h"

#include <algorithm>
#include <cstring>

#include "inisyntax/IniNames.h"

namespace colvane {

namespace {

std::size_t FirstNonBlank(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsIniBlank(text[at])) ++at;
    return at == text.size() ? std::string_view::npos : at;
}

}  // namespace

// A lead byte takes the byte after it, whatever that is, as the platform's conversion does; any
// byte that is no lead byte ends a character, alone or as a trail, so only the lead bytes in a
// row right before `at` count: an odd number of them takes it.
bool IniLineRules::IsTrailByte(std::string_view text, std::size_t from, std::size_t at) const {
    if (!pairs_) return false;
    std::size_t leads = 0;
    while (at - leads > from && IsCp949LeadByte(static_cast<unsigned char>(text[at - leads - 1]))) ++leads;
    return leads % 2 == 1;
}

std::size_t IniLineRules::FindChar(std::string_view text, char c, std::size_t from) const {
    for (;;) {
        const std::size_t at = text.find(c, from);
        if (!pairs_ || at == std::string_view::npos || !IsTrailByte(text, from, at)) return at;
        from = at + 1;
    }
}

std::string_view IniLineRules::Trim(std::string_view text) const {
    const std::size_t begin = FirstNonBlank(text);
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.size();
    while (IsIniBlank(text[end - 1]) && !IsTrailByte(text, begin, end - 1)) --end;
    return text.substr(begin, end - begin);
}

std::string_view IniLineRules::QueryName(std::string_view name) const {
    // A caller's name is CP949, so its pairs count whatever the file holds.
    return IniLineRules(true).Trim(UpToNul(name));
}

IniLineKind IniLineRules::KindOf(std::string_view line) const {
    const std::size_t first = FirstNonBlank(line);
    if (first == std::string_view::npos) return IniLineKind::Other;
    if (line[first] == '[') {
        // The reader takes the name up to the last "]"; a line without "]" is no header.
        if (FindChar(line, ']', first) != std::string_view::npos) return IniLineKind::Header;
        return IniLineKind::Entry;
    }
    return line[first] == ';' ? IniLineKind::Other : IniLineKind::Entry;
}

std::string_view IniLineRules::SectionNameOf(std::string_view header) const {
    const std::size_t open = header.find('[');
    const std::string_view inside = header.substr(open + 1);
    std::size_t close = std::string_view::npos;
    for (std::size_t at = FindChar(inside, ']'); at != std::string_view::npos; at = FindChar(inside, ']', at + 1))
        close = at;
    return UpToNul(Trim(inside.substr(0, close)));
}

std::size_t IniLineRules::EqualsAt(std::string_view entry) const { return FindChar(entry, '='); }

std::string_view IniLineRules::KeyOf(std::string_view entry) const {
    return UpToNul(Trim(entry.substr(0, EqualsAt(entry))));
}

std::string_view IniLineRules::ValueOf(std::string_view entry) const {
    const std::size_t equals = EqualsAt(entry);
    return equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1);
}

std::size_t IniLineSpans(std::string_view text) {
    std::size_t spans = 1;
    if (std::memchr(text.data(), '\n', text.size()) == nullptr && std::memchr(text.data(), '\r', text.size()) == nullptr)
        return spans;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++spans;
    }
    return spans;
}

bool EndsInLoneLeadByte(std::string_view text) {
    return !text.empty() && IsCp949LeadByte(static_cast<unsigned char>(text.back())) &&
           !IniLineRules(true).IsTrailByte(text, 0, text.size() - 1);
}

std::size_t IniLineSplitter::LineStop(std::size_t at) {
    const std::size_t from = at;
    for (;;) {
        // The next LF is kept between calls, so that a file of lone CRs is searched for it once.
        if (lf_ < at) lf_ = text_.find('\n', at);
        const std::size_t limit = std::min(lf_, text_.size());
        const void* cr = std::memchr(text_.data() + at, '\r', limit - at);
        const std::size_t stop = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text_.data()) : lf_;
        if (stop == std::string_view::npos || !rules_.IsTrailByte(text_, from, stop)) return stop;
        at = stop + 1;
    }
}

bool IniLineSplitter::Next(IniLine& line) {
    if (at_ >= text_.size()) return false;
    const std::size_t stop = LineStop(at_);
    line.offset = at_;
    if (stop == std::string_view::npos) {
        line.text = text_.substr(at_);
        line.end = IniLineEnd::None;
        at_ = text_.size();
    } else {
        line.text = text_.substr(at_, stop - at_);
        if (text_[stop] == '\n') {
            line.end = IniLineEnd::Lf;
        } else if (stop + 1 < text_.size() && text_[stop + 1] == '\n') {
            line.end = IniLineEnd::CrLf;
        } else {
            line.end = IniLineEnd::Cr;
        }
        at_ = stop + (line.end == IniLineEnd::CrLf ? 2 : 1);
    }
    return true;
}

}  // namespace colvane
