#pragma once

#include <QObject>

class DataManager;
class EqFilterImport;

// The File menu's EQ filter entries: import the filter text a measurement
// program wrote into the selected channel's EQ group, export the selected
// channel's EQ as such a text, and undo the last import. File choices start in
// the folder used last; every outcome is told through the prompt seam.
class EqFilterFiles : public QObject
{
    Q_OBJECT
public:
    explicit EqFilterFiles(DataManager* data, QObject* parent = nullptr);
    ~EqFilterFiles() override;

    // The process-wide instance (the first one made); null before.
    static EqFilterFiles* instance();

    // Asks for a file, then imports or exports it.
    void importFilters();
    void exportFilters();
    bool canUndo() const;
    void undoImport();

    // The same without the file choice; true when done.
    bool importFile(const QString& path);
    bool exportFile(const QString& path);

signals:
    void undoAvailableChanged(bool available);

private:
    QString groupNames() const;

    DataManager* m_data;
    EqFilterImport* m_import;
};
