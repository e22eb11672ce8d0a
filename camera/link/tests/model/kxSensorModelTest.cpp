// Sensor models on their own: type codes, features, limits and the frame-rate formulas. The
// expected rates come from model_oracle.py.
#include "kxSensorLince5M.h"
#include "kxSensorPrivate.h"
#include "kxSensorTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

using namespace KX_SENSOR;

namespace {

// Higher than every rate in the tables below, so the cap has no effect and the result of the
// formula itself shows.
constexpr uint32_t kNoCap = std::numeric_limits<uint32_t>::max();

// The cap has to be stored first because a model reports a rate of 0 until REG_MAX_FPS has been
// read. A code without a model gives a null pointer, which the callers here do not test for, so
// pass supported codes only.
std::unique_ptr<kxSensorPrivate> model_with_fps(uint32_t code, uint32_t max_fps)
{
    auto model = make_sensor_model(code, nullptr);
    if (model)
        model->update_reg(REG_MAX_FPS, max_fps);
    return model;
}

// The corners of a QRect built from two points are inclusive, hence rows - 1: (0, 1279, 1024) is
// 1280 columns by 1024 rows.
QRect rows_roi(int x1, int x2, int rows)
{
    return QRect(QPoint(x1, 0), QPoint(x2, rows - 1));
}

TEST(SensorTypeTest, CodesPackFourCharacters)
{
    // The first character lands in the highest byte: L, 1, 3, C are 4C, 31, 33, 43. The color and
    // mono codes checked here end in 43 and 4D.
    EXPECT_EQ(type_code("L13C"), 0x4C313343u);
    EXPECT_EQ(TYPE_LUPA1300_MONO, 0x4C31334Du);
    EXPECT_EQ(TYPE_LINCE5M_COLOR, 0x414C3543u);
    EXPECT_EQ(TYPE_LUX13HS_MONO, 0x5833484Du);
    EXPECT_EQ(TYPE_LUX19HS_COLOR, 0x58394843u);
    EXPECT_EQ(TYPE_LUX2100_COLOR, 0x58323143u);
    EXPECT_EQ(TYPE_LUXIMA160_MONO, 0x5836304Du);
    EXPECT_EQ(TYPE_UNKNOWN, 0x554E4B4Eu);
}

TEST(SensorTypeTest, EachCodeMakesItsModelWithItsFeatures)
{
    // advanced_cal and sensor_fpn go together in this table, set for LUPA1300 and LINCE5M and
    // clear for both LUX models. Only LINCE5M has bin_sample and a depth of 12.
    struct Row {
        uint32_t code;
        bool color;
        uint32_t depth;
        bool bin_sample, advanced_cal, pixel_fpn, sensor_fpn;
        uint32_t y_step, x_step;
    };
    const Row rows[] = {
        {TYPE_LUPA1300_COLOR, true, 10, false, true, true, true, 2, 4},
        {TYPE_LUPA1300_MONO, false, 10, false, true, true, true, 2, 4},
        {TYPE_LINCE5M_COLOR, true, 12, true, true, true, true, 2, 4},
        {TYPE_LINCE5M_MONO, false, 12, true, true, true, true, 2, 4},
        {TYPE_LUX13HS_COLOR, true, 10, false, false, true, false, 4, 4},
        {TYPE_LUX13HS_MONO, false, 10, false, false, true, false, 4, 4},
        {TYPE_LUX19HS_COLOR, true, 10, false, false, true, false, 4, 4},
        {TYPE_LUX19HS_MONO, false, 10, false, false, true, false, 4, 4},
    };
    for (const Row& row : rows) {
        // The trace prints the code in decimal, so 0x4C313343 shows up as 1278292803.
        SCOPED_TRACE(row.code);
        const auto model = make_sensor_model(row.code, nullptr);
        // ASSERT and not EXPECT, as the lines below dereference the model. A failure leaves the
        // whole test, so the rows after it are not checked.
        ASSERT_TRUE(model);
        EXPECT_EQ(model->get_type(), row.code);
        EXPECT_EQ(model->is_color(), row.color);
        EXPECT_EQ(model->get_max_pixel_depth(), row.depth);
        EXPECT_EQ(model->has_bin_sample(), row.bin_sample);
        EXPECT_EQ(model->has_advanced_cal(), row.advanced_cal);
        EXPECT_EQ(model->has_pixel_fpn(), row.pixel_fpn);
        EXPECT_EQ(model->has_sensor_fpn(), row.sensor_fpn);
        EXPECT_EQ(model->get_roi_y_step(), row.y_step);
        EXPECT_EQ(model->get_roi_x_step(), row.x_step);
        EXPECT_FALSE(model->has_video_trigger()) << "no versions read yet";
        EXPECT_EQ(model->max_frame_rate(rows_roi(0, 1279, 1024), 0), 0u) << "0 until 0xE830 is read";
        EXPECT_TRUE(model->get_max_roi(0).isNull());
    }
    for (uint32_t code : {TYPE_LUX2100_COLOR, TYPE_LUX2100_MONO, TYPE_LUXIMA160_COLOR, TYPE_LUXIMA160_MONO}) {
        // These sensors are recognized but have no model: the pointer is null and the text says
        // why. An unrecognized code such as 0x12345678 gives an empty text instead.
        EXPECT_FALSE(make_sensor_model(code, nullptr));
        EXPECT_FALSE(unsupported_sensor_text(code).isEmpty());
    }
    EXPECT_EQ(unsupported_sensor_text(TYPE_LUX2100_MONO), QStringLiteral("Lux2100 sensor is not yet supported!"));
    EXPECT_EQ(unsupported_sensor_text(TYPE_LUXIMA160_COLOR), QStringLiteral("Luxima160 sensor is not yet supported!"));
    EXPECT_FALSE(make_sensor_model(0, nullptr));
    EXPECT_FALSE(make_sensor_model(TYPE_UNKNOWN, nullptr));
    EXPECT_TRUE(unsupported_sensor_text(0x12345678).isEmpty());
}

TEST(SensorLimitsTest, RegistersFillTheLimits)
{
    auto model = make_sensor_model(TYPE_LUPA1300_COLOR, nullptr);
    model->update_reg(REG_MAX_WIDTH, 0xABCD0500);  // low 16 bits only
    model->update_reg(REG_MAX_HEIGHT, 1024);
    model->update_reg(REG_MIN_WIDTH, 64);
    model->update_reg(REG_MIN_HEIGHT, 2);
    model->update_reg(REG_MAX_FPS, 500);
    model->update_reg(0xD314, 7);  // not a limit
    // 0xABCD0500 keeps 0x0500, that is 1280 columns.
    EXPECT_EQ(model->get_max_width(), 0x0500);
    EXPECT_EQ(model->get_max_height(), 1024);
    EXPECT_EQ(model->get_min_width(), 64);
    EXPECT_EQ(model->get_min_height(), 2);
    EXPECT_EQ(model->get_max_fps(), 500u);
    // The option word 0x0202 does not scale the area for this model; it stays 1280 by 1024.
    EXPECT_EQ(model->get_max_roi(0x0202), QRect(0, 0, 0x500, 1024));

    auto lince = make_sensor_model(TYPE_LINCE5M_MONO, nullptr);
    lince->update_reg(REG_MAX_WIDTH, 4096);
    lince->update_reg(REG_MAX_HEIGHT, 4096);
    // LINCE5M has a ceiling of its own, 2560 by 2048, applied to each side separately. The
    // registers can only lower it: 4096 is cut to 2560, while 1920 passes.
    EXPECT_EQ(lince->get_max_roi(0), QRect(0, 0, 2560, 2048));
    lince->update_reg(REG_MAX_WIDTH, 1920);
    EXPECT_EQ(lince->get_max_roi(0), QRect(0, 0, 1920, 2048));
}

TEST(SensorLimitsTest, VideoTriggerNeedsBothVersions)
{
    // The word splits into 8 bits major, 16 bits minor and 8 bits micro: 0x02012304 is 02, 0123,
    // 04.
    EXPECT_EQ(decode_version(0x01000005), QVersionNumber(1, 0, 5));
    EXPECT_EQ(decode_version(0x02012304), QVersionNumber(2, 0x123, 4));
    // Both versions have to reach their minimum. e950 needs 1.0.5 for either sensor; c7cc needs
    // 1.0.3 for LINCE5M but only 1.0.2 for LUX19HS.
    struct Row {
        uint32_t e950, c7cc;
        bool lince, lux19;
    };
    const Row rows[] = {
        {0x01000004, 0x01000003, false, false},  // e950 1.0.4
        {0x01000005, 0x01000003, true, true},
        {0x01000005, 0x01000002, false, true},   // c7cc 1.0.2: enough for the LUX19HS only
        {0x01000005, 0x01000001, false, false},
        {0x01000100, 0x01000100, true, true},    // 1.1.0 is above 1.0.5 whatever the micro
        {0x02000000, 0x02000000, true, true},
        {0x00FFFFFF, 0x02000000, false, false},  // 0.65535.255 is below 1.0.5
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.e950 << " " << row.c7cc);
        for (uint32_t code : {TYPE_LINCE5M_COLOR, TYPE_LUX19HS_COLOR, TYPE_LUPA1300_COLOR, TYPE_LUX13HS_COLOR}) {
            auto model = make_sensor_model(code, nullptr);
            model->update_reg(REG_VERSION_E950, row.e950);
            model->update_reg(REG_VERSION_C7CC, row.c7cc);
            const bool expected =
                code == TYPE_LINCE5M_COLOR ? row.lince : code == TYPE_LUX19HS_COLOR ? row.lux19 : false;
            // LUPA1300 and LUX13HS take the last branch and expect false, whatever versions were
            // read.
            EXPECT_EQ(model->has_video_trigger(), expected) << std::hex << code;
        }
    }
}

