// Saving the clip range of a playback window: every output type from the AVI and a JPG stack from
// an older TIF sequence through gamma 2, read back by outside readers (ffprobe, ffmpeg, the
// configparser of playback_check.py) and compared with their sources; one-frame clips, the
// refusals, a cancel, and a frame that cannot be read.

#include "PlaybackTestSupport.h"

#include "KxInternal.h"
#include "KxSaver.h"
#include "LongWorkPool.h"
#include "MediaImages.h"
#include "PlaybackCap.h"
#include "PlaybackCore.h"
#include "PlaybackRawMDI.h"
#include "PlaybackMetaInfo.h"
#include "SaveDialog.h"
#include "kxPixmap.h"
#include "kxProgressDialog.h"
#include "kxRawDrivePrivate.h"
#include "kxSpanSlider.h"
#include "ui_SaveDialog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QtEndian>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtConcurrent>

#include <atomic>
#include <cmath>
#include <memory>

#include <csignal>
#include <sys/resource.h>

using namespace playback_test;

namespace {

// What answer_save_dialog enters into the dialog. Tests fill it by position, as in {type, folder,
// pfmd, overlays, comment}, so a new field belongs at the end.
struct SaveRequest {
    int type = KX_SAVER::JPG_STACK;
    // Returned by the replaced folder chooser when the browse button is clicked; no real folder
    // dialog opens.
    QString folder;
    // State of the dialog's per-frame metadata box. Tests that compare pictures alone switch it
    // off.
    bool pfmd = true;
    bool overlays = false; // "Merge Overlays"
    QString comment;
};

// Answers the next save dialog.
void answer_save_dialog(const SaveRequest& r)
{
    // The chooser remains installed after the save until another one replaces it, so it owns a
    // copy of the folder and does not refer to the request.
    SaveDialog::set_folder_chooser([folder = r.folder](QWidget*, const QString&, const QString&) { return folder; });
    // The request is captured by value because the answer runs after this function has returned.
    on_next_modal([r](QWidget* modal) {
        auto* d = qobject_cast<SaveDialog*>(modal);
        ASSERT_NE(d, nullptr) << (modal ? modal->metaObject()->className() : "none");
        Ui::SaveDialog* f = d->form();
        f->pb_browse->click();
        // TIF (Raw) is the TIF stack with its raw box.
        const bool raw_tif = r.type == KX_SAVER::TIF_RAW_STACK;
        // The raw variant has no entry of its own in the type list, so the TIF entry is looked up
        // and the raw box ticked afterwards.
        const int index = f->cb_save_type->findData(raw_tif ? int(KX_SAVER::TIF_STACK) : r.type);
        // The dialog is closed before the assertion below, which leaves the lambda at once.
        // Without the reject the dialog would stay open and hold the save call.
        if (index < 0)
            d->reject();
        ASSERT_GE(index, 0) << "type " << r.type << " not offered";
        f->cb_save_type->setCurrentIndex(index);
        if (raw_tif)
            f->cb_tif_raw->setChecked(true);
        f->chk_cam_name->setChecked(false);
        f->chk_tag_name->setChecked(false);
        f->chk_pfmd->setChecked(r.pfmd);
        // The overlay box is enabled only when the window has overlays to merge. A request
        // therefore states the window's real situation, and this line checks it as well as using
        // it.
        EXPECT_EQ(f->chk_overlay->isEnabled(), r.overlays);
        f->chk_overlay->setChecked(r.overlays);
        if (!r.comment.isEmpty()) {
            f->chk_comment->setChecked(true);
            f->eb_comment->setText(r.comment);
        }
        d->accept();
    });
}

// Runs a save of the window's clip; the savedOK of its end (or none when it did not end). meanwhile,
// when given, runs on the GUI thread again and again until the save has ended. The save task ends
// on a thread of its own pool: a thread of Qt's global pool, which the GUI thread's drawing waits
// on, is never held for a save.
std::optional<bool> save(PlaybackMDI* p, const SaveRequest& r, int poll_ms = 0, const std::function<void()>& meanwhile = {})
{
    // Connected before the save starts, so that an end that comes quickly is not missed.
    QSignalSpy done(p, &PlaybackMDI::saveImagesComplete);
    // Shared with the slot below, which runs on whichever thread emits the signal. It is atomic
    // because that thread writes it and the GUI thread reads it.
    auto on_global_pool = std::make_shared<std::atomic_bool>(false);
    const QMetaObject::Connection where = QObject::connect(p, &PlaybackMDI::saveImagesComplete, p,
        [on_global_pool](bool) {
            if (QThreadPool::globalInstance()->contains(QThread::currentThread()))
                *on_global_pool = true;
        },
        Qt::DirectConnection);
    // Runs on each way out, including the timeout. The slot is disconnected first, so a later save
    // of the same window is not counted here.
    const auto forget = qScopeGuard([&] {
        QObject::disconnect(where);
        EXPECT_FALSE(*on_global_pool) << "the save task ran on Qt's global thread pool";
    });
    answer_save_dialog(r);
    p->doImageSave();
    // The progress dialog exists only once the save has begun, and it may be missing when the save
    // was refused. 0 keeps the dialog's own interval.
    if (poll_ms > 0 && p->xferProgress())
        p->xferProgress()->setPollInterval(poll_ms);
    // The condition is tried again and again for up to two minutes. meanwhile is skipped once the
    // end has been signalled, so it does not run after the save.
    if (!wait_for([&] {
            if (meanwhile && done.isEmpty())
                meanwhile();
            return !done.isEmpty();
        }, 120000)) {
        // On a timeout a modal box still waiting for an answer is the likeliest cause, so its
        // class and text go into the failure.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "left open: " << modal->metaObject()->className() << " "
                          << (box ? box->text().toStdString() : std::string());
        }
        return std::nullopt;
    }
    QTest::qWait(20); // the queued completion
    return done.first().first().toBool();
}

// Full paths in name order. Frame files carry zero-padded numbers, so this is also frame order,
// and callers pair files[k] with first + k. Metadata and DNG files are not listed.
QStringList images_in(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.tif")},
        QDir::Files, QDir::Name);
    for (QString& f : files)
        f = folder + QLatin1Char('/') + f;
    return files;
}

// Returns standard output alone, trimmed. A program that is not installed or fails early shows up
// as missing text in the caller's check, since the exit code is not returned; runMerged gives that
// too.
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
    // ffmpeg does not create the folder it writes to. Its files are numbered from 0001, so name
    // order is frame order, and gray gives one sample per pixel for the level check.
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
    // Split at the first equals sign only: a line a=b=c gives the key a and the value b=c. Keys
    // have the form Section/name.
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return values;
}

// The saved frames show the source frames first..first+n-1 through the display table lut.
void expect_frames(const QStringList& files, int first, int n, const std::function<int(int)>& lut, int tolerance)
{
    // Stops this helper but not the test that called it; the indexing below relies on the count
    // being right.
    ASSERT_EQ(files.size(), n);
    for (int k = 0; k < n; ++k) {
        const QImage image(files[k]);
        ASSERT_FALSE(image.isNull()) << files[k].toStdString();
        EXPECT_EQ(image.width(), 128);
        EXPECT_EQ(image.height(), 64);
        // Two separate checks: the number read from the picture proves it is the right frame, and
        // the grey level proves the display table was applied. The tolerance covers lossy coding.
        EXPECT_EQ(frame_number(image), first + k) << files[k].toStdString();
        EXPECT_NEAR(grey_level(image), lut(fixture_grey(first + k)), tolerance) << files[k].toStdString();
    }
}

QByteArray records(const QString& pm, int from, int count, int length)
{
    QFile f(pm);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Cuts count records starting at record from. With 64-byte records, from 20 and count 10 this
    // is bytes 1280 to 1919. A file that is too short gives a shorter result, which then fails the
    // comparison.
    return f.readAll().mid(from * length, count * length);
}

