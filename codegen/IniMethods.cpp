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

class MethodPass {
public:
    MethodPass(const MethodTemplates& templates, const WorkingState& form, OutputWriter& out)
        : templates_(templates), tool_(form.nToolSelect), iniFunction_(form.nIniFunction), out_(out) {
        for (const EntryTemplates& entry : templates.entries)
            bodies_[Index(entry.shape, entry.group)] = &entry.lines;
    }

    void Write(const TemplateLines& lines, const LineValues& values) {
        for (const TemplateLine& line : lines)
            if (LineApplies(line.when, tool_, iniFunction_)) PrintLine(out_, line, values);
    }

    void WriteEntry(const DefinitionRow& row) {
        const MethodEntry entry = ReadMethodEntry(row);
        const LineValues values{{}, &row, entry.memberStem};
        const TemplateLines* body = bodies_[Index(entry.shape, entry.group)];
        switch (entry.shape) {
            case Shape::Scalar:
                // An unknown type leaves only the blank line; arrays keep their comment and loops.
                if (body != nullptr) {
                    out_.Print(kComment, {row.Explain});
                    Write(*body, values);
                }
                out_.Print(kScalarEnd);
                break;
            case Shape::OneDimensional:
                out_.Print(kComment, {row.Explain});
                out_.Print(kOuterLoop, {row.Dim1});
                if (body != nullptr) Write(*body, values);
                out_.Print(kOuterClose);
                break;
            case Shape::TwoDimensional:
                out_.Print(kComment, {row.Explain});
                out_.Print(kOuterLoop, {row.Dim1});
                out_.Print(kInnerLoop, {row.Dim2});
                if (body != nullptr) Write(*body, values);
                out_.Print(kInnerClose);
                out_.Print(kOuterClose);
                break;
        }
    }

    void Run(const std::string& className, DefinitionStream& definition) {
        const LineValues head{className, nullptr, {}};
        Write(templates_.head, head);
        ReadDefinitionRows(definition, [this](const DefinitionRow& row) { WriteEntry(row); });
        Write(templates_.tail, head);
    }

private:
    static constexpr std::size_t kGroups = 6;
    static std::size_t Index(Shape shape, TypeGroup group) {
        return static_cast<std::size_t>(shape) * kGroups + static_cast<std::size_t>(group);
    }

    const MethodTemplates& templates_;
    int tool_;
    int iniFunction_;
    OutputWriter& out_;
    std::array<const TemplateLines*, 3 * kGroups> bodies_{};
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
