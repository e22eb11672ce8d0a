/*
 * Exercises the IPv4 and MAC address editors as a user would, with single key presses, and through
 * their set and get calls. The typing tests first call showAndFocus(), because typeKeys() and
 * pressKey() send to whichever widget has the focus at that moment; focusedField() then tells
 * where the editor moved it. The value tests need no visible window. The last test lays both
 * editors out in two font sizes and measures the fields.
 */
#include "IPCtrl.h"
#include "LogCapture.h"
#include "MacCtrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using selvane_test::LogCapture;

namespace {

// Types into whichever field has the focus, letting the queued auto-advance run after each key.
void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        // Asked again for each character, since the previous one may have moved the focus to the
        // next field.
        QWidget* target = QApplication::focusWidget();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

void pressKey(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
    QCoreApplication::processEvents();
}

template <typename Editor> void showAndFocus(Editor& editor, int field)
{
    editor.show();
    // Key focus needs an active window; without the wait focusWidget() could still be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.field(field)->setFocus();
    QCoreApplication::processEvents();
}

// Gives -1 when none of the fields has the focus, which differs from every valid index.
template <typename Editor> int focusedField(const Editor& editor)
{
    for (int i = 0; i < Editor::FIELD_COUNT; ++i) {
        if (editor.field(i)->hasFocus())
            return i;
    }
    return -1;
}

} // namespace