// Checks a DUZ Packed stream of n 128x64 8-bit frames against the frames of a BMP stack, through
// the packed-stream checker (SHA-256 of each frame's samples as 16-bit little-endian words).
void check_duz(const QString& duz, const QString& bmp_stack, int n)
{
    ASSERT_TRUE(duz.endsWith(QLatin1String(".duz"))) << duz.toStdString();
    const QStringList frames = images_in(QDir::cleanPath(bmp_stack));
    // The BMP stack serves as the reference, so it must already have been saved from the same clip
    // range.
    ASSERT_EQ(frames.size(), n) << bmp_stack.toStdString();
    QJsonArray digests;
    for (const QString& file : frames) {
        const QImage grey = QImage(file).convertToFormat(QImage::Format_Grayscale8);
        QByteArray words;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const uchar v = grey.constScanLine(y)[x];
                // An 8-bit sample becomes a 16-bit little-endian word: 0x80 is appended as the
                // bytes 80 00. The checker's digests are made over words of this form.
                words.append(char(v)).append('\0');
            }
        digests << QString::fromLatin1(QCryptographicHash::hash(words, QCryptographicHash::Sha256).toHex());
    }
    const QString list = duz + QStringLiteral(".digests.json");
    // The checker reads the expected digests from this file. It has to be closed before Python
    // starts, or part of it may still be in the write buffer.
    QFile out(list);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(digests).toJson());
    out.close();
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVK_INTERNAL_TESTS"), QStringLiteral(TVK_INTERNAL_TESTS_DIR));
    python.setProcessEnvironment(env);
    // Errors of the checker arrive with its normal output, so the failure below can print both.
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SELVANE_DUZ_CHECK), duz, QStringLiteral("128"),
                                                        QStringLiteral("64"), QString::number(n), QStringLiteral("0"), list});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAll().constData();
}

// Gives each test a fresh output folder that is deleted with the fixture. If the folder cannot be
// made, the fatal failure in SetUp keeps the test body from running.
class PlaybackSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(out.isValid()); }
    QTemporaryDir out;
};

// Each row opens its source in a new window, narrows the clip, saves, and then reads the result
// back with another program. Pictures, metadata text and per-frame records are each compared with
// the source.
TEST_F(PlaybackSave, EveryTypeFromTheAviAndAJpgStackThroughGamma)
{
    const int identity_tolerance = 4;
    struct Case {
        const char* name;
        int type;
        const char* source;
        int first;
        int last;
        // In hundredths: 100 leaves the levels alone and 200 is gamma 2.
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
    // Output path by row name. The DUZ row looks up the "bmp" row here, so that row has to come
    // earlier in the table and use the same clip range.
    QMap<QString, QString> outputs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        ASSERT_TRUE(w->load_file(fixture(c.source), false));
        PlaybackMDI* p = w.last();
        CameraReview* review = p->reviewControls();
        const int trigger = int(p->triggerFrame());
        // Slider positions count from the trigger: with trigger 150 the clip 120 to 129 is -30 to
        // -21.
        review->clip_slider()->setUpperValue(c.last - trigger);
        review->clip_slider()->setLowerValue(c.first - trigger);
        // Stops here if a handle did not land where it was put; the comparisons below would
        // otherwise blame the save.
        ASSERT_EQ(review->get_clip_start(), uint32_t(c.first));
        ASSERT_EQ(review->get_clip_end(), uint32_t(c.last));
        p->setGamma(c.gamma);
        const QString folder = out.path() + QLatin1Char('/') + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        QDir().mkpath(folder);
        const std::optional<bool> ok = save(p, {c.type, folder, true});
        ASSERT_TRUE(ok.has_value());
        EXPECT_TRUE(*ok);
        // The progress dialog must be gone once the end has been handled.
        EXPECT_EQ(p->xferProgress(), nullptr);
        QStringList boxes;
        for (QMessageBox* box : p->findChildren<QMessageBox*>())
            boxes << box->text();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
        // The saver outlives its save, and it is the place to learn the name chosen for the
        // output.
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
        // The expected display table. For gamma 2 a level of 64 becomes 128; for gamma 1 the
        // formula returns the level itself.
        auto lut = [gamma = c.gamma / 100.0](int v) { return int(std::pow(v / 255.0, 1.0 / gamma) * 255.0 + 0.5); };
        QString text;
        QString pm;
        if (KxSaver::isImageStackType(KX_SAVER::STREAM_TYPE(c.type))) {
            // Drops a trailing slash, so that adding .incomplete.txt names a file beside the
            // folder and not one inside it.
            const QString stack = QDir::cleanPath(output);
            SCOPED_TRACE(stack.toStdString() + " holds " + QDir(stack).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString());
            const QStringList frames = images_in(stack);
            expect_frames(frames, c.first, n, lut, identity_tolerance);
            text = stack + QStringLiteral("/metadata.txt");
            pm = stack + QStringLiteral("/metadata.pm");
            // Named by their frame numbers, as a camera's stack is, the frames open again on their
            // range with their records (one frame is a still of its own name).
            if (n > 1 && !frames.isEmpty()) {
                EXPECT_EQ(QFileInfo(frames.first()).completeBaseName(), QStringLiteral("%1").arg(c.first, 7, 10, QLatin1Char('0')));
                EXPECT_EQ(QFileInfo(frames.last()).completeBaseName(), QStringLiteral("%1").arg(c.last, 7, 10, QLatin1Char('0')));
                // The stack opens as a further window, which is now the last one. p still points
                // at the source window, whose metadata is checked further down.
                ASSERT_TRUE(w->load_file(frames.first(), false));
                EXPECT_EQ(w.last()->reviewControls()->get_clip_start(), uint32_t(c.first));
                EXPECT_EQ(w.last()->reviewControls()->get_clip_end(), uint32_t(c.last));
                // The saved records start with the clip, so the first saved frame owns record 0
                // even though its number is 120.
                EXPECT_EQ(w.last()->metaInfo()->recordOfFrame(uint32_t(c.first)), 0u);
            }
            EXPECT_FALSE(QFileInfo::exists(stack + QStringLiteral(".incomplete.txt")));
        } else {
            const QString probe = run(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
                    QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                    QStringLiteral("stream=nb_read_frames,width,height,r_frame_rate"), QStringLiteral("-of"),
                    QStringLiteral("default=nw=1"), output});
            // The frames are counted by decoding them, so a header that promises more frames than
            // the file holds does not pass.
            EXPECT_TRUE(probe.contains(QStringLiteral("nb_read_frames=%1").arg(n))) << probe.toStdString() << " of " << output.toStdString() << " in " << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("width=128"))) << probe.toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("height=64"))) << probe.toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("r_frame_rate=30/1"))) << probe.toStdString();
            // MP4 coding moves the grey levels further than the other formats, hence the wider
            // tolerance.
            expect_frames(decode_video(output, folder + QStringLiteral("/decoded")), c.first, n, lut,
                c.type == KX_SAVER::MP4 ? 8 : identity_tolerance);
            // avi and mp4 both have three letters, so replacing the last three characters gives
            // the names of the metadata files beside the video.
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
        // The number of the frame that owns the source's first record. For the AVI it is 100, so
        // clip frame 120 starts at record 20 of clip.pm.
        const int record_start = int(p->metaInfo()->frameOfRecord(0));
        // The saved records must equal the matching stretch of the source file byte for byte, not
        // merely in count.
        EXPECT_EQ(records(pm, 0, n, length), records(source_pm, c.first - record_start, n, length)) << pm.toStdString();
    }
}

TEST_F(PlaybackSave, RefusalsWithoutMetadataAndDuringPlayback)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("seq_bmp/0000010.bmp"), false));
    QString text;
    // The box is modal, so its answer is registered first. It stores title and text in one string,
    // which can be compared as soon as doImageSave returns.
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
    // A refusal comes before a saver is made, so the window has none.
    EXPECT_EQ(p->currentSaver(), nullptr);
    p->videoReviewStop();
}

