// The camera window's review tools without a camera: the event search over downloaded per-frame
// records (runs, steps, its dialog, its limit, records replaced during a search, against a one-pass
// reference), the video-trigger flags in event words, the I/O graph bytes, and the arithmetic of
// exposure tracking and of the PC-side video trigger.

#include "CameraMDI.h"
#include "CameraReview.h"
#include "kxProgressDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kRun = 0x7FFFFFFF;

// A downloaded record: the event word at byte 8 in the generation's download order (older
// little-endian, newer most significant byte first), and for the newer the flags word at 28.
QByteArray event_record(uint32_t word, bool older, uint32_t vtrig = 0)
{
    QByteArray record(older ? 32 : 64, '\0');
    auto* p = reinterpret_cast<uchar*>(record.data());
    if (older) {
        qToLittleEndian(word, p + 8);
    } else {
        qToBigEndian(word, p + 8);
        qToLittleEndian(vtrig, p + 28);
    }
    return record;
}

QByteArray records_with(int count, const QList<int>& high_frames, bool older)
{
    QByteArray bytes;
    bytes.reserve(count * (older ? 32 : 64));
    for (int k = 0; k < count; ++k)
        bytes += event_record(high_frames.contains(k) ? 1u << 24 : 0u, older);
    return bytes;
}

class CameraEventSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    // A window of the given generation holding the records, searching with the codes.
    void make(bool older, const QByteArray& records, const QList<int>& codes, bool use_and = true)
    {
        window = std::make_unique<CameraMDI>();
        std::strcpy(info.model, older ? "TVK-WD1000" : "KX-9000");
        window->set_camera_record(&info);
        window->set_raw_metadata(records, 0, records.size());
        window->set_event_marker_settings(true, use_and, codes);
        spy = std::make_unique<QSignalSpy>(window.get(), &CameraMDI::event_search_complete);
    }

    bool wait_complete() { return QTest::qWaitFor([&] { return spy->count() > 0; }, 30000); }

    void TearDown() override
    {
        spy.reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    KX_COMM::KX_CAMERA_INFO info {};
    std::unique_ptr<CameraMDI> window;
    std::unique_ptr<QSignalSpy> spy;
};

// Line 0 high (older generation), the rest unused.
const QList<int> kLine0High = { 3, 0, 0, 0, 0, 0, 0, 0 };

TEST_F(CameraEventSearchTest, RunsOfThreeFoldAndTheFirstRecordIsComparedWithItself)
{
    struct Case {
        QList<int> high;
        QList<int> codes;
        QList<int> marks;
    } const cases[] = {
        { { 10, 11, 12, 13, 20 }, kLine0High, { 10, kRun, 13, 20 } },
        { { 10, 11 }, kLine0High, { 10, 11 } },
        { { 3, 4, 5 }, kLine0High, { 3, kRun, 5 } },
        // "changed" on line 0: record 0 high is no change from itself; its fall at 1 is
        { { 0 }, { 5, 0, 0, 0, 0, 0, 0, 0 }, { 1 } },
        // no line in use: nothing
        { { 0, 1, 2 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, {} },
    };
    for (const Case& c : cases) {
        make(true, records_with(30, c.high, true), c.codes);
        window->search_for_events();
        ASSERT_TRUE(wait_complete());
        EXPECT_EQ(window->get_event_marks(), c.marks);
        EXPECT_EQ(window->get_review_strip()->event_marks(), c.marks) << "the strip shows the marks";
    }
}

TEST_F(CameraEventSearchTest, TheDialogComesAboveTenThousandRecordsAndCancelStillCompletes)
{
    make(true, records_with(10000, { 9999 }, true), kLine0High);
    window->search_for_events();
    EXPECT_EQ(window->get_event_search_dialog(), nullptr) << "10,000 records: no dialog";
    ASSERT_TRUE(wait_complete());

    make(true, records_with(10001, { 1, 10000 }, true), kLine0High);
    window->search_for_events();
    ASSERT_NE(window->get_event_search_dialog(), nullptr) << "10,001 records: the dialog";
    EXPECT_TRUE(window->is_event_search_running());
    emit window->get_event_search_dialog()->progressCancelled();
    EXPECT_EQ(window->get_event_search_dialog(), nullptr);
    ASSERT_TRUE(wait_complete()) << "cancel closes the dialog, the search runs on";
    EXPECT_EQ(window->get_event_marks(), (QList<int> { 1, 10000 }));
}

TEST_F(CameraEventSearchTest, MoreThan99999MarksStopTheSearchWithAMessage)
{
    // every other frame high: each a mark of its own
    QByteArray records;
    for (int k = 0; k < 200010; ++k)
        records += event_record(k % 2 ? 0u : 1u << 24, true);
    make(true, records, kLine0High);
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_TRUE(box->text().startsWith("The maximum number of event markers has been exceeded."));
            ++boxes;
            box->accept();
        }
    });
    closer.start(20);
    window->search_for_events();
    ASSERT_TRUE(wait_complete());
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(window->get_event_marks().size(), 100000);
    EXPECT_EQ(window->get_event_marks().last(), 2 * 99999);
    EXPECT_FALSE(window->is_event_search_running());
}

