// The reading rivals of `colvane-gen --validate`: Debian's inih (libinih-dev), either the bare
// parser with a handler that stores nothing, or INIReader, which keeps every entry in a map.
//   rival_inih parse|reader FILE.ini
#include <INIReader.h>
#include <ini.h>

#include <cstdio>
#include <cstring>

namespace {

int Ignore(void*, const char*, const char*, const char*) { return 1; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "parse") != 0 && std::strcmp(argv[1], "reader") != 0)) {
        std::fprintf(stderr, "usage: rival_inih parse|reader FILE.ini\n");
        return 2;
    }
    // The parse error (the first line it could not take) is no failure here: only the time counts.
    const int error = std::strcmp(argv[1], "parse") == 0 ? ini_parse(argv[2], Ignore, nullptr)
                                                        : INIReader(argv[2]).ParseError();
    std::printf("%d\n", error);
    return error < 0 ? 1 : 0;
}
