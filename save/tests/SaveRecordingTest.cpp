// The camera window's Save command through the save engine, without a camera window: the save
// dialog answered by the test, a stand-in for the window, the packed-stream library's check that
// decides the "DUZ Packed" item, a save to the PC, a camera medium (the camera asked to save) and a
// cancelled dialog.
#include "KxInternal.h"
#include "OwnProcess.h"
#include "SaveDialogFixture.h"
#include "SaveTestSupport.h"

#include <QAbstractButton>

using namespace save_dialog_test;

namespace {

// The camera window as the engine sees it, with the dialog's view of the window beside it.
class WindowStandIn : public save_test::FakeHost {
public:
    explicit WindowStandIn(SaveDialogHost* dialogHost) : dialog_host(dialogHost) {}
    SaveDialogHost* save_dialog_host() override { return dialog_host; }
    uint32_t get_clip_start() const override { return 10; }
    uint32_t get_clip_end() const override { return 14; }
    uint32_t get_ip_addr() const override { return CAM_IP; }

private:
    SaveDialogHost* dialog_host;
};

class SaveRecordingTest : public SaveDialogTest {
protected:
    void SetUp() override
    {
        SaveDialogTest::SetUp();
        save_test::EnsurePool();
    }
    void TearDown() override
    {
        SaveVideo::set_dialog_runner(nullptr);
        SaveDialogTest::TearDown();
    }

    QStringList ItemsOf(SaveDialog& d) const
    {
        QStringList items;
        for (int i = 0; i < d.form()->cb_save_type->count(); ++i)
            items << d.form()->cb_save_type->itemText(i);
        return items;
    }

    WindowStandIn window{&host};
    save_test::FakeShell shell;
    save_test::RecordingAsker asker;
};

}  // namespace

// Before anything loaded the library (in a process of its own): the program's check offers "DUZ
// Packed" only once the library loads from its folder.
TEST_F(SaveRecordingTest, DuzPackedIsOfferedWhenTheLibraryLoads)
{
    if (!selvane_test::runs_in_own_process())
        return;
    ASSERT_FALSE(KxInternal::isLoaded());
    SaveVideo::installPackedLibraryChecks();
    QTemporaryDir empty;
    KxInternal::setLibraryFolder(empty.path());
    {
        SaveDialog d(CAM_IP, nullptr, &host);
        d.init_controls(false);
        d.load_save_types(SaveDialog::DEST_PC);
        EXPECT_FALSE(ItemsOf(d).contains(QStringLiteral("DUZ Packed"))) << ItemsOf(d).join(u',').toStdString();
    }
    KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
    SaveDialog d(CAM_IP, nullptr, &host);
    d.init_controls(false);
    d.load_save_types(SaveDialog::DEST_PC);
    EXPECT_TRUE(ItemsOf(d).contains(QStringLiteral("DUZ Packed"))) << ItemsOf(d).join(u',').toStdString();
    EXPECT_TRUE(KxInternal::libraryPath().startsWith(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR)));
}

TEST_F(SaveRecordingTest, SaveToThePcConfiguresTheEngineAndTheChoicesComeBack)
{
    QTemporaryDir folder;
    chosen_folder = folder.filePath(QStringLiteral("new/run"));  // created by the save command
    // A recorded capture of 300 frames, trigger at frame 0.
    host.registers = {{0xC140, 300}, {0xC180, 0}};
    int runs = 0;
    SaveVideo::set_dialog_runner([&](SaveDialog& d) {
        ++runs;
        d.form()->pb_browse->click();
        d.form()->cb_save_type->setCurrentIndex(d.form()->cb_save_type->findData(int(KX_SAVER::JPG_STACK)));
        d.form()->chk_tag_name->setChecked(true);
        d.form()->eb_tag_label->setText(QStringLiteral("run7"));
        d.accept();
        return int(QDialog::Accepted);
    });
    SaveVideo engine(&window);
    ASSERT_TRUE(engine.save_recording());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(engine.isSetUpForSave());
    EXPECT_TRUE(QFileInfo(chosen_folder).isDir());
    EXPECT_TRUE(engine.getDestPath().startsWith(chosen_folder + QLatin1Char('/')));
    EXPECT_EQ(engine.getStreamType(), KX_SAVER::JPG_STACK);
    EXPECT_EQ(engine.getClipStart(), 10u);
    EXPECT_EQ(engine.getFrameCount(), 5u);
    EXPECT_TRUE(window.requests.contains(QStringLiteral("long:1")));
    EXPECT_TRUE(window.requests.contains(QStringLiteral("heartbeat:30000")));
    EXPECT_TRUE(asker.boxes.isEmpty()) << asker.boxes.join(u'|').toStdString();

    // The next dialog of the window restores from the engine's last configuration.
    host.engine = engine.engineChoicesProvider()();
    SaveDialog next(CAM_IP, nullptr, &host);
    next.init_controls(false);
    next.from_camera_saver = true;
    next.restore_settings(false);
    EXPECT_EQ(next.form()->cb_save_type->currentText(), QStringLiteral("JPG Stack"));
    EXPECT_EQ(next.form()->eb_tag_label->text(), QStringLiteral("run7"));
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(next.form()->txt_path->text())), chosen_folder);
    engine.cancel_save(QStringLiteral("test"));
    engine.close(QStringLiteral("test"));
}

TEST_F(SaveRecordingTest, ACameraMediumAsksTheCameraToSave)
{
    host.older = true;
    window.vardo = true;
    host.registers[0xC068] = 0x2;
    SaveVideo::set_dialog_runner([&](SaveDialog& d) {
        d.add_vardo_devices(0x2);
        d.select_device(SaveDialog::DEST_SSD, QString());
        EXPECT_EQ(d.get_dest_type(), SaveDialog::DEST_SSD);
        d.accept();
        return int(QDialog::Accepted);
    });
    SaveVideo engine(&window);
    EXPECT_TRUE(engine.save_recording());
    EXPECT_TRUE(asker.boxes.isEmpty()) << asker.boxes.join(u'|').toStdString();
    ASSERT_FALSE(window.writes.empty());
    EXPECT_EQ(window.writes.back().first, 0xC290u) << "the command word last";
    EXPECT_EQ(window.writes.back().second & 0xF00u, 0x200u) << "onto the SSD";
    EXPECT_FALSE(engine.isSetUpForSave()) << "nothing is set up for a save to the PC";
}

TEST_F(SaveRecordingTest, ACancelledDialogConfiguresNothing)
{
    SaveVideo::set_dialog_runner([](SaveDialog&) { return int(QDialog::Rejected); });
    SaveVideo engine(&window);
    EXPECT_FALSE(engine.save_recording());
    // Only the reads of the recording's registers, asked for while the dialog was open.
    for (const QString& request : std::as_const(window.requests))
        EXPECT_TRUE(request.startsWith(QLatin1StringView("read:"))) << request.toStdString();
    EXPECT_TRUE(asker.boxes.isEmpty());
    EXPECT_FALSE(engine.isSetUpForSave());

    // No window at all: nothing happens.
    SaveVideo orphan(nullptr);
    EXPECT_FALSE(orphan.save_recording());
}
