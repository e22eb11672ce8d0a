#include "MacCtrl.h"

#include "AddressFields.h"
#include "Logger.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const QString kOctetPattern = QStringLiteral("^([0-9A-Fa-f]{2})$");
constexpr int kMaximumWidth_px = 180;
constexpr int kOctetChars = 2;
constexpr int kSoftHyphenKey = Qt::Key_hyphen; // 0xAD
} // namespace

MacCtrl::MacCtrl(QWidget* parent)
    : QFrame(parent)
{
    QHBoxLayout* layout = AddressFields::setUpFrame(this, kMaximumWidth_px);
    for (int i = 0; i < FIELD_COUNT; ++i) {
        if (i > 0)
            AddressFields::addSeparator(this, layout, QStringLiteral(":"));
        fields[static_cast<size_t>(i)] = AddressFields::addField(this, layout, this, kOctetPattern);
    }
    // Queued, so the auto-advance check sees the field after it has taken the key.
    connect(this, &MacCtrl::signalTextChanged, this, &MacCtrl::slotTextChanged, Qt::QueuedConnection);
}

void MacCtrl::set_mac(const uint8_t* mac)
{
    if (!mac)
        return;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        mac_addr[static_cast<size_t>(i)] = mac[i];
        fields[static_cast<size_t>(i)]->setText(QStringLiteral("%1").arg(mac[i], 2, 16, QLatin1Char('0')));
    }
}

const uint8_t* MacCtrl::get_mac()
{
    for (int i = 0; i < FIELD_COUNT; ++i) {
        bool ok = false;
        const uint value = fields[static_cast<size_t>(i)]->text().toUInt(&ok, 16);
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

void MacCtrl::slotTextChanged(QLineEdit* pEdit)
{
    const int i = indexOf(pEdit);
    if (i < 0 || i == FIELD_COUNT - 1)
        return;
    if (pEdit->text().size() == kOctetChars && pEdit->cursorPosition() == kOctetChars) {
        QLineEdit* next = fields[static_cast<size_t>(i + 1)];
        next->setFocus(Qt::OtherFocusReason);
        next->selectAll();
    }
}

int MacCtrl::indexOf(const QObject* watched) const
{
    for (int i = 0; i < FIELD_COUNT; ++i) {
        if (fields[static_cast<size_t>(i)] == watched)
            return i;
    }
    return -1;
}

bool MacCtrl::eventFilter(QObject* watched, QEvent* event)
{
    const int i = indexOf(watched);
    if (i < 0 || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = fields[static_cast<size_t>(i)];
    const bool first = i == 0;
    const bool last = i == FIELD_COUNT - 1;
    switch (key->key()) {
    case Qt::Key_Minus:
    case Qt::Key_Period:
    case Qt::Key_Colon:
    case kSoftHyphenKey:
        if (field->text().isEmpty()) {
            field->setText(QStringLiteral("00"));
            emit signalTextChanged(field);
        }
        if (!last)
            AddressFields::enterSelected(fields[static_cast<size_t>(i + 1)]);
        break;
    case Qt::Key_Backspace:
        if ((field->text().isEmpty() || field->cursorPosition() == 0) && !first)
            AddressFields::enterAtEnd(fields[static_cast<size_t>(i - 1)]);
        break;
    case Qt::Key_Left:
        if (field->cursorPosition() == 0 && !first)
            AddressFields::enterAtEnd(fields[static_cast<size_t>(i - 1)]);
        break;
    case Qt::Key_Right:
        if ((field->text().isEmpty() || field->cursorPosition() == field->text().size()) && !last)
            AddressFields::enterSelected(fields[static_cast<size_t>(i + 1)]);
        break;
    default:
        emit signalTextChanged(field);
        break;
    }
    return QFrame::eventFilter(watched, event);
}
