#pragma once
// A minimal stand-in for the VCL that the generated VCL classes use: AnsiString and
// UnicodeString as C++Builder's dstring.h and ustring.h document them, over the Win32 headers
// that vcl.h brings in. String is UnicodeString in a Unicode build (UNICODE, _TCHAR as
// wchar_t) and AnsiString otherwise, as in the C++Builder versions of each character model.
// Text of the other character type converts through the ANSI code page, as the VCL's does.
// Only what the generated code touches is here.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#define PACKAGE

template <class C>
class VclString {
public:
    VclString() = default;
    VclString(const char* src) { Assign(src ? src : ""); }
    VclString(const wchar_t* src) { Assign(src ? src : L""); }
    VclString(char src) { text_.assign(1, static_cast<C>(static_cast<unsigned char>(src))); }
    VclString(wchar_t src) { Assign(std::wstring(1, src).c_str()); }
    VclString(short src) : VclString(static_cast<int>(src)) {}
    VclString(int src) : VclString(std::to_string(src).c_str()) {}
    VclString(unsigned src) : VclString(std::to_string(src).c_str()) {}
    VclString(long src) : VclString(std::to_string(src).c_str()) {}
    // FloatToStr: general format, 15 significant digits. Guessed: the exponent is written as
    // the C library writes it ("1e-07"), where Delphi writes "1E-7"; both read back alike.
    VclString(double src) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", src);
        Assign(buffer);
    }

    // Never a null pointer: an empty string gives "".
    C* c_str() const { return const_cast<C*>(text_.c_str()); }
    int Length() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }

    bool operator==(const VclString& rhs) const { return text_ == rhs.text_; }
    bool operator!=(const VclString& rhs) const { return text_ != rhs.text_; }
    VclString operator+(const VclString& rhs) const {
        VclString out(*this);
        out.text_ += rhs.text_;
        return out;
    }
    VclString& operator+=(const VclString& rhs) {
        text_ += rhs.text_;
        return *this;
    }
    friend VclString operator+(const C* lhs, const VclString& rhs) { return VclString(lhs) + rhs; }
    friend bool operator==(const C* lhs, const VclString& rhs) { return VclString(lhs) == rhs; }

private:
    void Assign(const char* src) {
        if constexpr (sizeof(C) == 1) {
            text_ = src;
        } else {
            const int n = MultiByteToWideChar(CP_ACP, 0, src, -1, nullptr, 0);
            std::wstring wide(n > 0 ? static_cast<std::size_t>(n) : 1u, L'\0');
            MultiByteToWideChar(CP_ACP, 0, src, -1, wide.data(), n);
            text_ = wide.c_str();
        }
    }
    void Assign(const wchar_t* src) {
        if constexpr (sizeof(C) == 2) {
            text_ = src;
        } else {
            const int n = WideCharToMultiByte(CP_ACP, 0, src, -1, nullptr, 0, nullptr, nullptr);
            std::string narrow(n > 0 ? static_cast<std::size_t>(n) : 1u, '\0');
            WideCharToMultiByte(CP_ACP, 0, src, -1, narrow.data(), n, nullptr, nullptr);
            text_ = narrow.c_str();
        }
    }

    std::basic_string<C> text_;
};

typedef VclString<char> AnsiString;
typedef VclString<wchar_t> UnicodeString;
#ifdef UNICODE
typedef UnicodeString String;
#else
typedef AnsiString String;
#endif
