#include "ui/frame/DialogPrompt.h"

#include "ui/frame/MsgBox.h"
#include "ui/frame/OptionDialog.h"

#include <QApplication>
#include <QFileDialog>

void DialogPrompt::showMessage(const QString& text, const QString& title, bool okVisible)
{
    MsgBox::showMessage(text, title, okVisible);
}

void DialogPrompt::closeMessage()
{
    MsgBox::closeMessage();
}

void DialogPrompt::closeMessageAfter(int ms)
{
    MsgBox::closeMessageAfter(ms);
}

bool DialogPrompt::askQuestion(const QString& text)
{
    return OptionDialog::askQuestion(text);
}

QString DialogPrompt::chooseOpenFile(const QString& caption, const QString& dir,
                                     const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString DialogPrompt::chooseSaveFile(const QString& caption, const QString& dir,
                                     const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString DialogPrompt::chooseDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

QStringList DialogPrompt::chooseOpenFiles(const QString& caption, const QString& dir,
                                          const QString& filter)
{
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, dir, filter);
}
