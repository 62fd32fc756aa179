#pragma once
// Every byte of a generated file goes through one OutputWriter: it fills a template's
// %s, %d and %% from its arguments (cell text is only ever an argument), turns each LF into
// CR LF, and keeps the first write error so that the command can report it at close.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ReplacingFile.h"

namespace colvane {

class FormatArg {
public:
    FormatArg(std::string_view text) : text_(text), isText_(true) {}
    FormatArg(const std::string& text) : text_(text), isText_(true) {}
    FormatArg(const char* text) : text_(text), isText_(true) {}
    FormatArg(int number) : number_(number) {}
    FormatArg(long long number) : number_(number) {}

    bool isText() const { return isText_; }
    std::string_view text() const { return text_; }
    long long number() const { return number_; }

private:
    std::string_view text_;
    long long number_ = 0;
    bool isText_ = false;
};

// The template filled in, without line-end conversion. Throws std::logic_error when the
// arguments do not match the placeholders (a fault of the template table, not of the input).
std::string FormatTemplate(std::string_view tmpl, std::initializer_list<FormatArg> args);

// What fills one %s of a stencil: a fixed text, then (unless `value` is negative) the
// caller's value of that number.
struct StencilFill {
    StencilFill(int valueNumber) : value(valueNumber) {}
    StencilFill(std::string_view fixedText, int valueNumber = -1) : fixed(fixedText), value(valueNumber) {}
    std::string_view fixed;
    int value = -1;
};

// A run of templates prepared once for many writes: the fixed bytes already in CR LF form,
// the %s placeholders bound to value numbers. Writing one costs a copy per piece.
class Stencil {
public:
    // Appends a template; its %s placeholders take `fills` in order (no %d). Throws
    // std::logic_error like OutputWriter::Print when they do not match.
    void Add(std::string_view tmpl, std::initializer_list<StencilFill> fills = {});
    bool empty() const { return pieces_.empty(); }

private:
    friend class OutputWriter;
    struct Piece {
        std::uint32_t begin = 0;  // into fixed_, for a fixed piece
        std::uint32_t size = 0;
        int value = -1;           // the value number, or -1 for fixed bytes
    };
    void AddFixed(std::string_view text);

    std::string fixed_;
    std::vector<Piece> pieces_;
    std::size_t fixedSize_ = 0;
    std::vector<std::pair<int, std::uint32_t>> uses_;  // value number, how many pieces take it
    int values_ = 0;  // one more than the highest value number used
};

class OutputWriter {
public:
    explicit OutputWriter(std::string& memory);
    explicit OutputWriter(ReplacingFile& file);
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;
    ~OutputWriter();

    void Print(std::string_view tmpl, std::initializer_list<FormatArg> args = {});
    // The stencil with values[n] for value number n (LF in a value becomes CR LF as well).
    void Write(const Stencil& stencil, std::span<const std::string_view> values);
    // Pushes buffered bytes to the file; false once any write has failed.
    bool Flush();

    bool failed() const;
    std::string error() const;
    std::uint64_t bytesWritten() const { return bytes_; }

private:
    // Room for n more bytes at the end of the output, already counted as written.
    char* Extend(std::size_t n);
    void Retract(std::size_t n);  // takes back the last n bytes of an Extend
    void Append(std::string_view bytes);  // with LF turned into CR LF
    void Settle() {
        if (file_ != nullptr && used_ >= kFlushAt) Flush();
    }

    static constexpr std::size_t kFlushAt = 1 << 16;

    std::string* memory_ = nullptr;
    ReplacingFile* file_ = nullptr;
    std::string buffer_;
    std::size_t used_ = 0;  // of buffer_
    std::uint64_t bytes_ = 0;
};

}  // namespace colvane
