/*
 * Compiles templates into stencils and replays them with row values into a string or a buffered
 * file. Stencil::Add splits a template into fixed runs and value references, storing the fixed
 * bytes once for each line-end form. OutputWriter::Write then copies the pieces in order, spelling
 * line ends or literal escapes inside the values as it goes. For a file, output gathers in a
 * buffer that is flushed at a threshold and again on destruction.
 */
#include "codegen/OutputWriter.h"

#include <algorithm>
#include <stdexcept>

namespace colvane {

namespace {

std::string_view LineEnd(LineEnds ending) { return ending == LineEnds::CrLf ? "\r\n" : "\n"; }

[[noreturn]] void TableFault(const std::string& what, std::string_view tmpl) {
    throw std::logic_error(what + std::string(tmpl));
}

}  // namespace

void Stencil::AddFixed(std::string_view text) {
    if (text.empty()) return;
    // Adjacent fixed bytes become one piece, so a write copies as few pieces as it can.
    if (pieces_.empty() || pieces_.back().value != kFixed) {
        // Offsets are kept for each form because they drift apart: after "a\n" the next piece
        // begins at 3 with CR LF but at 2 with LF.
        pieces_.push_back({{static_cast<std::uint32_t>(fixed_[0].size()), static_cast<std::uint32_t>(fixed_[1].size())},
                           {},
                           kFixed});
    }
    // The enum value doubles as the index into fixed_, here and in Write.
    for (const LineEnds ending : {LineEnds::CrLf, LineEnds::Lf}) {
        const auto f = static_cast<std::size_t>(ending);
        for (const char c : text) {
            if (c == '\n') fixed_[f].append(LineEnd(ending));
            else fixed_[f].push_back(c);
        }
        // Measured from the piece's start, so it is right for a new piece and for an extended one.
        // Extending works because the last fixed piece always ends where fixed_ ends.
        pieces_.back().size[f] = static_cast<std::uint32_t>(fixed_[f].size() - pieces_.back().begin[f]);
    }
}

void Stencil::AddValue(int value, bool escaped) {
    pieces_.push_back({{}, {}, value, escaped});
    values_ = std::max(values_, value + 1);
}

// Scans the template once, gathering fixed bytes and flushing them before each value. With Tchar,
// "$key$" in quotes becomes the fixed text _T(" then the escaped value then "). Literal tracking
// starts afresh on each call.
void Stencil::Add(std::string_view tmpl, const StencilNames& names, Literals literals) {
    const bool tchar = literals == Literals::Tchar;
    std::string fixed;  // the fixed bytes since the last value
    bool inLiteral = false;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        if (c == '$') {
            const std::size_t close = tmpl.find('$', i + 1);
            if (close == std::string_view::npos) TableFault("a lone '$' in template: ", tmpl);
            const std::string_view name = tmpl.substr(i + 1, close - i - 1);
            const auto bound =
                std::find_if(names.begin(), names.end(), [&](const StencilName& n) { return n.name == name; });
            if (bound == names.end()) TableFault("unknown placeholder $" + std::string(name) + "$ in template: ", tmpl);
            // Fixed parts of a name join the text around them: m_$stem$ with "n" and Key gives one
            // fixed piece m_n, then the value.
            for (const NamePiece& piece : bound->pieces) {
                if (piece.value < 0) {
                    fixed.append(piece.fixed);
                    continue;
                }
                AddFixed(fixed);
                fixed.clear();
                AddValue(piece.value, inLiteral && tchar);
            }
            i = close;
        } else if (c == '"') {
            if (tchar && !inLiteral) fixed.append("_T(");
            fixed.push_back(c);
            if (tchar && inLiteral) fixed.push_back(')');
            inLiteral = !inLiteral;
        } else {
            fixed.push_back(c);
            // An escape inside a literal: the next byte neither ends it nor starts a placeholder.
            if (c == '\\' && inLiteral && i + 1 < tmpl.size()) fixed.push_back(tmpl[++i]);
        }
    }
    AddFixed(fixed);
}

// Keeps a pointer to the caller's string, which must outlive the writer.
OutputWriter::OutputWriter(std::string& memory, LineEnds lineEnds) : out_(&memory), lineEnds_(lineEnds) {}

// The spare 4096 bytes leave room for the write that crosses the flush threshold, so the buffer
// seldom has to grow.
OutputWriter::OutputWriter(ReplacingFile& file) : file_(&file), out_(&buffer_) { buffer_.reserve(kFlushAt + 4096); }

// A failure stays with the file, for its Prepare or Commit to give.
OutputWriter::~OutputWriter() { static_cast<void>(Flush()); }

void OutputWriter::CopyValue(std::string_view value) {
    std::size_t start = 0;
    for (std::size_t lf = value.find('\n'); lf != std::string_view::npos; lf = value.find('\n', start)) {
        Copy(value.substr(start, lf - start));
        Copy(LineEnd(lineEnds_));
        start = lf + 1;
    }
    Copy(value.substr(start));
}

// Copies unescaped runs whole and breaks only at a byte that needs an escape. The unsigned type
// keeps bytes from 0x80 up out of the control range, so they pass unchanged.
void OutputWriter::CopyEscaped(std::string_view value) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Three question marks come out as ?\?\? because each one after the first follows another
        // in the source value.
        const bool trigraph = c == '?' && i > 0 && value[i - 1] == '?';
        if (c != '\\' && c != '"' && c >= 0x20 && c != 0x7F && !trigraph) continue;
        Copy(value.substr(start, i - start));
        start = i + 1;
        if (c == '\\' || c == '"' || trigraph) {
            const char escape[2] = {'\\', static_cast<char>(c)};
            Copy(std::string_view(escape, 2));
        } else {
            // A line feed, 10, gives the digits 0, 1 and 2, so it is written as \012 and never
            // breaks the literal across lines.
            const char octal[4] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                   static_cast<char>('0' + (c & 7))};
            Copy(std::string_view(octal, 4));
        }
    }
    Copy(value.substr(start));
}

void OutputWriter::Write(const Stencil& stencil, std::span<const std::string_view> values) {
    // Checked before anything is copied, so a short value list leaves no partial output. A stencil
    // whose highest value number is 6 needs seven values.
    if (values.size() < static_cast<std::size_t>(stencil.values_)) throw std::logic_error("too few values for stencil");
    const auto ending = static_cast<std::size_t>(lineEnds_);
    const std::string_view fixed = stencil.fixed_[ending];
    for (const Stencil::Piece& piece : stencil.pieces_) {
        if (piece.value == Stencil::kFixed) {
            Copy(fixed.substr(piece.begin[ending], piece.size[ending]));
        } else if (piece.escaped) {
            CopyEscaped(values[static_cast<std::size_t>(piece.value)]);
        } else {
            CopyValue(values[static_cast<std::size_t>(piece.value)]);
        }
    }
    // A failure stays with the file, as for the destructor's flush.
    if (file_ != nullptr && buffer_.size() >= kFlushAt) static_cast<void>(Flush());
}

Result<void> OutputWriter::Flush() {
    if (file_ == nullptr || (buffer_.empty() && !file_->failed())) return {};
    // With nothing buffered, the write gives the file's kept failure again.
    Result<void> written = file_->Write(buffer_);
    // Cleared even when the write failed: those bytes are not tried again, and the file keeps the
    // failure.
    buffer_.clear();
    return written;
}

}  // namespace colvane
