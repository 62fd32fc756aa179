#pragma once
// Korean texts of the C++ generation: log lines and template comments.
// CP949 bytes; the UTF-8 reading stands beside each.
#include <string_view>

namespace colvane::texts {

inline constexpr std::string_view kCppGenStart = "cpp/h \xC6\xC4\xC0\xCF \xC0\xDB\xBC\xBA \xBD\xC3\xC0\xDB";  // "cpp/h 파일 작성 시작"
inline constexpr std::string_view kCsvOpenFailedFirst = "CSV \xC6\xC4\xC0\xCF \xBF\xAD\xB1\xE2 \xBD\xC7\xC6\xD0!!  ";  // "CSV 파일 열기 실패!!  "
inline constexpr std::string_view kHeaderOpenFailed = ".h \xC6\xC4\xC0\xCF \xBF\xAD\xB1\xE2 \xBD\xC7\xC6\xD0!!";  // ".h 파일 열기 실패!!"
inline constexpr std::string_view kSourceOpenFailed = ".cpp \xC6\xC4\xC0\xCF \xBF\xAD\xB1\xE2 \xBD\xC7\xC6\xD0!!";  // ".cpp 파일 열기 실패!!"
inline constexpr std::string_view kHeaderWritten = ".h \xC6\xC4\xC0\xCF \xC0\xDB\xBC\xBA \xBF\xCF\xB7\xE1!!";  // ".h 파일 작성 완료!!"
inline constexpr std::string_view kHeaderNotWritten = ".h \xC6\xC4\xC0\xCF \xC0\xDB\xBC\xBA \xBD\xC7\xC6\xD0!!";  // ".h 파일 작성 실패!!"
inline constexpr std::string_view kSourceWritten = ".cpp \xC0\xDB\xBC\xBA \xBC\xBA\xB0\xF8!!";  // ".cpp 작성 성공!!"
inline constexpr std::string_view kSourceNotWritten = ".cpp \xC0\xDB\xBC\xBA \xBD\xC7\xC6\xD0!!";  // ".cpp 작성 실패!!"
// The other file of a pair that could not be replaced together.
inline constexpr std::string_view kHeaderKept = ".h \xC6\xC4\xC0\xCF \xB1\xD7\xB4\xEB\xB7\xCE \xB5\xD2!!";  // ".h 파일 그대로 둠!!"
inline constexpr std::string_view kSourceKept = ".cpp \xC6\xC4\xC0\xCF \xB1\xD7\xB4\xEB\xB7\xCE \xB5\xD2!!";  // ".cpp 파일 그대로 둠!!"
inline constexpr std::string_view kHeaderStartVcl = " Header \xC6\xC4\xC0\xCF \xC0\xDB\xBC\xBA \xBD\xC3\xC0\xDB!!";  // " Header 파일 작성 시작!!"
inline constexpr std::string_view kHeaderStartMfc = " CPP \xC6\xC4\xC0\xCF \xC0\xDB\xBC\xBA \xBD\xC3\xC0\xDB!!";  // " CPP 파일 작성 시작!!"
inline constexpr std::string_view kReadStateLine = "\tbool nReadState; // 0: Load\xC1\xDF 1: \xB7\xCE\xB5\xE5 \xB3\xA1\n";  // "\tbool nReadState; // 0: Load중 1: 로드 끝\n"
inline constexpr std::string_view kWriteStateLine = "\tbool nWriteState; // 0: Load\xC1\xDF 1: \xB7\xCE\xB5\xE5 \xB3\xA1\n";  // "\tbool nWriteState; // 0: Load중 1: 로드 끝\n"
inline constexpr std::string_view kMembersHeading = "\n\t// \xBA\xAF\xBC\xF6 \xBC\xB3\xC1\xA4..\n";  // "\n\t// 변수 설정..\n"
inline constexpr std::string_view kHeaderDone = " \xC7\xEC\xB4\xF5 \xC0\xDB\xBC\xBA \xBF\xCF\xB7\xE1.";  // " 헤더 작성 완료."
inline constexpr std::string_view kSourceStartVcl = " \xBC\xD2\xBD\xBA \xC6\xC4\xC0\xCF \xC0\xDB\xBC\xBA \xBD\xC3\xC0\xDB!!";  // " 소스 파일 작성 시작!!"
inline constexpr std::string_view kSourceStartMfc = " \xBC\xD2\xBD\xBA\xB8\xA6 \xC0\xDB\xBC\xBA\xBD\xC3\xC0\xDB!!";  // " 소스를 작성시작!!"
inline constexpr std::string_view kReadIniDone = " ReadIni(char* cFileName_) \xC0\xDB\xBC\xBA \xBF\xCF\xB7\xE1!!";  // " ReadIni(char* cFileName_) 작성 완료!!"
inline constexpr std::string_view kSaveIniDone = " SaveIni(char* cFileName_) \xC0\xDB\xBC\xBA \xBF\xCF\xB7\xE1!!";  // " SaveIni(char* cFileName_) 작성 완료!!"
inline constexpr std::string_view kGenerationDone = " \xBB\xFD\xBC\xBA \xBF\xCF\xB7\xE1!!";  // " 생성 완료!!"

}  // namespace colvane::texts
