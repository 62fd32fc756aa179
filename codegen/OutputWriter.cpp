#include "codegen/OutputWriter.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace colvane {

namespace {

const FormatArg& NextArg(std::initializer_list<FormatArg> args, std::size_t& next, std::string_view tmpl) {
    if (next >= args.size()) throw std::logic_error("too few arguments for template: " + std::string(tmpl));
    return *(args.begin() + next++);
}

[[noreturn]] void Misplaced(std::string_view what, std::string_view tmpl) {
    throw std::logic_error(std::string(what) + std::string(tmpl));
}

// The one reading of the template language: literal runs (a %% as "%") go to onText, each %s
// or %d to onPlaceholder with its letter; a lone % or another letter is a fault of the table.
template <class OnText, class OnPlaceholder>
void WalkTemplate(std::string_view tmpl, OnText&& onText, OnPlaceholder&& onPlaceholder) {
    std::size_t start = 0;
    for (std::size_t i = tmpl.find('%'); i != std::string_view::npos; i = tmpl.find('%', start)) {
        onText(tmpl.substr(start, i - start));
        if (i + 1 >= tmpl.size()) Misplaced("lone % at end of template: ", tmpl);
        const char conversion = tmpl[i + 1];
        if (conversion == '%') {
            onText("%");
        } else if (conversion == 's' || conversion == 'd') {
            onPlaceholder(conversion);
        } else {
            Misplaced("unknown placeholder in template: ", tmpl);
        }
        start = i + 2;
    }
    onText(tmpl.substr(start));
}

// The bytes that fill one %s or %d from the next argument; a number is spelled into `digits`.
std::string_view FillText(std::initializer_list<FormatArg> args, std::size_t& next, char conversion,
                          std::string_view tmpl, char (&digits)[24]) {
    const FormatArg& arg = NextArg(args, next, tmpl);
    if (conversion == 's') {
        if (!arg.isText()) Misplaced("%s given a number: ", tmpl);
        return arg.text();
    }
    if (arg.isText()) Misplaced("%d given a text: ", tmpl);
    const auto result = std::to_chars(digits, digits + sizeof digits, arg.number());
    return {digits, static_cast<std::size_t>(result.ptr - digits)};
}

bool HasZeroByte(std::uint64_t v) { return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0; }

std::uint64_t Load(const char* from, std::size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, from, n);
    return v;
}

// Copies n bytes and tells whether one of them is LF. Cells are short, so the usual sizes take
// two overlapping loads and stores instead of a call to memcpy and one to memchr.
bool CopyFindingLineFeed(char* to, const char* from, std::size_t n) {
    constexpr std::uint64_t kLf = 0x0A0A0A0A0A0A0A0Aull;
    if (n >= 8 && n <= 16) {
        const std::uint64_t a = Load(from, 8);
        const std::uint64_t b = Load(from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
        return HasZeroByte(a ^ kLf) || HasZeroByte(b ^ kLf);
    }
    if (n >= 4 && n < 8) {
        const std::uint64_t a = Load(from, 4);
        const std::uint64_t b = Load(from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
        return HasZeroByte((a | (a << 32)) ^ kLf) || HasZeroByte((b | (b << 32)) ^ kLf);
    }
    if (n > 16) {
        std::memcpy(to, from, n);
        return std::memchr(from, '\n', n) != nullptr;
    }
    bool lf = false;
    for (std::size_t i = 0; i < n; ++i) {
        to[i] = from[i];
        lf |= from[i] == '\n';
    }
    return lf;
}

}  // namespace

std::string FormatTemplate(std::string_view tmpl, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(tmpl.size() + 32);
    std::size_t next = 0;
    char digits[24];
    WalkTemplate(
        tmpl, [&](std::string_view text) { out.append(text); },
        [&](char conversion) { out.append(FillText(args, next, conversion, tmpl, digits)); });
    if (next != args.size()) Misplaced("too many arguments for template: ", tmpl);
    return out;
}

void Stencil::AddFixed(std::string_view text) {
    if (text.empty()) return;
    // Adjacent fixed bytes become one piece, so a write copies as few pieces as it can.
    if (pieces_.empty() || pieces_.back().value >= 0) {
        pieces_.push_back({static_cast<std::uint32_t>(fixed_.size()), 0, -1});
    }
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        fixed_.append(text.substr(start, lf - start));
        fixed_.append("\r\n");
        start = lf + 1;
    }
    fixed_.append(text.substr(start));
    pieces_.back().size = static_cast<std::uint32_t>(fixed_.size() - pieces_.back().begin);
    fixedSize_ = fixed_.size();
}

