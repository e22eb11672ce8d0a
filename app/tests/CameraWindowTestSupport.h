#pragma once

// Camera windows in a real main window against the camera emulator: the main window's camera list
// finds the emulated cameras, a test opens them as the operator does (the list's selected row),
// watches the message boxes the windows show and closes them itself.

#include "CameraDock.h"
#include "CameraEmulator.h"
#include "CameraMDI.h"
#include "CameraVideo.h"
#include "KX_comm.h"
#include "KxMemoryBlock.h"
#include "KxMemoryPool.h"
#include "Logger.h"
#include "MainWindow.h"
#include "ZcpCodec.h"
#include "kxTableView.h"

#include <QAbstractButton>
#include <QLabel>

#include <QApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace camera_window_app_test {

// Both generations with small frames in a little memory (about 100 frames) at 400 fps, so that a
// recording takes a fraction of a second.
inline const char* const kRecordingCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "registers": {"0xC010": 78536, "0xD300": 128, "0xD304": 16, "0xE824": 400, "0xC080": 30}},
        {"address": "10.77.0.12", "generation": "newer",
         "registers": {"0xC010": 78992, "0xD300": 128, "0xD304": 16, "0xE824": 400, "0xC080": 30}}
    ]})json";

// The pool's reservations still in use, in every block (the active one too).
inline uint32_t reservations_in_use()
{
    const KX_MEMPOOL::KxMemoryPool::Status pool = KX_MEMPOOL::KxMemoryPool::GetStatus();
    uint32_t in_use = 0;
    for (uint32_t id = 0; id < pool.blockSlots; ++id)
        if (KX_MEMPOOL::KxMemoryBlock* block = KX_MEMPOOL::KxMemoryPool::GetMemoryBlockPtr(int(id)))
            in_use += block->GetCounters().inUseCount;
    return in_use;
}

inline uint32_t camera_key(const QString& dotted)
{
    return KX_COMM::ZCP::key_from_host_order(QHostAddress(dotted).toIPv4Address());
}

// Every message box that appears is written down and closed (OK), modal or not.
class BoxWatcher {
public:
    struct Box {
        QString title;
        QString text;
        QString informative;
    };

    BoxWatcher()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] { sweep(); });
        timer.start();
    }

    void sweep()
    {
        const QList<QWidget*> widgets = QApplication::topLevelWidgets();
        for (QWidget* widget : widgets) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || seen.contains(box))
                continue;
            seen.append(box);
            boxes.append({ box->windowTitle(), box->text(), box->informativeText() });
            box->done(QMessageBox::Ok);
        }
    }

    int count_text(const QString& text) const
    {
        return static_cast<int>(
            std::count_if(boxes.begin(), boxes.end(), [&](const Box& box) { return box.text == text; }));
    }

    QList<Box> boxes;

private:
    QTimer timer;
    QList<QPointer<QMessageBox>> seen;
};

constexpr double kDockTimeScale = 0.04;  // scan tick 10 ms
// A camera is taken for missing after 300 ticks without an answer (3 s at that tick; the program's
// 80 ticks would be 0.8 s, which an emulator kept busy on two loaded cores can miss).
constexpr uint32_t kMissingScans = 299;
// acknowledge time-outs of 900 ms: short enough for tests of lost answers, long enough that a
// camera answering late on a loaded machine (several test programs and emulators on two cores)
// is not taken for a lost answer
constexpr double kHubTimeoutScale = 0.15;
constexpr uint32_t kRefreshMs = 250;

