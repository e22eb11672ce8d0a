#pragma once

// The update checker and downloader: asks the update server which versions of the application
// installer and the two camera packages it offers (a fixed chain of three version files), on the
// operator's schedule or at once, and downloads a chosen package into the download folder.
//
// A version reply is read up to UPDATE_RULES::MAX_VERSION_REPLY_BYTES and aborted past it (at its
// headers when it announces more). A package whose reply announces no length, or more than
// UPDATE_RULES::MAX_PACKAGE_BYTES, is aborted at its headers, and so is a package reply whose
// headers come again after body bytes were taken (its body started over). A download is kept only
// as a complete file: it is written to a temporary file beside its final name and renamed only when
// the reply ended without an error, with HTTP status 200 and exactly the announced length, and
// after its data reached the disk (DownloadFile: the disk work runs on a writer thread of its own
// while the body streams). On an error, a cancel, a short body or a request that replaces it, the
// temporary goes and what lay under the final name stays; getError() then gives the code the
// failure was reported with (error()), also when the reply itself ended without one.
//
// https servers are verified with Qt's default certificate checks; nothing is ever ignored.
// Nothing downloaded is started by this class. GUI thread only.

#include "DownloadFile.h"
#include "SourceText.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVersionNumber>

#include <memory>

class kxProgressDialog;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

class KxUpdater : public QObject {
    Q_OBJECT

public:
    explicit KxUpdater(QObject* parent = nullptr);
    ~KxUpdater() override;

    void checkNow();
    void setAutoCheck(bool on);
    void setUpdateFrequency(int frequency);
    QString getUpdatePath() const { return download_dir; }
    void setUpdatePath(const QString& path);
    int getUpdatesAvailable() const { return updates_avail; }
    QVersionNumber getSVUpdateVersion() const { return sv_version; }
    QVersionNumber getCamVDUpdateVersion() const { return vd_version; }
    QVersionNumber getCamQNUpdateVersion() const { return qn_version; }
    QString getUpdateFilePath(int which_update) const;
    bool UpdateDownload(int which_update);
    int getError() const;
    QString getErrorString() const;
    static QDateTime nextCheckTime(int frequency, const QDateTime& last);

    // For tests and the pictures: the running check timer (0 when none), the progress dialog and
    // whether a download is being written.
    int checkTimerId() const { return check_timer; }
    kxProgressDialog* progressDialog() const { return progress_dialog.get(); }
    bool downloading() const { return download_file != nullptr; }
    // What the last package download cost at the disk (kept until the next download starts).
    const DownloadFile::Figures& lastDownloadFigures() const { return last_figures; }
    // How long a request may go without data before it fails (tests shorten it).
    void setTransferTimeout(int ms) { transfer_timeout_ms = ms; }
    // The network access manager every request goes through (tests give it a stand-in cache).
    QNetworkAccessManager* networkAccess() const { return network.get(); }

signals:
    void finished(int updates_avail);
    void download_complete(int which_update);
    void error(int err_value);
    void progress(qlonglong bytesReceived, qlonglong bytesTotal);
    // A text for the main window's status bar, shown for timeout_ms.
    void status_message(const QString& text, int timeout_ms);

public slots:
    void cancelDownload();
    void delayedStartup();
    void timeForUpdate();
    void httpReadyRead();
    void httpHeaders();
    void httpFinished();
    void httpProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void httpError(int err_value);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool svUpdateCheck();
    bool camUpdateCheck(int state);
    void processLatest(const QString& text);
    bool startRequest(const QUrl& url);
    void scheduleNextCheck();
    QString baseUrl() const;
    // Aborts the current reply for a reason of this updater's own (logged, and shown instead of
    // the reply's "cancelled").
    void refuseReply(const KX_LOG::UserText& why);
    // Ends the download under way without keeping anything: the temporary goes.
    void discardDownload();
    // Ends the download: renamed to its final name when complete (0); otherwise the error it is
    // reported with: RemoteHostClosedError for a body short of its length, ProtocolFailure else.
    int finishDownload(QNetworkReply* reply);

    std::unique_ptr<QNetworkAccessManager> network;
    QPointer<QNetworkReply> reply;
    int own_error = 0;
    int request_state = 0;
    int check_timer = 0;
    int updates_avail = 0;
    QString download_dir;
    std::unique_ptr<kxProgressDialog> progress_dialog;
    std::unique_ptr<DownloadFile> download_file;
    bool download_failed = false;
    KX_LOG::UserText refusal; // why this updater aborted the reply
    // the error a download that ended without a network error was failed with (finishDownload); 0
    // while none
    int download_error = 0;
    int transfer_timeout_ms = 30000;
    DownloadFile::Figures last_figures;
    QVersionNumber sv_version;
    QVersionNumber qn_version;
    QVersionNumber vd_version;
};
