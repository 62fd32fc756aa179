#include "inifile/IniDocument.h"

#include "definition/IniNames.h"
#include "platform/Cp949.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace colvane {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The key of an entry line; a line without "=" is a key with an empty value.
std::string_view KeyOf(std::string_view line) { return Trim(line.substr(0, line.find('='))); }

std::string_view ValueOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

}  // namespace

const std::string& IniDocument::Folded(std::string_view name) const {
    folded_.clear();
    if (bom_) {
        // UTF-8 bytes above 0x7F are never ASCII letters, so only ASCII folds.
        folded_.append(name);
        for (char& c : folded_) c = static_cast<char>(FoldAsciiByte(static_cast<unsigned char>(c)));
    } else {
        AppendFoldedIniName(folded_, name);
    }
    return folded_;
}

std::optional<FileFailure> IniDocument::Load(const std::string& path) {
    WholeFile file = ReadWholeFile(path);
    if (file.failure && !file.failure->missing) return file.failure;
    LoadBytes(std::move(file.bytes));
    return std::nullopt;
}

void IniDocument::LoadBytes(std::string bytes) {
    blocks_.clear();
    sections_.clear();
    changed_ = false;
    style_ = LineEnd::CrLf;
    // A byte-order mark makes the file UTF-8 for the platform's reader.
    bom_ = std::string_view(bytes).substr(0, kBom.size()) == kBom;
    Parse(std::string_view(bytes).substr(bom_ ? kBom.size() : 0));
}

void IniDocument::Parse(std::string_view text) {
    blocks_.emplace_back();  // the lines before the first header
    bool styleFound = false;
    bool indexed = false;  // the current block is the first section of its name
    for (std::size_t at = 0; at < text.size();) {
        // Any CR or LF ends a line, as the platform's reader splits it; CR LF is one end.
        const std::size_t stop = text.find_first_of("\r\n", at);
        Line line;
        if (stop == std::string_view::npos) {
            line.text.assign(text.substr(at));
            at = text.size();
        } else {
            line.text.assign(text.substr(at, stop - at));
            if (text[stop] == '\n') {
                line.end = LineEnd::Lf;
            } else if (stop + 1 < text.size() && text[stop + 1] == '\n') {
                line.end = LineEnd::CrLf;
            } else {
                line.end = LineEnd::Cr;
            }
            at = stop + (line.end == LineEnd::CrLf ? 2 : 1);
            // A lone CR is no style to follow: the gained lines take the file's first LF or CR LF.
            if (!styleFound && line.end != LineEnd::Cr) {
                style_ = line.end;
                styleFound = true;
            }
        }

        const std::string_view content = line.text;
        const std::size_t first = content.find_first_not_of(" \t");
        const std::size_t close = content.rfind(']');
        if (first != std::string_view::npos && content[first] == '[' && close != std::string_view::npos && close > first) {
            // The reader takes the name up to the last "]"; a line without "]" is no header.
            const std::string_view name = Trim(content.substr(first + 1, close - first - 1));
            indexed = sections_.emplace(Folded(name), blocks_.size()).second;
            blocks_.emplace_back();
        } else if (first != std::string_view::npos && content[first] != ';' && blocks_.size() > 1) {
            // Any other non-blank line of a section is an entry, "=" or not; ";" lines never match.
            Block& block = blocks_.back();
            block.lastEntry = block.lines.size();
            if (indexed) block.keys.emplace(Folded(KeyOf(content)), block.lines.size());
        }
        blocks_.back().lines.push_back(std::move(line));
    }
}

IniDocument::Line IniDocument::HeaderLine(std::string_view section) const {
    Line line;
    line.end = style_;
    line.text.reserve(section.size() + 2);
    line.text += '[';
    line.text.append(section);
    line.text += ']';
    return line;
}

IniDocument::Line IniDocument::EntryLine(std::string_view key, std::string_view value) const {
    Line line;
    line.end = style_;
    line.text.reserve(key.size() + 1 + value.size());
    line.text.append(key);
    line.text += '=';
    line.text.append(value);
    return line;
}

