#include "core/WaitScope.h"

#include "platform/WindowLoss.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace tv {

// The waits going on, in the order they began, and what becomes of the closes they hold.
struct WaitScopes {
    static QList<WaitScope*>& scopes();
    static bool anyCloseUnderWait();
    static void closeIdleDialogAbove();
    static bool holdWindowManagerClose(QWidget* window);
};

namespace {

// What a wait held for later: a close (no event) or a key the user typed, in the order they came.
struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> key;
    bool focused = false;  // the key went to the focus widget, as typing does
};

std::vector<Held>& heldNow()
{
    static std::vector<Held> held;
    return held;
}

// Holds a close of `window` for later, once.
void holdClose(QWidget* window)
{
    std::vector<Held>& held = heldNow();
    const bool known =
        std::any_of(held.cbegin(), held.cend(), [window](const Held& h) { return !h.key && h.receiver == window; });
    if (!known)
        held.push_back({window, nullptr});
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

// A box the user types into; a key anywhere else (a button, a list, a menu) is no typing.
bool isTextBox(const QObject* o)
{
    if (const auto* w = qobject_cast<const QWidget*>(o); !w || !w->isEnabled())
        return false;
    if (const auto* e = qobject_cast<const QLineEdit*>(o))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(o))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(o))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(o))
        return !e->isReadOnly();
    if (const auto* c = qobject_cast<const QComboBox*>(o))
        return c->isEditable();
    return false;
}

// Keys that write, erase or move within a box, or move on to the next box. Escape, function
// keys and every key with Alt or Meta (access keys, menus, Alt+F4) are not typing, nor Control
// but for the editing keys.
bool isTyping(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (mods & Qt::ControlModifier) {
        for (QKeySequence::StandardKey edit :
             {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
              QKeySequence::SelectAll, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
              QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord, QKeySequence::DeleteStartOfWord,
              QKeySequence::DeleteEndOfWord})
            if (key.matches(edit))
                return true;
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:  // held for the box itself; a dialog's default button never gets it (see deliver)
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

// The held key being handed to its box now: a shortcut does not take it, and where the box lets
// it pass on (Enter in a line edit), no dialog, button or window gets it.
struct Delivery {
    const QEvent* key = nullptr;
    const QObject* box = nullptr;
    bool overridePending = false;
};
Delivery& delivery()
{
    static Delivery now;
    return now;
}

void installFilter();
void removeFilterUnlessWaiting();

// Closes the window as its close box does. A lost window that stays open (its save failed, its
// question wants an answer) comes back where the user can work in it.
void closeAsItsOwnClose(QPointer<QWidget> window)
{
    if (!window || !window->isVisible())
        return;
    window->close();
    if (window && window->isVisible())
        renewLostWindow(window);
}

void deliver(Held& h)
{
    auto* key = static_cast<QKeyEvent*>(h.key.get());
    QWidget* window = windowOf(h.receiver);
    QObject* box = h.receiver;
    // Typed to the focus: it goes where the keys delivered before it moved the focus.
    if (h.focused && window && window->focusWidget())
        box = window->focusWidget();
    if (!isTextBox(box) || !isTyping(*key))
        return;  // the focus moved onto a button, say: Space there would press it
    const Delivery outer = delivery();
    delivery() = {key, box, key->type() == QEvent::KeyPress};
    installFilter();
    const QPointer<QObject> guard(box);
    QCoreApplication::sendEvent(box, key);
    delivery() = outer;
    // Enter as Tab posts its Tab: the focus moves before the next key is typed.
    if (guard)
        QCoreApplication::sendPostedEvents(box, 0);
}

// Carries out what the waits held, in its order, once no wait holds its window any longer: hands
// the typed keys to their boxes, then closes the windows.
void carryOutHeld()
{
    std::vector<Held> held = std::exchange(heldNow(), {});
    std::vector<Held> still;
    std::vector<QPointer<QWidget>> closes;
    for (Held& h : held) {
        if (!h.receiver)
            continue;
        if (WaitScope::isUnderWait(windowOf(h.receiver)))
            still.push_back(std::move(h));
        else if (h.key)
            deliver(h);
        else
            closes.emplace_back(qobject_cast<QWidget*>(h.receiver.data()));
    }
    removeFilterUnlessWaiting();
    for (const QPointer<QWidget>& w : closes)
        closeAsItsOwnClose(w);
    for (Held& h : heldNow())
        still.push_back(std::move(h));
    heldNow() = std::move(still);
    WaitScopes::closeIdleDialogAbove();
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
        if (Delivery& now = delivery(); now.key) {
            if (event->type() == QEvent::ShortcutOverride && now.overridePending) {
                now.overridePending = false;
                event->accept();
                return true;
            }
            if (event == now.key && watched != now.box)
                return true;
        }
        if (event->type() == QEvent::Close) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || !w->isWindow() || !event->spontaneous() || !WaitScope::isUnderWait(w))
                return false;
            event->ignore();
            holdClose(w);
            return true;
        }
        if (!isInput(event->type()))
            return false;
        QWidget* window = windowOf(watched);
        if (!window || !WaitScope::isUnderWait(window))
            return false;
        // What is typed is not lost: the key reaches its box once the wait is over. Keys that
        // would press a button, pick a menu item or close a window are refused, as clicks, the
        // wheel and shortcuts are.
        if (isKey(event->type())) {
            if (isTextBox(watched) && isTyping(*static_cast<QKeyEvent*>(event)))
                heldNow().push_back(
                    {watched, std::unique_ptr<QEvent>(event->clone()), watched == QApplication::focusWidget()});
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

void installFilter()
{
    QCoreApplication::instance()->installEventFilter(&filter());
}

void removeFilterUnlessWaiting()
{
    if (WaitScopes::scopes().isEmpty())
        QCoreApplication::instance()->removeEventFilter(&filter());
}

} // namespace

QList<WaitScope*>& WaitScopes::scopes()
{
    static QList<WaitScope*> going;
    return going;
}

bool WaitScopes::anyCloseUnderWait()
{
    const std::vector<Held>& held = heldNow();
    return std::any_of(held.cbegin(), held.cend(), [](const Held& h) {
        return !h.key && h.receiver && WaitScope::isUnderWait(windowOf(h.receiver));
    });
}

void WaitScopes::closeIdleDialogAbove()
{
    // Only from the dialog's own event loop with nothing of it running: a handler of the dialog
    // that waited has returned, and the dialog is where the user is.
    if (scopes().isEmpty() || !anyCloseUnderWait())
        return;
    const WaitScope* innermost = scopes().last();
    if (innermost->m_kind != WaitScope::Own::Dialog || !innermost->m_own || !innermost->m_own->isVisible() ||
        QThread::currentThread()->loopLevel() != innermost->m_loopLevel + 1)
        return;
    innermost->m_own->close();
}

bool WaitScopes::holdWindowManagerClose(QWidget* window)
{
    // Qt drops the close of a window a modal window blocks: beneath a wait it is held instead,
    // and beneath a dialog with nothing running in it, the dialog is closed first.
    if (!WaitScope::isUnderWait(window))
        return false;
    WaitScope::closeAfterWaits(window);
    return true;
}

WaitScope::WaitScope(QWidget* own, Own kind)
    : m_own(own), m_kind(kind), m_loopLevel(QThread::currentThread()->loopLevel())
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != own && w->isVisible())
            m_under << w;
    installFilter();
    WaitScopes::scopes() << this;
}

