// The INI storage on any existing file and any writes: lines that no write touches keep their
// bytes and order, every written value reads back, and it still does after a save and a reload.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "inifile/IniDocument.h"
#include "inisyntax/IniNames.h"

namespace {

// A name folded by the check's folding, which the storage's comparison must agree with.
std::string Folded(std::string_view name) {
    std::string folded;
    colvane::AppendFoldedIniName(folded, name);
    return folded;
}

// Names the broken invariant's line before the fuzzer records the input.
void Require(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken at %s:%d\n", __FILE__, line);
    std::abort();
}

// A name the INI format can hold and a reader finds again: no line end, no blank at either
// end, no "=" (keys) or "]" (sections), not starting like a header or a comment.
std::string Name(FuzzedDataProvider& in, bool section, bool asciiOnly) {
    static const char kAlphabet[] = "abcXYZ019_-. ";
    std::string name;
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(1, 6);
    for (std::size_t i = 0; i < length; ++i) {
        if (in.ConsumeIntegralInRange(0, 7) == 0 && !asciiOnly) {
            name += "\xB0\xA1";  // a CP949 syllable: its trail byte must never be folded
        } else {
            name += kAlphabet[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kAlphabet - 2)];
        }
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    if (name.empty()) name = section ? "S" : "k";
    return name;
}

// Whether the last byte is a CP949 lead byte that no byte after it pairs with.
bool EndsInLeadByte(const std::string& text) {
    std::size_t at = 0, last = 0;
    while (at < text.size()) {
        last = at;
        at += colvane::IsCp949LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
    }
    return last + 1 == text.size() && colvane::IsCp949LeadByte(static_cast<unsigned char>(text[last]));
}

std::string Value(FuzzedDataProvider& in, bool asciiOnly) {
    std::string value = in.ConsumeRandomLengthString(12);
    std::string clean;
    for (const char c : value) {
        if (c != '\r' && c != '\n' && c != '\0' && !(asciiOnly && (c & 0x80) != 0)) clean.push_back(c);
    }
    // A value in double quotes loses them when the profile functions read it: drop the closing one.
    if (clean.size() >= 2 && clean.front() == '"' && clean.back() == '"') clean.pop_back();
    // The reader trims its blanks (space, tab, \v, \f, 0x1A) off a value; a CP949 lead byte at
    // the end would take the line end after it.
    for (;;) {
        while (!clean.empty() && colvane::IsIniBlank(clean.back())) clean.pop_back();
        while (!clean.empty() && colvane::IsIniBlank(clean.front())) clean.erase(0, 1);
        if (clean.empty() || !EndsInLeadByte(clean)) break;
        clean.pop_back();
    }
    return clean;
}

// The non-empty lines after a byte-order mark, any CR or LF ending one: the line ends
// themselves may change.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        if (end > start) lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace colvane;
    FuzzedDataProvider in(data, size);
    const std::string existing = in.ConsumeRandomLengthString(2048);
    // A UTF-8 or UTF-16 file holds CP949 text converted, so only ASCII reads back as written there.
    const bool utf16 = existing.rfind("\xFF\xFE", 0) == 0;
    const bool utf8 = existing.rfind("\xEF\xBB\xBF", 0) == 0 || utf16;

    IniDocument document;
    document.LoadBytes(existing);
    std::map<std::pair<std::string, std::string>, std::pair<std::pair<std::string, std::string>, std::string>> written;
    std::vector<std::string> keysWritten;
    const int writes = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < writes && in.remaining_bytes() > 0; ++i) {
        const std::string section = Name(in, true, utf8);
        const std::string key = Name(in, false, utf8);
        const std::string value = Value(in, utf8);
        Require(document.WriteString(section, key, value).ok());
        written[{Folded(section), Folded(key)}] = {{section, key}, value};
        keysWritten.push_back(Folded(key));
    }
    if (writes == 0) Require(document.Bytes() == existing);

    const auto readsBack = [&](IniDocument& doc) {
        for (const auto& [folded, entry] : written) {
            const auto value = doc.ReadString(entry.first.first, entry.first.second);
            Require(value.has_value() && *value == entry.second);
        }
    };
    readsBack(document);
    const std::string saved = document.Bytes();
    IniDocument reloaded;
    reloaded.LoadBytes(saved);
    readsBack(reloaded);
    Require(reloaded.Bytes() == saved);

    // Lines that name none of the written keys stay, in order, byte for byte. (A UTF-16 file's
    // lines are not split here: its units hold CR and LF bytes that are no line ends.)
    if (utf16) return 0;
    const std::vector<std::string> after = Lines(saved);
    std::size_t at = 0;
    for (const std::string& line : Lines(existing)) {
        const std::string folded = Folded(line);
        bool touched = false;
        for (const std::string& key : keysWritten) touched = touched || folded.find(key) != std::string::npos;
        if (touched) continue;
        while (at < after.size() && after[at] != line) ++at;
        Require(at < after.size());
        ++at;
    }
    return 0;
}
