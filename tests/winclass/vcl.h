#pragma once
// A minimal stand-in for the VCL that the generated VCL classes use: AnsiString (String) as
// C++Builder's dstring.h documents it, over the Win32 headers that vcl.h brings in.
// Only what the generated code touches is here.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#define PACKAGE

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* src) : text_(src ? src : "") {}
    AnsiString(char src) : text_(1, src) {}
    AnsiString(short src) : AnsiString(static_cast<int>(src)) {}
    AnsiString(int src) : text_(std::to_string(src)) {}
    AnsiString(unsigned src) : text_(std::to_string(src)) {}
    AnsiString(long src) : text_(std::to_string(src)) {}
    // FloatToStr: general format, 15 significant digits. Guessed: the exponent is written as
    // the C library writes it ("1e-07"), where Delphi writes "1E-7"; both read back alike.
    AnsiString(double src) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", src);
        text_ = buffer;
    }

    // Never a null pointer: an empty string gives "".
    char* c_str() const { return const_cast<char*>(text_.c_str()); }
    int Length() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }

    bool operator==(const AnsiString& rhs) const { return text_ == rhs.text_; }
    bool operator!=(const AnsiString& rhs) const { return text_ != rhs.text_; }
    AnsiString operator+(const AnsiString& rhs) const { return AnsiString((text_ + rhs.text_).c_str()); }
    AnsiString& operator+=(const AnsiString& rhs) {
        text_ += rhs.text_;
        return *this;
    }
    friend AnsiString operator+(const char* lhs, const AnsiString& rhs) { return AnsiString(lhs) + rhs; }
    friend bool operator==(const char* lhs, const AnsiString& rhs) { return AnsiString(lhs) == rhs; }

private:
    std::string text_;
};

typedef AnsiString String;
