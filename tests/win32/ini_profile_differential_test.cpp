// Our INI storage against the platform's own profile functions: seeded random existing files
// and write sequences, applied once with IniDocument and once with WritePrivateProfileStringA on
// a copy; then every entry read back through GetPrivateProfileStringA must agree.
//
// Wine's profile code is the one we can run. Where it is known to differ from Windows, only
// what both agree on is compared: Wine rewrites the whole file on every write (it drops blank
// lines, respaces "key = value", writes CR LF everywhere and drops notes after headers), where
// Windows edits the file in place, so the bytes of an existing file are not compared; the values
// a reader gets are. A file created new is "[S]\r\nK=V\r\n" on both, so it is compared bytewise.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "inifile/IniDocument.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Shapes of an existing file where a reader that splits lines or headers another way would
// see other values than the platform's reader; each can be switched off to find a fault.
struct PlatformReaderShapes {
    // "PORT" without "=": a key, which hides a later PORT line. Wine's reader gives the caller's
    // default for it; what Windows gives is not documented, so the writes below make it "PORT=".
    bool bareKeyLines = true;
    bool headerWithoutBracket = true;   // "[Sec" is no header
    bool headerWithTwoBrackets = true;  // "[A]x]" names section "A]x"
    bool loneCr = true;                 // a CR alone ends a line
    bool utf8Bom = true;                // a file that starts with a UTF-8 byte-order mark is UTF-8
    bool utf16Bom = true;               // one that starts with FF FE is UTF-16 LE, and stays so
    bool controlBlanks = true;          // \v, \f and 0x1A are blanks around names, values and headers
    bool loneLeadByte = true;           // a CP949 lead byte before a line end takes the line end
    bool nulInKey = true;               // a name ends at a NUL byte
    bool linesBeforeHeader = true;      // entries before the first header: the section ""
};
constexpr PlatformReaderShapes kPlatformReaderShapes{};

constexpr int kSequences = 1000;

// Names with case variants, CP949 names (one whose trail bytes are ASCII letters, which must
// never be folded), and names that only the written sequences bring.
// "" is the lines before the first header; " Port\t" is trimmed by both writers.
const std::vector<std::string> kSections = {"Serial", "SERIAL", "serial", "Grid", "\xBC\xB3\xC1\xA4",
                                            "\x81\x61\x81\x41", "\x81\x41\x81\x61", "New Section", "Empty", ""};
const std::vector<std::string> kKeys = {"Port", "PORT", "port", "Baud", "Cell_0_1", "\xC6\xF7\xC6\xAE",
                                        "\x81\x61", "\x81\x41", "Delay", "Name With Space", " Port\t"};
// The platform's blanks besides space and tab.
const std::vector<std::string> kControlBlanks = {"\v", "\f", "\x1A", " \v"};
const std::vector<std::string> kValues = {"1", "9600", "0.5", "a value with spaces", "\xB0\xAA \xC0\xBA", "", "x=y",
                                          "trailing dot."};

std::string Trimmed(const std::string& name) {
    const std::size_t begin = name.find_first_not_of(" \t");
    return begin == std::string::npos ? std::string() : name.substr(begin, name.find_last_not_of(" \t") + 1 - begin);
}

// CP949 text in UTF-16, or nothing when it is not valid CP949.
std::optional<std::wstring> Wide(const std::string& cp949) {
    if (cp949.empty()) return std::wstring();
    const int size = static_cast<int>(cp949.size());
    const int length = MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, cp949.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, cp949.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }

    // An existing file: sections of entries, comments and blank lines, "key = value" spacing,
    // LF and CR LF lines, sometimes no final line end. `entries` gets every (section, key) in it.
    std::string ExistingFile(std::set<std::pair<std::string, std::string>>& entries) {
        std::string text;
        const auto end = [&] { text += Chance(50) ? "\r\n" : "\n"; };
        const int bom = Below(100);
        const auto blank = [&] { return kPlatformReaderShapes.controlBlanks && Chance(15) ? Pick(kControlBlanks) : ""; };
        if (Chance(30)) {
            text += "; written by hand";
            end();
        }
        if (kPlatformReaderShapes.linesBeforeHeader && Chance(30)) {
            const std::string& key = Pick(kKeys);
            text += key + "=" + Pick(kValues);
            end();
            entries.emplace("", key);
        }
        const int sections = Below(4);
        for (int s = 0; s < sections; ++s) {
            std::string section = Pick(kSections);
            if (section.empty()) section = "Serial";
            text += blank() + (Chance(20) ? " [" + section + "]" : "[" + section + "]") + blank();
            if (Chance(15)) text += " ; note";
            end();
            const int lines = Below(5);
            for (int l = 0; l < lines; ++l) {
                const int kind = Below(10);
                if (kind == 0) {
                    end();
                } else if (kind == 1) {
                    text += "; comment " + std::to_string(l);
                    end();
                } else {
                    const std::string& key = Pick(kKeys);
                    text += blank() + key + blank() + (Chance(30) ? " = " : "=") + blank() + Pick(kValues) + blank();
                    end();
                    entries.emplace(section, key);
                }
            }
            // Wine saves such a name cut at its NUL, so one that ends in blanks before it would
            // read otherwise after Wine's rewrite; Windows edits the file in place.
            if (kPlatformReaderShapes.nulInKey && Chance(10)) {
                const std::string key = Trimmed(Pick(kKeys));
                text += key + std::string(1, '\0') + "tail=" + Pick(kValues);
                end();
                entries.emplace(section, key);
            }
            if (kPlatformReaderShapes.loneLeadByte && Chance(10)) {
                text += Pick(kKeys) + "=\xB0";
                end();
            }
            if (kPlatformReaderShapes.bareKeyLines && Chance(20)) {
                text += Pick(kKeys);
                end();
            }
            if (kPlatformReaderShapes.loneCr && Chance(20)) text += "; note\r" + Pick(kKeys) + "=1\n";
            if (kPlatformReaderShapes.headerWithoutBracket && Chance(10)) {
                text += "[" + Pick(kSections);
                end();
            }
            if (kPlatformReaderShapes.headerWithTwoBrackets && Chance(10)) {
                text += "[" + Pick(kSections) + "]x]";
                end();
            }
        }
        // No final line end: the next line written must not run into the last one.
        while (Chance(30) && !text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // A file with a byte-order mark holds its names and values in UTF-8 or UTF-16, as an
        // editor saves it; text that CP949 cannot read stays a CP949 file.
        if (kPlatformReaderShapes.utf8Bom && bom < 10) {
            if (const std::optional<std::wstring> wide = Wide(text)) text = "\xEF\xBB\xBF" + Narrow(*wide, CP_UTF8);
        } else if (kPlatformReaderShapes.utf16Bom && bom < 20) {
            if (const std::optional<std::wstring> wide = Wide(text)) {
                text = "\xFF\xFE" + std::string(reinterpret_cast<const char*>(wide->data()), wide->size() * 2);
            }
        }
        return text;
    }

private:
    std::mt19937 random_;
};

