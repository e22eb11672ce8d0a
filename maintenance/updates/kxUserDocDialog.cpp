/*
 * Shows a form of documentation tick boxes and fetches the ticked files one at a time into a
 * chosen folder. doDownload fills download_list, whose first entry is the file in progress; a list
 * that is not empty therefore means busy. For each entry startDocDownload opens a save file and
 * sends the request, then the reply's signals check the headers, write the body and commit.
 * Success and failure both come together in docDownloadCompleted, which takes the entry off the
 * list, drops an uncommitted file and starts the next one. These steps share reply, download_file,
 * refusal and network_error, which startDocDownload sets afresh or replaces for each file.
 */
#include "kxUserDocDialog.h"

#include "Logger.h"
#include "SourceText.h"
#include "UpdateAsker.h"
#include "UpdateRules.h"
#include "kxProgressDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace R = UPDATE_RULES;

namespace {

// Returns the pointer it was given, so that a widget or layout can be created, named and stored in
// one expression. W has to be a QObject type, because the name goes in through setObjectName.
template <typename W> W* doc_named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

// The most body data, 1 MiB, that a reply may buffer before httpReadyRead takes it;
// startHTTPDownload sets it on each reply.
constexpr qint64 kReadAheadBytes = 1024 * 1024;

// The error Qt reports at the end of a reply with this status (an error page), so that a reply
// refused at its headers tells the same; a protocol failure for a status that is no error.
QNetworkReply::NetworkError status_error(int http_status)
{
    // Only statuses with an error code of their own are listed; the ranges below take the rest.
    // For example 404 is answered here, 418 falls through to UnknownContentError and 502 to
    // UnknownServerError.
    switch (http_status) {
    case 400: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default: break;
    }
    // Strictly above 500 is enough, since the switch has already returned for 500 itself. This
    // test must come before the one for 400, which would otherwise take the server errors too.
    if (http_status > 500)
        return QNetworkReply::UnknownServerError;
    if (http_status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::ProtocolFailure;
}

} // namespace

// The form is built before the settings are read, because a remembered folder goes straight into
// txt_path, and boxes() is only usable once the check boxes exist. The progress dialog may be
// null, so each use of it is tested.
kxUserDocDialog::kxUserDocDialog(QWidget* parent)
    : QDialog(parent)
    , network(new QNetworkAccessManager(this))
{
    progress_dialog = kxProgressDialog::CreateProgressDlg(tr("Download Camera Documentation Progress"),
        tr("Download Progress"), kxProgressDialog::BUTTON_CANCEL,
        QStringLiteral("kxUserDocDialog::kxUserDocDialog(QWidget*)"));
    buildForm();

    QSettings settings;
    settings.beginGroup(QLatin1StringView(R::DOCS_GROUP));
    QString folder = settings.value(QStringLiteral("user_manual_path")).toString();
    const QString dest = settings.value(QStringLiteral("dest_path")).toString();
    QString server = settings.value(QStringLiteral("server_url")).toString();
    settings.endGroup();
    // A remembered folder is taken over only while it still exists; otherwise the path stays empty
    // and the operator has to browse before Download becomes available.
    if (!dest.isEmpty()) {
        if (QDir(dest).exists()) {
            txt_path->setText(dest);
            dest_folder = dest;
        } else {
            KX_LOG_DEBUG() << "The path in QSettings:" << dest << "doesn't exist and will be ignored.";
        }
    }
    if (server.isEmpty())
        server = QString::fromLatin1(R::BUILT_IN_SERVER);
    if (folder.isEmpty())
        folder = QString::fromLatin1(R::DOCS_DEFAULT_FOLDER);
    // Server, folder and later the file name are joined as plain text with no separator added, so
    // the settings values must bring their own slashes.
    documents_url = server + folder;
    // The file name here only completes the address for a syntax check; nothing is fetched. If the
    // check fails, the server is replaced by the built-in one but the configured folder is kept.
    if (!QUrl(documents_url + QStringLiteral("Selvane.pdf"), QUrl::TolerantMode).isValid()) {
        KX_LOG_DEBUG() << "The server_url in QSettings:" << documents_url
                       << " isn't being recognized as valid will be using:" << R::BUILT_IN_SERVER;
        documents_url = QString::fromLatin1(R::BUILT_IN_SERVER) + folder;
    }

    connect(pb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox* box : boxes())
        connect(box, &QCheckBox::clicked, this, &kxUserDocDialog::doDownloadEnable);
    connect(pb_browse, &QPushButton::clicked, this, &kxUserDocDialog::doBrowse);
    connect(pb_download, &QPushButton::clicked, this, &kxUserDocDialog::doDownload);
    // Both signals are handled by this same object in the same thread, so an emit runs
    // docDownloadCompleted before it returns. By then the members may already belong to the next
    // file, which is why the code that emits does nothing more with them afterwards.
    connect(this, &kxUserDocDialog::docDownloadFailed, this, &kxUserDocDialog::doDocDownloadFailed);
    connect(this, &kxUserDocDialog::docDownloadFinished, this, &kxUserDocDialog::doDocDownloadFinished);
    if (progress_dialog)
        connect(progress_dialog.get(), &kxProgressDialog::progressCancelled, this,
            &kxUserDocDialog::doDocDownloadCanceled);
    // No box is ticked yet, so everything starts disabled, even when a folder was restored above;
    // doDownloadEnable opens the controls at the first tick.
    pb_download->setEnabled(false);
    txt_path->setEnabled(false);
    pb_browse->setEnabled(false);
}

kxUserDocDialog::~kxUserDocDialog()
{
    // Cut off first, so that no signal from a reply still running reaches a slot while the dialog
    // is being taken apart.
    if (reply)
        disconnect(reply, nullptr, this, nullptr);
    // The save file has no parent and is held by a plain pointer, so it has to be deleted here.
    dropFile();
    kxProgressDialog::closeDialog(progress_dialog);
    // the network access manager is a child: it goes with the dialog and ends a running reply
}

// Creates the widgets and nests the layouts. Widgets and layouts are made without a parent and get
// one when they are added to a layout that belongs to the group box or the dialog, which then owns
// them.
void kxUserDocDialog::buildForm()
{
    setObjectName(QStringLiteral("kxUserDocDialog"));
    resize(426, 352);
    setWindowTitle(tr("Download Camera Documentation"));
    auto* group = doc_named(new QGroupBox(tr("Available Documentation")), "groupBox");
    chk_selvane = doc_named(new QCheckBox(tr("Selvane Manual")), "chk_selvane");
    chk_px_camera = doc_named(new QCheckBox(tr("PX Camera Manual")), "chk_px_camera");
    chk_px_quickstart = doc_named(new QCheckBox(tr("PX Quickstart Guide")), "chk_px_quickstart");
    chk_jq_camera = doc_named(new QCheckBox(tr("JQ Camera Manual")), "chk_jq_camera");
    chk_jq_quickstart = doc_named(new QCheckBox(tr("JQ Quickstart Guide")), "chk_jq_quickstart");
    chk_wd_camera = doc_named(new QCheckBox(tr("WD Camera Manual")), "chk_wd_camera");
    chk_wd_quickstart = doc_named(new QCheckBox(tr("WD Quickstart Guide")), "chk_wd_quickstart");
    auto* grid = doc_named(new QGridLayout, "gridLayout");
    int row = 0;
    // The boxes fill a single column in the order of boxes(); all seven must have been created
    // before this loop, or it would add null pointers.
    for (QCheckBox* box : boxes())
        grid->addWidget(box, row++, 0);
    lbl_instruct = doc_named(new QLabel(tr("<html><head/><body><p>Select the items you wish to<br>download and "
                                           "where you want<br>to save them.</p><p>Press the Download button to<br> "
                                           "retrieve selected documents.</p></body></html>")),
        "lbl_instruct");
    auto* instruct = doc_named(new QVBoxLayout, "verticalLayout");
    instruct->addWidget(lbl_instruct);
    instruct->addStretch();
    auto* side = doc_named(new QHBoxLayout, "horizontalLayout");
    side->addLayout(grid);
    side->addLayout(instruct);
    lbl_save_to = doc_named(new QLabel(tr("Save Documents To:")), "lbl_save_to");
    txt_path = doc_named(new QLineEdit, "txt_path");
    // The folder can only come from the settings or from doBrowse, never from typing.
    txt_path->setReadOnly(true);
    txt_path->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pb_browse = doc_named(new QPushButton(QStringLiteral("..")), "pb_browse");
    pb_browse->setMaximumWidth(20);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // open the folder chooser.
    pb_browse->setAutoDefault(false);
    auto* path_row = doc_named(new QHBoxLayout, "horizontalLayout_2");
    path_row->addWidget(txt_path);
    path_row->addWidget(pb_browse);
    auto* inside = doc_named(new QVBoxLayout(group), "verticalLayout_2");
    inside->addLayout(side);
    inside->addWidget(lbl_save_to);
    inside->addLayout(path_row);
    pb_download = doc_named(new QPushButton(tr("Download")), "pb_download");
    pb_cancel = doc_named(new QPushButton(tr("Exit")), "pb_cancel");
    auto* buttons = doc_named(new QHBoxLayout, "horizontalLayout_3");
    buttons->addWidget(pb_download);
    buttons->addWidget(pb_cancel);
    auto* column = doc_named(new QVBoxLayout(this), "verticalLayout_3");
    column->addWidget(group);
    column->addLayout(buttons);
}

// The order is significant: doDownload pairs each box with the entry of R::document_names() at the
// same index. A box added or moved here needs the same change in that list, otherwise a tick
// fetches the wrong document.
QList<QCheckBox*> kxUserDocDialog::boxes() const
{
    return { chk_selvane, chk_px_camera, chk_px_quickstart, chk_jq_camera, chk_jq_quickstart, chk_wd_camera,
        chk_wd_quickstart };
}

// Runs after each click on a box and after a folder is chosen. With one box ticked and no folder,
// browsing is enabled but Download is not; once doBrowse has filled in the path, the second call
// enables Download as well.
void kxUserDocDialog::doDownloadEnable(bool checked)
{
    bool any = false;
    for (QCheckBox* box : boxes())
        any = any || box->isChecked();
    // checked alone cannot decide: unticking one of two ticked boxes passes false, yet any is
    // still true and the controls stay enabled.
    if (!checked && !any) {
        pb_download->setEnabled(false);
        txt_path->setEnabled(false);
        pb_browse->setEnabled(false);
        return;
    }
    txt_path->setEnabled(true);
    pb_browse->setEnabled(true);
    pb_download->setEnabled(!txt_path->text().isEmpty());
}

void kxUserDocDialog::doBrowse()
{
    const QString chosen = UpdateAsker::current().folder(this, tr("Select A Directory To Save Documents To"),
        txt_path->text());
    // An empty answer means no folder was chosen, and the previous path is left as it was.
    if (chosen.isEmpty())
        return;
    dest_folder = QDir::toNativeSeparators(chosen);
    txt_path->setText(dest_folder);
    txt_path->setToolTip(tr("Full Path: ") + dest_folder);
    // Passing false leaves the decision to the boxes themselves, since no box was clicked here.
    doDownloadEnable(false);
}

void kxUserDocDialog::doDownload()
{
    // Entries leave the list only as their files end, so a second start during a run would mix two
    // batches.
    if (!download_list.isEmpty()) {
        KX_LOG_DEBUG() << "The download_list is not empty, we are already downloading!";
        return;
    }
    // The test for an empty text is needed besides exists(), because QDir takes an empty path as
    // the current directory, which does exist.
    if (!QDir(txt_path->text()).exists() || txt_path->text().isEmpty()) {
        KX_LOG_DEBUG() << "The download path:" << txt_path->text() << "cannot be verified.";
        return;
    }
    {
        // The inner scope ends the settings object, and with it the write of the folder, before
        // any download begins.
        QSettings settings;
        settings.beginGroup(QLatin1StringView(R::DOCS_GROUP));
        settings.setValue(QStringLiteral("dest_path"), txt_path->text());
    }
    const QStringList names = R::document_names();
    const QList<QCheckBox*> all = boxes();
    // Index i links the box to its file name, so document_names() must hold at least as many
    // entries as boxes().
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i)->isChecked())
            download_list.append(names.at(i));
    enableControls(false);
    setStatus({});
    // Only the first file is started here; docDownloadCompleted starts each following one.
    if (!download_list.isEmpty())
        startDocDownload(download_list.first());
}

