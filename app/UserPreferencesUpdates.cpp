// The preferences' Updates page: the schedule of the automatic check, a check on demand, the
// packages the last check found, and their downloads one after the other into the download
// folder. After a download the page offers the next step; nothing downloaded is started on this
// system, so that step says where the file lies.

#include "UserPreferences.h"

#include "CamUpdateDlg.h"
#include "CameraWindowHost.h"
#include "KxUpdater.h"
#include "Logger.h"
#include "MainWindow.h"
#include "SourceText.h"
#include "UpdateAsker.h"
#include "UpdateRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>

namespace R = UPDATE_RULES;

void UserPreferences::initUpdatePage()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    updater = host ? host->updater() : nullptr;

    QSettings settings;
    settings.beginGroup(QLatin1StringView(R::GROUP));
    automatic_group->setChecked(settings.value(QLatin1StringView(R::KEY_AUTO_CHECK), true).toBool());
    const int interval = settings.value(QLatin1StringView(R::KEY_FREQUENCY), 0).toInt();
    const QDateTime last = settings.value(QLatin1StringView(R::KEY_LAST_CHECK)).toDateTime();
    server_text = settings.value(QLatin1StringView(R::KEY_SERVER_URL)).toString();
    settings.endGroup();

    showAvailableUpdates();
    cb_check_interval->setCurrentIndex((interval >= 0 && interval <= 2) ? interval : 0);
    last_check->setText(last.isValid() ? last.toString(Qt::TextDate) : QString());
    const QDateTime next = last.isValid() ? KxUpdater::nextCheckTime(cb_check_interval->currentIndex(), last)
                                          : QDateTime();
    check_date->setText(next.isValid() ? next.toString(Qt::TextDate) : QString());
    lbl_checking->setText(server_text.isEmpty() ? tr("Waiting...") : tr("Waiting...[%1]").arg(server_text));
    pb_check->setEnabled(updater != nullptr);
    pb_download->setEnabled(false);
    download_path->setText(updater ? QDir::toNativeSeparators(updater->getUpdatePath()) : QString());

    connect(cb_check_interval, &QComboBox::currentIndexChanged, this, &UserPreferences::checkTimeChanged);
    connect(pb_check, &QPushButton::clicked, this, &UserPreferences::doCheck);
    connect(pb_download, &QPushButton::clicked, this, &UserPreferences::doDownloadPackage);
    connect(chk_vardo, &QCheckBox::clicked, this, &UserPreferences::doSelectPackage);
    connect(chk_tolvar, &QCheckBox::clicked, this, &UserPreferences::doSelectPackage);
    connect(chk_selvane, &QCheckBox::clicked, this, &UserPreferences::doSelectPackage);
    connect(download_browse, &QPushButton::clicked, this, &UserPreferences::doBrowseDownloadPath);
    connect(download_path, &QLineEdit::editingFinished, this, &UserPreferences::takeDownloadPath);
}

int UserPreferences::offeredUpdates() const
{
    if (!updater)
        return 0;
    int flags = updater->getUpdatesAvailable();
    // An application version that is not newer than this program is no update: never offered.
    if (QVersionNumber::compare(updater->getSVUpdateVersion(), MainWindow::application_version()) <= 0)
        flags &= ~R::KIND_APPLICATION;
    return flags;
}

void UserPreferences::showAvailableUpdates()
{
    const int flags = offeredUpdates();
    grp_download->setEnabled(flags != 0);
    grp_download->show();
    // The last check's offers replace the earlier ones: a tick stays only on a package that is
    // still offered in the version it was given for.
    const auto offer = [](QCheckBox* box, QVersionNumber& shown, bool offered, const QVersionNumber& version,
                           const QString& found, const QString& none) {
        if (!offered || version != shown)
            box->setChecked(false);
        shown = offered ? version : QVersionNumber();
        box->setEnabled(offered);
        box->setText(offered ? found : none);
    };
    const QVersionNumber sv = updater ? updater->getSVUpdateVersion() : QVersionNumber();
    const QVersionNumber vd = updater ? updater->getCamVDUpdateVersion() : QVersionNumber();
    offer(chk_selvane, shown_sv_version, (flags & R::KIND_APPLICATION) && !MainWindow::is_local_mode(), sv,
        tr("Selvane: Rev%1").arg(sv.toString()), tr("Selvane: None available"));
    offer(chk_vardo, shown_vd_version, (flags & R::KIND_VARDO) != 0, vd, tr("JQ/WD: Rev%1").arg(vd.toString()),
        tr("JQ/WD: None available"));
    // The newer generation's package is listed, never downloaded from here.
    if (flags & R::KIND_QN)
        chk_tolvar->setText(tr("PX: Rev%1").arg(updater->getCamQNUpdateVersion().toString()));
    else
        chk_tolvar->setText(tr("PX: None available"));
    chk_tolvar->setEnabled(false);
    chk_tolvar->setChecked(false);
    pb_download->setEnabled(chk_selvane->isChecked() || chk_vardo->isChecked());
}

