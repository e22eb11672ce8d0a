// The histogram dock in a real main window against the camera emulator: the camera's histogram
// protocol on the command log, the counts it plots, the failed-read paths, raw mode, local mode
// and the shell's histogram commands.
#include "CameraWindowTestSupport.h"

#include "CameraInfo.h"
#include "CameraWindowHost.h"
#include "HistoDock.h"
#include "kxHistogram.h"
#include "kxSensor.h"
#include "WhiteBalDlg.h"

#include "LogCapture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

namespace camera_window_app_test {
namespace {

constexpr const char* kHistoCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "sensor": "L13C",
         "registers": {"0xD300": 640, "0xD304": 480}},
        {"address": "10.77.0.12", "generation": "newer", "sensor": "L13M",
         "registers": {"0xD300": 640, "0xD304": 480}},
        {"address": "10.77.0.13", "generation": "newer", "sensor": "AL5C",
         "registers": {"0xD300": 640, "0xD304": 480}}
    ]})json";

// Bound of the waits for a reading or a count: generous, for the sanitizer builds (a wait ends as
// soon as its condition holds).
constexpr int kHistoWaitMs = 20000;

class HistoDockTest : public CameraWindowAppTest {
protected:
    HistoDock* dock() const { return window->get_histo_dock(); }

    // The camera of the MDI area's active window; null when no window (or no camera window) is active.
    CameraMDI* active_camera_window() const
    {
        QMdiSubWindow* active = window->mdi_area()->activeSubWindow();
        return active ? qobject_cast<CameraMDI*>(active->widget()) : nullptr;
    }

    // Opens the camera (streaming), waits for its first picture and shows the dock.
    CameraMDI* open_and_show(const QString& ip)
    {
        CameraMDI* camera = open(ip, true);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_for_picture(camera));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == camera && camera->get_sensor(); }, kHistoWaitMs));
        QAction* action = window->get_histogram_action();
        if (!action->isChecked())
            action->trigger();
        EXPECT_TRUE(dock()->isVisible());
        return camera;
    }

    // The next count the camera logs after seq.
    std::optional<QJsonObject> next_count(const QString& ip, qint64 after, bool raw = false, int timeout_ms = kHistoWaitMs)
    {
        return emulator.wait_for_log(
            [&](const QJsonObject& e) {
                return e.value("kind").toString() == "histogram" && e.value("camera").toString() == ip
                    && e.value("raw").toBool() == raw;
            },
            timeout_ms, after);
    }

    // How many counts the camera logged after seq.
    int counts_after(const QString& ip, qint64 after) const
    {
        int n = 0;
        for (const QJsonObject& e : emulator.log(QStringLiteral("histogram")))
            n += e.value("camera").toString() == ip && e.value("seq").toInteger() > after;
        return n;
    }

    // The dock's plotted counts equal the camera's last processed counts (red, green, blue).
    bool plotted_equals_state(const QString& ip)
    {
        const QJsonArray counts
            = control({ { "op", "histogram_state" }, { "camera", ip } })["processed"].toObject()["counts"].toArray();
        kxHistogram* plot = dock()->get_histogram();
        QVector<double> shown = plot->is_mono() ? plot->get_mono_data()
                                                : plot->get_red_data() + plot->get_green_data() + plot->get_blue_data();
        if (counts.size() != 768 || shown.isEmpty())
            return false;
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i] != counts.at(i).toDouble())
                return false;
        return true;
    }

    // The rows of the dock's context menu (" (off)" when disabled); empty when no menu opens.
    QStringList menu_rows()
    {
        QStringList rows;
        QObject reader; // the reading below is dropped with it when no menu opened
        QTimer::singleShot(100, &reader, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    if (!action->isSeparator())
                        rows << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), dock()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(dock(), &event);
        return rows;
    }

    // Commands of the histogram protocol (0xC200-0xC240) to a camera after seq.
    QList<QJsonObject> histogram_commands(const QString& ip, qint64 after) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : commands(ip, {}, after)) {
            const uint32_t address = selvane_test::log_addresses(e).value(0);
            if (address >= 0xC200 && address <= 0xC240)
                found.append(e);
        }
        return found;
    }

    // Within timeout_ms the camera gets no histogram command for a stretch of quiet_ms (a chain of
    // 250 ms cycles never leaves such a stretch).
    bool histogram_traffic_stops(const QString& ip, int quiet_ms = 1200, int timeout_ms = kHistoWaitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeout_ms) {
            const qint64 mark = emulator.last_seq();
            QTest::qWait(quiet_ms);
            if (histogram_commands(ip, mark).isEmpty())
                return true;
        }
        return false;
    }

    // READMEM sizes of a buffer after seq, in order.
    // The camera's counts and list reads (those that start with 0xC23C) after seq, in the order the
    // camera took them; a list read of the cycle under way at `after` is left out.
    QStringList counts_and_lists(const QString& ip, qint64 after) const
    {
        QStringList order;
        for (const QJsonObject& e : emulator.log()) {
            if (e.value("seq").toInteger() <= after || e.value("camera").toString() != ip)
                continue;
            if (e.value("kind").toString() == "histogram")
                order << QStringLiteral("count");
            else if (e.value("cmd").toString() == "READREG" && selvane_test::log_addresses(e).value(0) == 0xC23C)
                order << QStringLiteral("list");
        }
        if (order.value(0) == QStringLiteral("list"))
            order.removeFirst();
        return order;
    }

    // With the region's write answered 1 s late (the count's write queued behind it), the next
    // counts and list reads alternate: the list is read once the camera has counted.
    void expect_list_after_count(const QString& ip)
    {
        const qint64 before = emulator.last_seq();
        control({ { "op", "fault" }, { "camera", ip }, { "command", "WRITEREG" }, { "address", "0xC208" },
            { "action", "delay" }, { "delay_ms", 1000 }, { "count", 1 } });
        std::optional<QJsonObject> count = next_count(ip, before);
        for (int i = 0; i < 3 && count; ++i)
            count = next_count(ip, count->value("seq").toInteger());
        ASSERT_TRUE(count.has_value());
        const QStringList order = counts_and_lists(ip, before);
        ASSERT_GE(order.size(), 6) << order.join(' ').toStdString();
        for (qsizetype i = 0; i + 1 < order.size(); ++i)
            EXPECT_NE(order.at(i).toStdString(), order.at(i + 1).toStdString()) << order.join(' ').toStdString();
    }

    // A white-balance dialog on the camera window's picture, its cycle started.
    std::unique_ptr<WhiteBalDlg> run_white_balance(CameraMDI* camera, const QString& ip)
    {
        auto dialog = std::make_unique<WhiteBalDlg>(window);
        dialog->set_scene(camera->video_player->get_scene());
        dialog->set_camera_ip(camera_key(ip));
        dialog->show();
        dialog->update_histo();
        return dialog;
    }

    QList<int> piece_sizes(const QString& ip, uint32_t buffer, qint64 after)
    {
        QList<int> sizes;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READMEM"), after))
            if (selvane_test::log_addresses(e).value(0) == buffer)
                sizes.append(e.value("count").toInt());
        return sizes;
    }
};

