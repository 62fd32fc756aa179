#pragma once
// Signs that a definition's bytes are UTF-8 rather than the CP949 that every output holds.
// Most CP949 Hangul lead bytes (0xB0..0xC1) are UTF-8 continuation bytes, so Korean CP949 text
// is seldom well-formed UTF-8; but a syllable with a lead byte of 0xC2..0xC8 and a trail byte up
// to 0xBF ("카" C4 AB, "품" C7 B0) also reads as a UTF-8 letter of the Latin supplements. Such
// text is judged by what it decodes to: UTF-8 only when some character is one that CP949 does
// not explain.
#include <cstddef>
#include <string_view>

namespace colvane {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool StartsWithUtf8Bom(std::string_view bytes);
// The length of the well-formed UTF-8 sequence at `at` (1 for ASCII), or 0 when there is none
// (overlong forms, surrogates and values past U+10FFFF are not well-formed).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at);
// The 1-based line holding the first multi-byte sequence when all of `bytes` is well-formed
// UTF-8 (a leading byte-order mark skipped) and reads as UTF-8 text: some sequence of three or
// four bytes (Hangul syllables, CJK, most symbols), or one of two bytes that is no CP949
// character. 0 when it is not UTF-8, is plain ASCII, or is CP949 text that happens to be
// well-formed UTF-8.
std::size_t FirstUtf8TextLine(std::string_view bytes);
// The same for a caller that has read `bytes` up to `at` and found only ASCII there; `line`
// is the line at `at`.
std::size_t FirstUtf8TextLineFrom(std::string_view bytes, std::size_t at, std::size_t line);
// UTF-16 text: a byte-order mark (FF FE or FE FF), or a first character that is ASCII with a
// NUL byte beside it, as "N\0o\0" is the title line saved as UTF-16 LE.
bool LooksLikeUtf16(std::string_view bytes);
// Lines ended by CR alone (an old Mac file): a CR inside the file and no LF anywhere. The
// reader drops every CR, so such a file is one line and gives no row.
bool EndsLinesWithCrAlone(std::string_view bytes);

// A byte-order mark, or well-formed UTF-8 with multi-byte sequences.
inline bool LooksLikeUtf8(std::string_view bytes) {
    return StartsWithUtf8Bom(bytes) || FirstUtf8TextLine(bytes) != 0;
}

}  // namespace colvane