// Exit is left out on purpose of this switch's use during a run: it stays usable while the boxes,
// browsing and Download are locked.
void kxUserDocDialog::enableControls(bool enable)
{
    for (QCheckBox* box : boxes())
        box->setEnabled(enable);
    pb_browse->setEnabled(enable);
    pb_download->setEnabled(enable);
}

void kxUserDocDialog::startDocDownload(const QString& name)
{
    // Zero means that no network failure is known. The two local failures, opening and committing
    // the file, leave it at zero and show their own box, so docDownloadCompleted does not show a
    // second one.
    network_error = 0;
    refusal.clear();
    refusal_code = QNetworkReply::NoError;
    download_announced = -1;
    const QUrl url(documents_url + name);
    dest_folder = txt_path->text();
    // The file name is appended directly, so "/home/docs" has to become "/home/docs/" first.
    if (!dest_folder.endsWith(QLatin1Char('/')))
        dest_folder += QLatin1Char('/');
    const QString path = dest_folder + name;
    dropFile();
    auto file = std::make_unique<QSaveFile>(path);
    // On failure the local pointer still owns the file and frees it on return. The emit may start
    // the next file from inside this call; such nesting is bounded, because each level has taken
    // one entry off the list.
    if (!file->open(QIODevice::WriteOnly)) {
        setStatus(KX_LOG::userText([&]() -> QString { return tr("Unable to open %1.").arg(path); }));
        UpdateAsker::current().tell(nullptr, QMessageBox::Information, tr("Error"),
            tr("Unable to save the file %1: %2.").arg(QDir::toNativeSeparators(path), file->errorString()));
        emit docDownloadFailed();
        return;
    }
    // The save file has the default mode (the umask applies) or the mode of the file it replaces;
    // a document is never executable.
    constexpr QFileDevice::Permissions execute
        = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (file->permissions() & execute)
        file->setPermissions(file->permissions() & ~execute);
    // Ownership passes to the member; from here either dropFile or a successful httpFinished
    // deletes the file.
    download_file = file.release();
    download_written = 0;
    if (progress_dialog) {
        progress_dialog->setStatusText(tr("Downloading %1").arg(name));
        // The range is in thousandths, matching the per mille value that httpProgress sets.
        progress_dialog->setProgressRange(0, 1000);
        progress_dialog->setProgressValue(0);
        progress_dialog->showControlButtons(true);
        progress_dialog->showDialog();
    }
    if (!startHTTPDownload(url)) {
        setStatus(KX_LOG::userText([&]() -> QString { return tr("startHTTPDownload failure for %1.").arg(path); }));
        failWithoutReply();
    }
}

