// The curve dialog on a camera window against the camera emulator: the LUT listing download (file
// action 5) as the command log shows it, its failures, and the round trip of an edited slot.
#include "CameraWindowTestSupport.h"
#include "CurveSettings.h"
#include "CurveSettingsForm.h"
#include "DisplayMath.h"
#include "LogCapture.h"
#include "kxSplineWidget.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace camera_window_app_test;

namespace {

// These must match the addresses in kCameras: the window, the emulator requests and the log
// queries all find a camera by this text.
constexpr const char* OLDER = "10.77.0.11";
constexpr const char* COLOUR = "10.77.0.12";
constexpr const char* MONO = "10.77.0.13";

const char* const kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer", "sensor": "AL5C"},
        {"address": "10.77.0.13", "generation": "newer", "sensor": "L13M"}
    ]})json";

// A listing: active slot 2; slot 1 of three curves without green_knots; slot 2 mono; slot 4 of
// type 7; padded with a comment to `size` bytes.
QByteArray served_listing(int size, int active = 2)
{
    // The entries cover what the one-curve and three-curve readers treat differently: a missing
    // green list, an unknown type and a knot whose y is no number. An `active` of 0 stands for a
    // camera without an active slot.
    QByteArray text = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<lut_listing lut_count="3">
  <active_lut id=")") + QByteArray::number(active) + R"("/>
  <lut_info id="1"><description>Warm &amp; soft</description><lut_data_type>2</lut_data_type>
    <knots><knot>0:10</knot><knot>500:140</knot><knot>1023:250</knot></knots>
    <blue_knots><blue_knot>0:0</blue_knot><blue_knot>1023:200</blue_knot></blue_knots></lut_info>
  <lut_info id="2"><description>Flat</description><lut_data_type>1</lut_data_type>
    <knots><knot>0:60</knot><knot>1023:190</knot></knots></lut_info>
  <lut_info id="4"><description>Odd</description><lut_data_type>7</lut_data_type>
    <knots><knot>0:0</knot><knot>12:abc</knot><knot>1023:255</knot></knots></lut_info>
</lut_listing>
)";
    if (size > 0) {
        // The comment marks and the line end take 8 bytes, so the dots fill what is left and the
        // text comes out at exactly `size` bytes. If the text is already too long for that, the
        // count is held at 0 and the result is longer than asked; size 0 adds no padding at all.
        const QByteArray pad = "<!--" + QByteArray(std::max<qsizetype>(0, size - text.size() - 8), '.') + "-->\n";
        text += pad;
    }
    return text;
}

// Parses the same text with the python oracle, as a reference independent of the Qt reader.
// `three` is passed as 1 or 0 and must match the kind of dialog under test, or types and colour
// knots will differ.
QJsonObject python_listing(const QByteArray& text, bool three)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("listing.xml")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    // Closing flushes the text, so python finds the complete file when it starts.
    f.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(SELVANE_LISTING_ORACLE), f.fileName(), three ? QStringLiteral("1") : QStringLiteral("0") });
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Writes each point as an [x, y] pair, the form in which the oracle gives its knots.
QJsonArray points_json(const QVector<QPoint>& points)
{
    QJsonArray out;
    for (const QPoint& p : points)
        out.append(QJsonArray { p.x(), p.y() });
    return out;
}

// The keys and value types have to equal those of the oracle's output, because the two arrays are
// compared whole. The order of the records counts, the order of the keys doesn't.
QJsonArray records_json(const QList<LUT_SPLINE_RECORD>& records)
{
    QJsonArray out;
    for (const LUT_SPLINE_RECORD& r : records)
        out.append(QJsonObject { { "id", r.id }, { "description", r.description }, { "type", int(r.lutDataType) },
            { "knots", points_json(r.knots) }, { "green", points_json(r.greenKnots) },
            { "blue", points_json(r.blueKnots) } });
    return out;
}

