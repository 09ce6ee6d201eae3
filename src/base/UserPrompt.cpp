/*
 * Keeps one non-owned pointer to the installed prompt and routes every free message and
 * file-choice function through it, each with its own fallback when none is installed.
 */
#include "base/UserPrompt.h"

#include "base/Logging.h"

namespace {
UserPrompt* g_prompt = nullptr;
}

void UserPrompt::install(UserPrompt* prompt)
{
    g_prompt = prompt;
}

UserPrompt* UserPrompt::installed()
{
    return g_prompt;
}

void showMessage(const QString& text, const QString& title, bool okVisible)
{
    if (g_prompt)
        g_prompt->showMessage(text, title, okVisible);
    else
        qCInfo(lcApp, "message: %s", qPrintable(text));
}

void showNotice(const QString& text, bool okVisible)
{
    // A notice is a message with an empty title.
    showMessage(text, QString(), okVisible);
}

void closeMessage()
{
    if (g_prompt)
        g_prompt->closeMessage();
}

void closeMessageAfter(int ms)
{
    if (g_prompt)
        g_prompt->closeMessageAfter(ms);
}

bool askQuestion(const QString& text)
{
    if (g_prompt)
        return g_prompt->askQuestion(text);
    qCInfo(lcApp, "question (answered no): %s", qPrintable(text));
    return false;
}

QString chooseOpenFile(const QString& caption, const QString& filter, const QString& dir)
{
    // The free functions take the filter before the folder while the interface takes the folder
    // first, so the two are swapped here.
    return g_prompt ? g_prompt->chooseOpenFile(caption, dir, filter) : QString();
}

QString chooseSaveFile(const QString& caption, const QString& filter, const QString& dir)
{
    return g_prompt ? g_prompt->chooseSaveFile(caption, dir, filter) : QString();
}

QString chooseDirectory(const QString& caption)
{
    // Directory and multi-file choices always start in the toolkit's default directory.
    return g_prompt ? g_prompt->chooseDirectory(caption, QString()) : QString();
}

QStringList chooseOpenFiles(const QString& caption, const QString& filter)
{
    return g_prompt ? g_prompt->chooseOpenFiles(caption, QString(), filter) : QStringList();
}
