// What the validation says of integer values in the profile flavours, against the platform's
// own GetPrivateProfileIntA: a value it takes reads as that integer, and a value it reports
// reads as what it names.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "schema/IniValueReading.h"

namespace colvane {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

TEST(ValueReadingProfile, GetPrivateProfileIntReadsWhatTheValidationSays) {
    TempFolder folder;
    const std::string path = folder.path() + "\\Config.ini";
    const char* const values[] = {"42",  "-17",   "+5",   "0",     "007", "12abc",      "3.5",         "0x1F",
                                  "0X1F", "0o17", "0b101", "-0x10", "abc", "-",          "2147483647", "2147483648",
                                  "99999999999", "1e3", "\"7\"", "0x1G", ""};
    const std::string reads = "GetPrivateProfileInt reads it as ";
    const std::string fallsBack = "GetPrivateProfileInt gives the default 777";
    for (const char* value : values) {
        SCOPED_TRACE(value);
        WriteFileBytes(path, std::string("[S]\r\nK=") + value + "\r\n");
        const auto read = static_cast<int>(GetPrivateProfileIntA("S", "K", 777, path.c_str()));
        const auto problem = UnreadValue(TypeGroup::Integer, ClassReading{false, TemplateSet::Classic}, value, "777");
        if (!problem) {
            EXPECT_EQ(read, std::stoi(std::string(value).substr(value[0] == '"' ? 1 : 0)));
        } else if (problem->rfind(reads, 0) == 0) {
            EXPECT_EQ(read, std::stoi(problem->substr(reads.size())));
        } else {
            EXPECT_EQ(problem->rfind(fallsBack, 0), 0u) << *problem;
            EXPECT_EQ(read, 777);
        }
    }
}

}  // namespace
}  // namespace colvane
