// The camera emulator's recording sessions (stream mode 8 of the newer generation) written block
// after block into a CAP file and read back by the CAP file reader: 8-, 10- and 12-bit frames, a
// range from a frame other than 0 and a whole capture; every frame unpacks to the samples whose
// digest the session logs, and the per-frame records are the ones the camera serves.
#include "CameraConfig.h"
#include "ClientMath.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "MediaTree.h"
#include "RecordedCapture.h"
#include "SessionSource.h"
#include "kxRawFile.h"
#include "pm_metadata.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace emu;

namespace {

constexpr uint32_t AL5C = 0x414C3543;

struct Session {
    QString path;
    // SHA-256 of the whole file in hex, as the source's summary states it; write_session compares
    // it with its own hash of the bytes it wrote.
    QString digest;
    QStringList sample_digests; // by slot
    uint32_t blocks = 0;
};

// Drains the source into one file and checks the stream against the layout on the way: block
// numbers, block sizes, block count, total length and digest. These are EXPECTs, so a Session
// comes back even after a mismatch and the caller's own checks still run.
Session write_session(const QTemporaryDir& directory, const RecordedCapture& capture, const SessionLayout& layout,
    const QString& name)
{
    // Only the model and sensor code are set here. The geometry, frame count and offsets that the
    // reader relies on stay zero in this base and have to come from the source and its layout.
    pm_metadata_type base {};
    std::memcpy(base.model, "Pyrel AX-8", 10);
    base.sensor_type = capture.geometry().sensor_code;
    SessionFrameSource source(capture, layout, QByteArray(reinterpret_cast<const char*>(&base), sizeof(base)));
    Session session;
    session.path = directory.filePath(name);
    QFile file(session.path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    StreamFrame block;
    while (source.next(block)) {
        // The count advances inside the check, so the first block must carry number 1. Without
        // this line session.blocks would stay 0 and the comparison with layout.blocks() would
        // fail.
        EXPECT_EQ(block.number, ++session.blocks);
        EXPECT_LE(static_cast<uint64_t>(block.bytes.size()), SessionLayout::BLOCK_BYTES);
        // One block can list several packed frames or none. Appending them in stream order is what
        // makes the index in sample_digests the slot number.
        for (const QJsonValue& packed : std::as_const(block.packed))
            session.sample_digests << packed.toObject().value("sample_digest").toString();
        hash.addData(block.bytes);
        file.write(block.bytes);
    }
    EXPECT_EQ(session.blocks, layout.blocks());
    // QFile::size() flushes what is still buffered, so the length is right although the file is
    // closed only on return, when it goes out of scope.
    EXPECT_EQ(static_cast<uint64_t>(file.size()), layout.total_bytes);
    session.digest = source.summary().value("session_digest").toString();
    EXPECT_EQ(session.digest, QString::fromLatin1(hash.result().toHex()));
    return session;
}

// An unpacked frame (16-bit little-endian, left-aligned, rows padded to 4 bytes) back to the
// camera's right-aligned samples, as the sample digest takes them.
QString digest_of_unpacked(const QByteArray& frame, int width, int height, int bits)
{
    // Rows start on 4-byte boundaries: width 67 takes 134 bytes and is padded to 136. The two
    // spare bytes must stay out of the digest.
    const int stride = (2 * width + 3) & ~3;
    QByteArray samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The bytes are read as unsigned, since a signed char of 0x80 or more would become
            // negative and set the high bits when the two halves are joined.
            const auto* at = reinterpret_cast<const uchar*>(frame.constData()) + y * stride + 2 * x;
            // A 12-bit sample 0xABC arrives as 0xABC0; shifting right by 16 - 12 = 4 restores
            // 0x0ABC, which is appended as BC 0A.
            const uint16_t value = static_cast<uint16_t>(at[0] | (at[1] << 8)) >> (16 - bits);
            samples.append(static_cast<char>(value & 0xFF));
            samples.append(static_cast<char>(value >> 8));
        }
    return QString::fromLatin1(QCryptographicHash::hash(samples, QCryptographicHash::Sha256).toHex());
}

// The counterpart for 8-bit frames, which the reader returns with one byte per sample. The digest
// is taken over two bytes per sample at every depth, so a zero high byte follows each one.
QString digest_of_eight_bit(const QByteArray& frame, int width, int height)
{
    // Width 65 gives a stride of 68, so three padding bytes per row are skipped.
    const int stride = (width + 3) & ~3;
    QByteArray samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            samples.append(frame.at(y * stride + x));
            samples.append('\0');
        }
    return QString::fromLatin1(QCryptographicHash::hash(samples, QCryptographicHash::Sha256).toHex());
}

