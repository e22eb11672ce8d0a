// The main window on the offscreen platform: first start on an empty settings store, the settings
// round trip, the Recent Videos menu, the switches and the closing handshake.

#include "LogCapture.h"
#include "Eventually.h"
#include "CameraDock.h"
#include "HistoDock.h"
#include "MainWindow.h"
#include "CameraLogs.h"
#include "MultiCamDock.h"
#include "ControlPanel.h"

#include "KxMemoryPool.h"
#include "CameraMDI.h"
#include "KX_comm.h"
#include "LinkHost.h"
#include "CameraEmulator.h"
#include "CameraStream.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"
#include "ZcpConstants.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QJsonDocument>
#include <QApplication>
#include <QMessageBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

// A camera window that, like a connected one, finishes closing a little later, then asks the main
// window to go on with its shutdown after 50 ms.
class ClosingCameraWindow : public CameraMDI {
public:
    ClosingCameraWindow(std::vector<QString>* events, MainWindow* main_window)
        : events_(events)
        , main_window_(main_window)
    {
    }

protected:
    // Refuses the first request and accepts the one that comes after finished_ is set. That second
    // request arrives by way of the sub-window: closing a QMdiSubWindow first closes the widget
    // inside it, which leads back here.
    void closeEvent(QCloseEvent* event) override
    {
        if (finished_) {
            event->accept();
            return;
        }
        events_->push_back(QStringLiteral("camera close requested"));
        event->ignore();
        // The widget is the timer's context, so the callback is dropped if the main window deletes
        // its children before the 20 ms are over.
        QTimer::singleShot(20, this, [this] {
            finished_ = true;
            events_->push_back(QStringLiteral("camera closed"));
            // A copy is taken because closing the sub-window deletes this widget with it, and the
            // 50 ms callback may run after that. The callback has the main window as its context
            // and checks the guarded pointer, so the later of two cameras does nothing once the
            // earlier one's shutdown has removed the window.
            QPointer<MainWindow> main_window = main_window_;
            parentWidget()->close();  // the sub-window, deleted on close
            QTimer::singleShot(50, main_window.data(), [main_window] {
                if (main_window)
                    main_window->shutdown_process();
            });
        });
    }

private:
    // Not owned. The vector is shared by the camera windows of one test, in which it is declared
    // before the main window so that it outlives them.
    std::vector<QString>* events_;
    QPointer<MainWindow> main_window_;
    // Set once the simulated disconnect is over; from then on closeEvent accepts.
    bool finished_ = false;
};

using selvane_test::LogCapture;

namespace {

// Points QSettings at a temporary folder and sets the application's identity before the first test
// runs. The default-constructed QSettings objects in the tests and in the window need that
// identity to find the same store.
class SettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A fatal failure here keeps GoogleTest from running the tests at all, so they cannot fall
        // back on the user's own settings when the folder could not be made.
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Tervik"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("selvane.invalid"));
        QCoreApplication::setApplicationName(QStringLiteral("Selvane"));
    }

private:
    // Removed together with the environment, which GoogleTest owns and deletes.
    QTemporaryDir folder_;
};

// The initializer runs before main, so the environment is registered before the tests start. The
// pointer must not be deleted here, because ownership has passed to GoogleTest.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

// Empties the store of the current application identity, then flushes it so the file matches as
// well. QSettings objects for the same store in one process share their contents, so a window
// built afterwards starts from defaults.
void clear_settings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

// Lists the menu bar from left to right as the user would see it. Hidden menus are left out, and
// the titles keep their mnemonic ampersand, so File comes back as "&File".
QStringList visible_menu_titles(const MainWindow& window)
{
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions()) {
        if (action->isVisible() && action->menu())
            titles << action->menu()->title();
    }
    return titles;
}

