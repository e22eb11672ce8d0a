#pragma once

// The questions, notices and folder choices of the update code (the updater, the documentation
// downloader, the camera update dialog and the main window's and preferences' update commands),
// behind one interface so that tests can answer them. The default uses message boxes and the
// platform's folder dialog.

#include <QMessageBox>
#include <QString>

class QWidget;

class UpdateAsker {
public:
    virtual ~UpdateAsker() = default;
    // A modal question; the button chosen (default_button when the box is closed).
    virtual QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button);
    // A modal notice with an OK button.
    virtual void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
    // An existing folder, or empty when the operator cancels.
    virtual QString folder(QWidget* parent, const QString& caption, const QString& start);

    // The installed asker, else the boxes. The installer keeps ownership; null restores the boxes.
    static UpdateAsker& current();
    static void install(UpdateAsker* asker);
};
