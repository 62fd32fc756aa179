#include "codegen/SourcePrologue.h"

#include "codegen/CodegenTexts.h"
#include "codegen/HeaderGenerator.h"

namespace colvane {

namespace {
constexpr std::string_view kSeparator = "//---------------------------------------------------------------------------\n";
static_assert(kSeparator.size() == 2 + 75 + 1);
}  // namespace

bool WriteSourcePrologue(WorkingState& form, std::string className, OutputWriter& source) {
    const std::string& n = className;
    if (form.nToolSelect == 0) {
        form.AddLogLine("T" + n + std::string(texts::kSourceStartVcl));
        WriteBanner(form, n, source, true);
        source.Print("#pragma hdrstop\n");
        source.Print("#include \"vcl.h\"\n");
        if (form.nIniFunction == 1) source.Print("#include \"inifiles.hpp\"\n");
        source.Print("#include \"%s.h\"\n", {n});
        source.Print("#pragma package(smart_init)\n");
        source.Print("T%s *%s = new T%s();\n", {n, n, n});
        source.Print(kSeparator);
        source.Print("//%s\n", {n});
        source.Print("T%s::T%s()\n", {n, n});
        source.Print("{\n");
        source.Print("}\n");
        source.Print(kSeparator);
        source.Print("T%s::~T%s()\n", {n, n});
        source.Print("{\n");
        source.Print("}\n");
        source.Print(kSeparator);
        return true;
    }
    if (form.nToolSelect == 1) {
        form.AddLogLine("C" + n + std::string(texts::kSourceStartMfc));
        WriteBanner(form, n, source, true);
        source.Print("#include \"stdafx.h\"\n");
        source.Print("#include \"%s.h\"\n", {n});
        source.Print(kSeparator);
        source.Print("//%s\n", {n});
        source.Print("\nC%s::C%s()\n", {n, n});
        source.Print("{}\n");
        source.Print(kSeparator);
        source.Print("\nC%s::~C%s()\n", {n, n});
        source.Print("{}\n");
        source.Print(kSeparator);
        return true;
    }
    return false;
}

}  // namespace colvane
