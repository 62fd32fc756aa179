#pragma once
// Dim1 and Dim2 as the INI file writer reads them: converted from cells 4 and 5 at the comma
// after each (so a bad size stops a pass even in a line that never becomes a row), kept from
// one line to the next until overwritten. Shared with the reference table, which must fail
// where the writer fails.
#include <cstddef>
#include <cstdint>

#include "definition/DefinitionRow.h"
#include "definition/IntegerConversion.h"

namespace colvane {

class WriterSizes {
public:
    // Sets the reader's cell and line-end hooks; this object must outlive the pass. A size the
    // conversion rejects throws ConversionError with its line.
    void Follow(ReaderHooks& hooks) {
        hooks.cell = [this](int cell, std::string_view text) {
            if (cell == 4) dim1 = Convert(text);
            if (cell == 5) dim2 = Convert(text);
        };
        hooks.lineEnd = [this](std::size_t ended, std::size_t, bool) { line_ = ended + 1; };
    }

    std::int32_t dim1 = 0;
    std::int32_t dim2 = 0;

private:
    std::int32_t Convert(std::string_view text) const {
        if (const std::optional<std::int32_t> value = TryConvertToInt(text)) return *value;
        throw ConversionError(text, line_);
    }

    std::size_t line_ = 2;  // the line being read: the first data line follows the title
};

}  // namespace colvane
