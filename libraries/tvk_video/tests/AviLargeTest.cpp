// An OpenDML MJPG file above 1 GiB made by ffmpeg (two RIFFs, frames of odd and even length read
// back byte for byte). Writes about 1.2 GB into the build tree's temporary folder; skipped when
// less than 3 GiB is free there.

#include "AviTestSupport.h"

#include "SyntheticScene.h"
#include "kx_video.h"

using namespace avi_test;
using namespace TVK_VIDEO;

namespace {

class LargeAvi : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(SELVANE_AVI_TMP);
        if (fs::space(SELVANE_AVI_TMP).available < (3ull << 30))
            GTEST_SKIP() << "less than 3 GiB free in " << SELVANE_AVI_TMP << "; the 1.2 GB ffmpeg file is skipped";
        dir = std::make_unique<Scratch>("large");
    }
    // The scratch folder and everything in it go, also when the test failed.
    void TearDown() override { dir.reset(); }

    std::unique_ptr<Scratch> dir;
};

} // namespace

TEST_F(LargeAvi, FfmpegOpenDmlMjpgAboveOneGiB)
{
    const uint32_t big = 32u << 20;
    std::vector<std::vector<uint8_t>> jpegs;
    for (uint32_t k = 0; k < 2; ++k) {
        const QByteArray j = emu::SyntheticScene(320, 240, 5).jpeg(k, 80, big + k); // even, then odd
        ASSERT_EQ(static_cast<uint32_t>(j.size()), big + k);
        jpegs.emplace_back(j.begin(), j.end());
        WriteFile(*dir / ("src" + std::to_string(k) + ".jpg"), jpegs.back());
    }
    for (int i = 0; i < 34; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "big%02d.jpg", i);
        fs::create_symlink(*dir / ("src" + std::to_string(i % 2) + ".jpg"), *dir / name);
    }
    const auto file = *dir / "big.avi";
    ASSERT_EQ(system(("ffmpeg -v error -y -i " + Quote(*dir / "big%02d.jpg") + " -c:v copy " + Quote(file)).c_str()),
        0);
    const QJsonObject w = Walk(file);
    ASSERT_EQ(w["riffs"].toArray().size(), 2);
    EXPECT_EQ(w["super"][1]["dwDuration"].toInt(), 2);

    auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
    ASSERT_TRUE(r && r->IsStreamReady());
    ASSERT_EQ(r->GetFrameCount(), 34u);
    for (uint32_t i = 0; i < 34; ++i) {
        auto f = r->LoadVideoFrame(i);
        ASSERT_TRUE(f && f->HasImageData()) << i;
        const auto& want = jpegs[i % 2];
        ASSERT_GE(f->GetImageDataSize(), want.size()) << i;
        ASSERT_LE(f->GetImageDataSize(), want.size() + 1) << i;
        ASSERT_TRUE(std::equal(want.begin(), want.end(), f->GetImageData())) << i;
    }
    EXPECT_EQ(r->CloseStream(), STREAM_CLOSED);
}