void UserPreferences::checkTimeChanged(int index)
{
    const QDateTime last = QDateTime::fromString(last_check->text(), Qt::TextDate);
    const QDateTime next = last.isValid() ? KxUpdater::nextCheckTime(index, last) : QDateTime();
    check_date->setText(next.isValid() ? next.toString(Qt::TextDate) : QString());
}

void UserPreferences::doCheck()
{
    if (!updater)
        return;
    pb_check->setEnabled(false);
    lbl_checking->setText(
        server_text.isEmpty() ? tr("Check in progress...") : tr("Check in progress...[%1]").arg(server_text));
    grp_download->setEnabled(false);
    connect(updater, &KxUpdater::error, this, &UserPreferences::updateError, Qt::UniqueConnection);
    connect(updater, &KxUpdater::finished, this, &UserPreferences::updateFinished, Qt::UniqueConnection);
    updater->checkNow();
}

void UserPreferences::updateError(int err_value)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "err_value:" << err_value
                   << QStringLiteral("(%1)").arg(updater
                              ? KX_LOG::sourceText([&]() -> QString { return updater->getErrorString(); })
                              : QString());
    lbl_checking->setText(tr("Update check failed [err=%1]").arg(err_value));
}

void UserPreferences::updateFinished(int updates_avail)
{
    if (updater) {
        disconnect(updater, &KxUpdater::error, this, &UserPreferences::updateError);
        disconnect(updater, &KxUpdater::finished, this, &UserPreferences::updateFinished);
    }
    pb_check->setEnabled(true);
    pb_check->setFocus();
    // the updater stores the time of every answered version query: the page shows it
    QSettings settings;
    settings.beginGroup(QLatin1StringView(R::GROUP));
    const QDateTime last = settings.value(QLatin1StringView(R::KEY_LAST_CHECK)).toDateTime();
    if (last.isValid()) {
        last_check->setText(last.toString(Qt::TextDate));
        checkTimeChanged(cb_check_interval->currentIndex());
    }
    if (!updater || updater->getError() != 0)
        return;
    Q_UNUSED(updates_avail);
    // what is offered is judged on the updater's versions: an older application is no update
    showAvailableUpdates();
    if (offeredUpdates() != 0) {
        lbl_checking->setText(
            server_text.isEmpty() ? tr("Check complete...") : tr("Check complete...[%1]").arg(server_text));
    } else {
        grp_download->hide();
        lbl_checking->setText(
            server_text.isEmpty() ? tr("No updates available") : tr("No updates available[%1]").arg(server_text));
    }
}

void UserPreferences::doSelectPackage()
{
    const bool any = chk_vardo->isChecked() || chk_tolvar->isChecked() || chk_selvane->isChecked();
    pb_download->setEnabled(any);
    if (any)
        pb_download->setFocus();
}

void UserPreferences::doBrowseDownloadPath()
{
    const QString chosen = UpdateAsker::current().folder(this, tr("Select a Directory to save the update package"),
        updater ? updater->getUpdatePath() : QString());
    if (chosen.isEmpty())
        return;
    download_path->setText(QDir::toNativeSeparators(chosen));
    if (updater)
        updater->setUpdatePath(chosen);
}

void UserPreferences::takeDownloadPath()
{
    const QString typed = QDir::cleanPath(QDir::fromNativeSeparators(download_path->text().trimmed()));
    // an empty field is refused when a download starts; it never replaces the folder
    if (!updater || typed.isEmpty() || typed == updater->getUpdatePath())
        return;
    updater->setUpdatePath(typed);
}

