// The generated ReadIni and SaveIni methods, against texts written out by hand line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/CodegenTexts.h"
#include "codegen/IniMethods.h"
#include "codegen_test_support.h"

namespace colvane {
namespace {

using testing::RecordingState;
using testing::Stamped;

const std::string kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";

struct Selection {
    const char* name;
    int tool;
    int iniFunction;
};
const Selection kTIniFile{"TIniFile", 0, 1};
const Selection kVclProfile{"VCL profile", 0, 0};
const Selection kMfc{"MFC", 1, 0};
const Selection kMfcIni1{"MFC, INI function 1", 1, 1};

enum class Method { Read, Save };

// Every LF of the generated text goes out as CR LF; expectations are written with LF.
std::string CrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string ReadHead(const Selection& s) {
    if (s.tool == 1) {
        return "// Ini File Load..\n"
               "bool CConfig::ReadIni(char* cFileName_)\n"
               "{\n"
               "\tint nNum1, nNum2;\n"
               "\tCString sTemp1, sTemp2;\n"
               "\tchar cTempBuffer[128];\n"
               "\tnReadState = 0;\n"
               "\n";
    }
    std::string head =
        "// Ini File Load..\n"
        "bool TConfig::ReadIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tAnsiString sTemp1, sTemp2;\n"
        "\tchar cTempBuffer[128];\n"
        "\tnReadState = 0;\n"
        "\n";
    if (s.iniFunction == 1) head += "\tTIniFile *iniFile = new TIniFile(cFileName_);\n";
    return head;
}

const std::string kSeparator = "//---------------------------------------------------------------------------\n";

std::string ReadTail(const Selection& s) {
    std::string tail = (s.tool == 0 && s.iniFunction == 1) ? "\tdelete iniFile;\n" : "";
    return tail + "\tnReadState = 1;\n\treturn true;\n}\n" + kSeparator;
}

std::string SaveHead(const Selection& s) {
    if (s.tool == 1) {
        // No cTempBuffer here, unlike the ReadIni head.
        return "// Ini File Save..\n"
               "bool CConfig::SaveIni(char* cFileName_)\n"
               "{\n"
               "\tint nNum1, nNum2;\n"
               "\tCString sTemp1, sTemp2, sTemp3;\n"
               "\tnWriteState = 0;\n"
               "\n";
    }
    std::string head =
        "// Ini File Save..\n"
        "bool TConfig::SaveIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tAnsiString sTemp1, sTemp2, sTemp3;\n"
        "\tchar cTempBuffer[128];\n"
        "\tnWriteState = 0;\n"
        "\n";
    if (s.iniFunction == 1) head += "\tTIniFile *iniFile = new TIniFile(cFileName_);\n";
    return head;
}

std::string SaveTail(const Selection& s) {
    std::string tail = (s.tool == 0 && s.iniFunction == 1) ? "\tdelete iniFile;\n" : "";
    return tail + "\tnWriteState = 1;\n\treturn true;\n}\n" + kSeparator;
}

std::string Head(Method m, const Selection& s) { return m == Method::Read ? ReadHead(s) : SaveHead(s); }
std::string Tail(Method m, const Selection& s) { return m == Method::Read ? ReadTail(s) : SaveTail(s); }

std::string RunMethod(Method m, RecordingState& form, const std::string& definitionBytes) {
    std::string out;
    OutputWriter source(out);
    DefinitionStream definition(definitionBytes);
    if (m == Method::Read)
        WriteReadIniMethod(form, "Config", definition, source);
    else
        WriteSaveIniMethod(form, "Config", definition, source);
    return out;
}

std::string RunMethod(Method m, const Selection& s, const std::string& definitionBytes) {
    RecordingState form;
    form.nToolSelect = s.tool;
    form.nIniFunction = s.iniFunction;
    return RunMethod(m, form, definitionBytes);
}

// Frames of the array entries.
std::string Open1(const std::string& explain, const std::string& bound) {
    return "\t// " + explain + "\n\tfor (nNum1 = 0; nNum1 < " + bound + "; nNum1++)\n\t{\n";
}
const std::string kClose1 = "\t}\n";
std::string Open2(const std::string& explain, const std::string& bound1, const std::string& bound2) {
    return Open1(explain, bound1) + "\t\tfor (nNum2 = 0; nNum2 < " + bound2 + "; nNum2++)\n\t\t{\n";
}
const std::string kClose2 = "\t\t}\n\t}\n";

TEST(IniMethods, TitleOnlyDefinitionGivesHeadAndTailOfBothMethods) {
    struct Case {
        Selection selection;
        std::string expected;
    };
    const std::string tIniFileBoth =
        "// Ini File Load..\n"
        "bool TConfig::ReadIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tAnsiString sTemp1, sTemp2;\n"
        "\tchar cTempBuffer[128];\n"
        "\tnReadState = 0;\n"
        "\n"
        "\tTIniFile *iniFile = new TIniFile(cFileName_);\n"
        "\tdelete iniFile;\n"
        "\tnReadState = 1;\n"
        "\treturn true;\n"
        "}\n"
        "//---------------------------------------------------------------------------\n"
        "// Ini File Save..\n"
        "bool TConfig::SaveIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tAnsiString sTemp1, sTemp2, sTemp3;\n"
        "\tchar cTempBuffer[128];\n"
        "\tnWriteState = 0;\n"
        "\n"
        "\tTIniFile *iniFile = new TIniFile(cFileName_);\n"
        "\tdelete iniFile;\n"
        "\tnWriteState = 1;\n"
        "\treturn true;\n"
        "}\n"
        "//---------------------------------------------------------------------------\n";
    const std::string vclProfileBoth =
        "// Ini File Load..\n"
        "bool TConfig::ReadIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tAnsiString sTemp1, sTemp2;\n"
        "\tchar cTempBuffer[128];\n"
        "\tnReadState = 0;\n"
        "\n"
        "\tnReadState = 1;\n"
        "\treturn true;\n"
        "}\n"
        "//---------------------------------------------------------------------------\n"
        "// Ini File Save..\n"
        "bool TConfig::SaveIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tAnsiString sTemp1, sTemp2, sTemp3;\n"
        "\tchar cTempBuffer[128];\n"
        "\tnWriteState = 0;\n"
        "\n"
        "\tnWriteState = 1;\n"
        "\treturn true;\n"
        "}\n"
        "//---------------------------------------------------------------------------\n";
    const std::string mfcBoth =
        "// Ini File Load..\n"
        "bool CConfig::ReadIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tCString sTemp1, sTemp2;\n"
        "\tchar cTempBuffer[128];\n"
        "\tnReadState = 0;\n"
        "\n"
        "\tnReadState = 1;\n"
        "\treturn true;\n"
        "}\n"
        "//---------------------------------------------------------------------------\n"
        "// Ini File Save..\n"
        "bool CConfig::SaveIni(char* cFileName_)\n"
        "{\n"
        "\tint nNum1, nNum2;\n"
        "\tCString sTemp1, sTemp2, sTemp3;\n"
        "\tnWriteState = 0;\n"
        "\n"
        "\tnWriteState = 1;\n"
        "\treturn true;\n"
        "}\n"
        "//---------------------------------------------------------------------------\n";
    const Case cases[] = {
        {kTIniFile, tIniFileBoth},
        {kVclProfile, vclProfileBoth},
        {kMfc, mfcBoth},
        {kMfcIni1, mfcBoth},  // the INI function plays no part for MFC
    };
    // A file without rows, and one whose only data lines never reach their eighth comma.
    for (const std::string& definition : {kTitle, kTitle + "1,S,K,int,1,0,3,E\n\n2,S,K,int\n"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.selection.name);
            RecordingState form;
            form.nToolSelect = c.selection.tool;
            form.nIniFunction = c.selection.iniFunction;
            std::string out;
            OutputWriter source(out);
            DefinitionStream stream(definition);
            EXPECT_EQ(WriteIniMethods(form, "Config", stream, source), 1);
            EXPECT_EQ(out, CrLf(c.expected));
        }
    }
}

TEST(IniMethods, WritesCrLfLineEndsIncludingBeforeTheTrailingSpaceOfTIniFileLines) {
    const std::string out = RunMethod(Method::Read, kTIniFile, kTitle + "1,Serial,Port,int,1,0,3,Port,\n");
    const std::string expected =
        "// Ini File Load..\r\n"
        "bool TConfig::ReadIni(char* cFileName_)\r\n"
        "{\r\n"
        "\tint nNum1, nNum2;\r\n"
        "\tAnsiString sTemp1, sTemp2;\r\n"
        "\tchar cTempBuffer[128];\r\n"
        "\tnReadState = 0;\r\n"
        "\r\n"
        "\tTIniFile *iniFile = new TIniFile(cFileName_);\r\n"
        "\t// Port\r\n"
        "\tm_nPort = iniFile->ReadInteger(\"Serial\", \"Port\", 3);\r\n"
        " \r\n"
        "\tdelete iniFile;\r\n"
        "\tnReadState = 1;\r\n"
        "\treturn true;\r\n"
        "}\r\n"
        "//---------------------------------------------------------------------------\r\n";
    EXPECT_EQ(out, expected);
}

struct EntryCase {
    const char* name;
    Method method;
    Selection selection;
    std::string row;    // one data line, without its LF
    std::string entry;  // what the row writes between head and tail
};

// Rows shared by the cases below.
const std::string kPort = "1,Serial,Port,int,1,5,3,Port number,";  // Dim1 "1": scalar whatever Dim2 holds
const std::string kPortLong = "1,Serial,Port,long,0,0,3,Port number,";
const std::string kScale = "2,Grid,Scale,float,0,0,1.5,Scale,";
const std::string kScaleDouble = "2,Grid,Scale,double,1,1,1.5,Scale,";
const std::string kEcho = "3,Serial,Echo,bool,1,1,0,Echo,";
const std::string kEchoUpper = "3,Serial,Echo,BOOL,1,1,0,Echo,";
const std::string kParity = "4,Serial,Parity,char,1,1,N,Parity,";
const std::string kName = "5,Serial,Name,AnsiString,1,1,COM1,Port name,";
const std::string kNameLower = "5,Serial,Name,cstring,1,1,COM1,Port name,";
const std::string kBaud = "6,Serial,Baud,long,4,1,9600,Baud rate,";
const std::string kWidth = "7,Grid,Width,double,3,0,0.5,Widths,";
const std::string kFlag = "8,Serial,Flag,bool,2,1,FALSE,Flags,";
const std::string kStop = "9,Serial,Stop,char,2,0,A,Stops,";
const std::string kAlias = "10,Serial,Alias,cstring,2,0,none,Aliases,";
const std::string kCell = "11,Grid,Cell,int,2,3,7,Cells,";
const std::string kSize = "12,Grid,Size,float,2,3,0.5,Sizes,";
const std::string kMask = "13,Grid,Mask,BOOL,2,3,1,Masks,";
const std::string kMark = "14,Grid,Mark,char,2,3,x,Marks,";
const std::string kLabel = "15,Grid,Label,AnsiString,2,3,-,Labels,";

const std::string kMfcIndex1 = "\t\tsTemp1.Format(\"_%d\", nNum1);\n";
const std::string kReadMfcIndex2 = "\t\t\tsTemp1.Format(\"_%d\", nNum1);\n\t\t\tsTemp2.Format(\"_%d\", nNum2);\n";
const std::string kSaveVclIndex2 = "\t\t\tsTemp1 = nNum1;\n\t\t\tsTemp3 = nNum2;\n";
const std::string kSaveMfcIndex2 = "\t\t\tsTemp1.Format(\"_%d\", nNum1);\n\t\t\tsTemp3.Format(\"_%d\", nNum2);\n";

std::vector<EntryCase> ReadCases() {
    const Method R = Method::Read;
    return {
        // Scalars. TIniFile lines end "\n " and the entry's "\n" completes the line of one space.
        {"int TIniFile", R, kTIniFile, kPort,
         "\t// Port number\n\tm_nPort = iniFile->ReadInteger(\"Serial\", \"Port\", 3);\n \n"},
        {"int VCL profile", R, kVclProfile, kPort,
         "\t// Port number\n\tm_nPort = GetPrivateProfileInt(\"Serial\", \"Port\", 3, cFileName_);\n\n"},
        {"long MFC", R, kMfc, kPortLong,
         "\t// Port number\n\tm_nPort = GetPrivateProfileInt(\"Serial\", \"Port\", 3, cFileName_);\n\n"},
        {"float TIniFile", R, kTIniFile, kScale,
         "\t// Scale\n\tm_dScale = iniFile->ReadFloat(\"Grid\", \"Scale\", 1.5);\n \n"},
        {"double VCL profile", R, kVclProfile, kScaleDouble,
         "\t// Scale\n"
         "\tGetPrivateProfileString(\"Grid\", \"Scale\", \"1.5\", cTempBuffer, 128, cFileName_);\n"
         "\tm_dScale = atof(cTempBuffer);\n"},
        {"bool TIniFile, default quoted", R, kTIniFile, kEcho,
         "\t// Echo\n\tm_bEcho = iniFile->ReadBool(\"Serial\", \"Echo\", \"0\");\n \n"},
        {"BOOL VCL profile", R, kVclProfile, kEchoUpper,
         "\t// Echo\n"
         "\tGetPrivateProfileString(\"Serial\", \"Echo\", \"0\", cTempBuffer, 128, cFileName_);\n"
         "\tsTemp1 = (String)cTempBuffer;\n"
         "\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_bEcho = false;\n"
         "\telse\t\t\t\t\tm_bEcho = true;\n"},
        {"bool MFC", R, kMfc, kEcho,
         "\t// Echo\n"
         "\tGetPrivateProfileString(\"Serial\", \"Echo\", \"0\", cTempBuffer, 128, cFileName_);\n"
         "\tsTemp1.Format(\"%s\", cTempBuffer);\n"
         "\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_bEcho = false;\n"
         "\telse\t\t\t\t\tm_bEcho = true;\n"},
        {"char TIniFile, next line starts with the space", R, kTIniFile, kParity,
         "\t// Parity\n"
         "\tsTemp1 = iniFile->ReadString(\"Serial\", \"Parity\", \"N\");\n"
         " \tm_cParity = sTemp1.c_str()[0];\n"
         "\n"},
        {"char MFC", R, kMfc, kParity,
         "\t// Parity\n"
         "\tGetPrivateProfileString(\"Serial\", \"Parity\", \"N\", cTempBuffer, 128, cFileName_);\n"
         "\tm_cParity = cTempBuffer[0];\n"},
        {"AnsiString TIniFile", R, kTIniFile, kName,
         "\t// Port name\n\tm_sName = iniFile->ReadString(\"Serial\", \"Name\", \"COM1\");\n \n"},
        {"cstring VCL profile", R, kVclProfile, kNameLower,
         "\t// Port name\n"
         "\tGetPrivateProfileString(\"Serial\", \"Name\", \"COM1\", cTempBuffer, 128, cFileName_);\n"
         "\tm_sName = cTempBuffer;\n"},

        {"float MFC", R, kMfc, kScale,
         "\t// Scale\n"
         "\tGetPrivateProfileString(\"Grid\", \"Scale\", \"1.5\", cTempBuffer, 128, cFileName_);\n"
         "\tm_dScale = atof(cTempBuffer);\n"},
        {"char VCL profile", R, kVclProfile, kParity,
         "\t// Parity\n"
         "\tGetPrivateProfileString(\"Serial\", \"Parity\", \"N\", cTempBuffer, 128, cFileName_);\n"
         "\tm_cParity = cTempBuffer[0];\n"},
        {"AnsiString MFC", R, kMfc, kName,
         "\t// Port name\n"
         "\tGetPrivateProfileString(\"Serial\", \"Name\", \"COM1\", cTempBuffer, 128, cFileName_);\n"
         "\tm_sName = cTempBuffer;\n"},

        // One-dimensional entries.
        {"1-D int TIniFile", R, kTIniFile, kBaud,
         Open1("Baud rate", "4") +
             "\t\tm_nBaud[nNum1] = iniFile->ReadInteger(\"Serial\", \"Baud\"+ (String)\"_\" + (String)nNum1, 9600);\n"
             " " + kClose1},
        {"1-D int VCL profile", R, kVclProfile, kBaud,
         Open1("Baud rate", "4") +
             "\t\tm_nBaud[nNum1] = GetPrivateProfileInt(\"Serial\", \"Baud\" + (String)\"_\" + (String)nNum1, 9600, cFileName_);\n" +
             kClose1},
        {"1-D int MFC", R, kMfc, kBaud,
         Open1("Baud rate", "4") + kMfcIndex1 +
             "\t\tm_nBaud[nNum1] = GetPrivateProfileInt(\"Serial\", \"Baud\" + sTemp1, 9600, cFileName_);\n" + kClose1},
        {"1-D double TIniFile", R, kTIniFile, kWidth,
         Open1("Widths", "3") +
             "\t\tm_dWidth[nNum1] = iniFile->ReadFloat(\"Grid\", \"Width\"+ (String)\"_\" + (String)nNum1, 0.5);\n"
             " " + kClose1},
        {"1-D double VCL profile, counter without cast", R, kVclProfile, kWidth,
         Open1("Widths", "3") +
             "\t\tGetPrivateProfileString(\"Grid\", \"Width\" + (String)\"_\" + nNum1, \"0.5\", cTempBuffer, 128, cFileName_);\n"
             "\t\tm_dWidth[nNum1] = atof(cTempBuffer);\n" + kClose1},
        {"1-D double MFC", R, kMfc, kWidth,
         Open1("Widths", "3") + kMfcIndex1 +
             "\t\tGetPrivateProfileString(\"Grid\", \"Width\" + sTemp1, \"0.5\", cTempBuffer, 128, cFileName_);\n"
             "\t\tm_dWidth[nNum1] = atof(cTempBuffer);\n" + kClose1},
        {"1-D bool TIniFile", R, kTIniFile, kFlag,
         Open1("Flags", "2") +
             "\t\tm_bFlag[nNum1] = iniFile->ReadBool(\"Serial\", \"Flag\"+ (String)\"_\" + (String)nNum1, \"FALSE\");\n"
             " " + kClose1},
        {"1-D bool VCL profile", R, kVclProfile, kFlag,
         Open1("Flags", "2") +
             "\t\tGetPrivateProfileString(\"Serial\", \"Flag\" + (String)\"_\" + (String)nNum1, \"FALSE\", cTempBuffer, 128, cFileName_);\n"
             "\t\tsTemp1 = (String)cTempBuffer;\n"
             "\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_bFlag[nNum1] = false;\n"
             "\t\telse\t\t\t\t\tm_bFlag[nNum1] = true;\n" + kClose1},
        {"1-D bool MFC", R, kMfc, kFlag,
         Open1("Flags", "2") + kMfcIndex1 +
             "\t\tGetPrivateProfileString(\"Serial\", \"Flag\" + sTemp1, \"FALSE\", cTempBuffer, 128, cFileName_);\n"
             "\t\tsTemp1.Format(\"%s\", cTempBuffer);\n"
             "\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_bFlag[nNum1] = false;\n"
             "\t\telse\t\t\t\t\tm_bFlag[nNum1] = true;\n" + kClose1},
        {"1-D char TIniFile", R, kTIniFile, kStop,
         Open1("Stops", "2") +
             "\t\tsTemp1 = iniFile->ReadString(\"Serial\", \"Stop\"+ (String)\"_\" + (String)nNum1, \"A\");\n"
             " \t\tm_cStop[nNum1] = sTemp1.c_str()[0];\n" + kClose1},
        {"1-D char VCL profile", R, kVclProfile, kStop,
         Open1("Stops", "2") +
             "\t\tGetPrivateProfileString(\"Serial\", \"Stop\" + (String)\"_\" + (String)nNum1, \"A\", cTempBuffer, 128, cFileName_);\n"
             "\t\tm_cStop[nNum1] = cTempBuffer[0];\n" + kClose1},
        {"1-D char MFC", R, kMfc, kStop,
         Open1("Stops", "2") + kMfcIndex1 +
             "\t\tGetPrivateProfileString(\"Serial\", \"Stop\" + sTemp1, \"A\", cTempBuffer, 128, cFileName_);\n"
             "\t\tm_cStop[nNum1] = cTempBuffer[0];\n" + kClose1},
        {"1-D cstring TIniFile", R, kTIniFile, kAlias,
         Open1("Aliases", "2") +
             "\t\tm_sAlias[nNum1] = iniFile->ReadString(\"Serial\", \"Alias\"+ (String)\"_\" + (String)nNum1, \"none\");\n"
             " " + kClose1},
        {"1-D cstring VCL profile", R, kVclProfile, kAlias,
         Open1("Aliases", "2") +
             "\t\tGetPrivateProfileString(\"Serial\", \"Alias\" + (String)\"_\" + (String)nNum1, \"none\", cTempBuffer, 128, cFileName_);\n"
             "\t\tm_sAlias[nNum1] = cTempBuffer;\n" + kClose1},
        {"1-D cstring MFC", R, kMfc, kAlias,
         Open1("Aliases", "2") + kMfcIndex1 +
             "\t\tGetPrivateProfileString(\"Serial\", \"Alias\" + sTemp1, \"none\", cTempBuffer, 128, cFileName_);\n"
             "\t\tm_sAlias[nNum1] = cTempBuffer;\n" + kClose1},
        {"empty Dim1 makes an array with an empty bound", R, kVclProfile, "1,S,K,int,,1,5,E,",
         Open1("E", "") +
             "\t\tm_nK[nNum1] = GetPrivateProfileInt(\"S\", \"K\" + (String)\"_\" + (String)nNum1, 5, cFileName_);\n" +
             kClose1},
        {"Dim1 01 is an array bound", R, kMfcIni1, "1,S,K,int,01,0,5,E,",
         Open1("E", "01") + kMfcIndex1 +
             "\t\tm_nK[nNum1] = GetPrivateProfileInt(\"S\", \"K\" + sTemp1, 5, cFileName_);\n" + kClose1},

        // Two-dimensional entries.
        {"2-D int TIniFile, space before the first plus", R, kTIniFile, kCell,
         Open2("Cells", "2", "3") +
             "\t\t\tm_nCell[nNum1][nNum2] = iniFile->ReadInteger(\"Grid\", \"Cell\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, 7);\n"
             " " + kClose2},
        {"2-D int VCL profile", R, kVclProfile, kCell,
         Open2("Cells", "2", "3") +
             "\t\t\tm_nCell[nNum1][nNum2] = GetPrivateProfileInt(\"Grid\", \"Cell\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, 7, cFileName_);\n" +
             kClose2},
        {"2-D int MFC", R, kMfc, kCell,
         Open2("Cells", "2", "3") + kReadMfcIndex2 +
             "\t\t\tm_nCell[nNum1][nNum2] = GetPrivateProfileInt(\"Grid\", \"Cell\" + sTemp1 + sTemp2, 7, cFileName_);\n" +
             kClose2},
        {"2-D float TIniFile", R, kTIniFile, kSize,
         Open2("Sizes", "2", "3") +
             "\t\t\tm_dSize[nNum1][nNum2] = iniFile->ReadFloat(\"Grid\", \"Size\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, 0.5);\n"
             " " + kClose2},
        {"2-D float VCL profile", R, kVclProfile, kSize,
         Open2("Sizes", "2", "3") +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Size\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"0.5\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tm_dSize[nNum1][nNum2] = atof(cTempBuffer);\n" + kClose2},
        {"2-D float MFC", R, kMfc, kSize,
         Open2("Sizes", "2", "3") + kReadMfcIndex2 +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Size\" + sTemp1 + sTemp2, \"0.5\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tm_dSize[nNum1][nNum2] = atof(cTempBuffer);\n" + kClose2},
        {"2-D char VCL profile", R, kVclProfile, kMark,
         Open2("Marks", "2", "3") +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Mark\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"x\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tm_cMark[nNum1][nNum2] = cTempBuffer[0];\n" + kClose2},
        {"2-D AnsiString VCL profile", R, kVclProfile, kLabel,
         Open2("Labels", "2", "3") +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Label\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"-\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tm_sLabel[nNum1][nNum2] = cTempBuffer;\n" + kClose2},
        {"2-D BOOL TIniFile", R, kTIniFile, kMask,
         Open2("Masks", "2", "3") +
             "\t\t\tm_bMask[nNum1][nNum2] = iniFile->ReadBool(\"Grid\", \"Mask\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"1\");\n"
             " " + kClose2},
        {"2-D BOOL VCL profile", R, kVclProfile, kMask,
         Open2("Masks", "2", "3") +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Mask\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"1\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tsTemp1 = (String)cTempBuffer;\n"
             "\t\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_bMask[nNum1][nNum2] = false;\n"
             "\t\t\telse\t\t\t\t\tm_bMask[nNum1][nNum2] = true;\n" + kClose2},
        {"2-D BOOL MFC", R, kMfc, kMask,
         Open2("Masks", "2", "3") + kReadMfcIndex2 +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Mask\" + sTemp1 + sTemp2, \"1\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tsTemp1.Format(\"%s\", cTempBuffer);\n"
             "\t\t\tif (sTemp1 == \"FALSE\" || sTemp1 == 0)\tm_bMask[nNum1][nNum2] = false;\n"
             "\t\t\telse\t\t\t\t\tm_bMask[nNum1][nNum2] = true;\n" + kClose2},
        {"2-D char TIniFile, no space before the equals sign", R, kTIniFile, kMark,
         Open2("Marks", "2", "3") +
             "\t\t\tsTemp1= iniFile->ReadString(\"Grid\", \"Mark\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"x\");\n"
             " \t\t\tm_cMark[nNum1][nNum2] = sTemp1.c_str()[0];\n" + kClose2},
        {"2-D char MFC", R, kMfc, kMark,
         Open2("Marks", "2", "3") + kReadMfcIndex2 +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Mark\" + sTemp1 + sTemp2, \"x\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tm_cMark[nNum1][nNum2] = cTempBuffer[0];\n" + kClose2},
        {"2-D AnsiString TIniFile", R, kTIniFile, kLabel,
         Open2("Labels", "2", "3") +
             "\t\t\tm_sLabel[nNum1][nNum2] = iniFile->ReadString(\"Grid\", \"Label\"+ (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, \"-\");\n"
             " " + kClose2},
        {"2-D AnsiString MFC", R, kMfc, kLabel,
         Open2("Labels", "2", "3") + kReadMfcIndex2 +
             "\t\t\tGetPrivateProfileString(\"Grid\", \"Label\" + sTemp1 + sTemp2, \"-\", cTempBuffer, 128, cFileName_);\n"
             "\t\t\tm_sLabel[nNum1][nNum2] = cTempBuffer;\n" + kClose2},
        {"empty Dim2 gives an empty inner bound", R, kVclProfile, "1,S,K,int,3,,5,E,",
         Open2("E", "3", "") +
             "\t\t\tm_nK[nNum1][nNum2] = GetPrivateProfileInt(\"S\", \"K\" + (String)\"_\" + (String)nNum1 + (String)\"_\" + (String)nNum2, 5, cFileName_);\n" +
             kClose2},
    };
}

std::vector<EntryCase> SaveCases() {
    const Method S = Method::Save;
    return {
        // Scalars: write lines take their line end from the entry's "\n".
        {"int TIniFile, no value line", S, kTIniFile, kPort,
         "\t// Port number\n\tiniFile->WriteInteger(\"Serial\", \"Port\" , m_nPort); \n"},
        {"int VCL profile", S, kVclProfile, kPort,
         "\t// Port number\n\tsTemp2 = m_nPort;\n\tWritePrivateProfileString(\"Serial\", \"Port\", sTemp2.c_str(), cFileName_);\n"},
        {"long MFC", S, kMfc, kPortLong,
         "\t// Port number\n\tsTemp2.Format(\"%d\", m_nPort);\n\tWritePrivateProfileString(\"Serial\", \"Port\", sTemp2, cFileName_);\n"},
        {"float TIniFile", S, kTIniFile, kScale,
         "\t// Scale\n\tsTemp2 = m_dScale;\n\tiniFile->WriteString(\"Grid\", \"Scale\" , sTemp2); \n"},
        {"double VCL profile", S, kVclProfile, kScaleDouble,
         "\t// Scale\n\tsTemp2 = m_dScale;\n\tWritePrivateProfileString(\"Grid\", \"Scale\", sTemp2.c_str(), cFileName_);\n"},
        {"double MFC", S, kMfc, kScaleDouble,
         "\t// Scale\n\tsTemp2.Format(\"%f\", m_dScale);\n\tWritePrivateProfileString(\"Grid\", \"Scale\", sTemp2, cFileName_);\n"},
        {"bool TIniFile", S, kTIniFile, kEcho,
         "\t// Echo\n\tif (m_bEcho == true) sTemp2 = \"true\";\n\telse sTemp2 = \"false\";\n"
         "\tiniFile->WriteString(\"Serial\", \"Echo\" , sTemp2); \n"},
        {"bool VCL profile, trailing space", S, kVclProfile, kEcho,
         "\t// Echo\n\tif (m_bEcho == true) sTemp2 = \"true\";\n\telse sTemp2 = \"false\";\n"
         "\tWritePrivateProfileString(\"Serial\", \"Echo\", sTemp2.c_str(), cFileName_); \n"},
        {"BOOL MFC, trailing space", S, kMfc, kEchoUpper,
         "\t// Echo\n\tif (m_bEcho == true) sTemp2 = \"true\";\n\telse sTemp2 = \"false\";\n"
         "\tWritePrivateProfileString(\"Serial\", \"Echo\", sTemp2, cFileName_); \n"},
        {"char TIniFile", S, kTIniFile, kParity,
         "\t// Parity\n\tsTemp2 = m_cParity;\n\tiniFile->WriteString(\"Serial\", \"Parity\" , sTemp2); \n"},
        {"char VCL profile, trailing space", S, kVclProfile, kParity,
         "\t// Parity\n\tsTemp2 = m_cParity;\n\tWritePrivateProfileString(\"Serial\", \"Parity\", sTemp2.c_str(), cFileName_); \n"},
        {"char MFC, trailing space", S, kMfc, kParity,
         "\t// Parity\n\tsTemp2.Format(\"%c\", m_cParity);\n\tWritePrivateProfileString(\"Serial\", \"Parity\", sTemp2, cFileName_); \n"},
        {"AnsiString TIniFile", S, kTIniFile, kName,
         "\t// Port name\n\tsTemp2 = m_sName;\n\tiniFile->WriteString(\"Serial\", \"Name\" , sTemp2); \n"},
        {"cstring VCL profile, no trailing space", S, kVclProfile, kNameLower,
         "\t// Port name\n\tsTemp2 = m_sName;\n\tWritePrivateProfileString(\"Serial\", \"Name\", sTemp2.c_str(), cFileName_);\n"},
        {"AnsiString MFC, the value line through its character pointer", S, kMfc, kName,
         "\t// Port name\n\tsTemp2.Format(\"%s\", (LPCTSTR)m_sName);\n\tWritePrivateProfileString(\"Serial\", \"Name\", sTemp2, cFileName_);\n"},

        // One-dimensional entries; TIniFile write lines end "\n ".
        {"1-D long TIniFile", S, kTIniFile, kBaud,
         Open1("Baud rate", "4") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_nBaud[nNum1];\n"
             "\t\tiniFile->WriteInteger(\"Serial\", \"Baud\" + (String)\"_\" + sTemp1, m_nBaud[nNum1]);\n"
             " " + kClose1},
        {"1-D long VCL profile", S, kVclProfile, kBaud,
         Open1("Baud rate", "4") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_nBaud[nNum1];\n"
             "\t\tWritePrivateProfileString(\"Serial\", (\"Baud\" + (String)\"_\" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose1},
        {"1-D long MFC", S, kMfc, kBaud,
         Open1("Baud rate", "4") + kMfcIndex1 + "\t\tsTemp2.Format(\"%d\", m_nBaud[nNum1]);\n"
             "\t\tWritePrivateProfileString(\"Serial\", \"Baud\" + sTemp1, sTemp2, cFileName_);\n" + kClose1},
        {"1-D double TIniFile", S, kTIniFile, kWidth,
         Open1("Widths", "3") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_dWidth[nNum1];\n"
             "\t\tiniFile->WriteString(\"Grid\", \"Width\" + (String)\"_\" + sTemp1, sTemp2);\n"
             " " + kClose1},
        {"1-D double MFC", S, kMfc, kWidth,
         Open1("Widths", "3") + kMfcIndex1 + "\t\tsTemp2.Format(\"%f\", m_dWidth[nNum1]);\n"
             "\t\tWritePrivateProfileString(\"Grid\", \"Width\" + sTemp1, sTemp2, cFileName_);\n" + kClose1},
        {"1-D double VCL profile", S, kVclProfile, kWidth,
         Open1("Widths", "3") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_dWidth[nNum1];\n"
             "\t\tWritePrivateProfileString(\"Grid\", (\"Width\" + (String)\"_\" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose1},
        {"1-D char VCL profile", S, kVclProfile, kStop,
         Open1("Stops", "2") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_cStop[nNum1];\n"
             "\t\tWritePrivateProfileString(\"Serial\", (\"Stop\" + (String)\"_\" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose1},
        {"1-D bool TIniFile", S, kTIniFile, kFlag,
         Open1("Flags", "2") + "\t\tsTemp1 = nNum1;\n"
             "\t\tif (m_bFlag[nNum1] == true) sTemp2 = \"true\";\n\t\telse sTemp2 = \"false\";\n"
             "\t\tiniFile->WriteBool(\"Serial\", \"Flag\" + (String)\"_\" + sTemp1, sTemp2);\n"
             " " + kClose1},
        {"1-D bool VCL profile", S, kVclProfile, kFlag,
         Open1("Flags", "2") + "\t\tsTemp1 = nNum1;\n"
             "\t\tif (m_bFlag[nNum1] == true) sTemp2 = \"true\";\n\t\telse sTemp2 = \"false\";\n"
             "\t\tWritePrivateProfileString(\"Serial\", (\"Flag\" + (String)\"_\" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose1},
        {"1-D bool MFC", S, kMfc, kFlag,
         Open1("Flags", "2") + kMfcIndex1 +
             "\t\tif (m_bFlag[nNum1] == true) sTemp2 = \"true\";\n\t\telse sTemp2 = \"false\";\n"
             "\t\tWritePrivateProfileString(\"Serial\", \"Flag\" + sTemp1, sTemp2, cFileName_);\n" + kClose1},
        {"1-D char TIniFile", S, kTIniFile, kStop,
         Open1("Stops", "2") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_cStop[nNum1];\n"
             "\t\tiniFile->WriteString(\"Serial\", \"Stop\" + (String)\"_\" + sTemp1, sTemp2);\n"
             " " + kClose1},
        {"1-D char MFC", S, kMfc, kStop,
         Open1("Stops", "2") + kMfcIndex1 + "\t\tsTemp2.Format(\"%c\", m_cStop[nNum1]);\n"
             "\t\tWritePrivateProfileString(\"Serial\", \"Stop\" + sTemp1, sTemp2, cFileName_);\n" + kClose1},
        {"1-D cstring TIniFile", S, kTIniFile, kAlias,
         Open1("Aliases", "2") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_sAlias[nNum1];\n"
             "\t\tiniFile->WriteString(\"Serial\", \"Alias\" + (String)\"_\" + sTemp1, sTemp2);\n"
             " " + kClose1},
        {"1-D cstring VCL profile, doubled cast, member stored", S, kVclProfile, kAlias,
         Open1("Aliases", "2") + "\t\tsTemp1 = nNum1;\n\t\tsTemp2 = m_sAlias[nNum1];\n"
             "\t\tWritePrivateProfileString(\"Serial\", (\"Alias\" + (String)(String)\"_\" + sTemp1).c_str(), m_sAlias[nNum1].c_str(), cFileName_);\n" +
             kClose1},
        {"1-D cstring MFC, value line with %c", S, kMfc, kAlias,
         Open1("Aliases", "2") + kMfcIndex1 + "\t\tsTemp2.Format(\"%c\", m_sAlias[nNum1]);\n"
             "\t\tWritePrivateProfileString(\"Serial\", \"Alias\" + sTemp1, m_sAlias[nNum1], cFileName_);\n" + kClose1},

        // Two-dimensional entries.
        {"2-D int TIniFile", S, kTIniFile, kCell,
         Open2("Cells", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_nCell[nNum1][nNum2];\n"
             "\t\t\tiniFile->WriteInteger(\"Grid\", \"Cell\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3, m_nCell[nNum1][nNum2]);\n"
             " " + kClose2},
        {"2-D int VCL profile, uneven spacing", S, kVclProfile, kCell,
         Open2("Cells", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_nCell[nNum1][nNum2];\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", (\"Cell\" + (String)\"_\" + sTemp1 +(String)\"_\" +  sTemp3).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose2},
        {"2-D int MFC", S, kMfc, kCell,
         Open2("Cells", "2", "3") + kSaveMfcIndex2 + "\t\t\tsTemp2.Format(\"%d\", m_nCell[nNum1][nNum2]);\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", \"Cell\" + sTemp1 + sTemp3, sTemp2, cFileName_);\n" + kClose2},
        {"2-D float TIniFile", S, kTIniFile, kSize,
         Open2("Sizes", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_dSize[nNum1][nNum2];\n"
             "\t\t\tiniFile->WriteString(\"Grid\", \"Size\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3, sTemp2);\n"
             " " + kClose2},
        {"2-D float VCL profile", S, kVclProfile, kSize,
         Open2("Sizes", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_dSize[nNum1][nNum2];\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", (\"Size\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose2},
        {"2-D float MFC", S, kMfc, kSize,
         Open2("Sizes", "2", "3") + kSaveMfcIndex2 + "\t\t\tsTemp2.Format(\"%f\", m_dSize[nNum1][nNum2]);\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", \"Size\" + sTemp1 + sTemp3, sTemp2, cFileName_);\n" + kClose2},
        {"2-D BOOL TIniFile", S, kTIniFile, kMask,
         Open2("Masks", "2", "3") + kSaveVclIndex2 +
             "\t\t\tif (m_bMask[nNum1][nNum2] == true) sTemp2 = \"true\";\n\t\t\telse sTemp2 = \"false\";\n"
             "\t\t\tiniFile->WriteString(\"Grid\", \"Mask\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3, sTemp2);\n"
             " " + kClose2},
        {"2-D BOOL MFC", S, kMfc, kMask,
         Open2("Masks", "2", "3") + kSaveMfcIndex2 +
             "\t\t\tif (m_bMask[nNum1][nNum2] == true) sTemp2 = \"true\";\n\t\t\telse sTemp2 = \"false\";\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", \"Mask\" + sTemp1 + sTemp3, sTemp2, cFileName_);\n" + kClose2},
        {"2-D BOOL VCL profile", S, kVclProfile, kMask,
         Open2("Masks", "2", "3") + kSaveVclIndex2 +
             "\t\t\tif (m_bMask[nNum1][nNum2] == true) sTemp2 = \"true\";\n\t\t\telse sTemp2 = \"false\";\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", (\"Mask\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose2},
        {"2-D char TIniFile", S, kTIniFile, kMark,
         Open2("Marks", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_cMark[nNum1][nNum2];\n"
             "\t\t\tiniFile->WriteString(\"Grid\", \"Mark\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3, sTemp2);\n"
             " " + kClose2},
        {"2-D char VCL profile", S, kVclProfile, kMark,
         Open2("Marks", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_cMark[nNum1][nNum2];\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", (\"Mark\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);\n" +
             kClose2},
        {"2-D char MFC", S, kMfc, kMark,
         Open2("Marks", "2", "3") + kSaveMfcIndex2 + "\t\t\tsTemp2.Format(\"%c\", m_cMark[nNum1][nNum2]);\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", \"Mark\" + sTemp1 + sTemp3, sTemp2, cFileName_);\n" + kClose2},
        {"2-D AnsiString TIniFile", S, kTIniFile, kLabel,
         Open2("Labels", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_sLabel[nNum1][nNum2];\n"
             "\t\t\tiniFile->WriteString(\"Grid\", \"Label\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3, sTemp2);\n"
             " " + kClose2},
        {"2-D AnsiString VCL profile, member stored", S, kVclProfile, kLabel,
         Open2("Labels", "2", "3") + kSaveVclIndex2 + "\t\t\tsTemp2 = m_sLabel[nNum1][nNum2];\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", (\"Label\" + (String)\"_\" + sTemp1 + (String)\"_\" + sTemp3).c_str(), (m_sLabel[nNum1][nNum2]).c_str(), cFileName_);\n" +
             kClose2},
        {"2-D AnsiString MFC, value line with %d", S, kMfcIni1, kLabel,
         Open2("Labels", "2", "3") + kSaveMfcIndex2 + "\t\t\tsTemp2.Format(\"%d\", m_sLabel[nNum1][nNum2]);\n"
             "\t\t\tWritePrivateProfileString(\"Grid\", \"Label\" + sTemp1 + sTemp3, m_sLabel[nNum1][nNum2], cFileName_);\n" +
             kClose2},
    };
}

void CheckEntries(const std::vector<EntryCase>& cases) {
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " (" + c.selection.name + ")");
        const std::string actual = RunMethod(c.method, c.selection, kTitle + c.row + "\n");
        EXPECT_EQ(actual, CrLf(Head(c.method, c.selection) + c.entry + Tail(c.method, c.selection)));
    }
}

TEST(IniMethods, ReadIniEntriesByShapeTypeAndSelection) { CheckEntries(ReadCases()); }

TEST(IniMethods, SaveIniEntriesByShapeTypeAndSelection) { CheckEntries(SaveCases()); }

TEST(IniMethods, UnrecognisedTypesWriteOnlyTheReducedForms) {
    struct ShapeCase {
        const char* dim1;
        const char* dim2;
        std::string entry;
    };
    const ShapeCase shapes[] = {
        {"1", "4", "\n"},
        {"3", "1", "\t// E\n\tfor (nNum1 = 0; nNum1 < 3; nNum1++)\n\t{\n\t}\n"},
        {"3", "4",
         "\t// E\n\tfor (nNum1 = 0; nNum1 < 3; nNum1++)\n\t{\n\t\tfor (nNum2 = 0; nNum2 < 4; nNum2++)\n\t\t{\n\t\t}\n\t}\n"},
    };
    for (const char* type : {"Int", "CString", "string", "short", "INT", ""}) {
        for (const ShapeCase& shape : shapes) {
            for (const Selection& s : {kTIniFile, kVclProfile, kMfc}) {
                for (Method m : {Method::Read, Method::Save}) {
                    SCOPED_TRACE(std::string(type) + " " + shape.dim1 + "x" + shape.dim2 + " " + s.name +
                                 (m == Method::Read ? " ReadIni" : " SaveIni"));
                    const std::string row =
                        std::string("1,S,K,") + type + "," + shape.dim1 + "," + shape.dim2 + ",0,E,\n";
                    EXPECT_EQ(RunMethod(m, s, kTitle + row), CrLf(Head(m, s) + shape.entry + Tail(m, s)));
                }
            }
        }
    }
}

TEST(IniMethods, LinesWithoutTheirEighthCommaWriteNothing) {
    // The first line lacks the comma after Explain; the surplus cells of the last are ignored.
    const std::string definition = kTitle +
                                   "1,Serial,Lost,int,1,0,1,Lost\n"
                                   "2,Serial,Port,int,1,0,3,Port,ignored,,\n"
                                   "3,Serial\n";
    RecordingState form;
    form.nToolSelect = 1;
    std::string out;
    OutputWriter source(out);
    DefinitionStream stream(definition);
    WriteIniMethods(form, "Config", stream, source);
    const std::string expected =
        ReadHead(kMfc) + "\t// Port\n\tm_nPort = GetPrivateProfileInt(\"Serial\", \"Port\", 3, cFileName_);\n\n" +
        ReadTail(kMfc) + SaveHead(kMfc) +
        "\t// Port\n\tsTemp2.Format(\"%d\", m_nPort);\n\tWritePrivateProfileString(\"Serial\", \"Port\", sTemp2, cFileName_);\n" +
        SaveTail(kMfc);
    EXPECT_EQ(out, CrLf(expected));
}

TEST(IniMethods, EmptyExplainGivesABareCommentLine) {
    const std::string row = "1,Serial,Port,int,3,0,3,,\n";
    EXPECT_EQ(RunMethod(Method::Read, kVclProfile, kTitle + row),
              CrLf(ReadHead(kVclProfile) + "\t// \n\tfor (nNum1 = 0; nNum1 < 3; nNum1++)\n\t{\n" +
                   "\t\tm_nPort[nNum1] = GetPrivateProfileInt(\"Serial\", \"Port\" + (String)\"_\" + (String)nNum1, 3, cFileName_);\n" +
                   "\t}\n" + ReadTail(kVclProfile)));
    EXPECT_EQ(RunMethod(Method::Save, kTIniFile, kTitle + "1,Serial,Port,int,1,0,3,,\n"),
              CrLf(SaveHead(kTIniFile) + "\t// \n\tiniFile->WriteInteger(\"Serial\", \"Port\" , m_nPort); \n" +
                   SaveTail(kTIniFile)));
}

TEST(IniMethods, CellTextReachesTheCodeUnchanged) {
    // Placeholders, a double quote, a backslash and CP949 bytes in cells are text, not template.
    const std::string korean = "\xC6\xF7\xC6\xAE";  // "포트"
    const std::string row = "1,Se\"c%s,K%d\\,AnsiString,1,0,%s \"q\" \\n%%," + korean + " 50% %d,\n";
    EXPECT_EQ(RunMethod(Method::Read, kTIniFile, kTitle + row),
              CrLf(ReadHead(kTIniFile) + "\t// " + korean + " 50% %d\n" +
                   "\tm_sK%d\\ = iniFile->ReadString(\"Se\"c%s\", \"K%d\\\", \"%s \"q\" \\n%%\");\n \n" +
                   ReadTail(kTIniFile)));
    EXPECT_EQ(RunMethod(Method::Save, kMfc, kTitle + row),
              CrLf(SaveHead(kMfc) + "\t// " + korean + " 50% %d\n" + "\tsTemp2.Format(\"%s\", (LPCTSTR)m_sK%d\\);\n" +
                   "\tWritePrivateProfileString(\"Se\"c%s\", \"K%d\\\", sTemp2, cFileName_);\n" + SaveTail(kMfc)));
}

TEST(IniMethods, LogsEachPassAfterItsTextAndRecordsTheClassName) {
    struct Case {
        Selection selection;
        const char* prefix;
    };
    for (const Case& c : {Case{kTIniFile, "T"}, Case{kVclProfile, "T"}, Case{kMfc, "C"}}) {
        SCOPED_TRACE(c.selection.name);
        RecordingState form;
        form.nToolSelect = c.selection.tool;
        form.nIniFunction = c.selection.iniFunction;
        form.sLastClassName = "Earlier";
        std::string out;
        form.watched = &out;
        OutputWriter source(out);
        DefinitionStream stream(kTitle + "1,Serial,Port,int,1,0,3,Port,\n");
        ASSERT_EQ(WriteIniMethods(form, "Config", stream, source), 1);

        const std::string p = c.prefix;
        ASSERT_EQ(form.lines.size(), 3u);
        EXPECT_EQ(form.lines[0], Stamped(p + "Config" + std::string(texts::kReadIniDone)));
        EXPECT_EQ(form.lines[1], Stamped(p + "Config" + std::string(texts::kSaveIniDone)));
        EXPECT_EQ(form.lines[2], Stamped(p + "Config" + std::string(texts::kGenerationDone)));
        EXPECT_EQ(form.sLogMessage, form.lines[2]);
        EXPECT_EQ(form.sLastClassName, "Config");

        // The ReadIni line comes once its method is complete, the others at the end.
        const std::string readMethodEnd = "//---------------------------------------------------------------------------\r\n";
        const std::size_t firstSeparatorEnd = out.find(readMethodEnd) + readMethodEnd.size();
        EXPECT_EQ(form.outputSizeAtLine[0], firstSeparatorEnd);
        EXPECT_EQ(out.compare(firstSeparatorEnd, 20, "// Ini File Save..\r\n"), 0);
        EXPECT_EQ(form.outputSizeAtLine[1], out.size());
        EXPECT_EQ(form.outputSizeAtLine[2], out.size());
    }
}

TEST(IniMethods, SinglePassesLeaveTheLastClassNameAlone) {
    for (Method m : {Method::Read, Method::Save}) {
        RecordingState form;
        form.sLastClassName = "Earlier";
        RunMethod(m, form, kTitle);
        EXPECT_EQ(form.sLastClassName, "Earlier");
        ASSERT_EQ(form.lines.size(), 1u);
        EXPECT_EQ(form.sLogMessage,
                  Stamped("TConfig" + std::string(m == Method::Read ? texts::kReadIniDone : texts::kSaveIniDone)));
    }
}

}  // namespace
}  // namespace colvane