TEST_F(HistoDockTest, CameraHistogramCycleRegionPiecesAndPlottedCounts)
{
    start(kHistoCameras, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 10, 20, 30 } } });
    CameraMDI* camera = open_and_show(ip);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Histogram: ") + camera->get_camera_name());

    // the region through the camera window's host: written as x << 16 | w, y << 16 | h
    const qint64 before = emulator.last_seq();
    CameraWindowHost::instance()->set_histogram_roi(QRect(100, 50, 200, 100));
    ASSERT_TRUE(next_count(ip, before).has_value());
    const auto counted = next_count(ip, emulator.last_seq());
    ASSERT_TRUE(counted.has_value());
    EXPECT_TRUE(written(ip, 0xC208, before).contains((100u << 16) | 200u));
    EXPECT_TRUE(written(ip, 0xC20C, before).contains((50u << 16) | 100u));
    EXPECT_TRUE(written(ip, 0xC238, before).contains(1u));
    // the list read in its order, then six pieces of 512
    bool list_read = false;
    for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), before))
        list_read |= selvane_test::log_addresses(e)
            == QList<uint32_t> { 0xC23C, 0xC21C, 0xC230, 0xC234, 0xC218, 0xC228, 0xC22C, 0xC214, 0xC220, 0xC224 };
    EXPECT_TRUE(list_read);
    // a flat scene: the region's w x h in one bin per channel, the same counts the camera made
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotted_equals_state(ip); }, kHistoWaitMs));
    const QList<int> pieces = piece_sizes(ip, 0xC240, counted->value("seq").toInteger());
    ASSERT_GE(pieces.size(), 6);
    EXPECT_EQ(pieces.mid(0, 6), QList<int>(6, 512));
    const QJsonArray region = counted->value("region").toArray();
    const double pixels = region.at(2).toDouble() * region.at(3).toDouble();
    EXPECT_GT(pixels, 0);
    EXPECT_EQ(dock()->get_histogram()->get_red_data().value(10), pixels);
    EXPECT_EQ(dock()->get_histogram()->get_blue_data().value(30), pixels);

    // a null region gives the whole image again: the cached 0xD300 / 0xD304 unchanged
    const qint64 whole = emulator.last_seq();
    CameraWindowHost::instance()->set_histogram_roi(QRect());
    ASSERT_TRUE(next_count(ip, whole).has_value());
    ASSERT_TRUE(next_count(ip, emulator.last_seq()).has_value());
    EXPECT_TRUE(written(ip, 0xC208, whole).contains(640u));
    EXPECT_TRUE(written(ip, 0xC20C, whole).contains(480u));

    // copied counts are integers, also above a million
    control({ { "op", "histogram" }, { "camera", ip }, { "length", 0 } });
    dock()->copy_data();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 256);
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QLatin1Char('e')));
}

