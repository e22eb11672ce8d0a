/*
 * Switches the interface translation off for one thread at a time and gives errors fixed English
 * names. A SourceLanguageScope raises a thread-local depth while it lives, and
 * InterfaceTranslator::translate() withholds its result as long as that depth is above zero. The
 * errorName overloads do not depend on the scope: they index tables by the error's numeric value
 * and add the position for XML and JSON errors.
 */
#include "SourceText.h"

#include <QJsonParseError>
#include <QXmlStreamReader>

#include <iterator>

namespace KX_LOG {

namespace {
    // A depth rather than a flag, so that the end of an inner scope does not switch translation
    // back on for the outer one.
    thread_local int source_language_depth = 0;
}

SourceLanguageScope::SourceLanguageScope()
{
    ++source_language_depth;
}

SourceLanguageScope::~SourceLanguageScope()
{
    --source_language_depth;
}

bool SourceLanguageScope::active()
{
    return source_language_depth > 0;
}

QString InterfaceTranslator::translate(
    const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    // A null string tells Qt that this catalogue has no translation; it falls back to the source
    // text if no other installed translator has one.
    if (SourceLanguageScope::active())
        return {};
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

QString errorName(QFileDevice::FileError code)
{
    // The position in the table is the enum's value, so the order must follow
    // QFileDevice::FileError. A value past the end, such as 15, gives "error 15".
    static const char* const names[] = { "NoError", "ReadError", "WriteError", "FatalError", "ResourceError",
        "OpenError", "AbortError", "TimeOutError", "UnspecifiedError", "RemoveError", "RenameError",
        "PositionError", "ResizeError", "PermissionsError", "CopyError" };
    const int index = int(code);
    return index >= 0 && index < int(std::size(names)) ? QString::fromLatin1(names[index])
                                                       : QStringLiteral("error %1").arg(index);
}

QString errorName(const QXmlStreamReader& xml)
{
    static const char* const names[] = { "NoError", "UnexpectedElementError", "CustomError",
        "NotWellFormedError", "PrematureEndOfDocumentError" };
    const int index = int(xml.error());
    const QString kind = index >= 0 && index < int(std::size(names)) ? QString::fromLatin1(names[index])
                                                                     : QStringLiteral("error %1").arg(index);
    return QStringLiteral("%1 at line %2, column %3").arg(kind).arg(xml.lineNumber()).arg(xml.columnNumber());
}

QString errorName(const QJsonParseError& error)
{
    static const char* const names[] = { "NoError", "UnterminatedObject", "MissingNameSeparator",
        "UnterminatedArray", "MissingValueSeparator", "IllegalValue", "TerminationByNumber", "IllegalNumber",
        "IllegalEscapeSequence", "IllegalUTF8String", "UnterminatedString", "MissingObject", "DeepNesting",
        "DocumentTooLarge", "GarbageAtEnd" };
    const int index = int(error.error);
    const QString kind = index >= 0 && index < int(std::size(names)) ? QString::fromLatin1(names[index])
                                                                     : QStringLiteral("error %1").arg(index);
    return QStringLiteral("%1 at offset %2").arg(kind).arg(error.offset);
}

} // namespace KX_LOG
