// media-info over a good image and over every hostile image that the analysis or open refuses.
#include "MediaImages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

#ifndef SELVANE_MEDIA_INFO_BOUND_MS
// A bound against runaway work on a hostile image, not a speed figure: a loaded machine or a
// sanitized build takes a few seconds to start a Qt program.
#define SELVANE_MEDIA_INFO_BOUND_MS 10000
#endif

namespace {

// Runs the media-info program as a child process and checks its exit code, its two output streams
// and its running time. mediaInfo starts one run on an image file and gathers the results in a
// ToolRun, which the tests then inspect. The refusal test works through the list of scenarios and
// picks those that must fail. The layout test passes one scratch image through successive runs, so
// each of its steps depends on what the step before left on the medium.
struct ToolRun {
    int code = -1;
    QString out, err;
    qint64 ms = 0;
};

// The options go before the image path on the command line. They are taken by value, so appending
// the path does not change the caller's list.
ToolRun mediaInfo(const std::string& image, QStringList options = {})
{
    QProcess process;
    QElapsedTimer timer;
    // The timer starts before the process does, so ms includes program start-up and not just the
    // work on the image.
    timer.start();
    options << QString::fromStdString(image);
    process.start(QStringLiteral(SELVANE_MEDIA_INFO), options);
    EXPECT_TRUE(process.waitForFinished(10000));
    ToolRun run;
    run.ms = timer.elapsed();
    // A crashed process has no meaningful exit code, so -1 stands for it and cannot be taken for
    // the 0 or 1 that tests expect.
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
        // Two scenarios are added by name because they must fail here whatever their refused_by
        // says. The remaining scenarios are skipped, not checked for success.
        const bool fails = by == "analyze" || by == "open" || name == "bad_lrdv" || name == "stor_first";
        if (!fails)
            continue;
        ++refused;
        const ToolRun run = mediaInfo(media_test::imagePath(name));
        EXPECT_NE(run.code, 0) << name;
        EXPECT_LT(run.ms, SELVANE_MEDIA_INFO_BOUND_MS) << name;
        // One newline means exactly one line of error text: a second message, or a message without
        // its line end, fails here.
        EXPECT_EQ(run.err.count('\n'), 1) << name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("media-info: ")) << name;
    }
    // Without a minimum count the loop would pass with nothing tested, for example if refused_by
    // were missing and read as an empty string.
    EXPECT_GE(refused, 12);
}

// --layout writes a medium into an image file that make_media.py and media-info both read back;
// --rename then changes its label.
TEST(MediaInfo, LayoutAndRename)
{
    const std::string dir = media_test::scratchDir();
    const std::string image = dir + "/laid_out.img";
    QFile file(QString::fromStdString(image));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 200000 sectors of 512 bytes make 102400000 bytes, which the tool must report as 200000 drive
    // sectors.
    ASSERT_TRUE(file.resize(qint64(200000) * 512));
    file.close();
    const QString json = QString::fromStdString(dir + "/layout.json");
    QFile request(json);
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    request.write(R"({"label": "FIELD-1", "partitions": [
        {"signature": "PART", "part_size": 100000, "part_param": 7, "captures": [{"cap_size": 5000, "table_size": 4096}]},
        {"signature": "STOR", "part_size": 0, "captures": [{"cap_size": 1000}, {"cap_size": 0}]}]})");
    request.close();

    ToolRun run = mediaInfo(image, { "--layout", json });
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Label: FIELD-1\nDrive sectors: 200000\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Partition 0: PART at LBA 1, data 2 + 99999 sectors, 1 captures")) << run.out.toStdString();
    // Partition 0 takes 100000 sectors from LBA 1, so partition 1 starts at 100001. Its part_size
    // of 0 takes the remaining space: data runs from 100002 up to 199999, exclusive.
    EXPECT_TRUE(run.out.contains("Partition 1: STOR at LBA 100001, data 100002 + 99997 sectors, 2 captures"));
    // The cap_size of 0 likewise fills the partition: 101016 + 98983 = 199999, the same end as the
    // partition's data.
    EXPECT_TRUE(run.out.contains("Capture 1 @101008: CSTR state 0, data 101016 + 98983 sectors")) << run.out.toStdString();

    const QJsonObject read = media_test::readImage(image);
    EXPECT_EQ(read["label"].toString(), "FIELD-1");
    EXPECT_TRUE(read["drive"].toObject()["valid"].toBool());
    const QJsonArray parts = read["partitions"].toArray();
    // This has to be an ASSERT, since the lines below index both partitions.
    ASSERT_EQ(parts.size(), 2);
    const QJsonObject capt = parts[0].toObject()["captures"].toArray()[0].toObject();
    EXPECT_EQ(capt["header_sectors"].toInt(), 34);
    EXPECT_EQ(capt["data_lba"].toInt(), 40);
    EXPECT_EQ(parts[0].toObject()["part_param"].toInt(), 7);
    EXPECT_EQ(parts[1].toObject()["captures"].toArray().size(), 2);

    run = mediaInfo(image, { "--rename", "Renamed Drive" });
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Label: Renamed Drive\n")) << run.out.toStdString();
    EXPECT_EQ(media_test::readImage(image)["label"].toString(), "Renamed Drive");

    // A refused request says why and leaves the medium as it was.
    request.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The request file is reused, so it was truncated on opening; otherwise the tail of the longer
    // first layout would remain behind this text.
    request.write(R"({"partitions": [{"signature": "XXXX"}]})");
    request.close();
    run = mediaInfo(image, { "--layout", json });
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("is not STOR, PART or AVAL")) << run.err.toStdString();
    EXPECT_EQ(media_test::readImage(image)["label"].toString(), "Renamed Drive");
}
