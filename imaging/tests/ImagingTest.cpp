// LibRaw decoding and the image loader over DNG frames built by the video library's header builder.
#include "DcrawUtil.h"
#include "LogCapture.h"
#include "kxLibRaw.h"
#include "kxPixmap.h"
#include "kx_video.h"
#include "pm_metadata.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using selvane_test::LogCapture;

namespace {

// Each constant is its own name as four ASCII characters, first character in the highest byte:
// 0x41 0x4C 0x35 0x43 is A, L, 5, C. A new sensor code has to be packed in the same order.
constexpr uint32_t AL5C = 0x414C3543, X9HC = 0x58394843, L13C = 0x4C313343, X21C = 0x58323143;

// A DNG frame of the given sensor: 8-bit samples, or 16-bit left-aligned ones, from sample(x, y).
template <typename F>
QByteArray dng(uint32_t sensor, int bits, int width, int height, F sample)
{
    // The braces zero the whole record, so fields not set below reach the header builder as 0
    // instead of stack contents.
    pm_metadata_type record {};
    record.width = uint16_t(width);
    record.height = uint16_t(height);
    // bit_mode, the format code given to CreateImageHeader and the number of bytes appended per
    // sample all follow bits. Change them together, or the header describes other data than what
    // comes after it.
    record.bit_mode = bits == 8 ? 2 : 48;
    record.sensor_type = sensor;
    TVK_METADATA::setFieldText(record.model, "Tolvar T4");
    const auto header = TVK_VIDEO::KxVideo::CreateImageHeader(TVK_VIDEO::KX_DNG_CODEC,
        bits == 8 ? 0x31525942 : 0x32525942, &record);
    EXPECT_TRUE(header && !header->empty());
    // The samples follow the header directly, row after row without padding, so a 32 x 32 frame
    // adds 1024 bytes at 8 bits and 2048 at 16.
    QByteArray out(reinterpret_cast<const char*>(header->data()), qsizetype(header->size()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Wider sample results are cut to 16 bits here, and at 8 bits only the low byte is
            // appended. The 16-bit samples go out in the byte order of the machine running the
            // test.
            const uint16_t v = uint16_t(sample(x, y));
            if (bits == 8)
                out.append(char(v));
            else
                out.append(reinterpret_cast<const char*>(&v), 2);
        }
    }
    return out;
}

// With equal samples everywhere, interpolating between neighbours gives the same value back, so
// the expected picture is known without repeating the demosaic in the test.
QByteArray flat(uint32_t sensor, int bits, int value, int side = 32)
{
    return dng(sensor, bits, side, side, [&](int, int) { return value; });
}

// Stops at the first coloured pixel, so a bad frame reports one position with its channels instead
// of one failure for each pixel.
bool isGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) {
                ADD_FAILURE() << x << "," << y << ": " << qRed(c) << " " << qGreen(c) << " " << qBlue(c);
                return false;
            }
        }
    return true;
}

} // namespace

// A flat 200 has to come back as 200 in all three channels, at two corners and inside. Any
// brightness, black-level or white-balance scaling in the decoder would move it.
TEST(Debayer, SamplesAreCopiedUnscaled)
{
    DcrawUtil util;
    QByteArray frame = flat(AL5C, 8, 200);
    // The caller owns the picture that debayer returns; the unique_ptr takes it over, here and in
    // the tests below.
    std::unique_ptr<QImage> image(util.debayer(frame.constData(), int(frame.size())));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->format(), QImage::Format_RGB888);
    EXPECT_EQ(image->size(), QSize(32, 32));
    for (const QPoint p : { QPoint(0, 0), QPoint(5, 7), QPoint(31, 31) }) {
        EXPECT_EQ(image->pixel(p), qRgb(200, 200, 200)) << p.x() << "," << p.y();
    }
    // The same decoder decodes again after recycle.
    frame = flat(AL5C, 16, 0x8000);
    // This frame has the other sample depth, so state left over from the 8-bit decode would
    // matter. Only success and size are checked, not the 16-bit values.
    image.reset(util.debayer(frame.constData(), int(frame.size())));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(32, 32));
}

