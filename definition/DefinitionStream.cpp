/*
 * Holds the whole input in memory and serves it through two pointers into that buffer, the end
 * being fixed once at the first 0x1A. The pointers must be set again whenever the buffer changes.
 */
#include "definition/DefinitionStream.h"

#include <cstring>

#include "platform/WholeFile.h"

namespace colvane {

DefinitionStream::DefinitionStream(std::string bytes) : bytes_(std::move(bytes)) { Start(); }

bool DefinitionStream::Open(const std::string& path) {
    // Must come before the read's outcome is stored, because Close() also clears failure_.
    Close();
    WholeFile file = ReadWholeFile(path);
    if (!file.ok()) {
        failure_ = std::move(file.failure);
        return false;
    }
    bytes_ = std::move(file.bytes);
    Start();
    return true;
}

void DefinitionStream::Close() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    open_ = false;
    failure_.reset();
    pos_ = end_ = nullptr;
}

void DefinitionStream::Start() {
    open_ = true;
    const char* begin = bytes_.data();
    const void* substitute = std::memchr(begin, 0x1A, bytes_.size());
    end_ = substitute != nullptr ? static_cast<const char*>(substitute) : begin + bytes_.size();
    pos_ = begin;
}

namespace {
// CR, comma, LF and 0xFF: the bytes the row reader handles one at a time.
struct SpecialBytes {
    bool is[256] = {};
    constexpr SpecialBytes() {
        // Going through unsigned char makes '\xFF' index 255 even where char is signed.
        for (const unsigned char c : {'\r', ',', '\n', '\xFF'}) is[c] = true;
    }
};
constexpr SpecialBytes kSpecial{};
}  // namespace

// Does not advance; at "12,ab" it returns "12", and at a comma an empty view.
std::string_view DefinitionStream::OrdinaryRun() const {
    const char* stop = pos_;
    while (stop != end_ && !kSpecial.is[static_cast<unsigned char>(*stop)]) ++stop;
    return {pos_, static_cast<std::size_t>(stop - pos_)};
}

}  // namespace colvane
