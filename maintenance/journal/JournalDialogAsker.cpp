#include "JournalDialogAsker.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

std::unique_ptr<QMessageBox> JournalDialogAsker::host_key_box(
    QWidget* parent, const QString& host, const QString& key_type, const QString& fingerprint)
{
    const QString text = QApplication::translate("JournalDialogAsker",
        "The camera at %1 is not known yet.\n\nIts SSH host key (%2) has the fingerprint\n%3\n\n"
        "Trust this key and connect?")
                             .arg(host, key_type, fingerprint);
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
        QApplication::translate("JournalDialogAsker", "Camera Host Key"), text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    // The box wraps its text at a width of its own choosing: the fingerprint would break at a '/'
    // or lose its last character. Its label is at least as wide as the fingerprint (and a
    // character's room more for the rounding of the label's own layout).
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics metrics(label->font());
        label->setMinimumWidth(metrics.horizontalAdvance(fingerprint) + metrics.averageCharWidth());
    }
    return box;
}

bool JournalDialogAsker::accept_host_key(const QString& host, const QString& key_type, const QString& fingerprint)
{
    const std::unique_ptr<QMessageBox> box = host_key_box(parent, host, key_type, fingerprint);
    return box->exec() == QMessageBox::Yes;
}

std::optional<QString> JournalDialogAsker::password(const QString& host, const QString& user)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QApplication::translate("JournalDialogAsker", "Camera Login"),
        QApplication::translate("JournalDialogAsker", "Password of %1 on the camera at %2:").arg(user, host),
        QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return typed;
}

void JournalDialogAsker::tell_failure(const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

JournalAsker* JournalDialogAsker::current(QWidget* parent)
{
    if (JournalAsker* installed = JournalAsker::installed())
        return installed;
    static JournalDialogAsker dialogs;
    dialogs.parent = parent;
    return &dialogs;
}
