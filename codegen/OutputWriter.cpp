#include "codegen/OutputWriter.h"

#include <algorithm>
#include <stdexcept>

namespace colvane {

namespace {

[[noreturn]] void TableFault(std::string_view what, std::string_view tmpl) {
    throw std::logic_error(std::string(what) + std::string(tmpl));
}

}  // namespace

void Stencil::AddFixed(std::string_view text) {
    // Each LF becomes a line-end piece, for the writer to spell; adjacent bytes share a piece.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = std::min(text.find('\n', start), text.size());
        if (lf > start) {
            if (pieces_.empty() || pieces_.back().value != kFixed) {
                pieces_.push_back({static_cast<std::uint32_t>(fixed_.size()), 0, kFixed});
            }
            fixed_.append(text.substr(start, lf - start));
            pieces_.back().size += static_cast<std::uint32_t>(lf - start);
        }
        if (lf < text.size()) pieces_.push_back({0, 0, kLineEnd});
        start = lf + 1;
    }
}

void Stencil::Add(std::string_view tmpl, std::initializer_list<StencilFill> fills) {
    const StencilFill* next = fills.begin();
    std::size_t start = 0;
    for (std::size_t i = tmpl.find('%'); i != std::string_view::npos; i = tmpl.find('%', start)) {
        AddFixed(tmpl.substr(start, i - start));
        start = i + 2;
        const char conversion = i + 1 < tmpl.size() ? tmpl[i + 1] : '\0';
        if (conversion == '%') {
            AddFixed("%");
            continue;
        }
        if (conversion != 's') TableFault("unknown placeholder in template: ", tmpl);
        if (next == fills.end()) TableFault("too few fills for template: ", tmpl);
        AddFixed(next->fixed);
        if (next->value >= 0) {
            pieces_.push_back({0, 0, next->value});
            values_ = std::max(values_, next->value + 1);
        }
        ++next;
    }
    AddFixed(tmpl.substr(start));
    if (next != fills.end()) TableFault("too many fills for template: ", tmpl);
}

OutputWriter::OutputWriter(std::string& memory, LineEnds lineEnds)
    : memory_(&memory), lineEnd_(lineEnds == LineEnds::CrLf ? "\r\n" : "\n") {}

OutputWriter::OutputWriter(ReplacingFile& file) : file_(&file) { buffer_.resize(kFlushAt + 4096); }

OutputWriter::~OutputWriter() { Flush(); }

char* OutputWriter::Extend(std::size_t n) {
    bytes_ += n;
    if (memory_ != nullptr) {
        const std::size_t at = memory_->size();
        memory_->resize(at + n);
        return memory_->data() + at;
    }
    if (used_ + n > buffer_.size()) {
        Flush();
        if (n > buffer_.size()) buffer_.resize(n);
    }
    char* at = buffer_.data() + used_;
    used_ += n;
    return at;
}

void OutputWriter::CopyValue(std::string_view value) {
    std::size_t start = 0;
    for (std::size_t lf = value.find('\n'); lf != std::string_view::npos; lf = value.find('\n', start)) {
        Copy(value.substr(start, lf - start));
        Copy(lineEnd_);
        start = lf + 1;
    }
    Copy(value.substr(start));
}

void OutputWriter::Write(const Stencil& stencil, std::span<const std::string_view> values) {
    if (values.size() < static_cast<std::size_t>(stencil.values_)) throw std::logic_error("too few values for stencil");
    const std::string_view fixed = stencil.fixed_;
    for (const Stencil::Piece& piece : stencil.pieces_) {
        if (piece.value == Stencil::kFixed) {
            Copy(fixed.substr(piece.begin, piece.size));
        } else if (piece.value == Stencil::kLineEnd) {
            Copy(lineEnd_);
        } else {
            CopyValue(values[static_cast<std::size_t>(piece.value)]);
        }
    }
    if (file_ != nullptr && used_ >= kFlushAt) Flush();
}

bool OutputWriter::Flush() {
    if (file_ == nullptr) return true;
    if (used_ != 0) {
        file_->Write(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }
    return !file_->failed();
}

bool OutputWriter::failed() const { return file_ != nullptr && file_->failed(); }

std::string OutputWriter::error() const { return file_ != nullptr ? file_->error() : std::string(); }

}  // namespace colvane
