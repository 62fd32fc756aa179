#include "ui/DisplayText.h"

#include <QByteArray>
#include <QFile>

#include "platform/Cp949.h"

namespace colvane {

namespace {
QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

// The platform's conversion, as colvane-gen prints the same texts: ICU's CP949, which Qt has
// when built with it, shows a backslash (0x5C) as a won sign.
QString FromCp949(std::string_view cp949) { return QString::fromStdString(Cp949ToUtf8Lossy(cp949)); }

std::optional<std::string> ToCp949(const QString& text) { return Utf8ToCp949(text.toStdString()); }

// The platform layer holds paths in UTF-8 on Windows (it calls the wide API), where Qt's
// encodeName would give the ANSI code page.
#ifdef _WIN32
QString FromOsPath(std::string_view path) { return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())); }

std::string ToOsPath(const QString& path) { return path.toStdString(); }
#else
QString FromOsPath(std::string_view path) { return QFile::decodeName(Bytes(path)); }

std::string ToOsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
#endif

QString FromAscii(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace colvane
