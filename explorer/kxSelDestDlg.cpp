/*
 * Builds a small form, a labelled combo box above OK and Cancel, and hands back the position
 * chosen in it. The constructor creates the widgets, so the caller can fill the combo box before
 * running the dialog and read the index afterwards. That index survives Cancel too, so only the
 * dialog's result tells whether the choice counts.
 */
#include "kxSelDestDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QVBoxLayout>

void Ui_kxSelDestDlg::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("kxSelDestDlg"));
    dialog->resize(252, 71);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    lbl_dest = new QLabel(dialog);
    lbl_dest->setObjectName(QStringLiteral("lbl_dest"));
    horizontalLayout->addWidget(lbl_dest);
    cb_dest = new QComboBox(dialog);
    cb_dest->setObjectName(QStringLiteral("cb_dest"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // A newly made policy has this flag off, so the combo box's own setting is carried over before
    // the policy is replaced.
    policy.setHeightForWidth(cb_dest->sizePolicy().hasHeightForWidth());
    cb_dest->setSizePolicy(policy);
    horizontalLayout->addWidget(cb_dest);
    // The row was created without a parent; adding it here gives it to the outer layout, which
    // then owns it.
    verticalLayout->addLayout(horizontalLayout);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_kxSelDestDlg::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("kxSelDestDlg", "Choose Destination"));
    lbl_dest->setText(QCoreApplication::translate("kxSelDestDlg", "Destination:"));
}

kxSelDestDlg::kxSelDestDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_kxSelDestDlg)
{
    ui->setupUi(this);
}

kxSelDestDlg::~kxSelDestDlg()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void kxSelDestDlg::setDestinations(const QStringList& entries, bool add_path)
{
    // Nothing is cleared first, so a second call adds to the list. With two entries and add_path,
    // "Path..." gets index 2, the number of entries.
    ui->cb_dest->addItems(entries);
    if (add_path)
        ui->cb_dest->addItem(tr("Path..."));
}

int kxSelDestDlg::currentIndex() const
{
    // Gives -1 while the combo box is empty.
    return ui->cb_dest->currentIndex();
}

QComboBox* kxSelDestDlg::destinations() const
{
    return ui->cb_dest;
}

void kxSelDestDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Entries already added, "Path..." included, keep their old language.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

#include "moc_kxSelDestDlg.cpp"
