#include "inifile/NewIniFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "inisyntax/IniLines.h"

namespace colvane {

namespace {

// A new file has no byte-order mark: its text is CP949, with pairs.
const IniLineRules kRules(true);

constexpr std::size_t kPiece = std::size_t{1} << 20;
// The most the rows gathered for the sections written next may take.
constexpr std::size_t kGatherLimit = std::size_t{16} << 20;

// Names as the platform's functions take a caller's names: C strings, trimmed.
std::string_view AsName(std::string_view name) { return kRules.QueryName(name); }

// Names matched as the reader of a CP949 file matches them.
std::uint32_t NameHash(std::string_view name) { return kRules.NameHash(name); }
bool SameName(std::string_view a, std::string_view b) { return kRules.NamesEqual(a, b); }

bool HasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace

// The bytes going out: a buffer of about a megabyte, handed on whenever the next line would
// not fit.
class NewIniFile::Output {
public:
    explicit Output(const std::function<void(std::string_view)>& sink)
        : sink_(sink), buffer_(std::make_unique_for_overwrite<char[]>(kPiece)) {}

    // a + b + c and the line end.
    void Line(std::string_view a, std::string_view b, std::string_view c) {
        const std::size_t size = a.size() + b.size() + c.size() + 2;
        if (kPiece - used_ < size) {
            Flush();
            if (size > kPiece) {
                for (const std::string_view part : {a, b, c, std::string_view("\r\n")}) sink_(part);
                return;
            }
        }
        char* at = buffer_.get() + used_;
        for (const std::string_view part : {a, b, c, std::string_view("\r\n")}) {
            std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
        used_ += size;
    }

    void Flush() {
        if (used_ != 0) sink_(std::string_view(buffer_.get(), used_));
        used_ = 0;
    }

private:
    const std::function<void(std::string_view)>& sink_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

// One write into a section as a later look-up finds it again: its row (among the section's
// rows), element and part.
struct NewIniFile::Entry {
    std::uint32_t row = 0;
    std::uint32_t element = 0;
    IniPart part = IniPart::Value;
};

NewIniFile::NewIniFile(const Definition& definition, Companions companions)
    : definition_(definition), companions_(companions) {}

bool NewIniFile::Add(std::size_t index, const DefinitionRow& row, const ElementShape& shape) {
    // Every entry of the row is checked once: the element suffixes end in a digit, so only a
    // NUL, which cuts them off, leaves a name or value ending in what the row's cells end in.
    const bool array = shape.shape() != Shape::Scalar;
    const auto lone = [](std::string_view text) { return EndsInLoneLeadByte(text); };
    if (lone(AsName(row.Section)) || lone(UpToNul(row.Default))) return false;
    if ((!array || HasNul(row.Key)) && lone(AsName(row.Key))) return false;
    if (companions_ == Companions::Written) {
        if (lone(UpToNul(row.Type))) return false;
        if ((!array || HasNul(row.Explain)) && lone(UpToNul(row.Explain))) return false;
        for (const IniPart part : {IniPart::Explain, IniPart::Division}) {
            if (lone(AsName(PartSection(row.Section, part)))) return false;
        }
    }
    groups_[GroupOf(row)].rows.push_back(static_cast<std::uint32_t>(index));
    ++rows_;
    return true;
}

std::uint32_t NewIniFile::SectionOf(std::string_view name) {
    const std::uint32_t hash = NameHash(name);
    const std::uint32_t found =
        sectionIds_.Find(hash, [&](std::uint32_t id) { return SameName(sections_[id].name, name); });
    if (found != NameIndex::kNone) return found;
    const auto id = static_cast<std::uint32_t>(sections_.size());
    sections_.push_back(Section{std::string(name), {}});
    sectionIds_.Insert(hash, id);
    return id;
}

// Section cells that fold alike write into the same sections, so a row's sections are found
// by its cell, one look-up a row; the sections themselves only for a cell not seen yet, in
// the order the writes would make them.
std::uint32_t NewIniFile::GroupOf(const DefinitionRow& row) {
    const std::uint32_t hash = NameHash(row.Section);
    const std::uint32_t cell = cellIds_.Find(hash, [&](std::uint32_t id) { return SameName(cells_[id], row.Section); });
    if (cell != NameIndex::kNone) return cellGroups_[cell];
    Group group;
    for (const IniPart part : kIniParts) {
        if (part != IniPart::Value && companions_ == Companions::Left) break;
        group.sections[static_cast<std::size_t>(part)] = SectionOf(AsName(PartSection(row.Section, part)));
    }
    // Cells that differ can still name the same sections, when a NUL cuts what follows it.
    auto id = static_cast<std::uint32_t>(groups_.size());
    for (std::uint32_t g = 0; g < groups_.size(); ++g) {
        if (std::equal(std::begin(group.sections), std::end(group.sections), std::begin(groups_[g].sections))) id = g;
    }
    if (id == groups_.size()) {
        for (const std::uint32_t section : group.sections) {
            if (section == NameIndex::kNone) continue;
            std::vector<std::uint32_t>& in = sections_[section].groups;
            if (std::find(in.begin(), in.end(), id) == in.end()) in.push_back(id);
        }
        groups_.push_back(std::move(group));
    }
    cellIds_.Insert(hash, static_cast<std::uint32_t>(cells_.size()));
    cells_.emplace_back(row.Section);
    cellGroups_.push_back(id);
    return id;
}

// The rows a section is made from, in file order, each with its group: their cells copied
// together when they fit, so that each walk over them reads one run of memory instead of a row
// here and there across the whole definition; read in place otherwise (rows that many hold
// much of the definition, and then stand close together in it anyway).
class NewIniFile::Rows {
public:
    explicit Rows(bool gather) : gather_(gather) {}

    void Add(std::uint32_t index, std::uint32_t group, const DefinitionRow& row, const ElementShape& shape) {
        list_.emplace_back(index, group);
        auto counted = std::find_if(elements_.begin(), elements_.end(), [group](const auto& c) { return c.first == group; });
        if (counted == elements_.end()) counted = elements_.insert(elements_.end(), {group, 0});
        counted->second += shape.count();
        if (!gather_) return;
        const std::string_view cells[] = {row.Section, row.Key, row.Type, row.Default, row.Explain};
        Gathered g;
        g.at = text_.size();
        for (std::size_t c = 0; c < 5; ++c) {
            g.sizes[c] = static_cast<std::uint32_t>(cells[c].size());
            text_.append(cells[c]);
            g.nul = g.nul || HasNul(cells[c]);
        }
        g.shape = shape;
        gathered_.push_back(g);
    }

    std::size_t size() const { return list_.size(); }
    std::uint32_t group(std::size_t i) const { return list_[i].second; }
    // The definition's index of row i.
    std::uint32_t index(std::size_t i) const { return list_[i].first; }
    // The elements of the rows of each group, for sizing an index once.
    const std::vector<std::pair<std::uint32_t, std::uint64_t>>& elements() const { return elements_; }

    // Row i's cells into `row` (they last until `reader` reads again), its shape, and whether a
    // cell holds a NUL byte.
    ElementShape Read(std::size_t i, DefinitionRow& row, RowReader& reader, bool& nul) const {
        if (!gather_) {
            row = reader.Read(list_[i].first);
            nul = HasNul(row.Section) || HasNul(row.Key) || HasNul(row.Type) || HasNul(row.Default) || HasNul(row.Explain);
            return ElementShape::Of(row);
        }
        const Gathered& g = gathered_[i];
        std::string_view* const cells[] = {&row.Section, &row.Key, &row.Type, &row.Default, &row.Explain};
        std::size_t at = g.at;
        for (std::size_t c = 0; c < 5; ++c) {
            *cells[c] = std::string_view(text_).substr(at, g.sizes[c]);
            at += g.sizes[c];
        }
        nul = g.nul;
        return g.shape;
    }

    // What gathering a row takes, about.
    static constexpr std::size_t kRowRecord = 48;

private:
    struct Gathered {
        std::size_t at = 0;  // the cells' bytes in text_
        std::uint32_t sizes[5] = {};
        bool nul = false;
        ElementShape shape;
    };

    bool gather_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> list_;  // (row, group)
    std::vector<std::pair<std::uint32_t, std::uint64_t>> elements_;  // (group, elements of its rows)
    std::vector<Gathered> gathered_;
    std::string text_;
};

// The lines of one section, or of a group's sections together when their keys are the same:
// the rows walked once for the keys that repeat an earlier one (the first keeps its line and
// its spelling, and takes a later value unless it reads the same), then once for each
// section's lines.
class NewIniFile::SectionPass {
public:
    // The entries of the parts that `parts` picks for a row's group (a bit a part).
    SectionPass(const NewIniFile& file, const Rows& rows, std::function<unsigned(std::uint32_t group)> parts)
        : rows_(rows), parts_(std::move(parts)), walk_(file.companions_), reader_(file.definition_),
          again_(file.definition_) {}

    void FindRepeats() {
        std::uint64_t entries = 0;
        for (const auto& [group, elements] : rows_.elements()) {
            const unsigned parts = parts_(group);
            entries += elements * static_cast<std::uint64_t>(((parts & 1) != 0) + ((parts & 2) != 0) + ((parts & 4) != 0));
        }
        keys_.Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entries, std::uint64_t{1} << 31)));
        ForEachEntry(parts_, [&](std::uint64_t at, const Entry& entry, std::string_view key, std::string_view) {
            const std::uint32_t hash = NameHash(key);
            const std::uint32_t first =
                keys_.Find(hash, [&](std::uint32_t id) { return SameName(KeyOf(firsts_[id]), key); });
            if (first == NameIndex::kNone) {
                keys_.Insert(hash, static_cast<std::uint32_t>(firsts_.size()));
                firsts_.push_back(entry);
            } else {
                repeats_.push_back({at, first, entry});
            }
        });
        keys_ = NameIndex{};
    }

