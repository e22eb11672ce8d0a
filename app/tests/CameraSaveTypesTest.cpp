// Every PC output type each camera generation offers, saved from a camera window in review against
// the emulated cameras and read back: the older camera's AVI and image stacks, the newer camera's
// also MP4 and CAP (Partition). The test enters as the Save command does (the engine's configure,
// then start_local_save, or start_session_save for CAP (Partition)) and compares what was written
// with what the camera sent, by the digests of its log and by the emulator's own rendering of each
// frame, and lets outside readers (ffprobe, ffmpeg, tiffinfo, exiftool, raw-identify, identify,
// the packed-stream library's Python reader) read the files.

#include "CameraWindowTestSupport.h"

#include "CameraSaveTypesSupport.h"
#include "KxInternal.h"
#include "Logger.h"
#include "SaveAsker.h"
#include "SaveVideo.h"
#include "CameraReview.h"
#include "PlaybackCap.h"
#include "PlaybackMetaInfo.h"
#include "ScriptedAsker.h"

#include "RecordedCapture.h"
#include "pm_metadata.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtEndian>

#include <cmath>

using namespace camera_window_app_test;
using namespace camera_save_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace camera_save_types_test {

constexpr int kFrames = 40; // the recording each camera holds
constexpr int kJpegQuality = 80;

// Both cameras hold a recording of 40 frames of 320x240; the newer camera's memory is 8 MiB, so that
// a whole-capture CAP file stays small (0xC07C: at most 256 MiB a capture).
const char* const kSaveCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "held_recording": true,
         "registers": {"0xD300": 320, "0xD304": 240},
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 40, "capture_frames": 40}},
        {"address": "10.77.0.12", "generation": "newer", "held_recording": true,
         "registers": {"0xD300": 320, "0xD304": 240, "0xC010": 524288, "0xC07C": 1},
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 40, "capture_frames": 40}}
    ]})json";

const QString kOlder = QStringLiteral("10.77.0.11");
const QString kNewer = QStringLiteral("10.77.0.12");

