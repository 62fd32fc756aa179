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
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(Slot{hash, id});
        ++count_;
    }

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

    // Doubling keeps the probe order of equal hashes, so the first of equal names stays first.
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& slot : old) {
            if (slot.id != kNone) Place(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace colvane
