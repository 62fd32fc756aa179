// The INI file writer on large definitions, pause 0: a new file, an existing file whose every key
// gets a new value, and an existing file of the same size whose keys are all new. Each size runs
// in its own child process so that the peak memory belongs to it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Scalars, two-element and two-by-two arrays in turn over 50 sections: 7 elements per 3 rows.
void MakeDefinition(const std::string& path, long rows, const char* keyStem, long valueOffset) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fputs("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n", f);
    const char* dims[][2] = {{"1", "0"}, {"2", "0"}, {"2", "2"}};
    for (long i = 0; i < rows; ++i) {
        const auto& d = dims[i % 3];
        std::fprintf(f, "%ld,Section%ld,%s%ld,int,%s,%s,%ld,Comment for entry %ld,\r\n", i, i % 50, keyStem, i, d[0],
                     d[1], i + valueOffset, i);
    }
    std::fclose(f);
}

long long FileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<long long>(size);
}

double Write(const std::string& definition, const std::string& ini) {
    colvane::IniJob job;
    job.iniFile = ini;
    const colvane::Definition read = bench::Must(colvane::Definition::Read(definition));
    const auto start = Clock::now();
    bench::Must(colvane::WriteIniFile(job, read));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void RunSize(const std::string& dir, long rows) {
    const std::string same = dir + "/same.csv";
    const std::string changed = dir + "/changed.csv";
    const std::string other = dir + "/other.csv";
    MakeDefinition(same, rows, "Key", 0);
    MakeDefinition(changed, rows, "Key", 1);
    MakeDefinition(other, rows, "Other", 0);
    const std::string ini = dir + "/bench.ini";

    std::filesystem::remove(ini);
    const double fresh = Write(same, ini);
    const long long size = FileSize(ini);
    const double update = Write(changed, ini);  // every key exists, every value differs
    std::filesystem::remove(ini);
    Write(other, ini);                          // an existing file of the same size ...
    const double insert = Write(same, ini);     // ... into which every key is new
    const long long merged = FileSize(ini);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%9ld rows  definition %7.1f MB  ini %7.1f MB  new %7.3f s  update %7.3f s  insert %7.3f s (-> %.1f MB)"
                "  peak %6ld MiB\n",
                rows, static_cast<double>(FileSize(same)) / 1e6, static_cast<double>(size) / 1e6, fresh, update, insert,
                static_cast<double>(merged) / 1e6, usage.ru_maxrss / 1024);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes{10000, 100000, 1000000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    }
    char pattern[] = "/tmp/colvane-bench-ini-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::string dir = pattern;
    int status = 0;
    for (const long rows : sizes) {
        const pid_t child = fork();
        if (child == 0) {
            RunSize(dir, rows);
            _exit(0);
        }
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) status = 1;
    }
    std::filesystem::remove_all(dir);
    return status;
}