// The save engine's boxes, written down.
class NoticeAsker final : public KX_SAVER::SaveAsker {
public:
    NoticeAsker() { install(this); }
    ~NoticeAsker() override { install(nullptr); }
    void show(Kind, QWidget*, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    QStringList notices;
};

struct Row {
    QString ip;
    KX_SAVER::STREAM_TYPE type;
    KX_SAVER::IMAGE_TYPE image;
    uint32_t first;
    uint32_t last;
    const char* what;
};

class CameraSaveTypesTest : public CameraWindowAppTest {
protected:
    static void SetUpTestSuite()
    {
        // frames of 320 x 240 up to 16 bits a sample, and a session's 20 MiB block
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(24, 0x1400000, 5);
        CameraWindowAppTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), false);
        log_to_stderr_when_asked();
        // the packed-stream library of the build
        KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
    }

    // Opens a camera and takes it into review with its strip ready.
    CameraMDI* open_review(const QString& ip)
    {
        CameraMDI* camera = open(ip, true);
        if (!camera || !wait_controlling(ip)
            || !QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000)) {
            ADD_FAILURE() << "no live video from " << ip.toStdString();
            return nullptr;
        }
        QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
        camera->do_camera_review();
        if (!QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 5000)
            || !QTest::qWaitFor([&] { return !ready.isEmpty(); }, 8000)) {
            ADD_FAILURE() << "no review on " << ip.toStdString();
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_capture_record().size() == 648; }, 5000));
        return camera;
    }

    // The parameters the save dialog gives for this row (a PC folder, no metadata files).
    static KX_SAVER::SAVE_PARAMS params_for(const Row& row, const QString& folder)
    {
        KX_SAVER::SAVE_PARAMS p;
        p.frame_offset = 0;
        p.clip_start = int32_t(row.first);
        p.clip_end = int32_t(row.last);
        p.frame_start = row.first;
        p.frame_end = row.last;
        p.jpeg_quality = kJpegQuality;
        p.h264_quality = 70;
        p.h264_speed = 3;
        p.destination = KX_SAVER::DESTINATION_PC;
        p.playback_rate = 30;
        p.stream_type = row.type;
        p.image_input_type = row.image;
        p.image_output_type = row.image;
        p.raw_input = row.type == KX_SAVER::TIF_RAW_STACK || row.type == KX_SAVER::DNG_STACK
            || row.type == KX_SAVER::DUZ_PACKED;
        p.dest_path = folder;
        return p;
    }

    // Saves as the Save command does once the dialog has answered; the log sequence before it in
    // *mark. False (with a failure) when the save did not end complete.
    bool save(CameraMDI* camera, const Row& row, const QString& folder, qint64* mark)
    {
        SaveVideo* saver = camera_saver(camera);
        if (!saver) {
            ADD_FAILURE() << "the window has no save engine";
            return false;
        }
        EXPECT_TRUE(QDir().mkpath(folder));
        *mark = emulator.last_seq();
        QSignalSpy complete(saver, &SaveVideo::save_complete);
        QSignalSpy failed(saver, &SaveVideo::save_error);
        QSignalSpy finished(camera, &CameraMDI::save_finished);
        QSignalSpy timed_out(camera, &CameraMDI::save_timeout);
        QSignalSpy reported(camera, &CameraMDI::save_error_reported);
        if (!saver->configure(params_for(row, folder))) {
            ADD_FAILURE() << row.what << ": configure refused: " << notices.notices.join(QLatin1Char('\n')).toStdString();
            return false;
        }
        if (row.type == KX_SAVER::CAP_PARTITION)
            camera->start_session_save();
        else
            camera->start_local_save(true);
        const QPointer<CameraMDI> window(camera);
        const bool ended = QTest::qWaitFor(
            [&] { return !window || !finished.isEmpty() || !timed_out.isEmpty() || !reported.isEmpty(); }, 60000);
        if (!window) {
            ADD_FAILURE() << row.what << ": the camera window closed during the save";
            return false;
        }
        EXPECT_TRUE(ended) << row.what << ": the save did not end";
        EXPECT_TRUE(timed_out.isEmpty() && reported.isEmpty() && failed.isEmpty())
            << row.what << ": " << saver->getLastErrorMessage().toStdString();
        EXPECT_TRUE(notices.notices.isEmpty()) << notices.notices.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(complete.count(), 1) << row.what;
        return ended && failed.isEmpty() && complete.count() == 1;
    }

    // The frames first..last as the camera's save transfers (stream mode 3) sent them since mark, by
    // recorded frame index: a frame sent again (a retry of a lost one) counts as last sent; frames of
    // the review's playback or steps do not count.
    QList<QJsonObject> sent_frames(const QString& ip, qint64 mark, const Row& row) const
    {
        QMap<qint64, QJsonObject> by_index;
        int mode = -1;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream"))) {
            if (e.value("seq").toInteger() <= mark || e.value("camera").toString() != ip)
                continue;
            const QString event = e.value("event").toString();
            if (event == "start")
                mode = e.value("mode").toInt();
            else if (event == "step" || event == "stop")
                mode = -1;
            else if (event == "frame_sent" && mode == 3 && e.contains("format"))
                by_index.insert(e.value("index").toInteger(), e);
        }
        QList<QJsonObject> frames;
        for (uint32_t index = row.first; index <= row.last; ++index)
            frames << by_index.value(index);
        return frames;
    }

    QJsonObject transfer_complete(const QString& ip, qint64 mark) const
    {
        QJsonObject found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("seq").toInteger() > mark && e.value("camera").toString() == ip
                && e.value("event").toString() == "transfer_complete")
                found = e;
        return found;
    }

    // The emulator's rendering of the camera's recorded frames, from the window's cached geometry.
    emu::RecordedCapture recording(CameraMDI* camera, const QString& ip) const
    {
        emu::RawGeometry geometry;
        geometry.width = int(camera->read_camera_cache(0xD300, nullptr));
        geometry.height = int(camera->read_camera_cache(0xD304, nullptr));
        geometry.bit_mode = camera->read_camera_cache(0xC020, nullptr);
        geometry.sensor_code = camera->read_camera_cache(0xC064, nullptr);
        geometry.bayer = (geometry.sensor_code & 0xFF) == 'C';
        const bool older = ip == kOlder;
        return emu::RecordedCapture(QHostAddress(ip).toIPv4Address() & 0xFF, kFrames, older, geometry);
    }

    void check_stack(const Row& row, const QString& folder, const QList<QJsonObject>& sent) const;
    void check_dng_colour(CameraMDI* camera, const Row& row, const QString& dng_folder, const QString& jpg_folder) const;
    void check_avi(CameraMDI* camera, const Row& row, const QString& file, const QList<QJsonObject>& sent) const;
    void check_mp4(CameraMDI* camera, const Row& row, const QString& file) const;
    void check_duz(CameraMDI* camera, const Row& row, const QString& file, const QList<QJsonObject>& sent) const;
    void check_cap_reopens(CameraMDI* camera, const Row& row, const QString& file) const;

    ScriptedAsker asker;
    NoticeAsker notices;
    QTemporaryDir out;
};

