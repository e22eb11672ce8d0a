#pragma once

// A camera window asker for tests: answers the questions from a script (then with `answer`) and
// keeps the questions and notices as "title|text".

#include "CameraAsker.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class ScriptedAsker final : public CameraAsker {
public:
    ScriptedAsker() { install(this); }
    ~ScriptedAsker() override { install(nullptr); }
    ScriptedAsker(const ScriptedAsker&) = delete;
    ScriptedAsker& operator=(const ScriptedAsker&) = delete;

    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        questions << title + QLatin1Char('|') + text;
        if (while_asking) {
            // the question stays open until the hook returns or it is closed from outside
            closed_from_outside = false;
            asking = true;
            while_asking();
            asking = false;
            if (closed_from_outside)
                return QMessageBox::Cancel;
        }
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    void close_question() override
    {
        if (asking)
            closed_from_outside = true;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }

    // With a runner the dialogs the window runs go to it (their names are kept); without, they run.
    int exec(QDialog& dialog) override
    {
        dialogs << dialog.objectName();
        return runner ? runner(dialog) : CameraAsker::exec(dialog);
    }

    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Runs while a question is open (e.g. waits for something to close it); close_question then
    // makes the question answer Cancel.
    std::function<void()> while_asking;
    bool asking = false;
    bool closed_from_outside = false;
    std::function<int(QDialog&)> runner;
    QStringList dialogs;
    QList<QMessageBox::StandardButton> answers; // used first, in order
    QStringList questions;
    QStringList notices;
};
