#include "core/WaitScope.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>

#include <algorithm>

namespace tv {

namespace {

// The waits going on, in the order they began, and the closes they hold.
struct Waits {
    QList<QList<QPointer<QWidget>>*> scopes;
    QList<QPointer<QWidget>> held;
};

Waits& waits()
{
    static Waits state;
    return state;
}

QWidget* windowOf(QObject* receiver)
{
    for (QObject* o = receiver; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o))
            return w->window();
    if (auto* action = qobject_cast<QAction*>(receiver))
        for (QObject* o : action->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(o))
                return w->window();
    return nullptr;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Closes what the waits held, once none of them holds the window any longer.
void carryOutHeld()
{
    QList<QPointer<QWidget>> still;
    const QList<QPointer<QWidget>> held = std::exchange(waits().held, {});
    for (const QPointer<QWidget>& w : held) {
        if (!w || !w->isVisible())
            continue;
        if (WaitScope::isUnderWait(w))
            still << w;
        else
            w->close();
    }
    waits().held << still;
}

// Deleted by the event loop once the handler that ended a wait has returned to it: a deferred
// delete posted inside a handler is not delivered by an event loop the handler itself runs.
class HeldCloses : public QObject {
public:
    ~HeldCloses() override { carryOutHeld(); }
};

class WaitFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || !w->isWindow() || !event->spontaneous() || !WaitScope::isUnderWait(w))
                return false;
            event->ignore();
            if (!waits().held.contains(w))
                waits().held << w;
            return true;
        }
        if (!isInput(event->type()))
            return false;
        QWidget* window = windowOf(watched);
        if (!window || !WaitScope::isUnderWait(window))
            return false;
        // An accepted override keeps the key from becoming a shortcut; the key itself is refused next.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
};

WaitFilter& filter()
{
    static WaitFilter* instance = [] {
        auto* f = new WaitFilter;
        f->setParent(QCoreApplication::instance());
        return f;
    }();
    return *instance;
}

} // namespace

WaitScope::WaitScope(QWidget* own)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != own && w->isVisible())
            m_under << w;
    if (waits().scopes.isEmpty())
        QCoreApplication::instance()->installEventFilter(&filter());
    waits().scopes << &m_under;
}

WaitScope::~WaitScope()
{
    if (!waits().scopes.removeOne(&m_under))
        return;
    if (waits().scopes.isEmpty())
        QCoreApplication::instance()->removeEventFilter(&filter());
    if (!waits().held.isEmpty())
        (new HeldCloses)->deleteLater();
}

bool WaitScope::isUnderWait(const QWidget* window)
{
    // A window that now belongs to one of the wait's own (the help moved onto its dialog) is its own too.
    if (window && window->parentWidget() && !isUnderWait(window->parentWidget()->window()))
        return false;
    return window && std::any_of(waits().scopes.cbegin(), waits().scopes.cend(), [window](const auto* under) {
               return std::any_of(under->cbegin(), under->cend(),
                                  [window](const QPointer<QWidget>& w) { return w.data() == window; });
           });
}

} // namespace tv