// Stack files: one per frame, named by its frame number, byte for byte the frame the camera sent,
// accepted by the format's reader.
void CameraSaveTypesTest::check_stack(const Row& row, const QString& folder, const QList<QJsonObject>& sent) const
{
    const QStringList folders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.join(' ').toStdString(), "kx_000000") << row.what;
    const QDir stack(QDir(folder).filePath(folders.first()));
    const QString ext = stack_extension(row.type);
    QStringList expected;
    for (uint32_t n = row.first; n <= row.last; ++n)
        expected << QStringLiteral("%1.%2").arg(n, 7, 10, QLatin1Char('0')).arg(ext);
    // the frames; the metadata text of the capture record lies beside them
    const QStringList frames = stack.entryList({ QStringLiteral("*.") + ext }, QDir::Files, QDir::Name);
    ASSERT_EQ(frames.join(' ').toStdString(), expected.join(' ').toStdString()) << row.what;
    ASSERT_EQ(sent.size(), frames.size()) << row.what;
    for (int i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(sha256_of_file(stack.filePath(frames[i])), sent[i].value("digest").toString())
            << row.what << " " << frames[i].toStdString();
    }
    // the readers take the first and the last frame
    for (const QString& name : { frames.first(), frames.last() }) {
        const QString path = stack.filePath(name);
        const ToolResult read = read_stack_file(row.type, path);
        EXPECT_TRUE(read.ok) << row.what << " " << name.toStdString() << ": " << read.text.toStdString();
        if (row.type == KX_SAVER::JPG_STACK) {
            EXPECT_EQ(read.text.trimmed(), QString::number(kJpegQuality)) << "the JPEG quality of " << name.toStdString();
        }
    }
}

// The hue (degrees) and the chroma (0..255) of a picture's mean colour.
struct MeanColour {
    double hue = 0;
    double chroma = 0;
};

MeanColour mean_colour(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    double sums[3] = { 0, 0, 0 };
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            for (int c = 0; c < 3; ++c)
                sums[c] += line[3 * x + c];
    }
    const double n = std::max<double>(1, double(rgb.width()) * rgb.height());
    const double r = sums[0] / n, g = sums[1] / n, b = sums[2] / n;
    // the hue angle of the colour's opponent coordinates (as HSV's hue, without its sectors)
    const double a = r - (g + b) / 2;
    const double c = std::sqrt(3.0) / 2 * (g - b);
    return { std::fmod(std::atan2(c, a) * 180 / M_PI + 360, 360), std::hypot(a, c) };
}

