// Saving the clip range of a playback window: every output type from the AVI and a JPG stack from
// an older TIF sequence through gamma 2, read back by outside readers (ffprobe, ffmpeg, the
// configparser of playback_check.py) and compared with their sources; one-frame clips, the
// refusals, a cancel, and a frame that cannot be read.

#include "PlaybackTestSupport.h"

#include "KxSaver.h"
#include "MediaImages.h"
#include "PlaybackCap.h"
#include "PlaybackRawMDI.h"
#include "PlaybackMetaInfo.h"
#include "SaveDialog.h"
#include "kxProgressDialog.h"
#include "kxSpanSlider.h"
#include "ui_SaveDialog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtConcurrent>

#include <cmath>

using namespace playback_test;

namespace {

struct SaveRequest {
    int type = KX_SAVER::JPG_STACK;
    QString folder;
    bool pfmd = true;
    QString comment;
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
        // TIF (Raw) is the TIF stack with its raw box.
        const bool raw_tif = r.type == KX_SAVER::TIF_RAW_STACK;
        const int index = f->cb_save_type->findData(raw_tif ? int(KX_SAVER::TIF_STACK) : r.type);
        if (index < 0)
            d->reject();
        ASSERT_GE(index, 0) << "type " << r.type << " not offered";
        f->cb_save_type->setCurrentIndex(index);
        if (raw_tif)
            f->cb_tif_raw->setChecked(true);
        f->chk_cam_name->setChecked(false);
        f->chk_tag_name->setChecked(false);
        f->chk_pfmd->setChecked(r.pfmd);
        if (!r.comment.isEmpty()) {
            f->chk_comment->setChecked(true);
            f->eb_comment->setText(r.comment);
        }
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
    if (!wait_for([&] { return !done.isEmpty(); }, 120000)) {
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
        {"one frame", KX_SAVER::BMP_STACK, "clip.AVI", 140, 140, 100},
        {"gamma 2 from an older TIF sequence", KX_SAVER::JPG_STACK, "seq_tif/img0000/0029998.tif", 29998, 30001, 200},
    };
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
        const int n = c.last - c.first + 1;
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
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    const std::optional<bool> ok = save(p, {KX_SAVER::AVI, out.path(), false}, 1);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    const QString output = p->currentSaver()->getDestPath();
    expect_frames(decode_video(output, out.path() + QStringLiteral("/decoded")), 100, 60, [](int v) { return v; }, 4);
}

} // namespace

// ---- CAP, long-record and drive windows -------------------------------------------------------

namespace {

// A copy of the oracle's long-record folder (written once per run).
QString longRecordCopy(const QString& into)
{
    static QString source;
    if (source.isEmpty()) {
        source = fixture_root() + QStringLiteral("/save-longrec");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SELVANE_RAW_ORACLE), QStringLiteral("longrec"), source});
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    QDir().mkpath(into);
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
    for (int y = 0; y < image.height(); ++y)
        out += QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
    return out;
}

// The samples of an oracle frame (rows padded to 4 bytes) without the padding.
QByteArray unpadded(const QByteArray& frame, int width, int height)
{
    QByteArray out;
    const int stride = (width + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        out += frame.mid(y * stride, width);
    return out;
}

} // namespace

TEST_F(PlaybackSave, LongRecordingAcrossCapturesAsTifRawWithItsRecordsAndComment)
{
    const QString folder = longRecordCopy(out.path() + QStringLiteral("/lr"));
    const QJsonObject truth = QJsonDocument::fromJson([&] {
        QFile f(folder + QStringLiteral("/longrec.json"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()).object().value(QStringLiteral("frames")).toObject();
    Window w;
    ASSERT_TRUE(w->load_cap(folder + QStringLiteral("/0000003.cap"), false));
    PlaybackMDI* p = w.last();
    ASSERT_TRUE(p && qobject_cast<PlaybackCap*>(p));
    // A comment of multibyte characters, cut at the last whole one within 31 bytes.
    const std::optional<bool> ok
        = save(p, {KX_SAVER::TIF_RAW_STACK, out.path(), true, QString(20, QChar(0x00E9))});
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    const QString stack = QDir::cleanPath(p->currentSaver()->getDestPath());
    const QStringList files = images_in(stack);
    ASSERT_EQ(files.size(), 13);
    for (int k = 0; k < 13; ++k) {
        const QString oracle = folder + QLatin1Char('/')
            + truth.value(QString::number(5000 + k)).toObject().value(QStringLiteral("file")).toString();
        QFile f(oracle);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(samples(files[k]), unpadded(f.readAll(), 6, 2)) << files[k].toStdString();
        const QString info = run(QStringLiteral("tiffinfo"), {files[k]});
        EXPECT_TRUE(info.contains(QStringLiteral("Image Width: 6 Image Length: 2"))) << info.toStdString();
    }
    const QMap<QString, QString> values = metadata_values(stack + QStringLiteral("/metadata.txt"));
    EXPECT_EQ(values.value(QStringLiteral("Image/start_frame")), QStringLiteral("5000"));
    EXPECT_EQ(values.value(QStringLiteral("Image/end_frame")), QStringLiteral("5012"));
    // The records as the captures store them, across the boundaries.
    QFile pm(stack + QStringLiteral("/metadata.pm"));
    ASSERT_TRUE(pm.open(QIODevice::ReadOnly));
    const QByteArray saved = pm.readAll();
    ASSERT_EQ(saved.size(), 13 * 64);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(qFromLittleEndian<uint32_t>(saved.constData() + k * 64 + 12), uint32_t(5000 + k));
    QFile text(stack + QStringLiteral("/metadata.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(text.readAll());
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
    ASSERT_TRUE(cap.resize(100));
    for (const int type : {int(KX_SAVER::TIF_STACK), int(KX_SAVER::AVI)}) {
        const std::optional<bool> ok = save(p, {type, out.path(), true});
        ASSERT_TRUE(ok.has_value()) << "type " << type << " ended";
        EXPECT_FALSE(*ok);
        EXPECT_TRUE(wait_for([&] { return !p->findChildren<QMessageBox*>().isEmpty(); }, 5000));
        QString shown;
        for (QMessageBox* box : p->findChildren<QMessageBox*>())
            shown = box->text();
        EXPECT_EQ(shown.toStdString(), "Saving error has occurred [frame=5010 Preparation to read frame failed.]");
        for (QMessageBox* box : p->findChildren<QMessageBox*>())
            delete box;
        if (type == KX_SAVER::TIF_STACK) {
            const QString stack = QDir::cleanPath(p->currentSaver()->getDestPath());
            EXPECT_EQ(images_in(stack).size(), 10);
            const QMap<QString, QString> values = metadata_values(stack + QStringLiteral("/metadata.txt"));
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
    EXPECT_EQ(pm.size(), 60 * 64);
    const QMap<QString, QString> values = metadata_values(stack + QStringLiteral("/metadata.txt"));
    EXPECT_EQ(values.value(QStringLiteral("Image/end_frame")), QStringLiteral("59"));
}