TEST(SensorRateTest, Lupa1300)
{
    // The result is the lower of the formula and max_fps. The full area gives 510 under a cap of
    // 100000 and 500 under a cap of 500. A cap of 0 gives 0; it does not mean unlimited.
    struct Row {
        int x1, x2, rows;
        uint32_t max_fps, rate;
    };
    const Row rows[] = {
        {0, 1279, 1024, 100000, 510},
        {0, 1279, 1024, 500, 500},
        {77, 600, 100, 100000, 10055},
        {23, 24, 2, 100000, 100000},
        {0, 3, 1, 100000, 100000},
        {0, 1279, 1024, 0, 0},
        {1256, 1279, 1, 100000, 100000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x1 << ".." << row.x2 << " x " << row.rows << " cap " << row.max_fps);
        EXPECT_EQ(model_with_fps(TYPE_LUPA1300_MONO, row.max_fps)->max_frame_rate(rows_roi(row.x1, row.x2, row.rows), 0),
                  row.rate);
    }
}

TEST(SensorRateTest, Lux13HSAndLux19HS)
{
    // The rate does not fall in proportion to the rows: one row gives 229310 and four give 177807,
    // far more than a quarter. Part of the frame time is thus spent whatever the height.
    struct Row {
        int rows;
        uint32_t lux13, lux19;
    };
    const Row rows[] = {
        {1024, 3051u, 2634u}, {1, 229310u, 198863u}, {4, 177807u, 154049u}, {1023, 3063u, 2645u}, {2048, 1535u, 1326u},
    };
    const auto lux13 = model_with_fps(TYPE_LUX13HS_COLOR, kNoCap);
    const auto lux19 = model_with_fps(TYPE_LUX19HS_COLOR, kNoCap);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rows);
        // Only the rows count: columns and the option word change nothing.
        EXPECT_EQ(lux13->max_frame_rate(rows_roi(0, 1279, row.rows), 0), row.lux13);
        EXPECT_EQ(lux13->max_frame_rate(rows_roi(640, 655, row.rows), 0x0202), row.lux13);
        EXPECT_EQ(lux19->max_frame_rate(rows_roi(0, 1919, row.rows), 0), row.lux19);
    }
    // Without the cap these would be 3051 and 2634, so both results come from max_fps.
    EXPECT_EQ(model_with_fps(TYPE_LUX13HS_MONO, 1000)->max_frame_rate(rows_roi(0, 1279, 1024), 0), 1000u);
    EXPECT_EQ(model_with_fps(TYPE_LUX19HS_MONO, 2000)->max_frame_rate(rows_roi(0, 1279, 1024), 0), 2000u);
}

