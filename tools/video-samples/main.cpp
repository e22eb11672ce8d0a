// video-samples <folder>: AVI and MP4 files of the video library's writers, made from the
// emulator's test scene. Each file is named after what it shows.

#include "SyntheticScene.h"
#include "kx_bmp.h"
#include "kx_jpeg.h"
#include "kx_video.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

using namespace TVK_VIDEO;

namespace {

// The scene's frame as a whole BMP file, 8-bit grey (2048-entry table, as the cameras send) or 24-bit.
std::shared_ptr<KxImage> BmpFrame(const emu::SyntheticScene& scene, uint64_t index, int bits)
{
    const QImage image = scene.render(index).convertToFormat(QImage::Format_RGB888);
    const uint32_t w = static_cast<uint32_t>(image.width());
    const uint32_t h = static_cast<uint32_t>(image.height());
    const uint32_t bpp = static_cast<uint32_t>(bits / 8);
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and become
    // 16, while 640 pixels need no padding at either depth.
    const uint32_t row = (w * bpp + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. The grey table adds 2048 x 4 =
    // 8192 bytes, so grey pixels start at byte 8246.
    const uint32_t offset = 54 + (bits == 8 ? 8192 : 0);
    auto b = std::make_unique<std::vector<uint8_t>>(offset + static_cast<size_t>(row) * h, 0);
    // Writes the low n bytes of v at offset o, lowest byte first, as the BMP format requires on
    // any machine.
    auto put = [&](size_t o, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            (*b)[o + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    (*b)[0] = 'B';
    (*b)[1] = 'M';
    put(2, static_cast<uint32_t>(b->size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, w, 4);
    // A positive height declares the rows to be stored bottom-up, which is why the copy loop below
    // reads the image from its last row.
    put(22, h, 4);
    put(26, 1, 2);
    put(28, static_cast<uint32_t>(bits), 2);
    put(34, row * h, 4);
    // The header declares 256 colours although 2048 entries are stored, so a reader must find the
    // pixels by the offset field; counting colours would lead to byte 1078.
    put(46, bits == 8 ? 256 : 0, 4);
    // The grey ramp repeats every 256 entries: entry 5 and entry 261 both hold 0x050505. The bits
    // test in the condition skips the table for 24-bit frames.
    for (uint32_t n = 0; bits == 8 && n < 2048; ++n)
        put(54 + 4 * n, (n % 256) * 0x010101u, 4);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* src = image.constScanLine(static_cast<int>(h - 1 - y));
        uint8_t* dst = b->data() + offset + static_cast<size_t>(y) * row;
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t r = src[3 * x], g = src[3 * x + 1], bl = src[3 * x + 2];
            if (bits == 8) {
                // The weights add up to 256, so white stays at 255 after the shift and the sum
                // cannot overflow the byte.
                dst[x] = static_cast<uint8_t>((r * 77 + g * 150 + bl * 29) >> 8);
            } else {
                // BMP stores blue first, while the source row holds red first.
                dst[3 * x] = bl;
                dst[3 * x + 1] = g;
                dst[3 * x + 2] = r;
            }
        }
    }
    auto frame = std::make_shared<KX_BMP::KxBMP>();
    frame->AttachImagePkg(KxImagePkg::CreateImagePkg(std::move(b)));
    return frame;
}

std::shared_ptr<KxImage> JpegFrame(const emu::SyntheticScene& scene, uint64_t index)
{
    // The encoded bytes are copied into a vector that the image package takes over, so the frame
    // does not depend on the QByteArray, which ends with this function.
    const QByteArray j = scene.jpeg(index, 85, 0);
    auto frame = std::make_shared<KX_JPEG::KxJPEG>();
    frame->AttachImagePkg(KxImagePkg::CreateImagePkg(std::make_unique<std::vector<uint8_t>>(j.begin(), j.end())));
    return frame;
}

// The scene's frame as an NV12 planar BMP (luma rows, then interleaved chroma rows).
std::shared_ptr<KxImage> Nv12Frame(const emu::SyntheticScene& scene, uint64_t index)
{
    const QImage image = scene.render(index).convertToFormat(QImage::Format_RGB888);
    pm_metadata_type record{};
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    const uint16_t w = static_cast<uint16_t>(image.width()), h = static_cast<uint16_t>(image.height());
    // The record is zero apart from the width and height, stored as 16-bit values at bytes 144 and
    // 146. CreateHeader receives the frame's size through it.
    std::memcpy(bytes + 144, &w, 2);
    std::memcpy(bytes + 146, &h, 2);
    auto frame = std::make_shared<KX_BMP::KxBMPPlanar>();
    // The header comes first because GetFullFramesize is asked next for the size of the pixel
    // buffer.
    frame->CreateHeader(FOURCC_NV12, &record);
    auto pixels = std::make_unique<std::vector<uint8_t>>(frame->GetFullFramesize(), 0);
    std::vector<uint8_t>& p = *pixels;
    frame->AttachImagePkg(KxImagePkg::CreateImagePkg(std::move(pixels)));
    uint32_t size = 0;
    FRAME_PLANAR_DATA planes;
    // Asked for after the buffer is attached, so the plane pointers lead into the frame's own
    // memory and the loops below write the picture in place.
    frame->GetAttachedFrameData(size, planes, TOP_DOWN);
    auto* y = const_cast<uint8_t*>(planes.plane[0]);
    auto* uv = const_cast<uint8_t*>(planes.plane[1]);
    for (int r = 0; r < h; ++r) {
        const uint8_t* src = image.constScanLine(r);
        for (int c = 0; c < w; ++c) {
            const int red = src[3 * c], green = src[3 * c + 1], blue = src[3 * c + 2];
            y[static_cast<size_t>(r) * planes.rowSize[0] + c] = static_cast<uint8_t>((77 * red + 150 * green + 29 * blue) >> 8);
            // Each 2 x 2 block takes its colour from its top left pixel, without averaging. As c
            // is even, it is also the byte offset of the pair: pixel row 2, column 6 fills bytes 6
            // and 7 of chroma row 1.
            if (r % 2 == 0 && c % 2 == 0) {
                uint8_t* o = uv + static_cast<size_t>(r / 2) * planes.rowSize[1] + c;
                // The weights add up to 0, so grey gives the neutral 128. Pure blue gives 128 +
                // 127 = 255 and pure yellow 128 - 128 = 0, the two ends of the range.
                o[0] = static_cast<uint8_t>(std::clamp(128 + ((-43 * red - 85 * green + 128 * blue) >> 8), 0, 255));
                o[1] = static_cast<uint8_t>(std::clamp(128 + ((128 * red - 107 * green - 21 * blue) >> 8), 0, 255));
            }
        }
    }
    (void)p;
    return frame;
}

// Prints the status in either case, but returns true just for STREAM_CLOSED. Callers that leave a
// stream incomplete on purpose ignore the result.
bool Report(const std::string& path, STREAM_STATUS closed)
{
    std::printf("%s: %s\n", path.c_str(), StreamStatusToString(closed));
    return closed == STREAM_CLOSED;
}

} // namespace

// video-samples --jpeg-avi <out.avi> <fps> <width> <height> <frame.jpg>...: the JPEG files as the
// frames of an MJPG AVI written by the video library (the playback tests' recordings).
int JpegAvi(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: video-samples --jpeg-avi <out.avi> <fps> <width> <height> <frame.jpg>...\n");
        return 2;
    }
    // The frames start at argv[6], so the number of remaining arguments is the frame count
    // announced to the writer; seven arguments mean one frame.
    const uint32_t count = static_cast<uint32_t>(argc - 6);
    // The picture size comes from the command line and is not read from the JPEG files, so the
    // caller has to pass matching values.
    auto s = KxVideo::CreateAVIVideoStreamWriter(argv[2], static_cast<uint32_t>(std::atoi(argv[3])),
        static_cast<uint32_t>(std::atoi(argv[4])), static_cast<uint32_t>(std::atoi(argv[5])), count);
    if (!s)
        return 1;
    for (int i = 6; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray j = file.readAll();
        auto frame = std::make_shared<KX_JPEG::KxJPEG>();
        frame->AttachImagePkg(KxImagePkg::CreateImagePkg(std::make_unique<std::vector<uint8_t>>(j.begin(), j.end())));
        s->AddVideoFrame(frame);
    }
    return Report(argv[2], s->CloseStream()) ? 0 : 1;
}

int main(int argc, char** argv)
{
    // Tested before the argument count, because this mode takes more arguments than the single
    // folder accepted below.
    if (argc > 1 && std::string(argv[1]) == "--jpeg-avi")
        return JpegAvi(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: video-samples <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The scene has the size passed to the 640 x 480 writers below; the two have to change
    // together.
    const emu::SyntheticScene scene(640, 480, 3);
    bool ok = true;
    for (const int bits : {8, 24}) {
        const std::string path = (folder / (bits == 8 ? "gray8.avi" : "bgr24.avi")).string();
        auto s = KxVideo::CreateAVIVideoStreamWriter(path, 25, 640, 480, 50);
        for (uint64_t i = 0; i < 50; ++i)
            s->AddVideoFrame(BmpFrame(scene, i, bits));
        // Collected with &=, so a failed file sets the exit status but the later samples are still
        // written.
        ok &= Report(path, s->CloseStream());
    }
    {
        const std::string path = (folder / "mjpg.avi").string();
        auto s = KxVideo::CreateAVIVideoStreamWriter(path, 25, 640, 480, 50);
        for (uint64_t i = 0; i < 50; ++i)
            s->AddVideoFrame(JpegFrame(scene, i));
        ok &= Report(path, s->CloseStream());
    }
    {   // frames 10..14 arrive late and are filled in; frames 30..34 never come (black in DIB)
        const std::string path = (folder / "placeholders-bgr24.avi").string();
        auto s = KxVideo::CreateAVIVideoStreamWriter(path, 25, 640, 480, 50);
        for (uint64_t i = 0; i < 50; ++i) {
            if ((i >= 10 && i < 15) || (i >= 30 && i < 35))
                s->AddPlaceholderFrame();
            else
                s->AddVideoFrame(BmpFrame(scene, i, 24));
        }
        // The late frames are addressed by their index in the stream and must be filled in before
        // CloseStream.
        for (uint32_t i = 10; i < 15; ++i)
            s->EditVideoFrame(i, BmpFrame(scene, i, 24));
        Report(path, s->CloseStream()); // incomplete by design: a note lies beside it
    }
    {   // 4096 x 4096 24-bit: 21 frames per RIFF, 45 frames in three RIFFs; one real frame, holes behind
        const emu::SyntheticScene large(4096, 4096, 4);
        const std::string path = (folder / "sparse-3riff-4096.avi").string();
        // One frame is 4096 x 4096 x 3 bytes = 48 MiB. 21 of them make 1008 MiB, a 22nd would pass
        // 1 GiB, and 45 frames split into 21 + 21 + 3.
        auto s = KxVideo::CreateAVIVideoStreamWriter(path, 25, 4096, 4096, 45);
        s->AddVideoFrame(BmpFrame(large, 0, 24));
        for (int i = 1; i < 45; ++i)
            s->AddPlaceholderFrame();
        Report(path, s->CloseStream());
    }
    {   // a save closed after 20 of 50 frames: its note lies beside it
        const std::string path = (folder / "closed-early-mjpg.avi").string();
        auto s = KxVideo::CreateAVIVideoStreamWriter(path, 25, 640, 480, 50);
        for (uint64_t i = 0; i < 20; ++i)
            s->AddVideoFrame(JpegFrame(scene, i));
        Report(path, s->CloseStream());
    }
    // MP4 (H.264): quality 70, speed medium, a key frame every 60 frames unless said otherwise.
    auto mp4 = [&](const std::string& name, uint32_t gop, const std::string& plan,
                   const std::function<std::shared_ptr<KxImage>(uint64_t)>& frame, bool closeEarly) {
        // The plan holds one character per frame: P adds a placeholder, another character a
        // picture from the callback. Its length is the frame count announced to the writer.
        const std::string path = (folder / name).string();
        auto s = KxVideo::CreateMP4VideoStreamWriter(path, 25, 640, 480, static_cast<uint32_t>(plan.size()), 70,
            H264_MEDIUM, gop);
        for (size_t i = 0; i < plan.size(); ++i) {
            // For a plan of 100 this stops before frame 50, so frames 0 to 49 are in the stream
            // when it is closed.
            if (closeEarly && i == plan.size() / 2)
                break;
            if (plan[i] == 'P')
                s->AddPlaceholderFrame();
            else
                s->AddVideoFrame(frame(i));
        }
        // Waits in steps of 10 ms while the writer still reports STREAM_READY, so that closing
        // does not cut off a full stream. An early close skips the wait, since half of its
        // announced frames were not added.
        while (!closeEarly && s->IsStreamWriterComplete() == STREAM_READY)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Report(path, s->CloseStream());
    };
    const std::string all(100, 'F');
    ok &= mp4("gray8.mp4", 60, all, [&](uint64_t i) { return BmpFrame(scene, i, 8); }, false);
    ok &= mp4("bgr24.mp4", 60, all, [&](uint64_t i) { return BmpFrame(scene, i, 24); }, false);
    ok &= mp4("planar-nv12.mp4", 60, all, [&](uint64_t i) { return Nv12Frame(scene, i); }, false);
    // A key frame interval of 1 makes each frame a key frame.
    ok &= mp4("all-keyframes-bgr24.mp4", 1, all, [&](uint64_t i) { return BmpFrame(scene, i, 24); }, false);
    // Frames 0..4 lost in front, 40..49 in a gap (each filled by the frame after it), 90..99 at the end.
    std::string lost = all;
    // Together the three loops mark 5 + 10 + 10 = 25 frames as lost and leave 75 real ones.
    for (size_t i : {0, 1, 2, 3, 4})
        lost[i] = 'P';
    for (size_t i = 40; i < 50; ++i)
        lost[i] = 'P';
    for (size_t i = 90; i < 100; ++i)
        lost[i] = 'P';
    // Unlike the AVI samples with open placeholders, this result counts towards the exit status:
    // the MP4 stream is expected to close normally despite its lost frames.
    ok &= mp4("lost-frames-bgr24.mp4", 60, lost, [&](uint64_t i) { return BmpFrame(scene, i, 24); }, false);
    // Closed after 50 of 100 frames: playable, with its note beside it.
    mp4("closed-early-gray8.mp4", 60, all, [&](uint64_t i) { return BmpFrame(scene, i, 8); }, true);
    return ok ? 0 : 1;
}
