#include "inifile/IniDocument.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "definition/IniNames.h"
#include "definition/TextEncoding.h"
#include "inifile/Utf16Text.h"
#include "platform/Cp949.h"
#include "platform/ReplaceTarget.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace colvane {

namespace {

bool IsBlank(char c) { return IsIniBlank(c); }

// Whether the byte at `at` is the trail of a CP949 pair, `from` being where a character starts.
// A lead byte takes the byte after it, whatever that is, as the platform's conversion does; any
// byte that is no lead byte ends a character, alone or as a trail, so only the lead bytes in a
// row right before `at` count: an odd number of them takes it.
bool IsTrailByte(std::string_view text, std::size_t from, std::size_t at) {
    std::size_t leads = 0;
    while (at - leads > from && IsCp949LeadByte(static_cast<unsigned char>(text[at - leads - 1]))) ++leads;
    return leads % 2 == 1;
}

// The first `c` from `from` (a character's start) that stands alone: an LF, "=" or "]" that a
// lead byte takes is no delimiter.
std::size_t FindChar(std::string_view text, char c, bool pairs, std::size_t from = 0) {
    for (;;) {
        const std::size_t at = text.find(c, from);
        if (!pairs || at == std::string_view::npos || !IsTrailByte(text, from, at)) return at;
        from = at + 1;
    }
}

std::size_t FindLastChar(std::string_view text, char c, bool pairs) {
    std::size_t found = std::string_view::npos;
    for (std::size_t at = FindChar(text, c, pairs); at != std::string_view::npos; at = FindChar(text, c, pairs, at + 1))
        found = at;
    return found;
}

std::size_t FirstNonBlank(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at == text.size() ? std::string_view::npos : at;
}

std::string_view Trim(std::string_view text, bool pairs) {
    const std::size_t begin = FirstNonBlank(text);
    if (begin == std::string_view::npos) return {};
    // A trail byte that reads as a blank is no blank.
    std::size_t end = text.size();
    while (IsBlank(text[end - 1]) && !(pairs && IsTrailByte(text, begin, end - 1))) --end;
    return text.substr(begin, end - begin);
}

bool EndsInLoneLeadByte(std::string_view text) {
    return !text.empty() && IsCp949LeadByte(static_cast<unsigned char>(text.back())) &&
           !IsTrailByte(text, 0, text.size() - 1);
}

// A name ends at a NUL byte, for the platform's reader and for the C strings of its writer.
std::string_view UpToNul(std::string_view name) { return name.substr(0, name.find('\0')); }

// A name as the caller gives it (CP949), as the platform's functions take it: a C string, trimmed.
std::string_view QueryName(std::string_view name) { return Trim(UpToNul(name), true); }

// Line counts and lengths are held in 32 bits; the index keeps its all-ones value for none.
std::uint32_t Checked32(std::size_t value) {
    if (value >= NameIndex::kNone) throw std::length_error("INI file too large");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// The key of an entry line; a line without "=" is a key with an empty value.
std::string_view IniDocument::KeyOf(std::string_view line) const {
    return UpToNul(Trim(line.substr(0, FindChar(line, '=', pairs())), pairs()));
}

std::size_t IniDocument::EqualsAt(std::string_view line) const { return FindChar(line, '=', pairs()); }

std::string_view IniDocument::ValueOf(std::string_view line) const {
    const std::size_t equals = EqualsAt(line);
    return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

// A header's name: from the "[" to the last "]", trimmed. Only for lines that are headers.
std::string_view IniDocument::SectionNameOf(std::string_view header) const {
    const std::size_t open = header.find('[');
    const std::string_view inside = header.substr(open + 1);
    return UpToNul(Trim(inside.substr(0, FindLastChar(inside, ']', pairs())), pairs()));
}

void IniDocument::Line::SetText(std::string_view bytes) {
    data = bytes.data();
    size = Checked32(bytes.size());
}

std::uint32_t IniDocument::NameHash(std::string_view name) const {
    if (pairs()) return SpreadNameHash(FoldedNameHash(name));
    // UTF-8 bytes above 0x7F are never ASCII letters, so every byte folds.
    std::uint64_t state = kNameHashStart;
    for (const char c : name) state = NameHashStep(state, FoldAsciiByte(static_cast<unsigned char>(c)));
    return SpreadNameHash(state);
}

bool IniDocument::NamesEqual(std::string_view a, std::string_view b) const {
    if (pairs()) return IniNamesEqual(a, b);
    // UTF-8 bytes above 0x7F are never ASCII letters, so every ASCII byte folds.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiByte(static_cast<unsigned char>(a[i])) != FoldAsciiByte(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::uint32_t IniDocument::FindSection(std::string_view name, std::uint32_t hash) const {
    return sections_.Find(hash, [&](std::uint32_t id) { return NamesEqual(blocks_[id].name, name); });
}

std::uint32_t IniDocument::FindKey(const Block& block, std::string_view key, std::uint32_t hash) const {
    return block.keys.Find(hash, [&](std::uint32_t line) { return NamesEqual(KeyOf(block.lines[line].text()), key); });
}

void IniDocument::IndexKey(Block& block, std::uint32_t hash, std::uint32_t line) {
    block.keys.Insert(hash, line);
    block.lines[line].indexed = true;
}

std::optional<Failure> IniDocument::Load(const std::string& path, Purpose purpose) {
    // Before any read: a FIFO or a device would hang or never end.
    if (purpose == Purpose::Merge) {
        if (std::optional<Failure> refused = RefusedTarget(path)) return refused;
        if (std::optional<Failure> failure = lock_.Lock(path)) {
            failure->file = path;  // the lock file is ours; the user asked for this one
            return failure;
        }
    } else if (KindOfPath(path) == PathKind::Other) {
        return Failure{.file = path, .cause = "not a regular file", .kind = FailureKind::Open};
    }
    // Taken before the read, so that a change made during it counts as a change.
    stamp_ = StampOf(path);
    WholeFile file = ReadWholeFile(path);
    if (file.failure && !file.failure->missing) return file.failure;
    const FileStamp stamp = stamp_.value();
    LoadBytes(std::move(file.bytes));
    stamp_ = stamp;
    return std::nullopt;
}

void IniDocument::LoadBytes(std::string bytes) {
    stamp_.reset();
    added_.clear();
    blocks_.clear();
    sections_ = NameIndex{};
    lastSection_ = NameIndex::kNone;
    changed_ = false;
    style_ = LineEnd::CrLf;
    oddByte_.clear();
    // A byte-order mark makes the file UTF-8 or UTF-16 for the platform's reader; UTF-16 is
    // held as UTF-8 and turned back when saved, so both are matched alike.
    std::size_t start = 0;
    if (StartsWithUtf16LeBom(bytes)) {
        encoding_ = IniEncoding::Utf16Le;
        const std::string_view units = std::string_view(bytes).substr(kUtf16LeBom.size());
        if (units.size() % 2 != 0) oddByte_.assign(units.substr(units.size() - 1));
        text_ = Utf16LeToUtf8(units);
    } else {
        encoding_ = StartsWithUtf8Bom(bytes) ? IniEncoding::Utf8 : IniEncoding::Cp949;
        start = encoding_ == IniEncoding::Utf8 ? kUtf8Bom.size() : 0;
        text_ = std::move(bytes);
    }
    Parse(std::string_view(text_).substr(start));
}

std::size_t IniDocument::LineStop(std::string_view text, std::size_t at, std::size_t& lf) const {
    for (;;) {
        // The next LF is kept between calls, so that a file of lone CRs is searched for it once.
        if (lf < at) lf = text.find('\n', at);
        const std::size_t limit = std::min(lf, text.size());
        const void* cr = std::memchr(text.data() + at, '\r', limit - at);
        const std::size_t stop = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : lf;
        if (!pairs() || stop == std::string_view::npos || !IsTrailByte(text, at, stop)) return stop;
        at = stop + 1;
    }
}

void IniDocument::Parse(std::string_view text) {
    // The lines before the first header: the section "" for the platform's reader and writer.
    blocks_.emplace_back();
    sections_.Insert(NameHash({}), 0);
    bool styleFound = false;
    bool indexed = true;  // the current block is the first section of its name
    std::size_t lf = text.find('\n');
    for (std::size_t at = 0; at < text.size();) {
        // Any CR or LF ends a line, as the platform's reader splits it; CR LF is one end.
        const std::size_t stop = LineStop(text, at, lf);
        Line line;
        if (stop == std::string_view::npos) {
            line.SetText(text.substr(at));
            at = text.size();
        } else {
            line.SetText(text.substr(at, stop - at));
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

        const std::string_view content = line.text();
        const std::size_t first = FirstNonBlank(content);
        if (first != std::string_view::npos && content[first] == '[' &&
            FindLastChar(content.substr(first), ']', pairs()) != std::string_view::npos) {
            // The reader takes the name up to the last "]"; a line without "]" is no header.
            const std::string_view name = SectionNameOf(content);
            const std::uint32_t hash = NameHash(name);
            indexed = FindSection(name, hash) == NameIndex::kNone;
            const std::uint32_t id = Checked32(blocks_.size());
            Fit(blocks_.back());
            blocks_.emplace_back().name = name;
            if (indexed) sections_.Insert(hash, id);
            line.kind = ReadLine::Kind::Header;
        } else if (first != std::string_view::npos && content[first] != ';') {
            // Any other non-blank line is an entry, "=" or not; ";" lines never match. Before the
            // first header it is an entry of section "", which the tools still call stray.
            Block& block = blocks_.back();
            block.lines.insert(block.lines.end(), block.trailing.begin(), block.trailing.end());
            block.trailing.clear();
            const std::uint32_t entry = Checked32(block.lines.size());
            line.kind = blocks_.size() > 1 ? ReadLine::Kind::Entry : ReadLine::Kind::Stray;
            block.lines.push_back(line);
            const std::string_view key = KeyOf(content);
            const std::uint32_t hash = NameHash(key);
            if (indexed && FindKey(block, key, hash) == NameIndex::kNone) IndexKey(block, hash, entry);
            continue;
        }
        Block& block = blocks_.back();
        // A header stands first in its block; anything else waits for an entry after it.
        (block.lines.empty() && blocks_.size() > 1 ? block.lines : block.trailing).push_back(line);
    }
    Fit(blocks_.back());
}

void IniDocument::Fit(Block& block) {
    block.keys.Fit();
}

IniDocument::Line IniDocument::EntryLine(TextStore& store, std::string_view key, std::string_view value) {
    return Line(store.Add({key, "=", value}), style_);
}

void IniDocument::EndLastLine() {
    Block& block = blocks_.back();
    std::vector<Line>& lines = block.trailing.empty() ? block.lines : block.trailing;
    if (lines.empty()) return;
    Line& last = lines.back();
    // A lead byte at the very end would take the line end added after it, and the next line
    // would run on: it gets an LF of its own to take first.
    if (last.end == LineEnd::None && pairs() && EndsInLoneLeadByte(last.text())) last.SetText(added_.Add({last.text(), "\n"}));
    if (last.end == LineEnd::None) last.end = style_;
    // A last line cut after its CR lacks only the LF.
    if (last.end == LineEnd::Cr) last.end = LineEnd::CrLf;
}

namespace {
// CP949 text in UTF-8 into `buffer`, or the text itself when it is ASCII, which both spell alike.
std::optional<std::string_view> InUtf8(std::string_view cp949, std::optional<std::string>& buffer) {
    bool ascii = true;
    for (const char c : cp949) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return cp949;
    buffer = Cp949ToUtf8(cp949);
    if (!buffer) return std::nullopt;
    return std::string_view(*buffer);
}
}  // namespace

bool IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    section = QueryName(section);
    key = QueryName(key);
    value = UpToNul(value);
    if (pairs()) {
        // A lead byte at the end would take the "=" or the line end after it: the line would
        // read as another key, or run into the next one.
        if (EndsInLoneLeadByte(section) || EndsInLoneLeadByte(key) || EndsInLoneLeadByte(value)) return false;
        Write(section, key, value);
        return true;
    }
    std::optional<std::string> buffers[3];
    const auto utf8Section = InUtf8(section, buffers[0]);
    const auto utf8Key = InUtf8(key, buffers[1]);
    const auto utf8Value = InUtf8(value, buffers[2]);
    if (!utf8Section || !utf8Key || !utf8Value) return false;
    Write(*utf8Section, *utf8Key, *utf8Value);
    return true;
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
    // Writes come in runs into one section, so the last one found is tried first.
    const bool sameSection = lastSection_ != NameIndex::kNone && section == lastSectionName_;
    const std::uint32_t sectionHash = sameSection ? 0 : NameHash(section);
    const std::uint32_t id = sameSection ? lastSection_ : FindSection(section, sectionHash);
    if (!sameSection) {
        lastSectionName_.assign(section);
        lastSection_ = id;
    }
    if (id == NameIndex::kNone) {
        EndLastLine();
        const std::uint32_t newId = Checked32(blocks_.size());
        Block& block = blocks_.emplace_back();
        block.made = true;
        block.lines.push_back(Line(block.text.Add({"[", section, "]"}), style_));
        // As a file read back would name it, so that a name with blanks around it is never found.
        block.name = SectionNameOf(block.lines[0].text());
        sections_.Insert(sectionHash, newId);
        lastSection_ = newId;
        changed_ = true;
    }
    Block& block = blocks_[lastSection_];
    if (block.made && key.find('=') == std::string_view::npos) {
        block.lines.push_back(EntryLine(block.text, key, value));
        ++block.pending;
        return;
    }
    // A key with "=" in it cannot be found again from its line, so it is matched at once.
    if (block.made) {
        MatchPendingKeys(block);
        block.keyWithEquals = true;
    }
    TextStore& store = block.made ? block.text : added_;
    std::uint32_t existing = NameIndex::kNone;
    if (block.next < block.lines.size() && block.lines[block.next].indexed &&
        NamesEqual(KeyOf(block.lines[block.next].text()), key)) {
        existing = static_cast<std::uint32_t>(block.next);
    } else {
        const std::uint32_t keyHash = NameHash(key);
        existing = FindKey(block, key, keyHash);
        if (existing == NameIndex::kNone) {
            if (id + 1 == blocks_.size() && block.trailing.empty()) EndLastLine();
            block.lines.push_back(EntryLine(store, key, value));
            IndexKey(block, keyHash, Checked32(block.lines.size() - 1));
            changed_ = true;
            return;
        }
    }
    block.next = std::size_t{existing} + 1;
    SetValue(block.lines[existing], value, store);
}

void IniDocument::SetValue(Line& line, std::string_view value, TextStore& store) {
    const std::string_view current = ValueOf(line.text());
    // A line without "=" has no value at all: the platform's reader gives the caller's default
    // for it, so even an empty value must be written out.
    const bool hasValue = EqualsAt(line.text()) != std::string_view::npos;
    if (hasValue && (current == value || Trim(current, pairs()) == value)) return;
    // The key keeps its first spelling; a line without "=" gains it.
    line.SetText(EntryLine(store, KeyOf(line.text()), value).text());
    changed_ = true;
}

void IniDocument::MatchPendingKeys(Block& block) {
    if (block.keysReleased) RestoreKeys(block);
    if (block.pending == 0) return;
    const std::size_t first = block.lines.size() - block.pending;
    block.keys.Reserve(block.keys.size() + block.pending);
    std::size_t kept = first;
    for (std::size_t i = 0; i < block.pending; ++i) {
        // The same steps as Write for a section that exists; only positions below `kept` are indexed.
        const Line line = block.lines[first + i];
        const std::string_view text = line.text();
        const std::string_view key = text.substr(0, text.find('='));
        const std::string_view value = text.substr(key.size() + 1);
        const std::uint32_t hash = NameHash(key);
        const std::uint32_t existing = FindKey(block, key, hash);
        if (existing == NameIndex::kNone) {
            if (kept != first + i) block.lines[kept] = line;
            IndexKey(block, hash, Checked32(kept++));
            changed_ = true;
            continue;
        }
        SetValue(block.lines[existing], value, block.text);
    }
    block.lines.resize(kept);
    block.pending = 0;
}

void IniDocument::ReleaseKeys(Block& block) {
    if (!block.made || block.keyWithEquals || block.keysReleased) return;
    block.keys = NameIndex{};
    block.keysReleased = true;
}

void IniDocument::RestoreKeys(Block& block) {
    block.keysReleased = false;
    block.keys.Reserve(block.lines.size());
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const std::string_view text = block.lines[i].text();
        if (block.lines[i].indexed) block.keys.Insert(NameHash(text.substr(0, text.find('='))), Checked32(i));
    }
}

void IniDocument::MatchAllPendingKeys() {
    for (Block& block : blocks_) MatchPendingKeys(block);
}

bool IniDocument::changed() {
    MatchAllPendingKeys();
    return changed_;
}

const IniDocument::Line* IniDocument::Find(std::string_view section, std::string_view key) {
    const std::uint32_t id = FindSection(section, NameHash(section));
    if (id == NameIndex::kNone) return nullptr;
    Block& block = blocks_[id];
    MatchPendingKeys(block);
    const std::uint32_t line = FindKey(block, key, NameHash(key));
    return line == NameIndex::kNone ? nullptr : &block.lines[line];
}

std::optional<std::string> IniDocument::ReadString(std::string_view section, std::string_view key) {
    section = QueryName(section);
    key = QueryName(key);
    const Line* line = nullptr;
    if (pairs()) {
        line = Find(section, key);
    } else {
        std::optional<std::string> buffers[2];
        const auto utf8Section = InUtf8(section, buffers[0]);
        const auto utf8Key = InUtf8(key, buffers[1]);
        if (utf8Section && utf8Key) line = Find(*utf8Section, *utf8Key);
    }
    if (line == nullptr) return std::nullopt;
    return std::string(Trim(ValueOf(line->text()), pairs()));
}

void IniDocument::ForEachReadLine(const std::function<void(const ReadLine&)>& visit) const {
    ReadLine read;
    std::size_t next = 1;
    std::vector<std::size_t> headerNumbers(blocks_.size(), 0);
    std::vector<std::size_t> numbers;  // of the current block's lines
    for (std::size_t id = 0; id < blocks_.size(); ++id) {
        const Block& block = blocks_[id];
        bool indexed = false;
        numbers.clear();
        for (const std::vector<Line>* lines : {&block.lines, &block.trailing}) {
            for (std::size_t at = 0; at < lines->size(); ++at) {
                const Line& line = (*lines)[at];
                read = ReadLine{};
                read.kind = line.kind;
                read.number = next;
                read.text = line.text();
                if (lines == &block.lines) numbers.push_back(next);
                // A line that the reader joined to the next still counts the lines it spans.
                for (std::size_t i = 0; i < read.text.size(); ++i) {
                    if (read.text[i] == '\n' || (read.text[i] == '\r' && (i + 1 == read.text.size() || read.text[i + 1] != '\n')))
                        ++next;
                }
                ++next;
                if (line.kind == ReadLine::Kind::Header) {
                    read.name = SectionNameOf(read.text);
                    const std::uint32_t first = FindSection(read.name, NameHash(read.name));
                    read.found = indexed = first == id;
                    headerNumbers[id] = read.number;
                    read.foundNumber = first == NameIndex::kNone ? read.number : headerNumbers[first];
                } else if (line.kind == ReadLine::Kind::Entry || line.kind == ReadLine::Kind::Stray) {
                    read.name = KeyOf(read.text);
                    read.value = Trim(ValueOf(read.text), pairs());
                    read.hasEquals = EqualsAt(read.text) != std::string_view::npos;
                    if (indexed && lines == &block.lines) {
                        // The found key stands before every other of its name in this block.
                        const std::uint32_t first = FindKey(block, read.name, NameHash(read.name));
                        read.found = first == at;
                        read.foundNumber = first == NameIndex::kNone ? read.number : numbers[first];
                    }
                }
                visit(read);
            }
        }
    }
}

template <class Sink, class Prepare>
void IniDocument::EmitLines(Sink&& sink, Prepare&& prepare) {
    constexpr std::string_view kEnds[] = {"", "\n", "\r\n", "\r"};
    if (encoding_ == IniEncoding::Utf8) sink(kUtf8Bom);
    for (Block& block : blocks_) {
        prepare(block);
        for (const std::vector<Line>* lines : {&block.lines, &block.trailing}) {
            for (const Line& line : *lines) {
                sink(line.text());
                sink(kEnds[static_cast<std::size_t>(line.end)]);
            }
        }
    }
}

// The file's bytes, piece by piece; a UTF-16 file's lines are turned back into UTF-16 as they go.
template <class Sink, class Prepare>
void IniDocument::EmitFile(Sink&& sink, Prepare&& prepare) {
    if (encoding_ != IniEncoding::Utf16Le) {
        EmitLines(sink, prepare);
        return;
    }
    sink(kUtf16LeBom);
    std::string units;
    EmitLines(
        [&](std::string_view utf8) {
            units.clear();
            AppendUtf8AsUtf16Le(units, utf8);
            sink(units);
        },
        prepare);
    sink(oddByte_);
}

std::string IniDocument::Bytes() {
    MatchAllPendingKeys();
    std::string out;
    EmitFile([&](std::string_view bytes) { out.append(bytes); }, [](Block&) {});
    return out;
}

std::optional<Failure> IniDocument::Save(const std::string& path) {
    std::optional<Failure> failure = Replace(path);
    lock_.Unlock();
    return failure;
}

std::optional<Failure> IniDocument::Replace(const std::string& path) {
    // A document known to have changed is matched a section at a time as it goes out, each made
    // section's index let go once matched: the sections' indexes are much of a large file's memory.
    if (!changed_) MatchAllPendingKeys();
    if (!changed_) return std::nullopt;
    ReplacingFile file;
    if (!file.Open(path)) return file.failure();
    if (stamp_) file.RequireUnchanged(*stamp_);
    // In pieces, so that a large file is not held twice in memory.
    std::string piece;
    piece.reserve(1 << 17);
    EmitFile(
        [&](std::string_view bytes) {
            piece.append(bytes);
            if (piece.size() >= (1 << 16)) {
                file.Write(piece);
                piece.clear();
            }
        },
        [&](Block& block) {
            MatchPendingKeys(block);
            ReleaseKeys(block);
        });
    if (!file.Write(piece) || !file.Commit()) return file.failure();
    changed_ = false;
    return std::nullopt;
}

}  // namespace colvane
