#include "schema/IniValidation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "definition/ByLine.h"
#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "inifile/DocumentNames.h"
#include "inifile/IniLayout.h"
#include "inisyntax/IniNames.h"
#include "inisyntax/NameIndex.h"
#include "platform/Cp949.h"

namespace colvane {

namespace {

using Kind = IniDocument::ReadLine::Kind;
using Severity = Finding::Severity;

constexpr std::size_t kNotFollowed = ~std::size_t{0};

// A row as the INI file holds it: the writer's shape and sizes, the class's type group.
struct DefinedEntry {  // key, type and default as the definition spells them, CP949
    std::string key;
    std::string fileKey;  // in a UTF-8 file, the key in UTF-8
    std::string type;
    std::string defaultValue;
    TypeGroup group = TypeGroup::None;
    ElementShape shape;
    std::size_t seenAt = kNotFollowed;  // its first element in the seen bits; too many to follow otherwise
    std::size_t elements() const { return static_cast<std::size_t>(shape.count()); }
};

using Part = IniPart;

struct DefinedSection {
    std::string name;
    NameIndex keys;  // entries by key, the first of equal ones
    std::vector<std::uint32_t> entries;                   // in definition order
    std::size_t headerLine = 0;                           // the header the reader finds, 0 while none
};

// A section name of the file: which defined section, and which of its three parts.
struct SectionRef {
    std::uint32_t section;
    Part part;
};

// Elements followed for the missing-entry warnings, all rows together (a bit each); the rows
// beyond are not followed element by element.
constexpr std::size_t kMostFollowed = std::size_t{1} << 26;

bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

std::string Hex(unsigned char c) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[c >> 4] + kDigits[c & 15];
}

// Edit distance over folded bytes, for the nearest defined key.
std::size_t Distance(std::string_view a, std::string_view b) {
    std::string x, y;
    AppendFoldedIniName(x, a);
    AppendFoldedIniName(y, b);
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[y.size()];
}


class Validator {
public:
    Validator(const IniDocument& document, const ClassReading& reader)
        : document_(document), reader_(reader), sectionIds_(document), refs_(document) {}

    // Every row's sizes convert: the caller has refused a definition the writer stops in.
    void ReadDefinition(const IniLayout& layout) {
        parts_ = layout.partCount();
        entries_.reserve(layout.rowCount());
        layout.ForEachRow([&](const DefinitionRow& row, const ElementShape& shape) { AddRow(row, shape); });
    }

    std::vector<Finding> Run() {
        CheckLines();
        ReportMissing();
        SortByLine(findings_);
        return std::move(findings_);
    }

private:
    // Names as the file spells them: a UTF-8 file matches in UTF-8.
    std::string InFile(std::string_view cp949) const {
        if (!document_.utf8()) return std::string(cp949);
        std::optional<std::string> utf8 = Cp949ToUtf8(cp949);
        return utf8 ? std::move(*utf8) : std::string(cp949);
    }

    // A file text for a message: CP949 like the rest of it, control bytes spelled out.
    std::string Shown(std::string_view text) const {
        std::string cp949(text);
        if (document_.utf8()) {
            if (std::optional<std::string> converted = Utf8ToCp949(text)) cp949 = std::move(*converted);
        }
        std::string out = "'";
        for (const char c : cp949) {
            if (IsControl(static_cast<unsigned char>(c))) {
                out += "\\x" + Hex(static_cast<unsigned char>(c)).substr(2);
            } else {
                out.push_back(c);
            }
        }
        out.push_back('\'');
        return out;
    }

    void AddRow(const DefinitionRow& row, const ElementShape& shape) {
        DefinedEntry entry;
        entry.key = row.Key;
        entry.type = row.Type;
        entry.defaultValue = row.Default;
        entry.group = MethodTypeGroup(row.type, reader_.templates);
        entry.shape = shape;
        // Rows come in runs of one section; its name is looked up once a run.
        if (sections_.empty() || row.Section != lastSection_) {
            lastSection_ = row.Section;
            const auto fresh = static_cast<std::uint32_t>(sections_.size());
            const std::string name = InFile(row.Section);
            if (sectionIds_.Add(name, fresh)) {
                sections_.push_back(DefinedSection{std::string(row.Section), {}, {}, 0});
                for (std::size_t p = 0; p < parts_; ++p) {
                    if (refs_.Add(PartSection(name, kIniParts[p]), static_cast<std::uint32_t>(refList_.size())))
                        refList_.push_back(SectionRef{fresh, kIniParts[p]});
                }
            }
            lastSectionId_ = *sectionIds_.Find(name);
        }
        DefinedSection& section = sections_[lastSectionId_];
        const auto id = static_cast<std::uint32_t>(entries_.size());
        if (document_.utf8()) entry.fileKey = InFile(row.Key);
        const std::uint32_t hash = document_.NameHashOf(FileKey(entry));
        // The writer puts a repeated pair's later values under the earlier keys: the first row counts.
        if (FindKey(section, FileKey(entry), hash)) return;
        section.keys.Insert(hash, id);
        if (entry.elements() <= kMostFollowed - seen_.size()) {
            entry.seenAt = seen_.size();
            seen_.resize(seen_.size() + entry.elements(), false);
        }
        section.entries.push_back(id);
        entries_.push_back(std::move(entry));
    }

