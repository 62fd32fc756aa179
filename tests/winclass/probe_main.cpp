// Runs the generated Probe class under Wine and checks every member against what the class is
// expected to do: ReadIni without a file, ReadIni on the file Ini Gen wrote, and SaveIni then
// ReadIni with new values. Built with PROBE_FLAVOUR (see probe::Flavour), PROBE_MENDED and
// PROBE_CODE_PAGE (the ANSI code page the run must have), and for a Unicode build with UNICODE
// and _UNICODE. Arguments: the missing file, the Ini Gen file, the file SaveIni writes.
#if PROBE_FLAVOUR == 2
#include "stdafx.h"
typedef CString Text;
#define PROBE_CLASS CProbe
#else
#include "vcl.h"
typedef String Text;
#define PROBE_CLASS TProbe
#endif
#include "Probe.h"

#include <string>

// The definition's text is CP949 whatever the system's code page: wide text converts through 949.
static std::string Bytes(const TCHAR* s) {
#ifdef UNICODE
    const int n = WideCharToMultiByte(949, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 1u, '\0');
    WideCharToMultiByte(949, 0, s, -1, out.data(), n, nullptr, nullptr);
    return out.c_str();
#else
    return s;
#endif
}
static std::basic_string<TCHAR> Tchars(const std::string& cp949) {
#ifdef UNICODE
    const int n = MultiByteToWideChar(949, 0, cp949.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? static_cast<std::size_t>(n) : 1u, L'\0');
    MultiByteToWideChar(949, 0, cp949.c_str(), -1, out.data(), n);
    return out.c_str();
#else
    return cp949;
#endif
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

#include "probe_rows.h"

namespace {

constexpr probe::Flavour kFlavour = static_cast<probe::Flavour>(PROBE_FLAVOUR);
constexpr bool kMended = PROBE_MENDED != 0;
constexpr bool kProfile = kFlavour != probe::Flavour::TIniFile;

struct Row {
    std::string_view type;
    const char* member;
    std::string def;
    std::string next;
};

// The text the INI file holds for an entry, or none when the entry is missing.
using Stored = std::optional<std::string>;

int failures = 0;
int checked = 0;

bool ParseBool(const std::string& text) { return !(lstrcmpiA(text.c_str(), "false") == 0 || text == "0"); }

// What SaveIni writes for a value.
std::string StoredText(int v) { return std::to_string(v); }
std::string StoredText(double v) {
    // MFC's classic Format("%f") keeps six decimals; VCL's conversion and the mended MFC line 15 digits.
    const char* format = kFlavour == probe::Flavour::Mfc && !kMended ? "%f" : "%.15g";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}
std::string StoredText(bool v) { return v ? "true" : "false"; }
std::string StoredText(char v) { return std::string(1, v); }
std::string StoredText(const std::string& v) { return v; }

// What ReadIni gives for a stored text; a missing entry reads its default.
int ReadBack(int*, const Stored& t, const Row& row) { return std::atoi(t.value_or(row.def).c_str()); }
double ReadBack(double*, const Stored& t, const Row& row) { return std::atof(t.value_or(row.def).c_str()); }
bool ReadBack(bool*, const Stored& t, const Row& row) {
    if (kMended) return ParseBool(t.value_or(row.def));
    // The classic TIniFile read: ReadBool with a string literal as its default (true), and
    // ReadBool takes integers only.
    if (!kProfile) {
        if (!t || t->empty()) return true;
        char* end = nullptr;
        const long value = std::strtol(t->c_str(), &end, 10);
        return *end != '\0' || value != 0;
    }
    // The classic profile read: false only for "FALSE" and "0", case-sensitively.
    const std::string text = t.value_or(row.def);
    return !(text == "FALSE" || text == "0");
}
char ReadBack(char*, const Stored& t, const Row& row) {
    const std::string text = t.value_or(row.def);
    return text.empty() ? '\0' : text[0];
}
std::string ReadBack(std::string*, const Stored& t, const Row& row) {
    // The classic templates: CString entries are never read, and profile reads cut at 127 bytes.
    if (!kMended && row.type == "CString") return "";
    const std::size_t room = !kMended && kProfile ? 127 : 2047;
    return t.value_or(row.def).substr(0, room);
}

// The value an element takes in the SaveIni check.
int NewValue(int*, const Row& row, int k) { return std::atoi(row.next.c_str()) + k; }
double NewValue(double*, const Row& row, int k) { return std::atof(row.next.c_str()) + k; }
bool NewValue(bool*, const Row& row, int k) { return ParseBool(row.next) != (k % 2 == 1); }
char NewValue(char*, const Row& row, int k) { return static_cast<char>(row.next[0] + k); }
std::string NewValue(std::string*, const Row& row, int k) { return k == 0 ? row.next : row.next + std::to_string(k); }

// Members as plain values: Text as its CP949 bytes.
template <class T> T Plain(const T& v) { return v; }
#if PROBE_FLAVOUR == 2
std::string Plain(const Text& v) { return Bytes(static_cast<const TCHAR*>(v)); }
#else
std::string Plain(const Text& v) { return Bytes(v.c_str()); }
#endif
template <class T> void Assign(T& member, const T& v) { member = v; }
void Assign(Text& member, const std::string& v) { member = Tchars(v).c_str(); }

// The file name as the class takes it: the mended class in the build's character type.
#if PROBE_MENDED
std::basic_string<TCHAR> FileArgument(const std::string& file) { return Tchars(file); }
#define PROBE_FILE(name) (name).c_str()
#else
std::string FileArgument(const std::string& file) { return file; }
#define PROBE_FILE(name) const_cast<char*>((name).c_str())
#endif

std::string Show(int v) { return std::to_string(v); }
std::string Show(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}
std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(char v) { return "'" + std::string(1, v) + "'"; }
std::string Show(const std::string& v) { return "\"" + v + "\" (" + std::to_string(v.size()) + " bytes)"; }

template <class T, class F> void Each(T& m, F&& f) { f(m, 0); }
template <class T, std::size_t N, class F> void Each(T (&m)[N], F&& f) {
    for (std::size_t i = 0; i < N; ++i) f(m[i], static_cast<int>(i));
}
template <class T, std::size_t N, std::size_t M, class F> void Each(T (&m)[N][M], F&& f) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < M; ++j) f(m[i][j], static_cast<int>(i * M + j));
}

