// kxSensor between a stand-in camera window and stand-in hubs: the type read, the limits group,
// answers for other cameras, refused codes and a replaced hub.
#include "ClientMath.h"
#include "LogCapture.h"
#include "ModelTestSupport.h"
#include "kxSensor.h"
#include "kxSensorTypes.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace KX_SENSOR;
using model_test::FakeCamera;
using model_test::FakeHub;

namespace {

constexpr uint32_t kCameraIp = 0x0B004D0A;  // 10.77.0.11 in wire order
// Read lowest byte first, as the address above: 0A, 4D, 00, 0C is 10.77.0.12.
constexpr uint32_t kOtherIp = 0x0C004D0A;

// The group expected while the camera's vardo flag is unset. Its last entry, 0xC7CC, is also what
// last_reg() must return; with vardo set the group ends one entry earlier, at 0xE950.
const REG_ADDR_LIST kNewerLimits{0xC058, 0xC054, 0xA020, 0xA024, 0xE830, 0xE950, 0xC7CC};

class kxSensorTest : public ::testing::Test {
protected:
    // With the stream ready from the start, the limits group can follow the type without further
    // setup. A test of the waiting clears the flag first.
    kxSensorTest() { camera.stream_ready = true; }

    // The hub answers reg of this camera: the value lands in the camera's cache, then the signal
    // goes out.
    void answer(FakeHub& from, uint32_t reg, uint32_t value)
    {
        // The signal carries only the address and the register, so the value has to be in the
        // cache before it is emitted; the other way round a listener would read the previous
        // value.
        camera.cache[reg] = value;
        Q_EMIT from.read_reg_complete(kCameraIp, reg);
    }

    // Answers the sensor type and waits until the sensor hands its limits group to the camera.
    void identify(uint32_t code)
    {
        answer(hub, REG_SENSOR_TYPE, code);
        // The wait ends at once if a group is already there, so this helper suits only the first
        // identification in a test. A failed assertion leaves this function, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !camera.groups.isEmpty(); }, 2000));
    }

    // Answers every register of the limits group, as the camera window would hand them on.
    void fill_limits(const QMap<uint32_t, uint32_t>& values)
    {
        // QMap iterates by ascending key, so 0xA020 is answered before 0xC058 although the group
        // lists them the other way round. The sensor must not depend on the order of the answers.
        for (auto it = values.begin(); it != values.end(); ++it)
            answer(hub, it.key(), it.value());
        QCoreApplication::processEvents();
    }

