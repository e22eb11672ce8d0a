// Files of the AVI writer checked against an independent walker of every chunk and index entry,
// and against ffprobe/ffmpeg.

#include "AviTestSupport.h"
#include "VideoTestSupport.h"

#include "kx_video.h"

using namespace avi_test;
using namespace TVK_VIDEO;

namespace {

// Width and height go in as 0, so the picture size comes from the first frame added. The writer
// has to be READY before it has seen a frame; frames is the number it is planned for, which some
// tests do not reach on purpose.
std::unique_ptr<KxVideoStream> Writer(const fs::path& file, uint32_t frames, uint32_t rate = 25)
{
    auto s = KxVideo::CreateAVIVideoStreamWriter(file.string(), rate, 0, 0, frames);
    EXPECT_TRUE(s && s->IsStreamReady());
    return s;
}

std::vector<int> Ints(const QJsonValue& v)
{
    std::vector<int> out;
    for (const auto& x : v.toArray())
        out.push_back(static_cast<int>(x.toDouble()));
    return out;
}

// The md5 column of ffmpeg's framemd5 lines.
std::vector<std::string> FrameMd5(const std::string& input)
{
    // Everything is converted to rgb24 first, so that bgr24, pal8, gray and JPEG sources give
    // equal sums for equal pictures. Error output is merged in and becomes an extra entry, which
    // makes a comparison with a clean run fail.
    const std::string out = Shell("ffmpeg -v error " + input + " -pix_fmt rgb24 -f framemd5 - 2>&1");
    std::vector<std::string> md5;
    size_t pos = 0;
    while (pos < out.size()) {
        const size_t end = out.find('\n', pos);
        const std::string line = out.substr(pos, end - pos);
        // Lines beginning with # are the header of framemd5. The sum is the last column, so the
        // text after the last comma is taken.
        if (!line.empty() && line[0] != '#')
            md5.push_back(line.substr(line.rfind(',') + 1));
        // A last line without a newline ends the loop; substr has already cut it at the end of the
        // text.
        pos = end == std::string::npos ? out.size() : end + 1;
    }
    return md5;
}

} // namespace

