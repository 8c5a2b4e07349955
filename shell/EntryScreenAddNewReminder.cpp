/*
 * Reminds the user of Add New when an empty screen is returned to. The focus signal records
 * whether another kind of window took over, and the screen's next activation uses up that record
 * and queues the message.
 */
#include "shell/EntryScreenAddNewReminder.h"

#include "core/PromptService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tv {

AddNewReminder::AddNewReminder(QWidget* screen, std::function<bool()> empty)
    : QObject(screen), m_screen(screen), m_empty(std::move(empty))
{
    screen->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // Null means no window of the program has the focus, so a switch to another program leaves
        // the mark as it was.
        if (!window || window == m_screen->windowHandle())
            return;
        // The message boxes the screen shows itself bring it back without a reminder.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window) {
                m_awayInProgram = !qobject_cast<QMessageBox*>(top);
                return;
            }
    });
}

bool AddNewReminder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_screen && event->type() == QEvent::WindowActivate && m_awayInProgram) {
        // Cleared even when nothing is said, so one absence gives at most one reminder.
        m_awayInProgram = false;
        if (!m_done && m_empty())
            QTimer::singleShot(0, this, [this] {
                // Asked again because Add New may have been pressed before the queued call runs.
                if (!m_done && m_empty())
                    tv::showMessage(QStringLiteral("Click Add New to add a new record"));
            });
    }
    return QObject::eventFilter(watched, event);
}

void AddNewReminder::tellWhenEmptiedBy(QAbstractButton* button)
{
    // Connected after the screen's own handler, so it runs once the command has ended.
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_empty())
            tv::showMessage(QStringLiteral("Click Add New to add a new record"));
    });
}

} // namespace tv
