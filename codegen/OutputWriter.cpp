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
        pieces_.push_back({{static_cast<std::uint32_t>(fixed_[0].size()), static_cast<std::uint32_t>(fixed_[1].size())},
                           {},
                           kFixed});
    }
    for (const LineEnds ending : {LineEnds::CrLf, LineEnds::Lf}) {
        const auto f = static_cast<std::size_t>(ending);
        for (const char c : text) {
            if (c == '\n') fixed_[f].append(LineEnd(ending));
            else fixed_[f].push_back(c);
        }
        pieces_.back().size[f] = static_cast<std::uint32_t>(fixed_[f].size() - pieces_.back().begin[f]);
    }
}

void Stencil::AddValue(int value) {
    pieces_.push_back({{}, {}, value});
    values_ = std::max(values_, value + 1);
}

void Stencil::Add(std::string_view tmpl, const StencilNames& names) {
    std::size_t start = 0;
    for (std::size_t open = tmpl.find('$'); open != std::string_view::npos; open = tmpl.find('$', start)) {
        const std::size_t close = tmpl.find('$', open + 1);
        if (close == std::string_view::npos) TableFault("a lone '$' in template: ", tmpl);
        const std::string_view name = tmpl.substr(open + 1, close - open - 1);
        const auto bound = std::find_if(names.begin(), names.end(), [&](const StencilName& n) { return n.name == name; });
        if (bound == names.end()) TableFault("unknown placeholder $" + std::string(name) + "$ in template: ", tmpl);
        AddFixed(tmpl.substr(start, open - start));
        for (const NamePiece& piece : bound->pieces) {
            if (piece.value >= 0) AddValue(piece.value);
            else AddFixed(piece.fixed);
        }
        start = close + 1;
    }
    AddFixed(tmpl.substr(start));
}

OutputWriter::OutputWriter(std::string& memory, LineEnds lineEnds) : out_(&memory), lineEnds_(lineEnds) {}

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

void OutputWriter::Write(const Stencil& stencil, std::span<const std::string_view> values) {
    if (values.size() < static_cast<std::size_t>(stencil.values_)) throw std::logic_error("too few values for stencil");
    const auto ending = static_cast<std::size_t>(lineEnds_);
    const std::string_view fixed = stencil.fixed_[ending];
    for (const Stencil::Piece& piece : stencil.pieces_) {
        if (piece.value == Stencil::kFixed) {
            Copy(fixed.substr(piece.begin[ending], piece.size[ending]));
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
    buffer_.clear();
    return written;
}

}  // namespace colvane