// The DNG of a frame describes the camera and the capture (make, exposure time, date, white balance
// as shot from the capture record), and LibRaw develops it with the camera's white balance
// (dcraw_emu -w) to the colours of the JPEG the camera made of the same frame: mean hue within 5
// degrees, mean chroma within 20 %. The emulated sensor's samples are the scene's display colours
// and its JPEG is made from them as they are, so the DNG is developed alike: in the camera's colours
// (-o 0), without a tone curve (-g 1 1).
void CameraSaveTypesTest::check_dng_colour(
    CameraMDI* camera, const Row& row, const QString& dng_folder, const QString& jpg_folder) const
{
    const QString name = QStringLiteral("%1").arg(row.first, 7, 10, QLatin1Char('0'));
    const QString jpg = QDir(jpg_folder).filePath(QStringLiteral("kx_000000/") + name + QStringLiteral(".jpg"));
    const QString dng = QDir(dng_folder).filePath(QStringLiteral("kx_000000/") + name + QStringLiteral(".dng"));
    ASSERT_TRUE(QFile::exists(jpg) && QFile::exists(dng)) << jpg.toStdString() << " " << dng.toStdString();

    const QByteArray bytes = camera->get_capture_record();
    ASSERT_EQ(bytes.size(), 648);
    pm_metadata_type record;
    std::memcpy(&record, bytes.constData(), sizeof(record));
    const uint32_t seconds = record.time_stamp;
    const QDateTime taken(QDate(2000 + int(seconds / 31536000), 1, 1).addDays(seconds % 31536000 / 86400),
        QTime(0, 0).addSecs(int(seconds % 86400)), Qt::UTC);
    QByteArray json;
    const ToolResult tags = run_tool(QStringLiteral("/usr/bin/exiftool"),
        { QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-Make"), QStringLiteral("-Model"),
            QStringLiteral("-AsShotNeutral"), QStringLiteral("-ExposureTime"), QStringLiteral("-DateTimeOriginal"),
            QStringLiteral("-CFAPattern2"), dng },
        &json);
    ASSERT_TRUE(tags.ok) << tags.text.toStdString();
    const QJsonObject said = QJsonDocument::fromJson(json).array().at(0).toObject();
    EXPECT_EQ(said.value("Make").toString(), QString::fromLatin1(record.make)) << json.constData();
    EXPECT_FALSE(said.value("Make").toString().isEmpty()) << json.constData();
    EXPECT_EQ(said.value("Model").toString(), QString::fromLatin1(record.model)) << json.constData();
    EXPECT_EQ(said.value("AsShotNeutral").toString(), QStringLiteral("1 1 1")) << json.constData();
    EXPECT_GT(record.shutter_speed, 0u);
    EXPECT_NEAR(said.value("ExposureTime").toDouble(), record.shutter_speed / 1e6, 1e-9) << json.constData();
    EXPECT_EQ(said.value("DateTimeOriginal").toString(), taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")))
        << json.constData();

    // LibRaw's own rendering, beside a copy of the DNG. A sensor whose filter pattern the writer does
    // not know (the older camera's L13C) gets a DNG without one, which LibRaw takes as monochrome.
    if (!said.contains("CFAPattern2"))
        return;
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString copy = work.filePath(QStringLiteral("frame.dng"));
    ASSERT_TRUE(QFile::copy(dng, copy));
    const ToolResult rendered = run_tool(QStringLiteral("/usr/bin/dcraw_emu"),
        { QStringLiteral("-w"), QStringLiteral("-o"), QStringLiteral("0"), QStringLiteral("-g"), QStringLiteral("1"),
            QStringLiteral("1"), copy });
    ASSERT_TRUE(rendered.ok) << rendered.text.toStdString();
    const QImage developed(copy + QStringLiteral(".ppm"));
    const QImage camera_jpeg(jpg);
    ASSERT_FALSE(developed.isNull());
    ASSERT_FALSE(camera_jpeg.isNull());
    EXPECT_EQ(developed.size(), camera_jpeg.size());
    const MeanColour from_dng = mean_colour(developed);
    const MeanColour from_jpeg = mean_colour(camera_jpeg);
    ASSERT_GT(from_jpeg.chroma, 8.0) << "the frame has a hue to compare";
    const double difference = std::abs(std::remainder(from_dng.hue - from_jpeg.hue, 360.0));
    EXPECT_NEAR(from_dng.chroma, from_jpeg.chroma, 0.2 * from_jpeg.chroma) << row.what;
    EXPECT_LT(difference, 5.0) << row.what << ": DNG hue " << from_dng.hue << " (chroma " << from_dng.chroma
                                << "), JPEG hue " << from_jpeg.hue << " (chroma " << from_jpeg.chroma << ")";
}

// AVI: N frames; JPEG packets are the frames the camera sent, BMP frames decode to its pictures.
void CameraSaveTypesTest::check_avi(
    CameraMDI* camera, const Row& row, const QString& file, const QList<QJsonObject>& sent) const
{
    const int n = int(row.last - row.first + 1);
    EXPECT_EQ(video_frame_count(file), n) << row.what;
    if (row.image == KX_SAVER::JPEG) {
        // each packet is the JPEG the camera sent; the file's chunks keep RIFF's even length, so an
        // odd-sized frame comes out with its zero pad byte
        const QList<QByteArray> packets = video_packets(file, file + QStringLiteral(".packets"));
        ASSERT_EQ(packets.size(), sent.size()) << row.what;
        for (int i = 0; i < packets.size(); ++i) {
            const qsizetype size = sent[i].value("size").toInteger();
            QByteArray packet = packets[i];
            if (size % 2 == 1 && packet.size() == size + 1 && packet.endsWith('\0'))
                packet.chop(1);
            EXPECT_EQ(packet.size(), size) << row.what << " packet " << i;
            EXPECT_EQ(QCryptographicHash::hash(packet, QCryptographicHash::Sha256).toHex().toStdString(),
                sent[i].value("digest").toString().toStdString())
                << row.what << " packet " << i;
        }
        return;
    }
    const QList<QByteArray> decoded = decoded_rgb24_frames(file, 320, 240);
    ASSERT_EQ(decoded.size(), n) << row.what;
    const emu::RecordedCapture recorded = recording(camera, row.ip);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(decoded[i], rgb24_bytes(recorded.raw_frame(row.first + uint32_t(i)).picture()))
            << row.what << " frame " << i;
}

// MP4: N frames, each closest (PSNR) to the emulator's picture of its own frame.
void CameraSaveTypesTest::check_mp4(CameraMDI* camera, const Row& row, const QString& file) const
{
    const int n = int(row.last - row.first + 1);
    EXPECT_EQ(video_frame_count(file), n) << row.what;
    const QList<QByteArray> decoded = decoded_rgb24_frames(file, 320, 240);
    ASSERT_EQ(decoded.size(), n) << row.what;
    const emu::RecordedCapture recorded = recording(camera, row.ip);
    QList<QByteArray> pictures;
    for (int i = 0; i < n; ++i)
        pictures << rgb24_bytes(recorded.raw_frame(row.first + uint32_t(i)).picture());
    for (int i = 0; i < n; ++i) {
        int best = -1;
        double best_psnr = -1;
        for (int j = 0; j < n; ++j) {
            const double p = psnr(decoded[i], pictures[j]);
            if (p > best_psnr) {
                best_psnr = p;
                best = j;
            }
        }
        EXPECT_EQ(best, i) << row.what << " frame " << i << " (PSNR " << best_psnr << ")";
        EXPECT_GT(psnr(decoded[i], pictures[i]), 25.0) << row.what << " frame " << i;
    }
}

// DUZ Packed: the stream's header has the frames' geometry and count, and every frame's pixels are the
// camera's samples, read by the library's Python reader pieces.
void CameraSaveTypesTest::check_duz(
    CameraMDI* camera, const Row& row, const QString& file, const QList<QJsonObject>& sent) const
{
    const int n = int(row.last - row.first + 1);
    ASSERT_EQ(sent.size(), n) << row.what;
    QJsonArray digests;
    for (const QJsonObject& e : sent)
        digests << e.value("sample_digest");
    const QString list = file + QStringLiteral(".digests.json");
    QFile out_file(list);
    ASSERT_TRUE(out_file.open(QIODevice::WriteOnly));
    out_file.write(QJsonDocument(digests).toJson());
    out_file.close();
    // 10-bit samples (the older camera's bit mode 3) are stored two bits up in the 12-bit stream
    const int bits = emu::RawGeometry::bits_of_mode(camera->read_camera_cache(0xC020, nullptr));
    const int shift = bits == 10 ? 2 : 0;
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVK_INTERNAL_TESTS"), QStringLiteral(TVK_INTERNAL_TESTS_DIR));
    python.setProcessEnvironment(env);
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(SELVANE_DUZ_CHECK), file, QStringLiteral("320"), QStringLiteral("240"), QString::number(n),
            QString::number(shift), list });
    ASSERT_TRUE(python.waitForFinished(30000)) << row.what;
    const QByteArray said = python.readAll();
    EXPECT_EQ(python.exitCode(), 0) << row.what << ": " << said.constData();
}

