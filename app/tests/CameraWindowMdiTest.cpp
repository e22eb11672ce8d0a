// Camera windows in the main window's MDI area against both emulated cameras: opening by double
// click, Connect and drop; commands that reach the focused window; display rates; the stream
// toggle and the busy retry; a refused packet delay; the reconnect count-down after a lost stream,
// and none for a device that answers the start-up read short.

#include "CameraWindowTestSupport.h"

#include "CameraActions.h"
#include "CameraInfo.h"
#include "CameraVideo.h"
#include "CountdownDialog.h"
#include "KxMemoryBlock.h"
#include "LogCapture.h"
#include "kxMdiArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

#include <atomic>
#include <functional>
#include <iostream>
#include <memory>

using namespace camera_window_app_test;
using selvane_test::LogCapture;

namespace {

constexpr auto MDI_OLDER = "10.77.0.11";
constexpr auto MDI_NEWER = "10.77.0.12";

class CameraMdiTest : public CameraWindowAppTest {
protected:
    void start_both()
    {
        start(kTwoCameras, { MDI_OLDER, MDI_NEWER });
        pool_free_at_start = KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount();
        in_use_at_start = reservations_in_use();
    }

    CameraMDI* connect_camera(const QString& ip, bool stream_on = false)
    {
        CameraMDI* camera = open(ip, stream_on);
        EXPECT_NE(camera, nullptr);
        EXPECT_TRUE(wait_controlling(ip));
        return camera;
    }

    // Closes every camera window as the operator does and checks that the receivers have every
    // pool block and every reservation back.
    void close_all_and_check_pool()
    {
        for (CameraMDI* camera : window->get_camera_list())
            window->close_mdi_child(camera);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount() == pool_free_at_start
                && reservations_in_use() == in_use_at_start;
        }, 10000)) << KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount() << " of " << pool_free_at_start << " blocks free, "
                  << reservations_in_use() << " reservations held";
    }

    // The camera list's rows as its table drags them.
    std::unique_ptr<QMimeData> dragged_row(const QString& ip) const
    {
        CameraDock* dock = window->camera_dock();
        const int row = dock->find_in_table(camera_key(ip));
        QModelIndexList indexes;
        for (int column = 0; column < CameraDock::list_index_column; ++column)
            indexes.append(dock->table_model()->index(row, column));
        return std::unique_ptr<QMimeData>(dock->table_model()->mimeData(indexes));
    }

    void drop(const QMimeData& data)
    {
        QWidget* viewport = window->mdi_area()->viewport();
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropped);
    }

    QList<QJsonObject> stream_events(const QString& ip, qint64 after) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("camera").toString() == ip && e.value("seq").toInteger() > after)
                found.append(e);
        return found;
    }

    uint32_t pool_free_at_start = 0;
    uint32_t in_use_at_start = 0;
};

