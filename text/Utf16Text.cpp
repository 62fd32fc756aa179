/*
 * Converts between UTF-16 LE bytes and UTF-8, joining a surrogate pair into one code point on the
 * way in and splitting it again on the way out. Utf16LeToUtf8 does not look for the byte-order
 * mark, so a caller takes it off first, after StartsWithUtf16LeBom has found it.
 * AppendUtf8AsUtf16Le writes no mark either and adds to what its output string already holds.
 */
#include "text/Utf16Text.h"

#include <cstdint>

namespace colvane {

// substr clamps its length, so an empty or one-byte input compares unequal instead of throwing.
bool StartsWithUtf16LeBom(std::string_view bytes) { return bytes.substr(0, kUtf16LeBom.size()) == kUtf16LeBom; }

namespace {

void AppendCodePoint(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendUnit(std::string& out, std::uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto unitAt = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const std::uint32_t unit = unitAt(at);
        // A high surrogate at the end of the input, or before a unit that is not a low surrogate,
        // falls through and is written alone: D800 becomes ED A0 80.
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
            const std::uint32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                AppendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        AppendCodePoint(out, unit);
    }
    return out;
}

void AppendUtf8AsUtf16Le(std::string& out, std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        // Bytes past the end read as 0, so a sequence cut short still yields a code point and ends
        // the loop.
        const auto byte = [&](std::size_t i) {
            return at + i < utf8.size() ? static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[at + i])) & 0x3F : 0;
        };
        const auto lead = static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[at]));
        std::uint32_t c;
        std::size_t length;
        if (lead < 0x80) {
            c = lead;
            length = 1;
        } else if (lead < 0xE0) {
            c = (lead & 0x1F) << 6 | byte(1);
            length = 2;
        } else if (lead < 0xF0) {
            c = (lead & 0x0F) << 12 | byte(1) << 6 | byte(2);
            length = 3;
        } else {
            c = (lead & 0x07) << 18 | byte(1) << 12 | byte(2) << 6 | byte(3);
            length = 4;
        }
        at += length;
        if (c >= 0x10000) {
            c -= 0x10000;
            AppendUnit(out, 0xD800 + (c >> 10));
            AppendUnit(out, 0xDC00 + (c & 0x3FF));
        } else {
            AppendUnit(out, c);
        }
    }
}

}  // namespace colvane