TEST(SensorRateTest, Lince5M)
{
    // Some areas reach past the 2560 by 2048 limit, such as 1000 columns from 2000 or a start at
    // 20000, and still get a rate and not 0. The two low option bytes are not interchangeable:
    // 640x512 gives 3093 with 0x102 but 1959 with 0x201. Adding 0x10000000 lowers the rate, from
    // 253 to 211 for the full area.
    struct Row {
        uint16_t x, y, w, h;
        uint32_t options;
        uint32_t rate;
    };
    const Row rows[] = {
        {0, 0, 2560, 2048, 0x101, 253u},
        {0, 0, 2560, 2048, 0x10000101, 211u},
        {0, 0, 100, 100, 0x202, 13280u},
        {10, 0, 16, 16, 0x101, 35453u},
        {0, 0, 768, 512, 0x101, 1959u},
        {0, 0, 769, 512, 0x101, 1959u},
        {0, 0, 1280, 720, 0x101, 1403u},
        {0, 0, 1920, 1080, 0x101, 634u},
        {0, 0, 1920, 1080, 0x10000101, 529u},
        {0, 0, 2048, 1080, 0x101, 596u},
        {64, 0, 2049, 1080, 0x101, 478u},
        {2000, 0, 1000, 4000, 0x101, 499u},
        {0, 0, 640, 512, 0x102, 3093u},
        {0, 0, 640, 512, 0x201, 1959u},
        {0, 0, 320, 256, 0x104, 5910u},
        {0, 0, 320, 256, 0x401, 3823u},
        {0, 0, 1280, 1024, 0x102, 991u},
        {0, 0, 1280, 1024, 0x0, 991u},
        {20000, 0, 640, 512, 0x202, 3093u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << "x" << row.h << "@" << row.x << "," << row.y << " options 0x"
                                        << std::hex << row.options);
        // The static function gives the rate before any cap, so a mismatch here points to the
        // formula and not to the model around it.
        EXPECT_EQ(kxSensorLince5M::lince_max_frame_rate(row.x, row.y, row.w, row.h, row.options), row.rate);

        // Through the model: the stored option word decides, not the argument, and max_fps caps.
        auto model = model_with_fps(TYPE_LINCE5M_COLOR, kNoCap);
        // Has to come before max_frame_rate, which works with the stored word; the 0x0404 passed
        // below must leave the rate unchanged.
        model->set_options(row.options);
        const QRect roi(row.x, row.y, row.w, row.h);
        EXPECT_EQ(model->max_frame_rate(roi, 0x0404), row.rate);
        model->update_reg(REG_MAX_FPS, 200);
        // The lowest rate in the table is 211, so with a cap of 200 every row comes out as 200.
        EXPECT_EQ(model->max_frame_rate(roi, 0), std::min(row.rate, 200u));
    }
}

