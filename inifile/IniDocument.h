#pragma once
// An INI file held as its lines, read the way the Win32 profile functions read it. Lines it
// does not write stay byte-identical; sections and keys are indexed by their folded names, so
// a write costs O(1) on average; saving replaces the file whole or not at all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inifile/TextStore.h"
#include "inisyntax/IniLines.h"
#include "inisyntax/NameIndex.h"
#include "platform/Failure.h"
#include "platform/FileLock.h"
#include "platform/ReplaceTarget.h"

namespace colvane {

// How the file holds its text: CP949 bytes, or UTF-8 or UTF-16 LE after a byte-order mark.
enum class IniEncoding : std::uint8_t { Cp949, Utf8, Utf16Le };

class IniDocument {
public:
    IniDocument() { LoadBytes({}); }
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // A missing file gives an empty document in `newFile`'s encoding; any other failure is
    // returned, a target that is no regular file or is read-only before anything reads it. From
    // here to Save the file's lock is held, so that another run waits rather than merging into
    // the same old bytes.
    Result<void> Load(const std::string& path, IniEncoding newFile = IniEncoding::Cp949);
    // Whether Load found the file (a new one takes the encoding asked for).
    bool found() const { return found_; }
    void LoadBytes(std::string bytes);

    // After a byte-order mark the file is UTF-8 or UTF-16: names and values are written, and
    // names matched, in its encoding. Callers still hand CP949 text to WriteString and ReadString.
    IniEncoding encoding() const { return encoding_; }
    // Names and values are held, and matched, in UTF-8: the file is UTF-8 or UTF-16.
    bool utf8() const { return encoding_ != IniEncoding::Cp949; }

    // Sets key=value in section, creating either as the profile functions would. Names and
    // value are taken as those functions take them: up to a NUL byte, the names trimmed of
    // blanks; the value verbatim. Section "" is the lines before the first header. A key that
    // already holds the value keeps its line as it is. A failure (its cause alone; the caller
    // names the file), with nothing written, when the file is UTF-8 or UTF-16 and a text is not
    // CP949, so it has no such form, or when the file is CP949 and a text ends in a lead byte
    // with no trail byte, which would take the "=" or the line end after it.
    Result<void> WriteString(std::string_view section, std::string_view key, std::string_view value);
    // The value of the first matching key, without its surrounding blanks, as the file holds it.
    // Not const, like changed() and Bytes(): each first matches the writes still pending.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key);

    bool changed();
    std::string Bytes();
    // The file's text: its bytes, but a UTF-16 file's in UTF-8, without the byte-order mark (as
    // iconv -f UTF-16 -t UTF-8 renders it), for a diff a terminal and patch can read.
    std::string Text();
    // Writes through a temporary file renamed over `path`; does nothing while unchanged. After
    // Load, fails and leaves the file alone when another program changed it since the read.
    // Lets go of the lock.
    Result<void> Save(const std::string& path);
    // The hard links of the file loaded: more than one means that saving splits them, since the
    // file is replaced by a new one.
    std::uint64_t links() const { return stamp_ ? stamp_->links : 0; }

    // One line as the reader takes it. Names and values are views into the line's text.
    struct ReadLine {
        enum class Kind : std::uint8_t { Other, Header, Entry, Stray };  // Stray: text before any header
        Kind kind = Kind::Other;
        std::size_t number = 0;      // 1-based
        std::string_view text;       // without its line end
        std::string_view name;       // the section of a header, the key of an entry or stray line
        std::string_view value;      // an entry's value without its surrounding blanks
        bool hasEquals = false;      // an entry line holds "="
        bool found = false;          // the header or entry (stray lines too) the reader finds for its name
        std::size_t foundNumber = 0;  // a header or an entry of the found section: the line found for its name
    };
    // Names compared as the reader compares them, for callers that index names of their own.
    std::uint32_t NameHashOf(std::string_view name) const { return NameHash(name); }
    bool SameName(std::string_view a, std::string_view b) const { return NamesEqual(a, b); }

    // Every line of the file as loaded, in file order; only before any write.
    void ForEachReadLine(const std::function<void(const ReadLine&)>& visit) const;

private:
    using LineEnd = IniLineEnd;
    // 16 bytes: a large file has millions of lines.
    struct Line {
        Line() = default;
        Line(std::string_view bytes, LineEnd lineEnd) : end(lineEnd) { SetText(bytes); }
        std::string_view text() const { return {data, size}; }
        void SetText(std::string_view bytes);