// Searches the window's descendants by object name and returns null when nothing matches. The
// callers dereference the result directly, so a name used here must exist in the form.
QAction* action(const MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* menu(const MainWindow& window, const char* name)
{
    return window.findChild<QMenu*>(QString::fromLatin1(name));
}

// A window constructed directly (GetInstance creates one per process; only its own test uses it).
// The window deletes itself when closed; the guard turns null then.
struct Window {
    Window()
        : window(new MainWindow(nullptr))
    {
    }
    // Deletes the window when a test ends without closing it, or when an assertion leaves the test
    // early. After a completed close the guard is null and there is nothing left to do.
    ~Window()
    {
        if (window)
            delete window.data();
    }
    // Yields null once the window has deleted itself, so after a close the tests look at the guard
    // and do not go through this operator.
    MainWindow* operator->() const { return window.data(); }
    QPointer<MainWindow> window;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { clear_settings(); }
};

TEST_F(MainWindowTest, FirstStartOnAnEmptySettingsStore)
{
    Window w;
    w->show_main_window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window));

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selvane Controller"));
    EXPECT_EQ(w->statusTip(), QStringLiteral("Selvane Controller"));
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(w->windowIcon().isNull());

    // Only the docks that exist in this build: the control panel, shown on the left, the camera
    // list, shown at the top, the multi-camera dock and the metadata dock, hidden on the right, and
    // the histogram and camera log docks, hidden at the bottom.
    const QList<QDockWidget*> docks = w->findChildren<QDockWidget*>();
    // The exact count makes the test fail when a dock is added or dropped without updating the
    // checks below.
    ASSERT_EQ(docks.size(), 6);
    QDockWidget* logs = w->camera_logs_dock();
    ASSERT_NE(logs, nullptr);
    EXPECT_EQ(logs->windowTitle(), QStringLiteral("System Logs"));
    EXPECT_EQ(w->dockWidgetArea(logs), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(logs->isVisible());
    QDockWidget* histogram = w->get_histo_dock();
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->windowTitle(), QStringLiteral("Histogram"));
    EXPECT_EQ(w->dockWidgetArea(histogram), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(histogram->isVisible());
    // View > Histogram without a window to follow leaves the dock hidden
    w->get_histogram_action()->trigger();
    EXPECT_FALSE(histogram->isVisible());
    // Triggering the action changed its check mark although the dock stayed hidden; this puts it
    // back for the rest of the test.
    w->get_histogram_action()->setChecked(false);
    QDockWidget* multicam = w->multicam_dock();
    ASSERT_NE(multicam, nullptr);
    EXPECT_EQ(multicam->windowTitle(), QStringLiteral("MultiCamera Control"));
    EXPECT_EQ(w->dockWidgetArea(multicam), Qt::RightDockWidgetArea);
    EXPECT_FALSE(multicam->isVisible());
    // The areas and geometries must be stored for hidden docks too, otherwise a dock that was
    // closed at exit would lose its place at the next start.
    w->write_settings();
    EXPECT_EQ(QSettings().value(QStringLiteral("MainWindow/multiCamArea")).toInt(), int(Qt::RightDockWidgetArea));
    EXPECT_EQ(QSettings().value(QStringLiteral("MainWindow/logArea")).toInt(), int(Qt::BottomDockWidgetArea));
    EXPECT_TRUE(QSettings().contains(QStringLiteral("MainWindow/logGeometry")));
    EXPECT_FALSE(QSettings().value(QStringLiteral("MainWindow/multiCamGeometry")).toByteArray().isEmpty());
    EXPECT_EQ(QSettings().value(QStringLiteral("MainWindow/histoArea")).toInt(), int(Qt::BottomDockWidgetArea));
    EXPECT_FALSE(QSettings().value(QStringLiteral("MainWindow/histoGeometry")).toByteArray().isEmpty());
    QDockWidget* control_panel = w->control_panel();
    ASSERT_NE(control_panel, nullptr);
    EXPECT_EQ(w->dockWidgetArea(control_panel), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(control_panel->isVisible());
    EXPECT_EQ(control_panel->windowTitle(), QStringLiteral("Control Panel - No Camera"));
    // Hiding the panel before a second write shows that the open flag follows its visibility while
    // the geometry is still saved. The panel is shown again afterwards so the remaining checks see
    // the usual layout.
    control_panel->hide();
    w->write_settings();
    EXPECT_FALSE(QSettings().value(QStringLiteral("MainWindow/cpOpen")).toBool());
    EXPECT_FALSE(QSettings().value(QStringLiteral("MainWindow/cpGeometry")).toByteArray().isEmpty());
    control_panel->show();
    QDockWidget* camera_list = w->camera_dock();
    ASSERT_NE(camera_list, nullptr);
    EXPECT_TRUE(docks.contains(camera_list));
    EXPECT_EQ(camera_list->windowTitle(), QStringLiteral("Found Cameras"));
    EXPECT_EQ(w->dockWidgetArea(camera_list), Qt::TopDockWidgetArea);
    EXPECT_TRUE(camera_list->isVisible());
    QDockWidget* metadata = w->metadata_dock();
    EXPECT_TRUE(docks.contains(metadata));
    EXPECT_EQ(metadata->objectName(), QStringLiteral("MetadataDock"));
    EXPECT_EQ(metadata->windowTitle(), QStringLiteral("Metadata Display"));
    EXPECT_EQ(w->dockWidgetArea(metadata), Qt::RightDockWidgetArea);
    EXPECT_EQ(metadata->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_FALSE(metadata->isVisible());
    EXPECT_EQ(metadata->minimumWidth(), 250);

    // Giving the corners to the left and right areas lets the side docks run the full height of
    // the window, with the top and bottom docks fitted between them.
    EXPECT_EQ(w->corner(Qt::TopLeftCorner), Qt::LeftDockWidgetArea);
    EXPECT_EQ(w->corner(Qt::BottomLeftCorner), Qt::LeftDockWidgetArea);
    EXPECT_EQ(w->corner(Qt::TopRightCorner), Qt::RightDockWidgetArea);
    EXPECT_EQ(w->corner(Qt::BottomRightCorner), Qt::RightDockWidgetArea);

    // Five menus: no MultiCamera (support off), Factory hidden and disabled.
    EXPECT_EQ(visible_menu_titles(*w.window),
              (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Camera"),
                           QStringLiteral("&Window"), QStringLiteral("&Help")}));
    // Hiding the menu is not enough: it is disabled as well, and set_factory_mode(true) has to
    // undo both.
    EXPECT_FALSE(menu(*w.window, "menu_factory")->isEnabled());
    EXPECT_FALSE(action(*w.window, "action_multicam")->isVisible());
    EXPECT_FALSE(w->factory_mode);
    EXPECT_FALSE(w->multicam_support);

    // Form states set by the constructor.
    EXPECT_TRUE(action(*w.window, "action_zoom_to_fit")->isChecked());
    EXPECT_TRUE(action(*w.window, "action_open_raw_drive")->isVisible());
    EXPECT_FALSE(action(*w.window, "action_open_raw_drive")->isEnabled());
    EXPECT_TRUE(action(*w.window, "action_open_device")->isVisible());
    EXPECT_FALSE(action(*w.window, "action_open_device")->isEnabled());
    EXPECT_FALSE(action(*w.window, "action_export")->isVisible());
    // With no stored list there is nothing to reopen or clear, so the submenu is disabled and its
    // clear entry hidden.
    EXPECT_FALSE(menu(*w.window, "menu_recent_videos")->isEnabled());
    EXPECT_FALSE(action(*w.window, "action_clear_list")->isVisible());
    EXPECT_EQ(action(*w.window, "action_exit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(action(*w.window, "action_zoom_in")->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
    EXPECT_EQ(action(*w.window, "action_preferences")->menuRole(), QAction::PreferencesRole);
    // The index used when the store holds no language. SettingsRoundTrip replaces it with 6 to
    // tell a restored value from this default.
    EXPECT_EQ(w->language_index(), 2);
    EXPECT_EQ(w->version_text(), QStringLiteral("Version: 3.7.2 (64-bit)"));

    const QList<QLabel*> labels = w->statusBar()->findChildren<QLabel*>();
    // The leading space belongs to the label's text, so the comparison has to include it.
    const bool ready = std::any_of(labels.cbegin(), labels.cend(),
                                   [](const QLabel* label) { return label->text() == QStringLiteral(" Ready"); });
    EXPECT_TRUE(ready);

    // The camera link finds the window through its host interface.
    ASSERT_NE(KX_COMM::LinkHost::instance(), nullptr);
    EXPECT_FALSE(KX_COMM::LinkHost::local_mode());
    EXPECT_FALSE(KX_COMM::LinkHost::active_camera());
}

// The first window writes the settings on closing and the second reads them in its constructor.
// The values changed here differ from the defaults, so a window that ignored the store would fail
// the checks.
TEST_F(MainWindowTest, SettingsRoundTrip)
{
    {
        Window first;
        first->show_main_window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.window));
        first->resize(900, 700);
        first->set_multicam_support(true);
        // Moves the histogram from its default bottom area to the right, which makes the restored
        // area distinguishable from a fresh start.
        first->addDockWidget(Qt::RightDockWidgetArea, first->get_histo_dock());
        // Lets pending resize and layout events run, so that the size and dock area are settled
        // before the close saves them.
        QTest::qWait(0);
        first->close();  // writes the settings and deletes the window
        // WA_DeleteOnClose deletes through the event loop, so the window is still there when
        // close() returns and the test has to wait for the guard to turn null.
        EXPECT_TRUE(selvane_test::eventually([&] { return first.window.isNull(); }));
    }
    QSettings store;
    // This marker is there after the window is gone and tells that its destructor ran to the point
    // of writing it.
    EXPECT_EQ(store.value(QStringLiteral("Closing_Test/destructor")).toString(), QStringLiteral("main_window_destructor"));
    EXPECT_TRUE(store.value(QStringLiteral("MainWindow/multicam_support")).toBool());
    EXPECT_EQ(store.value(QStringLiteral("MainWindow/language")).toInt(), 2);
    // The language is changed in the store itself, between the two windows, so the 6 found below
    // can have come only from reading it.
    store.setValue(QStringLiteral("MainWindow/language"), 6);
    store.sync();

    Window second;
    // The second window is not shown before this check: the constructor alone must have applied
    // the saved size.
    EXPECT_EQ(second->size(), QSize(900, 700));
    EXPECT_TRUE(second->multicam_support);
    EXPECT_EQ(second->language_index(), 6);
    EXPECT_EQ(second->dockWidgetArea(second->get_histo_dock()), Qt::RightDockWidgetArea) << "histoArea";
    EXPECT_EQ(visible_menu_titles(*second.window),
              (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Camera"),
                           QStringLiteral("MultiCamera"), QStringLiteral("&Window"), QStringLiteral("&Help")}));
    EXPECT_TRUE(action(*second.window, "action_multicam")->isVisible());
}

