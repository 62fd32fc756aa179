#pragma once
// A minimal stand-in for MFC's CString as MFC 7 and later declare it (CStringT over char, in a
// non-Unicode build), over the Win32 headers that stdafx.h brings in. The comparison operators
// are the CStringT friends with PCXSTR and XCHAR operands, as documented, so a comparison with
// 0 is ambiguous here as it is there. Format follows the C library's printf: the stand-in
// passes the arguments on as they are. Guessed: a CString handed to Format through "..." is
// passed as MSVC passes it; with g++ the specifiers that do not take a pointer read garbage.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

class CString {
public:
    typedef char XCHAR;
    typedef const char* PCXSTR;

    CString() = default;
    CString(PCXSTR psz) : text_(psz ? psz : "") {}
    CString(XCHAR ch, int nRepeat = 1) : text_(nRepeat > 0 ? nRepeat : 0, ch) {}

    CString& operator=(PCXSTR psz) {
        text_ = psz ? psz : "";
        return *this;
    }
    CString& operator=(XCHAR ch) {
        text_.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& str) {
        text_ += str.text_;
        return *this;
    }

    operator PCXSTR() const { return text_.c_str(); }
    int GetLength() const { return static_cast<int>(text_.size()); }
    int Compare(PCXSTR psz) const { return std::string_view(text_).compare(psz); }
    int CompareNoCase(PCXSTR psz) const { return lstrcmpiA(text_.c_str(), psz); }

    void Format(PCXSTR pszFormat, ...) {
        va_list args;
        va_start(args, pszFormat);
        va_list again;
        va_copy(again, args);
        const int length = std::vsnprintf(nullptr, 0, pszFormat, args);
        va_end(args);
        std::string text(length > 0 ? static_cast<std::size_t>(length) : 0u, '\0');
        std::vsnprintf(text.data(), text.size() + 1, pszFormat, again);
        va_end(again);
        text_ = text;
    }

    friend CString operator+(const CString& str1, const CString& str2) {
        CString s(str1);
        s += str2;
        return s;
    }
    friend CString operator+(const CString& str1, PCXSTR psz2) { return str1 + CString(psz2); }
    friend CString operator+(PCXSTR psz1, const CString& str2) { return CString(psz1) + str2; }

    friend bool operator==(const CString& str1, const CString& str2) { return str1.text_ == str2.text_; }
    friend bool operator==(const CString& str1, PCXSTR psz2) { return str1.Compare(psz2) == 0; }
    friend bool operator==(PCXSTR psz1, const CString& str2) { return str2.Compare(psz1) == 0; }
    friend bool operator==(const CString& str1, XCHAR ch2) { return str1.text_.size() == 1 && str1.text_[0] == ch2; }
    friend bool operator==(XCHAR ch1, const CString& str2) { return str2 == ch1; }
    friend bool operator!=(const CString& str1, PCXSTR psz2) { return !(str1 == psz2); }

private:
    std::string text_;
};