// Checks the plain case in three ways: the byte layout by the walker, the stream facts by ffprobe,
// and the pictures by decoding both the AVI and the raw source with ffmpeg.
TEST(AviLayout, Bgr24TenFramesAndContent)
{
    Scratch dir("layout24");
    const auto file = dir / "bgr.avi";
    // Collects the pixels of the frames one after the other, to be decoded by ffmpeg as a
    // headerless video for comparison.
    std::vector<uint8_t> raw;
    {
        auto s = Writer(file, 10);
        for (uint32_t i = 0; i < 10; ++i) {
            std::vector<uint8_t> px;
            const auto bytes = BmpFile(640, 480, 24, i, &px);
            raw.insert(raw.end(), px.begin(), px.end());
            // The status changes to COMPLETED with the tenth of the ten planned frames, before the
            // stream is closed.
            EXPECT_EQ(s->AddVideoFrame(Attach(std::make_shared<KX_BMP::KxBMP>(), bytes)),
                i == 9 ? STREAM_COMPLETED : STREAM_READY);
        }
        EXPECT_EQ(s->CloseStream(), STREAM_CLOSED);
    }
    EXPECT_FALSE(fs::exists(file.string() + ".incomplete.txt"));
    const QJsonObject w = Walk(file);
    EXPECT_EQ(w["riffs"].toArray().size(), 1);
    // A RIFF size leaves out the 8 bytes of its own tag and size field.
    EXPECT_EQ(w["riffs"][0]["size"].toDouble(), w["length"].toDouble() - 8);
    EXPECT_EQ(w["riffs"][0]["movi"].toInt(), 284);
    // The movi offset is that of the LIST header. The first frame's data follows 12 bytes of LIST
    // header and 8 of chunk header: 284 + 12 + 8 = 304.
    EXPECT_EQ(Ints(w["frame_offsets"])[0], 304);
    EXPECT_EQ(w["frame_count"].toInt(), 10);
    EXPECT_EQ(w["strf"]["chunk"].toInt(), 40);
    EXPECT_EQ(w["strf"]["bits"].toInt(), 24);
    EXPECT_EQ(w["strh"]["handler"].toString(), "DIB ");
    EXPECT_EQ(w["strh"]["length"].toInt(), 10);
    EXPECT_EQ(w["strh"]["buffer"].toInt(), 921600);
    // Microseconds per frame: 1,000,000 / 25 = 40,000.
    EXPECT_EQ(w["avih"]["usec"].toInt(), 40000);
    EXPECT_EQ(w["dmlh"].toInt(), 10);
    // ix00 (32 + 80) is the last chunk inside movi, idx1 (8 + 160) ends the file.
    const double length = w["length"].toDouble();
    EXPECT_EQ(w["idx1"]["offset"].toDouble(), length - 168);
    EXPECT_EQ(w["ix00"][0]["offset"].toDouble(), length - 168 - 112);
    // The super index gives the size of ix00 with its 8-byte chunk header: 8 + 24 + 10 x 8 = 112.
    EXPECT_EQ(w["super"][0]["dwSize"].toInt(), 112);

    EXPECT_EQ(Probe(file, "stream=codec_name,pix_fmt,width,height,r_frame_rate,duration,nb_frames"),
        "codec_name=rawvideo\nwidth=640\nheight=480\npix_fmt=bgr24\nr_frame_rate=25/1\nduration=0.400000\n"
        "nb_frames=10\n");
    EXPECT_EQ(Shell("ffprobe -v error -count_packets -show_entries stream=nb_read_packets -of csv=p=0 " + Quote(file)),
        "10\n");
    EXPECT_EQ(Shell("ffprobe -v error -show_entries format=nb_streams -of csv=p=0 " + Quote(file)), "1\n");
    WriteFile(dir / "src.raw", raw);
    const auto expected = FrameMd5("-f rawvideo -pix_fmt bgr24 -s 640x480 -i " + Quote(dir / "src.raw"));
    // Without this check two failed ffmpeg runs could compare equal as empty lists.
    ASSERT_EQ(expected.size(), 10u);
    EXPECT_EQ(FrameMd5("-i " + Quote(file)), expected);
}

// Frames 2 and 5 stay placeholders. The file has to be playable all the same, with black pictures
// in their places, while the writer reports that it still waits for them.
TEST(AviLayout, Gray8WithPlaceholders)
{
    Scratch dir("layout8");
    const auto file = dir / "gray.avi";
    std::vector<uint8_t> raw;
    {
        auto s = Writer(file, 6, 30);
        for (uint32_t i = 0; i < 6; ++i) {
            if (i == 2 || i == 5) { // the last frame a placeholder: ix00 follows the hole
                EXPECT_EQ(s->AddPlaceholderFrame(), STREAM_READY);
                // A placeholder reads back as zero bytes, here 64 x 48 = 3072 of them, so the
                // reference video gets the same.
                raw.insert(raw.end(), 64 * 48, 0);
                continue;
            }
            std::vector<uint8_t> px;
            const auto bytes = BmpFile(64, 48, 8, 100 + i, &px);
            raw.insert(raw.end(), px.begin(), px.end());
            s->AddVideoFrame(Attach(std::make_shared<KX_BMP::KxBMP>(), bytes));
        }
        // All six places are taken, yet the stream does not count as complete while a placeholder
        // is unfilled. CloseStream still returns STREAM_CLOSED; only the note beside the file
        // tells the difference.
        EXPECT_EQ(s->IsStreamWriterComplete(), PLACEHOLDER_WAIT);
        EXPECT_EQ(s->CloseStream(), STREAM_CLOSED);
    }
    // Placeholders never filled: the file is whole, the note says it is not complete.
    EXPECT_TRUE(fs::exists(file.string() + ".incomplete.txt"));
    const QJsonObject w = Walk(file);
    // The 8-bit format chunk has 8232 bytes against 40 at 24 bits. These 8192 extra bytes move
    // movi from 284 to 8476.
    EXPECT_EQ(w["riffs"][0]["movi"].toInt(), 8476);
    EXPECT_EQ(w["strf"]["chunk"].toInt(), 8232);
    EXPECT_EQ(w["strf"]["clrused"].toInt(), 256);
    EXPECT_TRUE(w["strf"]["table_ok"].toBool());
    EXPECT_EQ(w["ix00"][0]["offset"].toDouble(), Ints(w["frame_offsets"])[5] + 64 * 48);
    EXPECT_EQ(Probe(file, "stream=codec_name,pix_fmt"), "codec_name=rawvideo\npix_fmt=pal8\n");
    WriteFile(dir / "src.raw", raw);
    // The AVI is decoded through its colour table and the raw file as plain gray, so equal sums
    // also show that entry n of the table is gray level n for the levels in use.
    EXPECT_EQ(FrameMd5("-i " + Quote(file)), FrameMd5("-f rawvideo -pix_fmt gray -s 64x48 -i " + Quote(dir / "src.raw")));
}

