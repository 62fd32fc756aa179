/*
 * Takes INI lines one at a time and tells whether each is the first of its name or which earlier
 * line stands in its place. A header is looked up among the section names seen so far and sets the
 * state its entries are judged by; an entry is looked up among the keys of its own section. The
 * indexes hold positions in the vectors beside them, so lines must come in file order.
 */
#include "inisyntax/IniReadLines.h"

#include <stdexcept>

namespace colvane {

IniReadLines::IniReadLines(const IniLineRules& rules, bool keys) : rules_(rules), followKeys_(keys) {
    // The lines before the first header are the section "", which no header finds.
    sections_.Insert(rules_.NameHash({}), 0);
    sectionNames_.emplace_back(std::string(), 0);
}

const IniReadLine& IniReadLines::Read(const IniLine& line) {
    const std::string_view text = line.text;
    IniReadLine& read = read_;
    read = IniReadLine{};
    read.number = next_;
    read.text = text;
    // A joined line has the number of its first line: one at 5 that spans 3 lines stays 5, and the
    // next is 8.
    next_ += line.joined ? IniLineSpans(text) : 1;
    switch (rules_.KindOf(text)) {
        case IniLineKind::Other: return read;
        case IniLineKind::Header: {
            read.kind = IniReadLine::Kind::Header;
            read.name = rules_.SectionNameOf(text);
            const std::uint32_t hash = rules_.NameHash(read.name);
            const std::uint32_t first = sections_.Find(
                hash, [&](std::uint32_t id) { return rules_.NamesEqual(sectionNames_[id].first, read.name); });
            read.found = found_ = first == NameIndex::kNone;
            if (found_) {
                if (sectionNames_.size() >= NameIndex::kNone) throw std::length_error("INI file too large");
                sections_.Insert(hash, static_cast<std::uint32_t>(sectionNames_.size()));
                sectionNames_.emplace_back(std::string(read.name), read.number);
            }
            read.foundNumber = found_ ? read.number : sectionNames_[first].second;
            anyHeader_ = true;
            // Keys count within one section, so a repeated header clears them too.
            keys_ = NameIndex{};
            keyText_.clear();
            keyStarts_.clear();
            return read;
        }
        case IniLineKind::Entry: break;
    }
    read.kind = anyHeader_ ? IniReadLine::Kind::Entry : IniReadLine::Kind::Stray;
    // Only the headers are wanted: an entry is its kind and number.
    if (!followKeys_) return read;
    const IniLineRules::EntryParts parts = rules_.PartsOf(text);
    read.name = parts.key;
    read.value = rules_.Trim(parts.value);
    read.hasEquals = parts.hasEquals;
    // Entries under a repeated header stay not found, with foundNumber 0.
    if (!found_) return read;
    const std::uint32_t hash = rules_.NameHash(read.name);
    const std::uint32_t first = keys_.Find(hash, [&](std::uint32_t id) {
        const Key& key = keyStarts_[id];
        return rules_.NamesEqual(std::string_view(keyText_).substr(key.at, key.size), read.name);
    });
    read.found = first == NameIndex::kNone;
    if (read.found) {
        // Ids and offsets are 32-bit and kNone marks an empty slot, so none may reach it.
        if (keyStarts_.size() >= NameIndex::kNone || keyText_.size() + read.name.size() >= NameIndex::kNone)
            throw std::length_error("INI file too large");
        keys_.Insert(hash, static_cast<std::uint32_t>(keyStarts_.size()));
        keyStarts_.push_back({read.number, static_cast<std::uint32_t>(keyText_.size()), static_cast<std::uint32_t>(read.name.size())});
        keyText_.append(read.name);
    }
    read.foundNumber = read.found ? read.number : keyStarts_[first].number;
    return read;
}

}  // namespace colvane
