// The main window's camera windows as a group, the Window menu's sub-window commands, rows dropped
// on the MDI area (with one emulated camera listed) and the reconnect count-down, on the offscreen
// platform.

#include "CameraDock.h"
#include "CameraEmulator.h"
#include "CameraMDI.h"
#include "CountdownDialog.h"
#include "KX_comm.h"
#include "KxMemoryPool.h"
#include "LogCapture.h"
#include "MainWindow.h"
#include "ZcpCodec.h"
#include "kxMdiArea.h"
#include "kxTableView.h"

#include <QAction>
#include <QApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using selvane_test::LogCapture;

namespace {

struct OwnWindow {
    OwnWindow()
        : window(new MainWindow(nullptr))
    {
    }
    ~OwnWindow()
    {
        if (window)
            delete window.data();
    }
    MainWindow* operator->() const { return window.data(); }
    QPointer<MainWindow> window;
};

QAction* action(const MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The rows an item view drags: one row of the camera list's 15 columns, the address in column 2.
std::unique_ptr<QMimeData> dragged_row(const QString& address_text)
{
    QStandardItemModel model(1, 15);
    for (int column = 0; column < 15; ++column)
        model.setItem(0, column, new QStandardItem(column == 2 ? address_text : QStringLiteral("x%1").arg(column)));
    QModelIndexList row;
    for (int column = 0; column < 15; ++column)
        row.append(model.index(0, column));
    return std::unique_ptr<QMimeData>(model.mimeData(row));
}

// A drag that enters the MDI area and, when it was accepted, is dropped there; whether it was.
bool drag_and_drop(kxMdiArea& area, const QMimeData& data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.viewport(), &drop);
    return true;
}

uint32_t key(const char* dotted)
{
    return KX_COMM::ZCP::key_from_host_order(QHostAddress(QString::fromLatin1(dotted)).toIPv4Address());
}

// The camera list shows one emulated camera (10.77.0.12), whose row is the current one and which
// has no window: dropped rows that name another address, or none, open nothing, not even that row.
TEST(MainWindowCameras, DroppedRowsNameTheirAddress)
{
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists()) {
        ASSERT_TRUE(KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x10000, 5));
    }
    selvane_test::CameraEmulator emulator;
    QString error;
    ASSERT_TRUE(emulator.start(QJsonDocument::fromJson(
        R"({"cameras": [{"address": "10.77.0.12", "generation": "newer"}]})").object(), &error))
        << error.toStdString();
    // the list's scan tick of 10 ms, for this test only
    struct DockTimeScale {
        const double before = CameraDock::time_scale();
        DockTimeScale() { CameraDock::set_time_scale(0.04); }
        ~DockTimeScale() { CameraDock::set_time_scale(before); }
    } scale;
    OwnWindow w;
    w->show_main_window();
    w->comm_ptr = new KX_comm(0, 0, 0.05);
    emit w->comm_ptr_changed();
    CameraDock* dock = w->camera_dock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->find_in_table(key("10.77.0.12")) >= 0; }, 8000))
        << "the camera list did not show the camera";
    auto* area = qobject_cast<kxMdiArea*>(w->mdi_area());
    ASSERT_NE(area, nullptr) << "the form's MDI area is a kxMdiArea";
    QSignalSpy dropped(area, &kxMdiArea::camera_dropped);
    struct Case {
        QString text;
        bool address;
    };
    for (const Case& c : { Case { "10.77.0.11", true }, Case { " 10.77.0.99 ", true }, Case { "camera-12", false },
             Case { "", false }, Case { "fe80::1", false }, Case { "10.77.0", false } }) {
        SCOPED_TRACE(c.text.toStdString());
        dropped.clear();
        dock->table()->setCurrentIndex(dock->table_model()->index(dock->find_in_table(key("10.77.0.12")), 0));
        const auto data = dragged_row(c.text);
        const std::optional<uint32_t> ip = kxMdiArea::dropped_address(*data);
        EXPECT_EQ(ip.has_value(), c.address);
        EXPECT_TRUE(drag_and_drop(*area, *data));
        ASSERT_EQ(dropped.count(), c.address ? 1 : 0);
        if (c.address) {
            EXPECT_EQ(dropped.at(0).at(0).value<uint32_t>(), key(c.text.trimmed().toLatin1().constData()));
        }
        // a window would be made from the event loop
        QTest::qWait(50);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }

    // Another format is refused on entering.
    QMimeData text;
    text.setText(QStringLiteral("10.77.0.12"));
    dropped.clear();
    EXPECT_FALSE(drag_and_drop(*area, text));
    EXPECT_EQ(dropped.count(), 0);
}

