// --ini-encoding: a new INI file in UTF-16 LE with its byte-order mark, which the wide profile
// functions read on any code page; a merge keeps the existing file's encoding and says so.
#include <gtest/gtest.h>

#include <string>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "platform/Cp949.h"
#include "text/Utf16Text.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::WriteFileBytes;

// Runs the generator on the sample definition and reads back the raw bytes of the INI file, where
// its encoding shows. One test writes the same entries in both encodings and compares them as
// UTF-8; another starts from a file that is already there, whose own encoding must win over the
// option; the last holds command lines that are refused. They share the definition below, so the
// expected bytes depend on the name of its first section.
const std::string kKoreanExample = std::string(COLVANE_SOURCE_DIR) + "/examples/Config.csv";

TEST(CliIniEncoding, ANewFileInUtf16HoldsWhatTheCp949FileHolds) {
    TempFolder folder;
    ASSERT_EQ(RunGen({"--ini", kKoreanExample, folder / "cp949"}).status, 0);
    const auto utf16 = RunGen({"--ini", "--ini-encoding", "utf-16", kKoreanExample, folder / "utf16"});
    ASSERT_EQ(utf16.status, 0) << utf16.err;
    EXPECT_EQ(utf16.err, "");
    const std::string bytes = ReadFileBytes(folder / "utf16.ini");
    // ASSERT, as the checks below cut off these two bytes and would compare shifted text without
    // them.
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(bytes.size() % 2, 0u);
    // The same lines, Korean included, CR LF and all.
    EXPECT_EQ(Utf16LeToUtf8(bytes.substr(2)), *Cp949ToUtf8(ReadFileBytes(folder / "cp949.ini")));
    // "[통신]" first, as UTF-16 LE.
    EXPECT_EQ(bytes.substr(2, 10), std::string("[\0\xB5\xD1\xE0\xC2]\0\r\0", 10));
    // cp949 is what a new file gets without the option.
    ASSERT_EQ(RunGen({"--ini", "--ini-encoding", "cp949", kKoreanExample, folder / "asked"}).status, 0);
    EXPECT_EQ(ReadFileBytes(folder / "asked.ini"), ReadFileBytes(folder / "cp949.ini"));
}

TEST(CliIniEncoding, AMergeKeepsTheFilesEncodingAndWarnsWhenAnotherWasAsked) {
    struct Case {
        const char* existing;
        const char* asked;  // nullptr: the option not given
        const char* warning;  // "": none
    };
    const Case cases[] = {
        {"[Old]\r\nKey=1\r\n", "utf-16", "warning: the INI file is CP949 and stays so; UTF-16 is the encoding of a new file only"},
        {"\xFF\xFE[\0O\0l\0d\0]\0\r\0\n\0", "cp949", "warning: the INI file is UTF-16 and stays so; CP949 is the encoding of a new file only"},
        {"\xFF\xFE[\0O\0l\0d\0]\0\r\0\n\0", "utf-16", ""},
        {"\xFF\xFE[\0O\0l\0d\0]\0\r\0\n\0", nullptr, ""},
        {"[Old]\r\n", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? c.asked : "no option") + " into " + (c.existing[0] == '[' ? "CP949" : "UTF-16"));
        TempFolder folder;
        const std::string existing(c.existing, std::char_traits<char>::length(c.existing) + (c.existing[0] == '[' ? 0 : 1));
        WriteFileBytes(folder / "Config.ini", existing);
        std::vector<std::string> args = {"--ini", kKoreanExample, folder / "Config"};
        // The insertion goes to the front, and a null pointer leaves the option out altogether,
        // which is not the same as asking for cp949.
        if (c.asked) args.insert(args.begin(), {"--ini-encoding", c.asked});
        const auto run = RunGen(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string bytes = ReadFileBytes(folder / "Config.ini");
        // Compares two answers, not two texts: the mark must be there after the run exactly when
        // it was there before.
        EXPECT_EQ(bytes.substr(0, 2) == "\xFF\xFE", existing.substr(0, 2) == "\xFF\xFE");
        EXPECT_EQ(bytes.rfind(existing, 0), 0u) << "the old lines stay first, as they were";
        const std::string warning = folder / "Config.ini" + ": " + c.warning + "\n";
        // The right side is false for a row with an empty warning, so the same line demands the
        // message in some rows and its absence in others.
        EXPECT_EQ(run.err.find(warning) != std::string::npos, *c.warning != '\0') << run.err;
        // Catches a warning in other words, which the search for the exact text would miss in a
        // row that expects none.
        EXPECT_EQ(run.err.find("warning:") != std::string::npos, *c.warning != '\0') << run.err;
    }
}

TEST(CliIniEncoding, TheOptionGoesWithTheIniFileOnly) {
    // The first three rows give a valid encoding to a run that writes no INI file; the last does
    // write one but names an encoding the option doesn't take.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--ini-encoding", "utf-16", "--check", kKoreanExample},
             {"--ini-encoding", "utf-16", "--cpp", kKoreanExample, "out"},
             {"--ini-encoding", "utf-16", "--reference", "-", kKoreanExample},
             {"--ini-encoding", "utf-8", kKoreanExample, "out"}}) {
        const auto run = RunGen(args);
        EXPECT_EQ(run.status, 2) << args[2];
        // The message must name the option, which shows that the refusal is about it and not about
        // another part of the line.
        EXPECT_NE(run.err.find("--ini-encoding"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace colvane
