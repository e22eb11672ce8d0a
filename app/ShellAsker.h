#pragma once

// The dialogs, prompts and notices the main window puts to the operator, and the start of a new
// copy of the program, behind one interface so that tests can answer them and never start a
// second program. The default runs the dialogs modally, shows message boxes and starts detached
// processes. Everything here runs on the GUI thread.

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class ShellAsker {
public:
    virtual ~ShellAsker();

    // Runs a modal dialog that the caller has filled; returns its result code.
    virtual int exec(QDialog& dialog);
    // A warning that waits for the operator.
    virtual void warn(QWidget* parent, const QString& title, const QString& text);
    // The about box.
    virtual void about(QWidget* parent, const QString& title, const QString& text);
    // Starts program with arguments, detached, in no particular working folder; true when it
    // started.
    virtual bool start_detached(const QString& program, const QStringList& arguments);

    // The installed asker, else the default one. Tests install their own (null restores the
    // default); the installer keeps ownership.
    static ShellAsker& current();
    static void install(ShellAsker* asker);
};
