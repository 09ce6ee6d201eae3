#pragma once

#include "scenefile/SceneFile.h"
#include "ui/frame/DialogContent.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

// Assigns scene files to slots. Below mode 0 it shows a row for every slot
// the model has and a button that sorts several files into the rows of their
// own slots; in mode 0..9 it shows the one row of that slot. Row i stands for
// slot i whatever slot the chosen file was written from. "OK" ends the frame
// with result 0, "Cancel" with 1; the caller then asks for selectedScenes().
class SceneFileSelctor : public DialogContent
{
    Q_OBJECT
public:
    explicit SceneFileSelctor(int mode, QWidget* parent = nullptr);

    // Runs a picker of the mode in a frame with the title until it ends; the
    // selected scenes after "OK", nothing otherwise.
    static QList<SceneInfo> pick(int mode, const QString& title);

    QSize contentSize() const override;

    // The scenes of the rows in order, each with the row as its index; empty
    // rows and files no longer readable or valid are left out.
    QList<SceneInfo> selectedScenes() const;

    QPushButton* selectButton() const { return m_pSelBtn; }
    QLineEdit* pathEdit(int row) const;
    QPushButton* lookupButton(int row) const;
    bool isRowShown(int row) const;

public slots:
    void doSelBtnClicked();
    void doOkBtnClicked();
    void doCancelBtnClicked();
    void doLookupBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row
    {
        QLabel* label;
        QLineEdit* path;
        QPushButton* lookup;
    };

    bool isTenRowForm() const { return m_mode < 0; }
    void retranslate();

    int m_mode;
    int m_sceneCount;
    QPushButton* m_pSelBtn;
    QPushButton* m_pOkBtn;
    QPushButton* m_pCancelBtn;
    QList<Row> m_rows;
};
