#pragma once

// An IPv4 address editor: four decimal octet fields (0 to 255) separated by ".", behaving like one
// text box. A complete octet, "." or "," move on; Backspace and the arrow keys move between fields.
// GUI thread only.

#include "AddressFields.h"

#include <QHostAddress>

class IPCtrl : public AddressFields {
    Q_OBJECT

public:
    static constexpr int FIELD_COUNT = 4;

    explicit IPCtrl(QWidget* parent = nullptr);

    // Empty fields count as 0.
    QHostAddress get_address() const;
    // An address without an IPv4 value shows 0 in every field.
    void set_address(const QHostAddress& address);

protected:
    bool isComplete(const QLineEdit* field) const override;
    bool handleKey(int index, int key) override;
};