TEST_F(CameraMdiTest, OpenByDoubleClickDropAndConnectTileAndNeverTwice)
{
    start_both();
    CameraDock* dock = window->camera_dock();
    auto* area = qobject_cast<kxMdiArea*>(window->mdi_area());
    ASSERT_NE(area, nullptr);

    // Double click on the older camera's row.
    const int row = dock->find_in_table(camera_key(MDI_OLDER));
    const QModelIndex cell = dock->table_model()->index(row, 0);
    dock->table()->setCurrentIndex(cell);
    emit dock->table()->doubleClicked(cell);
    QMdiSubWindow* older = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (older = window->find_camera_window(camera_key(MDI_OLDER))) != nullptr; }, 10000));
    EXPECT_EQ(older->widget()->windowTitle(), QStringLiteral("10.77.0.11 [02:53:56:00:00:0b]"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("10.77.0.11 [02:53:56:00:00:0b] connecting..."));

    // The current row is a listed camera without a window (the newer one): a dropped address
    // that is not listed, or a text that is no address, opens nothing, not even that row.
    dock->table()->setCurrentIndex(dock->table_model()->index(dock->find_in_table(camera_key(MDI_NEWER)), 0));
    QSignalSpy dropped(area, &kxMdiArea::camera_dropped);
    QStandardItemModel foreign(1, 3);
    for (const QString& text : { QStringLiteral("10.77.0.99"), QStringLiteral("camera"), QString() }) {
        foreign.setItem(0, 2, new QStandardItem(text));
        drop(*std::unique_ptr<QMimeData>(foreign.mimeData({ foreign.index(0, 2) })));
    }
    EXPECT_EQ(dropped.count(), 1); // 10.77.0.99
    // a window would be made at once, and connect from the event loop
    QTest::qWait(100);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(window->find_camera_window(camera_key(MDI_NEWER)), nullptr);

    // Dropping the newer camera's row opens it; both windows are tiled side by side.
    // (from the older camera's row, which has its window)
    dock->table()->setCurrentIndex(dock->table_model()->index(dock->find_in_table(camera_key(MDI_OLDER)), 0));
    dropped.clear();
    // The connecting text is the status bar's message with a time-out of 2000 ms, the drop shows
    // it: the clock starts before the drop, so before the status bar's timer, however slowly the
    // drop runs on a loaded machine.
    QElapsedTimer shown;
    shown.start();
    drop(*dragged_row(MDI_NEWER));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).value<uint32_t>(), camera_key(MDI_NEWER));
    QMdiSubWindow* newer = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (newer = window->find_camera_window(camera_key(MDI_NEWER))) != nullptr; }, 10000));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("10.77.0.12 [02:53:56:00:00:0c] connecting..."));
    EXPECT_EQ(window->get_active_camera(), newer->widget());
    EXPECT_FALSE(older->geometry().intersects(newer->geometry()));
    EXPECT_GT(older->width() + newer->width(), area->viewport()->width() * 9 / 10);

    // A dropped camera that has its window is announced and opens nothing.
    drop(*dragged_row(MDI_OLDER));
    EXPECT_EQ(dropped.count(), 2); // MDI_NEWER, MDI_OLDER
    QTest::qWait(100);
    EXPECT_EQ(area->subWindowList().size(), 2);

    // The connecting text stays for two seconds, then goes. The status bar's timer is a coarse
    // QTimer: it fires up to 5 % early (100 ms), on a whole millisecond (1 ms more); the clock
    // started before it and its end is seen after it, so a slow machine only makes the time longer.
    ASSERT_TRUE(wait_controlling(MDI_NEWER));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->statusBar()->currentMessage().contains(QStringLiteral("10.77.0.12")); }, 10000));
    EXPECT_GE(shown.elapsed(), 2000 - 2000 / 20 - 1);

    // Connect on the row of an open camera activates its window; nothing new, no text, no tiling.
    window->statusBar()->clearMessage();
    const QRect before = older->geometry();
    older->resize(older->width() - 10, older->height());
    const QRect resized = older->geometry();
    dock->table()->setCurrentIndex(dock->table_model()->index(dock->find_in_table(camera_key(MDI_OLDER)), 0));
    window->get_connect_action()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->get_active_camera() == older->widget(); }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(older->geometry(), resized);
    Q_UNUSED(before);

    close_all_and_check_pool();
}