// A DNG without a colour pattern has one colour: a grey picture, 8- and 16-bit, the same on every
// run (with pattern dimensions but no pattern, LibRaw would take its colours from unset memory).
TEST(Debayer, OneColourFramesAreGrey)
{
    DcrawUtil util;
    for (const int bits : { 8, 16 }) {
        // Both ramps stay in range for 40 x 30: at most 39 * 5 + 29 = 224 at 8 bits and 39 * 1000
        // + 29 * 16 = 39464 at 16. The masks therefore change nothing unless the frame grows.
        // Neighbouring samples differ, so reading them as a colour pattern would give unequal
        // channels.
        const QByteArray frame = dng(L13C, bits, 40, 30, [&](int x, int y) { return bits == 8 ? (x * 5 + y) & 0xFF : (x * 1000 + y * 16) & 0xFFFF; });
        std::unique_ptr<QImage> image(util.debayer(frame.constData(), int(frame.size())));
        ASSERT_TRUE(image) << bits;
        EXPECT_EQ(image->size(), QSize(40, 30));
        EXPECT_TRUE(isGrey(*image)) << bits;
        if (bits == 8) {
            // The sample at (3, 2) is 3 * 5 + 2 = 17.
            EXPECT_EQ(qRed(image->pixel(3, 2)), 17) << "8-bit samples copied unscaled";
        }
    }
}

TEST(Debayer, Failures)
{
    LogCapture log(KX_LOG::Level::Trace);
    DcrawUtil util;
    const QByteArray junk(4096, 'x');
    EXPECT_EQ(util.debayer(junk.constData(), int(junk.size())), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot open_buffer():")));
    // Truncated DNG files.
    const QByteArray frame = flat(AL5C, 16, 1000);
    // The cuts fall at the very start, at 200 bytes, halfway, and one byte before the end of the
    // samples.
    for (const qsizetype cut : { qsizetype(8), qsizetype(200), frame.size() / 2, frame.size() - 1 }) {
        // Either outcome is accepted for a cut frame: no picture, or one of the full size. What
        // must not happen is a crash or a picture of another size.
        std::unique_ptr<QImage> image(util.debayer(frame.constData(), int(cut)));
        if (image) {
            EXPECT_EQ(image->size(), QSize(32, 32)) << cut;
        }
    }
    // A decoder cancelled at the interpolation gives no picture.
    DcrawUtil cancelled;
    // LibRaw stops processing when this callback returns non-zero. The earlier stages get 0, so
    // the frame opens and unpacks normally and the stop comes at interpolation. The lambda
    // captures nothing, which lets it convert to the C function pointer LibRaw takes.
    cancelled.decoder()->set_progress_handler(
        [](void*, LibRaw_progress stage, int, int) { return stage == LIBRAW_PROGRESS_INTERPOLATE ? 1 : 0; }, nullptr);
    // The frame is complete here, so the null result comes from the handler and not from the data.
    EXPECT_EQ(cancelled.debayer(frame.constData(), int(frame.size())), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Caught an exception:")));
}

TEST(Pixmap, ColourStage)
{
    LogCapture log(KX_LOG::Level::Trace);
    // One frame serves three pixmaps that differ in sensor_type and white_balance. The different
    // results show that the matrix is chosen by the pixmap's own fields, not by the sensor code in
    // the frame's header.
    QByteArray frame = flat(X21C, 8, 128);
    // A sensor without a built-in matrix under preset 0: the identity, with the line.
    kxPixmap pixmap;
    pixmap.sensor_type = X21C;
    pixmap.white_balance = 0;
    ASSERT_TRUE(pixmap.load_from_buf(frame, TVK_VIDEO::KX_DNG_CODEC));
    // The second alternative accepts the code without the exact wording or quoting around it.
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid sensor type: \"0x58323143\"")) || log.contains(QStringLiteral("0x58323143")));
    // With the identity, gains of 1 and gamma 1.0, all of them defaults here, the colour stage
    // must give 128 back unchanged.
    EXPECT_EQ(pixmap.toImage().pixel(4, 4), qRgb(128, 128, 128));
    // Preset 4 without a matrix: the line, and the identity.
    kxPixmap custom;
    // No set_ccm call is made, so ccm_valid is still false when preset 4 asks for the custom
    // matrix. The load must still succeed.
    custom.sensor_type = AL5C;
    custom.white_balance = 4;
    ASSERT_TRUE(custom.load_from_buf(frame, TVK_VIDEO::KX_DNG_CODEC));
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported white balance value: 4")));
    EXPECT_FALSE(custom.isNull());
    // A built-in matrix changes the colours.
    kxPixmap daylight;
    daylight.sensor_type = X9HC;
    ASSERT_TRUE(daylight.load_from_buf(frame, TVK_VIDEO::KX_DNG_CODEC));
    EXPECT_NE(daylight.toImage().pixel(4, 4), qRgb(128, 128, 128));

    // Gamma: sRGB at 2.2 (0.5 → 187), a power otherwise (1.0: 0.5 → 127).
    EXPECT_EQ(KX_IMAGING::transfer(0.5, 2.2), 187);
    // Values are floored, not rounded: 0.5 * 255 = 127.5 gives 127. At 2.2, 1.055 * 0.5^(1/2.4) -
    // 0.055 is about 0.735, and times 255 about 187.5, which gives 187.
    EXPECT_EQ(KX_IMAGING::transfer(0.5, 1.0), 127);
    // A negative base with the exponent 1/1.8 makes pow return NaN, which has to end up as 0.
    EXPECT_EQ(KX_IMAGING::transfer(-0.1, 1.8), 0);
    // 1.5 * 255 = 382.5 is above the range and is clamped to 255.
    EXPECT_EQ(KX_IMAGING::transfer(1.5, 1.0), 255);

    // No picture: false, the pixels kept.
    QByteArray junk(1000, 'x');
    EXPECT_FALSE(pixmap.load_from_buf(junk, TVK_VIDEO::KX_DNG_CODEC));
    EXPECT_EQ(pixmap.toImage().pixel(4, 4), qRgb(128, 128, 128));
    // 9 is none of the codecs load_from_buf decodes (4, 5 and 7), so it must log and return false
    // before the bytes matter.
    EXPECT_FALSE(pixmap.load_from_buf(junk, TVK_VIDEO::VIDEO_CODEC(9)));
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported codec type: 9")));
}

