#include "KxUpdater.h"

#include "Logger.h"
#include "SourceText.h"
#include "UpdateAsker.h"
#include "UpdateRules.h"
#include "kxProgressDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>

namespace R = UPDATE_RULES;

namespace {

// What the reply of a package download may hold before it is read.
constexpr qint64 kUpdaterDownloadBufferBytes = 1024 * 1024;

QVariant updater_setting(const char* key, const QVariant& fallback = {})
{
    QSettings settings;
    settings.beginGroup(QLatin1StringView(R::GROUP));
    return settings.value(QLatin1StringView(key), fallback);
}

void updater_store(const char* key, const QVariant& value)
{
    QSettings settings;
    settings.beginGroup(QLatin1StringView(R::GROUP));
    settings.setValue(QLatin1StringView(key), value);
}

} // namespace

KxUpdater::KxUpdater(QObject* parent)
    : QObject(parent)
    , network(std::make_unique<QNetworkAccessManager>())
{
    progress_dialog = kxProgressDialog::CreateProgressDlg(tr("Updater Progress"), tr("Download Progress"),
        kxProgressDialog::BUTTON_CANCEL, QStringLiteral("KxUpdater::KxUpdater(QObject*)"));
    if (progress_dialog) {
        progress_dialog->setProgressRange(0, 1000);
        progress_dialog->showProgressBar(true);
        progress_dialog->hideDialog();
        connect(progress_dialog.get(), &kxProgressDialog::progressCancelled, this, &KxUpdater::cancelDownload);
    }
    QTimer::singleShot(10, this, &KxUpdater::delayedStartup);
}

KxUpdater::~KxUpdater()
{
    if (reply)
        disconnect(reply, nullptr, this, nullptr);
    discardDownload();
    // deletes a reply still running with it
    network.reset();
}

QDateTime KxUpdater::nextCheckTime(int frequency, const QDateTime& last)
{
    return R::next_check_time(frequency, last);
}

void KxUpdater::checkNow()
{
    QTimer::singleShot(0, this, &KxUpdater::timeForUpdate);
}

void KxUpdater::setAutoCheck(bool on)
{
    updater_store(R::KEY_AUTO_CHECK, on);
    if (on) {
        scheduleNextCheck();
    } else if (check_timer) {
        killTimer(check_timer);
        check_timer = 0;
    }
}

void KxUpdater::setUpdateFrequency(int frequency)
{
    updater_store(R::KEY_FREQUENCY, frequency);
    if (check_timer)
        scheduleNextCheck();
}

void KxUpdater::setUpdatePath(const QString& path)
{
    download_dir = path;
    updater_store(R::KEY_UPDATE_PATH, path);
}

QString KxUpdater::getUpdateFilePath(int which_update) const
{
    switch (which_update) {
    case R::KIND_APPLICATION:
        return R::package_file_path(download_dir, which_update, sv_version);
    case R::KIND_VARDO:
        return R::package_file_path(download_dir, which_update, vd_version);
    case R::KIND_QN:
        return R::package_file_path(download_dir, which_update, qn_version);
    default:
        return {};
    }
}

int KxUpdater::getError() const
{
    // a download the updater failed itself (a body short of its length, a file not kept) ended
    // without an error of the reply's own
    if (reply && download_error != 0)
        return download_error;
    return reply ? static_cast<int>(reply->error()) : own_error;
}

QString KxUpdater::getErrorString() const
{
    if (reply && download_error != 0)
        return tr("the download was incomplete");
    if (reply)
        return reply->errorString();
    switch (own_error) {
    case 0:
        return tr("No error");
    case 1:
        return tr("URL is invalid!");
    default:
        return tr("Memory allocation error!");
    }
}

void KxUpdater::delayedStartup()
{
    download_dir = updater_setting(R::KEY_UPDATE_PATH).toString();
    if (download_dir.isEmpty())
        download_dir = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    if (updater_setting(R::KEY_AUTO_CHECK, true).toBool())
        scheduleNextCheck();
}

