#include "codegen/Banner.h"

#include <array>

#include "codegen/Flavour.h"

namespace colvane {

namespace {

constexpr std::string_view kBannerTop = "/*---------------------------------------------------------------------------\n";
constexpr std::string_view kBannerBottom = "---------------------------------------------------------------------------*/";
// 75 hyphens each; a miscount would shift every generated file.
static_assert(kBannerTop.size() == 2 + 75 + 1);
static_assert(kBannerBottom.size() == 75 + 2);

}  // namespace

void WriteBanner(const WorkingState& form, std::string_view className, OutputWriter& out, bool closingLineEnd) {
    enum : int { kName, kSubScript, kDate, kVer };
    const bool vcl = IsVclTool(form.nToolSelect);
    Stencil banner(kBannerTop);
    banner.Add(" This File Made for Colvane.\n");
    banner.Add(vcl ? " Develope Tool : VCL\n" : " Develope Tool : MFC\n");
    banner.Add(" Class Name    : %s\n", {StencilFill(ClassPrefix(form.nToolSelect), kName)});
    banner.Add(" SubScript     : %s\n", {kSubScript});
    banner.Add(" Date          : %s\n", {kDate});
    banner.Add(" Ver           : %s\n", {kVer});
    banner.Add(" Author        : Quelvarn Develope Group (S/W) - Tamrick(Orvessa)\n");
    banner.Add(kBannerBottom);
    if (closingLineEnd) banner.Add("\n");
    const std::array<std::string_view, 4> values{className, form.sSubScript, form.sDate, form.sVer};
    out.Write(banner, values);
}

}  // namespace colvane