bool kxUserDocDialog::startHTTPDownload(const QUrl& url)
{
    // The previous reply is released only now, and with deleteLater, because this call may be
    // running inside one of that reply's own signals.
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
        reply = nullptr;
    }
    QNetworkReply* sent = network->get(QNetworkRequest(url));
    if (!sent) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to get a netReply object!";
        return false;
    }
    reply = sent;
    // The reply holds no more than this ahead of what has gone to the file: a body is not read
    // far past the moment it is refused.
    sent->setReadBufferSize(kReadAheadBytes);
    connect(sent, &QNetworkReply::metaDataChanged, this, &kxUserDocDialog::httpHeaders);
    connect(sent, &QNetworkReply::finished, this, &kxUserDocDialog::httpFinished);
    connect(sent, &QNetworkReply::readyRead, this, &kxUserDocDialog::httpReadyRead);
    connect(sent, &QNetworkReply::downloadProgress, this, &kxUserDocDialog::httpProgress);
    connect(sent, &QNetworkReply::errorOccurred, this, &kxUserDocDialog::httpError);
    return true;
}

void kxUserDocDialog::httpReadyRead()
{
    if (!reply) {
        setStatus(KX_LOG::userText([]() -> QString { return tr("httpReadyRead uncovered a null netReply."); }));
        failWithoutReply();
        return;
    }
    // After a refusal the file is gone and whatever else arrives is ignored.
    if (!download_file || !refusal.isEmpty())
        return;
    const QByteArray piece = reply->readAll();
    // Compared before writing, so no surplus byte reaches the file. With 1000 bytes announced and
    // 900 written, a piece of 150 exceeds the remaining 100 and the reply is refused; a piece of
    // exactly 100 passes. An announced length of -1 means unknown and skips the test.
    if (download_announced >= 0 && piece.size() > download_announced - download_written) {
        refuseReply(QNetworkReply::ProtocolFailure,
            QStringLiteral("the body runs past the %1 bytes the server announced").arg(download_announced));
        return;
    }
    // A short write counts as a failure too. No refusal is set, so the abort reaches httpError
    // with Qt's own cancel code, and docDownloadCompleted drops the partial file.
    if (download_file->write(piece) != piece.size()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to write" << download_file->fileName();
        reply->abort();
        return;
    }
    download_written += piece.size();
}

