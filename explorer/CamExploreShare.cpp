// The copy of a newer camera's files straight from its network share: a task on the long-work
// pool copies the selected files (a video with its companions, a stack folder with everything in
// it) into the chosen PC folder with KxFile, reports each file and its progress, and its first
// error ends the copy. The task works on its own copy of the selection, made on the GUI thread.

#include "CamExplore.h"

#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "KxFile.h"
#include "KxSaver.h"
#include "Logger.h"
#include "LongWorkPool.h"
#include "SharePath.h"
#include "SourceText.h"
#include "kxProgressDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

using namespace CAM_EXPLORE;

// What the task copies: each selected item with its row, its name and its local share path
// (empty: no path), and the destination folder.
struct CamExplore::ShareCopyJob {
    struct Item {
        int row = -1;
        bool has_entry = false;
        QString name;
        QString src;
        QString plain_src; // the folder's entry itself: a still listed beside the stacks
    };
    QList<Item> items;
    QString dest;
    // Shared by the explorer, which sets it, and the task, which reads it from its own thread;
    // shared ownership keeps it alive for whichever of the two lasts longer.
    std::shared_ptr<std::atomic_bool> cancel;
};

namespace {

// This file's texts, translated in the CamExplore context.
struct CamExploreShareTexts {
    Q_DECLARE_TR_FUNCTIONS(CamExplore)
};

// The local path when the file is there (or at least opens); empty otherwise.
QString reachableSharePath(const QString& local)
{
    if (local.isEmpty())
        return {};
    if (!QFileInfo::exists(local)) {
        KX_LOG_DEBUG() << "File: '" << local << "' shows not existing!";
        QFile probe(local);
        if (!probe.open(QIODevice::ReadOnly)) {
            KX_LOG_DEBUG() << "File: '" << local << "' won't open:" << KX_LOG::errorName(probe.error());
            return {};
        }
    }
    return local;
}

QString shareProgressText(const QString& source, const QString& target, KX_SAVER::STREAM_TYPE type)
{
    // Source, target and type as three lines; showShareProgress splits the text at the line breaks
    // again.
    return QDir::toNativeSeparators(source) + QLatin1Char('\n') + QDir::toNativeSeparators(target) + QLatin1Char('\n')
        + KxSaver::streamTypeToQString(type);
}

// Makes the folder `path` (with its missing parents when `parents`; one already there counts as
// made only then). Empty when it is there now, else the system's reason.
QString makeFolder(const QString& path, bool parents)
{
    std::error_code error;
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    // With an error code argument these calls report instead of throwing. A folder that already
    // exists gives false and no error, so the test further down turns it into EEXIST unless
    // parents was asked for and it really is a directory.
    const bool made = parents ? std::filesystem::create_directories(native, error) : std::filesystem::create_directory(native, error);
    if (error)
        return QString::fromLocal8Bit(error.message().c_str());
    if (!made && !(parents && std::filesystem::is_directory(native, error)))
        return QString::fromLocal8Bit(std::strerror(EEXIST));
    return {};
}

QString folderError(const QString& path, const QString& why)
{
    return CamExploreShareTexts::tr("Unable to make folder %1: %2").arg(QDir::toNativeSeparators(path), why);
}

// The same filter counts the entries and walks them, so the totals fit what the walk visits.
constexpr QDir::Filters SHARE_ENTRY_FILTER = QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot;

} // namespace

QString CamExplore::shareName(const FILE_INFO* file, int row) const
{
    if (!file || !camera)
        return {};
    const auto folder = buildMediaPath(isOlder() ? QJsonObject() : device_info, media_type, row);
    if (!folder)
        return {};
    const QString codec = file->codec.toLower();
    QString extension = codec;
    // The number that picks a stack's first frame: start_cap for capstk, start_frame for the other
    // codecs. A capstk stack so ends up with extension cap and start_cap, a TIFF stack with tif
    // and start_frame, and outside the stack row the number becomes -1.
    QString number = file->start_frame;
    if (codec == QLatin1StringView("capstk")) {
        extension = QStringLiteral("cap");
        number = file->start_cap;
    } else if (codec == QLatin1StringView("jpg") || codec == QLatin1StringView("jpeg")) {
        extension = QStringLiteral("jpg");
    } else if (codec == QLatin1StringView("tif") || codec == QLatin1StringView("tiff")) {
        extension = QStringLiteral("tif");
    }
    // Stills, videos and captures are files of the folder itself; a stack names its first frame.
    if (row != ROW_STACK)
        number = QStringLiteral("-1");
    QString out;
    if (!camera->build_smb_path(*folder, file->name, number, extension, out))
        return {};
    return out;
}

