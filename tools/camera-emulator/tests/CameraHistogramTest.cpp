// The camera's histogram engine: region, processed counts and statistics through 0xC238/0xC240,
// raw counts through 0xC200/0xC204, the buffers' read cursors and the length switch.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CameraHistogram.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "RawFrame.h"

#include <QJsonArray>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Checks the histogram engine against images small enough to count by hand, once for each camera
// generation given as the test parameter. make builds the camera and a CameraHistogram that
// fetches its picture through a callback. A test then sets the frame or a scene, writes the
// region, triggers the count with 0xC238 and compares registers and buffer bytes with pixel counts
// worked out from the region.
class CameraHistogramTest : public ::testing::TestWithParam<const char*> {
protected:
    void make(const char* sensor)
    {
        QString error;
        const auto config = parse_config(
            QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1", "sensor": "%2"}]})")
                .arg(QLatin1StringView(GetParam()), QLatin1StringView(sensor))
                .toUtf8(),
            &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        // The callback returns the member when it is called, so a test can assign frame after
        // make.
        histogram = new CameraHistogram(camera.get(), log, [this] { return frame; });
        ASSERT_EQ(write(0x0A00, 2), 0);
    }

    EmulatedCamera::Reply send(uint16_t code, const QByteArray& payload)
    {
        Command c;
        c.flags = 1;
        c.code = code;
        c.payload = payload;
        c.length = static_cast<uint16_t>(payload.size());
        return camera->handle(c, host);
    }

    static QByteArray words(std::initializer_list<uint32_t> values)
    {
        QByteArray bytes;
        for (const uint32_t value : values) {
            QByteArray word(4, '\0');
            qToBigEndian(value, word.data());
            bytes += word;
        }
        return bytes;
    }

    uint16_t write(uint32_t address, uint32_t value) { return send(0x0082, words({ address, value })).status; }
    // An address without a register gives 0xDEADBEEF, which no expected value here equals, so the
    // comparison fails visibly.
    uint32_t value(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }
    // READREG of a list; the values (empty on a failure status).
    QList<uint32_t> read(std::initializer_list<uint32_t> addresses)
    {
        QByteArray payload;
        for (const uint32_t a : addresses)
            payload += words({ a });
        const auto reply = send(0x0080, payload);
        QList<uint32_t> values;
        if (reply.status != 0)
            return values;
        // The bound i + 4 keeps the loop from reading past the end if the payload is not a
        // multiple of four bytes.
        for (qsizetype i = 0; i + 4 <= reply.payload.size(); i += 4)
            values << qFromBigEndian<uint32_t>(reply.payload.constData() + i);
        return values;
    }
    // READMEM: the data bytes.
    QByteArray read_mem(uint32_t address, uint16_t count)
    {
        QByteArray payload = words({ address });
        payload += QByteArray(2, '\0');
        payload += char(count >> 8);
        payload += char(count & 0xFF);
        const auto reply = send(0x0084, payload);
        EXPECT_EQ(reply.status, 0);
        return reply.payload.mid(4);
    }
    // The counts in the buffers are little-endian, unlike the register values, which read decodes
    // as big-endian.
    QList<uint32_t> counts_of(const QByteArray& bytes)
    {
        QList<uint32_t> counts;
        for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4)
            counts << qFromLittleEndian<uint32_t>(bytes.constData() + i);
        return counts;
    }

    CommandLog log;
    QImage frame;
    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    std::unique_ptr<EmulatedCamera> camera;
    CameraHistogram* histogram = nullptr;
};

