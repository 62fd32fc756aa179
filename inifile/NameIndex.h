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
        for (std::size_t at = Start(hash);; at = Next(at)) {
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

    // Room for `count` ids in all, so that inserting up to there never regrows the table; sized
    // to fit rather than to a power of two, since a large file's index is most of its memory.
    void Reserve(std::size_t count) {
        if (count * 2 > slots_.size()) Grow(count * 2);
    }

    std::size_t size() const { return count_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = kNone;
    };

    // The hash scaled to the table, so that any size works.
    std::size_t Start(std::uint32_t hash) const { return (std::uint64_t{hash} * slots_.size()) >> 32; }
    std::size_t Next(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }

    void Place(const Slot& slot) {
        std::size_t at = Start(slot.hash);
        while (slots_[at].id != kNone) at = Next(at);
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
