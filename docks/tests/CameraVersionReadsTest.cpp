// The camera list's version-read bookkeeping without a hub: what the refresh pass asks, once per
// pass and not again once answered, and replies matched by camera and register.

#include "CameraVersionReads.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using KX_COMM::KX_CAMERA_INFO;
constexpr uint32_t FPGA = CameraVersionReads::GIGE_REG_FPGA_VER;
constexpr uint32_t SENSOR = CameraVersionReads::GIGE_REG_SENSOR_VER;
constexpr uint32_t BOOT = CameraVersionReads::GIGE_REG_BOOTLOADER_VER;

KX_CAMERA_INFO record(uint32_t ip)
{
    KX_CAMERA_INFO info {};
    info.ip_addr = ip;
    return info;
}

TEST(CameraVersionReads, EachMissingVersionIsAskedOncePerPassAndNotAgainOnceAnswered)
{
    CameraVersionReads reads;
    KX_CAMERA_INFO info = record(11);
    reads.begin_pass();
    EXPECT_EQ(reads.next_for_pass(info), FPGA);
    EXPECT_EQ(reads.next_for_pass(info), SENSOR);
    EXPECT_EQ(reads.next_for_pass(info), BOOT);
    EXPECT_EQ(reads.next_for_pass(info), 0u); // asked all: shown as it is

    // The camera answered 0 for its FPGA version and nothing for the texts: FPGA is not asked again,
    // the texts once more in the next pass.
    reads.mark_answered(11, FPGA);
    reads.begin_pass();
    EXPECT_EQ(reads.next_for_pass(info), SENSOR);
    EXPECT_EQ(reads.next_for_pass(info), BOOT);
    EXPECT_EQ(reads.next_for_pass(info), 0u);

    // Versions present in the record are never asked; a forgotten camera starts afresh.
    std::strcpy(info.sensor_version, "LUX13HS");
    std::strcpy(info.bootloader_version, "X");
    reads.begin_pass();
    EXPECT_EQ(reads.next_for_pass(info), 0u);
    reads.forget(11);
    reads.begin_pass();
    EXPECT_EQ(reads.next_for_pass(info), FPGA);

    // A read that could not be sent leaves the pass's asks of that camera for the next try.
    reads.set_pending(11, FPGA);
    reads.not_sent(11);
    EXPECT_FALSE(reads.has_pending());
    EXPECT_EQ(reads.next_for_pass(info), FPGA);
}

TEST(CameraVersionReads, RepliesAreMatchedByCameraAndRegister)
{
    CameraVersionReads reads;
    reads.set_pending(13, FPGA); // the refresh pass reads camera 13
    for (const uint32_t reg : { FPGA, SENSOR, BOOT })
        reads.add_returning(12, reg); // camera 12 came back

    EXPECT_FALSE(reads.awaited(12, 0xA000));
    EXPECT_FALSE(reads.awaited(11, FPGA));
    // Camera 12's FPGA reply is the returning camera's, not the pass's.
    CameraVersionReads::Outcome outcome = reads.take(12, FPGA);
    EXPECT_TRUE(outcome.returning);
    EXPECT_FALSE(outcome.for_pass);
    EXPECT_TRUE(reads.has_pending());
    EXPECT_FALSE(reads.awaited(12, FPGA));
    outcome = reads.take(13, FPGA);
    EXPECT_TRUE(outcome.for_pass);
    EXPECT_FALSE(outcome.returning);
    EXPECT_FALSE(reads.has_pending());

    // A reply nobody waits for is neither.
    outcome = reads.take(13, FPGA);
    EXPECT_FALSE(outcome.for_pass || outcome.returning);

    // Dropping camera 12 forgets its remaining reads; a new hub forgets everything in flight.
    reads.forget(12);
    EXPECT_FALSE(reads.awaited(12, SENSOR));
    reads.add_returning(14, BOOT);
    reads.set_pending(15, SENSOR);
    reads.reset_in_flight();
    EXPECT_FALSE(reads.awaited(14, BOOT));
    EXPECT_FALSE(reads.has_pending());
}

} // namespace
