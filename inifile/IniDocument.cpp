#include "inifile/IniDocument.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/ReplacingFile.h"

namespace colvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

enum class Kind { Other, Header, Comment, Entry };

Kind KindOf(std::string_view content) {
    std::size_t i = 0;
    while (i < content.size() && IsBlank(content[i])) ++i;
    if (i == content.size()) return Kind::Other;
    if (content[i] == '[') return Kind::Header;
    if (content[i] == ';') return Kind::Comment;
    return content.find('=', i) != std::string_view::npos ? Kind::Entry : Kind::Other;
}

// FNV-1a over the folded bytes, so that equal names hash alike.
std::uint32_t NameHash(std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull;
    bool trail = false;
    for (const char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (trail) {
            trail = false;
        } else if (IsCp949LeadByte(byte)) {
            trail = true;
        } else {
            byte = FoldAsciiByte(byte);
        }
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace


template <class Matches>
std::uint32_t IniDocument::NameIndex::Find(std::uint32_t hash, Matches matches) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.id == kNone) return kNone;
        if (slot.hash == hash && matches(slot.id)) return slot.id;
    }
}

void IniDocument::NameIndex::Insert(std::uint32_t hash, std::uint32_t id) {
    if ((count_ + 1) * 10 > slots_.size() * 7) Grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].id != kNone) at = (at + 1) & mask;
    slots_[at] = Slot{hash, id};
    ++count_;
}

void IniDocument::NameIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id == kNone) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].id != kNone) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

IniDocument::Name::Name(std::string_view name) : text(name), hash(NameHash(name)) {}

void IniDocument::LineStore::push_back(const Line& line) {
    if ((size_ & kMask) == 0) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::size_t{1} << kShift);
    }
    blocks_.back().push_back(line);
    ++size_;
}

std::string_view IniDocument::Content(std::uint32_t id) const {
    const Line& line = lines_[id];
    const std::uint64_t offset = line.offset();
    if (!line.owned()) return std::string_view(text_.data() + offset, line.length);
    return std::string_view(added_[offset >> 32].data() + (offset & 0xFFFFFFFFu), line.length);
}

std::uint64_t IniDocument::AddBytes(std::string_view bytes) {
    // Pieces are filled only up to the room they were made with, so earlier lines never move.
    constexpr std::size_t kPiece = std::size_t{4} << 20;
    if (added_.empty() || added_.back().capacity() - added_.back().size() < bytes.size()) {
        added_.emplace_back();
        added_.back().reserve(std::max(kPiece, bytes.size()));
    }
    std::string& piece = added_.back();
    const std::uint64_t offset = (static_cast<std::uint64_t>(added_.size() - 1) << 32) | piece.size();
    piece.append(bytes);
    addedSize_ += bytes.size();
    return Line::kOwned | offset;
}

std::string_view IniDocument::KeyOf(std::uint32_t line) const {
    const std::string_view content = Content(line);
    return Trim(content.substr(0, content.find('=')));
}

std::string_view IniDocument::SectionNameOf(std::uint32_t headerLine) const {
    std::string_view content = Content(headerLine);
    content.remove_prefix(content.find('[') + 1);
    return Trim(content.substr(0, content.find(']')));
}

std::uint32_t IniDocument::FindSection(std::string_view name, std::uint32_t hash) const {
    return sectionIndex_.Find(hash, [&](std::uint32_t id) { return IniNamesEqual(SectionNameOf(sections_[id].header), name); });
}

std::uint32_t IniDocument::FindKey(const Section& section, std::string_view key, std::uint32_t hash) const {
    return section.keys.Find(hash, [&](std::uint32_t line) { return IniNamesEqual(KeyOf(line), key); });
}

std::uint32_t IniDocument::AddSection(std::uint32_t header) {
    if (sections_.size() >= kNone) throw std::length_error("too many INI sections");
    const auto id = static_cast<std::uint32_t>(sections_.size());
    sections_.push_back(Section{header, header, {}});
    sectionIndex_.Insert(NameHash(SectionNameOf(header)), id);
    return id;
}

bool IniDocument::Load(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (errno == ENOENT) {
            LoadBytes({});
            return true;
        }
        error = SystemErrorText(errno);
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (failed) {
        error = SystemErrorText(readError);
        return false;
    }
    LoadBytes(std::move(bytes));
    return true;
}

void IniDocument::LoadBytes(std::string bytes) {
    text_ = std::move(bytes);
    added_.clear();
    addedSize_ = 0;
    lines_.clear();
    sections_.clear();
    sectionIndex_ = NameIndex{};
    head_ = tail_ = kNone;
    changed_ = false;
    style_ = LineEnd::CrLf;
    bom_ = std::string_view(text_).substr(0, kBom.size()) == kBom;
    Parse();
}

