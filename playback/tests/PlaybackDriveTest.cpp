// Camera drives in playback: the drive chooser over SELVANE_RAW_DRIVES, and the raw-drive window's
// frames, metadata and private temporary folder on images written by make_media.py.
#include "PlaybackTestSupport.h"

#include "JumpDialog.h"
#include "LogCapture.h"
#include "MediaImages.h"
#include "PlaybackCore.h"
#include "PlaybackMetaInfo.h"
#include "PlaybackRawMDI.h"
#include "SelectDrive.h"
#include "kxPixmap.h"
#include "kxRawDrive.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QScreen>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

namespace {

uint32_t word(const QByteArray& data, qsizetype offset)
{
    uint32_t value = 0;
    std::memcpy(&value, data.constData() + offset, 4);
    return value;
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

class RawDrives {
public:
    explicit RawDrives(const std::string& list) { setenv("SELVANE_RAW_DRIVES", list.c_str(), 1); }
    ~RawDrives() { setenv("SELVANE_RAW_DRIVES", "", 1); }
};

} // namespace

TEST(PlaybackDrive, ChooserListsTheCameraDrivesWithSerialAndName)
{
    const std::string valid = media_test::imagePath("complete");
    const std::string stor_first = media_test::imagePath("stor_first");
    RawDrives env(valid + ":" + stor_first + ":" + media_test::scratchDir() + "/missing.img");
    kxRawDrive probe;
    const QStringList drives = probe.camera_drives();
    ASSERT_EQ(drives, QStringList {QString::fromStdString(valid)});
    SelectDrive chooser;
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select Tervik Raw Drive"));
    chooser.set_drive_list(drives);
    QTableWidget* table = chooser.table();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), QString::fromStdString(valid));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("SN00004660"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("bench-cam"));
    EXPECT_EQ(chooser.selected_drive(), QString::fromStdString(valid));
    // The dialog shows the whole row: every column and the row's full height, no scroll bar.
    // (a path wider than the screen allows leaves the dialog at the screen's bound, nine tenths)
    chooser.show();
    const int widest = chooser.screen()->availableGeometry().width() * 9 / 10;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return (table->viewport()->width() >= table->horizontalHeader()->length() || chooser.width() == widest)
            && table->viewport()->height() >= table->verticalHeader()->length();
    }, 5000)) << table->viewport()->width() << "x" << table->viewport()->height() << " for "
              << table->horizontalHeader()->length() << "x" << table->verticalHeader()->length() << ", dialog "
              << chooser.width() << " of at most " << widest;
    chooser.hide();
    // A drive whose record cannot be read keeps its row with the path only.
    SelectDrive two;
    two.set_drive_list({QString::fromStdString(valid), QStringLiteral("/nonexistent/drive.img")});
    ASSERT_EQ(two.table()->rowCount(), 2);
    EXPECT_EQ(two.table()->item(1, 0)->text(), QStringLiteral("/nonexistent/drive.img"));
    EXPECT_EQ(two.table()->item(1, 1), nullptr);
    EXPECT_EQ(two.selected_drive(), QString::fromStdString(valid));
}

TEST(PlaybackDrive, FramesAreTheSlotsAndTheMetadataFolderIsPrivate)
{
    struct Case {
        const char* scenario;
        uint32_t start, alloc, frames, record;
    };
    // A trailer drive (64-byte records) and a record-table drive (32-byte records) that wrapped.
    for (const Case& c : {Case {"complete", 0, 100, 60, 64}, Case {"complete_table", 90, 100, 20, 32}}) {
        const QString image = QString::fromStdString(media_test::imagePath(c.scenario));
        QString folder;
        {
            PlaybackRawMDI window;
            ASSERT_TRUE(window.setFile(image)) << c.scenario;
            EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" [bench-cam]"))) << window.windowTitle().toStdString();
            EXPECT_EQ(window.frameCount(), c.frames) << c.scenario;
            EXPECT_EQ(window.metaInfo()->getPfmdLength(), c.record) << c.scenario;
            folder = window.temporaryFolder();
            EXPECT_EQ(modeOf(folder), 0700);
            EXPECT_EQ(modeOf(folder + QStringLiteral("/metadata.txt")), 0600);
            EXPECT_EQ(modeOf(folder + QStringLiteral("/metadata.pm")), 0600);
            for (uint32_t f : {0u, 1u, c.frames - 1, 9u}) {
                kxPixmap pixmap;
                ASSERT_TRUE(window.loadFrame(f, &pixmap, true)) << c.scenario << " " << f;
                const uint32_t slot = (c.start + f) % c.alloc;
                EXPECT_EQ(word(window.getRawImageBuffer(), 0), slot) << c.scenario << " " << f;
            }
            // The per-frame record of a frame names its slot (word 7), in the byte order of its length.
            std::unique_ptr<QByteArray> record(window.metaInfo()->getRawPFMD(9, window.metaInfo()->recordsBigEndian()));
            ASSERT_TRUE(record);
            if (c.record == 64) {
                EXPECT_EQ(word(*record, 28), (c.start + 9) % c.alloc);
            }
            EXPECT_EQ(word(*record, 8), c.start + 9) << c.scenario << ": word 2 holds the recorded frame number";
        }
        EXPECT_FALSE(QFileInfo::exists(folder)) << "removed with its window";
    }
    PlaybackRawMDI missing;
    EXPECT_FALSE(missing.setFile(QStringLiteral("/nonexistent/drive.img")));
    EXPECT_FALSE(missing.drive());
}

