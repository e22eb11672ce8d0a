// The LUT curve dialog offscreen, without a camera: its modes and slots, the records and the
// settings group (temporary INI), LUT files (checked with xmllint and Python), the preview chain
// (numpy), and its lifetime against running pool tasks.
#include "CurveSettings.h"
#include "CurveSettingsForm.h"
#include "DisplayPlaybackWindow.h"
#include "KxDisplayLut.h"
#include "LogCapture.h"
#include "LutXml.h"
#include "kxSplineWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSemaphore>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FakePlayback : public QWidget, public DisplayPlaybackWindow {
public:
    uint32_t getBrightness() const override { return 100; }
    uint32_t getContrast() const override { return 100; }
    uint32_t getGamma() const override { return 100; }
    uint32_t getRed() const override { return 256; }
    uint32_t getGreen() const override { return 256; }
    uint32_t getBlue() const override { return 256; }
    void setBrightness(uint32_t) override { }
    void setContrast(uint32_t) override { }
    void setGamma(uint32_t) override { }
    void setRed(uint32_t) override { }
    void setGreen(uint32_t) override { }
    void setBlue(uint32_t) override { }
    void colorize(bool) override { }
    void requestAutoWhiteBalance() override { }
    void resetAutoWbGains() override { }
    void setWhiteBalanceMode(int) override { }
    std::shared_ptr<KxDisplayLut> getDisplayLut() const override { return lut; }
    bool usesCaptureLut() const override { return false; }
    void setUseCaptureLut(bool) override { }
    QVector<double> get8bitGammaLut() const override { return {}; }
    void get8bitRgbLuts(QVector<double>&, QVector<double>&, QVector<double>&) const override { }
    bool set8bitGammaLut(QVector<double>&) override { return true; }
    bool set8bitRgbLuts(QVector<double>&, QVector<double>&, QVector<double>&) override { return true; }
    uint32_t getCurrentFrame() const override { return 0; }
    bool loadFrame(uint32_t, kxPixmap*, bool) override { return false; }
    void refreshFrame() override { }
    PlaybackMetaInfo* getMetaInfo() const override { return nullptr; }

    std::shared_ptr<KxDisplayLut> lut;
};

QPixmap picture(int width = 96, int height = 64)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1), (x * y) & 0xFF));
    return QPixmap::fromImage(image);
}

QString python_run(const QStringList& args)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList { QStringLiteral(SELVANE_CURVE_DIALOG_ORACLE) } + args);
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

QVector<QPoint> points(std::initializer_list<QPoint> list) { return QVector<QPoint>(list); }

// Replaces a curve's knots as the editor does, under the curve's lock, and reports the change.
void edit(CurveSettings* d, int curve, const QVector<QPoint>& knots)
{
    const auto s = d->spline(curve);
    {
        std::lock_guard guard(s->lock);
        s->knots.clear();
        for (const QPoint& p : knots)
            s->insert_knot(p.x(), p.y());
    }
    kxSplineWidget* editors[] = { d->form()->kx_spline, d->form()->kxSplineGreen, d->form()->kxSplineBlue };
    emit editors[curve]->selectValuesChanged(0, 0);
}

QVector<QPoint> knots_of(CurveSettings* d, int curve)
{
    QVector<QPoint> out;
    for (const auto& k : d->spline(curve)->knots)
        out.append(QPoint(int(k.x), int(k.y)));
    return out;
}

class CurveSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
        CURVE_SETTINGS_HOOKS::set_overwrite_question([this](QWidget*, const QString&, const QString& text) {
            questions << text;
            return answer;
        });
        CURVE_SETTINGS_HOOKS::set_open_file_name([this](QWidget*, const QString&, const QString& dir, const QString&) {
            asked_dirs << dir;
            return open_answer;
        });
        CURVE_SETTINGS_HOOKS::set_save_file_name([this](QWidget*, const QString&, const QString& dir, const QString&) {
            asked_dirs << dir;
            return save_answer;
        });
        CURVE_SETTINGS_HOOKS::set_file_notice(
            [this](QWidget*, const QString&, const QString& text) { notices << text; });
    }
    void TearDown() override
    {
        CURVE_SETTINGS_HOOKS::set_overwrite_question({});
        CURVE_SETTINGS_HOOKS::set_open_file_name({});
        CURVE_SETTINGS_HOOKS::set_save_file_name({});
        CURVE_SETTINGS_HOOKS::set_file_notice({});
        CurveSettings::set_preview_task_hook({});
        CurveSettings::set_table_task_hook({});
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    std::unique_ptr<CurveSettings> make(bool mono, bool vardo, int lutId = 1, QObject* parent = nullptr,
        QPixmap snapshot = picture())
    {
        return CurveSettings::CreateCurveDialog(mono, vardo, &snapshot, lutId, parent);
    }

    static bool ready(CurveSettings* d) { return QTest::qWaitFor([d] { return d->splines_initialized(); }, 10000); }
    // Settled: no table task outstanding, no run busy, nothing pending.
    static bool settled(CurveSettings* d)
    {
        return QTest::qWaitFor(
            [d] { return d->work_pending() == 0 && !d->preview_busy() && d->pending_changes() == 0; }, 10000);
    }

    // Runs body inside the dialog's modal loop; body ends the dialog its own way. Returns exec's result.
    static int run(CurveSettings* d, const std::function<void()>& body)
    {
        QTimer::singleShot(0, d, [d, body] {
            body();
            if (d->isVisible())  // a failed assertion left early
                d->reject();
        });
        return d->exec();
    }

    // Stores records as an earlier OK would have.
    void store(int active, const QList<LUT_SPLINE_RECORD>& list)
    {
        QSettings s;
        s.beginGroup(QStringLiteral("gammaLut"));
        s.setValue(QStringLiteral("activeID"), active);
        s.setValue(QStringLiteral("count"), int(list.size()));
        s.setValue(QStringLiteral("last_filename"), QStringLiteral("/somewhere/curve.xml"));
        for (int i = 0; i < list.size(); ++i) {
            s.beginGroup(QStringLiteral("lut_%1").arg(i));
            s.setValue(QStringLiteral("id"), list[i].id);
            s.setValue(QStringLiteral("desc"), list[i].description);
            s.setValue(QStringLiteral("lut_data_type"), int(list[i].lutDataType));
            s.beginWriteArray(QStringLiteral("knots"));
            for (int k = 0; k < list[i].knots.size(); ++k) {
                s.setArrayIndex(k);
                s.setValue(QStringLiteral("knots"), list[i].knots[k]);
            }
            s.endArray();
            if (list[i].lutDataType == LUT_RGB)
                for (const QString& key : { QStringLiteral("greenKnots"), QStringLiteral("blueKnots") }) {
                    s.beginWriteArray(key);
                    for (int k = 0; k < list[i].knots.size(); ++k) {
                        s.setArrayIndex(k);
                        s.setValue(key, list[i].knots[k]);
                    }
                    s.endArray();
                }
            s.endGroup();
        }
    }

    static LUT_SPLINE_RECORD record(int id, const QString& description, const QVector<QPoint>& knots, uint8_t type = LUT_RGB)
    {
        LUT_SPLINE_RECORD r;
        r.id = id;
        r.description = description;
        r.lutDataType = type;
        r.knots = knots;
        if (type == LUT_RGB)
            r.greenKnots = r.blueKnots = knots;
        return r;
    }

    QString ini_path() const { return QSettings().fileName(); }

    QTemporaryDir settings_dir;
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QString open_answer, save_answer;
    QStringList asked_dirs;
    QStringList notices;
};

} // namespace

// ---- the form and the slots ------------------------------------------------------------------------

TEST_F(CurveSettingsTest, ModesShowTheirTabsAndLockAndStartOnAValidSlot)
{
    struct Case {
        bool mono, vardo;
        int lutId;
        QString firstTab;
        bool threeTabs;
        int slot;
    };
    const Case cases[] = {
        { false, true, 0, QStringLiteral("Gamma"), false, 1 },
        { true, true, 6, QStringLiteral("Gamma"), false, 1 },
        { true, false, 4, QStringLiteral("Gamma"), false, 4 },
        { false, false, 3, QStringLiteral("Red"), true, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTab.toStdString() + " " + std::to_string(c.lutId));
        auto d = make(c.mono, c.vardo, c.lutId);
        Ui::CurveSettings* ui = d->form();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("LUT Curve Settings"));
        EXPECT_EQ(ui->tabLutChannels->tabText(0), c.firstTab);
        EXPECT_EQ(ui->tabLutChannels->isTabVisible(1), c.threeTabs);
        EXPECT_EQ(ui->tabLutChannels->isTabVisible(2), c.threeTabs);
        EXPECT_EQ(ui->tb_curve_lock->isVisibleTo(d.get()), c.threeTabs);
        EXPECT_EQ(ui->tb_curve_lock->isChecked(), c.threeTabs);
        EXPECT_EQ(d->GetDestinationLutId(), c.slot);
        EXPECT_FALSE(ui->lut_control_frame->isEnabled()) << "disabled until the curves are ready";
        ASSERT_TRUE(ready(d.get()));
        EXPECT_TRUE(ui->lut_control_frame->isEnabled());
        EXPECT_EQ(bool(d->spline(1)), c.threeTabs);
        EXPECT_EQ(d->camera_table(0).size(), 1024);
        EXPECT_DOUBLE_EQ(d->camera_table(0).at(512), 128.0) << "the default curve";
    }
}

