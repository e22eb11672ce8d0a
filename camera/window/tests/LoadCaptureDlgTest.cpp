// The load-capture dialog against both emulated cameras, checked on the emulator's command log:
// the register sequence and its timing, an error with its text and "OK", a cancel while the camera
// loads, and the dialog's two ownership rules.
#include "CameraConfig.h"
#include "CameraMDI.h"
#include "CameraStream.h"
#include "CameraWindowFixture.h"
#include "CaptureRecord.h"
#include "EmulatedCamera.h"
#include "RecordingMemory.h"
#include "kxLoadCaptureDlg.h"

#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace camera_window_test;
using selvane_test::log_addresses;
using selvane_test::log_values;

class LoadCaptureDlgTest : public CameraWindowTest {
protected:
    void start(const char* generation, const QJsonObject& more = {}, double ack_scale = 0.05)
    {
        QJsonObject camera { { "address", "10.77.0.11" }, { "generation", generation }, { "load_ms", 1200 } };
        for (auto it = more.begin(); it != more.end(); ++it)
            camera.insert(it.key(), it.value());
        start_emulator(QJsonObject { { "time_scale", 1.0 }, { "cameras", QJsonArray { camera } } });
        connect_hub(false, ack_scale);
        window->set_camera_info(record.get());
        cap_file = write_cap(camera);
    }

    // A CAP file whose record fits the emulated camera: 60 frames, the trigger at 25.
    QString write_cap(const QJsonObject& camera)
    {
        QString error;
        const auto config = emu::parse_config(QJsonDocument(QJsonObject { { "cameras", QJsonArray { camera } } }).toJson(), &error);
        EXPECT_TRUE(config) << error.toStdString();
        emu::EmulatedCamera twin(config->cameras.first(), 1.0, nullptr);
        const QByteArray bytes = emu::build_capture_record(emu::capture_record_source(twin, emu::Partition { 60, 25, false, {} }));
        const QString path = files.filePath(QStringLiteral("load.cap"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes + QByteArray(8192, '\x22'));
        return path;
    }

    std::unique_ptr<kxLoadCaptureDlg> dialog()
    {
        auto d = kxLoadCaptureDlg::CreateLoadCaptureDlg(QStringLiteral("Camera"), window.get());
        EXPECT_TRUE(d);
        d->capture_name = cap_file;
        return d;
    }

    // Command log entries from seq on: (cmd, address, value or data).
    struct Op {
        QString cmd;
        uint32_t address = 0;
        uint32_t value = 0;
        qint64 t_ms = 0;
        qint64 seq = 0;
    };
    QList<Op> ops(qint64 after_seq, std::initializer_list<uint32_t> of)
    {
        QList<Op> out;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
            if (entry.value("seq").toInteger() <= after_seq)
                continue;
            const QList<uint32_t> addresses = log_addresses(entry);
            const QList<uint32_t> values = log_values(entry);
            for (int i = 0; i < addresses.size(); ++i)
                if (std::find(of.begin(), of.end(), addresses[i]) != of.end())
                    out.append(Op { entry.value("cmd").toString(), addresses[i], i < values.size() ? values[i] : 0,
                        entry.value("t_ms").toInteger(), entry.value("seq").toInteger() });
        }
        return out;
    }
    // The camera holds a recording (0xC100 = 3), and is put into review when asked; the window's
    // cache holds both (as a running window's does).
    void hold_partition(bool review)
    {
        ASSERT_TRUE(emulator.control({ { "op", "record" }, { "camera", "10.77.0.11" }, { "frames", 40 } }).value("ok").toBool());
        if (review) {
            ASSERT_EQ(hub->start_write_reg(CAM, 0xD310, 8), 0);
        }
        ASSERT_TRUE(reads(0xC100, 3));
        ASSERT_TRUE(reads(0xE854, review ? 8 : 1));
    }
    bool reads(uint32_t reg, uint32_t value)
    {
        return QTest::qWaitFor([&] {
            hub->invalidate_cache(CAM, reg);
            hub->start_read_reg(CAM, reg);
            QTest::qWait(50);
            return hub->read_reg_cache(CAM, reg, nullptr) == value;
        }, 10000);
    }
    static bool is_write(const Op& op, uint32_t address, std::optional<uint32_t> value = std::nullopt)
    {
        return op.cmd.startsWith(QLatin1String("WRITE")) && op.address == address && (!value || op.value == *value);
    }
    qint64 last_seq()
    {
        const QList<QJsonObject> all = emulator.log();
        return all.isEmpty() ? 0 : all.last().value("seq").toInteger();
    }

