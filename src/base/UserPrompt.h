#pragma once

#include <QString>
#include <QStringList>

// The seam between the program's logic and the user: every message, question
// and file choice goes through the one installed implementation. The program
// installs the dialog-based one at start-up; tests install a scripted one. With
// none installed, messages are only logged, questions answer "no" and file
// choices are cancelled.
class UserPrompt
{
public:
    virtual ~UserPrompt() = default;

    virtual void showMessage(const QString& text, const QString& title, bool okVisible) = 0;
    virtual void closeMessage() = 0;
    virtual void closeMessageAfter(int ms) = 0;
    virtual bool askQuestion(const QString& text) = 0;
    // An empty result means the user cancelled.
    virtual QString chooseOpenFile(const QString& caption, const QString& dir,
                                   const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& caption, const QString& dir,
                                   const QString& filter) = 0;
    virtual QString chooseDirectory(const QString& caption, const QString& dir) = 0;
    // Several existing files at once; an empty list means the user cancelled.
    virtual QStringList chooseOpenFiles(const QString& caption, const QString& dir,
                                        const QString& filter) = 0;

    // Installs the process-wide implementation (not owned); nullptr uninstalls.
    static void install(UserPrompt* prompt);
    static UserPrompt* installed();
};

// Process-wide message functions used by every caller in the program.
void showMessage(const QString& text, const QString& title = QString(), bool okVisible = true);
void showNotice(const QString& text, bool okVisible = true);
void closeMessage();
void closeMessageAfter(int ms);
bool askQuestion(const QString& text);

// Process-wide file choices (cancelled when no prompt is installed), starting
// in `dir` (a folder, or a file name to propose for saving) or, when empty, in
// the toolkit's default directory.
QString chooseOpenFile(const QString& caption, const QString& filter,
                       const QString& dir = QString());
QString chooseSaveFile(const QString& caption, const QString& filter,
                       const QString& dir = QString());
QString chooseDirectory(const QString& caption);
QStringList chooseOpenFiles(const QString& caption, const QString& filter);
