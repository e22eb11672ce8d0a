// Saving the clip range of a playback window: every output type from the AVI and a JPG stack from
// an older TIF sequence through gamma 2, read back by outside readers (ffprobe, ffmpeg, the
// configparser of playback_check.py) and compared with their sources; one-frame clips, the
// refusals, a cancel, and a frame that cannot be read.

#include "PlaybackTestSupport.h"

#include "KxInternal.h"
#include "KxSaver.h"
#include "PlaybackMetaInfo.h"
#include "SaveDialog.h"
#include "kxProgressDialog.h"
#include "kxSpanSlider.h"
#include "ui_SaveDialog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtConcurrent>

#include <cmath>

#include <csignal>
#include <sys/resource.h>

using namespace playback_test;

namespace {

struct SaveRequest {
    int type = KX_SAVER::JPG_STACK;
    QString folder;
    bool pfmd = true;
    bool overlays = false; // "Merge Overlays"
};

// Answers the next save dialog.
void answer_save_dialog(const SaveRequest& r)
{
    SaveDialog::set_folder_chooser([folder = r.folder](QWidget*, const QString&, const QString&) { return folder; });
    on_next_modal([r](QWidget* modal) {
        auto* d = qobject_cast<SaveDialog*>(modal);
        ASSERT_NE(d, nullptr) << (modal ? modal->metaObject()->className() : "none");
        Ui::SaveDialog* f = d->form();
        f->pb_browse->click();
        const int index = f->cb_save_type->findData(r.type);
        ASSERT_GE(index, 0) << "type " << r.type << " not offered";
        f->cb_save_type->setCurrentIndex(index);
        f->chk_cam_name->setChecked(false);
        f->chk_tag_name->setChecked(false);
        f->chk_pfmd->setChecked(r.pfmd);
        EXPECT_EQ(f->chk_overlay->isEnabled(), r.overlays);
        f->chk_overlay->setChecked(r.overlays);
        d->accept();
    });
}

// Runs a save of the window's clip; the savedOK of its end (or none when it did not end).
std::optional<bool> save(PlaybackMDI* p, const SaveRequest& r, int poll_ms = 0)
{
    QSignalSpy done(p, &PlaybackMDI::saveImagesComplete);
    answer_save_dialog(r);
    p->doImageSave();
    if (poll_ms > 0 && p->xferProgress())
        p->xferProgress()->setPollInterval(poll_ms);
    if (!wait_for([&] { return !done.isEmpty(); }, 120000))
        return std::nullopt;
    QTest::qWait(20); // the queued completion
    return done.first().first().toBool();
}

QStringList images_in(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.tif")},
        QDir::Files, QDir::Name);
    for (QString& f : files)
        f = folder + QLatin1Char('/') + f;
    return files;
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The frames of a video by ffmpeg, as PGM files in folder.
QStringList decode_video(const QString& video, const QString& folder)
{
    QDir().mkpath(folder);
    run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), video,
                                      QStringLiteral("-pix_fmt"), QStringLiteral("gray"), folder + QStringLiteral("/%04d.pgm")});
    QStringList files = QDir(folder).entryList({QStringLiteral("*.pgm")}, QDir::Files, QDir::Name);
    for (QString& f : files)
        f = folder + QLatin1Char('/') + f;
    return files;
}

QMap<QString, QString> metadata_values(const QString& text)
{
    QMap<QString, QString> values;
    const QString out = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SELVANE_PLAYBACK_CHECK), text});
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return values;
}

// The saved frames show the source frames first..first+n-1 through the display table lut.
void expect_frames(const QStringList& files, int first, int n, const std::function<int(int)>& lut, int tolerance)
{
    ASSERT_EQ(files.size(), n);
    for (int k = 0; k < n; ++k) {
        const QImage image(files[k]);
        ASSERT_FALSE(image.isNull()) << files[k].toStdString();
        EXPECT_EQ(image.width(), 128);
        EXPECT_EQ(image.height(), 64);
        EXPECT_EQ(frame_number(image), first + k) << files[k].toStdString();
        EXPECT_NEAR(grey_level(image), lut(fixture_grey(first + k)), tolerance) << files[k].toStdString();
    }
}

