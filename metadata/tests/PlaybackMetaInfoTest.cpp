// The metadata widget: its form, what it shows, the generation rule of a camera-window parent,
// overrides of the virtual operations, and showing it in a dock without giving it away.

#include "BorrowedDockContent.h"
#include "CameraGeneration.h"
#include "MetadataTestSupport.h"
#include "PlaybackMetaInfo.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace metadata_test;

namespace {

QTextEdit* fileView(PlaybackMetaInfo& w) { return w.findChild<QTextEdit*>("eb_meta_file"); }
QLineEdit* frameLine(PlaybackMetaInfo& w) { return w.findChild<QLineEdit*>("eb_meta_frame"); }

TEST(PlaybackMetaInfoTest, Form)
{
    PlaybackMetaInfo w;
    EXPECT_EQ(w.objectName(), "PlaybackMetaInfo");
    EXPECT_EQ(w.windowTitle(), "Meta Info");
    EXPECT_EQ(w.size(), QSize(314, 252));
    QTextEdit* view = fileView(w);
    QLineEdit* line = frameLine(w);
    ASSERT_TRUE(view && line);
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(view->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(line->text().isEmpty());
    auto* layout = qobject_cast<QVBoxLayout*>(w.layout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->objectName(), "verticalLayout");
    EXPECT_EQ(layout->indexOf(view), 0);
    EXPECT_EQ(layout->indexOf(line), 1);
    // The tab order runs from the view to the line.
    QWidget* next = view->nextInFocusChain();
    for (int i = 0; i < 10 && next != line && next != view; ++i)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, line);
}

TEST(PlaybackMetaInfoTest, ShowsTheFileAndTheFrameLine)
{
    QTemporaryDir dir;
    PlaybackMetaInfo w;
    w.setMetadataFile(dataPath("golden_metadata.txt"));
    EXPECT_EQ(fileView(w)->toPlainText().toUtf8(), readAll(dataPath("golden_metadata.txt")));
    // A file without groups leaves the view empty; a missing file too.
    writeAll(dir.filePath("none.txt"), "just text\n");
    w.setMetadataFile(dir.filePath("none.txt"));
    EXPECT_TRUE(fileView(w)->toPlainText().isEmpty());
    w.setMetadataFile(dir.filePath("missing.txt"));
    EXPECT_TRUE(fileView(w)->toPlainText().isEmpty());

    w.showFrameMetadata(0);
    EXPECT_EQ(frameLine(w)->text(), "No per frame metadata");
    ASSERT_TRUE(runOracle({"make-xml", dir.filePath("doc.xml"), "8"}));
    w.setXmlMetadataFile(dir.filePath("doc.xml"));
    w.showFrameMetadata(3);
    EXPECT_EQ(frameLine(w)->text(), "Time:01:002:01:01:01.750042 Markers:101111 IRIG:1 Sync:Unknown Time:1PPS");
    EXPECT_EQ(frameLine(w)->cursorPosition(), 0);
}

class FakeCameraWindow : public QWidget, public METADATA::CameraGeneration {
public:
    bool vardo = false;
    bool is_vardo() const override { return vardo; }
};

TEST(PlaybackMetaInfoTest, CameraWindowParentTellsTheGeneration)
{
    FakeCameraWindow camera;
    auto* w = new PlaybackMetaInfo(&camera);
    EXPECT_FALSE(w->isVardo());
    EXPECT_EQ(w->getPfmdLength(), 64u);
    camera.vardo = true;
    EXPECT_TRUE(w->isVardo());
    // Once a text is loaded, its model decides.
    camera.vardo = false;
    QTemporaryDir dir;
    writeAll(dir.filePath("m.txt"), "[Camera]\nmodel=Pyrel WD1\n");
    w->setMetadataFile(dir.filePath("m.txt"));
    EXPECT_TRUE(w->isVardo());
}

// The model's own operations go through the widget's virtual operations.
class LongRecordLike : public PlaybackMetaInfo {
public:
    uint32_t getFrameCount() override { return 3; }
    uint32_t getStartFrame() override { return 77; }
};

TEST(PlaybackMetaInfoTest, OverridesReachTheModel)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("m.txt"), "[Image]\nframe_count=1000\n[Camera]\nmodel=X\n[Normalization]\nraw=1\n");
    ASSERT_TRUE(runOracle({"make-pm", dir.filePath("r.pm"), "64", "<", "10"}));
    LongRecordLike w;
    w.setMetadataFile(dir.filePath("m.txt"));
    w.setRawMetadataFile(dir.filePath("r.pm"), 64);
    w.recoverPmMetadata();
    ASSERT_TRUE(w.getPmMetadata());
    EXPECT_EQ(w.getPmMetadata()->frame_count, 3u);
    EXPECT_EQ(w.getPmMetadata()->start_frame, 77u);
    std::unique_ptr<uint8_t[]> events(w.getRawEventFlags(0, false));
    EXPECT_TRUE(events);
}

// The dock shows a widget that stays its owner's.
TEST(BorrowedDockContentTest, DockNeverOwnsTheWidget)
{
    QMainWindow main;
    auto* dock = new QDockWidget(&main);
    main.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();

    auto* ownerA = new QWidget;
    auto* ownerB = new QWidget;
    QPointer<PlaybackMetaInfo> a = new PlaybackMetaInfo(ownerA);
    QPointer<PlaybackMetaInfo> b = new PlaybackMetaInfo(ownerB);

    METADATA::showBorrowedInDock(dock, a);
    EXPECT_EQ(dock->widget(), a);
    EXPECT_TRUE(dock->isHidden());  // the dock's visibility is left alone

    // Replacing: the earlier widget goes back to its owner, not deleted.
    METADATA::showBorrowedInDock(dock, b);
    EXPECT_EQ(dock->widget(), b);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parentWidget(), ownerA);

    // A shown widget deleted by its owner leaves the dock empty.
    delete b;
    EXPECT_EQ(dock->widget(), nullptr);

    // Deleting the dock deletes no widget it shows or showed.
    METADATA::showBorrowedInDock(dock, a);
    delete dock;
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parentWidget(), ownerA);

    // An owner that goes while its widget is shown takes the widget with it.
    auto* dock2 = new QDockWidget(&main);
    METADATA::showBorrowedInDock(dock2, a);
    delete ownerA;
    EXPECT_FALSE(a);
    EXPECT_EQ(dock2->widget(), nullptr);
    delete ownerB;
}

}  // namespace
