// The AVI reader: round trips of the writer's files, files by ffmpeg, and hostile files (a table
// of crafted faults and a seeded mutation run), each ending READY with its frames inside the
// file, or not READY with a line.

#include "AddressSpaceCeiling.h"
#include "AviTestSupport.h"
#include "VideoTestSupport.h"

#include "kx_video.h"

#include <QImage>

#include <new>

using namespace avi_test;
using namespace TVK_VIDEO;
using tvk_video_test::LogLines;

namespace {

// What WriteDib put into a file, one entry per frame, so that a test can compare the frames it
// reads back.
struct Source {
    std::vector<std::vector<uint8_t>> pixels; // top-down, unpadded; empty for a placeholder
};

// Writes w x h frames at bits; the frames listed in holes are placeholders.
Source WriteDib(const fs::path& file, uint32_t w, uint32_t h, uint32_t bits, uint32_t frames,
    const std::vector<uint32_t>& holes)
{
    Source src;
    auto s = KxVideo::CreateAVIVideoStreamWriter(file.string(), 25, w, h, frames);
    for (uint32_t i = 0; i < frames; ++i) {
        // Made anew for each frame, so it stays empty for a placeholder; ExpectPixels takes an
        // empty list to mean black.
        std::vector<uint8_t> px;
        if (std::find(holes.begin(), holes.end(), i) != holes.end()) {
            s->AddPlaceholderFrame();
        } else {
            s->AddVideoFrame(Attach(std::make_shared<KX_BMP::KxBMP>(), BmpFile(w, h, bits, i, &px)));
        }
        src.pixels.push_back(px);
    }
    // Closed before the function returns, because the callers open the file at once.
    s->CloseStream();
    return src;
}

// Decodes the image with Qt instead of looking at its bytes, so that headers, colour table, row
// order and row padding are all judged by an independent reader. The asserts leave only this
// helper; the calling test goes on.
void ExpectPixels(const KxImage& image, uint32_t w, uint32_t h, uint32_t bits, const std::vector<uint8_t>& px)
{
    QImage q;
    ASSERT_TRUE(q.loadFromData(image.GetImageData(), static_cast<int>(image.GetImageDataSize())));
    ASSERT_EQ(q.width(), static_cast<int>(w));
    ASSERT_EQ(q.height(), static_cast<int>(h));
    const uint32_t bpp = bits / 8;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const QRgb p = q.pixel(static_cast<int>(x), static_cast<int>(y));
            // Byte offset of the pixel in the unpadded top-down source. With w = 20 at 24 bits,
            // the pixel x = 3, y = 1 is at (20 + 3) x 3 = 69.
            const size_t o = (static_cast<size_t>(y) * w + x) * bpp;
            const int b = px.empty() ? 0 : px[o];
            // The source has blue, green, red at 24 bits. At 8 bits the one byte is a gray level
            // and is expected in all three colours.
            const int g = px.empty() ? 0 : px[o + (bpp == 3 ? 1 : 0)];
            const int r = px.empty() ? 0 : px[o + (bpp == 3 ? 2 : 0)];
            ASSERT_EQ(qBlue(p), b) << x << "," << y;
            ASSERT_EQ(qGreen(p), g);
            ASSERT_EQ(qRed(p), r);
        }
    }
}

} // namespace

