/*
 * Supplies the text of the generated ReadIni method as a table of lines tagged with flavour and
 * template set. Lines used by several type groups are constants; Build arranges them into a head,
 * one body per shape and type group, and a tail. MethodPass picks the lines that apply and puts
 * comments and loops around them. Order within a body matters, because a line often uses what the
 * one before it left in sTemp1, sTemp2 or cTempBuffer. The head declares those variables, so its
 * declarations and the lines here must change together.
 */
#include "codegen/ReadIniTemplates.h"

namespace colvane {

namespace {

using enum When;
using enum InSet;

// The generated code is a file format: every quirk below (a missing cast, "\n " endings,
// uneven spacing) is what existing users of these classes compile, so it stays.

// The mended lines (each kMended... beside its classic line): a 2048-byte read buffer, so that
// long strings come back whole; VCL profile keys passed as .c_str(), as the functions take a
// LPCSTR; booleans false for "false" in any case and for "0", read as text in every flavour.
// For the Unicode builds: the file name as LPCTSTR, String and TCHAR in place of AnsiString
// and char, _tstof for atof; the pass writes every literal as _T("...").

// Scalar reads shared by the profile selections.
constexpr std::string_view kProfileRead =
    "\tGetPrivateProfileString(\"$section$\", \"$key$\", \"$default$\", cTempBuffer, 128, cFileName_);\n";
// The count must match the buffer that the head declares for the same set: 2048 here, 128 in the
// classic line. GetPrivateProfileString counts characters, not bytes, so 2048 also fits a TCHAR
// array in a Unicode build, and it cuts longer text to 2047 characters and a terminator.
constexpr std::string_view kMendedProfileRead =
    "\tGetPrivateProfileString(\"$section$\", \"$key$\", \"$default$\", cTempBuffer, 2048, cFileName_);\n";
// Works on sTemp1, so the line that copies cTempBuffer into it has to come first. There is no
// final newline because MethodPass ends each scalar entry with one.
constexpr std::string_view kScalarBoolTest =
    "\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_$stem$ = false;\n\telse\t\t\t\t\tm_$stem$ = true;";
// Tests the buffer itself. "False" and "FALSE" match the first comparison and "0" the second, so
// they give false; other text, such as "1" or an empty value, gives true.
constexpr std::string_view kMendedScalarBoolTest =
    "\tif (lstrcmpi(cTempBuffer, \"false\") == 0 || lstrcmp(cTempBuffer, \"0\") == 0)\tm_$stem$ = false;\n\telse\t\t\t\t\tm_$stem$ = true;";
// Leaves the text in sTemp1 for the next line to convert. The character entries use it in both
// sets, the boolean entry only in the mended one. The space after the newline ends up at the start
// of the line that follows.
constexpr std::string_view kTIniFileReadText = "\tsTemp1 = iniFile->ReadString(\"$section$\", \"$key$\", \"$default$\");\n ";
// TIniFile hands back a string object and fills no buffer, so this test reads sTemp1 where the
// profile test reads cTempBuffer. It has its own newline, so a blank line follows it in the
// output.
constexpr std::string_view kMendedTIniFileBoolTest =
    "\tif (lstrcmpi(sTemp1.c_str(), \"false\") == 0 || sTemp1 == \"0\")\tm_$stem$ = false;\n\telse\t\t\t\t\tm_$stem$ = true;\n";

// One-dimensional lines.
constexpr std::string_view kMfcIndex1 = "\t\tsTemp1.Format(\"_%d\", nNum1);\n";
// An element's key is Key, an underscore and the index: Key Gain at nNum1 = 3 reads Gain_3. The
// key is joined inside the call, so the VCL flavours need no index line before it.
constexpr std::string_view kVclProfileRead1 =
    "\t\tGetPrivateProfileString(\"$section$\", \"$key$\" + (String)\"_\" + (String)nNum1, \"$default$\", cTempBuffer, 128, cFileName_);\n";
// The brackets make .c_str() apply to the whole joined key and not to its last part. The pointer
// belongs to a temporary that lives until the call's full expression ends, which is long enough
// for the read.
constexpr std::string_view kMendedVclProfileRead1 =
    "\t\tGetPrivateProfileString(\"$section$\", (\"$key$\" + (String)\"_\" + (String)nNum1).c_str(), \"$default$\", cTempBuffer, 2048, cFileName_);\n";
// Here sTemp1 holds the suffix, such as _3, so kMfcIndex1 must run earlier in the same pass of the
// loop. The boolean lines then overwrite sTemp1 with the value, which does no harm because the
// next pass formats the suffix again.
constexpr std::string_view kMfcRead1 =
    "\t\tGetPrivateProfileString(\"$section$\", \"$key$\" + sTemp1, \"$default$\", cTempBuffer, 128, cFileName_);\n";
// Differs from the classic line only in the buffer size. The joined key is a CString, which
// converts itself to the pointer the function takes, so it needs no call like the VCL line's.
constexpr std::string_view kMendedMfcRead1 =
    "\t\tGetPrivateProfileString(\"$section$\", \"$key$\" + sTemp1, \"$default$\", cTempBuffer, 2048, cFileName_);\n";
// The scalar test with the element's index added. It ends in a newline because the loop's closing
// brace comes straight after it.
constexpr std::string_view kBoolTest1 =
    "\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_$stem$[nNum1] = false;\n\t\telse\t\t\t\t\tm_$stem$[nNum1] = true;\n";
// Applies the scalar rule to one element: "false" in any case or "0" clears it, and other text
// sets it. The value comes from cTempBuffer, so the read for this element has to stand before it.
constexpr std::string_view kMendedBoolTest1 =
    "\t\tif (lstrcmpi(cTempBuffer, \"false\") == 0 || lstrcmp(cTempBuffer, \"0\") == 0)\tm_$stem$[nNum1] = false;\n\t\telse\t\t\t\t\tm_$stem$[nNum1] = true;\n";
// Serves character arrays in both sets and boolean arrays in the mended one. It builds the same
// Gain_3 style of key as the profile reads, so every flavour looks up the same names in a file.
constexpr std::string_view kTIniFileReadText1 =
    "\t\tsTemp1 = iniFile->ReadString(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1, \"$default$\");\n ";
// Follows kTIniFileReadText1, which leaves this element's text in sTemp1. As that line ends in a
// newline and a space, the "if" comes out one space further in than its "else".
constexpr std::string_view kMendedTIniFileBoolTest1 =
    "\t\tif (lstrcmpi(sTemp1.c_str(), \"false\") == 0 || sTemp1 == \"0\")\tm_$stem$[nNum1] = false;\n\t\telse\t\t\t\t\tm_$stem$[nNum1] = true;\n";

// Two-dimensional lines.
constexpr std::string_view kMfcIndex2a = "\t\t\tsTemp1.Format(\"_%d\", nNum1);\n";
// Holds the inner index's suffix in a second string, so that both are at hand when the key is
// joined. For nNum1 = 1 and nNum2 = 2 the two strings are _1 and _2.
constexpr std::string_view kMfcIndex2b = "\t\t\tsTemp2.Format(\"_%d\", nNum2);\n";
// The outer index comes first: Key Gain at row 1, column 2 reads Gain_1_2. Swapping the two would
// still compile but would look up the transposed element's key.
constexpr std::string_view kVclProfileRead2 =
    "\t\t\tGetPrivateProfileString(\"$section$\", \"$key$\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"$default$\", cTempBuffer, 128, cFileName_);\n";
// As in one dimension, the brackets gather the key before .c_str() is taken. The row and column
// order is the classic line's, so both sets read the same keys.
constexpr std::string_view kMendedVclProfileRead2 =
    "\t\t\tGetPrivateProfileString(\"$section$\", (\"$key$\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2).c_str(), \"$default$\", cTempBuffer, 2048, cFileName_);\n";
// Needs both index lines before it in the inner loop. A boolean entry reuses sTemp1 for the value,
// so the row suffix has to be formatted again for each column and cannot move out to the outer
// loop.
constexpr std::string_view kMfcRead2 =
    "\t\t\tGetPrivateProfileString(\"$section$\", \"$key$\" + sTemp1 + sTemp2, \"$default$\", cTempBuffer, 128, cFileName_);\n";
// Joins the same two suffixes as the classic line, with the count that matches the mended buffer.
constexpr std::string_view kMendedMfcRead2 =
    "\t\t\tGetPrivateProfileString(\"$section$\", \"$key$\" + sTemp1 + sTemp2, \"$default$\", cTempBuffer, 2048, cFileName_);\n";
// Follows the line that moves the value into sTemp1. That line has to come after the read, since
// for MFC sTemp1 still carries the row suffix until then.
constexpr std::string_view kBoolTest2 =
    "\t\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_$stem$[nNum1][nNum2] = false;\n\t\t\telse\t\t\t\t\tm_$stem$[nNum1][nNum2] = true;\n";
// Takes the value from cTempBuffer, so for MFC the suffix in sTemp1 has no bearing on the result.
constexpr std::string_view kMendedBoolTest2 =
    "\t\t\tif (lstrcmpi(cTempBuffer, \"false\") == 0 || lstrcmp(cTempBuffer, \"0\") == 0)\tm_$stem$[nNum1][nNum2] = false;\n\t\t\telse\t\t\t\t\tm_$stem$[nNum1][nNum2] = true;\n";
// Leaves the element's text in sTemp1. The next line either takes its first character or, for
// mended booleans, tests it.
constexpr std::string_view kTIniFileReadText2 =
    "\t\t\tsTemp1= iniFile->ReadString(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"$default$\");\n ";
// The same rule as the other mended tests, so a file gives the same booleans whether it is read
// through TIniFile or the profile functions.
constexpr std::string_view kMendedTIniFileBoolTest2 =
    "\t\t\tif (lstrcmpi(sTemp1.c_str(), \"false\") == 0 || sTemp1 == \"0\")\tm_$stem$[nNum1][nNum2] = false;\n\t\t\telse\t\t\t\t\tm_$stem$[nNum1][nNum2] = true;\n";

// Assembles the table in the order the method is written. The lines hold views of string literals,
// which last for the whole program, so the table can be returned and kept without copying any
// text.
MethodTemplates Build() {
    MethodTemplates t;
    // Declares what the later lines rely on: the loop counters, the two strings, the buffer and
    // the parameter cFileName_. VCL and MFC each have a full run of lines, and a classic line and
    // its mended partner never both pass the filter. nReadState is set to 0 before any read and to
    // 1 only in the tail, so it shows whether the method ran to its end. For TIniFile the reader
    // object is created last and lives until the tail deletes it.
    t.head = {
        {Always, "// Ini File Load..\n"},
        {VclTool, "bool T$class$::ReadIni(char* cFileName_)\n", Classic},
        {VclTool, "bool T$class$::ReadIni(LPCTSTR cFileName_)\n", Mended},
        {VclTool, "{\n\tint nNum1, nNum2;\n"},
        {VclTool, "\tAnsiString sTemp1, sTemp2;\n", Classic},
        {VclTool, "\tString sTemp1, sTemp2;\n", Mended},
        {VclTool, "\tchar cTempBuffer[128];\n", Classic},
        {TIniFile, "\tchar cTempBuffer[128];\n", Mended},
        {VclProfile, "\tTCHAR cTempBuffer[2048];\n", Mended},
        {VclTool, "\tnReadState = 0;\n\n"},
        {TIniFile, "\tTIniFile *iniFile = new TIniFile(cFileName_);\n"},
        {MfcTool, "bool C$class$::ReadIni(char* cFileName_)\n", Classic},
        {MfcTool, "bool C$class$::ReadIni(LPCTSTR cFileName_)\n", Mended},
        {MfcTool, "{\n\tint nNum1, nNum2;\n"},
        {MfcTool, "\tCString sTemp1, sTemp2;\n"},
        {MfcTool, "\tchar cTempBuffer[128];\n", Classic},
        {MfcTool, "\tTCHAR cTempBuffer[2048];\n", Mended},
        {MfcTool, "\tnReadState = 0;\n\n"},
    };

    // One body for each shape and type group; TypeGroup::None has none. Integer defaults go in
    // without quotes, so the cell becomes code, while text defaults stand inside a literal. For
    // MFC, an Integer array with section Main, Key Gain and default 5 formats the suffix, then
    // writes m_nGain[nNum1] = GetPrivateProfileInt("Main", "Gain" + sTemp1, 5, cFileName_). A new
    // line must carry the right flavour and set, or it is written twice or not at all.
    t.entries = {
        // Scalar entries.
        {Shape::Scalar, TypeGroup::Integer, {
            {TIniFile, "\tm_$stem$ = iniFile->ReadInteger(\"$section$\", \"$key$\", $default$);\n "},
            {Profile, "\tm_$stem$ = GetPrivateProfileInt(\"$section$\", \"$key$\", $default$, cFileName_);\n"},
        }},
        {Shape::Scalar, TypeGroup::Floating, {
            {TIniFile, "\tm_$stem$ = iniFile->ReadFloat(\"$section$\", \"$key$\", $default$);\n "},
            {Profile, kProfileRead, Classic},
            {Profile, kMendedProfileRead, Mended},
            {Profile, "\tm_$stem$ = atof(cTempBuffer);", Classic},
            {Profile, "\tm_$stem$ = _tstof(cTempBuffer);", Mended},
        }},
        {Shape::Scalar, TypeGroup::Boolean, {
            {TIniFile, "\tm_$stem$ = iniFile->ReadBool(\"$section$\", \"$key$\", \"$default$\");\n ", Classic},
            {TIniFile, kTIniFileReadText, Mended},
            {TIniFile, kMendedTIniFileBoolTest, Mended},
            {Profile, kProfileRead, Classic},
            {Profile, kMendedProfileRead, Mended},
            {VclProfile, "\tsTemp1 = (String)cTempBuffer;\n"},
            {Mfc, "\tsTemp1.Format(\"%s\", cTempBuffer);\n"},
            {Profile, kScalarBoolTest, Classic},
            {Profile, kMendedScalarBoolTest, Mended},
        }},
        {Shape::Scalar, TypeGroup::Character, {
            {TIniFile, kTIniFileReadText},
            {TIniFile, "\tm_$stem$ = sTemp1.c_str()[0];\n"},
            {Profile, kProfileRead, Classic},
            {Profile, kMendedProfileRead, Mended},
            {Profile, "\tm_$stem$ = cTempBuffer[0];"},
        }},
        {Shape::Scalar, TypeGroup::String, {
            {TIniFile, "\tm_$stem$ = iniFile->ReadString(\"$section$\", \"$key$\", \"$default$\");\n "},
            {Profile, kProfileRead, Classic},
            {Profile, kMendedProfileRead, Mended},
            {Profile, "\tm_$stem$ = cTempBuffer;"},
        }},

        // One-dimensional entries; the MFC index line comes first in every group.
        {Shape::OneDimensional, TypeGroup::Integer, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_$stem$[nNum1] = iniFile->ReadInteger(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1, $default$);\n "},
            {VclProfile, "\t\tm_$stem$[nNum1] = GetPrivateProfileInt(\"$section$\", \"$key$\" + (String)\"_\" + (String)nNum1, $default$, cFileName_);\n", Classic},
            {VclProfile, "\t\tm_$stem$[nNum1] = GetPrivateProfileInt(\"$section$\", (\"$key$\" + (String)\"_\" + (String)nNum1).c_str(), $default$, cFileName_);\n", Mended},
            {Mfc, "\t\tm_$stem$[nNum1] = GetPrivateProfileInt(\"$section$\", \"$key$\" + sTemp1, $default$, cFileName_);\n"},
        }},
        {Shape::OneDimensional, TypeGroup::Floating, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_$stem$[nNum1] = iniFile->ReadFloat(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1, $default$);\n "},
            // The counter goes in without its (String) cast here, unlike every other profile read.
            {VclProfile, "\t\tGetPrivateProfileString(\"$section$\", \"$key$\" + (String)\"_\" + nNum1, \"$default$\", cTempBuffer, 128, cFileName_);\n", Classic},
            {VclProfile, "\t\tGetPrivateProfileString(\"$section$\", (\"$key$\" + (String)\"_\" + nNum1).c_str(), \"$default$\", cTempBuffer, 2048, cFileName_);\n", Mended},
            {VclProfile, "\t\tm_$stem$[nNum1] = atof(cTempBuffer);\n", Classic},
            {VclProfile, "\t\tm_$stem$[nNum1] = _tstof(cTempBuffer);\n", Mended},
            {Mfc, kMfcRead1, Classic},
            {Mfc, kMendedMfcRead1, Mended},
            {Mfc, "\t\tm_$stem$[nNum1] = atof(cTempBuffer);\n", Classic},
            {Mfc, "\t\tm_$stem$[nNum1] = _tstof(cTempBuffer);\n", Mended},
        }},
        {Shape::OneDimensional, TypeGroup::Boolean, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_$stem$[nNum1] = iniFile->ReadBool(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1, \"$default$\");\n ", Classic},
            {TIniFile, kTIniFileReadText1, Mended},
            {TIniFile, kMendedTIniFileBoolTest1, Mended},
            {VclProfile, kVclProfileRead1, Classic},
            {VclProfile, kMendedVclProfileRead1, Mended},
            {VclProfile, "\t\tsTemp1 = (String)cTempBuffer;\n"},
            {Mfc, kMfcRead1, Classic},
            {Mfc, kMendedMfcRead1, Mended},
            {Mfc, "\t\tsTemp1.Format(\"%s\", cTempBuffer);\n"},
            {Profile, kBoolTest1, Classic},
            {Profile, kMendedBoolTest1, Mended},
        }},
        {Shape::OneDimensional, TypeGroup::Character, {
            {MfcTool, kMfcIndex1},
            {TIniFile, kTIniFileReadText1},
            {TIniFile, "\t\tm_$stem$[nNum1] = sTemp1.c_str()[0];\n"},
            {VclProfile, kVclProfileRead1, Classic},
            {VclProfile, kMendedVclProfileRead1, Mended},
            {VclProfile, "\t\tm_$stem$[nNum1] = cTempBuffer[0];\n"},
            {Mfc, kMfcRead1, Classic},
            {Mfc, kMendedMfcRead1, Mended},
            {Mfc, "\t\tm_$stem$[nNum1] = cTempBuffer[0];\n"},
        }},
        {Shape::OneDimensional, TypeGroup::String, {
            {MfcTool, kMfcIndex1},
            {TIniFile, "\t\tm_$stem$[nNum1] = iniFile->ReadString(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1, \"$default$\");\n "},
            {VclProfile, kVclProfileRead1, Classic},
            {VclProfile, kMendedVclProfileRead1, Mended},
            {VclProfile, "\t\tm_$stem$[nNum1] = cTempBuffer;\n"},
            {Mfc, kMfcRead1, Classic},
            {Mfc, kMendedMfcRead1, Mended},
            {Mfc, "\t\tm_$stem$[nNum1] = cTempBuffer;\n"},
        }},

