// The camera menu's maintenance commands against the emulated cameras of both generations, with the
// main window and its camera list: reboot (the window closes and comes back), power down (answered
// No and Yes, and on the camera's own request), a reboot the camera refuses, the factory reset,
// saving the configuration, editing and loading it back, the pushed blocks, a refused block, the
// fit test of a file, the share page, and the date, time zone and time server.

#include "CameraWindowTestSupport.h"

#include "CameraAsker.h"
#include "CameraInfo.h"
#include "TimeDateDLG.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTimeEdit>
#include <QTimeZone>
#include <QUrl>

#include <functional>

using namespace camera_window_app_test;

namespace {

const QString kMaintOlder = QStringLiteral("10.77.0.11");
const QString kMaintNewer = QStringLiteral("10.77.0.12");
// A step that waits for the camera's answers: the window's requests to one camera go one at a
// time, each after the answer to the one before (the date dialog opens once its three reads have
// ended, behind whatever the window had queued; its writes follow one another), so on two loaded
// cores such a step can come seconds after the one before it.
constexpr int kRoundTripsMs = 10000;

// Answers the questions (then with `answer`), keeps the notices, runs dialogs through on_exec and
// names the files the file dialogs would.
class MaintenanceAsker final : public CameraAsker {
public:
    MaintenanceAsker() { install(this); }
    ~MaintenanceAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString& title, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        questions << title;
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    int exec(QDialog& dialog) override
    {
        ++dialogs;
        return on_exec ? on_exec(dialog) : int(QDialog::Rejected);
    }
    QString save_file_name(QWidget*, const QString&, const QString& suggested, const QString&) override
    {
        suggested_names << suggested;
        return save_path;
    }
    QString open_file_name(QWidget*, const QString&, const QString&, const QString&) override { return open_path; }

    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QList<QMessageBox::StandardButton> answers;
    QStringList questions;
    QStringList notices;
    std::function<int(QDialog&)> on_exec;
    int dialogs = 0;
    QString save_path;
    QString open_path;
    QStringList suggested_names;
};

// Catches the addresses the program opens in the desktop's browser.
class MaintenanceUrls : public QObject {
    Q_OBJECT
public:
    MaintenanceUrls() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    ~MaintenanceUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class CameraMaintenanceTest : public CameraWindowAppTest {
protected:
    void start_both(const char* extra = "")
    {
        const QString json = QStringLiteral(R"json({"time_scale": 1.0, "cameras": [
            {"address": "10.77.0.11", "generation": "older", "reboot_ms": 300, "registers": {"0xA004": 7}%1},
            {"address": "10.77.0.12", "generation": "newer", "reboot_ms": 300, "registers": {"0xA004": 9}%1}]})json")
                                 .arg(QLatin1StringView(extra));
        start(json.toUtf8().constData(), { kMaintOlder, kMaintNewer });
    }
    // Opens the camera and waits until it is controlled and online.
    CameraMDI* open_ready(const QString& ip)
    {
        CameraMDI* camera = open(ip);
        if (!camera || !wait_controlling(ip))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !camera->is_offline() && camera->get_sensor(); }, 5000))
            return nullptr;
        return camera;
    }
    CameraMDI* camera_window(const QString& ip) const
    {
        QMdiSubWindow* sub = window->find_camera_window(camera_key(ip));
        return sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr;
    }
    qint64 seq() const { return emulator.last_seq(); }
    // The window closes, and a new one opens once the camera is back and controlled.
    CameraMDI* wait_reopened(const QString& ip, CameraMDI* old_camera)
    {
        QPointer<CameraMDI> old(old_camera);
        if (!QTest::qWaitFor([&] { return old.isNull() || camera_window(ip) != old; }, 10000))
            return nullptr;
        CameraMDI* fresh = nullptr;
        if (!QTest::qWaitFor([&] { return (fresh = camera_window(ip)) != nullptr && fresh != old; }, 15000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !fresh->is_offline() && !fresh->is_busy(); }, 10000))
            return nullptr;
        return fresh;
    }
    uint32_t camera_register(const QString& ip, uint32_t reg)
    {
        const QJsonObject reply = emulator.control(
            { { "op", "get_register" }, { "camera", ip }, { "address", QStringLiteral("0x%1").arg(reg, 0, 16) } });
        return reply.value("ok").toBool() ? uint32_t(reply.value("value").toInteger()) : 0xDEADBEEF;
    }
    // The WRITEMEMs to a buffer after a point: (first byte, data bytes after it).
    QList<QPair<int, int>> blocks(const QString& ip, uint32_t selector, qint64 after) const
    {
        QList<QPair<int, int>> found;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEMEM"), after)) {
            if (selvane_test::log_addresses(e) != QList<uint32_t> { selector })
                continue;
            const QByteArray data = QByteArray::fromHex(e.value("data").toString().toLatin1());
            found.append({ data.isEmpty() ? -1 : int(uint8_t(data.at(0))), int(data.size()) - 1 });
        }
        return found;
    }
    QList<int> reads(const QString& ip, uint32_t selector, qint64 after) const
    {
        QList<int> counts;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READMEM"), after))
            if (selvane_test::log_addresses(e) == QList<uint32_t> { selector })
                counts << e.value("count").toInt();
        return counts;
    }
    void activate(CameraMDI* camera)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(camera->parentWidget());
        window->mdi_area()->setActiveSubWindow(sub);
        ASSERT_EQ(window->get_active_camera(), camera);
    }

    QTemporaryDir files;
};

}  // namespace