    // The lines of the entries `parts` picks, with the values the repeats leave them; `as`, when
    // given, reads every entry as that part's (the walk for the keys took another part's).
    void WriteLines(const std::function<unsigned(std::uint32_t group)>& parts, std::optional<IniPart> as,
                    Output& out) {
        std::unordered_map<std::uint32_t, Entry> later;  // a line's value from a later write
        for (const Repeat& repeat : repeats_) {
            // As a document sets the value of the line it finds.
            const auto found = later.find(repeat.first);
            const std::string current(ValueOf(found != later.end() ? found->second : firsts_[repeat.first], as));
            const std::string_view value = ValueOf(repeat.entry, as);
            if (current != value && kRules.Trim(current) != value) later[repeat.first] = repeat.entry;
        }
        std::size_t nextRepeat = 0;
        std::uint32_t line = 0;
        ForEachEntry(parts, [&](std::uint64_t at, const Entry&, std::string_view key, std::string_view value) {
            if (nextRepeat < repeats_.size() && repeats_[nextRepeat].at == at) {
                ++nextRepeat;
                return;
            }
            if (!later.empty()) {
                if (const auto found = later.find(line); found != later.end()) value = ValueOf(found->second, as);
            }
            ++line;
            out.Line(key, "=", value);
        });
    }

private:
    struct Repeat {
        std::uint64_t at = 0;    // the write's place among the section's writes
        std::uint32_t first = 0;  // the line it finds
        Entry entry;
    };

