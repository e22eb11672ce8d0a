// The Format Media dialog: which choices each camera generation and medium enable, the name and
// its limits, the secure-erase switch and the form.

#include "PlaybackTestSupport.h"

#include "FormatDlg.h"
#include "kxSwitchButton.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace playback_test;

namespace {

// Enabled choices as letters: F FAT32, E Ext, N NTFS, X exFAT, L long-record; the checked one in
// upper case, the others lower case; '-' for a disabled one.
std::string choiceText(const FormatDlg& d)
{
    const Ui_FormatDlg* ui = d.form();
    std::string out;
    const std::pair<QRadioButton*, char> buttons[] = {
        {ui->rb_fat32, 'f'}, {ui->rb_ext4, 'e'}, {ui->rb_ntfs, 'n'}, {ui->rb_exfat, 'x'}, {ui->rb_kxlr, 'l'}};
    // Position identifies the button, so "-enX-" means FAT32 and long-record disabled, Ext and
    // NTFS selectable and exFAT checked. A disabled button gives '-' even if it is checked.
    for (const auto& [button, letter] : buttons)
        out += !button->isEnabled() ? '-' : button->isChecked() ? char(std::toupper(letter)) : letter;
    return out;
}

} // namespace

// Each row fills the dialog's public fields, lets prepare() turn them into form state, then
// accepts without touching a button.
TEST(FormatDialog, ChoicesTable)
{
    struct Row {
        const char* name;
        bool vardo;
        int media;
        bool internal, ltr;
        // Compared with format_type after accept(). The last row's 0 matches no choice: exFAT is
        // checked in the form, yet format_type stays 0.
        int preset;
        const char* choices;
        bool name_editable;
        // 11 characters when FAT32 or exFAT is checked, 16 for the other choices.
        int name_limit;
        const char* ext_text;
    };
    const Row rows[] = {
        {"older, SD card, FAT32", true, 1, true, false, 0x100, "Fe---", false, 11,
         "Ext2: Linux only (not compatible with Windows PC or Mac)"},
        {"older, SSD, long record", true, 2, true, true, 0x400, "----L", false, 16,
         "Ext2: Linux only (not compatible with Windows PC or Mac)"},
        {"newer, internal SSD, long record", false, 2, true, true, 0x400, "----L", true, 16,
         "Ext4: Linux only, very fast for CAP files, slow for stacks"},
        {"newer, internal SSD", false, 2, true, false, 0x200, "-E---", true, 16,
         "Ext4: Linux only, very fast for CAP files, slow for stacks"},
        {"newer, external SSD, exFAT", false, 2, false, false, 0x1000, "-enX-", true, 11,
         "Ext4: Linux only, very fast for CAP files, slow for stacks"},
        {"newer, USB, NTFS", false, 4, false, false, 0x2000, "feNx-", true, 16,
         "Ext4: Linux only, very fast for CAP files, slow for stacks"},
        {"unknown preset", false, 4, false, false, 0, "fenX-", true, 11,
         "Ext4: Linux only, very fast for CAP files, slow for stacks"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormatDlg d(nullptr);
        d.set_vardo(row.vardo);
        d.media_type = row.media;
        d.internal_media = row.internal;
        d.ltr_mode = row.ltr;
        d.format_type = row.preset;
        // Runs after the fields are set, because the enabled choices, name limit and Ext text
        // checked below depend on them.
        d.prepare();
        EXPECT_EQ(choiceText(d), row.choices);
        EXPECT_EQ(d.form()->edit_volume->isEnabled(), row.name_editable);
        EXPECT_EQ(d.form()->edit_volume->maxLength(), row.name_limit);
        EXPECT_EQ(d.form()->rb_ext4->text().toStdString(), row.ext_text);
        EXPECT_EQ(d.form()->edit_volume->text(), QStringLiteral("TervikMedia"));
        d.accept();
        // Holds for the older rows too: their name field is disabled, but its text still reaches
        // volume_name.
        EXPECT_EQ(d.volume_name, QStringLiteral("TervikMedia"));
        EXPECT_EQ(d.format_type, row.preset) << "no release, no change";
        EXPECT_FALSE(d.sanitize);
    }
}

TEST(FormatDialog, NameLimitsEraseSwitchAndForm)
{
    FormatDlg d(nullptr);
    d.set_vardo(false);
    d.media_type = FormatDlg::MEDIA_USB;
    d.internal_media = false;
    d.format_type = FormatDlg::FORMAT_NTFS;
    d.sanitize = true;  // not an SSD: no erase
    d.prepare();
    EXPECT_FALSE(d.eraseSwitch()->isEnabled());
    QLineEdit* edit = d.form()->edit_volume;
    edit->clear();
    // 21 characters are typed; the first 16 end with the space after 2026, so "Extra" is dropped.
    QTest::keyClicks(edit, QStringLiteral("Field Disk 2026 Extra"));
    EXPECT_EQ(edit->text(), QStringLiteral("Field Disk 2026 ")) << "16 characters with NTFS";
    QTest::keyClicks(edit, QStringLiteral("_"));
    EXPECT_EQ(edit->text().size(), 16);
    edit->setText(QStringLiteral("Field Disk 2026 "));
    // click() does nothing on a disabled button, so the button must be enabled first.
    d.form()->rb_fat32->setEnabled(true);
    // setChecked() would not emit released, and the new format and shorter name limit would not be
    // exercised.
    d.form()->rb_fat32->click();  // click: pressed and released
    EXPECT_EQ(d.format_type, FormatDlg::FORMAT_FAT32);
    EXPECT_EQ(edit->text(), QStringLiteral("Field Disk ")) << "cut to 11";
    EXPECT_FALSE(d.form()->rb_ntfs->isChecked()) << "the radio buttons are exclusive";
    edit->clear();
    // The leading space is refused while the field is empty and the underscore is refused after
    // the a, which leaves "ab".
    QTest::keyClicks(edit, QStringLiteral(" a_b"));
    EXPECT_EQ(edit->text(), QStringLiteral("ab")) << "a name starts with a letter or digit; no other characters";

    // The switch: usable on an SSD whose caller allows it, always starting at No.
    FormatDlg ssd(nullptr);
    ssd.set_vardo(false);
    ssd.media_type = FormatDlg::MEDIA_SSD;
    // sanitize works both ways: true going in permits the erase switch, prepare() then resets it
    // to false, and from there it follows the switch.
    ssd.sanitize = true;
    ssd.format_type = FormatDlg::FORMAT_EXT;
    ssd.prepare();
    EXPECT_TRUE(ssd.eraseSwitch()->isEnabled());
    EXPECT_FALSE(ssd.eraseSwitch()->getValue());
    EXPECT_FALSE(ssd.sanitize);
    ssd.eraseSwitch()->setValue(true);
    EXPECT_TRUE(ssd.sanitize);
    // isHidden() tests the explicit hide. The dialog is never shown, so isVisible() would be false
    // for every widget in it.
    EXPECT_TRUE(ssd.form()->pb_switch->isHidden());
    EXPECT_EQ(ssd.eraseSwitch()->size(), QSize(61, 25));
    EXPECT_EQ(ssd.form()->erase_layout->indexOf(ssd.eraseSwitch()), 0);

    // The form itself.
    EXPECT_EQ(ssd.objectName(), QStringLiteral("FormatDlg"));
    EXPECT_EQ(ssd.windowTitle(), QStringLiteral("Format Media"));
    EXPECT_FALSE(ssd.windowFlags() & Qt::WindowContextHelpButtonHint);
    Ui_FormatDlg form;
    QDialog named;
    // The name is set before setupUi() to check that an existing object name survives it.
    named.setObjectName(QStringLiteral("KeepMe"));
    form.setupUi(&named);
    EXPECT_EQ(named.objectName(), QStringLiteral("KeepMe"));
    // The bare form starts at 16 with nothing checked; the checked choice and the limit of 11 seen
    // earlier come from the dialog, not the form.
    EXPECT_EQ(form.edit_volume->maxLength(), 16);
    for (QRadioButton* b : {form.rb_fat32, form.rb_ext4, form.rb_ntfs, form.rb_exfat, form.rb_kxlr})
        EXPECT_FALSE(b->isChecked());
    // Tab order differs from the order used in choiceText(): exFAT follows FAT32 directly.
    EXPECT_EQ(form.rb_fat32->nextInFocusChain(), form.rb_exfat) << "the form's own tab chain";
    EXPECT_EQ(FormatDlg::ext2Text(), QStringLiteral("Ext2: Linux only (not compatible with Windows PC or Mac)"));
}
