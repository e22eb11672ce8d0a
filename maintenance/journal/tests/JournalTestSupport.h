/*
 * Gives each test a camera login of its own: an SSH server with a fresh password, known-hosts
 * files in a temporary folder, and an asker whose answers the test sets beforehand. SetUp starts
 * the server first, then points the login code and the stored preferences at the same account. The
 * asker, the known-hosts paths and the remembered passwords are shared by the whole process, so
 * TearDown resets them before it stops the server.
 */
#pragma once

// The camera's SSH side for the journal tests: an sshd at 10.77.0.12 with a test account and a
// journal file, known-hosts files of the test's own, and an asker that answers as told.

#include "CameraSsh.h"
#include "JournalAsker.h"
#include "JournalLogin.h"
#include "KxJournalCtl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace journal_test {

inline constexpr auto kCameraAddress = "10.77.0.12";
inline constexpr auto kCameraUser = "camlog";

class TestJournalAsker : public JournalAsker {
public:
    bool accept_key = true;
    int key_questions = 0;
    QString asked_host;
    QString asked_type;
    QString asked_fingerprint;
    QStringList passwords; // answers, in order; empty: cancelled
    int password_questions = 0;

    bool accept_host_key(const QString& host, const QString& type, const QString& fingerprint) override
    {
        ++key_questions;
        asked_host = host;
        asked_type = type;
        asked_fingerprint = fingerprint;
        return accept_key;
    }
    void tell_failure(const QString& title, const QString& text) override { failures << title + '|' + text; }
    QStringList failures; // "title|text" of each failure told
    // Each call uses up one answer: with two passwords listed, the third question returns nullopt
    // and counts as cancelled, but is still counted. asked_host is shared with accept_host_key, so
    // it holds the host of the latest question of either kind.
    std::optional<QString> password(const QString& host, const QString&) override
    {
        ++password_questions;
        asked_host = host;
        if (passwords.isEmpty())
            return std::nullopt;
        return passwords.takeFirst();
    }
};

// Gathers a journal's output.
struct JournalCollector {
    QString text;
    int ended = 0;
    // The journal is the context object, so the connections end with it. The lambdas write into
    // this collector, which therefore has to outlive the journal's signals.
    void follow(KxJournalCtl* journal)
    {
        QObject::connect(journal, &KxJournalCtl::dataAvailable, journal, [this](const QString& s) { text += s; });
        QObject::connect(journal, &KxJournalCtl::commandEnded, journal, [this] { ++ended; });
    }
};

class CameraSshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("SelvaneJournalTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Format and path have to be set before the first QSettings is made below, since setPath
        // does not affect objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        password = QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        QString error;
        // A failure here leaves SetUp at once and skips the test body, but gtest still runs
        // TearDown.
        ASSERT_TRUE(ssh.start(QString::fromLatin1(kCameraAddress), QString::fromLatin1(kCameraUser), password, &error))
            << error.toStdString();
        known_hosts = folder.filePath(QStringLiteral("known_hosts"));
        global_known_hosts = folder.filePath(QStringLiteral("global_known_hosts"));
        // Only the global file is created, and empty; known_hosts stays absent until something
        // writes it.
        QFile global(global_known_hosts);
        ASSERT_TRUE(global.open(QIODevice::WriteOnly));
        JournalLogin::setKnownHostsFiles(known_hosts, global_known_hosts);
        JournalLogin::forgetPasswords();
        JournalAsker::install(&asker);
        QSettings settings;
        settings.setValue(QStringLiteral("Preferences/cam_user"), QString::fromLatin1(kCameraUser));
        settings.setValue(QStringLiteral("Preferences/cam_pass"), password);
    }
    void TearDown() override
    {
        // The asker is a member of the fixture and dies with it, so the global pointer is cleared
        // first.
        JournalAsker::install(nullptr);
        JournalLogin::setKnownHostsFiles({}, {});
        JournalLogin::forgetPasswords();
        ssh.stop();
    }

    KX_JOURNALCTL::SSH_SETTINGS settings(const QString& pass) const
    {
        KX_JOURNALCTL::SSH_SETTINGS s;
        s.host = QString::fromLatin1(kCameraAddress);
        s.user = QString::fromLatin1(kCameraUser);
        s.password = pass;
        s.known_hosts = known_hosts;
        s.global_known_hosts = global_known_hosts;
        s.asker = const_cast<TestJournalAsker*>(&asker);
        return s;
    }

    QByteArray known_hosts_bytes() const
    {
        QFile file(known_hosts);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // Entries of the current boot, `age_s` seconds old.
    void seed(const QString& ident, const QString& msg, int prio = 6, qint64 age_s = 60, int boot = 1)
    {
        ssh.append_entry(boot, QDateTime::currentMSecsSinceEpoch() - age_s * 1000, prio, ident, msg);
    }

    // Declared first and so destroyed last: the files outlive the server and the asker.
    QTemporaryDir folder;
    selvane_test::CameraSsh ssh;
    TestJournalAsker asker;
    QString password;
    QString known_hosts;
    QString global_known_hosts;
};

} // namespace journal_test