// Runs curve dialogs against three emulated cameras. A test normally gets its camera through
// camera_of, notes the last log number as a mark, lets a dialog do its exchange and then looks
// only at the commands logged after the mark. The overwrite question is answered by a hook instead
// of a message box.
class LutListingTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        ASSERT_TRUE(temp_dir.isValid());
        // The program's temporary folder, and the shared one a planted link would sit in.
        saved_tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp_dir.path().toLocal8Bit());
        // The hook reads `answer` at the moment the question is asked, so a test can change it
        // between two clicks on OK. It also captures this fixture, which is why TearDown has to
        // take it out again.
        CURVE_SETTINGS_HOOKS::set_overwrite_question([this](QWidget*, const QString&, const QString& text) {
            questions << text;
            return answer;
        });
        start(kCameras, { OLDER, COLOUR, MONO });
    }
    void TearDown() override
    {
        CURVE_SETTINGS_HOOKS::set_overwrite_question({});
        // Override cursors are a stack shared by the whole application. All of them are popped, so
        // a dialog that ended while waiting leaves nothing for the next test.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // A null value means the variable wasn't set at all, which differs from set but empty: the
        // first case must remove it, the second must put the empty value back.
        if (saved_tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_tmpdir);
        CameraWindowAppTest::TearDown();
    }

    // Opens the camera's window on the first call and keeps it for the rest of the test; later
    // calls return the same window without waiting.
    CameraMDI* camera_of(const QString& ip)
    {
        if (!cameras.contains(ip)) {
            // The display page reads the LUT register each time it follows the camera (opening and
            // taking control may each make it follow), and an open dialog follows such reads: their
            // answers must have gone round before a dialog listens. (Waiting a fixed time after the
            // camera saw the first read was not enough under load.)
            const uint32_t address = camera_key(ip);
            // The slot below changes these locals by reference, so it must be disconnected before
            // this function returns.
            int lut_reads = 0;
            QElapsedTimer since_last;
            const QMetaObject::Connection seen = QObject::connect(hub(), &KX_comm::read_reg_complete, hub(),
                [&](uint32_t ip_addr, uint32_t reg_addr) {
                    if (ip_addr == address && reg_addr == 0xC030) {
                        ++lut_reads;
                        since_last.start();
                    }
                },
                Qt::QueuedConnection);
            CameraMDI* camera = open(ip);
            EXPECT_NE(camera, nullptr);
            EXPECT_TRUE(wait_controlling(ip));
            // Settled means at least one read was seen and none has followed for 1.5 seconds. The
            // count is tested first because the timer isn't started until the first read arrives.
            EXPECT_TRUE(QTest::qWaitFor([&] { return lut_reads > 0 && since_last.elapsed() > 1500; }, 30000))
                << "the display page's reads of 0xC030";
            QObject::disconnect(seen);
            cameras.insert(ip, camera);
        }
        return cameras.value(ip);
    }

    // Going through camera_of means the window's own LUT reads have died down before the dialog
    // exists. lutId is the dialog's own slot, which it keeps when the camera's listing names no
    // active one.
    std::unique_ptr<CurveSettings> dialog(const QString& ip, bool mono, bool vardo, int lutId = 1)
    {
        QPixmap snapshot(64, 48);
        snapshot.fill(Qt::darkCyan);
        return CurveSettings::CreateCurveDialog(mono, vardo, &snapshot, lutId, camera_of(ip));
    }

public:
    // Public because the case table of the failure test calls it through a plain LutListingTest
    // pointer, from which the generated test class couldn't reach a protected member. A refused
    // request fails the test but ends only this function.
    void control(const QJsonObject& request)
    {
        const QJsonObject reply = emulator.control(request);
        ASSERT_TRUE(reply.value("ok").toBool()) << QJsonDocument(reply).toJson().toStdString();
    }

protected:
    // Compares the first address of each logged read with the start of the wanted block, and keeps
    // log order, so the sizes of the pieces can be checked in sequence. `after` is a mark taken
    // from the emulator's log.
    QList<QJsonObject> mem_reads(const QString& ip, uint32_t address, qint64 after) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READMEM"), after))
            if (selvane_test::log_addresses(e).value(0) == address)
                out.append(e);
        return out;
    }
    QList<QJsonObject> status_reads(const QString& ip, qint64 after) const
    {
        QList<QJsonObject> out;
        // One register read may carry several addresses, so the status register is looked for
        // anywhere in the list, not just in first place.
        for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), after))
            if (selvane_test::log_addresses(e).contains(0xC794))
                out.append(e);
        return out;
    }
    bool exchange_ended(const QString& ip, qint64 after)
    {
        // the file-access line of the action, then no more status reads for a while
        return emulator
            .wait_for_log([&](const QJsonObject& e) { return e.value("kind").toString() == "file_access"
                                                          && e.value("camera").toString() == ip; },
                5000, after)
            .has_value();
    }

    QTemporaryDir temp_dir;
    // Null when TMPDIR wasn't set before the test; TearDown depends on that difference.
    QByteArray saved_tmpdir;
    QHash<QString, CameraMDI*> cameras;
    // The text of each overwrite question, in the order asked.
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

} // namespace