// Runs the whole chain for one file: share name, local path, then the check that it is there. A
// step that fails gives an empty string. The copy does the steps apart, so that it can tell an
// unreachable share from a missing file.
QString CamExplore::buildSmbPath(const FILE_INFO* file, int row) const
{
    const QString name = shareName(file, row);
    if (name.isEmpty())
        return {};
    const std::optional<QString> local = SHARE_PATH::resolveSharePath(name);
    if (!local) {
        KX_LOG_DEBUG() << "No local folder for the share path" << name;
        return {};
    }
    return reachableSharePath(*local);
}

bool CamExplore::shareTaskRunning() const
{
    return copy_worker_thread && copy_worker_thread->isRunning();
}

// Checks and prepares on the GUI thread, then hands the job to the pool and returns; progress and
// the end come back through signals. A check that fails ends the copy through did_not_start, which
// also drops a pending move.
void CamExplore::copyDirect()
{
    const auto did_not_start = [this](const char* why) {
        KX_LOG_WARN() << "void CamExplore::copyDirect()" << why << "The copy ends here.";
        move_pending = false;
        cleanupState();
    };
    if (!camera) {
        KX_LOG_DEBUG() << "No camera!";
        did_not_start("No camera.");
        return;
    }
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "Unexpected empty selection list!";
        did_not_start("Nothing selected.");
        return;
    }
    if (!xferCopyDialog) {
        KX_LOG_DEBUG() << "No xferCopyDialog!";
        did_not_start("No transfer dialog.");
        return;
    }
    if (copy_worker_thread) {
        KX_LOG_DEBUG() << "copy_worker_thread is not null!?";
        stopShareTask();
    }

    ShareCopyJob job;
    // Tree items and file entries are read here and reduced to strings, since the task runs on
    // another thread. An item without an entry is still added, so the task reports it in its turn
    // after copying those before it.
    for (QTreeWidgetItem* item : std::as_const(sel_items)) {
        ShareCopyJob::Item one;
        const FILE_INFO* file = getFileInfo(item, one.row);
        one.has_entry = file != nullptr;
        if (file) {
            one.name = file->name;
            const QString name = shareName(file, one.row);
            KX_LOG_DEBUG() << "Share path of" << file->name << ":" << name;
            if (const std::optional<QString> local = SHARE_PATH::resolveSharePath(name))
                one.src = *local;
            QString plain;
            const auto folder = buildMediaPath(isOlder() ? QJsonObject() : device_info, media_type, one.row);
            // Number -1 and no extension give the path of the stack folder's entry itself; the
            // task later looks whether that is a plain file.
            if (one.row == ROW_STACK && folder && camera->build_smb_path(*folder, file->name, QStringLiteral("-1"), {}, plain))
                if (const std::optional<QString> local = SHARE_PATH::resolveSharePath(plain))
                    one.plain_src = *local;
        }
        job.items << one;
    }
    job.dest = copy_dest_text;
    // Each copy gets a flag of its own, so a cancel of an earlier one cannot stop it. The
    // remembered file name is cleared as well, or a cancel could name an old file.
    share_cancel = std::make_shared<std::atomic_bool>(false);
    job.cancel = share_cancel;
    share_copy_file.clear();

    copy_worker_thread = std::make_unique<QFutureWatcher<QString>>();
    xferCopyDialog->setProgressValue(0);
    // The connections are made before setFuture, so a task that is quick to report or to end is
    // not missed. Progress still queued when a cancel arrives is dropped.
    connect(copy_worker_thread.get(), &QFutureWatcher<QString>::progressRangeChanged, this, [this](int minimum, int maximum) {
        if (!cancel_requested && xferCopyDialog)
            xferCopyDialog->setProgressRange(minimum, maximum);
    });
    connect(copy_worker_thread.get(), &QFutureWatcher<QString>::progressValueChanged, this, [this](int value) {
        if (!cancel_requested && xferCopyDialog)
            xferCopyDialog->setProgressValue(value);
    });
    // The copy moves on once the task has ended (not when it says it will): until then it counts
    // as running, and a cancel would wait for it and close the explorer.
    connect(copy_worker_thread.get(), &QFutureWatcher<QString>::finished, this, [this] {
        if (cancel_requested || cur_state != COPY_DIRECT || !copy_worker_thread)
            return; // a cancel ends it (shareCopyCancel)
        // A cancelled task leaves no result to read. Otherwise an empty result means no error, and
        // a text is the first error.
        const QFuture<QString> future = copy_worker_thread->future();
        if (future.isCanceled() || future.resultCount() == 0)
            return;
        post(COPY_EVENT, future.resultAt(0).isEmpty() ? COPY_COMPLETE : COPY_FAULT);
    });
    // copyDirect runs once for each copy while this connection stays, so the unique type keeps the
    // text from being handled twice. The signal comes from the task's thread and is delivered on
    // the explorer's own.
    connect(this, &CamExplore::progressUpdate, this, &CamExplore::showShareProgress, Qt::UniqueConnection);
    // Entered before the task starts, because the finished handler ignores an end that finds
    // another state.
    enterState(COPY_DIRECT);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    copy_worker_thread->setFuture(
        QtConcurrent::run(KX_WORK::longWorkPool(),
            [job = std::move(job), this](QPromise<QString>& promise) { copyWorker(promise, job, this); }));
}

