// The saver's output names and folders, its conversions, the camera-name and tag escape, and the
// destination checks (space estimates, file-system names).
#include "KxSaver.h"
#include "SaveDestinationChecks.h"

#include <cerrno>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace KX_SAVER;

namespace {

class NamingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A saver for type over frames clipStart..clipStart+count-1 in the temporary folder.
    void Prepare(KxSaver& s, STREAM_TYPE type, uint32_t count, uint32_t clipStart = 0, IMAGE_TYPE in = NO_IMAGE)
    {
        SAVE_PARAMS p;
        s.configure(p);
        s.setPath(dir.path());
        s.setFileExtension(type);
        s.setStreamType(type, in, in);
        s.setClipRange(clipStart, clipStart + count - 1);
        s.setFrameCount(count);
        s.setFolderCounter(0);
    }
    QString base() const { return dir.path() + QLatin1Char('/'); }
    static void Touch(const QString& path) { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }

    QTemporaryDir dir;
};

TEST_F(NamingTest, FolderNames)
{
    struct Case {
        const char* camera;
        const char* tag;
        const char* folder;
    };
    const Case cases[] = {
        { "", "", "kx_000000/" },
        { "CAM1", "run", "CAM1_run_000000/" },
        { "Cam 1", "", "Cam 1_000000/" },
        { "", "t1", "t1_000000/" },
        // Outside text never leaves the chosen folder.
        { "../x", "", ".._x_000000/" },
        { "..", "", "kx_000000/" },
        { "a/b", "c\\d", "a_b_c_d_000000/" },
        { ".", "..", "kx_000000/" },
        { "x\ny", "", "x_y_000000/" },
    };
    for (const Case& c : cases) {
        KxSaver s;
        Prepare(s, BMP_STACK, 10);
        s.setCameraName(QString::fromUtf8(c.camera));
        s.setTag(QString::fromUtf8(c.tag));
        ASSERT_EQ(s.createDestPath(), 0) << c.camera;
        EXPECT_EQ(s.getDestPath(), base() + QString::fromUtf8(c.folder)) << c.camera;
        EXPECT_TRUE(QFileInfo(s.getDestPath()).isDir());
        QDir(s.getDestPath()).removeRecursively();
    }
}