TEST_F(MainWindowTest, MulticamMenuComesAndGoesInFrontOfWindow)
{
    Window w;
    w->set_multicam_support(true);
    w->set_multicam_support(true);  // never twice
    EXPECT_EQ(visible_menu_titles(*w.window).count(QStringLiteral("MultiCamera")), 1);
    // The title must sit directly before Window. In the full bar File, View, Camera, MultiCamera,
    // Window the indexes are 3 and 4, so 3 + 1 matches. The count check above comes first because
    // indexOf gives -1 for a missing title.
    EXPECT_EQ(visible_menu_titles(*w.window).indexOf(QStringLiteral("MultiCamera")) + 1,
              visible_menu_titles(*w.window).indexOf(QStringLiteral("&Window")));
    w->set_multicam_support(false);
    EXPECT_FALSE(visible_menu_titles(*w.window).contains(QStringLiteral("MultiCamera")));
    EXPECT_FALSE(action(*w.window, "action_multicam")->isVisible());

    // Factory mode must make the menu both visible and enabled, since the constructor turns both
    // off.
    w->set_factory_mode(true);
    EXPECT_TRUE(visible_menu_titles(*w.window).contains(QStringLiteral("&Factory")));
    EXPECT_TRUE(menu(*w.window, "menu_factory")->isEnabled());
}

