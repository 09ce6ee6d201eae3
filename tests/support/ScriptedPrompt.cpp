/*
 * Records every message, question and file choice the program makes, and answers them from the
 * queues the test fills, taken from the front in call order. Each dialog kind has its own queue,
 * except open and save choices and directory choices, which all share fileChoices. A request with
 * nothing queued goes through unexpected(), which fails the running test and gives back false or
 * an empty result.
 */
#include "support/ScriptedPrompt.h"

#include <QTest>

ScriptedPrompt::ScriptedPrompt()
{
    UserPrompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    // A prompt installed after this one, as ProgramRig::start does, stays in place.
    if (UserPrompt::installed() == this)
        UserPrompt::install(nullptr);
}

void ScriptedPrompt::showMessage(const QString& text, const QString& title, bool okVisible)
{
    messages.append({text, title, okVisible});
    open = true;
    // Reset so that the value reads only for the message now showing.
    lastAutoCloseMs = -1;
}

void ScriptedPrompt::closeMessage()
{
    // Every call counts, but only a message shown with its OK button is marked closed.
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
    if (answers.isEmpty()) {
        // The caller still gets a refusal, so the code under test goes on after the failure.
        unexpected("question", text);
        return false;
    }
    return answers.takeFirst();
}

QString ScriptedPrompt::chooseOpenFile(const QString& caption, const QString& dir,
                                       const QString&)
{
    fileCaptions.append(caption);
    fileDirs.append(dir);
    return nextFile(caption);
}

QString ScriptedPrompt::chooseSaveFile(const QString& caption, const QString& dir,
                                       const QString&)
{
    fileCaptions.append(caption);
    fileDirs.append(dir);
    return nextFile(caption);
}

// No start directory is recorded here, so fileDirs can be shorter than fileCaptions.
QString ScriptedPrompt::chooseDirectory(const QString& caption, const QString&)
{
    fileCaptions.append(caption);
    return nextFile(caption);
}

QStringList ScriptedPrompt::chooseOpenFiles(const QString& caption, const QString&,
                                            const QString&)
{
    fileCaptions.append(caption);
    if (fileListChoices.isEmpty()) {
        unexpected("choice of files", caption);
        return {};
    }
    return fileListChoices.takeFirst();
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Message& m : messages)
        result.append(m.text);
    return result;
}

QString ScriptedPrompt::nextFile(const QString& caption)
{
    if (fileChoices.isEmpty()) {
        unexpected("file choice", caption);
        return {};
    }
    return fileChoices.takeFirst();
}

void ScriptedPrompt::unexpected(const char* kind, const QString& text)
{
    const QString failure = QStringLiteral("unexpected %1: \"%2\"").arg(QLatin1String(kind), text);
    // qFail records the failure at this location; it does not leave the calling function.
    QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
}
