// The histogram dock in a real main window against the camera emulator: the camera's histogram
// protocol on the command log, the counts it plots, the failed-read paths, raw mode, local mode
// and the shell's histogram commands.
#include "CameraWindowTestSupport.h"

#include "CameraWindowHost.h"
#include "HistoDock.h"
#include "kxHistogram.h"

#include "LogCapture.h"

#include <QClipboard>
#include <QJsonArray>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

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

class HistoDockTest : public CameraWindowAppTest {
protected:
    HistoDock* dock() const { return window->get_histo_dock(); }

    // Opens the camera (streaming), waits for its first picture and shows the dock.
    CameraMDI* open_and_show(const QString& ip)
    {
        CameraMDI* camera = open(ip, true);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_for_picture(camera));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == camera && camera->get_sensor(); }, 5000));
        QAction* action = window->get_histogram_action();
        if (!action->isChecked())
            action->trigger();
        EXPECT_TRUE(dock()->isVisible());
        return camera;
    }

    // The next count the camera logs after seq.
    std::optional<QJsonObject> next_count(const QString& ip, qint64 after, bool raw = false, int timeout_ms = 5000)
    {
        return emulator.wait_for_log(
            [&](const QJsonObject& e) {
                return e.value("kind").toString() == "histogram" && e.value("camera").toString() == ip
                    && e.value("raw").toBool() == raw;
            },
            timeout_ms, after);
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

    // READMEM sizes of a buffer after seq, in order.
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
    // the list read in its order, then six pieces of 512
    bool list_read = false;
    for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), before))
        list_read |= selvane_test::log_addresses(e)
            == QList<uint32_t> { 0xC23C, 0xC21C, 0xC230, 0xC234, 0xC218, 0xC228, 0xC22C, 0xC214, 0xC220, 0xC224 };
    EXPECT_TRUE(list_read);
    // a flat scene: the region's w x h in one bin per channel, the same counts the camera made
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotted_equals_state(ip); }, 5000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Not enough read_data for histogram, assuming failed read"); }, 5000));
    ASSERT_TRUE(next_count(ip, shorted).has_value());
    ASSERT_TRUE(next_count(ip, emulator.last_seq()).has_value()) << "the cycles go on";

    // a lost piece (the hub times out) ends that cycle only
    control({ { "op", "fault" }, { "camera", ip }, { "command", "READMEM" }, { "address", "0xC240" },
        { "action", "drop" }, { "count", 1 } });
    const qint64 dropped = emulator.last_seq();
    ASSERT_TRUE(emulator.wait_for_log(
        [&](const QJsonObject& e) { return e.value("ack").toString() == "dropped"; }, 5000, dropped));
    const qint64 after_drop = emulator.last_seq();
    ASSERT_TRUE(next_count(ip, after_drop, false, 8000).has_value()) << "cycles resume after a lost read";

    // paused: no more counts; resumed: they come again
    dock()->pause();
    QTest::qWait(600);
    const qint64 paused_at = emulator.last_seq();
    EXPECT_FALSE(next_count(ip, paused_at, false, 800).has_value());
    // paused (as in review), each frame change asks for exactly one cycle; a second request while
    // it runs is ignored
    const qint64 single_at = emulator.last_seq();
    dock()->frame_changed();
    dock()->frame_changed();
    const auto single = next_count(ip, single_at);
    ASSERT_TRUE(single.has_value());
    QTest::qWait(900);
    EXPECT_FALSE(next_count(ip, single->value("seq").toInteger(), false, 100).has_value());
    const qint64 again_at = emulator.last_seq();
    dock()->frame_changed();
    EXPECT_TRUE(next_count(ip, again_at).has_value());

    dock()->resume();
    EXPECT_TRUE(next_count(ip, emulator.last_seq()).has_value());
}

