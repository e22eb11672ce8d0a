#pragma once

// An IPv4 address editor: four decimal octet fields (0 to 255) separated by ".", behaving like one
// text box. A complete octet, "." or "," move on; Backspace and the arrow keys move between fields.
// GUI thread only.

#include <QFrame>
#include <QHostAddress>

#include <array>

class QLineEdit;

class IPCtrl : public QFrame {
    Q_OBJECT

public:
    static constexpr int FIELD_COUNT = 4;

    explicit IPCtrl(QWidget* parent = nullptr);

    // Empty fields count as 0.
    QHostAddress get_address() const;
    // An address without an IPv4 value shows 0 in every field.
    void set_address(const QHostAddress& address);

    QLineEdit* field(int index) const { return fields.at(static_cast<size_t>(index)); }

signals:
    void signalTextChanged(QLineEdit* pEdit);

public slots:
    void slotTextChanged(QLineEdit* pEdit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOf(const QObject* watched) const;

    std::array<QLineEdit*, FIELD_COUNT> fields {};
};