    // f(at, entry, key, value) for each write the parts make, in the order of the writes,
    // names and values as the profile functions take them.
    template <class F>
    void ForEachEntry(const std::function<unsigned(std::uint32_t group)>& parts, F&& f) {
        std::uint64_t at = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            try {
                RowEntries(i, parts(rows_.group(i)), at, f);
            } catch (const std::bad_alloc&) {
                throw OutOfMemory{rows_.index(i)};
            } catch (const std::length_error&) {
                throw OutOfMemory{rows_.index(i)};
            }
        }
    }

    template <class F>
    void RowEntries(std::size_t i, unsigned parts, std::uint64_t& at, F& f) {
        bool nul = false;
        const ElementShape shape = rows_.Read(i, row_, reader_, nul);
        for (const IniPart part : kIniParts) {
            if ((parts & (1u << static_cast<unsigned>(part))) == 0) continue;
            std::uint64_t element = 0;
            walk_.Part(row_, shape, part, [&](IniPart, std::string_view, std::string_view key, std::string_view value) {
                if (element > 0xFFFFFFFFu) throw std::length_error("INI file too large");
                // Cells are trimmed and suffixes end in a digit: only a NUL changes what the
                // profile functions take.
                f(at++, Entry{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(element++), part},
                  nul ? AsName(key) : key, nul ? UpToNul(value) : value);
            });
        }
    }