void KxUpdater::scheduleNextCheck()
{
    int frequency = updater_setting(R::KEY_FREQUENCY, -1).toInt();
    QDateTime last = updater_setting(R::KEY_LAST_CHECK, QDateTime::currentDateTime()).toDateTime();
    if (frequency == -1) {
        frequency = 1;
        last = QDateTime::currentDateTime();
        updater_store(R::KEY_FREQUENCY, frequency);
        updater_store(R::KEY_LAST_CHECK, last);
    }
    const QDateTime next = nextCheckTime(frequency, last);
    if (check_timer) {
        killTimer(check_timer);
        check_timer = 0;
    }
    const qint64 ms = QDateTime::currentDateTime().msecsTo(next);
    if (ms < 1) {
        QTimer::singleShot(0, this, &KxUpdater::timeForUpdate);
        return;
    }
    check_timer = startTimer(std::chrono::milliseconds(R::clamp_timer_ms(ms)), Qt::CoarseTimer);
}

void KxUpdater::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == check_timer && check_timer != 0)
        scheduleNextCheck();
}

void KxUpdater::timeForUpdate()
{
    own_error = 0;
    updates_avail = 0;
    svUpdateCheck();
}

QString KxUpdater::baseUrl() const
{
    return R::base_url(updater_setting(R::KEY_SERVER_URL).toString());
}

bool KxUpdater::svUpdateCheck()
{
    const QUrl url(baseUrl() + R::latest_path(R::STATE_SV_LATEST));
    if (!url.isValid()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "URL is not valid:" << url.toString();
        own_error = 1;
        return false;
    }
    request_state = R::STATE_SV_LATEST;
    return startRequest(url);
}

bool KxUpdater::camUpdateCheck(int state)
{
    const QUrl url(baseUrl() + R::latest_path(state));
    if (!url.isValid()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "URL is not valid:" << url.toString();
        own_error = 1;
        return false;
    }
    request_state = state == R::STATE_QN_LATEST ? R::STATE_QN_LATEST : R::STATE_VD_LATEST;
    return startRequest(url);
}

bool KxUpdater::startRequest(const QUrl& url)
{
    if (reply) {
        // released, not aborted; its signals no longer reach this object
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
        reply = nullptr;
    }
    // A request that replaces a download ends that download: nothing of it is kept.
    if (download_file && request_state < R::STATE_SV_DOWNLOAD)
        discardDownload();
    refusal = {};
    download_error = 0;
    if (!network) {
        KX_LOG_WARN() << Q_FUNC_INFO << "NULL Network Access Manager!?";
        own_error = 2;
        return false;
    }
    QNetworkRequest request(url);
    // a server that stops sending ends the request instead of holding it for ever
    request.setTransferTimeout(transfer_timeout_ms);
    QNetworkReply* sent = network->get(request);
    if (!sent) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to get a netReply object!";
        own_error = 2;
        return false;
    }
    reply = sent;
    // A version file is one short line: the reply holds no more than one byte past the cap, so an
    // endless body is aborted at the cap instead of piling up.
    if (request_state < R::STATE_SV_DOWNLOAD)
        sent->setReadBufferSize(R::MAX_VERSION_REPLY_BYTES + 1);
    connect(sent, &QNetworkReply::metaDataChanged, this, &KxUpdater::httpHeaders);
    connect(sent, &QNetworkReply::finished, this, &KxUpdater::httpFinished);
    connect(sent, &QNetworkReply::readyRead, this, &KxUpdater::httpReadyRead);
    connect(sent, &QNetworkReply::downloadProgress, this, &KxUpdater::httpProgress);
    connect(sent, &QNetworkReply::errorOccurred, sent,
        [this](QNetworkReply::NetworkError code) { httpError(static_cast<int>(code)); }, Qt::DirectConnection);
    return true;
}

void KxUpdater::httpReadyRead()
{
    if (!reply) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Null netReply!?";
        return;
    }
    if (request_state < R::STATE_SV_DOWNLOAD) {
        if (reply->bytesAvailable() > R::MAX_VERSION_REPLY_BYTES)
            refuseReply(KX_LOG::userText([&] {
                return tr("The version reply from %1 is longer than %2 bytes.")
                    .arg(reply->url().toDisplayString())
                    .arg(R::MAX_VERSION_REPLY_BYTES);
            }));
        return;
    }
    if (!download_file || download_failed)
        return;
    // Straight from the reply into the file's queue; its writer thread does the disk work.
    if (download_file->writeFrom(*reply) < 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to write" << download_file->fileName() << ":"
                       << KX_LOG::errorName(download_file->error());
        download_failed = true;
        reply->abort();
    }
}

