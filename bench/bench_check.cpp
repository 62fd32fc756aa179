// The definition check on a large definition beside one plain read pass of the same file:
// the check reads the file once, so it should cost about one pass.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "definition/DefinitionCheck.h"
#include "definition/DefinitionRow.h"
#include "definition/DefinitionStream.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string MakeDefinition(const std::string& path, long rows) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n", f);
    const char* types[] = {"int", "double", "bool", "char", "AnsiString", "long", "float", "BOOL"};
    const char* dims[][2] = {{"1", "0"}, {"4", "0"}, {"3", "2"}};
    for (long i = 0; i < rows; ++i) {
        const auto& d = dims[i % 3];
        std::fprintf(f, "%ld,Section%ld,Key%ld,%s,%s,%s,%ld,Comment for entry %ld,\r\n", i, i % 50, i, types[i % 8],
                     d[0], d[1], i, i);
    }
    std::fclose(f);
    return path;
}

std::string ReadAll(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const std::string path = "/tmp/colvane_bench_check_" + std::to_string(getpid()) + ".csv";
    MakeDefinition(path, rows);

    // The floor: the reader over the file as a generator pass reads it, rows counted.
    auto start = Clock::now();
    std::size_t delivered = 0;
    {
        colvane::DefinitionStream stream;
        stream.Open(path);
        colvane::ReadDefinitionRows(stream, [&](const colvane::DefinitionRow&) { ++delivered; });
    }
    const double readPass = Seconds(start);

    start = Clock::now();
    const auto findings = colvane::CheckDefinition(ReadAll(path), "Bench");
    const double check = Seconds(start);

    std::printf("rows %ld (delivered %zu), findings %zu\n", rows, delivered, findings.size());
    std::printf("read pass   %8.3f s\n", readPass);
    std::printf("check       %8.3f s  (%.2f x the read pass)\n", check, check / readPass);
    std::printf("peak memory %ld MiB\n", PeakKiB() / 1024);
    std::remove(path.c_str());
    return 0;
}