TEST_F(PlaybackSave, ACancelledMp4WritesNoMetadata)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    // The save pool's one thread is kept busy until the cancel is made, so the cancel comes before
    // the first frame however slowly the save starts (a hang guard of 30 s bounds the hold).
    QThreadPool* pool = KX_WORK::longWorkPool();
    const int threads = pool->maxThreadCount();
    // With a single thread the save task queues behind the busy one and cannot start until that
    // has finished.
    pool->setMaxThreadCount(1);
    std::atomic<bool> cancelled { false };
    QFuture<void> busy = QtConcurrent::run(pool, [&cancelled] {
        // Bounds the hold at 30 seconds, so a test that gets stuck before the cancel does not
        // block the pool for good.
        QDeadlineTimer guard(30000);
        while (!cancelled.load() && !guard.hasExpired())
            QThread::msleep(5);
    });
    QSignalSpy done(p, &PlaybackMDI::saveImagesComplete);
    answer_save_dialog({KX_SAVER::MP4, out.path(), true});
    p->doImageSave();
    // Remembered instead of asserted here: leaving the test now would destroy the flag that the
    // busy task still reads by reference. The assertion follows once that task has ended.
    const bool progress = p->xferProgress() != nullptr;
    if (progress)
        p->xferProgress()->cancelDialog();
    // Set after the cancel, never before it, since this is what lets the save task run.
    cancelled = true;
    busy.waitForFinished();
    ASSERT_TRUE(progress);
    // The pool is shared by the whole program, so later tests need its former size back.
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(wait_for([&] { return !done.isEmpty(); }));
    EXPECT_FALSE(done.first().first().toBool());
    EXPECT_EQ(p->xferProgress(), nullptr);
    QStringList texts = QDir(out.path()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    // The note about an unfinished save also ends in .txt and is allowed to exist; a metadata text
    // is not.
    texts.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".incomplete.txt")); });
    EXPECT_TRUE(texts.isEmpty()) << texts.join(QLatin1Char(' ')).toStdString();
    // The export range is put into the window's metadata for the time of a save, and a cancelled
    // save has to take it out again too.
    EXPECT_FALSE(p->metaInfo()->hasExport());
}

// A save cancelled part way keeps its AVI, and its metadata describes the frames the AVI holds:
// the text's export range and count, one per-frame record each. The source is long (the sequence's
// frames over and over), so that the cancel comes while the task still writes.
TEST_F(PlaybackSave, ACancelledAviDescribesTheFramesItHolds)
{
    // Long enough that the cancel, made after about ten frames, arrives well before the end.
    constexpr int kFrames = 3000;
    const QString source = out.filePath(QStringLiteral("long.avi"));
    const QString dest = out.filePath(QStringLiteral("dest"));
    ASSERT_TRUE(QDir().mkpath(dest));
    QStringList args {QStringLiteral("--jpeg-avi"), source, QStringLiteral("30"), QStringLiteral("128"), QStringLiteral("64")};
    QByteArray records_in;
    {
        QFile pm(fixture("clip.pm"));
        ASSERT_TRUE(pm.open(QIODevice::ReadOnly));
        const QByteArray sixty = pm.readAll();
        for (int i = 0; i < kFrames; ++i) {
            // Pictures repeat every 20 frames and records every 60: frame index 45 uses picture 5
            // with record 45, and index 65 uses picture 5 with record 5.
            args << fixture("seq_jpg") + QStringLiteral("/%1.jpg").arg(i % 20, 7, 10, QLatin1Char('0'));
            records_in += sixty.mid((i % 60) * 64, 64);
        }
    }
    QProcess writer;
    writer.setStandardOutputFile(QProcess::nullDevice());
    writer.start(QStringLiteral(SELVANE_AVI_WRITER), args);
    ASSERT_TRUE(writer.waitForFinished(120000));
    ASSERT_EQ(writer.exitCode(), 0);
    QFile text_in(fixture("clip.txt"));
    ASSERT_TRUE(text_in.open(QIODevice::ReadOnly));
    QByteArray text = text_in.readAll();
    // The borrowed text describes 60 frames from 100. For 3000 frames the last one is 100 + 3000 -
    // 1 = 3099.
    text.replace("frame_count=60", "frame_count=3000").replace("end_frame=159", "end_frame=3099");
    // The window finds metadata by the video's name, so both files share the stem "long" and lie
    // beside long.avi.
    for (const auto& [name, bytes] : {std::pair {QStringLiteral("long.txt"), text}, std::pair {QStringLiteral("long.pm"), records_in}}) {
        QFile f(out.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }

    Window w;
    ASSERT_TRUE(w->load_file(source, false));
    PlaybackMDI* p = w.last();
    // Shows that the edited metadata was accepted; the export numbers expected below count from
    // 100.
    ASSERT_EQ(p->reviewControls()->get_clip_start(), 100u);
    ASSERT_EQ(p->reviewControls()->get_clip_end(), 3099u);
    QSignalSpy done(p, &PlaybackMDI::saveImagesComplete);
    answer_save_dialog({KX_SAVER::AVI, dest, true});
    p->doImageSave();
    ASSERT_NE(p->xferProgress(), nullptr);
    ASSERT_TRUE(wait_for([&] {
        // Read while the task is writing. Waiting for ten frames guarantees that the cancelled
        // file has something in it.
        KxSaver* s = p->currentSaver();
        return s && s->getFramesWritten() >= 10;
    }));
    p->xferProgress()->cancelDialog();
    ASSERT_TRUE(wait_for([&] { return !done.isEmpty(); }));
    EXPECT_FALSE(done.first().first().toBool());

    const QString avi = p->currentSaver()->getDestPath();
    EXPECT_TRUE(QFileInfo::exists(avi + QStringLiteral(".incomplete.txt")));
    const QString probe = run(QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
            QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), avi});
    // The count decoded from the file, not the saver's own figure, is the measure for everything
    // below. If ffprobe prints no number this is 0 and the next check fails.
    const int held = probe.toInt();
    EXPECT_GE(held, 10) << probe.toStdString();
    // Fewer than the whole source proves that the cancel really cut the save short.
    EXPECT_LT(held, kFrames) << probe.toStdString();

    const QString stem = avi.left(avi.size() - 3);
    const auto values = metadata_values(stem + QStringLiteral("txt"));
    EXPECT_EQ(values.value(QStringLiteral("Export/start_frame")), QStringLiteral("100"));
    // With 25 frames held, for instance, the range would be 100 to 124.
    EXPECT_EQ(values.value(QStringLiteral("Export/end_frame")), QString::number(100 + held - 1));
    EXPECT_EQ(values.value(QStringLiteral("Export/frame_count")), QString::number(held));
    const QString pm = stem + QStringLiteral("pm");
    // One 64-byte record for each frame in the file: records of frames that were requested but not
    // written must not remain.
    EXPECT_EQ(QFileInfo(pm).size(), qint64(held) * 64);
    EXPECT_EQ(records(pm, 0, held, 64), records_in.left(held * 64));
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
    // The message appears after the end of the save was signalled, so it is waited for separately.
    EXPECT_TRUE(wait_for([&] { return !w->findChildren<QMessageBox*>().isEmpty(); }, 5000));
    QString shown;
    for (QMessageBox* box : p->findChildren<QMessageBox*>())
        shown = box->windowTitle() + QLatin1Char('|') + box->text();
    // Frames 100 to 104 are readable and 105 is the first bad one. That gives the five pictures
    // expected below and the note's 55 missing out of 60.
    EXPECT_EQ(shown.toStdString(), "Error Saving File|Saving error has occurred [frame=105 Frame read error.]");
    const QString stack = QDir::cleanPath(p->currentSaver()->getDestPath());
    // The frames before it stay; the note names the rest; no metadata is written.
    expect_frames(images_in(stack), 100, 5, [](int v) { return v; }, 4);
    EXPECT_FALSE(QFileInfo::exists(stack + QStringLiteral("/metadata.txt")));
    QFile note(p->currentSaver()->getIncompleteNotePath());
    ASSERT_TRUE(note.open(QIODevice::ReadOnly)) << note.fileName().toStdString();
    const QByteArray noted = note.readAll();
    EXPECT_TRUE(noted.contains("55 of 60 frames are missing")) << noted.toStdString();
    // The box is still open at this point, so the test removes it itself.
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
    // 131 - 150 = -19 and 120 - 150 = -30, a clip of twelve frames.
    review->clip_slider()->setUpperValue(131 - trigger);
    review->clip_slider()->setLowerValue(120 - trigger);
    // The last argument is the poll interval of 1 ms. Metadata is off, as only the pictures are
    // checked.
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
    // A pinned strip lies above the frame and makes the scene taller, which the checks below
    // depend on.
    overlay->action("action_pin_top")->trigger();
    QCoreApplication::processEvents();
    CameraReview* review = p->reviewControls();
    const int trigger = int(p->triggerFrame());
    review->clip_slider()->setUpperValue(125 - trigger);
    review->clip_slider()->setLowerValue(120 - trigger);
    // The size each saved picture must have: the 64 lines of the frame plus the strip.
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
            // Colour is checked in the BMP stack only: decode_video turns the AVI into grey
            // pictures, and its coding is lossy.
            if (type == KX_SAVER::BMP_STACK) {
                EXPECT_EQ(image.pixelColor(image.width() - 2, 2), QColor(243, 255, 216));
            }
            // Cuts the strip away, so that the frame number is read from the frame's own 128x64
            // pixels.
            EXPECT_EQ(frame_number(image.copy(0, strip, 128, 64)), 120 + k) << files[k].toStdString();
            // The frame and time texts change, so a strip equal to the first would mean the
            // overlay was drawn once and reused.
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
    // The child reads the fixtures this process has already made.
    env.insert(QStringLiteral("SELVANE_PLAYBACK_FIXTURES"), fixture_root());
    env.insert(QStringLiteral("SELVANE_FSIZE_OUT"), out.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child just before the program is loaded, and both settings survive that step.
    // With the signal ignored, a write past 6000 bytes returns an error instead of killing the
    // process, which is the case the save must handle.
    child.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {6000, 6000};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    // The name's DISABLED_ prefix keeps the child test out of normal runs, so it has to be allowed
    // explicitly and picked by the filter.
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=PlaybackSave.DISABLED_FileSizeLimitChild")});
    // Longer than the 120 seconds that save itself waits, so a save that hangs is reported by the
    // child with its details.
    ASSERT_TRUE(child.waitForFinished(150000));
    const QByteArray said = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << said.right(4000).constData();
    // A filter that matches no test also exits with 0, so the output must show that one test ran.
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test.")) << said.right(4000).constData();
}