TEST_P(CameraHistogramTest, ProcessedCountsOfTheRegionInPiecesWithStatistics)
{
    make("L13C");
    frame = QImage(64, 32, QImage::Format_RGB32);
    frame.fill(QColor(10, 20, 30));
    // the multi-read of the length and statistics works before any count
    EXPECT_EQ(read({ 0xC23C, 0xC21C, 0xC230, 0xC234, 0xC218, 0xC228, 0xC22C, 0xC214, 0xC220, 0xC224, 0xC210 }).size(), 11);

    QString error;
    // The scene replaces the frame: none of the expected bins below belong to the fill colour 10,
    // 20, 30. rgb covers the left half and rgb2 the right.
    ASSERT_TRUE(histogram->configure(QJsonObject { { "scene", "split" }, { "rgb", QJsonArray { 100, 0, 0 } },
                                         { "rgb2", QJsonArray { 0, 0, 200 } } },
        &error))
        << error.toStdString();
    // The start goes in the high half of the word and the size in the low half. Columns 30 and 31
    // are red and 32 to 39 are blue, which gives the factors 2 and 8 below.
    ASSERT_EQ(write(0xC208, (30 << 16) | 10), 0); // x 30, width 10: columns 30..39 (middle at 32)
    // From row 4 only 28 of the 32 rows are left, so the region has 10 x 28 = 280 pixels.
    ASSERT_EQ(write(0xC20C, (4 << 16) | 100), 0); // y 4, height clipped to 28
    ASSERT_EQ(write(0xC27C, 2048), 0); // blue at half gain
    ASSERT_EQ(write(0xC238, 1), 0);
    // 3 colours x 256 bins x 4 bytes = 3072, which the six reads of 512 below fetch exactly. Each
    // read goes on where the last one stopped.
    EXPECT_EQ(value(0xC23C), 3072u);
    QByteArray all;
    for (int i = 0; i < 6; ++i)
        all += read_mem(0xC240, 512);
    const QList<uint32_t> counts = counts_of(all);
    ASSERT_EQ(counts.size(), 768);
    // The thirds follow each other as red, green and blue, so a bin's index is 0, 256 or 512 plus
    // the pixel value.
    EXPECT_EQ(counts[100], 2u * 28); // red 100 left of the middle
    EXPECT_EQ(counts[0], 8u * 28);
    EXPECT_EQ(counts[256], 10u * 28); // green all 0
    EXPECT_EQ(counts[512 + 100], 8u * 28); // blue 200 at half gain
    EXPECT_EQ(value(0xC214), 100u * 56);
    EXPECT_EQ(value(0xC21C), 100u * 224);
    // This is the sum of the squares: 224 blue pixels of value 100 give 10000 x 224 = 2240000.
    EXPECT_EQ(value(0xC230), 10000u * 224);
    EXPECT_EQ(value(0xC234), 0u);
    // The means are taken over all 280 pixels: red 5600 / 280 = 20 and blue 22400 / 280 = 80.
    EXPECT_EQ(value(0xC210), (20u << 16) | 80u); // means 20, 0, 80
    // past the end: zeros, then the cursor starts again at byte 0
    EXPECT_EQ(read_mem(0xC240, 8), QByteArray(8, '\0'));
    EXPECT_EQ(counts_of(read_mem(0xC240, 8)), (QList<uint32_t> { 8u * 28, 0 }));
    // The state reports the region after clipping, so the height is 28 and not the 100 that was
    // written.
    EXPECT_EQ(histogram->state()["processed"].toObject()["region"].toArray(), (QJsonArray { 30, 4, 10, 28 }));

    // an empty region counts nothing
    ASSERT_EQ(write(0xC208, (30 << 16) | 0), 0);
    ASSERT_EQ(write(0xC238, 1), 0);
    EXPECT_EQ(counts_of(read_mem(0xC240, 512)), QList<uint32_t>(128, 0));
    EXPECT_EQ(value(0xC214), 0u);
}

TEST_P(CameraHistogramTest, MonoSensorsCountGreyInAllThirdsAndRawCountsTheMosaic)
{
    make("L13M");
    frame = QImage(16, 8, QImage::Format_RGB32);
    frame.fill(QColor(50, 50, 50));
    // With the high halves 0, the two writes select the whole 16 x 8 image, which is 128 pixels.
    ASSERT_EQ(write(0xC208, 16), 0);
    ASSERT_EQ(write(0xC20C, 8), 0);
    ASSERT_EQ(write(0xC238, 1), 0);
    QByteArray all;
    for (int i = 0; i < 6; ++i)
        all += read_mem(0xC240, 512);
    const QList<uint32_t> counts = counts_of(all);
    EXPECT_EQ(counts[50], 128u);
    EXPECT_EQ(counts[256 + 50], 128u);
    EXPECT_EQ(counts[512 + 50], 128u);

    // raw: 2^depth bins of 0xC020's depth, read in pieces; every region pixel counted once
    const uint32_t raw_length = 4u << RawGeometry::bits_of_mode(value(0xC020));
    EXPECT_EQ(read({ 0xC200 }), (QList<uint32_t> { raw_length }));
    QByteArray raw_bytes;
    for (uint32_t got = 0; got < raw_length; got += 512)
        raw_bytes += read_mem(0xC204, 512);
    const QList<uint32_t> raw = counts_of(raw_bytes.left(raw_length));
    // 64 bits keep the sum from wrapping back to a plausible value if the counts were wrong.
    uint64_t total = 0;
    for (const uint32_t n : raw)
        total += n;
    EXPECT_EQ(total, 128u);
    EXPECT_EQ(histogram->state()["raw"].toObject()["length"].toInt(), static_cast<int>(raw_length));

    // the length switch announces and serves that many bytes
    QString error;
    // 1030 is neither a multiple of 512 nor of 4, so it cannot be mistaken for a natural length.
    // It applies to both the processed and the raw announcement.
    ASSERT_TRUE(histogram->configure(QJsonObject { { "length", 1030 } }, &error));
    ASSERT_EQ(write(0xC238, 1), 0);
    EXPECT_EQ(value(0xC23C), 1030u);
    EXPECT_EQ(read({ 0xC200 }), (QList<uint32_t> { 1030 }));
    EXPECT_FALSE(histogram->configure(QJsonObject { { "scene", "striped" } }, &error));
}

// make reads the parameter as the configured generation, so both generations must give identical
// numbers.
INSTANTIATE_TEST_SUITE_P(BothGenerations, CameraHistogramTest, ::testing::Values("newer", "older"));

} // namespace
