// The folder chooser against the newer emulated camera: its own file-access exchange (path, action
// 3 bracketed by the hub, status polls, pieces of at most 512 bytes) into the private folder's
// stacks listing, one fetch for several runs, an empty listing fetched again, double-click, the
// camera's error box, a run without a medium; and the colour PRNU's stack choice through the
// device and folder choosers.
#include "CamExplore.h"
#include "CameraAsker.h"
#include "CameraFolderChooser.h"
#include "CameraWindowFixture.h"
#include "ClientMath.h"
#include "ExplorerTables.h"
#include "SelectDevice.h"
#include "SelectFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSettings>
#include <QJsonDocument>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace camera_window_test;
namespace ZCP = KX_COMM::ZCP;

namespace {

// Pictures to look at go to $SELVANE_SHOT_DIR or <build>/explorer-shot.
void save_picture(QWidget& widget, const char* name)
{
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + QLatin1Char('/') + QLatin1StringView(name)));
}

class ErrorAsker : public CAM_EXPLORE::ExplorerAsker {
public:
    void showError(QWidget*, const QString&, const QString& text, const QString& informative) override
    {
        errors << text + QLatin1Char('|') + informative;
    }
    bool confirmDelete(QWidget*, const QString&, int) override { return false; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    void showWarning(QWidget*, const QString& text) override { errors << text; }
    QStringList errors;
};

const char* const ssd_media = R"({"sdcard": [{"name": "mmcblk1p1", "label": "", "mountdir": "/media/sd0", "devsize": 6.4e10}],
    "nvme": [{"name": "nvme0n1p1", "label": "", "mountdir": "/media/ssd", "devsize": 1e12, "avail": 1e9}], "usb": []})";

// Folders listed in the order they were made; a still beside them is no folder.
const char* const ssd_stacks = R"({"stacks": [{"name": "red_2"}, {"name": "blue_0"}, {"name": "green_1"}],
    "stills": [{"name": "0000015.jpg"}]})";

class SelectFolderTest : public CameraWindowTest {
protected:
    void start(const char* files = ssd_stacks)
    {
        ASSERT_TRUE(media_root.isValid() && own_temp.isValid());
        // The listing's file name is fixed: another test program running beside this one keeps
        // its listings in its own temporary folder.
        saved_tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", own_temp.path().toUtf8());
        const QString json = QStringLiteral(R"({"time_scale": 1.0, "cameras": [{"address": "10.77.0.11",
            "generation": "newer", "fa_busy_reads": 2, "media_root": "%1", "media": %2, "media_files": {"/media/ssd": %3}}]})")
                                 .arg(media_root.path(), QLatin1StringView(ssd_media), QLatin1StringView(files));
        QJsonParseError error;
        const QJsonDocument config = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_FALSE(config.isNull()) << error.errorString().toStdString();
        start_emulator(config.object());
        connect_hub(false, 0.25);
        window->set_camera_info(record.get());
        CamExplore::setAsker(&asker);
    }

    void TearDown() override
    {
        CamExplore::setAsker(nullptr);
        if (saved_tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_tmpdir);
        CameraWindowTest::TearDown();
    }

    static QJsonObject ssd()
    {
        return QJsonDocument::fromJson(ssd_media).object().value("nvme").toArray().at(0).toObject();
    }

    // Runs the chooser; `inside` works on it while it is open and returns the result to end it
    // with (a failed wait inside ends it rejected).
    static int run(SelectFolder& chooser, const std::function<int()>& inside)
    {
        QTimer::singleShot(0, &chooser, [&] {
            const int result = inside();
            if (chooser.isVisible())
                chooser.done(result);
        });
        return chooser.exec();
    }

    // The listing has arrived (the rows are built), or the camera's answer ended it.
    static bool listed(SelectFolder& chooser, int rows)
    {
        return QTest::qWaitFor([&] { return chooser.tree()->topLevelItemCount() == rows && !chooser.listingRunning(); }, 20000);
    }

    QStringList rows(const SelectFolder& chooser) const
    {
        QStringList names;
        for (int i = 0; i < chooser.tree()->topLevelItemCount(); ++i)
            names << chooser.tree()->topLevelItem(i)->text(0);
        return names;
    }

    // The file-access commands since mark (and lock writes of their own) as "CMD address[=value]",
    // a bracketed write with its addresses joined by '+'.
    QStringList exchange(qint64 mark) const
    {
        QStringList steps;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
            if (entry.value("seq").toInteger() <= mark)
                continue;
            const QList<uint32_t> addresses = selvane_test::log_addresses(entry);
            const bool lock_alone = addresses == QList<uint32_t> { ZCP::GIGE_REG_TERVIK_CCP };
            if (!addresses.contains(ZCP::GIGE_REG_FA_PATH) && !addresses.contains(ZCP::GIGE_REG_FA_ACTION)
                && !addresses.contains(ZCP::GIGE_REG_FA_STATUS) && !lock_alone)
                continue;
            QStringList parts;
            for (qsizetype i = 0; i < addresses.size(); ++i) {
                QString part = QString::number(addresses.at(i), 16);
                if (entry.value("cmd").toString() == QLatin1StringView("WRITEREG"))
                    part += QLatin1Char('=') + QString::number(selvane_test::log_values(entry).value(i), 16);
                parts << part;
            }
            steps << entry.value("cmd").toString() + QLatin1Char(' ') + parts.join(QLatin1Char('+'));
        }
        return steps;
    }

    QTemporaryDir media_root;
    QTemporaryDir own_temp;
    QByteArray saved_tmpdir;
    ErrorAsker asker;
};

} // namespace

