#pragma once

// The camera window tests' common ground: the emulated camera's addresses, and a fixture whose hub
// has found and connected that camera and whose camera window follows the hub.

#include "CameraEmulator.h"
#include "CameraMDI.h"
#include "KX_comm.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace camera_window_test {

constexpr uint32_t CAM_HOST = 0x0A4D000B;  // 10.77.0.11
constexpr uint32_t PROGRAM_HOST = 0x0A4D0001;
inline const uint32_t CAM = KX_COMM::ZCP::key_from_host_order(CAM_HOST);

class CameraWindowTest : public selvane_test::EmulatorTest {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    // A new hub finds the camera at CAM and connects to it; the window (made here unless the test
    // has made it already) then takes the camera's record and follows the hub. With auto_live the
    // record asks for live video before the camera is connected. ack_scale shortens the hub's
    // 6000 ms acknowledge time-out.
    void connect_hub(bool auto_live = false, double ack_scale = 0.05)
    {
        hub = std::make_unique<KX_comm>(0, 0, ack_scale);
        ASSERT_EQ(hub->find_cameras(PROGRAM_HOST, 0), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub->camera_count() >= 1; }, 3000));
        record = hub->takeFirst();
        ASSERT_EQ(record->ip_addr, CAM);
        if (auto_live)
            record->auto_live = 1;
        ASSERT_TRUE(hub->connect_cam(CAM));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->socket_of(CAM)->is_offline(); }, 3000));
        if (!window)
            window = std::make_unique<CameraMDI>();
        window->set_camera_record(record.get());
        window->follow_hub(hub.get());
    }

    void TearDown() override
    {
        window.reset();
        hub.reset();
        EmulatorTest::TearDown();
    }

    std::unique_ptr<KX_comm> hub;
    std::unique_ptr<KX_COMM::KX_CAMERA_INFO> record;
    std::unique_ptr<CameraMDI> window;
};

}  // namespace camera_window_test