// apply_matrix equals a plain per-pixel form of the steps over a set of colours.
TEST(Pixmap, MatrixEqualsThePlainForm)
{
    // The fixed seed gives the same samples on every run, so a mismatch can be reproduced.
    std::mt19937 rng(5);
    QByteArray frame = dng(AL5C, 8, 64, 64, [&](int, int) { return int(rng() & 0xFF); });
    // Each row makes one output channel: an offset in 0..255 units, then the weights of red, green
    // and blue. The weights of each row add up to 1, such as 1.2 - 0.1 - 0.1, so a grey keeps its
    // level apart from the offset and the gains.
    const double m[3][4] = {{-0.05, 1.2, -0.1, -0.1}, {0.02, -0.2, 1.3, -0.1}, {0, 0.1, -0.5, 1.4}};
    for (const double gamma : { 2.2, 1.8, 1.0, 0.5, 40.0 }) { // 0.5: values below 0 need not give 0
        kxPixmap pixmap;
        pixmap.sensor_type = AL5C;
        pixmap.gamma = gamma;
        pixmap.r_wb_gain = 1.3, pixmap.g_wb_gain = 1.0, pixmap.b_wb_gain = 0.9;
        // Matrix, gains and gamma are set before the load because load_from_buf runs the colour
        // stage itself.
        pixmap.set_ccm(m);
        ASSERT_TRUE(pixmap.load_from_buf(frame, TVK_VIDEO::KX_DNG_CODEC));
        // stage3() is the demosaiced picture before the gains and matrix, and toImage() the result
        // after them. The loop recomputes the second from the first.
        const QImage in = *pixmap.stage3();
        const QImage out = pixmap.toImage();
        // The steps of 3 and 5 are both odd, so the sampled pixels fall on even and odd rows and
        // columns alike and touch each position of a 2 x 2 colour pattern.
        for (int y = 0; y < 64; y += 3) {
            for (int x = 0; x < 64; x += 5) {
                const QRgb p = in.pixel(x, y);
                const double c[3] = { qRed(p) / 255.0 * 1.3, qGreen(p) / 255.0 * 1.0, qBlue(p) / 255.0 * 0.9 };
                int want[3];
                for (int k = 0; k < 3; ++k) {
                    double v = m[k][0] / 255 + m[k][1] * c[0] + m[k][2] * c[1] + m[k][3] * c[2];
                    // Exactly 2.2 selects the sRGB curve with its straight part near 0; any other
                    // value is a plain power. At gamma 0.5 the exponent is 2, so -0.3 becomes 0.09
                    // and ends as 22, not 0.
                    v = gamma == 2.2 ? (v > 0.0031308 ? 1.055 * std::pow(v, 1 / 2.4) - 0.055 : 12.92 * v) : std::pow(v, 1 / gamma);
                    const double f = std::floor(v * 255);
                    // Written as !(f > 0) so that NaN, which pow gives for a negative v and a
                    // fractional exponent, also becomes 0. With f <= 0 it would slip through to
                    // int(f), which is undefined for NaN.
                    want[k] = !(f > 0) ? 0 : f > 255 ? 255 : int(f);
                }
                EXPECT_EQ(out.pixel(x, y), qRgb(want[0], want[1], want[2])) << gamma << " " << x << "," << y;
            }
        }
    }
}