TEST_F(SelectFolderTest, ListsTheStacksOnceAndReturnsCameraPaths)
{
    start();
    SelectFolder chooser(window.get());
    // No medium yet: nothing is shown or asked.
    const qint64 before = emulator.last_seq();
    EXPECT_EQ(chooser.exec(), int(QDialog::Rejected));
    EXPECT_FALSE(chooser.isVisible());

    chooser.setJsonInfo(ssd(), {});
    QString first_path;
    ASSERT_EQ(run(chooser,
                  [&] {
                      if (!listed(chooser, 3))
                          return int(QDialog::Rejected);
                      first_path = chooser.folderSelected();
                      save_picture(chooser, "folder-chooser.png");
                      return int(QDialog::Accepted);
                  }),
        int(QDialog::Accepted));
    EXPECT_EQ(rows(chooser), (QStringList { "blue_0", "green_1", "red_2" })) << "sorted by name; the still is no folder";
    // The first folder of the document is selected, wherever it sorts.
    ASSERT_FALSE(chooser.entries().isEmpty());
    EXPECT_EQ(first_path, QStringLiteral("/media/ssd/DCIM/100tervk/") + chooser.entries().first().name);
    EXPECT_EQ(chooser.entries().first().item->text(2), ClientMath::kx_time_to_local(chooser.entries().first().time_stamp));

    // Its own exchange: the path, the action bracketed by the hub with the lock, busy polls, the
    // pieces; no lock of its own.
    const QStringList steps = exchange(before);
    ASSERT_GE(steps.size(), 5) << steps.join('\n').toStdString();
    EXPECT_EQ(steps.at(0), QStringLiteral("WRITEMEM c590"));
    EXPECT_EQ(steps.at(1), QStringLiteral("WRITEREG c58c=2+c790=3+c58c=0"));
    EXPECT_EQ(steps.count(QStringLiteral("READREG c794")), 3) << "two busy answers and the done answer";
    EXPECT_FALSE(steps.contains(QStringLiteral("WRITEREG c58c=2"))) << "no lock of its own";
    EXPECT_EQ(steps.last(), QStringLiteral("READMEM c590"));

    // The listing went to the private folder, for this user only.
    const QFileInfo listing(chooser.listingFileName());
    EXPECT_EQ(listing.absolutePath(), CAM_EXPLORE::privateFolder());
    EXPECT_EQ(listing.fileName(), QStringLiteral("camera_stacks.xml"));
    EXPECT_EQ(listing.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    // Two more runs show the same rows without asking the camera; a double-click accepts its row.
    const qint64 mark = emulator.last_seq();
    EXPECT_EQ(run(chooser, [] { return int(QDialog::Rejected); }), int(QDialog::Rejected));
    ASSERT_EQ(run(chooser,
                  [&] {
                      QTreeWidgetItem* green = chooser.tree()->topLevelItem(1);
                      const QRect rect = chooser.tree()->visualItemRect(green);
                      QTest::mouseClick(chooser.tree()->viewport(), Qt::LeftButton, {}, rect.center());
                      QTest::mouseDClick(chooser.tree()->viewport(), Qt::LeftButton, {}, rect.center());
                      // a double-click that did nothing leaves the chooser open: the answer below says so
                      static_cast<void>(QTest::qWaitFor([&] { return !chooser.isVisible(); }, 5000));
                      return int(QDialog::Rejected); // only when the double-click did nothing
                  }),
        int(QDialog::Accepted));
    EXPECT_EQ(chooser.folderSelected(), QStringLiteral("/media/ssd/DCIM/100tervk/green_1"));
    EXPECT_TRUE(exchange(mark).isEmpty()) << exchange(mark).join('\n').toStdString();
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
}

TEST_F(SelectFolderTest, EmptyListingSelectsNothingAndIsFetchedAgain)
{
    start(R"({"stills": [{"name": "0000015.jpg"}]})");
    SelectFolder chooser(window.get());
    chooser.setJsonInfo(ssd(), {});
    const qint64 mark = emulator.last_seq();
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool done = false;
        EXPECT_EQ(run(chooser,
                      [&] {
                          done = QTest::qWaitFor(
                              [&] {
                                  return exchange(mark).count(QStringLiteral("WRITEMEM c590")) == attempt + 1
                                      && !chooser.listingRunning();
                              },
                              20000);
                          return int(QDialog::Accepted);
                      }),
            int(QDialog::Accepted));
        EXPECT_TRUE(done) << attempt;
        EXPECT_TRUE(chooser.tree()->selectedItems().isEmpty());
        EXPECT_EQ(chooser.folderSelected(), QString());
    }
}

