#include "schema/ClassFindings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "definition/Definition.h"
#include "definition/EntryReading.h"
#include "inisyntax/IniLines.h"

namespace colvane {

namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out.append(text);
    out.push_back('"');
    return out;
}

std::string_view FlavourWords(Flavour flavour) {
    switch (flavour) {
        case Flavour::TIniFile: return "TIniFile";
        case Flavour::VclProfile: return "VCL profile";
        case Flavour::Mfc: return "MFC";
    }
    return "";
}

// "`a`", "`a` and `b`", "`a`, `b` and `c`".
std::string Listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) out += i + 1 == items.size() ? " and " : ", ";
        out += "`" + items[i] + "`";
    }
    return out;
}

bool IsTrigraphEnd(char c) {
    return c == '=' || c == '/' || c == '\'' || c == '(' || c == ')' || c == '!' || c == '<' || c == '>' || c == '-';
}

// What a C++ compiler reads otherwise than the bytes in "cell": escapes (a backslash at the
// end escapes the closing quote), a double quote that ends the literal, trigraphs. Each once.
std::vector<std::string> LiteralSurprises(std::string_view cell) {
    std::vector<std::string> found;
    const auto note = [&found](std::string text) {
        if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(std::move(text));
    };
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '\\') {
            note(i + 1 < cell.size() ? std::string(cell.substr(i, 2)) : std::string("\\\""));
            ++i;
        } else if (c == '"') {
            note("\"");
        } else if (c == '?' && i + 2 < cell.size() && cell[i + 1] == '?' && IsTrigraphEnd(cell[i + 2])) {
            note(std::string(cell.substr(i, 3)));
            i += 2;
        }
    }
    return found;
}

// Whether the classic templates put the Default of this group in a string literal: the
// integer reads (and TIniFile's ReadFloat) take it as a number in the code.
bool DefaultInLiteral(TypeGroup group, Flavour flavour) {
    switch (group) {
        case TypeGroup::Integer: return false;
        case TypeGroup::Floating: return flavour != Flavour::TIniFile;
        case TypeGroup::Boolean:
        case TypeGroup::Character:
        case TypeGroup::String: return true;
        case TypeGroup::None: break;
    }
    return false;
}

void CheckLiterals(const DefinitionRow& row, TypeGroup group, Flavour flavour, const TakeText& add) {
    struct Cell {
        std::string_view what;
        std::string_view text;
        bool inLiteral;
    };
    // A row of no type gets no read or write line, so none of its cells stands in a literal.
    const Cell cells[] = {{"section", row.Section, group != TypeGroup::None},
                          {"key", row.Key, group != TypeGroup::None},
                          {"default", row.Default, DefaultInLiteral(group, flavour)}};
    for (const Cell& cell : cells) {
        if (!cell.inLiteral) continue;
        const std::vector<std::string> surprises = LiteralSurprises(cell.text);
        if (surprises.empty()) continue;
        add("the classic class's " + std::string(cell.what) + " for " + std::string(row.Key) +
            " is not the INI file's: " + Listed(surprises) + " in a C++ literal; --templates mended escapes " +
            (surprises.size() == 1 ? "it" : "them"));
    }
}

// A line comment whose last byte is a backslash (or the trigraph of one) takes the next line in.
void CheckComment(const DefinitionRow& row, const TakeText& add) {
    const std::string_view text = row.Explain;
    const bool backslash = !text.empty() && text.back() == '\\';
    const bool trigraph = text.size() >= 3 && text.substr(text.size() - 3) == "?\?/";
    if (!backslash && !trigraph) return;
    add("Explain ends in " + Quoted(backslash ? "\\" : "?\?/") +
        ", which joins the next line of the generated code to its comment line");
}

void CheckDefaultReading(const DefinitionRow& row, TypeGroup group, const ClassChoice& choice, const TakeText& add) {
    // As the INI reader gives the value back from the line Ini Gen writes.
    const std::string_view value = IniLineRules(true).Trim(row.Default);
    const std::optional<std::string> problem = UnreadValue(group, ReadingOf(choice), value, row.Default);
    if (!problem) return;
    add("Default " + Quoted(row.Default) + " of the " + std::string(row.Type) + " entry " + std::string(row.Key) +
        " is misread by the " + (choice.templates == TemplateSet::Mended ? "mended " : "classic ") +
        std::string(FlavourWords(choice.flavour)) + " class from the INI file: " + *problem);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Same(char c) { return c; }

// Edits between the two names, an adjacent swap counting one; `fold` makes case count or not.
template <class Fold>
std::size_t Distance(std::string_view a, std::string_view b, Fold Lower) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The spreadsheet fields of a line (CR dropped): whether one was quoted, and the first such.
struct SpreadsheetLine {
    std::size_t quoted = 0;         // quoted fields
    bool quotedOnlyDefault = true;  // the one quoted field is Default, which has a finding of its own
    bool splitsOrDoubles = false;   // a quoted field holds a comma or a doubled quote
    std::string_view firstQuoted;
};

SpreadsheetLine ReadAsSpreadsheet(std::string_view line) {
    SpreadsheetLine read;
    std::size_t at = 0;
    for (std::size_t field = 0; at <= line.size(); ++field) {
        if (at < line.size() && line[at] == '"') {
            // A quoted field: "" stands for one quote; the closing quote ends the field at a comma or the end.
            std::size_t close = at + 1;
            for (;;) {
                close = line.find('"', close);
                if (close == std::string_view::npos) return read;
                if (close + 1 < line.size() && line[close + 1] == '"') {
                    close += 2;
                    continue;
                }
                break;
            }
            if (close + 1 < line.size() && line[close + 1] != ',') return read;
            const std::string_view quoted = line.substr(at, close + 1 - at);
            if (read.quoted++ == 0) read.firstQuoted = quoted;
            if (field != 6) read.quotedOnlyDefault = false;
            if (quoted.find(',') != std::string_view::npos || quoted.substr(1, quoted.size() - 2).find("\"\"") != std::string_view::npos)
                read.splitsOrDoubles = true;
            at = close + 2;
        } else {
            const std::size_t comma = line.find(',', at);
            if (comma == std::string_view::npos) break;
            at = comma + 1;
        }
    }
    return read;
}

std::string WithoutCr(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '\r') out.push_back(c);
    return out;
}

}  // namespace