TEST_F(CameraMdiTest, CommandsAndDisplayRatesReachTheirWindow)
{
    start_both();
    CameraMDI* a = connect_camera(MDI_OLDER);
    CameraMDI* b = connect_camera(MDI_NEWER);
    // A review write reaches the emulator's log when it will on a loaded machine: each step waits
    // for its own write before it looks at the other camera, and before the next step's mark, so
    // that no write of one step is counted in the next one.
    const auto review_written = [&](const QString& ip, const QString& other, qint64 mark) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xD310, mark).isEmpty(); }, 10000))
            << "no review write to " << ip.toStdString();
        QTest::qWait(100); // (a write to the other camera, or a second one, would have come by now)
        EXPECT_EQ(written(ip, 0xD310, mark), (QList<uint32_t> { 8 })) << ip.toStdString();
        EXPECT_TRUE(written(other, 0xD310, mark).isEmpty()) << other.toStdString();
    };
    // The menu's Review goes to the focused window only.
    b->take_command_focus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->get_active_camera() == b; }, 10000));
    qint64 mark = emulator.last_seq();
    window->findChild<QAction*>(QStringLiteral("action_review_mode"))->setEnabled(true);
    window->findChild<QAction*>(QStringLiteral("action_review_mode"))->trigger();
    review_written(MDI_NEWER, MDI_OLDER, mark);

    // A click on the other window's strip acts on that window.
    mark = emulator.last_seq();
    QAbstractButton* review = a->get_status_strip()->actions_strip()->findChild<QAbstractButton*>(QStringLiteral("tb_review"));
    ASSERT_NE(review, nullptr);
    review->setEnabled(true);
    QTest::mouseClick(review, Qt::LeftButton);
    review_written(MDI_OLDER, MDI_NEWER, mark);

    // Display rates of the active window: 0xE930 by generation.
    struct Rates {
        CameraMDI* camera;
        QString ip;
        QList<uint32_t> delays;
    };
    for (const Rates& r : { Rates { b, MDI_NEWER, { 100, 334, 50 } }, Rates { a, MDI_OLDER, { 50, 167, 25 } } }) {
        window->change_mdi_child(r.camera);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->get_active_camera() == r.camera; }, 10000))
            << r.ip.toStdString();
        mark = emulator.last_seq();
        auto* spin = r.camera->get_status_strip()->findChild<QSpinBox*>(QStringLiteral("spin_framerate"));
        for (const int rate : { 10, 3, 20 })
            spin->setValue(rate);
        // The activation writes the window's own delay too (when the camera's cached one differs),
        // and on a loaded machine that write may reach the camera after the mark: the rates' three
        // writes are the last ones, and any before them repeat the activation's delay.
        QList<uint32_t> writes;
        const auto shown = [&] {
            QStringList values;
            for (const uint32_t v : writes)
                values << QString::number(v);
            return QString(r.ip + QStringLiteral(" wrote ") + values.join(QLatin1Char(' '))).toStdString();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] {
            writes = written(r.ip, 0xE930, mark);
            return writes.size() >= 3 && writes.mid(writes.size() - 3) == r.delays;
        }, 10000)) << shown();
        for (qsizetype i = 1; i + 3 < writes.size(); ++i)
            EXPECT_EQ(writes[i], writes[0]) << shown();
    }
    close_all_and_check_pool();
}

// With another top-level window active no focus event reaches a camera window (as for windows the
// camera list reopens after a restart): the windows take the Camera menu's commands when the main
// window or the MDI area activates them, one window at a time.
TEST_F(CameraMdiTest, ActivationWithoutFocusStillBindsTheCommands)
{
    start_both();
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &elsewhere; }, 2000));
    CameraMDI* a = connect_camera(MDI_OLDER);
    CameraMDI* b = connect_camera(MDI_NEWER);
    ASSERT_FALSE(a->hasFocus() || b->hasFocus()) << "no focus inside an inactive main window";
    QAction* review = window->findChild<QAction*>(QStringLiteral("action_review_mode"));
    const auto review_reaches = [&](const QString& ip, const QString& other) {
        const qint64 mark = emulator.last_seq();
        review->setEnabled(true);
        review->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xD310, mark).contains(8u); }, 10000))
            << ip.toStdString();
        QTest::qWait(100);
        EXPECT_TRUE(written(other, 0xD310, mark).isEmpty()) << other.toStdString();
    };
    // the window opened last is the active one
    ASSERT_EQ(window->get_active_camera(), b);
    review_reaches(MDI_NEWER, MDI_OLDER);
    // the MDI area activates the other one
    window->mdi_area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    ASSERT_EQ(window->get_active_camera(), a);
    review_reaches(MDI_OLDER, MDI_NEWER);
    // the camera list brings the other one back
    window->open_camera_window(b->get_camera_info());
    ASSERT_EQ(window->get_active_camera(), b);
    review_reaches(MDI_NEWER, MDI_OLDER);
    close_all_and_check_pool();
}

