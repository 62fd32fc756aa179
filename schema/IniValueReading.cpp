#include "schema/IniValueReading.h"

#include <cstdint>

#include "definition/IntegerConversion.h"
#include "inisyntax/IniNames.h"

namespace colvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out.append(text);
    out.push_back('"');
    return out;
}

// The leading sign and decimal digits.
std::string_view LeadingInteger(std::string_view text) {
    std::size_t at = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at == digits ? std::string_view() : text.substr(0, at);
}

// GetPrivateProfileInt's conversion, as measured on Wine's (the platform reader we can run; no
// document gives Windows' for these texts): an optional sign, "0x", "0o" or "0b" (lower case)
// choosing base 16, 8 or 2, then digits up to the first that is none of the base, the value
// wrapping at 32 bits; no digits at all read as 0.
std::int32_t ProfileInt(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    unsigned base = 10;
    if (at + 1 < text.size() && text[at] == '0') {
        if (text[at + 1] == 'x') base = 16;
        if (text[at + 1] == 'o') base = 8;
        if (text[at + 1] == 'b') base = 2;
        if (base != 10) at += 2;
    }
    std::uint32_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        unsigned digit = base;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        if (digit >= base) break;
        value = value * base + digit;
    }
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// The longest start of the text that is a decimal number, as atof reads it.
std::string_view LeadingNumber(std::string_view text) {
    for (std::size_t size = text.size(); size > 0; --size) {
        if (IsDecimalNumber(text.substr(0, size))) return text.substr(0, size);
    }
    return {};
}

}  // namespace

bool IsDecimalInteger(std::string_view text) {
    if (LeadingInteger(text).size() != text.size() || text.empty()) return false;
    // Within range: the platform's conversion rejects what 32 bits cannot hold.
    return TryConvertToInt(text).has_value();
}

bool IsDecimalNumber(std::string_view text) {
    std::size_t at = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t exponent = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        if (at == exponent) return false;
    }
    return at == text.size();
}

std::optional<std::string> UnreadValue(TypeGroup group, const ClassReading& reader, std::string_view stored,
                                       std::string_view defaultValue) {
    const bool tiniFile = reader.tiniFile;
    // The profile reader, under TIniFile too, takes off one pair of enclosing double quotes.
    const std::string_view value =
        stored.size() >= 2 && stored.front() == '"' && stored.back() == '"' ? stored.substr(1, stored.size() - 2) : stored;
    const bool mended = reader.templates == TemplateSet::Mended;
    switch (group) {
        case TypeGroup::Integer:
            if (tiniFile) {
                // ReadInteger converts with the platform's conversion ("$" and "0x" hexadecimal too).
                if (TryConvertToInt(value)) return std::nullopt;
                return "ReadInteger gives the default " + std::string(defaultValue) + " instead";
            }
            if (IsDecimalInteger(value)) return std::nullopt;
            if (value.empty()) return "GetPrivateProfileInt gives the default " + std::string(defaultValue) + " instead";
            return "GetPrivateProfileInt reads it as " + std::to_string(ProfileInt(value));
        case TypeGroup::Floating:
            if (IsDecimalNumber(value)) return std::nullopt;
            if (tiniFile) return "ReadFloat gives the default " + std::string(defaultValue) + " instead";
            if (const std::string_view number = LeadingNumber(value); !number.empty())
                return "atof reads its leading number only, " + std::string(number);
            return "atof finds no number in it and gives 0";
        case TypeGroup::Boolean:
            if (tiniFile && !mended) {
                // ReadBool reads an integer; its default here is a string literal, which is true.
                if (TryConvertToInt(value)) return std::nullopt;
                return "ReadBool reads integers only and gives its default, true";
            }
            if (mended) {
                if (IniNamesEqual(value, "false") || IniNamesEqual(value, "true") || value == "0" ||
                    value == "1")
                    return std::nullopt;
                return "the class reads every text but \"false\" and \"0\" as true";
            }
            // The classic profile test: false for "FALSE" and "0" exactly, true for anything else.
            if (value == "FALSE" || value == "0" || value == "TRUE" || value == "true" || value == "1")
                return std::nullopt;
            return "the class reads only " + Quoted("FALSE") + " and " + Quoted("0") +
                   " as false, case-sensitively, so it reads true";
        case TypeGroup::Character:
        case TypeGroup::String:
        case TypeGroup::None:
            break;
    }
    return std::nullopt;
}

}  // namespace colvane
