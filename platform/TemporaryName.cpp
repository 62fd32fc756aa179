/*
 * Builds temporary names and reads the process id back out of them. Both functions rely on one
 * form: the prefix, the decimal id, a hyphen and six characters.
 */
#include "platform/TemporaryName.h"

#include <chrono>
#include <cstring>
#include <random>

namespace colvane {

std::string TemporaryName(const std::string& folder, std::uint64_t processId) {
    static std::mt19937 random(static_cast<unsigned>(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (processId << 16)));
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder + kTemporaryPrefix + std::to_string(processId) + "-";
    for (int i = 0; i < 6; ++i) name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
    return name;
}

std::uint64_t TemporaryOwner(const char* name) {
    const std::size_t prefix = sizeof kTemporaryPrefix - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0) return 0;
    const char* at = name + prefix;
    std::uint64_t pid = 0;
    const char* digits = at;
    while (*at >= '0' && *at <= '9' && at - digits < 10) pid = pid * 10 + static_cast<unsigned>(*at++ - '0');
    // ".colvane-12-abcdef" gives 12. An id of eleven digits stops the loop after ten, leaves a
    // digit where the hyphen must be, and gives 0.
    if (at == digits || *at != '-' || std::strlen(at + 1) != 6) return 0;
    return pid;
}

}  // namespace colvane
