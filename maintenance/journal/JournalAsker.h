#pragma once

// The questions the camera journal puts to the operator: whether to trust a camera's SSH host key
// that is not on record yet, and the account's password when none is stored. Behind one interface
// so that tests answer them; the docks ask with dialogs when nothing is installed.

#include <QString>

#include <optional>

class JournalAsker {
public:
    virtual ~JournalAsker() = default;
    // The camera at `host` offers a key that is not on record: true to record it and go on.
    virtual bool accept_host_key(const QString& host, const QString& key_type, const QString& fingerprint) = 0;
    // The password of `user` on the camera at `host`; nothing when the operator cancels.
    virtual std::optional<QString> password(const QString& host, const QString& user) = 0;
    // A login to a camera failed for a reason the operator has to act on: tells it.
    virtual void tell_failure(const QString& title, const QString& text) = 0;

    // The installed asker, or null (tests install their own; the installer keeps ownership).
    static JournalAsker* installed();
    static void install(JournalAsker* asker);
};
