// The metadata dock shows the metadata widget of a playback window without owning it.

#include "LogCapture.h"
#include "MainWindow.h"
#include "PlaybackMetaInfo.h"

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QPointer>

namespace {

TEST(MainWindowMetadataDock, ShowsPlaybackWidgetsItDoesNotOwn)
{
    QPointer<MainWindow> window = new MainWindow(nullptr);
    QDockWidget* dock = window->metadata_dock();
    ASSERT_NE(dock, nullptr);

    auto* playbackA = new QWidget;
    auto* playbackB = new QWidget;
    QPointer<PlaybackMetaInfo> a = new PlaybackMetaInfo(playbackA);
    QPointer<PlaybackMetaInfo> b = new PlaybackMetaInfo(playbackB);

    // A widget replaces the contents without showing a hidden dock.
    dock->hide();
    window->set_metadata_info(a);
    EXPECT_EQ(dock->widget(), a);
    EXPECT_TRUE(dock->isHidden());
    window->set_metadata_info(b);
    EXPECT_EQ(dock->widget(), b);
    ASSERT_TRUE(a);  // the replaced widget is not deleted
    EXPECT_EQ(a->parentWidget(), playbackA);

    // Null hides the dock.
    dock->show();
    window->set_metadata_info(nullptr);
    EXPECT_TRUE(dock->isHidden());

    // A shown widget deleted by its owner leaves the dock empty.
    delete b;
    EXPECT_EQ(dock->widget(), nullptr);

    // Deleting the window and its dock deletes no widget the dock shows or showed.
    window->set_metadata_info(a);
    delete window.data();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parentWidget(), playbackA);
    delete playbackA;
    delete playbackB;
    EXPECT_FALSE(a);
}

}  // namespace