    QTemporaryDir files;
    QString cap_file;
};

// How the camera stands when the load begins: live with free memory, live holding a recording,
// or in review holding one.
enum class LoadStart { LiveFree, LiveHolding, ReviewHolding };
struct LoadSequenceRow {
    const char* generation;
    LoadStart start;
};

class LoadSequence : public LoadCaptureDlgTest, public ::testing::WithParamInterface<LoadSequenceRow> {};

TEST_P(LoadSequence, TimingAndReview)
{
    {
        const LoadSequenceRow row = GetParam();
        start(row.generation);
        if (row.start != LoadStart::LiveFree)
            hold_partition(row.start == LoadStart::ReviewHolding);
        else
            ASSERT_TRUE(reads(0xE854, 1) && reads(0xC100, 0));
        const qint64 from = last_seq();
        auto d = dialog();
        d->setDeleteOnCancel(false);
        QSignalSpy finished(d.get(), &kxLoadCaptureDlg::loading_finish);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, d.get(), &QDialog::reject);
        guard.start(20000);
        EXPECT_EQ(d->exec(), int(QDialog::Accepted));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(d->state(), kxLoadCaptureDlg::CAP_LOAD_DONE);
        const auto review_written = [](const QJsonObject& e) {
            return e.value("cmd").toString() == "WRITEREG" && log_addresses(e).contains(0xD310) && log_values(e).contains(8);
        };
        // The review switch follows.
        ASSERT_TRUE(emulator.wait_for_log(review_written, 5000, from));

        const QList<Op> seq = ops(from, { 0xC2C4, 0xC2E4, 0xD310, 0xD314, 0xC100 });
        const auto first = [&](int at, auto match) {
            for (; at < seq.size(); ++at)
                if (match(seq[at]))
                    return at;
            return -1;
        };
        const int name = first(0, [](const Op& op) { return is_write(op, 0xC2C4); });
        ASSERT_GE(name, 0);
        const int start_load = first(name, [](const Op& op) { return is_write(op, 0xC2E4, 1u); });
        ASSERT_GE(start_load, 0);
        // Live first, then the memory freed, only where the camera needs it.
        const int live = first(0, [](const Op& op) { return is_write(op, 0xD310, 1u); });
        const int freed = first(0, [](const Op& op) { return is_write(op, 0xC100, 0u); });
        EXPECT_EQ(live >= 0, row.start == LoadStart::ReviewHolding);
        EXPECT_EQ(freed >= 0, row.start == LoadStart::LiveHolding || row.start == LoadStart::ReviewHolding);
        if (live >= 0) {
            EXPECT_LT(live, freed);
        }
        if (freed >= 0) {
            EXPECT_LT(freed, name);
        }
        // Nothing else is written between the name and the start but the stream's pause.
        for (int i = name + 1; i < start_load; ++i)
            if (seq[i].cmd.startsWith("WRITE")) {
                EXPECT_TRUE(is_write(seq[i], 0xD314, 0u)) << std::hex << seq[i].address;
            }
        EXPECT_TRUE(window->get_streamer()->is_paused()) << "the stream is paused for the load";

        // The status is polled 500 ms apart (the first poll a period after the start) until a poll
        // finds the load done: every poll before the camera's end of the load, the last one after
        // it. How many polls fit in the load depends on how late the timer fires.
        const QList<QJsonObject> loaded = emulator.log(QStringLiteral("load"));
        const auto done = std::find_if(loaded.begin(), loaded.end(), [&](const QJsonObject& e) {
            return e.value("seq").toInteger() > from && e.value("outcome").toString() == "loaded";
        });
        ASSERT_NE(done, loaded.end());
        const qint64 done_seq = done->value("seq").toInteger();
        QList<Op> polls;
        int last_poll = -1;
        for (int i = start_load; i < seq.size(); ++i)
            if (seq[i].cmd == "READREG" && seq[i].address == 0xC2E4) {
                polls << seq[i];
                last_poll = i;
            }
        ASSERT_FALSE(polls.isEmpty()) << "the load's status is polled";
        for (int p = 0; p < polls.size(); ++p) {
            const qint64 previous = p == 0 ? seq[start_load].t_ms : polls[p - 1].t_ms;
            EXPECT_GE(polls[p].t_ms - previous, 450) << "polls 500 ms apart, poll " << p;
            if (p + 1 < polls.size())
                EXPECT_LT(polls[p].seq, done_seq) << "poll " << p << " of " << polls.size() << " finds the load busy";
            else
                EXPECT_GT(polls[p].seq, done_seq) << "the polls end with the one that finds the load done";
        }
        // The poll that finds the load done, then (the partition's state 3 by its event) review
        // after a further poll period and the 250 ms delay.
        const int review = first(last_poll, [](const Op& op) { return is_write(op, 0xD310, 8u); });
        ASSERT_GE(review, 0);
        EXPECT_GE(seq[review].t_ms - seq[last_poll].t_ms, 500 + 250 - 5);
        EXPECT_EQ(hub->read_reg_cache(CAM, 0xC100, nullptr), 3u);
        // The name's bytes.
        const QJsonObject mem = *emulator.wait_for_log(
            [](const QJsonObject& e) { return e.value("cmd").toString() == "WRITEMEM" && log_addresses(e).contains(0xC2C4); },
            1000, from);
        EXPECT_TRUE(QByteArray::fromHex(mem.value("data").toString().toLatin1()).startsWith(cap_file.toLocal8Bit().append(char(0))));
        const QList<QJsonObject> loads = emulator.log(QStringLiteral("load"));
        ASSERT_FALSE(loads.isEmpty());
        EXPECT_EQ(loads.last().value("outcome").toString(), "loaded");
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, LoadSequence,
    ::testing::Values(LoadSequenceRow { "older", LoadStart::LiveFree }, LoadSequenceRow { "newer", LoadStart::LiveFree },
        LoadSequenceRow { "older", LoadStart::ReviewHolding }, LoadSequenceRow { "newer", LoadStart::ReviewHolding },
        LoadSequenceRow { "newer", LoadStart::LiveHolding }));

