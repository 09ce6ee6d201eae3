/*
 * Implements the program's prompts on top of the shared message box, the question box and Qt's
 * file dialog. The message and question calls forward unchanged to MsgBox and OptionDialog. The
 * four file choices all run through chooseFiles, differing only in file mode and accept mode. The
 * single-path choices take the first selected path, or an empty string when the dialog is
 * cancelled.
 */
#include "ui/frame/DialogPrompt.h"

#include "ui/base/LanguageChoice.h"
#include "ui/frame/LocalisedFileModel.h"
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
    // value(0) yields an empty string for the empty list that chooseFiles returns on cancel.
    return chooseFiles(caption, dir, filter, QFileDialog::ExistingFile).value(0);
}

QString DialogPrompt::chooseSaveFile(const QString& caption, const QString& dir,
                                     const QString& filter)
{
    return chooseFiles(caption, dir, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave)
        .value(0);
}

QString DialogPrompt::chooseDirectory(const QString& caption, const QString& dir)
{
    return chooseFiles(caption, dir, QString(), QFileDialog::Directory).value(0);
}

QStringList DialogPrompt::chooseOpenFiles(const QString& caption, const QString& dir,
                                          const QString& filter)
{
    return chooseFiles(caption, dir, filter, QFileDialog::ExistingFiles);
}

// acceptMode 0 is QFileDialog::AcceptOpen, so only chooseSaveFile passes a mode of its own.
QStringList DialogPrompt::chooseFiles(const QString& caption, const QString& dir,
                                      const QString& filter, int fileMode, int acceptMode)
{
    // The dialog is parented to whichever window is active, which may be none, and lives on the
    // stack only for this call.
    QFileDialog dialog(QApplication::activeWindow(), caption, dir, filter);
    dialog.setFileMode(QFileDialog::FileMode(fileMode));
    dialog.setAcceptMode(QFileDialog::AcceptMode(acceptMode));
    // In directory mode, ShowDirsOnly hides plain files so that only folders can be picked.
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // The proxy is owned by the dialog and takes its locale from the interface language current at
    // the time of the call.
    dialog.setProxyModel(
        new LocalisedFileModel(LocalisedFileModel::localeOf(LanguageChoice::current()), &dialog));
    // Any ending other than Accepted gives an empty list.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}