void IniDocument::EndLastLine() {
    std::vector<Line>& lines = blocks_.back().lines;
    if (lines.empty()) return;
    Line& last = lines.back();
    if (last.end == LineEnd::None) last.end = style_;
    // A last line cut after its CR lacks only the LF.
    if (last.end == LineEnd::Cr) last.end = LineEnd::CrLf;
}

bool IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (!bom_) {
        Write(section, key, value);
        return true;
    }
    const std::optional<std::string> utf8Section = Cp949ToUtf8(section);
    const std::optional<std::string> utf8Key = Cp949ToUtf8(key);
    const std::optional<std::string> utf8Value = Cp949ToUtf8(value);
    if (!utf8Section || !utf8Key || !utf8Value) return false;
    Write(*utf8Section, *utf8Key, *utf8Value);
    return true;
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
    const auto found = sections_.find(Folded(section));
    if (found == sections_.end()) {
        EndLastLine();
        Block block;
        block.lines.push_back(HeaderLine(section));
        block.lines.push_back(EntryLine(key, value));
        block.lastEntry = 1;
        block.keys.emplace(Folded(key), 1);
        sections_.emplace(Folded(section), blocks_.size());
        blocks_.push_back(std::move(block));
        changed_ = true;
        return;
    }
    const std::size_t blockId = found->second;
    Block& block = blocks_[blockId];
    const auto existing = block.keys.find(Folded(key));
    if (existing == block.keys.end()) {
        if (blockId + 1 == blocks_.size() && block.lastEntry + 1 == block.lines.size()) EndLastLine();
        ++block.lastEntry;
        block.lines.insert(block.lines.begin() + static_cast<std::ptrdiff_t>(block.lastEntry), EntryLine(key, value));
        block.keys.emplace(Folded(key), block.lastEntry);
        changed_ = true;
        return;
    }
    Line& line = block.lines[existing->second];
    const std::string_view current = ValueOf(line.text);
    if (current == value || Trim(current) == value) return;
    // The key keeps its spelling from the file; a line without "=" gains it.
    line.text = EntryLine(KeyOf(line.text), value).text;
    changed_ = true;
}

const IniDocument::Line* IniDocument::Find(std::string_view section, std::string_view key) const {
    const auto found = sections_.find(Folded(section));
    if (found == sections_.end()) return nullptr;
    const Block& block = blocks_[found->second];
    const auto existing = block.keys.find(Folded(key));
    return existing == block.keys.end() ? nullptr : &block.lines[existing->second];
}

std::optional<std::string> IniDocument::ReadString(std::string_view section, std::string_view key) const {
    const Line* line = nullptr;
    if (!bom_) {
        line = Find(section, key);
    } else if (const auto utf8Section = Cp949ToUtf8(section), utf8Key = Cp949ToUtf8(key); utf8Section && utf8Key) {
        line = Find(*utf8Section, *utf8Key);
    }
    if (line == nullptr) return std::nullopt;
    return std::string(Trim(ValueOf(line->text)));
}

template <class Sink>
void IniDocument::EmitLines(Sink&& sink) const {
    constexpr std::string_view kEnds[] = {"", "\n", "\r\n", "\r"};
    if (bom_) sink(kBom);
    for (const Block& block : blocks_) {
        for (const Line& line : block.lines) {
            sink(line.text);
            sink(kEnds[static_cast<std::size_t>(line.end)]);
        }
    }
}

std::string IniDocument::Bytes() const {
    std::string out;
    EmitLines([&](std::string_view bytes) { out.append(bytes); });
    return out;
}

std::optional<FileFailure> IniDocument::Save(const std::string& path) {
    if (!changed_) return std::nullopt;
    ReplacingFile file;
    if (!file.Open(path)) return FileFailure{path, file.error()};
    // In pieces, so that a large file is not held twice in memory.
    std::string piece;
    piece.reserve(1 << 17);
    EmitLines([&](std::string_view bytes) {
        piece.append(bytes);
        if (piece.size() >= (1 << 16)) {
            file.Write(piece);
            piece.clear();
        }
    });
    if (!file.Write(piece) || !file.Commit()) return FileFailure{path, file.error()};
    changed_ = false;
    return std::nullopt;
}

}  // namespace colvane
