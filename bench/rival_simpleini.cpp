// The INI rival of `colvane-gen --ini`: Debian's SimpleIni (libsimpleini-dev) loads the target
// (or, with --existing FILE, that file, as a merge must), sets every entry of the definition
// and saves, with CR LF line ends as colvane-gen writes them and "key=value" without spaces.
//   rival_simpleini [--existing FILE] DEFINITION TARGET
// Debian's header holds the implementation behind SI_IMPLEMENTATION; names and values as bytes.
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "RivalDefinition.h"

namespace {

// SimpleIni ends its lines with "\n" off Windows: each becomes CR LF on the way out.
class CrLfWriter : public CSimpleIniA::OutputWriter {
public:
    explicit CrLfWriter(std::FILE* file) : file_(file) {}
    void Write(const char* text) override {
        for (const char* p = text; *p != '\0'; ++p) {
            if (*p == '\n') buffer_.push_back('\r');
            buffer_.push_back(*p);
        }
        if (buffer_.size() >= (1 << 20)) Flush();
    }
    bool Flush() {
        const bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
        buffer_.clear();
        return ok;
    }

private:
    std::FILE* file_;
    std::string buffer_;
};

}  // namespace

int main(int argc, char** argv) {
    int at = 1;
    const char* existing = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--existing") == 0) {
        existing = argv[2];
        at = 3;
    }
    if (argc - at != 2) {
        std::fprintf(stderr, "usage: rival_simpleini [--existing FILE] DEFINITION TARGET\n");
        return 2;
    }
    CSimpleIniA ini(false, false, false);
    ini.SetSpaces(false);
    const char* load = existing != nullptr ? existing : argv[at + 1];
    if (const SI_Error loaded = ini.LoadFile(load); loaded < 0 && existing != nullptr) {
        std::fprintf(stderr, "%s: cannot be loaded\n", load);
        return 1;
    }
    std::string section, key, value;
    const bool read = rival::ForEachEntry(argv[at], [&](std::string_view s, std::string_view k, std::string_view v) {
        section.assign(s);
        key.assign(k);
        value.assign(v);
        ini.SetValue(section.c_str(), key.c_str(), value.c_str());
    });
    if (!read) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[at]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[at + 1], "wb");
    if (out == nullptr) return 1;
    CrLfWriter writer(out);
    ini.Save(writer, false);
    const bool ok = writer.Flush() && std::fclose(out) == 0;
    return ok ? 0 : 1;
}
