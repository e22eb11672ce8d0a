#pragma once

// What the update tests share: a temporary settings store and HOME, an asker that records notices
// and answers questions from a script, and file helpers.

#include "UpdateAsker.h"
#include "UpdateServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

namespace update_test {

struct Told {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

class ScriptedUpdateAsker : public UpdateAsker {
public:
    ScriptedUpdateAsker() { UpdateAsker::install(this); }
    // Uninstalls whatever asker is current, so the lifetimes of two instances must not overlap.
    ~ScriptedUpdateAsker() override { UpdateAsker::install(nullptr); }

    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton default_button) override
    {
        asked.push_back({ icon, title, text });
        // An unscripted question is still recorded and gets its default button; with one queued
        // answer, a second question falls through to here.
        if (answers.empty())
            return default_button;
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void tell(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) override
    {
        told.push_back({ icon, title, text });
    }
    QString folder(QWidget*, const QString& caption, const QString&) override
    {
        folder_captions.append(caption);
        return chosen_folder;
    }

    std::deque<QMessageBox::StandardButton> answers;
    std::vector<Told> asked;
    std::vector<Told> told;
    QStringList folder_captions;
    QString chosen_folder;
};

inline QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The names in a folder (temporaries included).
inline QStringList folder_entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Files compared by the system's cmp.
inline bool cmp_equal(const QString& a, const QString& b)
{
    // cmp exits with 0 only for identical files, so a missing file or a failed start also gives
    // false.
    return QProcess::execute(QStringLiteral("/usr/bin/cmp"), { QStringLiteral("-s"), a, b }) == 0;
}

inline void set_updater_setting(const char* key, const QVariant& value)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Updater"));
    settings.setValue(QLatin1StringView(key), value);
}

inline QVariant updater_setting(const char* key)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Updater"));
    return settings.value(QLatin1StringView(key));
}

inline void clear_settings()
{
    QSettings settings;
    // Empties the whole store, not just the Updater group.
    settings.clear();
    settings.sync();
}

} // namespace update_test