TEST_F(NamingTest, CountersReuseAndSingleFrames)
{
    QDir().mkpath(base() + QStringLiteral("kx_000000"));
    {
        KxSaver s;
        Prepare(s, BMP_STACK, 10);
        ASSERT_EQ(s.createDestPath(), 0);
        EXPECT_EQ(s.getDestPath(), base() + QStringLiteral("kx_000001/"));
        QString name;
        s.buildFileName(name, 0, false);
        EXPECT_EQ(name, base() + QStringLiteral("kx_000001/0000000.bmp"));
    }
    {
        KxSaver s;
        Prepare(s, BMP_STACK, 1, 5);
        ASSERT_EQ(s.createDestPath(), 0);
        EXPECT_EQ(s.getDestPath(), base() + QStringLiteral("kx_000000/")) << "a one-frame save reuses the folder";
        QString name;
        s.buildFileName(name, 0, false);
        EXPECT_EQ(name, base() + QStringLiteral("kx_000000/kx_0000005.bmp"));
    }
    {
        KxSaver s;
        Prepare(s, JPG_STACK, 1, 120, JPEG);
        ASSERT_EQ(s.createDestPath(), 0);
        QString name;
        s.buildFileName(name, 0, false);
        EXPECT_EQ(name, base() + QStringLiteral("kx_0000120.jpg"));
        Touch(name);
        s.buildFileName(name, 0, false);
        EXPECT_EQ(name, base() + QStringLiteral("kx_0000121.jpg"));
    }
    for (const QString& old : QDir(base()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        ASSERT_TRUE(QDir(base() + old).removeRecursively() || QFile::remove(base() + old));
    {
        KxSaver s;
        Prepare(s, AVI, 10);
        ASSERT_EQ(s.createFilePath(), 0);
        EXPECT_EQ(s.getDestPath(), base() + QStringLiteral("kx_000000.avi"));
    }
    Touch(base() + QStringLiteral("kx_000000.txt"));
    {
        KxSaver s;
        Prepare(s, AVI, 10);
        ASSERT_EQ(s.createFilePath(), 0);
        EXPECT_EQ(s.getDestPath(), base() + QStringLiteral("kx_000001.avi"));
    }
    {
        KxSaver s;
        Prepare(s, MP4, 10);
        s.setFolderCounter(3);
        s.setCameraName(QStringLiteral("x"));
        ASSERT_EQ(s.createFilePath(), 0);
        EXPECT_EQ(s.getDestPath(), base() + QStringLiteral("x_000003.mp4"));
        QString name;
        s.buildFileName(name, 0xFFFFFFFC, false);
        EXPECT_EQ(name, base() + QStringLiteral("x_000003.xml"));
        s.buildFileName(name, 0xFFFFFFFB, false);
        EXPECT_EQ(name, base() + QStringLiteral("x_000003.pm"));
    }
}

// The name of a single-file save among taken names: a counter numbers on past every taken one;
// a name without a counter (a single JPEG frame, or none set) cannot change, so a taken one ends
// the search at once, naming the file and what holds its name, and nothing is written over; a
// search whose every round is taken ends at its bound.
TEST_F(NamingTest, TakenFileNames)
{
    class BoundedSaver : public KxSaver {
    public:
        using KxSaver::nameRounds;
    };
    constexpr uint32_t kNone = 0xFFFFFFFF;
    struct Case {
        const char* what;
        IMAGE_TYPE in;
        uint32_t frames;
        uint32_t counter;
        const char* existing; // files, and folders with a trailing '/'
        int rc;
        const char* name;     // the output (0) or the name refused (NameTaken)
        const char* takenBy;  // what holds a refused name
        uint32_t counterAfter;
    };
    const Case cases[] = {
        { "free, no counter", JPEG, 1, 0, "", 0, "same1.avi", "", 0 },
        { "free, counter", NO_IMAGE, 10, 0, "same1.avi", 0, "same1_000000.avi", "", 0 },
        { "taken, counter", NO_IMAGE, 10, 0, "same1_000000.avi same1_000001.txt", 0, "same1_000002.avi", "", 2 },
        { "taken, single JPEG frame", JPEG, 1, 0, "same1.avi", KxSaver::NameTaken, "same1.avi", "same1.avi", 0 },
        { "metadata, single JPEG frame", JPEG, 1, 0, "same1.xml", KxSaver::NameTaken, "same1.avi", "same1.xml", 0 },
        { "folder, single JPEG frame", JPEG, 1, 0, "same1/", KxSaver::NameTaken, "same1.avi", "same1", 0 },
        { "taken, no counter set", NO_IMAGE, 10, kNone, "same1.avi", KxSaver::NameTaken, "same1.avi", "same1.avi", kNone },
        { "counter runs into none", NO_IMAGE, 10, kNone - 1, "same1_4294967294.avi same1.mp4", KxSaver::NameTaken,
            "same1.avi", "same1.mp4", kNone },
        { "every round taken", NO_IMAGE, 10, 0, "same1_000000.avi same1_000001.avi same1_000002.avi same1_000003.avi",
            13, "", "", 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString at = folder.path() + QLatin1Char('/');
        const QStringList existing = QString::fromUtf8(c.existing).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& e : existing) {
            if (e.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir().mkpath(at + e));
                continue;
            }
            QFile f(at + e);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        BoundedSaver s;
        Prepare(s, AVI, c.frames, 100, c.in);
        s.setPath(folder.path());
        s.setFolderCounter(c.counter);
        s.setTag(QStringLiteral("same1"));
        s.nameRounds = 4;
        ASSERT_EQ(s.createFilePath(), c.rc);
        EXPECT_EQ(s.getFolderCounter(), c.counterAfter);
        if (c.rc == 0) {
            EXPECT_EQ(s.getDestPath(), at + QString::fromUtf8(c.name));
        }
        EXPECT_EQ(s.getTakenName(), c.rc == KxSaver::NameTaken ? at + QString::fromUtf8(c.name) : QString());
        EXPECT_EQ(s.getTakenBy(), *c.takenBy ? at + QString::fromUtf8(c.takenBy) : QString());
        // nothing was made or written over
        EXPECT_EQ(QDir(at).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), existing.size());
        for (const QString& e : existing) {
            QFile f(at + e);
            if (!e.endsWith(QLatin1Char('/')) && f.open(QIODevice::ReadOnly)) {
                EXPECT_EQ(f.readAll(), QByteArray("kept")) << e.toStdString();
            }
        }
    }
    // what the operator reads of a refused name
    BoundedSaver s;
    Prepare(s, AVI, 1, 100, JPEG);
    s.setTag(QStringLiteral("same1"));
    Touch(base() + QStringLiteral("same1.avi"));
    ASSERT_EQ(s.createFilePath(), KxSaver::NameTaken);
    EXPECT_EQ(s.nameTakenText().logged, QStringLiteral("Cannot create %1, file already exists.").arg(base() + QStringLiteral("same1.avi")));
    ASSERT_TRUE(QFile::remove(base() + QStringLiteral("same1.avi")));
    Touch(base() + QStringLiteral("same1.txt"));
    ASSERT_EQ(s.createFilePath(), KxSaver::NameTaken);
    EXPECT_EQ(s.nameTakenText().logged,
        QStringLiteral("Cannot create %1, %2 already exists.").arg(base() + QStringLiteral("same1.avi"), base() + QStringLiteral("same1.txt")));
}

// Folders and single-file outputs share one counter: a stack never takes the number of a video,
// CAP or packed file (or their metadata) beside it; a one-frame save reuses a folder of its number
// but takes no number that only a file holds.
TEST_F(NamingTest, OneCounterAcrossOutputTypes)
{
    struct Case {
        const char* existing;  // files beside, then folders
        uint32_t frames;
        const char* expected;
    };
    const Case cases[] = {
        { "kx_000000.avi", 10, "kx_000001/" },
        { "kx_000000.cap kx_000001.mp4 kx_000002.duz kx_000003.pm", 10, "kx_000004/" },
        { "kx_000000.avi", 1, "kx_000001/" },
        { "kx_000000.avi kx_000000/", 1, "kx_000000/" },
        { "kx_000000/ kx_000001.avi", 10, "kx_000002/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        QTemporaryDir scratch;
        for (const QString& name : QString::fromLatin1(c.existing).split(QLatin1Char(' '))) {
            if (name.endsWith(QLatin1Char('/')))
                ASSERT_TRUE(QDir().mkpath(scratch.filePath(name)));
            else
                ASSERT_TRUE(QFile(scratch.filePath(name)).open(QIODevice::WriteOnly));
        }
        KxSaver s;
        Prepare(s, TIF_RAW_STACK, c.frames);
        s.setPath(scratch.path());
        ASSERT_EQ(s.createDestPath(), 0);
        EXPECT_EQ(s.getDestPath(), scratch.path() + QLatin1Char('/') + QLatin1String(c.expected));
    }
}

// Two one-frame saves of the same frame into one destination: the second takes the next free
// number in the reused folder and leaves the first file as it was.
TEST_F(NamingTest, OneFrameSavesNeverWriteOverAnEarlierFile)
{
    const QByteArray frames[] = { QByteArrayLiteral("first frame"), QByteArrayLiteral("second frame") };
    QStringList written;
    for (const QByteArray& frame : frames) {
        KxSaver s;
        Prepare(s, BMP_STACK, 1);
        ASSERT_EQ(s.createDestPath(), 0);
        EXPECT_EQ(s.getDestPath(), base() + QStringLiteral("kx_000000/"));
        ASSERT_TRUE(s.saveToStream(reinterpret_cast<const uint8_t*>(frame.constData()), uint32_t(frame.size()), 1, false))
            << s.getLastErrorMessage().toStdString();
        written << s.getFileName();
    }
    ASSERT_EQ(written, QStringList({ base() + QStringLiteral("kx_000000/kx_0000000.bmp"),
                           base() + QStringLiteral("kx_000000/kx_0000001.bmp") }));
    for (int i = 0; i < 2; ++i) {
        QFile f(written[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), frames[i]);
    }
}

namespace {

// The process's umask for one scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous); }

private:
    mode_t previous;
};

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

struct CapSaver : KxSaver {
    using KxSaver::createContainerFile;
    using KxSaver::openCapFile;
};

// What a file holds, "<none>" when there is none.
std::string contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}

}  // namespace

