// The Export Video dialog: its argument lists, the system's ffmpeg on an image sequence and an AVI
// (frames counted by ffprobe), failures of the program and of the output, the argument history
// and Help; and its opening from a playback window.

#include "PlaybackTestSupport.h"

#include "ExportDlg.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

using namespace playback_test;

namespace {

// Puts the stored settings into a known state and answers the dialog's message boxes for as long
// as it lives. The tests create it before the dialog, so that the dialog finds the cleared
// "ExportInfo" group and the chosen program. One at a time: the hook is shared by all dialogs, and
// the destructor of either of two would clear it.
struct ExportSetup {
    explicit ExportSetup(const QString& program = QStringLiteral("/usr/bin/ffmpeg"))
    {
        QSettings settings;
        settings.remove(QStringLiteral("ExportInfo"));
        settings.setValue(QStringLiteral("Preferences/ffmpeg_path"), program);
        settings.sync();
        // Captures this, so the object has to stay where it is while the hook is set. Each text is
        // recorded in order, and answer is returned in place of a user's click.
        ExportDlg::box_hook = [this](const QString& text) {
            boxes << text;
            return answer;
        };
    }
    // Without the reset the hook would point at a destroyed object in the next test.
    ~ExportSetup() { ExportDlg::box_hook = nullptr; }
    QStringList boxes;
    int answer = QMessageBox::Yes;
};

// Finds a widget by its object name. findChild gives null for an unknown name and the callers use
// the result at once, so renaming a widget in the dialog means changing the tests too.
template <typename T> T* exportChild(const ExportDlg& d, const char* name) { return d.findChild<T*>(QLatin1String(name)); }

std::string exportLabel(const ExportDlg& d) { return exportChild<QLabel>(d, "transcodingStatusLabel")->text().toStdString(); }

// Runs Convert and waits (bounded) for the process to end.
bool exportConvert(ExportDlg& d, const QString& output)
{
    // The enabled start button is taken as the sign of the end, and qWaitFor keeps events running
    // so that the process can report back. True says that the run is over, not that it succeeded;
    // callers read the label for that. If nothing was started, it returns true at once.
    exportChild<QLineEdit>(d, "toLineEdit")->setText(output);
    d.start_clicked();
    return QTest::qWaitFor([&] { return exportChild<QPushButton>(d, "startButton")->isEnabled(); }, 60000);
}

// Has ffprobe decode the first video stream and count what it read, so the number comes from the
// frames themselves and not from the header. The csv option strips everything but the number. A
// probe that does not start, takes longer than a minute or fails gives -1, which matches no
// expected count.
int probeFrames(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
        QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
        QStringLiteral("stream=nb_read_frames"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
}

// Writes count small images numbered from first with seven digits and returns the path of the
// first one. With first 5 and count 20 the files run from 0000005 to 0000024. The suffix also
// selects the image format, and the red value changes by 10 from one frame to the next.
QString writeSequence(const QString& dir, int first, int count, const char* suffix)
{
    QDir().mkpath(dir);
    QImage image(64, 48, QImage::Format_RGB888);
    for (int i = 0; i < count; ++i) {
        image.fill(QColor(i * 10 % 256, 80, 160));
        image.save(QStringLiteral("%1/%2.%3").arg(dir).arg(first + i, 7, 10, QLatin1Char('0')).arg(QLatin1String(suffix)));
    }
    return QStringLiteral("%1/%2.%3").arg(dir).arg(first, 7, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

} // namespace

// Catches the addresses that would open a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to be a slot, because QDesktopServices calls the handler by its name.
    void open(const QUrl& url) { urls << url; }
};

// The argument list of each case, checked without running anything.
TEST(ExportDialog, ArgumentListTable)
{
    struct Row {
        const char* name;
        const char* source;
        // first and last are the range of the source, start and end the clip cut from it; fps is
        // the playback rate, where 0 leaves out -r.
        int first, last, start, end, fps;
        uint32_t total, record_fps;
        const char* args;
        const char* expected;  // joined by spaces; empty: refused
    };
    // Clips count both ends: 5 to 20 is 20 - 5 + 1 = 16 frames, 25 to 99 is 75, and a clip that
    // covers the whole range gets no -vframes. For an AVI the start becomes a time, 25 / 50 = 0.5
    // s; with record rate 0 there is no such time, so -ss is left out. A sequence that does not
    // begin at 0 names its first number instead. With a play rate, -r stands on both sides of the
    // input.
    const Row rows[] = {
        {"sequence from 0, whole", "/v/seq/0000000.jpg", 0, 99, 0, 99, 0, 100, 0, "",
         "-f image2 -i /v/seq/%07d.jpg /o.mp4"},
        {"sequence from 5, part, fps", "/v/seq/0000005.JPG", 5, 99, 5, 20, 30, 95, 0, "-vcodec mjpeg",
         "-r 30 -f image2 -start_number 5 -i /v/seq/%07d.jpg -vcodec mjpeg -r 30 -vframes 16 /o.mp4"},
        {"avi seek", "/v/clip.AVI", 0, 99, 25, 99, 0, 100, 50, "", "-ss 0.5 -i /v/clip.AVI -vframes 75 /o.mp4"},
        {"avi without a rate", "/v/clip.avi", 0, 99, 25, 99, 0, 100, 0, "", "-i /v/clip.avi -vframes 75 /o.mp4"},
        {"two spaces keep an empty argument", "/v/clip.avi", 0, 9, 0, 9, 0, 10, 25, "-a  -b",
         "-i /v/clip.avi -a  -b /o.mp4"},
        {"sub-folders", "/v/img0000/0000000.tif", 0, 9, 0, 9, 0, 10, 0, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh setup for each row, so that boxes holds the messages of this row alone.
        ExportSetup setup;
        ExportDlg d(nullptr);
        d.set_total_frames(row.total);
        d.set_record_rate(row.record_fps);
        d.set_source(QString::fromLatin1(row.source));
        d.set_frame_range(row.first, row.last);
        d.set_clip(row.start, row.end);
        exportChild<QSpinBox>(d, "spin_play_fps")->setValue(row.fps);
        exportChild<QComboBox>(d, "argsCombo")->setEditText(QString::fromLatin1(row.args));
        const QStringList args = d.build_arguments(QStringLiteral("/o.mp4"));
        // Joining keeps an empty argument visible as two spaces in a row, and a refused export,
        // which returns no arguments, compares equal to the empty text.
        EXPECT_EQ(args.join(QLatin1Char(' ')).toStdString(), row.expected);
        if (!*row.expected) {
            EXPECT_EQ(setup.boxes, QStringList{QStringLiteral("Images are split across sub-folders. FFMPEG does not support this.")});
        }
    }
}

// The system's ffmpeg on a seven-digit JPEG sequence from frame 5 and on an AVI with a seek.
TEST(ExportDialog, SystemFfmpegOnSequenceAndAvi)
{
    ExportSetup setup;
    QTemporaryDir dir;
    // Twenty images, 0000005 to 0000024, which is the range given to the dialog below.
    const QString first = writeSequence(dir.filePath(QStringLiteral("seq")), 5, 20, "jpg");
    {
        ExportDlg d(nullptr);
        d.set_total_frames(20);
        d.set_source(first);
        d.set_frame_range(5, 24);
        d.set_clip(5, 14);
        const QString out = dir.filePath(QStringLiteral("seq.mp4"));
        ASSERT_TRUE(exportConvert(d, out));
        EXPECT_EQ(exportLabel(d), "Transcoding Status: Successful!");
        // The clip 5 to 14 holds 14 - 5 + 1 = 10 frames; the other ten images must not reach the
        // output.
        EXPECT_EQ(probeFrames(out), 10);
    }
    const QString avi = dir.filePath(QStringLiteral("clip.avi"));
    QProcess make;
    // Generates 30 test frames at 10 per second, three seconds of Motion JPEG, so the test needs
    // no stored AVI.
    make.start(QStringLiteral("/usr/bin/ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
        QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=64x48:rate=10"), QStringLiteral("-frames:v"),
        QStringLiteral("30"), QStringLiteral("-c:v"), QStringLiteral("mjpeg"), avi});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0);
    {
        ExportDlg d(nullptr);
        d.set_total_frames(30);
        // Must match the rate the AVI was made with: the clip's start at frame 10 turns into a
        // seek of 10 / 10 = 1 s, and a different rate would land on another frame.
        d.set_record_rate(10);
        d.set_source(avi);
        d.set_frame_range(0, 29);
        d.set_clip(10, 29);
        const QString out = dir.filePath(QStringLiteral("avi.mp4"));
        ASSERT_TRUE(exportConvert(d, out));
        EXPECT_EQ(exportLabel(d), "Transcoding Status: Successful!");
        EXPECT_EQ(probeFrames(out), 20) << "the seek of one second skips ten frames";
        // An existing output is replaced after Yes.
        ASSERT_TRUE(exportConvert(d, out));
        // The setup spans the whole test, so one box in all means that the two exports to new
        // files asked nothing and the repeated one asked once.
        EXPECT_EQ(setup.boxes.size(), 1);
        EXPECT_EQ(exportLabel(d), "Transcoding Status: Successful!");
    }
}

// A program that writes the file and fails, a program that cannot start, an output that cannot be
// removed.
TEST(ExportDialog, FailuresAreReported)
{
    QTemporaryDir dir;
    const QString source = writeSequence(dir.filePath(QStringLiteral("seq")), 0, 3, "jpg");
    const QString shim = dir.filePath(QStringLiteral("ffmpeg-shim"));
    {
        QFile f(shim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The loop runs through the arguments and leaves the final one in $last, which is the
        // output path. The script then writes a file there, prints a line and exits with 1.
        f.write("#!/bin/sh\nfor last; do :; done\necho partial > \"$last\"\necho 'shim: broken pipe'\nexit 1\n");
        f.close();
        // The script needs the execute bit to be started as a program.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    {
        ExportSetup setup(shim);
        ExportDlg d(nullptr);
        d.set_source(source);
        d.set_frame_range(0, 2);
        ASSERT_TRUE(exportConvert(d, dir.filePath(QStringLiteral("partial.mp4"))));
        // The file is there although the run failed, so success cannot be judged by its existence;
        // the exit code has to decide.
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("partial.mp4"))));
        EXPECT_EQ(exportLabel(d), "Transcoding Status: Failed!") << "a partial file is no success";
        EXPECT_TRUE(exportChild<QTextEdit>(d, "statusEdit")->toPlainText().contains(QStringLiteral("exited with code 1")));
    }
    const QString not_a_program = dir.filePath(QStringLiteral("not-a-program"));
    {
        QFile f(not_a_program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
        f.close();
        // No execute bit at all, which stops even root from starting the file.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    {
        ExportSetup setup(not_a_program);
        ExportDlg d(nullptr);
        d.set_source(source);
        d.set_frame_range(0, 2);
        // QProcess does not emit finished for a program that fails to start, so the dialog has to
        // enable its buttons on the error path as well. Otherwise this wait would run into its
        // limit.
        ASSERT_TRUE(exportConvert(d, dir.filePath(QStringLiteral("never.mp4")))) << "the buttons are enabled again";
        EXPECT_EQ(exportLabel(d), "Transcoding Status: Failed!");
        EXPECT_TRUE(exportChild<QPushButton>(d, "toFileBrowser")->isEnabled());
        EXPECT_TRUE(exportChild<QTextEdit>(d, "statusEdit")->toPlainText().contains(QStringLiteral("could not be started")));
    }
    {
        // The tests run as root, whom a read-only folder does not stop: a folder in the output's
        // place cannot be removed as a file either.
        ExportSetup setup;
        const QString blocked = dir.filePath(QStringLiteral("blocked.mp4"));
        // mkpath creates the output path itself as a folder, with another folder in it.
        QDir().mkpath(blocked + QStringLiteral("/inside"));
        ExportDlg d(nullptr);
        d.set_source(source);
        d.set_frame_range(0, 2);
        exportChild<QLineEdit>(d, "toLineEdit")->setText(blocked);
        // Called directly, without the waiting helper, because no process is expected and the
        // results can be read straight away.
        d.start_clicked();
        // Two boxes: the existing path brings up the question about replacing it, which is
        // answered Yes, and then the failed removal is reported.
        ASSERT_EQ(setup.boxes.size(), 2) << setup.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(setup.boxes[1].startsWith(QStringLiteral("The file %1 cannot be removed").arg(blocked)));
        EXPECT_EQ(d.process()->state(), QProcess::NotRunning);
        EXPECT_TRUE(exportChild<QPushButton>(d, "startButton")->isEnabled()) << "nothing started";
        // Neither "Failed!" nor "Successful!", since no process has run.
        EXPECT_EQ(exportLabel(d), "Transcoding Status: Waiting");
    }
}

// The history: a used text moves to the front; an eleventh drops the oldest; no text keeps it.
TEST(ExportDialog, ArgumentHistoryAndHelp)
{
    QTemporaryDir dir;
    const QString shim = dir.filePath(QStringLiteral("ok-shim"));
    {
        QFile f(shim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Succeeds without writing anything, so the history can be tested quickly and without a
        // real conversion.
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ExportSetup setup(shim);
    const QString source = writeSequence(dir.filePath(QStringLiteral("seq")), 0, 2, "jpg");
    // Each run uses a new dialog, so the history passes from one to the next through the settings
    // alone.
    auto run = [&](const QString& text) {
        ExportDlg d(nullptr);
        d.set_source(source);
        d.set_frame_range(0, 1);
        exportChild<QComboBox>(d, "argsCombo")->setEditText(text);
        EXPECT_TRUE(exportConvert(d, dir.filePath(QStringLiteral("h.mp4"))));
        // Clears the path, so that a later run does not meet an existing output.
        QFile::remove(dir.filePath(QStringLiteral("h.mp4")));
    };
    run(QStringLiteral("-vcodec mjpeg -qscale 8"));
    QSettings settings;
    // The expected list swaps the defaults: the text just used was the second of two and now
    // leads. A change to the default list means revising this line and the counts below.
    EXPECT_EQ(settings.value(QStringLiteral("ExportInfo/user_args")).toStringList(), ExportDlg::default_args().mid(1) + ExportDlg::default_args().mid(0, 1))
        << "a text already there moves to the front";
    // Two defaults and eight new texts fill the history to ten. The newest, "-arg 7", is in front,
    // and the default not used in the first run is at the back.
    for (int i = 0; i < 8; ++i)
        run(QStringLiteral("-arg %1").arg(i));
    QStringList history = settings.value(QStringLiteral("ExportInfo/user_args")).toStringList();
    ASSERT_EQ(history.size(), 10);
    EXPECT_EQ(history.front(), QStringLiteral("-arg 7"));
    EXPECT_EQ(history.back(), QStringLiteral("-vcodec prores -profile:v 2")) << "ten held";
    // The ninth new text would make eleven, so the entry at the back goes.
    run(QStringLiteral("-arg 8"));
    history = settings.value(QStringLiteral("ExportInfo/user_args")).toStringList();
    EXPECT_EQ(history.size(), 10);
    EXPECT_FALSE(history.contains(QStringLiteral("-vcodec prores -profile:v 2"))) << "the eleventh drops the oldest";
    EXPECT_FALSE(settings.value(QStringLiteral("ExportInfo/no_args")).toBool());
    // An empty text is remembered by the no_args flag and not as a history entry, so the list
    // stays as it was.
    run(QString());
    EXPECT_TRUE(settings.value(QStringLiteral("ExportInfo/no_args")).toBool());
    EXPECT_EQ(settings.value(QStringLiteral("ExportInfo/user_args")).toStringList(), history);
    {
        // A new dialog reads the flag back and selects no entry, although the history still holds
        // ten; the output path of the last run returns as well.
        ExportDlg d(nullptr);
        EXPECT_EQ(exportChild<QComboBox>(d, "argsCombo")->currentIndex(), -1) << "no current text after an empty one";
        EXPECT_EQ(exportChild<QLineEdit>(d, "toLineEdit")->text(), dir.filePath(QStringLiteral("h.mp4")));
    }

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    {
        ExportDlg d(nullptr);
        exportChild<QPushButton>(d, "helpButton")->click();
    }
    // Unset before the assertion below, which leaves the test on failure and would otherwise
    // destroy the catcher while it is still registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].host(), QStringLiteral("ffmpeg.org"));
}

// Without a program, nothing is connected and an empty last output is stored.
TEST(ExportDialog, NoProgram)
{
    ExportSetup setup(QStringLiteral("/nonexistent/ffmpeg"));
    {
        ExportDlg d(nullptr);
        // The null process is how the dialog shows that it found no usable program; the click that
        // follows must then do nothing, not even open a box.
        EXPECT_EQ(d.process(), nullptr);
        exportChild<QPushButton>(d, "startButton")->click();
        EXPECT_TRUE(setup.boxes.isEmpty());
    }
    // Read after the block has destroyed the dialog, so that what it stores on closing is
    // included.
    EXPECT_EQ(QSettings().value(QStringLiteral("ExportInfo/last_export")).toString(), QString());
}

// A playback window of an AVI gives the dialog its source, range, clip, frame count and rate; the
// export action shows only while a playback window allows it.
TEST(ExportDialog, OpenedFromAPlaybackWindow)
{
    Window w;
    EXPECT_FALSE(w.action("action_export")->isVisible());
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    ASSERT_NE(p, nullptr);
    // The export action depends on the active window, so the playback window takes the focus
    // before the action is checked.
    focus(p);
    EXPECT_TRUE(w.action("action_export")->isVisible());
    EXPECT_TRUE(w.action("action_export")->isEnabled());
    // Created before the dialog, which prepareExport then fills from the playback window.
    ExportSetup setup;
    ExportDlg d(nullptr);
    p->prepareExport(d);
    EXPECT_EQ(exportChild<QSpinBox>(d, "spin_clip_start")->minimum(), 0);
    // Asks just for more than one frame, so the test does not depend on the length of the fixture.
    EXPECT_GT(exportChild<QSpinBox>(d, "spin_clip_end")->maximum(), 0);
    const QStringList args = d.build_arguments(QStringLiteral("/o.mp4"));
    // The path has to appear as a whole argument of its own; contains on a string list does not
    // match parts of an entry.
    EXPECT_TRUE(args.contains(fixture("clip.AVI"))) << args.join(' ').toStdString();
    p->setInactive();
    EXPECT_FALSE(w.action("action_export")->isVisible());
}

#include "ExportDialogTest.moc"
