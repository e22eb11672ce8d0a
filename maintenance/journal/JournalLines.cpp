/*
 * Joins the kept unfinished line with new text and gives out everything up to the last line feed,
 * keeping the rest for the next call.
 */
#include "JournalLines.h"

bool JournalLines::take(const QString& text, QString* lines)
{
    const qsizetype last = text.lastIndexOf(QLatin1Char('\n'));
    if (last < 0) {
        pending += text;
        if (pending.size() < MAX_LINE_CHARS)
            return false;
        lines->clear();
        // Only full chunks go out: 150000 pending characters give two lines of 65536 and leave
        // 18928.
        const qsizetype whole = pending.size() / MAX_LINE_CHARS * MAX_LINE_CHARS;
        for (qsizetype at = 0; at < whole; at += MAX_LINE_CHARS) {
            if (at > 0)
                *lines += QLatin1Char('\n');
            *lines += QStringView(pending).mid(at, MAX_LINE_CHARS);
        }
        pending.remove(0, whole);
        return true;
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
