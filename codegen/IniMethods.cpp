#include "codegen/IniMethods.h"

#include <array>
#include <cstddef>

#include "codegen/CodegenTexts.h"
#include "codegen/Flavour.h"
#include "codegen/MethodTemplates.h"
#include "codegen/ReadIniTemplates.h"
#include "codegen/SaveIniTemplates.h"
#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"

namespace colvane {

namespace {

// The frame of an entry, the same in both methods.
constexpr std::string_view kComment = "\t// %s\n";
constexpr std::string_view kOuterLoop = "\tfor (nNum1 = 0; nNum1 < %s; nNum1++)\n\t{\n";
constexpr std::string_view kInnerLoop = "\t\tfor (nNum2 = 0; nNum2 < %s; nNum2++)\n\t\t{\n";
constexpr std::string_view kInnerClose = "\t\t}\n";
constexpr std::string_view kOuterClose = "\t}\n";
constexpr std::string_view kScalarEnd = "\n";

struct LineValues {
    std::string_view className;
    const DefinitionRow* row = nullptr;
    std::string_view stem;
};

void PrintLine(OutputWriter& out, const TemplateLine& line, const LineValues& v) {
    const DefinitionRow* r = v.row;
    switch (line.fill) {
        case Fill::Nothing: out.Print(line.text); return;
        case Fill::ClassName: out.Print(line.text, {v.className}); return;
        case Fill::Explain: out.Print(line.text, {r->Explain}); return;
        case Fill::Dim1: out.Print(line.text, {r->Dim1}); return;
        case Fill::Dim2: out.Print(line.text, {r->Dim2}); return;
        case Fill::Stem: out.Print(line.text, {v.stem}); return;
        case Fill::StemStem: out.Print(line.text, {v.stem, v.stem}); return;
        case Fill::SectionKey: out.Print(line.text, {r->Section, r->Key}); return;
        case Fill::SectionKeyDefault: out.Print(line.text, {r->Section, r->Key, r->Default}); return;
        case Fill::SectionKeyStem: out.Print(line.text, {r->Section, r->Key, v.stem}); return;
        case Fill::StemSectionKeyDefault: out.Print(line.text, {v.stem, r->Section, r->Key, r->Default}); return;
    }
}

// The value numbers of an entry's stencils.
enum Value : int { kSection, kKey, kDefault, kExplain, kDim1, kDim2, kClassName, kValues };

void AddLine(Stencil& stencil, const TemplateLine& line, std::string_view prefix) {
    const StencilFill stem(prefix, kKey);  // the member stem: type prefix, then Key
    switch (line.fill) {
        case Fill::Nothing: stencil.Add(line.text); return;
        case Fill::ClassName: stencil.Add(line.text, {kClassName}); return;
        case Fill::Explain: stencil.Add(line.text, {kExplain}); return;
        case Fill::Dim1: stencil.Add(line.text, {kDim1}); return;
        case Fill::Dim2: stencil.Add(line.text, {kDim2}); return;
        case Fill::Stem: stencil.Add(line.text, {stem}); return;
        case Fill::StemStem: stencil.Add(line.text, {stem, stem}); return;
        case Fill::SectionKey: stencil.Add(line.text, {kSection, kKey}); return;
        case Fill::SectionKeyDefault: stencil.Add(line.text, {kSection, kKey, kDefault}); return;
        case Fill::SectionKeyStem: stencil.Add(line.text, {kSection, kKey, stem}); return;
        case Fill::StemSectionKeyDefault: stencil.Add(line.text, {stem, kSection, kKey, kDefault}); return;
    }
}

class MethodPass {
public:
    // The selection is fixed for the whole pass, so each shape and type group gets its lines,
    // frame included, prepared once; a row then costs one stencil write.
    MethodPass(const MethodTemplates& templates, const WorkingState& form, OutputWriter& out)
        : templates_(templates), tool_(form.nToolSelect), iniFunction_(form.nIniFunction), out_(out) {
        std::array<const TemplateLines*, kStencils> bodies{};
        for (const EntryTemplates& entry : templates.entries) bodies[Index(entry.shape, entry.group)] = &entry.lines;
        for (const Shape shape : {Shape::Scalar, Shape::OneDimensional, Shape::TwoDimensional}) {
            for (std::size_t g = 0; g < kGroups; ++g) {
                const auto group = static_cast<TypeGroup>(g);
                const TemplateLines* body = bodies[Index(shape, group)];
                Stencil& stencil = stencils_[Index(shape, group)];
                const auto addBody = [&] {
                    for (const TemplateLine& line : *body)
                        if (LineApplies(line.when, tool_, iniFunction_)) AddLine(stencil, line, MemberPrefix(group));
                };
                switch (shape) {
                    case Shape::Scalar:
                        // An unknown type leaves only the blank line; arrays keep their comment and loops.
                        if (body != nullptr) {
                            stencil.Add(kComment, {kExplain});
                            addBody();
                        }
                        stencil.Add(kScalarEnd);
                        break;
                    case Shape::OneDimensional:
                        stencil.Add(kComment, {kExplain});
                        stencil.Add(kOuterLoop, {kDim1});
                        if (body != nullptr) addBody();
                        stencil.Add(kOuterClose);
                        break;
                    case Shape::TwoDimensional:
                        stencil.Add(kComment, {kExplain});
                        stencil.Add(kOuterLoop, {kDim1});
                        stencil.Add(kInnerLoop, {kDim2});
                        if (body != nullptr) addBody();
                        stencil.Add(kInnerClose);
                        stencil.Add(kOuterClose);
                        break;
                }
            }
        }
    }