TEST_F(MainWindowTest, RecentVideosShowTheFirstTenAndClear)
{
    QStringList paths;
    for (int i = 1; i <= 12; ++i)
        paths << QStringLiteral("/videos/take %1.avi").arg(i);
    {
        QSettings store;
        // Stored before the window exists, because the menu is filled from the settings during
        // construction.
        store.setValue(QStringLiteral("MainWindow/recentFileList"), paths);
    }
    Window w;
    QMenu* recent = menu(*w.window, "menu_recent_videos");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->isEnabled());
    QStringList shown;
    for (const QAction* entry : recent->actions()) {
        // Leaves the numbered entries only. Unused slots are hidden, and the separator and the
        // clear command share the menu without being videos.
        if (entry->isVisible() && !entry->isSeparator() && entry->objectName() != QStringLiteral("action_clear_list"))
            shown << entry->text();
    }
    // Twelve paths are stored and ten shown, in stored order: the labels run from "&1 " to "&10 ",
    // so takes 11 and 12 do not appear.
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown.first(), QStringLiteral("&1 /videos/take 1.avi"));
    EXPECT_EQ(shown.last(), QStringLiteral("&10 /videos/take 10.avi"));
    EXPECT_TRUE(action(*w.window, "action_clear_list")->isVisible());

    // Clearing must remove the stored key as well as the entries, otherwise the old list would
    // come back at the next start.
    action(*w.window, "action_clear_list")->trigger();
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_FALSE(action(*w.window, "action_clear_list")->isVisible());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("MainWindow/recentFileList")));
}

TEST_F(MainWindowTest, ZoomStatusAndCommands)
{
    Window w;
    struct ZoomRow {
        int type;
        const char* checked;  // nullptr: none
    };
    // Types 0 to 4 have one action each. Type 5 leaves the five unchecked, while -7 falls back to
    // zoom-to-fit, so an unknown value is not treated like 5. The order matters too: 5 follows 4,
    // which shows that the earlier check mark is really removed.
    for (const ZoomRow& row : {ZoomRow{0, "action_zoom_1_to_1"}, ZoomRow{1, "action_zoom_in"}, ZoomRow{2, "action_zoom_out"},
                               ZoomRow{3, "action_zoom_to_fit"}, ZoomRow{4, "action_zoom_to_window"}, ZoomRow{5, nullptr},
                               ZoomRow{-7, "action_zoom_to_fit"}}) {
        SCOPED_TRACE(row.type);
        w->set_zoom_checked(row.type);
        // Looks at the five actions for each row, so a mark left over from the previous row is
        // caught as well as a missing one. For a null entry the expression stops before qstrcmp
        // and expects an unchecked action.
        for (const char* name : {"action_zoom_1_to_1", "action_zoom_in", "action_zoom_out", "action_zoom_to_fit",
                                 "action_zoom_to_window"})
            EXPECT_EQ(action(*w.window, name)->isChecked(), row.checked && qstrcmp(row.checked, name) == 0) << name;
    }

    w->enable_zoom_actions(true);
    EXPECT_TRUE(action(*w.window, "action_rotate_left")->isEnabled());
    w->enable_zoom_actions(false);
    EXPECT_FALSE(action(*w.window, "action_zoom_in")->isEnabled());

    w->set_status_text(QStringLiteral("Camera 10.77.0.11"));
    // An empty text does not blank the label but brings back the idle message. The camera text is
    // set first so that the label has something to return from.
    w->set_status_text(QString());
    const QList<QLabel*> labels = w->statusBar()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(),
                            [](const QLabel* l) { return l->text() == QStringLiteral(" Ready"); }));

    // Menu entries reach the command signals; autosave carries the new checked state.
    QSignalSpy arm(w.window.data(), &MainWindow::camera_arm);
    QSignalSpy autosave(w.window.data(), &MainWindow::camera_autosave_enable);
    QSignalSpy rotate(w.window.data(), &MainWindow::rotate_right);
    // (enabled as a camera window would: without one they are off)
    for (const char* name : {"action_arm", "action_autosave_enable", "action_rotate_right"})
        action(*w.window, name)->setEnabled(true);
    // QAction ignores trigger() while it is disabled, which is why the actions had to be switched
    // on before these calls.
    action(*w.window, "action_arm")->trigger();
    action(*w.window, "action_autosave_enable")->trigger();
    action(*w.window, "action_rotate_right")->trigger();
    EXPECT_EQ(arm.count(), 1);
    ASSERT_EQ(autosave.count(), 1);
    // The action starts unchecked, so a single trigger turns it on and the signal must carry true,
    // the state after the change.
    EXPECT_TRUE(autosave.first().first().toBool());
    EXPECT_EQ(rotate.count(), 1);

    // Local mode stays off whatever start-up asked.
    MainWindow::set_local_mode(true);
    // The request is made with true just before, so these checks show that it is ignored and not
    // merely that the default is off.
    EXPECT_FALSE(MainWindow::is_local_mode());
    EXPECT_FALSE(MainWindow::allow_local_camera());
}

