#pragma once

// A download written as it comes into a temporary file beside its final name (QSaveFile), and
// renamed to that name only by commit(), after the data has reached the disk.
//
// The disk work runs on a writer thread of the file's own: the caller's thread (the GUI's) only
// copies each piece into a queue of at most QUEUE_BYTES, and waits when the queue is full, so that
// a disk slower than the network holds the transfer back instead of the body piling up in memory.
// The writer hands each written stretch of STRETCH_BYTES to the kernel's writeback at once
// (sync_file_range), and once more than STRETCHES_IN_FLIGHT stretches are under way it waits for
// the oldest. The data goes to the disk while the network still delivers, so the sync of the
// commit has little left. That writeback is no durability guarantee on its own (metadata, the
// device's cache): the commit still syncs the whole file, and checks that sync, before the rename.
//
// One caller thread only; the writer thread is the file's own business.

#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QSaveFile;

class DownloadFile {
public:
    static constexpr qint64 STRETCH_BYTES = 8 * 1024 * 1024;
    // stretches whose writeback may run before the writer waits for the oldest
    static constexpr size_t STRETCHES_IN_FLIGHT = 2;
    // what the queue to the writer holds at most (a larger piece waits for an empty queue)
    static constexpr qint64 QUEUE_BYTES = 4 * 1024 * 1024;
    // what writeFrom() takes from its source at a time
    static constexpr qint64 PIECE_BYTES = 1024 * 1024;

    // What one download cost at the disk, for the benchmark and the tests.
    struct Figures {
        qint64 written = 0;
        // bytes whose writeback had finished before the final sync
        qint64 written_back_before_commit = 0;
        // the commit: waiting for the writer, the final sync and the rename
        qint64 commit_ns = 0;
    };

    explicit DownloadFile(const QString& final_path);
    // Discards what was written unless it was committed.
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Opens the temporary file and starts the writer. The file gets the default mode (the umask
    // applies; a file already under the final name lends it its mode), never an execute bit.
    bool open();
    // Appends size bytes; false once writing failed (the file is then good only for discard()).
    bool write(const char* data, qint64 size);
    // Appends what source has to read, a piece at a time, straight into the queue; the bytes
    // taken, 0 when source had none, -1 once writing failed.
    qint64 writeFrom(QIODevice& source);
    // Waits for the writer, syncs and renames to the final name; false when any of it failed
    // (nothing is kept then).
    bool commit();
    // Removes the temporary file; what lies under the final name stays as it was.
    void discard();

    // the final name
    QString fileName() const { return final_name; }
    QString errorString() const;
    // The kind of the failure errorString() tells, for the log (its text is in the interface language).
    QFileDevice::FileError error() const;
    // Complete once commit() or discard() returned; before that only `written` is.
    const Figures& figures() const { return stats; }

private:
    using Piece = std::vector<char>;
    // A piece of at least size bytes to fill (a spare one when there is one); false, once writing
    // failed.
    bool takePiece(qint64 size, Piece& piece);
    // Queues a filled piece of size bytes, waiting for room.
    bool queuePiece(Piece&& piece, qint64 size);
    // Ends the writer thread after what is queued (drain) or at once.
    void stopWriter(bool drain);
    void writerLoop();
    // On the writer thread: starts the writeback of the stretch just filled and waits for the
    // oldest of those under way; the error's text, or a null string.
    QString writeBack();
    void fail(const QString& text, QFileDevice::FileError kind);

    std::unique_ptr<QSaveFile> file;
    QString final_name;
    Figures stats;
    bool broken = false;

    // shared with the writer thread, under `guard`
    mutable std::mutex guard;
    std::condition_variable has_work;
    std::condition_variable has_room;
    std::deque<std::pair<Piece, qint64>> queue;
    std::vector<Piece> spare;
    qint64 queued_bytes = 0;
    bool closing = false;
    bool writer_failed = false;
    QString error_text;
    QFileDevice::FileError error_kind = QFileDevice::NoError;
    std::thread writer;

    // the writer thread's own while it runs
    qint64 file_bytes = 0;
    qint64 written_back = 0;
    // ends of the stretches handed to the writeback and not yet waited for, oldest first (the
    // oldest starts at written_back)
    std::deque<qint64> in_flight;
    bool write_back = true;
};
