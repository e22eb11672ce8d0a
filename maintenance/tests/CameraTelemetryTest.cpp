// The telemetry dock against the emulated cameras: polling, start and stop, the scale, export,
// bad documents, the cameras it follows, its teardown, and the factory menu's Telemetry.
#include "MaintenanceTestSupport.h"

#include <QDockWidget>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

#include <sys/stat.h>

using namespace maintenance_test;
using MAINT_DOCS::telemetry_cells;

namespace {

const QString kNewer = QStringLiteral("10.77.0.12");
const QString kOtherNewer = QStringLiteral("10.77.0.13");
const QString kOlder = QStringLiteral("10.77.0.11");
constexpr uint32_t kTelemetry = 0xC0C0;

class TelemetryDockTest : public MaintenanceTest {
protected:
    void TearDown() override
    {
        CameraTelemetry::set_parse_hook(nullptr);
        MaintenanceTest::TearDown();
    }

    CameraTelemetry* open_dock()
    {
        window->factory_telemetry();
        return window->telemetry_dock();
    }

    // Start Logging with this period, accepted in the poll dialog as the operator does. True when
    // the dialog was shown.
    bool start_logging(CameraTelemetry* dock, int period)
    {
        bool shown = false;
        QTimer accept;
        accept.setInterval(10);
        QObject::connect(&accept, &QTimer::timeout, [&] {
            auto* dialog = dock->findChild<PollDlg*>();
            if (!dialog || !dialog->isVisible())
                return;
            shown = true;
            dialog->setPeriod(period);
            dialog->accept();
        });
        accept.start();
        dock->logStartStop();
        return shown;
    }

    static QStringList row_cells(CameraTelemetry* dock, int row)
    {
        QStringList cells;
        for (int column = 0; column < dock->log_model()->columnCount(); ++column)
            cells << dock->log_model()->item(row, column)->text();
        return cells;
    }

    static bool is_null_row(const QStringList& cells)
    {
        return cells.mid(1) == QStringList(22, QStringLiteral("0"));
    }

    // The documents the camera built, in order.
    QList<QJsonObject> documents(const QString& ip) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("telemetry")))
            if (e.value("camera").toString() == ip && e.contains("document"))
                found.append(e.value("document").toObject());
        return found;
    }

    bool wait_rows(CameraTelemetry* dock, int rows, int timeout_ms = 15000)
    {
        return QTest::qWaitFor([&] { return dock->log_model()->rowCount() >= rows; }, timeout_ms);
    }

    void stop_logging(CameraTelemetry* dock)
    {
        const int rows = dock->log_model()->rowCount();
        dock->logStartStop();
        EXPECT_EQ(dock->log_model()->rowCount(), rows) << "the null row comes 10 ms later";
        ASSERT_TRUE(wait_rows(dock, rows + 1, 5000));
        EXPECT_TRUE(is_null_row(row_cells(dock, rows)));
        // A poll still under way may add its row after the null row: let it land.
        QTest::qWait(600);
    }
};