// The list is read once the camera has counted, also when the count's write waits behind a late
// one: the cycle does not take the previous count's length and statistics.
TEST_F(HistoDockTest, TheListIsReadOnceTheCameraHasCounted)
{
    start(kHistoCameras, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    ASSERT_NE(open_and_show(ip), nullptr);
    ASSERT_TRUE(next_count(ip, 0).has_value());
    expect_list_after_count(ip);
}

TEST_F(HistoDockTest, ShortAndLostReadsEndTheCycleAndTheChainGoesOn)
{
    start(kHistoCameras, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    ASSERT_NE(open_and_show(ip), nullptr);
    ASSERT_TRUE(next_count(ip, 0).has_value());

    // 1030 bytes: pieces of 512, 512 and 6, and the chain goes on
    control({ { "op", "histogram" }, { "camera", ip }, { "length", 1030 } });
    const qint64 odd = emulator.last_seq();
    ASSERT_TRUE(next_count(ip, odd).has_value());
    const qint64 second = emulator.last_seq();
    ASSERT_TRUE(next_count(ip, second).has_value());
    ASSERT_TRUE(next_count(ip, emulator.last_seq()).has_value());
    const QList<int> pieces = piece_sizes(ip, 0xC240, second);
    ASSERT_GE(pieces.size(), 3);
    EXPECT_EQ(pieces.mid(0, 3), (QList<int> { 512, 512, 6 }));
    control({ { "op", "histogram" }, { "camera", ip }, { "length", 0 } });

    // a piece of 4 bytes: a warning and a new cycle 250 ms later
    selvane_test::LogCapture log;
    control({ { "op", "fault" }, { "camera", ip }, { "command", "READMEM" }, { "address", "0xC240" },
        { "action", "short" }, { "bytes", 4 }, { "count", 1 } });
    const qint64 shorted = emulator.last_seq();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Not enough read_data for histogram, assuming failed read"); }, kHistoWaitMs));
    ASSERT_TRUE(next_count(ip, shorted).has_value());
    ASSERT_TRUE(next_count(ip, emulator.last_seq()).has_value()) << "the cycles go on";

    // a lost piece (the hub times out) ends that cycle only
    control({ { "op", "fault" }, { "camera", ip }, { "command", "READMEM" }, { "address", "0xC240" },
        { "action", "drop" }, { "count", 1 } });
    const qint64 dropped = emulator.last_seq();
    ASSERT_TRUE(emulator.wait_for_log(
        [&](const QJsonObject& e) { return e.value("ack").toString() == "dropped"; }, kHistoWaitMs, dropped));
    const qint64 after_drop = emulator.last_seq();
    ASSERT_TRUE(next_count(ip, after_drop).has_value()) << "cycles resume after a lost read";

    // paused: no more counts; resumed: they come again
    dock()->pause();
    EXPECT_TRUE(histogram_traffic_stops(ip));
    // paused (as in review), each frame change asks for exactly one cycle; a second request while
    // it runs is ignored
    const qint64 single_at = emulator.last_seq();
    dock()->frame_changed();
    dock()->frame_changed();
    ASSERT_TRUE(next_count(ip, single_at).has_value());
    EXPECT_TRUE(histogram_traffic_stops(ip));
    EXPECT_EQ(counts_after(ip, single_at), 1);
    const qint64 again_at = emulator.last_seq();
    dock()->frame_changed();
    EXPECT_TRUE(next_count(ip, again_at).has_value());

    dock()->resume();
    EXPECT_TRUE(next_count(ip, emulator.last_seq()).has_value());
}

TEST_F(HistoDockTest, RawHistogramOfL13SensorsAndMonoThirds)
{
    start(kHistoCameras, { "10.77.0.11", "10.77.0.12", "10.77.0.13" });
    // the older 'L13C': raw before any processed cycle, from 0xC200 / 0xC204, without 0xC238
    const QString colour = QStringLiteral("10.77.0.11");
    CameraMDI* camera = open(colour, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_for_picture(camera));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == camera && camera->get_sensor(); }, kHistoWaitMs));
    QAction* raw_action = window->findChild<QAction*>(QStringLiteral("action_raw_histogram"));
    ASSERT_NE(raw_action, nullptr);
    raw_action->setChecked(true);
    const qint64 before = emulator.last_seq();
    window->factory_raw_histo();
    EXPECT_TRUE(dock()->isVisible()) << "switching raw on shows the dock";
    EXPECT_TRUE(window->get_histogram_action()->isChecked());
    const auto raw = next_count(colour, before, true);
    ASSERT_TRUE(raw.has_value());
    const int bins = raw->value("length").toInt() / 4;
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->get_histogram()->bin_count() == bins; }, kHistoWaitMs))
        << "a raw cycle plots though no processed histogram was read";
    EXPECT_TRUE(dock()->get_histogram()->is_raw());
    EXPECT_TRUE(written(colour, 0xC238, before).isEmpty());
    EXPECT_FALSE(next_count(colour, before, false, 300).has_value());

    raw_action->setChecked(false);
    window->factory_raw_histo();
    EXPECT_FALSE(dock()->get_histogram()->is_raw());
    EXPECT_FALSE(dock()->get_histogram()->is_mono());

    // 'L13M': the first third, one box
    const QString mono = QStringLiteral("10.77.0.12");
    CameraMDI* grey = open(mono, true);
    ASSERT_NE(grey, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == grey && grey->get_sensor(); }, kHistoWaitMs));
    const qint64 grey_seq = emulator.last_seq();
    ASSERT_TRUE(next_count(mono, grey_seq).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotted_equals_state(mono); }, kHistoWaitMs));
    EXPECT_TRUE(dock()->get_histogram()->is_mono());
    EXPECT_EQ(dock()->get_histogram()->bin_count(), 256);

    // closing the followed window: the dock lets go of it (and follows the window that is left)
    const QPointer<CameraMDI> closed = grey;
    window->close_mdi_child(grey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed; }, kHistoWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == active_camera_window(); }, kHistoWaitMs))
        << "follows " << dock()->followed_camera() << ", active " << active_camera_window();
    if (active_camera_window()) {
        EXPECT_EQ(dock()->followed_camera(), camera) << "the window that is left";
    }

    // raw asked for on an 'AL5C': the histogram stays processed (counted through 0xC238, never
    // read from 0xC200)
    const QString other = QStringLiteral("10.77.0.13");
    CameraMDI* al5c = open(other, true);
    ASSERT_NE(al5c, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == al5c && al5c->get_sensor(); }, kHistoWaitMs));
    const qint64 asked = emulator.last_seq();
    raw_action->setChecked(true);
    window->factory_raw_histo();
    EXPECT_FALSE(dock()->get_histogram()->is_raw());
    EXPECT_EQ(dock()->get_histogram()->is_mono(), !al5c->get_sensor()->is_color());
    ASSERT_TRUE(next_count(other, asked).has_value());
    ASSERT_TRUE(next_count(other, emulator.last_seq()).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotted_equals_state(other); }, kHistoWaitMs));
    EXPECT_FALSE(next_count(other, asked, true, 0).has_value()) << "no raw count";
    for (const QJsonObject& e : commands(other, QStringLiteral("READREG"), asked))
        EXPECT_NE(selvane_test::log_addresses(e).value(0), 0xC200u);
    raw_action->setChecked(false);
    window->factory_raw_histo();
}

