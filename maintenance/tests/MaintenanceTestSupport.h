#pragma once

// The telemetry dock and the register console in a real main window against the emulated cameras.

#include "CameraWindowTestSupport.h"

#include "CameraTelemetry.h"
#include "LogCapture.h"
#include "MaintenanceDocuments.h"
#include "PeekPokeDialog.h"
#include "PollDlg.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include "kxThermo.h"
#include <QProcess>

namespace maintenance_test {

using namespace camera_window_app_test;

// Two newer cameras and an older one, with short timings.
inline const char* const kThreeCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer",
         "telemetry": {"vext0": 3.3}, "fpga_registers": {"0x10": 255}},
        {"address": "10.77.0.13", "generation": "newer"}
    ]})json";

class MaintenanceTest : public CameraWindowAppTest {
protected:
    // Commands to one camera that name this address (a bracketed write names the lock register
    // too), after a log sequence number.
    QList<QJsonObject> commands_at(
        const QString& ip, const QString& cmd, uint32_t address, qint64 after = 0) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : commands(ip, cmd, after))
            if (selvane_test::log_addresses(e).contains(address))
                found.append(e);
        return found;
    }

    // Makes the camera window the active one, as a click on it does.
    void activate(CameraMDI* camera)
    {
        window->change_mdi_child(camera);
        QCoreApplication::processEvents();
    }

    // With SELVANE_SHOT_DIR (or the build's default folder), a picture of the widget for a person to
    // look at.
    static void picture(QWidget* widget, const QString& name)
    {
        QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral(SELVANE_SHOT_DIR);
        QDir().mkpath(folder);
        QTest::qWait(50);
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Runs python3 with a script and input; its standard output.
    static QString python(const QString& script, const QStringList& args = {})
    {
        QProcess process;
        process.start(
            QStringLiteral("/usr/bin/python3"), QStringList { QStringLiteral("-c"), script } + args);
        EXPECT_TRUE(process.waitForStarted(10000));
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

} // namespace maintenance_test
