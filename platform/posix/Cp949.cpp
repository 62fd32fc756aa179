#include "platform/Cp949.h"

#include <cerrno>
#include <iconv.h>

namespace colvane {

namespace {
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; on an invalid sequence either fails or, with `replacement`,
    // appends it and skips one byte.
    std::optional<std::string> Run(std::string_view in, std::string_view replacement, bool lossy) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        // ASCII reads alike in both: most texts (every finding of an ASCII definition) need no iconv.
        bool ascii = true;
        for (const char c : in) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for each text
        std::string out;
        out.reserve(in.size() * 2);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[4096];
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) continue;
                if (!lossy) return std::nullopt;
                out.append(replacement);
                ++src;
                --left;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};


// One converter per direction and thread: opening one costs more than converting a cell, and
// the check converts every cell that is not ASCII.
Converter& FromCp949() {
    thread_local Converter converter("UTF-8", "CP949");
    return converter;
}

Converter& ToCp949() {
    thread_local Converter converter("CP949", "UTF-8");
    return converter;
}
}  // namespace

std::optional<std::string> Cp949ToUtf8(std::string_view cp949) { return FromCp949().Run(cp949, "", false); }

std::string Cp949ToUtf8Lossy(std::string_view cp949) {
    auto out = FromCp949().Run(cp949, "\xEF\xBF\xBD", true);
    return out ? *out : std::string(cp949);
}

std::optional<std::string> Utf8ToCp949(std::string_view utf8) { return ToCp949().Run(utf8, "", false); }

}  // namespace colvane
