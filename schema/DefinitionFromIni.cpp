#include "schema/DefinitionFromIni.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "definition/ByLine.h"
#include "definition/DefinitionRow.h"
#include "definition/TextEncoding.h"
#include "inifile/IniLayout.h"
#include "inisyntax/IniLines.h"
#include "inisyntax/IniNames.h"
#include "platform/Cp949.h"
#include "schema/IniValueReading.h"

namespace colvane {

namespace {

struct Entry {
    std::string key;
    std::string value;
    std::size_t line;
    std::optional<std::string> explain;  // from the _EXPLAIN companion
    std::optional<std::string> type;     // from the _DIVISION companion
    std::string comment;                 // the ";" lines right above it, as a cell
    // The comment, unless the companion gives one.
    std::string Explain() const { return explain.value_or(comment); }
};

struct Section {
    std::string name;
    std::size_t line;
    std::vector<Entry> entries;
    bool utf8Name = false;  // a name outside ASCII in a UTF-8 file without a byte-order mark
};

// The row reader takes no comma, line end, 0xFF, 0x1A or NUL into a cell, and trims bytes up to
// 0x20 from its ends: a text that holds any of these cannot come back from a definition as it is.
std::optional<std::string> CellProblem(std::string_view text) {
    if (text.find(',') != std::string_view::npos) return "a comma, which ends a definition cell";
    if (text.find_first_of(std::string_view("\n\r\xFF\x1A\0", 5)) != std::string_view::npos)
        return "a byte that ends a definition line or its data (LF, CR, 0xFF, 0x1A or NUL)";
    if (TrimCell(text) != text) return "blanks or control bytes at an end, which a definition cell loses";
    bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && !Cp949ToUtf8(text)) return "bytes that are not CP949 text";
    return std::nullopt;
}

// Every name is CP949 here (a UTF-8 file's converted), so names compare as in a CP949 file.
std::string Folded(std::string_view name) {
    std::string folded;
    AppendFoldedIniName(folded, name);
    return folded;
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out.append(text);
    out.push_back('\'');
    return out;
}


struct Row {
    std::string key;
    std::string type;
    std::size_t dim1 = 1;
    std::size_t dim2 = 0;
    std::string value;
    std::string explain;
};

class Builder {
public:
    Builder(IniDocument& document, const ClassReading& reading) : document_(document), reading_(reading) {}

    InferredDefinition Build() {
        Collect();
        // A section with entries has its companions; "" (the lines before the first header) only then.
        std::unordered_set<std::string> names;
        for (const Section& section : sections_) {
            if (!section.entries.empty()) names.insert(Folded(section.name));
        }
        out_.csv = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
        for (Section& section : sections_) {
            // A companion of a section in the file gives that section's comments and types.
            if (const auto companion = CompanionOf(section.name); companion && names.count(Folded(companion->first)) != 0)
                continue;
            if (section.entries.empty()) continue;
            if (const auto problem = SectionProblem(section.name)) {
                LeaveOut(section.line, "section " + Quoted(section.name) + " holds " + *problem);
                continue;
            }
            AddSection(section);
        }
        SortByLine(out_.leftOut);
        return std::move(out_);
    }

private:
    // The text as CP949: a UTF-8 file's names and values are converted, as the merge converts back.
    std::optional<std::string> InCp949(std::string_view text) const {
        if (!document_.utf8()) return std::string(text);
        return Utf8ToCp949(text);
    }