// The same over every 24-bit colour: a 4096 x 4096 picture holding each colour once, at the three
// gammas, with gains and a matrix that drive channels below 0 and above 1.
TEST(Pixmap, MatrixEqualsThePlainFormOverEveryColour)
{
    // 4096 * 4096 is 2^24, exactly one pixel for each 24-bit colour. The picture takes 48 MiB.
    QImage every(4096, 4096, QImage::Format_RGB888);
    for (int y = 0; y < 4096; ++y) {
        uchar* row = every.scanLine(y);
        for (int x = 0; x < 4096; ++x) {
            // The position is the colour: y = 1, x = 2 gives 4098 = 0x001002, which is red 0,
            // green 16, blue 2. The mismatch report below relies on the same numbering.
            const uint32_t colour = uint32_t(y) * 4096 + uint32_t(x);
            row[3 * x] = uchar(colour >> 16);
            row[3 * x + 1] = uchar(colour >> 8);
            row[3 * x + 2] = uchar(colour);
        }
    }
    const double m[3][4] = {{-0.05, 1.2, -0.1, -0.1}, {0.02, -0.2, 1.3, -0.1}, {0, 0.1, -0.5, 1.4}};
    // A full red becomes 1.3 after its gain. Alone, it drives the red output to about 1.2 * 1.3 =
    // 1.56 and the green one to about -0.2 * 1.3 = -0.26, so both clamps are reached.
    const double gains[3] = {1.3, 1.0, 0.9};
    for (const double gamma : { 2.2, 1.8, 1.0 }) {
        kxPixmap pixmap;
        pixmap.gamma = gamma;
        pixmap.r_wb_gain = gains[0], pixmap.g_wb_gain = gains[1], pixmap.b_wb_gain = gains[2];
        // apply_matrix works from the stage-3 image, so that has to be set first. This route needs
        // no DNG frame and no sensor code.
        pixmap.set_stage3(every);
        pixmap.apply_matrix(m);
        // Converted back to three bytes per pixel, so that 3 * x + k addresses the same channel in
        // both pictures.
        const QImage out = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(out.size(), every.size());
        // Mismatches are counted and reported once per gamma. A check for each channel could print
        // up to 3 * 2^24, about 50 million, failures.
        int64_t mismatches = 0;
        int64_t first = -1;
#if defined(__SANITIZE_THREAD__)
        // The low four bits of y are the high four bits of green, so these 256 rows hold every red
        // and every blue but only greens 0 to 15.
        const int rows_step = 16; // on one thread under ThreadSanitizer: every 16th row of colours
#else
        const int rows_step = 1;
#endif
#pragma omp parallel for schedule(static) reduction(+ : mismatches)
        // Each thread counts into its own copy of mismatches, and the copies are added at the end.
        // constScanLine only reads and never detaches the image, so the threads can share both
        // pictures.
        for (int y = 0; y < 4096; y += rows_step) {
            const uchar* in = every.constScanLine(y);
            const uchar* got = out.constScanLine(y);
            for (int x = 0; x < 4096; ++x) {
                const double c[3] = { in[3 * x] / 255.0 * gains[0], in[3 * x + 1] / 255.0 * gains[1],
                                      in[3 * x + 2] / 255.0 * gains[2] };
                for (int k = 0; k < 3; ++k) {
                    double v = m[k][0] / 255 + m[k][1] * c[0] + m[k][2] * c[1] + m[k][3] * c[2];
                    v = gamma == 2.2 ? (v > 0.0031308 ? 1.055 * std::pow(v, 1 / 2.4) - 0.055 : 12.92 * v)
                                     : std::pow(v, 1 / gamma);
                    const double f = std::floor(v * 255);
                    const int want = !(f > 0) ? 0 : f > 255 ? 255 : int(f);
                    if (got[3 * x + k] != want) {
                        ++mismatches;
#pragma omp critical
                        // The test and the assignment sit in the same critical section, so only
                        // one thread sets first. It is the mismatch that got there first, not
                        // necessarily the lowest colour.
                        if (first < 0)
                            first = int64_t(y) * 4096 + x;
                    }
                }
            }
        }
        // first is still -1 when nothing differed. Otherwise its hex digits read as red, green,
        // blue.
        EXPECT_EQ(mismatches, 0) << "gamma " << gamma << ", first at colour 0x" << std::hex << first;
    }
}

