#include "schema/IniValidation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"
#include "definition/TextEncoding.h"
#include "inifile/IniLayout.h"
#include "inisyntax/IniLines.h"
#include "inisyntax/IniNames.h"
#include "inisyntax/IniReadLines.h"
#include "inisyntax/NameIndex.h"
#include "platform/Cp949.h"
#include "platform/WholeFile.h"
#include "text/Utf16Text.h"

namespace colvane {

namespace {

using Kind = IniReadLine::Kind;
using Severity = Finding::Severity;
using Part = IniPart;

constexpr std::uint32_t kNotFollowed = 0xFFFFFFFFu;
constexpr std::size_t kNoLine = ~std::size_t{0};

// Elements followed for the missing-entry warnings, all rows together (a bit each); the rows
// beyond are not followed element by element.
constexpr std::size_t kMostFollowed = std::size_t{1} << 26;

// The pieces the file is read in.
constexpr std::size_t kPiece = std::size_t{1} << 18;

// How a file holds its text, by its byte-order mark: CP949 bytes, or UTF-8 or UTF-16 LE.
enum class FileText { Cp949, Utf8, Utf16 };
FileText TextOf(std::string_view start) {
    if (StartsWithUtf16LeBom(start)) return FileText::Utf16;
    return StartsWithUtf8Bom(start) ? FileText::Utf8 : FileText::Cp949;
}

// A pass over the file's text (past its mark, a UTF-16 file's in UTF-8), a piece at a time.
using TextPass = std::function<Result<void>(const std::function<void(std::string_view)>& take)>;

// Hands a text's pieces to the reader's lines whole, a line that runs on into the next piece
// kept until it ends.
class LineFeed {
public:
    LineFeed(IniReadLines& reader, const std::function<void(const IniReadLine&)>& visit) : reader_(reader), visit_(visit) {}

    void Add(std::string_view piece) {
        while (!carry_.empty() && !piece.empty()) {
            // What the carried line still lacks lies up to an LF (or a later one, when a lead
            // byte took that LF into the line).
            const std::size_t lf = piece.find('\n');
            const std::size_t take = lf == std::string_view::npos ? piece.size() : lf + 1;
            carry_.append(piece.substr(0, take));
            piece.remove_prefix(take);
            carry_.erase(0, reader_.Lines(carry_, false, visit_));
        }
        if (piece.empty()) return;
        carry_.assign(piece.substr(reader_.Lines(piece, false, visit_)));
    }

    void End() { reader_.Lines(carry_, true, visit_); }

private:
    IniReadLines& reader_;
    const std::function<void(const IniReadLine&)>& visit_;
    std::string carry_;
};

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


// The names the file's headers carry, matched as its reader matches them, each with a number.
class FileNames {
public:
    explicit FileNames(const IniLineRules& rules) : rules_(rules) {}

    std::optional<std::uint32_t> Find(std::string_view name) const {
        const std::uint32_t at =
            index_.Find(rules_.NameHash(name), [&](std::uint32_t id) { return rules_.NamesEqual(names_[id].first, name); });
        if (at == NameIndex::kNone) return std::nullopt;
        return names_[at].second;
    }