// A load error of the camera, and a write the camera refuses: FAIL, the text, "OK", load_failed.
struct LoadErrorRow {
    const char* generation;
    const char* refused_command; // a fault that refuses this write; null: error 18 at 40 per cent
    uint32_t refused_address;
    const char* text;
};

class LoadError : public LoadCaptureDlgTest, public ::testing::WithParamInterface<LoadErrorRow> {};

TEST_P(LoadError, ShowsItsTextAndOk)
{
    {
        const LoadErrorRow row = GetParam();
        if (row.refused_command) {
            start(row.generation);
            ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", row.refused_command },
                                             { "address", QStringLiteral("0x%1").arg(row.refused_address, 0, 16) },
                                             { "action", "status" }, { "status", "0x8FFF" } })
                            .value("ok")
                            .toBool());
        } else {
            start(row.generation, QJsonObject { { "load", QJsonObject { { "error", 18 }, { "at_percent", 40 } } } });
        }
        const qint64 from = last_seq();
        auto d = dialog();
        d->setDeleteOnCancel(false);
        QSignalSpy failed(d.get(), &kxLoadCaptureDlg::load_failed);
        QTimer::singleShot(0, d.get(), [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, 15000));
            EXPECT_EQ(d->state(), kxLoadCaptureDlg::CAP_LOAD_FAIL);
            bool ok_button = false;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                ok_button = ok_button || (b->isVisible() && b->text() == QStringLiteral("OK"));
            EXPECT_TRUE(ok_button);
            QStringList texts;
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisible())
                    texts << l->text();
            EXPECT_TRUE(texts.contains(QString::fromUtf8(row.text))) << texts.join('|').toStdString();
            d->cancelDialog();
        });
        d->exec();
        EXPECT_EQ(failed.count(), 1);
        if (row.refused_command && row.refused_address == 0xC2C4) {
            for (const Op& op : ops(from, { 0xC2E4 }))
                EXPECT_FALSE(is_write(op, 0xC2E4)) << "no load starts after a refused name";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, LoadError,
    ::testing::Values(
        LoadErrorRow { "older", nullptr, 0,
            "An error occurred while loading the CAP file.\nCheck for sensor incompatibility between CAP file and connected camera." },
        LoadErrorRow { "newer", nullptr, 0,
            "An error occurred while loading the CAP file.\nCheck for sensor incompatibility between CAP file and connected camera." },
        LoadErrorRow { "newer", "WRITEMEM", 0xC2C4, "The camera refused the write of register 0xc2c4 (status 0x8fff)." },
        LoadErrorRow { "older", "WRITEREG", 0xC2E4, "The camera refused the write of register 0xc2e4 (status 0x8fff)." }));

