#pragma once
// The definition file as the row reader sees it: bytes from the start, every CR dropped,
// a byte 0x1A or a read error ending the input. Backed by a file (read in binary) or by memory.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace colvane {

// CR, 0x1A, comma, LF and 0xFF: the bytes the row reader handles one at a time.
struct SpecialDefinitionBytes {
    bool is[256] = {};
    constexpr SpecialDefinitionBytes() {
        for (unsigned char c : {'\r', '\x1A', ',', '\n', '\xFF'}) is[c] = true;
    }
};
inline constexpr SpecialDefinitionBytes kSpecialDefinitionBytes{};

class DefinitionStream {
public:
    static constexpr int kEnd = -1;

    DefinitionStream() = default;
    explicit DefinitionStream(std::string bytes);  // in-memory input, for tests and checks
    DefinitionStream(const DefinitionStream&) = delete;
    DefinitionStream& operator=(const DefinitionStream&) = delete;
    ~DefinitionStream();

    // Opens a file for reading; false with error() holding the system's reason.
    bool Open(const std::string& path);
    void Close();
    bool is_open() const { return file_ != nullptr || memory_; }
    const std::string& error() const { return error_; }
    // The whole input of an in-memory stream, CR and 0x1A included; empty for a file.
    std::string_view memory() const { return memory_ ? std::string_view(buffer_) : std::string_view(); }

    void Rewind();
    // The next byte (0..255), or kEnd once the input has ended.
    int Get() {
        for (;;) {
            if (pos_ == end_ && !Refill()) return kEnd;
            const unsigned char byte = static_cast<unsigned char>(*pos_++);
            if (byte == 0x0D) continue;
            if (byte == 0x1A) {
                endedBySubstitute_ = true;
                pos_ = end_;
                ended_ = true;
                return kEnd;
            }
            return byte;
        }
    }
    // The bytes from here up to the next one the reader must look at by itself (CR, 0x1A,
    // comma, LF, 0xFF or the end of the buffer); Consume() moves past them. For bulk copying.
    std::string_view OrdinaryRun() {
        if (pos_ == end_ && !Refill()) return {};
        return {pos_, static_cast<std::size_t>(FindSpecial(pos_, end_) - pos_)};
    }
    // The byte at hand if it is already buffered (CR and 0x1A not yet dropped), else kEnd.
    int PeekBuffered() const { return pos_ != end_ ? static_cast<unsigned char>(*pos_) : kEnd; }
    void Consume(std::size_t n) { pos_ += n; }

    // True when the last pass ended at a byte 0x1A rather than at the real end of the file.
    bool endedBySubstitute() const { return endedBySubstitute_; }

    // Bytes of the input handed out so far in this pass, and the input's size, for progress.
    std::uint64_t Position() const { return consumedBefore_ + static_cast<std::uint64_t>(pos_ - bufferStart_); }
    std::uint64_t Size() const { return size_; }

private:
    static const char* FindSpecial(const char* from, const char* to);
    bool Refill();

    std::FILE* file_ = nullptr;
    bool memory_ = false;
    bool ended_ = false;
    bool endedBySubstitute_ = false;
    std::string buffer_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    const char* bufferStart_ = nullptr;   // where the bytes of the current buffer begin
    std::uint64_t consumedBefore_ = 0;    // bytes of the buffers before the current one
    std::uint64_t size_ = 0;
    std::string error_;
};

}  // namespace colvane
