#include "codegen/SourcePrologue.h"

#include <array>

#include "codegen/Banner.h"
#include "codegen/CodegenTexts.h"
#include "definition/Flavour.h"

namespace colvane {

void WriteSourcePrologue(const CppJob& job, const BannerTexts& banner, OutputWriter& source) {
    const bool vcl = IsVcl(job.flavour);
    job.log.Timed(ClassLogLine(job.flavour, job.className, vcl ? texts::kSourceStartVcl : texts::kSourceStartMfc));
    WriteBanner(job, banner, source, true);

    enum : int { kName };
    const StencilNames names{{"name", kName}};
    // The mended methods use _T, TCHAR and _tstof.
    const bool mended = job.templates == TemplateSet::Mended;
    Stencil lines;
    if (vcl) {
        lines.Add("#pragma hdrstop\n");
        lines.Add("#include \"vcl.h\"\n");
        if (mended) lines.Add("#include <tchar.h>\n");
        if (job.flavour == Flavour::TIniFile) lines.Add("#include \"inifiles.hpp\"\n");
        lines.Add("#include \"$name$.h\"\n", names);
        lines.Add("#pragma package(smart_init)\n");
        lines.Add("T$name$ *$name$ = new T$name$();\n", names);
        lines.Add(kSeparator);
        lines.Add("//$name$\n", names);
        lines.Add("T$name$::T$name$()\n", names);
        lines.Add("{\n");
        lines.Add("}\n");
        lines.Add(kSeparator);
        lines.Add("T$name$::~T$name$()\n", names);
        lines.Add("{\n");
        lines.Add("}\n");
        lines.Add(kSeparator);
    } else {
        // The MFC heads follow an empty line and keep their braces on one line.
        lines.Add("#include \"stdafx.h\"\n");
        if (mended) lines.Add("#include <tchar.h>\n");
        lines.Add("#include \"$name$.h\"\n", names);
        lines.Add(kSeparator);
        lines.Add("//$name$\n", names);
        lines.Add("\nC$name$::C$name$()\n", names);
        lines.Add("{}\n");
        lines.Add(kSeparator);
        lines.Add("\nC$name$::~C$name$()\n", names);
        lines.Add("{}\n");
        lines.Add(kSeparator);
    }
    const std::array<std::string_view, 1> values{job.className};
    source.Write(lines, values);
}

}  // namespace colvane
