#pragma once

#include <QApplication>

class QLocalServer;

// The application object with the single-instance guard. The constructor
// looks for a running instance of the same user through a local endpoint;
// when one answers, isRunning() is true and this process should only show
// the warning (DelayCloser) and end. Otherwise this instance serves the
// endpoint so that later starts find it.
//
// The endpoint is per user: a socket named after the application in the
// user's runtime directory (or, without one, in the temporary directory with
// the user id in its name), readable and writable by the user only. Another
// user's instance is therefore never seen and never blocks a start.
class QSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QSingleApplication(int& argc, char** argv);

    // True when another instance of this user was found at construction.
    bool isRunning() const { return m_running; }

    // The full path of this user's endpoint.
    static QString serverName();

private slots:
    void newLocalConnection();
    void doFocusChanged(QWidget* old, QWidget* now);

private:
    void listen(const QString& name);

    QLocalServer* m_server = nullptr;
    bool m_running = false;
};