void kxUserDocDialog::httpHeaders()
{
    if (!reply || !download_file || !refusal.isEmpty())
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // a redirection's own headers say nothing of the body that follows it
    if (status / 100 == 3)
        return;
    // Headers again after body bytes were taken: the body starts over (a request sent again after
    // the server closed the connection). A file is never made of two attempts.
    if (download_written > 0) {
        refuseReply(QNetworkReply::RemoteHostClosedError,
            QStringLiteral("the reply started over after %1 bytes of its body").arg(download_written));
        return;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // -1 stands for a missing length and is kept apart from 0, which is an announced empty body.
    download_announced = length.isValid() ? length.toLongLong() : -1;
    // A manual is taken only whole, from a reply that says how long it is; no larger than a package.
    const R::PackageRefusal why = R::package_refusal(status, download_announced);
    if (why == R::PackageRefusal::None)
        return;
    // A bad status keeps its own meaning, so 404 is reported as ContentNotFoundError; a refusal
    // over the length has no such code and becomes ProtocolFailure.
    refuseReply(why == R::PackageRefusal::Status ? status_error(status) : QNetworkReply::ProtocolFailure,
        R::package_refusal_text(why, status, download_announced));
}

void kxUserDocDialog::setStatus(const KX_LOG::UserText& text)
{
    status_text = text.shown;
    status_log_text = text.logged;
}

void kxUserDocDialog::refuseReply(QNetworkReply::NetworkError code, const QString& why)
{
    KX_LOG_ERROR().noquote() << Q_FUNC_INFO << why << "The request is aborted.";
    // The reason and code must be stored before the abort, which emits errorOccurred at once;
    // httpError reads them to tell a refusal from an ordinary error.
    refusal = why;
    refusal_code = code;
    dropFile();
    if (reply && reply->isRunning()) {
        // the abort reports the failure (httpError), which may already start the next file
        reply->abort();
        return;
    }
    // Reached when the reply has already ended or is gone: an abort would report nothing, so the
    // failure is set and emitted here.
    setStatus(KX_LOG::userText([&]() -> QString { return tr("Download failed: %1.").arg(refusal); }));
    network_error = static_cast<int>(refusal_code);
    emit docDownloadFailed();
}

void kxUserDocDialog::httpProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (progress_dialog) {
        const int mille = R::per_mille(bytesReceived, bytesTotal);
        // A negative value means no share can be worked out; a range from 0 to 0 is Qt's
        // convention for a busy bar. The other branch sets the full range again, since an earlier
        // call may have removed it.
        if (mille < 0) {
            progress_dialog->setProgressRange(0, 0);
        } else {
            progress_dialog->setProgressRange(0, 1000);
            progress_dialog->setProgressValue(mille);
        }
    }
    emit progress(bytesReceived, bytesTotal);
}

