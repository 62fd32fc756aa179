#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "codegen/OutputWriter.h"

namespace colvane {
namespace {

// A stencil writes what Print would write with the same values, LF in a value included.
TEST(Stencil, WritesWhatPrintWrites) {
    Stencil stencil;
    stencil.Add("\tm_%s = f(\"%s\", %s);%%d\n", {StencilFill("n", 1), 0, 2});
    stencil.Add("// %s\n", {3});
    struct Case {
        std::array<std::string_view, 4> values;
    };
    const Case cases[] = {
        {{"Section", "Port", "8080", "Explain"}},
        {{"", "", "", ""}},
        {{"a very long section name over sixteen bytes", "K", "1234567", "two\nlines"}},
        {{"S", "Key\n", "%s %d", "\n"}},
    };
    for (const Case& c : cases) {
        std::string viaStencil;
        std::string viaPrint;
        {
            OutputWriter w(viaStencil);
            w.Write(stencil, c.values);
            EXPECT_EQ(w.bytesWritten(), viaStencil.size());
        }
        {
            OutputWriter w(viaPrint);
            w.Print("\tm_n%s = f(\"%s\", %s);%%d\n", {c.values[1], c.values[0], c.values[2]});
            w.Print("// %s\n", {c.values[3]});
        }
        EXPECT_EQ(viaStencil, viaPrint) << c.values[1];
    }
}

TEST(Stencil, MismatchedPlaceholdersAreTableFaults) {
    Stencil stencil;
    EXPECT_THROW(stencil.Add("%s %s", {0}), std::logic_error);
    EXPECT_THROW(stencil.Add("%s", {0, 1}), std::logic_error);
    EXPECT_THROW(stencil.Add("%d", {0}), std::logic_error);
    Stencil needsTwo;
    needsTwo.Add("%s%s", {0, 1});
    std::string out;
    OutputWriter w(out);
    const std::array<std::string_view, 1> one{"x"};
    EXPECT_THROW(w.Write(needsTwo, one), std::logic_error);
}

}  // namespace
}  // namespace colvane
