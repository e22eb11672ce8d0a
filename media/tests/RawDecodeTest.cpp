// Raw frame decoding: the unpackers, the 8-bit swap, FPN and the 8-bit reduction against the
// Python oracle, the known vectors, refusals of short input, and the codec/header choice.
#include "LogCapture.h"
#include "MediaImages.h"
#include "kxRawDrive.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using KX_RAW_DRIVE::KX_NO_CODEC;
using selvane_test::LogCapture;
using TVK_VIDEO::VIDEO_CODEC;

namespace {

// A reader with a record and tables set by hand; recoverCT finds nothing.
class Decoder : public kxRawDrive {
public:
    using kxRawDrive::applyFPN;
    using kxRawDrive::correction_table;
    using kxRawDrive::expand_10Bits;
    using kxRawDrive::expand_12Bits;
    using kxRawDrive::expandThePixels;
    using kxRawDrive::gain_table;
    using kxRawDrive::getImageHeader;
    using kxRawDrive::reduce_to_8Bits;
    using kxRawDrive::swap8BitFrame;

    // Fills in only the record fields that the decoding calls in this document depend on, so no
    // drive has to be opened. Width and height are narrowed to 16 bits, which makes 65535 the
    // largest usable side; 65536 would become 0.
    Decoder(uint32_t width, uint32_t height, uint8_t bit_mode, uint32_t sensor = 0)
    {
        metadata_ptr = std::make_unique<pm_metadata_type>();
        metadata_ptr->width = uint16_t(width);
        metadata_ptr->height = uint16_t(height);
        metadata_ptr->bit_mode = bit_mode;
        metadata_ptr->sensor_type = sensor;
        TVK_METADATA::setFieldText(metadata_ptr->model, "Tolvar T4");
    }
    // Replaces the read from a drive: the tables count as recovered from here on, and success
    // means only that the test has put a correction table in place by hand. A gain table without a
    // correction table still returns false.
    bool recoverCT() override
    {
        tables_recovered = true;
        return !correction_table.isEmpty();
    }
    // Frames handed to readFrame as readRawImage would leave them.
    QByteArray next;
    // Ignores the frame number and hands out whatever the test put in next. An empty next plays
    // the part of a failed read.
    bool readRawImage(uint32_t, QByteArray& out) override
    {
        out = next;
        return !next.isEmpty();
    }
};

// The same length and seed give the same bytes on every run, because the output sequence of
// mt19937 is fixed by the C++ standard. A mismatch can therefore be reproduced from the tag of the
// run.
QByteArray randomBytes(qsizetype n, uint32_t seed)
{
    std::mt19937 rng(seed);
    QByteArray out(n, '\0');
    for (auto& c : out)
        c = char(rng() & 0xFF);
    return out;
}

// The file is closed when the function returns, so the bytes are on disk before another program
// opens the path. An existing file of the same name is overwritten, so names must differ between
// inputs that are needed at the same time. The open is checked with EXPECT because ASSERT cannot
// be used in a function that returns a value.
std::string writeTemp(const QByteArray& data, const std::string& name)
{
    const std::string path = media_test::scratchDir() + "/" + name;
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    return path;
}

// Oracle commands gathered by a test and run in one go (starting Python is the slow part).
class Oracle {
public:
    // Queues a command; the result lands in the returned slot after run().
    size_t add(std::vector<std::string> args, const std::string& tag)
    {
        // The tag alone decides the output name. Two commands of one batch with the same tag would
        // write to the same file, and both slots would then read the later result.
        const std::string out = media_test::scratchDir() + "/oracle_" + tag + ".bin";
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        // One command takes one line, with the arguments separated by single spaces and the output
        // path last. Nothing is quoted, so neither an argument nor the scratch directory may
        // contain a space.
        commands += line + out + "\n";
        outputs.push_back(out);
        return outputs.size() - 1;
    }
    // A failed ASSERT in here leaves only this function, not the calling test. The caller goes on
    // to its comparisons, where result() reports output files that were not produced.
    void run()
    {
        const std::string list = media_test::scratchDir() + "/oracle_batch.txt";
        {
            // The inner block closes the file, and so flushes it, before Python is started on it.
            QFile file(QString::fromStdString(list));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(commands.data(), qsizetype(commands.size()));
        }
        std::string text;
        ASSERT_EQ(media_test::runProgram({ "/usr/bin/python3", SELVANE_RAW_ORACLE, "batch", list }, &text), 0) << text;
    }
    // Takes a slot number from add() and is meaningful only after run(). If the file cannot be
    // opened the result is an empty array, so the comparison in the test fails as well.
    QByteArray result(size_t i) const
    {
        QFile file(QString::fromStdString(outputs[i]));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

private:
    std::string commands;
    std::vector<std::string> outputs;
};

// The position is a byte offset, not a sample index: sample i of the first row is at 2 * i. The
// copy avoids an unaligned 16-bit access and reads in host byte order. There is no range check, so
// the caller must keep at + 2 within the frame.
uint16_t sample(const QByteArray& frame, qsizetype at)
{
    uint16_t v = 0;
    std::memcpy(&v, frame.constData() + at, 2);
    return v;
}

// A packed word holds three 10-bit or five 12-bit samples, so the widths 1 to 7 reach every
// possible fill of a row's last word. 641 leaves two samples over in 10-bit and one in 12-bit;
// 2560 leaves one over in 10-bit and fills the 12-bit words exactly.
const std::vector<uint32_t> kWidths { 1, 2, 3, 4, 5, 6, 7, 641, 2560 };

} // namespace

TEST(RawDecode, KnownVectors)
{
    LogCapture log(KX_LOG::Level::Trace);
    {
        Decoder d(3, 1, 3);
        // Read as a little-endian word this is 0x3FFFFFFF: the low 30 bits are three samples of
        // 1023 and the top two bits are unused. Shifted left by 6 to fill 16 bits, 1023 becomes
        // 0xFFC0.
        QByteArray in("\xFF\xFF\xFF\x3F", 4), out;
        ASSERT_TRUE(d.expand_10Bits(in, out, false));
        // Three samples take 6 bytes, and the row is padded to a multiple of four, which gives 8.
        ASSERT_EQ(out.size(), 8);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sample(out, i * 2), 0xFFC0);
    }
    {
        Decoder d(5, 1, 48);
        // Taken as one big-endian word, the top digit 0 is unused and the samples follow as 123,
        // 456, 789, ABC and DEF. With the flag set, each 4-byte half is read as little-endian,
        // giving 67452301 and EFCDAB89. The top digit 6 is then unused, and the third sample, 1EF,
        // straddles the two halves.
        const QByteArray in("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
        // Each call gets its own copy of the input, so the second result cannot depend on what the
        // first call does to its buffer.
        QByteArray a = in, b = in, out;
        ASSERT_TRUE(d.expand_12Bits(a, out, true));
        const uint16_t halves[] { 0x745, 0x230, 0x1EF, 0xCDA, 0xB89 };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(sample(out, i * 2), halves[i] << 4) << "halves " << i;
        ASSERT_TRUE(d.expand_12Bits(b, out, false));
        const uint16_t whole[] { 0x123, 0x456, 0x789, 0xABC, 0xDEF };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(sample(out, i * 2), whole[i] << 4) << "big-endian " << i;
    }
    {
        // Width 5, 10-bit: two words a row, rows of 12 bytes ending in two zero bytes.
        Decoder d(5, 2, 32);
        // Every bit is set, including those of the sixth sample, which a row of width 5 does not
        // use. A decoder that wrote out that sample would leave 0xFFC0 in the padding instead of
        // zero.
        QByteArray frame(16, '\xFF');
        const int before = log.count(QStringLiteral("Need to 32-bit align the expanded row."));
        ASSERT_TRUE(d.expandThePixels(frame, 0, false, true));
        ASSERT_EQ(frame.size(), 24);
        EXPECT_EQ(sample(frame, 10), 0);
        EXPECT_EQ(sample(frame, 22), 0);
        EXPECT_EQ(sample(frame, 8), 0xFFC0);
        // One more line for a frame of two rows: the message comes once for the call, not once for
        // each row.
        EXPECT_EQ(log.count(QStringLiteral("Need to 32-bit align the expanded row.")), before + 1);
    }
}

TEST(RawDecode, UnpackingEqualsTheOracle)
{
    // The decoded frame is kept beside its oracle slot, because the expected bytes exist only
    // after the whole batch has run.
    struct Run { std::string tag; size_t slot; QByteArray frame; };
    Oracle oracle;
    std::vector<Run> runs;
    for (const uint32_t width : kWidths) {
        const uint32_t height = width > 100 ? 3 : 4;
        for (const int bits : { 10, 12 }) {
            for (const bool flag : { false, true }) {
                // Rounds up to whole words, since each row starts on a new one. Width 641 needs
                // 214 words of 4 bytes in 10-bit and 129 words of 8 bytes in 12-bit.
                const uint64_t words = bits == 10 ? (width + 2) / 3 : (width + 4) / 5;
                // The bits that carry no sample are random too, so the comparison also fails if
                // either side lets them leak into a pixel.
                const QByteArray packed = randomBytes(qsizetype(words * (bits == 10 ? 4 : 8) * height), width * 7 + bits + flag);
                const std::string tag = std::to_string(bits) + "_" + std::to_string(width) + "_" + std::to_string(flag);
                const size_t slot = oracle.add({ bits == 10 ? "expand10" : "expand12", std::to_string(width),
                                                 std::to_string(height), flag ? "1" : "0",
                                                 writeTemp(packed, "packed_" + tag) }, tag);
                Decoder d(width, height, bits == 10 ? 3 : 48);
                QByteArray frame = packed;
                // The two byte-order flags are separate parameters: the third belongs to 10-bit
                // frames and the fourth to 12-bit ones. The packed bytes in frame are replaced by
                // the unpacked samples.
                ASSERT_TRUE(bits == 10 ? d.expandThePixels(frame, 0, flag, false) : d.expandThePixels(frame, 0, false, flag));
                runs.push_back({ tag, slot, frame });
            }
        }
    }
    // Has to come after the last add() and before the first result().
    oracle.run();
    for (const Run& r : runs)
        EXPECT_EQ(r.frame, oracle.result(r.slot)) << r.tag;
}

TEST(RawDecode, CorrectionAndReductionEqualTheOracle)
{
    struct Run { std::string tag; size_t slot; QByteArray frame; };
    Oracle oracle;
    std::vector<Run> runs;
    for (const uint32_t width : kWidths) {
        const uint32_t height = width > 100 ? 2 : 3;
        // The tables hold one byte per pixel in rows padded like those of an 8-bit frame, even
        // when the frame itself has 16-bit samples.
        const qsizetype table = qsizetype(KX_RAW_DRIVE::paddedRow8(width) * height);
        for (const uint8_t mode : { uint8_t(0), uint8_t(2), uint8_t(20), uint8_t(3), uint8_t(33), uint8_t(35), uint8_t(48) }) {
            for (const bool gain : { false, true }) {
                const bool eight = KX_RAW_DRIVE::bitModeInfo(mode).storedBits == 8;
                const qsizetype bytes = qsizetype(eight ? table : KX_RAW_DRIVE::paddedRow16(width) * height);
                const std::string tag = "fpn_" + std::to_string(mode) + "_" + std::to_string(width) + "_" + std::to_string(gain);
                // The loop below overwrites every seventh byte, which alternates between low and
                // high bytes of 16-bit samples. A high byte of 0xFD puts the sample on either side
                // of the 0xFDBF limit, depending on its random low byte; in 8-bit frames 0xFC is
                // 252, the first value treated as saturated.
                QByteArray frame = randomBytes(bytes, width + mode * 3 + gain);
                // Samples near the saturation limits and zeros, left-aligned for 16-bit frames.
                for (qsizetype i = 0; i < frame.size(); i += 7)
                    frame[i] = char(eight ? 0xFC : 0xFD);
                Decoder d(width, height, mode);
                d.correction_table = randomBytes(table, width + 99);
                // Dark values small enough that many pixels survive.
                for (auto& c : d.correction_table)
                    c = char(uint8_t(c) % 64);
                // Without gain the table stays empty, and the oracle is told so by a dash in place
                // of a path.
                if (gain)
                    d.gain_table = randomBytes(table, width + 5);
                // The frame is written out here, before applyFPN changes it in place. Queued after
                // the correction, the oracle would correct an already corrected frame.
                const size_t slot = oracle.add({ "fpn", std::to_string(mode), std::to_string(width), std::to_string(height),
                                                     writeTemp(frame, tag + "_in"), writeTemp(d.correction_table, tag + "_ct"),
                                                     gain ? writeTemp(d.gain_table, tag + "_gt") : "-" }, tag);
                d.applyFPN(frame);
                runs.push_back({ tag, slot, frame });
            }
        }
        for (const bool lut : { false, true }) {
            QByteArray frame = randomBytes(qsizetype(KX_RAW_DRIVE::paddedRow16(width) * height), width + 11);
            // One entry for each possible 8-bit value, so an index taken from a reduced sample
            // cannot leave the table.
            const QByteArray table8 = randomBytes(256, 3);
            const std::string tag = "reduce_" + std::to_string(width) + "_" + std::to_string(lut);
            const size_t slot = oracle.add({ "reduce", std::to_string(width), std::to_string(height),
                                                 writeTemp(frame, tag + "_in"), lut ? writeTemp(table8, tag + "_lut") : "-" }, tag);
            Decoder d(width, height, 48);
            // Reduces in place, which is why the input was saved for the oracle first. A null
            // pointer asks for the reduction without a lookup table.
            ASSERT_TRUE(d.reduce_to_8Bits(frame, lut ? reinterpret_cast<const uint8_t*>(table8.constData()) : nullptr));
            runs.push_back({ tag, slot, frame });
        }
    }
    oracle.run();
    for (const Run& r : runs)
        EXPECT_EQ(r.frame, oracle.result(r.slot)) << r.tag;
}

// Every stored sample against every gain (and, for 8-bit frames, every offset), corrected by the
// reader's passes and by the plain steps in double precision as the oracle takes them.
TEST(RawDecode, CorrectionOfEverySampleAndGain)
{
    for (const uint8_t mode : { uint8_t(0), uint8_t(2), uint8_t(3), uint8_t(33), uint8_t(48) }) {
        const auto info = KX_RAW_DRIVE::bitModeInfo(mode);
        const bool eight = info.fpnBits == 8;
        // 8-bit: p = x, row r has gain r & 255 and offset r >> 8; 16-bit: p = x, gain = row, the
        // offsets spread over the row.
        const uint32_t width = eight ? 256 : 65535, height = eight ? 65535 : 256;
        // Rows are addressed by their padded length, not by the width. With a width of 65535 the
        // two differ, and stepping by the width would drift further with every row.
        const uint64_t tableStride = KX_RAW_DRIVE::paddedRow8(width);
        const uint64_t stride = eight ? tableStride : KX_RAW_DRIVE::paddedRow16(width);
        // The long side is 65535 because the record keeps it in 16 bits. One more would be stored
        // as 0 and leave no frame to correct.
        Decoder d(width, height, mode);
        d.correction_table = QByteArray(qsizetype(tableStride * height), '\0');
        d.gain_table = QByteArray(qsizetype(tableStride * height), '\0');
        QByteArray frame(qsizetype(stride * height), '\0');
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const uint64_t t = y * tableStride + x;
                // For 8-bit frames the row number splits into offset and gain: row 0x1440 has
                // offset 0x14 and gain 0x40. For 16-bit frames the rows run only to 255, so the
                // row is the gain itself and the offset has to vary within the row.
                d.correction_table[qsizetype(t)] = char(eight ? y >> 8 : (x * 7 + y * 13) & 0xFF);
                d.gain_table[qsizetype(t)] = char(eight ? y & 0xFF : y);
                if (eight)
                    frame[qsizetype(y * stride + x)] = char(x);
                else
                    std::memcpy(frame.data() + y * stride + 2 * x, &x, 2);
            }
        // The correction works on a copy, since the check below still needs the uncorrected
        // sample.
        QByteArray corrected = frame;
        d.applyFPN(corrected);
        // Samples are left-aligned in 16 bits, so 10-bit data is shifted by 6 and has a limit of
        // 1024. These two values are used only in the 16-bit branch.
        const int unitShift = 16 - info.fpnBits;
        const uint32_t limit = 1u << info.fpnBits;
        // The outer loop stops once five mismatches are known, and only the first four are
        // printed. The row in progress is still finished, so the final count can be higher than
        // five.
        uint64_t mismatches = 0;
        for (uint32_t y = 0; y < height && mismatches < 5; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const uint64_t t = y * tableStride + x;
                const uint32_t c = uint8_t(d.correction_table[qsizetype(t)]);
                // Gain is stored in steps of 1/128 above one: 0 leaves the sample alone, 64
                // multiplies by 1.5 and 255 by about 2.99.
                const double f = 1.0 + uint8_t(d.gain_table[qsizetype(t)]) / 128.0;
                uint32_t p = 0, got = 0, want = 0;
                if (eight) {
                    p = uint8_t(frame[qsizetype(y * stride + x)]);
                    got = uint8_t(corrected[qsizetype(y * stride + x)]);
                    const uint32_t dark = c >> info.fpnShift;
                    // The order of the tests matters. Saturated pixels pass through untouched, and
                    // pixels below the offset become 0 before the subtraction, which is unsigned
                    // and would wrap. For 100 with offset 20 and gain 64 the result is 80 * 1.5 =
                    // 120.
                    want = p > 251 ? p : p < dark ? 0 : std::min<uint32_t>(uint32_t(f * double(p - dark)), 255);
                } else {
                    p = sample(frame, qsizetype(y * stride + 2 * x));
                    got = sample(corrected, qsizetype(y * stride + 2 * x));
                    const uint32_t dark = (c << info.fpnShift) & 0xFFFF;
                    // Computed before the comparison with the offset. If p is smaller the unsigned
                    // difference wraps, but the next line then picks 0 and ignores m.
                    const auto m = uint32_t(f * double((p - dark) >> unitShift));
                    // The product is clamped in sample units and only then shifted back. In 10-bit
                    // units 1500 becomes 1023, stored as 0xFFC0; clamping after the shift could
                    // leave bits set below the sample.
                    want = p > 0xFDBF ? p : p < dark ? 0 : std::min(m, limit - 1) << unitShift;
                }
                if (got != want && ++mismatches < 5)
                    ADD_FAILURE() << "mode " << int(mode) << " sample " << p << " offset " << c << " gain "
                                  << int(uint8_t(d.gain_table[qsizetype(t)])) << ": " << got << " not " << want;
            }
        EXPECT_EQ(mismatches, 0u) << "mode " << int(mode);
    }
}

