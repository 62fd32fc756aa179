#include "codegen/SaveIniTemplates.h"

namespace colvane {

namespace {

using enum When;
using enum InSet;

// As in ReadIni, the quirks (doubled casts, "%c" and "%d" for strings, trailing spaces,
// uneven spacing) are part of the generated file format and stay. The mended lines stand right
// after the classic lines they replace: MFC floating values with 15 significant digits (as
// VCL's conversion writes them), MFC string values formatted as strings, and the TIniFile
// one-dimensional boolean written as text, as the other boolean shapes are; for the Unicode
// builds the file name as LPCTSTR and String in place of AnsiString.

// Scalar write lines. Those of the boolean and character groups end in a space.
constexpr std::string_view kTIniFileWriteString = "\tiniFile->WriteString(\"$section$\", \"$key$\" , sTemp2); ";
constexpr std::string_view kVclProfileWrite = "\tWritePrivateProfileString(\"$section$\", \"$key$\", sTemp2.c_str(), cFileName_);";
constexpr std::string_view kMfcWrite = "\tWritePrivateProfileString(\"$section$\", \"$key$\", sTemp2, cFileName_);";
constexpr std::string_view kVclProfileWriteSpace = "\tWritePrivateProfileString(\"$section$\", \"$key$\", sTemp2.c_str(), cFileName_); ";
constexpr std::string_view kMfcWriteSpace = "\tWritePrivateProfileString(\"$section$\", \"$key$\", sTemp2, cFileName_); ";
constexpr std::string_view kVclValue = "\tsTemp2 = m_$stem$;\n";

// One-dimensional lines.
constexpr std::string_view kVclIndex1 = "\t\tsTemp1 = nNum1;\n";
constexpr std::string_view kMfcIndex1 = "\t\tsTemp1.Format(\"_%d\", nNum1);\n";
constexpr std::string_view kVclValue1 = "\t\tsTemp2 = m_$stem$[nNum1];\n";
constexpr std::string_view kTIniFileWriteString1 =
    "\t\tiniFile->WriteString(\"$section$\", \"$key$\" + (String)\"_\" + sTemp1, sTemp2);\n ";
constexpr std::string_view kVclProfileWrite1 =
    "\t\tWritePrivateProfileString(\"$section$\", (\"$key$\" + (String)\"_\" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);\n";
constexpr std::string_view kMfcWrite1 = "\t\tWritePrivateProfileString(\"$section$\", \"$key$\" + sTemp1, sTemp2, cFileName_);\n";

// Two-dimensional lines.
constexpr std::string_view kVclIndex2a = "\t\t\tsTemp1 = nNum1;\n";
constexpr std::string_view kVclIndex2b = "\t\t\tsTemp3 = nNum2;\n";
constexpr std::string_view kMfcIndex2a = "\t\t\tsTemp1.Format(\"_%d\", nNum1);\n";
constexpr std::string_view kMfcIndex2b = "\t\t\tsTemp3.Format(\"_%d\", nNum2);\n";
constexpr std::string_view kVclValue2 = "\t\t\tsTemp2 = m_$stem$[nNum1][nNum2];\n";
constexpr std::string_view kTIniFileWriteString2 =
    "\t\t\tiniFile->WriteString(\"$section$\", \"$key$\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3, sTemp2);\n ";
constexpr std::string_view kVclProfileWrite2 =
    "\t\t\tWritePrivateProfileString(\"$section$\", (\"$key$\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);\n";
constexpr std::string_view kMfcWrite2 =
    "\t\t\tWritePrivateProfileString(\"$section$\", \"$key$\" + sTemp1 + sTemp3, sTemp2, cFileName_);\n";

MethodTemplates Build() {
    MethodTemplates t;
    // The MFC head declares no cTempBuffer; the method never uses it.
    t.head = {
        {Always, "// Ini File Save..\n"},
        {VclTool, "bool T$class$::SaveIni(char* cFileName_)\n", Classic},
        {VclTool, "bool T$class$::SaveIni(LPCTSTR cFileName_)\n", Mended},
        {VclTool, "{\n\tint nNum1, nNum2;\n"},
        {VclTool, "\tAnsiString sTemp1, sTemp2, sTemp3;\n", Classic},
        {VclTool, "\tString sTemp1, sTemp2, sTemp3;\n", Mended},
        {VclTool, "\tchar cTempBuffer[128];\n"},
        {VclTool, "\tnWriteState = 0;\n\n"},
        {TIniFile, "\tTIniFile *iniFile = new TIniFile(cFileName_);\n"},
        {MfcTool, "bool C$class$::SaveIni(char* cFileName_)\n", Classic},
        {MfcTool, "bool C$class$::SaveIni(LPCTSTR cFileName_)\n", Mended},
        {MfcTool, "{\n\tint nNum1, nNum2;\n"},
        {MfcTool, "\tCString sTemp1, sTemp2, sTemp3;\n"},
        {MfcTool, "\tnWriteState = 0;\n\n"},
    };

    t.entries = {
        // Scalar entries; their write lines take the line end of the entry's closing "\n".
        {Shape::Scalar, TypeGroup::Integer, {
            {VclProfile, kVclValue},
            {Mfc, "\tsTemp2.Format(\"%d\", m_$stem$);\n"},
            {TIniFile, "\tiniFile->WriteInteger(\"$section$\", \"$key$\" , m_$stem$); "},
            {VclProfile, kVclProfileWrite},
            {Mfc, kMfcWrite},
        }},
        {Shape::Scalar, TypeGroup::Floating, {
            {VclTool, kVclValue},
            {MfcTool, "\tsTemp2.Format(\"%f\", m_$stem$);\n", Classic},
            {MfcTool, "\tsTemp2.Format(\"%.15g\", m_$stem$);\n", Mended},
            {TIniFile, kTIniFileWriteString},
            {VclProfile, kVclProfileWrite},
            {Mfc, kMfcWrite},
        }},
        {Shape::Scalar, TypeGroup::Boolean, {
            {Always, "\tif (m_$stem$ == true) sTemp2 = \"true\";\n\telse sTemp2 = \"false\";\n"},
            {TIniFile, kTIniFileWriteString},
            {VclProfile, kVclProfileWriteSpace},
            {Mfc, kMfcWriteSpace},
        }},
        {Shape::Scalar, TypeGroup::Character, {
            {VclTool, kVclValue},
            {MfcTool, "\tsTemp2.Format(\"%c\", m_$stem$);\n"},
            {TIniFile, kTIniFileWriteString},
            {VclProfile, kVclProfileWriteSpace},
            {Mfc, kMfcWriteSpace},
        }},
        {Shape::Scalar, TypeGroup::String, {
            {VclTool, kVclValue},
            // A CString passes through varargs well-defined only as its character pointer.
            {MfcTool, "\tsTemp2.Format(\"%s\", (LPCTSTR)m_$stem$);\n"},
            {TIniFile, kTIniFileWriteString},
            {VclProfile, kVclProfileWrite},
            {Mfc, kMfcWrite},
        }},

        // One-dimensional entries.
        {Shape::OneDimensional, TypeGroup::Integer, {
            {VclTool, kVclIndex1},
            {VclTool, kVclValue1},
            {MfcTool, kMfcIndex1},
            {MfcTool, "\t\tsTemp2.Format(\"%d\", m_$stem$[nNum1]);\n"},
            {TIniFile, "\t\tiniFile->WriteInteger(\"$section$\", \"$key$\" + (String)\"_\" + sTemp1, m_$stem$[nNum1]);\n "},
            {VclProfile, kVclProfileWrite1},
            {Mfc, kMfcWrite1},
        }},
        {Shape::OneDimensional, TypeGroup::Floating, {
            {VclTool, kVclIndex1},
            {VclTool, kVclValue1},
            {MfcTool, kMfcIndex1},
            {MfcTool, "\t\tsTemp2.Format(\"%f\", m_$stem$[nNum1]);\n", Classic},
            {MfcTool, "\t\tsTemp2.Format(\"%.15g\", m_$stem$[nNum1]);\n", Mended},
            {TIniFile, kTIniFileWriteString1},
            {VclProfile, kVclProfileWrite1},
            {Mfc, kMfcWrite1},
        }},
        {Shape::OneDimensional, TypeGroup::Boolean, {
            {VclTool, kVclIndex1},
            {MfcTool, kMfcIndex1},
            {Always, "\t\tif (m_$stem$[nNum1] == true) sTemp2 = \"true\";\n\t\telse sTemp2 = \"false\";\n"},
            {TIniFile, "\t\tiniFile->WriteBool(\"$section$\", \"$key$\" + (String)\"_\" + sTemp1, sTemp2);\n ", Classic},
            {TIniFile, kTIniFileWriteString1, Mended},
            {VclProfile, kVclProfileWrite1},
            {Mfc, kMfcWrite1},
        }},
        {Shape::OneDimensional, TypeGroup::Character, {
            {VclTool, kVclIndex1},
            {VclTool, kVclValue1},
            {MfcTool, kMfcIndex1},
            {MfcTool, "\t\tsTemp2.Format(\"%c\", m_$stem$[nNum1]);\n"},
            {TIniFile, kTIniFileWriteString1},
            {VclProfile, kVclProfileWrite1},
            {Mfc, kMfcWrite1},
        }},
        {Shape::OneDimensional, TypeGroup::String, {
            {VclTool, kVclIndex1},
            {VclTool, kVclValue1},
            {MfcTool, kMfcIndex1},
            {MfcTool, "\t\tsTemp2.Format(\"%c\", m_$stem$[nNum1]);\n", Classic},
            {MfcTool, "\t\tsTemp2.Format(\"%s\", (LPCTSTR)m_$stem$[nNum1]);\n", Mended},
            {TIniFile, kTIniFileWriteString1},
            // The profile selections store the member itself; the value line above is still written.
            {VclProfile, "\t\tWritePrivateProfileString(\"$section$\", (\"$key$\" + (String)(String)\"_\" + sTemp1).c_str(), m_$stem$[nNum1].c_str(), cFileName_);\n"},
            {Mfc, "\t\tWritePrivateProfileString(\"$section$\", \"$key$\" + sTemp1, m_$stem$[nNum1], cFileName_);\n"},
        }},

        // Two-dimensional entries; every group starts with the two index lines.
        {Shape::TwoDimensional, TypeGroup::Integer, {
            {VclTool, kVclIndex2a},
            {VclTool, kVclIndex2b},
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {VclTool, kVclValue2},
            {MfcTool, "\t\t\tsTemp2.Format(\"%d\", m_$stem$[nNum1][nNum2]);\n"},
            {TIniFile, "\t\t\tiniFile->WriteInteger(\"$section$\", \"$key$\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3, m_$stem$[nNum1][nNum2]);\n "},
            {VclProfile, "\t\t\tWritePrivateProfileString(\"$section$\", (\"$key$\" + (String)\"_\" + sTemp1 +(String)\"_\" +  sTemp3).c_str(), sTemp2.c_str(), cFileName_);\n"},
            {Mfc, kMfcWrite2},
        }},
        {Shape::TwoDimensional, TypeGroup::Floating, {
            {VclTool, kVclIndex2a},
            {VclTool, kVclIndex2b},
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {VclTool, kVclValue2},
            {MfcTool, "\t\t\tsTemp2.Format(\"%f\", m_$stem$[nNum1][nNum2]);\n", Classic},
            {MfcTool, "\t\t\tsTemp2.Format(\"%.15g\", m_$stem$[nNum1][nNum2]);\n", Mended},
            {TIniFile, kTIniFileWriteString2},
            {VclProfile, kVclProfileWrite2},
            {Mfc, kMfcWrite2},
        }},
        {Shape::TwoDimensional, TypeGroup::Boolean, {
            {VclTool, kVclIndex2a},
            {VclTool, kVclIndex2b},
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {Always, "\t\t\tif (m_$stem$[nNum1][nNum2] == true) sTemp2 = \"true\";\n\t\t\telse sTemp2 = \"false\";\n"},
            {TIniFile, kTIniFileWriteString2},
            {VclProfile, kVclProfileWrite2},
            {Mfc, kMfcWrite2},
        }},
        {Shape::TwoDimensional, TypeGroup::Character, {
            {VclTool, kVclIndex2a},
            {VclTool, kVclIndex2b},
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {VclTool, kVclValue2},
            {MfcTool, "\t\t\tsTemp2.Format(\"%c\", m_$stem$[nNum1][nNum2]);\n"},
            {TIniFile, kTIniFileWriteString2},
            {VclProfile, kVclProfileWrite2},
            {Mfc, kMfcWrite2},
        }},
        {Shape::TwoDimensional, TypeGroup::String, {
            {VclTool, kVclIndex2a},
            {VclTool, kVclIndex2b},
            {MfcTool, kMfcIndex2a},
            {MfcTool, kMfcIndex2b},
            {VclTool, kVclValue2},
            {MfcTool, "\t\t\tsTemp2.Format(\"%d\", m_$stem$[nNum1][nNum2]);\n", Classic},
            {MfcTool, "\t\t\tsTemp2.Format(\"%s\", (LPCTSTR)m_$stem$[nNum1][nNum2]);\n", Mended},
            {TIniFile, kTIniFileWriteString2},
            {VclProfile, "\t\t\tWritePrivateProfileString(\"$section$\", (\"$key$\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3).c_str(), (m_$stem$[nNum1][nNum2]).c_str(), cFileName_);\n"},
            {Mfc, "\t\t\tWritePrivateProfileString(\"$section$\", \"$key$\" + sTemp1 + sTemp3, m_$stem$[nNum1][nNum2], cFileName_);\n"},
        }},
    };

    t.tail = {
        {TIniFile, "\tdelete iniFile;\n"},
        {Always, "\tnWriteState = 1;\n"},
        {Always, "\treturn true;\n}\n"},
        {Always, "//---------------------------------------------------------------------------\n"},
    };
    return t;
}

}  // namespace

// The returned table is const and shared, so a caller may keep the reference but cannot adjust
// rows for one run.
const MethodTemplates& SaveIniTemplates() {
    // A local static, so the rows are put together at the first call and reused after that; the
    // language makes concurrent first calls wait for the one that builds.
    static const MethodTemplates templates = Build();
    return templates;
}

}  // namespace colvane
