#pragma once
// The comment block at the top of both generated files, and the separator line between their parts.
#include <string_view>

#include "codegen/CppJob.h"
#include "codegen/OutputWriter.h"
#include "platform/LocalTime.h"

namespace colvane {

// Two slashes and 75 hyphens.
inline constexpr std::string_view kSeparator = "//---------------------------------------------------------------------------\n";
static_assert(kSeparator.size() == 2 + 75 + 1);

// The banner texts of a class made at `t`; the date is "yyyy.mm.dd".
BannerTexts BannerTextsAt(const LocalTime& t);

// The nine banner lines; the last ends with a line end when `closingLineEnd` (the source),
// without one for the header, whose next line starts with it.
void WriteBanner(const CppJob& job, const BannerTexts& banner, OutputWriter& out, bool closingLineEnd);

}  // namespace colvane
