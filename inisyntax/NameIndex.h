#pragma once
// Ids (lines, sections, rows) found by the hash of a folded INI name; the caller's `matches`
// compares the names themselves, so the index holds no copies of them. Open addressing with
// linear probing, because a std::unordered_map of name copies (a node per key, each freed on
// its own) made a million-row pass four times slower and twice as large.
#include <algorithm>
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
        if (Over(count_ + 1, slots_.size())) Grow(slots_.empty() ? 16 : slots_.size() * 2);
        Place(Slot{hash, id});
        ++count_;
    }

    // Room for `count` ids in all, so that inserting up to there never regrows the table; sized
    // to fit rather than to a power of two, since a large file's index is most of its memory.
    void Reserve(std::size_t count) {
        if (Over(count, slots_.size())) Grow(Fitting(count));
    }

    // Gives back the room that doubling left, once the ids are all in (a section read whole).
    void Fit() {
        if (Fitting(count_) < slots_.size()) Grow(Fitting(count_));
    }

    std::size_t size() const { return count_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = kNone;
    };

    // At most two thirds full: with a hash that spreads, a miss then probes about five slots.
    static bool Over(std::size_t count, std::size_t size) { return count * 3 > size * 2; }
    static std::size_t Fitting(std::size_t count) { return std::max<std::size_t>(16, count * 3 / 2 + 1); }

    // The hash scaled to the table, so that any size works; the hash must spread over all 32
    // bits, as the top ones pick the slot.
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