bool UserPreferences::startDownload(int which_update)
{
    current_download = which_update;
    if (updater->UpdateDownload(which_update))
        return true;
    // Not started (the updater has said why): the same end as a download that failed, as the
    // updater reports a package file that could not be kept.
    downloadError(static_cast<int>(QNetworkReply::ProtocolFailure));
    return false;
}

void UserPreferences::doDownloadPackage()
{
    pending_downloads.clear();
    if (download_path->text().isEmpty()) {
        download_path->setFocus();
        UpdateAsker::current().tell(nullptr, QMessageBox::Information, tr("Required Parameter Missing"),
            tr("Where do you want to save the package to?"));
        return;
    }
    if (!updater)
        return;
    // The folder typed by hand is the one used, and the ticks follow what the updater offers now:
    // a check run since the page was shown may have taken a package away.
    takeDownloadPath();
    showAvailableUpdates();
    const std::pair<QCheckBox*, int> packages[] = { { chk_selvane, R::KIND_APPLICATION }, { chk_vardo, R::KIND_VARDO },
        { chk_tolvar, R::KIND_QN } };
    for (const auto& [box, bit] : packages) {
        if (!box->isChecked())
            continue;
        const QString file = updater->getUpdateFilePath(bit);
        if (QFileInfo::exists(file)) {
            const QMessageBox::StandardButton answer = UpdateAsker::current().ask(this, QMessageBox::Question,
                tr("Overwrite Existing File"), tr("There already exists a file called %1. Overwrite?").arg(file),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer == QMessageBox::No) {
                pending_downloads.clear();
                return;
            }
            // The existing file stays until the new one is complete and takes its place.
        }
        pending_downloads.append(bit);
    }
    if (pending_downloads.isEmpty())
        return;
    connect(updater, &KxUpdater::download_complete, this, &UserPreferences::downloadNext, Qt::UniqueConnection);
    connect(updater, &KxUpdater::error, this, &UserPreferences::downloadError, Qt::UniqueConnection);
    startDownload(pending_downloads.takeFirst());
}

void UserPreferences::downloadError(int err_value)
{
    if (!updater || current_download == 0)
        return;
    const QString file = QFileInfo(updater->getUpdateFilePath(current_download)).fileName();
    KX_LOG_DEBUG() << Q_FUNC_INFO << "err_value:" << err_value << file;
    lbl_checking->setText(tr("Download of %1 failed [err=%2]").arg(file).arg(err_value));
    // the packages after it are not started; the next Download starts afresh
    current_download = 0;
    pending_downloads.clear();
    disconnect(updater, &KxUpdater::download_complete, this, &UserPreferences::downloadNext);
    disconnect(updater, &KxUpdater::error, this, &UserPreferences::downloadError);
}

void UserPreferences::downloadNext(int which_update)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "which_update:" << which_update;
    switch (which_update) {
    case R::KIND_VARDO:
        chk_vardo->setChecked(false);
        if (UpdateAsker::current().ask(this, QMessageBox::Question, tr("WK/JQ Update"),
                tr("Would you like to build the SDCard now?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes) {
            CamUpdateDlg::buildSDCard(updater);
            UpdateAsker::current().tell(this, QMessageBox::Information, tr("WK/JQ Update"),
                CamUpdateDlg::builderText(QDir::toNativeSeparators(updater->getUpdateFilePath(R::KIND_VARDO))));
        }
        break;
    case R::KIND_QN:
        chk_tolvar->setChecked(false);
        break;
    case R::KIND_APPLICATION:
        chk_selvane->setChecked(false);
        if (UpdateAsker::current().ask(this, QMessageBox::Question, tr("Selvane Update"),
                tr("Would you like to start the update now?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes) {
            // Nothing downloaded is started here: the notice names the installer. The program
            // stays open, so the other packages the operator ticked still come down.
            UpdateAsker::current().tell(this, QMessageBox::Information, tr("Selvane Update"),
                MainWindow::installer_notice(updater->getUpdateFilePath(R::KIND_APPLICATION)));
        }
        break;
    default:
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected which_update:" << which_update;
        break;
    }
    if (!pending_downloads.isEmpty()) {
        startDownload(pending_downloads.takeFirst());
        return;
    }
    current_download = 0;
    disconnect(updater, &KxUpdater::download_complete, this, &UserPreferences::downloadNext);
    disconnect(updater, &KxUpdater::error, this, &UserPreferences::downloadError);
}