struct Write {
    std::string section, key, value;
};

std::string WritesText(const std::vector<Write>& writes) {
    std::string text;
    for (const Write& w : writes) {
        text += "[" + testing::Visible(w.section) + "] " + testing::Visible(w.key) + "=" + testing::Visible(w.value) + "\n";
    }
    return text;
}

std::string ProfileValue(const std::string& file, const std::string& section, const std::string& key) {
    char buffer[4096];
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "\x01(none)", buffer, sizeof buffer,
                                                  file.c_str());
    return std::string(buffer, length);
}

TEST(IniProfileDifferential, EveryValueReadsBackTheSameThroughTheProfileReader) {
    ASSERT_EQ(GetACP(), 949u) << "CP949 names need the ANSI code page 949 (LANG=ko_KR.UTF-8)";
    testing::TempFolder folder;
    int created = 0;
    for (int seed = 1; seed <= kSequences; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator generate(static_cast<unsigned>(seed));
        std::set<std::pair<std::string, std::string>> entries;
        const bool fresh = generate.Chance(20);
        const std::string existing = fresh ? std::string() : generate.ExistingFile(entries);
        std::vector<Write> writes;
        const int count = 1 + generate.Below(8);
        for (int w = 0; w < count; ++w) {
            writes.push_back({generate.Pick(kSections), generate.Pick(kKeys), generate.Pick(kValues)});
            entries.emplace(writes.back().section, writes.back().key);
        }
        // One name per run: the platform's reader keeps recently read files cached.
        const std::string ours = folder / ("ours" + std::to_string(seed) + ".ini");
        const std::string theirs = folder / ("theirs" + std::to_string(seed) + ".ini");
        if (!fresh) {
            WriteFileBytes(ours, existing);
            WriteFileBytes(theirs, existing);
        }

        IniDocument document;
        ASSERT_TRUE(testing::Done(document.Load(ours)));
        for (const Write& w : writes) EXPECT_TRUE(testing::Done(document.WriteString(w.section, w.key, w.value)));
        ASSERT_TRUE(testing::Done(document.Save(ours)));
        if (existing.rfind("\xFF\xFE", 0) == 0) {
            const std::string bytes = ReadFileBytes(ours);
            EXPECT_TRUE(bytes.rfind("\xFF\xFE", 0) == 0 && bytes.size() % 2 == 0) << "no longer UTF-16";
        }
        for (const Write& w : writes) {
            ASSERT_TRUE(WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(), w.value.c_str(), theirs.c_str()));
        }
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, theirs.c_str());  // flush the platform's cache

        for (const auto& [section, key] : entries) {
            EXPECT_EQ(testing::Visible(ProfileValue(ours, section, key)),
                      testing::Visible(ProfileValue(theirs, section, key)))
                << "[" << testing::Visible(section) << "] " << testing::Visible(key) << " in\n"
                << testing::Visible(existing) << "\nafter the writes\n" << WritesText(writes) << "ours:\n"
                << testing::Visible(ReadFileBytes(ours)) << "\ntheirs:\n" << testing::Visible(ReadFileBytes(theirs));
        }
        // Wine keeps a new key's trailing blanks, which no reader sees; Windows is not known to.
        const bool padded = std::any_of(writes.begin(), writes.end(), [](const Write& w) { return w.key != Trimmed(w.key); });
        if (fresh && !padded) {
            ++created;
            EXPECT_TRUE(testing::BytesEqual(ReadFileBytes(theirs), ReadFileBytes(ours)));
        }
        if (::testing::Test::HasFailure()) break;  // one case in full is clearer than hundreds
    }
    if (!::testing::Test::HasFailure()) {
        EXPECT_GT(created, 0) << "no sequence started from a new file";
    }
}

}  // namespace
}  // namespace colvane