TEST_F(CameraMdiTest, ToggleStopsAndStartsAndABusyCameraIsRetried)
{
    start_both();
    CameraMDI* camera = connect_camera(MDI_OLDER, true);
    ASSERT_TRUE(emulator.wait_for_log([&](const QJsonObject& e) {
        return e.value("kind").toString() == "stream" && e.value("event").toString() == "frame_sent"
            && e.value("camera").toString() == MDI_OLDER;
    }, 10000));
    auto* toggle = camera->get_status_strip()->findChild<QToolButton*>(QStringLiteral("tb_streaming"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toggle->isEnabled() && camera->get_camera_info()->stream_running; }, 10000));

    const qint64 mark = emulator.last_seq();
    toggle->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->get_camera_info()->stream_running; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toggle->isEnabled(); }, 10000));
    toggle->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info()->stream_running; }, 10000));
    QStringList events;
    for (const QJsonObject& e : stream_events(MDI_OLDER, mark))
        if (e.value("event").toString() == "stop" || e.value("event").toString() == "start")
            events << e.value("event").toString();
    EXPECT_EQ(events, (QStringList { "stop", "start" }));

    // An autosave in progress (0xA050 bit 28 without bit 31) makes the window busy: the toggle's
    // request is retried every 50 ms until it is over.
    toggle->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->get_camera_info()->stream_running; }, 10000));
    set_register(MDI_OLDER, 0xA050, 0x10000000);
    hub()->invalidate_cache(camera->get_ip_addr(), 0xA050);
    camera->start_camera_read_reg(0xA050);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->is_busy(); }, 10000));
    {
        LogCapture log(KX_LOG::Level::Trace);
        QElapsedTimer asked;
        asked.start();
        camera->user_stream_request();
        // six retries, 50 ms apart at the least (a coarse timer may fire 5 % early)
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return log.count(QStringLiteral("void CameraMDI::check_for_busy()")) >= 6; }, 10000));
        EXPECT_GE(asked.elapsed(), 6 * 47);
        EXPECT_FALSE(camera->get_camera_info()->stream_running);
    }
    set_register(MDI_OLDER, 0xA050, 0);
    hub()->invalidate_cache(camera->get_ip_addr(), 0xA050);
    camera->start_camera_read_reg(0xA050);
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info()->stream_running; }, 10000));
    close_all_and_check_pool();
}

TEST_F(CameraMdiTest, RefusedPacketDelayStartsTheStreamAgain)
{
    start_both();
    control({ { "op", "fault" }, { "camera", MDI_OLDER }, { "command", "WRITEREG" }, { "address", "0x0D08" },
        { "action", "status" }, { "status", "0x8006" }, { "count", 1 } });
    LogCapture log(KX_LOG::Level::Debug);
    QPointer<CameraMDI> camera = connect_camera(MDI_OLDER, true);
    ASSERT_FALSE(camera.isNull());
    // (a window that closes meanwhile ends the wait: the camera list lost the camera)
    const bool shown = QTest::qWaitFor([&] {
        if (!camera)
            return true;
        QPixmap picture;
        camera->video_player->get_pixmap(picture);
        return !picture.isNull();
    }, 10000) && camera;
    EXPECT_FALSE(camera.isNull()) << "the window closed: the camera list lost the camera";
    EXPECT_TRUE(shown) << "no live frame after the refused packet delay";
    EXPECT_GE(written(MDI_OLDER, 0x0D08).size(), 2);
    if (!shown) {
        // what the hub and the stream did (the case failed once under load)
        for (const QString& line : log.lines())
            if (!line.contains(QLatin1StringView("RESOURCES")))
                std::cerr << line.left(300).toStdString() << '\n';
    }
    close_all_and_check_pool();
}

// Right after the hub has handled the older camera's refusal of the packet delay, before the write
// is sent again, the camera list loses the camera as it does one whose answers it missed for a
// moment (a starved machine), and finds it again at its next scans.
class LostAtRefusal : public KX_LOG::Destination {
public:
    explicit LostAtRefusal(std::function<void()> lose)
        : lose(std::move(lose))
    {
    }
    void write(const QString& line, KX_LOG::Level) override
    {
        // (from the hub's handling of the refusal, which holds the hub's lock: the list acts next)
        if (line.contains(QLatin1StringView("write of reg 0xd08 was denied")) && !seen.exchange(true))
            QMetaObject::invokeMethod(qApp, lose, Qt::QueuedConnection);
    }
    bool isValid() const override { return true; }
    std::atomic<bool> seen { false };

private:
    std::function<void()> lose;
};

