#pragma once
// The program's arguments after its name, in UTF-8 on every system: on Windows from the wide
// command line, so that names the ANSI code page cannot hold arrive whole.
#include <string>
#include <vector>

namespace colvane {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace colvane