TEST_F(PlaybackSave, DISABLED_FileSizeLimitChild)
{
    const QString folder = qEnvironmentVariable("SELVANE_FSIZE_OUT");
    ASSERT_FALSE(folder.isEmpty()) << "run by AFileSizeLimitEndsTheSaveAsAFailure";
    rlimit limit {};
    // Confirms that the limit is in force; without it the save would succeed and the test would
    // check nothing.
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
    // Only the start of the message is compared, because the frame at which the limit is reached
    // depends on the size of the coded frames.
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error Saving File|Saving error has occurred [frame="))) << shown.toStdString();
    const QString output = p->currentSaver()->getDestPath();
    EXPECT_FALSE(QFileInfo::exists(output.left(output.size() - 3) + QStringLiteral("txt")));
    // the writer's note beside the video
    QFile note(output + QStringLiteral(".incomplete.txt"));
    EXPECT_TRUE(note.open(QIODevice::ReadOnly)) << note.fileName().toStdString() << " in "
                                                << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(note.size(), 0);
    // Removes the open boxes before their window goes.
    for (QMessageBox* box : p->findChildren<QMessageBox*>())
        delete box;
}

} // namespace

// ---- CAP, long-record and drive windows -------------------------------------------------------

namespace {

// A copy of the oracle's long-record folder (written once per run).
QString longRecordCopy(const QString& into)
{
    // The path is kept for the life of the process, so the generator runs on the first call and
    // later calls only copy.
    static QString source;
    if (source.isEmpty()) {
        source = fixture_root() + QStringLiteral("/save-longrec");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SELVANE_RAW_ORACLE), QStringLiteral("longrec"), source});
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    QDir().mkpath(into);
    // Tests get their own copy because some of them damage it. Existing files are not overwritten
    // by the copy, so the target should be a new folder.
    for (const QString& f : QDir(source).entryList(QDir::Files))
        QFile::copy(source + QLatin1Char('/') + f, into + QLatin1Char('/') + f);
    return into;
}

// The 8-bit samples of a saved grey image.
QByteArray samples(const QString& file)
{
    QImage image(file);
    image = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray out;
    // Taken row by row, since QImage pads its rows to 4 bytes: a picture 6 pixels wide has 8 bytes
    // per row, and only 6 of them are samples.
    for (int y = 0; y < image.height(); ++y)
        out += QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
    return out;
}

// The samples of an oracle frame (rows padded to 4 bytes) without the padding.
QByteArray unpadded(const QByteArray& frame, int width, int height)
{
    QByteArray out;
    // Width rounded up to a multiple of 4. For 6 pixels that is 8, so each row gives 6 bytes and
    // skips 2.
    const int stride = (width + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        out += frame.mid(y * stride, width);
    return out;
}

} // namespace

