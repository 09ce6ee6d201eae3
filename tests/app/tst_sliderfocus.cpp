#include "app/QSingleApplication.h"
#include "ui/controls/Slider.h"

#include <QtTest>

namespace {

bool shows(const Slider& slider, const char* image)
{
    return slider.handlePixmap().toImage() == QPixmap(image).toImage();
}

// A slider of a class derived from Slider: not a "Slider" by class name.
class DelaySliderLike : public Slider
{
    Q_OBJECT
};

void changeFocus(QWidget* old, QWidget* now)
{
    QMetaObject::invokeMethod(qApp, "doFocusChanged", Q_ARG(QWidget*, old), Q_ARG(QWidget*, now));
}

} // namespace

// The application object swaps the handle of a slider that gains or loses the
// focus.
class TestSliderFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The artwork must tell the two handles apart for these checks.
        QVERIFY(QPixmap("://images/slider-handle.png").toImage() !=
                QPixmap("://images/slider-handleIn.png").toImage());
        QVERIFY(QPixmap("://images/h-slider-handle.png").toImage() !=
                QPixmap("://images/h-slider-handleIn.png").toImage());
    }

    void handleFollowsTheFocus()
    {
        Slider horizontal;
        horizontal.setOrientation(Qt::Horizontal);
        Slider vertical;
        changeFocus(nullptr, &horizontal);
        QVERIFY(shows(horizontal, "://images/h-slider-handleIn.png"));
        changeFocus(&horizontal, &vertical);
        QVERIFY(shows(horizontal, "://images/h-slider-handle.png"));
        QVERIFY(shows(vertical, "://images/slider-handleIn.png"));
        changeFocus(&vertical, nullptr);
        QVERIFY(shows(vertical, "://images/slider-handle.png"));
    }

    void otherClassesAreLeftAlone()
    {
        DelaySliderLike derived;
        changeFocus(nullptr, &derived);
        QVERIFY(shows(derived, "://images/slider-handle.png"));
    }

    void realFocusChangeSwapsTheHandle()
    {
        QWidget window;
        auto* first = new Slider(&window);
        auto* second = new Slider(&window);
        second->move(0, 100);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (!qobject_cast<QSingleApplication*>(qApp)->isRunning()) {
            first->setFocus();
            QTRY_VERIFY(shows(*first, "://images/slider-handleIn.png"));
            second->setFocus();
            QTRY_VERIFY(shows(*second, "://images/slider-handleIn.png"));
            QVERIFY(shows(*first, "://images/slider-handle.png"));
        }
    }
};

int main(int argc, char* argv[])
{
    // The focus handling belongs to the application object itself.
    QSingleApplication app(argc, argv);
    TestSliderFocus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sliderfocus.moc"