void CheckClassReading(const DefinitionRow& row, const ClassChoice& choice, const TakeText& add) {
    const TypeGroup group = MethodTypeGroup(row.type, choice.templates);
    if (choice.templates == TemplateSet::Classic) CheckLiterals(row, group, choice.flavour, add);
    CheckDefaultReading(row, group, choice, add);
    CheckComment(row, add);
}

std::string UnknownTypeText(std::string_view type, TemplateSet templates) {
    constexpr std::array<std::string_view, 8> kBoth = {"int", "long", "double", "float", "bool", "BOOL", "char", "AnsiString"};
    std::vector<std::string_view> known(kBoth.begin(), kBoth.end());
    std::string text = "the header and ReadIni and SaveIni know the types int, long, double, float, bool, BOOL, char, AnsiString";
    if (templates == TemplateSet::Mended) {
        known.push_back("CString");
        known.push_back("cstring");
        text += ", CString and cstring";
    } else {
        text += " (and CString the header only, cstring the methods only)";
    }
    std::string_view nearest;
    std::size_t best = 3;
    std::size_t bestCased = 0;
    for (const std::string_view name : known) {
        const std::size_t distance = Distance(type, name, Lower);
        const std::size_t cased = Distance(type, name, Same);
        // Close: a slip of two edits at most, and fewer than half the name's letters; of two
        // alike, the one whose case is nearer.
        if (2 * distance >= std::max(type.size(), name.size())) continue;
        if (distance < best || (distance == best && cased < bestCased)) {
            best = distance;
            bestCased = cased;
            nearest = name;
        }
    }
    if (!nearest.empty()) text += "; did you mean " + std::string(nearest) + "?";
    return "Type " + Quoted(type) + " is no type name: " + text;
}

void CheckSpreadsheetCells(const Definition& definition, const DefinitionRow& row, const TakeText& add) {
    const std::string_view bytes = definition.bytes();
    const std::size_t start = row.rowEnd == 0 ? 0 : bytes.rfind('\n', row.rowEnd - 1);
    const std::size_t lineStart = start == std::string_view::npos ? 0 : start + 1;
    std::size_t lineEnd = std::min(bytes.find('\n', row.rowEnd), bytes.size());
    // The data may end inside the line, at a 0x1A or 0xFF.
    const DataEnd& end = definition.end();
    if (end.cause != DataEnd::Cause::EndOfInput && end.offset >= row.rowEnd && end.offset < lineEnd) lineEnd = end.offset;

    // Most lines hold no quote and nothing after the eighth comma: they are looked at in place.
    const std::string_view raw = bytes.substr(lineStart, lineEnd - lineStart);
    const std::string_view after = bytes.substr(row.rowEnd, lineEnd - row.rowEnd);
    const bool quote = raw.find('"') != std::string_view::npos;
    const bool rest = !TrimCell(after).empty();
    if (!quote && !rest) return;

    const std::string line = WithoutCr(raw);
    const SpreadsheetLine read = quote ? ReadAsSpreadsheet(line) : SpreadsheetLine{};
    if (read.quoted > 1 || (read.quoted == 1 && (!read.quotedOnlyDefault || read.splitsOrDoubles))) {
        add("the line holds quoted fields as spreadsheets save them, such as " + std::string(read.firstQuoted) +
            "; the definition has no quoting, so the row reads as Section " + Quoted(row.Section) + ", Key " +
            Quoted(row.Key) + ", Type " + Quoted(row.Type) + ", Dim1 " + Quoted(row.Dim1) + ", Dim2 " +
            Quoted(row.Dim2) + ", Default " + Quoted(row.Default) + " and Explain " + Quoted(row.Explain));
    }
    if (!rest) return;
    const std::string text = WithoutCr(after);
    const std::size_t commas = 8 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    add(commas > 8 ? "line has " + std::to_string(commas) + " commas: the row is read up to the eighth, and " +
                         Quoted(text) + " after it is not read"
                   : "the text " + Quoted(text) + " after the eighth comma is not read");
}

}  // namespace colvane
