#include "platform/MenuBarFocus.h"

#include "platform/ApplicationFilter.h"

#include <QApplication>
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
};

} // namespace

void installMenuBarFocus()
{
    installApplicationFilter<MenuBarFocus>();
}

} // namespace tv
