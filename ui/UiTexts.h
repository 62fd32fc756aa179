#pragma once
// Texts of the window's commands: log lines and warnings.
// Korean texts are CP949 bytes with their UTF-8 reading beside each; the rest is plain ASCII.
#include <string_view>

namespace colvane::texts {

inline constexpr std::string_view kFileLoaded = " \xC6\xC4\xC0\xCF\xC0\xBB \xBA\xD2\xB7\xAF\xBF\xC0\xB1\xE2 \xBC\xBA\xB0\xF8!!.";  // " 파일을 불러오기 성공!!."
inline constexpr std::string_view kNoDefinitionLoaded = "CSV \xC6\xC4\xC0\xCF \xB0\xCB\xBB\xE7 : \xBF\xC0\xB7\xF9 - \xBA\xAF\xC8\xAF\xC7\xD2 \xC6\xC4\xC0\xCF \xB9\xCC\xB7\xCE\xB5\xE5..";  // "CSV 파일 검사 : 오류 - 변환할 파일 미로드.."

// Untimed precondition lines.
inline constexpr std::string_view kSaveFileCheck = "Save File Check";
inline constexpr std::string_view kCppSaveLocationError = "cpp/h File Check : Error - Incorrect File Save Location..";
inline constexpr std::string_view kIniSaveLocationError = "ini File Check : Error - Incorrect File Save Location..";

// Warning boxes.
inline constexpr std::string_view kWarningCaption = "Warning";
// The program's own first lines, then what to do.
inline constexpr std::string_view kWarnLoadFirst =
    "Load for CSV File by Trans.\nChoose the CSV definition with File Load (Ctrl+O) first.";
inline constexpr std::string_view kWarnSaveLocation =
    "Select by Save Location.\nChoose where the .h, .cpp and .ini go with Save As (Ctrl+S) first.";
inline constexpr std::string_view kWarnEmptySaveName = "File Name Not!!.\n Extension Name is Auto Generation.";
// %1 the file name as the system shows it.
inline constexpr std::string_view kWarnNameNotCp949 =
    "File Name Not Usable!!.\n%1\nThe name has characters that code page 949 cannot hold, so it cannot name the class.";
// %1 the file name; the load goes on.
inline constexpr std::string_view kWarnNoClassName =
    "No Class Name!!.\n%1\nThe name less its last four bytes is no C++ identifier, so the generated class would not "
    "compile. Rename the file before Cpp Gen.";
// %1 the file, %2 the system's reason.
inline constexpr std::string_view kWarnOpenFailed = "File Open Failed!!.\n%1\n%2\nNothing was written.";
inline constexpr std::string_view kWarnWriteFailed = "File Write Failed!!.\n%1\n%2\nThe previous file was kept.";
// %1 the file, or the folder, the save dialog refused.
inline constexpr std::string_view kWarnReadOnlyFile = "Read Only File!!.\n%1\nChoose a file that can be written.";
inline constexpr std::string_view kWarnProtectedFolder =
    "Write Protected Folder!!.\n%1\nChoose a folder that can be written.";
// %1 the definition file; the load goes on.
inline constexpr std::string_view kWarnUtf8Definition =
    "UTF-8 Definition File!!.\n%1\nIts text is written into the class and the INI file as it stands, and the "
    "generated code reads it as code page 949. Save the file as code page 949 (EUC-KR), or convert it with "
    "colvane-gen --input-encoding utf-8.";

// The question when the window is closed during Ini Gen.
inline constexpr std::string_view kQuestionCaption = "Colvane";
inline constexpr std::string_view kAskStopIniGen =
    "Ini Gen is still writing the INI file.\nStop it and quit?\n\nStopping leaves the INI file as it was before "
    "this Ini Gen; No lets Ini Gen finish.";
// Asked instead when Ini Gen ended while that question was shown.
inline constexpr std::string_view kAskQuitAfterRun = "Ini Gen has finished.\nQuit Colvane?";

// The template set of the generated class, logged with each Cpp Gen and kept between runs.
inline constexpr std::string_view kTemplatesClassicLine = "Templates : classic";
inline constexpr std::string_view kTemplatesMendedLine = "Templates : mended";
inline constexpr std::string_view kTemplatesChoice = "Templates";
inline constexpr std::string_view kTemplatesClassic = "classic";
inline constexpr std::string_view kTemplatesMended = "mended";

// The standard error box.
inline constexpr std::string_view kErrorCaption = "Colvane";
inline constexpr std::string_view kUnknownError = "An unexpected error occurred.";
// %1 the INI file, %2 the system's reason.
inline constexpr std::string_view kUnableToWrite = "Unable to write to %1\n%2";

// Form look.
inline constexpr std::string_view kGulim = "\xEA\xB5\xB4\xEB\xA6\xBC";  // UTF-8 "굴림", a font family
inline constexpr std::string_view kMalgunGothic = "\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95";  // UTF-8 "맑은 고딕"

}  // namespace colvane::texts