// The camera's stream paused and the camera offline stop the histogram traffic; the chain comes
// back with the stream and with the camera. An offline camera has no menu.
TEST_F(HistoDockTest, PausedStreamAndOfflineCameraStopTheTraffic)
{
    start(kHistoCameras, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    QPointer<CameraMDI> camera = open_and_show(ip);
    ASSERT_FALSE(camera.isNull());
    ASSERT_TRUE(next_count(ip, 0).has_value());

    // the stream paused from the window's strip: the dock pauses with it
    camera->user_stream_request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->is_paused(); }, kHistoWaitMs));
    EXPECT_TRUE(histogram_traffic_stops(ip));
    camera->user_stream_request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dock()->is_paused(); }, kHistoWaitMs));
    ASSERT_TRUE(next_count(ip, emulator.last_seq()).has_value()) << "counts again with the stream";

    // offline (a camera expected back keeps its window): going offline announces the window's
    // closing, and the dock lets go of it
    camera->get_camera_info()->opened = 1;
    control({ { "op", "silence" }, { "camera", ip }, { "on", true } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->is_kept_offline(); }, kHistoWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == nullptr; }, kHistoWaitMs));
    // activated again while offline: followed, and polled without a single command
    QMdiSubWindow* sub = window->find_camera_window(camera_key(ip));
    ASSERT_NE(sub, nullptr);
    window->mdi_area()->setActiveSubWindow(nullptr);
    window->mdi_area()->setActiveSubWindow(sub);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == camera.data(); }, kHistoWaitMs));
    EXPECT_TRUE(histogram_traffic_stops(ip));
    EXPECT_TRUE(dock()->timer_running()) << "it keeps polling";
    EXPECT_TRUE(menu_rows().isEmpty());
    control({ { "op", "silence" }, { "camera", ip }, { "on", false } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_status_strip()->isEnabled(); }, kHistoWaitMs));
    EXPECT_TRUE(next_count(ip, emulator.last_seq()).has_value()) << "counts again with the camera back";
}

