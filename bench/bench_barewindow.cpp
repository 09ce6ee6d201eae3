// The bare Qt window that bench/startup.sh compares plim's start with: a
// QLabel of the size of plim's first window (the model selection, 1024 x 768;
// another size as "W H" arguments), started the same way, printing the same
// line on stderr when it is first exposed.
#include <QApplication>
#include <QLabel>
#include <QWindow>

#include <cstdio>

namespace {

class FirstExposure : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (!m_seen && event->type() == QEvent::Expose && window && window->isExposed()) {
            m_seen = true;
            std::fprintf(stderr, "first window exposed\n");
            std::fflush(stderr);
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstExposure watcher;
    app.installEventFilter(&watcher);
    QLabel label(QStringLiteral("bare window"));
    const QStringList arguments = QCoreApplication::arguments();
    label.resize(arguments.value(1, QStringLiteral("1024")).toInt(),
                 arguments.value(2, QStringLiteral("768")).toInt());
    label.show();
    return app.exec();
}