void Stencil::Add(std::string_view tmpl, std::initializer_list<StencilFill> fills) {
    std::size_t next = 0;
    WalkTemplate(
        tmpl, [&](std::string_view text) { AddFixed(text); },
        [&](char conversion) {
            if (conversion == 'd') Misplaced("%d given a text: ", tmpl);
            if (next >= fills.size()) Misplaced("too few arguments for template: ", tmpl);
            const StencilFill& fill = *(fills.begin() + next++);
            AddFixed(fill.fixed);
            if (fill.value < 0) return;
            pieces_.push_back({0, 0, fill.value});
            if (fill.value >= values_) values_ = fill.value + 1;
            auto use = uses_.begin();
            while (use != uses_.end() && use->first != fill.value) ++use;
            if (use == uses_.end()) use = uses_.insert(use, {fill.value, 0});
            ++use->second;
        });
    if (next != fills.size()) Misplaced("too many arguments for template: ", tmpl);
}

OutputWriter::OutputWriter(std::string& memory) : memory_(&memory) {}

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

void OutputWriter::Retract(std::size_t n) {
    bytes_ -= n;
    if (memory_ != nullptr) {
        memory_->resize(memory_->size() - n);
    } else {
        used_ -= n;
    }
}

void OutputWriter::Append(std::string_view bytes) {
    std::size_t start = 0;
    for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', start)) {
        char* at = Extend(lf - start + 2);
        std::memcpy(at, bytes.data() + start, lf - start);
        at[lf - start] = '\r';
        at[lf - start + 1] = '\n';
        start = lf + 1;
    }
    if (start < bytes.size()) std::memcpy(Extend(bytes.size() - start), bytes.data() + start, bytes.size() - start);
}

void OutputWriter::Print(std::string_view tmpl, std::initializer_list<FormatArg> args) {
    // Straight into the buffer, piece by piece: no intermediate string per template.
    std::size_t next = 0;
    char digits[24];
    WalkTemplate(
        tmpl, [&](std::string_view text) { Append(text); },
        [&](char conversion) { Append(FillText(args, next, conversion, tmpl, digits)); });
    if (next != args.size()) Misplaced("too many arguments for template: ", tmpl);
    Settle();
}

void OutputWriter::Write(const Stencil& stencil, std::span<const std::string_view> values) {
    if (values.size() < static_cast<std::size_t>(stencil.values_))
        throw std::logic_error("too few values for stencil");
    std::size_t total = stencil.fixedSize_;
    for (const auto& [value, count] : stencil.uses_) total += count * values[static_cast<std::size_t>(value)].size();
    // One reservation, then plain copies; values are checked for LF on the way, and in the
    // rare case one holds it the bytes are taken back and written converted.
    const char* fixed = stencil.fixed_.data();
    char* at = Extend(total);
    bool lineFeed = false;
    for (const Stencil::Piece& piece : stencil.pieces_) {
        if (piece.value < 0) {
            std::memcpy(at, fixed + piece.begin, piece.size);
            at += piece.size;
        } else {
            const std::string_view value = values[static_cast<std::size_t>(piece.value)];
            lineFeed |= CopyFindingLineFeed(at, value.data(), value.size());
            at += value.size();
        }
    }
    if (lineFeed) {
        Retract(total);
        for (const Stencil::Piece& piece : stencil.pieces_) {
            if (piece.value < 0) {
                std::memcpy(Extend(piece.size), fixed + piece.begin, piece.size);
            } else {
                Append(values[static_cast<std::size_t>(piece.value)]);
            }
        }
    }
    Settle();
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