TEST_F(TelemetryDockTest, PollsScalesStopsAndExports)
{
    start(kThreeCameras, { kNewer });
    CameraMDI* camera = open(kNewer);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(kNewer));
    CameraTelemetry* dock = open_dock();
    ASSERT_NE(dock, nullptr);
    activate(camera);
    EXPECT_EQ(dock->followed_camera(), camera);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Telemetry: ") + camera->get_camera_name());
    auto* export_button = dock->findChild<QPushButton*>(QStringLiteral("pb_export"));
    EXPECT_FALSE(export_button->isEnabled());

    // Celsius at 1 s: the first row at once, then about one a second.
    ASSERT_TRUE(start_logging(dock, 1));
    EXPECT_TRUE(dock->is_logging());
    ASSERT_TRUE(wait_rows(dock, 3));
    EXPECT_TRUE(export_button->isEnabled());
    stop_logging(dock);
    const int celsius_rows = dock->log_model()->rowCount();

    // Fahrenheit: the gauges rescale, earlier rows stay in Celsius.
    dock->changeTempScale();
    auto* gauge = dock->findChild<kxThermo*>(QStringLiteral("temp_sensor"));
    ASSERT_NE(gauge, nullptr);
    EXPECT_DOUBLE_EQ(gauge->lowerBound(), 68);
    EXPECT_DOUBLE_EQ(gauge->upperBound(), 176);
    EXPECT_EQ(dock->findChild<QPushButton*>(QStringLiteral("pb_temp_scale"))->text(), QStringLiteral("°F"));
    ASSERT_TRUE(start_logging(dock, 1));
    ASSERT_TRUE(wait_rows(dock, celsius_rows + 2));
    picture(dock, QStringLiteral("telemetry-fahrenheit"));
    stop_logging(dock);

    // Each parsed row is one logged document, in the scale of its run; each cost one trigger
    // write and one read.
    const QList<QJsonObject> logged = documents(kNewer);
    int document = 0;
    int parsed = 0;
    bool celsius = true;
    for (int row = 0; row < dock->log_model()->rowCount(); ++row) {
        const QStringList cells = row_cells(dock, row);
        if (is_null_row(cells)) {
            celsius = false;
            continue;
        }
        ++parsed;
        ASSERT_LT(document, logged.size());
        EXPECT_EQ(cells.mid(1), telemetry_cells(logged.at(document++), celsius)) << "row " << row;
        EXPECT_EQ(QTime::fromString(cells.first(), QStringLiteral("HH:mm:ss")).isValid(), true);
    }
    EXPECT_EQ(document, logged.size());
    EXPECT_EQ(commands_at(kNewer, QStringLiteral("WRITEREG"), kTelemetry).size(), parsed);
    const QList<QJsonObject> reads = commands_at(kNewer, QStringLiteral("READMEM"), kTelemetry);
    EXPECT_EQ(reads.size(), parsed);
    EXPECT_EQ(reads.value(0).value("count").toInt(), 512);
    EXPECT_EQ(gauge->value(), row_cells(dock, dock->log_model()->rowCount() - 2).at(3).toDouble())
        << "the gauges show the newest parsed row";

    // Export, read back by Python's csv reader; created with the default mode (the umask decides).
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.csv"));
    const mode_t old_mask = ::umask(027);
    const bool written = dock->write_log(path);
    ::umask(old_mask);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    const QString read = python(QStringLiteral("import csv,sys\n"
                                               "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                                               "print(len(rows[0]), len(rows) - 1, set(len(r) for r in rows),"
                                               " repr(rows[1][13]), rows[0][13])\n"),
        { path });
    EXPECT_EQ(read, QStringLiteral("23 %1 {23} ' 3.30 V' Vext0\n").arg(dock->log_model()->rowCount()));

    // Dock and gauges for a person to look at: the dock back in Celsius with a filled table.
    dock->changeTempScale();
    picture(dock, QStringLiteral("telemetry-celsius"));
}

