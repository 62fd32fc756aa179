#pragma once
// A minimal stand-in for the VCL's TIniFile as documented for C++Builder, over the Win32
// profile functions it wraps (the wide ones in a Unicode build, where String is UnicodeString):
// ReadString reads through a 2048-character buffer; ReadInteger takes the text as a decimal (or
// 0x hexadecimal) integer and gives the default for anything else; ReadBool is
// ReadInteger(..., default as 0 or 1) != 0; WriteBool writes "1" or "0"; ReadFloat gives the
// default for an empty text. Guessed: a text that is no number makes ReadFloat give the default
// too (the VCL raises EConvertError there).
#include <tchar.h>

#include <cstdlib>

#include "vcl.h"

class TIniFile {
public:
    explicit TIniFile(const String FileName) : fileName_(FileName) {}
    // The VCL flushes the profile cache when the object goes.
    ~TIniFile() { WritePrivateProfileString(nullptr, nullptr, nullptr, fileName_.c_str()); }

    String ReadString(const String Section, const String Ident, const String Default) {
        TCHAR buffer[2048];
        GetPrivateProfileString(Section.c_str(), Ident.c_str(), Default.c_str(), buffer, 2048, fileName_.c_str());
        return String(buffer);
    }
    int ReadInteger(const String Section, const String Ident, int Default) {
        const String text = ReadString(Section, Ident, _T(""));
        const TCHAR* p = text.c_str();
        int base = 10;
        if (text.Length() > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            base = 16;
            p += 2;
        }
        TCHAR* end = nullptr;
        const long value = _tcstol(p, &end, base);
        if (*p == '\0' || *end != '\0' || *p == ' ') return Default;
        return static_cast<int>(value);
    }
    bool ReadBool(const String Section, const String Ident, bool Default) {
        return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
    }
    double ReadFloat(const String Section, const String Name, double Default) {
        const String text = ReadString(Section, Name, _T(""));
        if (text.IsEmpty()) return Default;
        TCHAR* end = nullptr;
        const double value = _tcstod(text.c_str(), &end);
        return *end == '\0' ? value : Default;
    }

    void WriteString(const String Section, const String Ident, const String Value) {
        WritePrivateProfileString(Section.c_str(), Ident.c_str(), Value.c_str(), fileName_.c_str());
    }
    void WriteInteger(const String Section, const String Ident, int Value) { WriteString(Section, Ident, String(Value)); }
    void WriteBool(const String Section, const String Ident, bool Value) {
        WriteString(Section, Ident, Value ? _T("1") : _T("0"));
    }
    void WriteFloat(const String Section, const String Name, double Value) { WriteString(Section, Name, String(Value)); }

private:
    String fileName_;
};
