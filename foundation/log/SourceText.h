#pragma once

// The log is written in the program's source language (English) whatever language the interface
// shows, so that a log reads and searches the same for everyone. A text that is shown translated and
// also logged is made twice: once for the screen and once, with the interface catalogues stepped
// aside on this thread, for the log.
//
//   const auto say = [&] { return tr("Cannot find file '%1'.").arg(path); };
//   KX_LOG_WARN() << KX_LOG::sourceText(say);   // Cannot find file '...'.
//   showBox(say());                              // in the interface language
//
// Only the program's own catalogues (InterfaceTranslator) step aside; other threads keep
// translating while one thread makes a text for the log.

#include <QFileDevice>
#include <QMetaEnum>
#include <QString>
#include <QTranslator>

#include <utility>

class QXmlStreamReader;
struct QJsonParseError;

namespace KX_LOG {

// A catalogue of the interface language: the program installs its catalogues as these.
class InterfaceTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Nothing (so the source text is used) while this thread makes a text for the log.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
};

// While one lives, texts made on this thread are in the source language. Nests.
class SourceLanguageScope {
public:
    SourceLanguageScope();
    ~SourceLanguageScope();
    SourceLanguageScope(const SourceLanguageScope&) = delete;
    SourceLanguageScope& operator=(const SourceLanguageScope&) = delete;
    static bool active();
};

// The text make() returns in the source language.
template <class Make> QString sourceText(Make&& make)
{
    SourceLanguageScope scope;
    return QString(std::forward<Make>(make)());
}

// A text for the user and its source-language form for the log.
struct UserText {
    QString shown;
    QString logged;

    bool isEmpty() const { return shown.isEmpty(); }
    UserText& operator+=(const UserText& more)
    {
        shown += more.shown;
        logged += more.logged;
        return *this;
    }
};

template <class Make> UserText userText(Make&& make)
{
    UserText text;
    text.shown = QString(make());
    text.logged = sourceText(make);
    return text;
}

// A text with nothing to translate (made by the code, not by a catalogue): shown and logged alike.
inline UserText plainText(const QString& text)
{
    return { text, text };
}

// Qt's own error texts (errorString()) come from Qt's catalogue, in the interface language. A log
// line names such an error by what stays English: its kind, and where it applies, its place.
//
//   KX_LOG_ERROR() << "Unable to open" << path << KX_LOG::errorName(file.error());  // OpenError
//   box(tr("... %1").arg(file.errorString()));                                     // for the user
template <class Enum> QString errorName(Enum code)
{
    if constexpr (QtPrivate::IsQEnumHelper<Enum>::Value) {
        if (const char* key = QMetaEnum::fromType<Enum>().valueToKey(int(code)))
            return QString::fromLatin1(key);
    }
    return QStringLiteral("error %1").arg(int(code));
}
QString errorName(QFileDevice::FileError code); // "OpenError"
QString errorName(const QXmlStreamReader& xml); // "PrematureEndOfDocumentError at line 3, column 1"
QString errorName(const QJsonParseError& error); // "IllegalValue at offset 12"

} // namespace KX_LOG