QByteArray records(const QString& pm, int from, int count, int length)
{
    QFile f(pm);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().mid(from * length, count * length);
}

// Checks a DUZ Packed stream of n 128x64 8-bit frames against the frames of a BMP stack, through
// the packed-stream checker (SHA-256 of each frame's samples as 16-bit little-endian words).
void check_duz(const QString& duz, const QString& bmp_stack, int n)
{
    ASSERT_TRUE(duz.endsWith(QLatin1String(".duz"))) << duz.toStdString();
    const QStringList frames = images_in(QDir::cleanPath(bmp_stack));
    ASSERT_EQ(frames.size(), n) << bmp_stack.toStdString();
    QJsonArray digests;
    for (const QString& file : frames) {
        const QImage grey = QImage(file).convertToFormat(QImage::Format_Grayscale8);
        QByteArray words;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const uchar v = grey.constScanLine(y)[x];
                words.append(char(v)).append('\0');
            }
        digests << QString::fromLatin1(QCryptographicHash::hash(words, QCryptographicHash::Sha256).toHex());
    }
    const QString list = duz + QStringLiteral(".digests.json");
    QFile out(list);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(digests).toJson());
    out.close();
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVK_INTERNAL_TESTS"), QStringLiteral(TVK_INTERNAL_TESTS_DIR));
    python.setProcessEnvironment(env);
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SELVANE_DUZ_CHECK), duz, QStringLiteral("128"),
                                                        QStringLiteral("64"), QString::number(n), QStringLiteral("0"), list});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAll().constData();
}

class PlaybackSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(out.isValid()); }
    QTemporaryDir out;
};

