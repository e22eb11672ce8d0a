// media-info over a good image and over every hostile image that the analysis or open refuses.
#include "MediaImages.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#ifndef SELVANE_MEDIA_INFO_BOUND_MS
// A bound against runaway work on a hostile image, not a speed figure: a loaded machine or a
// sanitized build takes a few seconds to start a Qt program.
#define SELVANE_MEDIA_INFO_BOUND_MS 10000
#endif

namespace {

struct ToolRun {
    int code = -1;
    QString out, err;
    qint64 ms = 0;
};

ToolRun mediaInfo(const std::string& image)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(SELVANE_MEDIA_INFO), { QString::fromStdString(image) });
    EXPECT_TRUE(process.waitForFinished(10000));
    ToolRun run;
    run.ms = timer.elapsed();
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(MediaInfo, PrintsTheMedium)
{
    const ToolRun run = mediaInfo(media_test::imagePath("complete"));
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Label: SELVANE-CAM"));
    EXPECT_TRUE(run.out.contains("Partition 0: PART at LBA 1"));
    EXPECT_TRUE(run.out.contains("CAPT state 3, frames 60 of 100, start 0, trigger 30, time 2023-11-14 22:13:21.000005000 UTC, "
                                 "CT 600 bytes, GT 600 bytes"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Partition 2: AVAL"));
    EXPECT_TRUE(run.out.contains("Make: Tervik\nModel: Tolvar T4\nSerial: SN00004660\n")) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(MediaInfo, OneErrorForEachRefusedImage)
{
    int refused = 0;
    for (const std::string& name : media_test::scenarios()) {
        const QJsonObject expect = media_test::expectation(name);
        const QString by = expect["refused_by"].toString();
        const bool fails = by == "analyze" || by == "open" || name == "bad_lrdv" || name == "stor_first";
        if (!fails)
            continue;
        ++refused;
        const ToolRun run = mediaInfo(media_test::imagePath(name));
        EXPECT_NE(run.code, 0) << name;
        EXPECT_LT(run.ms, SELVANE_MEDIA_INFO_BOUND_MS) << name;
        EXPECT_EQ(run.err.count('\n'), 1) << name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("media-info: ")) << name;
    }
    EXPECT_GE(refused, 12);
}
