// --validate of an INI file of about 1,000,000 entries beside --check of its definition, each as
// the command line runs it (the definition read into its model, then DefinitionFindings or the validation). The bound:
// validation within 2 x the check. Two definitions: scalars only, and the mixed shapes of
// bench_check (scalars, 4-element and 3 x 2 arrays in turn).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "bench/BenchSupport.h"
#include "codegen/MethodTemplates.h"
#include "definition/Definition.h"
#include "inifile/IniDocument.h"
#include "inifile/IniFileWriter.h"
#include "schema/DefinitionFindings.h"
#include "schema/IniValidation.h"

namespace {

using bench::Best;

// Rows enough for `entries` INI entries (three per element).
std::string MakeDefinition(long entries, bool mixed) {
    std::string out = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    const char* types[] = {"int", "double", "bool", "char", "AnsiString", "long", "float", "BOOL"};
    const char* values[] = {"17", "0.5", "1", "N", "text", "9600", "1e-3", "0"};
    const char* dims[][2] = {{"1", "0"}, {"4", "0"}, {"3", "2"}};
    const long perElement[] = {1, 4, 6};
    long written = 0;
    for (long i = 0; written < entries; ++i) {
        const int shape = mixed ? static_cast<int>(i % 3) : 0;
        char line[256];
        std::snprintf(line, sizeof line, "%ld,Section%ld,Key%ld,%s,%s,%s,%s,Comment for entry %ld,\r\n", i, i % 50, i,
                      types[i % 8], dims[shape][0], dims[shape][1], values[i % 8], i);
        out += line;
        written += 3 * perElement[shape];
    }
    return out;
}

void Measure(const char* what, long entries, bool mixed, int repeats) {
    const std::string base = "/tmp/colvane_bench_validate_" + std::to_string(getpid());
    const std::string csv = base + ".csv";
    const std::string ini = base + ".ini";
    const std::string definition = MakeDefinition(entries, mixed);
    {
        std::FILE* f = std::fopen(csv.c_str(), "wb");
        std::fwrite(definition.data(), 1, definition.size(), f);
        std::fclose(f);
    }
    std::remove(ini.c_str());
    colvane::IniJob job;
    job.iniFile = ini;
    bench::Must(colvane::WriteIniFile(job, bench::Must(colvane::Definition::FromBytes(definition, csv))));

    std::size_t checkFindings = 0;
    const double check = Best(repeats, [&] {
        const colvane::Definition read = bench::Must(colvane::Definition::Read(csv));
        checkFindings = colvane::DefinitionFindings(read, std::string_view("Bench"), false).size();
    });
    std::size_t validateFindings = 0;
    std::size_t lines = 0;
    const double validate = Best(repeats, [&] {
        const colvane::Definition read = bench::Must(colvane::Definition::Read(csv));
        colvane::IniDocument document;
        bench::Must(document.Load(ini));
        lines = 0;
        document.ForEachReadLine([&](const colvane::IniDocument::ReadLine&) { ++lines; });
        validateFindings = bench::Must(colvane::ValidateIni(read, document, colvane::ClassReading{})).findings.size();
    });
    // The floor of any validation: the INI file loaded as the merge loads it.
    const double load = Best(repeats, [&] {
        colvane::IniDocument document;
        bench::Must(document.Load(ini));
    });
    std::printf("%s: %zu definition bytes, %zu INI lines\n", what, definition.size(), lines);
    std::printf("  INI load    %8.3f s  (the floor: IniDocument::Load alone)\n", load);
    std::printf("  --check     %8.3f s  (%zu findings)\n", check, checkFindings);
    std::printf("  --validate  %8.3f s  (%zu findings)  %.2f x the check\n", validate, validateFindings,
                validate / check);
    std::remove(csv.c_str());
    std::remove(ini.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const long entries = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
    Measure("scalars", entries, false, repeats);
    Measure("mixed shapes", entries, true, repeats);
    return 0;
}