        // Two-dimensional entries; the two MFC index lines come first in every group.
        {Shape::TwoDimensional, TypeGroup::Integer, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_$stem$[nNum1][nNum2] = iniFile->ReadInteger(\"$section$\", \"$key$\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, $default$);\n "},
            {VclProfile, "\t\t\tm_$stem$[nNum1][nNum2] = GetPrivateProfileInt(\"$section$\", \"$key$\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, $default$, cFileName_);\n", Classic},
            {VclProfile, "\t\t\tm_$stem$[nNum1][nNum2] = GetPrivateProfileInt(\"$section$\", (\"$key$\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2).c_str(), $default$, cFileName_);\n", Mended},
            {Mfc, "\t\t\tm_$stem$[nNum1][nNum2] = GetPrivateProfileInt(\"$section$\", \"$key$\" + sTemp1 + sTemp2, $default$, cFileName_);\n"},
        }},
        {Shape::TwoDimensional, TypeGroup::Floating, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_$stem$[nNum1][nNum2] = iniFile->ReadFloat(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, $default$);\n "},
            {VclProfile, kVclProfileRead2, Classic},
            {VclProfile, kMendedVclProfileRead2, Mended},
            {Mfc, kMfcRead2, Classic},
            {Mfc, kMendedMfcRead2, Mended},
            {Profile, "\t\t\tm_$stem$[nNum1][nNum2] = atof(cTempBuffer);\n", Classic},
            {Profile, "\t\t\tm_$stem$[nNum1][nNum2] = _tstof(cTempBuffer);\n", Mended},
        }},
        {Shape::TwoDimensional, TypeGroup::Boolean, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_$stem$[nNum1][nNum2] = iniFile->ReadBool(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"$default$\");\n ", Classic},
            {TIniFile, kTIniFileReadText2, Mended},
            {TIniFile, kMendedTIniFileBoolTest2, Mended},
            {VclProfile, kVclProfileRead2, Classic},
            {VclProfile, kMendedVclProfileRead2, Mended},
            {Mfc, kMfcRead2, Classic},
            {Mfc, kMendedMfcRead2, Mended},
            {VclProfile, "\t\t\tsTemp1 = (String)cTempBuffer;\n"},
            {Mfc, "\t\t\tsTemp1.Format(\"%s\", cTempBuffer);\n"},
            {Profile, kBoolTest2, Classic},
            {Profile, kMendedBoolTest2, Mended},
        }},
        {Shape::TwoDimensional, TypeGroup::Character, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, kTIniFileReadText2},
            {TIniFile, "\t\t\tm_$stem$[nNum1][nNum2] = sTemp1.c_str()[0];\n"},
            {VclProfile, kVclProfileRead2, Classic},
            {VclProfile, kMendedVclProfileRead2, Mended},
            {Mfc, kMfcRead2, Classic},
            {Mfc, kMendedMfcRead2, Mended},
            {Profile, "\t\t\tm_$stem$[nNum1][nNum2] = cTempBuffer[0];\n"},
        }},
        {Shape::TwoDimensional, TypeGroup::String, {
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {TIniFile, "\t\t\tm_$stem$[nNum1][nNum2] = iniFile->ReadString(\"$section$\", \"$key$\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"$default$\");\n "},
            {VclProfile, kVclProfileRead2, Classic},
            {VclProfile, kMendedVclProfileRead2, Mended},
            {Mfc, kMfcRead2, Classic},
            {Mfc, kMendedMfcRead2, Mended},
            {Profile, "\t\t\tm_$stem$[nNum1][nNum2] = cTempBuffer;\n"},
        }},
    };

    // The delete matches the head's new and carries the same TIniFile tag; the two must be kept
    // together. The generated method returns true even if the file or a key is absent, since the
    // read functions then give the default.
    t.tail = {
        {TIniFile, "\tdelete iniFile;\n"},
        {Always, "\tnReadState = 1;\n"},
        {Always, "\treturn true;\n}\n"},
        {Always, "//---------------------------------------------------------------------------\n"},
    };
    return t;
}

}  // namespace

// Builds the table on the first call and hands out the same one afterwards. The reference stays
// valid until the program ends, and initialising a local static is thread-safe in C++. Callers
// only read it: MethodPass copies what it needs into its own stencils.
const MethodTemplates& ReadIniTemplates() {
    static const MethodTemplates templates = Build();
    return templates;
}

}  // namespace colvane
