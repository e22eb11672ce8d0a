/*
 * Holds waiting text as a queue of pieces with running counts of lines and characters. add() cuts
 * text at line ends, appends the pieces and lets trim() drop the oldest lines until both bounds
 * hold; takePiece() hands pieces out from the front. A change to the queue must change both counts
 * with it.
 */
#include "JournalBacklog.h"

JournalBacklog::JournalBacklog(qsizetype max_lines, qsizetype max_chars)
    : max_lines(max_lines)
    , max_chars(max_chars)
{
}

void JournalBacklog::add(const QString& text)
{
    // cut into pieces at line ends (a longer line is a piece of its own)
    qsizetype at = 0;
    // With <=, a cut at a final line feed still gives the empty line after it, and empty text
    // counts as one line.
    while (at <= text.size()) {
        qsizetype end = text.size();
        if (end - at > PIECE_CHARS) {
            const qsizetype cut = text.lastIndexOf(QLatin1Char('\n'), at + PIECE_CHARS);
            end = cut > at ? cut : text.indexOf(QLatin1Char('\n'), at + PIECE_CHARS);
            if (end < 0)
                end = text.size();
        }
        Piece piece { text.mid(at, end - at), 0 };
        piece.lines = piece.text.count(QLatin1Char('\n')) + 1;
        line_count += piece.lines;
        char_count += piece.text.size();
        pieces.push_back(std::move(piece));
        at = end + 1;
    }
    trim();
}

void JournalBacklog::trim()
{
    while (!pieces.empty() && (line_count > max_lines || char_count > max_chars)) {
        Piece& oldest = pieces.front();
        // the first lines of the oldest piece that have to go (cut: where the last of them ends)
        qsizetype cut = -1;
        qsizetype lines = 0;
        auto over = [&] { return line_count - lines > max_lines || char_count - (cut + 1) > max_chars; };
        // With max_lines 3, a piece of the lines a, b, c, d stops after one: cut is 1, so two
        // characters go, the line and its feed. The last line has no feed to cut at; dropping it
        // means popping the whole piece.
        while (lines < oldest.lines - 1 && over()) {
            cut = oldest.text.indexOf(QLatin1Char('\n'), cut + 1);
            ++lines;
        }
        if (over()) {
            line_count -= oldest.lines;
            char_count -= oldest.text.size();
            dropped_lines += oldest.lines;
            pieces.pop_front();
            continue;
        }
        oldest.text.remove(0, cut + 1);
        oldest.lines -= lines;
        line_count -= lines;
        char_count -= cut + 1;
        dropped_lines += lines;
    }
}

// A waiting empty line also comes out as an empty string, so isEmpty() is what tells the end.
QString JournalBacklog::takePiece()
{
    if (pieces.empty())
        return {};
    Piece piece = std::move(pieces.front());
    pieces.pop_front();
    line_count -= piece.lines;
    char_count -= piece.text.size();
    return std::move(piece.text);
}

void JournalBacklog::clear()
{
    pieces.clear();
    line_count = 0;
    char_count = 0;
    dropped_lines = 0;
}