// A writer closed after 4 of the 10 frames it was made for (a cancelled save): the header counts the
// frames the file holds, the RIFF is whole with its indexes, and the note says the file is incomplete.
TEST(AviLayout, EndedEarlyHeaderCountsTheFramesHeld)
{
    Scratch dir("early");
    const auto file = dir / "early.avi";
    std::vector<uint8_t> raw;
    {
        auto s = Writer(file, 10);
        for (uint32_t i = 0; i < 4; ++i) {
            std::vector<uint8_t> px;
            const auto bytes = BmpFile(64, 48, 24, 40 + i, &px);
            raw.insert(raw.end(), px.begin(), px.end());
            // READY after each of the four frames, the last one too: COMPLETED would need all ten.
            EXPECT_EQ(s->AddVideoFrame(Attach(std::make_shared<KX_BMP::KxBMP>(), bytes)), STREAM_READY);
        }
        s->CloseStream();
    }
    EXPECT_TRUE(fs::exists(file.string() + ".incomplete.txt"));
    const QJsonObject w = Walk(file);
    ASSERT_EQ(w["riffs"].toArray().size(), 1);
    EXPECT_EQ(w["riffs"][0]["size"].toDouble(), w["length"].toDouble() - 8);
    EXPECT_EQ(w["frame_count"].toInt(), 4);
    EXPECT_EQ(w["avih"]["total"].toInt(), 4);
    EXPECT_EQ(w["dmlh"].toInt(), 4);
    EXPECT_EQ(w["strh"]["length"].toInt(), 4);
    EXPECT_EQ(w["super"].toArray().size(), 1);
    // The duration follows the corrected count, 4 / 25 = 0.16 s; the planned ten frames would give
    // 0.4 s.
    EXPECT_EQ(Probe(file, "stream=duration,nb_frames"), "duration=0.160000\nnb_frames=4\n");
    EXPECT_EQ(Shell("ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 " + Quote(file)),
        "4\n");
    WriteFile(dir / "src.raw", raw);
    EXPECT_EQ(FrameMd5("-i " + Quote(file)), FrameMd5("-f rawvideo -pix_fmt bgr24 -s 64x48 -i " + Quote(dir / "src.raw")));
}