// Writes four frames with a placeholder at index 2, reads them back in both depths, then tries
// what a reader must survive or refuse: an index past the end and a second PrepareForReading.
TEST(AviReader, DibRoundTrips)
{
    Scratch dir("roundtrip");
    for (const uint32_t bits : {8u, 24u}) {
        const auto file = dir / ("dib" + std::to_string(bits) + ".avi");
        const uint32_t w = 20, h = 10; // rows padded at 24 bits
        const Source src = WriteDib(file, w, h, bits, 4, {2});
        auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
        ASSERT_TRUE(r && r->IsStreamReady());
        EXPECT_EQ(r->GetFrameCount(), 4u);
        EXPECT_EQ(r->GetFrameRate(), 25u);
        EXPECT_EQ(r->GetFileName(), file.string());
        for (uint32_t i = 0; i < 4; ++i) {
            auto f = r->LoadVideoFrame(i);
            ASSERT_TRUE(f && f->HasImageData()) << i;
            // The loaded frame is a whole BMP file: 14 bytes of file header and the format data,
            // 40 bytes at 24 bits and 8232 with the colour table at 8 bits.
            const uint32_t header = bits == 8 ? 8246 : 54;
            // A row is rounded up to a multiple of four: 60 bytes at 24 bits and 20 at 8 bits. The
            // whole images therefore have 54 + 600 = 654 and 8246 + 200 = 8446 bytes.
            const uint32_t row = (w * bits / 8 + 3) / 4 * 4;
            EXPECT_EQ(f->GetImageDataSize(), header + row * h);
            // Byte 10 of a BMP file holds the offset of the pixel data, which has to match the
            // header size.
            EXPECT_EQ(tvk_video_test::Le32(std::vector<uint8_t>(f->GetImageData(), f->GetImageData() + 14), 10),
                header);
            ExpectPixels(*f, w, h, bits, src.pixels[i]);
        }
        // Past the last frame: no data, and the reader goes on.
        LogLines log;
        auto past = r->LoadVideoFrame(4);
        // A frame that cannot be found comes back as an image without data, not as null; callers
        // must ask HasImageData().
        ASSERT_TRUE(past);
        EXPECT_FALSE(past->HasImageData());
        EXPECT_TRUE(log.has("Unable to locate frameOffset for frame[4]."));
        EXPECT_TRUE(r->IsStreamReady());
        EXPECT_TRUE(r->LoadVideoFrame(0)->HasImageData());
        // A stream that is already open refuses to be prepared again and can still be closed
        // normally.
        EXPECT_EQ(r->PrepareForReading(file.string()), REQUEST_DENIED);
        EXPECT_EQ(r->CloseStream(), STREAM_CLOSED);
    }
}

// An unfilled place in an MJPG file is all zeros, which is no JPEG. Unlike the black picture of a
// DIB file it must load as an image without data, and the frames behind it must stay readable.
TEST(AviReader, MjpgPlaceholderDoesNotBlockTheRest)
{
    Scratch dir("rmjpg");
    ASSERT_EQ(system((Tool() + " jpegs " + Quote(dir.path()) + " 4 48 32").c_str()), 0);
    std::vector<std::vector<uint8_t>> jpegs;
    for (int i = 0; i < 4; ++i)
        jpegs.push_back(ReadFile(dir / ("f00" + std::to_string(i) + ".jpg")));
    const auto file = dir / "m.avi";
    {
        auto s = KxVideo::CreateAVIVideoStreamWriter(file.string(), 30, 0, 0, 4);
        s->AddVideoFrame(Jpeg(jpegs[0]));
        s->AddPlaceholderFrame(); // never edited
        s->AddPlaceholderFrame();
        s->EditVideoFrame(2, Jpeg(jpegs[2]));
        s->AddVideoFrame(Jpeg(jpegs[3]));
        s->CloseStream();
    }
    auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
    ASSERT_TRUE(r && r->IsStreamReady());
    auto f0 = r->LoadVideoFrame(0);
    ASSERT_TRUE(f0->HasImageData());
    // Rounds up to an even size, since the writer counts the pad byte: 615 and 616 both give 616.
    EXPECT_EQ(f0->GetImageDataSize(), (jpegs[0].size() + 1) & ~size_t{1});
    EXPECT_TRUE(std::equal(jpegs[0].begin(), jpegs[0].end(), f0->GetImageData()));
    LogLines log;
    auto hole = r->LoadVideoFrame(1);
    ASSERT_TRUE(hole);
    EXPECT_FALSE(hole->HasImageData());
    EXPECT_TRUE(log.has("Unable to attach imageDataPkg for frame[1]."));
    // One frame without data must not put the whole stream into an error state.
    EXPECT_TRUE(r->IsStreamReady());
    auto f2 = r->LoadVideoFrame(2); // an edited place: the JPEG, then zeros to the reserved size
    ASSERT_TRUE(f2->HasImageData());
    EXPECT_EQ(f2->GetImageDataSize(), 48u * 32u * 3u);
    EXPECT_TRUE(std::equal(jpegs[2].begin(), jpegs[2].end(), f2->GetImageData()));
    QImage q;
    // The zeros behind the JPEG data must not keep a decoder from reading the picture.
    EXPECT_TRUE(q.loadFromData(f2->GetImageData(), static_cast<int>(f2->GetImageDataSize())));
    auto f3 = r->LoadVideoFrame(3);
    ASSERT_TRUE(f3->HasImageData());
    EXPECT_TRUE(std::equal(jpegs[3].begin(), jpegs[3].end(), f3->GetImageData()));
    r->CloseStream();
}

