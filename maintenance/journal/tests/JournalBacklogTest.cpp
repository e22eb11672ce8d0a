// The dock's line assembly without a camera: lines without an end are broken at the line cap, and
// the backlog keeps the newest lines within its bounds, in order, handing them out in pieces.

#include "JournalBacklog.h"
#include "JournalLines.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QString numbered_lines(int first, int count, int width = 0)
{
    QStringList out;
    for (int i = first; i < first + count; ++i)
        out << QStringLiteral("line %1 ").arg(i) + QString(width, QLatin1Char('x'));
    return out.join(QLatin1Char('\n'));
}

QString drain(JournalBacklog& backlog, qsizetype* largest = nullptr)
{
    QStringList pieces;
    while (!backlog.isEmpty()) {
        pieces << backlog.takePiece();
        if (largest)
            *largest = std::max(*largest, pieces.last().size());
    }
    return pieces.join(QLatin1Char('\n'));
}

} // namespace

TEST(JournalBacklog, KeepsTheNewestLinesWithinItsBounds)
{
    struct Case {
        const char* name;
        qsizetype max_lines, max_chars;
        QStringList adds;
        QString kept;
        qint64 dropped;
    };
    const QString hundred = numbered_lines(0, 100, 40);
    const Case cases[] = {
        { "within both", 1000, 1 << 20, { numbered_lines(0, 10), numbered_lines(10, 5) }, numbered_lines(0, 15), 0 },
        { "lines over, within one add", 10, 1 << 20, { numbered_lines(0, 25) }, numbered_lines(15, 10), 15 },
        { "lines over, across adds", 10, 1 << 20, { numbered_lines(0, 8), numbered_lines(8, 8) },
            numbered_lines(6, 10), 6 },
        // lines 10 to 99 are 48 characters: 10 of them and their 9 line feeds are 489
        { "characters over", 1000, 489, { hundred }, numbered_lines(90, 10, 40), 90 },
        { "a piece larger than both", 3, 1 << 20, { numbered_lines(0, 20000) }, numbered_lines(19997, 3), 19997 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalBacklog backlog(c.max_lines, c.max_chars);
        for (const QString& add : c.adds)
            backlog.add(add);
        EXPECT_LE(backlog.lines(), c.max_lines);
        EXPECT_LE(backlog.chars(), c.max_chars);
        EXPECT_EQ(backlog.dropped(), c.dropped);
        EXPECT_EQ(drain(backlog), c.kept);
        EXPECT_EQ(backlog.lines(), 0);
        EXPECT_EQ(backlog.chars(), 0);
    }
}

TEST(JournalBacklog, HandsOutWholeLinesInPieces)
{
    JournalBacklog backlog(1 << 20, 1 << 28);
    const QString text = numbered_lines(0, 30000, 30);
    backlog.add(text);
    qsizetype largest = 0;
    EXPECT_EQ(drain(backlog, &largest), text);
    EXPECT_LE(largest, JournalBacklog::PIECE_CHARS);
    EXPECT_GT(largest, JournalBacklog::PIECE_CHARS / 2);
    // a line longer than a piece is a piece of its own
    const QString long_line(JournalBacklog::PIECE_CHARS * 2, QLatin1Char('y'));
    backlog.add(QStringLiteral("a\n") + long_line + QStringLiteral("\nb"));
    EXPECT_EQ(backlog.takePiece(), QStringLiteral("a"));
    EXPECT_EQ(backlog.takePiece(), long_line);
    EXPECT_EQ(backlog.takePiece(), QStringLiteral("b"));
    EXPECT_TRUE(backlog.isEmpty());
}

// Output without line ends is broken at the cap and nothing of it is lost.
TEST(JournalLines, ALineWithoutEndIsBrokenAtTheCap)
{
    JournalLines lines;
    QString out;
    const qsizetype cap = JournalLines::MAX_LINE_CHARS;
    QString all;
    QStringList got;
    for (int i = 0; i < 5; ++i) {
        const QString piece(cap / 2 + 7, QChar(u'a' + i));
        all += piece;
        if (lines.take(piece, &out))
            got << out;
    }
    got << lines.flush();
    for (int i = 0; i + 1 < got.size(); ++i)
        for (const QString& line : got[i].split(QLatin1Char('\n')))
            EXPECT_EQ(line.size(), cap);
    EXPECT_LT(got.last().size(), cap);
    EXPECT_EQ(got.join(QString()).remove(QLatin1Char('\n')), all);
}