// Reboot from the main window's command on both generations: the reopen flag is set before the
// write, the window closes and a new window opens when the camera is back. A reboot the camera
// refuses keeps the window, with a notice naming the command and the status.
TEST_F(CameraMaintenanceTest, RebootClosesTheWindowAndReopensTheCamera)
{
    start_both();
    MaintenanceAsker asker;
    for (const QString& ip : { kMaintNewer, kMaintOlder }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open_ready(ip);
        ASSERT_NE(camera, nullptr);
        activate(camera);

        // Refused: the window stays, not expected back, and says so.
        emulator.control({ { "op", "fault" }, { "camera", ip }, { "command", "WRITEREG" }, { "address", "0xC060" },
            { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
        asker.notices.clear();
        emit window->camera_reboot();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, 5000));
        EXPECT_EQ(asker.notices.first(),
            QStringLiteral("Camera Maintenance|The camera refused the command: Reboot (GEV_STATUS_INVALID_PARAMETER)"));
        EXPECT_EQ(camera->get_camera_info()->opened, 0);
        EXPECT_FALSE(camera->is_offline());
        EXPECT_EQ(camera_window(ip), camera);

        // Answered No: nothing is written.
        const qint64 before = seq();
        asker.answers = { QMessageBox::No };
        emit window->camera_reboot();
        QTest::qWait(100);
        EXPECT_TRUE(written(ip, 0xC060, before).isEmpty());

        asker.questions.clear();
        emit window->camera_reboot();
        EXPECT_EQ(asker.questions, QStringList { QStringLiteral("Confirm Camera Reboot") });
        EXPECT_EQ(camera->get_camera_info()->opened, 1) << "set before the acknowledge";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xC060, before).isEmpty(); }, 3000));
        EXPECT_EQ(written(ip, 0xC060, before), QList<uint32_t> { 1u });
        CameraMDI* back = wait_reopened(ip, camera);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(emulator.log(QStringLiteral("reboot")).last().value("phase").toString(), QStringLiteral("up"));
    }
}

