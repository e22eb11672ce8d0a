// The camera window's media list fetch against the camera emulator: a newer camera's list is
// asked for when 0xC068 has been read, collected in 512-byte pieces and decoded once whole (a
// label cut between two pieces stays intact), one document at a time; an older camera is never
// asked.
#include "CameraMDI.h"
#include "CameraWindowFixture.h"
#include "CameraSaveDialogHost.h"
#include "LogCapture.h"
#include "MediaList.h"
#include "SaveDialog.h"
#include "ui_SaveDialog.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace camera_window_test;
using selvane_test::LogCapture;
using selvane_test::log_addresses;

namespace {

// Eleven USB drives (about 1300 bytes); the first name is lengthened until the 512-byte boundary
// cuts a two-byte character of a label.
QJsonObject long_media()
{
    for (int pad = 0; pad < 200; ++pad) {
        QJsonArray usb;
        for (int i = 0; i < 11; ++i)
            usb.append(QJsonObject {
                { "name", QString(QStringLiteral("sdb%1").arg(i) + QString(i == 0 ? pad : 0, QLatin1Char('x'))) },
                { "label", QStringLiteral("Müller Straße äöü %1").arg(i) },
                { "mountdir", QStringLiteral("/media/usb%1").arg(i) }, { "devsize", 32000000000.0 },
                { "avail", 1000.0 } });
        const QJsonObject media { { "sdcard", QJsonArray {} }, { "nvme", QJsonArray {} }, { "usb", usb } };
        const QByteArray text = emu::media_document(media);
        if ((static_cast<unsigned char>(text.at(512)) & 0xC0) == 0x80)
            return media;
    }
    return {};
}

class CameraMDIMediaTest : public CameraWindowTest {
protected:
    // refresh_ms: the window's refresh, each of which asks for the list anew.
    void start(const char* generation, const QJsonObject& media, uint32_t refresh_ms = 400)
    {
        QJsonObject camera { { "address", "10.77.0.11" }, { "generation", generation } };
        if (!media.isEmpty())
            camera.insert("media", media);
        start_emulator(QJsonObject { { "time_scale", 1.0 }, { "cameras", QJsonArray { camera } } });
        CameraMDI::set_default_refresh_period(refresh_ms);
        connect_hub();
        // The whole connection sequence: control, heartbeat, start-up reads and the first refresh
        // (which reads 0xC068).
        window->set_camera_info(record.get());
    }

    void TearDown() override
    {
        CameraWindowTest::TearDown();
        CameraMDI::set_default_refresh_period(0);
    }

    int count_of(const char* cmd, uint32_t address)
    {
        int count = 0;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            count += entry.value("cmd").toString() == QLatin1StringView(cmd) && log_addresses(entry).contains(address);
        return count;
    }

    // The media list commands after a log position, one letter each: W the request (0xC0B0 := 0),
    // R the read of a piece.
    QString media_commands(qint64 after)
    {
        QString letters;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
            if (entry.value("seq").toInteger() <= after || !log_addresses(entry).contains(0xC0B0))
                continue;
            const QString cmd = entry.value("cmd").toString();
            letters += cmd == QLatin1StringView("WRITEREG") ? QLatin1Char('W')
                : cmd == QLatin1StringView("READMEM")       ? QLatin1Char('R')
                                                            : QLatin1Char('?');
        }
        return letters;
    }
};

TEST_F(CameraMDIMediaTest, NewerCameraListIsCollectedAndDecodedOnce)
{
    const QJsonObject media = long_media();
    ASSERT_FALSE(media.isEmpty());
    start("newer", media);
    QSignalSpy ready(window.get(), &CameraMDI::media_info_ready);
    // The refresh of the connection reads 0xC068, which asks for the list.
    ASSERT_TRUE(ready.wait(5000));
    const QJsonDocument document = ready.first().first().value<QJsonDocument>();
    const QJsonArray usb = document.object().value("usb").toArray();
    ASSERT_EQ(usb.size(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(usb.at(i).toObject().value("label").toString(), QStringLiteral("Müller Straße äöü %1").arg(i));
    EXPECT_EQ(window->media_document(), document);
    const int requests = count_of("WRITEREG", 0xC0B0);
    EXPECT_GE(requests, 1);
    EXPECT_EQ(count_of("READMEM", 0xC0B0), 3 * requests);

    // Every read of 0xC068 fetches the list anew.
    const int before = static_cast<int>(ready.size());
    window->start_camera_read_reg(0xC068);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.size() > before; }, 3000));
    EXPECT_EQ(ready.last().first().value<QJsonDocument>(), document);
    EXPECT_EQ(count_of("WRITEREG", 0xC0B0), requests + 1);
}