    // The key as the file spells it: a UTF-8 file's in UTF-8.
    const std::string& FileKey(const DefinedEntry& entry) const {
        return document_.utf8() ? entry.fileKey : entry.key;
    }

    std::optional<std::uint32_t> FindKey(const DefinedSection& section, std::string_view key, std::uint32_t hash) const {
        const std::uint32_t id = section.keys.Find(
            hash, [&](std::uint32_t candidate) { return document_.SameName(FileKey(entries_[candidate]), key); });
        if (id == NameIndex::kNone) return std::nullopt;
        return id;
    }

    void Add(std::size_t line, Severity severity, std::string text) {
        findings_.push_back({line, severity, std::move(text)});
    }

    // The element a key names in a defined section: its entry and element, or the entry whose
    // array it would belong to when it is outside the sizes.
    struct Match {
        std::optional<std::uint32_t> entry;
        std::size_t element = 0;
        bool outside = false;
    };

    Match Lookup(const DefinedSection& section, std::string_view key) {
        Match outside;
        const auto find = [&](std::string_view name) {
            return FindKey(section, name, document_.NameHashOf(name));
        };
        if (const auto id = find(key)) {
            if (entries_[*id].shape.shape() == Shape::Scalar) return Match{id, 0, false};
            outside = Match{id, 0, true};
        }
        // Key_i, then Key_i_j, as the writer spells them.
        for (const std::size_t indices : {std::size_t{1}, std::size_t{2}}) {
            const std::optional<ElementName> name = ReadElementName(key, indices);
            if (!name) break;
            if (const auto id = find(name->stem)) {
                if (const auto element = entries_[*id].shape.ElementOf(*name))
                    return Match{id, static_cast<std::size_t>(*element), false};
                if (!outside.entry) outside = Match{id, 0, true};
            }
        }
        return outside;
    }

    // "Port", "Baud_0 to Baud_1", "Cell_0_0 to Cell_1_1": the keys an entry has in the file.
    std::string KeysOf(const DefinedEntry& entry) const {
        if (entry.shape.shape() == Shape::Scalar) return Shown(entry.key);
        return Shown(entry.key + entry.shape.Suffix(0)) + " to " +
               Shown(entry.key + entry.shape.Suffix(entry.shape.count() - 1));
    }

    // The defined key nearest to an unknown one; for an array, with the unknown key's own indices.
    std::string Nearest(const DefinedSection& section, std::string_view key) const {
        constexpr std::size_t kMostCandidates = 4096;
        std::size_t best = std::string::npos;
        std::string suggestion;
        std::size_t looked = 0;
        for (const std::uint32_t id : section.entries) {
            if (++looked > kMostCandidates) break;
            const DefinedEntry& entry = entries_[id];
            // The unknown key's own indices where it has as many as the entry's keys, else the first element's.
            std::string_view stem = key;
            std::string indices;
            if (entry.shape.indices() != 0) {
                if (const std::optional<ElementName> name = ReadElementName(key, entry.shape.indices())) {
                    stem = name->stem;
                    indices = key.substr(stem.size());
                } else {
                    indices = entry.shape.Suffix(0);
                }
            }
            const std::size_t distance = Distance(stem, InFile(entry.key));
            if (distance < best) {
                best = distance;
                suggestion = entry.key + indices;
            }
        }
        if (best == std::string::npos) return {};
        return "; did you mean " + Shown(InFile(suggestion)) + "?";
    }