TEST_F(CurveSettingsTest, APlaybackLutChoosesTheSlotAndReplacesTheStoredRecord)
{
    store(1, { record(3, QStringLiteral("stored three"), points({ { 0, 0 }, { 1023, 100 } })),
                 record(2, QStringLiteral("stored two"), points({ { 0, 50 }, { 1023, 255 } })) });
    QVector<unsigned short> values(96, 0);
    for (int c = 0; c < 3; ++c) {
        values[32 * c + 0] = 300;
        values[32 * c + 1] = 40 + c;
    }
    FakePlayback playback;
    playback.lut = KxDisplayLut::CreateDisplayLut(false, false, 3, values);
    ASSERT_TRUE(playback.lut);
    auto d = make(false, false, 1, &playback);
    ASSERT_TRUE(ready(d.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->records().size() == 2; }, 5000));
    EXPECT_EQ(d->GetDestinationLutId(), 3);
    const QList<LUT_SPLINE_RECORD> list = d->records();
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const LUT_SPLINE_RECORD& r) { return r.id == 3; }), 1);
    EXPECT_EQ(d->GetDestinationLutRecord().description, QStringLiteral("Metadata LUT"));
    EXPECT_EQ(knots_of(d.get(), 1), (points({ { 0, 0 }, { 300, 41 }, { 1023, 255 } })));
}

TEST_F(CurveSettingsTest, SlotsKeepTheirEditsAndATypeChangeReloadsTheStoredKnots)
{
    auto d = make(false, false, 2);
    ASSERT_TRUE(ready(d.get()));
    Ui::CurveSettings* ui = d->form();
    ui->tb_curve_lock->setChecked(false);
    ui->tabLutChannels->setCurrentIndex(1);  // the lock state is taken on a tab change
    ui->tabLutChannels->setCurrentIndex(0);
    const QVector<QPoint> edited = points({ { 0, 10 }, { 400, 200 }, { 1023, 240 } });
    edit(d.get(), 0, edited);
    ui->eb_description->setText(QStringLiteral("slot two"));
    ui->rb_4->click();
    EXPECT_EQ(d->current_lut_id(), 4);
    EXPECT_EQ(knots_of(d.get(), 0), (points({ { 0, 0 }, { 512, 128 }, { 1023, 255 } }))) << "slot 4: initial curves";
    EXPECT_TRUE(ui->eb_description->text().isEmpty());
    ui->rb_2->click();
    EXPECT_EQ(knots_of(d.get(), 0), edited);
    EXPECT_EQ(ui->eb_description->text(), QStringLiteral("slot two"));

    // An edit not stored yet gives way to the stored knots when the type changes.
    edit(d.get(), 0, points({ { 0, 99 }, { 1023, 99 } }));
    emit ui->kx_spline->switchType(1);
    EXPECT_EQ(d->spline(0)->type, 1);
    EXPECT_EQ(knots_of(d.get(), 0), edited);
}

// ---- settings --------------------------------------------------------------------------------------

TEST_F(CurveSettingsTest, ResetTouchesTheStoredRecordsOnlyThroughOk)
{
    const QList<LUT_SPLINE_RECORD> stored { record(1, QStringLiteral("one"), points({ { 0, 0 }, { 1023, 200 } })),
        record(2, QStringLiteral("two"), points({ { 0, 30 }, { 1023, 255 } })) };
    store(2, stored);
    QSettings().sync();
    const QString before = python_run({ QStringLiteral("settings"), ini_path() });

    {
        auto d = make(false, false, 1);
        ASSERT_TRUE(ready(d.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->records().size() == 2; }, 5000));
        EXPECT_EQ(d->GetDestinationLutId(), 2) << "the stored active slot";
        EXPECT_EQ(run(d.get(), [&] {
            d->form()->pb_reset->click();
            d->form()->pb_cancel->click();
        }), QDialog::Rejected);
        EXPECT_EQ(d->records().size(), 1);
    }
    QSettings().sync();
    EXPECT_EQ(python_run({ QStringLiteral("settings"), ini_path() }), before) << "Reset then Cancel keeps the group";

    {
        auto d = make(false, false, 1);
        ASSERT_TRUE(ready(d.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->records().size() == 2; }, 5000));
        EXPECT_EQ(run(d.get(), [&] {
            d->form()->pb_reset->click();
            d->form()->pb_ok->click();
        }), QDialog::Accepted);
        EXPECT_TRUE(questions.isEmpty()) << "no question without a camera";
        ASSERT_TRUE(d->GetAcceptedDisplayLut());
        EXPECT_EQ(d->GetAcceptedDisplayLut()->GetLutId(), 2);
    }
    QSettings().sync();
    // Slot 2 is stored as reset (its old record is gone), slot 1 as it was.
    const QJsonObject group
        = QJsonDocument::fromJson(python_run({ QStringLiteral("settings"), ini_path() }).toUtf8()).object();
    EXPECT_EQ(group.value("activeID").toString(), QStringLiteral("2"));
    EXPECT_EQ(group.value("count").toString(), QStringLiteral("2"));
    EXPECT_EQ(group.value("lut_0\\id").toString(), QStringLiteral("1"));
    EXPECT_EQ(group.value("lut_0\\desc").toString(), QStringLiteral("one"));
    EXPECT_EQ(group.value("lut_0\\lut_data_type").toString(), QStringLiteral("2"));
    EXPECT_EQ(group.value("lut_0\\greenKnots\\size").toString(), QStringLiteral("2"));
    EXPECT_EQ(group.value("lut_1\\id").toString(), QStringLiteral("2"));
    EXPECT_EQ(group.value("lut_1\\desc").toString(), QString());
    EXPECT_EQ(group.value("lut_1\\knots\\size").toString(), QStringLiteral("3")) << "the initial curve";
    EXPECT_FALSE(group.contains("lut_2\\id"));
    EXPECT_EQ(group.value("last_filename").toString(), QStringLiteral("/somewhere/curve.xml"));
}

