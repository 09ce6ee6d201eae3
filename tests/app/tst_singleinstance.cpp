/*
 * Starts separate probe processes of the application and checks the single-instance guard through
 * their standard output and the local socket they create. Each test makes a fresh temporary
 * directory owner-only and passes it to the probe as XDG_RUNTIME_DIR, with the offscreen platform.
 * A probe that takes over the endpoint prints "serving <endpoint>", while a later probe on the
 * same directory prints one warning line and exits. The helpers are used in order: startProbe,
 * then waitServing before anything relies on the endpoint, then stop at the end.
 */
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The single-instance guard, exercised with separate processes that build the
// program's application object (tests/helpers/plim_instance_probe). Each
// process gets its own runtime directory, which stands for "a user".
class TestSingleInstance : public QObject
{
    Q_OBJECT

    using Probe = std::unique_ptr<QProcess>;

    static QString userRuntimeDir(const QTemporaryDir& dir)
    {
        // Owner-only access makes the directory look like a per-user runtime directory; the call's
        // result is not checked.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return dir.path();
    }

    static QString endpointIn(const QString& runtimeDir)
    {
        // The endpoint is the file "PLIM" inside the runtime directory, and the probe's announced
        // path is compared against it.
        return QDir(runtimeDir).filePath(QStringLiteral("PLIM"));
    }

    static Probe startProbe(const QString& runtimeDir)
    {
        // The returned unique_ptr owns the process, so a failing QVERIFY that returns early still
        // destroys it.
        Probe probe(new QProcess);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only the runtime directory differs between probes, so two probes sharing one directory
        // act as the same user.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe->setProcessEnvironment(env);
        // start() does not wait; callers learn whether the probe came up only through waitServing
        // or waitForFinished.
        probe->start(QStringLiteral(PLIM_TEST_HELPERS "/plim_instance_probe"));
        return probe;
    }

    // Waits until the probe reports that it became the running instance.
    static bool waitServing(QProcess& probe, QString* output)
    {
        // At most 600 rounds of up to 100 ms each, about a minute. Text is appended to the
        // caller's string so that later checks can still see it.
        for (int i = 0; i < 600 && !output->contains(QLatin1String("serving ")); ++i) {
            // A process that has exited can print nothing more, so the remaining rounds are
            // skipped.
            if (probe.state() == QProcess::NotRunning)
                break;
            probe.waitForReadyRead(100);
            *output += QString::fromLocal8Bit(probe.readAllStandardOutput());
        }
        // The decision rests on the accumulated text, so a probe that printed the line and then
        // exited still counts as serving.
        return output->contains(QLatin1String("serving "));
    }

    static void stop(QProcess& probe)
    {
        probe.closeWriteChannel();
        // The probe's input is closed first and it gets 30 s to finish; only then is it killed,
        // and the second wait reaps it.
        if (!probe.waitForFinished(30000))
            probe.kill();
        probe.waitForFinished(30000);
    }

    static bool answers(const QString& endpoint)
    {
        QLocalSocket socket;
        socket.connectToServer(endpoint);
        // A connection within 5 s means a process is listening; a socket file left with no
        // listener fails here.
        return socket.waitForConnected(5000);
    }

private slots:
    void secondStartWarnsAndQuitsLeavingTheFirstRunning()
    {
        QTemporaryDir dir;
        const QString runtimeDir = userRuntimeDir(dir);
        const QString endpoint = endpointIn(runtimeDir);

        Probe first = startProbe(runtimeDir);
        QString firstOutput;
        QVERIFY2(waitServing(*first, &firstOutput), qPrintable(first->readAllStandardError()));
        QCOMPARE(firstOutput.trimmed(), QStringLiteral("serving ") + endpoint);

        // The endpoint is the user's own.
        const QFileInfo socketFile(endpoint);
        QVERIFY(socketFile.exists());
        // The socket file must have the same owner as the runtime directory and grant no read or
        // write to group or others.
        QCOMPARE(socketFile.ownerId(), QFileInfo(runtimeDir).ownerId());
        QCOMPARE(socketFile.permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        Probe second = startProbe(runtimeDir);
        // The second probe shares the directory, so it meets the running instance, must exit on
        // its own with code 0, and must print only the warning line.
        QVERIFY(second->waitForFinished(60000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(second->readAllStandardOutput()).trimmed(),
                 QStringLiteral("warning|Warning!!!|The program has been opened, please check!"));

        // The first instance showed nothing and still serves.
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(answers(endpoint));
        firstOutput += QString::fromLocal8Bit(first->readAllStandardOutput());
        // Output that arrived after waitServing is appended, so any warning the first instance
        // printed would show here.
        QVERIFY2(!firstOutput.contains(QLatin1String("warning")), qPrintable(firstOutput));

        stop(*first);
        QCOMPARE(first->exitCode(), 0);
    }

    void anotherUserIsUnaffected()
    {
        QTemporaryDir dirA;
        QTemporaryDir dirB;
        Probe mine = startProbe(userRuntimeDir(dirA));
        QString mineOutput;
        QVERIFY(waitServing(*mine, &mineOutput));

        Probe theirs = startProbe(userRuntimeDir(dirB));
        QString theirOutput;
        QVERIFY2(waitServing(*theirs, &theirOutput), qPrintable(theirOutput));
        QVERIFY(!theirOutput.contains(QLatin1String("warning")));

        stop(*theirs);
        stop(*mine);
    }

    void staleSocketOfAKilledInstanceDoesNotBlock()
    {
        QTemporaryDir dir;
        const QString runtimeDir = userRuntimeDir(dir);
        const QString endpoint = endpointIn(runtimeDir);

        // A killed process cannot remove its socket file, so the file is left behind with nobody
        // listening on it.
        Probe crashed = startProbe(runtimeDir);
        QString output;
        QVERIFY(waitServing(*crashed, &output));
        crashed->kill();
        QVERIFY(crashed->waitForFinished(30000));
        QVERIFY(QFileInfo::exists(endpoint)); // left behind
        QVERIFY(!answers(endpoint));

        // The next probe must take over the stale endpoint without a warning and then accept
        // connections itself.
        Probe next = startProbe(runtimeDir);
        QString nextOutput;
        QVERIFY2(waitServing(*next, &nextOutput), qPrintable(nextOutput));
        QVERIFY(!nextOutput.contains(QLatin1String("warning")));
        QVERIFY(answers(endpoint));
        stop(*next);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