TEST(RawDecode, CorrectionCases)
{
    LogCapture log;
    // Corrects a frame of 4 x 1 pixels of which only the first is set, and returns that pixel. A
    // negative gain means no gain table at all, which is a different case from a table of zeros.
    auto one = [](uint8_t mode, uint16_t value, uint8_t dark, int gain) {
        const bool eight = KX_RAW_DRIVE::bitModeInfo(mode).storedBits == 8;
        Decoder d(4, 1, mode);
        QByteArray frame(eight ? 4 : 8, '\0');
        if (eight)
            frame[0] = char(value);
        else
            std::memcpy(frame.data(), &value, 2);
        d.correction_table = QByteArray(4, char(dark));
        if (gain >= 0)
            d.gain_table = QByteArray(4, char(gain));
        d.applyFPN(frame);
        // The step through uint8_t stops sign extension: where char is signed, a pixel of 252
        // would otherwise come back as 65532.
        return eight ? uint16_t(uint8_t(frame[0])) : sample(frame, 0);
    };
    // Without the saturation rule the offset of 20 would bring this pixel down to 232.
    EXPECT_EQ(one(0, 252, 20, -1), 252) << "saturated 8-bit pixel";
    EXPECT_EQ(one(0, 10, 20, -1), 0);
    EXPECT_EQ(one(0, 100, 20, 64), 120);
    // 250 is just below the saturation limit, so it is corrected: 250 * 2.99 is about 748, cut to
    // 255.
    EXPECT_EQ(one(0, 250, 0, 255), 255) << "clamped";
    EXPECT_EQ(one(3, 0xFDC0, 0, -1), 0xFDC0) << "saturated 16-bit sample";
    EXPECT_EQ(one(3, 1000 * 64, 0, 64), 0xFFC0) << "1500 in 10-bit units saturates";
    // 4000 * 1.5 is 6000 in 12-bit units, cut to 4095, which is 0xFFF0 when left-aligned.
    EXPECT_EQ(one(48, 4000 * 16, 0, 64), 0xFFF0);
    EXPECT_EQ(one(34, 1000 * 64, 5, -1), 1000 * 64) << "mode 34 is not corrected";
    EXPECT_TRUE(log.contains(QStringLiteral("Unknown bit selection: 34")));

    // Short frames and tables leave the frame as it is, with a line.
    Decoder d(5, 2, 3);
    // The frame has its full two rows of 12 bytes, so it is the table that stops the correction: 8
    // bytes, where two padded rows of 8 need 16.
    d.correction_table = QByteArray(8, '\x01');
    QByteArray frame(24, '\x40'), before = frame;
    d.applyFPN(frame);
    EXPECT_EQ(frame, before);
    EXPECT_TRUE(log.contains(QStringLiteral("Correction skipped")));
    // No table anywhere: a warning, nothing changes.
    Decoder none(4, 1, 0);
    frame = QByteArray(4, '\x40');
    // This reader has no table, and its recoverCT returns false, so there is no source left to
    // correct from.
    none.applyFPN(frame);
    EXPECT_EQ(frame, QByteArray(4, '\x40'));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to load the correction table!")));
}

