// File > Preferences: the preferences dialog filled from the settings store and the running
// program, the values stored and applied after OK, and the restart that touch mode asks for.

#include "MainWindow.h"

#include "KxUpdater.h"

#include "ui_main_wnd.h"

#include "DebugLog.h"
#include "KX_comm.h"
#include "KxMemoryPool.h"
#include "Logger.h"
#include "ShellAsker.h"
#include "StartupSettings.h"
#include "UserPreferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

// Limits the settings file to its owner. sync() comes first so that pending values are written and
// the file exists before its permissions are set. Where the native store is the Windows registry,
// fileName() names no file and the isFile test skips the step.
void MainWindow::keep_settings_private(QSettings& settings)
{
    settings.sync();
    const QString path = settings.fileName();
    if (settings.format() == QSettings::NativeFormat || settings.format() == QSettings::IniFormat) {
        if (QFileInfo(path).isFile())
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// Fills the dialog, then on OK stores the values first and applies the differences to the running
// program after that. Cancel leaves both untouched. Most values are compared with the running
// state rather than with the store, so a setting that differs from what was stored is still
// applied.
void MainWindow::preferences()
{
    constexpr auto kSignature = "void MainWindow::preferences()";
    QSettings settings;
    UserPreferences dialog(nullptr);
    if (!comm_ptr) {
        KX_LOG_ERROR() << kSignature << "No comms pointer!";
        return;
    }
    // A dialog still open when the main window starts closing is cancelled.
    connect(this, &MainWindow::closing, &dialog, &QDialog::reject);

    settings.beginGroup(QStringLiteral("Preferences"));
    const bool stored_autoconnect = settings.value(QStringLiteral("autoconnect"), true).toBool();
    const bool stored_touch = settings.value(QStringLiteral("touch_enabled"), false).toBool();
    const QString stored_putty = settings.value(QStringLiteral("putty_path")).toString();
    const QString stored_user
        = settings.value(QStringLiteral("cam_user"), QString::fromLatin1(PREFERENCES::kDefaultCamUser)).toString();
    const QString stored_pass
        = settings.value(QStringLiteral("cam_pass"), QString::fromLatin1(PREFERENCES::kDefaultCamPass)).toString();
    const QString stored_workgroup
        = settings
              .value(QStringLiteral("cam_workgroup"), QString::fromLatin1(PREFERENCES::kDefaultCamWorkgroup))
              .toString();
    // Closed before the dialog opens; otherwise the second beginGroup below would nest and write
    // under Preferences/Preferences.
    settings.endGroup();

    // Local mode stays off: the box stays hidden.
    const bool local = is_local_mode();
    const int running_level = static_cast<int>(KX_LOG::Logger::instance().loggingLevel());
    dialog.setAutoConnect(local, local && stored_autoconnect);
    dialog.setFactoryEnabled(factory_mode);
    dialog.setPuttyPath(stored_putty);
    dialog.setNetworkBuffers(comm_ptr->network_bufs);
    dialog.setBackoffBuffers(comm_ptr->backoff_bufs);
    dialog.setStatistics(save_stats);
    dialog.setLogLevel(running_level);
    dialog.setMulticam(multicam_support);
    dialog.setPacketDelay(comm_ptr->pkt_delay);
    dialog.setCredentials(stored_user, stored_pass, stored_workgroup);
    dialog.setTouchEnabled(stored_touch);

    if (ShellAsker::current().exec(dialog) != QDialog::Accepted)
        return;

    const int new_level = dialog.getLogLevel();
    const bool new_factory = dialog.getFactoryEnabled();
    const QString new_putty = dialog.getPuttyPath();
    const int new_network = dialog.getNetworkBuffers();
    const int new_backoff = dialog.getBackoffBuffers();
    const bool new_stats = dialog.getStatistics();
    const bool new_touch = dialog.getTouchEnabled();
    const bool new_multicam = dialog.getMulticam();
    const int new_delay = dialog.getPacketDelay();
    QString user, password, workgroup;
    dialog.getCredentials(user, password, workgroup);

    // Every value here is written whether it changed or not. The packet delay is missing on
    // purpose of order: it goes through comm_ptr->write_settings() further down.
    settings.beginGroup(QStringLiteral("Preferences"));
    settings.setValue(QStringLiteral("autoconnect"), dialog.getAutoConnect());
    settings.setValue(QStringLiteral("factory_enable"), new_factory);
    settings.setValue(QStringLiteral("putty_path"), new_putty);
    settings.setValue(QStringLiteral("backoff_bufs"), new_backoff);
    settings.setValue(QStringLiteral("network_bufs"), new_network);
    settings.setValue(QStringLiteral("log_level"), new_level);
    settings.setValue(QStringLiteral("save_stats"), new_stats);
    settings.setValue(QStringLiteral("touch_enabled"), new_touch);
    settings.setValue(QStringLiteral("cam_user"), user);
    settings.setValue(QStringLiteral("cam_pass"), password);
    settings.setValue(QStringLiteral("cam_workgroup"), workgroup);
    settings.endGroup();
    // The store now holds the cameras' login: only its owner may read it.
    keep_settings_private(settings);

    // The update-check choices go to the updater, which stores them.
    if (updater) {
        updater->setUpdateFrequency(dialog.getCheckInterval());
        updater->setAutoCheck(dialog.getAutoCheck());
    }

    if (new_level != running_level) {
        // Logged before the switch, so the old level decides whether this message appears.
        KX_LOG_INFO() << kSignature << "log_level changed to:" << new_level;
        set_log_level(new_level);
    }
    if (new_factory != factory_mode) {
        KX_LOG_INFO() << kSignature << "factory_enabled changed to:" << (new_factory ? "true" : "false");
        set_factory_mode(new_factory);
    }
    // There is nothing to apply beyond the log line: factory_open_console reads the path from the
    // store at each use.
    if (new_putty != stored_putty)
        KX_LOG_INFO() << kSignature << "putty_path changed to:" << new_putty;
    if (new_multicam != multicam_support) {
        KX_LOG_INFO() << kSignature << "multicam_enabled changed to:" << (new_multicam ? "true" : "false");
        set_multicam_support(new_multicam);
    }
    if (new_stats != save_stats) {
        KX_LOG_INFO() << kSignature << "keep_statistics changed to:" << (new_stats ? "true" : "false");
        save_stats = new_stats;
    }
    // A change to either count brings both up to date and resizes the pool, whose size follows the
    // network count alone. Going from 4 to 8 backoff buffers with 64 network buffers calls
    // ResizeMemoryPool(64) again.
    if (new_network != comm_ptr->network_bufs || new_backoff != comm_ptr->backoff_bufs) {
        KX_LOG_INFO() << kSignature << "changing streaming buffers to:" << new_network << new_backoff;
        comm_ptr->backoff_bufs = new_backoff;
        comm_ptr->network_bufs = new_network;
        KX_MEMPOOL::KxMemoryPool::ResizeMemoryPool(static_cast<uint32_t>(new_network));
    }
    if (new_delay != comm_ptr->pkt_delay) {
        KX_LOG_INFO() << kSignature << "changing inter-packet delay to:" << new_delay;
        comm_ptr->pkt_delay = new_delay;
        comm_ptr->write_settings();
        // The file's permissions are set once more after write_settings(), through a fresh
        // QSettings on the same store.
        QSettings written;
        keep_settings_private(written);
    }
    // Touch mode is compared with the stored value, since it is not applied here but needs a
    // restart. Declining keeps the new value in the store, and the question does not return until
    // the box is changed again.
    if (new_touch != stored_touch) {
        RestartConfirmDlg confirm(nullptr);
        if (ShellAsker::current().exec(confirm) == QDialog::Accepted)
            restart_application();
    }
}

// Drops the first argument and adds the flag once: "selvane -x" gives "-x --restart", and a copy
// that was itself restarted passes its list on unchanged, so repeated restarts do not pile up
// flags.
QStringList MainWindow::restart_arguments(const QStringList& arguments)
{
    // The new copy gets this copy's arguments (not its program path) and skips the running-instance
    // test.
    QStringList result = arguments.mid(1);
    if (!result.contains(QStringLiteral("--restart")))
        result << QStringLiteral("--restart");
    return result;
}

// Starts the new copy first and quits only if that worked, so a failure leaves this one running
// with a warning. Returns whether the new copy was started.
bool MainWindow::restart_application()
{
    // The path comes from the system rather than from the first argument, which may be relative or
    // a bare name.
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList arguments = restart_arguments(QCoreApplication::arguments());
    if (!ShellAsker::current().start_detached(program, arguments)) {
        KX_LOG_ERROR() << "bool MainWindow::restart_application()" << "Unable to start" << program;
        ShellAsker::current().warn(this, tr("Restart Selvane"),
            tr("Selvane could not restart. Please restart Selvane to apply the change."));
        return false;
    }
    // quit() merely asks the event loop to end, so both copies exist for a moment; that overlap is
    // why the new one is given --restart.
    QCoreApplication::quit();
    return true;
}
