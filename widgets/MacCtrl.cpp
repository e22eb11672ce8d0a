/*
 * Converts between hexadecimal text fields and the bytes in mac_addr. The base class gets the
 * layout as a Format and this editor's own rules through isComplete() and handleKey(). set_mac()
 * fills bytes and fields together, while typed text reaches mac_addr only when get_mac() parses
 * it.
 */
#include "MacCtrl.h"

#include "Logger.h"

#include <QLineEdit>

namespace {
const QString kOctetPattern = QStringLiteral("^([0-9A-Fa-f]{2})$");
constexpr int kMaximumWidth_px = 180;
constexpr int kOctetChars = 2;
constexpr int kSoftHyphenKey = Qt::Key_hyphen; // 0xAD
} // namespace

MacCtrl::MacCtrl(QWidget* parent)
    : AddressFields(Format {FIELD_COUNT, QStringLiteral(":"), kOctetPattern, kMaximumWidth_px, kOctetChars}, parent)
{
}

void MacCtrl::set_mac(const uint8_t* mac)
{
    if (!mac)
        return;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        mac_addr[static_cast<size_t>(i)] = mac[i];
        // Padding to two digits makes 10 appear as "0a".
        field(i)->setText(QStringLiteral("%1").arg(mac[i], 2, 16, QLatin1Char('0')));
    }
}

const uint8_t* MacCtrl::get_mac()
{
    for (int i = 0; i < FIELD_COUNT; ++i) {
        bool ok = false;
        const uint value = field(i)->text().toUInt(&ok, 16);
        // Parsing ends at the first bad field: the octets before it already hold their new values,
        // those after it keep the old ones.
        if (!ok || value > 0xFF) {
            mac_addr[static_cast<size_t>(i)] = 0;
            KX_LOG_ERROR() << "const uint8_t* MacCtrl::get_mac()"
                           << "Invalid MAC address octet #" << i;
            return nullptr;
        }
        mac_addr[static_cast<size_t>(i)] = static_cast<uint8_t>(value);
    }
    return mac_addr.data();
}

bool MacCtrl::isComplete(const QLineEdit* field) const
{
    // Two characters with the cursor still before or between them do not count as complete.
    return field->text().size() == kOctetChars && field->cursorPosition() == kOctetChars;
}

bool MacCtrl::handleKey(int index, int key)
{
    switch (key) {
    case Qt::Key_Minus:
    case Qt::Key_Period:
    case Qt::Key_Colon:
    case kSoftHyphenKey: {
        // A separator closes the octet; an empty one becomes "00".
        QLineEdit* current = field(index);
        if (current->text().isEmpty()) {
            current->setText(QStringLiteral("00"));
            emit signalTextChanged(current);
        }
        // The last octet has no successor, so focus stays, but the key still returns true.
        if (index != FIELD_COUNT - 1)
            enterSelected(field(index + 1));
        return true;
    }
    default:
        return false;
    }
}

#include "moc_MacCtrl.cpp"
