#include "definition/DefinitionStream.h"

#include <cstring>

#include "platform/ReadingFile.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace colvane {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

DefinitionStream::DefinitionStream(std::string bytes) : memory_(true), buffer_(std::move(bytes)) {
    size_ = buffer_.size();
    Rewind();
}

DefinitionStream::~DefinitionStream() { Close(); }

bool DefinitionStream::Open(const std::string& path) {
    Close();
    error_.clear();
    file_ = OpenForReading(path, error_);
    if (file_ == nullptr) return false;
    size_ = SizeOfOpenFile(file_);
    buffer_.resize(kChunk);
    Rewind();
    return true;
}

void DefinitionStream::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!memory_) buffer_.clear();
    pos_ = end_ = bufferStart_ = nullptr;
    consumedBefore_ = 0;
}

void DefinitionStream::Rewind() {
    ended_ = false;
    endedBySubstitute_ = false;
    consumedBefore_ = 0;
    if (memory_) {
        pos_ = bufferStart_ = buffer_.data();
        end_ = pos_ + buffer_.size();
        return;
    }
    pos_ = end_ = bufferStart_ = buffer_.data();
    if (file_ != nullptr) {
        std::clearerr(file_);
        std::rewind(file_);
    }
}

const char* DefinitionStream::FindSpecial(const char* from, const char* to) {
    const char* p = from;
#if defined(__SSE2__)
    // Sixteen bytes a step: cells are short, but every byte of every pass comes through here.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i sub = _mm_set1_epi8('\x1A');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    while (to - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, sub)),
                                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, lf)),
                                                      _mm_cmpeq_epi8(v, ff)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p != to && !kSpecialDefinitionBytes.is[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

bool DefinitionStream::Refill() {
    if (memory_ || file_ == nullptr || ended_) {
        ended_ = true;
        return false;
    }
    // A read error ends the data like the end of the file.
    const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (n == 0) {
        ended_ = true;
        return false;
    }
    consumedBefore_ += static_cast<std::uint64_t>(end_ - bufferStart_);
    pos_ = bufferStart_ = buffer_.data();
    end_ = pos_ + n;
    return true;
}

}  // namespace colvane
