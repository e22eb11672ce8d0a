// The device chooser fed with media lists as the camera window announces them: only mounted
// devices, the remembered caption preselected, one device accepting itself, "Path..." giving -1.
#include "CameraMDI.h"
#include "SelectDevice.h"

#include <QComboBox>
#include <QJsonArray>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Turns a literal into the document type that media_info_ready carries. QJsonDocument::fromJson
// gives a null document on a syntax error and the error is not checked here, so a typo in a
// literal shows up as a chooser without devices, not as a parse failure.
QJsonDocument media(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json));
}

// Four devices, three of them mounted: mmcblk2p1 has an empty mountdir and must not appear. The
// tests rely on the resulting order of sdcard, nvme, usb as indexes 0, 1 and 2, which puts
// "Path..." at index 3 when it is offered.
const char* const two_mounted = R"({
    "sdcard": [{"name": "mmcblk1p1", "label": "", "mountdir": "/media/sd0", "devsize": 63900000000},
               {"name": "mmcblk2p1", "label": "OLD", "mountdir": "", "devsize": 8000000000}],
    "nvme": [{"name": "nvme0n1p1", "label": "", "mountdir": "/media/nvme0", "devsize": 2000000000000, "internal": true}],
    "usb": [{"name": "sda1", "label": "STICK", "mountdir": "/media/usb0", "devsize": 32000000000}]})";

class SelectDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The remembered caption lives in persistent settings, so one left by an earlier run would
        // change which entry is preselected.
        QSettings().remove(QStringLiteral("PathInfo/device_selection"));
        window = std::make_unique<CameraMDI>();
    }
    void TearDown() override { QSettings().remove(QStringLiteral("PathInfo/device_selection")); }

    // Runs the chooser with the document announced; `choose` picks an entry while it is open
    // (nothing: cancel). Returns exec's result.
    int run(SelectDevice& chooser, const char* document, const std::function<void()>& choose = {})
    {
        // The chooser must already be built on this window: a signal reaches only the connections
        // that exist when it is emitted.
        emit window->media_info_ready(media(document));
        // exec blocks, so the choice is queued beforehand and runs inside the dialog's own event
        // loop.
        QTimer::singleShot(200, &chooser, [&] {
            // An empty lambda still counts as a choice: passing [] {} accepts whatever was
            // preselected, while leaving the argument out rejects.
            if (choose) {
                choose();
                chooser.accept();
            } else {
                chooser.reject();
            }
        });
        return chooser.exec();
    }

    QStringList entries(const SelectDevice& chooser) const
    {
        QStringList texts;
        for (int i = 0; i < chooser.devices()->count(); ++i)
            texts << chooser.devices()->itemText(i);
        return texts;
    }

    // Made anew for each test and destroyed with the fixture, after the choosers local to the test
    // body are gone.
    std::unique_ptr<CameraMDI> window;
};

} // namespace

TEST_F(SelectDeviceTest, OneMountedDeviceAcceptsItself)
{
    SelectDevice chooser(window.get());
    EXPECT_EQ(chooser.statusText(), QStringLiteral("Asking system for available devices..."));
    // Only the card has a mount point, so it is the single candidate. Its size of 63900000000
    // bytes is 63.9 decimal GB, shown rounded as 64GB, and with an empty label the caption is
    // "SDcard 64GB".
    emit window->media_info_ready(media(R"({"sdcard": [{"name": "m", "label": "", "mountdir": "/media/sd0", "devsize": 63900000000}],
        "usb": [{"name": "u", "mountdir": ""}]})"));
    // Without this fallback a chooser that stays open would block exec forever; with it the
    // assertion below fails instead.
    QTimer::singleShot(3000, &chooser, &QDialog::reject); // only when it failed to accept
    ASSERT_EQ(chooser.exec(), int(QDialog::Accepted));
    QJsonObject device;
    QJsonArray others;
    EXPECT_EQ(chooser.getSelectedDevice(device, others), 1);
    EXPECT_EQ(device.value("tag").toString(), QStringLiteral("SDcard 64GB"));
    EXPECT_TRUE(others.isEmpty());
}

// Unmounted devices are never listed; the chooser's SSD caption has no [Internal]; the stored
// caption is preselected; the others are the rest of the list.
TEST_F(SelectDeviceTest, MountedDevicesAndTheRememberedCaption)
{
    // Has to be stored before the list is announced, as the preselection depends on it.
    QSettings().setValue(QStringLiteral("PathInfo/device_selection"), QStringLiteral("STICK [32GB]"));
    SelectDevice chooser(window.get());
    ASSERT_EQ(run(chooser, two_mounted, [] {}), int(QDialog::Accepted));
    EXPECT_EQ(entries(chooser), (QStringList { "SDcard 64GB", "SSD 2000GB", "STICK [32GB]" }));
    EXPECT_EQ(chooser.devices()->currentText(), QStringLiteral("STICK [32GB]"));
    QJsonObject device;
    QJsonArray others;
    // The result tells the kind of device: 4 for this usb entry, where the sdcard entries of the
    // other tests give 1.
    EXPECT_EQ(chooser.getSelectedDevice(device, others), 4);
    ASSERT_EQ(others.size(), 2);
    EXPECT_EQ(others.at(0).toObject().value("name").toString(), QStringLiteral("mmcblk1p1"));
    EXPECT_EQ(others.at(1).toObject().value("name").toString(), QStringLiteral("nvme0n1p1"));
}

