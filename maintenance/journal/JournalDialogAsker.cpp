#include "JournalDialogAsker.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

bool JournalDialogAsker::accept_host_key(const QString& host, const QString& key_type, const QString& fingerprint)
{
    const QString text = QApplication::translate("JournalDialogAsker",
        "The camera at %1 is not known yet.\n\nIts SSH host key (%2) has the fingerprint\n%3\n\n"
        "Trust this key and connect?")
                             .arg(host, key_type, fingerprint);
    return QMessageBox::question(parent, QApplication::translate("JournalDialogAsker", "Camera Host Key"), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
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

JournalAsker* JournalDialogAsker::current(QWidget* parent)
{
    if (JournalAsker* installed = JournalAsker::installed())
        return installed;
    static JournalDialogAsker dialogs;
    dialogs.parent = parent;
    return &dialogs;
}
