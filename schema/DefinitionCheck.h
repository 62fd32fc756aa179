#pragma once
// A lint of the definition file: reads it as the generators do and reports, per line, what
// they would silently skip, misread or disagree on (warnings) or reject (errors). Texts are
// CP949 (cells as read); a finding about the file as a whole (its name) has line 0.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/Definition.h"
#include "platform/Finding.h"
#include "schema/ClassFindings.h"

namespace colvane {

// What a check reports besides its lines' findings.
struct CheckScope {
    // The name the class would get (CP949), or nothing to leave the name unchecked.
    std::optional<std::string> classBaseName;
    bool textEncoding = false;  // CheckTextEncoding's findings, from the pass the check makes anyway
    bool noEntries = false;     // a definition that gives no row at all
    ClassChoice choice;         // the class whose reading of the rows is judged
};

// The check as one pass: a visitor of the definition's line pass (given to Definition::Read,
// or to Definition::Visit after it) that hands each finding to `take` as it is found, in line
// order, the file-wide ones (class name, text encoding) ahead of those of their line. Each row
// is read once; its checks are the steps of Row.
class DefinitionCheck final : public DefinitionVisitor {
public:
    DefinitionCheck(CheckScope scope, std::function<void(Finding&&)> take);
    ~DefinitionCheck() override;
    DefinitionCheck(const DefinitionCheck&) = delete;
    DefinitionCheck& operator=(const DefinitionCheck&) = delete;

    void Begin(const Definition& definition, std::size_t mostRows) override;
    void HighBytes(std::size_t line, std::size_t start) override;
    void Size(const SizeFailure& size) override;
    void Row(const FoundRow& found) override;
    void Short(const ShortLine& line) override;
    void End(const DataEnd& end) override;

private:
    class Checker;
    std::unique_ptr<Checker> checker_;
};

// The findings of a definition already read, in the order DefinitionCheck hands them over;
// `choice` the class judged (nothing: colvane-gen's default).
std::vector<Finding> CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName,
                                     bool textEncoding = false, const ClassChoice* choice = nullptr);

// A C++ identifier that is not a keyword, in CP949: the base name stands alone in the generated
// code. ASCII letters, digits and "_", Hangul and Hanja letters; not a digit first.
bool IsCppIdentifier(std::string_view cp949);

}  // namespace colvane
