#include "IPCtrl.h"

#include "AddressFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const QString kOctetPattern = QStringLiteral("^(0|[1-9]|[1-9][0-9]|1[0-9][0-9]|2([0-4][0-9]|5[0-5]))$");
constexpr int kMaximumWidth_px = 120;
constexpr int kOctetChars = 3;
} // namespace

IPCtrl::IPCtrl(QWidget* parent)
    : QFrame(parent)
{
    QHBoxLayout* layout = AddressFields::setUpFrame(this, kMaximumWidth_px);
    for (int i = 0; i < FIELD_COUNT; ++i) {
        if (i > 0)
            AddressFields::addSeparator(this, layout, QStringLiteral("."));
        fields[static_cast<size_t>(i)] = AddressFields::addField(this, layout, this, kOctetPattern);
    }
    // Queued, so the auto-advance check sees the field after it has taken the key.
    connect(this, &IPCtrl::signalTextChanged, this, &IPCtrl::slotTextChanged, Qt::QueuedConnection);
}

QHostAddress IPCtrl::get_address() const
{
    quint32 address = 0;
    for (const QLineEdit* f : fields)
        address = (address << 8) | (f->text().toUInt() & 0xFFu);
    return QHostAddress(address);
}

void IPCtrl::set_address(const QHostAddress& address)
{
    bool ok = false;
    quint32 value = address.toIPv4Address(&ok);
    if (!ok)
        value = 0;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const int shift = 8 * (FIELD_COUNT - 1 - i);
        fields[static_cast<size_t>(i)]->setText(QString::number((value >> shift) & 0xFFu));
    }
}

void IPCtrl::slotTextChanged(QLineEdit* pEdit)
{
    const int i = indexOf(pEdit);
    if (i < 0 || i == FIELD_COUNT - 1)
        return;
    const QString text = pEdit->text();
    const bool complete = (text.size() == kOctetChars && pEdit->cursorPosition() == kOctetChars)
        || text == QStringLiteral("0");
    if (complete) {
        QLineEdit* next = fields[static_cast<size_t>(i + 1)];
        next->setFocus(Qt::OtherFocusReason);
        next->selectAll();
    }
}

int IPCtrl::indexOf(const QObject* watched) const
{
    for (int i = 0; i < FIELD_COUNT; ++i) {
        if (fields[static_cast<size_t>(i)] == watched)
            return i;
    }
    return -1;
}

bool IPCtrl::eventFilter(QObject* watched, QEvent* event)
{
    const int i = indexOf(watched);
    if (i < 0 || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = fields[static_cast<size_t>(i)];
    const bool first = i == 0;
    const bool last = i == FIELD_COUNT - 1;
    switch (key->key()) {
    case Qt::Key_Comma:
    case Qt::Key_Period:
        if (!last)
            AddressFields::enterSelected(fields[static_cast<size_t>(i + 1)]);
        break;
    case Qt::Key_0:
        if (field->text().isEmpty() || field->text() == QStringLiteral("0")) {
            field->setText(QStringLiteral("0"));
            if (!last)
                AddressFields::enterSelected(fields[static_cast<size_t>(i + 1)]);
        }
        emit signalTextChanged(field);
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
