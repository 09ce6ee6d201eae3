#pragma once

#include <QObject>

// Whether a scene operation (a slot action of the panel or a scene entry of
// the File menu) is running. Each runs to its end with events flowing, so the
// controls that would start another one are disabled meanwhile.
class SceneActivity : public QObject
{
    Q_OBJECT
public:
    static SceneActivity* instance();
    bool isRunning() const { return m_running > 0; }

    // Marks an operation as running for its lifetime.
    class Run
    {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
    };

signals:
    void runningChanged(bool running);

private:
    SceneActivity() = default;
    int m_running = 0;
};
