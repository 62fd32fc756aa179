#pragma once
// Every byte of a generated file goes through one OutputWriter: it fills a template's
// %s, %d and %% from its arguments (cell text is only ever an argument), turns each LF into
// CR LF, and keeps the first write error so that the command can report it at close.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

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

class OutputWriter {
public:
    explicit OutputWriter(std::string& memory);
    explicit OutputWriter(ReplacingFile& file);
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;
    ~OutputWriter();

    void Print(std::string_view tmpl, std::initializer_list<FormatArg> args = {});
    // Pushes buffered bytes to the file; false once any write has failed.
    bool Flush();

    bool failed() const;
    std::string error() const;
    std::uint64_t bytesWritten() const { return bytes_; }

private:
    void Append(std::string_view bytes);

    std::string* memory_ = nullptr;
    ReplacingFile* file_ = nullptr;
    std::string buffer_;
    std::uint64_t bytes_ = 0;
};

}  // namespace colvane
