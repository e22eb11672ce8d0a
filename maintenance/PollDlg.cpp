/*
 * Lets the operator choose a period in whole seconds, passed in through setPeriod() and out
 * through period().
 */
#include "PollDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

PollDlg::PollDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PollDlg"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    spin_poll = new QSpinBox(this);
    spin_poll->setObjectName(QStringLiteral("spin_poll"));
    // Out-of-range values are clamped by the spin box: setPeriod(0) gives 1 and setPeriod(10000)
    // gives 7200.
    spin_poll->setRange(1, 7200);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(spin_poll);
    verticalLayout->addLayout(horizontalLayout);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needs the label, so it runs after the widgets are created.
    retranslate();
    resize(207, 70);
}

void PollDlg::setPeriod(int seconds)
{
    spin_poll->setValue(seconds);
}

// Returns the spin box's current number even after Cancel, so the dialog result must be checked
// before using it.
int PollDlg::period() const
{
    return spin_poll->value();
}

void PollDlg::changeEvent(QEvent* event)
{
    // Replaces the texts in place when the application's language changes; the spin box keeps its
    // number.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void PollDlg::retranslate()
{
    setWindowTitle(tr("Polling Period"));
    label->setText(tr("Specify polling period [sec]:"));
}

#include "moc_PollDlg.cpp"