TEST_F(HistoDockTest, RawHistogramOfL13SensorsAndMonoThirds)
{
    start(kHistoCameras, { "10.77.0.11", "10.77.0.12" });
    // the older 'L13C': raw before any processed cycle, from 0xC200 / 0xC204, without 0xC238
    const QString colour = QStringLiteral("10.77.0.11");
    CameraMDI* camera = open(colour, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_for_picture(camera));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == camera && camera->get_sensor(); }, 5000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->get_histogram()->bin_count() == bins; }, 5000))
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() == grey && grey->get_sensor(); }, 5000));
    const qint64 grey_seq = emulator.last_seq();
    ASSERT_TRUE(next_count(mono, grey_seq).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotted_equals_state(mono); }, 5000));
    EXPECT_TRUE(dock()->get_histogram()->is_mono());
    EXPECT_EQ(dock()->get_histogram()->bin_count(), 256);

    // closing the followed window: the dock lets go of it (and follows the window that is left)
    const QPointer<CameraMDI> closed = grey;
    window->close_mdi_child(grey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->followed_camera() != closed || !closed; }, 5000));
    EXPECT_TRUE(dock()->followed_camera() == nullptr || dock()->followed_camera() == camera);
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
    auto menu_rows = [&]() {
        QStringList rows;
        QTimer::singleShot(100, [&] {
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
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->timer_running(); }, 3000));
    QStringList rows;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (rows = menu_rows()).value(0) == QStringLiteral("Pause"); }, 3000)) << rows.join(',').toStdString();
    EXPECT_EQ(rows.value(1), QStringLiteral("Resume (off)"));
    EXPECT_TRUE(rows.contains(QStringLiteral("Use local histogram")));
    set_register(ip, 0xE854, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(ip), 0xE854, nullptr) == 8; }, 5000));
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

#include "WhiteBalDlg.h"
#include "kxRectItem.h"

#include <QGraphicsScene>
#include <QPushButton>
#include <QDialogButtonBox>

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene->sceneRect().size() == QSizeF(1280, 1024); }, 5000))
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 5002; }, 5000)) << dialog->get_color_temp();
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == r.kelvin; }, 5000)) << r.kelvin;
        EXPECT_EQ(ok->isEnabled(), r.ok_enabled) << r.kelvin;
    }

    // a split scene: moving the rectangle into one half changes the reading at the next cycle
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "split" }, { "rgb", QJsonArray { 200, 180, 160 } },
        { "rgb2", QJsonArray { 128, 128, 128 } } });
    dialog->region_item()->setPos(-300, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 4035; }, 5000)) << dialog->get_color_temp();
    dialog->region_item()->setPos(200, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 5002; }, 5000)) << dialog->get_color_temp();

    // a piece of 4 bytes: a warning, and the cycles go on after a pause
    selvane_test::LogCapture log;
    control({ { "op", "fault" }, { "camera", ip }, { "command", "READMEM" }, { "address", "0xC240" },
        { "action", "short" }, { "bytes", 4 }, { "count", 1 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Not enough read_data for histogram, assuming failed read"); }, 5000));
    const qint64 after_short = emulator.last_seq();
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 200, 180, 160 } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 4035; }, 5000));
    EXPECT_LE(piece_sizes(ip, 0xC240, after_short).size(), 60) << "no back-to-back requests";

    // a lost list read ends that cycle only
    control({ { "op", "fault" }, { "camera", ip }, { "command", "READREG" }, { "address", "0xC23C" }, { "action", "drop" },
        { "count", 1 } });
    control({ { "op", "histogram" }, { "camera", ip }, { "scene", "flat" }, { "rgb", QJsonArray { 128, 128, 128 } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->get_color_temp() == 5002; }, 8000)) << "cycles resume after a lost read";

    // the rectangle leaves the scene with the dialog
    kxRectItem* item = dialog->region_item();
    EXPECT_TRUE(scene->items().contains(item));
    const qsizetype items = scene->items().size();
    const qsizetype own = 1 + item->childItems().size();
    dialog.reset();
    EXPECT_EQ(scene->items().size(), items - own);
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