void KxUpdater::httpHeaders()
{
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // a redirection's own headers say nothing of the body that follows it
    if (status / 100 != 2)
        return;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 announced = length.isValid() ? length.toLongLong() : -1;
    const QString from = reply->url().toDisplayString();
    if (request_state < R::STATE_SV_DOWNLOAD) {
        if (announced > R::MAX_VERSION_REPLY_BYTES)
            refuseReply(KX_LOG::userText([&] {
                return tr("The version reply from %1 announces %2 bytes, more than %3.")
                    .arg(from)
                    .arg(announced)
                    .arg(R::MAX_VERSION_REPLY_BYTES);
            }));
        return;
    }
    if (!download_file || download_failed)
        return;
    // Headers again after body bytes were taken: the body starts over (a request sent again after
    // the server closed the connection). A package is never made of two attempts.
    if (const qint64 taken = download_file->figures().written; taken > 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The reply from" << from << "started over after" << taken
                       << "bytes of its body.";
        refuseReply(KX_LOG::userText([] { return tr("the download was incomplete"); }));
        return;
    }
    // The status itself is judged when the reply has ended; a body without a length, or one
    // larger than any package, is not taken at all.
    switch (R::package_refusal(status, announced)) {
    case R::PackageRefusal::NoLength:
        refuseReply(KX_LOG::userText([&] { return tr("The server announced no length for %1.").arg(from); }));
        break;
    case R::PackageRefusal::TooLarge:
        refuseReply(KX_LOG::userText([&] {
            return tr("The server announced %1 bytes for %2, more than the %3 a package may have.")
                .arg(announced)
                .arg(from)
                .arg(R::MAX_PACKAGE_BYTES);
        }));
        break;
    case R::PackageRefusal::None:
    case R::PackageRefusal::Status:
        break;
    }
}

void KxUpdater::refuseReply(const KX_LOG::UserText& why)
{
    KX_LOG_ERROR().noquote() << Q_FUNC_INFO << why.logged << "The request is aborted.";
    refusal = why;
    if (download_file)
        download_failed = true;
    if (reply && reply->isRunning())
        reply->abort();
}

void KxUpdater::httpProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (progress_dialog) {
        const int mille = R::per_mille(bytesReceived, bytesTotal);
        if (mille < 0) {
            progress_dialog->setProgressRange(0, 0);
        } else {
            progress_dialog->setProgressRange(0, 1000);
            progress_dialog->setProgressValue(mille);
        }
    }
    emit progress(bytesReceived, bytesTotal);
}

void KxUpdater::httpError(int err_value)
{
    // a reply this updater aborted says why; the reply itself only knows it was cancelled
    const QString text = !refusal.isEmpty() ? refusal.shown : reply ? reply->errorString() : QString();
    KX_LOG_ERROR() << Q_FUNC_INFO << "err_value:" << err_value << "Update error:"
                   << (!refusal.isEmpty() ? refusal.logged
                              : reply     ? KX_LOG::errorName(reply->error())
                                          : QString());
    if (progress_dialog)
        progress_dialog->hideDialog();
    emit status_message(tr("Update error: %1").arg(text), 5000);
    emit error(err_value);
}

void KxUpdater::discardDownload()
{
    if (progress_dialog)
        progress_dialog->hideDialog();
    if (!download_file)
        return;
    // without commit the temporary file is removed and the final name is left as it was
    last_figures = download_file->figures();
    download_file.reset();
}

int KxUpdater::finishDownload(QNetworkReply* done)
{
    if (!download_file)
        return static_cast<int>(QNetworkReply::ProtocolFailure);
    const QVariant length = done->header(QNetworkRequest::ContentLengthHeader);
    const qint64 announced = length.isValid() ? length.toLongLong() : -1;
    const int status = done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 written = download_file->figures().written;
    const bool whole = !download_failed
        && R::download_complete(static_cast<int>(done->error()), status, announced, written);
    if (!whole) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Incomplete download of" << download_file->fileName() << "status"
                      << status << "bytes" << written << "of" << announced << "; nothing is kept";
        discardDownload();
        // a body that ended without an error short of its length: the server closed the connection
        return announced >= 0 && written < announced ? static_cast<int>(QNetworkReply::RemoteHostClosedError)
                                                     : static_cast<int>(QNetworkReply::ProtocolFailure);
    }
    const bool committed = download_file->commit();
    if (!committed)
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to keep" << download_file->fileName() << ":"
                       << KX_LOG::errorName(download_file->error());
    last_figures = download_file->figures();
    download_file.reset();
    return committed ? 0 : static_cast<int>(QNetworkReply::ProtocolFailure);
}