// Cancel while the camera loads writes 0xC2E4 := 0; with delete_on_cancel set the dialog deletes
// itself after exec, with it cleared the holder does: neither deletes twice.
TEST_F(LoadCaptureDlgTest, CancelWhileLoadingAndOwnership)
{
    start("newer", QJsonObject { { "load_ms", 4000 } });
    const qint64 from = last_seq();
    auto d = dialog();
    QPointer<kxLoadCaptureDlg> watch = d.get();
    EXPECT_TRUE(d->deleteOnCancel());
    QTimer::singleShot(0, watch, [&] {
        // In progress: the camera has started and the status was polled once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch && watch->state() == kxLoadCaptureDlg::CAP_LOAD_IN_PROGRESS; }, 10000));
        EXPECT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
            return e.value("cmd").toString() == "READREG" && log_addresses(e).contains(0xC2E4);
        }, 10000, from));
        if (watch)
            watch->cancelDialog();
    });
    kxLoadCaptureDlg::runOwned(std::move(d));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, 2000)) << "deleted once, by itself";
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("cmd").toString() == "WRITEREG" && log_addresses(e).contains(0xC2E4) && log_values(e).contains(0);
    }, 5000, from));
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("outcome").toString() == "cancelled"; }, 5000, from));

    // Cleared: the holder deletes it; a cancel before the load writes nothing to 0xC2E4.
    const qint64 second = last_seq();
    auto kept = dialog();
    kept->setDeleteOnCancel(false);
    kxLoadCaptureDlg* raw = kept.get();
    QTimer::singleShot(0, raw, [raw] { raw->cancelDialog(); });
    kxLoadCaptureDlg::runOwned(std::move(kept));
    QTest::qWait(300);
    for (const auto& op : ops(second, { 0xC2E4 }))
        EXPECT_NE(op.cmd.toStdString(), "WRITEREG") << "nothing written to 0xC2E4";

    // Set, and accepted rather than cancelled: the dialog still deletes itself.
    auto accepted = dialog();
    QPointer<kxLoadCaptureDlg> gone = accepted.get();
    QTimer::singleShot(0, gone, [gone] { gone->accept(); });
    EXPECT_EQ(kxLoadCaptureDlg::runOwned(std::move(accepted)), int(QDialog::Accepted));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 2000)) << "deleted after exec whatever the result";
}