// Each row writes a session, opens the file with the reader and compares frame count, samples and
// records with the capture they were drawn from. The capture is built from fixed arguments, so
// raw_frame() and metadata_record() can be asked again for the expected values.
TEST(CapSessionRoundTrip, EverySessionFrameReadsBackAsItsSamples)
{
    QTemporaryDir directory;
    const struct {
        uint32_t bit_mode;
        int width;
        uint32_t first;
        uint32_t last;
        // In units of 16 bytes. Zero marks a session of a frame range, whose length follows from
        // its frames instead.
        uint32_t memory_end_units; // 0xC010
    } rows[] = {
        { 2, 65, 3, 9, 0 }, // 8-bit, a width that is no multiple of 4, from frame 3
        { 3, 64, 0, 4, 0 }, // 10-bit, from frame 0 but not to the end of the recording
        { 48, 67, 5, 11, 0 }, // 12-bit
        { 3, 61, 0, 11, 0x20000 }, // the whole capture: 2 MiB of memory
    };
    for (const auto& row : rows) {
        RawGeometry geometry;
        geometry.width = row.width;
        geometry.height = 33;
        geometry.bit_mode = row.bit_mode;
        geometry.sensor_code = AL5C;
        geometry.bayer = true;
        const RecordedCapture capture(12, 12, false, geometry);
        // The header size is also given in 16-byte units: 0x100 is the 0x1000 bytes counted in the
        // total below.
        const SessionLayout layout = SessionLayout::make(capture, row.first, row.last, 0x100, row.memory_end_units, 0);
        const QString tag = QStringLiteral("mode %1 width %2 from %3").arg(row.bit_mode).arg(row.width).arg(row.first);
        // The emulator's frame size must agree with the client's own calculation, or the two would
        // place every slot after the first differently.
        EXPECT_EQ(layout.frame_bytes, ClientMath::calc_frame_size(row.width, 33, row.bit_mode)) << tag.toStdString();
        // A whole capture is as long as the camera's memory, whatever its frames fill. A range is
        // the header plus one slot per frame, each slot being the frame and its 64-byte record;
        // frames 3 to 9 make seven slots.
        if (row.memory_end_units)
            EXPECT_EQ(layout.total_bytes, uint64_t { row.memory_end_units } * 16);
        else
            EXPECT_EQ(layout.total_bytes, 0x1000 + (row.last - row.first + 1) * (layout.frame_bytes + 64));
        const Session session = write_session(directory, capture, layout, tag + QStringLiteral(".cap"));

        kxRawFile reader;
        ASSERT_TRUE(reader.open(session.path)) << tag.toStdString();
        ASSERT_EQ(reader.getFrameCount(), row.last - row.first + 1) << tag.toStdString();
        ASSERT_EQ(session.sample_digests.size(), static_cast<qsizetype>(row.last - row.first + 1));
        const int bits = RawGeometry::bits_of_mode(row.bit_mode);
        for (uint32_t slot = 0; slot <= row.last - row.first; ++slot) {
            QByteArray frame;
            // The reader numbers frames as the camera did, so slot 0 of the first row is asked for
            // as frame 3.
            ASSERT_TRUE(reader.readRawImage(row.first + slot, frame)) << tag.toStdString() << " slot " << slot;
            const QString digest = bits == 8 ? digest_of_eight_bit(frame, row.width, 33)
                                             : digest_of_unpacked(frame, row.width, 33, bits);
            // The logged digest ties the file to what the session claims to have sent; the next
            // check ties it to the capture, so a log that repeats a wrong frame is noticed too.
            EXPECT_EQ(digest, session.sample_digests.at(slot)) << tag.toStdString() << " slot " << slot;
            EXPECT_EQ(digest, capture.raw_frame(row.first + slot).sample_digest());
        }
        // the records in the order of a .pm file: little-endian words, as the camera serves them
        QByteArray records;
        // The result is the records back to back without the frames, so slot 2 starts at byte 128.
        // Passing false to metadata_record() asks for this byte order; the tests that read a
        // single stored record pass true.
        reader.readPerFrameMetadata(records);
        ASSERT_EQ(records.size(), static_cast<qsizetype>((row.last - row.first + 1) * 64)) << tag.toStdString();
        for (uint32_t slot = 0; slot <= row.last - row.first; ++slot)
            EXPECT_EQ(records.mid(slot * 64, 64), capture.metadata_record(row.first + slot, false))
                << tag.toStdString() << " slot " << slot;
    }
}

