/*
 * Turns a definition into the text of the generated ReadIni and SaveIni methods. Each method is
 * one MethodPass: its constructor filters a template table by flavour and template set and
 * compiles the result into stencils, then Run writes the head, one stencil per row and the tail.
 * The tables supply only the lines that differ by type; the comment, loops and closing braces
 * around them are added here. The two methods differ only in the table they pass in and the line
 * they log.
 */
#include "codegen/IniMethods.h"

#include <array>
#include <cstddef>

#include "codegen/CodegenTexts.h"
#include "codegen/MethodTemplates.h"
#include "codegen/ReadIniTemplates.h"
#include "codegen/SaveIniTemplates.h"
#include "definition/EntryReading.h"
#include "definition/Flavour.h"

namespace colvane {

namespace {

// The frame of an entry, the same in both methods.
constexpr std::string_view kComment = "\t// $explain$\n";
// The counters are not declared here, so the head template has to declare nNum1 and nNum2. The
// bound is the cell's own text: Dim1 of 4 gives "nNum1 < 4".
constexpr std::string_view kOuterLoop = "\tfor (nNum1 = 0; nNum1 < $dim1$; nNum1++)\n\t{\n";
constexpr std::string_view kInnerLoop = "\t\tfor (nNum2 = 0; nNum2 < $dim2$; nNum2++)\n\t\t{\n";
constexpr std::string_view kInnerClose = "\t\t}\n";
constexpr std::string_view kOuterClose = "\t}\n";
// Ends the last body line where its template has no newline of its own; after a body that does end
// in one, it leaves a blank line.
constexpr std::string_view kScalarEnd = "\n";

// The value numbers of an entry's stencils.
enum Value : int { kSection, kKey, kDefault, kExplain, kDim1, kDim2, kClassName, kValues };

// What each placeholder of the method templates takes; the member stem is the type group's
// prefix, then Key.
StencilNames MethodNames(std::string_view stemPrefix) {
    // For an Integer row with Key Count the stem is "n" then "Count", so m_$stem$ comes out as
    // m_nCount. The names hold views, so the prefix must outlive them; MemberPrefix returns
    // literals, which do.
    return {{"section", kSection}, {"key", kKey},   {"default", kDefault},       {"explain", kExplain},
            {"dim1", kDim1},       {"dim2", kDim2}, {"class", kClassName},       {"stem", {stemPrefix, kKey}}};
}

class MethodPass {
public:
    // The selection is fixed for the whole pass, so head, tail and each shape and type group's
    // lines, frame included, are read into stencils once; a row then costs one stencil write.
    MethodPass(const MethodTemplates& templates, const CppJob& job)
        : flavour_(job.flavour),
          set_(job.templates),
          literals_(set_ == TemplateSet::Mended ? Literals::Tchar : Literals::AsTheyStand) {
        // Head and tail belong to no row, so only $class$ is bound for them. Any other placeholder
        // there makes Stencil::Add throw while the pass is being built.
        const StencilNames frameNames{{"class", kClassName}};
        AddLines(head_, templates.head, frameNames);
        AddLines(tail_, templates.tail, frameNames);
        std::array<const TemplateLines*, kStencils> bodies{};
        // Table order does not matter, since each entry is filed under its shape and group. Should
        // two entries share a pair, the later one wins; a pair without an entry stays null and is
        // checked for below.
        for (const EntryTemplates& entry : templates.entries) bodies[Index(entry.shape, entry.group)] = &entry.lines;
        for (const Shape shape : {Shape::Scalar, Shape::OneDimensional, Shape::TwoDimensional}) {
            for (std::size_t g = 0; g < kGroups; ++g) {
                const auto group = static_cast<TypeGroup>(g);
                const TemplateLines* body = bodies[Index(shape, group)];
                Stencil& stencil = entries_[Index(shape, group)];
                const StencilNames names = MethodNames(MemberPrefix(group));
                const auto addBody = [&] { AddLines(stencil, *body, names); };
                switch (shape) {
                    case Shape::Scalar:
                        // An unknown type leaves only the blank line; arrays keep their comment and loops.
                        if (body != nullptr) {
                            stencil.Add(kComment, names);
                            addBody();
                        }
                        stencil.Add(kScalarEnd);
                        break;
                    case Shape::OneDimensional:
                        stencil.Add(kComment, names);
                        stencil.Add(kOuterLoop, names);
                        if (body != nullptr) addBody();
                        stencil.Add(kOuterClose);
                        break;
                    case Shape::TwoDimensional:
                        stencil.Add(kComment, names);
                        stencil.Add(kOuterLoop, names);
                        stencil.Add(kInnerLoop, names);
                        if (body != nullptr) addBody();
                        stencil.Add(kInnerClose);
                        stencil.Add(kOuterClose);
                        break;
                }
            }
        }
    }