// Follows one good exchange through the log: action 5 is written to 0xC790, the status at 0xC794
// is polled until it is done, and the text is then fetched from 0xC590 in pieces. The outcome must
// equal python's reading of the same text, for a three-curve and a one-curve dialog.
TEST_F(LutListingTest, TheListingIsReadInPiecesAndParsedAsPythonParsesIt)
{
    struct Case {
        const char* ip;
        bool mono, vardo;
        bool three;
    };
    const Case cases[] = { { COLOUR, false, false, true }, { MONO, true, false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        const QByteArray text = served_listing(1300);
        ASSERT_EQ(text.size(), 1300);
        control({ { "op", "listing" }, { "camera", c.ip }, { "listing", QString::fromUtf8(text) } });
        // Opened before the mark is taken, so the window's start-up commands don't count as part
        // of the exchange.
        camera_of(c.ip);
        const qint64 mark = emulator.last_seq();
        auto d = dialog(c.ip, c.mono, c.vardo, 5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->records().size() == 3; }, 20000));
        EXPECT_EQ(written(c.ip, 0xC790, mark), QList<uint32_t> { 5 });
        EXPECT_TRUE(commands(c.ip, QStringLiteral("WRITEMEM"), mark).isEmpty()) << "no path is written";
        QList<int> sizes;
        for (const QJsonObject& e : mem_reads(c.ip, 0xC590, mark))
            sizes.append(e.value("count").toInt());
        // A piece holds at most 512 bytes: 1300 = 512 + 512 + 276. The last read asks only for the
        // remainder.
        EXPECT_EQ(sizes, (QList<int> { 512, 512, 276 }));
        const QList<QJsonObject> polls = status_reads(c.ip, mark);
        ASSERT_EQ(polls.size(), 3) << "two busy reads, then done";
        // Paced by the 250 ms timer: the camera sees the reads arrive with the network's and the
        // machine's jitter, so the window is wide; a loop without the timer reads within a few ms.
        for (int i = 1; i < polls.size(); ++i) {
            const double gap = polls[i].value("t_ms").toDouble() - polls[i - 1].value("t_ms").toDouble();
            EXPECT_GT(gap, 125);
            EXPECT_LT(gap, 1500);
        }
        const QJsonObject expected = python_listing(text, c.three);
        EXPECT_EQ(records_json(d->records()), expected.value("records").toArray());
        EXPECT_EQ(d->GetDestinationLutId(), expected.value("active").toInt());
        // Slot 2 is the active one in the listing, so its description is shown although the dialog
        // was created for slot 5.
        EXPECT_EQ(d->form()->eb_description->text(), QStringLiteral("Flat"));
    }
}