TEST_F(PlaybackSave, EveryTypeFromTheAviAndAJpgStackThroughGamma)
{
    const int identity_tolerance = 4;
    struct Case {
        const char* name;
        int type;
        const char* source;
        int first;
        int last;
        uint32_t gamma;
    } cases[] = {
        {"jpg", KX_SAVER::JPG_STACK, "clip.AVI", 120, 129, 100},
        {"bmp", KX_SAVER::BMP_STACK, "clip.AVI", 120, 129, 100},
        {"tif", KX_SAVER::TIF_STACK, "clip.AVI", 120, 129, 100},
        {"avi", KX_SAVER::AVI, "clip.AVI", 120, 129, 100},
        {"mp4", KX_SAVER::MP4, "clip.AVI", 120, 129, 100},
        {"duz", KX_SAVER::DUZ_PACKED, "clip.AVI", 120, 129, 100},
        {"one frame", KX_SAVER::BMP_STACK, "clip.AVI", 140, 140, 100},
        {"gamma 2 from an older TIF sequence", KX_SAVER::JPG_STACK, "seq_tif/img0000/0029998.tif", 29998, 30001, 200},
    };
    // the packed-stream library of the build
    KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
    QMap<QString, QString> outputs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        ASSERT_TRUE(w->load_file(fixture(c.source), false));
        PlaybackMDI* p = w.last();
        CameraReview* review = p->reviewControls();
        const int trigger = int(p->triggerFrame());
        review->clip_slider()->setUpperValue(c.last - trigger);
        review->clip_slider()->setLowerValue(c.first - trigger);
        ASSERT_EQ(review->get_clip_start(), uint32_t(c.first));
        ASSERT_EQ(review->get_clip_end(), uint32_t(c.last));
        p->setGamma(c.gamma);
        const QString folder = out.path() + QLatin1Char('/') + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        QDir().mkpath(folder);
        const std::optional<bool> ok = save(p, {c.type, folder, true});
        ASSERT_TRUE(ok.has_value());
        EXPECT_TRUE(*ok);
        EXPECT_EQ(p->xferProgress(), nullptr);
        QStringList boxes;
        for (QMessageBox* box : p->findChildren<QMessageBox*>())
            boxes << box->text();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
        KxSaver* saver = p->currentSaver();
        ASSERT_NE(saver, nullptr);
        const QString output = saver->getDestPath();
        outputs.insert(QString::fromLatin1(c.name), output);
        const int n = c.last - c.first + 1;
        if (c.type == KX_SAVER::DUZ_PACKED) {
            // The stream holds the frames the BMP stack of the same range holds, read by the
            // packed-stream reader pieces; no metadata files beside it.
            ASSERT_NO_FATAL_FAILURE(check_duz(output, outputs.value(QStringLiteral("bmp")), n));
            EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.txt"), QStringLiteral("*.pm")}, QDir::Files).isEmpty())
                << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
            continue;
        }
        auto lut = [gamma = c.gamma / 100.0](int v) { return int(std::pow(v / 255.0, 1.0 / gamma) * 255.0 + 0.5); };
        QString text;
        QString pm;
        if (KxSaver::isImageStackType(KX_SAVER::STREAM_TYPE(c.type))) {
            const QString stack = QDir::cleanPath(output);
            SCOPED_TRACE(stack.toStdString() + " holds " + QDir(stack).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString());
            expect_frames(images_in(stack), c.first, n, lut, identity_tolerance);
            text = stack + QStringLiteral("/metadata.txt");
            pm = stack + QStringLiteral("/metadata.pm");
            EXPECT_FALSE(QFileInfo::exists(stack + QStringLiteral(".incomplete.txt")));
        } else {
            const QString probe = run(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
                    QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                    QStringLiteral("stream=nb_read_frames,width,height,r_frame_rate"), QStringLiteral("-of"),
                    QStringLiteral("default=nw=1"), output});
            EXPECT_TRUE(probe.contains(QStringLiteral("nb_read_frames=%1").arg(n))) << probe.toStdString() << " of " << output.toStdString() << " in " << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("width=128"))) << probe.toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("height=64"))) << probe.toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("r_frame_rate=30/1"))) << probe.toStdString();
            expect_frames(decode_video(output, folder + QStringLiteral("/decoded")), c.first, n, lut,
                c.type == KX_SAVER::MP4 ? 8 : identity_tolerance);
            text = output.left(output.size() - 3) + QStringLiteral("txt");
            pm = output.left(output.size() - 3) + QStringLiteral("pm");
        }
        const auto values = metadata_values(text);
        EXPECT_EQ(values.value(QStringLiteral("Export/start_frame")), QString::number(c.first)) << text.toStdString();
        EXPECT_EQ(values.value(QStringLiteral("Export/end_frame")), QString::number(c.last));
        EXPECT_EQ(values.value(QStringLiteral("Export/frame_count")), QString::number(n));
        EXPECT_FALSE(p->metaInfo()->hasExport()); // cleared again in the window
        const QString source_pm = QFileInfo(fixture(c.source)).fileName().startsWith(QLatin1String("clip"))
            ? fixture("clip.pm")
            : fixture("seq_tif/metadata.pm");
        const int length = int(p->pfmdLength());
        const int record_start = int(p->metaInfo()->frameOfRecord(0));
        EXPECT_EQ(records(pm, 0, n, length), records(source_pm, c.first - record_start, n, length)) << pm.toStdString();
    }
}

TEST_F(PlaybackSave, RefusalsWithoutMetadataAndDuringPlayback)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("seq_bmp/0000010.bmp"), false));
    QString text;
    on_next_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->accept();
    });
    w.last()->doImageSave();
    EXPECT_EQ(text, QStringLiteral("Error Saving File|Unable to save without partition metadata."));

    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    p->videoPlayForward();
    on_next_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->accept();
    });
    p->doImageSave();
    EXPECT_EQ(text, QStringLiteral("Error Saving File|Unable to save during playback"));
    EXPECT_EQ(p->currentSaver(), nullptr);
    p->videoReviewStop();
}

