/*
 * Checks how kxHistoProc counts pixels into histograms, sums and a list of region values, for
 * pixmaps and for raw frames. A test sets mono or roi on the object, calls calc and reads the
 * public results; calc ends in either the ready or the fault signal. Many tests call calc
 * repeatedly on one object, because what a later call resets and what it leaves alone is part of
 * the behaviour. A refused region clears the counts but keeps the previous region values.
 */
#include "kxHistoProc.h"

#include "LogCapture.h"

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <numeric>

namespace {

QPixmap filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// The 64-bit start value sets the type of the whole sum; a plain 0 would add up in int.
uint64_t total(const QList<uint32_t>& list)
{
    return std::accumulate(list.begin(), list.end(), uint64_t(0));
}

// Create it after the processor and before calc: a spy counts only signals sent after it is
// connected, and it refers to the processor's signals.
struct Spies {
    explicit Spies(kxHistoProc& proc)
        : ready(&proc, &kxHistoProc::ready)
        , fault(&proc, &kxHistoProc::fault)
    {
    }
    QSignalSpy ready;
    QSignalSpy fault;
};

} // namespace

TEST(HistoProc, GreyLevelsLandInTheirLumaBinExceptTheFiveThatRoundUp)
{
    // One object serves all levels, which also proves that calc starts afresh: greys 9 and 10 both
    // land in luma bin 10, yet the count there is 1 each time.
    kxHistoProc proc;
    for (int v = 0; v < 256; ++v) {
        proc.calc(filled(1, 1, QColor(v, v, v)));
        const bool up = v == 9 || v == 18 || v == 36 || v == 72 || v == 144;
        EXPECT_EQ(proc.luma_histo[up ? v + 1 : v], 1u) << "grey " << v;
        EXPECT_EQ(proc.red_histo[v], 1u);
        EXPECT_EQ(proc.roi_values, QList<int32_t>({ up ? v + 1 : v }));
    }
}

TEST(HistoProc, PixelValuesAndSums)
{
    struct Case {
        QColor colour;
        int red_bin, green_bin, blue_bin, luma_bin;
    };
    const Case cases[] = {
        { QColor(255, 0, 0), 255, 0, 0, 55 },
        { QColor(144, 144, 144), 144, 144, 144, 145 },
        { QColor(255, 255, 255), 255, 255, 255, 255 },
        { QColor(0, 0, 0), 0, 0, 0, 0 },
        { QColor(0, 0, 1), 0, 0, 1, 1 }, // every non-black pixel lands in bin 1 or higher
    };
    kxHistoProc proc;
    for (const Case& c : cases) {
        // 3 x 2 pixels of one colour put 6 into a single bin per channel. For grey 144 the red sum
        // is 6 * 144 = 864 and the green sum of squares 6 * 20,736 = 124,416.
        proc.calc(filled(3, 2, c.colour));
        EXPECT_EQ(proc.red_histo[c.red_bin], 6u);
        EXPECT_EQ(proc.green_histo[c.green_bin], 6u);
        EXPECT_EQ(proc.blue_histo[c.blue_bin], 6u);
        EXPECT_EQ(proc.luma_histo[c.luma_bin], 6u) << c.colour.name().toStdString();
        EXPECT_EQ(proc.sum_x_red, 6u * c.red_bin);
        EXPECT_EQ(proc.sum_sq_green, 6u * c.green_bin * c.green_bin);
        EXPECT_EQ(proc.sum_x_blue, 6u * c.blue_bin);
    }
}

