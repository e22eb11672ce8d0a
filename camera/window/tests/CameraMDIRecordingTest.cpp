// The camera window's recording memory: frame capacity in its three modes, freeing every partition
// one after another against the emulated camera, and a refused free ending the freeing at once.
#include "CameraAsker.h"
#include "CameraMDI.h"
#include "CameraWindowFixture.h"
#include "ZcpConstants.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace KX_COMM;
using namespace camera_window_test;

namespace {

// Answers every question with one button and counts the notices.
class FakeAsker final : public CameraAsker {
public:
    FakeAsker() { install(this); }
    ~FakeAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        questions << title + QLatin1Char('|') + text;
        return answer;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList questions;
    QStringList notices;
};

TEST(CameraMDICapacityTest, MaxFramesInItsThreeModes)
{
    // 1280 x 1024 at 10 bits (three pixels in four bytes): 1,747,627 bytes a frame
    struct Row {
        const char* what;
        uint32_t ltr_mode, memory_end, memory_start, sectors;
        bool older;
        quint64 session;
        uint32_t frames;
    };
    const uint32_t LTR = 0x80000000u, STREAMING = 1u << 26;
    const uint32_t older_frames_8g = 4910; // (8 GiB - 1 MiB) / (1748992 + 32)
    const Row rows[] = {
        { "camera memory, older 8 GiB", 0, 0x20000000u, 0x10000u, 0, true, 0, older_frames_8g },
        // 0x80000000 x 16 is 0 in 32 bits: 32 GiB here
        { "camera memory, newer 32 GiB", 0, 0x80000000u, 0x10000u, 0, false, 0, 19644 },
        { "no memory", 0, 0, 0, 0, false, 0, 0 },
        { "start above end", 0, 0x10000u, 0x20000u, 0, false, 0, 0 },
        { "medium", LTR, 0, 0, 1000000u, false, 0, 292 },
        { "medium, older runs of 128", LTR, 0, 0, 1000000u, true, 0, 256 },
        // a session of 64 GiB through 8 GiB of memory: 8 passes
        { "streaming session", STREAMING, 0x20000000u, 0x10000u, 0, true, 256, 8 * older_frames_8g },
        { "streaming without memory", STREAMING, 0, 0, 0, false, 256, 0 },
        { "streaming, start above end", STREAMING, 0x10000u, 0x20000u, 0, false, 256, 0 },
        { "streaming, huge session", STREAMING, 0x80000000u, 0, 0, false, ~0ull, 0xFFFFFFFFu },
    };
    for (const Row& row : rows) {
        CameraMDI::CapacityInputs in;
        in.ltr_mode = row.ltr_mode;
        in.memory_end = row.memory_end;
        in.memory_start = row.memory_start;
        in.ltr_sectors = row.sectors;
        in.width = 1280;
        in.height = 1024;
        in.bit_mode = 3;
        in.older = row.older;
        in.session_length = row.session;
        EXPECT_EQ(CameraMDI::max_frames_for(in), row.frames) << row.what;
    }
    EXPECT_EQ(CameraMDI::partitions_holding(0x0503), 2u);
    EXPECT_EQ(CameraMDI::partitions_holding(0x80000300u), 3u);
    EXPECT_EQ(CameraMDI::partitions_holding(0x0105), 0u) << "more saved than held is nothing held";
}

class CameraMDIRecordingTest : public CameraWindowTest {
protected:
    void SetUp() override
    {
        start_emulator(QJsonDocument::fromJson(R"({"time_scale": 1.0, "cameras": [
            {"address": "10.77.0.11", "generation": "newer"}]})")
                           .object());
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(emulator.control({ { "op", "record" }, { "camera", "10.77.0.11" }, { "frames", 100 + i },
                                             { "trigger", 10 } })
                            .value("ok")
                            .toBool());
        connect_hub();
        // as the control handshake connects it
        QObject::connect(hub.get(), &KX_comm::write_reg_complete, window.get(), &CameraMDI::write_complete,
            Qt::QueuedConnection);
        window->write_camera_register(ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
        QSignalSpy done(hub.get(), &KX_comm::read_reg_complete);
        hub->start_read_reg(CAM, 0xA050);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 3000));
        ASSERT_EQ(window->read_camera_cache(0xA050, nullptr), 0x0300u);
    }

    int partitions()
    {
        return emulator.control({ { "op", "state" }, { "camera", "10.77.0.11" } }).value("partitions").toArray().size();
    }

    QList<uint32_t> autosave_writes() const
    {
        QList<uint32_t> values;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("cmd").toString() == "WRITEREG") {
                // the hub brackets the write with the 0xC58C lock
                const QList<uint32_t> addresses = selvane_test::log_addresses(entry);
                if (addresses.contains(0xA050u))
                    values << selvane_test::log_values(entry).value(addresses.indexOf(0xA050u));
            }
        return values;
    }

    FakeAsker asker;
};

TEST_F(CameraMDIRecordingTest, FreeingAllFreesThreePartitionsOneAfterAnother)
{
    window->free_partition(true);
    EXPECT_TRUE(window->is_freeing_all());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_freeing_all() && partitions() == 0; }, 5000))
        << partitions() << " left";
    EXPECT_EQ(autosave_writes(), (QList<uint32_t> { 0x20000000u, 0x20000000u, 0x20000000u }));
    EXPECT_EQ(emulator.control({ { "op", "get_register" }, { "camera", "10.77.0.11" }, { "address", "0xC100" } })
                  .value("value")
                  .toInt(),
        0);
    QTest::qWait(200);
    EXPECT_EQ(autosave_writes().size(), 3) << "nothing after the last";
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

TEST_F(CameraMDIRecordingTest, ARefusedFreeEndsFreeingAllWithOneMessage)
{
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEREG" },
                                     { "address", "0xA050" }, { "action", "status" }, { "status", "0x8FFF" } })
                    .value("ok")
                    .toBool());
    window->free_partition(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_freeing_all(); }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(autosave_writes().size(), 1);
    EXPECT_EQ(partitions(), 3);
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().startsWith("Free Recording|")) << asker.notices.first().toStdString();
}

TEST_F(CameraMDIRecordingTest, FreeingOneOfSeveralLeavesTheOthers)
{
    window->free_partition(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return partitions() == 2; }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(autosave_writes().size(), 1);
    EXPECT_FALSE(window->is_freeing_all());
}

} // namespace