// Rows are done several pixels at a time where the machine allows, and the rest one at a time:
// every width gives each pixel what a picture of that one pixel gives.
TEST(Pixmap, MatrixIsTheSameAtEveryWidth)
{
    std::mt19937 rng(11);
    const double m[3][4] = {{-0.05, 1.2, -0.1, -0.1}, {0.02, -0.2, 1.3, -0.1}, {0, 0.1, -0.5, 1.4}};
    // Runs a picture of any size through the whole colour stage with fixed settings, so that two
    // results can differ only through the picture's shape.
    const auto stage = [&](const QImage& picture) {
        kxPixmap pixmap;
        pixmap.gamma = 2.2;
        pixmap.r_wb_gain = 1.3, pixmap.g_wb_gain = 1.0, pixmap.b_wb_gain = 0.9;
        pixmap.set_stage3(picture);
        pixmap.apply_matrix(m);
        return pixmap.toImage();
    };
    // Widths 1 to 13 leave every possible remainder for steps of 2, 4 or 8 pixels, with and
    // without a full step before it. The second row shows whether a row's tail spills into the
    // next.
    for (int width = 1; width <= 13; ++width) {
        QImage picture(width, 2, QImage::Format_RGB888);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3 * width; ++x)
                picture.scanLine(y)[x] = uchar(rng());
        // The reference below is the same pixel cut out as a 1 x 1 picture, which leaves no
        // neighbours to be processed along with it.
        const QImage out = stage(picture);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(out.pixel(x, y), stage(picture.copy(x, y, 1, 1)).pixel(0, 0)) << width << ": " << x << "," << y;
    }
}

// JPEG files are read straight into RGB32 (greyscale ones into Grayscale8), with display tables
// applied as they are decoded: the pixels are Qt's reader's, through the tables as apply_lookup
// maps them. Files Qt reads more from (an orientation) and damaged ones take Qt's reader.
TEST(Pixmap, JpegFilesReadAsQtReadsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(11);
    const auto picture = [&](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5) & 255, int(rng() % 256)));
        return image;
    };
    // damaged and exif are carried out on the file after it is written, and progressive is handed
    // to the writer. greyscale only sets the expectation: the case has to supply a greyscale image
    // itself.
    struct Case {
        const char* name;
        QImage image;
        bool progressive;
        bool greyscale;
        bool damaged;
        bool exif;
    };
    const Case cases[] = {
        { "colour, odd size", picture(37, 19), false, false, false, false },
        { "colour, bands and a short last band", picture(200, 37), false, false, false, false },
        { "progressive", picture(64, 48), true, false, false, false },
        { "greyscale", picture(33, 21).convertToFormat(QImage::Format_Grayscale8), false, true, false, false },
        { "cut short", picture(96, 64), false, false, true, false },
        { "orientation tag", picture(40, 24), false, false, false, true },
    };
    // Random tables are neither ordered nor one-to-one, so using one twice, or on the wrong
    // channel, is very likely to show.
    uint8_t tables[3][256];
    for (auto& table : tables)
        for (uint8_t& v : table)
            v = uint8_t(rng());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the file name: "colour, odd size" gives colour_odd_size.jpg.
        const QString name = dir.filePath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'))
                                          .remove(QLatin1Char(',')) + QStringLiteral(".jpg"));
        {
            // The inner block destroys the writer, which closes the file before the steps below
            // cut it, rewrite it or read it.
            QImageWriter writer(name, "jpg");
            writer.setQuality(85);
            writer.setProgressiveScanWrite(c.progressive);
            ASSERT_TRUE(writer.write(c.image));
        }
        if (c.damaged) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Two thirds keeps the JPEG headers and loses the end of the image data. Qt must still
            // return a picture from it, as the reference below is asserted to be non-null.
            ASSERT_TRUE(file.resize(file.size() * 2 / 3));
        }
        if (c.exif) {
            // an APP1 Exif segment with orientation 6 right after the start marker
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray bytes = file.readAll();
            file.close();
            const QByteArray tiff = QByteArray::fromHex("4d4d002a00000008000101120003000000010006000000000000");
            QByteArray app1 = QByteArray::fromHex("ffe1");
            // A JPEG segment's length counts its own 2 bytes and the content but not the marker: 2
            // + 6 + 26 = 34 here, stored high byte first.
            const int length = 2 + 6 + int(tiff.size());
            // The explicit 6 keeps the two zero bytes after Exif; without it, append would stop at
            // the first of them.
            app1.append(char(length >> 8)).append(char(length & 255)).append("Exif\0\0", 6).append(tiff);
            bytes.insert(2, app1);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        // The reference also passes through a QPixmap, so both sides have gone through the
        // platform's pixmap format and can be compared exactly.
        const QImage qt = QPixmap::fromImage(QImageReader(name).read()).toImage();
        ASSERT_FALSE(qt.isNull());
        kxPixmap plain;
        ASSERT_TRUE(plain.load(name));
        EXPECT_EQ(plain.toImage().format(), qt.format());
        EXPECT_TRUE(plain.toImage() == qt) << "as Qt reads it";
        EXPECT_FALSE(plain.display_tables_applied());

        // The reference for the tables is the two-step way: load first, then apply_lookup. Green
        // has no table, which also checks a channel left alone during decoding.
        kxPixmap expected(QPixmap::fromImage(qt));
        expected.apply_lookup(tables[0], nullptr, tables[2]);
        kxPixmap mapped;
        mapped.set_display_tables(tables[0], nullptr, tables[2]);
        ASSERT_TRUE(mapped.load(name));
        // Only the cases read by the direct colour decoder can have the tables applied on the way.
        // For the others the flag must be false, and the caller then has to map the pixels itself,
        // as the next step does.
        const bool applies = !c.greyscale && !c.damaged && !c.exif;
        EXPECT_EQ(mapped.display_tables_applied(), applies);
        if (!mapped.display_tables_applied())
            mapped.apply_lookup(tables[0], nullptr, tables[2]);
        EXPECT_TRUE(mapped.toImage() == expected.toImage()) << "through the tables";
        // the tables served that load only
        ASSERT_TRUE(mapped.load(name));
        EXPECT_FALSE(mapped.display_tables_applied());
        EXPECT_TRUE(mapped.toImage() == qt);
    }
}

