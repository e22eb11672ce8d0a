// The format-media dialog and its form.

#include "FormatDlg.h"

#include "Logger.h"
#include "kxSwitchButton.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Translated once, while the program's static objects are set up.
const QString kFormatExt2Text = QCoreApplication::translate("FormatDlg", "Ext2: Linux only (not compatible with Windows PC or Mac)");
const QString kFormatExt4Text = QCoreApplication::translate("FormatDlg", "Ext4: Linux only, very fast for CAP files, slow for stacks");

// The first character must be a letter or digit, and at least one more letter, digit or space has
// to follow. "Media 1" matches, while "M" alone is incomplete.
const char* const kFormatNamePattern = "[0-9a-zA-Z][0-9a-zA-Z ]+";

} // namespace

// prepare puts one of these two texts on the same button, rb_ext4: the first in vardo_mode, the
// second otherwise.
const QString& FormatDlg::ext2Text() { return kFormatExt2Text; }
const QString& FormatDlg::ext4Text() { return kFormatExt4Text; }

// Builds a form of three rows (name, erase, type) above a stretching spacer and the button box.
// The widgets are children of the dialog, which deletes them. Texts come last, through
// retranslateUi, because it needs every labelled widget to exist.
void Ui_FormatDlg::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("FormatDlg"));
    dialog->resize(397, 267);
    dialog->setSizeGripEnabled(false);
    verticalLayout_3 = new QVBoxLayout(dialog);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    auto rowLabel = [&](const char* name) {
        auto* label = new QLabel(dialog);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        return label;
    };
    // The hints are disabled just to be drawn greyed; they take no input anyway.
    auto hint = [&](const char* name) {
        auto* label = new QLabel(dialog);
        label->setObjectName(QLatin1String(name));
        label->setEnabled(false);
        label->setWordWrap(true);
        return label;
    };
    lbl_volume = rowLabel("lbl_volume");
    formLayout->setWidget(0, QFormLayout::LabelRole, lbl_volume);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    edit_volume = new QLineEdit(dialog);
    edit_volume->setObjectName(QStringLiteral("edit_volume"));
    // A starting limit; prepare and choose replace it with the one that fits the file system.
    edit_volume->setMaxLength(16);
    verticalLayout->addWidget(edit_volume);
    lbl_volume_hint = hint("lbl_volume_hint");
    verticalLayout->addWidget(lbl_volume_hint);
    formLayout->setLayout(0, QFormLayout::FieldRole, verticalLayout);

    lbl_erase = rowLabel("lbl_erase");
    formLayout->setWidget(1, QFormLayout::LabelRole, lbl_erase);
    erase_layout = new QVBoxLayout();
    erase_layout->setObjectName(QStringLiteral("erase_layout"));
    // A margin of -1 leaves that side to the style; only the top is fixed.
    erase_layout->setContentsMargins(-1, 2, -1, -1);
    // A placeholder: the FormatDlg constructor puts the real switch in its place and takes its
    // maximum size as the switch's fixed size.
    pb_switch = new QPushButton(dialog);
    pb_switch->setObjectName(QStringLiteral("pb_switch"));
    pb_switch->setMaximumSize(QSize(61, 25));
    erase_layout->addWidget(pb_switch);
    lbl_erase_hint = hint("lbl_erase_hint");
    erase_layout->addWidget(lbl_erase_hint);
    formLayout->setLayout(1, QFormLayout::FieldRole, erase_layout);

    lbl_type = rowLabel("lbl_type");
    formLayout->setWidget(2, QFormLayout::LabelRole, lbl_type);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Buttons appear in the order of these calls. Sharing one parent makes radio buttons exclude
    // one another, so no button group is needed.
    auto radio = [&](const char* name) {
        auto* button = new QRadioButton(dialog);
        button->setObjectName(QLatin1String(name));
        verticalLayout_2->addWidget(button);
        return button;
    };
    rb_fat32 = radio("rb_fat32");
    rb_ext4 = radio("rb_ext4");
    rb_ntfs = radio("rb_ntfs");
    rb_exfat = radio("rb_exfat");
    rb_kxlr = radio("rb_kxlr");
    formLayout->setLayout(2, QFormLayout::FieldRole, verticalLayout_2);
    verticalLayout_3->addLayout(formLayout);

    verticalSpacer = new QSpacerItem(20, 18, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_3->addItem(verticalSpacer);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    horizontalLayout->addWidget(buttonBox);
    verticalLayout_3->addLayout(horizontalLayout);

    QWidget::setTabOrder(edit_volume, pb_switch);
    QWidget::setTabOrder(pb_switch, rb_fat32);
    QWidget::setTabOrder(rb_fat32, rb_exfat);
    QWidget::setTabOrder(rb_exfat, rb_ext4);
    QWidget::setTabOrder(rb_ext4, rb_kxlr);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

// The texts of rb_fat32 and rb_ext4 set here last until prepare, which chooses them anew by mode
// before the dialog is shown by exec.
void Ui_FormatDlg::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(tr("Format Media"));
    lbl_volume->setText(tr("Volume Name:"));
    lbl_volume_hint->setText(tr("For example: \"Backup\" or \"Video Files\"."));
    lbl_erase->setText(tr("Secure Erase:"));
    pb_switch->setText(tr("PushButton"));
    lbl_erase_hint->setText(tr("Securely erases the drive, but takes longer."));
    lbl_type->setText(tr("Type:"));
    rb_fat32->setText(tr("FAT32: All systems, for small devices (slow)"));
    rb_ext4->setText(tr("Ext4: Linux only, very fast for CAP files, slow for stacks"));
    rb_ntfs->setText(tr("NTFS: All systems (read-only on Mac), fastest for stacks"));
    rb_exfat->setText(tr("exFAT: All systems, slow for stacks"));
    rb_kxlr->setText(tr("ZLR: Tervik Long Record streaming format only"));
}