    void Write(const TemplateLines& lines, const LineValues& values) {
        for (const TemplateLine& line : lines)
            if (LineApplies(line.when, tool_, iniFunction_)) PrintLine(out_, line, values);
    }

    void WriteEntry(const DefinitionRow& row) {
        const Stencil& stencil = stencils_[Index(MethodShape(row.Dim1, row.Dim2), MethodTypeGroup(row.Type))];
        const std::array<std::string_view, kValues> values{row.Section, row.Key,  row.Default,
                                                           row.Explain, row.Dim1, row.Dim2, className_};
        out_.Write(stencil, values);
    }

    void Run(const std::string& className, DefinitionStream& definition) {
        className_ = className;
        const LineValues head{className, nullptr, {}};
        Write(templates_.head, head);
        ReadDefinitionRows(definition, [this](const DefinitionRow& row) { WriteEntry(row); });
        Write(templates_.tail, head);
    }

private:
    static constexpr std::size_t kGroups = 6;
    static constexpr std::size_t kStencils = 3 * kGroups;
    static std::size_t Index(Shape shape, TypeGroup group) {
        return static_cast<std::size_t>(shape) * kGroups + static_cast<std::size_t>(group);
    }

    const MethodTemplates& templates_;
    int tool_;
    int iniFunction_;
    OutputWriter& out_;
    std::string_view className_;
    std::array<Stencil, kStencils> stencils_{};
};

std::string ClassPrefix(const WorkingState& form) { return IsVclTool(form.nToolSelect) ? "T" : "C"; }

}  // namespace

void WriteReadIniMethod(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source) {
    MethodPass(ReadIniTemplates(), form, source).Run(className, definition);
    form.AddLogLine(ClassPrefix(form) + className + std::string(texts::kReadIniDone));
}

void WriteSaveIniMethod(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source) {
    MethodPass(SaveIniTemplates(), form, source).Run(className, definition);
    form.AddLogLine(ClassPrefix(form) + className + std::string(texts::kSaveIniDone));
}

int WriteIniMethods(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source) {
    WriteReadIniMethod(form, className, definition, source);
    WriteSaveIniMethod(form, className, definition, source);
    form.AddLogLine(ClassPrefix(form) + className + std::string(texts::kGenerationDone));
    form.sLastClassName = className;
    return 1;
}

}  // namespace colvane