// A listing announced one byte longer than 8 MiB is not read at all: the operator is told and the
// tree stays empty.
TEST_F(SelectFolderTest, AListingOverTheCapIsNotRead)
{
    start();
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "READREG" }, { "address", "0xC794" },
                                     { "action", "stale" }, { "value", "0x00800001" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    SelectFolder chooser(window.get());
    chooser.setJsonInfo(ssd(), {});
    const qint64 mark = emulator.last_seq();
    bool told = false;
    run(chooser, [&] {
        told = QTest::qWaitFor([&] { return !asker.errors.isEmpty() && !chooser.listingRunning(); }, 20000);
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(told);
    EXPECT_EQ(asker.errors,
        QStringList { "The camera's folder listing is 8388609 bytes long; listings longer than 8388608 bytes are not read." });
    EXPECT_EQ(chooser.tree()->topLevelItemCount(), 0);
    EXPECT_EQ(exchange(mark).count(QStringLiteral("READMEM c590")), 0) << exchange(mark).join('\n').toStdString();
}

TEST_F(SelectFolderTest, CameraErrorShowsTheBoxAndLeavesNoRows)
{
    start();
    ASSERT_TRUE(emulator.control({ { "op", "fa_fault" }, { "camera", "10.77.0.11" }, { "action", 3 }, { "errno", 2 } })
                    .value("ok")
                    .toBool());
    SelectFolder chooser(window.get());
    chooser.setJsonInfo(ssd(), {});
    bool shown = false;
    EXPECT_EQ(run(chooser,
                  [&] {
                      shown = QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 20000);
                      // the chooser stays open for the operator
                      shown = shown && chooser.isVisible();
                      return int(QDialog::Accepted);
                  }),
        int(QDialog::Accepted));
    EXPECT_TRUE(shown);
    EXPECT_EQ(asker.errors, QStringList { "An error has occurred.|The camera has reported an error:\n2 (No such file or directory)" });
    EXPECT_EQ(chooser.tree()->topLevelItemCount(), 0);
    EXPECT_EQ(chooser.folderSelected(), QString());
}

namespace {

// Answers the device chooser with the SSD and the folder chooser with one row per colour.
class StackAsker final : public CameraAsker {
public:
    StackAsker() { install(this); }
    ~StackAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons,
        QMessageBox::StandardButton fallback) override
    {
        return fallback;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString& text) override { notices << text; }
    int exec(QDialog& dialog) override
    {
        titles << dialog.windowTitle();
        if (auto* devices = qobject_cast<SelectDevice*>(&dialog)) {
            QTimer::singleShot(0, devices, [devices] {
                if (!QTest::qWaitFor([&] { return devices->devices()->isEnabled() && devices->devices()->count() > 1; }, 20000))
                    ADD_FAILURE() << "the device chooser did not list the camera's media within 20 s";
                int ssd = -1;
                for (int i = 0; i < devices->devices()->count(); ++i)
                    if (devices->devices()->itemData(i).toJsonObject().value("type").toInt() == 2)
                        ssd = i;
                devices->devices()->setCurrentIndex(ssd);
                save_picture(*devices, "device-chooser.png");
                devices->done(ssd >= 0 ? QDialog::Accepted : QDialog::Rejected);
            });
            return devices->exec();
        }
        auto* folders = qobject_cast<SelectFolder*>(&dialog);
        if (!folders || picks.isEmpty())
            return QDialog::Rejected;
        const QString pick = picks.takeFirst();
        QTimer::singleShot(0, folders, [folders, pick] {
            if (!QTest::qWaitFor([&] { return folders->tree()->topLevelItemCount() == 3; }, 20000))
                ADD_FAILURE() << "the folder chooser did not list the medium's three folders within 20 s";
            const QList<QTreeWidgetItem*> found = folders->tree()->findItems(pick, Qt::MatchExactly, 0);
            if (!found.isEmpty())
                folders->tree()->setCurrentItem(found.first());
            folders->done(found.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        });
        return folders->exec();
    }
    QStringList picks;
    QStringList titles;
    QStringList notices;
};

} // namespace

TEST_F(SelectFolderTest, ColourPrnuStacksArePickedOnTheCameraAndWritten)
{
    start();
    SelectFolder::installAsCameraChooser();
    QSettings().remove(QStringLiteral("PathInfo/device_selection"));
    StackAsker stack_asker;
    stack_asker.picks = QStringList { "red_2", "green_1", "blue_0" };
    const qint64 mark = emulator.last_seq();
    EXPECT_EQ(window->select_prnu_stacks(), QMessageBox::Yes);
    CameraFolderChooser::install({});
    EXPECT_EQ(stack_asker.titles,
        (QStringList { "Please select a device", "Select the RED stack to use for PRNU calibration",
            "Select the GREEN stack to use for PRNU calibration", "Select the BLUE stack to use for PRNU calibration" }));
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "WRITEMEM" && selvane_test::log_addresses(entry).value(0) == 0xC0D8;
        },
        20000, mark));
    QByteArray written;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
        if (entry.value("seq").toInteger() > mark && entry.value("cmd").toString() == QLatin1StringView("WRITEMEM")
            && selvane_test::log_addresses(entry).value(0) == 0xC0D8)
            written = QByteArray::fromHex(entry.value("data").toString().toLatin1());
    const QJsonObject stacks = QJsonDocument::fromJson(written).object();
    EXPECT_EQ(stacks.value("red").toString(), QStringLiteral("/media/ssd/DCIM/100tervk/red_2"));
    EXPECT_EQ(stacks.value("green").toString(), QStringLiteral("/media/ssd/DCIM/100tervk/green_1"));
    EXPECT_EQ(stacks.value("blue").toString(), QStringLiteral("/media/ssd/DCIM/100tervk/blue_0"));
    // one listing for the three choices
    EXPECT_EQ(exchange(mark).count(QStringLiteral("WRITEMEM c590")), 1);
}
