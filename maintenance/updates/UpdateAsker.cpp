/*
 * Shows each prompt in a modal Qt dialog that returns only once it is answered, unless a
 * process-wide pointer names another object to answer.
 */
#include "UpdateAsker.h"

#include <QFileDialog>

namespace {
UpdateAsker* g_update_asker = nullptr;
}

QMessageBox::StandardButton UpdateAsker::ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(default_button);
    const int answer = box.exec();
    // exec() gives 0 (QMessageBox::NoButton) when no button was chosen, a value the caller never
    // offered.
    return answer == 0 ? default_button : static_cast<QMessageBox::StandardButton>(answer);
}

void UpdateAsker::tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString UpdateAsker::folder(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

UpdateAsker& UpdateAsker::current()
{
    static UpdateAsker boxes;
    // The pointer is read at each call, so a reference kept across install() still names the
    // previous asker.
    return g_update_asker ? *g_update_asker : boxes;
}

void UpdateAsker::install(UpdateAsker* asker)
{
    g_update_asker = asker;
}