// Power down: No resumes the stream; Yes leaves the window offline until the camera is powered on.
// The camera's own request (0xC308) asks the same question.
TEST_F(CameraMaintenanceTest, PowerDownKeepsTheWindowOffline)
{
    start_both();
    MaintenanceAsker asker;
    for (const QString& ip : { kMaintOlder, kMaintNewer }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open(ip, true);
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(wait_controlling(ip));
        ASSERT_TRUE(wait_for_picture(camera));
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info()->stream_running != 0; }, 5000));

        asker.questions.clear();
        asker.answers = { QMessageBox::No };
        const qint64 before = seq();
        ASSERT_TRUE(emulator.control({ { "op", "set_register" }, { "camera", ip }, { "address", "0xC308" },
                                         { "value", 1 } })
                        .value("ok")
                        .toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.questions.isEmpty(); }, 5000));
        EXPECT_EQ(asker.questions, QStringList { QStringLiteral("Confirm Camera Power Down") });
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info()->stream_running != 0; }, 5000))
            << "the stream resumes";
        EXPECT_TRUE(written(ip, 0xC060, before).isEmpty());

        QPointer<CameraMDI> kept(camera);
        camera->do_camera_power_down();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xC060, before).isEmpty(); }, 3000));
        EXPECT_EQ(written(ip, 0xC060, before), QList<uint32_t> { 0xAAAAu });
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->is_offline(); }, 5000));
        QTest::qWait(800); // longer than a reboot: still off, and the window still there, offline
        ASSERT_FALSE(kept.isNull());
        EXPECT_TRUE(camera->is_offline());
        EXPECT_FALSE(camera->get_status_strip()->isEnabled());
        EXPECT_TRUE(emulator.control({ { "op", "state" }, { "camera", ip } }).value("powered_off").toBool());
        // Powered on, the camera opens afresh once its offline window is closed.
        ASSERT_TRUE(emulator.control({ { "op", "power_on" }, { "camera", ip } }).value("ok").toBool());
        QTest::qWait(300);
        ASSERT_FALSE(kept.isNull());
        qobject_cast<QMdiSubWindow*>(camera->parentWidget())->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return kept.isNull(); }, 5000));
        CameraDock* dock = window->camera_dock();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const int row = dock->find_in_table(camera_key(ip));
            const KX_COMM::KX_CAMERA_INFO* info = row >= 0 ? dock->get_info_by_row(row) : nullptr;
            return info && !info->offline;
        }, 10000)) << "listed again";
        ASSERT_NE(open_ready(ip), nullptr);
    }
}

