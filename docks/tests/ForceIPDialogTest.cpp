// The network configuration dialog: filled from a camera record (DHCP or static), without one, with
// DHCP refused, and its accept (static values read, DHCP leaves them empty, a bad MAC refused).

#include "ForceIPDialog.h"
#include "IPCtrl.h"
#include "MacCtrl.h"
#include "ZcpCodec.h"

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds the record of a camera with fixed addresses and MAC, so the tests differ only in the
// address configuration. They use 6 for a camera running DHCP and 5 for a static one.
KX_COMM::KX_CAMERA_INFO fip_record(uint32_t ip_config)
{
    KX_COMM::KX_CAMERA_INFO info {};
    info.ip_addr = KX_COMM::ZCP::key_from_host_order(QHostAddress(QStringLiteral("10.77.0.12")).toIPv4Address());
    info.subnet_mask = KX_COMM::ZCP::key_from_host_order(QHostAddress(QStringLiteral("255.255.255.0")).toIPv4Address());
    info.gateway = KX_COMM::ZCP::key_from_host_order(QHostAddress(QStringLiteral("10.77.0.1")).toIPv4Address());
    const uint8_t mac[6] = { 0x00, 0x1B, 0x2C, 0x0A, 0xFF, 0x01 };
    std::memcpy(info.mac, mac, 6);
    info.ip_config = ip_config;
    return info;
}

} // namespace

TEST(ForceIPDialog, FilledFromTheRecord)
{
    // One row holds the input, that is record, configuration and permission, and the three widget
    // states expected from it.
    struct Case {
        const char* what;
        bool has_record;
        uint32_t ip_config;
        bool allow;
        bool dhcp_enabled, dhcp_chosen, editors_enabled;
    };
    // In each row the editors are enabled exactly when DHCP is not chosen. The last row combines a
    // record that runs DHCP with DHCP refused, so the refusal has to win over the record.
    const Case cases[] = {
        { "a camera running DHCP", true, 6, true, true, true, false },
        { "a static camera", true, 5, true, true, false, true },
        { "no record", false, 0, true, false, false, true },
        { "DHCP not allowed", true, 6, false, false, false, true },
    };
    for (const Case& c : cases) {
        ForceIPDialog dialog;
        const KX_COMM::KX_CAMERA_INFO info = fip_record(c.ip_config);
        dialog.allow_dhcp(c.allow);
        dialog.set_camera_info(c.has_record ? &info : nullptr);
        // The refusal is given a second time after the record, so the state checked is the one
        // that follows a refusal applied last.
        if (!c.allow)
            dialog.allow_dhcp(false);
        EXPECT_EQ(dialog.rb_dhcp->isEnabled(), c.dhcp_enabled) << c.what;
        EXPECT_EQ(dialog.is_dhcp(), c.dhcp_chosen) << c.what;
        EXPECT_EQ(dialog.ip_addr->isEnabled(), c.editors_enabled) << c.what;
        EXPECT_EQ(dialog.lblGateway->isEnabled(), c.editors_enabled) << c.what;
        // Without a record there are no addresses to expect, so the editors' values are compared
        // in the other cases only.
        if (c.has_record) {
            EXPECT_EQ(dialog.ip_addr->get_address(), QHostAddress(QStringLiteral("10.77.0.12"))) << c.what;
            EXPECT_EQ(dialog.net_mask->get_address(), QHostAddress(QStringLiteral("255.255.255.0"))) << c.what;
            EXPECT_EQ(dialog.gateway->get_address(), QHostAddress(QStringLiteral("10.77.0.1"))) << c.what;
        }
    }
}

TEST(ForceIPDialog, AcceptReadsStaticValuesAndRefusesABadMac)
{
    const KX_COMM::KX_CAMERA_INFO info = fip_record(5);
    {
        ForceIPDialog dialog;
        dialog.set_camera_info(&info);
        // Only the address is changed; mask and gateway must come through from the record as they
        // were.
        dialog.ip_addr->set_address(QHostAddress(QStringLiteral("10.77.0.14")));
        // Calling accept directly needs no event loop. It copies the editors into the static
        // members and sets the result, so both can be checked right after.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.static_ip, QHostAddress(QStringLiteral("10.77.0.14")));
        EXPECT_EQ(dialog.static_mask, QHostAddress(QStringLiteral("255.255.255.0")));
        EXPECT_EQ(dialog.static_gateway, QHostAddress(QStringLiteral("10.77.0.1")));
        // get_mac_addr returns a pointer to six raw bytes without a terminator, so the length has
        // to be given.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(dialog.get_mac_addr()), 6), QByteArray::fromHex("001b2c0aff01"));
    }
    {
        ForceIPDialog dialog;
        const KX_COMM::KX_CAMERA_INFO dhcp = fip_record(6);
        dialog.set_camera_info(&dhcp);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.static_ip.isNull()) << "DHCP leaves the static values empty";
    }
    {
        // an octet that is no hexadecimal byte: "Invalid Entry", the dialog stays open
        ForceIPDialog dialog;
        dialog.set_camera_info(&info);
        // One byte of the MAC gets text that cannot be read as hexadecimal, while the other five
        // stay valid.
        dialog.mac_addr->findChildren<QLineEdit*>().first()->setText(QStringLiteral("zz"));
        QString seen;
        // The message box blocks inside accept, so its closer is queued beforehand and runs from
        // the box's own event loop. It notes the title and ends the box; without it the test would
        // hang there. If no box appears, seen stays empty and the comparison below fails.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    seen = box->windowTitle();
                    box->done(QMessageBox::Ok);
                }
        });
        dialog.accept();
        EXPECT_EQ(seen, QStringLiteral("Invalid Entry"));
        // The refusal must come before anything is stored: the dialog is not accepted and the
        // static address stays null.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.static_ip.isNull());
    }
}

// Shown, the dialog is at least its layout's size and each address editor at least its own size hint
// wide: no octet, MAC byte or address-type choice is clipped.
TEST(ForceIPDialog, OpensLargeEnoughForItsContents)
{
    ForceIPDialog dialog;
    const KX_COMM::KX_CAMERA_INFO info = fip_record(5);
    dialog.set_camera_info(&info);
    dialog.show();
    // The sizes count only once the window is shown and its layout has been applied, so the test
    // waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_GE(dialog.width(), dialog.sizeHint().width());
    EXPECT_GE(dialog.height(), dialog.sizeHint().height());
    // The list's type is written out because the pointers have different classes, from which none
    // could be deduced. The object name tells which widget was too narrow.
    for (const QWidget* editor : std::initializer_list<const QWidget*> {
             dialog.mac_addr, dialog.ip_addr, dialog.net_mask, dialog.gateway, dialog.rb_dhcp, dialog.rb_static })
        EXPECT_GE(editor->width(), editor->sizeHint().width()) << editor->objectName().toStdString();
}
