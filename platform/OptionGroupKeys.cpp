#include "platform/OptionGroupKeys.h"

#include "platform/ApplicationFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>

namespace tv {

namespace {

QButtonGroup* exclusiveGroupOf(QWidget* w)
{
    auto* option = qobject_cast<QRadioButton*>(w);
    QButtonGroup* group = option ? option->group() : nullptr;
    return group && group->exclusive() ? group : nullptr;
}

bool takesTab(QWidget* w, QWidget* window)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(window) &&
           !(w->focusProxy() && w->focusProxy() != w);
}

// Qt hands an exclusive group's Tab stop to the option focused last (a stale one, when the focus
// is moved on inside a focus-in): an option is reachable whenever it takes the focus at all.
bool optionReachable(QWidget* w, QWidget* window)
{
    return w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisibleTo(window) &&
           !(w->focusProxy() && w->focusProxy() != w);
}

// The first option of the group that Tab reaches going that way, or the chosen one.
QWidget* entryOption(QButtonGroup* group, QWidget* reached, bool forward)
{
    // Asked of the buttons: the group's own record of its checked one outlives a cleared answer.
    for (QAbstractButton* chosen : group->buttons())
        if (chosen->isChecked() && optionReachable(chosen, reached->window()))
            return chosen;
    if (forward)
        return reached;
    // Going back the chain meets the group's last option first: its first one is further back.
    QWidget* first = reached;
    for (QWidget* w = reached->previousInFocusChain(); w && w != reached; w = w->previousInFocusChain()) {
        if (exclusiveGroupOf(w) != group)
            break;
        if (optionReachable(w, reached->window()))
            first = w;
    }
    return first;
}

// The first control outside the group that Tab reaches going that way.
QWidget* pastGroup(QButtonGroup* group, QWidget* from, bool forward)
{
    QWidget* window = from->window();
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!window->isAncestorOf(w) && w != window)
            continue;
        if (exclusiveGroupOf(w) != group && takesTab(w, window))
            return w;
    }
    return nullptr;
}

// The option an arrow key moves to: the one before (Left, Up) or after (Right, Down) in reading
// order among those that take the focus, none past either end.
QWidget* neighbour(QButtonGroup* group, QWidget* from, bool back)
{
    QList<QWidget*> options;
    for (QAbstractButton* b : group->buttons())
        if (b == from || optionReachable(b, from->window()))
            options << b;
    std::stable_sort(options.begin(), options.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
        const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    const qsizetype at = options.indexOf(from) + (back ? -1 : 1);
    return at >= 0 && at < options.size() ? options.at(at) : nullptr;
}

class OptionGroupKeys : public QObject {
public:
    OptionGroupKeys()
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { m_last = now; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_moving)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) {
            // Tab on an option leaves its group at once.
            auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            QButtonGroup* group = watched == QApplication::focusWidget() ? exclusiveGroupOf(static_cast<QWidget*>(watched))
                                                                         : nullptr;
            // The arrows only move, on a chosen option as on a group with none chosen (left to
            // Qt, from a chosen one they would choose the next as well).
            const int k = key->key();
            const bool back = k == Qt::Key_Left || k == Qt::Key_Up;
            if (group && (back || k == Qt::Key_Right || k == Qt::Key_Down) && !(key->modifiers() & ~Qt::KeypadModifier)) {
                if (QWidget* next = neighbour(group, static_cast<QWidget*>(watched), back))
                    move(next, !back);
                return true;
            }
            if (!tab || !group || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return QObject::eventFilter(watched, event);
            const bool forward = key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier);
            if (QWidget* past = pastGroup(group, static_cast<QWidget*>(watched), forward)) {
                // Straight into the next group: on its chosen option.
                if (QButtonGroup* next = exclusiveGroupOf(past))
                    past = entryOption(next, past, forward);
                move(past, forward);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Tab into a group lands on its chosen option.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            auto* reached = qobject_cast<QWidget*>(watched);
            QButtonGroup* group = reached ? exclusiveGroupOf(reached) : nullptr;
            if (group && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
                (!m_last || exclusiveGroupOf(m_last) != group)) {
                QWidget* target = entryOption(group, reached, reason == Qt::TabFocusReason);
                if (target != reached)
                    move(target, reason == Qt::TabFocusReason);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void move(QWidget* target, bool forward)
    {
        m_moving = true;
        target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        m_moving = false;
    }

    bool m_moving = false;
    QPointer<QWidget> m_last;
};

} // namespace

void installOptionGroupKeys()
{
    installApplicationFilter<OptionGroupKeys>();
}

} // namespace tv