// Factory reset and a configuration saved, edited and loaded back: the camera restarts, the camera
// list opens it again, and its registers are as the file says; the download reads 512-byte pieces
// and the push sends flagged blocks.
TEST_F(CameraMaintenanceTest, ConfigurationSavedEditedAndLoadedBack)
{
    start_both();
    MaintenanceAsker asker;
    ASSERT_TRUE(files.isValid());
    for (const QString& ip : { kMaintNewer, kMaintOlder }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open_ready(ip);
        ASSERT_NE(camera, nullptr);

        // A link at the chosen name, pointing nowhere or at a file elsewhere, is neither followed
        // nor replaced: the save is refused before anything is asked of the camera.
        QTemporaryDir elsewhere;
        for (const bool dangling : { true, false }) {
            SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
            const QString target = elsewhere.filePath(QStringLiteral("target-%1").arg(dangling));
            if (!dangling) {
                QFile other(target);
                ASSERT_TRUE(other.open(QIODevice::WriteOnly));
                other.write("a file of someone else's\n");
            }
            asker.save_path = files.filePath(QStringLiteral("linked-%1-%2.cfg").arg(ip).arg(dangling));
            ASSERT_TRUE(QFile::link(target, asker.save_path));
            camera->do_config_save();
            EXPECT_FALSE(camera->is_config_transfer_open());
            EXPECT_TRUE(QFileInfo(asker.save_path).isSymLink());
            if (dangling) {
                EXPECT_FALSE(QFileInfo::exists(target));
            } else {
                QFile other(target);
                ASSERT_TRUE(other.open(QIODevice::ReadOnly));
                EXPECT_EQ(other.readAll(), QByteArray("a file of someone else's\n"));
            }
            if (camera->is_config_transfer_open()) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->is_config_transfer_open(); }, 5000));
            }
        }

        // Save: the suggested name lies in the documents folder and is named after the camera.
        QSettings().remove(QStringLiteral("PathInfo"));
        asker.save_path = files.filePath(QStringLiteral("saved-%1.cfg").arg(ip));
        asker.suggested_names.clear();
        qint64 before = seq();
        // The file takes the default mode: the umask decides.
        const mode_t umask_before = ::umask(077);
        camera->do_config_save();
        ::umask(umask_before);
        EXPECT_EQ(QFile::permissions(asker.save_path)
                & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther),
            0);
        ASSERT_EQ(asker.suggested_names.size(), 1);
        EXPECT_TRUE(asker.suggested_names.first().endsWith(QLatin1Char('/') + camera->get_camera_name() + ".cfg"))
            << asker.suggested_names.first().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->is_config_transfer_open(); }, 5000));
        QFile saved(asker.save_path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        saved.close();
        const uint32_t length = camera_register(ip, 0xC244);
        ASSERT_EQ(qsizetype(length), text.size());
        QList<int> expected_reads;
        for (int left = int(length); left > 0; left -= 512)
            expected_reads << std::min(left, 512);
        EXPECT_EQ(reads(ip, 0xC248, before), expected_reads);
        EXPECT_TRUE(text.startsWith(QByteArray("104,0,").append(camera->get_camera_info()->model).append('\n')));
        EXPECT_EQ(QSettings().value(QStringLiteral("PathInfo/config_root")).toString(),
            QFileInfo(files.path()).canonicalFilePath() + QLatin1Char('/'));

        // Edit the exposure (0xE82C) and load the file back.
        QByteArray edited;
        for (const QByteArray& line : text.split('\n')) {
            if (line.startsWith("59436,"))
                edited += "59436,0,777\n";
            else if (!line.isEmpty())
                edited += line + '\n';
        }
        ASSERT_TRUE(edited.contains("59436,0,777\n"));
        QFile file(files.filePath(QStringLiteral("edited-%1.cfg").arg(ip)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(edited);
        file.close();
        asker.open_path = file.fileName();
        asker.questions.clear();
        before = seq();
        activate(camera);
        emit window->config_load();
        EXPECT_EQ(asker.questions, QStringList { QStringLiteral("Confirm Load Camera Configuration") });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xC070, before).isEmpty(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xD310, before).isEmpty(); }, 5000));
        QList<QPair<int, int>> expected_blocks;
        for (int left = int(edited.size()), i = 0; left > 0; left -= 511, ++i)
            expected_blocks.append({ i == 0 ? 1 : (left > 511 ? 2 : 4), std::min(left, 511) });
        EXPECT_EQ(blocks(ip, 0xC248, before), expected_blocks);
        EXPECT_EQ(written(ip, 0xC070, before), QList<uint32_t> { 2u });
        EXPECT_EQ(written(ip, 0xD310, before), QList<uint32_t> { 0u });
        CameraMDI* back = wait_reopened(ip, camera);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(camera_register(ip, 0xE82C), 777u);
        EXPECT_EQ(emulator.log(QStringLiteral("config_pushed")).size(), ip == kMaintNewer ? 1 : 2);

        // Factory reset: the configured exposure comes back.
        before = seq();
        asker.questions.clear();
        back->do_config_factory_reset();
        EXPECT_EQ(asker.questions, QStringList { QStringLiteral("Confirm Reset Camera Configuration") });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xE874, before).isEmpty(); }, 5000));
        EXPECT_EQ(written(ip, 0xD310, before), QList<uint32_t> { 0u });
        EXPECT_EQ(written(ip, 0xE874, before), QList<uint32_t> { 1u });
        CameraMDI* reset = wait_reopened(ip, back);
        ASSERT_NE(reset, nullptr);
        EXPECT_NE(camera_register(ip, 0xE82C), 777u);
    }
}

