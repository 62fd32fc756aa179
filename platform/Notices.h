#pragma once
// Warnings about files a run found and left alone (another user's note in a shared folder, a
// link where a lock file belongs): the platform layer hands them here, and the program shows
// them. Until a program sets its own sink they go to standard error as "FILE: warning: TEXT".
#include <functional>
#include <string>

namespace colvane {

using NoticeSink = std::function<void(const std::string& file, const std::string& text)>;

// An empty sink restores standard error.
void SetNoticeSink(NoticeSink sink);
void Notice(const std::string& file, const std::string& text);

}  // namespace colvane