    // Adds the name with `number` unless an equal one is there; false when it was.
    bool Add(std::string_view name, std::uint32_t number) {
        if (Find(name)) return false;
        index_.Insert(rules_.NameHash(name), static_cast<std::uint32_t>(names_.size()));
        names_.emplace_back(std::string(name), number);
        return true;
    }

private:
    const IniLineRules& rules_;
    NameIndex index_;
    std::vector<std::pair<std::string, std::uint32_t>> names_;
};

// A row as the INI file holds it, with what every line that names it needs at hand; the rest
// (its spelling of the type and default) is read again from the row for a message.
struct DefinedEntry {
    std::uint32_t row = 0;
    std::uint32_t seenAt = kNotFollowed;  // its first element in the seen bits; too many to follow otherwise
    std::uint32_t keyAt = 0;              // its key as the file spells it, in its section's keyText
    std::int32_t dim1 = 1;                // the writer's sizes, as ElementShape keeps them
    std::int32_t dim2 = 1;
    ElementShape shape() const { return ElementShape(dim1, dim2); }
};

struct DefinedSection {
    std::string name;                   // as the definition spells it, CP949
    NameIndex keys;                     // entries, the first of equal keys
    std::vector<DefinedEntry> entries;  // in definition order
    std::string keyText;                // their keys, one after another
    std::size_t headerLine = 0;         // the header the reader finds, 0 while none
    bool elementLike = false;           // a key of its own reads as an element's (Key_1), so that
                                        // a file's element keys are looked up whole too
    std::size_t rows = 0, keyBytes = 0;  // counted before the entries are made, to size them once
    // Entry `id`'s key: it runs to the next entry's.
    std::string_view KeyOf(std::size_t id) const {
        const std::size_t end = id + 1 < entries.size() ? entries[id + 1].keyAt : keyText.size();
        return std::string_view(keyText).substr(entries[id].keyAt, end - entries[id].keyAt);
    }
};

// A section name of the file: which defined section, and which of its three parts.
struct SectionRef {
    std::uint32_t section;
    Part part;
};

class Validator {
public:
    Validator(const Definition& definition, const ClassReading& reader, Companions companions)
        : definition_(definition), reader_(reader), companions_(companions), sectionIds_(rules_), refs_(rules_),
          again_(definition) {}

    // Once the file's first bytes tell how it holds its text: the definition's sections and
    // keys as the file spells them. Every row's sizes convert: the caller has refused a
    // definition the writer stops in.
    void Begin(FileText text) {
        utf8_ = text != FileText::Cp949;
        rules_ = IniLineRules(!utf8_);
        const IniLayout layout(definition_, companions_);
        parts_ = layout.partCount();
        // Counted first, so that each section's entries, keys and index are sized once.
        std::uint64_t elements = 0;
        layout.ForEachRow([&](const DefinitionRow& row, const ElementShape& shape) {
            DefinedSection& section = sections_[SectionOf(row)];
            ++section.rows;
            section.keyBytes += row.Key.size();
            elements += shape.count();
        });
        seen_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(elements, kMostFollowed)));
        for (DefinedSection& section : sections_) {
            section.entries.reserve(section.rows);
            section.keys.Reserve(section.rows);
            section.keyText.reserve(section.keyBytes);
        }
        std::uint32_t index = 0;
        layout.ForEachRow([&](const DefinitionRow& row, const ElementShape& shape) { AddRow(index++, row, shape); });
        for (DefinedSection& section : sections_) section.keyText.shrink_to_fit();
    }

    // The first pass: where the sections the definition names have the header the reader
    // finds. The pass calls Begin before its first piece.
    Result<void> FindHeaders(const TextPass& pass) {
        // Section "" has no header: it is there from its first line on. (The definition's names
        // are known once the pass has begun.)
        bool strayFound = false;
        const std::function<void(const IniReadLine&)> visit = [&](const IniReadLine& line) {
            if (line.kind == Kind::Stray && !strayFound) {
                strayFound = true;
                if (const std::optional<SectionRef> none = RefOf(""); none && none->part == Part::Value)
                    sections_[none->section].headerLine = line.number;
            }
            if (line.kind != Kind::Header || !line.found) return;
            if (const std::optional<SectionRef> ref = RefOf(line.name); ref && ref->part == Part::Value)
                sections_[ref->section].headerLine = line.number;
        };
        return Pass(pass, false, visit);
    }