    // An earlier entry's key and value, read again from its row.
    std::string_view KeyOf(const Entry& entry) {
        bool nul = false;
        const ElementShape shape = rows_.Read(entry.row, earlier_, again_, nul);
        text_.assign(earlier_.Key);
        shape.AppendSuffix(text_, entry.element);
        return AsName(text_);
    }
    std::string_view ValueOf(const Entry& entry, std::optional<IniPart> as) {
        bool nul = false;
        const ElementShape shape = rows_.Read(entry.row, earlier_, again_, nul);
        switch (as.value_or(entry.part)) {
            case IniPart::Value: return UpToNul(earlier_.Default);
            case IniPart::Division: return UpToNul(earlier_.Type);
            case IniPart::Explain: break;
        }
        text_.assign(earlier_.Explain);
        shape.AppendSuffix(text_, entry.element);
        return UpToNul(text_);
    }

    const Rows& rows_;
    std::function<unsigned(std::uint32_t group)> parts_;
    IniEntryWalk walk_;
    DefinitionRow row_;      // the row walked
    RowReader reader_;
    DefinitionRow earlier_;  // an earlier row read again, beside the one walked
    RowReader again_;
    NameIndex keys_;              // firsts_, by key as the reader folds it
    std::vector<Entry> firsts_;   // the first write of each key, in line order
    std::vector<Repeat> repeats_;  // the writes that found an earlier key, in their order
    std::string text_;
};

bool NewIniFile::SharesKeys(std::uint32_t group) const {
    // Its sections are its own, none is the section "" (which a document keeps first), and they
    // follow one another: their keys are the same, and so are their repeats.
    const Group& g = groups_[group];
    for (std::size_t p = 0; p < 3; ++p) {
        const std::uint32_t section = g.sections[p];
        if (section == NameIndex::kNone) continue;
        if (sections_[section].groups.size() != 1 || sections_[section].name.empty()) return false;
        if (p != 0 && section != g.sections[0] + p) return false;
    }
    return true;
}

void NewIniFile::Emit(const std::function<void(std::string_view)>& sink) const {
    // The row named when memory runs out outside a row's own entries: the first of the
    // sections being made.
    std::size_t walking = groups_.empty() || groups_.front().rows.empty() ? 0 : groups_.front().rows.front();
    try {
        Emit(sink, walking);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory{walking};
    } catch (const std::length_error&) {
        throw OutOfMemory{walking};
    }
}

