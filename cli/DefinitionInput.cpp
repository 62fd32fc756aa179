/*
 * Settles which bytes the generators read. DefinitionBytes does the reading and optional
 * conversion; the constructor calls it where a copy is needed, and otherwise keeps the user's path
 * without opening the file. Each failure on the way is rethrown as a RunError.
 */
#include "cli/DefinitionInput.h"

#include "definition/Utf8Definition.h"
#include "platform/PathParts.h"
#include "platform/WholeFile.h"

namespace colvane::cli {

namespace {

std::string Converted(const std::string& path, std::string_view utf8) {
    Cp949Definition converted = ConvertUtf8Definition(utf8);
    // A refused conversion reads like "def.csv:3:7: REASON; nothing was written", and the throw
    // drops whatever was converted.
    if (const auto& error = converted.error) {
        throw RunError(path + ":" + std::to_string(error->line) + ":" + std::to_string(error->column) + ": " +
                       error->reason + "; nothing was written");
    }
    // A returned member is not moved implicitly, so without the move the bytes would be copied.
    return std::move(converted.bytes);
}

}  // namespace

std::string DefinitionBytes(const Options& options) {
    WholeFile file = options.definition == kStandardStream ? ReadStandardInput(options.definition)
                                                           : ReadWholeFile(options.definition);
    if (file.failure) throw RunError(options.definition + ": " + file.failure->reason);
    return options.utf8Input ? Converted(options.definition, file.bytes) : std::move(file.bytes);
}

DefinitionInput::DefinitionInput(const Options& options) : path_(options.definition) {
    // Standard input can be read once only: the generators read the copy.
    if (!options.utf8Input && options.definition != kStandardStream) return;
    if (const auto failure = copy_.Create(FileNamePart(options.definition), DefinitionBytes(options)))
        throw RunError(failure->file + ": " + failure->reason);
    path_ = copy_.path();
}

}  // namespace colvane::cli
