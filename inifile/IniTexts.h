#pragma once
// Korean texts of the INI generation: log lines.
// CP949 bytes; the UTF-8 reading stands beside each.
#include <cstdint>
#include <string>
#include <string_view>

#include "inifile/IniDocument.h"

namespace colvane::texts {

inline constexpr std::string_view kIniGenStart = " Ini \xC6\xC4\xC0\xCF \xC0\xDB\xBC\xBA \xBD\xC3\xC0\xDB!!";  // " Ini 파일 작성 시작!!"
inline constexpr std::string_view kIniCsvOpenFailed = "CSV File \xBF\xAD\xB1\xE2 \xBD\xC3\xC0\xDB";  // "CSV File 열기 시작"
inline constexpr std::string_view kIniWritten = ".ini \xBB\xFD\xBC\xBA \xBC\xBA\xB0\xF8!!";  // ".ini 생성 성공!!"
inline constexpr std::string_view kIniFileDone = "Ini \xC6\xC4\xC0\xCF \xBB\xFD\xBC\xBA \xBF\xCF\xB7\xE1";  // "Ini 파일 생성 완료"

// The untimed line of a pass into an existing UTF-8 or UTF-16 file (one that starts with a byte-order mark).
inline constexpr std::string_view kIniUtf8Note =
    "The INI file starts with a UTF-8 byte-order mark: names and values are written in UTF-8";
inline constexpr std::string_view kIniUtf16Note =
    "The INI file starts with a UTF-16 byte-order mark: names and values are written in UTF-16";

// The untimed line of a pass into an existing file of another encoding than the one asked for.
inline std::string IniEncodingKeptNote(IniEncoding kept, IniEncoding asked) {
    const auto name = [](IniEncoding e) {
        return e == IniEncoding::Utf16Le ? "UTF-16" : e == IniEncoding::Utf8 ? "UTF-8" : "CP949";
    };
    return std::string("warning: the INI file is ") + name(kept) + " and stays so; " + name(asked) +
           " is the encoding of a new file only";
}

// The untimed line of a pass into a file with more than one hard link.
inline std::string IniLinksNote(std::uint64_t links) {
    return "warning: the INI file has " + std::to_string(links) +
           " hard links; it is replaced by a new file, so its other names keep the old content";
}

}  // namespace colvane::texts