TEST_F(PlaybackSave, ACancelledMp4WritesNoMetadata)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    // The pool's one thread is busy for a moment, so the cancel comes before the first frame.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QFuture<void> busy = QtConcurrent::run(pool, [] { QThread::msleep(300); });
    QSignalSpy done(p, &PlaybackMDI::saveImagesComplete);
    answer_save_dialog({KX_SAVER::MP4, out.path(), true});
    p->doImageSave();
    ASSERT_NE(p->xferProgress(), nullptr);
    p->xferProgress()->cancelDialog();
    busy.waitForFinished();
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(wait_for([&] { return !done.isEmpty(); }));
    EXPECT_FALSE(done.first().first().toBool());
    EXPECT_EQ(p->xferProgress(), nullptr);
    QStringList texts = QDir(out.path()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    texts.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".incomplete.txt")); });
    EXPECT_TRUE(texts.isEmpty()) << texts.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(p->metaInfo()->hasExport());
}

TEST_F(PlaybackSave, AFrameThatCannotBeReadEndsTheSaveAsAFailure)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("corrupt/clip.avi"), false));
    PlaybackMDI* p = w.last();
    const std::optional<bool> ok = save(p, {KX_SAVER::JPG_STACK, out.path(), true});
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(wait_for([&] { return !w->findChildren<QMessageBox*>().isEmpty(); }, 5000));
    QString shown;
    for (QMessageBox* box : p->findChildren<QMessageBox*>())
        shown = box->windowTitle() + QLatin1Char('|') + box->text();
    EXPECT_EQ(shown.toStdString(), "Error Saving File|Saving error has occurred [frame=105 Frame read error.]");
    const QString stack = QDir::cleanPath(p->currentSaver()->getDestPath());
    // The frames before it stay; the note names the rest; no metadata is written.
    expect_frames(images_in(stack), 100, 5, [](int v) { return v; }, 4);
    EXPECT_FALSE(QFileInfo::exists(stack + QStringLiteral("/metadata.txt")));
    QFile note(p->currentSaver()->getIncompleteNotePath());
    ASSERT_TRUE(note.open(QIODevice::ReadOnly)) << note.fileName().toStdString();
    EXPECT_TRUE(note.readAll().contains("55 of 60 frames are missing"));
    for (QMessageBox* box : p->findChildren<QMessageBox*>())
        delete box;
}

TEST_F(PlaybackSave, AviWithAOneMillisecondPoll)
{
    // The transfer dialog asks the saver for its state every millisecond while the task writes:
    // a short clip keeps the test quick under the thread sanitizer, which checks the two threads.
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    CameraReview* review = p->reviewControls();
    const int trigger = int(p->triggerFrame());
    review->clip_slider()->setUpperValue(131 - trigger);
    review->clip_slider()->setLowerValue(120 - trigger);
    const std::optional<bool> ok = save(p, {KX_SAVER::AVI, out.path(), false}, 1);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    const QString output = p->currentSaver()->getDestPath();
    expect_frames(decode_video(output, out.path() + QStringLiteral("/decoded")), 120, 12, [](int v) { return v; }, 4);
}

