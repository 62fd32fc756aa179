#pragma once
// The definition that the generated-class proof runs: every type name in all three shapes,
// with defaults and new values that show each known loss of the classic templates. Shared by
// the native test, which writes the definition, and the driver that runs the class under Wine.
#include <string_view>

namespace probe {

enum class Flavour { TIniFile = 0, VclProfile = 1, Mfc = 2 };

// Over 127 bytes, with spaces: the classic profile reads cut it.
#define PROBE_LONG_A                                                                     \
    "A long value with spaces that runs past the one hundred and twenty seven bytes of " \
    "the classic read buffer so that a cut shows at once and ends here."
#define PROBE_LONG_B                                                                     \
    "Another long value also with spaces and longer than the classic read buffer holds " \
    "ended by a few more words to pass one hundred and fifty."
// Korean in CP949 ("hangul value", "value list"; "settings file" is a comment). This file is
// ASCII, so that a build that reads its sources as CP949 reads it too.
#define PROBE_HANGUL_A "\xC7\xD1\xB1\xDB \xB0\xAA"
#define PROBE_HANGUL_B "\xB0\xAA \xB8\xF1\xB7\xCF"
#define PROBE_HANGUL_EXPLAIN "\xBC\xB3\xC1\xA4 \xC6\xC4\xC0\xCF"
// Korean ("table"): the section of the two-dimensional rows.
#define PROBE_HANGUL_SECTION "\xC7\xA5"

// X(Type, member prefix, Key, Dim1, Dim2, Default, new value): section by shape.
// An array element k takes the new value plus k (numbers, characters), the boolean negated
// for odd k, or the text followed by the digits of k (k > 0).
#define PROBE_ROWS(X)                                                    \
    X("int", n, IntS, 1, 0, "-5", "-42")                                 \
    X("long", n, LongS, 0, 0, "70000", "-70001")                         \
    X("float", d, FloatS, 1, 0, "-2.5", "1e-07")                         \
    X("double", d, DoubleS, 1, 1, "1e-07", "3.14159265358979")           \
    X("bool", b, BoolS, 1, 0, "false", "true")                           \
    X("BOOL", b, BoolUS, 1, 0, "TRUE", "false")                          \
    X("bool", b, BoolLowTrue, 1, 0, "true", "false")                     \
    X("BOOL", b, BoolUpFalse, 1, 0, "FALSE", "true")                     \
    X("bool", b, BoolTitleFalse, 1, 0, "False", "true")                  \
    X("BOOL", b, BoolTitleTrue, 1, 0, "True", "false")                   \
    X("bool", b, BoolZero, 1, 0, "0", "1")                               \
    X("BOOL", b, BoolOne, 1, 0, "1", "0")                                \
    X("char", c, CharS, 1, 0, "N", "z")                                  \
    X("cstring", s, LowS, 1, 0, "two words", PROBE_HANGUL_A)            \
    X("AnsiString", s, AnsiS, 1, 0, PROBE_LONG_A, "x y")                 \
    X("CString", s, MfcS, 1, 0, PROBE_HANGUL_B, PROBE_LONG_B)           \
    X("int", n, IntA, 3, 0, "-7", "9")                                   \
    X("long", n, LongA, 3, 1, "0", "-3")                                 \
    X("float", d, FloatA, 3, 0, "0.5", "-1e-07")                         \
    X("double", d, DoubleA, 3, 0, "-0.125", "0.000123456789012345")      \
    X("bool", b, BoolA, 3, 0, "false", "true")                           \
    X("BOOL", b, BoolUA, 3, 0, "TRUE", "false")                          \
    X("char", c, CharA, 3, 0, "A", "p")                                  \
    X("cstring", s, LowA, 3, 0, PROBE_LONG_A, PROBE_HANGUL_B)           \
    X("AnsiString", s, AnsiA, 3, 0, PROBE_HANGUL_A, PROBE_LONG_B)        \
    X("CString", s, MfcA, 3, 0, "plain words", PROBE_LONG_A)            \
    X("int", n, IntB, 2, 3, "-1", "100")                                 \
    X("long", n, LongB, 2, 2, "12", "-12")                               \
    X("float", d, FloatB, 2, 2, "1.25", "2.5e-07")                       \
    X("double", d, DoubleB, 2, 2, "-3.5", "-1234.56789012345")           \
    X("bool", b, BoolB, 2, 2, "0", "true")                               \
    X("BOOL", b, BoolUB, 2, 2, "False", "1")                             \
    X("char", c, CharB, 2, 2, "-", "q")                                  \
    X("cstring", s, LowB, 2, 2, PROBE_HANGUL_A, PROBE_LONG_B)           \
    X("AnsiString", s, AnsiB, 2, 2, "two words", PROBE_HANGUL_B)         \
    X("CString", s, MfcB, 2, 2, PROBE_LONG_B, PROBE_HANGUL_A)            \
    X("AnsiString", s, PathS, 1, 0, "C:\\data\\new", "D:\\x\\t \"q\"")       \
    X("char", c, SlashS, 1, 0, "\\", "?")                                 \
    X("cstring", s, TrigraphA, 3, 0, "what?\?/ and ?\?=", "e:\\f")         \
    X("CString", s, QuoteB, 2, 2, "say \"hi\" \\", "\\\\server\\share")

constexpr bool IsBoolean(std::string_view type) { return type == "bool" || type == "BOOL"; }

// Whether the classic templates give a class that compiles with this row in it. The mended
// templates compile every row.
//  - cstring: the header declares the member without a type.
//  - MFC booleans: "sTemp1 == 0" is ambiguous between CString's PCXSTR and XCHAR operators.
//  - VCL profile arrays: the reads pass an AnsiString key where the functions take a LPCSTR.
//  - TIniFile one-dimensional booleans: WriteBool is given the text sTemp2.
// CString rows compile everywhere: the methods do not know the name and leave the member alone.
constexpr bool ClassicCompiles(Flavour flavour, std::string_view type, int dim1, int dim2) {
    const bool array = dim1 > 1;
    if (type == "cstring") return false;
    if (flavour == Flavour::Mfc && IsBoolean(type)) return false;
    if (flavour == Flavour::VclProfile && array && type != "CString") return false;
    if (flavour == Flavour::TIniFile && array && dim2 <= 1 && IsBoolean(type)) return false;
    return true;
}

// A default that the classic class would take as escapes, a literal's end or a trigraph: the
// mended set escapes it, the classic one writes it as it stands (the check warns of it).
constexpr bool NeedsEscapes(std::string_view def) {
    return def.find('\\') != std::string_view::npos || def.find('"') != std::string_view::npos ||
           def.find("?\?") != std::string_view::npos;
}

constexpr bool RowCompiles(bool mended, Flavour flavour, std::string_view type, int dim1, int dim2,
                           std::string_view def) {
    return mended || (ClassicCompiles(flavour, type, dim1, dim2) && !NeedsEscapes(def));
}

constexpr std::string_view SectionOf(int dim1, int dim2) {
    return dim1 <= 1 ? "Scalars" : dim2 <= 1 ? "Lists" : PROBE_HANGUL_SECTION;
}

}  // namespace probe
