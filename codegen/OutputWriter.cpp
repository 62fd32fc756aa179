#include "codegen/OutputWriter.h"

#include <charconv>
#include <stdexcept>

namespace colvane {

namespace {
constexpr std::size_t kFlushAt = 1 << 16;

const FormatArg& NextArg(std::initializer_list<FormatArg> args, std::size_t& next, std::string_view tmpl) {
    if (next >= args.size()) throw std::logic_error("too few arguments for template: " + std::string(tmpl));
    return *(args.begin() + next++);
}
}  // namespace

std::string FormatTemplate(std::string_view tmpl, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(tmpl.size() + 32);
    std::size_t next = 0;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        if (i + 1 >= tmpl.size()) throw std::logic_error("lone % at end of template: " + std::string(tmpl));
        const char spec = tmpl[++i];
        if (spec == '%') {
            out.push_back('%');
        } else if (spec == 's') {
            const FormatArg& arg = NextArg(args, next, tmpl);
            if (!arg.isText()) throw std::logic_error("%s given a number: " + std::string(tmpl));
            out.append(arg.text());
        } else if (spec == 'd') {
            const FormatArg& arg = NextArg(args, next, tmpl);
            if (arg.isText()) throw std::logic_error("%d given a text: " + std::string(tmpl));
            out.append(std::to_string(arg.number()));
        } else {
            throw std::logic_error("unknown placeholder in template: " + std::string(tmpl));
        }
    }
    if (next != args.size()) throw std::logic_error("too many arguments for template: " + std::string(tmpl));
    return out;
}

OutputWriter::OutputWriter(std::string& memory) : memory_(&memory) {}

OutputWriter::OutputWriter(ReplacingFile& file) : file_(&file) { buffer_.reserve(kFlushAt + 4096); }

OutputWriter::~OutputWriter() { Flush(); }

void OutputWriter::Append(std::string_view bytes) {
    std::string& target = memory_ != nullptr ? *memory_ : buffer_;
    std::size_t start = 0;
    for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', start)) {
        target.append(bytes.substr(start, lf - start));
        target.append("\r\n");
        start = lf + 1;
        ++bytes_;
    }
    target.append(bytes.substr(start));
    bytes_ += bytes.size();
    if (file_ != nullptr && buffer_.size() >= kFlushAt) Flush();
}

void OutputWriter::Print(std::string_view tmpl, std::initializer_list<FormatArg> args) {
    // Straight into the buffer, piece by piece: no intermediate string per template.
    std::size_t next = 0;
    std::size_t start = 0;
    for (std::size_t i = tmpl.find('%'); i != std::string_view::npos; i = tmpl.find('%', start)) {
        Append(tmpl.substr(start, i - start));
        if (i + 1 >= tmpl.size()) throw std::logic_error("lone % at end of template: " + std::string(tmpl));
        const char spec = tmpl[i + 1];
        if (spec == '%') {
            Append("%");
        } else if (spec == 's') {
            const FormatArg& arg = NextArg(args, next, tmpl);
            if (!arg.isText()) throw std::logic_error("%s given a number: " + std::string(tmpl));
            Append(arg.text());
        } else if (spec == 'd') {
            const FormatArg& arg = NextArg(args, next, tmpl);
            if (arg.isText()) throw std::logic_error("%d given a text: " + std::string(tmpl));
            char digits[24];
            const auto result = std::to_chars(digits, digits + sizeof digits, arg.number());
            Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
        } else {
            throw std::logic_error("unknown placeholder in template: " + std::string(tmpl));
        }
        start = i + 2;
    }
    Append(tmpl.substr(start));
    if (next != args.size()) throw std::logic_error("too many arguments for template: " + std::string(tmpl));
}

bool OutputWriter::Flush() {
    if (file_ == nullptr) return true;
    if (!buffer_.empty()) {
        file_->Write(buffer_);
        buffer_.clear();
    }
    return !file_->failed();
}

bool OutputWriter::failed() const { return file_ != nullptr && file_->failed(); }

std::string OutputWriter::error() const { return file_ != nullptr ? file_->error() : std::string(); }

}  // namespace colvane
