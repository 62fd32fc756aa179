#pragma once
// How INI section and key names compare: a property of the names, shared by the definition
// check and the INI storage.
#include <cstdint>
#include <string>
#include <string_view>

namespace colvane {

inline bool IsCp949LeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline unsigned char FoldAsciiByte(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The blanks the platform's INI reader trims around names, values and headers.
inline bool IsIniBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

// Why the INI reader could never find this key again once written (its line would read as a
// comment or a header, or the key would end early), or empty when it can. CP949 text.
std::string UnfindableKeyReason(std::string_view key);

// Calls f(byte) for each byte of `name` folded as the profile functions compare section and key
// names: ASCII letters folded, a CP949 lead byte (0x81..0xFE) and its trail byte kept together
// and never folded.
template <class F>
void ForEachFoldedByte(std::string_view name, F&& f) {
    bool trail = false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (trail) {
            trail = false;
            f(byte);
        } else if (IsCp949LeadByte(byte)) {
            trail = true;
            f(byte);
        } else {
            f(FoldAsciiByte(byte));
        }
    }
}
// Appends `name` folded so.
void AppendFoldedIniName(std::string& out, std::string_view name);
// Whether the two names fold alike, without building either.
bool IniNamesEqual(std::string_view a, std::string_view b);

// FNV-1a over the folded bytes of `name`, carried on from `state`, so that names hashed one
// after another hash as their folded bytes joined.
inline constexpr std::uint64_t kNameHashStart = 1469598103934665603ull;
std::uint64_t FoldedNameHash(std::string_view name, std::uint64_t state = kNameHashStart);
// One step of the same hash, for a byte that is already folded.
inline std::uint64_t NameHashStep(std::uint64_t state, unsigned char byte) { return (state ^ byte) * 1099511628211ull; }
// The 32 bits a NameIndex takes. FNV-1a leaves the last bytes in the low bits and the index
// starts from the high ones, so names that differ only at their end (Key1200 ... Key1299)
// would meet in one slot: a 64-bit finalizer (MurmurHash3's) spreads every byte over them.
inline std::uint32_t SpreadNameHash(std::uint64_t state) {
    state ^= state >> 33;
    state *= 0xff51afd7ed558ccdull;
    state ^= state >> 33;
    state *= 0xc4ceb9fe1a85ec53ull;
    state ^= state >> 33;
    return static_cast<std::uint32_t>(state >> 32);
}

}  // namespace colvane