TEST_F(TelemetryDockTest, BadDocumentsAddNoRow)
{
    start(kThreeCameras, { kNewer });
    CameraMDI* camera = open(kNewer);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(kNewer));
    CameraTelemetry* dock = open_dock();
    activate(camera);
    const auto telemetry = [&](const QJsonObject& fields) {
        QJsonObject request = fields;
        request.insert("op", "telemetry");
        request.insert("camera", kNewer);
        control(request);
    };
    const auto reads = [&] { return commands_at(kNewer, QStringLiteral("READMEM"), kTelemetry).size(); };

    // A document that is not JSON, and one longer than the read: no row; the next poll parses.
    for (const QString& raw : { QStringLiteral("{\"temp_sensor\": "), QString(600, QLatin1Char('7')) }) {
        const int rows = dock->log_model()->rowCount();
        telemetry({ { "raw", raw } });
        const qsizetype before = reads();
        if (!dock->is_logging()) {
            ASSERT_TRUE(start_logging(dock, 1));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads() > before; }, 10000));
        telemetry({ { "raw", QJsonValue::Null } });
        ASSERT_TRUE(wait_rows(dock, rows + 1));
        EXPECT_GE(reads(), before + 2) << "the raw reply added no row";
        EXPECT_EQ(dock->log_model()->rowCount(), rows + 1);
    }

    // A refused trigger: no read follows it, no row; the next tick polls again.
    {
        const int rows = dock->log_model()->rowCount();
        const qint64 marker = emulator.last_seq();
        control({ { "op", "fault" }, { "camera", kNewer }, { "command", "WRITEREG" }, { "address", "0xC0C0" },
            { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return commands_at(kNewer, QStringLiteral("WRITEREG"), kTelemetry, marker).size() >= 2; },
            10000));
        const QList<QJsonObject> triggers
            = commands_at(kNewer, QStringLiteral("WRITEREG"), kTelemetry, marker);
        const qint64 refused = triggers.at(0).value("seq").toInteger();
        const qint64 next = triggers.at(1).value("seq").toInteger();
        ASSERT_TRUE(wait_rows(dock, rows + 1));
        QTest::qWait(100);
        EXPECT_TRUE(commands_at(kNewer, QStringLiteral("READMEM"), kTelemetry, refused)
                        .value(0)
                        .value("seq")
                        .toInteger()
            > next)
            << "no read after the refused trigger";
        EXPECT_EQ(dock->log_model()->rowCount(), rows + 1) << "no row for the refused trigger";
    }

    // A lost read: no row, and the next tick polls again.
    {
        const int rows = dock->log_model()->rowCount();
        const qint64 marker = emulator.last_seq();
        control({ { "op", "fault" }, { "camera", kNewer }, { "command", "READMEM" }, { "address", "0xC0C0" },
            { "action", "drop" }, { "count", 1 } });
        ASSERT_TRUE(wait_rows(dock, rows + 1));
        const QList<QJsonObject> triggers
            = commands_at(kNewer, QStringLiteral("WRITEREG"), kTelemetry, marker);
        EXPECT_GE(triggers.size(), 2) << "the dropped read cost its poll";
        EXPECT_EQ(dock->log_model()->rowCount(), rows + 1);
    }
    stop_logging(dock);
}

TEST_F(TelemetryDockTest, FollowsNewerCamerasOnly)
{
    start(kThreeCameras, { kOlder, kNewer, kOtherNewer });
    CameraMDI* older = open(kOlder);
    ASSERT_NE(older, nullptr);
    CameraMDI* newer = open(kNewer);
    ASSERT_NE(newer, nullptr);
    CameraMDI* other = open(kOtherNewer);
    ASSERT_NE(other, nullptr);
    for (const QString& ip : { kOlder, kNewer, kOtherNewer })
        ASSERT_TRUE(wait_controlling(ip));
    CameraTelemetry* dock = open_dock();
    // Opening sub-windows announced them; start from the older camera active.
    activate(older);
    EXPECT_NE(dock->followed_camera(), older);

    // The older camera: nothing is sent, no dialog.
    dock->new_active_camera(nullptr);
    activate(older);
    const qint64 marker = emulator.last_seq();
    EXPECT_FALSE(start_logging(dock, 1));
    EXPECT_FALSE(dock->is_logging());
    EXPECT_EQ(dock->followed_camera(), nullptr);
    QTest::qWait(300);
    EXPECT_TRUE(commands_at(kOlder, QStringLiteral("WRITEREG"), kTelemetry, marker).isEmpty());

    // Another newer camera becoming active stops the log, adds the null row and retitles the dock.
    activate(newer);
    ASSERT_TRUE(start_logging(dock, 1));
    ASSERT_TRUE(wait_rows(dock, 1));
    const int rows = dock->log_model()->rowCount();
    activate(other);
    EXPECT_FALSE(dock->is_logging());
    EXPECT_EQ(dock->followed_camera(), other);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Telemetry: ") + other->get_camera_name());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int row = rows; row < dock->log_model()->rowCount(); ++row)
                if (is_null_row(row_cells(dock, row)))
                    return true;
            return false;
        },
        5000));

    // Closing the followed camera window while logging stops the polling and forgets it.
    ASSERT_TRUE(start_logging(dock, 1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !commands_at(kOtherNewer, QStringLiteral("READMEM"), kTelemetry).isEmpty(); }, 10000));
    QPointer<QMdiSubWindow> sub = window->find_camera_window(camera_key(kOtherNewer));
    ASSERT_TRUE(sub);
    sub->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dock->is_logging(); }, 5000));
    EXPECT_EQ(dock->followed_camera(), nullptr);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Telemetry"));
    const qint64 closed = emulator.last_seq();
    QTest::qWait(1500);
    EXPECT_TRUE(commands_at(kOtherNewer, QStringLiteral("WRITEREG"), kTelemetry, closed).isEmpty());
}

