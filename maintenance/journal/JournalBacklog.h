#pragma once

// Whole journal lines waiting for the dock, kept as a terminal keeps its scroll-back: at most
// `max_lines` lines and `max_chars` characters. What a newer line pushes past either bound is
// dropped from the oldest end, a line at a time: it would have scrolled out of the view anyway. The
// lines come out again in pieces of at most PIECE_CHARS characters (whole lines, unless one line is
// longer than that), so that the view takes them a little at a time.

#include <QString>

#include <deque>

class JournalBacklog {
public:
    static constexpr qsizetype PIECE_CHARS = 64 * 1024;

    JournalBacklog(qsizetype max_lines, qsizetype max_chars);

    // Lines joined by line feeds, without the last one (as JournalLines gives them).
    void add(const QString& lines);
    // The oldest piece; empty when nothing waits.
    QString takePiece();
    void clear();
    bool isEmpty() const { return pieces.empty(); }
    qsizetype lines() const { return line_count; }
    qsizetype chars() const { return char_count; }
    // Lines dropped since the last clear().
    qint64 dropped() const { return dropped_lines; }

private:
    struct Piece {
        QString text;
        qsizetype lines;
    };
    void trim();

    qsizetype max_lines;
    qsizetype max_chars;
    std::deque<Piece> pieces;
    qsizetype line_count = 0;
    qsizetype char_count = 0;
    qint64 dropped_lines = 0;
};
