/*
 * Converts between the metadata text and a map of groups. Both directions depend on the one list
 * of group names: parsing stores keys only under a name from it, and formatting walks it, which
 * fixes the output order and leaves out other groups in the map. Formatting cleans keys and values
 * first, so that each entry stays on one line and can be split again by the parser.
 */
#include "MetadataText.h"

#include "metadata_keys.h"

namespace METADATA {

namespace {

QString withoutControlCharacters(QString text)
{
    // A line feed left in a value would end its line, and the rest would be parsed as a line of
    // its own. "a\nb" is written as "a b".
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text;
}

// The key as written, or empty when it could not be read back as this key: a key that is empty,
// holds "=" or starts with "[" or ";" once control characters are spaces and the ends trimmed.
QString writableKey(const QString& key)
{
    // Cleaning comes before the tests because it can expose a bad start: a line feed followed by
    // "[x" becomes "[x", which is refused.
    const QString written = withoutControlCharacters(key).trimmed();
    if (written.isEmpty() || written.contains(QLatin1Char('=')) || written.startsWith(QLatin1Char('['))
        || written.startsWith(QLatin1Char(';')))
        return {};
    return written;
}

}  // namespace

const QStringList& metadataGroupNames()
{
    using namespace TVK_METADATA;
    static const QStringList names{QString::fromLatin1(Keys::Image), QString::fromLatin1(Keys::Camera),
                                   QString::fromLatin1(Keys::Record), QString::fromLatin1(Keys::Normalization),
                                   QString::fromLatin1(Keys::Export)};
    return names;
}

MetadataGroups parseMetadataText(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    const QString text = QString::fromUtf8(view);

    MetadataGroups groups;
    const QStringList& known = metadataGroupNames();
    // Points into groups, whose entries do not move when others are added. It is null while keys
    // have no known group to go to.
    QVariantMap* current = nullptr;
    qsizetype start = 0;
    // Text without a final line feed still yields its last line: end becomes text.size() and start
    // passes it, which ends the loop.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).sliced(start, end - start);
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Cleared first, so that keys after an unknown or unclosed heading do not land in the
            // previous group.
            current = nullptr;
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            const QString name = line.sliced(1, close - 1).trimmed().toString();
            if (known.contains(name))
                current = &groups[name];
            continue;
        }
        // Splitting at the first "=" lets values hold more of them: "a=b=c" gives key "a" and
        // value "b=c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || current == nullptr)
            continue;
        const QString key = line.first(eq).trimmed().toString();
        if (key.isEmpty())
            continue;
        current->insert(key, line.sliced(eq + 1).trimmed().toString());
    }
    // A group that was opened but got no key is not stored.
    for (auto it = groups.begin(); it != groups.end();) {
        if (it->isEmpty())
            it = groups.erase(it);
        else
            ++it;
    }
    return groups;
}

QByteArray formatMetadataText(const MetadataGroups& groups)
{
    QString out;
    for (const QString& name : metadataGroupNames()) {
        const auto group = groups.constFind(name);
        if (group == groups.cend())
            continue;
        out += QLatin1Char('[') + name + QLatin1String("]\n");
        for (auto it = group->cbegin(); it != group->cend(); ++it) {
            const QString key = writableKey(it.key());
            if (key.isEmpty())
                continue;
            out += QLatin1Char('\t') + key + QLatin1Char('=')
                + withoutControlCharacters(it.value().toString()) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

}  // namespace METADATA
