#include "NonModalMessageBox.h"

#include <QWidget>

namespace {

QPointer<QMessageBox> showNonModal(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                                   const QString& informativeText)
{
    auto* box = new QMessageBox(parent);
    box->setText(text);
    if (!informativeText.isEmpty())
        box->setInformativeText(informativeText);
    box->setIcon(icon);
    // finished() comes for every way out (accept, reject, Esc, the window's close button), where
    // accepted() alone would leave a box dismissed any other way alive until its parent goes.
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    box->show();
    return box;
}

}  // namespace

QPointer<QMessageBox> showNonModalCritical(QWidget* parent, const QString& text, const QString& informativeText)
{
    return showNonModal(QMessageBox::Critical, parent, text, informativeText);
}

QPointer<QMessageBox> showNonModalWarning(QWidget* parent, const QString& text, const QString& informativeText)
{
    return showNonModal(QMessageBox::Warning, parent, text, informativeText);
}
