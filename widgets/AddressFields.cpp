#include "AddressFields.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace AddressFields {

QHBoxLayout* setUpFrame(QFrame* frame, int maximum_width_px)
{
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setMaximumWidth(maximum_width_px);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QLineEdit* addField(QFrame* frame, QHBoxLayout* layout, QObject* event_filter, const QString& pattern)
{
    auto* field = new QLineEdit(frame);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    QFont font = field->font();
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setFixedPitch(true);
    field->setFont(font);
    field->installEventFilter(event_filter);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    layout->addWidget(field, 1);
    return field;
}

void addSeparator(QFrame* frame, QHBoxLayout* layout, const QString& text)
{
    auto* label = new QLabel(text, frame);
    label->setStyleSheet(QStringLiteral("background: white"));
    layout->addWidget(label, 0);
}

void enterSelected(QLineEdit* field)
{
    field->setFocus();
    field->setCursorPosition(0);
    field->selectAll();
}

void enterAtEnd(QLineEdit* field)
{
    field->setFocus();
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

} // namespace AddressFields