// Pushed blocks by file size (the apply refused here, so that the window stays for the next size),
// and blocks the camera refuses or never acknowledges: a warning, the file closed, nothing applied.
TEST_F(CameraMaintenanceTest, PushedBlocksAndFailedPushes)
{
    start_both();
    MaintenanceAsker asker;
    ASSERT_TRUE(files.isValid());
    CameraMDI* camera = open_ready(kMaintNewer);
    ASSERT_NE(camera, nullptr);
    const QByteArray head = "104,0," + QByteArray(camera->get_camera_info()->model) + "\n40964,0,9\n";
    auto file_of = [&](int size) {
        QByteArray bytes = head;
        while (bytes.size() < size)
            bytes += "59436,0,5\n";
        bytes.truncate(size - 1);
        bytes += '\n';
        QString path = files.filePath(QStringLiteral("size-%1.cfg").arg(size));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    emulator.control({ { "op", "fault" }, { "camera", kMaintNewer }, { "command", "WRITEREG" }, { "address", "0xC070" },
        { "action", "status" }, { "status", "0x8FFF" } });
    struct Case {
        int size;
        QList<QPair<int, int>> blocks;
    };
    const QList<Case> cases {
        { 300, { { 1, 300 } } },
        { 1000, { { 1, 511 }, { 4, 489 } } },
        { 1022, { { 1, 511 }, { 4, 511 } } },
        { 1023, { { 1, 511 }, { 2, 511 }, { 4, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QString path = file_of(c.size);
        const qint64 before = seq();
        asker.notices.clear();
        camera->push_config_file(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, 5000));
        EXPECT_EQ(blocks(kMaintNewer, 0xC248, before), c.blocks);
        EXPECT_EQ(written(kMaintNewer, 0xC070, before), QList<uint32_t> { 2u });
        EXPECT_TRUE(asker.notices.first().contains("Load Configuration (GEV_STATUS_ERROR)"))
            << asker.notices.first().toStdString();
        EXPECT_EQ(camera->get_camera_info()->opened, 0);
        EXPECT_FALSE(camera->is_config_transfer_open());
    }
    emulator.control({ { "op", "clear_faults" }, { "camera", kMaintNewer } });

    // The second block refused, or the first one lost.
    for (const char* action : { "status", "drop" }) {
        SCOPED_TRACE(action);
        QJsonObject fault { { "op", "fault" }, { "camera", kMaintNewer }, { "command", "WRITEMEM" }, { "address", "0xC248" },
            { "action", action }, { "count", 1 } };
        if (QByteArray(action) == "status")
            fault.insert("status", "0x8002");
        QString path = file_of(1000);
        const qint64 before = seq();
        asker.notices.clear();
        emulator.control(fault);
        camera->push_config_file(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, 8000));
        EXPECT_TRUE(asker.notices.first().startsWith("Config File|The configuration could not be loaded"))
            << asker.notices.first().toStdString();
        EXPECT_FALSE(camera->is_config_transfer_open());
        EXPECT_EQ(camera->get_camera_info()->opened, 0);
        QTest::qWait(300);
        EXPECT_TRUE(written(kMaintNewer, 0xC070, before).isEmpty()) << "nothing applied";
        EXPECT_TRUE(emulator.log(QStringLiteral("config_pushed")).isEmpty());
        EXPECT_FALSE(camera->is_busy());
    }
}

// The fit test of a file: the firmware entry against the cached 0xA004, then the model entry.
TEST_F(CameraMaintenanceTest, FitTestOfConfigurationFiles)
{
    start_both();
    MaintenanceAsker asker;
    ASSERT_TRUE(files.isValid());
    CameraMDI* camera = open_ready(kMaintOlder);
    ASSERT_NE(camera, nullptr);
    const QByteArray model = camera->get_camera_info()->model;
    struct Case {
        const char* name;
        QByteArray text;
        bool fits;
    };
    const QList<Case> cases {
        { "fits", "104,0," + model + "\n40964,0,7\n", true },
        { "blanks and CRLF", "104,0,  " + model + " \r\n40964, 0, 7\r\n", true },
        { "firmware entry missing", "104,0," + model + "\n", false },
        { "other firmware", "104,0," + model + "\n40964,0,8\n", false },
        { "malformed line first", "x,0,1\n104,0," + model + "\n40964,0,7\n", false },
        { "other model", "104,0,Pyrel AX-8\n40964,0,7\n", false },
        { "model entry missing", "40964,0,7\n", false },
        { "firmware without a value", "104,0," + model + "\n40964,0,\n", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = files.filePath(QStringLiteral("fit.cfg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        EXPECT_EQ(camera->valid_config_file(path), c.fits);
    }
    // The text form skips a line whose first field is no register.
    QString path = files.filePath(QStringLiteral("fit.cfg"));
    QString model_text;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("x,0,1\n104,0,Pyrel WD-4K\n");
    file.close();
    EXPECT_TRUE(camera->parse_config_file(path, 0x68, model_text));
    EXPECT_EQ(model_text, QStringLiteral("Pyrel WD-4K"));
    // An unfit file is refused with the warning and nothing is sent.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("104,0,Pyrel AX-8\n40964,0,7\n");
    file.close();
    const qint64 before = seq();
    camera->push_config_file(path);
    EXPECT_EQ(asker.notices, QStringList { QStringLiteral("Config File|The configuration file is not compatible with "
                                                          "this camera [%1]. Cannot update the camera's configuration.")
                                               .arg(camera->get_camera_name()) });
    QTest::qWait(100);
    EXPECT_TRUE(blocks(kMaintOlder, 0xC248, before).isEmpty());

    // A fitting file larger than any configuration (1 MiB) is refused before anything is sent.
    QByteArray large = "104,0," + model + "\n40964,0,7\n";
    while (large.size() <= 1024 * 1024)
        large += "59436,0,5\n";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(large);
    file.close();
    ASSERT_TRUE(camera->valid_config_file(path));
    asker.notices.clear();
    const qint64 before_large = seq();
    camera->push_config_file(path);
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().contains(QStringLiteral("is too large to be a camera configuration")))
        << asker.notices.first().toStdString();
    EXPECT_FALSE(camera->is_config_transfer_open());
    QTest::qWait(100);
    EXPECT_TRUE(blocks(kMaintOlder, 0xC248, before_large).isEmpty());

    // The share page.
    MaintenanceUrls urls;
    activate(camera);
    emit window->camera_samba();
    ASSERT_EQ(urls.urls.size(), 1);
    EXPECT_EQ(urls.urls.first(), QUrl(QStringLiteral("http://10.77.0.11:901")));
}

// Date and time: with a time server the dialog opens with NTP on and OK writes the server and the
// zone; with NTP off OK writes the clock and the zone; a time in a daylight-saving gap and texts
// longer than the camera keeps are refused in the dialog and nothing is written.
TEST_F(CameraMaintenanceTest, DateTimeZoneAndTimeServer)
{
    start_both(R"(, "time_zone": "Europe/Berlin;UTC+01:00", "time_server": "ntp.camera.example")");
    MaintenanceAsker asker;
    for (const QString& ip : { kMaintNewer, kMaintOlder }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open_ready(ip);
        ASSERT_NE(camera, nullptr);
        activate(camera);
        asker.notices.clear();

        // NTP on: the server and the zone, not the clock.
        qint64 before = seq();
        bool ntp_shown = false;
        QString zone_shown;
        asker.on_exec = [&](QDialog& dialog) {
            auto* time_date = qobject_cast<TimeDateDLG*>(&dialog);
            EXPECT_NE(time_date, nullptr);
            ntp_shown = time_date->get_ntp_server() == QStringLiteral("ntp.camera.example");
            zone_shown = time_date->current_zone_name();
            dialog.findChild<QComboBox*>(QStringLiteral("ntpServerComboBox"))->setEditText(QStringLiteral("pool.example"));
            return int(QDialog::Accepted);
        };
        emit window->config_time_date();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.dialogs == 1; }, kRoundTripsMs));
        EXPECT_TRUE(ntp_shown);
        EXPECT_EQ(zone_shown, QStringLiteral("Europe/Berlin"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return blocks(ip, 0xA01C, before).size() == 1; }, kRoundTripsMs));
        EXPECT_EQ(blocks(ip, 0xA02C, before).size(), 1);
        EXPECT_TRUE(written(ip, 0xA028, before).isEmpty());
        QList<QJsonObject> zone_writes;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEMEM"), before))
            if (selvane_test::log_addresses(e) == QList<uint32_t> { 0xA01C })
                zone_writes << e;
        const QString zone_text = QString::fromUtf8(QByteArray::fromHex(zone_writes.first().value("data").toString().toLatin1()));
        EXPECT_TRUE(zone_text.startsWith(QStringLiteral("Europe/Berlin;UTC+0"))) << zone_text.toStdString();

        // NTP off: the clock and the zone; the camera's clock follows.
        before = seq();
        asker.on_exec = [&](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("ntpServerEnable"))->setChecked(false);
            QMetaObject::invokeMethod(&dialog, "ntp_enable");
            dialog.findChild<QDateEdit*>(QStringLiteral("dateEdit"))->setDate(QDate(2030, 6, 1));
            dialog.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(QTime(12, 0));
            auto* time_date = qobject_cast<TimeDateDLG*>(&dialog);
            EXPECT_EQ(time_date->current_zone_name(), QStringLiteral("Europe/Berlin"));
            EXPECT_TRUE(time_date->get_ntp_server().isEmpty()) << time_date->get_ntp_server().toStdString();
            EXPECT_NE(time_date->get_utc(), 0u) << time_date->current_zone_name().toStdString();
            dialog.accept();
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
            return dialog.result();
        };
        camera->do_config_time_date();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.dialogs == 2; }, kRoundTripsMs));
        EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
        const uint32_t expected = uint32_t(QDateTime(QDate(2030, 6, 1), QTime(10, 0), QTimeZone::utc()).toSecsSinceEpoch());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xA028, before).isEmpty(); }, kRoundTripsMs));
        EXPECT_EQ(written(ip, 0xA028, before), QList<uint32_t> { expected });
        EXPECT_TRUE(blocks(ip, 0xA02C, before).isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return blocks(ip, 0xA01C, before).size() == 1; }, kRoundTripsMs));
        EXPECT_LE(std::abs(qint64(camera_register(ip, 0xA028)) - qint64(expected)), 5);

        // A gap time and an over-long server: refused in the dialog, nothing written.
        for (int kind = 0; kind < 2; ++kind) {
            before = seq();
            asker.notices.clear();
            asker.on_exec = [&](QDialog& dialog) {
                auto* time_date = qobject_cast<TimeDateDLG*>(&dialog);
                if (kind == 0) {
                    time_date->set_ntp_server(QString());
                    dialog.findChild<QDateEdit*>(QStringLiteral("dateEdit"))->setDate(QDate(2026, 3, 29));
                    dialog.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(QTime(2, 30));
                } else {
                    time_date->set_ntp_server(QString(64, QLatin1Char('n')));
                }
                dialog.accept();
                return dialog.result();
            };
            camera->do_config_time_date();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, kRoundTripsMs));
            QTest::qWait(200);
            EXPECT_TRUE(written(ip, 0xA028, before).isEmpty());
            EXPECT_TRUE(blocks(ip, 0xA01C, before).isEmpty());
            EXPECT_TRUE(blocks(ip, 0xA02C, before).isEmpty());
        }
        asker.dialogs = 0;
    }
}

#include "CameraMaintenanceTest.moc"
