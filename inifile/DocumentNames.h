#pragma once
// Names matched as one INI document matches them (its folding, CP949 or UTF-8), each with a
// number: for callers that look names of their own up the way the reader looks them up.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inifile/IniDocument.h"
#include "inisyntax/NameIndex.h"

namespace colvane {

class DocumentNames {
public:
    explicit DocumentNames(const IniDocument& document) : document_(document) {}

    // The number of the first equal name added, or nothing.
    std::optional<std::uint32_t> Find(std::string_view name) const {
        const std::uint32_t at = index_.Find(document_.NameHashOf(name),
                                             [&](std::uint32_t id) { return document_.SameName(names_[id].first, name); });
        if (at == NameIndex::kNone) return std::nullopt;
        return names_[at].second;
    }

    // Adds the name with `number` unless an equal one is there; false when it was.
    bool Add(std::string_view name, std::uint32_t number) {
        const std::uint32_t hash = document_.NameHashOf(name);
        if (index_.Find(hash, [&](std::uint32_t id) { return document_.SameName(names_[id].first, name); }) !=
            NameIndex::kNone)
            return false;
        index_.Insert(hash, static_cast<std::uint32_t>(names_.size()));
        names_.emplace_back(std::string(name), number);
        return true;
    }

private:
    const IniDocument& document_;
    NameIndex index_;
    std::vector<std::pair<std::string, std::uint32_t>> names_;
};

}  // namespace colvane
