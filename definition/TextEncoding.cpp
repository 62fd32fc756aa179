/*
 * Recognises a definition's encoding from its bytes alone. The UTF-16 and CR checks look for
 * simple signs, while the UTF-8 check walks the text with Utf8SequenceLength and asks Cp949ToUtf8
 * about two-byte sequences that either encoding could explain. One malformed sequence anywhere
 * settles the answer as not UTF-8.
 */
#include "definition/TextEncoding.h"

#include "platform/Cp949.h"

namespace colvane {

bool StartsWithUtf8Bom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

bool LooksLikeUtf16(std::string_view bytes) {
    if (bytes.size() < 2) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) return true;
    return (b1 == 0 && b0 != 0 && b0 < 0x80) || (b0 == 0 && b1 != 0 && b1 < 0x80);
}

bool EndsLinesWithCrAlone(std::string_view bytes) {
    if (bytes.find('\n') != std::string_view::npos) return false;
    const std::size_t cr = bytes.find('\r');
    // Some byte other than CR must follow the first CR: "a\rb" counts, while "a\r" is just one
    // line with a stray ending.
    return cr != std::string_view::npos && bytes.find_first_not_of('\r', cr) != std::string_view::npos;
}

// `at` must lie inside `bytes`, since the lead byte is read before any size check.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = b(0);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Narrowing the second byte's range is enough to reject bad values: E0 80..9F and F0
        // 80..8F would be overlong, ED A0..BF surrogates, and F4 90..BF past U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() - at < length) return 0;
    if (b(1) < low || b(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    }
    return length;
}

std::size_t FirstUtf8TextLine(std::string_view bytes) {
    return FirstUtf8TextLineFrom(bytes, StartsWithUtf8Bom(bytes) ? kUtf8Bom.size() : 0, 1);
}

std::size_t FirstUtf8TextLineFrom(std::string_view bytes, std::size_t at, std::size_t line) {
    const std::size_t size = bytes.size();
    // ASCII is most of any definition: counted in a tight loop up to the first other byte.
    for (; at < size && static_cast<unsigned char>(bytes[at]) < 0x80; ++at) line += bytes[at] == '\n';
    if (at == size) return 0;
    const std::size_t first = line;
    // From there on only whether all of it is well-formed, and whether some character only
    // UTF-8 explains, matter.
    bool utf8Text = false;
    while (at < size) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) return 0;
        // Once one character has settled the question, the rest is checked for form only, which
        // spares the CP949 lookups.
        if (!utf8Text) utf8Text = length > 2 || !Cp949ToUtf8(bytes.substr(at, length));
        at += length;
    }
    return utf8Text ? first : 0;
}

}  // namespace colvane
