#include "shell/EntryPage.h"

#include "core/Utilities.h"
#include "platform/AccessibleControls.h"
#include "platform/MaskMemoBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <climits>

// The page's Tab order: the sentinels at its ends, Shift+Tab out of it, Enter as Tab, the first field.

namespace tv {

namespace {

// An invisible tab stop: the first and the last of a page. Reached going forward it reports that
// it got the focus; reached by Shift+Tab it passes the focus on backwards, so that Shift+Tab
// leaves a page before its first box and comes back into it from after its last one.
class FocusSentinel : public QWidget {
public:
    FocusSentinel(const QString& name, std::function<void()> onFocus, QWidget* parent)
        : QWidget(parent), m_onFocus(std::move(onFocus))
    {
        setObjectName(name);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setGeometry(0, 0, 1, 1);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        if (event->reason() != Qt::BacktabFocusReason) {
            m_onFocus();
            return;
        }
        QTimer::singleShot(0, this, [this] {
            if (QApplication::focusWidget() != this)
                return;
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QCoreApplication::sendEvent(this, &back);
        });
    }

private:
    std::function<void()> m_onFocus;
};

bool takesFocus(FieldKind kind)
{
    return kind <= FieldKind::Check;
}

} // namespace

QWidget* EntryPage::makeSentinel(const QString& name, std::function<void()> onFocus)
{
    return new FocusSentinel(name, std::move(onFocus), this);
}

void EntryPage::buildTabOrder()
{
    // Tab order: entry sentinel, the fields by tab index (table order where none is given), exit sentinel.
    QList<int> order;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (takesFocus(m_layout.fields.at(i).kind))
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const int ta = m_layout.fields.at(a).tabIndex, tb = m_layout.fields.at(b).tabIndex;
        return (ta < 0 ? INT_MAX : ta) < (tb < 0 ? INT_MAX : tb);
    });
    QWidget* previous = m_entry;
    for (int i : order) {
        QWidget* control = m_controls.at(i);
        m_tabOrder.append(control);
        setTabOrder(previous, control);
        previous = control;
    }
    // The answers follow the declared order: each group is one stop (the arrows move within it,
    // Space chooses), after the last field and before the end stop.
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_layout.fields.at(i).kind == FieldKind::Option) {
            setTabOrder(previous, m_controls.at(i));
            previous = m_controls.at(i);
        }
    }
    setTabOrder(previous, m_exit);
    m_lastBeforeExit = previous;
    setFocusProxy(m_entry);
}

bool EntryPage::enterAsTab(QWidget* control, const QKeyEvent* key)
{
    // In a memo Enter starts a new line.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !qobject_cast<MaskMemoBox*>(control)) {
        MySendKey(13, control);
        return true;
    }
    return false;
}

QList<QWidget*> EntryPage::tabOrder() const
{
    return m_tabOrder;
}

bool EntryPage::hasEnabledField() const
{
    return std::any_of(m_tabOrder.begin(), m_tabOrder.end(),
                       [](QWidget* w) { return w->isEnabled() && !w->isHidden(); });
}

QWidget* EntryPage::firstReachedByTab() const
{
    for (QWidget* w = m_entry->nextInFocusChain(); w && w != m_exit && w != m_entry; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->property(kSilentFocusProperty).toBool())
            return w;
    }
    return nullptr;
}

bool EntryPage::focusFirstField()
{
    for (QWidget* w : m_tabOrder) {
        if (w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace tv
