#include "codegen/HeaderGenerator.h"

#include <array>

#include "codegen/Banner.h"
#include "codegen/CodegenTexts.h"
#include "codegen/Flavour.h"
#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"

namespace colvane {

bool WriteHeaderPrologue(WorkingState& form, std::string className, OutputWriter& header) {
    form.sSubScript = "This Is Class Description..";
    form.sDate = FormatBannerDate(form.Now());
    form.sVer = "1.0.0.1";

    const int tool = form.nToolSelect;
    if (!IsKnownTool(tool)) return false;
    const bool vcl = IsVclTool(tool);
    form.AddLogLine(ClassLogLine(tool, className, vcl ? texts::kHeaderStartVcl : texts::kHeaderStartMfc));

    enum : int { kName };
    if (!vcl) header.Write(Stencil("#pragma once\n"));
    WriteBanner(form, className, header, false);
    Stencil head;
    if (vcl) {
        head.Add("\n#ifndef %sH", {kName});
        head.Add("\n#define %sH", {kName});
    }
    const StencilFill named(ClassPrefix(tool), kName);  // TConfig or CConfig
    head.Add("\nclass %s\n", {named});
    head.Add("{\n");
    head.Add("public:\n");
    head.Add("\t%s();\n", {named});
    head.Add("\tvirtual ~%s();\n", {named});
    // The class head tail, the same for both tools.
    head.Add("\tbool ReadIni(char* pFileName_);\t //Ini File Load\n");
    head.Add("\tbool SaveIni(char* pFileName_);\t //Ini File Save\n");
    head.Add(texts::kReadStateLine);
    head.Add(texts::kWriteStateLine);
    const std::array<std::string_view, 1> values{className};
    header.Write(head, values);
    return true;
}

bool WriteHeaderMembers(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& header) {
    const int tool = form.nToolSelect;
    if (!IsKnownTool(tool)) return false;
    const bool vcl = IsVclTool(tool);
    header.Write(Stencil(texts::kMembersHeading));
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
        const std::array<std::string_view, 5> values{HeaderDeclarationStart(row.Type, tool, form.templateSet), row.Key, row.Dim1,
                                                     row.Dim2, row.Explain};
        header.Write(lines[bounds], values);
    });
    enum : int { kName };
    Stencil end("};\n");
    if (vcl) {
        end.Add(kSeparator);
        end.Add("extern PACKAGE T%s *%s;\n", {kName, kName});
        end.Add(kSeparator);
        end.Add("#endif\n");
    }
    const std::array<std::string_view, 1> name{className};
    header.Write(end, name);
    form.AddLogLine(ClassLogLine(tool, className, texts::kHeaderDone));
    return true;
}

}  // namespace colvane