// Each case arms one fault or one odd listing, opens a dialog and checks how far the exchange got.
// Two cases still deliver records, an active slot of 0 and a status that is busy and in error at
// once; the others must leave the dialog without records, yet initialized.
TEST_F(LutListingTest, FailedExchangesEndQuietlyWithoutRecords)
{
    struct Case {
        const char* name;
        std::function<void(LutListingTest*)> prepare;
        const char* logged;  // a warning or error line, or nothing
        int lutId;
        // Whether the listing is still expected to arrive despite the preparation.
        bool records;
    };
    const Case cases[] = {
        { "active 0", [](LutListingTest* t) { t->control({ { "op", "listing" }, { "camera", COLOUR },
                                                  { "listing", QString::fromUtf8(served_listing(0, 0)) } }); },
            nullptr, 4, true },
        { "busy and error", [](LutListingTest* t) { t->control({ { "op", "fault" }, { "camera", COLOUR },
                                                         { "command", "READREG" }, { "address", "0xC794" },
                                                         { "action", "stale" }, { "value", "0xC0000005" }, { "count", 2 } }); },
            nullptr, 1, true },
        { "errno 5", [](LutListingTest* t) { t->control({ { "op", "fa_fault" }, { "camera", COLOUR }, { "action", 5 },
                                                  { "errno", 5 } }); },
            "The camera has reported an error:\n5 (Input/output error)", 1, false },
        { "length 0", [](LutListingTest* t) { t->control({ { "op", "listing" }, { "camera", COLOUR }, { "listing", "" } }); },
            nullptr, 1, false },
        { "refused action", [](LutListingTest* t) { t->control({ { "op", "fault" }, { "camera", COLOUR },
                                                         { "command", "WRITEREG" }, { "address", "0xC790" },
                                                         { "action", "status" }, { "status", "0x8002" }, { "count", 1 } }); },
            nullptr, 1, false },
        { "dropped read", [](LutListingTest* t) { t->control({ { "op", "fault" }, { "camera", COLOUR },
                                                       { "command", "READMEM" }, { "address", "0xC590" },
                                                       { "action", "drop" }, { "count", 1 } }); },
            nullptr, 1, false },
        { "malformed", [](LutListingTest* t) { t->control({ { "op", "listing" }, { "camera", COLOUR },
                                                    { "listing", "<lut_listing><lut_info id=\"1\">" } }); },
            // (named by what stays English: Qt's own text of the error comes in the interface language)
            "(PrematureEndOfDocumentError at line 1, column", 1, false },
        // A done word announcing one byte more than 1 MiB: nothing of it is read.
        { "over 1 MiB", [](LutListingTest* t) { t->control({ { "op", "fault" }, { "camera", COLOUR },
                                                     { "command", "READREG" }, { "address", "0xC794" },
                                                     { "action", "stale" }, { "value", "0x00100001" }, { "count", 1 } }); },
            "The camera announced a LUT listing of 1048577 bytes", 1, false },
    };
    // Opening the camera first keeps its start-up traffic away from the armed faults, which are
    // limited by a count and could otherwise be used up too early.
    camera_of(COLOUR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line logged by an earlier one can't satisfy this
        // check.
        selvane_test::LogCapture log;
        c.prepare(this);
        const qint64 mark = emulator.last_seq();
        auto d = dialog(COLOUR, false, false, c.lutId);
        // Holds for the failing cases too: the dialog sets up its splines whether or not a listing
        // arrives.
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->splines_initialized(); }, 20000));
        if (c.records) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !d->records().isEmpty(); }, 20000));
        } else {
            // the exchange has ended once nothing is read any more
            QTest::qWait(1500);
            EXPECT_TRUE(d->records().isEmpty());
        }
        if (QByteArray(c.name) == "active 0") {
            // An active id of 0 names no slot, so the lutId given to the dialog, here 4, remains
            // the destination.
            EXPECT_EQ(d->GetDestinationLutId(), 4) << "the dialog's own slot";
        }
        if (QByteArray(c.name) == "busy and error") {
            // The status is read on a 250 ms tick: on a busy machine one more read may have gone out
            // before the done word's answer came back, but none after the listing was read.
            const qsizetype polled = status_reads(COLOUR, mark).size();
            EXPECT_GE(polled, 3) << "two busy-and-error words polled as busy, then done";
            QTest::qWait(1000);
            EXPECT_EQ(status_reads(COLOUR, mark).size(), polled) << "no status read once the listing is in";
        }
        if (QByteArray(c.name) == "length 0" || QByteArray(c.name) == "refused action"
            || QByteArray(c.name) == "over 1 MiB") {
            // In these three cases the exchange stops before the data stage: there is nothing to
            // fetch, the action was never accepted, or the announced size 0x00100001 is 1048577,
            // one above the limit of 1048576.
            EXPECT_TRUE(mem_reads(COLOUR, 0xC590, mark).isEmpty());
        }
        if (QByteArray(c.name) == "refused action") {
            // Polling begins only after the camera accepts the action, so a refused write leaves
            // no status read behind.
            EXPECT_TRUE(status_reads(COLOUR, mark).isEmpty());
        }
        if (c.logged) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.logged))) << log.lines().join('\n').toStdString();
        }
        if (QByteArray(c.name) == "errno 5") {
            // The text match above ignores the level; an error reported by the camera must be
            // logged as a warning.
            EXPECT_TRUE(log.contains(KX_LOG::Level::Warn, QStringLiteral("The camera has reported an error")));
        }
        // Drops whatever is left of a fault before the next case arms its own.
        control({ { "op", "clear_faults" }, { "camera", COLOUR } });
    }
}

