#pragma once
// Ids (lines or sections) found by the hash of a folded INI name; the caller's `matches`
// compares the names themselves, so the index holds no copies of them. Open addressing with
// linear probing, because a std::unordered_map of name copies (a node per key, each freed on
// its own) made a million-row pass four times slower and twice as large.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace colvane {

class NameIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The first id inserted with this hash that `matches`, or kNone.
    template <class Matches>
    std::uint32_t Find(std::uint32_t hash, Matches matches) const {
        if (slots_.empty()) return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.id == kNone) return kNone;
            if (slot.hash == hash && matches(slot.id)) return slot.id;
        }
    }

    void Insert(std::uint32_t hash, std::uint32_t id) {
        if ((count_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
        Place(Slot{hash, id});
        ++count_;
    }

    // Room for `count` ids in all, so that inserting up to there never regrows the table.
    void Reserve(std::size_t count) {
        std::size_t size = slots_.empty() ? 16 : slots_.size();
        while (count * 2 > size) size *= 2;
        if (size != slots_.size()) Grow(size);
    }

    std::size_t size() const { return count_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = kNone;
    };

    void Place(const Slot& slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = slot.hash & mask;
        while (slots_[at].id != kNone) at = (at + 1) & mask;
        slots_[at] = slot;
    }

    // The caller inserts a name only when it is not found, so no two ids match one name and
    // the order of equal hashes does not matter.
    void Grow(std::size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        for (const Slot& slot : old) {
            if (slot.id != kNone) Place(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace colvane
