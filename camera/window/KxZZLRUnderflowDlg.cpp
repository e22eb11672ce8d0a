/*
 * Tells the operator how many capture buffers are still unsaved after a drive fell behind, and
 * turns the answer into state that the caller can read once the dialog has ended. The constructor
 * builds the form, fills in its texts and connects its widgets. Each of the two buttons records
 * itself as the one pressed and then ends the dialog, while the check box only updates a flag and
 * leaves the dialog open.
 */
#include "KxZZLRUnderflowDlg.h"

#include "Logger.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// CustomizeWindowHint drops the default title bar buttons, so only the title and whatever the
// flags argument adds are shown. The drive name and the buffer count go into the texts alone and
// do not follow later changes.
KxZZLRUnderflowDlg::KxZZLRUnderflowDlg(uint32_t unsaved_buffers, const QString& drive, CameraMDI* camera_window,
    QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Form>())
    , camera(camera_window)
{
    setObjectName(QStringLiteral("KxZZLRUnderflowDlg"));
    resize(389, 156);
    setWindowTitle(tr("Pyrel LR Error"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    ui->tb_info_icon = new QLabel(this);
    ui->tb_info_icon->setObjectName(QStringLiteral("tb_info_icon"));
    ui->tb_info_icon->setMaximumSize(32, 32);
    ui->lbl_info = new QLabel(this);
    ui->lbl_info->setObjectName(QStringLiteral("lbl_info"));
    ui->lbl_info->setWordWrap(true);
    horizontalLayout_2->addWidget(ui->tb_info_icon);
    horizontalLayout_2->addWidget(ui->lbl_info);
    verticalLayout->addLayout(horizontalLayout_2);

    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    ui->label = new QLabel(this);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->label->setFixedSize(32, 32);
    ui->lbl_buffer_info = new QLabel(this);
    ui->lbl_buffer_info->setObjectName(QStringLiteral("lbl_buffer_info"));
    ui->lbl_buffer_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayout_3->addWidget(ui->label);
    horizontalLayout_3->addWidget(ui->lbl_buffer_info);
    verticalLayout->addLayout(horizontalLayout_3);

    ui->cb_discard_buffers = new QCheckBox(this);
    ui->cb_discard_buffers->setObjectName(QStringLiteral("cb_discard_buffers"));
    verticalLayout->addWidget(ui->cb_discard_buffers);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui->pb_discard = new QPushButton(tr("Discard Partial Recording"), this);
    ui->pb_discard->setObjectName(QStringLiteral("pb_discard"));
    // Push buttons in a dialog are auto-default unless told otherwise. Turning it off here leaves
    // Enter to the Complete button, so a stray Enter does not discard the recording.
    ui->pb_discard->setAutoDefault(false);
    ui->pb_complete = new QPushButton(tr("Complete Partial Recording"), this);
    ui->pb_complete->setObjectName(QStringLiteral("pb_complete"));
    ui->pb_complete->setToolTip(tr("Saves rest of partial recording."));
    horizontalLayout->addWidget(ui->pb_discard);
    horizontalLayout->addWidget(ui->pb_complete);
    verticalLayout->addLayout(horizontalLayout);

    ui->lbl_info->setText(
        tr("The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!")
            .arg(drive));
    ui->lbl_buffer_info->setText(tr("Currently %1 recorded 4GB capture buffers are unsaved.").arg(unsaved_buffers));
    ui->cb_discard_buffers->setText(tr("Release and discard %1 capture buffers").arg(unsaved_buffers));
    // Box and flag start out equal. From then on the flag follows the clicked signal, which only
    // the operator's clicks raise; a later setChecked from code would leave the flag behind.
    ui->cb_discard_buffers->setChecked(discard_buffers);
    ui->tb_info_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    ui->tb_info_icon->setVisible(true);

    connect(ui->pb_discard, &QPushButton::clicked, this, &KxZZLRUnderflowDlg::doDiscardPartialRecording);
    connect(ui->pb_complete, &QPushButton::clicked, this, &KxZZLRUnderflowDlg::doCompletePartialRecording);
    connect(ui->cb_discard_buffers, &QCheckBox::clicked, this, &KxZZLRUnderflowDlg::doDiscardBufferChecked);
}

KxZZLRUnderflowDlg::~KxZZLRUnderflowDlg() = default;

// Result 0 equals QDialog::Rejected, the same as Escape gives, so a caller that must tell the two
// apart needs button_pressed(). It is set before done() because done() emits the signals that end
// the dialog.
void KxZZLRUnderflowDlg::doDiscardPartialRecording()
{
    pressed = Button::Discard;
    done(0);
}

void KxZZLRUnderflowDlg::doCompletePartialRecording()
{
    pressed = Button::Complete;
    done(1);
}

void KxZZLRUnderflowDlg::doDiscardBufferChecked()
{
    discard_buffers = ui->cb_discard_buffers->isChecked();
}

void KxZZLRUnderflowDlg::closeEvent(QCloseEvent* event)
{
    // The base class rejects a visible dialog on close, and no button is recorded on this path.
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Got a closeEvent";
    QDialog::closeEvent(event);
}

#include "moc_KxZZLRUnderflowDlg.cpp"
