/*
 * Tests that PictureSet decodes a picture once and hands back the same pixmap while its owner
 * widget shows, drops what it holds when the owner hides, and decodes again on the next request.
 * Unreadable or empty paths give a null pixmap. initTestCase writes one small PNG to a temporary
 * directory for all of these tests.
 */
#include "ui/base/PictureSet.h"

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Pictures decoded once while their widget shows and dropped when it hides.
class TestPictureSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 10));
        // One blue pixel makes the picture uneven, so the pixel comparison below also checks
        // placement.
        image.setPixelColor(1, 2, Qt::blue);
        m_path = m_dir.filePath(QStringLiteral("small.png"));
        QVERIFY(image.save(m_path));
    }

    void decodedOnceAsTheFileReads()
    {
        QWidget owner;
        PictureSet pictures(&owner);
        // An equal cache key on the second call shows that the same pixmap came back and nothing
        // was decoded again.
        const qint64 first = pictures.picture(m_path).cacheKey();
        QCOMPARE(pictures.picture(m_path).cacheKey(), first);
        QCOMPARE(pictures.decoded(), 1);
        QCOMPARE(pictures.picture(m_path).toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(m_path).convertToFormat(QImage::Format_RGB32));
    }

    void droppedWhenTheOwnerHides()
    {
        QWidget owner;
        PictureSet pictures(&owner);
        // The owner is shown first, because PictureSet drops its pictures when the owner hides.
        owner.show();
        const qint64 shown = pictures.picture(m_path).cacheKey();
        owner.hide();
        QCOMPARE(pictures.decoded(), 0);
        owner.show();
        QVERIFY(pictures.picture(m_path).cacheKey() != shown); // decoded again
        QCOMPARE(pictures.decoded(), 1);
    }

    void unreadableFileGivesANullPicture()
    {
        QWidget owner;
        PictureSet pictures(&owner);
        QVERIFY(pictures.picture(m_dir.filePath(QStringLiteral("missing.png"))).isNull());
        // An empty path is also refused with a null pixmap.
        QVERIFY(pictures.picture(QString()).isNull());
        QVERIFY(!pictures.picture(m_path).isNull());
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_MAIN(TestPictureSet)
#include "tst_pictureset.moc"
