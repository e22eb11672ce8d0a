// The metadata files of a save: names by output type, the text with its codec lines, the X_CFG
// record, the per-frame file and the XML document, each checked by a third-party reader (Python's
// configparser, struct and ElementTree; xmllint).

#include "OutputsTestSupport.h"
#include "PerFrameXml.h"
#include "RawToXML.h"
#include "SaveMetadataFiles.h"

#include "LogCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace save_test;

namespace {

// SAVE_TEST_SOURCE_DIR has to expand to a string literal, because it is joined with the file name
// at compile time.
const QString kChecker = QStringLiteral(SAVE_TEST_SOURCE_DIR "/metadata_files_check.py");

// Delivers the queued ends of finished conversions and deletes their threads.
void deliverEnds()
{
    // Handling one event can post another, such as a deferred delete requested by a queued slot,
    // so a single pass could leave objects behind.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside a running event loop processEvents() leaves deferred deletes in the queue, so
        // they are sent here by hand; nullptr selects the events of all receivers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs the event loop until every conversion has ended and its objects are gone.
bool waitForConversions(SaveMetadataFiles& files, int ms = 30000)
{
    // The wait polls instead of blocking, since the ends of conversions arrive as events on this
    // thread and would never be handled if it slept through. On a timeout the result is false, so
    // callers assert it before they read a document.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        deliverEnds();
        // Both conditions are needed: no conversion may still be counted, and the saver must have
        // let go of its current converter.
        if (files.runningConversions() == 0 && !files.currentConverter()) {
            // One more delivery, for deletions that were posted while the last end was being
            // handled.
            deliverEnds();
            return true;
        }
        QThread::msleep(5);
    }
    return false;
}

// Settings with the text, X_CFG, per-frame and XML files all switched on, and JPEG as image type,
// which is what makes the codec of an AVI MJPEG. The range is a start and a count: 10 and 3 mean
// frames 10, 11 and 12. Tests that need something else change the returned copy.
MetadataFileSettings settingsFor(const QString& destPath, KX_SAVER::STREAM_TYPE type, uint32_t clipStart,
                                 uint32_t frameCount)
{
    MetadataFileSettings s;
    s.destPath = destPath;
    s.streamType = type;
    s.imageInputType = KX_SAVER::JPEG;
    s.clipStart = clipStart;
    s.frameCount = frameCount;
    s.saveMetadataCfg = true;
    s.savePfmd = true;
    s.createXml = true;
    return s;
}

}  // namespace

