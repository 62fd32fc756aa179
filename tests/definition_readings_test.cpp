// The shared readings of a row: declarations (through the header writer), member stems, shapes
// and the integer conversion.
#include <gtest/gtest.h>

#include "codegen/HeaderGenerator.h"
#include "codegen/MethodTemplates.h"
#include "definition/Definition.h"
#include "definition/TextEncoding.h"
#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"

namespace colvane {
namespace {

// The declaration the header writer gives Key, for a row of these cells: what stands between
// the tab and ";" of its member line.
std::string Declaration(const std::string& type, const std::string& key, const std::string& dim1,
                        const std::string& dim2, int toolSelect) {
    // Only the tool varies here: 0 gives the VCL spelling of a declaration and 1 the MFC one.
    CppJob job;
    job.flavour = FlavourOf(toolSelect, 0);
    job.className = "Config";
    // The arguments are pasted in as cells without quoting, so a comma in one of them would shift
    // the cells after it. The Explain cell "e" is what the search for the end of the declaration
    // relies on.
    const Definition definition = *Definition::FromBytes("t\n1,S," + key + "," + type + "," + dim1 + "," + dim2 + ",0,e,\n");
    std::string out;
    OutputWriter header(out);
    WriteHeaderMembers(job, definition, header);
    // Must match byte for byte what the writer puts before the first member, up to and including
    // the tab, so that start lands on the declaration itself.
    const std::string heading = "\r\n\t// \xBA\xAF\xBC\xF6 \xBC\xB3\xC1\xA4..\r\n\t";
    const std::size_t start = out.find(heading) + heading.size();
    return out.substr(start, out.find(";\t\t// e\r\n", start) - start);
}

// The member stem the methods use: the type's prefix, then Key.
std::string Stem(const std::string& type, const std::string& key) {
    // The type text becomes a TypeName, then a group, and the group gives the prefix: "int" with
    // "Port" gives "nPort". A type of group None adds nothing, so "short" with "Retry" stays
    // "Retry".
    return std::string(MemberPrefix(MethodTypeGroup(TypeNameOf(type), TemplateSet::Classic))) + key;
}

// Takes the sizes as text, as the header does, in contrast to WriterShape, which takes numbers.
Shape MethodShapeOf(const std::string& dim1, const std::string& dim2) {
    return MethodShape(HeaderHasBound(dim1), HeaderHasBound(dim2));
}

// Holds the header's and the methods' readings side by side, since the two can disagree about the
// same type text.
struct TypeCase {
    std::string type;
    std::string vclDeclaration;  // for Key "K", no bounds
    std::string mfcDeclaration;
    TypeGroup group;
    std::string stem;
};

TEST(EntryReading, TypeNamesAsTheHeaderAndTheMethodsReadThem) {
    // Spelling and case decide. "CString" is declared as a string member, but the methods put it
    // in no group and use the bare key; "cstring" is the reverse. "short", "Int" and "INT" are
    // known to neither reading, so the header writes the key alone, without a type.
    const TypeCase cases[] = {
        {"int", "int m_nK", "int m_nK", TypeGroup::Integer, "nK"},
        {"long", "int m_nK", "int m_nK", TypeGroup::Integer, "nK"},
        {"bool", "bool m_bK", "bool m_bK", TypeGroup::Boolean, "bK"},
        {"BOOL", "bool m_bK", "bool m_bK", TypeGroup::Boolean, "bK"},
        {"double", "double m_dK", "double m_dK", TypeGroup::Floating, "dK"},
        {"float", "double m_dK", "double m_dK", TypeGroup::Floating, "dK"},
        {"AnsiString", "AnsiString m_sK", "CString m_sK", TypeGroup::String, "sK"},
        {"CString", "AnsiString m_sK", "CString m_sK", TypeGroup::None, "K"},
        {"cstring", "K", "K", TypeGroup::String, "sK"},
        {"char", "char m_cK", "char m_cK", TypeGroup::Character, "cK"},
        {"short", "K", "K", TypeGroup::None, "K"},
        {"Int", "K", "K", TypeGroup::None, "K"},
        {"INT", "K", "K", TypeGroup::None, "K"},
        {"", "K", "K", TypeGroup::None, "K"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Declaration(c.type, "K", "1", "0", 0), c.vclDeclaration);
        EXPECT_EQ(Declaration(c.type, "K", "1", "0", 1), c.mfcDeclaration);
        EXPECT_EQ(MethodTypeGroup(TypeNameOf(c.type), TemplateSet::Classic), c.group);
        EXPECT_EQ(Stem(c.type, "K"), c.stem);
    }
}

// The mended set changes only the two half-known spellings, each in the reading that lacked it.
TEST(EntryReading, TheMendedSetKnowsBothStringSpellingsEverywhere) {
    // CString and LowerCstring are left out of this list because they are the two names whose
    // readings differ between the sets; they are checked one by one below.
    for (const TypeName type : {TypeName::IntOrLong, TypeName::FloatOrDouble, TypeName::BoolOrBOOL, TypeName::Char,
                                TypeName::AnsiString, TypeName::Unknown}) {
        EXPECT_EQ(MethodTypeGroup(type, TemplateSet::Mended), MethodTypeGroup(type, TemplateSet::Classic));
        EXPECT_EQ(HeaderTypeOf(type, TemplateSet::Mended), HeaderTypeOf(type, TemplateSet::Classic));
    }
    EXPECT_EQ(MethodTypeGroup(TypeName::CString, TemplateSet::Mended), TypeGroup::String);
    EXPECT_EQ(HeaderTypeOf(TypeName::CString, TemplateSet::Mended), HeaderType::AnsiOrCString);
    EXPECT_EQ(MethodTypeGroup(TypeName::LowerCstring, TemplateSet::Mended), TypeGroup::String);
    EXPECT_EQ(HeaderTypeOf(TypeName::LowerCstring, TemplateSet::Mended), HeaderType::AnsiOrCString);
    // The counterpart to the line above: in the classic set the header has no type for this
    // spelling.
    EXPECT_EQ(HeaderTypeOf(TypeName::LowerCstring, TemplateSet::Classic), HeaderType::None);
}

// The bounds and the shape are separate expectations because they can differ: sizes 1 and 5
// declare "[5]", yet the methods treat the entry as a scalar.
struct DimCase {
    std::string dim1, dim2;
    std::string bounds;  // what the header appends
    Shape methodShape;
};

TEST(EntryReading, ArraySizesByText) {
    // A size counts as no bound when its text is exactly "0" or "1". Other text is copied between
    // brackets as it stands, so "01" gives "[01]" and an empty cell gives "[]". A bound on the
    // second size alone still gives the methods a scalar.
    const DimCase cases[] = {
        {"1", "0", "", Shape::Scalar},
        {"0", "7", "[7]", Shape::Scalar},
        {"1", "5", "[5]", Shape::Scalar},
        {"5", "1", "[5]", Shape::OneDimensional},
        {"3", "0", "[3]", Shape::OneDimensional},
        {"2", "2", "[2][2]", Shape::TwoDimensional},
        {"3", "", "[3][]", Shape::TwoDimensional},
        {"", "1", "[]", Shape::OneDimensional},
        {"01", "0", "[01]", Shape::OneDimensional},
        {"-1", "0", "[-1]", Shape::OneDimensional},
        {"N", "M", "[N][M]", Shape::TwoDimensional},
    };
    for (const DimCase& c : cases) {
        SCOPED_TRACE(c.dim1 + "/" + c.dim2);
        EXPECT_EQ(Declaration("int", "K", c.dim1, c.dim2, 0), "int m_nK" + c.bounds);
        EXPECT_EQ(MethodShapeOf(c.dim1, c.dim2), c.methodShape);
    }
}

TEST(EntryReading, ArraySizesByValue) {
    // Going by value, a first size of 1 or less gives a scalar whatever the second is, and a
    // second size counts only above 1. This is not interchangeable with the reading by text, where
    // a first size of "-1" makes a one-dimensional entry.
    EXPECT_EQ(WriterShape(1, 5), Shape::Scalar);
    EXPECT_EQ(WriterShape(0, 9), Shape::Scalar);
    EXPECT_EQ(WriterShape(-3, 4), Shape::Scalar);
    EXPECT_EQ(WriterShape(2, 0), Shape::OneDimensional);
    EXPECT_EQ(WriterShape(2, 1), Shape::OneDimensional);
    EXPECT_EQ(WriterShape(2, -1), Shape::OneDimensional);
    EXPECT_EQ(WriterShape(2, 3), Shape::TwoDimensional);
}

TEST(EntryReading, WorkedExampleReadings) {
    struct Case {
        const char *type, *key, *dim1, *dim2, *vcl, *mfc, *stem;
        Shape methods;
    };
    // The types, keys and sizes of the worked example, in file order. "Mode" shows the two
    // readings apart: the header writes it bare, while the methods use "sMode".
    const Case cases[] = {
        {"int", "Port", "1", "0", "int m_nPort", "int m_nPort", "nPort", Shape::Scalar},
        {"long", "Baud", "2", "0", "int m_nBaud[2]", "int m_nBaud[2]", "nBaud", Shape::OneDimensional},
        {"double", "Cell", "2", "2", "double m_dCell[2][2]", "double m_dCell[2][2]", "dCell", Shape::TwoDimensional},
        {"AnsiString", "Name", "1", "1", "AnsiString m_sName", "CString m_sName", "sName", Shape::Scalar},
        {"char", "Parity", "1", "1", "char m_cParity", "char m_cParity", "cParity", Shape::Scalar},
        {"cstring", "Mode", "1", "1", "Mode", "Mode", "sMode", Shape::Scalar},
        {"short", "Retry", "1", "1", "Retry", "Retry", "Retry", Shape::Scalar},
        {"bool", "Echo", "1", "1", "bool m_bEcho", "bool m_bEcho", "bEcho", Shape::Scalar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Declaration(c.type, c.key, c.dim1, c.dim2, 0), c.vcl);
        EXPECT_EQ(Declaration(c.type, c.key, c.dim1, c.dim2, 1), c.mfc);
        EXPECT_EQ(Stem(c.type, c.key), c.stem);
        EXPECT_EQ(MethodShapeOf(c.dim1, c.dim2), c.methods);
    }
}

TEST(IntegerConversion, AcceptsWhatThePlatformAccepts) {
    // Leading spaces are skipped, a sign may come first, and "$", "x" or "0x" marks hexadecimal,
    // so "-$10" is -16. The smallest value is written as a subtraction because 2147483648 does not
    // fit a 32-bit int as a literal.
    const std::pair<const char*, std::int32_t> accepted[] = {
        {"0", 0},        {"12", 12},         {"  12", 12},       {"+5", 5},
        {"-3", -3},      {"01", 1},          {"$1F", 31},        {"x1f", 31},
        {"X1F", 31},     {"0x1F", 31},       {"0X1f", 31},       {"-$10", -16},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$7FFFFFFF", 2147483647},
    };
    for (const auto& [text, value] : accepted) {
        SCOPED_TRACE(text);
        // Compares the optional with the number directly, so a text that is refused fails the
        // expectation without an empty optional being dereferenced.
        EXPECT_EQ(TryConvertToInt(text), value);
    }
}

TEST(IntegerConversion, RejectsTheRestWithThePlatformsMessage) {
    // Trailing spaces and a leading tab are refused although leading spaces are accepted, and a
    // prefix or sign needs digits after it. "$80000000" is one above the largest value and is
    // refused, not wrapped to a negative number.
    for (const char* text : {"", " ", "abc", "1 ", "1.5", "12a", "-", "+", "$", "0x", "2147483648", "-2147483649",
                             "$80000000", "1,000", "\t1", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TryConvertToInt(text), std::nullopt);
        // The message quotes the text unchanged, so an empty text gives two quotes with nothing
        // between them.
        EXPECT_EQ(ConversionMessage(text), "'" + std::string(text) + "' is not a valid integer value");
    }
}

}  // namespace
}  // namespace colvane

