// The INI files other programs wrote (tests/golden/ini_others/) read through the platform's own
// reader, GetPrivateProfileStringA under code page 949, before and after the definition
// --from-ini infers from each is merged back, with the companions and without: every key the
// file held reads the same afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "definition/Definition.h"
#include "inifile/IniDocument.h"
#include "inifile/IniFileWriter.h"
#include "schema/DefinitionFromIni.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

const char* const kFiles[] = {"bare_words",    "continuation", "hash_lines", "before_header",    "comments_above",
                              "utf8_no_bom",   "utf8_bom",     "utf16",      "lead_byte_end",    "lead_byte_end_lf",
                              "desktop",       "no_final_line_end"};

// The names in a list of NUL-ended strings that ends in an empty one.
std::vector<std::string> Names(const std::vector<char>& buffer, DWORD length) {
    std::vector<std::string> names;
    for (DWORD at = 0; at < length && buffer[at] != '\0';) {
        const std::string name(&buffer[at]);
        names.push_back(name);
        at += static_cast<DWORD>(name.size()) + 1;
    }
    return names;
}

// Every section and key the reader lists, the lines before the first header as section "",
// with the value it reads for each.
std::map<std::pair<std::string, std::string>, std::string> ProfileKeys(const std::string& file) {
    std::vector<char> buffer(1 << 16);
    const auto size = static_cast<DWORD>(buffer.size());
    std::vector<std::string> sections = Names(buffer, GetPrivateProfileSectionNamesA(buffer.data(), size, file.c_str()));
    sections.insert(sections.begin(), "");
    std::map<std::pair<std::string, std::string>, std::string> keys;
    for (const std::string& section : sections) {
        const DWORD listed = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(), size, file.c_str());
        for (const std::string& key : Names(buffer, listed)) {
            char value[4096];
            const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "\x01(default)", value,
                                                          sizeof value, file.c_str());
            keys.emplace(std::pair{section, key}, std::string(value, length));
        }
    }
    return keys;
}

TEST(IniOthersProfile, EveryKeyReadsTheSameAfterTheMerge) {
    ASSERT_EQ(GetACP(), 949u) << "CP949 names need the ANSI code page 949 (LANG=ko_KR.UTF-8)";
    testing::TempFolder folder;
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFileBytes(testing::TestDataPath(std::string("golden/ini_others/") + name + ".ini"));
        const std::string original = folder / (std::string(name) + ".ini");
        WriteFileBytes(original, bytes);
        IniDocument document;
        document.LoadBytes(bytes);
        const InferredDefinition inferred = DefinitionFromIni(document, ClassReading{});
        const Result<Definition> read = Definition::FromBytes(inferred.csv, std::string(name) + ".csv");
        ASSERT_TRUE(testing::Done(read));
        const Definition& definition = *read;

        const auto before = ProfileKeys(original);
        EXPECT_FALSE(before.empty());
        // The reader lists and reads the keys before the first header as section "".
        if (std::string(name) == "before_header") {
            EXPECT_EQ(before.count({"", "Version"}), 1u);
            EXPECT_EQ(before.count({"", "Language"}), 1u);
        }
        for (const Companions companions : {Companions::Written, Companions::Left}) {
            const bool written = companions == Companions::Written;
            SCOPED_TRACE(written ? "with companions" : "without companions");
            // A file name of its own: the reader caches what it read by name.
            IniJob job;
            job.iniFile = folder / (std::string(name) + (written ? "-with.ini" : "-without.ini"));
            job.companions = companions;
            WriteFileBytes(job.iniFile, bytes);
            ASSERT_TRUE(testing::Done(WriteIniFile(job, definition)));
            if (!written) {
                EXPECT_EQ(ReadFileBytes(job.iniFile), bytes);
            }
            const auto after = ProfileKeys(job.iniFile);
            for (const auto& [key, value] : before) {
                SCOPED_TRACE("[" + testing::Visible(key.first) + "] " + testing::Visible(key.second));
                const auto found = after.find(key);
                ASSERT_NE(found, after.end());
                EXPECT_EQ(testing::Visible(found->second), testing::Visible(value));
            }
        }
    }
}

}  // namespace
}  // namespace colvane
