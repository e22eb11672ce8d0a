// CAP playback windows on files written by raw_oracle.py: a long recording crossing its captures
// (reader, record, LUT, per-frame file and title follow; the frame read is the capture's own,
// skip count included), the video-trigger merge, and a single file's private metadata folder.
#include "PlaybackTestSupport.h"

#include "CurveSettings.h"
#include "DisplayDialogs.h"
#include "KxDisplayLut.h"
#include "KxMetaMap.h"
#include "PanelDisplay.h"
#include "PlaybackCap.h"
#include "PlaybackMetaInfo.h"
#include "kxPixmap.h"
#include "kxRawFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QtEndian>
#include <QProcess>

#include <sys/stat.h>

namespace {

QString oracleFolder(const QString& name, const QStringList& args)
{
    const QString folder = playback_test::fixture_root() + QStringLiteral("/oracle-") + name;
    if (QFileInfo::exists(folder + QStringLiteral("/.done")))
        return folder;
    QDir().mkpath(folder);
    QProcess p;
    QStringList all {QStringLiteral(SELVANE_RAW_ORACLE)};
    for (const QString& a : args)
        all << QString(a).replace(QStringLiteral("@"), folder);
    p.start(QStringLiteral("/usr/bin/python3"), all);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile(folder + QStringLiteral("/.done")).open(QIODevice::WriteOnly);
    return folder;
}

QByteArray slurp(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

TEST(PlaybackCap, LongRecordingFollowsItsCapturesAcrossBoundaries)
{
    const QString folder = oracleFolder(QStringLiteral("lr"), {QStringLiteral("longrec"), QStringLiteral("@")});
    const QJsonObject truth = QJsonDocument::fromJson(slurp(folder + QStringLiteral("/longrec.json"))).object();
    PlaybackCap window;
    ASSERT_TRUE(window.setFile(folder + QStringLiteral("/0000003.cap")));
    ASSERT_TRUE(window.frameMap());
    // The first frame shown is the trigger frame of capture 4, which has a display LUT.
    EXPECT_EQ(window.activeCapId(), 4u);
    EXPECT_EQ(window.frameCount(), 13u);
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("0000004.cap [LR-CAM]"))) << window.windowTitle().toStdString();
    ASSERT_TRUE(window.displayLut());
    bool built = false;
    const QVector<double>* table = window.displayLut()->GetRedOrGammaCameraLut(built);
    ASSERT_TRUE(built && table && table->size() == 1024);
    ASSERT_EQ(window.displayCurve().size(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(window.displayCurve()[i], (*table)[4 * i]) << i;
    EXPECT_TRUE(window.metaInfo()->getRawMetadataFileName().endsWith(QStringLiteral("0000004.pm")));

    // Every frame of the recording, across both boundaries and back, is its capture's own.
    const QJsonObject frames = truth.value(QStringLiteral("frames")).toObject();
    for (uint32_t f : {5006u, 5004u, 5003u, 5000u, 5002u, 5004u, 5009u, 5010u, 5011u, 5012u, 5001u}) {
        const QJsonObject expected = frames.value(QString::number(f)).toObject();
        kxPixmap pixmap;
        ASSERT_TRUE(window.loadFrame(f, &pixmap, true)) << f;
        EXPECT_EQ(window.activeCapId(), uint32_t(expected.value(QStringLiteral("cap")).toInt())) << f;
        const QByteArray oracle = slurp(folder + QLatin1Char('/') + expected.value(QStringLiteral("file")).toString());
        EXPECT_EQ(window.getRawImageBuffer().left(oracle.size()), oracle) << f;
        const QString base = QStringLiteral("%1").arg(window.activeCapId(), 7, 10, QLatin1Char('0'));
        EXPECT_TRUE(window.windowTitle().endsWith(base + QStringLiteral(".cap [LR-CAM]"))) << f;
        EXPECT_TRUE(window.metaInfo()->getRawMetadataFileName().endsWith(base + QStringLiteral(".pm"))) << f;
        // The per-frame record of an absolute frame is its own (word 3 holds the frame).
        std::unique_ptr<QByteArray> record(window.metaInfo()->getRawPFMD(f, false));
        ASSERT_TRUE(record);
        EXPECT_EQ(qFromLittleEndian<uint32_t>(record->constData() + 12), f);
    }
    // The already loaded frame is not read again without force.
    kxPixmap pixmap;
    EXPECT_FALSE(window.loadFrame(5001, &pixmap, false));
    // A frame outside every capture is refused.
    EXPECT_FALSE(window.loadFrame(4999, &pixmap, true));
}

// A curve dialog that is accepted at once with a display LUT of its own.
class AcceptingCurveDialog : public DisplayCurveDialog {
public:
    int exec() override { return 1; }
    int GetDestinationLutId() const override { return record.id; }
    LUT_SPLINE_RECORD GetDestinationLutRecord() const override { return record; }
    std::unique_ptr<QByteArray> GetCameraLutData() const override { return nullptr; }
    std::shared_ptr<KxDisplayLut> GetAcceptedDisplayLut() const override { return accepted; }

    LUT_SPLINE_RECORD record;
    std::shared_ptr<KxDisplayLut> accepted;
};

// The capture's display LUT is handed out: the display page names its slot, the curve dialog starts
// from it, and an accepted curve lands in the window's own LUT. A capture without one shows no
// curve on the page, whatever the page showed before.
TEST(PlaybackCap, CaptureLutReachesTheDisplayPageAndTheCurveDialog)
{
    const QString folder = oracleFolder(QStringLiteral("lr"), {QStringLiteral("longrec"), QStringLiteral("@")});
    PlaybackCap window;
    ASSERT_TRUE(window.setFile(folder + QStringLiteral("/0000003.cap")));
    const DisplayPlaybackWindow& source = window;
    const std::shared_ptr<KxDisplayLut> lut = source.getDisplayLut();
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut, window.displayLut());
    ASSERT_GE(lut->GetLutId(), 1);

    struct Cleanup {
        ~Cleanup() { DISPLAY_DIALOGS::set_curve_dialog_factory({}); }
    } cleanup;
    int dialog_start = 0;
    int offered = 0;
    LUT_SPLINE_RECORD record;
    record.id = 4;
    record.description = QStringLiteral("Accepted");
    record.lutDataType = LUT_MONO;
    record.knots = { QPoint(0, 0), QPoint(1023, 1023) };
    QVector<double> table(1024);
    for (int i = 0; i < 1024; ++i)
        table[i] = 1023 - i;
    QVector<double> none;
    const std::shared_ptr<KxDisplayLut> accepted = KxDisplayLut::CreateDisplayLut(record, table, none, none);
    ASSERT_TRUE(accepted);
    DISPLAY_DIALOGS::set_curve_dialog_factory(
        [&](bool mono, bool vardo, QPixmap* snapshot, int lut_id, QWidget* parent) -> std::unique_ptr<DisplayCurveDialog> {
            offered = lut_id;
            // the real dialog on this window starts from the capture's slot, whatever it was offered
            dialog_start = CurveSettings::CreateCurveDialog(mono, vardo, snapshot, 2, parent)->current_lut_id();
            auto dialog = std::make_unique<AcceptingCurveDialog>();
            dialog->record = record;
            dialog->accepted = accepted;
            return dialog;
        });

    PanelDisplay page(nullptr);
    auto* label = page.findChild<QLabel*>(QStringLiteral("lbl_lut"));
    auto* curves = page.findChild<QPushButton*>(QStringLiteral("pb_use_curves"));
    ASSERT_TRUE(label && curves);
    label->setText(QStringLiteral("5: The camera's curve"));
    page.playback_connect(&window);
    EXPECT_EQ(label->text(), QStringLiteral("%1: %2").arg(lut->GetLutId()).arg(lut->GetLutDescription()));
    // the capture's curve stands in for a gamma: the gamma row is neutral
    auto* gamma = page.findChild<QDoubleSpinBox*>(QStringLiteral("spin_gamma"));
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->text(), QStringLiteral("1.00"));

