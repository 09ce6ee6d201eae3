#pragma once

#include <QFrame>

// The exchangeable content of a dialog frame. The frame asks it whether it may be
// closed and how large it is; the content asks the frame to close through
// closeRequest() and announces a change of closable() through stateChanged().
class DialogContent : public QFrame
{
    Q_OBJECT
public:
    explicit DialogContent(QWidget* parent = nullptr);

    // Whether the frame shows its close button and honours a close request.
    virtual bool closable() const;
    // The unscaled size; the frame scales it by the window factors.
    virtual QSize contentSize() const;

signals:
    void closeRequest(int r);
    void stateChanged();
};
