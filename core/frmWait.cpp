#include "core/frmWait.h"

#include "core/Utilities.h"
#include "platform/ProgramFonts.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

frmWait::frmWait(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(QStringLiteral("Please Wait ... "));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont font(tv::programFontFamily(QStringLiteral("Courier New")));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    m_lblMsg->setFont(font);
    m_lblMsg->setAlignment(Qt::AlignCenter);
    m_lblMsg->setMinimumWidth(320);
    layout->addWidget(m_lblMsg);
}

void frmWait::setMessage(const QString& text)
{
    m_lblMsg->setText(text);
}

QString frmWait::message() const
{
    return m_lblMsg->text();
}

namespace tv {

namespace {
QPointer<frmWait>& instance()
{
    static QPointer<frmWait> window;
    return window;
}
} // namespace

void ShowWaitMsg(const QString& message)
{
    QPointer<frmWait>& window = instance();
    if (message.isEmpty()) {
        if (window) {
            window->setMessage(QString());
            window->close();
            delete window.data();
        }
        ScreenMouseEnabled(true);
        return;
    }
    if (!window)
        window = new frmWait(QApplication::activeWindow());
    window->setMessage(message);
    window->adjustSize();
    window->show();
    window->raise();
    ScreenMouseEnabled(false);
    // Paint the message before the caller's work starts.
    pumpEvents(window, QEventLoop::ExcludeUserInputEvents);
}

frmWait* waitWindow()
{
    return instance().data();
}

} // namespace tv