TEST_F(TelemetryDockTest, ClosingTheDockWhileAParseIsHeldDropsItsRow)
{
    start(kThreeCameras, { kNewer });
    CameraMDI* camera = open(kNewer);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(kNewer));
    QSettings().remove(QStringLiteral("MainWindow/telemetryArea"));
    QPointer<CameraTelemetry> dock = open_dock();
    activate(camera);
    QSemaphore entered;
    QSemaphore release;
    CameraTelemetry::set_parse_hook([&] {
        entered.release();
        release.acquire();
    });
    ASSERT_TRUE(start_logging(dock, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entered.available() > 0; }, 10000));
    window->resizeDocks({ dock.data() }, { 300 }, Qt::Vertical);
    dock->close();
    EXPECT_EQ(window->telemetry_dock(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock.isNull(); }, 5000));
    release.release(100);
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    CameraTelemetry::set_parse_hook(nullptr);
    QTest::qWait(50); // the row's delivery runs and finds no dock

    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("MainWindow/telemetryArea")).toInt(), int(Qt::TopDockWidgetArea));
    EXPECT_FALSE(settings.value(QStringLiteral("MainWindow/telemetryGeometry")).toByteArray().isEmpty());
    // The settings writer stores the same keys while a dock exists.
    settings.setValue(QStringLiteral("MainWindow/telemetryArea"), int(Qt::BottomDockWidgetArea));
    QPointer<CameraTelemetry> again = open_dock();
    ASSERT_TRUE(again);
    EXPECT_EQ(window->dockWidgetArea(again), Qt::BottomDockWidgetArea);
    window->write_settings();
    EXPECT_EQ(
        QSettings().value(QStringLiteral("MainWindow/telemetryArea")).toInt(), int(Qt::BottomDockWidgetArea));
}

TEST_F(TelemetryDockTest, FactoryMenuCommands)
{
    start(kThreeCameras, { kNewer });
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    // None stored: the top area; a second Telemetry makes no second dock.
    CameraTelemetry* dock = open_dock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::TopDockWidgetArea);
    EXPECT_TRUE(dock->isVisible());
    window->factory_telemetry();
    EXPECT_EQ(window->telemetry_dock(), dock);
    EXPECT_EQ(window->findChildren<CameraTelemetry*>().size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Telemetry dock already exists.")));
    // The gauges scroll sideways: the dock never asks for more than a small screen's width.
    EXPECT_LT(dock->minimumSizeHint().width(), 640);
    EXPECT_LT(window->minimumSizeHint().width(), 1280);

    // Start Logging without an active camera window: no dialog.
    EXPECT_FALSE(start_logging(dock, 1));
    EXPECT_TRUE(log.contains(QStringLiteral("No active camera!")));

    // System Information: nothing without an active camera window, nothing for one that is offline.
    int consoles = 0;
    QTimer sweep;
    sweep.setInterval(10);
    QObject::connect(&sweep, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* console = qobject_cast<PeekPokeDialog*>(widget); console && console->isVisible()) {
                ++consoles;
                console->reject();
            }
    });
    sweep.start();
    window->factory_sys_info();
    EXPECT_TRUE(log.contains(QStringLiteral("No active child!")));
    QMdiSubWindow* empty = window->create_camera_window();
    ASSERT_NE(empty, nullptr);
    empty->show();
    window->activateWindow();
    window->change_mdi_child(empty->widget());
    ASSERT_NE(window->get_active_camera(), nullptr);
    window->factory_sys_info();
    EXPECT_TRUE(log.contains(QStringLiteral("Camera is offline!")));
    QTest::qWait(50);
    EXPECT_EQ(consoles, 0);
}

} // namespace