// Frames of a monochrome capture through readFrame as BMP and TIFF files, decoded by ImageMagick
// into plain grey samples: 8-bit frames as recorded, deeper ones MSB-aligned in 16 bits, or reduced
// to their high byte.
TEST(CapSessionRoundTrip, ReadFrameImagesThroughImageMagick)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick's convert is needed (scripts/install-deps.sh)";
    QTemporaryDir directory;
    const struct {
        uint32_t bit_mode;
        int width;
        // KX_NO_CODEC leaves the choice to the reader, which takes BMP for 8-bit output and TIFF
        // for 16-bit output. A requested TIFF stays TIFF even when the samples are reduced to 8
        // bits.
        TVK_VIDEO::VIDEO_CODEC requested;
        bool force8;
        TVK_VIDEO::VIDEO_CODEC codec;
    } rows[] = {
        { 2, 5, KX_RAW_DRIVE::KX_NO_CODEC, false, TVK_VIDEO::KX_BMP_CODEC },
        { 2, 641, TVK_VIDEO::KX_TIFF_STACK_CODEC, false, TVK_VIDEO::KX_TIFF_STACK_CODEC },
        { 3, 642, KX_RAW_DRIVE::KX_NO_CODEC, false, TVK_VIDEO::KX_TIFF_STACK_CODEC },
        { 48, 5, KX_RAW_DRIVE::KX_NO_CODEC, false, TVK_VIDEO::KX_TIFF_STACK_CODEC },
        { 48, 641, KX_RAW_DRIVE::KX_NO_CODEC, true, TVK_VIDEO::KX_BMP_CODEC },
        { 3, 642, TVK_VIDEO::KX_TIFF_STACK_CODEC, true, TVK_VIDEO::KX_TIFF_STACK_CODEC },
    };
    int n = 0;
    for (const auto& row : rows) {
        RawGeometry geometry;
        geometry.width = row.width;
        geometry.height = 7;
        geometry.bit_mode = row.bit_mode;
        geometry.sensor_code = 0x4C31334D; // monochrome
        const RecordedCapture capture(5, 4, false, geometry);
        // The range starts at frame 1, so frame 2 read below lies in slot 1. A reader that took
        // the number for a slot would return frame 3 and fail the comparison.
        const SessionLayout layout = SessionLayout::make(capture, 1, 3, 0x100, 0, 0);
        const Session session = write_session(directory, capture, layout, QStringLiteral("mono%1.cap").arg(n));
        kxRawFile reader;
        ASSERT_TRUE(reader.open(session.path));
        const QString tag = QStringLiteral("mode %1 width %2 force8 %3").arg(row.bit_mode).arg(row.width).arg(row.force8);
        TVK_VIDEO::VIDEO_CODEC codec = row.requested;
        QByteArray image;
        // The codec is both input and result: it goes in as the request and comes back as the
        // format written. The first false turns the FPN correction off, so the samples must come
        // out as recorded.
        ASSERT_TRUE(reader.readFrame(2, false, nullptr, row.force8, &codec, &image)) << tag.toStdString();
        EXPECT_EQ(codec, row.codec) << tag.toStdString();
        // The number advances only here, after the capture file of the same row has used it.
        const QString path = directory.filePath(
            QStringLiteral("frame%1.%2").arg(n++).arg(codec == TVK_VIDEO::KX_BMP_CODEC ? "bmp" : "tif"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();

        const RawFrame frame = capture.raw_frame(2);
        // Decides both the expected bytes and the depth asked of ImageMagick, so the two cannot
        // drift apart.
        const bool sixteen = frame.bits() > 8 && !row.force8;
        QByteArray expected;
        for (const uint16_t sample : frame.samples) {
            if (!sixteen) {
                // Deeper samples are left-aligned first and then cut to the high byte: 12-bit
                // 0xABC becomes 0xABC0 and leaves 0xAB. An 8-bit sample is taken as it is.
                expected.append(static_cast<char>(frame.bits() == 8 ? sample : (sample << (16 - frame.bits())) >> 8));
                continue;
            }
            // A 10-bit 0x155 shifted left by 6 is 0x5540, stored as 40 55 to match the LSB order
            // requested below.
            const auto value = static_cast<uint16_t>(sample << (16 - frame.bits()));
            expected.append(static_cast<char>(value & 0xFF));
            expected.append(static_cast<char>(value >> 8));
        }
        QProcess magick;
        QStringList arguments { path };
        if (sixteen)
            arguments << QStringLiteral("-depth") << QStringLiteral("16") << QStringLiteral("-endian")
                      << QStringLiteral("LSB");
        else
            arguments << QStringLiteral("-depth") << QStringLiteral("8");
        // Writes bare grey samples to standard output with no header or row padding, so 641 by 7
        // pixels at 8 bits are exactly 4487 bytes.
        arguments << QStringLiteral("gray:-");
        magick.start(convert, arguments);
        ASSERT_TRUE(magick.waitForFinished(20000));
        EXPECT_EQ(magick.exitCode(), 0) << magick.readAllStandardError().toStdString();
        const QByteArray decoded = magick.readAllStandardOutput();
        ASSERT_EQ(decoded.size(), expected.size()) << tag.toStdString();
        EXPECT_TRUE(decoded == expected) << tag.toStdString();
    }
}

// A newer-generation CAP file of 6 GiB, sparse, whose frame slots lie past 2^32: frames and records
// there read back (skipped where the file system makes no sparse files).
TEST(CapSessionRoundTrip, SlotsPastFourGiB)
{
    QTemporaryDir directory;
    RawGeometry geometry;
    geometry.width = 640;
    geometry.height = 480;
    geometry.bit_mode = 48;
    geometry.sensor_code = AL5C;
    geometry.bayer = true;
    const RecordedCapture capture(9, 100000, false, geometry);
    const uint64_t total = 6ull << 30;
    const uint64_t header = 4096;
    // A slot is the stored frame with its 64-byte record behind it, and is the distance from one
    // frame to the next.
    const uint64_t slot = stored_frame_bytes(640, 480, 48) + 64;
    // The division drops an incomplete slot at the end of the file.
    const auto frames = static_cast<uint32_t>((total - header) / slot);
    const QString path = directory.filePath(QStringLiteral("large.cap"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (!file.resize(static_cast<qint64>(total)))
        GTEST_SKIP() << "the file system refuses a 6 GiB file";
    struct stat info {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0);
    // st_blocks counts 512-byte units really allocated. More than 64 MiB for a file that has had
    // nothing written to it means the space was not left as a hole.
    if (static_cast<uint64_t>(info.st_blocks) * 512 > (64u << 20))
        GTEST_SKIP() << "the file system makes no sparse files";

    // This header is built by hand, without a session. The start frame stays zero, so below the
    // frame numbers given to the reader are the slot numbers.
    pm_metadata_type record {};
    std::memcpy(record.model, "Pyrel AX-8", 10);
    record.sensor_type = AL5C;
    record.width = 640;
    record.height = 480;
    record.bit_mode = 48;
    record.frame_count = frames;
    record.frame_stride = static_cast<uint32_t>(slot);
    record.data_offset = static_cast<uint32_t>(header);
    // Enlarging the file did not move the position, so the record lands at offset 0.
    file.write(reinterpret_cast<const char*>(&record), sizeof(record));
    // Rounding down and adding one gives the first slot that starts beyond 2^32. With slots of 1
    // MiB, for example, the quotient is 4095 and slot 4096 starts at 2^32 + 4096. An offset cut to
    // 32 bits would land near the start of the file instead.
    const uint32_t past = static_cast<uint32_t>(((1ull << 32) - header) / slot + 1); // the first slot past 2^32
    for (const uint32_t s : { past, frames - 1 }) {
        ASSERT_GT(header + uint64_t { s } * slot, 1ull << 32);
        ASSERT_TRUE(file.seek(static_cast<qint64>(header + uint64_t { s } * slot)));
        // The record follows its frame directly and is asked for with true, the byte order in
        // which it is stored in the file.
        file.write(pack_stored_frame(capture.raw_frame(s)) + capture.metadata_record(s, true));
    }
    // The reader opens the file by path, so buffered writes have to reach it first.
    file.close();

    kxRawFile reader;
    ASSERT_TRUE(reader.open(path));
    ASSERT_EQ(reader.getFrameCount(), frames);
    for (const uint32_t s : { past, frames - 1 }) {
        QByteArray image;
        ASSERT_TRUE(reader.readRawImage(s, image)) << s;
        EXPECT_EQ(digest_of_unpacked(image, 640, 480, 12), capture.raw_frame(s).sample_digest()) << s;
        QByteArray stored;
        ASSERT_TRUE(reader.readFrameMetadata(s, stored)) << s;
        EXPECT_EQ(stored, capture.metadata_record(s, true)) << s;
    }
    QByteArray image;
    // Valid numbers run from 0 to frames - 1, so the count itself must be refused.
    EXPECT_FALSE(reader.readRawImage(frames, image)); // past the last slot
}

// The captures an emulated camera keeps on its media (and the files of a CAPSTK stack) are CAP
// files of its own generation: the CAP reader opens them with the frames the entry gives, every
// frame unpacks to the synthetic scene's samples of that file and its record sits at its slot's
// end; "bytes" pads the file with zeros.
TEST(CapSessionRoundTrip, CapturesOnTheCamerasMediaOpenWithTheirFrames)
{
    struct Capture {
        // Becomes the file name, padded to seven digits: 1 is 0000001.cap.
        int number;
        uint32_t bit_mode;
        int width, height, frames;
        qint64 bytes; // 0: as long as the frames
    };
    const Capture captures[] = {
        { 1, 0, 41, 9, 3, 0 }, // 8 bits, rows that are no whole words
        { 2, 32, 40, 8, 2, 0 }, // 10 bits
        { 3, 48, 43, 10, 4, 100000 }, // 12 bits, padded
    };
    for (const char* generation : { "older", "newer" }) {
        const bool older = QLatin1StringView(generation) == QLatin1StringView("older");
        const QString device = older ? QStringLiteral("/media/sdcard") : QStringLiteral("/media/sd0");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QStringList entries;
        // The "bytes" key is added only when a size is set; otherwise the entry leaves it out.
        for (const Capture& c : captures)
            entries << QStringLiteral(R"({"number": %1, "bit_mode": %2, "width": %3, "height": %4, "frames": %5%6})")
                           .arg(c.number)
                           .arg(c.bit_mode)
                           .arg(c.width)
                           .arg(c.height)
                           .arg(c.frames)
                           .arg(c.bytes ? QStringLiteral(", \"bytes\": %1").arg(c.bytes) : QString());
        // Passing all four strings in one arg() call replaces the markers in a single pass, so a
        // percent sign inside the folder path is not taken for another marker.
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1",
            "media_root": "%2", "media_files": {"%3": {"captures": [%4],
            "stacks": [{"name": "cs", "codec": "CAPSTK", "width": 36, "height": 9, "frames": 2, "start_frame": 5}]}}}]})")
                                    .arg(QLatin1StringView(generation), folder.filePath("media"), device,
                                        entries.join(QLatin1Char(',')))
                                    .toUtf8();
        QString error;
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        CommandLog log;
        ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
        EmulatedCamera camera(config->cameras.first(), 1.0, nullptr);
        const MediaTree* tree = new MediaTree(&camera, log, config->cameras.first());
        ASSERT_TRUE(tree->ready()) << tree->setup_error().toStdString();

        // Compares one file on the host with a scene drawn afresh. The camera path supplies the
        // seed, so the path must be spelled exactly as the tree knows it.
        const auto check = [&](const QString& camera_path, const Capture& c) {
            const std::string tag = std::string(generation) + " " + camera_path.toStdString();
            const QString host = *tree->host_path(camera_path);
            if (c.bytes) {
                EXPECT_EQ(QFileInfo(host).size(), c.bytes) << tag;
            }
            kxRawFile reader;
            ASSERT_TRUE(reader.open(host)) << tag;
            EXPECT_EQ(reader.isVardo(), older) << tag;
            // For the padded capture this also shows that the zeros after the fourth frame are not
            // counted as slots.
            ASSERT_EQ(reader.getFrameCount(), static_cast<uint32_t>(c.frames)) << tag;
            pm_metadata_type record {};
            ASSERT_TRUE(reader.readPmMetadata(&record));
            EXPECT_EQ(record.width, c.width) << tag;
            EXPECT_EQ(record.height, c.height) << tag;
            EXPECT_EQ(record.bit_mode, c.bit_mode) << tag;
            RawGeometry geometry;
            geometry.width = c.width;
            geometry.height = c.height;
            geometry.bit_mode = c.bit_mode;
            // The entries name no sensor, so the code is taken from the file's own header, and the
            // colour layout follows from its low byte being 'C'.
            geometry.sensor_code = record.sensor_type;
            geometry.bayer = (record.sensor_type & 0xFF) == 'C';
            const RecordedCapture drawn(media_file_seed(camera_path), static_cast<uint32_t>(c.frames), older, geometry);
            const int bits = RawGeometry::bits_of_mode(c.bit_mode);
            for (int s = 0; s < c.frames; ++s) {
                QByteArray frame;
                ASSERT_TRUE(reader.readRawImage(static_cast<uint32_t>(s), frame)) << tag << " frame " << s;
                EXPECT_EQ(bits == 8 ? digest_of_eight_bit(frame, c.width, c.height)
                                    : digest_of_unpacked(frame, c.width, c.height, bits),
                    drawn.raw_frame(static_cast<uint64_t>(s)).sample_digest())
                    << tag << " frame " << s;
                QByteArray stored;
                ASSERT_TRUE(reader.readFrameMetadata(static_cast<uint32_t>(s), stored)) << tag;
                EXPECT_EQ(stored, drawn.metadata_record(static_cast<uint64_t>(s), true)) << tag << " frame " << s;
            }
            QByteArray past;
            EXPECT_FALSE(reader.readRawImage(static_cast<uint32_t>(c.frames), past)) << tag;
        };
        uint32_t listing_error = 0;
        // A failed listing becomes an empty string, which then fails the search for the file name
        // below.
        const QString listing = QString::fromUtf8(tree->listing(device + QStringLiteral("/captures"), &listing_error).value_or(QByteArray()));
        for (const Capture& c : captures) {
            const QString path = QStringLiteral("%1/captures/%2.cap").arg(device).arg(c.number, 7, 10, QLatin1Char('0'));
            check(path, c);
            // the listing tells the file's own size and frames
            const qsizetype at = listing.indexOf(QStringLiteral("name=\"%1\"").arg(QFileInfo(path).fileName()));
            ASSERT_GE(at, 0) << listing.toStdString();
            // Cut off at this file's closing tag, so that the size or frame count of a later entry
            // cannot satisfy the checks.
            const QString element = listing.mid(at, listing.indexOf(QStringLiteral("</file>"), at) - at);
            EXPECT_TRUE(element.contains(QStringLiteral("<size>%1</size>").arg(QFileInfo(*tree->host_path(path)).size())))
                << element.toStdString();
            EXPECT_TRUE(element.contains(QStringLiteral("<frame_count>%1</frame_count>").arg(c.frames))) << element.toStdString();
        }
        // The stack has two frames starting at number 5, which gives one file per frame,
        // 0000005.cap and 0000006.cap. Each is checked as a capture of a single 36 by 9 frame in
        // mode 0.
        for (const char* file : { "0000005.cap", "0000006.cap" })
            check(device + QStringLiteral("/DCIM/100tervk/cs/") + QLatin1StringView(file), { 0, 0, 36, 9, 1, 0 });
    }
}

} // namespace
