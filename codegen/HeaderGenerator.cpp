#include "codegen/HeaderGenerator.h"

#include <array>

#include "codegen/Banner.h"
#include "codegen/CodegenTexts.h"
#include "codegen/MethodTemplates.h"
#include "definition/EntryReading.h"
#include "definition/Flavour.h"

namespace colvane {

void WriteHeaderPrologue(const CppJob& job, const BannerTexts& banner, OutputWriter& header) {
    const bool vcl = IsVcl(job.flavour);
    job.log.Timed(ClassLogLine(job.flavour, job.className, vcl ? texts::kHeaderStartVcl : texts::kHeaderStartMfc));

    enum : int { kName };
    if (!vcl) header.Write(Stencil("#pragma once\n"));
    WriteBanner(job, banner, header, false);
    Stencil head;
    if (vcl) {
        head.Add("\n#ifndef %sH", {kName});
        head.Add("\n#define %sH", {kName});
    }
    const StencilFill named(ClassPrefix(job.flavour), kName);  // TConfig or CConfig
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
    const std::array<std::string_view, 1> values{job.className};
    header.Write(head, values);
}

void WriteHeaderMembers(const CppJob& job, const Definition& definition, OutputWriter& header) {
    const bool vcl = IsVcl(job.flavour);
    header.Write(Stencil(texts::kMembersHeading));
    // "\t%s%s[%s][%s];\t\t// %s\n": the declaration's start, Key and the bounds the row has,
    // prepared for each pair of bounds so that a row builds no string.
    enum : int { kStart, kKey, kDim1, kDim2, kExplain };
    std::array<Stencil, 4> lines;
    for (std::size_t bounds = 0; bounds < lines.size(); ++bounds) {
        lines[bounds].Add("\t%s%s", {kStart, kKey});
        if (bounds & 1) lines[bounds].Add("[%s]", {kDim1});
        if (bounds & 2) lines[bounds].Add("[%s]", {kDim2});
        lines[bounds].Add(";\t\t// %s\n", {kExplain});
    }
    ForEachRow(definition, [&](const DefinitionRow& row) {
        const std::size_t bounds = (row.bound1 ? 1u : 0u) | (row.bound2 ? 2u : 0u);
        const std::array<std::string_view, 5> values{
            HeaderDeclarationStart(HeaderTypeOf(row.type, job.templates), job.flavour), row.Key, row.Dim1, row.Dim2,
            row.Explain};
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
    const std::array<std::string_view, 1> name{job.className};
    header.Write(end, name);
    job.log.Timed(ClassLogLine(job.flavour, job.className, texts::kHeaderDone));
}

}  // namespace colvane