// Two camera windows: the dock follows the active one; closing it lets go of it for good, and the
// window that is left is followed when it is active again.
TEST_F(HistoDockTest, TwoWindowsOneClosed)
{
    start(kHistoCameras, { "10.77.0.12", "10.77.0.13" });
    const QString first_ip = QStringLiteral("10.77.0.13");
    const QString second_ip = QStringLiteral("10.77.0.12");
    CameraMDI* first = open_and_show(first_ip);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(next_count(first_ip, 0).has_value());
    QPointer<CameraMDI> second = open(second_ip, true);
    ASSERT_FALSE(second.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == second.data(); }, kHistoWaitMs));
    ASSERT_TRUE(next_count(second_ip, emulator.last_seq()).has_value());
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Histogram: ") + second->get_camera_name());
    EXPECT_TRUE(histogram_traffic_stops(first_ip)) << "the window in the background is not counted";

    window->close_mdi_child(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, kHistoWaitMs));
    // the dock follows what the area made active after the close: the first window, or none
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == active_camera_window(); }, kHistoWaitMs))
        << "follows " << dock()->followed_camera() << ", active " << active_camera_window();
    if (CameraMDI* followed = dock()->followed_camera()) {
        EXPECT_EQ(followed, first);
        EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Histogram: ") + first->get_camera_name());
    } else {
        EXPECT_EQ(dock()->windowTitle(), HistoDock::base_title());
    }
    EXPECT_TRUE(histogram_traffic_stops(second_ip)) << "nothing more for the closed window";
    window->mdi_area()->setActiveSubWindow(window->find_camera_window(camera_key(first_ip)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == first; }, kHistoWaitMs));
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Histogram: ") + first->get_camera_name());
    const qint64 back = emulator.last_seq();
    ASSERT_TRUE(next_count(first_ip, back).has_value());
    ASSERT_TRUE(next_count(first_ip, emulator.last_seq()).has_value()) << "the chain goes on for the window left";
    EXPECT_TRUE(histogram_commands(second_ip, back).isEmpty());
}