TEST(RawDecode, RefusalsLeaveTheFrame)
{
    LogCapture log;
    struct Case { uint32_t width, height; uint8_t mode; qsizetype bytes; };
    // The first two cases have a side of zero. The next three are one byte short of the 16 they
    // need: two rows of two 4-byte words, of one 8-byte word, and of 8 padded bytes. The last
    // would need about 6.9 billion bytes, more than 32 bits can count.
    const Case cases[] {
        { 0, 4, 3, 64 }, { 4, 0, 3, 64 }, { 6, 2, 3, 15 }, { 5, 2, 48, 15 }, { 5, 2, 2, 15 }, { 65535, 65535, 48, 64 },
    };
    for (const Case& c : cases) {
        Decoder d(c.width, c.height, c.mode);
        QByteArray frame(c.bytes, '\x5A');
        const QByteArray before = frame;
        const bool eight = KX_RAW_DRIVE::bitModeInfo(c.mode).storedBits == 8;
        EXPECT_FALSE(eight ? d.swap8BitFrame(frame, uint64_t(frame.size())) : d.expandThePixels(frame, 0, false, true))
            << c.width << "x" << c.height << " mode " << int(c.mode);
        EXPECT_EQ(frame, before);
        // The same frame is also too short for, or has no pixels for, the reduction, which expects
        // padded rows of 16-bit samples. For 6 x 2 that is 24 bytes against 15.
        EXPECT_FALSE(d.reduce_to_8Bits(frame, nullptr));
        EXPECT_EQ(frame, before);
    }
    // Six cases with two refused calls each, and every refusal has to leave a line.
    EXPECT_GE(log.count(QStringLiteral("Refused")), 12);
}

