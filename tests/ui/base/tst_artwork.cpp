/*
 * Checks that every picture and style sheet the program uses is compiled into the resources under
 * the exact path its callers write. The data function adds one row per path. Most pictures sit
 * under "://images/", one row uses the single-slash spelling, and the model pictures sit under
 * their own prefix. The test slot loads each row as a QImage. The style sheets have a separate
 * check that each file opens and is not empty.
 */
#include <QFile>
#include <QImage>
#include <QtTest>

// Every picture and style sheet the program names must be compiled in under the
// exact resource path its users write (including the "://" spelling).
class tst_Artwork : public QObject
{
    Q_OBJECT
private slots:
    void imageIsCompiledIn_data();
    void imageIsCompiledIn();
    void styleSheetsAreCompiledIn();
};

// Each row is named after its file name, so a failure names the picture.
void tst_Artwork::imageIsCompiledIn_data()
{
    QTest::addColumn<QString>("path");
    const char* images[] = {"window-close.png",
                            "scene-delete.png",
                            "window-minimize.png",
                            "window-maximize.png",
                            "window-restore.png",
                            "slider-groove.png",
                            "slider-addpage.png",
                            "slider-handle.png",
                            "slider-handleIn.png",
                            "h-slider-groove.png",
                            "h-slider-subpage.png",
                            "h-slider-handle.png",
                            "h-slider-handleIn.png",
                            "gain-slider-backgrund.png",
                            "gain-slider-handle.png",
                            "gain-slider-subpage.png",
                            "knob.png",
                            "speaker-left.png",
                            "speaker-right.png",
                            "speaker-down.png",
                            "switch-linker.png",
                            "switch-linker-on.png",
                            "volume-on.png",
                            "volume-mute.png",
                            "gain-volume-on.png",
                            "gain-volume-off.png",
                            "main-volume-bg.png",
                            "white_circle.png",
                            "green_circle.png",
                            "red_circle.png",
                            "delay-chn-bg.png",
                            "delay-up.png",
                            "delay-down.png",
                            "delay-group-checked.png",
                            "delay-group-noChecked.png",
                            "device-connected.png",
                            "device-disconnected.png",
                            "about-logo.png",
                            "about-logo-special.png",
                            "logo.png",
                            "app-icon.png",
                            "combo-arrow.png"};
    // The double-slash prefix is the spelling the program's users write, so it is the one tested
    // for each picture.
    for (const char* name : images)
        QTest::newRow(name) << QStringLiteral("://images/%1").arg(QLatin1String(name));
    // One picture from the list is also loaded through the ":/" spelling, so both forms must reach
    // the same resource.
    QTest::newRow("single-slash spelling") << QStringLiteral(":/images/green_circle.png");

    const char* modelPictures[] = {"kesta_b.png",    "kesta_l.png",     "kesta_q.png",
                                   "kesta_m.png",    "kesta_f.png",     "kesta_c.png",
                                   "comboBoxBg.png", "comboBoxBg1.png", "chooseBg2.jpg"};
    // The model pictures have a prefix of their own and include one JPEG.
    for (const char* name : modelPictures)
        QTest::newRow(name) << QStringLiteral(":/src/Qrcs/selDevImg/%1").arg(QLatin1String(name));
}

void tst_Artwork::imageIsCompiledIn()
{
    QFETCH(QString, path);
    // A null image means either no resource at that path or data that could not be decoded, so one
    // check covers both.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
}

void tst_Artwork::styleSheetsAreCompiledIn()
{
    // Opening alone would pass for an empty compiled-in file, hence the size check.
    for (const char* path : {"://styles/common.qss", "://styles/panels.qss"}) {
        QFile file(QString::fromLatin1(path));
        QVERIFY2(file.open(QIODevice::ReadOnly), path);
        QVERIFY(file.size() > 0);
    }
}

QTEST_MAIN(tst_Artwork)
#include "tst_artwork.moc"