// Three files the reader has to refuse. Each time a stream object still comes back, not READY, and
// the log names the cause.
TEST(AviReader, FilesOfFfmpegAndOthers)
{
    Scratch dir("foreign");
    const auto small = dir / "small.avi";
    // Three small frames from ffmpeg: a file this short comes without the OpenDML index, and the
    // reader does not fall back to the old index.
    ASSERT_EQ(system(("ffmpeg -v error -f lavfi -i testsrc=size=32x24:rate=25 -frames:v 3 -c:v mjpeg -y " + Quote(small))
                         .c_str()),
        0);
    {
        LogLines log;
        auto r = KxVideo::CreateAVIVideoStreamReader(small.string());
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->IsStreamReady());
        // A refused file leaves no name in the stream.
        EXPECT_EQ(r->GetFileName(), "");
        EXPECT_TRUE(log.has("AVI 1.0 index in use!"));
        EXPECT_TRUE(log.has("Missing avi_indx."));
        EXPECT_TRUE(log.has("STREAM READ REQUEST FAILED"));
    }
    {
        LogLines log;
        auto r = KxVideo::CreateAVIVideoStreamReader((dir / "none.avi").string());
        ASSERT_TRUE(r);
        EXPECT_TRUE(log.has("fstream.is_open() failed for"));
        EXPECT_TRUE(log.has("FILE NOT FOUND"));
    }
    {
        // Long enough to read a header from, but its first four bytes are not RIFF.
        WriteFile(dir / "text.avi", std::vector<uint8_t>(100, 'x'));
        LogLines log;
        auto r = KxVideo::CreateAVIVideoStreamReader((dir / "text.avi").string());
        EXPECT_TRUE(log.has("First header missing RIFF tag, is this an AVI file?"));
        EXPECT_FALSE(r->IsStreamReady());
    }
}

// Multi-RIFF files of an independent Python writer with a chosen number of frames per RIFF.
TEST(AviReader, PythonMultiRiffFiles)
{
    Scratch dir("pyriff");
    // With 11 frames in all, 1 gives eleven RIFFs, 4 gives RIFFs of 4, 4 and 3 frames, 7 gives 7
    // and 4, and 11 a single one. This covers full and short last RIFFs.
    for (const uint32_t P : {1u, 4u, 7u, 11u}) {
        const auto file = dir / ("p" + std::to_string(P) + ".avi");
        ASSERT_EQ(system((Tool() + " multiriff " + Quote(file) + " " + std::to_string(P) + " 11").c_str()), 0);
        auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
        ASSERT_TRUE(r && r->IsStreamReady()) << P;
        ASSERT_EQ(r->GetFrameCount(), 11u);
        for (uint32_t i = 0; i < 11; ++i) {
            std::vector<uint8_t> want
                = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00};
            // Frame i has 15 + (i + 5) + 2 bytes, from 22 for frame 0 to 32 for frame 10. Length
            // and fill byte both depend on i, so a mixed-up frame cannot compare equal.
            want.insert(want.end(), i + 5, static_cast<uint8_t>(i));
            want.push_back(0xFF);
            want.push_back(0xD9);
            auto f = r->LoadVideoFrame(i);
            ASSERT_TRUE(f && f->HasImageData()) << P << " " << i;
            // The size must match exactly, for odd lengths too: frame 1 has 23 bytes and comes
            // back without a pad byte, because here the index gives the bare length.
            EXPECT_EQ(std::vector<uint8_t>(f->GetImageData(), f->GetImageData() + f->GetImageDataSize()), want)
                << P << " " << i;
        }
        EXPECT_FALSE(r->LoadVideoFrame(11)->HasImageData());
        EXPECT_TRUE(r->IsStreamReady());
        r->CloseStream();
    }
    // Compares addresses: the facade must hand out the stream class's own string and not a copy.
    EXPECT_EQ(&KxVideo::GetIncompleteFileSuffix(), &KxVideoStream::GetIncompleteFileSuffix());
}