TEST(PlaybackDrive, ADriveWithoutRecordsIsRefused)
{
    selvane_test::LogCapture log;
    PlaybackRawMDI window;
    EXPECT_FALSE(window.setFile(QString::fromStdString(media_test::imagePath("no_records"))));
    EXPECT_EQ(log.count(QStringLiteral("Unable to initialize the metadata structures!")), 1) << log.lines().join('\n').toStdString();
}

TEST(PlaybackDrive, MarksAreTheSameInLaterSearchesWithTrailersAndWithATable)
{
    // The first line "low" (bit 24 of the records' third word clear): every frame, whose third word
    // is its frame number, below 2^24. Read in the other byte order the word's low byte lands there
    // and only the even frames would mark.
    QSettings settings;
    settings.setValue(QStringLiteral("EventMarkers/useEventMarkers"), true);
    settings.setValue(QStringLiteral("EventMarkers/logicIsAnd"), false);
    settings.setValue(QStringLiteral("EventMarkers/eventSelections"), QVariantList {0, 0, 0, 1, 0, 0, 0, 0});
    for (const char* scenario : {"complete", "end_table", "complete_table"}) {
        SCOPED_TRACE(scenario);
        PlaybackRawMDI window;
        ASSERT_TRUE(window.setFile(QString::fromStdString(media_test::imagePath(scenario))));
        QList<QList<int>> searches;
        for (int k = 0; k < 3; ++k) {
            window.updateEventInfo();
            playback_test::wait_for([&] { return window.reviewControls()->event_marks() == window.eventMarks() && !window.eventMarks().isEmpty(); },
                20000);
            searches << window.eventMarks();
        }
        const int first = int(window.metaInfo()->getStartFrame()) - int(window.triggerFrame());
        const QList<int> every {first, PLAYBACK::kMarkRun, first + int(window.frameCount()) - 1};
        EXPECT_EQ(searches[0], every);
        EXPECT_EQ(searches[1], every);
        EXPECT_EQ(searches[2], every);
    }
    settings.remove(QStringLiteral("EventMarkers"));
}

TEST(PlaybackDrive, JumpToTimeShowsTheRecordTimesOfANewerCamerasTableDrive)
{
    // A newer camera's drive with a record table (32-byte records): frame f was recorded at
    // T0 + f ms, T0 = 1,700,000,000 s (year 53, day 330, 22:13:20 in the camera's count).
    PlaybackRawMDI window;
    ASSERT_TRUE(window.setFile(QString::fromStdString(media_test::imagePath("end_table"))));
    PlaybackMetaInfo* m = window.metaInfo();
    ASSERT_EQ(m->getPfmdLength(), 32u);
    for (uint32_t f : {0u, 7u, 41u}) {
        uint32_t usec = 0;
        EXPECT_EQ(m->getPfmdTime(m->recordOfFrame(m->getStartFrame() + f), usec, 0), 1700000000u) << f;
        EXPECT_EQ(usec, f * 1000u) << f;
    }
    JumpDialog jump;
    jump.set_meta_info(m);
    const int first = int(m->getStartFrame());
    jump.set_frame_range(first, first + 41, first + 7, int(m->getTriggerFrame()), 1000);
    jump.set_relative(false);
    EXPECT_EQ(jump.year_box()->value(), 53);
    EXPECT_EQ(jump.hour_box()->value(), 22);
    EXPECT_EQ(jump.minute_box()->value(), 13);
    EXPECT_NEAR(jump.seconds_box()->value(), 20.007, 1e-6);
}

TEST(PlaybackDrive, MarkerWordsOfBothRecordFormsMarkTheirFrames)
{
    // make_media.py's marker scenarios: the I/O lines of chosen frames in the top byte of the I/O
    // word, as trailers (64-byte records, little-endian) and as a record table (32-byte records,
    // big-endian once read). Channel 0 high, channel 1 changed, video trigger changed.
    QSettings settings;
    settings.setValue(QStringLiteral("EventMarkers/useEventMarkers"), true);
    settings.setValue(QStringLiteral("EventMarkers/logicIsAnd"), false);
    settings.setValue(QStringLiteral("EventMarkers/eventSelections"), QVariantList {0, 0, 0, 3, 5, 0, 0, 5});
    for (const char* scenario : {"markers_trailer", "markers_table"}) {
        SCOPED_TRACE(scenario);
        // The marks the image's list of lines gives, frame by frame.
        const QJsonObject lines = media_test::expectation(scenario).value(QStringLiteral("markers")).toObject();
        ASSERT_FALSE(lines.isEmpty());
        const auto line = [&](int f) { return uint32_t(lines.value(QString::number(f)).toInt()) << 24; };
        PlaybackRawMDI window;
        ASSERT_TRUE(window.setFile(QString::fromStdString(media_test::imagePath(scenario))));
        ASSERT_EQ(window.frameCount(), 1300u);
        QList<int> expected;
        for (int f = 0; f < 1300; ++f) {
            const uint32_t now = line(f), changed = now ^ line(std::max(f - 1, 0));
            if ((now & 1u << 24) || (changed & 1u << 25) || (changed & 1u << 31))
                PLAYBACK::addEventMark(expected, f - int(window.triggerFrame()));
        }
        ASSERT_EQ(expected.size(), 9) << "200, run, 205, 600, 601, 603, 1098, 1102, 1199";
        for (int k = 0; k < 2; ++k) {
            window.updateEventInfo();
            EXPECT_TRUE(playback_test::wait_for([&] { return window.reviewControls()->event_marks() == window.eventMarks(); },
                20000));
            EXPECT_EQ(window.eventMarks(), expected) << "search " << k;
        }
    }
    settings.remove(QStringLiteral("EventMarkers"));
}
