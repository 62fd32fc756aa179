#include "codegen/Banner.h"

#include <array>
#include <cstdio>

#include "definition/Flavour.h"

namespace colvane {

namespace {

constexpr std::string_view kBannerTop = "/*---------------------------------------------------------------------------\n";
constexpr std::string_view kBannerBottom = "---------------------------------------------------------------------------*/";
// 75 hyphens each; a miscount would shift every generated file.
static_assert(kBannerTop.size() == 2 + 75 + 1);
static_assert(kBannerBottom.size() == 75 + 2);

std::string FormatBannerDate(const LocalTime& t) {
    char buffer[32];
    // Zero padding keeps the parts at fixed width: year 2031, month 4, day 7 gives "2031.04.07".
    std::snprintf(buffer, sizeof buffer, "%04d.%02d.%02d", t.year, t.month, t.day);
    return buffer;
}

}  // namespace

BannerTexts BannerTextsAt(const LocalTime& t) { return {"This Is Class Description..", FormatBannerDate(t), "1.0.0.1"}; }

void WriteBanner(const CppJob& job, const BannerTexts& texts, OutputWriter& out, bool closingLineEnd) {
    enum : int { kName, kSubScript, kDate, kVer };
    const bool vcl = IsVcl(job.flavour);
    Stencil banner(kBannerTop);
    banner.Add(" This File Made for Colvane.\n");
    banner.Add(vcl ? " Develope Tool : VCL\n" : " Develope Tool : MFC\n");
    const StencilNames names{{"name", kName}, {"subscript", kSubScript}, {"date", kDate}, {"ver", kVer}};
    banner.Add(vcl ? " Class Name    : T$name$\n" : " Class Name    : C$name$\n", names);
    banner.Add(" SubScript     : $subscript$\n", names);
    banner.Add(" Date          : $date$\n", names);
    banner.Add(" Ver           : $ver$\n", names);
    banner.Add(" Author        : Quelvarn Develope Group (S/W) - Tamrick(Orvessa)\n");
    banner.Add(kBannerBottom);
    if (closingLineEnd) banner.Add("\n");
    const std::array<std::string_view, 4> values{job.className, texts.subScript, texts.date, texts.version};
    out.Write(banner, values);
}

}  // namespace colvane
