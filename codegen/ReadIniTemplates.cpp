/*
 * Holds the text of a generated ReadIni method as a table: Build fills a head, one entry for each
 * pair of shape and type group, and a tail, and ReadIniTemplates hands out the single built copy.
 * A row names the selection it belongs to, its template, the values that fill the %s in order and,
 * where the two differ, whether it is a classic or a mended line. Within an entry the order of
 * rows is the order of the generated statements, which pass data on through sTemp1, sTemp2 and
 * cTempBuffer. The constants ahead of Build are lines that several entries share, or the mended
 * partners of such lines. The keys read here have to match those that the SaveIni lines write.
 */
#include "codegen/ReadIniTemplates.h"

namespace colvane {

namespace {

using enum When;
using enum Fill;
using enum InSet;

// The generated code is a file format: every quirk below (a missing cast, "\n " endings,
// uneven spacing) is what existing users of these classes compile, so it stays.

// The mended lines (each kMended... beside its classic line): a 2048-byte read buffer, so that
// long strings come back whole; VCL profile keys passed as .c_str(), as the functions take a
// LPCSTR; booleans false for "false" in any case and for "0", read as text in every flavour.

// Scalar reads shared by the profile selections.
constexpr std::string_view kProfileRead =
    "\tGetPrivateProfileString(\"%s\", \"%s\", \"%s\", cTempBuffer, 128, cFileName_);\n";
// The 2048 is the size of the cTempBuffer that the mended head declares for the profile
// selections, and the two have to change together: a larger count here would let the call write
// past the array. The count includes the terminating NUL, so at most 2047 characters of a value
// come back.
constexpr std::string_view kMendedProfileRead =
    "\tGetPrivateProfileString(\"%s\", \"%s\", \"%s\", cTempBuffer, 2048, cFileName_);\n";
// Both %s take the same member name, hence the StemTwice fill. It ends without a line end, as the
// closing profile lines of the scalar floating, character and string entries do, while the array
// form kBoolTest1 carries its own.
constexpr std::string_view kScalarBoolTest =
    "\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_%s = false;\n\telse\t\t\t\t\tm_%s = true;";
// Tests cTempBuffer itself, so one line serves both VCL and MFC whatever string class sTemp1 has.
// lstrcmpi gives 0 for equal text in any case: "False" and "FALSE" give false, "0" gives false
// through lstrcmp, and other text, such as "1" or an empty value, gives true.
constexpr std::string_view kMendedScalarBoolTest =
    "\tif (lstrcmpi(cTempBuffer, \"false\") == 0 || lstrcmp(cTempBuffer, \"0\") == 0)\tm_%s = false;\n\telse\t\t\t\t\tm_%s = true;";
// Leaves the text in sTemp1, so a line that takes it from there has to follow: the first character
// for a character entry, the mended test for a boolean one. The space after the line end comes out
// in front of that next line's tab.
constexpr std::string_view kTIniFileReadText = "\tsTemp1 = iniFile->ReadString(\"%s\", \"%s\", \"%s\");\n ";
// The TIniFile reads leave their text in sTemp1 and never fill cTempBuffer, so this test looks at
// sTemp1 where the profile tests look at the buffer. lstrcmpi needs the character pointer, while
// the comparison with "0" uses the string class's own operator.
constexpr std::string_view kMendedTIniFileBoolTest =
    "\tif (lstrcmpi(sTemp1.c_str(), \"false\") == 0 || sTemp1 == \"0\")\tm_%s = false;\n\telse\t\t\t\t\tm_%s = true;\n";

// One-dimensional lines.
constexpr std::string_view kMfcIndex1 = "\t\tsTemp1.Format(\"_%%d\", nNum1);\n";
// Builds the key from name, underscore and counter: "Baud" with nNum1 at 3 reads Baud_3. The cast
// on "_" is needed because two literals cannot be added; with it, the string class's operator
// joins them from left to right.
constexpr std::string_view kVclProfileRead1 =
    "\t\tGetPrivateProfileString(\"%s\", \"%s\" + (String)\"_\" + (String)nNum1, \"%s\", cTempBuffer, 128, cFileName_);\n";
// The parentheses make .c_str() apply to the whole joined key and not just to the counter at its
// end. The joined temporary lives until the call statement ends, so the pointer holds for as long
// as the function reads it.
constexpr std::string_view kMendedVclProfileRead1 =
    "\t\tGetPrivateProfileString(\"%s\", (\"%s\" + (String)\"_\" + (String)nNum1).c_str(), \"%s\", cTempBuffer, 2048, cFileName_);\n";
// sTemp1 already holds the underscore and the counter, "_3" for nNum1 at 3, so no separator is
// added here. That makes kMfcIndex1 a line that has to run before this one in every entry.
constexpr std::string_view kMfcRead1 =
    "\t\tGetPrivateProfileString(\"%s\", \"%s\" + sTemp1, \"%s\", cTempBuffer, 128, cFileName_);\n";
// Same key as the classic line; only the count differs, and it follows the mended buffer size in
// the head.
constexpr std::string_view kMendedMfcRead1 =
    "\t\tGetPrivateProfileString(\"%s\", \"%s\" + sTemp1, \"%s\", cTempBuffer, 2048, cFileName_);\n";
// In the MFC flavour sTemp1 has two jobs in one pass: first the key suffix, then the value that
// was read. The boolean entry therefore keeps the order index line, read, copy into sTemp1, test;
// copying earlier would put the value into the key.
constexpr std::string_view kBoolTest1 =
    "\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_%s[nNum1] = false;\n\t\telse\t\t\t\t\tm_%s[nNum1] = true;\n";
// Works from cTempBuffer, so it does not depend on the copy into sTemp1 that the entry still
// writes before it.
constexpr std::string_view kMendedBoolTest1 =
    "\t\tif (lstrcmpi(cTempBuffer, \"false\") == 0 || lstrcmp(cTempBuffer, \"0\") == 0)\tm_%s[nNum1] = false;\n\t\telse\t\t\t\t\tm_%s[nNum1] = true;\n";
// Here sTemp1 receives the value and takes no part in the key, which is joined from nNum1
// directly; the TIniFile rows need no index line for that reason.
constexpr std::string_view kTIniFileReadText1 =
    "\t\tsTemp1 = iniFile->ReadString(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1, \"%s\");\n ";
// Has to follow kTIniFileReadText1 directly, since sTemp1 is the only place where the text of this
// element stands.
constexpr std::string_view kMendedTIniFileBoolTest1 =
    "\t\tif (lstrcmpi(sTemp1.c_str(), \"false\") == 0 || sTemp1 == \"0\")\tm_%s[nNum1] = false;\n\t\telse\t\t\t\t\tm_%s[nNum1] = true;\n";

// Two-dimensional lines.
constexpr std::string_view kMfcIndex2a = "\t\t\tsTemp1.Format(\"_%%d\", nNum1);\n";
// The second counter gets its own string because sTemp1 is still needed for the first: with nNum1
// at 1 and nNum2 at 2 they hold "_1" and "_2". In the lines of this table sTemp2 has no other use.
constexpr std::string_view kMfcIndex2b = "\t\t\tsTemp2.Format(\"_%%d\", nNum2);\n";
// The first index comes before the second in the key, so m_Gain[1][2] is read from Gain_1_2.
// SaveIni joins its keys in the same order; swapping the two here alone would read elements back
// transposed.
constexpr std::string_view kVclProfileRead2 =
    "\t\t\tGetPrivateProfileString(\"%s\", \"%s\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"%s\", cTempBuffer, 128, cFileName_);\n";
// As in the one-dimensional line, the parentheses close around all five joined parts before
// .c_str() is taken, so the function gets the full key, such as Gain_1_2, as one character
// pointer.
constexpr std::string_view kMendedVclProfileRead2 =
    "\t\t\tGetPrivateProfileString(\"%s\", (\"%s\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2).c_str(), \"%s\", cTempBuffer, 2048, cFileName_);\n";
// Relies on both index lines having run in this pass: "Gain" + "_1" + "_2" gives Gain_1_2 with no
// separators of its own. Each suffix brings its underscore.
constexpr std::string_view kMfcRead2 =
    "\t\t\tGetPrivateProfileString(\"%s\", \"%s\" + sTemp1 + sTemp2, \"%s\", cTempBuffer, 128, cFileName_);\n";
// Needs the same two index lines as the classic form, and the 2048-byte buffer of the mended MFC
// head.
constexpr std::string_view kMendedMfcRead2 =
    "\t\t\tGetPrivateProfileString(\"%s\", \"%s\" + sTemp1 + sTemp2, \"%s\", cTempBuffer, 2048, cFileName_);\n";
// Overwriting sTemp1 with the value is harmless to the key only because the read comes first. The
// index lines at the top of the entry set it again for the next element.
constexpr std::string_view kBoolTest2 =
    "\t\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_%s[nNum1][nNum2] = false;\n\t\t\telse\t\t\t\t\tm_%s[nNum1][nNum2] = true;\n";
// One test for the VCL and the MFC profile reads, as both leave the value in cTempBuffer. It
// assigns in both branches, so an element never keeps the value it had before the read.
constexpr std::string_view kMendedBoolTest2 =
    "\t\t\tif (lstrcmpi(cTempBuffer, \"false\") == 0 || lstrcmp(cTempBuffer, \"0\") == 0)\tm_%s[nNum1][nNum2] = false;\n\t\t\telse\t\t\t\t\tm_%s[nNum1][nNum2] = true;\n";
// Shared by the character entry in both sets of lines and by the boolean entry in the mended set,
// each of which has its own next line to turn sTemp1 into the element.
constexpr std::string_view kTIniFileReadText2 =
    "\t\t\tsTemp1= iniFile->ReadString(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"%s\");\n ";
// Same rule as the scalar form: "FALSE", "false" and "0" give false and other text gives true,
// with two indexes on the member.
constexpr std::string_view kMendedTIniFileBoolTest2 =
    "\t\t\tif (lstrcmpi(sTemp1.c_str(), \"false\") == 0 || sTemp1 == \"0\")\tm_%s[nNum1][nNum2] = false;\n\t\t\telse\t\t\t\t\tm_%s[nNum1][nNum2] = true;\n";

// Three shapes times five type groups make fifteen entries. A new type group needs a row list
// under each shape here and in SaveIniTemplates.cpp. A row's fill has to name as many values as
// its template has %s, in the order of the template; a % meant for the generated code is written
// %%.
MethodTemplates Build() {
    MethodTemplates t;
    // A combination of selection and set gets one cTempBuffer. Classic VCL takes the 128-byte row
    // for both of its ways of reading; mended VCL splits, because only the profile reads use the
    // buffer and need 2048. nReadState goes to 0 before the first read, and the one TIniFile made
    // here serves all reads until the tail deletes it.
    t.head = {
        {Always, "// Ini File Load..\n"},
        {VclTool, "bool T%s::ReadIni(char* cFileName_)\n", ClassName},
        {VclTool, "{\n\tint nNum1, nNum2;\n"},
        {VclTool, "\tAnsiString sTemp1, sTemp2;\n"},
        {VclTool, "\tchar cTempBuffer[128];\n", Nothing, Classic},
        {TIniFile, "\tchar cTempBuffer[128];\n", Nothing, Mended},
        {VclProfile, "\tchar cTempBuffer[2048];\n", Nothing, Mended},
        {VclTool, "\tnReadState = 0;\n\n"},
        {TIniFile, "\tTIniFile *iniFile = new TIniFile(cFileName_);\n"},
        {MfcTool, "bool C%s::ReadIni(char* cFileName_)\n", ClassName},
        {MfcTool, "{\n\tint nNum1, nNum2;\n"},
        {MfcTool, "\tCString sTemp1, sTemp2;\n"},
        {MfcTool, "\tchar cTempBuffer[128];\n", Nothing, Classic},
        {MfcTool, "\tchar cTempBuffer[2048];\n", Nothing, Mended},
        {MfcTool, "\tnReadState = 0;\n\n"},
    };

    // Numbers and text take their defaults differently. An integer default goes in bare, as in
    // GetPrivateProfileInt("Comm", "Baud", 9600, cFileName_), while the profile read of a floating
    // value quotes it, since GetPrivateProfileString hands back text and atof turns either the
    // stored value or the default into a number. A character entry keeps the first character of
    // the text, which for empty text is the terminating NUL.
    t.entries = {
        // Scalar entries.
        {Shape::Scalar, TypeGroup::Integer, {
            {TIniFile, "\tm_%s = iniFile->ReadInteger(\"%s\", \"%s\", %s);\n ", StemSectionKeyDefault},
            {Profile, "\tm_%s = GetPrivateProfileInt(\"%s\", \"%s\", %s, cFileName_);\n", StemSectionKeyDefault},
        }},
        {Shape::Scalar, TypeGroup::Floating, {
            {TIniFile, "\tm_%s = iniFile->ReadFloat(\"%s\", \"%s\", %s);\n ", StemSectionKeyDefault},
            {Profile, kProfileRead, SectionKeyDefault, Classic},
            {Profile, kMendedProfileRead, SectionKeyDefault, Mended},
            {Profile, "\tm_%s = atof(cTempBuffer);", Stem},
        }},
        {Shape::Scalar, TypeGroup::Boolean, {
            {TIniFile, "\tm_%s = iniFile->ReadBool(\"%s\", \"%s\", \"%s\");\n ", StemSectionKeyDefault, Classic},
            {TIniFile, kTIniFileReadText, SectionKeyDefault, Mended},
            {TIniFile, kMendedTIniFileBoolTest, StemTwice, Mended},
            {Profile, kProfileRead, SectionKeyDefault, Classic},
            {Profile, kMendedProfileRead, SectionKeyDefault, Mended},
            {VclProfile, "\tsTemp1 = (String)cTempBuffer;\n"},
            {Mfc, "\tsTemp1.Format(\"%%s\", cTempBuffer);\n"},
            {Profile, kScalarBoolTest, StemTwice, Classic},
            {Profile, kMendedScalarBoolTest, StemTwice, Mended},
        }},
        {Shape::Scalar, TypeGroup::Character, {
            {TIniFile, kTIniFileReadText, SectionKeyDefault},
            {TIniFile, "\tm_%s = sTemp1.c_str()[0];\n", Stem},
            {Profile, kProfileRead, SectionKeyDefault, Classic},
            {Profile, kMendedProfileRead, SectionKeyDefault, Mended},
            {Profile, "\tm_%s = cTempBuffer[0];", Stem},
        }},
        {Shape::Scalar, TypeGroup::String, {
            {TIniFile, "\tm_%s = iniFile->ReadString(\"%s\", \"%s\", \"%s\");\n ", StemSectionKeyDefault},
            {Profile, kProfileRead, SectionKeyDefault, Classic},
            {Profile, kMendedProfileRead, SectionKeyDefault, Mended},
            {Profile, "\tm_%s = cTempBuffer;", Stem},
        }},

        // One-dimensional entries; the MFC index line comes first in every group.
        {Shape::OneDimensional, TypeGroup::Integer, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_%s[nNum1] = iniFile->ReadInteger(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1, %s);\n ", StemSectionKeyDefault},
            {VclProfile, "\t\tm_%s[nNum1] = GetPrivateProfileInt(\"%s\", \"%s\" + (String)\"_\" + (String)nNum1, %s, cFileName_);\n", StemSectionKeyDefault, Classic},
            {VclProfile, "\t\tm_%s[nNum1] = GetPrivateProfileInt(\"%s\", (\"%s\" + (String)\"_\" + (String)nNum1).c_str(), %s, cFileName_);\n", StemSectionKeyDefault, Mended},
            {Mfc, "\t\tm_%s[nNum1] = GetPrivateProfileInt(\"%s\", \"%s\" + sTemp1, %s, cFileName_);\n", StemSectionKeyDefault},
        }},
        {Shape::OneDimensional, TypeGroup::Floating, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_%s[nNum1] = iniFile->ReadFloat(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1, %s);\n ", StemSectionKeyDefault},
            // The counter goes in without its (String) cast here, unlike every other profile read.
            {VclProfile, "\t\tGetPrivateProfileString(\"%s\", \"%s\" + (String)\"_\" + nNum1, \"%s\", cTempBuffer, 128, cFileName_);\n", SectionKeyDefault, Classic},
            {VclProfile, "\t\tGetPrivateProfileString(\"%s\", (\"%s\" + (String)\"_\" + nNum1).c_str(), \"%s\", cTempBuffer, 2048, cFileName_);\n", SectionKeyDefault, Mended},
            {VclProfile, "\t\tm_%s[nNum1] = atof(cTempBuffer);\n", Stem},
            {Mfc, kMfcRead1, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead1, SectionKeyDefault, Mended},
            {Mfc, "\t\tm_%s[nNum1] = atof(cTempBuffer);\n", Stem},
        }},
        {Shape::OneDimensional, TypeGroup::Boolean, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_%s[nNum1] = iniFile->ReadBool(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1, \"%s\");\n ", StemSectionKeyDefault, Classic},
            {TIniFile, kTIniFileReadText1, SectionKeyDefault, Mended},
            {TIniFile, kMendedTIniFileBoolTest1, StemTwice, Mended},
            {VclProfile, kVclProfileRead1, SectionKeyDefault, Classic},
            {VclProfile, kMendedVclProfileRead1, SectionKeyDefault, Mended},
            {VclProfile, "\t\tsTemp1 = (String)cTempBuffer;\n"},
            {Mfc, kMfcRead1, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead1, SectionKeyDefault, Mended},
            {Mfc, "\t\tsTemp1.Format(\"%%s\", cTempBuffer);\n"},
            {Profile, kBoolTest1, StemTwice, Classic},
            {Profile, kMendedBoolTest1, StemTwice, Mended},
        }},
        {Shape::OneDimensional, TypeGroup::Character, {
            {MfcTool, kMfcIndex1},
            {TIniFile, kTIniFileReadText1, SectionKeyDefault},
            {TIniFile, "\t\tm_%s[nNum1] = sTemp1.c_str()[0];\n", Stem},
            {VclProfile, kVclProfileRead1, SectionKeyDefault, Classic},
            {VclProfile, kMendedVclProfileRead1, SectionKeyDefault, Mended},
            {VclProfile, "\t\tm_%s[nNum1] = cTempBuffer[0];\n", Stem},
            {Mfc, kMfcRead1, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead1, SectionKeyDefault, Mended},
            {Mfc, "\t\tm_%s[nNum1] = cTempBuffer[0];\n", Stem},
        }},
        {Shape::OneDimensional, TypeGroup::String, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_%s[nNum1] = iniFile->ReadString(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1, \"%s\");\n ", StemSectionKeyDefault},
            {VclProfile, kVclProfileRead1, SectionKeyDefault, Classic},
            {VclProfile, kMendedVclProfileRead1, SectionKeyDefault, Mended},
            {VclProfile, "\t\tm_%s[nNum1] = cTempBuffer;\n", Stem},
            {Mfc, kMfcRead1, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead1, SectionKeyDefault, Mended},
            {Mfc, "\t\tm_%s[nNum1] = cTempBuffer;\n", Stem},
        }},

        // Two-dimensional entries; the two MFC index lines come first in every group.
        {Shape::TwoDimensional, TypeGroup::Integer, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_%s[nNum1][nNum2] = iniFile->ReadInteger(\"%s\", \"%s\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, %s);\n ", StemSectionKeyDefault},
            {VclProfile, "\t\t\tm_%s[nNum1][nNum2] = GetPrivateProfileInt(\"%s\", \"%s\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, %s, cFileName_);\n", StemSectionKeyDefault, Classic},
            {VclProfile, "\t\t\tm_%s[nNum1][nNum2] = GetPrivateProfileInt(\"%s\", (\"%s\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2).c_str(), %s, cFileName_);\n", StemSectionKeyDefault, Mended},
            {Mfc, "\t\t\tm_%s[nNum1][nNum2] = GetPrivateProfileInt(\"%s\", \"%s\" + sTemp1 + sTemp2, %s, cFileName_);\n", StemSectionKeyDefault},
        }},
        {Shape::TwoDimensional, TypeGroup::Floating, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_%s[nNum1][nNum2] = iniFile->ReadFloat(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, %s);\n ", StemSectionKeyDefault},
            {VclProfile, kVclProfileRead2, SectionKeyDefault, Classic},
            {VclProfile, kMendedVclProfileRead2, SectionKeyDefault, Mended},
            {Mfc, kMfcRead2, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead2, SectionKeyDefault, Mended},
            {Profile, "\t\t\tm_%s[nNum1][nNum2] = atof(cTempBuffer);\n", Stem},
        }},
        {Shape::TwoDimensional, TypeGroup::Boolean, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_%s[nNum1][nNum2] = iniFile->ReadBool(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"%s\");\n ", StemSectionKeyDefault, Classic},
            {TIniFile, kTIniFileReadText2, SectionKeyDefault, Mended},
            {TIniFile, kMendedTIniFileBoolTest2, StemTwice, Mended},
            {VclProfile, kVclProfileRead2, SectionKeyDefault, Classic},
            {VclProfile, kMendedVclProfileRead2, SectionKeyDefault, Mended},
            {Mfc, kMfcRead2, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead2, SectionKeyDefault, Mended},
            {VclProfile, "\t\t\tsTemp1 = (String)cTempBuffer;\n"},
            {Mfc, "\t\t\tsTemp1.Format(\"%%s\", cTempBuffer);\n"},
            {Profile, kBoolTest2, StemTwice, Classic},
            {Profile, kMendedBoolTest2, StemTwice, Mended},
        }},
        {Shape::TwoDimensional, TypeGroup::Character, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, kTIniFileReadText2, SectionKeyDefault},
            {TIniFile, "\t\t\tm_%s[nNum1][nNum2] = sTemp1.c_str()[0];\n", Stem},
            {VclProfile, kVclProfileRead2, SectionKeyDefault, Classic},
            {VclProfile, kMendedVclProfileRead2, SectionKeyDefault, Mended},
            {Mfc, kMfcRead2, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead2, SectionKeyDefault, Mended},
            {Profile, "\t\t\tm_%s[nNum1][nNum2] = cTempBuffer[0];\n", Stem},
        }},
        {Shape::TwoDimensional, TypeGroup::String, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_%s[nNum1][nNum2] = iniFile->ReadString(\"%s\", \"%s\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"%s\");\n ", StemSectionKeyDefault},
            {VclProfile, kVclProfileRead2, SectionKeyDefault, Classic},
            {VclProfile, kMendedVclProfileRead2, SectionKeyDefault, Mended},
            {Mfc, kMfcRead2, SectionKeyDefault, Classic},
            {Mfc, kMendedMfcRead2, SectionKeyDefault, Mended},
            {Profile, "\t\t\tm_%s[nNum1][nNum2] = cTempBuffer;\n", Stem},
        }},
    };

    // The object from the head is deleted before the return, which is the only one in the method.
    // nReadState becomes 1 after the last read, so a caller can tell a finished read from one that
    // has not run to its end; a missing key gives its default and does not change the result.
    t.tail = {
        {TIniFile, "\tdelete iniFile;\n"},
        {Always, "\tnReadState = 1;\n"},
        {Always, "\treturn true;\n}\n"},
        {Always, "//---------------------------------------------------------------------------\n"},
    };
    return t;
}

}  // namespace

// Callers share one const table, and the reference stays good until the program's static objects
// are destroyed.
const MethodTemplates& ReadIniTemplates() {
    // Built on the first call, and once only even if several threads arrive together, as the
    // language guarantees for a local static. If Build throws, the table counts as not built and
    // the next call tries again.
    static const MethodTemplates templates = Build();
    return templates;
}

}  // namespace colvane