    // The sensors are locals of the test bodies, so they are destroyed before these members, and
    // the camera outlives the sensor that was given it as parent.
    FakeCamera camera{kCameraIp};
    FakeHub hub;
};

TEST_F(kxSensorTest, ReadsTheTypeThenTheLimitsOfANewerCamera)
{
    kxSensor sensor(&camera);
    EXPECT_EQ(sensor.get_type(), TYPE_UNKNOWN);
    sensor.follow_hub(&hub);
    // No event loop has run since follow_hub(), so the type must be requested within that call,
    // and the limits not yet.
    EXPECT_EQ(camera.single_reads, QList<uint32_t>({REG_SENSOR_TYPE}));

    identify(TYPE_LINCE5M_COLOR);
    EXPECT_EQ(sensor.get_type(), TYPE_LINCE5M_COLOR);
    EXPECT_TRUE(sensor.is_color());
    ASSERT_EQ(camera.groups.size(), 1);
    EXPECT_EQ(camera.groups.first()->get_reg_list(), kNewerLimits);
    EXPECT_EQ(camera.groups.first()->last_reg(), 0xC7CCu);

    const QRect full(0, 0, 2560, 2048);
    EXPECT_EQ(sensor.max_frame_rate(&full, 0), 0u) << "no rate before 0xE830";
    fill_limits({{0xC058, 2}, {0xC054, 64}, {0xA020, 4096}, {0xA024, 2048}, {0xE830, 10000},
                 {0xE950, 0x01000005}, {0xC7CC, 0x01000003}});
    sensor.set_options(0x0101);
    // The lower of two limits wins: here the sensor's own rate for this ROI, 253, is below the
    // 10000 from 0xE830. Further down 0xE830 drops to 100 and becomes the result.
    EXPECT_EQ(sensor.max_frame_rate(&full, 0), 253u);
    // 0xA020 answered 4096, yet the width stays at 2560: the register does not widen the ROI
    // beyond the sensor's own size.
    EXPECT_EQ(sensor.get_max_roi(0), QRect(0, 0, 2560, 2048));
    EXPECT_EQ(sensor.model()->get_min_width(), 64);
    EXPECT_TRUE(sensor.has_video_trigger());
    EXPECT_EQ(sensor.get_max_pixel_depth(), 12u);

    // Registers announced by the camera keep the model current.
    Q_EMIT hub.unsol_msg_received(kCameraIp, 0xE830, 100);
    // An announcement carries its value in the signal. The cache still holds 10000, so 100 can
    // only have come from there.
    EXPECT_EQ(sensor.max_frame_rate(&full, 0), 100u);
    // An announced type, unlike an announced limit, must leave the existing model alone.
    Q_EMIT hub.unsol_msg_received(kCameraIp, REG_SENSOR_TYPE, TYPE_LUPA1300_COLOR);
    EXPECT_EQ(sensor.get_type(), TYPE_LINCE5M_COLOR);
}

TEST_F(kxSensorTest, OlderCameraClosesTheGroupWithE950AndHasNoVideoTrigger)
{
    camera.vardo = true;
    camera.stream_ready = false;
    kxSensor sensor(&camera);
    sensor.follow_hub(&hub);
    answer(hub, REG_SENSOR_TYPE, TYPE_LUX19HS_MONO);
    // Several poll periods pass with the type known, so a group requested too early would show up
    // here.
    QTest::qWait(4 * kxSensor::query_poll_ms);
    EXPECT_TRUE(camera.groups.isEmpty()) << "the group waits for the stream channel";
    camera.stream_ready = true;
    // No signal is sent after the flag changes; the sensor has to notice the ready stream by its
    // own polling.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !camera.groups.isEmpty(); }, 2000));
    EXPECT_EQ(camera.groups.first()->get_reg_list(), REG_ADDR_LIST({0xC058, 0xC054, 0xA020, 0xA024, 0xE830, 0xE950}));
    EXPECT_EQ(camera.groups.first()->last_reg(), 0xE950u);

    // 0xC7CC is answered although this camera's group leaves it out. The model then reports a
    // video trigger, but the sensor still denies it because of the camera's generation.
    fill_limits({{0xE950, 0x01000005}, {0xC7CC, 0x01000003}});
    EXPECT_TRUE(sensor.model()->has_video_trigger());
    EXPECT_FALSE(sensor.has_video_trigger());
}

TEST_F(kxSensorTest, IgnoresOtherCameras)
{
    kxSensor sensor(&camera);
    sensor.follow_hub(&hub);
    // The cache holds usable values, so a sensor that failed to compare the address would build a
    // model here and take 1280 as its width below.
    camera.cache[REG_SENSOR_TYPE] = TYPE_LUPA1300_MONO;
    camera.cache[0xA020] = 1280;
    Q_EMIT hub.read_reg_complete(kOtherIp, REG_SENSOR_TYPE);
    QCoreApplication::processEvents();
    EXPECT_EQ(sensor.model(), nullptr);

    identify(TYPE_LUPA1300_MONO);
    EXPECT_FALSE(sensor.is_color());
    answer(hub, 0xE830, 500);
    Q_EMIT hub.read_reg_complete(kOtherIp, 0xA020);
    Q_EMIT hub.unsol_msg_received(kOtherIp, 0xE830, 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(sensor.model()->get_max_fps(), 500u);
    EXPECT_EQ(sensor.model()->get_max_width(), 0) << "0xA020 of another camera";
}

TEST_F(kxSensorTest, KeepsTheFirstModelWhenAnotherCodeArrives)
{
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    kxSensor sensor(&camera);
    sensor.follow_hub(&hub);
    identify(TYPE_LUX13HS_COLOR);
    // This also overwrites the cached type, so the check below shows that get_type() follows the
    // existing model and not the cache.
    answer(hub, REG_SENSOR_TYPE, TYPE_LINCE5M_MONO);
    QCoreApplication::processEvents();
    EXPECT_EQ(sensor.get_type(), TYPE_LUX13HS_COLOR);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Fatal,
                              QStringLiteral("Existing sensor type: %1 new type: %2")
                                  .arg(TYPE_LUX13HS_COLOR)
                                  .arg(TYPE_LINCE5M_MONO)));
    QTest::qWait(4 * kxSensor::query_poll_ms);
    EXPECT_EQ(camera.groups.size(), 1) << "the limits are read once";
}

