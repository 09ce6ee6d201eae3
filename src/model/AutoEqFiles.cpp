/*
 * Reads target curves and writes measurements for the automatic EQ through file dialogs and the
 * prompt helpers. The dialog variants ask for a path starting in the remembered folder, store that
 * path's folder, then call the path variants. The path variants do the file work and report every
 * failure as a notice.
 */
#include "model/AutoEqFiles.h"

#include "base/StoredKey.h"
#include "base/UserPrompt.h"
#include "model/AutoEqSession.h"
#include "model/TextFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder the file choices of this kind used last.
const StoredKey<QString> kFolder(QStringLiteral("Folders/ResponseCurves"), QString());
// A curve of a few thousand points is well below this.
constexpr qint64 kMaxFileBytes = 1 << 20;
// Problems listed in one message; the rest are counted.
constexpr int kListedProblems = 8;

QString fileChoiceFilter()
{
    return AutoEqFiles::tr("Frequency response text (*.txt *.frd);;All files (*)");
}

void rememberFolderOf(const QString& path)
{
    kFolder.write(QFileInfo(path).absolutePath());
}

} // namespace

bool AutoEqFiles::importTarget(AutoEqSession& session)
{
    const QString path =
        chooseOpenFile(tr("Select a target curve ..."), fileChoiceFilter(), kFolder.read());
    // An empty path means the choice was cancelled, and the stored folder is then left unchanged.
    if (path.isEmpty())
        return false;
    rememberFolderOf(path);
    return importTargetFile(session, path);
}

bool AutoEqFiles::exportMeasurement(const AutoEqSession& session)
{
    if (session.positions().count() == 0) {
        showNotice(tr("Sweep a channel first: there is no measurement to export."));
        return false;
    }
    const QString folder = kFolder.read();
    // Proposes a name from the one-based channel, in the last folder or in the home folder when
    // none is stored: channel 0 gives CH1-sweep.txt.
    const QString proposed = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                 .filePath(QStringLiteral("CH%1-sweep.txt").arg(session.channel() + 1));
    QString path = chooseSaveFile(tr("Select a file to save the measurement ..."),
                                  fileChoiceFilter(), proposed);
    if (path.isEmpty())
        return false;
    // A name typed without a suffix gets .txt.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    rememberFolderOf(path);
    return exportMeasurementFile(session, path);
}

bool AutoEqFiles::importTargetFile(AutoEqSession& session, const QString& path)
{
    // Files above 1 MiB are refused with that message before any parsing.
    const TextFiles::Read read =
        TextFiles::read(path, kMaxFileBytes, tr("%1 is too large to be a response curve."));
    if (!read.error.isEmpty()) {
        showNotice(read.error);
        return false;
    }
    const QStringList problems = session.importTarget(read.text);
    if (problems.isEmpty())
        return true;
    QStringList lines{tr("The target was not changed:")};
    lines += problems.mid(0, kListedProblems);
    // With 11 problems, the notice lists the first 8 and adds one line counting the 3 others.
    if (problems.size() > kListedProblems)
        lines.append(tr("... and %1 more lines that cannot be used.")
                         .arg(problems.size() - kListedProblems));
    showNotice(lines.join(QLatin1Char('\n')));
    return false;
}

bool AutoEqFiles::exportMeasurementFile(const AutoEqSession& session, const QString& path)
{
    // An empty error string means the text was written.
    if (const QString error = TextFiles::write(path, session.measurementText()); !error.isEmpty()) {
        showNotice(error);
        return false;
    }
    return true;
}