TEST_F(CameraMDIMediaTest, SaveDialogOpenFetchesOneDocumentAtATime)
{
    // Three pieces a document; no refresh asks for the list during the test.
    start("newer", long_media(), 60000);
    LogCapture log;
    const qint64 after = emulator.last_seq();

    // Opened as the camera window's save opens it: init_controls(true), then exec, which asks again
    // while the first answer is under way.
    CameraSaveDialogHost host(window.get());
    SaveDialog dialog(window->get_ip_addr(), nullptr, &host);
    dialog.init_controls(true);
    dialog.set_overlay_available(false);
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (dialog.form()->cb_devices->count() > 0 || waited.hasExpired(8000))
            dialog.reject();
    });
    poll.start(20);
    dialog.exec();
    poll.stop();
    EXPECT_EQ(dialog.form()->cb_devices->count(), 11);

    // Each request is answered whole (three reads) before the next goes out.
    static_cast<void>(QTest::qWaitFor([&] { return media_commands(after).count(QStringLiteral("WRRR")) >= 2; }, 3000));
    const QString commands = media_commands(after);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(WRRR)+$")).match(commands).hasMatch()) << commands.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("JSON parse err")), 0) << log.lines().join('\n').toStdString();
}

TEST_F(CameraMDIMediaTest, AFetchWithoutDocumentIsNoParseErrorAndTheNextGoesOut)
{
    struct Row {
        const char* name;
        const char* command;
        const char* action;
        const char* status;
        const char* commands; // as media_commands spells them
    };
    // A busy camera's piece reaches the window as one blank; a lost read or request times out; a
    // refused request ends there.
    const Row rows[] = {
        { "busy piece", "READMEM", "status", "0x8007", "WRWR" },
        { "lost piece", "READMEM", "drop", nullptr, "WRWR" },
        { "refused request", "WRITEREG", "status", "0x8002", "WWR" },
        { "lost request", "WRITEREG", "drop", nullptr, "WWR" },
    };
    start("newer", {}, 60000);
    QSignalSpy ready(window.get(), &CameraMDI::media_info_ready);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        QJsonObject fault { { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", row.command },
            { "address", "0xC0B0" }, { "action", row.action }, { "count", 1 } };
        if (row.status)
            fault.insert("status", row.status);
        ASSERT_TRUE(emulator.control(fault).value("ok").toBool());
        const qint64 after = emulator.last_seq();
        ready.clear();
        // The first fetch meets the fault and brings nothing; the second, asked for while the
        // first may still be under way, brings the document.
        window->start_camera_read_reg(0xC068);
        ASSERT_TRUE(emulator.wait_for_log(
            [](const QJsonObject& e) { return !e.value("faults").toArray().isEmpty(); }, 5000, after));
        window->start_camera_read_reg(0xC068);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready.size() == 1; }, 5000)) << media_commands(after).toStdString();
        EXPECT_EQ(media_commands(after), QLatin1StringView(row.commands));
        EXPECT_EQ(log.count(QStringLiteral("JSON parse err")), 0) << log.lines().join('\n').toStdString();
    }
}

TEST_F(CameraMDIMediaTest, OlderCameraIsNotAskedForAList)
{
    start("older", {});
    QSignalSpy ready(window.get(), &CameraMDI::media_info_ready);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count_of("READREG", 0xC068) > 0; }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(window->read_camera_cache(0xC068, nullptr), 0x11u);
    EXPECT_EQ(ready.size(), 0);
    EXPECT_EQ(count_of("WRITEREG", 0xC0B0), 0);
}

TEST_F(CameraMDIMediaTest, SaveDialogOfANewerCameraOffersItsMedia)
{
    start("newer", {});
    // The connection sequence has read 0xC0AC (quality 90) and fetched the list once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count_of("READMEM", 0xC0B0) > 0; }, 5000));
    // A fresh JPEG quality in the cache is taken at once (a read that completes only after the
    // media list would not be applied any more).
    CameraSaveDialogHost host(window.get());
    SaveDialog dialog(window->get_ip_addr(), nullptr, &host);
    dialog.set_overlay_available(false);
    window->start_camera_read_reg(0xC0AC);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        bool fresh = false;
        window->read_camera_cache(0xC0AC, &fresh);
        return fresh;
    }, 5000));
    dialog.init_controls(true);
    dialog.connect_camera();
    ASSERT_TRUE(dialog.camera_connected);
    EXPECT_FALSE(dialog.initialised);
    // The dialog's read of 0xC068 makes the window fetch the list anew; the dialog takes it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.form()->cb_devices->count() == 2; }, 5000));
    EXPECT_EQ(dialog.form()->cb_devices->itemText(0), "SDCARD [64GB]");
    EXPECT_EQ(dialog.form()->cb_devices->itemText(1), "Internal [1000GB] [Internal]");
    EXPECT_FALSE(dialog.camera_connected);
    EXPECT_TRUE(dialog.form()->frm_control->isEnabled());
    EXPECT_EQ(dialog.jpeg_quality, 90u);
    dialog.form()->cb_devices->setCurrentIndex(1);
    EXPECT_EQ(dialog.get_dest_type(), 2);
    EXPECT_EQ(dialog.get_dest_path(), "/media/nvme0");
    EXPECT_EQ(dialog.get_dest_label(), "Internal");
    // The camera has no recording: the range is empty at the frame base.
    EXPECT_EQ(dialog.get_clip_start(), 0u);
}

} // namespace
