#pragma once

// The journal docks in a real main window: the emulated cameras (the newer one at 10.77.0.12 with its
// journal file in the camera's SSH folder) and the camera's SSH side at the same address.

#include "CameraWindowTestSupport.h"

#include "CameraAsker.h"
#include "CameraSsh.h"
#include "JournalAsker.h"
#include "JournalLogin.h"
#include "JournalTestSupport.h"
#include "KxJournalCtl.h"

#include <QDir>
#include <QJsonArray>
#include <QRandomGenerator>

namespace journal_dock_test {

using namespace camera_window_app_test;
using journal_test::TestJournalAsker;

inline const QString kNewer = QStringLiteral("10.77.0.12");
inline const QString kOlder = QStringLiteral("10.77.0.11");

// Answers the save dialog and records notices.
class SaveAsker final : public CameraAsker {
public:
    SaveAsker() { install(this); }
    ~SaveAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton default_button) override
    {
        return default_button;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    int exec(QDialog&) override { return int(QDialog::Accepted); }
    QString save_file_name(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QString file;
    QStringList notices;
};

class JournalDockTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        password = QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        QString error;
        ASSERT_TRUE(ssh.start(kNewer, QString::fromLatin1(journal_test::kCameraUser), password, &error))
            << error.toStdString();
        QFile global(folder.filePath(QStringLiteral("global_known_hosts")));
        ASSERT_TRUE(global.open(QIODevice::WriteOnly));
        JournalLogin::setKnownHostsFiles(folder.filePath(QStringLiteral("known_hosts")), global.fileName());
        JournalLogin::forgetPasswords();
        JournalAsker::install(&asker);
        QSettings settings;
        settings.setValue(QStringLiteral("Preferences/cam_user"), QString::fromLatin1(journal_test::kCameraUser));
        settings.setValue(QStringLiteral("Preferences/cam_pass"), password);
    }
    void TearDown() override
    {
        CameraWindowAppTest::TearDown();
        JournalAsker::install(nullptr);
        JournalLogin::setKnownHostsFiles({}, {});
        JournalLogin::forgetPasswords();
        KxJournalCtl::setLocalPrograms({}, {});
        ssh.stop();
    }

    // The emulator with an older camera at .11 and a newer one at .12 whose journal is the SSH side's.
    // Its update's first step waits until a follow of that journal has started on the camera: the
    // emulated update is over in a second, the follow's start (sshd, sudo, journalctl) can take that
    // long on loaded cores, and a follow that starts after the restart shows the new boot only.
    void start_cameras(const QString& newer_extra = {})
    {
        const QString json = QStringLiteral(R"json({"time_scale": 1.0, "cameras": [
            {"address": "10.77.0.11", "generation": "older"},
            {"address": "10.77.0.12", "generation": "newer", "reboot_ms": 300, "update_step_ms": 150,
             "update_version": "9.9.9", "journal": "%1", "update_after": "%2" %3}]})json")
                                 .arg(ssh.journal(), ssh.following(), newer_extra);
        start(json.toUtf8().constData(), { kOlder, kNewer });
    }

    CameraMDI* open_ready(const QString& ip)
    {
        CameraMDI* camera = open(ip);
        if (!camera || !wait_controlling(ip))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !camera->is_offline() && camera->get_sensor(); }, 5000))
            return nullptr;
        return camera;
    }

    // Entries of the camera's current boot, `age_s` seconds old.
    void seed(const QString& ident, const QString& msg, int prio = 6, qint64 age_s = 60, int boot = -1)
    {
        ssh.append_entry(boot < 0 ? current_boot() : boot, QDateTime::currentMSecsSinceEpoch() - age_s * 1000, prio,
            ident, msg);
    }
    int current_boot() const
    {
        QFile file(ssh.journal());
        int boot = 0;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                boot = std::max(boot, QJsonDocument::fromJson(line).object().value("boot").toInt());
        return boot;
    }

    // A picture of the widget for a person to look at: $SELVANE_SHOT_DIR or the build's folder.
    static void picture(QWidget* widget, const QString& name)
    {
        QString dir = qEnvironmentVariable("SELVANE_SHOT_DIR");
        if (dir.isEmpty())
            dir = QStringLiteral(SELVANE_SHOT_DIR);
        QDir().mkpath(dir);
        QTest::qWait(100);
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QString known_hosts_file() const { return folder.filePath(QStringLiteral("known_hosts")); }

    static QStringList argv_of(const QJsonObject& command)
    {
        QStringList out;
        for (const QJsonValue& v : command.value("argv").toArray())
            out << v.toString();
        return out;
    }

    QTemporaryDir folder;
    selvane_test::CameraSsh ssh;
    TestJournalAsker asker;
    QString password;
};

} // namespace journal_dock_test
