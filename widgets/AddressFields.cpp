#include "AddressFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

AddressFields::AddressFields(const Format& format, QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMaximumWidth(format.maximum_width_px);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fields.reserve(static_cast<size_t>(format.field_count));
    for (int i = 0; i < format.field_count; ++i) {
        if (i > 0) {
            auto* label = new QLabel(format.separator, this);
            label->setStyleSheet(QStringLiteral("background: white"));
            layout->addWidget(label, 0);
        }
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        QFont font = field->font();
        font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
        font.setFixedPitch(true);
        field->setFont(font);
        field->installEventFilter(this);
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(format.pattern), field));
        layout->addWidget(field, 1);
        fields.push_back(field);
    }
    // Queued, so the auto-advance check sees the field after it has taken the key.
    connect(this, &AddressFields::signalTextChanged, this, &AddressFields::slotTextChanged, Qt::QueuedConnection);
}

void AddressFields::slotTextChanged(QLineEdit* pEdit)
{
    const int i = indexOf(pEdit);
    if (i < 0 || i == fieldCount() - 1)
        return;
    if (isComplete(pEdit)) {
        QLineEdit* next = field(i + 1);
        next->setFocus(Qt::OtherFocusReason);
        next->selectAll();
    }
}

int AddressFields::indexOf(const QObject* watched) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        if (field(i) == watched)
            return i;
    }
    return -1;
}

bool AddressFields::eventFilter(QObject* watched, QEvent* event)
{
    const int i = indexOf(watched);
    if (i < 0 || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);

    const int key = static_cast<QKeyEvent*>(event)->key();
    if (handleKey(i, key))
        return QFrame::eventFilter(watched, event);

    QLineEdit* current = field(i);
    const bool first = i == 0;
    const bool last = i == fieldCount() - 1;
    switch (key) {
    case Qt::Key_Backspace:
        if ((current->text().isEmpty() || current->cursorPosition() == 0) && !first)
            enterAtEnd(field(i - 1));
        break;
    case Qt::Key_Left:
        if (current->cursorPosition() == 0 && !first)
            enterAtEnd(field(i - 1));
        break;
    case Qt::Key_Right:
        if ((current->text().isEmpty() || current->cursorPosition() == current->text().size()) && !last)
            enterSelected(field(i + 1));
        break;
    default:
        emit signalTextChanged(current);
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void AddressFields::enterSelected(QLineEdit* field)
{
    field->setFocus();
    field->setCursorPosition(0);
    field->selectAll();
}

void AddressFields::enterAtEnd(QLineEdit* field)
{
    field->setFocus();
    field->setCursorPosition(static_cast<int>(field->text().size()));
}