// A CAP file opened in a playback window shows the clip as the camera's review showed it: the
// same frame numbers around the same trigger, a range (whose file counts frames from its first) as
// well as the whole capture (whose file starts part-way round the camera's ring).
void CameraSaveTypesTest::check_cap_reopens(CameraMDI* camera, const Row& row, const QString& file) const
{
    const int trigger = int(camera->read_camera_cache(0xC180, nullptr));
    ASSERT_GT(trigger, int(row.first)) << row.what << ": a trigger inside the clip shows the numbering";
    PlaybackCap window;
    ASSERT_TRUE(window.setFile(file)) << row.what;
    ASSERT_TRUE(window.metaInfo() && window.reviewControls()) << row.what;
    PlaybackMetaInfo& meta = *window.metaInfo();
    EXPECT_EQ(int(meta.getTriggerFrame()) - int(meta.getStartFrame()), trigger - int(row.first)) << row.what;
    EXPECT_EQ(meta.getEndFrame() - meta.getStartFrame(), row.last - row.first) << row.what;
    EXPECT_EQ(window.reviewControls()->clip_start_box()->value(), int(row.first) - trigger) << row.what;
    EXPECT_EQ(window.reviewControls()->clip_end_box()->value(), int(row.last) - trigger) << row.what;
    // The frames so numbered are the camera's: word 3 of the emulator's per-frame records holds
    // the recorded index, and bit 20 of word 7 marks the trigger frame. The window opens on it.
    const QByteArray* records = meta.getRawBuffer();
    ASSERT_TRUE(records) << row.what;
    EXPECT_EQ(window.reviewControls()->get_current_frame(), meta.getTriggerFrame()) << row.what;
    for (const uint32_t frame : { meta.getStartFrame(), meta.getTriggerFrame(), meta.getEndFrame() }) {
        const qsizetype at = qsizetype(frame - meta.getStartFrame()) * 64;
        ASSERT_LE(at + 64, records->size()) << row.what;
        const uint32_t index = qFromLittleEndian<uint32_t>(records->constData() + at + 12);
        EXPECT_EQ(int(index) - trigger, int(frame) - int(meta.getTriggerFrame())) << row.what << " frame " << frame;
        const uint32_t flags = qFromLittleEndian<uint32_t>(records->constData() + at + 28);
        EXPECT_EQ((flags >> 20) & 1u, int(index) == trigger ? 1u : 0u) << row.what << " frame " << frame;
    }
}

