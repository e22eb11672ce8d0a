// The load-capture dialog against both emulated cameras, checked on the emulator's command log:
// the register sequence and its timing, an error with its text and "OK", a cancel while the camera
// loads, and the dialog's two ownership rules.
#include "CameraConfig.h"
#include "CameraMDI.h"
#include "CameraWindowFixture.h"
#include "CaptureRecord.h"
#include "EmulatedCamera.h"
#include "RecordingMemory.h"
#include "kxLoadCaptureDlg.h"

#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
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
    void start(const char* generation, const QJsonObject& more = {})
    {
        QJsonObject camera { { "address", "10.77.0.11" }, { "generation", generation }, { "load_ms", 1200 } };
        for (auto it = more.begin(); it != more.end(); ++it)
            camera.insert(it.key(), it.value());
        start_emulator(QJsonObject { { "time_scale", 1.0 }, { "cameras", QJsonArray { camera } } });
        connect_hub();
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
                        entry.value("t_ms").toInteger() });
        }
        return out;
    }
    qint64 last_seq()
    {
        const QList<QJsonObject> all = emulator.log();
        return all.isEmpty() ? 0 : all.last().value("seq").toInteger();
    }

    QTemporaryDir files;
    QString cap_file;
};

class LoadSequence : public LoadCaptureDlgTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoadSequence, TimingAndReview)
{
    {
        const char* generation = GetParam();
        start(generation);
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
        // The review switch follows 250 ms later.
        ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
            return e.value("cmd").toString() == "WRITEREG" && log_addresses(e).contains(0xD310) && log_values(e).contains(8);
        }, 5000, from));

        const QList<Op> seq = ops(from, { 0xC2C4, 0xC2E4, 0xD310, 0xC100 });
        // The name, then the start, polls of the status, the partition's state, and review.
        int i = 0;
        auto find = [&](const char* cmd, uint32_t address, std::optional<uint32_t> value = std::nullopt) {
            for (; i < seq.size(); ++i)
                if (seq[i].cmd == QLatin1String(cmd) && seq[i].address == address && (!value || seq[i].value == *value))
                    return i++;
            return -1;
        };
        const int name = find("WRITEMEM", 0xC2C4);
        ASSERT_GE(name, 0);
        const int start_load = find("WRITEREG", 0xC2E4, 1u);
        ASSERT_GE(start_load, 0);
        QList<qint64> polls;
        for (const Op& op : seq)
            if (op.cmd == "READREG" && op.address == 0xC2E4)
                polls << op.t_ms;
        ASSERT_GE(polls.size(), 3) << "a load of 1.2 s is polled every 500 ms";
        for (int p = 1; p < polls.size(); ++p)
            EXPECT_GE(polls[p] - polls[p - 1], 450) << "polls 500 ms apart";
        const int review = find("WRITEREG", 0xD310, 8u);
        ASSERT_GE(review, 0);
        // The name's bytes.
        const QJsonObject mem = *emulator.wait_for_log(
            [](const QJsonObject& e) { return e.value("cmd").toString() == "WRITEMEM" && log_addresses(e).contains(0xC2C4); },
            1000, from);
        EXPECT_TRUE(QByteArray::fromHex(mem.value("data").toString().toLatin1()).startsWith(cap_file.toLocal8Bit()));
        const QList<QJsonObject> loads = emulator.log(QStringLiteral("load"));
        ASSERT_FALSE(loads.isEmpty());
        EXPECT_EQ(loads.last().value("outcome").toString(), "loaded");
    }
}

INSTANTIATE_TEST_SUITE_P(BothCameras, LoadSequence, ::testing::Values("older", "newer"));

class LoadError : public LoadCaptureDlgTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoadError, ShowsItsTextAndOk)
{
    {
        const char* generation = GetParam();
        start(generation, QJsonObject { { "load", QJsonObject { { "error", 18 }, { "at_percent", 40 } } } });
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
            bool text = false;
            for (QLabel* l : d->findChildren<QLabel*>())
                text = text || l->text().startsWith(QStringLiteral("An error occurred while loading the CAP file."));
            EXPECT_TRUE(text);
            d->cancelDialog();
        });
        d->exec();
        EXPECT_EQ(failed.count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BothCameras, LoadError, ::testing::Values("older", "newer"));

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
        QTest::qWait(700);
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