void NewIniFile::Emit(const std::function<void(std::string_view)>& sink, std::size_t& walking) const {
    // What goes out together: a group's sections when they share their keys, else one section.
    struct Unit {
        std::vector<std::uint32_t> sections;
        std::vector<std::uint32_t> groups;
        bool shared = false;
        std::uint64_t rows = 0;
    };
    std::vector<Unit> units;
    {
        // The section "" is the lines before the first header, where a document keeps them.
        std::vector<std::uint32_t> order;
        for (std::uint32_t id = 0; id < sections_.size(); ++id) {
            if (sections_[id].name.empty()) order.insert(order.begin(), id);
            else order.push_back(id);
        }
        std::vector<bool> done(sections_.size(), false);
        for (const std::uint32_t id : order) {
            if (done[id]) continue;
            Unit unit;
            unit.groups = sections_[id].groups;
            unit.shared = unit.groups.size() == 1 && SharesKeys(unit.groups.front());
            if (unit.shared) {
                for (const std::uint32_t section : groups_[unit.groups.front()].sections) {
                    if (section != NameIndex::kNone) unit.sections.push_back(section);
                }
            } else {
                unit.sections.push_back(id);
            }
            for (const std::uint32_t section : unit.sections) done[section] = true;
            for (const std::uint32_t g : unit.groups) unit.rows += groups_[g].rows.size();
            units.push_back(std::move(unit));
        }
    }

    Output out(sink);
    const std::size_t rowBytes = Rows::kRowRecord + definition_.bytes().size() / std::max<std::size_t>(1, rows_);
    for (std::size_t first = 0; first < units.size();) {
        // As many units as gathering their rows together fits in kGatherLimit; a unit larger
        // than that alone, its rows read in place.
        std::size_t end = first;
        std::size_t bytes = 0;
        while (end < units.size() && (end == first || bytes + units[end].rows * rowBytes <= kGatherLimit)) {
            bytes += units[end].rows * rowBytes;
            ++end;
        }
        const bool gather = bytes <= kGatherLimit;
        for (const std::uint32_t g : units[first].groups) {
            if (!groups_[g].rows.empty()) walking = groups_[g].rows.front();
        }
        std::vector<Rows> rows;
        rows.reserve(end - first);
        for (std::size_t u = first; u < end; ++u) rows.emplace_back(gather);
        // Each row read once, in file order, for every unit that takes it.
        struct Cursor {
            std::uint32_t unit, group;
            std::size_t at;
        };
        std::vector<Cursor> cursors;
        for (std::size_t u = first; u < end; ++u) {
            for (const std::uint32_t g : units[u].groups) {
                if (!groups_[g].rows.empty()) cursors.push_back({static_cast<std::uint32_t>(u - first), g, 0});
            }
        }
        const auto rowOf = [&](const Cursor& c) { return groups_[c.group].rows[c.at]; };
        const auto later = [&](const Cursor& a, const Cursor& b) { return rowOf(a) > rowOf(b); };
        std::make_heap(cursors.begin(), cursors.end(), later);
        RowReader reader(definition_);
        while (!cursors.empty()) {
            const std::uint32_t index = rowOf(cursors.front());
            const DefinitionRow& row = reader.Read(index);
            const ElementShape shape = ElementShape::Of(row);
            while (!cursors.empty() && rowOf(cursors.front()) == index) {
                std::pop_heap(cursors.begin(), cursors.end(), later);
                Cursor& c = cursors.back();
                rows[c.unit].Add(index, c.group, row, shape);
                if (++c.at < groups_[c.group].rows.size()) {
                    std::push_heap(cursors.begin(), cursors.end(), later);
                } else {
                    cursors.pop_back();
                }
            }
        }
        for (std::size_t u = first; u < end; ++u) EmitUnit(units[u].sections, units[u].shared, rows[u - first], out);
        first = end;
    }
    out.Flush();
}

void NewIniFile::EmitUnit(const std::vector<std::uint32_t>& sections, bool shared, const Rows& rows, Output& out) const {
    const auto header = [&](std::uint32_t section) {
        if (!sections_[section].name.empty()) out.Line("[", sections_[section].name, "]");
    };
    if (shared) {
        // One walk for the keys of all three sections.
        SectionPass pass(*this, rows, [](std::uint32_t) { return 1u; });
        pass.FindRepeats();
        for (std::size_t p = 0; p < sections.size(); ++p) {
            header(sections[p]);
            pass.WriteLines([bit = 1u << p](std::uint32_t) { return bit; }, static_cast<IniPart>(p), out);
        }
        return;
    }
    // A section that several groups write into, or several parts of a row: walked alone.
    const std::uint32_t id = sections.front();
    const auto parts = [this, id](std::uint32_t g) {
        unsigned bits = 0;
        for (std::size_t p = 0; p < 3; ++p) bits |= groups_[g].sections[p] == id ? 1u << p : 0u;
        return bits;
    };
    header(id);
    SectionPass pass(*this, rows, parts);
    pass.FindRepeats();
    pass.WriteLines(parts, std::nullopt, out);
}

}  // namespace colvane
