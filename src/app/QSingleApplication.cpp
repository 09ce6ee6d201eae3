#include "app/QSingleApplication.h"

#include "base/Logging.h"
#include "base/Platform.h"
#include "base/Timing.h"
#include "ui/controls/Slider.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {
constexpr int kConnectWaitMs = 500;
}

QSingleApplication::QSingleApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("PLIM"));
    const QString name = serverName();

    {
        QLocalSocket socket;
        socket.connectToServer(name, QIODevice::ReadWrite);
        if (socket.waitForConnected(Timing::ms(kConnectWaitMs))) {
            qCDebug(lcApp, "another instance serves %s", qPrintable(name));
            m_running = true;
            return;
        }
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &QSingleApplication::newLocalConnection);
    connect(this, &QApplication::focusChanged, this, &QSingleApplication::doFocusChanged);
    listen(name);
}

QString QSingleApplication::serverName()
{
    // The runtime directory is the user's own (mode 0700); Qt creates one
    // when the session provides none.
    const QString runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtimeDir.isEmpty())
        return QDir(runtimeDir).filePath(applicationName());
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("%1-%2").arg(applicationName()).arg(Platform::userId()));
}

void QSingleApplication::listen(const QString& name)
{
    if (m_server->listen(name))
        return;
    // A crashed instance leaves its socket file behind: nobody answered on it
    // above, so it is stale. Remove it and try once more.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError &&
        QFile::exists(m_server->fullServerName())) {
        QFile::remove(m_server->fullServerName());
        if (m_server->listen(name))
            return;
    }
    // Without the endpoint the program still runs, only unguarded.
    qCDebug(lcApp, "single-instance endpoint %s unavailable: %s", qPrintable(name),
            qPrintable(m_server->errorString()));
}

void QSingleApplication::newLocalConnection()
{
    // A later start only checks that someone answers; nothing is exchanged.
    if (QLocalSocket* socket = m_server->nextPendingConnection())
        delete socket;
}

void QSingleApplication::doFocusChanged(QWidget* old, QWidget* now)
{
    // A focused slider shows the highlighted handle. Only the slider class
    // itself takes part, not classes derived from it.
    const auto isSlider = [](const QWidget* widget) {
        return widget && qstrcmp(widget->metaObject()->className(), "Slider") == 0;
    };
    if (isSlider(old))
        static_cast<Slider*>(old)->showFocusHandle(false);
    if (isSlider(now))
        static_cast<Slider*>(now)->showFocusHandle(true);
}