// ---------------------------------------------------------------------------------------------
// Hostile files

namespace {

// Builds file bytes piece by piece. Numbers go in low byte first, as RIFF wants them, whatever the
// byte order of the machine. Each call returns the object, so that a record can be written as one
// chain.
struct AviBytes {
    std::vector<uint8_t> b;
    AviBytes& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    AviBytes& u16(uint16_t v)
    {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    // Copies exactly four characters, so s must have at least four; shorter codes are filled up
    // with blanks, as in "AVI ".
    AviBytes& fcc(const char* s)
    {
        b.insert(b.end(), s, s + 4);
        return *this;
    }
    AviBytes& add(const std::vector<uint8_t>& v)
    {
        b.insert(b.end(), v.begin(), v.end());
        return *this;
    }
};

// The size field holds the bare data length and not the pad byte. 27 bytes of data give a size of
// 27 and a chunk of 8 + 27 + 1 = 36 bytes. With pad false the next chunk starts at an odd
// distance.
std::vector<uint8_t> Chunk(const char* fcc, const std::vector<uint8_t>& data, bool pad = true)
{
    AviBytes c;
    c.fcc(fcc).u32(static_cast<uint32_t>(data.size())).add(data);
    if (pad && data.size() % 2 == 1)
        c.b.push_back(0);
    return c.b;
}

// The children must be whole chunks already. The size counts the four type characters and the
// children but not the 8 bytes in front, so an empty list has size 4.
std::vector<uint8_t> List(const char* type, const std::vector<std::vector<uint8_t>>& children)
{
    AviBytes body;
    body.fcc(type);
    for (const auto& c : children)
        body.add(c);
    AviBytes l;
    l.fcc("LIST").u32(static_cast<uint32_t>(body.b.size())).add(body.b);
    return l.b;
}

// A crafted one-RIFF MJPG file, frames of odd and even length.
struct Crafted {
    const char* handler = "MJPG";
    std::vector<std::vector<uint8_t>> frames;
    uint32_t superEntries = 1; // entries naming the one ix00
    // Frame count claimed by each super index entry; 0 keeps the true number of frames.
    uint32_t durationOverride = 0;
    uint32_t extraIndx = 0;    // further indx chunks in strl
    // Adds an audio stream list behind the video one.
    bool audioAfter = false;
    // False leaves out the pad byte after chunks of odd length.
    bool padOdd = true;
    // Puts an empty JUNK chunk in front of the first frame.
    bool zeroChunk = false;
};

// Lays the file out in two passes. The header must name the place of ix00, which depends on the
// header's own length. That length does not depend on the values in it, so a header with zeros is
// built first just to be measured.
std::vector<uint8_t> Build(const Crafted& c)
{
    std::vector<uint8_t> strh(56, 0);
    std::memcpy(strh.data(), "vids", 4);
    std::memcpy(strh.data() + 4, c.handler, 4);
    // Scale 1 at byte 20 and rate 25 at byte 24 give 25 frames per second. Byte 32 starts the
    // frame count; only its low byte is set, so c.frames must stay below 256.
    strh[20] = 1;
    strh[24] = 25;
    strh[32] = static_cast<uint8_t>(c.frames.size());
    std::vector<uint8_t> strf(40, 0);
    // The 40-byte bitmap header: its own size, 16 x 16 pixels, one plane, 24 bits, then the codec.
    // The size agrees with the frame header in SmallJpeg.
    strf[0] = 40;
    strf[4] = 16;
    strf[8] = 16;
    strf[12] = 1;
    strf[14] = 24;
    std::memcpy(strf.data() + 16, "MJPG", 4);
    const uint32_t N = c.superEntries;
    // The super index: 4 longs per entry, N entries, the chunk name, then N equal entries that all
    // name the one ix00. Its length grows with N, which the measuring pass takes into account.
    auto indx = [&](uint64_t ixOffset, uint32_t ixSize, uint32_t duration) {
        AviBytes d;
        d.u16(4).u16(0).u32(N).fcc("00dc").u32(0).u32(0).u32(0);
        for (uint32_t i = 0; i < N; ++i)
            d.u32(static_cast<uint32_t>(ixOffset)).u32(static_cast<uint32_t>(ixOffset >> 32)).u32(ixSize).u32(duration);
        return Chunk("indx", d.b);
    };
    auto header = [&](uint64_t ixOffset, uint32_t ixSize, uint32_t duration) {
        std::vector<std::vector<uint8_t>> strl = {Chunk("strh", strh), Chunk("strf", strf)};
        for (uint32_t i = 0; i < c.extraIndx; ++i)
            strl.push_back(indx(ixOffset, ixSize, duration));
        strl.push_back(indx(ixOffset, ixSize, duration));
        std::vector<std::vector<uint8_t>> hdrl = {Chunk("avih", std::vector<uint8_t>(56, 0)), List("strl", strl)};
        if (c.audioAfter) {
            std::vector<uint8_t> ah(56, 0);
            std::memcpy(ah.data(), "auds", 4);
            hdrl.push_back(List("strl", {Chunk("strh", ah), Chunk("strf", std::vector<uint8_t>(18, 0))}));
        }
        return List("hdrl", hdrl);
    };
    const uint32_t E = static_cast<uint32_t>(c.frames.size());
    const uint32_t duration = c.durationOverride != 0 ? c.durationOverride : E;
    // Offset of the movi LIST header: 12 bytes for RIFF, size and form type, then the header list.
    const size_t moviStart = 12 + header(0, 0, 0).size();
    AviBytes movi;
    movi.fcc("movi");
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    if (c.zeroChunk)
        movi.add(Chunk("JUNK", {}));
    for (const auto& f : c.frames) {
        // Offset of the frame's data counted from the movi LIST header: 8 for the list's tag and
        // size, what movi holds so far, and 8 for the chunk header. The first frame is at 8 + 4 +
        // 8 = 20, or at 28 behind the empty chunk. It must be noted before the chunk is added.
        entries.emplace_back(static_cast<uint32_t>(8 + movi.b.size() + 8), static_cast<uint32_t>(f.size()));
        movi.add(Chunk("00dc", f, c.padOdd));
    }
    // Absolute offset of the ix00 chunk header, which comes right behind the last frame.
    const uint64_t ixOffset = moviStart + 8 + movi.b.size();
    AviBytes ix;
    // Two longs per entry, sub-type 0 and type 1 for an index of chunks. The base is the movi LIST
    // header, which the offsets in entries are counted from.
    ix.u16(2).b.push_back(0);
    ix.b.push_back(1);
    ix.u32(E).fcc("00dc").u32(static_cast<uint32_t>(moviStart)).u32(0).u32(0);
    for (auto [o, s] : entries)
        ix.u32(o).u32(s);
    movi.add(Chunk("ix00", ix.b));
    AviBytes body;
    // Second pass, now with the true values. The size of ix00 includes its chunk header: 8 + 24 +
    // 8 x 3 = 56 for three frames.
    body.fcc("AVI ").add(header(ixOffset, 32 + 8 * E, duration));
    AviBytes l;
    l.fcc("LIST").u32(static_cast<uint32_t>(movi.b.size())).add(movi.b);
    body.add(l.b);
    AviBytes riff;
    riff.fcc("RIFF").u32(static_cast<uint32_t>(body.b.size())).add(body.b);
    return riff.b;
}

// A start marker, a frame header for 16 x 16 pixels in one component, filler and an end marker: 17
// + extra bytes. It has no scan data, so tests may check that it loads but not decode it.
std::vector<uint8_t> SmallJpeg(uint8_t fill, size_t extra)
{
    std::vector<uint8_t> j
        = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00};
    j.insert(j.end(), extra, fill);
    j.push_back(0xFF);
    j.push_back(0xD9);
    return j;
}

// Opens the bytes as a file: READY with frames inside the file, or not READY with a line.
// Returns whether the reader came up READY.
bool Judge(const fs::path& file, const std::vector<uint8_t>& bytes, const std::string& what)
{
    WriteFile(file, bytes);
    LogLines log;
    bool ready = false;
    {
        auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
        if (!r) {
            ADD_FAILURE() << what << ": no reader";
            return false;
        }
        ready = r->IsStreamReady();
        if (ready) {
            // Reads one frame past the end on purpose. The cap of 40 keeps a forged huge frame
            // count from making the run endless.
            const uint32_t n = std::min<uint32_t>(r->GetFrameCount(), 40) + 1;
            for (uint32_t i = 0; i < n; ++i) {
                auto f = r->LoadVideoFrame(i);
                // A frame can be no larger than the file plus the header put in front of it, at
                // most 8246 bytes for an 8-bit picture. Anything above that was not taken from the
                // file.
                if (f && f->GetImageDataSize() > bytes.size() + 8246)
                    ADD_FAILURE() << what << ": frame " << i << " of " << f->GetImageDataSize() << " bytes";
            }
        }
        r->CloseStream();
    }
    // Asked after the reader is gone. A refusal is fine, but it has to leave its line in the log.
    if (!ready && !log.has("FAILED and Stream Status on next line."))
        ADD_FAILURE() << what << ": refused without a line";
    return ready;
}

} // namespace

