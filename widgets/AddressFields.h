#pragma once

// Building blocks shared by the address editors (IPCtrl, MacCtrl): the borderless, centred,
// fixed-pitch octet fields, the separator labels and the focus moves between fields.

#include <QString>

class QFrame;
class QHBoxLayout;
class QLineEdit;
class QObject;

namespace AddressFields {

// Styled-panel frame with a spacing-free horizontal layout; returns the layout.
QHBoxLayout* setUpFrame(QFrame* frame, int maximum_width_px);
// One octet field filtered by event_filter and validated by the pattern; stretch 1.
QLineEdit* addField(QFrame* frame, QHBoxLayout* layout, QObject* event_filter, const QString& pattern);
// A separator label between two fields; stretch 0.
void addSeparator(QFrame* frame, QHBoxLayout* layout, const QString& text);
// Focus into a field with the cursor at 0 and its whole text selected.
void enterSelected(QLineEdit* field);
// Focus into a field with the cursor at the end of its text.
void enterAtEnd(QLineEdit* field);

} // namespace AddressFields
