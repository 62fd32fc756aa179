#pragma once
// A minimal stand-in for the VCL's TIniFile as documented for C++Builder, over the Win32
// profile functions it wraps: ReadString reads through a 2048-byte buffer; ReadInteger takes
// the text as a decimal (or 0x hexadecimal) integer and gives the default for anything else;
// ReadBool is ReadInteger(..., default as 0 or 1) != 0; WriteBool writes "1" or "0";
// ReadFloat gives the default for an empty text. Guessed: a text that is no number makes
// ReadFloat give the default too (the VCL raises EConvertError there).
#include <cstdlib>

#include "vcl.h"

class TIniFile {
public:
    explicit TIniFile(const AnsiString FileName) : fileName_(FileName) {}
    // The VCL flushes the profile cache when the object goes.
    ~TIniFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName_.c_str()); }

    AnsiString ReadString(const AnsiString Section, const AnsiString Ident, const AnsiString Default) {
        char buffer[2048];
        GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buffer, sizeof buffer,
                                 fileName_.c_str());
        return AnsiString(buffer);
    }
    int ReadInteger(const AnsiString Section, const AnsiString Ident, int Default) {
        const AnsiString text = ReadString(Section, Ident, "");
        const char* p = text.c_str();
        int base = 10;
        if (text.Length() > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            base = 16;
            p += 2;
        }
        char* end = nullptr;
        const long value = std::strtol(p, &end, base);
        if (*p == '\0' || *end != '\0' || *p == ' ') return Default;
        return static_cast<int>(value);
    }
    bool ReadBool(const AnsiString Section, const AnsiString Ident, bool Default) {
        return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
    }
    double ReadFloat(const AnsiString Section, const AnsiString Name, double Default) {
        const AnsiString text = ReadString(Section, Name, "");
        if (text.IsEmpty()) return Default;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return *end == '\0' ? value : Default;
    }

    void WriteString(const AnsiString Section, const AnsiString Ident, const AnsiString Value) {
        WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), fileName_.c_str());
    }
    void WriteInteger(const AnsiString Section, const AnsiString Ident, int Value) {
        WriteString(Section, Ident, AnsiString(Value));
    }
    void WriteBool(const AnsiString Section, const AnsiString Ident, bool Value) {
        WriteString(Section, Ident, Value ? "1" : "0");
    }
    void WriteFloat(const AnsiString Section, const AnsiString Name, double Value) {
        WriteString(Section, Name, AnsiString(Value));
    }

private:
    AnsiString fileName_;
};