TEST_F(kxSensorTest, UnsupportedCodeAnswersWithoutAModel)
{
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    kxSensor sensor(&camera);
    sensor.follow_hub(&hub);
    identify(TYPE_LUX2100_COLOR);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("Lux2100 sensor is not yet supported!")));
    EXPECT_EQ(camera.groups.size(), 1) << "the group is read all the same";
    // Limits arriving while there is no model must be tolerated and must not create one.
    fill_limits({{0xE830, 1000}});

    const QRect roi(0, 0, 640, 480);
    EXPECT_EQ(sensor.model(), nullptr);
    EXPECT_EQ(sensor.get_type(), TYPE_UNKNOWN);
    EXPECT_FALSE(sensor.is_color());
    // Without a model the ROI steps still fall back to 4 and 2, while the other getters give zero,
    // false or a null rectangle.
    EXPECT_EQ(sensor.get_roi_x_step(), 4u);
    EXPECT_EQ(sensor.get_roi_y_step(), 2u);
    EXPECT_EQ(sensor.max_frame_rate(&roi, 0), 0u);
    EXPECT_EQ(sensor.get_max_pixel_depth(), 0u);
    EXPECT_TRUE(sensor.get_max_roi(0).isNull());
    EXPECT_FALSE(sensor.has_bin_sample() || sensor.has_advanced_cal() || sensor.has_pixel_fpn() ||
                 sensor.has_sensor_fpn() || sensor.has_video_trigger());
    sensor.set_options(0x0202);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("No priv_ptr?!")));
    // The null ROI is reported even though there is no model, so that check must not be hidden
    // behind the one for the model.
    EXPECT_EQ(sensor.max_frame_rate(nullptr, 0), 0u);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("Null ROI?!")));
}

TEST_F(kxSensorTest, WithoutCameraWindowOrHubNothingIsAsked)
{
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    // Declared before the sensor so that it is destroyed after it: a QObject deletes the children
    // it still has, and this child would be on the stack.
    QObject plain_parent;
    kxSensor orphan(&plain_parent);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("Parent is not CameraMDI!")));
    orphan.follow_hub(&hub);
    orphan.init_query();
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("mdi_parent is nullptr!")));

    kxSensor sensor(&camera);
    sensor.follow_hub(static_cast<FakeHub*>(nullptr));
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("No comms pointer!")));
    EXPECT_TRUE(camera.single_reads.isEmpty());
    // Neither sensor listens to the hub.
    answer(hub, REG_SENSOR_TYPE, TYPE_LUPA1300_COLOR);
    QCoreApplication::processEvents();
    EXPECT_EQ(orphan.model(), nullptr);
    EXPECT_EQ(sensor.model(), nullptr);
}

