/*
 * Forwards requests to Qt's own dialogs and process start, through whichever asker one shared
 * pointer selects.
 */
#include "ShellAsker.h"

#include <QDialog>
#include <QMessageBox>
#include <QProcess>

namespace {

// Not owned: an asker must be uninstalled before it is destroyed, or current() returns a dangling
// reference.
ShellAsker* g_installed = nullptr;

}  // namespace

ShellAsker::~ShellAsker() = default;

int ShellAsker::exec(QDialog& dialog)
{
    return dialog.exec();
}

void ShellAsker::warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

void ShellAsker::about(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::about(parent, title, text);
}

bool ShellAsker::start_detached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments, QString());
}

ShellAsker& ShellAsker::current()
{
    static ShellAsker fallback;
    // Read on each call, so install() affects the next request.
    return g_installed ? *g_installed : fallback;
}

void ShellAsker::install(ShellAsker* asker)
{
    g_installed = asker;
}