// ---- files -----------------------------------------------------------------------------------------

TEST_F(CurveSettingsTest, SavedFilesAreWellFormedAndLoadBack)
{
    QTemporaryDir dir;
    struct Case {
        bool mono, vardo;
        int slot;
        QString type;
        QStringList lists;
    };
    const Case cases[] = {
        { false, false, 3, QStringLiteral("2"), { "knots", "green_knots", "blue_knots" } },
        { false, true, 1, QStringLiteral("0"), { "knots" } },
        { true, false, 5, QStringLiteral("1"), { "knots" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        auto d = make(c.mono, c.vardo, c.slot);
        ASSERT_TRUE(ready(d.get()));
        edit(d.get(), 0, points({ { 0, 5 }, { 300, 90 }, { 1023, 250 } }));
        d->form()->eb_description->setText(QStringLiteral("A & <B>"));
        save_answer = dir.filePath(QStringLiteral("lut%1.xml").arg(c.type));
        // A new file takes the default mode: the umask decides, no mode is forced on it.
        const mode_t umask_before = ::umask(077);
        d->do_save();
        ::umask(umask_before);
        EXPECT_EQ(QFile::permissions(save_answer) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther), 0);
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), save_answer });
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        const QJsonObject xml = QJsonDocument::fromJson(python_run({ QStringLiteral("xml"), save_answer }).toUtf8()).object();
        EXPECT_EQ(xml.value("root").toString(), QStringLiteral("lut_listing"));
        EXPECT_EQ(xml.value("lut_count").toString(), QStringLiteral("1"));
        EXPECT_EQ(xml.value("active").toString(), QString::number(c.slot));
        EXPECT_EQ(xml.value("id").toString(), QString::number(c.slot));
        EXPECT_EQ(xml.value("description").toString(), QStringLiteral("A & <B>"));
        EXPECT_EQ(xml.value("type").toString(), c.type);
        EXPECT_EQ(xml.value("lists").toVariant().toStringList(), c.lists);
        EXPECT_EQ(xml.value("knots").toVariant().toStringList(), (QStringList { "0:5", "300:90", "1023:250" }));
        EXPECT_EQ(QSettings().value(QStringLiteral("gammaLut/last_filename")).toString(), save_answer);

        // Save, change, load: the same record again, with the file's name.
        const LUT_SPLINE_RECORD saved = d->GetDestinationLutRecord();
        edit(d.get(), 0, points({ { 0, 0 }, { 1023, 1 } }));
        d->form()->eb_description->setText(QStringLiteral("changed"));
        open_answer = save_answer;
        d->do_load();
        const LUT_SPLINE_RECORD loaded = d->GetDestinationLutRecord();
        EXPECT_EQ(loaded.knots, saved.knots);
        EXPECT_EQ(loaded.greenKnots, saved.greenKnots);
        EXPECT_EQ(loaded.description, saved.description);
        EXPECT_EQ(loaded.filename, save_answer);
        EXPECT_EQ(knots_of(d.get(), 0), saved.knots);
        EXPECT_EQ(d->form()->eb_path->text(), save_answer);
    }
}

