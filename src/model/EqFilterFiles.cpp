/*
 * Imports a filter text into the EQ of the channels that the data manager gives, and exports the
 * selected channel's EQ as such a text. An import is checked in order: the importer's refusal, the
 * file read with a size cap, then parsing against the model's limits. Only a usable text reaches
 * EqFilterImport::apply, and the importer also owns the undo of an import. Every outcome except a
 * silent cancel or a successful export is reported with showNotice. The chosen folder is stored so
 * that the next file choice of either kind starts there.
 */
#include "model/EqFilterFiles.h"

#include "base/StoredKey.h"
#include "base/UserPrompt.h"
#include "model/DataManager.h"
#include "model/EqFilterImport.h"
#include "model/EqFilterText.h"
#include "model/OutputChannel.h"
#include "model/TextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The first instance made. instance() returns it, and the destructor clears it only when that
// instance is the one going away.
EqFilterFiles* g_instance = nullptr;

// The folder the file choices of this kind used last.
const StoredKey<QString> kFolder(QStringLiteral("Folders/EqFilters"), QString());
// Filter texts are a few kilobytes; anything much larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;
// Problems listed in one message; the rest are counted.
constexpr int kListedProblems = 8;

QString fileChoiceFilter()
{
    return EqFilterFiles::tr("Filter text (*.txt);;All files (*)");
}

// The ranges the parser checks every filter line against: band count, frequency, gain and Q from
// the data manager, and the channel gain range for a preamp line.
EqFilterText::Limits limitsOf(const DataManager& data)
{
    EqFilterText::Limits limits;
    limits.bands = data.eqBandCount();
    limits.freqMin = data.freqMin();
    limits.freqMax = data.freqMax();
    limits.gainMin = data.eqGainMin();
    limits.gainMax = data.eqGainMax();
    limits.qMin = data.qMin();
    limits.qMax = data.qMax();
    limits.preampMin = DataManager::channelGainMin();
    limits.preampMax = DataManager::channelGainMax();
    return limits;
}

// At most kListedProblems lines are listed under the heading. For example, 11 problems give 8
// listed lines and a final line counting the 3 more.
QString problemsText(const QList<EqFilterText::Problem>& problems)
{
    QStringList lines{EqFilterFiles::tr("Nothing was imported:")};
    for (int i = 0; i < problems.size() && i < kListedProblems; ++i)
        lines.append(EqFilterText::describe(problems.at(i)));
    if (problems.size() > kListedProblems)
        lines.append(EqFilterFiles::tr("... and %1 more lines that cannot be used.")
                         .arg(problems.size() - kListedProblems));
    return lines.join(QLatin1Char('\n'));
}

void rememberFolderOf(const QString& path)
{
    kFolder.write(QFileInfo(path).absolutePath());
}

} // namespace

EqFilterFiles::EqFilterFiles(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data), m_import(new EqFilterImport(data, this))
{
    if (!g_instance)
        g_instance = this;
    connect(m_import, &EqFilterImport::undoAvailableChanged, this,
            &EqFilterFiles::undoAvailableChanged);
}

EqFilterFiles::~EqFilterFiles()
{
    if (g_instance == this)
        g_instance = nullptr;
}

EqFilterFiles* EqFilterFiles::instance()
{
    return g_instance;
}

// importFile asks for the refusal again, so a path given to it directly is refused the same way.
void EqFilterFiles::importFilters()
{
    // Refused before asking for a file, so that no choice is wasted.
    if (const QString refusal = m_import->refusal(); !refusal.isEmpty()) {
        showNotice(refusal);
        return;
    }
    const QString path = chooseOpenFile(tr("Select a filter file to import ..."),
                                        fileChoiceFilter(), kFolder.read());
    if (path.isEmpty())
        return;
    rememberFolderOf(path);
    importFile(path);
}

