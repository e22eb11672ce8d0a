#pragma once

// A MAC address editor: six two-digit hexadecimal octet fields separated by ":", behaving like one
// text box. A complete octet or a separator key ("-", ".", ":", soft hyphen) move on; Backspace and
// the arrow keys move between fields. GUI thread only.

#include <QFrame>

#include <array>
#include <cstdint>

class QLineEdit;

class MacCtrl : public QFrame {
    Q_OBJECT

public:
    static constexpr int FIELD_COUNT = 6;

    explicit MacCtrl(QWidget* parent = nullptr);

    // Stores the 6 bytes and shows them as lowercase two-digit hexadecimal.
    void set_mac(const uint8_t* mac);
    // Parses the fields into the stored bytes; null (and an error in the log) when a field is not a
    // hexadecimal number, e.g. empty. The pointer stays valid as long as the editor lives.
    const uint8_t* get_mac();

    QLineEdit* field(int index) const { return fields.at(static_cast<size_t>(index)); }

signals:
    void signalTextChanged(QLineEdit* pEdit);

public slots:
    void slotTextChanged(QLineEdit* pEdit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOf(const QObject* watched) const;

    std::array<uint8_t, FIELD_COUNT> mac_addr {};
    std::array<QLineEdit*, FIELD_COUNT> fields {};
};