TEST(AviHostile, CraftedTable)
{
    Scratch dir("hostile");
    const auto file = dir / "h.avi";
    Crafted base;
    // Lengths of 27, 28 and 29 bytes, so odd and even chunks alternate.
    base.frames = {SmallJpeg(1, 10), SmallJpeg(2, 11), SmallJpeg(3, 12)};
    // The unchanged file must be accepted, or the refusals below would prove nothing about the one
    // thing each case changes.
    EXPECT_TRUE(Judge(file, Build(base), "base"));
    {
        auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
        ASSERT_TRUE(r->IsStreamReady()); // odd chunks with their pad bytes
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(r->LoadVideoFrame(i)->HasImageData()) << i;
    }
    struct Case {
        const char* what;
        Crafted c;
        bool ready;
    };
    std::vector<Case> cases;
    // Starts from the base each time and applies one change, so the cases do not affect each
    // other.
    auto with = [&](const char* what, auto change, bool ready) {
        Crafted c = base;
        change(c);
        cases.push_back({what, c, ready});
    };
    // Copies and offset records of one open stay within the file's length.
    with("1000 entries naming one ix00", [](Crafted& c) { c.superEntries = 1000; }, false);
    // Repeating an index is not refused as such. Three copies of the 56-byte ix00 come to 168
    // bytes, less than the file has; a thousand come to 56,000, more than this file holds even
    // with its longer super index.
    with("3 entries naming one ix00", [](Crafted& c) { c.superEntries = 3; }, true);
    with("many indx chunks", [](Crafted& c) { c.extraIndx = 500; }, false);
    with("2 indx chunks", [](Crafted& c) { c.extraIndx = 1; }, true);
    // Two entries of 2^31 frames add up to exactly 2^32, which would wrap to 0 in a 32-bit sum.
    with("durations past 2^32", [](Crafted& c) { c.superEntries = 2, c.durationOverride = 0x80000000u; }, false);
    // Claims four frames where ix00 has three entries; the file still opens.
    with("duration above entries", [](Crafted& c) { c.durationOverride = 4; }, true);
    with("odd chunks without pad", [](Crafted& c) { c.padOdd = false; }, false);
    with("audio after video", [](Crafted& c) { c.audioAfter = true; }, false);
    with("lower-case mjpg", [](Crafted& c) { c.handler = "mjpg"; }, false);
    with("zero-size chunk", [](Crafted& c) { c.zeroChunk = true; }, false);
    for (const auto& c : cases)
        EXPECT_EQ(Judge(file, Build(c.c), c.what), c.ready) << c.what;

    {   // entries naming one ix00 load; every frame they name is in the file
        Crafted c = base;
        c.superEntries = 3;
        WriteFile(file, Build(c));
        auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
        ASSERT_TRUE(r->IsStreamReady());
        EXPECT_TRUE(r->LoadVideoFrame(2)->HasImageData());
    }
    {   // 10,000 nested LISTs
        AviBytes b;
        // The sizes are all consistent: every LIST takes 12 bytes, and list i holds its type and
        // the 9999 - i lists inside it, down to 4 for the innermost. Only the depth is unusual,
        // and a reader that calls itself for each level would go 10,000 calls deep.
        b.fcc("RIFF").u32(4 + 10000 * 12).fcc("AVI ");
        for (uint32_t i = 0; i < 10000; ++i)
            b.fcc("LIST").u32(4 + (9999 - i) * 12).fcc("hdrl");
        EXPECT_FALSE(Judge(file, b.b, "nested lists"));
    }
    {   // the invalid handler names its four bytes and INVALID_CODEC
        Crafted c = base;
        c.handler = "mjpg";
        WriteFile(file, Build(c));
        LogLines log;
        auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
        EXPECT_TRUE(log.has("Invalid Codec specified in avi_strh->fcc_handler[mjpg]."));
        EXPECT_TRUE(log.has("CODEC TYPE UNKNOWN"));
    }
}