TEST(MainWindowCameras, CameraListPausesAndResumes)
{
    OwnWindow w;
    QMdiSubWindow* first = w->create_camera_window();
    w->mdi_area()->addSubWindow(new QLabel(QStringLiteral("not a camera")));
    QMdiSubWindow* second = w->create_camera_window();
    auto* a = qobject_cast<CameraMDI*>(first->widget());
    auto* b = qobject_cast<CameraMDI*>(second->widget());
    EXPECT_EQ(w->get_camera_list(), (QList<CameraMDI*> { a, b }));

    QSignalSpy a_paused(a, &CameraMDI::video_is_paused);
    QSignalSpy b_paused(b, &CameraMDI::video_is_paused);
    LogCapture log(KX_LOG::Level::Debug);
    w->pause_other_cameras(a);
    EXPECT_EQ(a_paused.count(), 0);
    EXPECT_EQ(b_paused.count(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Caller wasn't set.")));
    w->pause_other_cameras(nullptr);
    EXPECT_EQ(a_paused.count(), 1);
    EXPECT_EQ(b_paused.count(), 2);
    w->resume_all_cameras(); // windows without camera: nothing to resume
    EXPECT_EQ(a_paused.count() + b_paused.count(), 3);
}

TEST(MainWindowCameras, WindowMenuCommandsActOnTheCurrentSubWindow)
{
    OwnWindow w;
    w->show_main_window();
    QApplication::setActiveWindow(w.window.data());
    // Without sub-windows nothing happens.
    for (const char* name : { "action_minimize", "action_maximize", "action_float" })
        action(*w.window, name)->trigger();
    w->set_active_subwindow(nullptr);

    QMdiSubWindow* one = w->mdi_area()->addSubWindow(new QLabel(QStringLiteral("one")));
    QMdiSubWindow* two = w->mdi_area()->addSubWindow(new QLabel(QStringLiteral("two")));
    one->show();
    two->show();
    qRegisterMetaType<QMdiSubWindow*>();
    QSignalSpy active(w.window.data(), &MainWindow::active_child_changed);
    w->set_active_subwindow(one);
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.at(0).at(0).value<QMdiSubWindow*>(), one);
    EXPECT_EQ(w->mdi_area()->currentSubWindow(), one);

    action(*w.window, "action_maximize")->trigger();
    EXPECT_TRUE(one->isMaximized());
    action(*w.window, "action_float")->trigger();
    EXPECT_FALSE(one->isMaximized());
    EXPECT_FALSE(one->isMinimized());
    action(*w.window, "action_minimize")->trigger();
    EXPECT_TRUE(one->isMinimized());
    EXPECT_FALSE(two->isMinimized());

    action(*w.window, "action_full_screen")->trigger(); // checkable: now checked
    EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
    action(*w.window, "action_full_screen")->trigger();
    EXPECT_FALSE(w->windowState() & Qt::WindowFullScreen);
}

TEST(MainWindowCameras, OneCountDownAtATimeAndCancelEndsTheAttempts)
{
    OwnWindow w;
    LogCapture log;
    w->handle_kx_comm_error(QStringLiteral("socket closed"));
    QPointer<CountdownDialog> first = w->reconnect_countdown();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isModal());
    EXPECT_TRUE(first->findChild<QLabel*>()->text().startsWith(QStringLiteral(
        "Error: socket closed\n\nPlease check your network connection and ensure a WiFi antenna is connected")));
    EXPECT_TRUE(first->findChild<QLabel*>()->text().endsWith(QStringLiteral("Automatically reconnecting in: ")));
    // A second error while it is open is logged, and no second dialog stacks up.
    w->handle_kx_comm_error(QStringLiteral("second"));
    EXPECT_EQ(w->reconnect_countdown(), first.data());
    EXPECT_EQ(w->findChildren<CountdownDialog*>().size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("A reconnect count-down is open already.")));

    first->cancel();
    EXPECT_EQ(w->reconnect_countdown(), nullptr);
    QTest::qWait(20);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(w->findChildren<CountdownDialog*>().isEmpty());

    // Accepted with no camera selected: nothing to reconnect, nothing more is shown.
    w->handle_kx_comm_error(QStringLiteral("third"));
    w->reconnect_countdown()->connect_now();
    QTest::qWait(20);
    EXPECT_TRUE(w->findChildren<CountdownDialog*>().isEmpty());
}

} // namespace