    // Control bytes do not show in an editor, so a name beside them reads otherwise than it looks.
    void CheckControlBytes(const IniDocument::ReadLine& line, std::string_view region, std::string_view what) {
        const std::size_t nameStart = static_cast<std::size_t>(line.name.data() - region.data());
        const std::size_t nameEnd = nameStart + line.name.size();
        for (std::size_t at = 0; at < region.size(); ++at) {
            const auto c = static_cast<unsigned char>(region[at]);
            const bool edge = at < nameStart || at >= nameEnd || at == nameStart || at + 1 == nameEnd;
            if (!edge || !IsControl(c)) continue;
            Add(line.number, Severity::Warning,
                "control byte " + Hex(c) + " beside the " + std::string(what) + " " + Shown(line.name) +
                    ", which does not show; the reader takes the name as " + Shown(line.name));
            return;
        }
    }

    void CheckLines() {
        // The lines before the first header are the section "", which the reader finds.
        const auto refOf = [&](std::string_view name) {
            const std::optional<std::uint32_t> at = refs_.Find(name);
            return at ? std::optional<SectionRef>(refList_[*at]) : std::nullopt;
        };
        std::optional<SectionRef> ref = refOf("");  // the defined section the current lines belong to
        bool found = true;                          // the current section is the one the reader finds
        document_.ForEachReadLine([&](const IniDocument::ReadLine& line) {
            switch (line.kind) {
                case Kind::Other:
                    return;
                case Kind::Header: {
                    found = line.found;
                    ref = refOf(line.name);
                    CheckControlBytes(line, line.text, "section");
                    if (!found && line.foundNumber == 0) {
                        // Section "" is found first: the lines before the first header.
                        Add(line.number, Severity::Warning,
                            "section [" + Unquoted(line.name) +
                                "] is section \"\", which the reader finds in the lines before the first header and "
                                "never reads the lines below");
                    } else if (!found) {
                        Add(line.number, Severity::Warning,
                            "section [" + Unquoted(line.name) + "] repeats line " +
                                std::to_string(line.foundNumber) +
                                "; the reader takes the first and never reads the lines below");
                    } else if (ref && ref->part == Part::Value) {
                        sections_[ref->section].headerLine = line.number;
                    }
                    return;
                }
                case Kind::Stray:
                    // Section "" has no header: it is there from its first line on.
                    if (ref && ref->part == Part::Value && sections_[ref->section].headerLine == 0)
                        sections_[ref->section].headerLine = line.number;
                    break;
                case Kind::Entry:
                    break;
            }
            if (!found) return;
            if (line.name.substr(0, 1) == "[") {
                Add(line.number, Severity::Warning,
                    "line starts with \"[\" but has no \"]\": the reader takes it as the key " + Shown(line.name) +
                        ", not as a section header");
                return;
            }
            if (!line.found) {
                Add(line.number, Severity::Warning,
                    "key " + Shown(line.name) + " repeats line " + std::to_string(line.foundNumber) +
                        "; the reader takes the first");
                return;
            }
            CheckControlBytes(line, line.text.substr(0, line.text.find('=')), "key");
            if (!line.hasEquals) {
                std::optional<std::uint32_t> value;
                if (ref && ref->part == Part::Value) {
                    const Match match = Lookup(sections_[ref->section], line.name);
                    if (!match.outside) value = match.entry;
                }
                Add(line.number, Severity::Warning,
                    "line has no \"=\": the reader takes it as the key " + Shown(line.name) + " without a value" +
                        (value ? ", and the class reads the default " + Quote(entries_[*value].defaultValue) : ""));
            }
            if (!ref) return;
            const DefinedSection& section = sections_[ref->section];
            const Match match = Lookup(section, line.name);
            if (!match.entry) {
                Add(line.number, Severity::Warning,
                    "key " + Shown(line.name) + " is not in the definition of [" + SectionShown(*ref) + "]" +
                        Nearest(section, line.name));
                return;
            }
            DefinedEntry& entry = entries_[*match.entry];
            if (match.outside) {
                Add(line.number, Severity::Warning,
                    "key " + Shown(line.name) + " is outside the " + (entry.shape.shape() == Shape::Scalar ? "entry" : "array") +
                        " " + Shown(InFile(entry.key)) + ", whose keys are " + KeysOf(entry) +
                        "; the class never reads it");
                return;
            }
            if (ref->part != Part::Value) return;
            if (entry.seenAt != kNotFollowed) seen_[entry.seenAt + match.element] = true;
            if (!line.hasEquals) return;
            std::optional<std::string> converted;
            if (document_.utf8()) converted = Utf8ToCp949(line.value);
            const std::string_view value = converted ? std::string_view(*converted) : line.value;
            if (const auto problem = UnreadValue(entry.group, reader_, value, entry.defaultValue)) {
                Add(line.number, Severity::Error,
                    std::string(GroupName(entry.group)) + " entry " + Shown(line.name) + " (Type " + Quote(entry.type) +
                        ") holds " + Shown(line.value) + ", which is not " + std::string(GroupArticle(entry.group)) +
                        "; " + *problem);
            }
        });
    }

