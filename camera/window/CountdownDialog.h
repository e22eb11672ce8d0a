#pragma once

// The reconnect count-down: a message, a label that counts down once a second, and the buttons
// "Connect" (reconnect now) and "Cancel". Reaching zero counts as "Connect" (accepted, result 1);
// "Cancel", Escape or closing the window reject it. The dialog only reports the operator's choice;
// the caller reconnects.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class CountdownDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int tick_ms = 1000;

    CountdownDialog(int seconds, const QString& message, QWidget* parent);
    ~CountdownDialog() override;

    int remaining_seconds() const { return seconds; }

public slots:
    // One tick: the count goes down by one and the dialog is accepted at zero.
    void updateCountdown();
    void connect_now();
    void cancel();

private:
    int32_t seconds;
    QTimer* timer = nullptr;
    QLabel* count_label = nullptr;
    QLabel* message_label = nullptr;
    QPushButton* connect_button = nullptr;
    QPushButton* cancel_button = nullptr;
};