// Every member the class has for this set and flavour, with its row.
template <class P, class V> void ForEachMember(P& object, V&& visit) {
#define PROBE_VISIT(type, prefix, key, dim1, dim2, def, next)                   \
    if constexpr (probe::RowCompiles(kMended, kFlavour, type, dim1, dim2, def)) \
        visit(object.m_##prefix##key, Row{type, "m_" #prefix #key, def, next});
    PROBE_ROWS(PROBE_VISIT)
#undef PROBE_VISIT
}

enum class Check { Missing, IniGen, Saved };

// The mended set promises the value back: exactly, or to 15 significant digits.
template <class T> bool SameValue(const T& a, const T& b) { return a == b; }
bool SameValue(double a, double b) { return std::fabs(a - b) <= 1e-14 * std::fabs(b); }

template <class E> void CheckElement(const char* check, const Row& row, int k, const E& member, Check mode) {
    using Value = decltype(Plain(member));
    Value* tag = nullptr;
    Stored stored;
    if (mode == Check::IniGen) stored = row.def;
    if (mode == Check::Saved) stored = StoredText(NewValue(tag, row, k));
    const Value expected = ReadBack(tag, stored, row);
    if (kMended && mode == Check::Saved && !SameValue(expected, NewValue(tag, row, k))) {
        ++failures;
        std::printf("FAIL %s: %s element %d: the mended set would not give %s back\n", check, row.member, k,
                    Show(NewValue(tag, row, k)).c_str());
    }
    const Value actual = Plain(member);
    ++checked;
    if (actual == expected) return;
    ++failures;
    std::printf("FAIL %s: %s element %d: expected %s, got %s\n", check, row.member, k, Show(expected).c_str(),
                Show(actual).c_str());
}

template <class P> void ReadAndCheck(const char* check, const std::string& file, Check mode) {
    P* object = new P();
    const auto name = FileArgument(file);
    object->ReadIni(PROBE_FILE(name));
    ForEachMember(*object, [&](auto& member, const Row& row) {
        Each(member, [&](auto& element, int k) { CheckElement(check, row, k, element, mode); });
    });
    delete object;
}

template <class P> void SaveNewValues(const std::string& file) {
    P* object = new P();
    ForEachMember(*object, [&](auto& member, const Row& row) {
        Each(member, [&](auto& element, int k) {
            using Value = decltype(Plain(element));
            Value* tag = nullptr;
            Assign(element, NewValue(tag, row, k));
        });
    });
    const auto name = FileArgument(file);
    object->SaveIni(PROBE_FILE(name));
    delete object;
}

// The profile functions look for a bare file name in the Windows folder.
std::string FullPath(const char* name) {
    char buffer[MAX_PATH];
    GetFullPathNameA(name, sizeof buffer, buffer, nullptr);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::printf("usage: probe MISSING.ini INIGEN.ini SAVED.ini\n");
        return 2;
    }
    // CP949 text goes through the ANSI profile functions unchanged only under code page 949;
    // the wide ones take a UTF-16 file's Korean under any.
    if (GetACP() != PROBE_CODE_PAGE) {
        ++failures;
        std::printf("FAIL the ANSI code page is %u, not %u\n", GetACP(), static_cast<unsigned>(PROBE_CODE_PAGE));
    }
    ReadAndCheck<PROBE_CLASS>("no INI file", FullPath(argv[1]), Check::Missing);
    ReadAndCheck<PROBE_CLASS>("Ini Gen file", FullPath(argv[2]), Check::IniGen);
    SaveNewValues<PROBE_CLASS>(FullPath(argv[3]));
    ReadAndCheck<PROBE_CLASS>("SaveIni file", FullPath(argv[3]), Check::Saved);
    std::printf("%d values checked, %d failed\n", checked, failures);
    return failures == 0 ? 0 : 1;
}
