#include "support/ScriptedPrompt.h"

ScriptedPrompt::ScriptedPrompt()
{
    UserPrompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    if (UserPrompt::installed() == this)
        UserPrompt::install(nullptr);
}

void ScriptedPrompt::showMessage(const QString& text, const QString& title, bool okVisible)
{
    messages.append({text, title, okVisible});
    open = true;
    lastAutoCloseMs = -1;
}

void ScriptedPrompt::closeMessage()
{
    ++closeRequests;
    if (!messages.isEmpty() && messages.last().okVisible)
        open = false;
}

void ScriptedPrompt::closeMessageAfter(int ms)
{
    lastAutoCloseMs = ms;
    if (!messages.isEmpty() && messages.last().okVisible)
        open = false;
}

bool ScriptedPrompt::askQuestion(const QString& text)
{
    questions.append(text);
    return answers.isEmpty() ? false : answers.takeFirst();
}

QString ScriptedPrompt::chooseOpenFile(const QString& caption, const QString&, const QString&)
{
    fileCaptions.append(caption);
    return nextFile();
}

QString ScriptedPrompt::chooseSaveFile(const QString& caption, const QString&, const QString&)
{
    fileCaptions.append(caption);
    return nextFile();
}

QString ScriptedPrompt::chooseDirectory(const QString& caption, const QString&)
{
    fileCaptions.append(caption);
    return nextFile();
}

QStringList ScriptedPrompt::chooseOpenFiles(const QString& caption, const QString&,
                                            const QString&)
{
    fileCaptions.append(caption);
    return fileListChoices.isEmpty() ? QStringList() : fileListChoices.takeFirst();
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Message& m : messages)
        result.append(m.text);
    return result;
}

QString ScriptedPrompt::nextFile()
{
    return fileChoices.isEmpty() ? QString() : fileChoices.takeFirst();
}