TEST_F(CameraSaveTypesTest, EveryPcTypeOfBothGenerationsIsWhatTheCameraSent)
{
    ASSERT_TRUE(out.isValid());
    ASSERT_NO_FATAL_FAILURE(start(kSaveCameras, { kOlder, kNewer }));
    // the windows may close under a test that fails (a camera lost)
    QPointer<CameraMDI> older = open_review(kOlder);
    QPointer<CameraMDI> newer = open_review(kNewer);
    ASSERT_TRUE(older && newer);

    using namespace KX_SAVER;
    const QList<Row> rows = {
        { kOlder, AVI, JPEG, 3, 32, "older AVI of JPEG frames" },
        { kOlder, AVI, BMP, 0, 29, "older AVI of BMP frames" },
        { kOlder, JPG_STACK, JPEG, 5, 34, "older JPG stack" },
        { kOlder, BMP_STACK, BMP, 3, 32, "older BMP stack" },
        { kOlder, TIF_STACK, TIF, 3, 32, "older TIF stack" },
        { kOlder, TIF_RAW_STACK, TIF_RAW, 3, 32, "older raw TIF stack" },
        { kOlder, DNG_STACK, DNG, 10, 39, "older DNG stack" },
        { kNewer, AVI, JPEG, 3, 32, "newer AVI of JPEG frames" },
        { kNewer, AVI, BMP, 3, 32, "newer AVI of BMP frames" },
        { kNewer, MP4, BMP_PLANAR, 3, 32, "newer MP4 from planar frames" },
        { kNewer, JPG_STACK, JPEG, 3, 32, "newer JPG stack" },
        { kNewer, BMP_STACK, BMP, 0, 29, "newer BMP stack" },
        { kNewer, TIF_STACK, TIF, 3, 32, "newer TIF stack" },
        { kNewer, TIF_RAW_STACK, TIF_RAW, 3, 32, "newer raw TIF stack" },
        { kNewer, DNG_STACK, DNG, 3, 32, "newer DNG stack" },
        { kNewer, CAP_PARTITION, NO_IMAGE, 3, 32, "newer CAP (Partition) of a range" },
        { kNewer, CAP_PARTITION, NO_IMAGE, 0, kFrames - 1, "newer CAP (Partition) of the whole capture" },
        { kOlder, DUZ_PACKED, TIF_RAW, 3, 32, "older DUZ Packed from raw TIFF frames" },
        { kNewer, DUZ_PACKED, PACKED, 3, 32, "newer DUZ Packed from packed frames" },
    };
    int index = 0;
    QMap<QString, QString> jpeg_stacks; // camera -> folder of its JPG stack
    // SELVANE_SAVE_ROW=text runs only the rows whose description holds it (for looking at one)
    const QString only = qEnvironmentVariable("SELVANE_SAVE_ROW");
    for (const Row& row : rows) {
        if (!only.isEmpty() && !QString::fromLatin1(row.what).contains(only))
            continue;
        SCOPED_TRACE(row.what);
        CameraMDI* camera = row.ip == kOlder ? older.data() : newer.data();
        ASSERT_NE(camera, nullptr) << "the camera window closed";
        const QString folder = out.filePath(QStringLiteral("save%1").arg(index++));
        qint64 mark = 0;
        if (!save(camera, row, folder, &mark))
            continue;
        // the camera logs a frame, and the end of a transfer, once it has gone out: the save may have
        // ended first
        const auto logged = [&] {
            if (row.type == KX_SAVER::CAP_PARTITION)
                return !transfer_complete(row.ip, mark).isEmpty();
            if (row.type == KX_SAVER::MP4)
                return true; // its frames are not compared with the log
            const QList<QJsonObject> frames = sent_frames(row.ip, mark, row);
            return std::none_of(frames.begin(), frames.end(), [](const QJsonObject& e) { return e.isEmpty(); });
        };
        EXPECT_TRUE(QTest::qWaitFor(logged, 10000)) << row.what << ": the camera's log of the transfer";
        const QList<QJsonObject> sent = sent_frames(row.ip, mark, row);
        if (SaveVideo::isImageStackType(row.type)) {
            check_stack(row, folder, sent);
            if (row.type == JPG_STACK)
                jpeg_stacks.insert(row.ip, folder);
            // the JPG stack of the same camera holds the frame too
            if (row.type == DNG_STACK && jpeg_stacks.contains(row.ip))
                check_dng_colour(camera, row, folder, jpeg_stacks.value(row.ip));
            continue;
        }
        const QString ext = row.type == AVI ? QStringLiteral("avi")
            : row.type == MP4               ? QStringLiteral("mp4")
            : row.type == DUZ_PACKED        ? QStringLiteral("duz")
                                            : QStringLiteral("cap");
        const QString file = QDir(folder).filePath(QStringLiteral("kx_000000.") + ext);
        ASSERT_TRUE(QFile::exists(file)) << QDir(folder).entryList().join(' ').toStdString();
        if (row.type == AVI)
            check_avi(camera, row, file, sent);
        else if (row.type == MP4)
            check_mp4(camera, row, file);
        else if (row.type == DUZ_PACKED)
            check_duz(camera, row, file, sent);
        else {
            const QJsonObject done = transfer_complete(row.ip, mark);
            EXPECT_EQ(done.value("whole").toBool(), row.last == kFrames - 1 && row.first == 0);
            EXPECT_EQ(sha256_of_file(file), done.value("session_digest").toString());
            check_cap_reopens(camera, row, file);
        }
    }
}

} // namespace camera_save_types_test
} // namespace