// Builds the form, swaps the placeholder for the erase switch and connects the controls. What
// depends on the medium is left to prepare.
FormatDlg::FormatDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_FormatDlg)
{
    ui->setupUi(this);
    erase_switch = new kxSwitchButton(this, kxSwitchButton::YES_NO);
    erase_switch->setObjectName(QStringLiteral("erase_switch"));
    erase_switch->setFixedSize(ui->pb_switch->maximumSize());
    // the layout hands back the placeholder's item, which is ours to delete
    delete ui->erase_layout->replaceWidget(ui->pb_switch, erase_switch, Qt::FindChildrenRecursively);
    // The replaced button is out of the layout but still a child of the dialog, and would be drawn
    // over the form if it were not hidden.
    ui->pb_switch->hide();
    // Links the new switch into the tab chain and lets the focus follow the radio buttons in the
    // order in which they are shown.
    setTabOrder(ui->edit_volume, erase_switch);
    setTabOrder(erase_switch, ui->rb_fat32);
    setTabOrder(ui->rb_fat32, ui->rb_ext4);
    setTabOrder(ui->rb_ext4, ui->rb_ntfs);
    setTabOrder(ui->rb_ntfs, ui->rb_exfat);
    setTabOrder(ui->rb_exfat, ui->rb_kxlr);
    setTabOrder(ui->rb_kxlr, ui->buttonBox);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &FormatDlg::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &FormatDlg::reject);
    // released comes from the user's click or key, not from setChecked. So prepare can check a
    // button without running these slots.
    connect(ui->rb_fat32, &QRadioButton::released, this, &FormatDlg::format_FAT);
    connect(ui->rb_ntfs, &QRadioButton::released, this, &FormatDlg::format_NTFS);
    connect(ui->rb_ext4, &QRadioButton::released, this, &FormatDlg::format_EXT);
    connect(ui->rb_exfat, &QRadioButton::released, this, &FormatDlg::format_EXFAT);
    connect(ui->rb_kxlr, &QRadioButton::released, this, &FormatDlg::format_KXLR);
    connect(erase_switch, &kxSwitchButton::valueChanged, this, &FormatDlg::do_sanitize);
    ui->edit_volume->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QLatin1String(kFormatNamePattern)), this));
}

// Frees the struct of pointers; the widgets it points to belong to the dialog.
FormatDlg::~FormatDlg() { delete ui; }

