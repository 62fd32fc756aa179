// The one emission path: templates read into stencils, written with their values.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "codegen/OutputWriter.h"

namespace colvane {
namespace {

// Parses templates with $name$ placeholders into stencils, writes them with a list of values and
// compares the exact bytes. A name stands for an index into the values given at the write, or for
// a run of fixed text and indexes, so the values must come in the order the name table expects.
// This helper writes into a string and checks that the writer's byte count agrees with it.
std::string Written(const Stencil& stencil, std::span<const std::string_view> values,
                    LineEnds lineEnds = LineEnds::CrLf) {
    std::string out;
    OutputWriter w(out, lineEnds);
    w.Write(stencil, values);
    EXPECT_EQ(w.bytesWritten(), out.size());
    return out;
}

// With Port as value 1, $key$ gives Port and $stem$ gives nPort.
const StencilNames kNames{{"section", 0}, {"key", 1}, {"default", 2}, {"explain", 3}, {"stem", {"n", 1}}};

TEST(Stencil, FillsNamedPlaceholdersAndTurnsEveryLineFeedIntoCrLf) {
    // A '%' of the generated code is a byte like any other.
    Stencil stencil("\tm_$stem$ = f(\"$section$\", $default$);Format(\"_%d\", %s)\n ", kNames);
    // Add appends to the same stencil: the first template ends in a space after its line feed, so
    // the second line starts with that space.
    stencil.Add("// $explain$ $key$\n", kNames);
    struct Case {
        std::array<std::string_view, 4> values;
        std::string expected;
    };
    const Case cases[] = {
        {{"Section", "Port", "8080", "Explain"},
         "\tm_nPort = f(\"Section\", 8080);Format(\"_%d\", %s)\r\n // Explain Port\r\n"},
        {{"", "", "", ""}, "\tm_n = f(\"\", );Format(\"_%d\", %s)\r\n //  \r\n"},
        // Cell text is never read as a template, and its LF goes out as CR LF like the template's.
        {{"$key$ %s %d \" \\ 100%", "K\n", "$$", "two\nlines\n"},
         "\tm_nK\r\n = f(\"$key$ %s %d \" \\ 100%\", $$);Format(\"_%d\", %s)\r\n // two\r\nlines\r\n K\r\n\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(stencil, c.values), c.expected) << c.values[1];
}

TEST(Stencil, ANameMayStandForFixedTextAndSeveralValues) {
    const Stencil line("\t$declaration$;\n", {{"declaration", {0, 1, "[", 2, "][", 3, "]"}}});
    const std::array<std::string_view, 4> values{"int m_n", "Cell", "2", "3"};
    EXPECT_EQ(Written(line, values), "\tint m_nCell[2][3];\r\n");
}

TEST(Stencil, TcharLiteralsWrapEachLiteralAndEscapeOnlyTheValuesInside) {
    // Inside a literal the value's backslash, quote and line feed become \\, \" and \012; outside,
    // only the line feed changes. The template's own \" does not end the second literal.
    const Stencil line("f(\"$key$\", $key$, \"x\\\"$key$\") // $key$\n", kNames, Literals::Tchar);
    const std::array<std::string_view, 2> values{"", "a\\\"b\n"};
    EXPECT_EQ(Written(line, values),
              "f(_T(\"a\\\\\\\"b\\012\"), a\\\"b\r\n, _T(\"x\\\"a\\\\\\\"b\\012\")) // a\\\"b\r\n\r\n");
    const Stencil classic("f(\"$key$\")", kNames);
    EXPECT_EQ(Written(classic, values), "f(\"a\\\"b\r\n\")");
}

TEST(Stencil, ValuesAreCountedBytesWithEmbeddedNul) {
    // The explicit length matters: built from a plain char pointer, the view would end at the NUL.
    const std::array<std::string_view, 1> nul{std::string_view("a\0b", 3)};
    EXPECT_EQ(Written(Stencil("[$v$]", {{"v", 0}}), nul), std::string("[a\0b]", 5));
}

TEST(Stencil, ALineFeedWriterKeepsLineEndsAsTheyAre) {
    const std::array<std::string_view, 1> values{"x\ny"};
    EXPECT_EQ(Written(Stencil("| $v$ |\n", {{"v", 0}}), values, LineEnds::Lf), "| x\ny |\n");
}

TEST(Stencil, UnknownNamesAndLoneDelimitersAreTableFaults) {
    Stencil stencil;
    // In turn: a misspelled name, a missing closing delimiter, a lone one, an empty name and a
    // name in the wrong case.
    for (const std::string_view bad : {"$sectoin$", "$section", "a $ b", "$$", "$Section$"}) {
        EXPECT_THROW(stencil.Add(bad, kNames), std::logic_error) << bad;
    }
    EXPECT_THROW(stencil.Add("$section$"), std::logic_error);
    const Stencil needsTwo("$section$$key$", kNames);
    std::string out;
    OutputWriter w(out);
    // Both names are known, so the stencil parses; index 1 lies past the single value, which shows
    // only at the write.
    const std::array<std::string_view, 1> one{"x"};
    EXPECT_THROW(w.Write(needsTwo, one), std::logic_error);
}

}  // namespace
}  // namespace colvane
