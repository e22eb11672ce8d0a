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
}

void UserPreferences::showAvailableUpdates()
{
    const int flags = updater ? updater->getUpdatesAvailable() : 0;
    grp_download->setEnabled(flags != 0);
    grp_download->show();
    if ((flags & R::KIND_APPLICATION) && !MainWindow::is_local_mode()) {
        chk_selvane->setText(tr("Selvane: Rev%1").arg(updater->getSVUpdateVersion().toString()));
        chk_selvane->setEnabled(true);
    } else {
        chk_selvane->setEnabled(false);
        chk_selvane->setText(tr("Selvane: None available"));
    }
    if (flags & R::KIND_VARDO) {
        chk_vardo->setText(tr("JQ/WD: Rev%1").arg(updater->getCamVDUpdateVersion().toString()));
        chk_vardo->setEnabled(true);
    } else {
        chk_vardo->setEnabled(false);
        chk_vardo->setText(tr("JQ/WD: None available"));
    }
    // The newer generation's package is listed, never downloaded from here.
    if (flags & R::KIND_QN)
        chk_tolvar->setText(tr("PX: Rev%1").arg(updater->getCamQNUpdateVersion().toString()));
    else
        chk_tolvar->setText(tr("PX: None available"));
    chk_tolvar->setEnabled(false);
    chk_tolvar->setChecked(false);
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
                   << QStringLiteral("(%1)").arg(updater ? updater->getErrorString() : QString());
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
    if (!updater || updater->getError() != 0)
        return;
    if (updates_avail != 0) {
        lbl_checking->setText(
            server_text.isEmpty() ? tr("Check complete...") : tr("Check complete...[%1]").arg(server_text));
        showAvailableUpdates();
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
    const int first = pending_downloads.takeFirst();
    connect(updater, &KxUpdater::download_complete, this, &UserPreferences::downloadNext, Qt::UniqueConnection);
    updater->UpdateDownload(first);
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
        updater->UpdateDownload(pending_downloads.takeFirst());
        return;
    }
    disconnect(updater, &KxUpdater::download_complete, this, &UserPreferences::downloadNext);
}
