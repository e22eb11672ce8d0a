// Selvane: start-up, one running instance per user and program, the main window and the event loop.

#include "MainWindow.h"
#include "NativeLookingApp.h"
#include "ShutdownSignals.h"
#include "StartupSettings.h"

#include "DebugLog.h"
#include "Logger.h"
#include "kx_video.h"

#include <QDir>
#include <QSysInfo>

namespace {
constexpr int kWakeUpTimeout_ms = 5000;
}

int main(int argc, char** argv)
{
    auto* app = new NativeLookingApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervik"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("selvane.invalid"));
    QCoreApplication::setApplicationName(QStringLiteral("Selvane"));

    read_startup_settings();
    const StartupSettings& startup = StartupSettings::get();

    if (!startup.restart && app->sendMessage(QStringLiteral("Wake Up"), kWakeUpTimeout_ms)) {
        if (startup.multi_instance) {
            qDebug("Another instance is already running, allowing multi-instance.");
        } else {
            qDebug("Exiting: Another instance is already running.");
            delete app;
            return 0;
        }
    }

    const QByteArray temp_folder = QDir::tempPath().toUtf8();
    init_debug_log(temp_folder.constData());
    set_log_level(startup.log_level);
    // The video library's log sits beside the application log, in the user's private folder.
    std::string video_log_folder = KX_LOG::userLogFolder(QDir::tempPath()).toStdString();
    if (!TVK_VIDEO::KxVideo::InitializeLogger(video_log_folder, get_max_log_file_count()))
        KX_LOG_ERROR() << "TVK_VIDEO LOG: Unable to initialize logger.";
    for (const QString& note : startup.pool_value_notes)
        KX_LOG_WARN() << "void read_startup_settings()" << note;

    MainWindow::set_local_mode(startup.local);

    QSharedPointer<MainWindow>& window = MainWindow::GetInstance();
    if (!window) {
        KX_LOG_ERROR() << "Exiting: Unable to allocate MainWindow class.";
        delete app;
        return -1;
    }
    app->setActivationWindow(window.data(), true);

    KX_LOG_INFO() << "Selvane starting version:" << window->version_text() << "on" << QSysInfo::machineHostName();

    window->set_factory_mode(startup.factory_enable);
    window->init_comm(startup.network_bufs, startup.backoff_bufs, startup.save_stats);
    window->show_main_window();

    int status = 0;
    {
        // SIGINT and SIGTERM close the main window as File > Exit does, so every camera is given
        // back; the handlers stay (bounding the close) until the logger is down.
        const ShutdownSignals shutdown_signals(window.data());
        status = app->exec();

        KX_LOG_TRACE() << "Selvane finished with status" << status;
        KX_LOG::Logger::instance().shutDown();
    }
    delete app;
    return status;
}
