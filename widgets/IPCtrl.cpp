/*
 * Converts between a QHostAddress and one decimal octet per field, most significant first, and
 * supplies the key and completeness rules that AddressFields asks for.
 */
#include "IPCtrl.h"

#include <QLineEdit>

namespace {
const QString kOctetPattern = QStringLiteral("^(0|[1-9]|[1-9][0-9]|1[0-9][0-9]|2([0-4][0-9]|5[0-5]))$");
constexpr int kMaximumWidth_px = 120;
constexpr int kOctetChars = 3;
} // namespace

IPCtrl::IPCtrl(QWidget* parent)
    : AddressFields(Format {FIELD_COUNT, QStringLiteral("."), kOctetPattern, kMaximumWidth_px, kOctetChars}, parent)
{
}

QHostAddress IPCtrl::get_address() const
{
    quint32 address = 0;
    // Each field pushes the earlier ones up by 8 bits; an empty field reads as 0.
    for (int i = 0; i < FIELD_COUNT; ++i)
        address = (address << 8) | (field(i)->text().toUInt() & 0xFFu);
    return QHostAddress(address);
}

void IPCtrl::set_address(const QHostAddress& address)
{
    bool ok = false;
    quint32 value = address.toIPv4Address(&ok);
    // An address without an IPv4 form is shown as zeros.
    if (!ok)
        value = 0;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const int shift = 8 * (FIELD_COUNT - 1 - i);
        field(i)->setText(QString::number((value >> shift) & 0xFFu));
    }
}

bool IPCtrl::isComplete(const QLineEdit* field) const
{
    const QString text = field->text();
    // 25 still waits for a possible third digit, while 0 is complete at once since the pattern
    // allows no leading zero.
    return (text.size() == kOctetChars && field->cursorPosition() == kOctetChars) || text == QStringLiteral("0");
}

bool IPCtrl::handleKey(int index, int key)
{
    const bool last = index == FIELD_COUNT - 1;
    switch (key) {
    case Qt::Key_Comma:
    case Qt::Key_Period:
        if (!last)
            enterSelected(field(index + 1));
        return true;
    case Qt::Key_0: {
        // A zero is a whole octet; the common handling then reports the edit.
        QLineEdit* current = field(index);
        if (current->text().isEmpty() || current->text() == QStringLiteral("0")) {
            // The press still reaches this field afterwards, where the pattern refuses a second
            // zero, so the text stays 0.
            current->setText(QStringLiteral("0"));
            if (!last)
                enterSelected(field(index + 1));
        }
        return false;
    }
    default:
        return false;
    }
}

#include "moc_IPCtrl.cpp"