TEST_F(CurveSettingsTest, LoadingFitsTheFileToTheDialog)
{
    QTemporaryDir dir;
    const auto file = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    const QString rgb = file(QStringLiteral("rgb.xml"), R"(<?xml version="1.0"?><lut_listing lut_count="1">
<active_lut id="5"/><lut_info id="5"><description>rgb</description><lut_data_type>2</lut_data_type>
<knots><knot>0:1</knot><knot>1023:255</knot></knots>
<green_knots><green_knot>0:2</green_knot><green_knot>1023:254</green_knot></green_knots>
<blue_knots><blue_knot>0:3</blue_knot><blue_knot>1023:253</blue_knot></blue_knots></lut_info></lut_listing>)");
    const QString mono = file(QStringLiteral("mono.xml"), R"(<lut_listing><active_lut id="1"/><lut_info id="1">
<description>mono</description><lut_data_type>1</lut_data_type>
<knots><knot>0:4</knot><knot>12:abc</knot><knot>7:9:3</knot><knot>1023:250</knot></knots></lut_info></lut_listing>)");
    const QString empty = file(QStringLiteral("empty.xml"), R"(<lut_listing><active_lut id="1"/></lut_listing>)");
    const QString broken = file(QStringLiteral("broken.xml"), R"(<lut_listing><lut_info id="1"></lut_listing>)");
    const QString outside = file(QStringLiteral("outside.xml"), R"(<lut_listing><lut_info id="1">
<description>wide</description><lut_data_type>1</lut_data_type>
<knots><knot>-40:-3</knot><knot>500:900</knot><knot>70000:250</knot></knots></lut_info></lut_listing>)");
    const QString deep = file(QStringLiteral("deep.xml"), QByteArray("<a>").repeated(110000) + QByteArray("</a>").repeated(110000));
    const QString large = file(QStringLiteral("large.xml"),
        "<lut_listing><lut_info id=\"1\"><description>" + QByteArray(2 * 1024 * 1024, 'x')
            + "</description><knots><knot>0:9</knot></knots></lut_info></lut_listing>");

    struct Case {
        bool threeCurves;
        QString path;
        QVector<QPoint> red, green;
        QString description;
        const char* notice; // what the operator is told, or nothing
    };
    const QVector<QPoint> defaults = points({ { 0, 0 }, { 512, 128 }, { 1023, 255 } });
    const Case cases[] = {
        { true, rgb, points({ { 0, 1 }, { 1023, 255 } }), points({ { 0, 2 }, { 1023, 254 } }), QStringLiteral("rgb"),
            nullptr },
        { false, rgb, points({ { 0, 1 }, { 1023, 255 } }), {}, QStringLiteral("rgb"), nullptr },
        { true, mono, points({ { 0, 4 }, { 7, 9 }, { 12, 0 }, { 1023, 250 } }),
            points({ { 0, 4 }, { 7, 9 }, { 12, 0 }, { 1023, 250 } }), QStringLiteral("mono"), nullptr },
        { true, empty, defaults, defaults, QString(), "holds no LUT" },
        { true, broken, defaults, defaults, QString(), "is not a LUT file" },
        { true, deep, defaults, defaults, QString(), "nested deeper than" },
        { true, large, defaults, defaults, QString(), "is larger than a LUT file can be" },
        // Knots outside 0..1023 x 0..255 are moved onto the edge, and the operator is told.
        { false, outside, points({ { 0, 0 }, { 500, 255 }, { 1023, 250 } }), {}, QStringLiteral("wide"),
            "3 knot(s) of" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + (c.threeCurves ? " rgb dialog" : " mono dialog"));
        selvane_test::LogCapture log;
        auto d = make(!c.threeCurves, false, 2);
        ASSERT_TRUE(ready(d.get()));
        open_answer = c.path;
        notices.clear();
        d->do_load();
        if (c.notice) {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains(QString::fromUtf8(c.notice))) << notices[0].toStdString();
        } else {
            EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
        }
        EXPECT_EQ(d->GetDestinationLutId(), 2) << "the file's LUT goes to the destination slot";
        EXPECT_EQ(knots_of(d.get(), 0), c.red);
        if (c.threeCurves) {
            EXPECT_EQ(knots_of(d.get(), 1), c.green);
        }
        EXPECT_EQ(d->form()->eb_description->text(), c.description);
        if (c.path == empty) {
            EXPECT_TRUE(log.contains(QStringLiteral("No lut_info entry!?")));
        }
        // A LUT file's failures are logged as the LUT file's, not as a listing the camera returned.
        if (c.path == broken) {
            EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("LUT file: Error parsing")))
                << log.lines().join('\n').toStdString();
        }
        if (c.path == large) {
            EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("Error reading the LUT file")));
            EXPECT_EQ(log.count(QStringLiteral("Error reading returned XML directory listing")), 0);
        }
    }

    // A cancelled file dialog changes nothing, "last_filename" included.
    QSettings().setValue(QStringLiteral("gammaLut/last_filename"), rgb);
    auto d = make(false, false, 2);
    ASSERT_TRUE(ready(d.get()));
    open_answer.clear();
    save_answer.clear();
    asked_dirs.clear();
    d->do_load();
    d->do_save();
    EXPECT_EQ(asked_dirs, (QStringList { rgb, rgb }));
    EXPECT_EQ(QSettings().value(QStringLiteral("gammaLut/last_filename")).toString(), rgb);
    EXPECT_TRUE(d->records().isEmpty());
    EXPECT_EQ(knots_of(d.get(), 0), defaults);

    // Without a file used before, both dialogs start in the desktop folder with no file name.
    QSettings().remove(QStringLiteral("gammaLut/last_filename"));
    asked_dirs.clear();
    d->do_load();
    d->do_save();
    ASSERT_EQ(asked_dirs.size(), 2);
    for (const QString& start : asked_dirs) {
        EXPECT_TRUE(start.startsWith(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))) << start.toStdString();
        EXPECT_EQ(QFileInfo(start).fileName(), QString()) << start.toStdString();
    }
}