TEST(HistoProc, RegionRules)
{
    struct Case {
        QRect roi;
        bool ok;
        int pixels;
    };
    // An empty region selects the whole image, but a non-empty one must fit entirely; it is not
    // clipped. QRect(1, 0, 40, 30) covers columns 1 to 40, while the last column is 39.
    const Case cases[] = {
        { QRect(), true, 40 * 30 }, // null: whole image
        { QRect(10, 10, 0, 5), true, 40 * 30 }, // zero width: whole image
        { QRect(10, 10, 5, 0), true, 40 * 30 },
        { QRect(0, 0, 40, 30), true, 40 * 30 }, // the image rectangle itself
        { QRect(5, 5, 1, 1), true, 1 },
        { QRect(2, 3, 3, 2), true, 6 },
        { QRect(1, 0, 40, 30), false, 0 }, // one past the right edge
        { QRect(0, 1, 40, 30), false, 0 }, // one past the bottom edge
        { QRect(-1, 0, 5, 5), false, 0 },
    };
    for (const Case& c : cases) {
        kxHistoProc proc;
        // Marker values that no pixel here produces, to tell a kept list from a rewritten one.
        proc.roi_values = { 7, 7 };
        proc.roi = c.roi;
        Spies spies(proc);
        // The region message is logged at debug level, so the capture must be opened at that level
        // to see it.
        selvane_test::LogCapture log(KX_LOG::Level::Debug);
        proc.calc(filled(40, 30, QColor(10, 20, 30)));
        EXPECT_EQ(spies.ready.count(), c.ok ? 1 : 0);
        EXPECT_EQ(spies.fault.count(), c.ok ? 0 : 1);
        // On a fault the four lists still have 256 bins, all zero, so a reader can index them
        // either way.
        for (const auto* list : { &proc.red_histo, &proc.green_histo, &proc.blue_histo, &proc.luma_histo }) {
            EXPECT_EQ(list->size(), 256);
            EXPECT_EQ(total(*list), uint64_t(c.pixels));
        }
        if (c.ok) {
            EXPECT_EQ(proc.roi_values.size(), c.pixels);
        } else {
            EXPECT_EQ(proc.roi_values, QList<int32_t>({ 7, 7 })) << "a failed count keeps the old values";
            EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, "Histogram ROI:"));
            EXPECT_TRUE(log.contains("Not in range:"));
        }
    }
}

TEST(HistoProc, RoiValuesAreRowMajorFromTheRegionCorner)
{
    // Each grey encodes its position, tens for the column and units for the row. The region spans
    // columns 1 to 3 and rows 1 to 2, so the list starts 11, 21, 31; column order would start 11,
    // 12.
    QImage image(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(x * 10 + y, x * 10 + y, x * 10 + y));
    kxHistoProc proc;
    proc.mono = true;
    proc.roi = QRect(1, 1, 3, 2);
    proc.calc(QPixmap::fromImage(image));
    EXPECT_EQ(proc.roi_values, QList<int32_t>({ 11, 21, 31, 12, 22, 32 }));
}

TEST(HistoProc, MonoCountsOnlyRed)
{
    kxHistoProc proc;
    proc.mono = true;
    // The channels differ on purpose: a real luma of this colour would not be 200, so equal lists
    // show that luma takes the red counts.
    proc.calc(filled(2, 2, QColor(200, 50, 10)));
    EXPECT_EQ(proc.red_histo, proc.luma_histo);
    EXPECT_EQ(proc.red_histo[200], 4u);
    EXPECT_EQ(total(proc.green_histo), 0u);
    EXPECT_EQ(total(proc.blue_histo), 0u);
    EXPECT_EQ(proc.sum_x_red, 800u);
    EXPECT_EQ(proc.sum_x_green, 0u);
    EXPECT_EQ(proc.sum_sq_blue, 0u);
}

TEST(HistoProc, EmptyPixmap)
{
    kxHistoProc proc;
    Spies spies(proc);
    // With no region set, an empty picture is a valid count of nothing and reports ready. A 1 x 1
    // region cannot fit into it and faults.
    proc.calc(QPixmap());
    EXPECT_EQ(spies.ready.count(), 1);
    EXPECT_TRUE(proc.roi_values.isEmpty());
    EXPECT_EQ(proc.luma_histo.size(), 256);
    proc.roi = QRect(0, 0, 1, 1);
    proc.calc(QPixmap());
    EXPECT_EQ(spies.fault.count(), 1);
}

