/*
 * Puts questions, notices and file dialogs to the operator with Qt's own dialogs. Callers go
 * through current(), which hands out the installed asker or else a message-box one built on first
 * use. The file and folder dialogs sit in the base class, so an installed asker that does not
 * override them still opens real dialogs.
 */
#include "CameraAsker.h"

#include <QDialog>
#include <QFileDialog>
#include <QPointer>

int CameraAsker::exec(QDialog& dialog)
{
    return dialog.exec();
}

QString CameraAsker::save_file_name(QWidget* parent, const QString& caption, const QString& suggested,
    const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString CameraAsker::open_file_name(QWidget* parent, const QString& caption, const QString& folder,
    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString CameraAsker::existing_folder(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

namespace {

class BoxAsker final : public CameraAsker {
public:
    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) override
    {
        QMessageBox box(icon, title, text, buttons, parent);
        box.setDefaultButton(default_button);
        // Escape or the window's close button counts as the default answer, and a result of 0 is
        // mapped to the same button below.
        box.setEscapeButton(default_button);
        // A second question can open while this one runs its event loop, so the outer box is
        // remembered and becomes the target of close_question again afterwards.
        QPointer<QMessageBox> outer = open_box;
        open_box = &box;
        const int chosen = box.exec();
        open_box = outer;
        return chosen == 0 ? default_button : static_cast<QMessageBox::StandardButton>(chosen);
    }

    void close_question() override
    {
        if (open_box)
            open_box->done(QMessageBox::Cancel);
    }

    void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) override
    {
        // On the heap because the call returns while the box is still open; closing the box
        // deletes it.
        auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }

    void tell_detail(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        const QString& informative) override
    {
        auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
        box->setInformativeText(informative);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    }

private:
    QPointer<QMessageBox> open_box;
};

CameraAsker* installed = nullptr;

} // namespace

CameraAsker& CameraAsker::current()
{
    static BoxAsker boxes;
    return installed ? *installed : boxes;
}

void CameraAsker::install(CameraAsker* asker)
{
    installed = asker;
}