// A LUT file is read no further than its size cap: a file that never ends (here a pipe fed with
// 8 MiB past the cap) is refused after the cap and a byte, not read to its end first. What the
// feeder got into the pipe is the count: the cap, a read-ahead of at most 64 KiB and the pipe's
// own buffer.
TEST_F(CurveSettingsTest, ALutFileIsReadNoFurtherThanItsCap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("endless.xml")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0) << std::strerror(errno);
    const qint64 offered = LUT_XML::kMaxDocumentBytes + 8 * 1024 * 1024;
    std::atomic<qint64> fed { 0 };
    std::atomic<int> writer_fd { -1 };
    std::atomic<long> pipe_size { 0 };
    std::thread feeder([&] {
        // a reader gone is EPIPE here, not a signal ending the test
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        const int fd = ::open(fifo.constData(), O_WRONLY);  // waits for the dialog to open it
        writer_fd = fd;
        if (fd < 0)
            return;
        pipe_size = ::fcntl(fd, F_GETPIPE_SZ);
        QByteArray chunk = "<lut_listing><lut_info id=\"1\"><description>";
        chunk.append(QByteArray(64 * 1024 - chunk.size(), 'x'));
        while (fed < offered) {
            const ssize_t n = ::write(fd, chunk.constData(), size_t(std::min<qint64>(chunk.size(), offered - fed)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            fed += n;
            chunk.fill('x');
        }
        ::close(fd);
    });
    auto d = make(true, false, 2);
    ASSERT_TRUE(ready(d.get()));
    open_answer = QString::fromLocal8Bit(fifo);
    d->do_load();
    if (writer_fd < 0) {
        // the dialog never opened the file: let the feeder's open end, then report
        const int fd = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    feeder.join();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("is larger than a LUT file can be"))) << notices[0].toStdString();
    ASSERT_GT(pipe_size.load(), 0);
    EXPECT_LT(fed.load(), offered) << "the whole file was read";
    EXPECT_LE(fed.load(), LUT_XML::kMaxDocumentBytes + 64 * 1024 + pipe_size.load());
    EXPECT_EQ(knots_of(d.get(), 0), points({ { 0, 0 }, { 512, 128 }, { 1023, 255 } })) << "no curve changed";
}

// ---- preview ---------------------------------------------------------------------------------------

TEST_F(CurveSettingsTest, ChangesDuringARunMergeIntoOneFurtherRun)
{
    auto d = make(true, false);
    QSemaphore entered, release;
    std::atomic<bool> hold { false };
    CurveSettings::set_preview_task_hook([&] {
        if (hold.exchange(false)) {
            entered.release();
            release.acquire();
        }
    });
    run(d.get(), [&] {
        ASSERT_TRUE(ready(d.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->preview_runs() > 0; }, 5000));
        ASSERT_TRUE(settled(d.get()));
        const int before = d->preview_runs();
        hold = true;
        edit(d.get(), 0, points({ { 0, 0 }, { 1023, 200 } }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return entered.available() > 0; }, 5000));
        for (int i = 0; i < 10; ++i)
            edit(d.get(), 0, points({ { 0, 0 }, { 500, 10 * i }, { 1023, 200 } }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->pending_changes() == 10; }, 5000)) << d->pending_changes();
        release.release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->preview_runs() == before + 2 && !d->preview_busy(); }, 5000));
        QTest::qWait(200);  // nothing more may follow
        EXPECT_EQ(d->preview_runs(), before + 2);
        // The last edit is what the preview shows: the display table follows the table's entry 4i.
        EXPECT_EQ(uint8_t(d->display_table(0).at(125)), CurveSettings::display_byte(d->camera_table(0).at(500)));
        EXPECT_NEAR(d->camera_table(0).at(500), 90.0, 1e-6);

        // A task for a curve that does not exist reports -1, and a run still follows.
        const int runs = d->preview_runs();
        d->start_camera_table_task(3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->preview_runs() == runs + 1; }, 5000));
        d->form()->pb_cancel->click();
    });
}

