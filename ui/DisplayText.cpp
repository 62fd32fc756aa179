#include "ui/DisplayText.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include "platform/Cp949.h"

namespace colvane {

namespace {
QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

QString FromCp949(std::string_view cp949) {
    // Qt has the code page only when it was built with ICU; ours covers the rest.
    QStringDecoder decoder("CP949");
    if (decoder.isValid()) {
        QString text = decoder.decode(Bytes(cp949));
        if (!decoder.hasError()) return text;
    }
    return QString::fromStdString(Cp949ToUtf8Lossy(cp949));
}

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