TEST_F(MainWindowTest, LanguageChangeRetranslatesTheForm)
{
    Window w;
    // Both texts are spoiled first; without that, a handler that did nothing would pass. sendEvent
    // delivers the event before it returns, so the results can be read without waiting.
    w->setWindowTitle(QStringLiteral("changed"));
    action(*w.window, "action_exit")->setText(QStringLiteral("changed"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(w.window.data(), &change);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selvane Controller"));
    EXPECT_EQ(action(*w.window, "action_exit")->text(), QStringLiteral("E&xit"));
}

TEST_F(MainWindowTest, CloseWithoutSubWindowsIsAcceptedAndWritesSettings)
{
    Window w;
    QSignalSpy closing(w.window.data(), &MainWindow::closing);
    // close() returns true only if the close event was accepted. The window was not shown, and it
    // must still announce the closing once and save its geometry.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(QSettings().contains(QStringLiteral("MainWindow/winGeometry")));
    EXPECT_TRUE(selvane_test::eventually([&] { return w.window.isNull(); }));
}

TEST_F(MainWindowTest, CloseWithOnlyPlaybackWindowsClosesThemAndIsAccepted)
{
    Window w;
    // A plain QWidget stands in for a playback window: what makes the main window wait is a
    // CameraMDI inside the sub-window, and here there is none.
    QPointer<QMdiSubWindow> a = w->mdi_area()->addSubWindow(new QWidget);
    QPointer<QMdiSubWindow> b = w->mdi_area()->addSubWindow(new QWidget);
    a->setAttribute(Qt::WA_DeleteOnClose);
    b->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(selvane_test::eventually([&] { return w.window.isNull(); }));
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

// Follows the whole closing handshake. The first close is refused while the cameras are asked to
// finish; about 20 ms later they close, and 50 ms after that their call to shutdown_process finds
// no sub-window left and lets the main window go.
TEST_F(MainWindowTest, CloseWithCameraWindowsWaitsForThemInOrder)
{
    std::vector<QString> events;
    Window w;
    w->show_main_window();
    for (int i = 0; i < 2; ++i) {
        QMdiSubWindow* sub = w->mdi_area()->addSubWindow(new ClosingCameraWindow(&events, w.window.data()));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    }
    QPointer<QMdiSubWindow> playback = w->mdi_area()->addSubWindow(new QWidget);
    playback->setAttribute(Qt::WA_DeleteOnClose);
    playback->show();

    QObject::connect(w.window.data(), &MainWindow::closing, w.window.data(),
                     [&events] { events.push_back(QStringLiteral("closing")); });
    // The application object is the context here, because the main window is itself being taken
    // down when it emits destroyed.
    QObject::connect(w.window.data(), &QObject::destroyed, qApp,
                     [&events] { events.push_back(QStringLiteral("main window destroyed")); });

    EXPECT_FALSE(w->close());  // ignored: the camera windows close first
    EXPECT_TRUE(w->closing_started());
    EXPECT_FALSE(w.window.isNull());
    // The playback window has nothing to wait for and goes without a handshake. It leaves no entry
    // in the event list.
    EXPECT_TRUE(selvane_test::eventually([&] { return playback.isNull(); }));
    EXPECT_TRUE(selvane_test::eventually([&] { return w.window.isNull(); }, 5000));

    // The full sequence is compared, not just its end. Two requests for two cameras mean neither
    // was asked twice, and both "camera closed" entries must stand before the destruction of the
    // main window.
    const std::vector<QString> expected = {
        QStringLiteral("closing"),         QStringLiteral("camera close requested"), QStringLiteral("camera close requested"),
        QStringLiteral("camera closed"),   QStringLiteral("camera closed"),          QStringLiteral("main window destroyed"),
    };
    EXPECT_EQ(events, expected);
}

TEST_F(MainWindowTest, SecondCloseWhileCamerasAreClosingIsAccepted)
{
    std::vector<QString> events;
    Window w;
    QMdiSubWindow* sub = w->mdi_area()->addSubWindow(new ClosingCameraWindow(&events, w.window.data()));
    sub->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_FALSE(w->close());
    // The second close is accepted although the camera has not finished, so a user who insists is
    // not held up by a camera that is slow to disconnect.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(selvane_test::eventually([&] { return w.window.isNull(); }));
}

TEST_F(MainWindowTest, ShutdownWaitsForEverySubWindowNotOnlyTheActiveOne)
{
    Window w;  // never shown, so no sub-window is active
    QPointer<QMdiSubWindow> sub = w->mdi_area()->addSubWindow(new QWidget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Precondition of the test: one sub-window exists but none is active. A shutdown that looked
    // at activeSubWindow() would take the area for empty and close the main window too early.
    ASSERT_EQ(w->mdi_area()->activeSubWindow(), nullptr);
    // Shutdown works in steps. This call finds a sub-window and closes it; the next call finds
    // none and closes the main window.
    w->shutdown_process();
    EXPECT_TRUE(selvane_test::eventually([&] { return sub.isNull(); }));
    EXPECT_FALSE(w.window.isNull());  // this run only closed the sub-window
    w->shutdown_process();
    EXPECT_TRUE(selvane_test::eventually([&] { return w.window.isNull(); }));
}

TEST_F(MainWindowTest, InitCommKeepsTheExistingPoolAndAnnouncesTheHub)
{
    // A pool of tiny blocks stands in for the start-up pool (the real one takes 40 blocks of
    // 21 MB); once a pool exists, init_comm must never try to create another.
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists()) {
        // The arguments give 40 blocks of 64 bytes. The pool belongs to the process and not to the
        // test, so one left by an earlier test is used as it is.
        ASSERT_TRUE(KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 64, 5));
    }
    LogCapture log;
    Window w;
    QSignalSpy announced(w.window.data(), &MainWindow::comm_ptr_changed);
    // The three arguments are the network buffers, the backoff buffers and the statistics switch.
    // The second call passes 12, 3 and false, and the checks below find these values in the new
    // hub and in the window.
    w->init_comm(64, 7, true);
    ASSERT_NE(w->comm_ptr, nullptr);
    // Guards the first hub, so that its deletion by the second init_comm can be seen.
    QPointer<KX_comm> first = w->comm_ptr;
    // a camera window follows every announced hub
    QMdiSubWindow* sub = w->mdi_area()->addSubWindow(new CameraMDI);
    // The camera window is added after the first hub was announced, so it can have learned of the
    // second one only from the next announcement.
    auto* camera = qobject_cast<CameraMDI*>(sub->widget());
    w->init_comm(12, 3, false);
    // The spy was attached before both calls, hence one announcement for each hub.
    EXPECT_EQ(announced.count(), 2);
    EXPECT_FALSE(w->save_stats);
    EXPECT_TRUE(first.isNull());  // the old hub is gone
    ASSERT_NE(w->comm_ptr, nullptr);
    EXPECT_EQ(w->comm_ptr->network_bufs, 12);
    EXPECT_EQ(w->comm_ptr->backoff_bufs, 3);
    EXPECT_EQ(camera->hub(), w->comm_ptr);
    // Two calls to init_comm have run by now with a pool in place. An attempt to create another
    // would have left this message in the log.
    EXPECT_FALSE(log.contains(QStringLiteral("Unable to create the image pool!")));

    QSignalSpy again(w.window.data(), &MainWindow::comm_ptr_changed);
    // Replaces the hub once more. The new spy counts from zero, so exactly one announcement is
    // expected, and the camera window must have moved on again.
    w->reset_comm();
    EXPECT_EQ(again.count(), 1);
    EXPECT_EQ(camera->hub(), w->comm_ptr);

    // the main window's settings requests reach the hub
    w->comm_ptr->pkt_delay = 321;
    emit w->save_settings();
    // The value is set straight on the hub and then saved by the window's signal, so finding 321
    // in the store shows that the signal is connected to the current hub.
    EXPECT_EQ(QSettings().value(QStringLiteral("Communications/pkt_delay")).toInt(), 321);

    // Asking for a second pool directly is refused and reported.
    w->init_image_pool(20, 5);
    EXPECT_TRUE(log.contains(QStringLiteral("void MainWindow::init_image_pool(int, int) Unable to create the image pool!")));
}

TEST_F(MainWindowTest, MissingAdapterTakesTheInterfaceOutOfTheCameraList)
{
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists()) {
        ASSERT_TRUE(KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 64, 5));
    }
    Window w;
    w->init_comm(20, 5, false);
    CameraDock* dock = w->camera_dock();
    ASSERT_NE(dock, nullptr);
    // Fills the interface list and connects the dock to the hub, which the window has to own by
    // this point.
    dock->do_connect_comms();
    auto* interfaces = dock->findChild<QComboBox*>(QStringLiteral("cb_ni"));
    ASSERT_NE(interfaces, nullptr);
    // The test needs a network interface with this name and address on the machine; it is also the
    // entry the list must return to later.
    const QString real = QStringLiteral("sv-prog (10.77.0.1)");
    ASSERT_GE(interfaces->findText(real), 0);

    // An interface whose adapter is gone: the discovery finds no adapter, the hub says so, and the
    // main window warns and removes the interface, which moves the list to the remaining one.
    const QString gone = QStringLiteral("gone0 (192.0.2.1)");
    interfaces->addItem(gone, QStringList { QStringLiteral("gone0"), QStringLiteral("ffffff00"), QStringLiteral("c0000201") });
    // Selecting the new last entry is what starts the discovery on the missing adapter.
    interfaces->setCurrentIndex(interfaces->count() - 1);
    // The answer comes through the event loop, so the test waits up to three seconds for findText
    // to return -1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces->findText(gone) < 0; }, 3000));
    EXPECT_EQ(interfaces->currentText(), real);
    QMessageBox* box = nullptr;
    // The warning does not block, so it can be looked up among the window's children while the
    // test runs on. It is chosen by its text, as other boxes may exist.
    for (QMessageBox* candidate : w->findChildren<QMessageBox*>())
        if (candidate->text() == QStringLiteral("Interface adapter was not found"))
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->informativeText().endsWith(QStringLiteral(":\n\n") + gone));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    box->close();
    // After the removal the list must resume scanning on the remaining interface without being
    // asked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock->is_scanning(); }, 3000));

    // The save engine's pause and resume reach the list.
    w->stop_camera_scan();
    EXPECT_FALSE(dock->is_scanning());
    w->start_camera_scan();
    EXPECT_TRUE(dock->is_scanning());
}