TEST(Pixmap, LookupEncodingAndFiles)
{
    LogCapture log(KX_LOG::Level::Trace);
    kxPixmap pixmap(QPixmap::fromImage([] { QImage i(8, 4, QImage::Format_RGB32); i.fill(qRgb(10, 20, 30)); return i; }()));
    uint8_t inc[256];
    for (int i = 0; i < 256; ++i)
        inc[i] = uint8_t(255 - i);
    pixmap.apply_lookup(nullptr, nullptr, nullptr);
    EXPECT_EQ(pixmap.toImage().pixel(1, 1), qRgb(10, 20, 30));
    // The table inverts, so red 10 becomes 245 and blue 30 becomes 225, while green has no table
    // and stays 20.
    pixmap.apply_lookup(inc, nullptr, inc);
    EXPECT_EQ(pixmap.toImage().pixel(1, 1), qRgb(245, 20, 225));
    {
        // Every pixel of every row through its channel's table (a null table keeps its channel),
        // alpha 255, whatever the format: the frame as RGB32 through
        // qRgb(red[r], green[g], blue[b]). Widths around the 16-pixel steps of the vector pass,
        // all 256 values in every channel; the vector and the portable passes alike; a copy of the
        // pixmap keeps its pixels.
        std::mt19937 rng(5);
        uint8_t tables[3][256];
        for (auto& table : tables)
            for (uint8_t& v : table)
                v = uint8_t(rng());
        // The plain per-pixel form that both passes are compared with. qRgb sets alpha to 255, so
        // comparing whole pixels checks alpha too.
        const auto expected = [&](QRgb in, const uint8_t* r, const uint8_t* g, const uint8_t* b) {
            return qRgb(r ? r[qRed(in)] : qRed(in), g ? g[qGreen(in)] : qGreen(in), b ? b[qBlue(in)] : qBlue(in));
        };
        // An ASSERT inside this lambda ends only the lambda. The test goes on with its next check,
        // and what names the pass that failed.
        const auto check = [](const QImage& out, const QImage& before, auto&& pixel, const char* what) {
            ASSERT_EQ(out.size(), before.size()) << what;
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x)
                    ASSERT_EQ(out.pixel(x, y), pixel(before.pixel(x, y))) << what << " " << x << "," << y;
        };
        for (const int width : {1, 15, 16, 17, 37, 64}) {
            for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                          QImage::Format_Grayscale8}) {
                // The height makes at least 512 pixels at any of these widths, such as 37 * 14 =
                // 518, so the counter n takes red and green through all 256 values at least twice.
                QImage source(width, 1 + 512 / width, QImage::Format_ARGB32);
                for (int y = 0, n = 0; y < source.height(); ++y)
                    for (int x = 0; x < source.width(); ++x, ++n)
                        source.setPixel(x, y, qRgba(n % 256, (n + 85) % 256, int(rng() % 256), int(rng() % 256)));
                source = source.convertToFormat(format);
                kxPixmap looked(QPixmap::fromImage(source));
                // A copied QPixmap shares its pixels until one side is written. kept shows whether
                // apply_lookup detaches before it writes.
                const kxPixmap kept = looked;
                const QImage before = kept.toImage();
                looked.apply_lookup(tables[0], tables[1], tables[2]);
                EXPECT_EQ(kept.toImage(), before) << format;
                // The expectation starts from what the pixmap gives back, not from source, because
                // a pixmap may store a picture with alpha in another format.
                const QImage rgb32 = before.convertToFormat(QImage::Format_RGB32);
                check(looked.toImage(), rgb32, [&](QRgb in) { return expected(in, tables[0], tables[1], tables[2]); },
                      "apply_lookup");
                for (const bool vectors : {true, false}) {
                    // lookupRgb32 writes in place, so each run starts on a deep copy and rgb32
                    // stays the untouched input.
                    QImage out = rgb32.copy();
                    KX_IMAGING::lookupRgb32(out, nullptr, tables[1], nullptr, vectors);
                    check(out, rgb32, [&](QRgb in) { return expected(in, nullptr, tables[1], nullptr); },
                          vectors ? "vectors, green only" : "portable, green only");
                    out = rgb32.copy();
                    KX_IMAGING::lookupRgb32(out, tables[0], tables[1], tables[2], vectors);
                    check(out, rgb32, [&](QRgb in) { return expected(in, tables[0], tables[1], tables[2]); },
                          vectors ? "vectors" : "portable");
                    // From the picture into another, whose buffer is written again while nobody
                    // else holds it; a held one keeps its pixels, and the source always does.
                    const QImage source_before = rgb32.copy();
                    QImage into;
                    ASSERT_TRUE(KX_IMAGING::lookupRgb32Into(rgb32, into, tables[0], tables[1], tables[2], vectors));
                    check(into, rgb32, [&](QRgb in) { return expected(in, tables[0], tables[1], tables[2]); },
                          vectors ? "into, vectors" : "into, portable");
                    // constBits does not detach, so the address can be compared after the next
                    // call to see whether the same buffer was written again.
                    const uchar* buffer = into.constBits();
                    ASSERT_TRUE(KX_IMAGING::lookupRgb32Into(rgb32, into, nullptr, tables[1], nullptr, vectors));
                    EXPECT_EQ(into.constBits(), buffer) << "a free destination is reused";
                    check(into, rgb32, [&](QRgb in) { return expected(in, nullptr, tables[1], nullptr); },
                          vectors ? "into again, vectors" : "into again, portable");
                    // This copy shares into's buffer, so into is no longer the only holder and the
                    // next call must give it a new picture. held_before is a deep copy, because a
                    // shared one would change along with held.
                    const QImage held = into;
                    const QImage held_before = held.copy();
                    ASSERT_TRUE(KX_IMAGING::lookupRgb32Into(rgb32, into, tables[0], tables[1], tables[2], vectors));
                    EXPECT_EQ(held, held_before) << "a held destination keeps its pixels";
                    check(into, rgb32, [&](QRgb in) { return expected(in, tables[0], tables[1], tables[2]); },
                          vectors ? "into held, vectors" : "into held, portable");
                    EXPECT_EQ(rgb32, source_before);
                }
            }
        }
        // A row's end is its own: the bytes after a narrow image's rows stay as they were.
        std::vector<uchar> memory(4 * 8 * 3 + 64, 0xA5);
        // The image wraps the vector's memory without copying it. Each row uses 12 of its 32
        // bytes, so 20 bytes of 0xA5 follow the pixels, and a pass that rounds the width up to its
        // step would overwrite them.
        QImage narrow(memory.data(), 3, 3, 4 * 8, QImage::Format_RGB32);
        narrow.fill(qRgb(1, 2, 3));
        KX_IMAGING::lookupRgb32(narrow, tables[0], tables[1], tables[2]);
        for (int y = 0; y < 3; ++y)
            for (int i = 4 * 3; i < 4 * 8; ++i)
                ASSERT_EQ(memory[4 * 8 * y + i], 0xA5) << y << " " << i;
        EXPECT_EQ(narrow.pixel(2, 2), qRgb(tables[0][1], tables[1][2], tables[2][3]));
        // Rows of different lengths on the two sides (32 bytes in, 12 out), and a destination of
        // another size is replaced.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                narrow.setPixel(x, y, qRgb(40 * x + y, 50 * y + x, 3 * x + 7 * y));
        for (const bool vectors : {true, false}) {
            // Starts as 7 x 1, which does not match the 3 x 3 source, so the call has to replace
            // it rather than write into it.
            QImage into(7, 1, QImage::Format_RGB32);
            ASSERT_TRUE(KX_IMAGING::lookupRgb32Into(narrow, into, tables[0], tables[1], tables[2], vectors));
            ASSERT_EQ(into.size(), QSize(3, 3));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x)
                    ASSERT_EQ(into.pixel(x, y), qRgb(tables[0][narrow.pixel(x, y) >> 16 & 0xFF],
                                                     tables[1][narrow.pixel(x, y) >> 8 & 0xFF],
                                                     tables[2][narrow.pixel(x, y) & 0xFF]))
                        << vectors << " " << x << "," << y;
        }
    }

    pixmap.set_jpeg_quality(-1);
    EXPECT_EQ(pixmap.jpeg_quality, 80);
    // This has to come before the call with 5, since the log keeps its lines and would then
    // contain the warning.
    EXPECT_FALSE(log.contains(QStringLiteral("JPEG Quality"))) << "the default quality is no low one";
    pixmap.set_jpeg_quality(5);
    EXPECT_EQ(pixmap.jpeg_quality, 5);
    EXPECT_TRUE(log.contains(QStringLiteral("JPEG Quality < 10%: 5")));
    struct Case { KX_SAVER::IMAGE_TYPE type; const char* magic; };
    // An empty magic marks a type that save_image must write nothing for. The others are
    // recognised by the first bytes of their format.
    for (const Case& c : { Case { KX_SAVER::JPEG, "\xFF\xD8" }, Case { KX_SAVER::BMP, "BM" }, Case { KX_SAVER::TIF, "II" },
                           Case { KX_SAVER::TIF_RAW, "II" }, Case { KX_SAVER::BMP_PLANAR, "" }, Case { KX_SAVER::DNG, "" } }) {
        QByteArray out;
        pixmap.save_image(&out, c.type);
        if (*c.magic == 0) {
            EXPECT_TRUE(out.isEmpty()) << c.type;
        }
        else
            EXPECT_TRUE(out.startsWith(c.magic)) << c.type;
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected format_type: 3")));

    // Near-white pictures take no entries; the gains are then 1.
    double r = 0, g = 0, b = 0;
    kxPixmap white(QPixmap::fromImage([] { QImage i(4, 4, QImage::Format_RGB32); i.fill(qRgb(250, 250, 250)); return i; }()));
    // r, g and b start at 0, so the 1.0 checked below shows that auto_wb wrote a gain even without
    // usable pixels.
    white.auto_wb(&r, &g, &b);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(b, 1.0);
    kxPixmap tinted(QPixmap::fromImage([] { QImage i(4, 4, QImage::Format_RGB32); i.fill(qRgb(100, 50, 50)); return i; }()));
    // The gains lift the weaker channels to the strongest: red 100 keeps about 1, and green 50
    // needs about 100 / 50 = 2.
    tinted.auto_wb(&r, &g, &b);
    EXPECT_NEAR(r, 1.0, 0.01);
    EXPECT_NEAR(g, 2.0, 0.05);

    // DNG files by suffix (any case) or format; directories refused.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("frame.DNG"));
    {
        // The file object lives in its own block so that the samples are flushed and the file
        // closed before load opens it.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(flat(AL5C, 8, 90));
    }
    kxPixmap loaded;
    // With this preset the grey 90 must come through the colour stage unchanged. The value is also
    // used at the end to check that copies carry the colour state.
    loaded.white_balance = 3;
    ASSERT_TRUE(loaded.load(name));
    EXPECT_EQ(loaded.toImage().pixel(2, 2), qRgb(90, 90, 90));
    // The same bytes under a .png name: only the "DNG" format argument can send this load down the
    // raw route.
    QFile::copy(name, dir.filePath(QStringLiteral("frame.png")));
    ASSERT_TRUE(loaded.load(dir.filePath(QStringLiteral("frame.png")), "DNG"));
    // No file of this name exists. The folder below does exist and has the right suffix, but is
    // not a regular file; both must fail.
    EXPECT_FALSE(loaded.load(dir.path() + QStringLiteral("/sub.dng")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error opening DNG:")));
    QDir(dir.path()).mkdir(QStringLiteral("folder.dng"));
    EXPECT_FALSE(loaded.load(dir.path() + QStringLiteral("/folder.dng")));

    // Copies own no stage-3 image; assignment drops the target's.
    kxPixmap copy(loaded);
    EXPECT_EQ(copy.stage3(), nullptr);
    EXPECT_EQ(copy.white_balance, 3u);
    // The stage-3 image of the last successful load is still there after the two failed ones.
    EXPECT_NE(loaded.stage3(), nullptr);
    loaded = copy;
    EXPECT_EQ(loaded.stage3(), nullptr);
}
