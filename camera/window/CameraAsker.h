#pragma once

// The questions and notices a camera window puts to the operator (freeing, truncating, arming),
// behind one interface so that tests can answer them. The default asks with message boxes.

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

class CameraAsker {
public:
    virtual ~CameraAsker() = default;
    // A modal question; returns the button chosen (`default_button` when the box is closed).
    virtual QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button)
        = 0;
    // Ends the question now being asked as if the operator had chosen Cancel; nothing when none
    // is open.
    virtual void close_question() {}
    // A notice that does not wait for the operator.
    virtual void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) = 0;
    // A notice with an informative text under its text; by default told as one text.
    virtual void tell_detail(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        const QString& informative)
    {
        tell(parent, icon, title, informative.isEmpty() ? text : text + QStringLiteral("\n\n") + informative);
    }

    // Runs a modal dialog that the window has filled; returns its result code.
    virtual int exec(QDialog& dialog);
    // A file to save to, or an existing file to open; empty when the operator cancels. By default
    // the platform's file dialogs.
    virtual QString save_file_name(QWidget* parent, const QString& caption, const QString& suggested,
        const QString& filter);
    virtual QString open_file_name(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter);
    // An existing folder on this computer; empty when the operator cancels. By default the
    // platform's folder dialog.
    virtual QString existing_folder(QWidget* parent, const QString& caption, const QString& start);

    // The asker of every camera window: the installed one, else message boxes. Tests install their
    // own (null restores the boxes); the installer keeps ownership.
    static CameraAsker& current();
    static void install(CameraAsker* asker);
};