// Runs on a pool thread and reaches the explorer through signals. It takes the items in order,
// stops at the first error and adds one result; when cancelled it returns without a result. What
// was copied up to then is not removed here.
void CamExplore::copyWorker(QPromise<QString>& promise, const ShareCopyJob& job, CamExplore* explorer)
{
    if (!explorer) {
        KX_LOG_DEBUG() << "Null parent?!";
        return;
    }
    const auto cancelled = [&] { return job.cancel->load() || promise.isCanceled(); };
    // Starts as the number of selected items and grows when a stack folder or a subfolder is
    // opened, as its entries are known only then.
    int total = static_cast<int>(job.items.size());
    promise.setProgressRange(0, total);
    int count = 0;
    if (cancelled())
        return;
    QString error;
    // Copies one file; false means it failed and error holds the text, on which the callers break
    // out of their loops.
    const auto copy_one = [&](const QString& source, const QString& target, KX_SAVER::STREAM_TYPE type, bool per_percent) {
        if (type != KX_SAVER::UNKNOWN)
            emit explorer->progressUpdate(shareProgressText(source, target, type));
        KxFile file(source);
        QMetaObject::Connection percent;
        // For the length of this file the bar shows percent instead of a count. The callers set
        // their own range again after a success.
        if (per_percent) {
            promise.setProgressRange(0, 100);
            // Queued, as the copy runs on the pool thread while the slot touches the dialog and
            // must run on the GUI thread.
            percent = connect(&file, &KxFile::copyPercentComplete, explorer, &CamExplore::copyWorkerFileProgress,
                Qt::QueuedConnection);
        }
        const bool copied = file.copyFile(target, per_percent ? 1 : 0);
        if (per_percent)
            disconnect(percent);
        if (!copied) {
            // With the system's reason where it has one (the copy's log line has it as well).
            const QString why = file.copyError();
            const auto make_error = [&]() -> QString {
                return why.isEmpty()
                    ? CamExploreShareTexts::tr("Unable to copy ") + QDir::toNativeSeparators(source)
                        + CamExploreShareTexts::tr(" to ") + QDir::toNativeSeparators(target)
                    : CamExploreShareTexts::tr("Unable to copy %1 to %2: %3")
                          .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target), why);
            };
            error = make_error();
            KX_LOG_TRACE() << KX_LOG::sourceText(make_error);
        }
        return copied;
    };

    for (const ShareCopyJob::Item& item : job.items) {
        if (cancelled())
            return;
        if (!item.has_entry) {
            KX_LOG_ERROR() << "get_file_info() failed!";
            error = CamExploreShareTexts::tr("Unable to access the selection information");
            break;
        }
        // A still lies in the stacks folder as a file of its own: it is copied like a video.
        const bool still_file = item.row == ROW_STACK && !item.plain_src.isEmpty() && QFileInfo(item.plain_src).isFile();
        const QString local = still_file ? item.plain_src : item.src;
        if (local.isEmpty()) {
            // No folder of this computer shows the camera's share.
            const auto make_error = [&]() -> QString {
                return CamExploreShareTexts::tr(
                    "%1 cannot be copied: the camera's share is not reachable from this computer.")
                    .arg(item.name);
            };
            error = make_error();
            KX_LOG_DEBUG() << KX_LOG::sourceText(make_error);
            break;
        }
        // Tested before reachableSharePath, since the existence check there follows links: a link
        // with a dead target would be reported as missing, and one with a live target would be
        // copied.
        if (QFileInfo(local).isSymLink()) {
            const auto make_error = [&]() -> QString {
                return CamExploreShareTexts::tr(
                    "%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.")
                    .arg(item.name, QDir::toNativeSeparators(local));
            };
            error = make_error();
            KX_LOG_WARN() << KX_LOG::sourceText(make_error);
            break;
        }
        const QString src = reachableSharePath(local);
        if (src.isEmpty()) {
            const auto make_error = [&]() -> QString {
                return CamExploreShareTexts::tr(
                    "%1 cannot be copied: it is missing on the camera (%2 was not found).")
                    .arg(item.name, QDir::toNativeSeparators(local));
            };
            error = make_error();
            KX_LOG_DEBUG() << KX_LOG::sourceText(make_error);
            break;
        }
        if (item.row == ROW_STACK && !still_file) {
            // src names the first frame, so its folder is the whole stack. With src /mnt/S1/a.cap
            // and destination /out, base is /mnt/S1 and the new folder /out/S1.
            const QDir src_dir = QFileInfo(src).dir();
            const QString base = src_dir.absolutePath();
            QDir dest_dir(job.dest);
            total += static_cast<int>(src_dir.entryList(SHARE_ENTRY_FILTER).size());
            promise.setProgressRange(0, total);
            // The stack's folder is made new: one already there is not copied into.
            const QString stack_dir = dest_dir.filePath(src_dir.dirName());
            if (const QString why = makeFolder(stack_dir, false); !why.isEmpty() || !dest_dir.cd(src_dir.dirName())) {
                const auto make_error = [&]() -> QString { return folderError(stack_dir, why); };
                error = make_error();
                KX_LOG_TRACE() << KX_LOG::sourceText(make_error);
                break;
            }
            const QString dest_base = dest_dir.absolutePath();
            // The iterator goes into subfolders but not through links to folders, as
            // FollowSymlinks is not set.
            QDirIterator walk(base, SHARE_ENTRY_FILTER, QDirIterator::Subdirectories);
            while (walk.hasNext() && !cancelled()) {
                walk.next();
                const QFileInfo entry = walk.fileInfo();
                // Hidden entries are not in the total, because the filter lacks QDir::Hidden, so
                // they do not advance the count.
                if (entry.isHidden())
                    continue;
                if (entry.isSymLink()) {
                    // A link on the camera's share may lead anywhere on this computer: not followed.
                    KX_LOG_WARN() << "Skipped a link on the camera's share:" << entry.absoluteFilePath();
                    // The link was counted with its folder's entries, so it advances the bar
                    // although nothing is copied.
                    promise.setProgressValue(++count);
                    continue;
                }
                // Swaps the source folder for the destination and keeps the rest: with base
                // /mnt/S1 and entry /mnt/S1/sub/a.cap the part from position 7 on is /sub/a.cap,
                // giving /out/S1/sub/a.cap.
                const QString target = dest_base + entry.absoluteFilePath().mid(base.length());
                if (entry.isDir()) {
                    if (const QString why = makeFolder(target, true); !why.isEmpty()) {
                        const auto make_error = [&]() -> QString { return folderError(target, why); };
                        error = make_error();
                        KX_LOG_TRACE() << KX_LOG::sourceText(make_error);
                        break;
                    }
                    // The first count took in the top level alone; each subfolder adds its own
                    // entries when the walk meets it.
                    total += static_cast<int>(QDir(entry.absoluteFilePath()).entryList(SHARE_ENTRY_FILTER).size());
                    promise.setProgressRange(0, total);
                } else {
                    // A partition file is handled as CAP_STACK, so it too gets percent progress;
                    // other files are counted as a whole.
                    KX_SAVER::STREAM_TYPE type = KxSaver::fileExtToStreamType(entry.suffix());
                    if (type == KX_SAVER::CAP_PARTITION)
                        type = KX_SAVER::CAP_STACK;
                    const bool per_percent = type == KX_SAVER::CAP_STACK;
                    if (!copy_one(entry.absoluteFilePath(), target, type, per_percent))
                        break;
                    if (per_percent)
                        promise.setProgressRange(0, total);
                }
                promise.setProgressValue(++count);
            }
        } else {
            const QFileInfo src_info(src);
            const QDir dir = src_info.dir();
            const QString base = dir.absolutePath();
            // The file and its companions: every file of the folder with the same base name.
            const QString prefix = src_info.baseName() + QLatin1Char('.');
            QFileInfoList entries;
            // The dot in the prefix keeps neighbours out: for clip.mp4 it takes clip.mp4 and
            // clip.meta.json but not clip2.mp4.
            for (const QFileInfo& candidate : dir.entryInfoList(QDir::Files))
                if (candidate.fileName().startsWith(prefix)) {
                    if (candidate.isSymLink()) {
                        // A link on the camera's share may lead anywhere on this computer: not followed.
                        KX_LOG_WARN() << "Skipped a link on the camera's share:" << candidate.absoluteFilePath();
                        continue;
                    }
                    entries << candidate;
                }
            for (qsizetype j = 0; j < entries.size() && !cancelled(); ++j) {
                const QFileInfo& entry = entries[j];
                const QString target = job.dest + entry.absoluteFilePath().mid(base.length());
                const KX_SAVER::STREAM_TYPE type = KxSaver::fileExtToStreamType(entry.suffix());
                const bool per_percent = type != KX_SAVER::UNKNOWN;
                if (!copy_one(entry.absoluteFilePath(), target, type, per_percent))
                    break;
                if (per_percent)
                    promise.setProgressRange(0, static_cast<int>(entries.size()));
                promise.setProgressValue(static_cast<int>(j + 1));
            }
            promise.setProgressRange(0, total);
        }
        if (!error.isEmpty() || cancelled())
            break;
    }
    // A cancelled copy may also have set error, as an interrupted file can count as failed.
    // Leaving without a result keeps that text from being shown as a fault.
    if (cancelled())
        return;
    // The end of the copy: its first error, or none.
    promise.addResult(error, 0);
}

