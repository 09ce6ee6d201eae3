// Started by the single-instance tests as a separate process. It builds the
// application object exactly as the program does and reports on stdout:
//   "serving <endpoint>"       this process became the running instance;
//   "warning|<title>|<text>"   a message box appeared (the probe closes it);
// A second instance then runs the program's DelayCloser. A serving probe ends
// when its stdin is closed.
#include "app/DelayCloser.h"
#include "app/QSingleApplication.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>

namespace {

void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Stands in for the user: reports and accepts any message box.
void acceptMessageBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        report(QStringLiteral("warning|%1|%2").arg(box->windowTitle(), box->text()));
        box->button(QMessageBox::Ok)->click();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QSingleApplication app(argc, argv);

    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &acceptMessageBoxes);
    user.start(20);

    if (app.isRunning()) {
        DelayCloser closer;
        return app.exec();
    }

    // Descriptor 0 is the standard input; read unbuffered, so that a read
    // returns what has arrived and 0 once the test closes the channel.
    QFile in;
    in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier input(in.handle(), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input, &in] {
        char buffer[64];
        if (in.read(buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QApplication::quit();
        }
    });
    report(QStringLiteral("serving ") + QSingleApplication::serverName());
    return app.exec();
}
