#pragma once
// A minimal stand-in for MFC's CString as MFC 7 and later declare it: CStringT over TCHAR (wchar_t
// with _UNICODE, char without), with CStringA and CStringW beside it, over the Win32 headers
// that stdafx.h brings in. Text of the other character type converts through the ANSI code
// page, as CStringT's does. The comparison operators are the CStringT friends with PCXSTR and
// XCHAR operands, as documented, so a comparison with 0 is ambiguous here as it is there.
// Format follows the Microsoft C library's printf (for wide text, "%s" takes a wide string):
// the stand-in passes the arguments on as they are. Guessed: a CString handed to Format through
// "..." is passed as MSVC passes it; with g++ the specifiers that do not take a pointer read garbage.
#include <windows.h>
#include <tchar.h>

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>

template <class C>
class CStringT {
public:
    typedef C XCHAR;
    typedef const C* PCXSTR;
    typedef typename std::conditional<sizeof(C) == 1, wchar_t, char>::type YCHAR;
    typedef const YCHAR* PCYSTR;

    CStringT() = default;
    CStringT(PCXSTR psz) : text_(psz ? psz : Empty()) {}
    CStringT(PCYSTR psz) { Convert(psz); }
    CStringT(XCHAR ch, int nRepeat = 1) : text_(nRepeat > 0 ? nRepeat : 0, ch) {}

    CStringT& operator=(PCXSTR psz) {
        text_ = psz ? psz : Empty();
        return *this;
    }
    CStringT& operator=(PCYSTR psz) {
        Convert(psz);
        return *this;
    }
    CStringT& operator=(XCHAR ch) {
        text_.assign(1, ch);
        return *this;
    }
    CStringT& operator+=(const CStringT& str) {
        text_ += str.text_;
        return *this;
    }

    operator PCXSTR() const { return text_.c_str(); }
    int GetLength() const { return static_cast<int>(text_.size()); }
    int Compare(PCXSTR psz) const { return std::basic_string_view<C>(text_).compare(psz); }

    void Format(PCXSTR pszFormat, ...) {
        va_list args;
        va_start(args, pszFormat);
        va_list again;
        va_copy(again, args);
        const int length = Print(nullptr, 0, pszFormat, args);
        va_end(args);
        std::basic_string<C> text(length > 0 ? static_cast<std::size_t>(length) : 0u, C());
        Print(text.data(), text.size() + 1, pszFormat, again);
        va_end(again);
        text_ = text;
    }

    friend CStringT operator+(const CStringT& str1, const CStringT& str2) {
        CStringT s(str1);
        s += str2;
        return s;
    }
    friend CStringT operator+(const CStringT& str1, PCXSTR psz2) { return str1 + CStringT(psz2); }
    friend CStringT operator+(PCXSTR psz1, const CStringT& str2) { return CStringT(psz1) + str2; }

    friend bool operator==(const CStringT& str1, const CStringT& str2) { return str1.text_ == str2.text_; }
    friend bool operator==(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) == 0; }
    friend bool operator==(PCXSTR psz1, const CStringT& str2) { return str2.Compare(psz1) == 0; }
    friend bool operator==(const CStringT& str1, XCHAR ch2) { return str1.text_.size() == 1 && str1.text_[0] == ch2; }
    friend bool operator==(XCHAR ch1, const CStringT& str2) { return str2 == ch1; }
    friend bool operator!=(const CStringT& str1, PCXSTR psz2) { return !(str1 == psz2); }

private:
    static PCXSTR Empty() {
        static const C empty[1] = {};
        return empty;
    }
    static int Print(C* out, std::size_t size, PCXSTR format, va_list args) {
        if constexpr (sizeof(C) == 1) {
            return std::vsnprintf(out, size, format, args);
        } else {
            // The Microsoft C library's wide printf; the count is asked by printing into nothing.
            if (out == nullptr) return _vscwprintf(format, args);
            return _vsnwprintf(out, size, format, args);
        }
    }
    void Convert(PCYSTR psz) {
        if (psz == nullptr) {
            text_.clear();
        } else if constexpr (sizeof(C) == 2) {
            const int n = MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
            std::wstring wide(n > 0 ? static_cast<std::size_t>(n) : 1u, L'\0');
            MultiByteToWideChar(CP_ACP, 0, psz, -1, wide.data(), n);
            text_ = wide.c_str();
        } else {
            const int n = WideCharToMultiByte(CP_ACP, 0, psz, -1, nullptr, 0, nullptr, nullptr);
            std::string narrow(n > 0 ? static_cast<std::size_t>(n) : 1u, '\0');
            WideCharToMultiByte(CP_ACP, 0, psz, -1, narrow.data(), n, nullptr, nullptr);
            text_ = narrow.c_str();
        }
    }

    std::basic_string<C> text_;
};

typedef CStringT<char> CStringA;
typedef CStringT<wchar_t> CStringW;
#ifdef _UNICODE
typedef CStringW CString;
#else
typedef CStringA CString;
#endif
