// Writes PNGs of the video view showing an emulated camera's frames: fit, 1:1, window, rotated,
// colourise, focus assist, aiming lines and the pixel readout, for a colour and a monochrome camera.
#include "EmulatedStream.h"
#include "ViewTestSupport.h"
#include "kxGraphicsView.h"

#include <QDir>
#include <QJsonDocument>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace view_test;

namespace {

QJsonObject cameras()
{
    return QJsonDocument::fromJson(R"({
        "time_scale": 1.0,
        "cameras": [
            {"address": "10.77.0.11", "generation": "older", "sensor": "L13M",
             "stream": {"width": 640, "height": 512, "frame_interval_ms": 20}},
            {"address": "10.77.0.12", "generation": "newer", "sensor": "AL5C",
             "stream": {"width": 800, "height": 600, "frame_interval_ms": 20}}
        ]})")
        .object();
}

class VideoViewShot : public selvane_test::EmulatorTest {
protected:
    void SetUp() override
    {
        // The environment variable wins, and the folder compiled in as SELVANE_SHOT_DIR is used
        // when it is not set.
        folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
        ASSERT_TRUE(QDir().mkpath(folder));
        start_emulator(cameras());
    }

    // Live frames for a moment, then the last one stays.
    void run_live(StreamWindow& window)
    {
        QString error;
        // The count is taken before starting, so a second run on the same window waits for ten new
        // frames: with 12 already received, it waits for 22.
        const int before = window.received;
        ASSERT_TRUE(window.start_live(20, &error)) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.received >= before + 10; }, 10000));
        ASSERT_TRUE(window.stop_live(&error)) << error.toStdString();
        QTest::qWait(200); // the last frame shown, the first frame's rezoom done
    }

    // The caption is painted into the bottom 28 pixels of the grabbed picture, covering what the
    // window shows there; the window itself is not changed.
    void shoot(QWidget& window, const QString& name, const QString& caption = {})
    {
        // Runs the event loop briefly, so repaints and layout changes queued by the last call are
        // done before the grab.
        QTest::qWait(30);
        QImage picture = window.grab().toImage();
        if (!caption.isEmpty()) {
            QPainter painter(&picture);
            painter.fillRect(0, picture.height() - 28, picture.width(), 28, QColor(0, 0, 0, 180));
            painter.setPen(Qt::white);
            painter.drawText(QRect(8, picture.height() - 28, picture.width() - 16, 28), Qt::AlignVCenter, caption);
        }
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }

    QString folder;
    TempSettings settings;
    FakeShell shell;
};

TEST_F(VideoViewShot, ZoomRotationCursorsAndFilters)
{
    make_image_pool();
    // Each entry gives the host, the flag passed to open() as udp, and the file name prefix that
    // keeps the two cameras' pictures apart.
    for (const auto& [host, udp, prefix] : { std::tuple { 0x0A4D000Cu, false, "colour" }, std::tuple { 0x0A4D000Bu, true, "mono" } }) {
        StreamWindow window;
        window.resize(900, 540);
        window.video->resize(900, 540);
        window.show();
        QString error;
        ASSERT_TRUE(window.open(host, udp, &error)) << error.toStdString();
        // Both switches are static and outlive the window, so each camera starts with them off.
        CameraVideo::colorize_enabled = false;
        CameraVideo::focus_assist_enabled = false;
        run_live(window);
        const QString p = QString::fromLatin1(prefix) + QLatin1Char('_');
        CameraVideo* video = window.video;

        video->do_zoom_to_fit();
        shoot(window, p + QStringLiteral("fit"));
        video->do_zoom_1_to_1();
        shoot(window, p + QStringLiteral("1to1"));
        video->do_zoom_to_window();
        shoot(window, p + QStringLiteral("window"));
        // Goes back from the window zoom to fit, so the rotated picture differs from the first one
        // by the quarter turn only.
        video->do_zoom_to_fit();
        video->do_rotate_clockwise();
        shoot(window, p + QStringLiteral("rotated_90"));
        // Undoes the quarter turn; the later pictures are taken unrotated.
        video->do_rotate_counter();

        // The shell's action and the view's cursor are switched on together, and both are switched
        // off again before the readout.
        shell.aiming->setChecked(true);
        video->set_aiming_cursor(true);
        shoot(window, p + QStringLiteral("aiming"));
        shell.aiming->setChecked(false);
        video->set_aiming_cursor(false);

        video->set_info_cursor(true);
        // In a 900 x 540 window this is (450, 180). update_info is given viewport coordinates,
        // hence the mapping from the window.
        const QPoint at(window.width() / 2, window.height() / 3);
        const QString readout = video->graphics_view()->update_info(video->graphics_view()->viewport()->mapFrom(&window, at));
        EXPECT_FALSE(readout.isEmpty());
        shoot(window, p + QStringLiteral("readout"), QStringLiteral("readout at the view's centre, upper third: ") + readout);
        video->set_info_cursor(false);

        // the first frame loads the filter switches from the settings
        QSettings().setValue(QStringLiteral("Colorize/enable"), true);
        CameraVideo::colorize_enabled = true;
        run_live(window);
        shoot(window, p + QStringLiteral("colourise"));
        CameraVideo::colorize_enabled = false;
        CameraVideo::focus_assist_enabled = true;
        // Written back before the next run, since its first frame would otherwise load colourise
        // as on again and mix it into the focus assist picture.
        QSettings().setValue(QStringLiteral("Colorize/enable"), false);
        run_live(window);
        shoot(window, p + QStringLiteral("focus_assist"));
        CameraVideo::focus_assist_enabled = false;
    }
}

} // namespace