TEST_F(MainWindowTest, CameraWindowsAreFoundByAddressAndActivation)
{
    KX_COMM::KX_CAMERA_INFO first {};
    first.ip_addr = 0x0B004D0A;
    KX_COMM::KX_CAMERA_INFO second {};
    second.ip_addr = 0x0C004D0A;
    second.offline = 1;
    Window w;
    w->show_main_window();
    EXPECT_EQ(w->get_active_camera(), nullptr);
    QMdiSubWindow* playback = w->mdi_area()->addSubWindow(new QWidget);
    playback->show();
    auto* a = new CameraMDI;
    // The camera window is handed a pointer to the local record. Both records are declared before
    // the main window, so they are destroyed after it.
    a->set_camera_record(&first);
    QMdiSubWindow* sub_a = w->mdi_area()->addSubWindow(a);
    sub_a->show();
    auto* b = new CameraMDI;
    b->set_camera_record(&second);
    QMdiSubWindow* sub_b = w->mdi_area()->addSubWindow(b);
    sub_b->show();

    EXPECT_EQ(w->find_camera_window(first.ip_addr), sub_a);
    EXPECT_EQ(w->find_camera_window(second.ip_addr), sub_b);
    EXPECT_EQ(w->find_camera_window(0x0D004D0A), nullptr);

    w->mdi_area()->setActiveSubWindow(sub_a);
    EXPECT_EQ(w->get_active_camera(), a);
    EXPECT_TRUE(w->has_active_camera_window());
    // Activating a sub-window without a camera must clear the active camera and not leave the last
    // one in place, and the link host has to give the same answer.
    w->mdi_area()->setActiveSubWindow(playback);
    EXPECT_EQ(w->get_active_camera(), nullptr);
    EXPECT_FALSE(KX_COMM::LinkHost::active_camera());

    // what the hub learns of a camera's window through the link host
    using State = KX_COMM::LinkHost::CameraWindowState;
    // An existing window is reported as online or offline from its record's offline flag, which
    // was set to 1 for the second camera. An address without a window gives None, so the hub can
    // tell a lost camera from one that is not open.
    EXPECT_EQ(KX_COMM::LinkHost::camera_window(first.ip_addr), State::Online);
    EXPECT_EQ(KX_COMM::LinkHost::camera_window(second.ip_addr), State::Offline);
    EXPECT_EQ(KX_COMM::LinkHost::camera_window(0x0D004D0A), State::None);
    w->mdi_area()->closeAllSubWindows();
}