// A small DIB file whose strf claims frames of gigabytes (34640 x 34640 at 24 bits: 3.6 GB) over
// frames of 96 bytes: each frame loads as its few bytes, and asking for its rows refuses it with a
// line before anything of the claimed size is allocated (the address-space ceiling turns such an
// allocation into a failure at once).
TEST(AviHostile, ClaimedFrameSizeIsCheckedBeforeAllocation)
{
    Scratch dir("claimed");
    const auto file = dir / "claimed.avi";
    WriteDib(file, 8, 4, 24, 3, {});
    auto bytes = ReadFile(file);
    const auto strf = std::search(bytes.begin(), bytes.end(), std::begin("strf"), std::end("strf") - 1);
    ASSERT_NE(strf, bytes.end());
    // Steps over the tag and the size field to the format data, where width is at byte 4 and
    // height at byte 8.
    const size_t at = static_cast<size_t>(strf - bytes.begin()) + 8;
    for (const size_t field : {at + 4, at + 8}) {
        // A row has 34640 x 3 = 103,920 bytes and the picture 3,599,788,800. That is still below
        // 2^32, so the claim does not wrap to a small number and has to be refused for what it is.
        const uint32_t side = 34640;
        std::memcpy(bytes.data() + field, &side, 4);
    }
    WriteFile(file, bytes);
    ASSERT_LT(bytes.size(), 1024u);

    auto reader = KxVideo::CreateAVIVideoStreamReader(file.string());
    ASSERT_TRUE(reader && reader->IsStreamReady());
    for (uint32_t i = 0; i < 3; ++i) {
        // Loads the frame anew for each row order, so that the second request does not find
        // anything left by the first.
        for (const FRAME_ORIENTATION orientation : {TOP_DOWN, BOTTOM_UP}) {
            auto image = reader->LoadVideoFrame(i);
            ASSERT_TRUE(image && image->HasImageData()) << i;
            // The frame itself is 54 + 96 = 150 bytes; the claimed size must not show here.
            EXPECT_LT(image->GetImageDataSize(), 2048u);
            const uint8_t* rows = nullptr;
            uint32_t size = 0;
            bool capped = false;
            bool allocated = false;
            LogLines log;  // also takes gtest's own lines until text(): checks come after it
            {
                const selvane_test::AddressSpaceCeiling ceiling;
                capped = ceiling.active();
                try {
                    rows = image->GetAttachedFrameData(size, orientation);
                } catch (const std::bad_alloc&) {
                    allocated = true;
                }
            }
            // Read before the first check, so that a line printed by gtest cannot pass for the
            // reader's refusal.
            const bool logged = !log.text().empty();
            // Without the ceiling in force the allocation could simply succeed, and the test would
            // show nothing.
            ASSERT_TRUE(capped);
            EXPECT_FALSE(allocated) << "frame " << i << ": allocated the claimed frame";
            EXPECT_EQ(rows, nullptr) << i;
            EXPECT_TRUE(logged) << "frame " << i << ": refused without a line";
        }
    }
}

