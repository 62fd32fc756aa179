#pragma once
// Every byte of a generated file goes through one OutputWriter, as stencils: templates read
// once into fixed bytes and named placeholders ($name$) bound to value numbers, so cell text
// only ever fills a placeholder (counted bytes, NUL included) and is never read as a template.
// The writer owns the line ends (each LF of a template or a value goes out as CR LF, or stays
// LF for the Markdown reference); a write error is kept by the ReplacingFile, which gives it
// again at Prepare and Commit.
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

// One piece of what a name stands for: fixed text, or the value of that number.
struct NamePiece {
    NamePiece(int valueNumber) : value(valueNumber) {}
    NamePiece(std::string_view fixedText) : fixed(fixedText) {}
    NamePiece(const char* fixedText) : fixed(fixedText) {}
    std::string_view fixed;
    int value = -1;
};

// A placeholder name and what fills it: one value ($section$), or pieces ($stem$: "n", then Key).
struct StencilName {
    StencilName(std::string_view placeholder, int valueNumber) : name(placeholder), pieces{valueNumber} {}
    StencilName(std::string_view placeholder, std::initializer_list<NamePiece> fills) : name(placeholder), pieces(fills) {}
    std::string_view name;
    std::vector<NamePiece> pieces;
};

using StencilNames = std::vector<StencilName>;

// A template's string literals as they stand with the cells in them as they stand (the classic
// templates), or each one as _T("..."), which follows the build's character type, with the
// cells in it escaped so that the literal holds the cell's bytes: "\\" and "\"", a "?" after a
// "?" as "\?" (no trigraph), control bytes as three-digit octal escapes, which no following
// character can extend.
enum class Literals : std::uint8_t { AsTheyStand, Tchar };

// A run of templates read once for many writes. A template is its output text with each
// placeholder spelled $name$ ('$' occurs in no template's text, so it needs no escape; a '%'
// is just a byte). A name the names do not hold, or a lone '$', is a fault of the template
// table and throws std::logic_error.
class Stencil {
public:
    Stencil() = default;
    explicit Stencil(std::string_view tmpl, const StencilNames& names = {}, Literals literals = Literals::AsTheyStand) {
        Add(tmpl, names, literals);
    }
    // A template's string literals are its "..." runs (a "\" inside one escapes the next byte).
    void Add(std::string_view tmpl, const StencilNames& names = {}, Literals literals = Literals::AsTheyStand);

private:
    friend class OutputWriter;
    static constexpr int kFixed = -1;
    struct Piece {
        std::array<std::uint32_t, 2> begin{};  // into fixed_[form], for fixed bytes
        std::array<std::uint32_t, 2> size{};
        int value = kFixed;                    // the value number, or kFixed
        bool escaped = false;                  // a value written as a literal's escaped bytes
    };
    void AddFixed(std::string_view text);
    void AddValue(int value, bool escaped);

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
    void CopyEscaped(std::string_view value);

    static constexpr std::size_t kFlushAt = 1 << 16;

    ReplacingFile* file_ = nullptr;
    std::string buffer_;  // for a file, what is not yet written to it
    std::string* out_;    // the memory, or buffer_
    LineEnds lineEnds_ = LineEnds::CrLf;
    std::uint64_t bytes_ = 0;
};

}  // namespace colvane
