/*
 * Joins the pieces of a status document and tells the caller after each one how to go on.
 */
#include "LongRecordStatusText.h"

LongRecordStatusText::Step LongRecordStatusText::add_piece(const QByteArray& piece)
{
    if (piece.size() == 1 && piece.at(0) == '\0') {
        if (text.isEmpty())
            return Step::Retry;
        return Step::Done;
    }
    text.append(piece);
    if (text.size() > max_bytes) {
        text.clear();
        return Step::TooLong;
    }
    // A piece of 510 bytes ends the document; one of 511 asks for another.
    return piece.size() > last_piece_max ? Step::ReadMore : Step::Done;
}

QByteArray LongRecordStatusText::take()
{
    QByteArray whole = text;
    text.clear();
    while (whole.endsWith('\0'))
        whole.chop(1);
    return whole;
}