TEST_F(MainWindowTest, WithoutACameraWindowOnlyOpeningAndTheInfoCursorAreOffered)
{
    Window w;
    // An action that the form enables: the constructor must turn it off itself.
    for (const char* name : {"action_open", "action_info_cursor"})
        EXPECT_TRUE(action(*w.window, name)->isEnabled()) << name;
    // These actions need a camera, so the constructor must have them off before the first camera
    // window exists. A new camera command belongs in this list too.
    for (const char* name :
         {"action_aiming_cursor", "action_arm", "action_live_mode", "action_review_mode", "action_trigger",
          "action_autosave_enable", "action_autosave_setup", "action_black_level_calibration",
          "action_factory_black_level_calibration", "action_factory_reset", "action_cam_preferences",
          "action_load_config", "action_network", "action_time_date", "action_samba", "action_snapshot", "action_wifi",
          "action_histogram", "action_raw_histogram", "action_open_console", "action_open_device",
          "action_power_down", "action_reboot", "action_summary", "action_system_information", "action_save_config",
          "action_event_markers", "action_save", "action_local_frametime", "action_pfmd", "action_review_controls",
          "action_release", "action_release_all", "action_truncate", "action_load_capture", "action_system_logs",
          "action_user_docs", "action_download_user_docs", "action_update"})
        EXPECT_FALSE(action(*w.window, name)->isEnabled()) << name;
    EXPECT_FALSE(action(*w.window, "action_arm")->icon().isNull());
    // Window commands and the connect action are not camera state.
    EXPECT_TRUE(action(*w.window, "action_connect")->isEnabled());
    EXPECT_TRUE(action(*w.window, "action_exit")->isEnabled());

    // The histogram requests find no histogram dock and leave everything as it was.
    w->pause_histogram();
    w->resume_histogram();
    w->update_histogram();
    // The three requests above must not switch the action on as a side effect while there is no
    // camera window.
    EXPECT_FALSE(action(*w.window, "action_histogram")->isEnabled());
}

TEST_F(MainWindowTest, CameraWindowsAreCreatedEmptyAndDeleteThemselvesWhenClosed)
{
    Window w;
    w->show_main_window();
    // The returned sub-window already sits in the window's area and holds a CameraMDI without a
    // camera record; filling in the record is left to the caller.
    QPointer<QMdiSubWindow> sub = w->create_camera_window();
    ASSERT_FALSE(sub.isNull());
    EXPECT_EQ(sub->mdiArea(), w->mdi_area());
    EXPECT_TRUE(sub->testAttribute(Qt::WA_DeleteOnClose));
    QPointer<CameraMDI> camera = qobject_cast<CameraMDI*>(sub->widget());
    ASSERT_FALSE(camera.isNull());
    EXPECT_EQ(camera->get_camera_info(), nullptr);
    EXPECT_EQ(w->mdi_area()->subWindowList().size(), 1);

    sub->close();
    EXPECT_TRUE(selvane_test::eventually([&] { return sub.isNull(); }));
    // The camera widget is a child of the sub-window, so it is deleted along with it and needs no
    // close of its own.
    EXPECT_TRUE(camera.isNull());
    EXPECT_TRUE(w->mdi_area()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, HubErrorsReachTheWindowFromTheAnnouncedHubOnly)
{
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists()) {
        ASSERT_TRUE(KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 64, 5));
    }
    Window w;
    w->init_comm(20, 5, false);
    // Leaves a replaced hub behind the current one, so the test covers a window that has had to
    // change its connections.
    w->reset_comm();
    ASSERT_NE(w->comm_ptr, nullptr);
    // A repeated announcement must not double the connections.
    w->handle_comm_ptr_changed();

    LogCapture log;
    // The signal is emitted by hand on the current hub; no socket is needed to follow the path
    // from hub to window to log.
    emit w->comm_ptr->streaming_error(QStringLiteral("socket 10.77.0.11 closed by peer"));
    const QString line =
        QStringLiteral("void MainWindow::handle_kx_comm_error(QString) socket 10.77.0.11 closed by peer");
    const QStringList lines = log.lines();
    // Exactly one line is required. None would mean the new hub was not connected, two that the
    // repeated announcement had connected it again.
    EXPECT_EQ(std::count_if(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.contains(line); }), 1);
}

