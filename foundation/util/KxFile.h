#pragma once

// A file that copies itself to a destination with progress signals and cancellation by file name.
//
// copyFile runs on a worker thread (the media explorer's copy task); cancelCopy is called from the
// GUI thread. The process-wide table from file name to cancel flag is guarded by a lock.

#include <QFile>
#include <QString>

#include <cstdint>

class KxFile : public QFile {
    Q_OBJECT

public:
    // Enters name in the cancel table with its flag cleared.
    explicit KxFile(const QString& name, QObject* parent = nullptr);
    // Leaves the cancel table (the entry goes when its last KxFile is gone).
    ~KxFile() override;

    // Copies this file to destination, which must not exist yet (a link there counts as existing).
    // Only a regular file is copied, and a link at this file's name is not followed. The bytes go
    // into a uniquely named temporary file in the destination's folder, which takes the default
    // mode of a new file (0666 less the umask) and is renamed to destination only when complete; every failure removes it and leaves destination
    // untouched. Emits copyPercentComplete whenever the percentage has grown by at least
    // percentStep (0 is taken as 1, values above 100 as 100). A cancelCopy of this file's name ends
    // the copy after the block in progress. Returns true on success; each failure logs one warning.
    bool copyFile(const QString& destination, uint32_t percentStep);
    // Why the last copyFile failed, in the system's words (strerror or the file's errorString);
    // empty after a success, a cancel, or a failure the system has no words for (an empty source).
    QString copyError() const { return copyError_; }

    // Asks every copy of the file called name to stop; names no KxFile holds are ignored.
    static void cancelCopy(const QString& name);

signals:
    void copyPercentComplete(int percentComplete, QString fileName);

private:
    // Re-enters this file under its current name when setFileName changed it since construction.
    void trackCurrentName();

    QString trackedName_;  // the name this object holds in the cancel table
    QString copyError_;
};
