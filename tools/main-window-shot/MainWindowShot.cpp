// Writes a PNG of the main window with both emulated cameras open: the camera list, and the two
// camera windows tiled in the MDI area with their strips and live video.

#include "CameraWindowTestSupport.h"

#include "CameraVideo.h"

#include <QDir>
#include <QPixmap>

using namespace camera_window_app_test;

namespace {

constexpr auto kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "user_name": "Bench left",
         "stream": {"frame_interval_ms": 40}},
        {"address": "10.77.0.12", "generation": "newer", "user_name": "Bench right",
         "stream": {"frame_interval_ms": 40}}
    ]})json";

class MainWindowShot : public CameraWindowAppTest { };

TEST_F(MainWindowShot, BothCamerasLive)
{
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder));
    start(kCameras, { "10.77.0.11", "10.77.0.12" });
    window->resize(1400, 860);
    for (const QString ip : { "10.77.0.11", "10.77.0.12" }) {
        CameraMDI* camera = open(ip, true);
        ASSERT_NE(camera, nullptr) << ip.toStdString();
        ASSERT_TRUE(wait_controlling(ip));
    }
    for (CameraMDI* camera : window->get_camera_list())
        ASSERT_TRUE(wait_for_picture(camera)) << camera->get_ip_string().toStdString();
    QTest::qWait(1500); // the refresh has filled the strips; a few frames later
    const QString path = folder + QStringLiteral("/main-window.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    std::printf("wrote %s\n", qPrintable(path));
}

} // namespace
