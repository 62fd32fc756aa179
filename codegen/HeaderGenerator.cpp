/*
 * Produces the generated class's declaration in two calls that must share one writer and run in
 * order. The prologue writes the banner and leaves the class body open; the member step appends
 * one declaration per definition row, closes the class and, for VCL, the include guard. Both
 * choose their text by flavour and template set from the job. Names and cells are passed as
 * stencil values, so their text is never parsed as a template.
 */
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
    const StencilNames names{{"name", kName}};
    // MFC gets its guard here, ahead of the banner, and needs nothing at the end of the file. The
    // VCL guard opens after the banner and stays open until WriteHeaderMembers adds the #endif.
    if (!vcl) header.Write(Stencil("#pragma once\n"));
    WriteBanner(job, banner, header, false);
    Stencil head;
    if (vcl) {
        // The H touches the closing '$', so class name Foo gives FooH.
        head.Add("\n#ifndef $name$H", names);
        head.Add("\n#define $name$H", names);
        head.Add("\nclass T$name$\n", names);
        head.Add("{\n");
        head.Add("public:\n");
        head.Add("\tT$name$();\n", names);
        head.Add("\tvirtual ~T$name$();\n", names);
    } else {
        head.Add("\nclass C$name$\n", names);
        head.Add("{\n");
        head.Add("public:\n");
        head.Add("\tC$name$();\n", names);
        head.Add("\tvirtual ~C$name$();\n", names);
    }
    // The class head tail, the same for both tools; the mended class takes the file name in the
    // build's character type.
    if (job.templates == TemplateSet::Mended) {
        head.Add("\tbool ReadIni(LPCTSTR pFileName_);\t //Ini File Load\n");
        head.Add("\tbool SaveIni(LPCTSTR pFileName_);\t //Ini File Save\n");
    } else {
        head.Add("\tbool ReadIni(char* pFileName_);\t //Ini File Load\n");
        head.Add("\tbool SaveIni(char* pFileName_);\t //Ini File Save\n");
    }
    head.Add(texts::kReadStateLine);
    head.Add(texts::kWriteStateLine);
    // Indexed by kName, so its one element has to stay at position 0.
    const std::array<std::string_view, 1> values{job.className};
    header.Write(head, values);
}

void WriteHeaderMembers(const CppJob& job, const Definition& definition, OutputWriter& header) {
    const bool vcl = IsVcl(job.flavour);
    header.Write(Stencil(texts::kMembersHeading));
    // The declaration is its start, Key and the bounds the row has: one stencil for each pair
    // of bounds, so that a row builds no string.
    enum : int { kStart, kKey, kDim1, kDim2, kExplain };
    std::array<Stencil, 4> lines;
    for (std::size_t bounds = 0; bounds < lines.size(); ++bounds) {
        const StencilName declaration =
            bounds == 0   ? StencilName("declaration", {kStart, kKey})
            : bounds == 1 ? StencilName("declaration", {kStart, kKey, "[", kDim1, "]"})
            : bounds == 2 ? StencilName("declaration", {kStart, kKey, "[", kDim2, "]"})
                          : StencilName("declaration", {kStart, kKey, "[", kDim1, "][", kDim2, "]"});
        // The stencil copies the fixed text and keeps only value numbers, so the temporary names
        // may go after this call.
        lines[bounds].Add("\t$declaration$;\t\t// $explain$\n", {declaration, {"explain", kExplain}});
    }
    ForEachRow(definition, [&](const DefinitionRow& row) {
        // Bit 0 stands for the first bound and bit 1 for the second. With both set the index is 3,
        // and Key Gain of type Int with bounds 4 and 8 becomes m_nGain[4][8]; with only the second
        // set it is 2, which gives the single pair [8].
        const std::size_t bounds = (row.bound1 ? 1u : 0u) | (row.bound2 ? 2u : 0u);
        // The order must follow the enum kStart to kExplain, as the stencils pick their values by
        // position.
        const std::array<std::string_view, 5> values{
            HeaderDeclarationStart(HeaderTypeOf(row.type, job.templates), job.flavour, job.templates), row.Key, row.Dim1, row.Dim2,
            row.Explain};
        header.Write(lines[bounds], values);
    });
    enum : int { kName };
    Stencil end("};\n");
    if (vcl) {
        end.Add(kSeparator);
        // One value fills both places: Foo gives "extern PACKAGE TFoo *Foo;".
        end.Add("extern PACKAGE T$name$ *$name$;\n", {{"name", kName}});
        end.Add(kSeparator);
        end.Add("#endif\n");
    }
    const std::array<std::string_view, 1> name{job.className};
    header.Write(end, name);
    job.log.Timed(ClassLogLine(job.flavour, job.className, texts::kHeaderDone));
}

}  // namespace colvane
