// INI files other programs wrote (tests/golden/ini_others/, each beside the definition that
// --from-ini must give for it, written by hand): the definition passes the strict check, merges
// back without companions leaving the file byte for byte, and with them only adds the companion
// sections after the file's own lines, where every key of the file reads as before.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"
#include "inifile/IniDocument.h"
#include "inisyntax/IniLines.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

// What each file shows.
const char* const kFiles[] = {
    "bare_words",         // skip-grant-tables, quick, "indent: auto", "}": keys without a value
    "continuation",       // indented continuation lines under "deps ="
    "hash_lines",         // "#" lines, which the reader takes as keys
    "before_header",      // keys before the first header: section ""
    "comments_above",     // ";" lines right above an entry, a comma among them
    "utf8_no_bom",        // UTF-8 without a byte-order mark: only its ASCII entries can be carried
    "utf8_bom",           // UTF-8 with its byte-order mark
    "utf16",              // UTF-16 LE
    "lead_byte_end",      // CP949, the last line ends in a lone lead byte, CR LF
    "lead_byte_end_lf",   // the same with LF
    "desktop",            // quoted values, commas in values, a repeated key and section
    "no_final_line_end",  // blanks around "=", a lone CR, no line end at the end
};

// Every key the platform's reader finds (the first of equal ones), with its value as it stands.
std::map<std::pair<std::string, std::string>, std::string> KeysRead(std::string bytes) {
    IniDocument document;
    document.LoadBytes(std::move(bytes));
    std::map<std::pair<std::string, std::string>, std::string> keys;
    std::string section;
    document.ForEachReadLine([&](const IniDocument::ReadLine& line) {
        using Kind = IniDocument::ReadLine::Kind;
        if (line.kind == Kind::Header) section = line.found ? std::string(line.name) : std::string("\x01 not found");
        if ((line.kind == Kind::Entry || line.kind == Kind::Stray) && line.found)
            keys[{section, std::string(line.name)}] = std::string(line.value) + (line.hasEquals ? "" : " (no =)");
    });
    return keys;
}

class IniOthers : public ::testing::TestWithParam<const char*> {
protected:
    std::string Fixture(const char* extension) const {
        return ReadFileBytes(TestDataPath(std::string("golden/ini_others/") + GetParam() + extension));
    }
    TempFolder folder;
};

TEST_P(IniOthers, InferredMergesBackWithoutHarm) {
    const std::string original = Fixture(".ini");
    const std::string ini = folder / "File.ini";
    const std::string csv = folder / "File.csv";
    const std::string base = folder / "File";
    WriteFileBytes(ini, original);

    const auto inferred = RunGen({"--from-ini", "-o", csv, ini});
    ASSERT_EQ(inferred.status, 0) << inferred.err;
    EXPECT_TRUE(testing::BytesEqual(Fixture(".csv"), ReadFileBytes(csv)));
    const auto check = RunGen({"--check", "--strict", "--templates", "mended", csv});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "");

    // Without companions: nothing to change, and nothing changes.
    const auto dry = RunGen({"--ini", "--dry-run", "--no-companions", "--class", "File", csv, base});
    EXPECT_EQ(dry.status, 0) << dry.out << dry.err;
    EXPECT_EQ(dry.out, "");
    const auto merged = RunGen({"--ini", "--no-companions", "--class", "File", csv, base});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_TRUE(testing::BytesEqual(original, ReadFileBytes(ini)));
    const auto validated = RunGen({"--validate", "--no-companions", csv, ini});
    EXPECT_EQ(validated.status, 0) << validated.err;

    // With them: the file's own bytes first, then the companions; every key reads as before.
    const auto companions = RunGen({"--ini", "--class", "File", csv, base});
    ASSERT_EQ(companions.status, 0) << companions.err;
    const std::string withCompanions = ReadFileBytes(ini);
    EXPECT_EQ(withCompanions.substr(0, original.size()), original);
    EXPECT_GT(withCompanions.size(), original.size());
    const auto before = KeysRead(original);
    const auto after = KeysRead(withCompanions);
    // A lone lead byte at the very end takes the first byte of the line end the merge adds, as
    // the reader takes a line end after a lead byte anywhere; the LF or CR LF still ends the line.
    const bool leadAtEnd = EndsInLoneLeadByte(original);
    const std::string taken = withCompanions.substr(original.size(), 1);
    for (const auto& [key, value] : before) {
        SCOPED_TRACE("[" + key.first + "] " + key.second);
        const auto found = after.find(key);
        ASSERT_NE(found, after.end());
        const bool last = leadAtEnd && original.size() >= value.size() &&
                          original.compare(original.size() - value.size(), value.size(), value) == 0;
        EXPECT_EQ(found->second, last ? value + taken : value);
    }
    const auto again = RunGen({"--ini", "--dry-run", "--class", "File", csv, base});
    EXPECT_EQ(again.status, 0) << again.out;
    const auto validatedWith = RunGen({"--validate", csv, ini});
    EXPECT_EQ(validatedWith.status, 0) << validatedWith.err;
}

