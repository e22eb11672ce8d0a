// What a save transfer sends: raw frames in the recording's geometry and depth, every stream format
// of 0xC294 checked by outside readers (tiffinfo, LibRaw's raw-identify, ImageMagick, QImage), the
// per-frame records in their layout and byte orders (the registers around them are tested apart).
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CaptureRecord.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "FrameRecordRegisters.h"
#include "RecordingMemory.h"
#include "RecordedCapture.h"
#include "StreamEngine.h"
#include "TransferEncoders.h"
#include "kx_image.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace emu;

namespace {

constexpr uint32_t AL5C = 0x414C3543;
constexpr uint32_t L13M = 0x4C31334D;

RawGeometry geometry(uint32_t sensor, uint32_t bit_mode, int width = 64, int height = 48)
{
    RawGeometry g;
    g.width = width;
    g.height = height;
    g.bit_mode = bit_mode;
    g.sensor_code = sensor;
    g.bayer = (sensor & 0xFF) == 'C';
    return g;
}

struct ToolRun {
    int exit_code = -1;
    QString out;
    QString err;
};

ToolRun run_tool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    ToolRun run;
    if (!process.waitForFinished(20000))
        return run;
    run.exit_code = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString save(QTemporaryDir& directory, const QString& name, const QByteArray& bytes)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(RawFrames, DepthFollowsTheBitModeAndTheFilterTheSensor)
{
    const struct {
        uint32_t mode;
        int bits;
    } modes[] = { { 0, 8 }, { 2, 8 }, { 16, 8 }, { 20, 8 }, { 3, 10 }, { 32, 10 }, { 35, 10 }, { 48, 12 }, { 21, 12 },
        { 36, 12 } };
    for (const auto& row : modes)
        EXPECT_EQ(RawGeometry::bits_of_mode(row.mode), row.bits) << row.mode;

    for (const uint32_t mode : { 2u, 3u, 48u }) {
        const RecordedCapture recording(11, 10, false, geometry(AL5C, mode));
        const RawFrame frame = recording.raw_frame(4);
        ASSERT_EQ(frame.samples.size(), 64u * 48u);
        const uint16_t largest = *std::max_element(frame.samples.begin(), frame.samples.end());
        EXPECT_LT(largest, 1u << frame.bits()) << mode;
        EXPECT_GE(largest, 1u << (frame.bits() - 1)) << mode; // the whole depth is used
        EXPECT_EQ(frame.sample_digest(), recording.raw_frame(4).sample_digest());
        EXPECT_NE(frame.sample_digest(), recording.raw_frame(5).sample_digest());
    }
    // a colour sensor gives a mosaic (neighbours differ on a flat colour), a monochrome one grey
    EXPECT_FALSE(RecordedCapture(11, 10, false, geometry(AL5C, 2)).raw_frame(0).picture().allGray());
    EXPECT_TRUE(RecordedCapture(11, 10, false, geometry(L13M, 2)).raw_frame(0).picture().allGray());
}

TEST(TransferFormats, EveryFormatIsReadByItsReaders)
{
    const QString tiffinfo = QStandardPaths::findExecutable(QStringLiteral("tiffinfo"));
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    const QString raw_identify = QStandardPaths::findExecutable(QStringLiteral("raw-identify"));
    ASSERT_FALSE(tiffinfo.isEmpty() || identify.isEmpty() || raw_identify.isEmpty())
        << "tiffinfo, identify and raw-identify are needed (scripts/install-deps.sh)";
    QTemporaryDir directory;
    const struct {
        uint32_t sensor;
        uint32_t mode;
    } cameras[] = { { AL5C, 2 }, { AL5C, 3 }, { AL5C, 48 }, { L13M, 2 }, { L13M, 48 } };
    for (const auto& camera : cameras) {
        const RawFrame frame = RecordedCapture(12, 10, false, geometry(camera.sensor, camera.mode)).raw_frame(7);
        const QString tag = QStringLiteral("%1-%2").arg(camera.sensor, 0, 16).arg(camera.mode);
        const QImage picture = frame.picture();
        const bool colour = frame.geometry.bayer;
        QString error;

        // JPEG at the quality asked for
        const auto jpeg = encode_transfer_frame(FORMAT_JPEG, frame, 63, {}, &error);
        ASSERT_TRUE(jpeg) << error.toStdString();
        const ToolRun quality = run_tool(identify, { QStringLiteral("-format"), QStringLiteral("%Q %wx%h"),
                                                         save(directory, tag + QStringLiteral(".jpg"), *jpeg) });
        EXPECT_EQ(quality.out.trimmed(), QStringLiteral("63 64x48")) << tag.toStdString();

        // BMP: the picture, pixel for pixel (24-bit colour or 8-bit grey with its table)
        const auto bmp = encode_transfer_frame(FORMAT_BMP, frame, 90, {}, &error);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(qFromLittleEndian<uint16_t>(bmp->constData() + 28), colour ? 24 : 8);
        EXPECT_EQ(qFromLittleEndian<int32_t>(bmp->constData() + 22), -48); // top-down
        const QImage bmp_image = QImage::fromData(*bmp, "BMP");
        ASSERT_FALSE(bmp_image.isNull()) << tag.toStdString();
        EXPECT_EQ(bmp_image.convertToFormat(QImage::Format_RGB888), picture.convertToFormat(QImage::Format_RGB888))
            << tag.toStdString();
        EXPECT_EQ(run_tool(identify, { save(directory, tag + QStringLiteral(".bmp"), *bmp) }).exit_code, 0);
        // and the program's own BMP reader takes it, as it takes the planar frames below
        auto accepts = [](TVK_VIDEO::IMAGE_FORMAT kind, const QByteArray& bytes) {
            const auto image = TVK_VIDEO::KxImage::CreateImage(kind);
            return image->AttachImagePkg(TVK_VIDEO::KxImagePkg::CreateImagePkg(
                       reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<uint32_t>(bytes.size())))
                == TVK_VIDEO::IMAGE_ATTACHED;
        };
        EXPECT_TRUE(accepts(TVK_VIDEO::KX_BMP_IMAGE, *bmp)) << tag.toStdString();

        // TIFF of the picture and the one-channel raw TIFF: clean for tiffinfo, decoded by QImage
        const auto tiff = encode_transfer_frame(FORMAT_TIFF, frame, 90, {}, &error);
        ASSERT_TRUE(tiff);
        const ToolRun tiff_check = run_tool(tiffinfo, { save(directory, tag + QStringLiteral(".tif"), *tiff) });
        EXPECT_EQ(tiff_check.exit_code, 0) << tiff_check.err.toStdString();
        EXPECT_TRUE(tiff_check.err.isEmpty()) << tiff_check.err.toStdString();
        EXPECT_EQ(QImage::fromData(*tiff, "TIFF").convertToFormat(QImage::Format_RGB888),
            picture.convertToFormat(QImage::Format_RGB888));

        const auto raw_tiff = encode_transfer_frame(FORMAT_RAW_TIFF, frame, 90, {}, &error);
        ASSERT_TRUE(raw_tiff);
        const ToolRun raw_check = run_tool(tiffinfo, { save(directory, tag + QStringLiteral("-raw.tif"), *raw_tiff) });
        EXPECT_EQ(raw_check.exit_code, 0) << raw_check.err.toStdString();
        EXPECT_TRUE(raw_check.err.isEmpty()) << raw_check.err.toStdString();
        const QImage raw_image = QImage::fromData(*raw_tiff, "TIFF");
        ASSERT_FALSE(raw_image.isNull()) << tag.toStdString();
        const int shift = 16 - frame.bits();
        for (const auto& [x, y] : { std::pair { 0, 0 }, { 13, 7 }, { 63, 47 } }) {
            const uint16_t sample = frame.samples[static_cast<std::size_t>(y) * 64 + x];
            if (frame.bits() == 8)
                EXPECT_EQ(qGray(raw_image.pixel(x, y)), sample) << tag.toStdString();
            else
                EXPECT_EQ(reinterpret_cast<const uint16_t*>(raw_image.constScanLine(y))[x], sample << shift)
                    << tag.toStdString();
        }

        // DNG: LibRaw opens it
        if (colour) {
            const auto dng = encode_transfer_frame(FORMAT_DNG, frame, 90, {}, &error);
            ASSERT_TRUE(dng);
            const ToolRun libraw = run_tool(raw_identify, { save(directory, tag + QStringLiteral(".dng"), *dng) });
            EXPECT_EQ(libraw.exit_code, 0) << libraw.out.toStdString() << libraw.err.toStdString();
            EXPECT_FALSE(libraw.out.contains(QStringLiteral("not recognized"))) << libraw.out.toStdString();
        }

        // planar: 'NV12' or 'Y8  ' behind the planar header, luma first
        const auto planar = encode_transfer_frame(FORMAT_PLANAR, frame, 90, {}, &error);
        ASSERT_TRUE(planar);
        EXPECT_EQ(planar->left(2), colour ? QByteArray("NV") : QByteArray("Y8"));
        EXPECT_TRUE(accepts(TVK_VIDEO::KX_BMP_PLANAR_IMAGE, *planar)) << tag.toStdString();
        EXPECT_EQ(planar->size(), 54 + 64 * 48 + (colour ? 64 * 48 / 2 : 0));
        EXPECT_EQ(static_cast<uint8_t>(planar->at(54 + 5 * 64 + 9)), qGray(picture.pixel(9, 5)) ) << tag.toStdString();

        // packed: the frame header, then 8-bit pixels as they are or 12-bit pairs in three bytes
        const auto packed = encode_transfer_frame(FORMAT_PACKED, frame, 90, { 9, 849873600, 4321 }, &error);
        ASSERT_TRUE(packed);
        const auto* p = reinterpret_cast<const uchar*>(packed->constData());
        EXPECT_EQ(qFromLittleEndian<uint32_t>(p), 9u);
        EXPECT_EQ(qFromLittleEndian<uint64_t>(p + 4), 849873600u);
        EXPECT_EQ(qFromLittleEndian<uint32_t>(p + 12), 4321u);
        if (frame.bits() == 8) {
            ASSERT_EQ(packed->size(), 16 + 64 * 48);
            EXPECT_EQ(p[16 + 64 * 3 + 5], frame.samples[64 * 3 + 5]);
        } else {
            ASSERT_EQ(packed->size(), 16 + 64 * 48 * 3 / 2);
            const auto s0 = static_cast<uint16_t>(frame.samples[64 * 2 + 6] << shift);
            const auto s1 = static_cast<uint16_t>(frame.samples[64 * 2 + 7] << shift);
            const uchar* pair = p + 16 + 3 * (64 * 2 + 6) / 2;
            EXPECT_EQ(pair[0], s0 >> 8);
            EXPECT_EQ(pair[1], (s1 & 0xF0) | ((s0 >> 4) & 0x0F));
            EXPECT_EQ(pair[2], s1 >> 8);
        }
    }
    for (const uint32_t refused : { 0u, 5u, 6u, 7u, 8u, 10u, 12u, 0x80000001u })
        EXPECT_FALSE(transfer_format_supported(refused)) << refused;
}

// The hue (degrees) and chroma (0..255) of a picture's mean colour.
std::pair<double, double> mean_hue(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    double sums[3] = { 0, 0, 0 };
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            for (int c = 0; c < 3; ++c)
                sums[c] += rgb.constScanLine(y)[3 * x + c];
    const double n = double(rgb.width()) * rgb.height();
    const double a = (sums[0] - (sums[1] + sums[2]) / 2) / n;
    const double b = std::sqrt(3.0) / 2 * (sums[1] - sums[2]) / n;
    return { std::fmod(std::atan2(b, a) * 180 / M_PI + 360, 360), std::hypot(a, b) };
}

// A save's DNG describes the frame with the recording's capture record: the camera's make and
// model, the exposure time, the date of the capture and the white balance as shot. LibRaw develops
// it with the camera's white balance (dcraw_emu -w) to the colours of the camera's own JPEG of the
// frame: mean hue within 5 degrees, mean chroma within 20 %. The emulated sensor's samples are the
// scene's display colours and its JPEG is made from them as they are, so the DNG is developed alike,
// in the camera's colours (-o 0) and without a tone curve (-g 1 1). A zero neutral (which LibRaw
// drops, leaving the picture nearly grey) or one off in a channel (magenta, teal) fails both.
TEST(TransferFormats, ADngCarriesTheCaptureRecordAndDevelopsInTheJpegsHue)
{
    CaptureRecordSource source;
    source.make = QStringLiteral("Tervik");
    source.model = QStringLiteral("Pyrel AX-8");
    source.width = 160;
    source.height = 120;
    source.bit_mode = 48;
    source.sensor_code = AL5C;
    source.shutter_us = 2000;
    source.fps = 500;
    source.frame_count = 10;
    source.trigger_time = QDateTime(QDate(2026, 12, 13), QTime(12, 0, 5), Qt::UTC);
    const QByteArray record = build_capture_record(source);
    const RecordedCapture recording(11, 10, false, geometry(AL5C, 48, 160, 120));
    const RawFrame frame = recording.raw_frame(4);

    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QString error;
    const auto dng = encode_transfer_frame(FORMAT_DNG, frame, 90, {}, &error, record);
    const auto jpeg = encode_transfer_frame(FORMAT_JPEG, frame, 90, {}, &error, record);
    ASSERT_TRUE(dng && jpeg) << error.toStdString();
    const QString dng_path = save(directory, QStringLiteral("frame.dng"), *dng);

    const ToolRun tags = run_tool(QStringLiteral("/usr/bin/exiftool"),
        { QStringLiteral("-s"), QStringLiteral("-n"), QStringLiteral("-Make"), QStringLiteral("-Model"),
            QStringLiteral("-AsShotNeutral"), QStringLiteral("-ExposureTime"), QStringLiteral("-DateTimeOriginal"),
            QStringLiteral("-ImageWidth"), dng_path });
    ASSERT_EQ(tags.exit_code, 0) << tags.err.toStdString();
    for (const char* line : { "Make                            : Tervik", "Model                           : Pyrel AX-8",
             "AsShotNeutral                   : 1 1 1", "ExposureTime                    : 0.002",
             "DateTimeOriginal                : 2026:12:13 12:00:05", "ImageWidth                      : 160" })
        EXPECT_TRUE(tags.out.contains(QLatin1String(line))) << line << "\n" << tags.out.toStdString();
    const ToolRun valid = run_tool(QStringLiteral("/usr/bin/exiftool"),
        { QStringLiteral("-validate"), QStringLiteral("-warning"), QStringLiteral("-error"), QStringLiteral("-a"), dng_path });
    EXPECT_TRUE(valid.out.contains(QStringLiteral("OK")) && !valid.out.contains(QStringLiteral("Warning")))
        << valid.out.toStdString();

    const ToolRun developed = run_tool(QStringLiteral("/usr/bin/dcraw_emu"),
        { QStringLiteral("-w"), QStringLiteral("-o"), QStringLiteral("0"), QStringLiteral("-g"), QStringLiteral("1"),
            QStringLiteral("1"), dng_path });
    ASSERT_EQ(developed.exit_code, 0) << developed.err.toStdString();
    const QImage picture(dng_path + QStringLiteral(".ppm"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(160, 120));
    const auto [dng_hue, dng_chroma] = mean_hue(picture);
    const auto [jpeg_hue, jpeg_chroma] = mean_hue(QImage::fromData(*jpeg, "JPEG"));
    ASSERT_GT(jpeg_chroma, 8.0) << "the frame has a hue to compare";
    EXPECT_LT(std::abs(std::remainder(dng_hue - jpeg_hue, 360.0)), 5.0)
        << "DNG hue " << dng_hue << " (chroma " << dng_chroma << "), JPEG hue " << jpeg_hue << " (chroma "
        << jpeg_chroma << ")";
    EXPECT_NEAR(dng_chroma, jpeg_chroma, 0.2 * jpeg_chroma) << "DNG hue " << dng_hue << ", JPEG hue " << jpeg_hue;
}

TEST(FrameRecords, LayoutTimesAndByteOrders)
{
    CaptureTiming timing;
    timing.trigger_frame = 20;
    timing.trigger_seconds = 849873600;
    timing.trigger_ns = 250000000;
    timing.rate_register = 200;
    const RecordedCapture newer(3, 60, false, geometry(AL5C, 3), timing);
    const RecordedCapture older(3, 60, true, geometry(L13M, 3), timing);
    auto words = [](const QByteArray& record, bool big, int word) {
        const auto* at = reinterpret_cast<const uchar*>(record.constData()) + 4 * word;
        return big ? qFromBigEndian<uint32_t>(at) : qFromLittleEndian<uint32_t>(at);
    };
    const struct {
        uint64_t frame;
        uint32_t seconds;
        uint32_t microseconds;
        uint32_t markers;
    } rows[] = {
        { 20, 849873600, 250000, 0x00010100 }, // the trigger frame: the capture record's time; line 0 falls
        { 21, 849873600, 255000, 0 }, // one period of 200 fps later
        { 0, 849873600, 150000, 0 },
        { 10, 849873600, 200000, 0x01010101 }, // line 0 rises: level and edge
        { 30, 849873600, 300000, 0x01010101 },
        { 40, 849873600, 350000, 0x00010100 }, // falls: edge only
        { 59, 849873600, 445000, 0x01000001 },
    };
    for (const auto& row : rows) {
        for (const bool old_generation : { false, true }) {
            const RecordedCapture& recording = old_generation ? older : newer;
            const QByteArray streamed = recording.streamed_record(row.frame);
            const QByteArray single = recording.metadata_record(row.frame, false);
            ASSERT_EQ(streamed.size(), old_generation ? 32 : 64);
            for (const auto& [record, big] : { std::pair { streamed, old_generation }, { single, false } }) {
                EXPECT_EQ(words(record, big, 0), row.seconds) << row.frame;
                EXPECT_EQ(words(record, big, 1) & 0xFFFFF, row.microseconds) << row.frame;
                EXPECT_EQ(words(record, big, 1) >> 20, 0x21u) << row.frame; // 1PPS time state and sync mode
                EXPECT_EQ(words(record, big, 2), row.markers) << row.frame;
                EXPECT_EQ(words(record, big, 3), row.frame);
                EXPECT_EQ(words(record, big, 7) >> 20, row.frame == 20 ? 1u : 0u);
                EXPECT_EQ(words(record, big, 7) & 0x1FFFF, (row.frame * 37) & 0x1FFFF);
            }
        }
    }
    // a 16.16 rate: 29.97 frames per second
    timing.rate_register = 0x80000000u | static_cast<uint32_t>(29.97 * 65536);
    const RecordedCapture ntsc(3, 60, false, geometry(AL5C, 3), timing);
    EXPECT_NEAR(static_cast<double>(ntsc.timing().time_us(50) - ntsc.timing().time_us(20)), 30 * 1e6 / 29.97, 1.0);
    // and a second boundary is carried into word 0
    const QByteArray later = ntsc.metadata_record(50, false);
    EXPECT_EQ(words(later, false, 0), 849873601u);
}

} // namespace