void CamExplore::showShareProgress(const QString& progress_info)
{
    if (cancel_requested || !xferCopyDialog)
        return;
    const QStringList parts = progress_info.split(QLatin1Char('\n'));
    if (parts.size() >= 3) {
        xferCopyDialog->setXferSrc(parts[0]);
        xferCopyDialog->setXferDest(parts[1]);
        xferCopyDialog->setXferTypeText(parts[2]);
        xferCopyDialog->showXferType(true);
        return;
    }
    // Splitting an empty text still gives one empty part, so the text itself is tested to keep the
    // old source in place.
    if (parts.size() >= 1 && !progress_info.isEmpty())
        xferCopyDialog->setXferSrc(parts[0]);
    if (parts.size() >= 2)
        xferCopyDialog->setXferDest(parts[1]);
    xferCopyDialog->showXferType(false);
}

// Runs on the GUI thread for each percent report. The name is kept because KxFile::cancelCopy
// stops a copy by name; when the cancel came before a name was known, the next report brings it
// here and the copy is stopped then.
void CamExplore::copyWorkerFileProgress(int progress, QString name)
{
    if (!cancel_requested) {
        share_copy_file = name;
        if (xferCopyDialog)
            xferCopyDialog->setProgressValue(progress);
        return;
    }
    KxFile::cancelCopy(name);
}

