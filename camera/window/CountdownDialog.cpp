#include "CountdownDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

CountdownDialog::CountdownDialog(int seconds_, const QString& message, QWidget* parent)
    : QDialog(parent)
    , seconds(seconds_)
{
    timer = new QTimer(this);
    message_label = new QLabel(message, this);
    message_label->setWordWrap(true);
    count_label = new QLabel(QString::number(seconds), this);
    count_label->setObjectName(QStringLiteral("count_label"));
    connect_button = new QPushButton(tr("Connect"), this);
    cancel_button = new QPushButton(tr("Cancel"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_label);
    layout->addWidget(count_label);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(connect_button);
    buttons->addWidget(cancel_button);
    layout->addLayout(buttons);
    // The width is fixed: a long message wraps and the dialog grows in height.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setFixedWidth(static_cast<int>(screen->geometry().width() * 0.25));
    // The height for that width, with the message wrapped.
    if (layout->hasHeightForWidth()) {
        const int height = layout->totalHeightForWidth(width());
        setMinimumHeight(height);
        resize(width(), height);
    }

    connect(timer, &QTimer::timeout, this, &CountdownDialog::updateCountdown);
    connect(connect_button, &QPushButton::clicked, this, &CountdownDialog::connect_now);
    connect(cancel_button, &QPushButton::clicked, this, &CountdownDialog::cancel);
    // However the dialog ends (Escape and the window's close button included), the count stops:
    // a later tick must not accept a dialog that was rejected.
    connect(this, &QDialog::finished, timer, &QTimer::stop);
    timer->start(tick_ms);
}

CountdownDialog::~CountdownDialog() = default;

void CountdownDialog::updateCountdown()
{
    --seconds;
    count_label->setText((seconds == 1 ? tr("%1 second") : tr("%1 seconds")).arg(seconds));
    if (seconds <= 0) {
        timer->stop();
        accept();
    }
}

void CountdownDialog::connect_now()
{
    timer->stop();
    accept();
}

void CountdownDialog::cancel()
{
    timer->stop();
    reject();
}

#include "moc_CountdownDialog.cpp"