TEST(RawDecode, CodecChoice)
{
    struct Case { uint32_t sensor; uint8_t mode; bool force8; VIDEO_CODEC requested, codec; };
    const uint32_t colour = 0x4C313343, mono = 0x4D4F4E4F;
    // The rows spell out the rule. A request for the TIFF stack is honoured throughout. Otherwise
    // the colour sensor gives DNG whatever was asked for, while the mono one gives BMP for 8-bit
    // output and the TIFF stack for 16-bit, even if BMP was requested.
    const Case cases[] {
        { colour, 2, false, KX_NO_CODEC, TVK_VIDEO::KX_DNG_CODEC },
        { colour, 48, false, TVK_VIDEO::KX_TIFF_STACK_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC },
        { colour, 48, false, TVK_VIDEO::KX_BMP_CODEC, TVK_VIDEO::KX_DNG_CODEC },
        { mono, 2, false, KX_NO_CODEC, TVK_VIDEO::KX_BMP_CODEC },
        { mono, 2, false, TVK_VIDEO::KX_TIFF_STACK_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC },
        { mono, 48, false, TVK_VIDEO::KX_BMP_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC },
        { mono, 48, true, KX_NO_CODEC, TVK_VIDEO::KX_BMP_CODEC },
        { mono, 48, true, TVK_VIDEO::KX_TIFF_STACK_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC },
    };
    for (const Case& c : cases) {
        Decoder d(64, 32, c.mode, c.sensor);
        VIDEO_CODEC codec = c.requested;
        QByteArray header;
        EXPECT_EQ(d.getImageHeader(c.force8, codec, header), c.codec) << std::hex << c.sensor << " " << int(c.mode);
        EXPECT_FALSE(header.isEmpty());
        pm_metadata_type record {};
        // Read back after getImageHeader, so a forced 8-bit header that wrote its depth into the
        // record would show up here.
        ASSERT_TRUE(d.readPmMetadata(&record));
        EXPECT_EQ(record.bit_mode, c.mode) << "the record is not changed by force8";
    }
}