// Both generations end to end: a newer camera's AVI with display gains given (two of them 0xFFFFFFFF,
// which still count as gains) and an older camera's JPG stack folder with the record's own gains.
TEST(MetadataFiles, WritesTheFourFilesOfASave)
{
    struct Case {
        const char* name;
        bool older;
        KX_SAVER::STREAM_TYPE type;
        const char* dest;  // relative to the scratch folder
        // Only when all three are 0xFFFFFFFF do the record's own gains apply. The older case
        // therefore expects 256,384,261, which are the crafted 0x100, 0x180 and 0x105, while the
        // single 0x0001 of the newer case makes all three count as given.
        uint32_t red, green, blue;
        // The order is text, X_CFG, per-frame, XML; the checks below pick the paths by index 0 to
        // 3.
        QStringList names;
        const char* codec;
        const char* gains;
    };
    const Case cases[] = {
        {"newer AVI", false, KX_SAVER::AVI, "x_000002.avi", 0xFFFFFFFFu, 0xFFFFFFFFu, 0x0001u,
         {"x_000002.txt", "x_000002.cfg", "x_000002.pm", "x_000002.xml"}, "raw=0|codec=MJPEG",
         "0xFFFFFFFF,0xFFFFFFFF,1"},
        {"older JPG stack", true, KX_SAVER::JPG_STACK, "stack_000003/", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
         {"stack_000003/metadata.txt", "stack_000003/metadata.cfg", "stack_000003/metadata.pm",
          "stack_000003/metadata.xml"},
         "raw=0|codec=JPEG", "256,384,261"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString base = dir.path() + QLatin1Char('/');
        // The stack folder has to exist before the save, as a per-frame file in a missing folder
        // cannot be opened (see PerFrameFileFailures). The AVI case leaves it empty.
        QDir(base).mkpath(QStringLiteral("stack_000003"));
        SaveMetadataFiles files;
        files.configure(settingsFor(base + QLatin1String(c.dest), c.type, 10, 3));

        const pm_metadata_type record = craftedRecord(c.older);
        QByteArray capture = recordBytes(record);
        const QByteArray perFrame = perFrameRecords(c.older, 3);
        // The files are created with the default mode: the user's umask decides who may read them.
        const mode_t previousMask = ::umask(027);
        // This call writes the text and the X_CFG record; the next one writes the per-frame file
        // and starts the conversion that produces the XML document.
        ASSERT_TRUE(files.savePartitionMetadata(&capture, c.red, c.green, c.blue));
        ASSERT_TRUE(files.saveRawMetadata(&perFrame, &record, c.red, c.green, c.blue));
        // The XML document is created while the conversion runs, so the mask has to stay in place
        // until the wait is over. The umask belongs to the whole process and so covers other
        // threads too.
        const bool converted = waitForConversions(files);
        ::umask(previousMask);
        ASSERT_TRUE(converted);

        QStringList paths;
        for (const QString& name : c.names) {
            paths << base + name;
            EXPECT_TRUE(QFile::exists(paths.back())) << paths.back().toStdString();
            struct stat st {};
            EXPECT_EQ(::stat(QFile::encodeName(paths.back()).constData(), &st), 0);
            // New files ask for 0666, and the mask 027 takes away group write and everything for
            // others: 0666 & ~027 = 0640. Masking with 07777 drops the file type bits from
            // st_mode.
            EXPECT_EQ(st.st_mode & 07777, 0640u) << paths.back().toStdString();
        }
        // The per-frame file is a byte-for-byte copy of the input for both generations, so an
        // older camera's records stay big-endian on disk.
        EXPECT_EQ(readAll(paths[2]), perFrame);
        EXPECT_EQ(xmllint(paths[3]).toStdString(), "");
        // The checker gets the frame range as inclusive numbers, 10 to 12 for a start of 10 and a
        // count of 3. Its output is compared with an empty string so that a failure shows the
        // script's message.
        const QString failure = runPython(
            kChecker, {QStringLiteral("--txt"), paths[0], QStringLiteral("--cfg"), paths[1], QStringLiteral("--pm"),
                       paths[2], QStringLiteral("--xml"), paths[3], QStringLiteral("--older"),
                       QString::number(c.older), QStringLiteral("--first"), QStringLiteral("10"),
                       QStringLiteral("--last"), QStringLiteral("12"), QStringLiteral("--codec"),
                       QLatin1String(c.codec), QStringLiteral("--gains"), QLatin1String(c.gains)});
        EXPECT_EQ(failure.toStdString(), "");

        // The capture review reads the frames section back.
        METADATA::PerFrameXml review;
        ASSERT_TRUE(review.load(paths[3]));
        ASSERT_EQ(review.size(), 3u);
        // Frames are looked up by position from 0, while their numbers begin at the clip start, so
        // position 2 holds frame 12.
        EXPECT_EQ(review.frame(0).number, 10u);
        EXPECT_EQ(review.frame(2).number, 12u);
        // Word 1 of the first record is 0x83100005: 1 in bit 31, 3 from bit 24, 1 from bit 20 and
        // 5 in the low bits. The first three are the values expected here, and the 5 comes back as
        // microseconds below.
        EXPECT_EQ(std::make_tuple(review.frame(0).irig, int(review.frame(0).sync_mode), int(review.frame(0).time_state)),
                  std::make_tuple(1, 3, 1));
        EXPECT_EQ(review.frame(0).markers, 0x00ffu);
        EXPECT_EQ(review.seconds(0), 90061u);
        EXPECT_EQ(review.microseconds(0), 5u);
    }
}

// File names and codec lines of every output type; the types without codec lines give no text.
TEST(MetadataFiles, NamesAndCodecLinesByOutputType)
{
    struct Case {
        KX_SAVER::STREAM_TYPE type;
        KX_SAVER::IMAGE_TYPE image;
        const char* dest;
        const char* text;
        const char* pm;
        const char* codec;  // empty: the text fails
    };
    // AVI appears twice because its codec follows the image type: BMP gives DIB and JPEG gives
    // MJPEG. The capture types keep their own codec name although the image type is JPEG.
    const Case cases[] = {
        {KX_SAVER::JPG_STACK, KX_SAVER::JPEG, "/d/s/", "/d/s/metadata.txt", "/d/s/metadata.pm", "\traw=0\n\tcodec=JPEG\n"},
        {KX_SAVER::BMP_STACK, KX_SAVER::BMP, "/d/s/", "/d/s/metadata.txt", "/d/s/metadata.pm", "\traw=0\n\tcodec=BMP\n"},
        {KX_SAVER::TIF_STACK, KX_SAVER::TIF, "/d/s/", "/d/s/metadata.txt", "/d/s/metadata.pm", "\traw=0\n\tcodec=TIFF\n"},
        {KX_SAVER::TIF_RAW_STACK, KX_SAVER::TIF_RAW, "/d/s/", "/d/s/metadata.txt", "/d/s/metadata.pm",
         "\traw=1\n\tcodec=TIFF\n"},
        {KX_SAVER::DNG_STACK, KX_SAVER::DNG, "/d/s/", "/d/s/metadata.txt", "/d/s/metadata.pm", "\traw=1\n\tcodec=DNG\n"},
        {KX_SAVER::AVI, KX_SAVER::BMP, "/d/avi.avi", "/d/avi.txt", "/d/avi.pm", "\traw=0\n\tcodec=DIB\n"},
        {KX_SAVER::AVI, KX_SAVER::JPEG, "/d/avi.avi", "/d/avi.txt", "/d/avi.pm", "\traw=0\n\tcodec=MJPEG\n"},
        {KX_SAVER::MP4, KX_SAVER::BMP_PLANAR, "/d/mp4.mp4", "/d/mp4.txt", "/d/mp4.pm",
         "\traw=0\n\tcodec=H264:speed=Medium:quality=70:keyframes=All\n"},
        {KX_SAVER::CAP_PARTITION, KX_SAVER::JPEG, "/d/cap.cap", "/d/cap.txt", "/d/cap.pm", "\traw=1\n\tcodec=CAP\n"},
        {KX_SAVER::CAP_STACK, KX_SAVER::JPEG, "/d/c/", "/d/c/metadata.txt", "/d/c/metadata.pm",
         "\traw=1\n\tcodec=CAPSTK\n"},
        {KX_SAVER::DUZ_PACKED, KX_SAVER::TIF_RAW, "/d/duz.duz", "/d/duz.txt", "/d/duz.pm", ""},
        {KX_SAVER::UNKNOWN, KX_SAVER::JPEG, "/d/u/", "/d/u/metadata.txt", "/d/u/metadata.pm", ""},
    };
    // One record serves all cases, so differences in the codec lines can only come from the output
    // type, the image type and the H.264 settings.
    QByteArray capture = recordBytes(craftedRecord(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest);
        SaveMetadataFiles files;
        MetadataFileSettings s = settingsFor(QLatin1String(c.dest), c.type, 0, 1);
        // These three settings show up only in the MP4 line, where speed 1 reads Medium, quality
        // 70 is printed as it is and the keyframes flag becomes All.
        s.h264Speed = 1;
        s.h264Quality = 70;
        s.h264AllKeyframes = true;
        files.configure(s);
        // Nothing is saved in this test, so the /d folders need not exist.
        EXPECT_EQ(files.metadataTextPath().toStdString(), c.text);
        EXPECT_EQ(files.metadataCfgPath().toStdString(),
                  QString::fromLatin1(c.text).replace(QStringLiteral(".txt"), QStringLiteral(".cfg")).toStdString());
        EXPECT_EQ(files.perFrameMetadataPath().toStdString(), c.pm);
        EXPECT_EQ(files.xmlDocumentPath().toStdString(),
                  QString::fromLatin1(c.pm).replace(QStringLiteral(".pm"), QStringLiteral(".xml")).toStdString());
        selvane_test::LogCapture log;
        const QString text = files.metadataToText(&capture, c.type, c.image, 0, 0, nullptr);
        // The codec lines must be the very end of the text, so a line added after them breaks this
        // check. Only the last 80 characters are printed on a failure.
        if (*c.codec) {
            EXPECT_TRUE(text.endsWith(QLatin1String(c.codec))) << text.right(80).toStdString();
            EXPECT_TRUE(text.startsWith(QStringLiteral("[Image]\n")));
        } else {
            EXPECT_TRUE(text.isEmpty());
            EXPECT_TRUE(log.contains(QStringLiteral("Unexpected stream format:")));
        }
    }
}

// A record that is not 648 bytes writes nothing; the X_CFG range ends one frame after the text's.
TEST(MetadataFiles, BadRecordWritesNothing)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/s/");
    QDir().mkpath(base);
    SaveMetadataFiles files;
    files.configure(settingsFor(base, KX_SAVER::TIF_STACK, 0, 5));
    selvane_test::LogCapture log;
    // One byte short of the 648 that a record must have.
    QByteArray shortRecord = recordBytes(craftedRecord(false)).left(647);
    EXPECT_FALSE(files.savePartitionMetadata(&shortRecord, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_FALSE(files.savePartitionMetadata(nullptr, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_TRUE(files.metadataToText(&shortRecord, KX_SAVER::TIF_STACK, KX_SAVER::TIF, 0, 4, nullptr).isEmpty());
    // One message for each refused call: the short record, the null pointer and the direct request
    // for text.
    EXPECT_EQ(log.count(QStringLiteral("Bad metadata!")), 3);
    // The refusals must not leave even an empty file. The exact listing at the end of this test
    // also relies on the folder being empty here.
    EXPECT_TRUE(QDir(base).isEmpty());

    // Without the X_CFG choice only the text is written.
    MetadataFileSettings s = files.settings();
    // Starts from the saver's current settings, so that only the X_CFG choice differs from the
    // first part of the test.
    s.saveMetadataCfg = false;
    files.configure(s);
    QByteArray capture = recordBytes(craftedRecord(false));
    EXPECT_TRUE(files.savePartitionMetadata(&capture, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_EQ(QDir(base).entryList(QDir::Files), QStringList{QStringLiteral("metadata.txt")});
}

// A per-frame file shorter than the range ends the frames: no frame repeats an earlier record.
TEST(MetadataFiles, ShortPerFrameFileEndsTheFrames)
{
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older" : "newer");
        QTemporaryDir dir;
        const QString dest = dir.path() + QStringLiteral("/x_000001.avi");
        SaveMetadataFiles files;
        files.configure(settingsFor(dest, KX_SAVER::AVI, 10, 3));
        const pm_metadata_type record = craftedRecord(older);
        // Two whole records and half of a third.
        QByteArray perFrame = perFrameRecords(older, 3);
        // Half a record is cut off: a newer file keeps 192 - 32 = 160 bytes, which is two records
        // of 64 and 32 bytes over, and an older one 96 - 16 = 80 bytes, two of 32 and 16 over.
        perFrame.chop(older ? 16 : 32);
        selvane_test::LogCapture log;
        // Short data is no failure of the save: the bytes are written as given, and the conversion
        // finds the end later.
        ASSERT_TRUE(files.saveRawMetadata(&perFrame, &record, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
        ASSERT_TRUE(waitForConversions(files));
        const QString xml = dir.path() + QStringLiteral("/x_000001.xml");
        EXPECT_EQ(xmllint(xml).toStdString(), "");
        // The range passed on is still 10 to 12, but only 2 frames are expected in the document.
        EXPECT_EQ(runPython(kChecker, {QStringLiteral("--pm"), dir.path() + QStringLiteral("/x_000001.pm"),
                                       QStringLiteral("--xml"), xml, QStringLiteral("--older"),
                                       QString::number(older), QStringLiteral("--first"), QStringLiteral("10"),
                                       QStringLiteral("--last"), QStringLiteral("12"), QStringLiteral("--frames"),
                                       QStringLiteral("2")})
                      .toStdString(),
                  "");
        EXPECT_TRUE(log.contains(QStringLiteral("ends after 2 of 3 frames")));
    }
}

// A second conversion started while the first still runs: both documents are complete, and the end
// of the first releases neither the second converter nor the saver's hold on it.
TEST(MetadataFiles, OverlappingConversions)
{
    QTemporaryDir dir;
    // Large enough (20000 records of 64 bytes, 1,280,000 bytes) that the first conversion is still
    // at work when the second starts. A much smaller count could let it finish early, and the
    // overlap message would be missing.
    constexpr int kFrames = 20000;
    const pm_metadata_type record = craftedRecord(false);
    const QByteArray perFrame = perFrameRecords(false, kFrames);
    selvane_test::LogCapture log;
    {
        SaveMetadataFiles files;
        files.configure(settingsFor(dir.path() + QStringLiteral("/a_000001.avi"), KX_SAVER::AVI, 0, kFrames));
        ASSERT_TRUE(files.saveRawMetadata(&perFrame, &record, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
        // Kept only to compare addresses; it must not be dereferenced, since the converter is
        // deleted once its conversion has ended.
        RawToXML* first = files.currentConverter();
        // The same saver gets new paths while the first conversion runs, so that conversion must
        // go on with the paths it was started with.
        files.configure(settingsFor(dir.path() + QStringLiteral("/b_000001.avi"), KX_SAVER::AVI, 0, kFrames));
        ASSERT_TRUE(files.saveRawMetadata(&perFrame, &record, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
        EXPECT_NE(files.currentConverter(), first);
        EXPECT_TRUE(log.contains(QStringLiteral("Overlap conversions!")));
        ASSERT_TRUE(waitForConversions(files, 60000));
        EXPECT_EQ(files.currentConverter(), nullptr);
    }
    for (const char* name : {"/a_000001.xml", "/b_000001.xml"}) {
        const QByteArray xml = readAll(dir.path() + QLatin1String(name));
        // Each frame has one number element, so the count reveals lost or doubled frames. The
        // closing root tag checked next shows that the document was written to its end.
        EXPECT_EQ(xml.count("<number>"), kFrames) << name;
        EXPECT_TRUE(xml.trimmed().endsWith("</TervikMetadata>")) << name;
    }

    // A saver destroyed while its conversion runs waits for it.
    {
        // There is deliberately no wait in this block: leaving the scope destroys the saver, and
        // its destructor has to hold until the document is complete.
        SaveMetadataFiles files;
        files.configure(settingsFor(dir.path() + QStringLiteral("/c_000001.avi"), KX_SAVER::AVI, 0, kFrames));
        ASSERT_TRUE(files.saveRawMetadata(&perFrame, &record, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    }
    // Clears events still queued from the destroyed saver's conversion before the test ends.
    deliverEnds();
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/c_000001.xml")).count("<number>"), kFrames);
}

// The per-frame file cannot be opened: false, and no conversion starts. Without savePfmd an old
// file is still removed, and the conversion writes a document without frames.
TEST(MetadataFiles, PerFrameFileFailures)
{
    QTemporaryDir dir;
    // The folder "missing" is never created, which is what makes opening the per-frame file fail.
    const QString dest = dir.path() + QStringLiteral("/missing/x.avi");
    SaveMetadataFiles files;
    files.configure(settingsFor(dest, KX_SAVER::AVI, 0, 2));
    const pm_metadata_type record = craftedRecord(false);
    const QByteArray perFrame = perFrameRecords(false, 2);
    selvane_test::LogCapture log;
    EXPECT_FALSE(files.saveRawMetadata(&perFrame, &record, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to open file:")));
    EXPECT_EQ(files.currentConverter(), nullptr);

    MetadataFileSettings s = settingsFor(dir.path() + QStringLiteral("/y.avi"), KX_SAVER::AVI, 0, 2);
    s.savePfmd = false;
    files.configure(s);
    // A leftover per-frame file at the path this save would use. If it stayed, it could be taken
    // for the data of the new save.
    QFile old(dir.path() + QStringLiteral("/y.pm"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // True although no per-frame file is written: switching it off is a choice, not an error.
    EXPECT_TRUE(files.saveRawMetadata(&perFrame, &record, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    ASSERT_TRUE(waitForConversions(files));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/y.pm")));
    const QByteArray xml = readAll(dir.path() + QStringLiteral("/y.xml"));
    // The capture part comes from the record alone, so it is present even though the frames
    // section is left out.
    EXPECT_TRUE(xml.contains("<capture version=\"1.0\">"));
    EXPECT_FALSE(xml.contains("<frames"));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to open the per-frame metadata file")));
}

// Gains are fixed-point numbers with 8 fraction bits, printed as value / 256 with three rounded
// decimals: 0x0105 is 261 / 256 = 1.0195, shown as 1.020, and 0x0001 is 0.0039, shown as 0.004.
TEST(RawToXML, ValueFormats)
{
    const std::pair<uint32_t, const char*> gains[] = {
        {0x0100, "1.000"}, {0x0180, "1.500"}, {0x0105, "1.020"}, {0x0001, "0.004"}, {0x01FF, "1.996"}};
    for (const auto& [gain, text] : gains)
        EXPECT_EQ(RawToXML::gain_text(gain).toStdString(), text);
    // 90061 = 86400 + 3600 + 60 + 1, one day, hour, minute and second. The day of the year counts
    // from 0, so one full day gives 1, and the year stays 0.
    const std::tm t = RawToXML::split_seconds(90061);
    EXPECT_EQ(std::make_tuple(t.tm_year, t.tm_yday, t.tm_hour, t.tm_min, t.tm_sec), std::make_tuple(0, 1, 1, 1, 1));

    // The two crafted records differ only in the model text, so that text decides the generation.
    // No conversion is started, so empty paths will do. The word counts match records of 32 and 64
    // bytes.
    RawToXML older;
    older.set_conversion({}, {}, craftedRecord(true), 0, 0);
    EXPECT_TRUE(older.is_older_generation());
    EXPECT_EQ(older.words_per_record(), 8);
    RawToXML newer;
    newer.set_conversion({}, {}, craftedRecord(false), 0, 0);
    EXPECT_FALSE(newer.is_older_generation());
    EXPECT_EQ(newer.words_per_record(), 16);
}

// Bit-select 34 is "unknown" (with the debug line); a range 10..12 gives frames 10, 11, 12; an XML
// file that cannot be created ends with finished and no document.
TEST(RawToXML, UnknownBitModeAndUnwritableDocument)
{
    QTemporaryDir dir;
    pm_metadata_type record = craftedRecord(false);
    record.bit_mode = 34;
    const QString pm = dir.path() + QStringLiteral("/f.pm");
    QFile file(pm);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(perFrameRecords(false, 3));
    file.close();
    // The message about the bit selection is a debug line, so the capture has to include that
    // level.
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    RawToXML converter;
    int finished = 0;
    QObject::connect(&converter, &RawToXML::finished, &converter, [&finished] { ++finished; });
    // Both ends of the range are inclusive here, unlike the start and count of the saver's
    // settings, hence a frame count of 12 - 10 + 1 = 3.
    converter.set_conversion(pm, dir.path() + QStringLiteral("/f.xml"), record, 10, 12);
    // Called directly and without a thread, the conversion is done when this returns, so the
    // document can be read at once.
    converter.start_convert();
    const QByteArray xml = readAll(dir.path() + QStringLiteral("/f.xml"));
    EXPECT_TRUE(xml.contains("<bit_mode>unknown</bit_mode>"));
    EXPECT_TRUE(xml.contains("<frame_count>3</frame_count>"));
    EXPECT_TRUE(xml.contains("<number>10</number>") && xml.contains("<number>12</number>"));
    // The value is logged in hex: 34 is 0x22.
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected bit_sel: 0x22")));

    converter.set_conversion(pm, dir.path() + QStringLiteral("/no/such/f.xml"), record, 10, 12);
    converter.start_convert();
    // One signal per start, the failed one included. Code that waits for finished would otherwise
    // hang when the document cannot be created.
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to open the XML file")));
}