void KxUpdater::httpFinished()
{
    QNetworkReply* done = reply;
    if (progress_dialog)
        progress_dialog->hideDialog();
    if (!done) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Null netReply!?";
        discardDownload();
        return;
    }
    if (done->error() != QNetworkReply::NoError) {
        discardDownload();
        KX_LOG_ERROR() << Q_FUNC_INFO << "Download failed:" << KX_LOG::errorName(done->error());
        emit finished(updates_avail);
        return;
    }
    switch (request_state) {
    case R::STATE_SV_DOWNLOAD:
    case R::STATE_VD_DOWNLOAD:
    case R::STATE_QN_DOWNLOAD: {
        const int kind = request_state == R::STATE_SV_DOWNLOAD ? R::KIND_APPLICATION
            : request_state == R::STATE_VD_DOWNLOAD            ? R::KIND_VARDO
                                                               : R::KIND_QN;
        if (const int code = finishDownload(done); code != 0) {
            // a short body or a file that could not be kept: a failed download
            download_error = code;
            emit status_message(tr("Update error: %1").arg(tr("the download was incomplete")), 5000);
            emit error(code);
            emit finished(updates_avail);
            return;
        }
        emit download_complete(kind);
        return;
    }
    default:
        processLatest(QString::fromUtf8(done->readAll()));
        return;
    }
}

void KxUpdater::processLatest(const QString& text)
{
    updater_store(R::KEY_LAST_CHECK, QDateTime::currentDateTime());
    const QVersionNumber version = R::parse_version_body(text.toUtf8());
    switch (request_state) {
    case R::STATE_SV_LATEST:
        if (!version.isNull()) {
            updater_store(R::KEY_SV_VERSION, version.toString());
            updates_avail |= R::KIND_APPLICATION;
            sv_version = version;
        }
        camUpdateCheck(R::STATE_VD_LATEST);
        break;
    case R::STATE_VD_LATEST:
        if (!version.isNull()) {
            updater_store(R::KEY_VD_VERSION, version.toString());
            updates_avail |= R::KIND_VARDO;
            vd_version = version;
        }
        camUpdateCheck(R::STATE_QN_LATEST);
        break;
    default:
        if (!version.isNull()) {
            updater_store(R::KEY_QN_VERSION, version.toString());
            updates_avail |= R::KIND_QN;
            qn_version = version;
        }
        emit finished(updates_avail);
        break;
    }
}

bool KxUpdater::UpdateDownload(int which_update)
{
    const int state = R::download_state(which_update);
    if (state < 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unknown update kind" << which_update;
        return false;
    }
    const QVersionNumber version = which_update == R::KIND_APPLICATION ? sv_version
        : which_update == R::KIND_VARDO                                ? vd_version
                                                                       : qn_version;
    const QUrl url(baseUrl() + R::package_path(which_update, version));
    if (!url.isValid()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "URL is not valid:" << url.toString();
        own_error = 1;
        return false;
    }
    // A download under way is replaced: nothing of it is kept.
    if (reply)
        disconnect(reply, nullptr, this, nullptr);
    discardDownload();
    const QString path = getUpdateFilePath(which_update);
    // A download folder that does not exist yet is made; one that cannot be made fails the open.
    if (!download_dir.isEmpty() && !QFileInfo(download_dir).isDir() && !QDir().mkpath(download_dir))
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to make the download folder" << download_dir;
    auto file = std::make_unique<DownloadFile>(path);
    // The default mode (the umask applies), never executable whatever a file of that name was.
    if (!file->open()) {
        own_error = 0;
        UpdateAsker::current().tell(nullptr, QMessageBox::Critical, tr("Error"),
            tr("Unable to save the file %1: %2.").arg(QDir::toNativeSeparators(path), file->errorString()));
        return false;
    }
    download_file = std::move(file);
    last_figures = {};
    download_failed = false;
    request_state = state;
    if (progress_dialog) {
        progress_dialog->setStatusText(tr("Downloading %1").arg(url.toDisplayString()));
        progress_dialog->setProgressRange(0, 1000);
        progress_dialog->setProgressValue(0);
        progress_dialog->showControlButtons(true);
        progress_dialog->showDialog();
    }
    if (!startRequest(url))
        return false;
    // The package is written as it comes: the reply holds at most this much of it, so that a disk
    // slower than the network holds the transfer back instead of the body piling up in memory.
    reply->setReadBufferSize(kUpdaterDownloadBufferBytes);
    return true;
}

void KxUpdater::cancelDownload()
{
    if (reply && reply->isRunning())
        reply->abort();
}

#include "moc_KxUpdater.cpp"
