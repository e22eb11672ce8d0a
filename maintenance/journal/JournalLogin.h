#pragma once

// Opens a camera's journal with the Preferences' camera account ("cam_user", "cam_pass", read at
// every connection). When "cam_pass" is empty the asker is asked for the password, which is kept in
// memory for that camera address until the program ends; one that fails to log in is forgotten.
// The password is never logged nor written anywhere.

#include "KxJournalCtl.h"

#include <QCoreApplication>

class JournalAsker;
class QObject;

class JournalLogin {
    Q_DECLARE_TR_FUNCTIONS(JournalLogin)

public:
    // A remote journal for the camera at `host`, valid or not (its errorString says why).
    static KxJournalCtl* openRemote(QObject* parent, const QString& host, JournalAsker* asker);

    // What the operator is told when the login to camera `name` at `host` failed: the reason and
    // what to do about it (for a changed host key, the command that removes the old one). Empty
    // for a refusal the operator made.
    static QString failureText(KX_JOURNALCTL::LoginFailure why, const QString& name, const QString& host);

    // The known-hosts files every connection uses (tests); empty: libssh's defaults.
    static void setKnownHostsFiles(const QString& known_hosts, const QString& global_known_hosts);
    // Forgets every typed password (tests).
    static void forgetPasswords();
};