// Overlays burnt into a saved AVI and BMP stack: each frame is the render scene (the frame with the
// pinned strip), its "Frame" item names the frame; the render scene goes when the save ends.
TEST_F(PlaybackSave, OverlaysBurntIntoEveryFrame)
{
    Window w;
    w->show();
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    focus(p);
    kxOverlay* overlay = add_overlay(p, {QStringLiteral("Frame"), QStringLiteral("Time")});
    ASSERT_NE(overlay, nullptr);
    overlay->action("action_pin_top")->trigger();
    QCoreApplication::processEvents();
    CameraReview* review = p->reviewControls();
    const int trigger = int(p->triggerFrame());
    review->clip_slider()->setUpperValue(125 - trigger);
    review->clip_slider()->setLowerValue(120 - trigger);
    const QSize scene = p->videoPlayer()->get_scene()->sceneRect().size().toSize();
    ASSERT_GT(scene.height(), 64);
    for (int type : {int(KX_SAVER::BMP_STACK), int(KX_SAVER::AVI)}) {
        SCOPED_TRACE(type);
        const QString folder = out.path() + QStringLiteral("/t%1").arg(type);
        QDir().mkpath(folder);
        const std::optional<bool> ok = save(p, {type, folder, false, true});
        ASSERT_TRUE(ok.has_value());
        EXPECT_TRUE(*ok);
        EXPECT_EQ(p->videoPlayer()->get_render_scene(), nullptr);
        const QString output = p->currentSaver()->getDestPath();
        const QStringList files = type == KX_SAVER::AVI ? decode_video(output, folder + QStringLiteral("/decoded"))
                                                        : images_in(QDir::cleanPath(output));
        ASSERT_EQ(files.size(), 6);
        QImage first;
        for (int k = 0; k < files.size(); ++k) {
            const QImage image = QImage(files[k]).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(image.size(), scene) << files[k].toStdString();
            // the strip at the top, the frame below it
            const int strip = scene.height() - 64;
            if (type == KX_SAVER::BMP_STACK)
                EXPECT_EQ(image.pixelColor(image.width() - 2, 2), QColor(243, 255, 216));
            EXPECT_EQ(frame_number(image.copy(0, strip, 128, 64)), 120 + k) << files[k].toStdString();
            if (k == 0)
                first = image;
            else // the texts differ from frame to frame
                EXPECT_NE(image.copy(0, 0, image.width(), strip), first.copy(0, 0, image.width(), strip));
        }
    }
    // the window's own overlay is left as it was
    EXPECT_EQ(p->videoPlayer()->get_overlays().size(), 1);
}

// A file-size limit below the AVI's size, with SIGXFSZ ignored: the writer fails, the operator
// is told, the save ends as a failure, and the writer's incomplete note stays. Run in a child
// process of this program (the limit would hold for the whole test run).
TEST_F(PlaybackSave, AFileSizeLimitEndsTheSaveAsAFailure)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SELVANE_PLAYBACK_FIXTURES"), fixture_root());
    env.insert(QStringLiteral("SELVANE_FSIZE_OUT"), out.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {6000, 6000};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=PlaybackSave.DISABLED_FileSizeLimitChild")});
    ASSERT_TRUE(child.waitForFinished(150000));
    const QByteArray said = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << said.right(4000).constData();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test.")) << said.right(4000).constData();
}

TEST_F(PlaybackSave, DISABLED_FileSizeLimitChild)
{
    const QString folder = qEnvironmentVariable("SELVANE_FSIZE_OUT");
    ASSERT_FALSE(folder.isEmpty()) << "run by AFileSizeLimitEndsTheSaveAsAFailure";
    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    ASSERT_EQ(limit.rlim_cur, 6000u);
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    const std::optional<bool> ok = save(p, {KX_SAVER::AVI, folder, false});
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(wait_for([&] { return !p->findChildren<QMessageBox*>().isEmpty(); }, 5000));
    QString shown;
    for (QMessageBox* box : p->findChildren<QMessageBox*>())
        shown = box->windowTitle() + QLatin1Char('|') + box->text();
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error Saving File|Saving error has occurred [frame="))) << shown.toStdString();
    const QString output = p->currentSaver()->getDestPath();
    EXPECT_FALSE(QFileInfo::exists(output.left(output.size() - 3) + QStringLiteral("txt")));
    // the writer's note beside the video
    QFile note(output + QStringLiteral(".incomplete.txt"));
    EXPECT_TRUE(note.open(QIODevice::ReadOnly)) << note.fileName().toStdString() << " in "
                                                << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(note.size(), 0);
    for (QMessageBox* box : p->findChildren<QMessageBox*>())
        delete box;
}

} // namespace
