#pragma once

// Reads an interface-language catalogue (the Qt Linguist .ts source of a selvane_XX.qm) for the
// tests: every message with its context, source text, disambiguation and translation.

#include <QFile>
#include <QStringList>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace selvane_test {

struct CatalogueMessage {
    QString context;
    QString source;
    QString comment;
    QString translation;     // the first form of a plural message
    QStringList forms;       // a plural message's forms
    bool finished = false;
};

struct Catalogue {
    QString language;
    std::vector<CatalogueMessage> messages;
    QString error;

    // The translation of a finished message; the source text itself when there is none.
    QString text(const QString& context, const QString& source) const
    {
        for (const CatalogueMessage& message : messages)
            if (message.context == context && message.source == source && message.finished)
                return message.translation;
        return source;
    }
};

inline Catalogue read_catalogue(const QString& path)
{
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = QStringLiteral("cannot open %1").arg(path);
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = CatalogueMessage { context, {}, {}, {}, {}, false };
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const bool marked = !xml.attributes().value(QLatin1String("type")).isEmpty();
            // A plural message holds one form a count class of the language.
            message.forms.clear();
            message.translation.clear();
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    message.translation += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.forms << xml.readElementText();
                else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                    break;
            }
            if (!message.forms.isEmpty())
                message.translation = message.forms.first();
            const bool filled = message.forms.isEmpty()
                ? !message.translation.isEmpty()
                : std::all_of(message.forms.cbegin(), message.forms.cend(), [](const QString& f) { return !f.isEmpty(); });
            message.finished = !marked && filled;
            catalogue.messages.push_back(message);
        }
    }
    if (xml.hasError())
        catalogue.error = QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
    return catalogue;
}

} // namespace selvane_test
