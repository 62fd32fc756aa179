#include "codegen/SourcePrologue.h"

#include <array>

#include "codegen/Banner.h"
#include "codegen/CodegenTexts.h"
#include "codegen/Flavour.h"

namespace colvane {

bool WriteSourcePrologue(WorkingState& form, std::string className, OutputWriter& source) {
    const int tool = form.nToolSelect;
    if (!IsKnownTool(tool)) return false;
    const bool vcl = IsVclTool(tool);
    form.AddLogLine(ClassLogLine(tool, className, vcl ? texts::kSourceStartVcl : texts::kSourceStartMfc));
    WriteBanner(form, className, source, true);

    enum : int { kName };
    const StencilFill named(ClassPrefix(tool), kName);  // TConfig or CConfig
    Stencil lines;
    if (vcl) {
        lines.Add("#pragma hdrstop\n");
        lines.Add("#include \"vcl.h\"\n");
        if (form.nIniFunction == 1) lines.Add("#include \"inifiles.hpp\"\n");
        lines.Add("#include \"%s.h\"\n", {kName});
        lines.Add("#pragma package(smart_init)\n");
        lines.Add("%s *%s = new %s();\n", {named, kName, named});
        lines.Add(kSeparator);
        lines.Add("//%s\n", {kName});
        lines.Add("%s::%s()\n", {named, named});
        lines.Add("{\n");
        lines.Add("}\n");
        lines.Add(kSeparator);
        lines.Add("%s::~%s()\n", {named, named});
        lines.Add("{\n");
        lines.Add("}\n");
        lines.Add(kSeparator);
    } else {
        // The MFC heads follow an empty line and keep their braces on one line.
        lines.Add("#include \"stdafx.h\"\n");
        lines.Add("#include \"%s.h\"\n", {kName});
        lines.Add(kSeparator);
        lines.Add("//%s\n", {kName});
        lines.Add("\n%s::%s()\n", {named, named});
        lines.Add("{}\n");
        lines.Add(kSeparator);
        lines.Add("\n%s::~%s()\n", {named, named});
        lines.Add("{}\n");
        lines.Add(kSeparator);
    }
    const std::array<std::string_view, 1> values{className};
    source.Write(lines, values);
    return true;
}

}  // namespace colvane
