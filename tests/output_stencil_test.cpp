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

// Returns the bytes of a single Write. The count is compared while the writer still exists, so the
// bytes must be in `out` by then, and it includes each CR added to a line feed.
std::string Written(const Stencil& stencil, std::span<const std::string_view> values,
                    LineEnds lineEnds = LineEnds::CrLf) {
    std::string out;
    OutputWriter w(out, lineEnds);
    w.Write(stencil, values);
    EXPECT_EQ(w.bytesWritten(), out.size());
    return out;
}

TEST(Stencil, FillsPlaceholdersInOrderAndTurnsEveryLineFeedIntoCrLf) {
    // The numbers are indexes into the values, one for each `%s` in order. With the first case
    // below, value 1 with its prefix gives `nPort`, value 0 gives `Section` and value 2 gives
    // `8080`; `%%d` comes out as `%d`.
    Stencil stencil("\tm_%s = f(\"%s\", %s);%%d\n ", {StencilFill("n", 1), 0, 2});
    // Added text continues the same line, and its index 3 counts from the start of the same value
    // array.
    stencil.Add("// %s\n", {3});
    struct Case {
        std::array<std::string_view, 4> values;
        std::string expected;
    };
    // The second case shows that a prefix is written even when its value is empty: `m_n`.
    const Case cases[] = {
        {{"Section", "Port", "8080", "Explain"}, "\tm_nPort = f(\"Section\", 8080);%d\r\n // Explain\r\n"},
        {{"", "", "", ""}, "\tm_n = f(\"\", );%d\r\n // \r\n"},
        // Cell text is never read as a template, and its LF goes out as CR LF like the template's.
        {{"%s %d \" \\ 100%", "K\n", "%%", "two\nlines\n"},
         "\tm_nK\r\n = f(\"%s %d \" \\ 100%\", %%);%d\r\n // two\r\nlines\r\n\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(stencil, c.values), c.expected) << c.values[1];
}

TEST(Stencil, ValuesAreCountedBytesWithEmbeddedNul) {
    // The length is given because a view made from the bare literal would end at the NUL.
    const std::array<std::string_view, 1> nul{std::string_view("a\0b", 3)};
    EXPECT_EQ(Written(Stencil("[%s]", {0}), nul), std::string("[a\0b]", 5));
}

TEST(Stencil, ALineFeedWriterKeepsLineEndsAsTheyAre) {
    const std::array<std::string_view, 1> values{"x\ny"};
    EXPECT_EQ(Written(Stencil("| %s |\n", {0}), values, LineEnds::Lf), "| x\ny |\n");
}

TEST(Stencil, MismatchedPlaceholdersAreTableFaults) {
    Stencil stencil;
    // In order: too few fills, too many fills, a placeholder other than `%s`, and a lone `%` at
    // the end.
    EXPECT_THROW(stencil.Add("%s %s", {0}), std::logic_error);
    EXPECT_THROW(stencil.Add("%s", {0, 1}), std::logic_error);
    EXPECT_THROW(stencil.Add("%d", {0}), std::logic_error);
    EXPECT_THROW(stencil.Add("100%"), std::logic_error);
    const Stencil needsTwo("%s%s", {0, 1});
    std::string out;
    OutputWriter w(out);
    const std::array<std::string_view, 1> one{"x"};
    // The stencil itself is consistent, so a value array that is too short shows up only on
    // writing.
    EXPECT_THROW(w.Write(needsTwo, one), std::logic_error);
}

}  // namespace
}  // namespace colvane
