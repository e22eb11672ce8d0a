#pragma once

// The recording-settings page's questions and messages, answered by the installed hooks (tests) or
// by message boxes.

#include <QString>

class QWidget;

// A question titled "Selvane" with Yes and No; true for Yes.
bool ask_question(QWidget* parent, const QString& text);
// A warning the operator must see.
void show_message(QWidget* parent, const QString& text);
