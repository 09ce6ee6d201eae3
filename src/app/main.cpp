#include "app/DelayCloser.h"
#include "app/QSingleApplication.h"
#include "app/StartupTrace.h"
#include "app/SysManager.h"
#include "device/ModelTable.h"
#include "sim/SimSession.h"

#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>

namespace {

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Tuning tool for DSP amplifiers"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("simulate"),
                      QStringLiteral("Run against a simulated amplifier instead of USB; an "
                                     "optional model code (e.g. %1) chooses the model.")
                          .arg(ModelTable::codeText(ModelTable::kKestaB))});
    parser.addOption({QStringLiteral("simulate-pid"),
                      QStringLiteral("Product id of the simulated amplifier: %1 (default) or %2.")
                          .arg(ModelTable::productIdText(ModelTable::kWholeSectionPid),
                               ModelTable::productIdText(ModelTable::kChannelPairsPid)),
                      QStringLiteral("pid")});
    parser.addPositionalArgument(QStringLiteral("model"),
                                 QStringLiteral("With --simulate: model code to simulate."),
                                 QStringLiteral("[model]"));
}

// --help and --version are answered before the window system is reached, so
// that they work without a display.
void answerInformationRequests(QCommandLineParser& parser, int& argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        QCoreApplication information(argc, argv);
        parser.process(information); // prints and ends the process
    }
}

} // namespace

int main(int argc, char* argv[])
{
    StartupTrace::begin();
    QCoreApplication::setApplicationName(QStringLiteral("PLIM"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLIM_VERSION));
    QCommandLineParser parser;
    describeCommandLine(parser);
    answerInformationRequests(parser, argc, argv);

    std::unique_ptr<SimSession> simulator; // outlives the application and its device link
    QSingleApplication app(argc, argv);
    StartupTrace::mark("application");
    StartupTrace::watchFirstWindow(&app);
    parser.process(app); // an unknown option ends the program with a message
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.plim.Plim"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app-icon.png")));
    if (app.isRunning()) {
        DelayCloser closer;
        return app.exec();
    }

    // The simulator replaces the USB backend before the device controller
    // opens or watches anything.
    if (parser.isSet(QStringLiteral("simulate"))) {
        QString error;
        simulator = SimSession::fromArguments(parser.positionalArguments().value(0),
                                              parser.value(QStringLiteral("simulate-pid")), &error);
        if (!simulator) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
    }

    SysManager::create(&app);
    return app.exec();
}