// The one test that uses GetInstance: a window is created once per process.
TEST(MainWindowInstance, EmptyAfterTheWindowIsDestroyed)
{
    // This test does not use the fixture, so it has to clear the store itself.
    clear_settings();
    LogCapture log;
    // A reference to the shared pointer itself, not a copy: the test has to see that same pointer
    // become empty after the window has deleted itself.
    QSharedPointer<MainWindow>& instance = MainWindow::GetInstance();
    ASSERT_TRUE(instance);
    QPointer<MainWindow> window = instance.data();
    EXPECT_EQ(MainWindow::GetInstance().data(), window.data());

    // The window deletes itself on closing even though a shared pointer holds it, so that pointer
    // must be emptied on the way or it would delete the window a second time.
    window->close();
    EXPECT_TRUE(selvane_test::eventually([&] { return window.isNull(); }));
    EXPECT_TRUE(instance.isNull());  // no freed window left behind
    EXPECT_EQ(KX_COMM::LinkHost::instance(), nullptr);

    // A later request gets null and a log line instead of a new window, so callers that run during
    // shutdown have to allow for null.
    EXPECT_TRUE(MainWindow::GetInstance().isNull());
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Someone is trying to get the main_window when it was already allocated and destructed!")));
}

// A replaced hub is followed for real: after reset_comm the camera window's stream negotiates with
// the camera through the new hub (it gets that hub's acknowledgements), with no call but the main
// window's own announcement telling the window of the new hub.
TEST_F(MainWindowTest, CameraStreamWorksThroughTheHubThatResetCommMakes)
{
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists()) {
        // The blocks are one megabyte here, not 64 bytes, because this test works with a real
        // stream.
        ASSERT_TRUE(KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 1024 * 1024, 5));
    }
    selvane_test::CameraEmulator emulator;
    QString error;
    ASSERT_TRUE(emulator.start(QJsonDocument::fromJson(R"({"cameras": [{"address": "10.77.0.11", "generation": "older",
        "stream": {"width": 64, "height": 48, "frame_interval_ms": 5}}]})").object(), &error))
        << error.toStdString();
    const uint32_t cam = KX_COMM::ZCP::key_from_host_order(0x0A4D000B);
    // Owns the record that the camera window points to. It is declared before the main window and
    // therefore outlives it.
    std::unique_ptr<KX_COMM::KX_CAMERA_INFO> record;
    Window w;
    w->init_comm(64, 7, false);
    auto* camera = new CameraMDI;
    w->mdi_area()->addSubWindow(camera);
    // Goes through a full connection on whichever hub is current: discover, take the record,
    // connect, wait until the socket is online, hand the record to the window and take the control
    // lock. It runs once for each hub, since a new hub has neither the socket nor the camera list
    // of the old one.
    const auto connect_camera = [&] {
        KX_comm* hub = w->comm_ptr;
        ASSERT_EQ(hub->find_cameras(0x0A4D0001, 0), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub->camera_count() >= 1; }, 3000));
        // The window must let go of the old record first, because the assignment on the next line
        // deletes it.
        camera->set_camera_record(nullptr);
        record = hub->takeFirst();
        ASSERT_EQ(record->ip_addr, cam);
        ASSERT_TRUE(hub->connect_cam(cam));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->socket_of(cam)->is_offline(); }, 3000));
        camera->set_camera_record(record.get());
        // Control of the camera is taken through the camera window, so on the second run the write
        // already has to travel through the new hub.
        camera->write_camera_register(KX_COMM::ZCP::GIGE_REG_CCP, KX_COMM::ZCP::LOCK_TAKE);
    };
    connect_camera();
    QPointer<KX_comm> first = w->comm_ptr;

    w->reset_comm();
    // The old hub has to be gone by now, so the negotiation below cannot succeed by still using
    // it.
    ASSERT_TRUE(first.isNull());
    ASSERT_EQ(camera->hub(), w->comm_ptr);
    connect_camera();
    // The spy is attached before the stream is connected, so a quick negotiation cannot finish
    // unnoticed.
    QSignalSpy ready(camera->get_streamer(), &CAMERA_STREAM::CameraStream::ready);
    camera->connect_streamer();
    camera->get_streamer()->attach();
    ASSERT_TRUE(ready.wait(8000)) << "the stream's negotiation got no acknowledgements through the new hub";
    // The size is zero until it has been negotiated, so a positive value shows that the camera's
    // answers reached the stream.
    EXPECT_GT(camera->get_streamer()->get_packet_size(), 0u);
    // Detaches the record while both it and the window still exist, so the teardown that follows
    // does not work on it.
    camera->set_camera_record(nullptr);
}

}  // namespace

#include "MainWindowTest.moc"