// Frames leave with the rows their header describes, and a frame without a header fails.
TEST(RawDecode, ReadFrameRows)
{
    LogCapture log;
    struct Case { uint32_t width; uint8_t mode; bool force8; VIDEO_CODEC requested, codec; uint64_t row; };
    // The last column is the expected number of bytes per row. BMP rows are padded to a multiple
    // of four, so 5 pixels take 8 bytes; TIFF rows are packed tight, with 5 bytes or 10. At 642
    // pixels a 16-bit row is 1284 bytes, which needs no padding to begin with.
    const Case cases[] {
        { 5, 2, false, KX_NO_CODEC, TVK_VIDEO::KX_BMP_CODEC, 8 },
        { 5, 2, false, TVK_VIDEO::KX_TIFF_STACK_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC, 5 },
        { 5, 48, false, KX_NO_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC, 10 },
        { 5, 48, true, KX_NO_CODEC, TVK_VIDEO::KX_BMP_CODEC, 8 },
        { 5, 48, true, TVK_VIDEO::KX_TIFF_STACK_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC, 5 },
        { 642, 48, false, KX_NO_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC, 1284 },
    };
    for (const Case& c : cases) {
        const uint32_t height = 3;
        Decoder d(c.width, height, c.mode);
        const bool eight = KX_RAW_DRIVE::bitModeInfo(c.mode).storedBits == 8;
        const uint64_t stride = eight ? KX_RAW_DRIVE::paddedRow8(c.width) : KX_RAW_DRIVE::paddedRow16(c.width);
        d.next = randomBytes(qsizetype(stride * height), c.width);
        VIDEO_CODEC codec = c.requested;
        QByteArray out, header;
        // The codec variable works both ways: it carries the request in and the choice out, so
        // each case starts from a fresh copy.
        ASSERT_TRUE(d.readFrame(0, false, nullptr, c.force8, &codec, &out));
        EXPECT_EQ(codec, c.codec);
        // The header is built again from the same request, only to learn where it ends and the
        // pixels begin.
        VIDEO_CODEC again = c.requested;
        d.getImageHeader(c.force8, again, header);
        ASSERT_TRUE(out.startsWith(header));
        EXPECT_EQ(uint64_t(out.size() - header.size()), c.row * height) << c.width << " mode " << int(c.mode);
        // The last row's first byte is the frame's (8-bit) or its high byte (reduced).
        const char* pixels = out.constData() + header.size();
        const uint64_t lastIn = (height - 1) * stride;
        // Looks at the last row because an error in the row length adds up on the way there.
        // Samples are little-endian, so the high byte that survives the reduction is the second
        // one.
        EXPECT_EQ(pixels[(height - 1) * c.row], c.force8 ? d.next[qsizetype(lastIn + 1)] : d.next[qsizetype(lastIn)]);
    }
    // No header for a frame of width 0: codec 9 and false.
    Decoder d(0, 3, 2);
    // The frame itself is not empty, so the failure below comes from the missing header and not
    // from the read.
    d.next = QByteArray(64, '\0');
    VIDEO_CODEC codec = TVK_VIDEO::KX_BMP_CODEC;
    QByteArray out;
    EXPECT_FALSE(d.readFrame(0, false, nullptr, false, &codec, &out));
    EXPECT_EQ(codec, KX_NO_CODEC);
    EXPECT_TRUE(out.isEmpty());
}
