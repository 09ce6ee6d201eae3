#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("PLIM");
    QApplication::setApplicationVersion(PLIM_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("Tuning tool for DSP amplifiers");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    QWidget window;
    window.setWindowTitle("PLIM");
    window.resize(1198, 750);
    window.show();
    return app.exec();
}
