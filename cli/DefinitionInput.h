#pragma once
// The definition as a run reads it (a file, or standard input for "-"): its own bytes, or with
// --input-encoding utf-8 their CP949 conversion. Failures are thrown as RunError naming the user's file (and line and column).
#include <string>

#include "cli/Options.h"
#include "platform/TemporaryFile.h"

namespace colvane::cli {

std::string DefinitionBytes(const Options& options);

// A path the generators can open that holds what DefinitionBytes gives: the definition itself,
// or a private temporary copy of its conversion or of standard input, removed with the object.
class DefinitionInput {
public:
    explicit DefinitionInput(const Options& options);
    const std::string& path() const { return path_; }

private:
    TemporaryFile copy_;
    std::string path_;
};

}  // namespace colvane::cli