    const int capture_slot = lut->GetLutId();
    curves->click();
    EXPECT_EQ(offered, capture_slot);
    EXPECT_EQ(dialog_start, capture_slot);
    ASSERT_EQ(window.getDisplayLut(), lut) << "the window keeps its object";
    EXPECT_EQ(lut->GetLutId(), 4);
    EXPECT_EQ(lut->GetLutDescription(), QStringLiteral("Accepted"));
    EXPECT_EQ(label->text(), QStringLiteral("4: Accepted"));

    // a capture without a display LUT: the page shows none
    const QString plain = oracleFolder(QStringLiteral("single"),
        {QStringLiteral("cap"), QStringLiteral("@/skip.cap"), QStringLiteral("new"), QStringLiteral("6"), QStringLiteral("2"),
            QStringLiteral("48"), QStringLiteral("4"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("3"),
            QStringLiteral("0"), QStringLiteral("0")});
    PlaybackCap other;
    ASSERT_TRUE(other.setFile(plain + QStringLiteral("/skip.cap")));
    EXPECT_FALSE(other.getDisplayLut());
    page.playback_disconnect();
    page.playback_connect(&other);
    EXPECT_EQ(label->text(), QStringLiteral("No curve selected."));
}

TEST(PlaybackCap, LongRecordingEventScanFindsTheVideoTriggerEdgesAcrossCaptures)
{
    // Line 7 (the video trigger) "changed": the state rises at 5002 and falls at 5006, across the
    // boundary of captures 3 and 4, in a recording whose first frame is 5000.
    QSettings settings;
    settings.setValue(QStringLiteral("EventMarkers/useEventMarkers"), true);
    settings.setValue(QStringLiteral("EventMarkers/logicIsAnd"), false);
    settings.setValue(QStringLiteral("EventMarkers/eventSelections"), QVariantList {0, 0, 0, 0, 0, 0, 0, 5});
    const QString folder = oracleFolder(QStringLiteral("lr"), {QStringLiteral("longrec"), QStringLiteral("@")});
    PlaybackCap window;
    ASSERT_TRUE(window.setFile(folder + QStringLiteral("/0000003.cap")));
    window.searchForEvents(false);
    // Marks count from the trigger frame 5006; frame 5009's markers word carries 0x81 in its top
    // byte (bit 31 set there and clear again at 5010).
    EXPECT_EQ(window.eventMarks(), (QList<int> {-4, 0, 3, 4}));
    settings.remove(QStringLiteral("EventMarkers"));
}

TEST(PlaybackCap, VideoTriggerMergeMarksBothEdges)
{
    // State set at frames 2..4 of a run: a rising edge at 2, a falling one at 5, no change at frame 0.
    const uint32_t state = 1u << 21;
    const uint32_t flags[] = {0, 0, state, state, state, 0, 0};
    uint32_t previous_flags = 0, previous = 0;
    std::vector<bool> edges;
    for (uint32_t i = 0; i < 7; ++i) {
        uint32_t word = 0;
        PlaybackCap::merge_event_flags(i, word, &previous, flags[i], previous_flags);
        edges.push_back((word >> 23) & 1u);
        previous_flags = flags[i];
        previous = word;
    }
    EXPECT_EQ(edges, (std::vector<bool> {false, false, true, false, false, true, false}));
    // At frame 0 a set state is no change: the previous word carries it too.
    uint32_t word = 0, prev = 0;
    EXPECT_TRUE(PlaybackCap::merge_event_flags(0, word, &prev, state, 0));
    EXPECT_EQ(word & (1u << 23), 0u);
    EXPECT_EQ(prev & (1u << 31), 1u << 31);
    // The event bit alone marks an edge.
    word = 0;
    EXPECT_FALSE(PlaybackCap::merge_event_flags(3, word, &prev, 1u << 20, 0));
    EXPECT_EQ(word, 1u << 23);
}

TEST(PlaybackCap, SingleFileFramesAndAPrivateMetadataFolderPerWindow)
{
    const QString folder = oracleFolder(QStringLiteral("single"),
        {QStringLiteral("cap"), QStringLiteral("@/skip.cap"), QStringLiteral("new"), QStringLiteral("6"), QStringLiteral("2"),
            QStringLiteral("48"), QStringLiteral("4"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("3"),
            QStringLiteral("0"), QStringLiteral("0")});
    QString first_folder;
    {
        PlaybackCap a, b;
        ASSERT_TRUE(a.setFile(folder + QStringLiteral("/skip.cap")));
        ASSERT_TRUE(b.setFile(folder + QStringLiteral("/skip.cap")));
        EXPECT_FALSE(a.frameMap());
        first_folder = a.temporaryFolder();
        EXPECT_NE(first_folder, b.temporaryFolder());
        EXPECT_EQ(modeOf(first_folder), 0700);
        for (const char* name : {"/metadata.txt", "/metadata.pm"})
            EXPECT_EQ(modeOf(first_folder + QLatin1String(name)), 0600) << name;
        // A file saved from frame 1000: its frames are 1000..1003.
        EXPECT_EQ(a.metaInfo()->getStartFrame(), 1000u);
        for (uint32_t s = 0; s < 4; ++s) {
            kxPixmap pixmap;
            ASSERT_TRUE(a.loadFrame(1000 + s, &pixmap, true)) << s;
            const QByteArray oracle = slurp(folder + QStringLiteral("/skip.cap.frame%1.bin").arg(s));
            EXPECT_EQ(a.getRawImageBuffer().left(oracle.size()), oracle) << s;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(first_folder)) << "removed with its window";

    PlaybackCap other;
    EXPECT_FALSE(other.setFile(folder + QStringLiteral("/skip.cap.json")));
}

TEST(PlaybackCap, ACapFileWithoutRecordsShowsTheCapFileBox)
{
    // The file ends inside its second frame: the last frame's record is missing, none are read.
    const QString folder = oracleFolder(QStringLiteral("norecords"),
        {QStringLiteral("cap"), QStringLiteral("@/short.cap"), QStringLiteral("new"), QStringLiteral("6"), QStringLiteral("2"),
            QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"),
            QStringLiteral("0"), QStringLiteral("0")});
    const QJsonObject layout = QJsonDocument::fromJson(slurp(folder + QStringLiteral("/short.cap.json"))).object();
    const QString file = folder + QStringLiteral("/short.cap");
    QFile cap(file);
    ASSERT_TRUE(cap.resize(layout.value(QStringLiteral("data_offset")).toInteger() + layout.value(QStringLiteral("slot")).toInteger() + 8));
    // The box is answered when it shows (a progress dialog may be modal before it).
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    closer.start(20);
    PlaybackCap window;
    EXPECT_FALSE(window.setFile(file));
    closer.stop();
    EXPECT_EQ(shown, QStringLiteral("CAP File|No images were found in the CAP file: ") + file);
}

TEST(PlaybackCap, FramesOfBothGenerationsAtEveryDepthWithSkipAndRingStart)
{
    struct Case {
        const char* gen;
        int mode; // 0: 8-bit, 32: 10-bit, 48: 12-bit
        int skip;  // a file saved from frame k: skip count and start frame k
        int start; // else the ring's first slot
    };
    // 13x3: rows that end inside a packed word.
    for (const Case& c : {Case {"old", 0, 0, 3}, Case {"old", 32, 0, 1}, Case {"old", 48, 0, 2}, Case {"new", 0, 0, 2},
             Case {"new", 32, 7, 7}, Case {"new", 48, 0, 3}, Case {"new", 48, 1000, 1000}}) {
        const QString name = QStringLiteral("depth-%1-%2-%3-%4").arg(QLatin1String(c.gen)).arg(c.mode).arg(c.skip).arg(c.start);
        SCOPED_TRACE(name.toStdString());
        const QString folder = oracleFolder(name,
            {QStringLiteral("cap"), QStringLiteral("@/f.cap"), QLatin1String(c.gen), QStringLiteral("13"), QStringLiteral("3"),
                QString::number(c.mode), QStringLiteral("4"), QString::number(c.skip), QString::number(c.start),
                QString::number(40 + c.mode), QStringLiteral("0"), QStringLiteral("0")});
        PlaybackCap window;
        ASSERT_TRUE(window.setFile(folder + QStringLiteral("/f.cap")));
        const uint32_t first = window.metaInfo()->getStartFrame();
        EXPECT_EQ(first, uint32_t(c.skip));
        for (uint32_t i : {0u, 1u, 2u, 3u, 1u}) {
            kxPixmap pixmap;
            ASSERT_TRUE(window.loadFrame(first + i, &pixmap, true)) << i;
            const uint32_t slot = c.skip ? i : (i + uint32_t(c.start)) % 4;
            const QByteArray oracle = slurp(folder + QStringLiteral("/f.cap.frame%1.bin").arg(slot));
            EXPECT_EQ(window.getRawImageBuffer().left(oracle.size()), oracle) << i;
            EXPECT_FALSE(pixmap.isNull());
            EXPECT_EQ(pixmap.size(), QSize(13, 3));
        }
    }
}