TEST_F(CurveSettingsTest, TheRgbLockCopiesTheLastBuiltCurve)
{
    auto d = make(false, false);
    run(d.get(), [&] {
        ASSERT_TRUE(ready(d.get()));
        ASSERT_TRUE(settled(d.get()));
        const QVector<QPoint> green = points({ { 0, 20 }, { 600, 100 }, { 1023, 230 } });
        edit(d.get(), 1, green);
        ASSERT_TRUE(QTest::qWaitFor([&] { return knots_of(d.get(), 0) == green && knots_of(d.get(), 2) == green; }, 5000));
        ASSERT_TRUE(settled(d.get()));
        EXPECT_EQ(d->camera_table(0), d->camera_table(1));
        EXPECT_EQ(d->camera_table(2), d->camera_table(1));

        // Unlocked, the curves stay apart.
        d->form()->tb_curve_lock->setChecked(false);
        d->form()->tabLutChannels->setCurrentIndex(2);
        const QVector<QPoint> blue = points({ { 0, 0 }, { 1023, 60 } });
        edit(d.get(), 2, blue);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->camera_table(2).at(1023) < 61; }, 5000));
        ASSERT_TRUE(settled(d.get()));
        EXPECT_EQ(knots_of(d.get(), 0), green);
        EXPECT_EQ(knots_of(d.get(), 1), green);
        EXPECT_NE(d->camera_table(0), d->camera_table(2));
        d->form()->pb_cancel->click();
    });
}

TEST_F(CurveSettingsTest, TablesAndTheLockFollowTheOrderOfChangesNotOfTheirTasks)
{
    // Table tasks end in any order on the pool. Held here at the point between reading the curve
    // and writing the table: (a) an older task of another curve ending after an edit began must
    // not make that curve lead the lock (its knots would replace the edit); (b) an older task of
    // the same curve ending late must not write its table over the newer one.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(threads, 4));
    QSemaphore entered, release;
    std::atomic<int> hold { -1 };
    CurveSettings::set_table_task_hook([&](int curve) {
        int expected = curve;
        if (hold.compare_exchange_strong(expected, -1)) {
            entered.release();
            release.acquire();
        }
    });
    auto d = make(false, false);
    run(d.get(), [&] {
        ASSERT_TRUE(ready(d.get()));
        ASSERT_TRUE(settled(d.get()));
        const QVector<QPoint> edited = points({ { 0, 12 }, { 300, 77 }, { 700, 200 }, { 1023, 240 } });

        // (a) The red edit's task is held; green's older task ends and a run follows meanwhile.
        hold = 0;
        edit(d.get(), 1, knots_of(d.get(), 1));  // a green task, as a slot's record applied starts one
        edit(d.get(), 0, edited);
        ASSERT_TRUE(QTest::qWaitFor([&] { return entered.available() > 0; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->work_pending() == 1 && !d->preview_busy(); }, 10000));
        EXPECT_EQ(knots_of(d.get(), 0), edited) << "the edit survives an older task ending";
        release.release();
        ASSERT_TRUE(settled(d.get()));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(knots_of(d.get(), c), edited) << c;
        const QVector<double> table = d->camera_table(0);
        EXPECT_NEAR(table.at(1023), 240.0, 1e-6);
        EXPECT_EQ(d->camera_table(1), table);
        EXPECT_EQ(d->camera_table(2), table);

        // (b) A red task holding the edited curve is overtaken by a newer edit's task.
        entered.acquire(entered.available());
        hold = 0;
        edit(d.get(), 0, edited);
        ASSERT_TRUE(QTest::qWaitFor([&] { return entered.available() > 0; }, 10000));
        const QVector<QPoint> newer = points({ { 0, 0 }, { 1023, 100 } });
        edit(d.get(), 0, newer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->camera_table(0).at(1023) < 101; }, 10000));
        release.release();
        ASSERT_TRUE(settled(d.get()));
        EXPECT_NEAR(d->camera_table(0).at(1023), 100.0, 1e-6) << "the late older task wrote nothing";
        EXPECT_EQ(d->camera_table(2), d->camera_table(0));
        d->form()->pb_cancel->click();
    });
    release.release(4);
    d.reset();
    CurveSettings::set_table_task_hook({});
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

TEST_F(CurveSettingsTest, DisplayBytesRoundHalfUpAndOutOfRangeIs255)
{
    const std::pair<double, int> cases[] = { { 127.5, 128 }, { 127.49, 127 }, { 0.0, 0 }, { 254.5, 255 },
        { 255.4, 255 }, { 255.5, 255 }, { -0.6, 0 }, { -1.6, 255 }, { 300.0, 255 } };
    for (const auto& [value, byte] : cases)
        EXPECT_EQ(CurveSettings::display_byte(value), byte) << value;
}