TEST(SensorRateTest, Lince5MColumnWindows)
{
    // end is one past the last column, so the full width is 0 to 2560. In all these rows the
    // window grows outwards to multiples of 128: 640 to 840 becomes 640 to 896, and 2490 to 2550
    // becomes 2432 to 2560.
    struct Row {
        uint32_t x, w, factor, start, end;
    };
    const Row rows[] = {
        {10, 16, 1, 0, 128},       // start cannot move left, so end grows
        {100, 16, 1, 0, 128},      // start moves left
        {0, 16, 4, 0, 128},        // smallest window 320: widened once, not further
        {2500, 40, 1, 2432, 2560}, // at the right edge only start moves
        {2490, 60, 1, 2432, 2560},
        {0, 2560, 1, 0, 2560},
        {640, 200, 2, 640, 896},
        {2496, 64, 4, 2432, 2560},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << " columns at " << row.x << " factor " << row.factor);
        const auto window = kxSensorLince5M::column_window(row.x, row.w, row.factor);
        EXPECT_EQ(window.start, row.start);
        EXPECT_EQ(window.end, row.end);
    }
    // A zero in the low option bytes counts as 1, so the factor is never 0 in these cases. With 2
    // in both bytes it is 4, and the high bit in 0x10000202 does not change it.
    EXPECT_EQ(kxSensorLince5M::scale_factor(0), 1u);
    EXPECT_EQ(kxSensorLince5M::scale_factor(0x0100), 1u);
    EXPECT_EQ(kxSensorLince5M::scale_factor(0x10000202), 4u);
}

}  // namespace
