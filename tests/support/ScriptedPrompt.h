#pragma once

#include "base/UserPrompt.h"

#include <QList>
#include <QString>
#include <QStringList>

// A user-prompt implementation for tests: records every message and question,
// answers questions and file choices from queues that the test fills. A
// question or file choice with nothing queued was not expected: it fails the
// running test (and is answered "no" / cancelled). A test that expects a
// refusal queues false, a cancelled choice an empty file name. Installs itself
// on construction and uninstalls on destruction.
class ScriptedPrompt : public UserPrompt
{
public:
    struct Message
    {
        QString text;
        QString title;
        bool okVisible;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;

    void showMessage(const QString& text, const QString& title, bool okVisible) override;
    void closeMessage() override;
    void closeMessageAfter(int ms) override;
    bool askQuestion(const QString& text) override;
    QString chooseOpenFile(const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString chooseDirectory(const QString& caption, const QString& dir) override;
    QStringList chooseOpenFiles(const QString& caption, const QString& dir,
                                const QString& filter) override;

    QList<Message> messages;
    QStringList questions;
    QList<bool> answers;     // taken in order by askQuestion
    QStringList fileChoices; // taken in order by the file choices
    QList<QStringList> fileListChoices; // taken in order by chooseOpenFiles
    QStringList fileCaptions;           // caption of every file choice asked
    QStringList fileDirs;               // where every file choice started
    bool open = false;       // a message box is showing
    int closeRequests = 0;
    int lastAutoCloseMs = -1;

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QStringList texts() const;

private:
    QString nextFile(const QString& caption);
    static void unexpected(const char* kind, const QString& text);
};