// An MJPG stream ended early past its first RIFF. The frame header of each (small) JPEG claims
// 16384 x 8192, so that a RIFF plans two frames of their full size and a five-frame stream three
// RIFFs. Closed on the first RIFF's end, the AVIX begun for the third frame is cut off; closed after
// the third frame, that AVIX is ended with its index, and the super index counts the two RIFFs in
// use, not the three planned.
TEST(AviLayout, EndedEarlyPastTheFirstRiff)
{
    Scratch dir("early-riff");
    ASSERT_EQ(system((Tool() + " jpegs " + Quote(dir.path()) + " 3 16 16").c_str()), 0);
    std::vector<std::vector<uint8_t>> jpegs;
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> j = ReadFile(dir / ("f00" + std::to_string(i) + ".jpg"));
        // Starts behind the two-byte start marker and steps from segment to segment. A segment's
        // length is stored high byte first and counts its own two bytes but not the marker, hence
        // the 2 added at each step. The bound keeps the patched bytes up to sof + 8 inside the
        // file.
        size_t sof = 2;
        while (sof + 9 < j.size() && !(j[sof] == 0xFF && j[sof + 1] == 0xC0))
            sof += 2 + (size_t{j[sof + 2]} << 8 | j[sof + 3]);
        ASSERT_LT(sof + 9, j.size()) << "no SOF0";
        // One claimed frame is 16384 x 8192 x 3 = 402,653,184 bytes. Two stay under 1 GiB and
        // three pass it, which gives the two frames per RIFF. The five planned frames then need
        // three RIFFs, with 2, 2 and 1 frames.
        j[sof + 5] = 0x20; // height 8192
        j[sof + 6] = 0;
        j[sof + 7] = 0x40; // width 16384
        j[sof + 8] = 0;
        jpegs.push_back(j);
    }
    struct Row {
        uint32_t frames;
        int riffs;
    };
    // Two frames fill the first RIFF exactly; the third is the first one of the second RIFF.
    for (const Row row : { Row { 2, 1 }, Row { 3, 2 } }) {
        SCOPED_TRACE(row.frames);
        const auto file = dir / ("early" + std::to_string(row.frames) + ".avi");
        {
            auto s = Writer(file, 5);
            for (uint32_t i = 0; i < row.frames; ++i)
                EXPECT_EQ(s->AddVideoFrame(Jpeg(jpegs[i])), STREAM_READY) << i;
            s->CloseStream();
        }
        EXPECT_TRUE(fs::exists(file.string() + ".incomplete.txt"));
        const QJsonObject w = Walk(file);
        const QJsonArray riffs = w["riffs"].toArray();
        EXPECT_EQ(riffs.size(), row.riffs);
        // Leaves this row only, so the other one is still tested. The checks below read the last
        // RIFF and mean nothing when the number of RIFFs is wrong.
        if (riffs.size() != row.riffs)
            continue;
        EXPECT_EQ(riffs.last()["form"].toString(), row.riffs == 1 ? "AVI " : "AVIX");
        // The last RIFF has to end exactly where the file ends, so nothing of a RIFF that was
        // begun and dropped may remain behind it.
        EXPECT_EQ(riffs.last()["offset"].toDouble() + riffs.last()["size"].toDouble() + 8, w["length"].toDouble());
        EXPECT_EQ(w["super"].toArray().size(), row.riffs);
        EXPECT_EQ(w["frame_count"].toInt(), static_cast<int>(row.frames));
        EXPECT_EQ(w["avih"]["total"].toInt(), static_cast<int>(row.frames));
        EXPECT_EQ(w["dmlh"].toInt(), static_cast<int>(row.frames));
        EXPECT_EQ(w["strh"]["length"].toInt(), static_cast<int>(row.frames));
        const std::string count = std::to_string(row.frames) + "\n";
        EXPECT_EQ(Probe(file, "stream=width,height,nb_frames"), "width=16384\nheight=8192\nnb_frames=" + count);
        // Counts packets and not decoded frames, because the small JPEG data does not hold a
        // picture of the claimed size.
        EXPECT_EQ(Shell("ffprobe -v error -count_packets -show_entries stream=nb_read_packets -of csv=p=0 " + Quote(file)),
            count);
    }
}

