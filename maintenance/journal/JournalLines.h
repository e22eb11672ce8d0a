#pragma once

// Cuts journal output into whole lines: the docks append each complete line once, and keep an
// unfinished last line until its end arrives (or the command ends). A line that grows past
// MAX_LINE_CHARS without an end is broken there, as a terminal wraps it, so that output without
// line ends cannot pile up.

#include <QString>

class JournalLines {
public:
    static constexpr qsizetype MAX_LINE_CHARS = 64 * 1024;

    // False when the text completes no line; else `lines` gets the lines it completes, joined by
    // line feeds, without the last one.
    bool take(const QString& text, QString* lines);
    // The unfinished line, now given up waiting for (the command has ended).
    QString flush();
    void clear() { pending.clear(); }
    bool hasPending() const { return !pending.isEmpty(); }

private:
    QString pending;
};
