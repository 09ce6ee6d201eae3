/*
 * Checks two combo box kinds. A ComboBox without a channel opens its ordinary list. With a channel
 * attached, showPopup asks a static, process-wide factory for a menu and shows that menu instead,
 * one at a time. A BgCComboBox is registered under a slot number, and the static setHighlighted
 * repaints the box in that slot. The factory and the highlight flags are static, so the tests
 * reset them when they finish.
 */
#include "ui/controls/BgCComboBox.h"
#include "ui/controls/ComboBox.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QPointer>
#include <QtTest>

class TestComboBoxes : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function. The factory set in channelOpensOneSpeakerTypeMenu captures
    // that test's local list by reference, so it must not outlive the test.
    void cleanup() { ComboBox::setChannelMenuFactory({}); }

    void withoutChannelTheListOpens()
    {
        ComboBox box;
        box.addItems({"one", "two"});
        box.show();
        box.showPopup();
        QVERIFY(box.view()->isVisible());
        box.hidePopup();
        QVERIFY(!box.view()->isVisible());
        QVERIFY(!box.channelMenu());
    }

    void channelOpensOneSpeakerTypeMenu()
    {
        // Only the address of the channel matters to the box.
        int channelObject = 0;
        auto* channel = reinterpret_cast<OutputChannel*>(&channelObject);
        QList<OutputChannel*> requested;
        ComboBox::setChannelMenuFactory([&](OutputChannel* forChannel, QWidget* parent) {
            requested.append(forChannel);
            auto* menu = new QMenu(parent);
            menu->addAction("FL FULL");
            return menu;
        });
        ComboBox box;
        box.addItem("NOTUSED");
        box.setChannel(channel);
        box.show();

        box.showPopup();
        QPointer<QMenu> menu = box.channelMenu();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        // The menu opens one pixel below the box's bottom-left corner, in global coordinates.
        QCOMPARE(menu->pos(), box.mapToGlobal(QPoint(0, box.height() + 1)));
        QVERIFY(!box.view()->isVisible());

        box.showPopup(); // already open: no second menu
        box.hidePopup(); // does nothing while a channel is attached
        QCOMPARE(requested, QList<OutputChannel*>{channel});
        QVERIFY(menu->isVisible());

        // Deleting the menu clears channelMenu, so the next showPopup asks the factory again and
        // the request count reaches 2.
        delete menu;
        QVERIFY(!box.channelMenu());
        box.showPopup();
        QVERIFY(box.channelMenu());
        QCOMPARE(requested.size(), 2);
    }

    void highlightRepaintsTheRegisteredBox_data()
    {
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("normal") << false << QColor(207, 205, 210) << QColor(0, 0, 0);
        QTest::newRow("highlighted") << true << QColor(152, 62, 188) << QColor(255, 255, 255);
    }
    void highlightRepaintsTheRegisteredBox()
    {
        QFETCH(bool, highlighted);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        BgCComboBox box(3);
        box.addItem("PEAK");
        box.resize(80, 24);
        // The highlight goes through the slot number 3 given to the constructor, not through the
        // box itself.
        BgCComboBox::setHighlighted(3, highlighted);
        const QImage image = box.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), background);
        QCOMPARE(image.pixelColor(79, 23), background);
        bool textSeen = false;
        // At least one pixel in the middle region, where PEAK is drawn, must have the exact text
        // colour.
        for (int x = 20; x < 60 && !textSeen; ++x)
            for (int y = 4; y < 20 && !textSeen; ++y)
                textSeen = image.pixelColor(x, y) == text;
        QVERIFY(textSeen);
        // The flag is static and outlives this data row, so it is turned off for the next row.
        BgCComboBox::setHighlighted(3, false);
    }

    void slotOfADestroyedBoxIsEmpty()
    {
        auto* box = new BgCComboBox(4);
        delete box;
        BgCComboBox::setHighlighted(4, true); // must not reach the destroyed box
        // The flag is still kept for slot 4 even though no box is registered there any more.
        QVERIFY(BgCComboBox::isHighlighted(4));
        BgCComboBox::setHighlighted(4, false);
    }
};

QTEST_MAIN(TestComboBoxes)
#include "tst_comboboxes.moc"