    // The second pass: every line, its findings handed to `take` in line order.
    Result<void> CheckLines(const TextPass& pass, const std::function<void(Finding&&)>& take) {
        take_ = &take;
        // The lines before the first header are the section "", which the reader finds.
        ref_ = RefOf("");
        found_ = true;
        const std::function<void(const IniReadLine&)> visit = [&](const IniReadLine& line) { CheckLine(line); };
        if (Result<void> read = Pass(pass, true, visit); !read) return read;
        EndBlock(kNoLine);
        return {};
    }

private:
    std::optional<SectionRef> RefOf(std::string_view name) const {
        const std::optional<std::uint32_t> at = refs_.Find(name);
        return at ? std::optional<SectionRef>(refList_[*at]) : std::nullopt;
    }

    Result<void> Pass(const TextPass& pass, bool keys, const std::function<void(const IniReadLine&)>& visit) {
        std::optional<IniReadLines> reader;
        std::optional<LineFeed> feed;
        const auto start = [&] {
            if (feed) return;
            reader.emplace(rules_, keys);
            feed.emplace(*reader, visit);
        };
        if (Result<void> read = pass([&](std::string_view piece) {
                start();
                feed->Add(piece);
            });
            !read)
            return read;
        start();
        feed->End();
        return {};
    }

