#pragma once
// Bytes that never move once added, so that lines can keep views of them: filled piece by
// piece, each piece only up to the room it was made with, the pieces doubling up to 1 MiB.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace colvane {

class TextStore {
public:
    // The parts joined, as a view that stays valid until the store is cleared.
    std::string_view Add(std::initializer_list<std::string_view> parts) {
        std::size_t size = 0;
        for (const std::string_view part : parts) size += part.size();
        if (room_ < size) {
            // Pieces grow from small to kPiece, so that a store for a few lines stays small.
            lastPiece_ = pieces_.empty() ? kFirstPiece : std::min(kPiece, lastPiece_ * 2);
            const std::size_t pieceSize = std::max(lastPiece_, size);
            pieces_.push_back(std::make_unique_for_overwrite<char[]>(pieceSize));
            next_ = pieces_.back().get();
            room_ = pieceSize;
        }
        char* const start = next_;
        for (const std::string_view part : parts) {
            if (!part.empty()) std::memcpy(next_, part.data(), part.size());
            next_ += part.size();
        }
        room_ -= size;
        return {start, size};
    }

    void clear() {
        pieces_.clear();
        next_ = nullptr;
        room_ = 0;
    }

private:
    static constexpr std::size_t kFirstPiece = 256;
    static constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::vector<std::unique_ptr<char[]>> pieces_;
    char* next_ = nullptr;
    std::size_t room_ = 0;
    std::size_t lastPiece_ = 0;  // the size of the last piece, before a larger part
};

}  // namespace colvane