class CameraLostAtRefusalTest : public CameraMdiTest {
protected:
    // Opens the older camera with its stream on; the camera list loses it at its refusal of the
    // packet delay.
    QPointer<CameraMDI> open_and_lose_at_refusal()
    {
        const uint32_t ip = camera_key(MDI_OLDER);
        control({ { "op", "fault" }, { "camera", MDI_OLDER }, { "command", "WRITEREG" }, { "address", "0x0D08" },
            { "action", "status" }, { "status", "0x8006" }, { "count", 1 } });
        watch = std::make_shared<LostAtRefusal>([this, ip] {
            lost = true;
            window->camera_dock()->mark_camera_offline(ip);
            hub()->set_offline(ip, true);
        });
        KX_LOG::Logger::instance().addDestination(watch);
        QPointer<CameraMDI> camera = open(MDI_OLDER, true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return lost; }, 10000)) << "the packet delay was not refused";
        return camera;
    }

    void TearDown() override
    {
        if (watch)
            KX_LOG::Logger::instance().removeDestination(watch);
        CameraMdiTest::TearDown();
    }

    bool listed_online(const QString& ip) const
    {
        const CameraDock* dock = window->camera_dock();
        for (int i = 0; i < dock->camera_count(); ++i)
            if (dock->camera_at(i)->ip_addr == camera_key(ip))
                return dock->camera_at(i)->offline == 0;
        return false;
    }

    std::shared_ptr<LostAtRefusal> watch;
    bool lost = false;
};

TEST_F(CameraLostAtRefusalTest, WindowClosesAndTheCameraOpensAgainWithAPicture)
{
    start_both();
    LogCapture log(KX_LOG::Level::Debug);
    QPointer<CameraMDI> camera = open_and_lose_at_refusal();
    ASSERT_TRUE(lost);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.isNull(); }, 10000)) << "the lost camera's window stayed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed_online(MDI_OLDER); }, 10000));
    camera = connect_camera(MDI_OLDER, true);
    ASSERT_FALSE(camera.isNull());
    const bool shown = wait_for_picture(camera, 20000);
    EXPECT_TRUE(shown) << "no live frame after the camera was opened again";
    if (!shown)
        for (const QString& line : log.lines())
            if (!line.contains(QLatin1StringView("RESOURCES")))
                std::cerr << line.left(300).toStdString() << '\n';
    close_all_and_check_pool();
}

TEST_F(CameraMdiTest, LostStreamOffersOneCountDownAtATimeAndReconnects)
{
    start_both();
    CameraDock* dock = window->camera_dock();
    CameraMDI* camera = connect_camera(MDI_NEWER, true);
    ASSERT_TRUE(emulator.wait_for_log([&](const QJsonObject& e) {
        return e.value("kind").toString() == "stream" && e.value("event").toString() == "frame_sent"
            && e.value("camera").toString() == MDI_NEWER;
    }, 10000));
    QPointer<CameraMDI> closed = camera;
    control({ { "op", "stream_fault" }, { "camera", MDI_NEWER }, { "action", "close" }, { "count", 1 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->reconnect_countdown() != nullptr; }, 10000));
    EXPECT_EQ(dock->get_selected_row(), dock->find_in_table(camera_key(MDI_NEWER)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 10000)) << "the camera window closed";

    // Connect at once: the camera is offline in the list, so a new count-down opens, from the
    // event loop and not inside the first one.
    QPointer<CountdownDialog> first = window->reconnect_countdown();
    first->connect_now();
    EXPECT_EQ(window->reconnect_countdown(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->reconnect_countdown() != nullptr; }, 10000));
    EXPECT_NE(window->reconnect_countdown(), first.data());
    EXPECT_EQ(window->findChildren<CountdownDialog*>().size() - (first ? 1 : 0), 1);

    // Once the list shows the camera again, Connect reopens it.
    const int index = [&] {
        for (int i = 0; i < dock->camera_count(); ++i)
            if (dock->camera_at(i)->ip_addr == camera_key(MDI_NEWER))
                return i;
        return -1;
    }();
    ASSERT_GE(index, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->camera_at(index)->offline == 0; }, 10000));
    window->reconnect_countdown()->connect_now();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->find_camera_window(camera_key(MDI_NEWER)) != nullptr; }, 10000));
    EXPECT_TRUE(wait_controlling(MDI_NEWER));
    EXPECT_EQ(window->reconnect_countdown(), nullptr);
    close_all_and_check_pool();
}