    std::string SectionShown(const SectionRef& ref) const { return PartSection(sections_[ref.section].name, ref.part); }

    // As Shown, without the quotes: a section name stands in brackets.
    std::string Unquoted(std::string_view name) const {
        const std::string shown = Shown(name);
        return shown.substr(1, shown.size() - 2);
    }

    static std::string Quote(std::string_view text) {
        std::string out = "'";
        out.append(text);
        out.push_back('\'');
        return out;
    }

    static std::string_view GroupName(TypeGroup group) {
        switch (group) {
            case TypeGroup::Integer: return "integer";
            case TypeGroup::Floating: return "floating";
            case TypeGroup::Boolean: return "boolean";
            default: return "";
        }
    }

    static std::string_view GroupArticle(TypeGroup group) {
        switch (group) {
            case TypeGroup::Integer: return "an integer it reads";
            case TypeGroup::Floating: return "a number it reads";
            case TypeGroup::Boolean: return "a truth value it reads";
            default: return "";
        }
    }

    void ReportMissing() {
        for (const DefinedSection& section : sections_) {
            if (section.headerLine == 0) {
                const std::string where = section.name.empty()
                                              ? std::string("no entry stands before the first section header, which is section \"\"")
                                              : "section [" + section.name + "] is missing";
                Add(1, Severity::Warning,
                    where + "; the class reads the defaults of its " + std::to_string(section.entries.size()) +
                        (section.entries.size() == 1 ? " entry" : " entries"));
                continue;
            }
            for (const std::uint32_t id : section.entries) {
                const DefinedEntry& entry = entries_[id];
                if (entry.seenAt == kNotFollowed) continue;
                const auto begin = seen_.begin() + static_cast<std::ptrdiff_t>(entry.seenAt);
                const auto end = begin + static_cast<std::ptrdiff_t>(entry.elements());
                const auto missing = static_cast<std::size_t>(std::count(begin, end, false));
                if (missing == 0) continue;
                if (entry.shape.shape() == Shape::Scalar) {
                    Add(section.headerLine, Severity::Warning,
                        "key " + Quote(entry.key) + " is missing; the class reads the default " +
                            Quote(entry.defaultValue));
                    continue;
                }
                const auto first = static_cast<std::size_t>(std::find(begin, end, false) - begin);
                const std::string firstKey = entry.key + entry.shape.Suffix(first);
                Add(section.headerLine, Severity::Warning,
                    "array " + Quote(entry.key) + " lacks " + std::to_string(missing) + " of its " +
                        std::to_string(entry.elements()) + " elements (" + Quote(firstKey) +
                        (missing > 1 ? " first" : "") + "); the class reads the default " + Quote(entry.defaultValue) +
                        (missing > 1 ? " for them" : " for it"));
            }
        }
    }

    const IniDocument& document_;
    const ClassReading& reader_;
    std::vector<DefinedEntry> entries_;
    std::vector<DefinedSection> sections_;
    DocumentNames sectionIds_;  // section -> sections_
    DocumentNames refs_;        // S, S_EXPLAIN and S_DIVISION -> refList_
    std::vector<SectionRef> refList_;
    std::vector<Finding> findings_;
    std::string lastSection_;                   // the section of the last row, as written (a copy: the row's view is scratch)
    std::uint32_t lastSectionId_ = 0;
    std::vector<bool> seen_;                    // per element of every followed entry
    std::size_t parts_ = 3;                     // the parts each section stands in the file with
};

}  // namespace

Result<IniValidation> ValidateIni(const Definition& definition, const IniDocument& document,
                                  const ClassReading& reader, Companions companions) {
    // The writer stops at a size it rejects: which keys the file should hold is then not known.
    if (!definition.sizeFailures().empty()) return SizeFailureOf(definition.path(), definition.sizeFailures().front());
    Validator validator(document, reader);
    validator.ReadDefinition(IniLayout(definition, companions));
    return IniValidation{validator.Run()};
}

}  // namespace colvane