WaitScope::~WaitScope()
{
    if (!WaitScopes::scopes().removeOne(this))
        return;
    removeFilterUnlessWaiting();
    if (!heldNow().empty())
        (new HeldUntilReturn)->deleteLater();
}

bool WaitScope::isUnderWait(const QWidget* window)
{
    // A window that now belongs to one of the wait's own (the help moved onto its dialog) is its own too.
    if (window && window->parentWidget() && !isUnderWait(window->parentWidget()->window()))
        return false;
    const QList<WaitScope*>& going = WaitScopes::scopes();
    return window && std::any_of(going.cbegin(), going.cend(), [window](const WaitScope* scope) {
               return std::any_of(scope->m_under.cbegin(), scope->m_under.cend(),
                                  [window](const QPointer<QWidget>& w) { return w.data() == window; });
           });
}

void WaitScope::closeAfterWaits(QWidget* window)
{
    if (!window)
        return;
    if (!isUnderWait(window)) {
        closeAsItsOwnClose(window);
        return;
    }
    holdClose(window);
    // A dialog open above it with nothing running in it is closed at once; else the wait's end
    // carries the close out.
    QTimer::singleShot(0, qApp, [] { WaitScopes::closeIdleDialogAbove(); });
}

void pumpEvents(QWidget* own, QEventLoop::ProcessEventsFlags flags)
{
    WaitScope waiting(own ? own->window() : nullptr);
    QCoreApplication::processEvents(flags);
}

void installWindowEnds()
{
    // Qt itself drops a window manager's close of a window that a modal window blocks, as the
    // windows beneath a wait mostly are: taken before Qt sees it, the close is held as well.
    onWindowManagerClose(&WaitScopes::holdWindowManagerClose);
    onNativeWindowLost([](QWidget* window) { WaitScope::closeAfterWaits(window); });
}

} // namespace tv