// A device of another make answers the 24-register start-up read with one value and status success,
// and its image stream fails. The operator is told once that it answered incompletely; it is
// released and its window closed before its stream is tried, so no count-down offers to reconnect.
TEST_F(CameraMdiTest, ShortStartupAnswerIsToldOnceAndOffersNoCountDown)
{
    start_both();
    // every answer short: on a slow machine the first may come after the hub's time-out, and the
    // read asked again must meet the same device
    control({ { "op", "fault" }, { "camera", MDI_NEWER }, { "command", "READREG" }, { "address", "0xE854" },
        { "action", "short" }, { "values", 1 }, { "count", -1 } });
    control({ { "op", "stream_fault" }, { "camera", MDI_NEWER }, { "action", "close" }, { "count", -1 } });
    LogCapture log;
    const qint64 mark = emulator.last_seq();
    QPointer<CameraMDI> camera = open(MDI_NEWER, true);
    ASSERT_FALSE(camera.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.isNull(); }, 10000)) << "the window stayed open";
    QTest::qWait(1000); // a stream that was tried would have failed by now
    EXPECT_EQ(window->reconnect_countdown(), nullptr);
    // (the box and the release write are waited for: on a loaded machine a fixed wait may end first)
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.isEmpty(); }, 10000)) << "no message box";
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(MDI_NEWER, 0x0A00, mark).size() >= 2; }, 10000))
        << "the camera was not released";
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.first().title, "camera-12");
    EXPECT_EQ(boxes.boxes.first().text,
        "The camera at 10.77.0.12 answered incompletely: it returned 1 of the 24 registers read when it is "
        "opened. It does not seem to be a camera Selvane can control.");
    EXPECT_EQ(written(MDI_NEWER, 0x0A00, mark), (QList<uint32_t> { 2, 0 }));
    for (const QJsonObject& e : stream_events(MDI_NEWER, mark))
        EXPECT_NE(e.value("event").toString(), "connected") << "the image stream was tried";
    // the log names the camera and the counts, and speaks of no time-out
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, "Mismatch between register list and values list"));
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, "The camera at 10.77.0.12 answered incompletely"));
    EXPECT_EQ(log.count("Communication timeout"), 0);
}

} // namespace

namespace {

TEST_F(CameraMdiTest, ClosingTheMainWindowClosesEachCameraWindowOnceAndEnds)
{
    start_both();
    connect_camera(MDI_OLDER, true);
    connect_camera(MDI_NEWER, true);
    LogCapture log(KX_LOG::Level::Debug);
    const qint64 mark = emulator.last_seq();
    QPointer<MainWindow> main_window = window.data();
    main_window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main_window.isNull(); }, 10000)) << "the main window did not end";
    for (const QString ip : { MDI_OLDER, MDI_NEWER }) {
        // (the release reaches the emulator's log when it will on a loaded machine)
        EXPECT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0x0A00, mark).isEmpty(); }, 10000))
            << ip.toStdString() << " was not released";
        EXPECT_EQ(log.count(QStringLiteral("void MainWindow::close_mdi_child(CameraMDI*) \"%1\"").arg(ip))
                + log.count(QStringLiteral("void MainWindow::close_mdi_child(CameraMDI*) %1").arg(ip)),
            1)
            << ip.toStdString();
        EXPECT_EQ(written(ip, 0x0A00, mark), (QList<uint32_t> { 0 })) << ip.toStdString();
    }
}

} // namespace
