#pragma once
// Every byte of a generated file goes through one OutputWriter, as stencils: templates read
// once into fixed bytes and %s placeholders bound to value numbers, so cell text only ever
// fills a placeholder (counted bytes, NUL included). The writer owns the line ends: each LF
// of a template or a value goes out as CR LF (or stays LF, for the Markdown reference). A
// write error is kept by the ReplacingFile, which gives it again at Prepare and Commit.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReplacingFile.h"

namespace colvane {

enum class LineEnds : std::uint8_t { CrLf, Lf };

// What fills one %s: a fixed text, then (unless `value` is negative) the value of that number.
struct StencilFill {
    StencilFill(int valueNumber) : value(valueNumber) {}
    StencilFill(std::string_view fixedText, int valueNumber = -1) : fixed(fixedText), value(valueNumber) {}
    std::string_view fixed;
    int value = -1;
};

// A run of templates read once for many writes. The template language is %s, taking the
// fills in order, and %% for "%"; anything else after a % (and a count of fills that does not
// match) is a fault of the template table and throws std::logic_error.
class Stencil {
public:
    Stencil() = default;
    explicit Stencil(std::string_view tmpl, std::initializer_list<StencilFill> fills = {}) { Add(tmpl, fills); }
    void Add(std::string_view tmpl, std::initializer_list<StencilFill> fills = {});

private:
    friend class OutputWriter;
    static constexpr int kFixed = -1;
    struct Piece {
        std::array<std::uint32_t, 2> begin{};  // into fixed_[form], for fixed bytes
        std::array<std::uint32_t, 2> size{};
        int value = kFixed;                    // the value number, or kFixed
    };
    void AddFixed(std::string_view text);

    // The fixed bytes in both forms a writer may ask for, so that a row copies them as they are.
    std::array<std::string, 2> fixed_;
    std::vector<Piece> pieces_;
    int values_ = 0;  // one more than the highest value number used
};

class OutputWriter {
public:
    explicit OutputWriter(std::string& memory, LineEnds lineEnds = LineEnds::CrLf);
    explicit OutputWriter(ReplacingFile& file);
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;
    ~OutputWriter();

    // The stencil with values[n] for value number n.
    void Write(const Stencil& stencil, std::span<const std::string_view> values = {});
    // Pushes buffered bytes to the file; the file's failure once any write has failed.
    Result<void> Flush();

    std::uint64_t bytesWritten() const { return bytes_; }

private:
    void Copy(std::string_view bytes) {
        out_->append(bytes);
        bytes_ += bytes.size();
    }
    void CopyValue(std::string_view value);  // with each LF spelled as the line end

    static constexpr std::size_t kFlushAt = 1 << 16;

    ReplacingFile* file_ = nullptr;
    std::string buffer_;  // for a file, what is not yet written to it
    std::string* out_;    // the memory, or buffer_
    LineEnds lineEnds_ = LineEnds::CrLf;
    std::uint64_t bytes_ = 0;
};

}  // namespace colvane
