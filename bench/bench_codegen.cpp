// Cpp Gen on large definitions: time and peak memory of the three generator passes, beside a
// cat-like floor that reads the definition three times and writes as many bytes as the output.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "codegen/CppGeneration.h"
#include "definition/Definition.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shapes repeat every 3 rows and types every 8, so any 24 consecutive rows pair every type with
// every shape. Row 4, for example, becomes "4,Section4,Key4,AnsiString,4,0,4,Comment for entry
// 4,": a four-element array whose default is its own row number.
std::string MakeDefinition(const std::string& dir, long rows) {
    const std::string path = dir + "/bench.csv";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n", f);
    const char* types[] = {"int", "double", "bool", "char", "AnsiString", "long", "float", "cstring"};
    const char* dims[][2] = {{"1", "0"}, {"4", "0"}, {"3", "2"}};
    for (long i = 0; i < rows; ++i) {
        const auto& d = dims[i % 3];
        std::fprintf(f, "%ld,Section%ld,Key%ld,%s,%s,%s,%ld,Comment for entry %ld,\r\n", i, i % 50, i,
                     types[i % 8], d[0], d[1], i, i);
    }
    std::fclose(f);
    return path;
}

// Linux gives ru_maxrss in KiB, as a high-water mark that never falls during the process, so the
// moment of the call decides what it covers.
long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The total since the process began, so a caller measures one stretch by subtracting two readings.
// Seconds and microseconds are joined: 2 s and 500000 us give 2.5.
double CpuSeconds(bool system) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval t = system ? usage.ru_stime : usage.ru_utime;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// A file that cannot be opened counts as 0 bytes, so the sum over header and source still comes
// out when one is absent.
long long FileSize(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    const long long size = std::ftell(f);
    std::fclose(f);
    return size;
}

double Generate(const std::string& dir, const std::string& definition) {
    colvane::CppJob job;
    job.className = "Bench";
    job.headerFile = dir + "/Bench.h";
    job.sourceFile = dir + "/Bench.cpp";
    // The clock starts before the definition is read, so the result covers reading as well as
    // generating, as the floor's does.
    const auto start = Clock::now();
    const colvane::Result<colvane::CppResult> result =
        colvane::GenerateCpp(job, bench::Must(colvane::Definition::Read(definition)));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!result) std::fprintf(stderr, "generation failed\n");
    return seconds;
}

// What cat would cost: three reads of the definition and one write of the output's size.
double Floor(const std::string& dir, const std::string& definition, long long outputBytes) {
    // Allocated before the clock starts, then used for both reading and writing. The bytes written
    // are whatever the last read left there, since only their number matters.
    std::vector<char> buffer(1 << 16);
    const auto start = Clock::now();
    for (int pass = 0; pass < 3; ++pass) {
        std::FILE* in = std::fopen(definition.c_str(), "rb");
        while (std::fread(buffer.data(), 1, buffer.size(), in) > 0) {
        }
        std::fclose(in);
    }
    std::FILE* out = std::fopen((dir + "/floor.out").c_str(), "wb");
    // Whole buffers, then the remainder: 150000 bytes go out as 65536, 65536 and 18928.
    for (long long left = outputBytes; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(buffer.size())));
        std::fwrite(buffer.data(), 1, n, out);
        left -= static_cast<long long>(n);
    }
    std::fclose(out);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes = {100000, 1000000};
    if (argc > 1) sizes = {std::atol(argv[1])};
    std::printf("%10s %12s %10s %10s %10s %10s %8s %10s\n", "rows", "output MB", "gen s", "user s", "sys s", "floor s",
                "ratio", "peak MiB");
    for (long rows : sizes) {
        // mkdtemp overwrites the X's in place, so the pattern is a writable array made afresh for
        // each size.
        char pattern[] = "/tmp/colvane-bench-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        const std::string definition = MakeDefinition(dir, rows);
        // fork copies unwritten stdio text, so a heading still buffered here would be printed
        // again by the child's own flush.
        std::fflush(stdout);
        // Each size runs in its own process, so the peak memory is that run's alone.
        const pid_t child = fork();
        if (child == 0) {
            const double user0 = CpuSeconds(false);
            const double sys0 = CpuSeconds(true);
            const double gen = Generate(dir, definition);
            const double user = CpuSeconds(false) - user0;
            const double sys = CpuSeconds(true) - sys0;
            const long long out = FileSize(dir + "/Bench.h") + FileSize(dir + "/Bench.cpp");
            // Taken before Floor runs, so that its buffer cannot add to the generator's peak.
            const long peak = PeakKiB();
            const double floor = Floor(dir, definition, out);
            std::printf("%10ld %12.1f %10.3f %10.3f %10.3f %10.3f %8.2f %10.1f\n", rows, static_cast<double>(out) / 1e6,
                        gen, user, sys, floor, gen / floor, static_cast<double>(peak) / 1024.0);
            // _exit does not flush stdio, so without this the row could be lost.
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        // The child still reads and writes in the directory until it ends; waiting also keeps two
        // sizes from running at once.
        waitpid(child, &status, 0);
        std::filesystem::remove_all(dir);
    }
    return 0;
}