void EqFilterFiles::exportFilters()
{
    const OutputChannel* selected = m_data->selectedChannel();
    if (!selected) {
        showNotice(tr("Select the channel whose EQ to export."));
        return;
    }
    const QString folder = kFolder.read();
    // The proposed file goes in the last folder, or the home folder when none is stored, and is
    // named after the 1-based channel. Index 2 gives CH3-EQ.txt.
    const QString proposed =
        QDir(folder.isEmpty() ? QDir::homePath() : folder)
            .filePath(QStringLiteral("CH%1-EQ.txt").arg(selected->index() + 1));
    QString path = chooseSaveFile(tr("Select a file to save the EQ filters ..."),
                                  fileChoiceFilter(), proposed);
    if (path.isEmpty())
        return;
    // A name typed without an extension gets .txt, so the saved file matches the *.txt filter on
    // the next import.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    rememberFolderOf(path);
    exportFile(path);
}

bool EqFilterFiles::canUndo() const
{
    return m_import->canUndo();
}

void EqFilterFiles::undoImport()
{
    m_import->undo();
}

bool EqFilterFiles::importFile(const QString& path)
{
    if (const QString refusal = m_import->refusal(); !refusal.isEmpty()) {
        showNotice(refusal);
        return false;
    }
    const TextFiles::Read read =
        TextFiles::read(path, kMaxFileBytes, tr("%1 is too large to be a filter text."));
    if (!read.error.isEmpty()) {
        showNotice(read.error);
        return false;
    }
    // Nothing is applied unless the content is usable, so a text with any unusable line leaves the
    // EQ as it was.
    const EqFilterText::Content content = EqFilterText::parse(read.text, limitsOf(*m_data));
    if (!content.isUsable()) {
        showNotice(problemsText(content.problems));
        return false;
    }
    // The notice counts the imported filters and names every channel that received them, by
    // groupNames().
    m_import->apply(content.filters, content.preampDb);
    QString done = tr("%1 filters imported into %2; the other bands are flat.")
                       .arg(content.filters.size())
                       .arg(groupNames());
    if (content.preampDb)
        done += QLatin1Char('\n') +
                tr("Channel gain set to the preamp: %1 dB.").arg(*content.preampDb);
    showNotice(done);
    return true;
}

bool EqFilterFiles::exportFile(const QString& path)
{
    const OutputChannel* selected = m_data->selectedChannel();
    if (!selected)
        return false;
    // A bypassed EQ is not exported, because its bands would not describe what the channel plays.
    if (m_data->eqBypass(selected->index())) {
        showNotice(tr("The EQ of CH%1 is bypassed. Switch its bypass off to export its filters.")
                       .arg(selected->index() + 1));
        return false;
    }
    // Bands up to the last one that is not flat, so that importing the file
    // (which flattens the bands after its filters) gives the same bands.
    QVector<EqBand> bands;
    for (int band = 0; band < m_data->eqBandCount(); ++band)
        bands.append(m_data->eqBand(selected->index(), band));
    // Each trailing band is compared with the flat band of its own index. For example, if the last
    // 3 of 12 bands are flat, 9 bands are written. The loop stops at the first band from the end
    // that is not flat.
    while (!bands.isEmpty() &&
           bands.constLast().sameAs(DataManager::flatEqBand(int(bands.size()) - 1)))
        bands.removeLast();
    if (bands.isEmpty()) {
        showNotice(tr("The EQ of CH%1 is flat: there are no filters to export.")
                       .arg(selected->index() + 1));
        return false;
    }
    if (const QString error = TextFiles::write(path, EqFilterText::write(bands)); !error.isEmpty()) {
        showNotice(error);
        return false;
    }
    return true;
}

// Channel names in ascending index order and 1-based. Indexes 3 and 0 give "CH1, CH4".
QString EqFilterFiles::groupNames() const
{
    QList<int> indexes;
    for (const OutputChannel* chn : m_data->eqChannels())
        indexes.append(chn->index());
    std::sort(indexes.begin(), indexes.end());
    QStringList names;
    for (int index : indexes)
        names.append(QStringLiteral("CH%1").arg(index + 1));
    return names.join(QStringLiteral(", "));
}
