#include "JournalLines.h"

bool JournalLines::take(const QString& text, QString* lines)
{
    const qsizetype last = text.lastIndexOf(QLatin1Char('\n'));
    if (last < 0) {
        pending += text;
        return false;
    }
    lines->clear();
    lines->reserve(pending.size() + last);
    *lines += pending;
    *lines += QStringView(text).left(last);
    pending = text.mid(last + 1);
    return true;
}

QString JournalLines::flush()
{
    QString rest;
    rest.swap(pending);
    return rest;
}
