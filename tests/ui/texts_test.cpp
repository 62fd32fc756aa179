// Every Korean text of the system, decoded from its CP949 bytes, reads as written here.
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "codegen/CodegenTexts.h"
#include "inifile/IniTexts.h"
#include "ui/DisplayText.h"
#include "ui/UiTexts.h"

namespace colvane {
namespace {

// Pairs each CP949 constant with the text it should show and decodes it twice, once with Qt's own
// decoder and once with the window's FromCp949. Both results must equal the UTF-8 reading, so a
// wrong byte in a constant and a fault in FromCp949 can be told apart. A further test feeds
// FromCp949 a byte that is not CP949 and checks that the text around it survives.
struct KoreanText {
    const char* name;
    std::string_view cp949;
    const char* utf8;
};

// Spaces, tabs and line ends belong to the texts and are compared too: kCsvOpenFailedFirst ends in
// two spaces, and kHeaderDone starts with one. A changed constant needs its row changed with it.
const KoreanText kTexts[] = {
    {"kCppGenStart", texts::kCppGenStart, "cpp/h 파일 작성 시작"},
    {"kCsvOpenFailedFirst", texts::kCsvOpenFailedFirst, "CSV 파일 열기 실패!!  "},
    {"kHeaderOpenFailed", texts::kHeaderOpenFailed, ".h 파일 열기 실패!!"},
    {"kSourceOpenFailed", texts::kSourceOpenFailed, ".cpp 파일 열기 실패!!"},
    {"kHeaderWritten", texts::kHeaderWritten, ".h 파일 작성 완료!!"},
    {"kHeaderNotWritten", texts::kHeaderNotWritten, ".h 파일 작성 실패!!"},
    {"kSourceWritten", texts::kSourceWritten, ".cpp 작성 성공!!"},
    {"kSourceNotWritten", texts::kSourceNotWritten, ".cpp 작성 실패!!"},
    {"kHeaderKept", texts::kHeaderKept, ".h 파일 그대로 둠!!"},
    {"kSourceKept", texts::kSourceKept, ".cpp 파일 그대로 둠!!"},
    {"kHeaderStartVcl", texts::kHeaderStartVcl, " Header 파일 작성 시작!!"},
    {"kHeaderStartMfc", texts::kHeaderStartMfc, " CPP 파일 작성 시작!!"},
    {"kReadStateLine", texts::kReadStateLine, "\tbool nReadState; // 0: Load중 1: 로드 끝\n"},
    {"kWriteStateLine", texts::kWriteStateLine, "\tbool nWriteState; // 0: Load중 1: 로드 끝\n"},
    {"kMembersHeading", texts::kMembersHeading, "\n\t// 변수 설정..\n"},
    {"kHeaderDone", texts::kHeaderDone, " 헤더 작성 완료."},
    {"kSourceStartVcl", texts::kSourceStartVcl, " 소스 파일 작성 시작!!"},
    {"kSourceStartMfc", texts::kSourceStartMfc, " 소스를 작성시작!!"},
    {"kReadIniDone", texts::kReadIniDone, " ReadIni(char* cFileName_) 작성 완료!!"},
    {"kSaveIniDone", texts::kSaveIniDone, " SaveIni(char* cFileName_) 작성 완료!!"},
    {"kGenerationDone", texts::kGenerationDone, " 생성 완료!!"},
    {"kIniGenStart", texts::kIniGenStart, " Ini 파일 작성 시작!!"},
    {"kIniCsvOpenFailed", texts::kIniCsvOpenFailed, "CSV File 열기 시작"},
    {"kIniWritten", texts::kIniWritten, ".ini 생성 성공!!"},
    {"kIniFileDone", texts::kIniFileDone, "Ini 파일 생성 완료"},
    {"kFileLoaded", texts::kFileLoaded, " 파일을 불러오기 성공!!."},
    {"kNoDefinitionLoaded", texts::kNoDefinitionLoaded, "CSV 파일 검사 : 오류 - 변환할 파일 미로드.."},
};

TEST(KoreanTexts, EachCp949ConstantDecodesToItsReading) {
    // One decoder serves all rows and keeps state between calls, so an incomplete character at the
    // end of one text could disturb the next.
    QStringDecoder decoder("CP949");
    ASSERT_TRUE(decoder.isValid()) << "this Qt has no CP949 codec";
    for (const KoreanText& t : kTexts) {
        SCOPED_TRACE(t.name);
        // The conversion to QString does the decoding, so hasError() is asked after it. The length
        // is passed because a string_view need not end in a NUL.
        const QString decoded = decoder.decode(QByteArray(t.cp949.data(), static_cast<qsizetype>(t.cp949.size())));
        EXPECT_FALSE(decoder.hasError());
        EXPECT_EQ(decoded, QString::fromUtf8(t.utf8));
        // The window's own decoding agrees.
        EXPECT_EQ(FromCp949(t.cp949), QString::fromUtf8(t.utf8));
    }
}

TEST(KoreanTexts, DisplayDecodingMarksBytesThatAreNotCp949) {
    // The length 8 counts "ok ", the byte FF and " end". The space after \xFF also ends the hex
    // escape, which would otherwise take in the "e".
    const QString shown = FromCp949(std::string_view("ok \xFF end", 8));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("ok ")));
    // The space after the bad byte must survive, so FF may not swallow the byte that follows it.
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" end")));
    EXPECT_TRUE(shown.contains(QChar(0xFFFD)));
}

}  // namespace
}  // namespace colvane