void CamExplore::shareCopyFault()
{
    QString error;
    if (copy_worker_thread && copy_worker_thread->future().resultCount() > 0)
        error = copy_worker_thread->future().resultAt(0);
    if (!error.isEmpty()) {
        KX_LOG_DEBUG() << error;
        if (xferCopyDialog) {
            xferCopyDialog->showXferSrc(false);
            xferCopyDialog->showXferDest(false);
            xferCopyDialog->showXferType(false);
            xferCopyDialog->setStatusIcon(0);
            xferCopyDialog->showStatusIcon(true);
            xferCopyDialog->setStatusText(error);
            xferCopyDialog->showStatusText(true);
            xferCopyDialog->showProgressBar(false);
        }
    }
    // Override cursors stack up, so they are taken off until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Blocks the caller until the task has ended, since the task uses this explorer. The flag stops it
// between files, cancelCopy in the middle of one, and the future's cancel is seen by the same test
// as the flag.
void CamExplore::stopShareTask()
{
    if (!copy_worker_thread)
        return;
    if (copy_worker_thread->isRunning()) {
        KX_LOG_WARN() << "Unexpectedly found copy_worker_thread is running!";
        if (share_cancel)
            share_cancel->store(true);
        if (!share_copy_file.isEmpty())
            KxFile::cancelCopy(share_copy_file);
        copy_worker_thread->cancel();
        copy_worker_thread->waitForFinished();
    }
    // Cut before the watcher is deleted, so no late signal of the old task reaches the explorer.
    disconnect(copy_worker_thread.get(), nullptr, this, nullptr);
    copy_worker_thread.reset();
}

// With no task running the state is cleaned up at once. With one running the stops are set and the
// function returns, and the rest happens when the task has ended.
void CamExplore::shareCopyCancel()
{
    move_pending = false;
    if (!shareTaskRunning()) {
        // A copy that failed was shown in the transfer dialog: closing that leaves the explorer
        // open for another try.
        const bool failed = cur_state == COPY_FAULT;
        cleanupState();
        stopShareTask();
        if (!failed)
            QDialog::reject();
        else
            doRefresh(); // the media as they are now: the copy may have met a file gone since the listing
        return;
    }
    CameraWindowHost* host = CameraWindowHost::instance();
    if (host)
        host->show_status_message(CamExploreShareTexts::tr("Cancel in progress. Please wait..."), 0);
    // The explorer is disabled but kept open, because the task still holds a pointer to it.
    // Closing waits for the finished handler below.
    setEnabled(false);
    // Connected before the cancel is sent. The handler made in copyDirect also runs, but posts
    // nothing for a cancelled future.
    connect(copy_worker_thread.get(), &QFutureWatcher<QString>::finished, this, [this] {
        if (CameraWindowHost* host = CameraWindowHost::instance())
            host->show_status_message(QString(), 0);
        setEnabled(true);
        move_pending = false;
        cleanupState();
        QDialog::reject();
    });
    // The same three stops as in stopShareTask, without the wait, so the program keeps answering
    // meanwhile.
    if (share_cancel)
        share_cancel->store(true);
    if (!share_copy_file.isEmpty())
        KxFile::cancelCopy(share_copy_file);
    copy_worker_thread->cancel();
}

void CamExplore::openFromShare()
{
    // The button's text tells the mode: while it reads Load, in any letter case, nothing is opened
    // from the share.
    if (pb_load->text().compare(CamExploreShareTexts::tr("Load"), Qt::CaseInsensitive) == 0)
        return;
    if (cam_tree->selectedItems().size() != 1)
        return;
    QTreeWidgetItem* item = cam_tree->currentItem();
    if (!item) {
        KX_LOG_ERROR() << "void CamExplore::doLoad()"
                       << "What? No selected item?!";
        return;
    }
    int row = -1;
    const FILE_INFO* entry = getFileInfo(item, row);
    if (!entry) {
        KX_LOG_ERROR() << "void CamExplore::doLoad()"
                       << "What? No file info for the selected item:" << item->text(1);
        return;
    }
    // Empty when the share has no local path or the file is not there; the explorer then stays
    // open.
    const QString path = buildSmbPath(entry, row);
    if (path.isEmpty()) {
        KX_LOG_DEBUG() << "void CamExplore::doLoad()"
                       << "Unable to build a full path to the selected item:" << entry->name;
        return;
    }
    CameraWindowHost* host = CameraWindowHost::instance();
    if (host)
        host->open_file(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    QDialog::reject();
}
