#pragma once

#include "base/UserPrompt.h"

// The program's user prompts: the shared message box, the question box and the
// standard file dialogs, which list sizes and dates in the interface language.
// SysManager installs one at start-up.
class DialogPrompt : public UserPrompt
{
public:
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

private:
    // Runs a file dialog in a file mode and an accept mode of QFileDialog; the
    // chosen files, none when cancelled.
    static QStringList chooseFiles(const QString& caption, const QString& dir,
                                   const QString& filter, int fileMode, int acceptMode = 0);
};
