// The floor of a C++ generation: read the definition once and write the given bytes with an
// fsync, as the commit does. The bytes to write are loaded before the clock starts; prints the
// seconds the floor took.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: bench_floor DEFINITION SOURCE TARGET [SOURCE TARGET...]\n");
        return 2;
    }
    std::vector<std::string> contents;
    for (int i = 2; i < argc; i += 2) {
        std::ifstream in(argv[i], std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> buffer(1 << 16);
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) return 1;
    while (std::fread(buffer.data(), 1, buffer.size(), in) > 0) {
    }
    std::fclose(in);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        std::FILE* out = std::fopen(argv[3 + 2 * i], "wb");
        if (out == nullptr) return 1;
        std::fwrite(contents[i].data(), 1, contents[i].size(), out);
        std::fflush(out);
        fsync(fileno(out));
        std::fclose(out);
    }
    std::printf("%.6f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
