#pragma once

// A download written as it comes into a temporary file beside its final name (QSaveFile), and
// renamed to that name only by commit(), after the data has reached the disk.
//
// While the body streams, each written stretch of STRETCH_BYTES is handed to the kernel's
// writeback at once (sync_file_range), and once more than STRETCHES_IN_FLIGHT stretches are under
// way the oldest is waited for. The data goes to the disk while the network still delivers, so the
// sync of the commit has little left, and a disk slower than the network holds the writer back
// instead of dirty pages piling up. That writeback is no durability guarantee on its own
// (metadata, the device's cache): the commit still syncs the whole file before the rename.
//
// Not thread-safe; the owner's thread only.

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <deque>
#include <memory>

class DownloadFile {
public:
    static constexpr qint64 STRETCH_BYTES = 8 * 1024 * 1024;
    // stretches whose writeback may run before the writer waits for the oldest
    static constexpr size_t STRETCHES_IN_FLIGHT = 2;

    // What one download cost at the disk, for the benchmark and the tests.
    struct Figures {
        qint64 written = 0;
        // bytes whose writeback had finished before commit() began
        qint64 written_back_before_commit = 0;
        // the commit: the final sync and the rename
        qint64 commit_ns = 0;
    };

    explicit DownloadFile(const QString& final_path);
    // Discards what was written unless it was committed.
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Opens the temporary file, with these permissions when it is renamed.
    bool open(QFileDevice::Permissions permissions);
    // Appends size bytes; false on a write error (the file is then good only for discard()).
    bool write(const char* data, qint64 size);
    // Syncs and renames to the final name; false when that failed (nothing is kept then).
    bool commit();
    // Removes the temporary file; what lies under the final name stays as it was.
    void discard();

    // the final name
    QString fileName() const;
    QString errorString() const;
    const Figures& figures() const { return stats; }

private:
    // Starts the writeback of the stretch just filled and waits for the one before it.
    bool writeBack();

    std::unique_ptr<QSaveFile> file;
    QString final_name;
    Figures stats;
    // ends of the stretches handed to the writeback and not yet waited for, oldest first (the
    // oldest starts at figures().written_back_before_commit)
    std::deque<qint64> in_flight;
    bool write_back = true;
    bool failed = false;
    QString error_text;
};
