#pragma once
// A new INI file made straight from the definition's layout, for a target that does not exist
// yet, without a document: the rows are listed by the sections they write (four bytes a row),
// then each section's lines go out through a buffer of about a megabyte, with only that
// section's key index, for the platform's first-line rule of repeated keys. The bytes are
// those a document saves after the same writes into a missing file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/Definition.h"
#include "inifile/IniLayout.h"
#include "inisyntax/NameIndex.h"

namespace colvane {

class NewIniFile {
public:
    NewIniFile(const Definition& definition, Companions companions);

    // The entries of row `index`, rows added in file order. False, with nothing added, when a
    // name or value of them ends in a CP949 lead byte without its trail byte, which would take
    // the "=" or the line end after it (a document refuses such a write too).
    bool Add(std::size_t index, const DefinitionRow& row, const ElementShape& shape);
    // No row was added: there is no file to write.
    bool empty() const { return rows_ == 0; }
    // The file's bytes, a piece of about a megabyte at a time.
    void Emit(const std::function<void(std::string_view)>& sink) const;
    // What Emit throws when memory runs out (or a section outgrows its index) while it makes
    // the lines of row `row`.
    struct OutOfMemory {
        std::size_t row;
    };

private:
    struct Section {
        std::string name;                   // as its first write spells it
        std::vector<std::uint32_t> groups;  // the groups whose rows write into it
    };
    // The rows whose parts write into the same sections.
    struct Group {
        std::uint32_t sections[3] = {NameIndex::kNone, NameIndex::kNone, NameIndex::kNone};
        std::vector<std::uint32_t> rows;
    };
    struct Entry;
    class Output;
    class Rows;
    class SectionPass;

    void Emit(const std::function<void(std::string_view)>& sink, std::size_t& walking) const;
    // Whether a group's sections can share one walk for their keys.
    bool SharesKeys(std::uint32_t group) const;
    // The lines of `sections` (a group's, when `shared`) from their rows.
    void EmitUnit(const std::vector<std::uint32_t>& sections, bool shared, const Rows& rows, Output& out) const;

    std::uint32_t SectionOf(std::string_view name);
    std::uint32_t GroupOf(const DefinitionRow& row);

    const Definition& definition_;
    Companions companions_;
    std::vector<Section> sections_;
    NameIndex sectionIds_;              // sections_, by name as the reader folds it
    std::vector<Group> groups_;
    // The Section cells seen, folded alike or not, each with its group.
    NameIndex cellIds_;
    std::vector<std::string> cells_;
    std::vector<std::uint32_t> cellGroups_;
    std::size_t rows_ = 0;
};

}  // namespace colvane
