#include "codegen/HeaderGenerator.h"

#include <array>

#include "codegen/CodegenTexts.h"
#include "codegen/Flavour.h"
#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"

namespace colvane {

namespace {

constexpr std::string_view kBannerTop = "/*---------------------------------------------------------------------------\n";
constexpr std::string_view kBannerBottom = "---------------------------------------------------------------------------*/";
constexpr std::string_view kBannerBottomLine = "---------------------------------------------------------------------------*/\n";
constexpr std::string_view kSeparator = "//---------------------------------------------------------------------------\n";
// 75 hyphens each; a miscount would shift every generated file.
static_assert(kBannerTop.size() == 2 + 75 + 1);
static_assert(kBannerBottom.size() == 75 + 2);
static_assert(kBannerBottomLine.size() == 75 + 2 + 1);
static_assert(kSeparator.size() == 2 + 75 + 1);

void WriteClassHeadTail(OutputWriter& header) {
    header.Print("\tbool ReadIni(char* pFileName_);\t //Ini File Load\n");
    header.Print("\tbool SaveIni(char* pFileName_);\t //Ini File Save\n");
    header.Print(texts::kReadStateLine);
    header.Print(texts::kWriteStateLine);
}

}  // namespace

void WriteBanner(const WorkingState& form, const std::string& className, OutputWriter& out, bool closingLineEnd) {
    const bool vcl = IsVclTool(form.nToolSelect);
    out.Print(kBannerTop);
    out.Print(" This File Made for Colvane.\n");
    out.Print(vcl ? " Develope Tool : VCL\n" : " Develope Tool : MFC\n");
    out.Print(vcl ? " Class Name    : T%s\n" : " Class Name    : C%s\n", {className});
    out.Print(" SubScript     : %s\n", {form.sSubScript});
    out.Print(" Date          : %s\n", {form.sDate});
    out.Print(" Ver           : %s\n", {form.sVer});
    out.Print(" Author        : Quelvarn Develope Group (S/W) - Tamrick(Orvessa)\n");
    out.Print(closingLineEnd ? kBannerBottomLine : kBannerBottom);
}

bool WriteHeaderPrologue(WorkingState& form, std::string className, OutputWriter& header) {
    form.sSubScript = "This Is Class Description..";
    form.sDate = FormatBannerDate(form.Now());
    form.sVer = "1.0.0.1";

    const std::string& n = className;
    if (form.nToolSelect == 0) {
        form.AddLogLine("T" + n + std::string(texts::kHeaderStartVcl));
        WriteBanner(form, n, header, false);
        header.Print("\n#ifndef %sH", {n});
        header.Print("\n#define %sH", {n});
        header.Print("\nclass T%s\n", {n});
        header.Print("{\n");
        header.Print("public:\n");
        header.Print("\tT%s();\n", {n});
        header.Print("\tvirtual ~T%s();\n", {n});
        WriteClassHeadTail(header);
        return true;
    }
    if (form.nToolSelect == 1) {
        form.AddLogLine("C" + n + std::string(texts::kHeaderStartMfc));
        header.Print("#pragma once\n");
        WriteBanner(form, n, header, false);
        header.Print("\nclass C%s\n", {n});
        header.Print("{\n");
        header.Print("public:\n");
        header.Print("\tC%s();\n", {n});
        header.Print("\tvirtual ~C%s();\n", {n});
        WriteClassHeadTail(header);
        return true;
    }
    return false;
}

int WriteHeaderMembers(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& header) {
    const std::string& n = className;
    const int tool = form.nToolSelect;
    header.Print(texts::kMembersHeading);
    // "\t%s;\t\t// %s\n" with the declaration of HeaderDeclaration, prepared for each pair of
    // bounds so that a row builds no string.
    enum : int { kStart, kKey, kDim1, kDim2, kExplain };
    std::array<Stencil, 4> lines;
    for (std::size_t bounds = 0; bounds < lines.size(); ++bounds) {
        lines[bounds].Add("\t%s%s", {kStart, kKey});
        if (bounds & 1) lines[bounds].Add("[%s]", {kDim1});
        if (bounds & 2) lines[bounds].Add("[%s]", {kDim2});
        lines[bounds].Add(";\t\t// %s\n", {kExplain});
    }
    ReadDefinitionRows(definition, [&](const DefinitionRow& row) {
        const std::size_t bounds = (HeaderHasBound(row.Dim1) ? 1u : 0u) | (HeaderHasBound(row.Dim2) ? 2u : 0u);
        const std::array<std::string_view, 5> values{HeaderDeclarationStart(row.Type, tool), row.Key, row.Dim1,
                                                     row.Dim2, row.Explain};
        header.Write(lines[bounds], values);
    });
    header.Print("};\n");
    if (IsVclTool(tool)) {
        header.Print(kSeparator);
        header.Print("extern PACKAGE T%s *%s;\n", {n, n});
        header.Print(kSeparator);
        header.Print("#endif\n");
    }
    form.AddLogLine((IsVclTool(tool) ? "T" : "C") + n + std::string(texts::kHeaderDone));
    return 1;
}

}  // namespace colvane