TEST_F(HistoDockTest, ZoomStepsMenuRowsAndSettings)
{
    start(kHistoCameras, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    ASSERT_NE(open_and_show(ip), nullptr);

    kxHistogram* plot = dock()->get_histogram();
    struct Step {
        double from;
        void (HistoDock::*zoom)();
        double to;
    };
    const Step steps[] = { { 1.0, &HistoDock::zoom_in, 0.9 }, { 0.2, &HistoDock::zoom_in, 0.1 },
        { 0.1, &HistoDock::zoom_in, 0.09 }, { 0.025, &HistoDock::zoom_in, 0.015 }, { 0.02, &HistoDock::zoom_in, 0.02 },
        { 0.02, &HistoDock::zoom_out, 0.12 }, { 3.0, &HistoDock::zoom_reset, 1.0 } };
    for (const Step& step : steps) {
        plot->y_scale = step.from;
        (dock()->*step.zoom)();
        EXPECT_NEAR(plot->y_scale, step.to, 1e-9) << step.from;
    }

    // menu rows: live, Pause enabled; in review both disabled
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->timer_running(); }, kHistoWaitMs));
    QStringList rows;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (rows = menu_rows()).value(0) == QStringLiteral("Pause"); }, kHistoWaitMs)) << rows.join(',').toStdString();
    EXPECT_EQ(rows.value(1), QStringLiteral("Resume (off)"));
    EXPECT_TRUE(rows.contains(QStringLiteral("Use local histogram")));
    set_register(ip, 0xE854, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(ip), 0xE854, nullptr) == 8; }, kHistoWaitMs));
    rows = menu_rows();
    EXPECT_TRUE(rows.contains(QStringLiteral("Pause (off)"))) << rows.join(',').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Resume (off)")));

    // local mode counts the displayed picture: numpy's bincount of the same picture saved as PNG
    dock()->pause();
    dock()->toggle_histogram();
    EXPECT_TRUE(dock()->is_local());
    CameraMDI* shown_camera = dock()->followed_camera();
    ASSERT_NE(shown_camera, nullptr);
    dock()->update_histo();
    QPixmap shown;
    shown_camera->video_player->get_pixmap(shown); // the same frame: no event ran in between
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("shown.png"));
    ASSERT_TRUE(shown.toImage().convertToFormat(QImage::Format_RGB32).save(png));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import sys, numpy, cv2\n"
                           "p = cv2.imread(sys.argv[1], cv2.IMREAD_COLOR)\n"
                           "for c in (2, 1, 0): print(' '.join(map(str, numpy.bincount(p[:, :, c].ravel(), minlength=256))))"),
            png });
    ASSERT_TRUE(python.waitForFinished(30000));
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << python.readAllStandardError().toStdString();
    const QVector<double> channels[3] = { plot->get_red_data(), plot->get_green_data(), plot->get_blue_data() };
    for (int c = 0; c < 3; ++c) {
        const QList<QByteArray> counts = lines[c].split(' ');
        ASSERT_EQ(counts.size(), 256);
        ASSERT_EQ(channels[c].size(), 256);
        for (int bin = 0; bin < 256; ++bin)
            EXPECT_EQ(channels[c][bin], counts[bin].toDouble()) << "channel " << c << " bin " << bin;
    }
    dock()->toggle_histogram();

    // the dock's area and geometry are kept
    window->addDockWidget(Qt::RightDockWidgetArea, dock());
    window->write_settings();
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("MainWindow/histoArea")).toInt(), int(Qt::RightDockWidgetArea));
    EXPECT_FALSE(settings.value(QStringLiteral("MainWindow/histoGeometry")).toByteArray().isEmpty());
}

} // namespace
} // namespace camera_window_app_test

#include "kxRectItem.h"

#include "ControlPanel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QLabel>
#include <QPushButton>

namespace camera_window_app_test {
namespace {

constexpr const char* kWhiteBalanceCamera = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.13", "generation": "newer", "sensor": "AL5C",
         "registers": {"0xD300": 1280, "0xD304": 1024}, "stream": {"roi_divisor": 1}}
    ]})json";

