// The main window's save-destination checks and its answers to the save engines.
#include "MainWindow.h"
#include "SaveAsker.h"
#include "SaveShell.h"

#include <QDir>
#include <QPointer>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Collects the message boxes that the save checks raise, as "title: text" strings, so a test can
// count them and compare their wording without a dialog to answer. It registers itself on
// construction and must outlive the calls whose boxes it records.
class BoxLog : public KX_SAVER::SaveAsker {
public:
    BoxLog() { install(this); }
    // Takes the registration back, so the asker hook does not keep a pointer to a destroyed
    // object.
    ~BoxLog() override { install(nullptr); }
    void show(Kind, QWidget*, const QString& title, const QString& text) override { boxes << title + QStringLiteral(": ") + text; }
    QStringList boxes;
};

TEST(MainWindowSaveChecksTest, SpaceAndFileSystemChecks)
{
    BoxLog asker;
    QPointer<MainWindow> window(new MainWindow(nullptr));
    ASSERT_EQ(KX_SAVER::SaveShell::instance() != nullptr, true);
    EXPECT_FALSE(KX_SAVER::SaveShell::instance()->save_stats_enabled());
    QTemporaryDir dir;

    uint64_t space = 7;
    EXPECT_TRUE(window->check_avail_space(dir.path(), 100, KX_SAVER::AVI, 1920, 1080, 0, false, &space));
    EXPECT_EQ(space, 0u);
    // With the flag on, the required size is worked out and handed back: 100 x 10 is 1000, counted
    // as 1100 for each of 10 frames, so 11000. With it off, as above, the stale 7 is replaced by
    // 0.
    EXPECT_TRUE(window->check_avail_space(dir.path(), 10, KX_SAVER::BMP_STACK, 100, 10, 0, true, &space));
    EXPECT_EQ(space, 10u * 1100u);
    EXPECT_TRUE(asker.boxes.isEmpty());

    EXPECT_EQ(window->get_avail_space(dir.filePath(QStringLiteral("gone"))), 0u);
    EXPECT_FALSE(window->check_avail_space(dir.filePath(QStringLiteral("gone")), 1, KX_SAVER::JPG_STACK, 1, 1, 0, false, &space));
    ASSERT_EQ(asker.boxes.size(), 1);
    EXPECT_TRUE(asker.boxes[0].startsWith(QStringLiteral("Save Error: Unable to determine the amount of space available.")));

    // more than the whole volume: its free space changes meanwhile, as other programs write and delete
    space = uint64_t(QStorageInfo(dir.path()).bytesTotal()) + 1;
    // For this type the size is read from the last argument instead of being computed, so one byte
    // more than the volume holds cannot fit.
    EXPECT_FALSE(window->check_avail_space(dir.path(), 1, KX_SAVER::CAP_PARTITION, 1, 1, 0, false, &space));
    ASSERT_EQ(asker.boxes.size(), 2);
    EXPECT_TRUE(asker.boxes[1].startsWith(QStringLiteral("Save Error: Not enough free space on device required:")));
    EXPECT_FALSE(window->check_avail_space(dir.path(), 1, KX_SAVER::CAP_PARTITION, 1, 1, 0, false, nullptr));
    EXPECT_EQ(asker.boxes.size(), 2) << "a caller's error shows nothing";

    QByteArray name = "stale";
    EXPECT_TRUE(window->get_fs_name(dir.path(), name));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_TRUE(window->fs_supports_large_files(dir.path()));
    // A failed lookup must clear the name, so no caller goes on with the previous answer.
    EXPECT_FALSE(window->get_fs_name(QString(), name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(window->fs_supports_large_files(dir.filePath(QStringLiteral("gone/deeper"))));

    // The window serves as the save shell, so deleting it must also empty the instance pointer.
    delete window.data();
    EXPECT_EQ(KX_SAVER::SaveShell::instance(), nullptr);
}

}  // namespace