void IniDocument::Parse() {
    const std::size_t size = text_.size();
    bool styleFound = false;
    std::uint32_t current = kNone;  // the section whose lines these are; none before a header or in a repeated one
    for (std::size_t at = bom_ ? kBom.size() : 0; at < size;) {
        const void* found = std::memchr(text_.data() + at, '\n', size - at);
        std::size_t end = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : size;
        Line line;
        line.at = at;
        if (found != nullptr) {
            line.SetEnd(LineEnd::Lf);
            if (end > at && text_[end - 1] == '\r') {
                line.SetEnd(LineEnd::CrLf);
                --end;
            }
            if (!styleFound) {
                style_ = line.end();
                styleFound = true;
            }
        }
        if (end - at > std::numeric_limits<std::uint32_t>::max() || lines_.size() >= kNone - 1)
            throw std::length_error("INI file too large");
        line.length = static_cast<std::uint32_t>(end - at);
        const auto id = static_cast<std::uint32_t>(lines_.size());
        if (tail_ != kNone) lines_[tail_].next = id;
        if (head_ == kNone) head_ = id;
        tail_ = id;
        lines_.push_back(line);
        at = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) + 1 : size;

        switch (KindOf(Content(id))) {
            case Kind::Header: {
                const std::string_view name = SectionNameOf(id);
                current = FindSection(name, NameHash(name)) == kNone ? AddSection(id) : kNone;
                break;
            }
            case Kind::Entry:
                if (current != kNone) {
                    Section& section = sections_[current];
                    section.lastEntry = id;
                    const std::string_view key = KeyOf(id);
                    const std::uint32_t hash = NameHash(key);
                    if (FindKey(section, key, hash) == kNone) section.keys.Insert(hash, id);
                }
                break;
            case Kind::Comment:
            case Kind::Other:
                break;
        }
    }
}

std::uint32_t IniDocument::NewLine(std::string_view content) {
    if (lines_.size() >= kNone - 1) throw std::length_error("INI file too large");
    if (content.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("INI line too long");
    Line line;
    line.at = AddBytes(content);
    line.length = static_cast<std::uint32_t>(content.size());
    line.SetEnd(style_);
    lines_.push_back(line);
    return static_cast<std::uint32_t>(lines_.size() - 1);
}

void IniDocument::EndLine(std::uint32_t line) {
    if (lines_[line].end() != LineEnd::None) return;
    // A last line cut after its CR lacks only the LF; a whole CR LF would double the CR.
    const std::string_view content = Content(line);
    lines_[line].SetEnd(!content.empty() && content.back() == '\r' ? LineEnd::Lf : style_);
}

void IniDocument::InsertAfter(std::uint32_t at, std::uint32_t line) {
    EndLine(at);
    lines_[line].next = lines_[at].next;
    lines_[at].next = line;
    if (tail_ == at) tail_ = line;
}

void IniDocument::Append(std::uint32_t line) {
    if (tail_ == kNone) {
        head_ = line;
    } else {
        EndLine(tail_);
        lines_[tail_].next = line;
    }
    tail_ = line;
}

void IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    SectionCache cache;
    WriteString(Name(section), cache, Name(key), value);
}

void IniDocument::WriteString(const Name& sectionName, SectionCache& cache, const Name& keyName, std::string_view value) {
    const std::string_view section = sectionName.text;
    const std::string_view key = keyName.text;
    const std::uint32_t keyHash = keyName.hash;
    std::uint32_t id = cache.id != kNone ? cache.id : FindSection(section, sectionName.hash);
    scratch_.assign(key);
    scratch_ += '=';
    scratch_.append(value);
    if (id == kNone) {
        std::string header = "[";
        header.append(section);
        header += ']';
        const std::uint32_t headerLine = NewLine(header);
        Append(headerLine);
        id = AddSection(headerLine);
        cache.id = id;
        const std::uint32_t entry = NewLine(scratch_);
        InsertAfter(headerLine, entry);
        sections_[id].lastEntry = entry;
        sections_[id].keys.Insert(keyHash, entry);
        changed_ = true;
        return;
    }
    cache.id = id;
    Section& target = sections_[id];
    const std::uint32_t existing = FindKey(target, key, keyHash);
    if (existing == kNone) {
        const std::uint32_t entry = NewLine(scratch_);
        InsertAfter(target.lastEntry, entry);
        target.lastEntry = entry;
        target.keys.Insert(keyHash, entry);
        changed_ = true;
        return;
    }
    const std::string_view content = Content(existing);
    const std::string_view current = content.substr(content.find('=') + 1);
    if (current == value || Trim(current) == value) return;
    // The key keeps its spelling from the file.
    scratch_.assign(KeyOf(existing));
    scratch_ += '=';
    scratch_.append(value);
    if (scratch_.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("INI line too long");
    Line& line = lines_[existing];
    const LineEnd end = line.end();
    line.at = AddBytes(scratch_);
    line.SetEnd(end);
    line.length = static_cast<std::uint32_t>(scratch_.size());
    changed_ = true;
}

std::optional<std::string> IniDocument::ReadString(std::string_view section, std::string_view key) const {
    const std::uint32_t id = FindSection(section, NameHash(section));
    if (id == kNone) return std::nullopt;
    const std::uint32_t line = FindKey(sections_[id], key, NameHash(key));
    if (line == kNone) return std::nullopt;
    const std::string_view content = Content(line);
    return std::string(Trim(content.substr(content.find('=') + 1)));
}

template <class Sink>
void IniDocument::EmitLines(Sink&& sink) const {
    if (bom_) sink(kBom);
    for (std::uint32_t id = head_; id != kNone; id = lines_[id].next) {
        sink(Content(id));
        const LineEnd end = lines_[id].end();
        if (end == LineEnd::CrLf) sink("\r\n");
        else if (end == LineEnd::Lf) sink("\n");
    }
}

std::string IniDocument::Bytes() const {
    std::string out;
    out.reserve(text_.size() + addedSize_ + 2 * lines_.size() + kBom.size());
    EmitLines([&](std::string_view bytes) { out.append(bytes); });
    return out;
}

bool IniDocument::Save(const std::string& path, std::string& error) {
    if (!changed_) return true;
    ReplacingFile file;
    if (!file.Open(path)) {
        error = file.error();
        return false;
    }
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
    if (!file.Write(piece) || !file.Commit()) {
        error = file.error();
        return false;
    }
    changed_ = false;
    return true;
}

}  // namespace colvane
