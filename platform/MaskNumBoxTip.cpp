#include "platform/MaskNumBoxTip.h"

#include "platform/AccessibleControls.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

namespace tv {

MaskNumBoxTip::MaskNumBoxTip(QWidget& box)
    // Owned by the box's window, which makes the tip that window's transient: a modal window (an
    // entry screen) blocks every window it does not own, and blocked the press on the tip.
    : QLabel(box.window(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_box(&box)
{
    // Before anything asks a screen reader's question of it: read as news, spoken as it shows.
    setProperty(kNotificationProperty, true);
    setObjectName(QStringLiteral("tvRefusedFigureTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setWordWrap(true);
}

void MaskNumBoxTip::showReason(const QString& reason)
{
    if (!m_box)
        return;
    QWidget& box = *m_box;
    const bool news = !isVisible() || reason != text();
    setText(reason);
    const QRect room = box.screen() ? box.screen()->availableGeometry() : QRect();
    const int wanted = qMax(box.width(), 360);
    setMaximumWidth(room.isValid() ? qMin(room.width(), wanted) : wanted);
    adjustSize();
    QPoint at = box.mapToGlobal(QPoint(0, box.height()));
    if (room.isValid()) {
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - width())));
        if (at.y() + height() > room.bottom() + 1)
            at.setY(box.mapToGlobal(QPoint(0, 0)).y() - height());
    }
    move(at);
    show();
    raise();
    // Qt tells a screen reader of no tool tip window shown: the reason is told as it shows, and
    // again as it changes.
    if (news) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

QWidget* MaskNumBoxTip::coveredAt(const QPoint& global) const
{
    // The tip stands over the box's own window; elsewhere whatever window lies there.
    QWidget* window = m_box ? m_box->window() : nullptr;
    if (!window || !window->isVisible() || !window->frameGeometry().contains(global))
        window = QApplication::widgetAt(global);
    if (!window || window == this)
        return nullptr;
    QWidget* top = window->window();
    QWidget* child = top->childAt(top->mapFromGlobal(global));
    return child ? child : top;
}

void MaskNumBoxTip::passOn(QMouseEvent& event)
{
    QWidget* target = m_pressed;
    if (!target)
        return;
    const QPointF global = event.globalPosition();
    QMouseEvent copy(event.type(), target->mapFromGlobal(global), global, event.button(), event.buttons(),
                     event.modifiers(), event.pointingDevice());
    QApplication::sendEvent(target, &copy);
}

void MaskNumBoxTip::mousePressEvent(QMouseEvent* event)
{
    hide();
    m_pressed = coveredAt(event->globalPosition().toPoint());
    if (!m_pressed)
        return;
    // As a press on the control itself gives the focus to it (or to the first that takes it
    // by a click, up to its window).
    for (QWidget* w = m_pressed; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow())
            break;
    }
    passOn(*event);
}

void MaskNumBoxTip::mouseReleaseEvent(QMouseEvent* event)
{
    passOn(*event);
    m_pressed = nullptr;
}

void MaskNumBoxTip::mouseDoubleClickEvent(QMouseEvent* event)
{
    passOn(*event);
}

} // namespace tv
