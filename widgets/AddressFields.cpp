/*
 * Lays out the fields and separators, sizes the row from the font and routes keys between fields.
 * The constructor installs the widget as event filter on each field, so a key press arrives here
 * first: the subclass's handleKey may claim it, then Backspace and the arrows are handled, and
 * other keys emit signalTextChanged. That signal is queued, so slotTextChanged runs after the
 * field has taken the key and asks isComplete whether to move on.
 */
#include "AddressFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

AddressFields::AddressFields(const Format& format, QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    usual_maximum_width_px = format.maximum_width_px;
    octet_chars = format.octet_chars;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fields.reserve(static_cast<size_t>(format.field_count));
    for (int i = 0; i < format.field_count; ++i) {
        if (i > 0) {
            auto* label = new QLabel(format.separator, this);
            label->setStyleSheet(QStringLiteral("background: white"));
            layout->addWidget(label, 0);
            separators.push_back(label);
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
    // Needs octet_chars, the fields and the separators, so it comes after the loop.
    fitMaximumWidth();
    // Queued, so the auto-advance check sees the field after it has taken the key.
    connect(this, &AddressFields::signalTextChanged, this, &AddressFields::slotTextChanged, Qt::QueuedConnection);
}

int AddressFields::contentsWidth() const
{
    // A borderless line edit keeps a 2-pixel margin on either side of its text and a cursor beside it.
    constexpr int kLineEditMargins_px = 2 * 2 + 2;
    // Hex digits of both cases cover decimal and hexadecimal addresses alike; the widest one
    // counts because a fixed-pitch font is requested but not assured.
    static const QString kOctetCharacters = QStringLiteral("0123456789abcdefABCDEF");
    int width = 2 * frameWidth();
    if (const QLayout* row = layout()) {
        const QMargins margins = row->contentsMargins();
        width += margins.left() + margins.right() + row->spacing() * std::max(0, row->count() - 1);
    }
    for (const QLineEdit* edit : fields) {
        const QFontMetrics metrics(edit->font());
        int widest = 0;
        for (const QChar c : kOctetCharacters)
            widest = std::max(widest, metrics.horizontalAdvance(c));
        const QMargins text = edit->textMargins();
        const QMargins contents = edit->contentsMargins();
        // With three characters of at most 8 pixels and no extra margins, a field takes 3 * 8 + 6
        // = 30 pixels.
        width += octet_chars * widest + kLineEditMargins_px + text.left() + text.right() + contents.left()
            + contents.right();
    }
    for (const QLabel* label : separators)
        width += label->sizeHint().width();
    return width;
}

void AddressFields::fitMaximumWidth()
{
    // A large font can need more than the format's width: with 120 usual and 150 needed, the limit
    // becomes 150.
    setMaximumWidth(std::max(usual_maximum_width_px, contentsWidth()));
    updateGeometry();
}

QSize AddressFields::sizeHint() const
{
    return { contentsWidth(), QFrame::sizeHint().height() };
}

QSize AddressFields::minimumSizeHint() const
{
    return { contentsWidth(), QFrame::minimumSizeHint().height() };
}

void AddressFields::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Both events can alter the digit widths, frame or label sizes that contentsWidth adds up.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitMaximumWidth();
}

void AddressFields::slotTextChanged(QLineEdit* pEdit)
{
    const int i = indexOf(pEdit);
    if (i < 0 || i == fieldCount() - 1)
        return;
    if (isComplete(pEdit)) {
        QLineEdit* next = field(i + 1);
        next->setFocus(Qt::OtherFocusReason);
        // Selected, so that the next digit typed replaces the old octet.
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
    // True skips the common handling only; the base filter does not consume the event, so the key
    // still reaches the field.
    if (handleKey(i, key))
        return QFrame::eventFilter(watched, event);

    QLineEdit* current = field(i);
    const bool first = i == 0;
    const bool last = i == fieldCount() - 1;
    switch (key) {
    case Qt::Key_Backspace:
        // Focus moves at once but the press still goes to the old field, so crossing the border
        // does not also delete the last character of the previous one.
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
        // Emitted before the field has changed, and also for keys that type nothing; the slot
        // later judges the resulting text.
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

#include "moc_AddressFields.cpp"
