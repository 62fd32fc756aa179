#pragma once
// Korean texts of the window's commands: log lines.
// CP949 bytes; the UTF-8 reading stands beside each.
#include <string_view>

namespace colvane::texts {

inline constexpr std::string_view kFileLoaded = " \xC6\xC4\xC0\xCF\xC0\xBB \xBA\xD2\xB7\xAF\xBF\xC0\xB1\xE2 \xBC\xBA\xB0\xF8!!.";  // " 파일을 불러오기 성공!!."
inline constexpr std::string_view kNoDefinitionLoaded = "CSV \xC6\xC4\xC0\xCF \xB0\xCB\xBB\xE7 : \xBF\xC0\xB7\xF9 - \xBA\xAF\xC8\xAF\xC7\xD2 \xC6\xC4\xC0\xCF \xB9\xCC\xB7\xCE\xB5\xE5..";  // "CSV 파일 검사 : 오류 - 변환할 파일 미로드.."

}  // namespace colvane::texts
