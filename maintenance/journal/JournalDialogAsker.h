#pragma once

// The camera journal's questions as dialogs: the host key with its fingerprint (Yes records it), and
// the password with hidden echo.

#include "JournalAsker.h"

class QWidget;

class JournalDialogAsker : public JournalAsker {
public:
    explicit JournalDialogAsker(QWidget* parent = nullptr)
        : parent(parent)
    {
    }
    bool accept_host_key(const QString& host, const QString& key_type, const QString& fingerprint) override;
    std::optional<QString> password(const QString& host, const QString& user) override;

    // The installed asker, else dialogs over `parent`.
    static JournalAsker* current(QWidget* parent);

private:
    QWidget* parent;
};