TEST_F(HistoDockTest, WhiteBalanceDialogMeasuresItsRegion)
{
    start(kWhiteBalanceCamera, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    CameraMDI* camera = open(ip, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_for_picture(camera));
    QGraphicsScene* scene = camera->video_player->get_scene();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene->sceneRect().size() == QSizeF(1280, 1024); }, kHistoWaitMs))
        << scene->sceneRect().width() << "x" << scene->sceneRect().height();
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 128, 128, 128 } } });

    auto dialog = std::make_unique<WhiteBalDlg>(window);
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    dialog->set_scene(scene);
    dialog->set_camera_ip(camera_key(ip));
    EXPECT_EQ(dialog->get_roi(), QRect(588, 466, 104, 92));
    EXPECT_FALSE(ok->isEnabled()) << "no reading yet";
    dialog->show();
    const qint64 before = emulator.last_seq();
    dialog->update_histo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 5002; }, kHistoWaitMs)) << dialog->get_color_temp();
    EXPECT_TRUE(written(ip, 0xC208, before).contains((588u << 16) | 104u));
    EXPECT_TRUE(written(ip, 0xC20C, before).contains((466u << 16) | 92u));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog->histogram()->bin_count(), 256);

    struct Reading {
        QJsonArray rgb;
        int kelvin;
        bool ok_enabled;
    };
    const Reading readings[] = { { { 200, 180, 160 }, 4035, true }, { { 0, 0, 0 }, -1, false }, { { 128, 128, 128 }, 5002, true } };
    for (const Reading& r : readings) {
        control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", r.rgb } });
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == r.kelvin; }, kHistoWaitMs)) << r.kelvin;
        EXPECT_EQ(ok->isEnabled(), r.ok_enabled) << r.kelvin;
    }

    // a split scene: moving the rectangle into one half changes the reading at the next cycle
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "split" }, { "rgb", QJsonArray { 200, 180, 160 } },
        { "rgb2", QJsonArray { 128, 128, 128 } } });
    dialog->region_item()->setPos(-300, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 4035; }, kHistoWaitMs)) << dialog->get_color_temp();
    dialog->region_item()->setPos(200, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 5002; }, kHistoWaitMs)) << dialog->get_color_temp();

    // a piece of 4 bytes: a warning, and the cycles go on after a pause
    selvane_test::LogCapture log;
    control({ { "op", "fault" }, { "camera", ip }, { "command", "READMEM" }, { "address", "0xC240" },
        { "action", "short" }, { "bytes", 4 }, { "count", 1 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Not enough read_data for histogram, assuming failed read"); }, kHistoWaitMs));
    const qint64 after_short = emulator.last_seq();
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 200, 180, 160 } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 4035; }, kHistoWaitMs));
    EXPECT_LE(piece_sizes(ip, 0xC240, after_short).size(), 60) << "no back-to-back requests";

    // a lost list read ends that cycle only
    control({ { "op", "fault" }, { "camera", ip }, { "command", "READREG" }, { "address", "0xC23C" }, { "action", "drop" },
        { "count", 1 } });
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 128, 128, 128 } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 5002; }, kHistoWaitMs)) << "cycles resume after a lost read";

    // the rectangle leaves the scene with the dialog
    kxRectItem* item = dialog->region_item();
    EXPECT_TRUE(scene->items().contains(item));
    const qsizetype items = scene->items().size();
    const qsizetype own = 1 + item->childItems().size();
    dialog.reset();
    EXPECT_EQ(scene->items().size(), items - own);
}

// The white-balance dialog's cycle reads its list once the camera has counted, as the dock's does.
TEST_F(HistoDockTest, WhiteBalanceDialogReadsItsListOnceTheCameraHasCounted)
{
    start(kWhiteBalanceCamera, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    QPointer<CameraMDI> camera = open(ip, true);
    ASSERT_FALSE(camera.isNull());
    ASSERT_TRUE(wait_for_picture(camera));
    const std::unique_ptr<WhiteBalDlg> dialog = run_white_balance(camera, ip);
    ASSERT_TRUE(next_count(ip, 0).has_value());
    expect_list_after_count(ip);
}

// The camera offline for a while (its window kept, expecting it back): the dialog's requests are not
// sent meanwhile, and its readings go on once the camera answers again.
TEST_F(HistoDockTest, WhiteBalanceDialogReadsAgainOnceTheCameraIsBack)
{
    start(kWhiteBalanceCamera, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    QPointer<CameraMDI> camera = open(ip, true);
    ASSERT_FALSE(camera.isNull());
    ASSERT_TRUE(wait_for_picture(camera));
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 128, 128, 128 } } });
    const std::unique_ptr<WhiteBalDlg> dialog = run_white_balance(camera, ip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 5002; }, kHistoWaitMs)) << dialog->get_color_temp();

    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    camera->get_camera_info()->opened = 1;
    control({ { "op", "silence" }, { "camera", ip }, { "on", true } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->is_kept_offline(); }, kHistoWaitMs));
    // a cycle of the dialog's comes while the camera is offline, and its list read is not sent
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList lines = log.lines();
            return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
                return line.contains(QStringLiteral("start_read_multireg"))
                    && (line.contains(QStringLiteral("Camera is offline")) || line.contains(QStringLiteral("not initialized")));
            });
        },
        kHistoWaitMs));
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 200, 180, 160 } } });
    control({ { "op", "silence" }, { "camera", ip }, { "on", false } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_status_strip()->isEnabled(); }, kHistoWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 4035; }, kHistoWaitMs))
        << "the readings stopped with the camera offline: " << dialog->get_color_temp();
}