    void Run(std::string_view className, const Definition& definition, OutputWriter& out) {
        std::array<std::string_view, kValues> values{};
        values[kClassName] = className;
        out.Write(head_, values);
        ForEachRow(definition, [&](const DefinitionRow& row) {
            // Follows the order of the Value enum. The assignment replaces the whole array, so
            // className has to be given again, for the rows as well as for the tail written after
            // the loop.
            values = {row.Section, row.Key, row.Default, row.Explain, row.Dim1, row.Dim2, className};
            out.Write(entries_[Index(MethodShape(row), MethodTypeGroup(row.type, set_))], values);
        });
        out.Write(tail_, values);
    }

private:
    // Has to cover every TypeGroup value: the constructor casts 0 to 5 to a group, and a larger
    // value would index into the next shape's slots or past the array.
    static constexpr std::size_t kGroups = 6;
    static constexpr std::size_t kStencils = 3 * kGroups;
    // Shape value 1 with group value 2 gives 1 * 6 + 2 = 8. This relies on both enums counting up
    // from zero without gaps.
    static std::size_t Index(Shape shape, TypeGroup group) {
        return static_cast<std::size_t>(shape) * kGroups + static_cast<std::size_t>(group);
    }

    // Keeps the table's order among the lines that pass both filters. Each line is a separate Add,
    // so a string literal must open and close within one template line.
    void AddLines(Stencil& stencil, const TemplateLines& lines, const StencilNames& names) const {
        for (const TemplateLine& line : lines)
            if (LineApplies(line.when, flavour_) && InTemplateSet(line.set, set_)) stencil.Add(line.text, names, literals_);
    }

    Flavour flavour_;
    // Must stay declared before literals_, whose initialiser reads it.
    TemplateSet set_;
    Literals literals_;  // the mended set escapes the cells it puts in literals
    Stencil head_;
    Stencil tail_;
    std::array<Stencil, kStencils> entries_{};
};

}  // namespace

// Write returns no status, so the log line says that the method was generated, not that its bytes
// reached the file.
void WriteReadIniMethod(const CppJob& job, const Definition& definition, OutputWriter& source) {
    MethodPass(ReadIniTemplates(), job).Run(job.className, definition, source);
    job.log.Timed(ClassLogLine(job.flavour, job.className, texts::kReadIniDone));
}

void WriteSaveIniMethod(const CppJob& job, const Definition& definition, OutputWriter& source) {
    MethodPass(SaveIniTemplates(), job).Run(job.className, definition, source);
    job.log.Timed(ClassLogLine(job.flavour, job.className, texts::kSaveIniDone));
}

void WriteIniMethods(const CppJob& job, const Definition& definition, OutputWriter& source) {
    WriteReadIniMethod(job, definition, source);
    WriteSaveIniMethod(job, definition, source);
    job.log.Timed(ClassLogLine(job.flavour, job.className, texts::kGenerationDone));
}

}  // namespace colvane
