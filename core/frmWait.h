#pragma once

#include "core/WaitScope.h"

#include <QString>
#include <QWidget>

class QLabel;

// The wait window "Please Wait ... " that long operations show while they work. It does not
// block its caller; while it is shown, the windows open before it wait with the operation.
class frmWait : public QWidget {
    Q_OBJECT

public:
    explicit frmWait(QWidget* parent = nullptr);
    void setMessage(const QString& text);
    QString message() const;

private:
    QLabel* m_lblMsg;
    tv::WaitScope m_wait{this};
};

namespace tv {
// A non-empty message shows the wait window with it (and the busy pointer); a second call only
// replaces the message. The empty text closes the window and restores the pointer.
void ShowWaitMsg(const QString& message);
// The wait window while it is shown, else nullptr.
frmWait* waitWindow();
} // namespace tv
