#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

class QWidget;

// The pictures a widget draws from files: each decoded on first use and kept
// while the widget shows; all dropped when it hides, and decoded again when
// drawn next. They are kept out of the application's pixmap cache, which
// would hold them after the widget is gone.
class PictureSet : public QObject
{
    Q_OBJECT
public:
    explicit PictureSet(QWidget* owner);

    // The picture of the file; a null picture when it cannot be read.
    const QPixmap& picture(const QString& path);
    // How many pictures are decoded now.
    int decoded() const { return int(m_pictures.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, QPixmap> m_pictures;
};
