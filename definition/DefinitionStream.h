#pragma once
// The definition file as the row reader sees it: bytes from the start, every CR dropped, a
// byte 0x1A ending the input. The whole file is read at Open, so a read error is a failure
// there and never a cut-off input; tests and checks hand over bytes instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileFailure.h"

namespace colvane {

class DefinitionStream {
public:
    static constexpr int kEnd = -1;

    DefinitionStream() = default;
    explicit DefinitionStream(std::string bytes);
    DefinitionStream(const DefinitionStream&) = delete;
    DefinitionStream& operator=(const DefinitionStream&) = delete;

    // Reads the file whole; false with failure() naming the file and the cause.
    bool Open(const std::string& path);
    void Close();
    bool is_open() const { return open_; }
    const std::optional<FileFailure>& failure() const { return failure_; }
    // The whole input, CR and 0x1A included.
    std::string_view bytes() const { return bytes_; }

    void Rewind() { pos_ = bytes_.data(); }
    // The next byte (0..255), or kEnd once the input has ended.
    int Get() {
        while (pos_ != end_) {
            const unsigned char byte = static_cast<unsigned char>(*pos_++);
            if (byte != '\r') return byte;
        }
        return kEnd;
    }
    // The bytes from here up to the next one the reader must look at by itself (CR, comma,
    // LF, 0xFF or the end of the input); Consume() moves past them. For bulk copying.
    std::string_view OrdinaryRun() const;
    // The byte at hand (CR not yet dropped), or kEnd at the end of the input.
    int Peek() const { return pos_ != end_ ? static_cast<unsigned char>(*pos_) : kEnd; }
    void Consume(std::size_t n) { pos_ += n; }

    // True when the input has been read up to a byte 0x1A rather than to the end of the file.
    bool endedBySubstitute() const { return pos_ == end_ && end_ != bytes_.data() + bytes_.size(); }

    // Bytes of the input handed out so far in this pass, and the input's size, for progress.
    std::uint64_t Position() const { return static_cast<std::uint64_t>(pos_ - bytes_.data()); }
    std::uint64_t Size() const { return bytes_.size(); }

private:
    void Start();

    std::string bytes_;
    bool open_ = false;
    std::optional<FileFailure> failure_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;  // the first 0x1A, or the end of bytes_
};

}  // namespace colvane
