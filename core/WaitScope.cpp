#include "core/WaitScope.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace tv {

namespace {

// What a wait held for later: a close (no event) or a key the user typed, in the order they came.
struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> key;
};

// The waits going on, in the order they began, and what they hold.
struct Waits {
    QList<QList<QPointer<QWidget>>*> scopes;
    std::vector<Held> held;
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

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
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

// Carries out what the waits held, in its order, once no wait holds its window any longer:
// closes the windows and hands the typed keys to their widgets.
void carryOutHeld()
{
    std::vector<Held> held = std::exchange(waits().held, {});
    std::vector<Held> still;
    for (Held& h : held) {
        if (!h.receiver)
            continue;
        QWidget* window = windowOf(h.receiver);
        if (WaitScope::isUnderWait(window)) {
            still.push_back(std::move(h));
        } else if (h.key) {
            QCoreApplication::postEvent(h.receiver, h.key.release());
        } else if (auto* w = qobject_cast<QWidget*>(h.receiver.data()); w && w->isVisible()) {
            w->close();
        }
    }
    for (Held& h : waits().held)
        still.push_back(std::move(h));
    waits().held = std::move(still);
}

// Deleted by the event loop once the handler that ended a wait has returned to it: a deferred
// delete posted inside a handler is not delivered by an event loop the handler itself runs.
class HeldUntilReturn : public QObject {
public:
    ~HeldUntilReturn() override { carryOutHeld(); }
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
            const bool known = std::any_of(waits().held.cbegin(), waits().held.cend(),
                                           [w](const Held& h) { return !h.key && h.receiver == w; });
            if (!known)
                waits().held.push_back({w, nullptr});
            return true;
        }
        if (!isInput(event->type()))
            return false;
        QWidget* window = windowOf(watched);
        if (!window || !WaitScope::isUnderWait(window))
            return false;
        // What is typed is not lost: the key reaches its box once the wait is over. Clicks, the
        // wheel and shortcuts (menus, buttons' keys) are refused.
        if (isKey(event->type())) {
            waits().held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
            return true;
        }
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
    if (!waits().held.empty())
        (new HeldUntilReturn)->deleteLater();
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