// A poll whose answer never comes (lost, or later than the hub waits) is asked again a poll period
// after its time-out: the load goes on to its end instead of waiting for good.
TEST_F(LoadCaptureDlgTest, AnUnansweredPollIsAskedAgain)
{
    start("newer");
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "READREG" },
                                     { "address", "0xc2e4" }, { "action", "drop" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    const qint64 from = last_seq();
    auto d = dialog();
    d->setDeleteOnCancel(false);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, d.get(), &QDialog::reject);
    guard.start(20000);
    EXPECT_EQ(d->exec(), int(QDialog::Accepted));
    EXPECT_EQ(d->state(), kxLoadCaptureDlg::CAP_LOAD_DONE);
    int polls = 0;
    for (const Op& op : ops(from, { 0xC2E4 }))
        polls += op.cmd == "READREG";
    EXPECT_GE(polls, 2) << "the dropped poll and the ones after it";
}

// A load held at 40 per cent: the bar shows 40 and the status is polled on, 500 ms apart; events of
// another camera move nothing; cancelling then writes 0xC2E4 := 0.
TEST_F(LoadCaptureDlgTest, ProgressFortyAndOtherCamerasIgnored)
{
    start("older", QJsonObject { { "load_ms", 400 }, { "load", QJsonObject { { "stuck", true }, { "at_percent", 40 } } } });
    auto d = dialog();
    d->setDeleteOnCancel(false);
    QProgressBar* bar = d->findChild<QProgressBar*>();
    ASSERT_TRUE(bar);
    qint64 cancelled_at = 0;
    QTimer::singleShot(0, d.get(), [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 40; }, 10000));
        const qint64 held = last_seq();
        const uint32_t other = CAM + 1;
        for (int i = 0; i < 10; ++i) {
            d->read_complete(other, 0xC2E4);
            d->write_complete(other, 0xC2E4);
            d->read_complete(other, 0xC100);
        }
        // Polled on: three more polls (a poll period 500 ms), each a period after the one before;
        // a poll started by another camera's event would come between them.
        QList<qint64> polls;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            polls.clear();
            for (const Op& op : ops(held, { 0xC2E4 }))
                if (op.cmd == "READREG")
                    polls << op.t_ms;
            return polls.size() >= 3;
        }, 10000));
        for (int p = 1; p < polls.size(); ++p)
            EXPECT_GE(polls[p] - polls[p - 1], 450) << "another camera's events start no polls";
        EXPECT_EQ(bar->value(), 40);
        EXPECT_EQ(d->state(), kxLoadCaptureDlg::CAP_LOAD_IN_PROGRESS);
        cancelled_at = last_seq();
        d->cancelDialog();
    });
    EXPECT_EQ(d->exec(), int(QDialog::Rejected));
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("cmd").toString() == "WRITEREG" && log_addresses(e).contains(0xC2E4) && log_values(e).contains(0);
    }, 5000, cancelled_at));
}

// Cancelled while the memory is being freed (as the camera acknowledges 0xC100 := 0): the dialog,
// kept alive by its holder, writes neither the name nor 0xC2E4 afterwards.
TEST_F(LoadCaptureDlgTest, CancelWhileFreeingStartsNoLoad)
{
    start("newer");
    hold_partition(false);
    const qint64 from = last_seq();
    auto d = dialog();
    d->setDeleteOnCancel(false);
    uint32_t cancelled_in = 0;
    QObject::connect(hub.get(), &KX_comm::write_reg_complete, d.get(), [&](uint32_t, uint32_t reg) {
        if (reg == 0xC100 && !cancelled_in) {
            cancelled_in = d->state();
            d->cancelDialog();
        }
    }, Qt::DirectConnection);
    EXPECT_EQ(d->exec(), int(QDialog::Rejected));
    EXPECT_EQ(cancelled_in, kxLoadCaptureDlg::CAP_LOAD_FREE_PART);
    QTest::qWait(600);
    for (const Op& op : ops(from, { 0xC2C4, 0xC2E4 }))
        EXPECT_FALSE(op.cmd.startsWith("WRITE")) << op.cmd.toStdString() << " " << std::hex << op.address;
}