// Every truncation and every size or count field of writer files set to the values that break
// readers; then a seeded mutation run.
TEST(AviHostile, TruncationsFieldsAndMutations)
{
    Scratch dir("mutate");
    const auto file = dir / "m.avi";
    // One file with a placeholder and colour table and one plain file, so that the mutations reach
    // both header forms.
    WriteDib(dir / "dib8.avi", 8, 4, 8, 3, {1});
    WriteDib(dir / "dib24.avi", 8, 4, 24, 3, {});
    const auto dib8 = ReadFile(dir / "dib8.avi");
    const auto dib24 = ReadFile(dir / "dib24.avi");
    // Every length from 0 up to one byte short of the whole. The outcome is left open; Judge only
    // demands frames of a possible size or a logged refusal.
    for (size_t len = 0; len < dib24.size(); ++len)
        Judge(file, std::vector<uint8_t>(dib24.begin(), dib24.begin() + len), "truncated " + std::to_string(len));

    // Offsets of dib24 (T = 0, N = 1): sizes and counts of every record.
    const size_t ix = dib24.size() - 8 - 48 - 32 - 24;
    // The file ends with idx1, 8 + 3 x 16 = 56 bytes, and in front of it ix00, 32 + 3 x 8 = 56, so
    // ix is 112 bytes before the end. ix + 4 is then the size of ix00, ix + 12 its entry count, ix
    // + 32 and ix + 36 its first entry, and the last offset in the list is the size of idx1.
    const std::vector<size_t> fields = {4, 16, 28, 48, 92, 104, 108, 116, 128, 164, 192, 216, 240, 248, 268, 276,
        280, 288, ix + 4, ix + 12, ix + 20, ix + 32, ix + 36, ix + 52, dib24.size() - 52};
    for (const size_t o : fields) {
        const uint32_t v = tvk_video_test::Le32(dib24, o);
        // Small values, the neighbours of the true value, the file's length and the largest
        // number. For a field that holds 0, v - 1 wraps to the largest number as well.
        for (const uint32_t x : {0u, 1u, 31u, 32u, v - 1, v + 1, static_cast<uint32_t>(dib24.size()), 0xFFFFFFFFu}) {
            auto b = dib24;
            std::memcpy(b.data() + o, &x, 4);
            Judge(file, b, "field " + std::to_string(o) + " = " + std::to_string(x));
        }
    }
    // A fixed seed gives the same mutations in every run, so the number in a failure message is
    // enough to find the case again.
    std::mt19937 rng(19);
    for (int i = 0; i < 3000; ++i) {
        auto b = i % 2 ? dib8 : dib24;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // Leaves room for a four-byte write. The subtraction cannot wrap: dib24 has 720 bytes,
            // and three edits cut off at most 3 x 63 = 189.
            const size_t o = rng() % (b.size() - 4);
            switch (rng() % 3) {
            case 0:
                b[o] = static_cast<uint8_t>(rng());
                break;
            case 1: {
                // Half of the values come from the whole range, the other half are below 64, where
                // they look like believable counts and sizes.
                const uint32_t v = rng() % 2 ? rng() : rng() % 64;
                // Rounded down to a multiple of four, so that the value replaces a whole aligned
                // field and not parts of two.
                std::memcpy(b.data() + (o & ~size_t{3}), &v, 4);
                break;
            }
            default:
                // Cuts 0 to 63 bytes off the end, where the indexes are.
                b.resize(b.size() - rng() % 64);
                break;
            }
        }
        Judge(file, b, "mutation " + std::to_string(i));
    }
}
