#pragma once

// A MAC address editor: six two-digit hexadecimal octet fields separated by ":", behaving like one
// text box. A complete octet or a separator key ("-", ".", ":", soft hyphen) move on; Backspace and
// the arrow keys move between fields. GUI thread only.

#include "AddressFields.h"

#include <array>
#include <cstdint>

class MacCtrl : public AddressFields {
    Q_OBJECT

public:
    static constexpr int FIELD_COUNT = 6;

    explicit MacCtrl(QWidget* parent = nullptr);

    // Stores the 6 bytes and shows them as lowercase two-digit hexadecimal.
    void set_mac(const uint8_t* mac);
    // Parses the fields into the stored bytes; null (and an error in the log) when a field is not a
    // hexadecimal number, e.g. empty. The pointer stays valid as long as the editor lives.
    const uint8_t* get_mac();

protected:
    bool isComplete(const QLineEdit* field) const override;
    bool handleKey(int index, int key) override;

private:
    std::array<uint8_t, FIELD_COUNT> mac_addr {};
};
