// The generated ReadIni and SaveIni methods in the cases the golden class files cannot show:
// no rows, short lines, unrecognised types, cell text, and the order of the log lines. Every
// known type in every shape and selection is in tests/golden/class_*.
#include <gtest/gtest.h>

#include <string>

#include "codegen/CodegenTexts.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen_test_support.h"

namespace colvane {
namespace {

using testing::ClassJob;
using testing::RecordingLog;
using testing::Stamped;

// Generates ReadIni and SaveIni from small in-memory definitions and compares the text with
// expectations put together by hand. The head and tail helpers give the fixed frame of a method
// for one selection; a test sets the lines it expects from its rows between them and passes the
// whole through CrLf. The frame holds the class name Config, which comes from ClassJob, so the two
// must change together. Definitions start with the title line below, which yields no code itself.
const std::string kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";

// The two numbers go to ClassJob, which turns them into the job's flavour; the name serves only
// the failure trace. In the expected text, tool 1 gives class CConfig with CString, and tool 0
// gives TConfig with AnsiString.
struct Selection {
    const char* name;
    int tool;
    int iniFunction;
};
const Selection kTIniFile{"TIniFile", 0, 1};
const Selection kVclProfile{"VCL profile", 0, 0};
const Selection kMfc{"MFC", 1, 0};
// Must give the same text as kMfc: the frame helpers look at iniFunction only when tool is 0.
const Selection kMfcIni1{"MFC, INI function 1", 1, 1};

enum class Method { Read, Save };

// Every LF of the generated text goes out as CR LF; expectations are written with LF.
std::string CrLf(const std::string& text) {
    // Puts a CR before each LF without looking at what precedes it, so the input must hold LF
    // alone: "a\r\n" would come out as "a\r\r\n".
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
    // This line follows the blank line that closes the declarations, so the object exists before
    // the code of the first row uses it. MFC has returned above and does not get here.
    if (s.iniFunction == 1) head += "\tTIniFile *iniFile = new TIniFile(cFileName_);\n";
    return head;
}

const std::string kSeparator = "//---------------------------------------------------------------------------\n";

std::string ReadTail(const Selection& s) {
    // Same condition as the line that creates iniFile in ReadHead, so that new and delete appear
    // together or not at all. The delete comes before nReadState becomes 1.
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
    // Differs from the ReadIni head in more than the names: SaveIni declares a third string,
    // sTemp3, and clears nWriteState in place of nReadState.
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

// The definition bytes must be accepted by FromBytes, because its result is dereferenced
// unchecked. The job's log must still be usable during the call, since both writers add a line to
// it.
std::string RunMethod(Method m, const CppJob& job, const std::string& definitionBytes) {
    std::string out;
    OutputWriter source(out);
    const Definition definition = *Definition::FromBytes(definitionBytes);
    if (m == Method::Read)
        WriteReadIniMethod(job, definition, source);
    else
        WriteSaveIniMethod(job, definition, source);
    return out;
}

std::string RunMethod(Method m, const Selection& s, const std::string& definitionBytes) {
    // The job's log keeps a pointer to this recorder, so the recorder has to outlive the run. It
    // is dropped afterwards; tests that look at the log make their own and call the other
    // overload.
    RecordingLog recorder;
    return RunMethod(m, ClassJob(recorder, s.tool, s.iniFunction), definitionBytes);
}

TEST(IniMethods, TitleOnlyDefinitionGivesHeadAndTailOfBothMethods) {
    // A file without rows, and one whose only data lines never reach their eighth comma; the
    // INI function plays no part for MFC.
    for (const std::string& definition : {kTitle, kTitle + "1,S,K,int,1,0,3,E\n\n2,S,K,int\n"}) {
        // The first data line has seven commas and the third only three, so both definitions must
        // give the same text: each head directly followed by its tail, ReadIni before SaveIni.
        for (const Selection& s : {kTIniFile, kVclProfile, kMfc, kMfcIni1}) {
            SCOPED_TRACE(s.name);
            RecordingLog recorder;
            std::string out;
            OutputWriter source(out);
            WriteIniMethods(ClassJob(recorder, s.tool, s.iniFunction), *Definition::FromBytes(definition), source);
            EXPECT_EQ(out, CrLf(ReadHead(s) + ReadTail(s) + SaveHead(s) + SaveTail(s)));
        }
    }
}

TEST(IniMethods, UnrecognisedTypesWriteOnlyTheReducedForms) {
    struct ShapeCase {
        const char* dim1;
        const char* dim2;
        std::string entry;
    };
    // With Dim1 at 1 there is no loop and not even the Explain comment, only an empty line,
    // although Dim2 is 4. With Dim1 at 3 the comment and the loops remain around an empty body,
    // and Dim2 adds the inner loop only when it is above 1 here.
    const ShapeCase shapes[] = {
        {"1", "4", "\n"},
        {"3", "1", "\t// E\n\tfor (nNum1 = 0; nNum1 < 3; nNum1++)\n\t{\n\t}\n"},
        {"3", "4",
         "\t// E\n\tfor (nNum1 = 0; nNum1 < 3; nNum1++)\n\t{\n\t\tfor (nNum2 = 0; nNum2 < 4; nNum2++)\n\t\t{\n\t\t}\n\t}\n"},
    };
    // Type names are matched by exact spelling: "int" is known, while "Int" and "INT" are not.
    // CString is no definition type either, even for MFC, whose generated code declares CString
    // variables. Six types, three shapes, three selections and two methods make 108 runs.
    for (const char* type : {"Int", "CString", "string", "short", "INT", ""}) {
        for (const ShapeCase& shape : shapes) {
            for (const Selection& s : {kTIniFile, kVclProfile, kMfc}) {
                for (Method m : {Method::Read, Method::Save}) {
                    SCOPED_TRACE(std::string(type) + " " + shape.dim1 + "x" + shape.dim2 + " " + s.name +
                                 (m == Method::Read ? " ReadIni" : " SaveIni"));
                    const std::string row =
                        std::string("1,S,K,") + type + "," + shape.dim1 + "," + shape.dim2 + ",0,E,\n";
                    // One expected entry serves both methods, since without a known type nothing
                    // is left in it that reads or writes.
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
    RecordingLog recorder;
    std::string out;
    OutputWriter source(out);
    WriteIniMethods(ClassJob(recorder, 1), *Definition::FromBytes(definition), source);
    // Only the row with key Port shows up, as member m_nPort. Its ReadIni entry ends with an empty
    // line and its SaveIni entry does not.
    const std::string expected =
        ReadHead(kMfc) + "\t// Port\n\tm_nPort = GetPrivateProfileInt(\"Serial\", \"Port\", 3, cFileName_);\n\n" +
        ReadTail(kMfc) + SaveHead(kMfc) +
        "\t// Port\n\tsTemp2.Format(\"%d\", m_nPort);\n\tWritePrivateProfileString(\"Serial\", \"Port\", sTemp2, cFileName_);\n" +
        SaveTail(kMfc);
    EXPECT_EQ(out, CrLf(expected));
}

TEST(IniMethods, EmptyExplainGivesABareCommentLine) {
    // Dim1 3 with Dim2 0 is a single loop. The generated code builds the key at run time, so this
    // row reads Port_0, Port_1 and Port_2.
    const std::string row = "1,Serial,Port,int,3,0,3,,\n";
    EXPECT_EQ(RunMethod(Method::Read, kVclProfile, kTitle + row),
              CrLf(ReadHead(kVclProfile) + "\t// \n\tfor (nNum1 = 0; nNum1 < 3; nNum1++)\n\t{\n" +
                   "\t\tm_nPort[nNum1] = GetPrivateProfileInt(\"Serial\", \"Port\" + (String)\"_\" + (String)nNum1, 3, cFileName_);\n" +
                   "\t}\n" + ReadTail(kVclProfile)));
    // The space before the comma and the one after the semicolon belong to the expected bytes, as
    // does the space that ends the empty comment.
    EXPECT_EQ(RunMethod(Method::Save, kTIniFile, kTitle + "1,Serial,Port,int,1,0,3,,\n"),
              CrLf(SaveHead(kTIniFile) + "\t// \n\tiniFile->WriteInteger(\"Serial\", \"Port\" , m_nPort); \n" +
                   SaveTail(kTIniFile)));
}

TEST(IniMethods, CellTextReachesTheCodeUnchanged) {
    // Placeholders, a double quote, a backslash and CP949 bytes in cells are text, not template.
    const std::string korean = "\xC6\xF7\xC6\xAE";  // "포트"
    // After the C++ escapes are resolved, the key cell is K%d and one backslash, and the default
    // holds a backslash followed by the letter n, not a line feed.
    const std::string row = "1,Se\"c%s,K%d\\,AnsiString,1,0,%s \"q\" \\n%%," + korean + " 50% %d,\n";
    // The ReadString call is followed by a line that holds a single space; trimming it in the
    // expectation would break the comparison.
    EXPECT_EQ(RunMethod(Method::Read, kTIniFile, kTitle + row),
              CrLf(ReadHead(kTIniFile) + "\t// " + korean + " 50% %d\n" +
                   "\tm_sK%d\\ = iniFile->ReadString(\"Se\"c%s\", \"K%d\\\", \"%s \"q\" \\n%%\");\n \n" +
                   ReadTail(kTIniFile)));
    // The default cell does not appear in SaveIni, which writes the member's current value. The
    // Explain cell begins after the Korean bytes with a space, kept as well.
    EXPECT_EQ(RunMethod(Method::Save, kMfc, kTitle + row),
              CrLf(SaveHead(kMfc) + "\t// " + korean + " 50% %d\n" + "\tsTemp2.Format(\"%s\", (LPCTSTR)m_sK%d\\);\n" +
                   "\tWritePrivateProfileString(\"Se\"c%s\", \"K%d\\\", sTemp2, cFileName_);\n" + SaveTail(kMfc)));
}

TEST(IniMethods, TheMendedSetEscapesTheCellsItPutsInLiterals) {
    // Each literal holds the cell's bytes; a comment and the member name take the cell as it stands.
    RecordingLog recorder;
    const CppJob mended = ClassJob(recorder, 1, 0, TemplateSet::Mended);
    struct Case {
        std::string cell;
        std::string literal;
    };
    // The doubled quotes stay two characters, each escaped on its own. The third cell is a
    // trigraph that stands for a backslash where trigraphs are honoured, which would swallow the
    // closing quote of the literal; "\?" breaks it up, here as in the generated code. In the
    // fourth, "\x01" and "7" are separate literals because a hex escape would take the 7 too,
    // while an octal escape stops after three digits.
    const Case cases[] = {
        {"C:\\data\\new", "C:\\\\data\\\\new"},
        {"say \"\"hi\"\"", "say \\\"\\\"hi\\\"\\\""},
        {"what?\?/", "what?\\?/"},
        {"a\tb\x01" "7", "a\\011b\\0017"},  // no escape that the next digit extends
        {"100% %s $key$ \xC6\xF7", "100% %s $key$ \xC6\xF7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // The cell goes into Section, Default and Explain of one row, so a single run shows two
        // escaped literals beside the raw comment. The S in front belongs to the section name.
        const std::string row = "1,S" + c.cell + ",K,AnsiString,1,0," + c.cell + "," + c.cell + ",\n";
        // The head is spelled out because this set takes LPCTSTR and a TCHAR buffer of 2048,
        // unlike ReadHead. The tail is the same in both sets, so ReadTail still serves.
        EXPECT_EQ(RunMethod(Method::Read, mended, kTitle + row),
                  CrLf("// Ini File Load..\nbool CConfig::ReadIni(LPCTSTR cFileName_)\n{\n\tint nNum1, nNum2;\n"
                       "\tCString sTemp1, sTemp2;\n\tTCHAR cTempBuffer[2048];\n\tnReadState = 0;\n\n"
                       "\t// " + c.cell + "\n"
                       "\tGetPrivateProfileString(_T(\"S" + c.literal + "\"), _T(\"K\"), _T(\"" + c.literal +
                       "\"), cTempBuffer, 2048, cFileName_);\n\tm_sK = cTempBuffer;\n" + ReadTail(kMfc)));
    }
    // The classic set keeps its bytes.
    EXPECT_NE(RunMethod(Method::Read, kVclProfile, kTitle + "1,S,K,AnsiString,1,0,C:\\new,,\n")
                  .find("\"K\", \"C:\\new\", cTempBuffer, 128"),
              std::string::npos);
}

TEST(IniMethods, LogsEachPassAfterItsText) {
    struct Case {
        Selection selection;
        const char* prefix;
    };
    for (const Case& c : {Case{kTIniFile, "T"}, Case{kVclProfile, "T"}, Case{kMfc, "C"}}) {
        SCOPED_TRACE(c.selection.name);
        RecordingLog recorder;
        std::string out;
        // Has to be set before the run: without a watched string the recorder stores 0 for each
        // line and the size checks below would mean nothing.
        recorder.watched = &out;
        OutputWriter source(out);
        WriteIniMethods(ClassJob(recorder, c.selection.tool, c.selection.iniFunction),
                        *Definition::FromBytes(kTitle + "1,Serial,Port,int,1,0,3,Port,\n"), source);

        const std::string p = c.prefix;
        // An assertion that stops the test, since the checks below index three lines and their
        // sizes.
        ASSERT_EQ(recorder.lines.size(), 3u);
        EXPECT_EQ(recorder.lines[0], Stamped(p + "Config" + std::string(texts::kReadIniDone)));
        EXPECT_EQ(recorder.lines[1], Stamped(p + "Config" + std::string(texts::kSaveIniDone)));
        EXPECT_EQ(recorder.lines[2], Stamped(p + "Config" + std::string(texts::kGenerationDone)));

        // The ReadIni line comes once its method is complete, the others at the end.
        const std::string readMethodEnd = "//---------------------------------------------------------------------------\r\n";
        // The first separator found is the one that ends ReadIni, so this is the offset just past
        // it, where SaveIni begins. The 20 bytes compared there are the 18 of the comment and its
        // CR LF.
        const std::size_t firstSeparatorEnd = out.find(readMethodEnd) + readMethodEnd.size();
        EXPECT_EQ(recorder.outputSizeAtLine[0], firstSeparatorEnd);
        EXPECT_EQ(out.compare(firstSeparatorEnd, 20, "// Ini File Save..\r\n"), 0);
        // Equal sizes for the last two lines show that no text is written between them.
        EXPECT_EQ(recorder.outputSizeAtLine[1], out.size());
        EXPECT_EQ(recorder.outputSizeAtLine[2], out.size());
    }
}

TEST(IniMethods, SinglePassesLogTheirOwnLine) {
    for (Method m : {Method::Read, Method::Save}) {
        RecordingLog recorder;
        RunMethod(m, ClassJob(recorder, 0), kTitle);
        // A single pass logs its own line only; the closing kGenerationDone line belongs to
        // WriteIniMethods, which runs both.
        ASSERT_EQ(recorder.lines.size(), 1u);
        // lastTimed changes only for lines logged as timed, so this checks the flag as well as the
        // text.
        EXPECT_EQ(recorder.lastTimed,
                  Stamped("TConfig" + std::string(m == Method::Read ? texts::kReadIniDone : texts::kSaveIniDone)));
    }
}

}  // namespace
}  // namespace colvane
