/*
 * Shows the save engine's messages through one replaceable object: callers fetch the current asker
 * and call show on it, and unless another was installed this opens a modal Qt message box with an
 * OK button.
 */
#include "SaveAsker.h"

#include <QMessageBox>

namespace KX_SAVER {

namespace {

class MessageBoxAsker : public SaveAsker {
public:
    void show(Kind kind, QWidget* parent, const QString& title, const QString& text) override
    {
        if (kind == Kind::Critical)
            QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        else if (kind == Kind::Information)
            QMessageBox::information(parent, title, text, QMessageBox::Ok);
        else
            QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    }
};

SaveAsker* installedAsker = nullptr;

}  // namespace

SaveAsker::~SaveAsker() = default;

void SaveAsker::install(SaveAsker* asker)
{
    // The asker stays the caller's; null brings the message boxes back.
    installedAsker = asker;
}

SaveAsker& SaveAsker::instance()
{
    static MessageBoxAsker boxes;
    return installedAsker ? *installedAsker : boxes;
}

}  // namespace KX_SAVER
