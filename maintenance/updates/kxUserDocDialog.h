#pragma once

// "Download Camera Documentation": the operator ticks manuals, chooses a folder and downloads the
// ticked files one after another from the update server's documentation folder.
//
// One network access manager serves the dialog's whole life; each reply is released with
// deleteLater. A file is written to a temporary beside its final name and renamed only when it is
// complete (no error, HTTP 200, the announced length); otherwise the temporary goes and a file
// already lying under that name stays as it was. A reply is aborted at its headers unless it has
// HTTP status 200 and announces a length of at most UPDATE_RULES::MAX_PACKAGE_BYTES, and as soon
// as its body runs past that length, or when its headers come again after body bytes were taken
// (the body starting over). Every failure but a cancel is told to the operator in a box (also one
// without a reply to tell why), a body that ended without an error short of its length as the
// server closing the connection. GUI thread only.

#include "SourceText.h"
#include <QDialog>
#include <QNetworkReply>
#include <QPointer>
#include <QStringList>

#include <memory>

class kxProgressDialog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class QSaveFile;
class QUrl;

class kxUserDocDialog : public QDialog {
    Q_OBJECT

public:
    explicit kxUserDocDialog(QWidget* parent = nullptr);
    ~kxUserDocDialog() override;

    // For tests and pictures.
    QString statusText() const { return status_text; }
    QString documentsUrl() const { return documents_url; }
    bool busy() const { return !download_list.isEmpty(); }
    kxProgressDialog* progressDialog() const { return progress_dialog.get(); }

signals:
    void docDownloadFailed();
    void docDownloadFinished();
    void progress(qlonglong bytesReceived, qlonglong bytesTotal);

public slots:
    void doBrowse();
    void doDownloadEnable(bool checked);
    void doDownload();
    void doDocDownloadCanceled();
    void doDocDownloadFailed();
    void doDocDownloadFinished();
    void httpError(QNetworkReply::NetworkError errorCode);
    void httpHeaders();
    void httpFinished();
    void httpReadyRead();
    void httpProgress(qlonglong bytesReceived, qlonglong bytesTotal);

private:
    void buildForm();
    void startDocDownload(const QString& name);
    bool startHTTPDownload(const QUrl& url);
    void docDownloadCompleted(bool completedOk);
    void enableControls(bool enable);
    QList<QCheckBox*> boxes() const;
    void dropFile();
    // Fails the file in progress when no reply is there to say why: told as a network failure.
    void failWithoutReply();
    // Ends the reply: nothing of it is kept, and why (English, for the log and the status) and
    // code are what its failure reports.
    void refuseReply(QNetworkReply::NetworkError code, const QString& why);
    // Sets status_text and its English form.
    void setStatus(const KX_LOG::UserText& text);

    QStringList download_list;
    QString documents_url;
    QString dest_folder;
    QString status_text;
    QString status_log_text; // status_text in English, for the log
    int network_error = 0;
    QSaveFile* download_file = nullptr;
    qint64 download_written = 0;
    qint64 download_announced = -1;
    QString refusal;
    QNetworkReply::NetworkError refusal_code = QNetworkReply::NoError;
    std::unique_ptr<kxProgressDialog> progress_dialog;
    QNetworkAccessManager* network = nullptr;
    QPointer<QNetworkReply> reply;

    QCheckBox* chk_selvane = nullptr;
    QCheckBox* chk_px_camera = nullptr;
    QCheckBox* chk_px_quickstart = nullptr;
    QCheckBox* chk_jq_camera = nullptr;
    QCheckBox* chk_jq_quickstart = nullptr;
    QCheckBox* chk_wd_camera = nullptr;
    QCheckBox* chk_wd_quickstart = nullptr;
    QLabel* lbl_instruct = nullptr;
    QLabel* lbl_save_to = nullptr;
    QLineEdit* txt_path = nullptr;
    QPushButton* pb_browse = nullptr;
    QPushButton* pb_download = nullptr;
    QPushButton* pb_cancel = nullptr;
};