TEST_F(CurveSettingsTest, ThePreviewIsTheTablesAppliedAndItsHistogramCountsIt)
{
    QTemporaryDir dir;
    auto d = make(false, false, 1, nullptr, picture(160, 90));
    run(d.get(), [&] {
        ASSERT_TRUE(ready(d.get()));
        ASSERT_TRUE(settled(d.get()));
        d->form()->tb_curve_lock->setChecked(false);
        d->form()->tabLutChannels->setCurrentIndex(1);
        edit(d.get(), 0, points({ { 0, 30 }, { 700, 90 }, { 1023, 250 } }));
        edit(d.get(), 1, points({ { 0, 255 }, { 1023, 0 } }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->camera_table(1).at(0) > 254; }, 5000));
        ASSERT_TRUE(settled(d.get()));
        d->HandleSplineChangedTimer();  // one run after both tables are in
        ASSERT_TRUE(settled(d.get()));
        // The picture replaces the wait text: one narrower than the text would leave its end showing.
        QList<int> kinds;
        for (const QGraphicsItem* item : d->form()->image_view->scene()->items())
            kinds << item->type();
        EXPECT_EQ(kinds, QList<int> { QGraphicsPixmapItem::Type });
        d->form()->pb_cancel->click();
    });
    const QImage snap = d->snapshot_image();
    const QImage shown = d->preview_image();
    ASSERT_EQ(shown.format(), QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), snap.size());
    const auto raw = [&](const QString& name, const QImage& image) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int y = 0; y < image.height(); ++y)
            f.write(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    };
    raw(QStringLiteral("snapshot.raw"), snap);
    raw(QStringLiteral("preview.raw"), shown);
    QFile size(dir.filePath(QStringLiteral("size.txt")));
    ASSERT_TRUE(size.open(QIODevice::WriteOnly));
    size.write(QByteArray::number(snap.width()) + " " + QByteArray::number(snap.height()));
    size.close();
    QFile tables(dir.filePath(QStringLiteral("tables.bin")));
    ASSERT_TRUE(tables.open(QIODevice::WriteOnly));
    tables.write(d->display_table(0) + d->display_table(1) + d->display_table(2));
    tables.close();
    QFile bins(dir.filePath(QStringLiteral("bins.txt")));
    ASSERT_TRUE(bins.open(QIODevice::WriteOnly));
    const QList<uint32_t> counts = d->histogram_bins();
    ASSERT_EQ(counts.size(), 768);
    for (uint32_t v : counts)
        bins.write(QByteArray::number(v) + " ");
    bins.close();
    EXPECT_EQ(python_run({ QStringLiteral("preview"), dir.path() }), QStringLiteral("ok"));
    EXPECT_EQ(uint8_t(d->display_table(1).at(0)), 255);
}

// ---- lifetime --------------------------------------------------------------------------------------

TEST_F(CurveSettingsTest, EveryWayOutStopsThePreviewAndDestroysAtOnce)
{
    const QPixmap big = picture(3840, 2160);
    const std::function<void(CurveSettings*)> ways[] = {
        [](CurveSettings* d) { d->form()->pb_ok->click(); },
        [](CurveSettings* d) { d->form()->pb_cancel->click(); },
        [](CurveSettings* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](CurveSettings* d) { d->close(); },
        [](CurveSettings* d) { d->do_cancel(); },  // what the camera window's closing() runs
    };
    for (int cycle = 0; cycle < 200; ++cycle) {
        QPixmap snapshot = big;
        auto d = CurveSettings::CreateCurveDialog(cycle % 2 == 0, false, &snapshot, 1 + cycle % 5, nullptr);
        CurveSettings* raw = d.get();
        const int way = cycle % 5;
        const bool waitReady = cycle % 3 != 0;
        run(raw, [&] {
            if (waitReady && ready(raw))
                edit(raw, 0, points({ { 0, cycle % 50 }, { 1023, 255 - cycle % 50 } }));
            ways[way](raw);
        });
        EXPECT_FALSE(raw->processing_allowed()) << "cycle " << cycle << " way " << way;
        d.reset();  // at once, with tasks possibly running
        if (HasFailure())
            break;
    }
}

TEST_F(CurveSettingsTest, ABusyPoolDoesNotHoldUpTheDestructor)
{
    auto d = make(false, false);
    ASSERT_TRUE(ready(d.get()));
    // Every pool thread blocked elsewhere: the dialog's next tasks stay queued.
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore started, release;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            started.release();
            release.acquire();
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.available() == threads; }, 5000));
    edit(d.get(), 0, points({ { 0, 0 }, { 1023, 100 } }));
    d->start_camera_table_task(0);
    // The pool stays blocked until the destructor has returned. A destructor that waited for its
    // queued task would wait for ever; the watchdog frees the pool after a minute so that such a
    // fault fails here instead of hanging the run.
    std::atomic_bool returned { false };
    std::atomic_bool freed_by_watchdog { false };
    std::thread watchdog([&] {
        for (int i = 0; i < 600 && !returned; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!returned) {
            freed_by_watchdog = true;
            release.release(threads);
        }
    });
    d.reset();
    returned = true;
    watchdog.join();
    EXPECT_FALSE(freed_by_watchdog) << "the destructor waited for the blocked pool";
    if (!freed_by_watchdog)
        release.release(threads);
    pool->waitForDone(10000);
}