TEST_F(PlaybackSave, LongRecordingAcrossCapturesAsTifRawWithItsRecordsAndComment)
{
    const QString folder = longRecordCopy(out.path() + QStringLiteral("/lr"));
    // Maps each frame number to the oracle file with its samples and to the capture that holds it.
    const QJsonObject truth = QJsonDocument::fromJson([&] {
        QFile f(folder + QStringLiteral("/longrec.json"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()).object().value(QStringLiteral("frames")).toObject();
    Window w;
    // Opening one capture brings in the whole recording, so frames from its neighbours are saved
    // too.
    ASSERT_TRUE(w->load_cap(folder + QStringLiteral("/0000003.cap"), false));
    PlaybackMDI* p = w.last();
    ASSERT_TRUE(p && qobject_cast<PlaybackCap*>(p));
    // A comment of multibyte characters, cut at the last whole one within 31 bytes.
    const std::optional<bool> ok
        = save(p, {KX_SAVER::TIF_RAW_STACK, out.path(), true, false, QString(20, QChar(0x00E9))});
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    const QString stack = QDir::cleanPath(p->currentSaver()->getDestPath());
    const QStringList files = images_in(stack);
    // Frames 5000 to 5012, gathered from several captures.
    ASSERT_EQ(files.size(), 13);
    for (int k = 0; k < 13; ++k) {
        const QString oracle = folder + QLatin1Char('/')
            + truth.value(QString::number(5000 + k)).toObject().value(QStringLiteral("file")).toString();
        QFile f(oracle);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The raw TIF must hold the samples as captured, so the comparison is exact and has no
        // tolerance.
        EXPECT_EQ(samples(files[k]), unpadded(f.readAll(), 6, 2)) << files[k].toStdString();
        const QString info = run(QStringLiteral("tiffinfo"), {files[k]});
        EXPECT_TRUE(info.contains(QStringLiteral("Image Width: 6 Image Length: 2"))) << info.toStdString();
    }
    const QMap<QString, QString> values = metadata_values(stack + QStringLiteral("/metadata.txt"));
    EXPECT_EQ(values.value(QStringLiteral("Image/start_frame")), QStringLiteral("5000"));
    EXPECT_EQ(values.value(QStringLiteral("Image/end_frame")), QStringLiteral("5012"));
    // The recording's trigger, not the current capture's record's.
    EXPECT_EQ(values.value(QStringLiteral("Image/trigger_frame")), QStringLiteral("5006"));
    // The records as the captures store them, across the boundaries.
    QFile pm(stack + QStringLiteral("/metadata.pm"));
    ASSERT_TRUE(pm.open(QIODevice::ReadOnly));
    const QByteArray saved = pm.readAll();
    ASSERT_EQ(saved.size(), 13 * 64);
    // The word at byte 12 of a 64-byte record holds the frame number, little-endian. A steady
    // count over all 13 records shows none was lost or doubled at a capture boundary.
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(qFromLittleEndian<uint32_t>(saved.constData() + k * 64 + 12), uint32_t(5000 + k));
    QFile text(stack + QStringLiteral("/metadata.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(text.readAll());
    // The character takes two bytes in UTF-8: 15 of them fill 30 bytes, and a sixteenth would need
    // 32, over the limit of 31. The odd byte left over must not hold half a character.
    EXPECT_TRUE(all.contains(QString(15, QChar(0x00E9)))) << all.toStdString();
    EXPECT_FALSE(all.contains(QString(16, QChar(0x00E9))));
}

TEST_F(PlaybackSave, ALongRecordingCaptureThatCannotBeReadEndsTheSaveKeepingWhatWasWritten)
{
    const QString folder = longRecordCopy(out.path() + QStringLiteral("/broken"));
    Window w;
    ASSERT_TRUE(w->load_cap(folder + QStringLiteral("/0000003.cap"), false));
    PlaybackMDI* p = w.last();
    // The last capture's file is damaged after opening: its frames cannot be read.
    QFile cap(folder + QStringLiteral("/0000005.cap"));
    // Cut to 100 bytes only after the window has opened the recording, so opening succeeds and the
    // failure comes in the middle of the save.
    ASSERT_TRUE(cap.resize(100));
    for (const int type : {int(KX_SAVER::TIF_STACK), int(KX_SAVER::AVI)}) {
        const std::optional<bool> ok = save(p, {type, out.path(), true});
        ASSERT_TRUE(ok.has_value()) << "type " << type << " ended";
        EXPECT_FALSE(*ok);
        EXPECT_TRUE(wait_for([&] { return !p->findChildren<QMessageBox*>().isEmpty(); }, 5000));
        QString shown;
        for (QMessageBox* box : p->findChildren<QMessageBox*>())
            shown = box->text();
        // The last capture starts at frame 5010, so the ten frames from 5000 to 5009 can still be
        // saved.
        EXPECT_EQ(shown.toStdString(), "Saving error has occurred [frame=5010 Preparation to read frame failed.]");
        // The next pass looks for a box of its own, and one left over from this pass would satisfy
        // it too early.
        for (QMessageBox* box : p->findChildren<QMessageBox*>())
            delete box;
        if (type == KX_SAVER::TIF_STACK) {
            const QString stack = QDir::cleanPath(p->currentSaver()->getDestPath());
            EXPECT_EQ(images_in(stack).size(), 10);
            const QMap<QString, QString> values = metadata_values(stack + QStringLiteral("/metadata.txt"));
            // The metadata is written in spite of the failure, and its range is cut to the frames
            // that exist.
            EXPECT_EQ(values.value(QStringLiteral("Image/start_frame")), QStringLiteral("5000"));
            EXPECT_EQ(values.value(QStringLiteral("Image/end_frame")), QStringLiteral("5009"));
        }
    }
}

TEST_F(PlaybackSave, DriveAsBmpStackWithItsRecords)
{
    PlaybackRawMDI window;
    ASSERT_TRUE(window.setFile(QString::fromStdString(media_test::imagePath("complete"))));
    const std::optional<bool> ok = save(&window, {KX_SAVER::BMP_STACK, out.path(), true});
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    const QString stack = QDir::cleanPath(window.currentSaver()->getDestPath());
    const QStringList files = images_in(stack);
    ASSERT_EQ(files.size(), 60);
    // Each frame shows its slot's word (big-endian on the drive, as the slot number's bytes).
    const QImage first(files[7]);
    EXPECT_EQ(first.size(), QSize(64, 16));
    QFile pm(stack + QStringLiteral("/metadata.pm"));
    ASSERT_TRUE(pm.open(QIODevice::ReadOnly));
    // One 64-byte record for each of the 60 frames.
    EXPECT_EQ(pm.size(), 60 * 64);
    const QMap<QString, QString> values = metadata_values(stack + QStringLiteral("/metadata.txt"));
    EXPECT_EQ(values.value(QStringLiteral("Image/end_frame")), QStringLiteral("59"));
}

namespace {

// A CAP file written by the oracle into the fixture folder (once per run): raw_oracle.py cap <file> args.
QString oracleCap(const QString& name, const QStringList& args)
{
    const QString file = fixture_root() + QStringLiteral("/save-") + name + QStringLiteral("-1000.cap");
    // The description beside the capture marks it as already made. After that args is not looked
    // at, so each name must stand for one set of arguments.
    if (!QFileInfo::exists(file + QStringLiteral(".json"))) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), QStringList {QStringLiteral(SELVANE_RAW_ORACLE), QStringLiteral("cap"), file} + args);
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Recorded at 1000 frames a second (a packed stream needs the frame times).
        QFile f(file);
        // The rate field starts at byte 148 and takes four bytes, little-endian. It is patched in
        // the finished file, and the other bytes stay as the oracle wrote them.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(148));
        char fps[4];
        qToLittleEndian<uint32_t>(1000, fps);
        f.write(fps, 4);
    }
    return file;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, so the comparison with the expected bytes
    // is what reports it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The samples of an oracle frame (16-bit words, left-aligned, rows padded to 4 bytes) shifted right by
// shift, one value per pixel.
QList<uint16_t> oracleSamples(const QByteArray& frame, int width, int height, int shift)
{
    QList<uint16_t> out;
    // Bytes per row, rounded up to a multiple of 4: 20 samples take 40 bytes and need no padding,
    // while 5 would take 12.
    const int stride = (2 * width + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out << uint16_t(qFromLittleEndian<uint16_t>(frame.constData() + y * stride + 2 * x) >> shift);
    return out;
}

// Runs a program; its exit code and its standard output and error together.
std::pair<int, QString> runMerged(const QString& program, const QStringList& args, const QString& dir = {},
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return {-1, QStringLiteral("did not finish")};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// The DUZ stream file holds frames whose samples right-aligned are `frames` (16-bit each), read by the
// library's Python reader pieces.
void expectDuz(const QString& duz, int width, int height, const QList<QList<uint16_t>>& frames)
{
    QJsonArray digests;
    for (const QList<uint16_t>& f : frames) {
        // Samples are written low byte first whatever the byte order of the machine, as the
        // checker's digests require.
        QByteArray words;
        for (uint16_t v : f) {
            char le[2];
            qToLittleEndian<uint16_t>(v, le);
            words.append(le, 2);
        }
        digests << QString::fromLatin1(QCryptographicHash::hash(words, QCryptographicHash::Sha256).toHex());
    }
    const QString list = duz + QStringLiteral(".digests.json");
    QFile out(list);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(digests).toJson());
    out.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVK_INTERNAL_TESTS"), QStringLiteral(TVK_INTERNAL_TESTS_DIR));
    // Keeps Python from leaving cache files among the reader pieces it imports.
    env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    const auto [code, said] = runMerged(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(SELVANE_DUZ_CHECK), duz, QString::number(width), QString::number(height),
            QString::number(frames.size()), QStringLiteral("0"), list},
        {}, env);
    EXPECT_EQ(code, 0) << said.toStdString();
}

constexpr uint32_t kMonoSensor = 0x5836304D; // "M06X"
constexpr uint32_t kColourSensor = 0x58363043; // "C06X"

} // namespace

// Every output a CAP file, a long recording and a drive offer, read back by outside readers: DNG by
// LibRaw's tools, 8-bit mono BMP/TIF written from the samples without decoding, MP4 by ffprobe,
// DUZ Packed by the library's Python reader.
TEST_F(PlaybackSave, CapLongRecordingAndDriveOutputsReadByOutsideReaders)
{
    KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
    // Lets the dialog offer DUZ Packed exactly when the library can be loaded. The probe is kept
    // for the whole program, so the end of the test resets it.
    SaveDialog::set_packed_library_probe([] { return KxInternal::factory() != nullptr; });
    // 12-bit captures of a newer camera, six frames: a mono (20x8) and a colour sensor (40x24).
    // (LibRaw reads no raw image under 22 pixels a side: the colour one is 40x24.)
    const auto capArgs = [](uint32_t sensor, int seed, int width, int height) {
        // The two sensors differ in size, seed and sensor code; the remaining arguments are
        // shared, so the mono and colour files are otherwise made alike.
        return QStringList {QStringLiteral("new"), QString::number(width), QString::number(height), QStringLiteral("4"),
            QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0"), QString::number(seed), QStringLiteral("0"),
            QStringLiteral("0"), QString::number(sensor)};
    };
    const QString mono = oracleCap(QStringLiteral("mono12"), capArgs(kMonoSensor, 21, 20, 8));
    const QString colour = oracleCap(QStringLiteral("colour12"), capArgs(kColourSensor, 22, 40, 24));
    const QString longrec = longRecordCopy(out.path() + QStringLiteral("/lr"));
    const QJsonObject truth = QJsonDocument::fromJson(fileBytes(longrec + QStringLiteral("/longrec.json")))
                                  .object()
                                  .value(QStringLiteral("frames"))
                                  .toObject();
    enum Source { Mono, Colour, LongRecording, Drive };
    struct Case {
        const char* name;
        Source source;
        int type;
    } cases[] = {
        {"CAP colour DNG", Colour, KX_SAVER::DNG_STACK},
        {"CAP mono 8-bit BMP", Mono, KX_SAVER::BMP_STACK},
        {"CAP mono 8-bit TIF", Mono, KX_SAVER::TIF_STACK},
        {"CAP MP4", Mono, KX_SAVER::MP4},
        {"CAP DUZ Packed", Mono, KX_SAVER::DUZ_PACKED},
        {"long recording DUZ Packed across captures", LongRecording, KX_SAVER::DUZ_PACKED},
        {"drive MP4", Drive, KX_SAVER::MP4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = out.path() + QLatin1Char('/') + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        QDir().mkpath(folder);
        Window w;
        // Made in each pass because p may point to it, but it is given a file in the drive case
        // only.
        PlaybackRawMDI drive;
        PlaybackMDI* p = nullptr;
        // The values of the mono capture. The other sources replace what differs; the colour one
        // keeps the six frames.
        int width = 20, height = 8, frames = 6;
        if (c.source == Drive) {
            ASSERT_TRUE(drive.setFile(QString::fromStdString(media_test::imagePath("complete"))));
            p = &drive;
            width = 64, height = 16, frames = 60;
        } else {
            const QString file = c.source == Mono ? mono : c.source == Colour ? colour : longrec + QStringLiteral("/0000003.cap");
            ASSERT_TRUE(w->load_cap(file, false));
            p = w.last();
            if (c.source == LongRecording)
                width = 6, height = 2, frames = 13;
            else if (c.source == Colour)
                width = 40, height = 24;
        }
        const std::optional<bool> ok = save(p, {c.type, folder, true});
        ASSERT_TRUE(ok.has_value());
        // Evaluated after the save, so a failure shows the saver's own message together with the
        // text of the boxes it opened.
        EXPECT_TRUE(*ok) << p->currentSaver()->getLastErrorMessage().toStdString() << " " << [&] {
            QStringList shown;
            for (QMessageBox* box : p->findChildren<QMessageBox*>())
                shown << box->text();
            return shown.join(QLatin1Char('|')).toStdString();
        }();
        const QString output = QDir::cleanPath(p->currentSaver()->getDestPath());
        const QString source_file = c.source == Mono ? mono : colour;
        switch (c.type) {
        case KX_SAVER::DNG_STACK: {
            const QStringList files = QDir(output).entryList({QStringLiteral("*.dng")}, QDir::Files, QDir::Name);
            ASSERT_EQ(files.size(), frames) << output.toStdString();
            for (int k = 0; k < frames; ++k) {
                const QString dng = output + QLatin1Char('/') + files[k];
                const auto [id_code, id] = runMerged(QStringLiteral("raw-identify"), {QStringLiteral("-v"), dng});
                EXPECT_EQ(id_code, 0) << id.toStdString();
                // The line break after the height keeps a longer number that merely starts with
                // the same digits from matching.
                EXPECT_TRUE(id.contains(QRegularExpression(QStringLiteral("Image size: +%1 x %2\n").arg(width).arg(height))))
                    << id.toStdString();
                // LibRaw reports a filter pattern only if the file describes the sensor's colour
                // filter.
                EXPECT_TRUE(id.contains(QStringLiteral("Filter pattern: "))) << id.toStdString();
                // With -T the tool writes the undeveloped samples to a TIFF named after the DNG,
                // which is read back below.
                const auto [raw_code, said] = runMerged(QStringLiteral("unprocessed_raw"), {QStringLiteral("-T"), dng});
                EXPECT_EQ(raw_code, 0) << said.toStdString();
                QImage raw(dng + QStringLiteral(".tiff"));
                if (raw.isNull()) {
                    ADD_FAILURE() << said.toStdString();
                    // Goes on with the next frame, so one unreadable file does not hide the state
                    // of the others.
                    continue;
                }
                raw = raw.convertToFormat(QImage::Format_Grayscale16);
                // Shift 0: the DNG is expected to keep the samples left-aligned in 16 bits, just
                // as the capture stores them.
                const QList<uint16_t> expected
                    = oracleSamples(fileBytes(source_file + QStringLiteral(".frame%1.bin").arg(k)), width, height, 0);
                QList<uint16_t> got;
                for (int y = 0; y < raw.height(); ++y)
                    for (int x = 0; x < raw.width(); ++x)
                        got << reinterpret_cast<const uint16_t*>(raw.constScanLine(y))[x];
                EXPECT_EQ(got, expected) << files[k].toStdString();
            }
            break;
        }
        case KX_SAVER::BMP_STACK:
        case KX_SAVER::TIF_STACK: {
            const QStringList files = images_in(output);
            ASSERT_EQ(files.size(), frames);
            for (int k = 0; k < frames; ++k) {
                const QImage image(files[k]);
                // A depth of 8 shows that the samples were written directly as grey and not turned
                // into a colour picture.
                EXPECT_EQ(image.depth(), 8) << files[k].toStdString();
                QByteArray expected;
                // Shift 8 keeps the upper eight bits of each left-aligned sample.
                for (uint16_t v : oracleSamples(fileBytes(mono + QStringLiteral(".frame%1.bin").arg(k)), width, height, 8))
                    expected += char(v);
                EXPECT_EQ(samples(files[k]), expected) << files[k].toStdString();
                if (c.type == KX_SAVER::TIF_STACK) {
                    const QString info = run(QStringLiteral("tiffinfo"), {files[k]});
                    EXPECT_TRUE(info.contains(QStringLiteral("Bits/Sample: 8"))) << info.toStdString();
                }
            }
            break;
        }
        case KX_SAVER::MP4: {
            const QString probe = run(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
                    QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                    QStringLiteral("stream=nb_read_frames,width,height,r_frame_rate"), QStringLiteral("-of"),
                    QStringLiteral("default=nw=1"), output});
            EXPECT_TRUE(probe.contains(QStringLiteral("nb_read_frames=%1").arg(frames))) << probe.toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("width=%1").arg(width))) << probe.toStdString();
            EXPECT_TRUE(probe.contains(QStringLiteral("height=%1").arg(height))) << probe.toStdString();
            // The playback rate, not the recording rate: the captures were marked as 1000 frames a
            // second.
            EXPECT_TRUE(probe.contains(QStringLiteral("r_frame_rate=30/1"))) << probe.toStdString();
            break;
        }
        case KX_SAVER::DUZ_PACKED: {
            QList<QList<uint16_t>> expected;
            for (int k = 0; k < frames; ++k) {
                if (c.source == LongRecording) {
                    // These samples are 8-bit and come straight from the oracle's files, row
                    // padding removed.
                    const QByteArray f = fileBytes(longrec + QLatin1Char('/')
                        + truth.value(QString::number(5000 + k)).toObject().value(QStringLiteral("file")).toString());
                    QList<uint16_t> s;
                    for (char v : unpadded(f, width, height))
                        s << uint16_t(uint8_t(v));
                    expected << s;
                } else {
                    // Shift 4 right-aligns the 12-bit samples, the form the stream's reader
                    // returns.
                    expected << oracleSamples(fileBytes(mono + QStringLiteral(".frame%1.bin").arg(k)), width, height, 4);
                }
            }
            expectDuz(output, width, height, expected);
            break;
        }
        default:
            FAIL();
        }
    }
    // The drive window does not offer DUZ Packed.
    PlaybackRawMDI drive;
    ASSERT_TRUE(drive.setFile(QString::fromStdString(media_test::imagePath("complete"))));
    SaveDialog::set_folder_chooser([folder = out.path()](QWidget*, const QString&, const QString&) { return folder; });
    // Both start with values that fail the checks below, so the test cannot pass if the dialog
    // never appears.
    int duz_index = 0, bmp_index = -1;
    on_next_modal([&](QWidget* modal) {
        auto* d = qobject_cast<SaveDialog*>(modal);
        ASSERT_NE(d, nullptr);
        duz_index = d->form()->cb_save_type->findData(int(KX_SAVER::DUZ_PACKED));
        // BMP has to be found in the same list; otherwise an empty list would look like a correct
        // absence of DUZ.
        bmp_index = d->form()->cb_save_type->findData(int(KX_SAVER::BMP_STACK));
        d->reject();
    });
    drive.doImageSave();
    EXPECT_GE(bmp_index, 0);
    EXPECT_LT(duz_index, 0);
    SaveDialog::set_packed_library_probe({});
}

// ---- saved records, device failures, and saves beside the window's own reads -------------------

namespace {

// The frame times (seconds, microseconds) of frames first..last as a window's metadata gives them.
QList<std::pair<uint32_t, uint32_t>> frameTimes(PlaybackMetaInfo* m, uint32_t first, uint32_t last)
{
    QList<std::pair<uint32_t, uint32_t>> times;
    for (uint32_t f = first; f <= last; ++f) {
        uint32_t usec = 0;
        // Times are stored by record, so the frame number is converted first. Two windows can then
        // be compared by frame, wherever their records start.
        const uint32_t sec = m->getPfmdTime(m->recordOfFrame(f), usec, 0);
        times.append({sec, usec});
    }
    return times;
}

// Event marks as absolute frames (runs kept as runs).
QList<int> absoluteMarks(const PlaybackMDI* p)
{
    QList<int> marks = p->eventMarks();
    for (int& m : marks)
        if (m != PLAYBACK::kMarkRun)
            m += int(p->triggerFrame());
    return marks;
}

void setEventMarkers(const QVariantList& codes)
{
    // Written to the program's settings, which windows read when they search. They stay there
    // after the test unless it removes the EventMarkers group.
    QSettings settings;
    settings.setValue(QStringLiteral("EventMarkers/useEventMarkers"), true);
    // Or-logic: a frame is marked as soon as one of the chosen conditions holds.
    settings.setValue(QStringLiteral("EventMarkers/logicIsAnd"), false);
    settings.setValue(QStringLiteral("EventMarkers/eventSelections"), codes);
}

// The drive image of a make_media.py scenario and where frame f's image starts on it.
struct MarkedDrive {
    QString image;
    qint64 data_offset = 0;
    qint64 slot_bytes = 0;
    explicit MarkedDrive(const char* scenario)
        : image(QString::fromStdString(media_test::imagePath(scenario)))
    {
        const QJsonObject notes = media_test::expectation(scenario);
        data_offset = notes.value(QStringLiteral("data_offset")).toInteger();
        slot_bytes = notes.value(QStringLiteral("slot_bytes")).toInteger();
    }
    // Correct for images whose frame f lies in slot f. A recording that wrapped starts at a later
    // slot and would need that added. The product is formed in 64 bits, as image offsets can pass
    // 32.
    qint64 frameOffset(uint32_t f) const { return data_offset + qint64(f) * slot_bytes; }
};

} // namespace

// An older camera's CAP file (32-byte big-endian records): the records saved with a TIF stack are
// the source's as stored, so the stack reopens with the source's frame times and event marks.
TEST_F(PlaybackSave, ATifSaveFromAnOlderCapFileReopensWithTheSourcesTimesAndMarks)
{
    // 12 frames of 16x4 8-bit, the ring starting at slot 5; random records.
    const QString cap = oracleCap(QStringLiteral("old8"),
        {QStringLiteral("old"), QStringLiteral("16"), QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("12"),
            QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("0")});
    Window w;
    // Line 0 high or line 1 changed (older camera: states in bits 24..31 of the I/O word).
    setEventMarkers({3, 5, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(w->load_cap(cap, false));
    PlaybackMDI* source = w.last();
    PlaybackMetaInfo* m = source->metaInfo();
    ASSERT_EQ(m->getPfmdLength(), 32u);
    const uint32_t first = m->getStartFrame(), last = m->getEndFrame();
    ASSERT_EQ(last - first + 1, 12u);
    // Times and marks are taken from the source before the save, as the values the reopened stack
    // has to reproduce.
    const auto times = frameTimes(m, first, last);
    source->updateEventInfo();
    const QList<int> marks = absoluteMarks(source);
    // An empty list would make the comparison at the end meaningless.
    ASSERT_FALSE(marks.isEmpty());

    const std::optional<bool> ok = save(source, {KX_SAVER::TIF_STACK, out.path(), true});
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(*ok);
    const QString stack = QDir::cleanPath(source->currentSaver()->getDestPath());
    const QStringList files = images_in(stack);
    ASSERT_EQ(files.size(), 12);
    // The saved .pm holds the source's records byte for byte.
    EXPECT_EQ(fileBytes(stack + QStringLiteral("/metadata.pm")), fileBytes(cap + QStringLiteral(".pm.bin")));

    ASSERT_TRUE(w->load_file(files.first(), false));
    PlaybackMDI* again = w.last();
    // Makes sure a new window was opened, so that the source is not compared with itself.
    ASSERT_NE(again, source);
    PlaybackMetaInfo* n = again->metaInfo();
    ASSERT_EQ(n->getStartFrame(), first);
    ASSERT_EQ(n->getEndFrame(), last);
    EXPECT_EQ(frameTimes(n, first, last), times);
    again->updateEventInfo();
    // Absolute frames are used because marks count from the trigger of their own window.
    EXPECT_EQ(absoluteMarks(again), marks);
    // Later tests must not inherit these marker settings.
    QSettings().remove(QStringLiteral("EventMarkers"));
}

// A device read that fails at frame 1200 ends a drive save as a failure naming the frame: the
// frames before it and the metadata of those frames stay; an AVI output ends too.
TEST_F(PlaybackSave, AReadFailureAtFrame1200EndsTheSaveKeepingTheFramesBefore)
{
    const MarkedDrive drive("markers_table");
    PlaybackRawMDI window;
    ASSERT_TRUE(window.setFile(drive.image));
    ASSERT_EQ(window.frameCount(), 1300u);
    // Set after the drive was opened, at the byte where frame 1200 begins, so that opening and the
    // first 1200 frames are unaffected.
    KX_RAW_DRIVE::setReadFailure(drive.image, drive.frameOffset(1200));
    for (const int type : {int(KX_SAVER::TIF_STACK), int(KX_SAVER::AVI)}) {
        SCOPED_TRACE(type);
        const QString folder = out.path() + QStringLiteral("/type%1").arg(type);
        QDir().mkpath(folder);
        const std::optional<bool> ok = save(&window, {type, folder, true});
        ASSERT_TRUE(ok.has_value()) << "the save ended";
        EXPECT_FALSE(*ok);
        EXPECT_TRUE(wait_for([&] { return !window.findChildren<QMessageBox*>().isEmpty(); }, 5000));
        QString shown;
        for (QMessageBox* box : window.findChildren<QMessageBox*>())
            shown = box->text();
        EXPECT_EQ(shown.toStdString(), "Saving error has occurred [frame=1200 Frame read error.]");
        // Clears the message, so the second pass waits for its own.
        qDeleteAll(window.findChildren<QMessageBox*>());
        if (type == KX_SAVER::TIF_STACK) {
            const QString stack = QDir::cleanPath(window.currentSaver()->getDestPath());
            // Frames 0 to 1199, all those before the failing one.
            EXPECT_EQ(images_in(stack).size(), 1200);
            const QMap<QString, QString> values = metadata_values(stack + QStringLiteral("/metadata.txt"));
            EXPECT_EQ(values.value(QStringLiteral("Image/start_frame")), QStringLiteral("0"));
            EXPECT_EQ(values.value(QStringLiteral("Image/end_frame")), QStringLiteral("1199"));
            // This drive has 32-byte records, so 1200 frames give 38400 bytes; the record of the
            // failed frame must not be there.
            EXPECT_EQ(QFileInfo(stack + QStringLiteral("/metadata.pm")).size(), 1200 * 32);
        }
    }
    // The failure belongs to the program and not to the window, and would otherwise remain for
    // other tests that read this image.
    KX_RAW_DRIVE::clearReadFailure();
}

// Saves whose task reads while the window reads and shows frames of the same source (run under
// ThreadSanitizer too): a long recording stepped across its captures, and a drive showing frames
// corrected for fixed-pattern noise. What is saved does not follow what the window shows.
TEST_F(PlaybackSave, SavesWhileTheWindowStepsAcrossCapturesAndShowsCorrectedFrames)
{
    {
        SCOPED_TRACE("long recording");
        const QString folder = longRecordCopy(out.path() + QStringLiteral("/lr"));
        const QJsonObject truth = QJsonDocument::fromJson(fileBytes(folder + QStringLiteral("/longrec.json")))
                                      .object()
                                      .value(QStringLiteral("frames"))
                                      .toObject();
        Window w;
        ASSERT_TRUE(w->load_cap(folder + QStringLiteral("/0000003.cap"), false));
        auto* cap = qobject_cast<PlaybackCap*>(w.last());
        ASSERT_TRUE(cap);
        // Sweeps forward and back over both capture boundaries, 5000..5012, while the save runs.
        // Its 13 frames take a few milliseconds: saves are repeated (at most ten) until the window
        // has swept during one.
        int during = 0;
        uint32_t shown = 5000;
        const auto sweep = [&] {
            // Read before the frames are loaded, so a sweep counts only if the save was still
            // running when it began.
            const bool saving = cap->isSaving();
            for (int k = 0; k < 24; ++k) {
                // k from 0 to 11 goes up from 5000 to 5011, and k from 12 to 23 comes down from
                // 5012 to 5001. A sweep therefore crosses each boundary both ways and ends on
                // 5001.
                shown = 5000 + uint32_t(k < 12 ? k : 24 - k);
                kxPixmap pixmap;
                cap->loadFrame(shown, &pixmap, true);
            }
            during += saving ? 1 : 0;
        };
        // Stops after the first save that overlapped a sweep. The files checked below are those of
        // that last save.
        for (int attempt = 0; attempt < 10 && during == 0; ++attempt) {
            const std::optional<bool> ok = save(cap, {KX_SAVER::TIF_RAW_STACK, out.path(), true}, 0, sweep);
            ASSERT_TRUE(ok.has_value());
            ASSERT_TRUE(*ok);
        }
        EXPECT_GT(during, 0);
        const QStringList files = images_in(QDir::cleanPath(cap->currentSaver()->getDestPath()));
        ASSERT_EQ(files.size(), 13);
        for (int k = 0; k < 13; ++k) {
            const QByteArray oracle = fileBytes(folder + QLatin1Char('/')
                + truth.value(QString::number(5000 + k)).toObject().value(QStringLiteral("file")).toString());
            // Compared with the oracle: a save that followed the window's current capture would
            // hold samples of the wrong frame.
            EXPECT_EQ(samples(files[k]), unpadded(oracle, 6, 2)) << k;
        }
        // The window shows the capture of the frame it stepped to last.
        EXPECT_EQ(cap->activeCapId(), uint32_t(truth.value(QString::number(shown)).toObject().value(QStringLiteral("cap")).toInt()));
    }
    {
        SCOPED_TRACE("drive with fixed-pattern-noise correction");
        const MarkedDrive drive("markers_trailer");
        PlaybackRawMDI window;
        ASSERT_TRUE(window.setFile(drive.image));
        kxPixmap state;
        bool fpn = false;
        // Sets up the correction and reports through fpn whether it is on. The test is pointless
        // without it, hence the assertion.
        window.init_ccm_ctldata(&state, fpn);
        ASSERT_TRUE(fpn);
        int during = 0;
        int steps = 0;
        const auto step = [&] {
            const bool saving = window.isSaving();
            for (int k = 0; k < 20; ++k) {
                kxPixmap pixmap;
                // Steps of 7 wrap round the 1300 frames, and as 7 and 1300 share no factor, frames
                // repeat only after 1300 steps. The jumps keep the window away from the frame
                // being saved.
                window.loadFrame(uint32_t(steps++ * 7 % 1300), &pixmap, true);
            }
            during += saving ? 1 : 0;
        };
        const QString folder = out.path() + QStringLiteral("/drive");
        QDir().mkpath(folder);
        const std::optional<bool> ok = save(&window, {KX_SAVER::BMP_STACK, folder, true}, 0, step);
        ASSERT_TRUE(ok.has_value());
        EXPECT_TRUE(*ok);
        EXPECT_GT(during, 0);
        const QStringList files = images_in(QDir::cleanPath(window.currentSaver()->getDestPath()));
        ASSERT_EQ(files.size(), 1300);
        // The same frames as a save with the window left alone.
        const QString quiet = out.path() + QStringLiteral("/quiet");
        QDir().mkpath(quiet);
        // The same window and range once more, this time with nothing running beside the save.
        const std::optional<bool> alone = save(&window, {KX_SAVER::BMP_STACK, quiet, true});
        ASSERT_TRUE(alone.has_value() && *alone);
        const QStringList reference = images_in(QDir::cleanPath(window.currentSaver()->getDestPath()));
        ASSERT_EQ(reference.size(), 1300);
        // Every 13th frame, 100 in all, keeps this quick. The files must match byte for byte, so
        // one frame corrected differently because of the window would show.
        for (int k = 0; k < 1300; k += 13)
            EXPECT_EQ(fileBytes(files[k]), fileBytes(reference[k])) << k;
    }
}