    // Names as the file spells them: a UTF-8 file matches in UTF-8.
    std::string InFile(std::string_view cp949) const {
        if (!utf8_ || std::all_of(cp949.begin(), cp949.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return std::string(cp949);
        std::optional<std::string> utf8 = Cp949ToUtf8(cp949);
        return utf8 ? std::move(*utf8) : std::string(cp949);
    }

    // A file text for a message: CP949 like the rest of it, control bytes spelled out.
    std::string Shown(std::string_view text) const {
        std::string cp949(text);
        if (utf8_) {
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

    // The row's section, made when it is the first row of it.
    std::uint32_t SectionOf(const DefinitionRow& row) {
        // Rows come in runs of one section; its name is looked up once a run.
        if (sections_.empty() || row.Section != lastSection_) {
            lastSection_ = row.Section;
            const auto fresh = static_cast<std::uint32_t>(sections_.size());
            const std::string name = InFile(row.Section);
            if (sectionIds_.Add(name, fresh)) {
                sections_.emplace_back().name = std::string(row.Section);
                for (std::size_t p = 0; p < parts_; ++p) {
                    if (refs_.Add(PartSection(name, kIniParts[p]), static_cast<std::uint32_t>(refList_.size())))
                        refList_.push_back(SectionRef{fresh, kIniParts[p]});
                }
            }
            lastSectionId_ = *sectionIds_.Find(name);
        }
        return lastSectionId_;
    }

    void AddRow(std::uint32_t index, const DefinitionRow& row, const ElementShape& shape) {
        DefinedSection& section = sections_[SectionOf(row)];
        const std::string key = InFile(row.Key);
        const std::uint32_t hash = rules_.NameHash(key);
        // The writer puts a repeated pair's later values under the earlier keys: the first row counts.
        if (FindKey(section, key, hash)) return;
        DefinedEntry entry;
        entry.row = index;
        entry.dim1 = static_cast<std::int32_t>(shape.dim1());
        entry.dim2 = static_cast<std::int32_t>(shape.dim2());
        entry.keyAt = static_cast<std::uint32_t>(section.keyText.size());
        section.keyText.append(key);
        section.elementLike = section.elementLike || ReadElementName(key, 1).has_value();
        if (shape.count() <= kMostFollowed - seen_.size()) {
            entry.seenAt = static_cast<std::uint32_t>(seen_.size());
            seen_.resize(seen_.size() + static_cast<std::size_t>(shape.count()), false);
        }
        section.keys.Insert(hash, static_cast<std::uint32_t>(section.entries.size()));
        section.entries.push_back(entry);
    }

    std::optional<std::uint32_t> FindKey(const DefinedSection& section, std::string_view key, std::uint32_t hash) const {
        const std::uint32_t id = section.keys.Find(
            hash, [&](std::uint32_t candidate) { return rules_.NamesEqual(section.KeyOf(candidate), key); });
        if (id == NameIndex::kNone) return std::nullopt;
        return id;
    }

    // The row of an entry read again, for what a message quotes of it.
    const DefinitionRow& RowOf(const DefinedEntry& entry) { return again_.Read(entry.row); }

    // The element a key names in a defined section: its entry and element, or the entry whose
    // array it would belong to when it is outside the sizes.
    struct Match {
        std::optional<std::uint32_t> entry;
        std::size_t element = 0;
        bool outside = false;
    };

    Match Lookup(const DefinedSection& section, std::string_view key) const {
        Match outside;
        const auto find = [&](std::string_view name) { return FindKey(section, name, rules_.NameHash(name)); };
        // Where none of the section's own keys reads as an element's, a key that does is
        // looked up only by its stem: whole, it could not match.
        const std::optional<ElementName> one = ReadElementName(key, 1);
        const bool whole = section.elementLike || !one;
        if (whole) {
            if (const auto id = find(key)) {
                if (section.entries[*id].shape().shape() == Shape::Scalar) return Match{id, 0, false};
                outside = Match{id, 0, true};
            }
        }
        // Key_i, then Key_i_j, as the writer spells them.
        if (!one) return outside;
        const std::optional<ElementName> two = ReadElementName(key, 2);
        for (const std::optional<ElementName>* name : {&one, &two}) {
            if (!*name) break;
            if (name == &one && !section.elementLike && two) continue;  // its stem reads as an element's too
            if (const auto id = find((*name)->stem)) {
                if (const auto element = section.entries[*id].shape().ElementOf(**name))
                    return Match{id, static_cast<std::size_t>(*element), false};
                if (!outside.entry) outside = Match{id, 0, true};
            }
        }
        return outside;
    }

    // "Port", "Baud_0 to Baud_1", "Cell_0_0 to Cell_1_1": the keys an entry has in the file.
    std::string KeysOf(const DefinedEntry& entry) {
        const std::string key(RowOf(entry).Key);
        const ElementShape shape = entry.shape();
        if (shape.shape() == Shape::Scalar) return Shown(key);
        return Shown(key + shape.Suffix(0)) + " to " + Shown(key + shape.Suffix(shape.count() - 1));
    }

    // The defined key nearest to an unknown one; for an array, with the unknown key's own indices.
    std::string Nearest(const DefinedSection& section, std::string_view key) {
        constexpr std::size_t kMostCandidates = 4096;
        std::size_t best = std::string::npos;
        std::string suggestion;
        std::size_t looked = 0;
        for (std::size_t id = 0; id < section.entries.size(); ++id) {
            const DefinedEntry& entry = section.entries[id];
            if (++looked > kMostCandidates) break;
            const ElementShape shape = entry.shape();
            // The unknown key's own indices where it has as many as the entry's keys, else the first element's.
            std::string_view stem = key;
            std::string indices;
            if (shape.indices() != 0) {
                if (const std::optional<ElementName> name = ReadElementName(key, shape.indices())) {
                    stem = name->stem;
                    indices = key.substr(stem.size());
                } else {
                    indices = shape.Suffix(0);
                }
            }
            const std::size_t distance = Distance(stem, section.KeyOf(id));
            if (distance < best) {
                best = distance;
                suggestion = std::string(RowOf(entry).Key) + indices;
            }
        }
        if (best == std::string::npos) return {};
        return "; did you mean " + Shown(InFile(suggestion)) + "?";
    }

    // Control bytes do not show in an editor, so a name beside them reads otherwise than it looks:
    // the first one before it, at its either end or after it.
    void CheckControlBytes(const IniReadLine& line, std::string_view region, std::string_view what) {
        const std::size_t nameStart = static_cast<std::size_t>(line.name.data() - region.data());
        const std::size_t nameEnd = nameStart + line.name.size();
        const auto report = [&](std::size_t at) {
            const auto c = static_cast<unsigned char>(region[at]);
            if (!IsControl(c)) return false;
            Add(line.number, Severity::Warning,
                "control byte " + Hex(c) + " beside the " + std::string(what) + " " + Shown(line.name) +
                    ", which does not show; the reader takes the name as " + Shown(line.name));
            return true;
        };
        for (std::size_t at = 0; at < std::min(nameStart, region.size()); ++at) {
            if (report(at)) return;
        }
        if (nameStart < nameEnd && report(nameStart)) return;
        if (nameEnd > nameStart + 1 && report(nameEnd - 1)) return;
        for (std::size_t at = std::max(nameEnd, nameStart); at < region.size(); ++at) {
            if (report(at)) return;
        }
    }

    void CheckLine(const IniReadLine& line) {
        switch (line.kind) {
            case Kind::Other:
                return;
            case Kind::Header: {
                EndBlock(line.number);
                found_ = line.found;
                ref_ = RefOf(line.name);
                blockStart_ = line.number;
                holding_ = blockStart_ == 1 || (found_ && ref_ && ref_->part == Part::Value);
                CheckControlBytes(line, line.text, "section");
                if (!found_ && line.foundNumber == 0) {
                    // Section "" is found first: the lines before the first header.
                    Add(line.number, Severity::Warning,
                        "section [" + Unquoted(line.name) +
                            "] is section \"\", which the reader finds in the lines before the first header and "
                            "never reads the lines below");
                } else if (!found_) {
                    Add(line.number, Severity::Warning,
                        "section [" + Unquoted(line.name) + "] repeats line " + std::to_string(line.foundNumber) +
                            "; the reader takes the first and never reads the lines below");
                }
                return;
            }
            case Kind::Stray:
                // Section "": its first line is where it stands (the first pass found it).
                break;
            case Kind::Entry:
                break;
        }
        if (!found_) return;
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
        // The key's place in its defined section, looked up once for the line.
        const DefinedSection* section = ref_ ? &sections_[ref_->section] : nullptr;
        const Match match = section != nullptr ? Lookup(*section, line.name) : Match{};
        if (!line.hasEquals) {
            std::optional<std::uint32_t> value;
            if (ref_ && ref_->part == Part::Value && !match.outside) value = match.entry;
            Add(line.number, Severity::Warning,
                "line has no \"=\": the reader takes it as the key " + Shown(line.name) + " without a value" +
                    (value ? ", and the class reads the default " + Quote(RowOf(section->entries[*value]).Default) : ""));
        }
        if (section == nullptr) return;
        if (!match.entry) {
            Add(line.number, Severity::Warning,
                "key " + Shown(line.name) + " is not in the definition of [" + SectionShown(*ref_) + "]" +
                    Nearest(*section, line.name));
            return;
        }
        const DefinedEntry& entry = section->entries[*match.entry];
        if (match.outside) {
            Add(line.number, Severity::Warning,
                "key " + Shown(line.name) + " is outside the " + (entry.shape().shape() == Shape::Scalar ? "entry" : "array") +
                    " " + Shown(InFile(RowOf(entry).Key)) + ", whose keys are " + KeysOf(entry) + "; the class never reads it");
            return;
        }
        if (ref_->part != Part::Value) return;
        if (entry.seenAt != kNotFollowed) seen_[entry.seenAt + match.element] = true;
        if (!line.hasEquals) return;
        std::optional<std::string> converted;
        if (utf8_) converted = Utf8ToCp949(line.value);
        const std::string_view value = converted ? std::string_view(*converted) : line.value;
        // The default shows only in what the class does with a value it cannot read.
        const TypeGroup group = MethodTypeGroup(definition_.TypeOf(entry.row), reader_.templates);
        if (!UnreadValue(group, reader_, value, {})) return;
        const DefinitionRow& row = RowOf(entry);
        if (const auto problem = UnreadValue(group, reader_, value, row.Default)) {
            Add(line.number, Severity::Error,
                std::string(GroupName(group)) + " entry " + Shown(line.name) + " (Type " + Quote(row.Type) + ") holds " +
                    Shown(line.value) + ", which is not " + std::string(GroupArticle(group)) + "; " + *problem);
        }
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

    // The findings of a line go out in line order as they are found, but a block that starts at
    // line 1 or is a defined section's holds them until it ends: what the file lacks stands at
    // its header (the sections it lacks at line 1), ahead of the findings of the lines below.
    void Add(std::size_t line, Severity severity, std::string text) {
        Finding finding{line, severity, std::move(text)};
        if (holding_) {
            held_.push_back(std::move(finding));
        } else {
            (*take_)(std::move(finding));
        }
    }

    // The block ends before line `nextLine`. What the file lacks stands at its first line, when
    // the block holds any (the sections missing at line 1), and at the header line of a section
    // within it (for the section "", its first stray line).
    void EndBlock(std::size_t nextLine) {
        if (!holding_) return;
        holding_ = false;
        std::vector<std::size_t> at;
        if (blockStart_ < nextLine) at.push_back(blockStart_);
        for (const DefinedSection& section : sections_) {
            if (section.headerLine > blockStart_ && section.headerLine < nextLine) at.push_back(section.headerLine);
        }
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        std::size_t next = 0;
        for (const std::size_t line : at) {
            while (next < held_.size() && held_[next].line <= line) (*take_)(std::move(held_[next++]));
            ReportMissing(line);
        }
        while (next < held_.size()) (*take_)(std::move(held_[next++]));
        held_.clear();
    }

    // What the file lacks that stands at `line`: the sections it lacks at line 1, and the
    // entries of the section whose header stands there, in definition order.
    void ReportMissing(std::size_t line) {
        for (const DefinedSection& section : sections_) {
            if (section.headerLine == 0) {
                if (line != 1) continue;
                const std::string where = section.name.empty()
                                              ? std::string("no entry stands before the first section header, which is section \"\"")
                                              : "section [" + section.name + "] is missing";
                Add(1, Severity::Warning,
                    where + "; the class reads the defaults of its " + std::to_string(section.entries.size()) +
                        (section.entries.size() == 1 ? " entry" : " entries"));
                continue;
            }
            if (section.headerLine != line) continue;
            for (const DefinedEntry& entry : section.entries) {
                if (entry.seenAt == kNotFollowed) continue;
                const ElementShape shape = entry.shape();
                const auto begin = seen_.begin() + static_cast<std::ptrdiff_t>(entry.seenAt);
                const auto end = begin + static_cast<std::ptrdiff_t>(shape.count());
                const auto missing = static_cast<std::size_t>(std::count(begin, end, false));
                if (missing == 0) continue;
                const DefinitionRow& row = RowOf(entry);
                if (shape.shape() == Shape::Scalar) {
                    Add(line, Severity::Warning,
                        "key " + Quote(row.Key) + " is missing; the class reads the default " + Quote(row.Default));
                    continue;
                }
                const auto first = static_cast<std::size_t>(std::find(begin, end, false) - begin);
                const std::string firstKey = std::string(row.Key) + shape.Suffix(first);
                Add(line, Severity::Warning,
                    "array " + Quote(row.Key) + " lacks " + std::to_string(missing) + " of its " +
                        std::to_string(shape.count()) + " elements (" + Quote(firstKey) + (missing > 1 ? " first" : "") +
                        "); the class reads the default " + Quote(row.Default) + (missing > 1 ? " for them" : " for it"));
            }
        }
    }

    const Definition& definition_;
    const ClassReading& reader_;
    Companions companions_;
    bool utf8_ = false;  // the file is UTF-8 or UTF-16: names and values in UTF-8
    IniLineRules rules_{true};
    std::vector<DefinedSection> sections_;
    FileNames sectionIds_;  // section -> sections_
    FileNames refs_;        // S, S_EXPLAIN and S_DIVISION -> refList_
    std::vector<SectionRef> refList_;
    std::string lastSection_;  // the section of the last row, as written (a copy: the row's view is scratch)
    std::uint32_t lastSectionId_ = 0;
    std::vector<bool> seen_;   // per element of every followed entry
    std::size_t parts_ = 3;    // the parts each section stands in the file with
    RowReader again_;
    // The second pass.
    const std::function<void(Finding&&)>* take_ = nullptr;
    std::optional<SectionRef> ref_;  // the defined section the current lines belong to
    bool found_ = false;             // the current section is the one the reader finds
    std::size_t blockStart_ = 1;     // the current block's first line
    bool holding_ = true;            // the block before the first header starts at line 1
    std::vector<Finding> held_;
};

// The check before any line is read: the writer stops at a size it rejects, and which keys the
// file should hold is then not known.
Result<void> Usable(const Definition& definition) {
    if (!definition.sizeFailures().empty()) return SizeFailureOf(definition.path(), definition.sizeFailures().front());
    return {};
}

// A text held whole, as one piece.
TextPass Whole(std::string_view text) {
    return [text](const std::function<void(std::string_view)>& take) -> Result<void> {
        take(text);
        return {};
    };
}

// The bytes as the reader takes them: past a UTF-8 mark; a UTF-16 file's in UTF-8, without its mark.
std::string_view TextAfterMark(std::string_view bytes, FileText text, std::string& converted) {
    switch (text) {
        case FileText::Cp949: return bytes;
        case FileText::Utf8: return bytes.substr(kUtf8Bom.size());
        case FileText::Utf16: break;
    }
    converted = Utf16LeToUtf8(bytes.substr(kUtf16LeBom.size()));
    return converted;
}

}  // namespace

Result<IniValidation> ValidateIni(const Definition& definition, std::string_view bytes, const ClassReading& reader,
                                  Companions companions) {
    if (Result<void> usable = Usable(definition); !usable) return std::move(usable).failure();
    const FileText text = TextOf(bytes);
    std::string converted;
    const TextPass whole = Whole(TextAfterMark(bytes, text, converted));
    Validator validator(definition, reader, companions);
    validator.Begin(text);
    if (Result<void> read = validator.FindHeaders(whole); !read) return std::move(read).failure();
    IniValidation result;
    if (Result<void> read = validator.CheckLines(whole, [&](Finding&& finding) { result.findings.push_back(std::move(finding)); });
        !read)
        return std::move(read).failure();
    return result;
}

Result<void> ValidateIniFile(const Definition& definition, const std::string& path, const ClassReading& reader,
                             Companions companions, const std::function<void(Finding&&)>& take) {
    if (Result<void> usable = Usable(definition); !usable) return usable;
    Validator validator(definition, reader, companions);
    // The mark comes with the first piece, before which the validator learns the encoding.
    std::optional<FileText> text;
    std::optional<FileStamp> stamp;
    const TextPass pieces = [&](const std::function<void(std::string_view)>& pieceTo) {
        bool first = true;
        return ReadFilePieces(
            path, kPiece,
            [&](std::string_view piece) {
                if (first) {
                    first = false;
                    if (!text) {
                        text = TextOf(piece);
                        validator.Begin(*text);
                    }
                    if (*text == FileText::Utf8) piece.remove_prefix(kUtf8Bom.size());
                }
                if (*text != FileText::Utf16) pieceTo(piece);
            },
            &stamp);
    };
    if (Result<void> read = validator.FindHeaders(pieces); !read) return read;
    if (!text) validator.Begin(FileText::Cp949);  // an empty file
    if (text != FileText::Utf16) return validator.CheckLines(pieces, take);
    // A UTF-16 file is held whole, in UTF-8, as merging it would.
    const Result<std::string> file = ReadWholeFile(path);
    if (!file) return file.failure();
    std::string converted;
    const TextPass whole = Whole(TextAfterMark(*file, *text, converted));
    Validator utf16(definition, reader, companions);
    utf16.Begin(*text);
    if (Result<void> read = utf16.FindHeaders(whole); !read) return read;
    return utf16.CheckLines(whole, take);
}

}  // namespace colvane