TEST_F(kxSensorTest, FollowsAReplacedHub)
{
    kxSensor sensor(&camera);
    sensor.follow_hub(&hub);

    // The first hub is replaced before it answered: the new one is asked again, the old one is
    // no longer heard.
    FakeHub second;
    sensor.follow_hub(&second);
    EXPECT_EQ(camera.single_reads, QList<uint32_t>({REG_SENSOR_TYPE, REG_SENSOR_TYPE}));
    // Both hubs share one camera cache, which now holds a valid type. Only the dropped connection
    // to the old hub keeps the model from being created.
    answer(hub, REG_SENSOR_TYPE, TYPE_LUPA1300_COLOR);
    QCoreApplication::processEvents();
    EXPECT_EQ(sensor.model(), nullptr);

    answer(second, REG_SENSOR_TYPE, TYPE_LUPA1300_COLOR);
    // identify() answers through the fixture's first hub, which is no longer heard, so its two
    // steps are written out for the second one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !camera.groups.isEmpty(); }, 2000));
    EXPECT_EQ(sensor.get_type(), TYPE_LUPA1300_COLOR);

    // Replaced again while the limits group is outstanding: the group is asked for again.
    auto third = std::make_unique<FakeHub>();
    sensor.follow_hub(third.get());
    ASSERT_EQ(camera.groups.size(), 2);
    EXPECT_EQ(camera.groups.last()->get_reg_list(), kNewerLimits);
    EXPECT_EQ(camera.single_reads.size(), 2) << "the type is known";
    camera.cache[0xE830] = 640;
    Q_EMIT third->read_reg_complete(kCameraIp, 0xE830);
    // The replaced hub announces 1 after the new one answered 640; a connection left behind would
    // lower the limit checked below.
    Q_EMIT second.unsol_msg_received(kCameraIp, 0xE830, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(sensor.model()->get_max_fps(), 640u);

    // Once the camera window has seen the whole group, a new hub asks for nothing.
    for (uint32_t reg : kNewerLimits)
        camera.groups.last()->remove_reg(reg);
    third.reset();  // a hub that goes away takes its connections with it
    FakeHub fourth;
    sensor.follow_hub(&fourth);
    // Only the latest group was emptied, the first never was: whether limits are outstanding is
    // judged by the last group requested.
    EXPECT_EQ(camera.groups.size(), 2);
    EXPECT_EQ(camera.single_reads.size(), 2);
}

TEST_F(kxSensorTest, MaxFramerateOfClientMathAsksTheSensor)
{
    EXPECT_EQ(ClientMath::calc_max_framerate(nullptr, 0, 1280, 1024, 8, false, 0, false), 0u);

    kxSensor sensor(&camera);
    sensor.follow_hub(&hub);
    identify(TYPE_LUPA1300_MONO);
    // The limit is set far above the expected rates, so that it does not decide any row.
    fill_limits({{0xE830, 100000}});

    // For a long record, rate is a byte budget: 500000000 / (1280 * 1024) = 381.4, cut to 381,
    // while 1000000000 would allow 762 and the sensor's 510 wins. With 1000000 the quotient is
    // below one and gives 0. Without a long record, a rate of 0 does not limit the result. A width
    // of 0 leaves no frame size to divide by, and 1 is expected.
    struct Row {
        uint32_t x, w, h;
        int mode;
        bool long_record;
        uint32_t rate;
        bool older;
        uint32_t fps;
    };
    // From model_oracle.py.
    const Row rows[] = {
        {0, 1280, 1024, 8, false, 0u, false, 510u},
        {0, 1280, 1024, 8, true, 1000000000u, false, 510u},
        {0, 1280, 1024, 8, true, 500000000u, false, 381u},
        {0, 1280, 1024, 8, true, 500000000u, true, 381u},
        {100, 640, 480, 3, true, 800000000u, false, 1946u},
        {0, 1280, 1024, 8, true, 1000000u, true, 0u},
        {0, 0, 1024, 8, true, 1000u, true, 1u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << "x" << row.h << "@" << row.x << " mode " << row.mode
                                        << (row.long_record ? " long record " : " memory ") << row.rate
                                        << (row.older ? " older" : " newer"));
        EXPECT_EQ(ClientMath::calc_max_framerate(&sensor, row.x, row.w, row.h, row.mode, row.long_record, row.rate,
                                                 row.older),
                  row.fps);
    }
}

}  // namespace