    void Collect() {
        const IniLineRules rules(!document_.utf8());
        // The profile functions read a file without a byte-order mark in the system's code page:
        // UTF-8 text there is other text to them, so only the ASCII entries can be carried.
        const bool utf8WithoutBom = !document_.utf8() && FirstUtf8MultibyteLine(document_.Bytes()) != 0;
        std::size_t utf8Entries = 0, bareLines = 0, firstBare = 0, mendedComments = 0, firstMended = 0;
        // The lines before the first header are the section "".
        Section* current = &sections_.emplace_back(Section{"", 1, {}, false});
        std::vector<std::string_view> comments;  // the ";" lines right above the line at hand
        document_.ForEachReadLine([&](const IniDocument::ReadLine& line) {
            using Kind = IniDocument::ReadLine::Kind;
            if (line.kind == Kind::Other) {
                const std::string_view text = rules.Trim(line.text);
                if (!text.empty() && text.front() == ';') comments.push_back(text.substr(1));
                else comments.clear();
                return;
            }
            std::vector<std::string_view> above;
            above.swap(comments);
            if (line.kind == Kind::Header) {
                current = nullptr;
                if (!line.found) return;
                std::optional<std::string> name = InCp949(line.name);
                if (!name) {
                    LeaveOut(line.number, "the section name has a character CP949 cannot represent");
                    return;
                }
                current = &sections_.emplace_back(Section{std::move(*name), line.number, {}, utf8WithoutBom && !IsAscii(line.name)});
                return;
            }
            if (current == nullptr || !line.found) return;
            // Such a line is a key with no value to the reader, which gives it the caller's default.
            if (!line.hasEquals) {
                if (bareLines++ == 0) firstBare = line.number;
                return;
            }
            if (utf8WithoutBom && (current->utf8Name || !IsAscii(line.name) || !IsAscii(line.value))) {
                ++utf8Entries;
                return;
            }
            std::optional<std::string> key = InCp949(line.name);
            std::optional<std::string> value = InCp949(line.value);
            if (!key || !value) {
                LeaveOut(line.number, "the key or value has a character CP949 cannot represent");
                return;
            }
            Entry& entry = current->entries.emplace_back(Entry{std::move(*key), std::move(*value), line.number, {}, {}, {}});
            if (!above.empty() && CommentCell(above, utf8WithoutBom || document_.utf8(), entry.comment) && mendedComments++ == 0)
                firstMended = line.number;
        });
        // The companions once every line is seen: reading looks up the index the walk reads.
        for (Section& section : sections_) {
            const std::string explain = PartSection(section.name, IniPart::Explain);
            const std::string division = PartSection(section.name, IniPart::Division);
            for (Entry& entry : section.entries) {
                entry.explain = Companion(explain, entry.key);
                entry.type = Companion(division, entry.key);
            }
        }
        if (utf8WithoutBom) {
            Note(1, "the file is UTF-8 without a byte-order mark, which the profile functions read in the system's code page "
                    "(CP949 on a Korean Windows): its names and values outside ASCII read as other text there, so the " +
                        std::to_string(utf8Entries) + (utf8Entries == 1 ? " entry" : " entries") +
                        " that hold such text were left out of the definition");
        }
        if (bareLines != 0) {
            Note(firstBare, std::to_string(bareLines) + (bareLines == 1 ? " line holds" : " lines hold") +
                                " no \"=\" (the first here): the reader takes each as a key without a value and gives "
                                "the caller's default for it; they give no row, and a merge leaves them as they are");
        }
        if (mendedComments != 0) {
            Note(firstMended, std::to_string(mendedComments) + (mendedComments == 1 ? " comment" : " comments") +
                                  " above an entry held what a definition cell cannot (the first here): in Explain a "
                                  "comma became \";\", a control byte a space and a byte that is no CP949 text \"?\"");
        }
    }

    // The ";" lines above an entry joined into one cell, in CP949; true when it had to be mended.
    static bool CommentCell(const std::vector<std::string_view>& lines, bool utf8, std::string& cell) {
        std::string joined;
        for (const std::string_view line : lines) {
            const std::string_view text = TrimCell(line);
            if (text.empty()) continue;
            if (!joined.empty()) joined.push_back(' ');
            joined.append(text);
        }
        if (utf8) joined = Utf8AsCp949(joined);
        bool mended = false;
        for (std::size_t at = 0; at < joined.size(); ++at) {
            const auto byte = static_cast<unsigned char>(joined[at]);
            if (byte == ',') {
                cell.push_back(';');
                mended = true;
            } else if (byte < 0x20 && byte != '\t') {
                cell.push_back(' ');
                mended = true;
            } else if (byte < 0x80) {
                cell.push_back(static_cast<char>(byte));
            } else if (at + 1 < joined.size() && Cp949ToUtf8(std::string_view(joined).substr(at, 2))) {
                cell.append(joined, at, 2);
                ++at;
            } else {
                cell.push_back('?');
                mended = true;
            }
        }
        cell = std::string(TrimCell(cell));
        return mended;
    }