// Covers the two ways a JPEG gets into the file: appended, where an odd length is padded to an
// even one, and written later into a place that was reserved for it.
TEST(AviLayout, MjpgOddAndEvenFramesWithEdit)
{
    Scratch dir("layoutjpg");
    ASSERT_EQ(system((Tool() + " jpegs " + Quote(dir.path()) + " 4 96 64").c_str()), 0);
    std::vector<std::vector<uint8_t>> jpegs;
    for (int i = 0; i < 4; ++i)
        jpegs.push_back(ReadFile(dir / ("f00" + std::to_string(i) + ".jpg")));
    // The checks below need an odd first JPEG, for the pad byte, and an even second one. The
    // asserts stop the test if the tool's pictures ever change in this respect.
    ASSERT_EQ(jpegs[0].size() % 2, 1u);
    ASSERT_EQ(jpegs[1].size() % 2, 0u);
    const auto file = dir / "mjpg.avi";
    {
        auto s = Writer(file, 4);
        EXPECT_EQ(s->AddVideoFrame(Jpeg(jpegs[0])), STREAM_READY);
        EXPECT_EQ(s->AddPlaceholderFrame(), STREAM_READY); // frame 1, filled after frame 2
        EXPECT_EQ(s->AddVideoFrame(Jpeg(jpegs[2])), STREAM_READY);
        EXPECT_EQ(s->EditVideoFrame(1, Jpeg(jpegs[1])), STREAM_READY);
        // COMPLETED is possible here because the placeholder was filled before the last frame
        // arrived; compare the gray test, where it stays READY.
        EXPECT_EQ(s->AddVideoFrame(Jpeg(jpegs[3])), STREAM_COMPLETED);
        EXPECT_EQ(s->CloseStream(), STREAM_CLOSED);
    }
    const QJsonObject w = Walk(file);
    const auto sizes = Ints(w["frame_sizes"]);
    // The index entry counts the pad byte as part of the frame, so a reader of this file gets the
    // JPEG with one zero behind it.
    EXPECT_EQ(sizes[0], static_cast<int>(jpegs[0].size() + 1));
    EXPECT_EQ(sizes[1], 96 * 64 * 3); // the place reserved for a full frame
    EXPECT_EQ(w["strh"]["handler"].toString(), "MJPG");
    const auto bytes = ReadFile(file);
    const auto offsets = Ints(w["frame_offsets"]);
    EXPECT_EQ(bytes[offsets[0] + jpegs[0].size()], 0); // pad byte
    EXPECT_TRUE(std::equal(jpegs[1].begin(), jpegs[1].end(), bytes.begin() + offsets[1]));
    // The rest of the reserved 96 x 64 x 3 = 18,432 bytes has to stay zero behind the shorter
    // JPEG.
    EXPECT_TRUE(std::all_of(bytes.begin() + offsets[1] + jpegs[1].size(), bytes.begin() + offsets[1] + sizes[1],
        [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(Probe(file, "stream=codec_name,width,height,nb_frames"),
        "codec_name=mjpeg\nwidth=96\nheight=64\nnb_frames=4\n");
    // Frame by frame, ffmpeg decodes what the JPEGs hold.
    const auto decoded = FrameMd5("-i " + Quote(file));
    // Four decoded pictures show that neither the pad byte nor the long zero tail disturbs the
    // decoder.
    ASSERT_EQ(decoded.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(FrameMd5("-i " + Quote(dir / ("f00" + std::to_string(i) + ".jpg"))).at(0), decoded[i]);
}

// Multi-RIFF files at no disk cost: one real 4096 x 4096 frame (P = 21), placeholders behind it.
class SparseAvi : public ::testing::TestWithParam<uint32_t> {};

// Only the first frame is written with data, which fixes the frame size. Everything behind it is
// placeholders, so files of gigabytes cost little disk space where the file system keeps holes.
TEST_P(SparseAvi, RiffsAndSuperIndex)
{
    Scratch dir("sparse");
    if (!KeepsHoles(dir.path()))
        GTEST_SKIP() << "the build tree's file system keeps no holes; sparse multi-RIFF files skipped";
    const uint32_t frames = GetParam();
    const auto file = dir / "sparse.avi";
    {
        auto s = Writer(file, frames);
        ASSERT_EQ(s->AddVideoFrame(Bmp(4096, 4096, 24, 1)), STREAM_READY);
        for (uint32_t i = 1; i < frames; ++i)
            ASSERT_EQ(s->AddPlaceholderFrame(), STREAM_READY) << i;
        // Placeholders count as added frames.
        EXPECT_EQ(s->GetLastFrameAdded(), frames);
        EXPECT_EQ(s->IsStreamWriterComplete(), PLACEHOLDER_WAIT);
        s->CloseStream();
    }
    const QJsonObject w = Walk(file);
    // One frame has 4096 x 4096 x 3 = 50,331,648 bytes: 21 of them make 1,056,964,608, just under
    // 1 GiB, and a 22nd would pass it.
    const uint32_t P = 21;
    // Rounded up: 42 frames give 2 RIFFs, 45 give 3 and 100 give 5.
    const uint32_t N = (frames + P - 1) / P;
    ASSERT_EQ(w["riffs"].toArray().size(), static_cast<int>(N));
    EXPECT_EQ(w["super"].toArray().size(), static_cast<int>(N));
    for (uint32_t i = 0; i < N; ++i) {
        EXPECT_EQ(w["riffs"][i]["form"].toString(), i == 0 ? "AVI " : "AVIX");
        // The entries of an ix00 are relative to its base, which is the movi list of the same
        // RIFF. The values are compared as doubles since they can pass the range of int.
        EXPECT_EQ(w["ix00"][i]["base"].toDouble(), w["riffs"][i]["movi"].toDouble());
        // The last RIFF holds what is left: 21 of 42 frames, 3 of 45, 16 of 100.
        EXPECT_EQ(w["super"][i]["dwDuration"].toInt(), static_cast<int>(std::min(P, frames - i * P)));
    }
    EXPECT_EQ(w["idx1"]["size"].toInt(), 16 * 21); // RIFF 0 only
    EXPECT_EQ(w["frame_count"].toInt(), static_cast<int>(frames));
    // 100 frames take about 5.03 GB, so that case also covers offsets that do not fit into 32
    // bits.
    EXPECT_GT(w["length"].toDouble(), frames >= 100 ? 4294967296.0 : 2.0e9);
    EXPECT_EQ(Probe(file, "stream=width,height,nb_frames"), "width=4096\nheight=4096\nnb_frames=" + std::to_string(frames) + "\n");

    // Read back: frame P comes from record 1, place 0; the last frame from the last record.
    auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
    ASSERT_TRUE(r && r->IsStreamReady());
    EXPECT_EQ(r->GetFrameCount(), frames);
    auto f0 = r->LoadVideoFrame(0);
    ASSERT_TRUE(f0 && f0->HasImageData());
    const auto src = BmpFile(4096, 4096, 24, 1);
    // Compares the pixel rows only; the first 54 bytes are the BMP headers.
    EXPECT_TRUE(std::equal(src.begin() + 54, src.end(), f0->GetImageData() + 54));
    auto fp = r->LoadVideoFrame(P);
    ASSERT_TRUE(fp && fp->HasImageData());
    // An unfilled place of an uncompressed file loads as a full picture of zeros with its BMP
    // header.
    EXPECT_EQ(fp->GetImageDataSize(), 54u + 4096u * 4096u * 3u);
    auto last = r->LoadVideoFrame(frames - 1);
    ASSERT_TRUE(last && last->HasImageData());
    EXPECT_EQ(r->CloseStream(), STREAM_CLOSED);
}

// 42 fills two RIFFs to the last place, 45 starts a short third one, and 100 takes the file past 4
// GiB.
INSTANTIATE_TEST_SUITE_P(Riffs, SparseAvi, ::testing::Values(42u, 45u, 100u));