void kxUserDocDialog::httpError(QNetworkReply::NetworkError errorCode)
{
    if (!refusal.isEmpty()) {
        // a reply this dialog aborted: the reply itself only knows it was cancelled
        setStatus(KX_LOG::userText([&]() -> QString { return tr("Download failed: %1.").arg(refusal); }));
        network_error = static_cast<int>(refusal_code);
    } else {
        setStatus(KX_LOG::userText(
            [&]() -> QString { return R::document_error_text(static_cast<int>(errorCode), documents_url); }));
        network_error = static_cast<int>(errorCode);
    }
    KX_LOG_WARN() << Q_FUNC_INFO << status_log_text;
    // The completion that runs inside this emit disconnects the reply, so its later finished
    // signal does not reach httpFinished and the file is not counted twice.
    emit docDownloadFailed();
}

void kxUserDocDialog::httpFinished()
{
    if (!reply) {
        setStatus(KX_LOG::userText([]() -> QString { return tr("httpFinished has null netReply."); }));
        failWithoutReply();
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        setStatus(KX_LOG::userText([&]() -> QString { return tr("Download failed: %1.").arg(reply->errorString()); }));
        network_error = static_cast<int>(reply->error());
        emit docDownloadFailed();
        return;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 announced = length.isValid() ? length.toLongLong() : -1;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The end of a reply without an error is not enough: the status, the announced length and the
    // bytes written are judged together, and a file already dropped counts as failed.
    if (!download_file || !R::download_complete(0, status, announced, download_written)) {
        // A reply may end without an error short of its announced length (the server closed the
        // connection before the whole body came): a failure like any other, told to the operator.
        if (announced >= 0 && download_written < announced) {
            // For example 5000 bytes announced and 3200 written. The code is positive, so
            // docDownloadCompleted shows the box.
            network_error = static_cast<int>(QNetworkReply::RemoteHostClosedError);
            setStatus(KX_LOG::userText([&]() -> QString { return R::document_error_text(network_error, documents_url); }));
        } else {
            network_error = static_cast<int>(QNetworkReply::ProtocolFailure);
            setStatus(KX_LOG::userText([]() -> QString { return tr("Download failed: %1.").arg(tr("incomplete file")); }));
        }
        KX_LOG_WARN() << Q_FUNC_INFO << "HTTP status" << status << "bytes" << download_written << "of" << announced
                      << "; nothing is kept";
        emit docDownloadFailed();
        return;
    }
    // Only this step puts the document under its final name. If it fails, download_file is kept
    // until the emit below, because its error text is still needed for the message.
    if (!download_file->commit()) {
        // the body came whole but cannot be kept: told as the file that cannot be opened is
        const QString path = download_file->fileName();
        setStatus(KX_LOG::userText([&]() -> QString {
            return tr("Unable to save the file %1: %2.")
                .arg(QDir::toNativeSeparators(path), download_file->errorString());
        }));
        KX_LOG_ERROR() << Q_FUNC_INFO << status_log_text;
        UpdateAsker::current().tell(nullptr, QMessageBox::Information, tr("Error"), status_text);
        emit docDownloadFailed();
        return;
    }
    // Cleared before the emit, so that dropFile in docDownloadCompleted finds nothing to cancel.
    delete download_file;
    download_file = nullptr;
    setStatus(KX_LOG::userText([]() -> QString { return tr("Download successful."); }));
    emit docDownloadFinished();
}

void kxUserDocDialog::failWithoutReply()
{
    // No reply to tell what went wrong: a failure of the network layer like any other, told to
    // the operator with the file's name (the status text goes to the log).
    KX_LOG_WARN() << Q_FUNC_INFO << status_log_text;
    // Any value above zero makes docDownloadCompleted show its box.
    network_error = static_cast<int>(QNetworkReply::UnknownNetworkError);
    emit docDownloadFailed();
}

void kxUserDocDialog::doDocDownloadFinished()
{
    docDownloadCompleted(true);
}

void kxUserDocDialog::doDocDownloadFailed()
{
    docDownloadCompleted(false);
}

void kxUserDocDialog::doDocDownloadCanceled()
{
    // A negative code keeps the network error box away, since the operator caused this end. Only
    // the current file is cancelled: docDownloadCompleted goes on with the next entry in the list.
    network_error = -1;
    setStatus(KX_LOG::userText([]() -> QString { return tr("Download cancelled by the user."); }));
    docDownloadCompleted(false);
}

// Can be called at any time and repeatedly; without an open file it does nothing. Cancelling
// before the delete discards the temporary and leaves a document already under the final name
// untouched.
void kxUserDocDialog::dropFile()
{
    if (!download_file)
        return;
    download_file->cancelWriting();
    delete download_file;
    download_file = nullptr;
}

// The single end point for each file, whether it succeeded, failed or was cancelled. The reply is
// disconnected first, so that neither the abort below nor a late signal can end the same file
// again.
void kxUserDocDialog::docDownloadCompleted(bool completedOk)
{
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        // a file cancelled before its reply ended does not go on in the background (a reply that
        // reported an error ends by itself)
        if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
            reply->abort();
    }
    // With no file in progress there is nothing to finish, for instance when a cancel comes after
    // the last file has ended.
    if (download_list.isEmpty())
        return;
    const QString name = download_list.takeFirst();
    if (progress_dialog)
        progress_dialog->hideDialog();
    dropFile();
    KX_LOG_INFO() << Q_FUNC_INFO << name << status_log_text;
    // Zero (a local failure already told) and -1 (a cancel) are both left out. The number shown is
    // Qt's NetworkError value and not the HTTP status: a 404 appears as 203.
    if (!completedOk && network_error > 0) {
        KX_LOG_WARN() << name << "Http error_no:" << network_error << "download status:" << status_log_text
                      << "completedOk:"
                      << "false";
        UpdateAsker::current().tell(this, QMessageBox::Warning, tr("Unable to Download Document"),
            tr("A network error has occurred.\nUnable to download: %1\n\nHttp Error Code:%2\nCheck the log for "
               "additional information.")
                .arg(name)
                .arg(network_error));
    }
    // A failed file does not stop the batch. The controls come back only when the last entry has
    // been dealt with.
    if (!download_list.isEmpty())
        startDocDownload(download_list.first());
    else
        enableControls(true);
}

#include "moc_kxUserDocDialog.cpp"