class CameraWindowAppTest : public selvane_test::EmulatorTest {
protected:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x10000, 5);
    }

    void SetUp() override
    {
        ASSERT_TRUE(settings_dir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
        CameraDock::set_time_scale(kDockTimeScale);
        CameraDock::set_missing_scans(kMissingScans);
        CameraMDI::set_default_refresh_period(kRefreshMs);
        name_missing_cameras();
    }

    // A camera taken for missing (its window goes offline) is named on stderr, so that a test that
    // fails after it shows why.
    static void name_missing_cameras()
    {
        static const bool added = [] {
            struct Missing : KX_LOG::Destination {
                void write(const QString& line, KX_LOG::Level) override
                {
                    if (line.contains(QLatin1String("went missing for too long")))
                        fprintf(stderr, "%s\n", qPrintable(line));
                }
                bool isValid() const override { return true; }
            };
            KX_LOG::Logger::instance().addDestination(std::make_shared<Missing>());
            return true;
        }();
        (void)added;
    }

    void TearDown() override
    {
        if (window) {
            // The camera windows go first, while the hub they talk through still exists.
            const QList<QMdiSubWindow*> subs = window->mdi_area()->subWindowList();
            for (QMdiSubWindow* sub : subs)
                delete sub;
            delete window.data();
        }
        CameraMDI::set_default_refresh_period(0);
        CameraDock::set_missing_scans(CameraDock::missing_scans_limit);
        EmulatorTest::TearDown();
    }

    // The emulator with these cameras, a main window with its own hub, and both cameras listed.
    void start(const char* json, QStringList listed)
    {
        start_emulator(QJsonDocument::fromJson(json).object());
        window = new MainWindow(nullptr);
        window->show_main_window();
        window->comm_ptr = new KX_comm(0, 0, hub_timeout_scale);
        emit window->comm_ptr_changed();
        CameraDock* dock = window->camera_dock();
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return std::all_of(listed.begin(), listed.end(),
                [&](const QString& ip) { return dock->find_in_table(camera_key(ip)) >= 0; });
        }, 10000)) << "the camera list did not show the cameras";
    }

    KX_comm* hub() const { return window->comm_ptr; }

    // Opens a camera as a double click on its row does; returns its window.
    CameraMDI* open(const QString& ip, bool stream_on = false)
    {
        CameraDock* dock = window->camera_dock();
        // The list rebuilds its rows on every refresh pass: wait for the camera's row.
        int row = -1;
        (void)QTest::qWaitFor([&] { return (row = dock->find_in_table(camera_key(ip))) >= 0; }, 10000);
        if (row < 0)
            return nullptr;
        dock->table()->setCurrentIndex(dock->table_model()->index(row, 0));
        dock->findChild<QAbstractButton*>(QStringLiteral("cb_stream"))->setChecked(stream_on);
        dock->open_selected_camera();
        QMdiSubWindow* sub = nullptr;
        (void)QTest::qWaitFor([&] { return (sub = window->find_camera_window(camera_key(ip))) != nullptr; }, 10000);
        return sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr;
    }

    // The window has its lock, its heartbeat, its start-up reads and its event channel.
    bool wait_controlling(const QString& ip, int timeout_ms = 10000)
    {
        return emulator.wait_for_log(
                   [&](const QJsonObject& e) {
                       return e.value("camera").toString() == ip && e.value("cmd").toString() == "WRITEREG"
                           && selvane_test::log_addresses(e).contains(0x0B00);
                   },
                   timeout_ms)
            .has_value();
    }

    // Commands of one camera, in order.
    QList<QJsonObject> commands(const QString& ip, const QString& cmd = {}, qint64 after = 0) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("command")))
            if (e.value("camera").toString() == ip && (cmd.isEmpty() || e.value("cmd").toString() == cmd)
                && e.value("seq").toInteger() > after)
                found.append(e);
        return found;
    }

    // Writes of one register to one camera, as (value, from port) in order.
    QList<uint32_t> written(const QString& ip, uint32_t reg, qint64 after = 0) const
    {
        QList<uint32_t> values;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), after)) {
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> vals = selvane_test::log_values(e);
            for (int i = 0; i < addresses.size(); ++i)
                if (addresses.at(i) == reg)
                    values.append(vals.value(i));
        }
        return values;
    }

    // The camera window's view shows a picture within timeout_ms.
    static bool wait_for_picture(CameraMDI* camera, int timeout_ms = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                QPixmap shown;
                camera->video_player->get_pixmap(shown);
                return !shown.isNull();
            },
            timeout_ms);
    }

    // With SELVANE_TEST_LOG set, every log line of the program goes to standard error too (for
    // looking at one failing case).
    static void log_to_stderr_when_asked()
    {
        if (!qEnvironmentVariableIsSet("SELVANE_TEST_LOG"))
            return;
        struct ToStderr : KX_LOG::Destination {
            void write(const QString& line, KX_LOG::Level) override { fprintf(stderr, "%s\n", qPrintable(line)); }
            bool isValid() const override { return true; }
        };
        KX_LOG::Logger::instance().addDestination(std::make_shared<ToStderr>());
        KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level(0));
    }

    // With SELVANE_SHOT_DIR set, the window's picture goes there as a PNG (for looking at it).
    void shot(QWidget* widget, const QString& name) const
    {
        const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR");
        if (folder.isEmpty())
            return;
        widget->window()->resize(1000, 800);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
            sub->showMaximized();
        QTest::qWait(200);
        widget->window()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QJsonObject control(const QJsonObject& request)
    {
        const QJsonObject reply = emulator.control(request);
        EXPECT_TRUE(reply.value("ok").toBool())
            << QJsonDocument(request).toJson().constData()
            << (reply.isEmpty() ? QByteArray("no reply") : QJsonDocument(reply).toJson()).constData();
        return reply;
    }

    void set_register(const QString& ip, uint32_t reg, uint32_t value)
    {
        control({ { "op", "set_register" }, { "camera", ip }, { "address", QStringLiteral("0x%1").arg(reg, 0, 16) },
            { "value", static_cast<qint64>(value) } });
    }

    QTemporaryDir settings_dir;
    // The hub's acknowledge time-out scale (of 6000 ms); a test may set it before start().
    double hub_timeout_scale = kHubTimeoutScale;
    QPointer<MainWindow> window;
    BoxWatcher boxes;
};

inline const char* const kTwoCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer"}
    ]})json";

}  // namespace camera_window_app_test