// The camera window closes while the dialog is open: its scene takes the rectangle along; the
// dialog goes on without a region and goes away without touching the scene that is gone.
TEST_F(HistoDockTest, WhiteBalanceDialogOutlivesTheCameraWindow)
{
    start(kWhiteBalanceCamera, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    CameraMDI* camera = open(ip, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_for_picture(camera));
    const QPointer<QGraphicsScene> scene = camera->video_player->get_scene();
    auto dialog = std::make_unique<WhiteBalDlg>(window);
    dialog->set_scene(scene);
    dialog->set_camera_ip(camera_key(ip));
    ASSERT_NE(dialog->region_item(), nullptr);
    dialog->show();
    dialog->update_histo();

    window->close_mdi_child(camera);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.isNull(); }, kHistoWaitMs)) << "the camera's scene stays";
    EXPECT_EQ(dialog->region_item(), nullptr);
    EXPECT_TRUE(dialog->get_roi().isNull());
    // a few of its 250 ms cycles without the scene (each asks for its region), then it goes
    QTest::qWait(800);
    EXPECT_TRUE(dialog->get_roi().isNull());
    dialog.reset();
}

// Custom white balance through the display page: the dialog measures the camera's picture and OK
// writes its reading to 0xC280.
TEST_F(HistoDockTest, CustomWhiteBalanceOkThroughTheDisplayPage)
{
    start(kWhiteBalanceCamera, { "10.77.0.13" });
    const QString ip = QStringLiteral("10.77.0.13");
    CameraMDI* camera = open(ip, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_for_picture(camera));
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 128, 128, 128 } } });
    ControlPanel* panel = window->control_panel();
    ASSERT_NE(panel, nullptr);
    QWidget* page = panel->getPanel(ControlPanel::PAGE_DISPLAY);
    ASSERT_NE(page, nullptr);
    auto* mode = page->findChild<QComboBox*>(QStringLiteral("cb_white_balance"));
    auto* custom = page->findChild<QPushButton*>(QStringLiteral("pb_whitebal_cal"));
    ASSERT_TRUE(mode && custom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mode->isEnabled() && custom->isEnabled(); }, kHistoWaitMs));
    const qint64 before = emulator.last_seq();
    mode->setCurrentIndex(4); // Custom
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xC05C, before).contains(4u); }, kHistoWaitMs));

    // the dialog runs modally: OK once it shows the reading (Cancel when none comes in time)
    int answered_with = 0;
    QElapsedTimer waited;
    waited.start();
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<WhiteBalDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        if (ok->isEnabled() && dialog->get_color_temp() == 5002) {
            answered_with = dialog->get_color_temp();
            answer.stop();
            ok->click();
        } else if (waited.elapsed() > kHistoWaitMs) {
            answer.stop();
            dialog->reject();
        }
    });
    answer.start();
    custom->click();
    answer.stop();
    ASSERT_EQ(answered_with, 5002) << "the dialog showed no reading";
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xC280, before).contains(5002u); }, kHistoWaitMs));
    auto* label = page->findChild<QLabel*>(QStringLiteral("lbl_cct"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("[CCT=5002K]"));
    EXPECT_TRUE(window->isVisible()) << "the main window is shown again";
}

} // namespace
} // namespace camera_window_app_test

namespace camera_window_app_test {
namespace {

// Copied counts are whole numbers, also from a million on; a mono plot copies one column.
TEST(HistoDockCopy, CountsAreCopiedAsIntegers)
{
    HistoDock dock(nullptr, false);
    kxHistogram* plot = dock.get_histogram();
    QList<uint32_t> counts(768, 0);
    counts[1] = 1234567;
    counts[256 + 1] = 7;
    plot->set_data(counts);
    dock.copy_data();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 257); // 256 lines and the empty text after the last newline
    EXPECT_EQ(lines[0], QStringLiteral("0, 0, 0"));
    EXPECT_EQ(lines[1], QStringLiteral("1234567, 7, 0"));

    plot->set_mono(true);
    plot->set_data(QList<uint32_t> { 4294967295u, 2 });
    dock.copy_data();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4294967295\n2\n"));
}

} // namespace
} // namespace camera_window_app_test