INSTANTIATE_TEST_SUITE_P(Files, IniOthers, ::testing::ValuesIn(kFiles));

// What --from-ini says about the lines it cannot carry: once for each kind, at the first line.
TEST(IniOthersNotes, EachKindLeftOutIsSaidOnce) {
    const struct {
        const char* file;
        std::vector<std::string> notes;  // the start of each line on standard error
    } cases[] = {
        {"bare_words", {":7: warning: 4 lines hold no \"=\" (the first here): the reader takes each as a key without a value"}},
        {"continuation",
         {":2: warning: key 'envlist': the value holds a comma", ":6: warning: 2 lines hold no \"=\" (the first here)"}},
        {"utf8_no_bom",
         {":1: warning: the file is UTF-8 without a byte-order mark, which the profile functions read in the system's "
          "code page (CP949 on a Korean Windows): its names and values outside ASCII read as other text there, so the 2 "
          "entries that hold such text were left out of the definition"}},
        {"comments_above", {":10: warning: 1 comment above an entry held what a definition cell cannot (the first here)"}},
        {"utf16", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string ini = TestDataPath(std::string("golden/ini_others/") + c.file + ".ini");
        const auto run = RunGen({"--from-ini", ini});
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < run.err.size();) {
            const std::size_t end = run.err.find('\n', at);
            lines.push_back(run.err.substr(at, end - at));
            at = end == std::string::npos ? run.err.size() : end + 1;
        }
        ASSERT_EQ(lines.size(), c.notes.size()) << run.err;
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(ini + c.notes[i], 0), 0u) << lines[i];
    }
}

// A dry run into a UTF-16 file shows its text in UTF-8 under a line that says so; patch applies
// the diff to the UTF-8 rendering and gives the merged file's.
TEST(IniOthersUtf16, TheDryRunIsReadableAndPatchGivesTheMergedText) {
#ifdef _WIN32
    GTEST_SKIP() << "runs the Linux patch and iconv programs";
#endif
    TempFolder folder;
    const std::string ini = folder / "File.ini";
    const std::string csv = folder / "File.csv";
    WriteFileBytes(ini, ReadFileBytes(TestDataPath("golden/ini_others/utf16.ini")));
    WriteFileBytes(csv, ReadFileBytes(TestDataPath("golden/ini_others/utf16.csv")));
    const auto dry = RunGen({"--ini", "--dry-run", "--class", "File", csv, folder / "File"});
    ASSERT_EQ(dry.status, 1) << dry.err;
    const std::string header = ini + " is UTF-16: this diff is of its text in UTF-8, as iconv -f UTF-16 -t UTF-8 gives it\n";
    ASSERT_EQ(dry.out.substr(0, header.size()), header);
    // UTF-8 from the header on: " 설정=켜짐" a line of context.
    EXPECT_NE(dry.out.find("--- " + ini + "\n+++ " + ini + "\n@@ "), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("\n \xEC\x84\xA4\xEC\xA0\x95=\xEC\xBC\x9C\xEC\xA7\x90\r\n"), std::string::npos) << dry.out;

    const auto render = [&](const std::string& from, const std::string& to) {
        const auto run = testing::RunProgram("/usr/bin/iconv", {"-f", "UTF-16", "-t", "UTF-8", "-o", to, from});
        ASSERT_EQ(run.status, 0) << run.err;
    };
    const std::string text = folder / "text.ini";
    render(ini, text);
    WriteFileBytes(folder / "change.diff", dry.out);
    const auto patched = testing::RunProgram("/usr/bin/patch", {"-s", "--binary", text, folder / "change.diff"});
    ASSERT_EQ(patched.status, 0) << patched.out << patched.err;

    const auto merged = RunGen({"--ini", "--class", "File", csv, folder / "File"});
    ASSERT_EQ(merged.status, 0) << merged.err;
    const std::string mergedText = folder / "merged.ini";
    render(ini, mergedText);
    EXPECT_TRUE(testing::BytesEqual(ReadFileBytes(mergedText), ReadFileBytes(text)));
    EXPECT_EQ(ReadFileBytes(ini).substr(0, 2), "\xFF\xFE");
}

// A new file without companions holds the entries alone, as the profile functions write them.
// (The runs that refuse the option are in the parse table of cli_options_test.cpp.)
TEST(NoCompanions, ANewFileHoldsTheEntriesAlone) {
    TempFolder folder;
    const std::string csv = folder / "Config.csv";
    WriteFileBytes(csv, ReadFileBytes(TestDataPath("golden/ini_worked_example/definition.csv")));
    const auto run = RunGen({"--ini", "--no-companions", csv, folder / "Config"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(folder / "Config.ini"),
              "[Serial]\r\nPort=3\r\nBaud_0=9600\r\nBaud_1=9600\r\n"
              "[Grid]\r\nCell_0_0=0.5\r\nCell_0_1=0.5\r\nCell_1_0=0.5\r\nCell_1_1=0.5\r\n");
}

}  // namespace
}  // namespace colvane