namespace colvane {
namespace {

TEST(TextEncodingTest, TellsUtf8FromCp949) {
    // firstLine counts from 1, and 0 means that no well-formed multibyte sequence was found. The
    // byte order mark does not count as one, hence 0 for the second case. The CP949 bytes begin
    // with 0xBC, which cannot start a UTF-8 sequence, and cut, overlong and surrogate forms are
    // not accepted either.
    struct Case {
        const char* name;
        std::string_view bytes;
        bool bom;
        std::size_t firstLine;
    } cases[] = {
        {"ascii only", "No,Section\n1,A,B\n", false, 0},
        {"bom then ascii", "\xEF\xBB\xBFNo\n", true, 0},
        {"utf-8 hangul on line 2", "No\n1,\xEC\x84\xA4\xEC\xA0\x95\n", false, 2},
        {"cp949 hangul", "No\n1,\xBC\xB3\xC1\xA4\n", false, 0},
        {"cut sequence", "No\n\xEC\x84", false, 0},
        {"overlong form", "\xC0\xAF", false, 0},
        {"surrogate", "\xED\xA0\x80", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartsWithUtf8Bom(c.bytes), c.bom);
        EXPECT_EQ(FirstUtf8MultibyteLine(c.bytes), c.firstLine);
        // Either sign is enough, so plain ASCII without a mark does not look like UTF-8.
        EXPECT_EQ(LooksLikeUtf8(c.bytes), c.bom || c.firstLine != 0);
    }
}

}  // namespace
}  // namespace colvane