TEST(IPCtrl, CompleteOctetsMoveOn)
{
    IPCtrl ip;
    showAndFocus(ip, 0);
    // Three digits fill the octet, so the focus moves on without a separator.
    typeKeys(QStringLiteral("192"));
    EXPECT_EQ(ip.field(0)->text(), QStringLiteral("192"));
    EXPECT_EQ(focusedField(ip), 1);

    typeKeys(QStringLiteral("0")); // a zero is a whole octet
    EXPECT_EQ(ip.field(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(focusedField(ip), 2);

    // The 6 is dropped because 256 is above 255. The field keeps "25" and the focus, since two
    // digits do not complete an octet.
    typeKeys(QStringLiteral("256")); // 256 is refused
    EXPECT_EQ(ip.field(2)->text(), QStringLiteral("25"));
    EXPECT_EQ(focusedField(ip), 2);

    // The dot leaves field 2 and the 7 lands in field 3, which makes the address 192.0.25.7.
    typeKeys(QStringLiteral(".7"));
    EXPECT_EQ(focusedField(ip), 3);
    EXPECT_EQ(ip.field(3)->text(), QStringLiteral("7"));
    EXPECT_EQ(ip.get_address(), QHostAddress(QStringLiteral("192.0.25.7")));
}

TEST(IPCtrl, SeparatorsAndBackspaceMoveBetweenFields)
{
    IPCtrl ip;
    // Filled beforehand to show that entering a field by a separator selects its old text, so
    // typing would replace it.
    ip.field(1)->setText(QStringLiteral("55"));
    showAndFocus(ip, 0);
    typeKeys(QStringLiteral("10."));
    EXPECT_EQ(ip.field(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(focusedField(ip), 1);
    EXPECT_EQ(ip.field(1)->selectedText(), QStringLiteral("55"));

    // A comma works like a dot, and it moves on without replacing the selected "55".
    typeKeys(QStringLiteral(","));
    EXPECT_EQ(focusedField(ip), 2);
    typeKeys(QStringLiteral(","));
    EXPECT_EQ(focusedField(ip), 3);
    typeKeys(QStringLiteral(".")); // the last field goes nowhere
    EXPECT_EQ(focusedField(ip), 3);
    EXPECT_EQ(ip.field(3)->text(), QString());

    ip.field(2)->setText(QStringLiteral("4"));
    ip.field(2)->setFocus();
    // setText() leaves the cursor at the end, and Backspace only goes back a field from the start
    // of the text.
    ip.field(2)->setCursorPosition(0);
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(focusedField(ip), 1);
    // Position 2 is the end of "55": going back puts the cursor behind the last digit, and the
    // text was not deleted.
    EXPECT_EQ(ip.field(1)->cursorPosition(), 2);

    pressKey(Qt::Key_Right); // at the end: on to the next field, all selected
    EXPECT_EQ(focusedField(ip), 2);
    EXPECT_EQ(ip.field(2)->selectedText(), QStringLiteral("4"));
    // Also clears the selection made on entry, so that Left starts from the very beginning of the
    // field.
    ip.field(2)->setCursorPosition(0);
    pressKey(Qt::Key_Left);
    EXPECT_EQ(focusedField(ip), 1);
}

TEST(IPCtrl, AddressRoundTrip)
{
    IPCtrl ip;
    ip.set_address(QHostAddress(QStringLiteral("192.168.1.20")));
    const std::array<const char*, 4> shown = { "192", "168", "1", "20" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ip.field(i)->text(), QString::fromLatin1(shown[static_cast<size_t>(i)]));
    EXPECT_EQ(ip.get_address(), QHostAddress(QStringLiteral("192.168.1.20")));
    // An empty octet reads as 0 here, unlike in MacCtrl, where it makes the whole address invalid.
    ip.field(2)->clear();
    EXPECT_EQ(ip.get_address(), QHostAddress(QStringLiteral("192.168.0.20")));

    // An IPv6 address overwrites the earlier octets with zeros instead of leaving them in place.
    ip.set_address(QHostAddress(QStringLiteral("::1"))); // no IPv4 value
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ip.field(i)->text(), QStringLiteral("0"));
    EXPECT_EQ(ip.maximumWidth(), std::max(120, ip.sizeHint().width())) << "120 unless the octets need more";
}

TEST(MacCtrl, SetShowsLowercaseAndGetParses)
{
    MacCtrl mac;
    // Covers a leading zero, which must be shown as two digits, and hex letters, which must come
    // out in lower case.
    const uint8_t bytes[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    mac.set_mac(bytes);
    const std::array<const char*, 6> shown = { "00", "1a", "2b", "3c", "4d", "5e" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mac.field(i)->text(), QString::fromLatin1(shown[static_cast<size_t>(i)]));
    const uint8_t* parsed = mac.get_mac();
    ASSERT_NE(parsed, nullptr);
    // Copied into vectors so that the six bytes are compared, not the two pointers.
    EXPECT_EQ(std::vector<uint8_t>(parsed, parsed + 6), std::vector<uint8_t>(bytes, bytes + 6));

    mac.field(5)->setText(QStringLiteral("F")); // one digit is that value
    parsed = mac.get_mac();
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed[5], 0x0F);
    EXPECT_EQ(mac.maximumWidth(), std::max(180, mac.sizeHint().width())) << "180 unless the octets need more";
}

TEST(MacCtrl, EmptyFieldGivesNoValue)
{
    // Created before the first get_mac(), so that the error it logs is recorded.
    LogCapture log;
    MacCtrl mac;
    EXPECT_EQ(mac.get_mac(), nullptr); // a new editor holds no address
    // Octets are numbered from 0 in the message, so this is the first field.
    EXPECT_EQ(log.count(KX_LOG::Level::Error, QStringLiteral("Invalid MAC address octet # 0")), 1);

    const uint8_t bytes[6] = { 1, 2, 3, 4, 5, 6 };
    mac.set_mac(bytes);
    // With all other octets valid, the message must name exactly the cleared one.
    mac.field(3)->clear();
    EXPECT_EQ(mac.get_mac(), nullptr);
    EXPECT_EQ(log.count(KX_LOG::Level::Error, QStringLiteral("Invalid MAC address octet # 3")), 1);
}

TEST(MacCtrl, TypingAndSeparators)
{
    MacCtrl mac;
    showAndFocus(mac, 0);
    // Two digits complete a MAC octet. Typed capitals stay as they are, while set_mac() shows
    // lower case.
    typeKeys(QStringLiteral("1A"));
    EXPECT_EQ(mac.field(0)->text(), QStringLiteral("1A"));
    EXPECT_EQ(focusedField(mac), 1);

    typeKeys(QStringLiteral(":")); // empty field: filled with 00, then on
    EXPECT_EQ(mac.field(1)->text(), QStringLiteral("00"));
    EXPECT_EQ(focusedField(mac), 2);

    typeKeys(QStringLiteral("g7-")); // g is refused; "7" stays a single digit
    EXPECT_EQ(mac.field(2)->text(), QStringLiteral("7"));
    EXPECT_EQ(focusedField(mac), 3);
    // The dot fills the empty field 3 with "00" and moves on; "ff" then completes field 4, and the
    // focus ends in field 5.
    typeKeys(QStringLiteral(".ff"));
    EXPECT_EQ(mac.field(3)->text(), QStringLiteral("00"));
    EXPECT_EQ(mac.field(4)->text(), QStringLiteral("ff"));
    EXPECT_EQ(focusedField(mac), 5);
    typeKeys(QStringLiteral("0"));
    pressKey(Qt::Key_hyphen); // soft hyphen: the last field goes nowhere
    EXPECT_EQ(focusedField(mac), 5);

    const uint8_t* parsed = mac.get_mac();
    ASSERT_NE(parsed, nullptr);
    // Field by field: "1A", the filled in "00", the single "7", the second filled in "00", "ff",
    // and the single "0".
    const std::vector<uint8_t> expected = { 0x1A, 0x00, 0x07, 0x00, 0xFF, 0x00 };
    EXPECT_EQ(std::vector<uint8_t>(parsed, parsed + 6), expected);
}

// Laid out at its size hint, an editor shows every field's widest octet whole, in the usual font and
// in a larger one: the usual maxima (120 and 180 pixels) give way when the font needs more.
TEST(AddressFields, WideEnoughForTheWholeAddress)
{
    const uint8_t widest_mac[6] = { 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD };
    // Zero stands for the default font, which is left untouched below.
    for (const int point_size : { 0, 20 }) {
        QWidget holder;
        auto* row = new QHBoxLayout(&holder);
        auto* ip = new IPCtrl;
        auto* mac = new MacCtrl;
        ip->set_address(QHostAddress(QStringLiteral("255.255.255.255")));
        mac->set_mac(widest_mac);
        row->addWidget(ip);
        row->addWidget(mac);
        // Takes up the spare width, so the editors are not stretched and their own size hints are
        // tested.
        row->addStretch();
        if (point_size > 0) {
            QFont font = holder.font();
            font.setPointSize(point_size);
            // Set on the holder after the editors were added; they inherit it, so they must adapt
            // to a font change.
            holder.setFont(font);
        }
        holder.show();
        // The widths are only meaningful once the window is shown and its layout has run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
        // The list's type is spelt out because the two pointers differ in type and share only the
        // base class.
        for (AddressFields* editor : std::initializer_list<AddressFields*> { ip, mac }) {
            const int count = editor == ip ? IPCtrl::FIELD_COUNT : MacCtrl::FIELD_COUNT;
            EXPECT_GE(editor->width(), editor->sizeHint().width()) << point_size;
            for (int i = 0; i < count; ++i) {
                const QLineEdit* edit = editor->field(i);
                const int text = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
                // Asks for 4 pixels more than the bare text, so that an octet that just touches
                // the field's edges fails.
                EXPECT_GE(edit->width(), text + 4) << "point size " << point_size << ", field " << i << " of "
                                                   << count << ": " << edit->text().toStdString();
            }
        }
    }
}
