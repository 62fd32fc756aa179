// The definition check on a large definition beside one plain read pass of the same file:
// the check reads the file once, so it should cost about one pass.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "bench/BenchSupport.h"
#include "definition/Definition.h"
#include "definition/DefinitionRow.h"
#include "schema/DefinitionCheck.h"

namespace {

using bench::Best;
using bench::Clock;
using bench::Seconds;

std::string MakeDefinition(const std::string& path, long rows) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n", f);
    const char* types[] = {"int", "double", "bool", "char", "AnsiString", "long", "float", "BOOL"};
    const char* dims[][2] = {{"1", "0"}, {"4", "0"}, {"3", "2"}};
    for (long i = 0; i < rows; ++i) {
        const auto& d = dims[i % 3];
        // Booleans default to 0 or 1, which every class reads back: the definition stays clean.
        const bool boolean = i % 8 == 2 || i % 8 == 7;
        std::fprintf(f, "%ld,Section%ld,Key%ld,%s,%s,%s,%ld,Comment for entry %ld,\r\n", i, i % 50, i, types[i % 8],
                     d[0], d[1], boolean ? i % 2 : i, i);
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

struct ChildRun {
    double load = 0;
    double check = 0;
    std::size_t findings = 0;
    long peakKiB = 0;
};

ChildRun LoadAndCheckInChild(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        ChildRun run;
        auto start = Clock::now();
        std::string bytes = ReadAll(path);
        run.load = Seconds(start);
        start = Clock::now();
        run.findings = colvane::CheckDefinition(bench::Must(colvane::Definition::FromBytes(std::move(bytes))), "Bench").size();
        run.check = Seconds(start);
        if (write(pipeEnds[1], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) _exit(1);
        _exit(0);
    }
    close(pipeEnds[1]);
    ChildRun run;
    if (read(pipeEnds[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) std::abort();
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string path = "/tmp/colvane_bench_check_" + std::to_string(getpid()) + ".csv";
    MakeDefinition(path, rows);

    // The floor: the definition read into its model and one pass over its rows, rows counted.
    std::size_t delivered = 0;
    const double readPass = Best(repeats, [&] {
        delivered = 0;
        const colvane::Definition definition = bench::Must(colvane::Definition::Read(path));
        colvane::ForEachRow(definition, [&](const colvane::DefinitionRow&) { ++delivered; });
    });

    // Load and check run as the command line runs them, in a child process each time, so that
    // the peak memory is theirs alone. Loading the file whole is the command line's part.
    double load = 0;
    double check = 0;
    std::size_t findings = 0;
    long peakKiB = 0;
    for (int i = 0; i < repeats; ++i) {
        const ChildRun run = LoadAndCheckInChild(path);
        if (i == 0 || run.load < load) load = run.load;
        if (i == 0 || run.check < check) check = run.check;
        findings = run.findings;
        if (run.peakKiB > peakKiB) peakKiB = run.peakKiB;
    }

    std::printf("rows %ld (delivered %zu), findings %zu\n", rows, delivered, findings);
    std::printf("read pass   %8.3f s\n", readPass);
    std::printf("load        %8.3f s\n", load);
    std::printf("check       %8.3f s  (%.2f x the read pass)\n", check, check / readPass);
    std::printf("load+check  %8.3f s  (%.2f x the read pass)\n", load + check, (load + check) / readPass);
    std::printf("peak memory %ld MiB (load and check)\n", peakKiB / 1024);
    std::remove(path.c_str());
    return 0;
}