// The caption is what is remembered: a card labelled anew is not chosen again.
TEST_F(SelectDeviceTest, ARelabelledCardIsNotPreselected)
{
    // Both documents agree in name, mount point and size; only the usb label changes, so its
    // caption goes from "A [2GB]" to "B [2GB]" and the stored one no longer matches.
    const char* before = R"({"sdcard": [{"name": "m", "label": "", "mountdir": "/media/sd0", "devsize": 1e9}],
        "usb": [{"name": "u", "label": "A", "mountdir": "/media/usb0", "devsize": 2e9}]})";
    const char* after = R"({"sdcard": [{"name": "m", "label": "", "mountdir": "/media/sd0", "devsize": 1e9}],
        "usb": [{"name": "u", "label": "B", "mountdir": "/media/usb0", "devsize": 2e9}]})";
    {
        SelectDevice chooser(window.get());
        ASSERT_EQ(run(chooser, before, [&] { chooser.devices()->setCurrentIndex(1); }), int(QDialog::Accepted));
        QJsonObject device;
        QJsonArray others;
        EXPECT_EQ(chooser.getSelectedDevice(device, others), 4);
        EXPECT_EQ(QSettings().value(QStringLiteral("PathInfo/device_selection")).toString(), QStringLiteral("A [2GB]"));
    }
    SelectDevice chooser(window.get());
    ASSERT_EQ(run(chooser, after, [] {}), int(QDialog::Accepted));
    // With no matching caption the first entry stays current.
    EXPECT_EQ(chooser.devices()->currentText(), QStringLiteral("SDcard 1GB"));
}

// The others are told apart from the chosen device by name. Choosing the first "same" therefore
// drops the second one too, although its label and mount point differ, and only "u" remains.
TEST_F(SelectDeviceTest, DevicesOfOneNameAreBothLeftOutOfTheOthers)
{
    SelectDevice chooser(window.get());
    ASSERT_EQ(run(chooser, R"({"sdcard": [{"name": "same", "label": "X", "mountdir": "/a", "devsize": 1e9},
        {"name": "same", "label": "Y", "mountdir": "/b", "devsize": 1e9}], "usb": [{"name": "u", "mountdir": "/c", "devsize": 1e9}]})",
                  [] {}),
        int(QDialog::Accepted));
    QJsonObject device;
    QJsonArray others;
    EXPECT_EQ(chooser.getSelectedDevice(device, others), 1);
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others.at(0).toObject().value("name").toString(), QStringLiteral("u"));
}

// "Path..." stands for a folder on this computer: -1, no device, nothing stored. Alone it is
// taken at once.
TEST_F(SelectDeviceTest, PathGivesMinusOneAndStoresNothing)
{
    {
        SelectDevice chooser(window.get());
        chooser.setOfferPath(true);
        ASSERT_EQ(run(chooser, two_mounted, [&] { chooser.devices()->setCurrentIndex(3); }), int(QDialog::Accepted));
        EXPECT_EQ(entries(chooser).last(), QStringLiteral("Path..."));
        QJsonObject device;
        QJsonArray others;
        EXPECT_EQ(chooser.getSelectedDevice(device, others), -1);
        EXPECT_TRUE(device.isEmpty());
        // No device was chosen, so none is taken out and all three mounted ones count as others.
        EXPECT_EQ(others.size(), 3);
        EXPECT_FALSE(QSettings().contains(QStringLiteral("PathInfo/device_selection")));
    }
    SelectDevice chooser(window.get());
    chooser.setOfferPath(true);
    emit window->media_info_ready(media(R"({"sdcard": [{"name": "m", "mountdir": ""}]})"));
    QTimer::singleShot(3000, &chooser, &QDialog::reject);
    ASSERT_EQ(chooser.exec(), int(QDialog::Accepted));
    QJsonObject device;
    QJsonArray others;
    EXPECT_EQ(chooser.getSelectedDevice(device, others), -1);
}

TEST_F(SelectDeviceTest, NoMountedDeviceKeepsOkDisabled)
{
    SelectDevice chooser(window.get());
    // The usb value is an object instead of an array and must simply contribute no entries. No
    // choice is passed, so run rejects the dialog.
    EXPECT_EQ(run(chooser, R"({"sdcard": [{"name": "m", "mountdir": ""}], "usb": {"name": "not an array"}})"), int(QDialog::Rejected));
    EXPECT_EQ(chooser.statusText(), QStringLiteral("No device is available for use.\nMake sure all connected devices are formatted."));
    EXPECT_FALSE(chooser.devices()->isEnabled());
    // A chooser without a window never receives a list, yet asking it for the selection must work
    // and gives -1, the same value as "Path...".
    SelectDevice orphan(nullptr);
    QJsonObject device;
    QJsonArray others;
    EXPECT_EQ(orphan.getSelectedDevice(device, others), -1);
}