// Plants a link named lut_listing.xml in the temporary folder, pointing at another file, and
// downloads a listing. If the download wrote to that shared name, the write would go through the
// link and replace the target's content.
TEST_F(LutListingTest, ALinkAtTheSharedNameIsNotFollowed)
{
    QFile target(temp_dir.filePath(QStringLiteral("precious.txt")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep me");
    target.close();
    const QString planted = temp_dir.filePath(QStringLiteral("lut_listing.xml"));
    ASSERT_TRUE(QFile::link(target.fileName(), planted));

    auto d = dialog(COLOUR, false, false);
    // Five records are the emulator's initial slots; their arrival shows that the download really
    // ran, without which the checks below would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->records().size() == 5; }, 20000));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    // The program is expected to have made a folder of its own below TMPDIR, named after the
    // effective user id, so two users sharing a temporary folder don't meet in it.
    const QFileInfo folder(temp_dir.path() + QStringLiteral("/selvane-") + QString::number(::geteuid()));
    EXPECT_TRUE(folder.isDir());
    // The group and other users may not list the folder, and others may not enter it either.
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther), 0);
}

// Goes full circle: edit slot 3 in a dialog, take the block it builds, send that to the camera as
// the display page does, and read the listing back in a second dialog. Knots and description must
// return as they were stored.
TEST_F(LutListingTest, AnEditedSlotGoesIntoTheCameraAndComesBackInTheListing)
{
    // 27 ASCII bytes, then a two-byte character at 27-28 and another at 29-30: the second is cut.
    const QString description = QString(27, u'x') + QStringLiteral("\u00e9\u00fc");
    // Whole numbers within 0 to 1023 and 0 to 255, so neither truncation nor clamping can change
    // them on the way round.
    const QVector<QPoint> knots { { 0, 12 }, { 300, 77 }, { 700, 200 }, { 1023, 240 } };
    // Declared outside the inner block because it is needed after the dialog that made it is gone.
    QByteArray block;
    {
        auto d = dialog(COLOUR, false, false, 3);
        int result = -1;
        // exec() blocks until the dialog ends, so the steps are queued first and run inside its
        // event loop. The dialog is the timer's context, so nothing fires if it is destroyed
        // beforehand.
        QTimer::singleShot(0, d.get(), [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return d->records().size() == 5; }, 20000));
            EXPECT_EQ(d->GetDestinationLutId(), 3) << "the camera has no active slot: the dialog's own";
            d->form()->rb_3->click();
            const auto s = d->spline(0);
            {
                // The knots are replaced under the spline's lock. The surrounding braces release
                // it before the signal below is emitted, so a slot that takes the same lock isn't
                // blocked by this one.
                std::lock_guard guard(s->lock);
                s->knots.clear();
                for (const QPoint& p : knots)
                    s->insert_knot(p.x(), p.y());
            }
            // The knots were changed behind the widget's back, so its signal is sent by hand to
            // make the dialog take up the edit.
            emit d->form()->kx_spline->selectValuesChanged(0, 0);
            d->form()->eb_description->setText(description);
            // Has to be set before the click, because the question is asked and answered while the
            // click is being handled.
            answer = QMessageBox::No;
            d->form()->pb_ok->click();
            EXPECT_TRUE(d->isVisible()) << "No keeps the dialog open";
            EXPECT_EQ(questions.value(0),
                QStringLiteral("You are about to overwrite Lookup Table #3 on the camera. Do you want to continue?"));
            // Previews go on after No.
            const int runs = d->preview_runs();
            emit d->form()->kx_spline->selectValuesChanged(0, 0);
            // Both conditions are needed: the preview is also idle before the new run starts, so
            // only a higher run count together with idle shows that a run has finished.
            EXPECT_TRUE(QTest::qWaitFor([&] { return d->preview_runs() > runs && !d->preview_busy(); }, 5000));
            // Only spline 0 was edited here; the wait makes sure table 2 agrees with table 0
            // before OK is pressed for good.
            EXPECT_TRUE(QTest::qWaitFor([&] { return d->camera_table(2) == d->camera_table(0); }, 5000));
            answer = QMessageBox::Yes;
            d->form()->pb_ok->click();
        });
        result = d->exec();
        ASSERT_EQ(result, QDialog::Accepted);
        ASSERT_EQ(d->GetDestinationLutId(), 3);
        block = *d->GetCameraLutData();
    }
    // The size of a three-curve block, as this is a colour camera.
    ASSERT_EQ(block.size(), 3296);
    // 27 letters and the first two-byte character make 29 bytes. The second would need bytes 29
    // and 30 of a 30-byte field, so it is dropped and one zero fills the end.
    EXPECT_EQ(block.left(30), QString(27, u'x').toUtf8() + "\xc3\xa9" + QByteArray(1, '\0'));

    // The display page's transfer: the slot, the pieces, then the selection.
    CameraMDI* camera = camera_of(COLOUR);
    const qint64 mark = emulator.last_seq();
    camera->write_camera_register(0xC2C0, 3);
    // Waiting until the slot number is in the log ensures that the pieces, which go to the same
    // address, are sent after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(COLOUR, 0xC2C0, mark) == QList<uint32_t> { 3 }; }, 15000));
    const QList<DISPLAY_MATH::LutMessage> messages = DISPLAY_MATH::lut_messages(block);
    for (const DISPLAY_MATH::LutMessage& message : messages)
        camera->write_camera_buffer(0xC2C0, message.message);
    // Selecting the slot before every piece has reached the camera would activate a half-written
    // table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands(COLOUR, QStringLiteral("WRITEMEM"), mark).size() == messages.size(); }, 15000));
    camera->write_camera_register(0xC030, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(COLOUR, 0xC030, mark) == QList<uint32_t> { 3 }; }, 15000));
    // Asks the emulator for the stored block directly, so an error in the transfer is told apart
    // from one in the listing.
    const QJsonObject slot = emulator.control({ { "op", "lut_slot" }, { "camera", COLOUR }, { "slot", 3 } });
    EXPECT_EQ(QByteArray::fromHex(slot.value("block").toString().toLatin1()), block);

    auto again = dialog(COLOUR, false, false, 1);
    // This dialog was created for slot 1, so a destination of 3 can only come from the listing and
    // proves that the selection took effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->records().size() == 5 && again->GetDestinationLutId() == 3; }, 20000));
    QVector<QPoint> shown;
    for (const auto& k : again->spline(0)->knots)
        shown.append(QPoint(int(k.x), int(k.y)));
    EXPECT_EQ(shown, knots);
    EXPECT_EQ(again->form()->eb_description->text(), QString(27, u'x') + QStringLiteral("\u00e9"));

    // The camera window closing ends the dialog as Cancel does.
    QTimer::singleShot(0, again.get(), [&] { emit camera->closing(); });
    // Only the closing signal is sent and the window itself stays. The dialog must leave exec() by
    // itself and stop allowing processing.
    EXPECT_EQ(again->exec(), QDialog::Rejected);
    EXPECT_FALSE(again->processing_allowed());
}

// Checks the starting state other tests rely on when they wait for five records. The camera
// decides the type: 0 for the older one, 1 for the newer mono one and 2 for the colour one, and
// the dialog's flags are chosen to match.
TEST_F(LutListingTest, TheEmulatorListsItsInitialSlotsPerGeneration)
{
    struct Case {
        const char* ip;
        bool mono, vardo;
        int type;
    };
    const Case cases[] = { { OLDER, false, true, 0 }, { MONO, true, false, 1 }, { COLOUR, false, false, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        auto d = dialog(c.ip, c.mono, c.vardo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->records().size() == 5; }, 20000));
        const QList<LUT_SPLINE_RECORD> list = d->records();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(list[i].id, i + 1);
            EXPECT_EQ(list[i].description, QStringLiteral("Linear %1").arg(i + 1));
            EXPECT_EQ(list[i].knots, (QVector<QPoint> { { 0, 0 }, { 1023, 255 } }));
            EXPECT_EQ(int(list[i].lutDataType), c.type);
            // Blue knots are compared only for type 2, the type that carries three curves; there
            // each starts out as the same straight line.
            if (c.type == 2) {
                EXPECT_EQ(list[i].blueKnots, list[i].knots);
            }
        }
    }
}
