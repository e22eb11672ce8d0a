#pragma once

// "Polling Period": the telemetry dock asks for its poll period (1 to 7200 seconds) with it.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

class PollDlg : public QDialog {
    Q_OBJECT

public:
    explicit PollDlg(QWidget* parent = nullptr);

    void setPeriod(int seconds);
    int period() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* label = nullptr;
    QSpinBox* spin_poll = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