// A one-frame JPEG save's image lies beside the folder name under "<name>_<frame>", as its
// metadata files do, also when its frame came late and is written as a re-sent frame; a re-sent
// copy of a frame that was written after all replaces it instead of adding a second image.
TEST_F(NamingTest, AOneFrameJpegSentAgainLiesBesideTheFolderName)
{
    const QByteArray frames[] = { QByteArrayLiteral("late frame"), QByteArrayLiteral("sent again") };
    KxSaver s;
    Prepare(s, JPG_STACK, 1, 3, JPEG);
    s.setTag(QStringLiteral("one"));
    ASSERT_EQ(s.createDestPath(), 0);
    const QString image = base() + QStringLiteral("one_0000003.jpg");
    for (const QByteArray& frame : frames) {
        SCOPED_TRACE(frame.toStdString());
        ASSERT_TRUE(s.saveToStream(reinterpret_cast<const uint8_t*>(frame.constData()), uint32_t(frame.size()), 1, true))
            << s.getLastErrorMessage().toStdString() << " " << s.getFileName().toStdString();
        EXPECT_EQ(s.getFileName().toStdString(), image.toStdString());
        EXPECT_EQ(contentOf(image), frame.toStdString());
    }
    EXPECT_EQ(QDir(base()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { QStringLiteral("one_0000003.jpg") })
        << "no folder and no second image";
}

// A one-frame save of any other type names its frame "kx_<frame>" in its folder also when the
// frame is written as a re-sent one, and a second copy takes the first one's place; a frame sent
// again in a round of a many-frame save (the round counts its own frames) keeps its place.
TEST_F(NamingTest, AFrameSentAgainTakesTheNameOfItsFirstCopy)
{
    const QByteArray frames[] = { QByteArrayLiteral("late frame"), QByteArrayLiteral("sent again") };
    struct Case {
        STREAM_TYPE type;
        IMAGE_TYPE in;
        uint32_t count;
        uint32_t seq;
        const char* file;
    };
    const Case cases[] = {
        { BMP_STACK, BMP, 1, 1, "one_000000/kx_0000003.bmp" },
        { TIF_STACK, TIF, 1, 1, "one_000000/kx_0000003.tif" }, // the folder reused
        { JPG_STACK, JPEG, 10, 5, "one_000001/0000007.jpg" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KxSaver s;
        Prepare(s, c.type, c.count, 3, c.in);
        s.setTag(QStringLiteral("one"));
        ASSERT_EQ(s.createDestPath(), 0);
        s.setFrameCount(1); // the frame comes in a round of its own
        const QString image = base() + QLatin1String(c.file);
        for (const QByteArray& frame : frames) {
            ASSERT_TRUE(s.saveToStream(reinterpret_cast<const uint8_t*>(frame.constData()), uint32_t(frame.size()),
                c.seq, true))
                << s.getLastErrorMessage().toStdString();
            EXPECT_EQ(s.getFileName().toStdString(), image.toStdString());
            EXPECT_EQ(contentOf(image), frame.toStdString());
        }
        EXPECT_EQ(QDir(QFileInfo(image).path()).entryList({ "*." + QFileInfo(image).suffix() }, QDir::Files).size(), 1)
            << "no second copy";
    }
}

// The saver creates its files with the default mode: the user's umask decides who may read them.
TEST_F(NamingTest, OutputFilesTakeTheUmask)
{
    for (const mode_t mask : { mode_t(027), mode_t(0) }) {
        SCOPED_TRACE(mask);
        const ScopedUmask scoped(mask);
        const mode_t expected = 0666 & ~mask;
        QTemporaryDir scratch;
        {
            KxSaver s;
            Prepare(s, JPG_STACK, 2);
            s.setPath(scratch.path());
            ASSERT_EQ(s.createDestPath(), 0);
            const char frame[] = "frame";
            ASSERT_TRUE(s.saveToStream(reinterpret_cast<const uint8_t*>(frame), 5, 1, false));
            EXPECT_EQ(modeOf(s.getFileName()), expected) << "stack frame";
        }
        {
            KxSaver s;
            Prepare(s, AVI, 2);
            s.setPath(scratch.path());
            s.setPlaybackRate(0);  // the container file is made, the writer is not
            EXPECT_EQ(s.prepareStreamWriter(), 22);
            EXPECT_EQ(modeOf(s.getDestPath()), expected) << "video container";
        }
        {
            CapSaver s;
            Prepare(s, CAP_PARTITION, 2);
            s.setPath(scratch.path());
            ASSERT_EQ(s.createFilePath(), 0);
            ASSERT_EQ(s.openCapFile(), 0);
            EXPECT_EQ(modeOf(s.getDestPath()), expected) << "CAP file";
            s.finishSave();
        }
    }
}

// A link at an output's name is never followed, a dangling one included (it does not "exist"
// for QFileInfo): a frame or CAP file there fails to open and nothing appears where the link
// points; a video container takes the next free name past a link, and a link that turns up at its
// name after the naming is refused. The link's target stays as it was.
TEST_F(NamingTest, LinksAtOutputNamesAreNotFollowed)
{
    QTemporaryDir elsewhere;
    QDir().mkpath(base() + QStringLiteral("kx_000000"));
    {
        const QString target = elsewhere.filePath(QStringLiteral("frame-target"));
        ASSERT_TRUE(QFile::link(target, base() + QStringLiteral("kx_000000/kx_0000000.bmp")));
        KxSaver s;
        Prepare(s, BMP_STACK, 1);
        ASSERT_EQ(s.createDestPath(), 0);
        const char frame[] = "frame";
        EXPECT_FALSE(s.saveToStream(reinterpret_cast<const uint8_t*>(frame), 5, 1, false));
        EXPECT_TRUE(s.getLastErrorMessage().contains(QStringLiteral("is a link, which is not followed")))
            << s.getLastErrorMessage().toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << "stack frame";
    }
    {
        const QString target = elsewhere.filePath(QStringLiteral("cap-target"));
        CapSaver s;
        Prepare(s, CAP_PARTITION, 2);
        ASSERT_EQ(s.createFilePath(), 0);
        ASSERT_TRUE(QFile::link(target, s.getDestPath()));
        EXPECT_EQ(s.openCapFile(), ELOOP);
        EXPECT_FALSE(QFileInfo::exists(target)) << "CAP file";
    }
    const QByteArray kept("a file of someone else's\n");
    for (const STREAM_TYPE type : { AVI, MP4 }) {
        const QString ext = type == AVI ? QStringLiteral("avi") : QStringLiteral("mp4");
        for (const bool dangling : { true, false }) {
            SCOPED_TRACE(ext.toStdString() + (dangling ? ", dangling link" : ", link to a file"));
            QTemporaryDir scratch;
            const QString target = elsewhere.filePath(QStringLiteral("%1-target-%2").arg(ext).arg(dangling));
            if (!dangling) {
                QFile t(target);
                ASSERT_TRUE(t.open(QIODevice::WriteOnly));
                t.write(kept);
            }
            const std::string before = contentOf(target);
            // A link at the first name: the save takes the next.
            const QString first = scratch.filePath(QStringLiteral("kx_000000.") + ext);
            ASSERT_TRUE(QFile::link(target, first));
            {
                KxSaver s;
                Prepare(s, type, 2);
                s.setPath(scratch.path());
                s.setPlaybackRate(0);  // the container file is made, the writer is not
                EXPECT_EQ(s.prepareStreamWriter(), 22);
                EXPECT_EQ(s.getDestPath().toStdString(), scratch.filePath(QStringLiteral("kx_000001.") + ext).toStdString());
                EXPECT_TRUE(QFileInfo(s.getDestPath()).isFile());
                EXPECT_FALSE(QFileInfo(s.getDestPath()).isSymLink());
            }
            EXPECT_TRUE(QFileInfo(first).isSymLink());
            EXPECT_EQ(contentOf(target), before);
            // A link that turns up at the chosen name: the container is refused.
            {
                QTemporaryDir fresh;
                CapSaver s;
                Prepare(s, type, 2);
                s.setPath(fresh.path());
                ASSERT_EQ(s.createFilePath(), 0);
                ASSERT_TRUE(QFile::link(target, s.getDestPath()));
                EXPECT_EQ(s.createContainerFile(), ELOOP); // the error that refused it
                EXPECT_TRUE(QFileInfo(s.getDestPath()).isSymLink());
            }
            EXPECT_EQ(contentOf(target), before);
        }
    }
}

TEST_F(NamingTest, SubFoldersOfLargeStacks)
{
    {
        KxSaver s;
        Prepare(s, BMP_STACK, 60000);
        ASSERT_EQ(s.createDestPath(), 0);
        EXPECT_TRUE(s.hasSubFolders());
        EXPECT_TRUE(QFileInfo(s.getDestPath() + QStringLiteral("img0000")).isDir());
        EXPECT_TRUE(QFileInfo(s.getDestPath() + QStringLiteral("img0001")).isDir());
        EXPECT_FALSE(QFileInfo::exists(s.getDestPath() + QStringLiteral("img0002")));
        QString name;
        s.buildFileName(name, 30000, false);
        EXPECT_EQ(name, s.getDestPath() + QStringLiteral("img0001/0030000.bmp"));
        s.buildFileName(name, 0xFFFFFFFE, false);
        EXPECT_EQ(name, s.getDestPath() + QStringLiteral("metadata.txt"));
    }
    {
        KxSaver s;
        Prepare(s, BMP_STACK, 59999);
        ASSERT_EQ(s.createDestPath(), 0);
        EXPECT_FALSE(s.hasSubFolders());
    }
}

TEST_F(NamingTest, SetUpValues)
{
    KxSaver s;
    s.setPath(QString());
    EXPECT_EQ(s.getBasePath(), QStringLiteral("/"));
    s.setPath(QStringLiteral("/data/run"));
    EXPECT_EQ(s.getBasePath(), QStringLiteral("/data/run/"));
    EXPECT_FALSE(s.setStreamType(STREAM_TYPE(11), JPEG, JPEG));
    EXPECT_EQ(s.getStreamType(), UNKNOWN);
    EXPECT_EQ(s.getImageInputType(), NO_IMAGE);
    EXPECT_TRUE(s.setStreamType(CAP_STACK, JPEG, JPEG));
    EXPECT_EQ(s.getImageInputType(), NO_IMAGE);
    EXPECT_TRUE(s.setStreamType(MP4, JPEG, BMP));
    EXPECT_EQ(s.getImageOutputType(), BMP);
    EXPECT_TRUE(s.setStreamType(TIF_RAW_STACK, JPEG, JPEG));
    EXPECT_EQ(s.getImageInputType(), TIF_RAW);
    s.setH264Speed(7);
    EXPECT_EQ(s.getH264Speed(), 1u);
    s.setH264Speed(0);
    EXPECT_EQ(s.getH264Speed(), 0u);
    s.setH264Quality(5);
    EXPECT_EQ(s.getH264Quality(), 20u);
    SAVE_PARAMS p;
    p.comment = QStringLiteral("Grüße");
    s.configure(p);
    EXPECT_EQ(s.getCommentBytes(), QStringLiteral("Grüße").toUtf8() + QByteArray(1, '\0'));
    EXPECT_EQ(s.getComment(), QStringLiteral("Grüße"));
    EXPECT_EQ(s.getLastWritten(), QStringLiteral("No files have been written yet."));
    EXPECT_FALSE(KxSaver::verifyJpegQuality(nullptr, "q", 9, false));
    EXPECT_TRUE(KxSaver::verifyJpegQuality(nullptr, "q", 10, false));
}

TEST(SaverConversionsTest, Tables)
{
    EXPECT_EQ(KxSaver::fileExtToStreamType(QStringLiteral("TIFF")), TIF_STACK);
    EXPECT_EQ(KxSaver::fileExtToImageType(QStringLiteral("TIFF")), TIF);
    EXPECT_EQ(KxSaver::fileExtToStreamType(QStringLiteral("cap")), CAP_PARTITION);
    EXPECT_EQ(KxSaver::fileExtToImageType(QStringLiteral("avi")), NO_IMAGE);
    EXPECT_EQ(KxSaver::fileExtToStreamType(QStringLiteral("png")), UNKNOWN);
    const std::pair<STREAM_TYPE, uint32_t> codes[] = { { JPG_STACK, 1 }, { TIF_RAW_STACK, 0x80000003 }, { DNG_STACK, 4 },
        { AVI, 5 }, { MP4, 8 }, { CAP_PARTITION, 6 }, { CAP_STACK, 10 }, { UNKNOWN, 0 } };
    for (const auto& [type, code] : codes) {
        EXPECT_EQ(KxSaver::streamTypeToCameraStreamType(type, false), code) << type;
        if (code) {
            EXPECT_EQ(KxSaver::cameraStreamTypeToStreamType(code), type) << code;
        }
    }
    EXPECT_EQ(KxSaver::streamTypeToCameraStreamType(DUZ_PACKED, true), 0x80000003u);
    EXPECT_EQ(KxSaver::streamTypeToCameraStreamType(DUZ_PACKED, false), 11u);
    EXPECT_EQ(KxSaver::cameraStreamTypeToStreamType(7), UNKNOWN);
    EXPECT_EQ(KxSaver::imageTypeToCameraImageType(MP4, BMP_PLANAR, false), 9u);
    EXPECT_EQ(KxSaver::imageTypeToCameraImageType(AVI, BMP_PLANAR, false), 0u);
    EXPECT_EQ(KxSaver::imageTypeToCameraImageType(DUZ_PACKED, PACKED, false), 11u);
    EXPECT_EQ(KxSaver::streamTypeToQString(CAP_PARTITION, true), QStringLiteral("Video Stream[CAP (Partition)]"));
    EXPECT_EQ(KxSaver::streamTypeToQString(STREAM_TYPE(42)), QStringLiteral("Unknown"));
    EXPECT_EQ(KxSaver::imageTypeToQString(PACKED), QStringLiteral("Video Stream Image[NO_IMAGE]"));
    EXPECT_EQ(KxSaver::imageTypeToQString(BMP_PLANAR), QStringLiteral("Video Stream Image[BMP_PLANAR]"));
}

TEST(DestinationChecksTest, EstimatesAndFileSystems)
{
    EXPECT_EQ(estimateSaveBytes(100, BMP_STACK, 1920, 1080, 0, true), 207370000u);
    EXPECT_EQ(estimateSaveBytes(100, BMP_STACK, 1920, 1080, 0, false), 622090000u);
    EXPECT_EQ(estimateSaveBytes(10, TIF_STACK, 100, 10, 0, true), 10u * 1512u);
    EXPECT_EQ(estimateSaveBytes(10, TIF_RAW_STACK, 100, 10, 3, false), 10u * 2500u);
    EXPECT_EQ(estimateSaveBytes(10, DNG_STACK, 100, 10, 18, false), 10u * 1500u);
    for (STREAM_TYPE t : { JPG_STACK, AVI, MP4, CAP_STACK, DUZ_PACKED, UNKNOWN })
        EXPECT_EQ(estimateSaveBytes(100, t, 1920, 1080, 0, false), 0u) << t;

    QTemporaryDir dir;
    uint64_t space = 99;
    SpaceCheck c = checkAvailSpace(dir.path(), 100, JPG_STACK, 1920, 1080, 0, false, &space);
    EXPECT_EQ(c.result, SpaceCheck::Ok);
    EXPECT_EQ(space, 0u);
    c = checkAvailSpace(dir.filePath(QStringLiteral("missing")), 1, JPG_STACK, 1, 1, 0, false, &space);
    EXPECT_EQ(c.result, SpaceCheck::UnknownSpace);
    EXPECT_TRUE(c.message.startsWith(QStringLiteral("Unable to determine the amount of space available.")));
    EXPECT_EQ(checkAvailSpace(dir.path(), 1, CAP_PARTITION, 1, 1, 0, false, nullptr).result, SpaceCheck::MissingCapFigure);
    space = availableBytes(dir.path());
    ASSERT_GT(space, 0u);
    space /= 2; // other programs write to the same disk meanwhile
    EXPECT_EQ(checkAvailSpace(dir.path(), 1, CAP_PARTITION, 1, 1, 0, false, &space).result, SpaceCheck::Ok);
    space = 1ull << 62;
    c = checkAvailSpace(dir.path(), 1, CAP_PARTITION, 1, 1, 0, false, &space);
    EXPECT_EQ(c.result, SpaceCheck::NotEnoughSpace);
    EXPECT_TRUE(c.message.startsWith(QStringLiteral("Not enough free space on device required:4611686018427387904 free:")));

    for (const char* fat : { "vfat", "msdos", "fat12", "fat16", "fat32", "VFAT", "ms-dos-like", "x-MS-DOS" })
        EXPECT_TRUE(isFatFileSystemName(QByteArray(fat))) << fat;
    for (const char* other : { "fat", "exfat", "ext4", "tmpfs", "ntfs", "fat64", "" })
        EXPECT_FALSE(isFatFileSystemName(QByteArray(other))) << other;
    QByteArray name;
    EXPECT_TRUE(fileSystemName(dir.path(), name));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_TRUE(fsSupportsLargeFiles(dir.path()));
    EXPECT_FALSE(fsSupportsLargeFiles(dir.filePath(QStringLiteral("missing/deeper"))));
    EXPECT_FALSE(fileSystemName(QString(), name));
    EXPECT_TRUE(name.isEmpty());
}

}  // namespace
