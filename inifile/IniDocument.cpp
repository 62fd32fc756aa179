#include "inifile/IniDocument.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "definition/TextEncoding.h"
#include "inifile/TargetLock.h"
#include "inisyntax/IniReadLines.h"
#include "inisyntax/IniNames.h"
#include "platform/Cp949.h"
#include "platform/ReplaceTarget.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"
#include "text/Utf16Text.h"

namespace colvane {

namespace {

// Line counts and lengths are held in 32 bits; the index keeps its all-ones value for none.
std::uint32_t Checked32(std::size_t value) {
    if (value >= NameIndex::kNone) throw std::length_error("INI file too large");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string_view IniDocument::KeyOf(std::string_view line) const { return rules().KeyOf(line); }
std::size_t IniDocument::EqualsAt(std::string_view line) const { return rules().EqualsAt(line); }
std::string_view IniDocument::ValueOf(std::string_view line) const { return rules().ValueOf(line); }
std::string_view IniDocument::SectionNameOf(std::string_view header) const { return rules().SectionNameOf(header); }

void IniDocument::Line::SetText(std::string_view bytes) {
    data = bytes.data();
    size = Checked32(bytes.size());
}

std::uint32_t IniDocument::NameHash(std::string_view name) const { return rules().NameHash(name); }

bool IniDocument::NamesEqual(std::string_view a, std::string_view b) const { return rules().NamesEqual(a, b); }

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

Result<void> IniDocument::Load(const std::string& path, IniEncoding newFile, Purpose purpose) {
    if (purpose == Purpose::Merge) {
        FileStamp before;
        if (Result<void> locked = LockTarget(path, lock_, before); !locked) return locked;
        stamp_ = before;
    } else {
        // Before any read: a FIFO or a device would hang or never end.
        if (KindOfPath(path) == PathKind::Other)
            return Failure{.file = path, .cause = "not a regular file", .kind = FailureKind::Open};
        // Taken before the read, so that a change made during it counts as a change.
        stamp_ = StampOf(path);
    }
    Result<std::string> file = ReadWholeFile(path);
    if (!file && !file.failure().missing) return std::move(file).failure();
    const FileStamp stamp = stamp_.value();
    found_ = static_cast<bool>(file);
    // A new file starts with its byte-order mark. Built in one step: assigning the mark to an
    // empty string draws a false -Wmaybe-uninitialized from GCC 12 at -O3.
    const std::string_view mark = newFile == IniEncoding::Utf16Le ? std::string_view(kUtf16LeBom)
                                  : newFile == IniEncoding::Utf8  ? std::string_view(kUtf8Bom)
                                                                  : std::string_view();
    LoadBytes(file ? std::move(*file) : std::string(mark));
    stamp_ = stamp;
    return {};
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

void IniDocument::Parse(std::string_view text) {
    // The lines before the first header: the section "" for the platform's reader and writer.
    blocks_.emplace_back();
    sections_.Insert(NameHash({}), 0);
    bool styleFound = false;
    bool indexed = true;  // the current block is the first section of its name
    const IniLineRules rules = this->rules();
    IniLineSplitter splitter(text, rules);
    for (IniLine read; splitter.Next(read);) {
        Line line(read.text, read.end);
        // A lone CR is no style to follow: the gained lines take the file's first LF or CR LF.
        if (!styleFound && read.end != LineEnd::Cr && read.end != LineEnd::None) {
            style_ = read.end;
            styleFound = true;
        }
        const std::string_view content = read.text;
        const IniLineKind kind = rules.KindOf(content);
        if (kind == IniLineKind::Header) {
            const std::string_view name = SectionNameOf(content);
            const std::uint32_t hash = NameHash(name);
            indexed = FindSection(name, hash) == NameIndex::kNone;
            const std::uint32_t id = Checked32(blocks_.size());
            Fit(blocks_.back());
            blocks_.emplace_back().name = name;
            if (indexed) sections_.Insert(hash, id);
            line.kind = ReadLine::Kind::Header;
        } else if (kind == IniLineKind::Entry) {
            // Before the first header an entry is one of section "", which the tools still call stray.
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
    // A lead byte at the very end takes the first byte of the line end added after it: of a
    // CR LF the CR, and the LF still ends the line, as the reader joins such a line anywhere in
    // the file. An LF alone would be taken and the next line run on: it gets an LF to take first.
    if (last.end == LineEnd::None && style_ == LineEnd::Lf && pairs() && EndsInLoneLeadByte(last.text()))
        last.SetText(added_.Add({last.text(), "\n"}));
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

Result<void> IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    section = rules().QueryName(section);
    key = rules().QueryName(key);
    value = UpToNul(value);
    const auto refused = [](const char* cause) { return Failure{.file = {}, .cause = cause, .kind = FailureKind::Write}; };
    if (pairs()) {
        // A lead byte at the end would take the "=" or the line end after it: the line would
        // read as another key, or run into the next one.
        if (EndsInLoneLeadByte(section) || EndsInLoneLeadByte(key) || EndsInLoneLeadByte(value)) {
            return refused("a name or value ends in a CP949 lead byte without its trail byte, which would take the "
                           "line end after it and join the next line");
        }
        Write(section, key, value);
        return {};
    }
    std::optional<std::string> buffers[3];
    const auto utf8Section = InUtf8(section, buffers[0]);
    const auto utf8Key = InUtf8(key, buffers[1]);
    const auto utf8Value = InUtf8(value, buffers[2]);
    if (!utf8Section || !utf8Key || !utf8Value) {
        return refused(encoding_ == IniEncoding::Utf8 ? "a name or value is not CP949 text, so it has no UTF-8 form"
                                                      : "a name or value is not CP949 text, so it has no UTF-16 form");
    }
    Write(*utf8Section, *utf8Key, *utf8Value);
    return {};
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
    if (hasValue && (current == value || rules().Trim(current) == value)) return;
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
    section = rules().QueryName(section);
    key = rules().QueryName(key);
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
    return std::string(rules().Trim(ValueOf(line->text())));
}

void IniDocument::ForEachReadLine(const std::function<void(const ReadLine&)>& visit) const {
    // The text as loaded, past a UTF-8 byte-order mark (a UTF-16 file's is held as UTF-8 without it).
    const std::string_view text = std::string_view(text_).substr(encoding_ == IniEncoding::Utf8 ? kUtf8Bom.size() : 0);
    IniReadLines(rules()).Lines(text, true, visit);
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

std::string IniDocument::Text() {
    if (encoding_ != IniEncoding::Utf16Le) return Bytes();
    MatchAllPendingKeys();
    std::string out;
    EmitLines([&](std::string_view bytes) { out.append(bytes); }, [](Block&) {});
    return out;
}

Result<void> IniDocument::Save(const std::string& path) {
    Result<void> replaced = Replace(path);
    lock_.Unlock();
    return replaced;
}

Result<void> IniDocument::Replace(const std::string& path) {
    // A document known to have changed is matched a section at a time as it goes out, each made
    // section's index let go once matched: the sections' indexes are much of a large file's memory.
    if (!changed_) MatchAllPendingKeys();
    if (!changed_) return {};
    ReplacingFile file;
    if (Result<void> opened = file.Open(path); !opened) return opened;
    if (stamp_) file.RequireUnchanged(*stamp_);
    // In pieces, so that a large file is not held twice in memory.
    std::string piece;
    piece.reserve(1 << 17);
    EmitFile(
        [&](std::string_view bytes) {
            piece.append(bytes);
            if (piece.size() >= (1 << 16)) {
                // A failure is kept by the file and given again by the last write.
                static_cast<void>(file.Write(piece));
                piece.clear();
            }
        },
        [&](Block& block) {
            MatchPendingKeys(block);
            ReleaseKeys(block);
        });
    if (Result<void> written = file.Write(piece); !written) return written;
    if (Result<void> committed = file.Commit(); !committed) return committed;
    changed_ = false;
    return {};
}

}  // namespace colvane