// Fits the form to the fields the opener has set: the medium, the modes, the format type and the
// volume name. It enables the formats allowed for that combination, then checks the button of the
// current type and applies its name limit.
void FormatDlg::prepare()
{
    if (volume_name.isEmpty())
        volume_name = QStringLiteral("TervikMedia");
    ui->edit_volume->setText(volume_name);
    const bool ssd = media_type == MEDIA_SSD;
    // In this mode NTFS and exFAT are off and the name is fixed. An SSD offers just ZLR with
    // ltr_mode and just FAT32 without it; other media offer FAT32 and the ext button.
    if (vardo_mode) {
        ui->rb_fat32->setEnabled(!ssd || !ltr_mode);
        ui->rb_fat32->setText(tr("FAT32: For use with all systems and small devices"));
        ui->rb_ext4->setEnabled(!ssd);
        ui->rb_ext4->setText(ext2Text());
        ui->rb_ntfs->setEnabled(false);
        ui->rb_exfat->setEnabled(false);
        ui->rb_kxlr->setEnabled(ssd && ltr_mode);
        ui->edit_volume->setEnabled(false);
    } else {
        ui->rb_fat32->setEnabled(!ssd);
        ui->rb_fat32->setText(tr("FAT32: All systems, for small devices (slow)"));
        // On an internal SSD this button depends on ltr_mode; on other media it is on. An internal
        // SSD with ltr_mode is thus left with ZLR alone, since FAT32, NTFS and exFAT are off there
        // too.
        ui->rb_ext4->setEnabled(ssd && internal_media ? !ltr_mode : true);
        ui->rb_ext4->setText(ext4Text());
        ui->rb_ntfs->setEnabled(!internal_media);
        ui->rb_exfat->setEnabled(!internal_media);
        ui->rb_kxlr->setEnabled(ssd && internal_media && ltr_mode);
        ui->edit_volume->setEnabled(true);
    }
    // On entry sanitize says whether secure erase may be offered; it counts for an SSD only. Below
    // it is cleared and from then on holds the user's answer, so the opener has to set it again
    // before each exec.
    const bool erase = ssd && sanitize;
    ui->lbl_erase->setEnabled(erase);
    ui->erase_layout->setEnabled(erase);
    erase_switch->setEnabled(erase);
    erase_switch->setSwitchEnabled(erase);
    erase_switch->setValue(false);
    // Cleared after the switch is set, so the result is false whatever setValue emits. Erasing
    // needs a deliberate turn of the switch, which reaches do_sanitize.
    sanitize = false;

    struct Choice {
        int code;
        QRadioButton* button;
        uint32_t limit;
    };
    // Pairs each format code with its button and name limit. The limits must agree with those in
    // the format_ slots below, which apply when the user picks a type.
    const Choice choices[] = {
        {FORMAT_FAT32, ui->rb_fat32, short_name_len}, {FORMAT_EXT, ui->rb_ext4, long_name_len},
        {FORMAT_KXLR, ui->rb_kxlr, long_name_len},    {FORMAT_EXFAT, ui->rb_exfat, short_name_len},
        {FORMAT_NTFS, ui->rb_ntfs, long_name_len},
    };
    for (const Choice& choice : choices)
        if (choice.code == format_type) {
            // Checking a button here does not run its slot, so the name limit is set by hand. A
            // longer name already in the field is cut to it.
            choice.button->setChecked(true);
            ui->edit_volume->setMaxLength(int(choice.limit));
            return;
        }
    KX_LOG_DEBUG() << "Unexpected format type:" << format_type;
    ui->rb_exfat->setChecked(true);
    ui->edit_volume->setMaxLength(int(short_name_len));
}

// Prepares the form on each run, so a dialog object can be used again after the opener has changed
// its fields.
int FormatDlg::exec()
{
    prepare();
    return QDialog::exec();
}

// The name is taken over on OK alone, so Cancel leaves volume_name untouched. format_type and
// sanitize change with each click, so after a cancel they may differ from what the opener set.
void FormatDlg::accept()
{
    volume_name = ui->edit_volume->text();
    QDialog::accept();
}

// Records the type and applies its name limit at once. A shorter limit cuts the text in the field,
// and going back to a longer one does not restore it.
void FormatDlg::choose(int code, uint32_t limit)
{
    format_type = code;
    ui->edit_volume->setMaxLength(int(limit));
}

// FAT32 and exFAT take the short name limit, the other three the long one.
void FormatDlg::format_FAT() { choose(FORMAT_FAT32, short_name_len); }
void FormatDlg::format_EXT() { choose(FORMAT_EXT, long_name_len); }
void FormatDlg::format_KXLR() { choose(FORMAT_KXLR, long_name_len); }
void FormatDlg::format_EXFAT() { choose(FORMAT_EXFAT, short_name_len); }
void FormatDlg::format_NTFS() { choose(FORMAT_NTFS, long_name_len); }
// Stores the position of the erase switch; the value is there for the opener once exec returns.
void FormatDlg::do_sanitize(bool enable) { sanitize = enable; }

#include "moc_FormatDlg.cpp"
