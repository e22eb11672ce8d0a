#pragma once

// The long-record status document as the camera hands it out of its buffer 0xC0E0: pieces of at
// most 512 bytes, where a piece of 511 or 512 bytes means more follows. A lone NUL byte before
// any text means the camera has no document yet (ask again later); a lone NUL after collected
// text ends the document (a document that ends on a piece boundary is followed by one).

#include <QByteArray>

class LongRecordStatusText {
public:
    enum class Step {
        ReadMore, // read the next piece
        Retry,    // nothing yet: ask again later (the collected text is empty)
        Done,     // the document is whole: take() it
        TooLong,  // no status document grows this long: dropped
    };
    static constexpr qsizetype last_piece_max = 510;
    static constexpr qsizetype max_bytes = 1 << 20;

    Step add_piece(const QByteArray& piece);
    // The whole document's bytes, trailing NULs removed; the collection starts again.
    QByteArray take();
    const QByteArray& collected() const { return text; }
    void clear() { text.clear(); }

private:
    QByteArray text;
};
