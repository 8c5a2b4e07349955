#include "shell/EntryPage.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

// Scrolling: every focused box is brought fully into view, and kept there while the view settles.

namespace tv {

QScrollBar* EntryPage::vScroll() const
{
    return m_picParent->verticalScrollBar();
}

QScrollBar* EntryPage::hScroll() const
{
    return m_picParent->horizontalScrollBar();
}

void EntryPage::scrollIntoView(QWidget* control)
{
    if (!control || !m_picChild->isAncestorOf(control))
        return;
    // The whole box, with a small margin, not only its text cursor.
    const int margin = twips::toPixelsX(60, this);
    const QRect box = QRect(control->mapTo(m_picChild, QPoint(0, 0)), control->size()).adjusted(-margin, -margin, margin, margin);
    const QWidget* view = m_picParent->viewport();
    const auto fit = [](QScrollBar* bar, int start, int end, int extent) {
        int value = bar->value();
        if (end - start > extent || start < value)
            value = start;
        else if (end > value + extent)
            value = end - extent;
        // Going back to a box that can be seen from the canvas's start shows the start too, so
        // the column headings above the first rows come back with it.
        if (value < bar->value() && end <= extent)
            value = 0;
        bar->setValue(qMax(0, value));
    };
    fit(hScroll(), box.left(), box.left() + box.width(), view->width());
    // Down the page the box's row comes with it: the labels beside the box, such as a caption
    // that wraps onto a second line below the box.
    int top = box.top(), bottom = box.bottom();
    const QRect inCanvas = box.adjusted(margin, margin, -margin, -margin);
    for (QWidget* w : m_controls) {
        const QRect r = w->geometry();
        if (qobject_cast<QLabel*>(w) && !w->isHidden() && r.height() <= 3 * inCanvas.height() &&
            r.top() <= inCanvas.bottom() && r.bottom() >= inCanvas.top()) {
            top = qMin(top, r.top() - margin);
            bottom = qMax(bottom, r.bottom() + margin);
        }
    }
    fit(vScroll(), top, bottom + 1, view->height());
}

void EntryPage::keepFocusedFieldInView()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !m_picChild->isAncestorOf(focused))
        return;
    QTimer::singleShot(0, this, [this, guard = QPointer<QWidget>(focused)] {
        if (guard && guard == QApplication::focusWidget())
            scrollIntoView(guard);
    });
}

bool EntryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picParent->viewport()) {
        if (event->type() == QEvent::Resize)
            keepFocusedFieldInView();
        return QWidget::eventFilter(watched, event);
    }
    if (showsWholeName(watched, event))
        return QWidget::eventFilter(watched, event);
    auto* control = qobject_cast<QWidget*>(watched);
    if (control && m_declared.contains(control)) {
        if (event->type() == QEvent::KeyPress) {
            if (enterAsTab(control, static_cast<QKeyEvent*>(event)))
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            scrollIntoView(control);
            // Once pending layout work has settled the viewport, make sure again.
            keepFocusedFieldInView();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tv