TEST_F(CameraEventSearchTest, RecordsReplacedBetweenStepsEndTheSearchWithTheMarksFound)
{
    // 12,000 records, every frame high: the first step (5,000 records) folds into one run
    QByteArray high;
    for (int k = 0; k < 12000; ++k)
        high += event_record(1u << 24, true);
    make(true, high, kLine0High);
    window->search_for_events();
    ASSERT_FALSE(window->get_event_marks().isEmpty());
    EXPECT_EQ(window->get_event_marks().last(), 4999);
    // a new download (or freeing, arming, truncating) replaces the records before the next step
    window->set_raw_metadata(high, 0, high.size());
    ASSERT_TRUE(wait_complete());
    EXPECT_EQ(window->get_event_marks(), (QList<int> { 0, kRun, 4999 })) << "nothing of the new buffer";

    // emptied between two steps: the search ends the same way
    make(true, high, kLine0High);
    window->search_for_events();
    window->clear_review_data();
    ASSERT_TRUE(wait_complete());
    EXPECT_EQ(window->get_review_strip()->event_marks(), QList<int>());
}

// The search in its steps finds what one pass of the reference finds, for both generations'
// records (the newer with video-trigger flags), relative to a frame base.
TEST_F(CameraEventSearchTest, StepsAgreeWithTheOnePassReference)
{
    struct Case {
        bool older;
        QList<int> codes;
        bool use_and;
    } const cases[] = {
        { true, { 3, 0, 5, 0, 0, 0, 0, 4 }, false },
        { true, { 3, 0, 0, 0, 0, 0, 0, 5 }, true },
        { false, { 0, 0, 0, 4, 0, 0, 0, 5 }, false },
        { false, { 0, 0, 0, 0, 0, 3, 0, 6 }, false },
        { false, { 0, 0, 0, 3, 0, 0, 0, 3 }, true },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QRandomGenerator random(54);
    for (const Case& c : cases) {
        QByteArray records;
        uint32_t word = 0, flags = 0;
        for (int k = 0; k < 17321; ++k) {
            // lines change now and then; the video trigger holds in runs, also across step ends
            if (random.bounded(20) == 0)
                word = random.generate();
            if (k % 5000 == 4999 || random.bounded(40) == 0)
                flags = (flags & (1u << 21)) ? 0 : (1u << 21) | (random.bounded(2) ? 1u << 20 : 0);
            records += event_record(word, c.older, flags | (random.bounded(30) == 0 ? 1u << 20 : 0));
        }
        const QString path = dir.filePath(QStringLiteral("records.pm"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(records);
        file.close();
        QStringList args { QStringLiteral(SELVANE_EVENT_ORACLE), path, QString::number(c.older ? 32 : 64),
            QStringLiteral("0"), c.use_and ? QStringLiteral("and") : QStringLiteral("or") };
        for (int code : c.codes)
            args << QString::number(code);
        QProcess oracle;
        oracle.start(QStringLiteral("/usr/bin/python3"), args);
        ASSERT_TRUE(oracle.waitForFinished(60000));
        ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().constData();
        QList<int> expected;
        for (const QString& line : QString::fromUtf8(oracle.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            expected.append(line.toInt());
        ASSERT_GT(expected.size(), 10) << "the case finds something";

        make(c.older, records, c.codes, c.use_and);
        window->search_for_events();
        ASSERT_TRUE(wait_complete());
        EXPECT_EQ(window->get_event_marks(), expected) << (c.older ? "older" : "newer");
    }
}

TEST(CameraEventWordsTest, VideoTriggerFlagsMarkTheEventWord)
{
    constexpr uint32_t kEvent = 1u << 20, kHolds = 1u << 21;
    struct Row {
        const char* what;
        int index;
        uint32_t vtrig, last_vtrig;
        uint32_t word, compare;
        bool result;
    } const rows[] = {
        { "first frame holding: the compare word, no run start", 0, kHolds, 0, 0x80000000u, 0x80000000u, true },
        { "run start", 7, kHolds, 0, 0x80800000u, 0, true },
        { "inside a run", 7, kHolds, kHolds, 0x80000000u, 0, true },
        { "run end", 7, 0, kHolds, 0x00800000u, 0, true },
        { "an event alone", 7, kEvent, 0, 0x00800000u, 0, false },
        { "nothing at the first frame after a holding one", 0, 0, kHolds, 0, 0, false },
    };
    CameraMDI window;
    for (const Row& r : rows) {
        uint32_t word = 0, compare = 0;
        EXPECT_EQ(window.set_vtrig_marker(r.index, word, &compare, r.vtrig, r.last_vtrig), r.result) << r.what;
        EXPECT_EQ(word, r.word) << r.what;
        EXPECT_EQ(compare, r.compare) << r.what;
    }
}

TEST(CameraEventWordsTest, GraphBytesComeFromEachGenerationsByte)
{
    KX_COMM::KX_CAMERA_INFO info {};
    for (const bool older : { true, false }) {
        CameraMDI window;
        std::strcpy(info.model, older ? "TVK-WD1000" : "KX-9000");
        window.set_camera_record(&info);
        // record bytes 8..11 = 0x11 0x05 0x22 0x2A: older reads byte 11 (0x2A), newer byte 9 (0x05)
        QByteArray records;
        for (int k = 0; k < 3; ++k) {
            QByteArray r(older ? 32 : 64, '\0');
            r[8] = 0x11;
            r[9] = k == 1 ? 0x05 : 0;
            r[10] = 0x22;
            r[11] = k == 1 ? 0x2A : 0;
            records += r;
        }
        window.set_raw_metadata(records, 0, records.size());
        window.update_io_graphs();
        const ReviewGraphData& graphs = window.get_review_strip()->graph_data();
        ASSERT_EQ(graphs.sample_count(), 3);
        std::vector<int> at1;
        for (int ch = 0; ch < ReviewGraphData::channel_count; ++ch)
            at1.push_back(int(graphs.channel(ch)[1]));
        if (older) // 0x2A: bits 1, 3, 5
            EXPECT_EQ(at1, (std::vector<int> { 0, 1, 0, 1, 0, 1 }));
        else // 0x05: bits 0, 2 to channels 3, 5
            EXPECT_EQ(at1, (std::vector<int> { 0, 0, 0, 1, 0, 1 }));
        window.set_camera_record(nullptr);
    }
}

TEST(CameraTrackingMathTest, ExposureCorrectionsAndHistogramPeaks)
{
    struct Row {
        uint32_t exposure;
        int diff;
        uint32_t min, max, expected;
    } const rows[] = {
        { 1000, 6, 10, 20000, 1003 },  // darker by 6 bins: 3 µs longer
        { 1000, -6, 10, 20000, 997 },
        { 1000, -7, 10, 20000, 997 },  // -3.5 truncated toward zero
        { 20, -100, 15, 20000, 15 },   // never below the minimum
        { 19990, 60, 10, 20000, 20000 }, // never above the longest exposure
        { 100, -10, 500, 300, 300 },    // a minimum above the longest: the longest wins
    };
    for (const Row& r : rows)
        EXPECT_EQ(CameraMDI::ae_corrected_exposure(r.exposure, r.diff, r.min, r.max), r.expected)
            << r.exposure << " " << r.diff;
    EXPECT_EQ(CameraMDI::histogram_peak({}), 0);
    EXPECT_EQ(CameraMDI::histogram_peak({ 0, 5, 2, 5 }), 1) << "ties: the lowest bin";
    EXPECT_EQ(CameraMDI::histogram_peak({ 0, 0, 0 }), 0);
}

TEST(CameraTrackingMathTest, VideoTriggerThresholdsCountsAndRoc)
{
    EXPECT_EQ(CameraMDI::vt_pixel_level(50), 128);
    EXPECT_EQ(CameraMDI::vt_pixel_level(100), 256);
    EXPECT_EQ(CameraMDI::vt_area_count(QRect(0, 0, 10, 10), 50), 50u);
    EXPECT_EQ(CameraMDI::vt_area_count(QRect(0, 0, 7, 3), 50), 10u);
    EXPECT_EQ(CameraMDI::vt_count_changed({ 0, 127, 128, 255, 10 }, { 0, 0, 0, 127, 138 }, 128), 3u)
        << "a difference of exactly the level counts, either way";
    EXPECT_EQ(CameraMDI::vt_count_changed({ 200, 200 }, { 0 }, 128), 1u) << "the shorter list counts";
    struct Row {
        uint32_t ltr_mode;
        bool roc;
    } const rows[] = {
        { 0x80000000u | (1u << 29), true },
        { (1u << 26) | (1u << 29), true },
        { 1u << 29, false },                              // neither mode
        { 0x80000000u | (1u << 29) | (1u << 28), false }, // BROC
        { 0x80000000u, false },
    };
    for (const Row& r : rows)
        EXPECT_EQ(CameraMDI::vt_roc_condition(r.ltr_mode), r.roc) << std::hex << r.ltr_mode;
}

} // namespace
