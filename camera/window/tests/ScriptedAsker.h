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
        return answers.isEmpty() ? answer : answers.takeFirst();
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
    std::function<int(QDialog&)> runner;
    QStringList dialogs;
    QList<QMessageBox::StandardButton> answers; // used first, in order
    QStringList questions;
    QStringList notices;
};
