#pragma once

// The camera journal's questions as dialogs: the host key with its fingerprint (Yes records it), and
// the password with hidden echo.

#include "JournalAsker.h"

#include <memory>

class QMessageBox;
class QWidget;

class JournalDialogAsker : public JournalAsker {
public:
    explicit JournalDialogAsker(QWidget* parent = nullptr)
        : parent(parent)
    {
    }
    bool accept_host_key(const QString& host, const QString& key_type, const QString& fingerprint) override;
    std::optional<QString> password(const QString& host, const QString& user) override;
    void tell_failure(const QString& title, const QString& text) override;

    // The installed asker, else dialogs over `parent`.
    static JournalAsker* current(QWidget* parent);

    // The host-key question (Yes / No, No the default), not yet shown; the fingerprint, one long
    // word, stays whole on its line.
    static std::unique_ptr<QMessageBox> host_key_box(
        QWidget* parent, const QString& host, const QString& key_type, const QString& fingerprint);

private:
    QWidget* parent;
};
