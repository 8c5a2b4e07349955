#include "platform/MenuBarFocus.h"

#include "platform/ApplicationFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace tv {

namespace {

bool takesTab(const QWidget* w, const QWidget* window)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(window) &&
           !qobject_cast<const QMenuBar*>(w);
}

class MenuBarFocus : public QObject {
public:
    MenuBarFocus()
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now) && !now->window()->inherits("QMenu"))
                m_before = now;
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isHeldAltOfOpenMenu(watched, event))
            return true;
        // A menu closing (its command runs after), a key on the bar, the bar taking the focus (back
        // from a dialog a command opened): each may leave the bar idle with the focus.
        const QEvent::Type type = event->type();
        const bool menuClosed = type == QEvent::Hide && qobject_cast<QMenu*>(watched);
        const bool onBar = (type == QEvent::FocusIn || type == QEvent::KeyRelease) && qobject_cast<QMenuBar*>(watched);
        if (menuClosed || onBar)
            QTimer::singleShot(0, this, [this] { giveBack(); });
        return QObject::eventFilter(watched, event);
    }

private:
    // With a screen reader listening, Qt hands each key press to it and delivers the press once it
    // answers, while an access key's shortcut acts at once: the Alt of Alt+F then reached the File
    // menu it had just opened, after the fact, and an Alt press closes an open menu. A bare Alt
    // press delivered late (not from the keyboard itself) to an open menu that was shown after
    // the keyboard's last Alt press is that Alt, and is dropped; an Alt pressed in the open menu
    // still closes it.
    bool isHeldAltOfOpenMenu(QObject* watched, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && qobject_cast<QMenu*>(watched) && static_cast<QWidget*>(watched)->isWindow())
            m_menuShown = ++m_serial;
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt && key->key() != Qt::Key_Meta)
            return false;
        if (type == QEvent::ShortcutOverride) {
            if (event->spontaneous())
                m_altPressed = ++m_serial;
            return false;
        }
        // Key presses reach the window first, then the control it hands them to.
        return !event->spontaneous() && watched->isWindowType() &&
               qobject_cast<QMenu*>(QApplication::activePopupWidget()) && m_altPressed < m_menuShown;
    }

    void giveBack()
    {
        auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        if (!bar || bar->activeAction() || QApplication::activePopupWidget())
            return;
        QWidget* window = bar->window();
        QWidget* back = m_before && m_before->window() == window && m_before->isEnabled() && m_before->isVisible()
                            ? m_before.data()
                            : nullptr;
        for (QWidget* w = bar->nextInFocusChain(); !back && w && w != bar; w = w->nextInFocusChain())
            if (window->isAncestorOf(w) && takesTab(w, window))
                back = w;
        if (back)
            back->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> m_before;
    quint64 m_serial = 0;
    quint64 m_altPressed = 0;  // when the keyboard's last Alt press was seen, in the order of events here
    quint64 m_menuShown = 0;   // when the last menu was shown
};

} // namespace

void installMenuBarFocus()
{
    installApplicationFilter<MenuBarFocus>();
}

} // namespace tv