TEST(HistoProc, RawFrames)
{
    kxHistoProc proc;
    // depth 12: the value sits in the top 12 bits of a little-endian word
    const QByteArray words("\xF0\xFF\x0F\x00\x10\x00\x00\x80", 8); // 0xFFF0, 0x000F, 0x0010, 0x8000
    // The low four bits are dropped: 0x000F >> 4 is 0, 0x0010 >> 4 is 1 and 0x8000 >> 4 is 2048.
    proc.calc(words, 12, QRect(0, 0, 2, 2));
    EXPECT_EQ(proc.red_histo.size(), 4096);
    EXPECT_EQ(proc.red_histo[4095], 1u);
    EXPECT_EQ(proc.red_histo[0], 1u);
    EXPECT_EQ(proc.red_histo[1], 1u);
    EXPECT_EQ(proc.red_histo[2048], 1u);
    EXPECT_EQ(proc.roi_values, QList<int32_t>({ 4095, 0, 1, 2048 }));
    EXPECT_TRUE(proc.green_histo.isEmpty());
    EXPECT_TRUE(proc.luma_histo.isEmpty());

    // depth 8: each byte its own bin; depth 10 from words
    proc.calc(QByteArray("\x00\x01\xFF", 3), 8, QRect(0, 0, 3, 1));
    EXPECT_EQ(proc.red_histo.size(), 256);
    EXPECT_EQ(proc.roi_values, QList<int32_t>({ 0, 1, 255 }));
    EXPECT_EQ(proc.sum_x_red, 256u);
    // The bytes form the word 0xFFC0, and shifting it right by 10 - 16 = 6 places down gives 1023,
    // the last of 1024 bins.
    proc.calc(QByteArray("\xC0\xFF", 2), 10, QRect(0, 0, 1, 1));
    EXPECT_EQ(proc.red_histo.size(), 1024);
    EXPECT_EQ(proc.red_histo[1023], 1u);

    // a region outside the frame: 2^depth zero bins, three empty lists, old values kept
    Spies spies(proc);
    // The region needs two rows but the frame has one. The 1023 expected below is left over from
    // the depth 10 frame.
    proc.roi = QRect(0, 0, 2, 2);
    proc.calc(QByteArray(2, '\0'), 8, QRect(0, 0, 2, 1));
    EXPECT_EQ(spies.fault.count(), 1);
    EXPECT_EQ(proc.red_histo.size(), 256);
    EXPECT_EQ(total(proc.red_histo), 0u);
    EXPECT_EQ(proc.roi_values, QList<int32_t>({ 1023 }));

    // a buffer shorter than the frame is refused, not read past its end
    proc.roi = QRect();
    // Four samples at depth 12 need 8 bytes and only 3 are given. The region was reset first, so
    // the length alone causes this second fault.
    proc.calc(QByteArray(3, '\0'), 12, QRect(0, 0, 2, 2));
    EXPECT_EQ(spies.fault.count(), 2);
}

TEST(HistoProc, GreenAndBlueSumsSurviveARawCount)
{
    kxHistoProc proc;
    proc.calc(filled(1, 1, QColor(1, 2, 3)));
    // A raw frame has a single channel and updates only the red sums, so after it the green and
    // blue sums still belong to the earlier picture.
    proc.calc(QByteArray(1, '\x05'), 8, QRect(0, 0, 1, 1));
    EXPECT_EQ(proc.sum_x_green, 2u);
    EXPECT_EQ(proc.sum_x_blue, 3u);
    EXPECT_EQ(proc.sum_x_red, 5u);
}

TEST(HistoProc, SumsWrapAtTheirWidth)
{
    // 16,843,010 full-scale samples: the sum wraps modulo 2^32, the sum of squares stays exact
    kxHistoProc proc;
    // 16,843,010 * 255 is 4,294,967,550, which less 2^32 leaves 254. One sample fewer would give
    // exactly 2^32 - 1, so this is the smallest full-scale frame that wraps.
    const QByteArray frame(16843010, '\xFF');
    proc.calc(frame, 8, QRect(0, 0, 10, 1684301));
    EXPECT_EQ(proc.sum_x_red, 254u);
    EXPECT_EQ(proc.sum_sq_red, 1095216725250ull);
}