        const char* data = nullptr;  // in text_, added_ or its block's text, without the line end
        std::uint32_t size = 0;
        LineEnd end = LineEnd::None;
        ReadLine::Kind kind = ReadLine::Kind::Other;  // in the padding: the line stays 16 bytes
        bool indexed = false;  // the key index holds this line: the first of its key
    };
    // A header and the lines up to the next one; the first block holds the lines before any
    // header and has no header line. A new key goes at the end of `lines`: straight after the
    // last entry, ahead of the comments and blank lines that follow it.
    struct Block {
        std::string_view name;       // the header's section name, in its line's bytes
        std::vector<Line> lines;     // the header up to the last entry
        std::vector<Line> trailing;  // the comments and blank lines after it
        NameIndex keys;              // entry lines, the first of equal keys
        // The line after the last key a write found. Writes into a file made from the same
        // definition come in the file's order, so trying this line first walks the lines
        // instead of taking a cache miss in the index for each.
        std::size_t next = 0;
        // A section this document made holds only written lines, all ending alike, so a write
        // into it is appended as it comes and matched later, by MatchPendingKeys, one section at a time:
        // one index in cache at a time instead of a cache miss per write across all of them.
        // Its own bytes, so that saving reads each such section's lines in one run.
        bool made = false;
        // The last `pending` lines, not yet matched against the keys before them. Their keys
        // hold no "=", so each line's first "=" ends its key: the key is found again, not kept.
        std::size_t pending = 0;
        // A made section's key index is let go once the section is saved and rebuilt from its
        // lines when it is next matched, so that a save holds one such index at a time. Not for
        // a section with a key holding "=", whose index was built from the key as written.
        bool keysReleased = false;
        bool keyWithEquals = false;
        TextStore text;  // a made section's lines
    };

    // CP949 pairs matter only in a file without a byte-order mark.
    bool pairs() const { return encoding_ == IniEncoding::Cp949; }
    IniLineRules rules() const { return IniLineRules(pairs()); }
    std::string_view KeyOf(std::string_view line) const;
    std::size_t EqualsAt(std::string_view line) const;
    std::string_view ValueOf(std::string_view line) const;
    std::string_view SectionNameOf(std::string_view header) const;

    // Names and values already in the file's encoding.
    void Write(std::string_view section, std::string_view key, std::string_view value);
    // An entry line that matched: it takes value, its new text from store, unless it holds it.
    void SetValue(Line& line, std::string_view value, TextStore& store);
    const Line* Find(std::string_view section, std::string_view key);
    // Gives each pending write the effect Write would have given it at once.
    void MatchPendingKeys(Block& block);
    void MatchAllPendingKeys();
    void ReleaseKeys(Block& block);
    void RestoreKeys(Block& block);
    std::uint32_t FindSection(std::string_view name, std::uint32_t hash) const;
    std::uint32_t FindKey(const Block& block, std::string_view key, std::uint32_t hash) const;
    static void IndexKey(Block& block, std::uint32_t hash, std::uint32_t line);
    std::uint32_t NameHash(std::string_view name) const;
    bool NamesEqual(std::string_view a, std::string_view b) const;
    void Parse(std::string_view text);
    Result<void> Replace(const std::string& path);
    // A block read whole gives back the room its index grew into: a large file's index is
    // much of the document's memory.
    static void Fit(Block& block);
    void EndLastLine();
    Line EntryLine(TextStore& store, std::string_view key, std::string_view value);
    // Every line in order; prepare(block) runs before a block's lines go to the sink.
    template <class Sink, class Prepare>
    void EmitLines(Sink&& sink, Prepare&& prepare);
    template <class Sink, class Prepare>
    void EmitFile(Sink&& sink, Prepare&& prepare);

    std::string text_;   // the bytes as loaded (a UTF-16 file's in UTF-8)
    TextStore added_;    // the lines written since
    std::vector<Block> blocks_;
    NameIndex sections_;  // blocks, the first section of equal names
    std::string lastSectionName_;                // as the last write named it
    std::uint32_t lastSection_ = NameIndex::kNone;  // its block, kNone while none or missing
    IniEncoding encoding_ = IniEncoding::Cp949;
    std::string oddByte_;  // a UTF-16 file's odd last byte, kept as it stands
    LineEnd style_ = LineEnd::CrLf;  // for the lines the document gains
    bool changed_ = false;
    FileLock lock_;
    std::optional<FileStamp> stamp_;  // the file as Load found it
    bool found_ = false;
};

}  // namespace colvane