// Another reader of the camera (the window's refresh, the explorer's state checks) reads the
// register the dialog waits on just as the camera answers the dialog's own read, so that both
// reports wait in the event queue together (as on a loaded machine): the dialog takes one step for
// its one read, and the camera is freed, sent the name and started once each.
struct SecondReportRow {
    const char* name;
    uint32_t reg;
    uint32_t state; // the dialog's state when its own answer comes
};

class LoadSecondReport : public LoadCaptureDlgTest, public ::testing::WithParamInterface<SecondReportRow> {};

TEST_P(LoadSecondReport, OneStepPerRead)
{
    const SecondReportRow row = GetParam();
    start("newer");
    hold_partition(true);
    const qint64 from = last_seq();
    // Connected ahead of the dialog, so that the other read is made before the dialog hears of
    // its answer; the hub reports while it holds its lock, so the read is made from the queue.
    kxLoadCaptureDlg* raw = nullptr;
    uint32_t seen_in = kxLoadCaptureDlg::CAP_LOAD_IDLE;
    QObject::connect(hub.get(), &KX_comm::read_reg_complete, hub.get(), [&](uint32_t, uint32_t reg) {
        if (!raw || reg != row.reg || raw->state() != row.state || seen_in != kxLoadCaptureDlg::CAP_LOAD_IDLE)
            return;
        seen_in = raw->state();
        QMetaObject::invokeMethod(hub.get(), [&] { hub->start_read_reg(CAM, row.reg); }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    auto d = dialog();
    d->setDeleteOnCancel(false);
    raw = d.get();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, d.get(), &QDialog::reject);
    guard.start(20000);
    EXPECT_EQ(d->exec(), int(QDialog::Accepted));
    EXPECT_EQ(seen_in, row.state) << "the other read was made";
    QTest::qWait(600); // a second start would follow the first poll period
    int frees = 0;
    int names = 0;
    int starts = 0;
    for (const Op& op : ops(from, { 0xC100, 0xC2C4, 0xC2E4 })) {
        frees += is_write(op, 0xC100, 0u);
        names += is_write(op, 0xC2C4);
        starts += is_write(op, 0xC2E4, 1u);
    }
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(names, 1) << "the camera would load the capture twice";
    EXPECT_EQ(starts, 1);
    int loads = 0;
    for (const QJsonObject& e : emulator.log(QStringLiteral("load")))
        loads += e.value("seq").toInteger() > from && e.value("outcome").toString() == "loaded";
    EXPECT_EQ(loads, 1);
}

INSTANTIATE_TEST_SUITE_P(Reads, LoadSecondReport,
    ::testing::Values(SecondReportRow { "StateWhileGoingLive", 0xE854, kxLoadCaptureDlg::CAP_LOAD_GO_LIVE },
        SecondReportRow { "PartitionWhileFreeing", 0xC100, kxLoadCaptureDlg::CAP_LOAD_FREE_PART }),
    [](const ::testing::TestParamInfo<SecondReportRow>& info) { return std::string(info.param.name); });

// The camera window closes (and goes) while its camera loads: the load is cancelled on the camera
// and the dialog, a child of the window, goes with it; with delete_on_cancel set or cleared,
// nothing is deleted twice.
class LoadWindowCloses : public LoadCaptureDlgTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadWindowCloses, MidLoad)
{
    start("older", QJsonObject { { "load_ms", 4000 } });
    const qint64 from = last_seq();
    auto d = dialog();
    d->setDeleteOnCancel(GetParam());
    QPointer<kxLoadCaptureDlg> watch = d.get();
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch && watch->state() == kxLoadCaptureDlg::CAP_LOAD_IN_PROGRESS; }, 10000));
        emit window->closing();
        window.reset();
    });
    kxLoadCaptureDlg::runOwned(std::move(d));
    EXPECT_TRUE(watch.isNull());
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("cmd").toString() == "WRITEREG" && log_addresses(e).contains(0xC2E4) && log_values(e).contains(0);
    }, 5000, from));
    QTest::qWait(100); // a deleteLater still queued would run here
}

INSTANTIATE_TEST_SUITE_P(DeleteOnCancel, LoadWindowCloses, ::testing::Bool());