    // UTF-8 text in CP949, a character CP949 cannot hold (or a byte that is no UTF-8) as "?".
    static std::string Utf8AsCp949(std::string_view utf8) {
        if (std::optional<std::string> whole = Utf8ToCp949(utf8)) return std::move(*whole);
        std::string out;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t length = static_cast<unsigned char>(utf8[at]) < 0x80 ? 1 : Utf8SequenceLength(utf8, at);
            const std::optional<std::string> one = length == 0 ? std::nullopt : Utf8ToCp949(utf8.substr(at, length));
            out += one ? *one : "?";
            at += length == 0 ? 1 : length;
        }
        return out;
    }

    static bool IsAscii(std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    void Note(std::size_t line, std::string text) {
        out_.leftOut.push_back({line, Finding::Severity::Warning, std::move(text)});
    }

    std::optional<std::string> Companion(const std::string& section, const std::string& key) {
        std::optional<std::string> value = document_.ReadString(section, key);
        if (!value) return std::nullopt;
        return InCp949(*value);
    }

    static std::optional<std::string> SectionProblem(std::string_view name) {
        if (name.find(']') != std::string_view::npos) return std::string("\"]\", which ends a section name");
        return CellProblem(name);
    }

    void LeaveOut(std::size_t line, std::string text) {
        out_.leftOut.push_back({line, Finding::Severity::Warning, std::move(text) + "; left out of the definition"});
    }

    // A type only where the chosen class reads the value back as it stands.
    std::string GuessType(std::string_view value) const {
        if (!UnreadValue(TypeGroup::Integer, reading_, value, "")) return "int";
        if (IsDecimalNumber(value)) return "double";
        if (!UnreadValue(TypeGroup::Boolean, reading_, value, "")) return "bool";
        return "AnsiString";
    }

    // The array of `count` elements from `first` with this base and these suffixes, or nothing
    // when they do not all hold the same value, type and comment (base + suffix).
    std::optional<Row> ArrayRow(const std::vector<Entry>& entries, std::size_t first, std::string_view base,
                                std::size_t dim1, std::size_t dim2) const {
        const Entry& head = entries[first];
        std::optional<std::string> explainBase;
        // The writer's shape of these sizes: Dim2 0 is one-dimensional.
        const ElementShape shape(static_cast<std::int32_t>(dim1), static_cast<std::int32_t>(dim2));
        if (head.explain) {
            const std::string suffix = shape.Suffix(0);
            if (head.explain->size() < suffix.size() ||
                head.explain->compare(head.explain->size() - suffix.size(), suffix.size(), suffix) != 0)
                return std::nullopt;
            explainBase = head.explain->substr(0, head.explain->size() - suffix.size());
            if (CellProblem(*explainBase)) return std::nullopt;
        }
        const std::size_t count = static_cast<std::size_t>(shape.count());
        for (std::size_t n = 0; n < count; ++n) {
            const Entry& element = entries[first + n];
            if (element.value != head.value || element.type != head.type) return std::nullopt;
            if (element.explain.has_value() != explainBase.has_value()) return std::nullopt;
            // A comment above a later element would be lost in the array's one Explain.
            if (n > 0 && !element.comment.empty()) return std::nullopt;
            if (explainBase) {
                if (*element.explain != *explainBase + shape.Suffix(n)) return std::nullopt;
            }
        }
        Row row;
        row.key = base;
        row.dim1 = dim1;
        row.dim2 = dim2;
        row.value = head.value;
        row.type = head.type ? *head.type : GuessType(head.value);
        row.explain = explainBase ? *explainBase : head.comment;
        return row;
    }

    // How many keys from `at` are base + ElementSuffix(i, j) for i, j counting up as the writer writes.
    static std::size_t RunOf(const std::vector<Entry>& entries, std::size_t at, std::string_view base,
                             std::optional<std::size_t> rowOf, std::size_t limit) {
        std::size_t n = 0;
        while (at + n < entries.size() && n < limit) {
            const std::string expected =
                std::string(base) + (rowOf ? ElementSuffix(*rowOf, n) : ElementSuffix(n));
            if (entries[at + n].key != expected) break;
            ++n;
        }
        return n;
    }

    // The base of a key that ends in "_0" (or "_0_0" for two), or nothing.
    static std::optional<std::string_view> BaseOf(std::string_view key, bool two) {
        const std::string suffix = two ? ElementSuffix(0, 0) : ElementSuffix(0);
        if (key.size() <= suffix.size() || key.substr(key.size() - suffix.size()) != suffix) return std::nullopt;
        return key.substr(0, key.size() - suffix.size());
    }

    // The writer's rows stop at a million entries a row, three per element.
    static constexpr std::size_t kMostElements = 333'333;

    // An array starting at `at`, two-dimensional first, or nothing.
    std::optional<Row> ArrayAt(const std::vector<Entry>& entries, std::size_t at,
                               const std::unordered_set<std::string>& keys, std::unordered_set<std::string>& used,
                               std::size_t& length) const {
        for (const bool two : {true, false}) {
            const std::optional<std::string_view> base = BaseOf(entries[at].key, two);
            if (!base || base->empty()) continue;
            const std::string folded = Folded(*base);
            if (keys.count(folded) != 0 || used.count(folded) != 0) continue;
            std::size_t dim1 = 0, dim2 = 0;
            if (two) {
                dim2 = RunOf(entries, at, *base, 0, kMostElements);
                if (dim2 < 2) continue;
                while (dim1 * dim2 + dim2 <= kMostElements &&
                       RunOf(entries, at + dim1 * dim2, *base, dim1, dim2) == dim2)
                    ++dim1;
                if (dim1 < 2) continue;
            } else {
                dim1 = RunOf(entries, at, *base, std::nullopt, kMostElements);
                if (dim1 < 2) continue;
            }
            std::optional<Row> row = ArrayRow(entries, at, *base, dim1, dim2);
            if (!row) continue;
            used.insert(folded);
            length = two ? dim1 * dim2 : dim1;
            return row;
        }
        return std::nullopt;
    }

    void AddSection(const Section& section) {
        std::unordered_set<std::string> keys;
        for (const Entry& entry : section.entries) keys.insert(Folded(entry.key));
        std::unordered_set<std::string> used;  // the bases of the arrays made so far
        for (std::size_t at = 0; at < section.entries.size();) {
            std::size_t length = 1;
            std::optional<Row> row = ArrayAt(section.entries, at, keys, used, length);
            const Entry& entry = section.entries[at];
            if (!row) {
                row.emplace();
                row->key = entry.key;
                row->value = entry.value;
                row->type = entry.type ? *entry.type : GuessType(entry.value);
                row->explain = entry.Explain();
            }
            at += length;
            if (const auto problem = RowProblem(*row)) {
                LeaveOut(entry.line, "key " + Quoted(entry.key) + ": " + *problem);
                continue;
            }
            AppendRow(section.name, *row);
        }
    }

    static std::optional<std::string> RowProblem(const Row& row) {
        const std::pair<std::string_view, const std::string*> cells[] = {
            {"the key", &row.key}, {"the type", &row.type}, {"the value", &row.value}, {"the comment", &row.explain}};
        for (const auto& [what, text] : cells) {
            if (const auto problem = CellProblem(*text)) return std::string(what) + " holds " + *problem;
        }
        if (!row.key.empty() && (row.key.front() == '[' || row.key.front() == ';'))
            return "the key starts with " + Quoted(row.key.substr(0, 1)) + ", which the reader never finds again";
        const std::string_view value = row.value;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            return "the value is enclosed in double quotes, which the profile functions strip when they read it";
        return std::nullopt;
    }

    void AppendRow(const std::string& section, const Row& row) {
        std::string& csv = out_.csv;
        csv += std::to_string(++rows_);
        for (const std::string_view cell : {std::string_view(section), std::string_view(row.key), std::string_view(row.type)}) {
            csv.push_back(',');
            csv.append(cell);
        }
        csv += "," + std::to_string(row.dim1) + "," + std::to_string(row.dim2) + ",";
        csv += row.value;
        csv.push_back(',');
        csv += row.explain;
        csv += ",\r\n";
    }

    IniDocument& document_;
    const ClassReading& reading_;
    std::vector<Section> sections_;
    InferredDefinition out_;
    std::size_t rows_ = 0;
};

}  // namespace

InferredDefinition DefinitionFromIni(IniDocument& document, const ClassReading& reading) {
    return Builder(document, reading).Build();
}

}  // namespace colvane
