#include "shell/BarButton.h"

#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace tv {

QPushButton* makeBarButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    if (!tip.isEmpty() && std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
        b->setAccessibleName(tip);
    b->setAutoDefault(false);
    b->setDefault(false);
    QFont f = b->font();
    f.setPointSizeF(8.25);
    b->setFont(f);
    // Never narrower than its caption with the margins and frame the style draws around it,
    // wherever it is placed or however its bar is laid out.
    const QStyle* style = b->style();
    b->setMinimumWidth(b->fontMetrics().size(Qt::TextShowMnemonic, caption).width() +
                       style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    return b;
}

void fitBarRow(const QList<QWidget*>& controls)
{
    // A hidden control takes no room on the bar.
    QList<QWidget*> row;
    for (QWidget* w : controls)
        if (!w->isHidden())
            row << w;
    if (row.isEmpty())
        return;
    std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QList<QRect> places;
    for (QWidget* w : std::as_const(row)) {
        QRect place = w->geometry();
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRect& before : std::as_const(places)) {
                if (before.intersects(place)) {
                    place.moveLeft(before.right() + 1);
                    moved = true;
                }
            }
        }
        places << place;
    }
    // The row ends inside its bar: from the right end, each control moves left as far as it runs
    // past the bar or into the control after it moved.
    QWidget* bar = row.first()->parentWidget();
    int end = bar ? bar->width() : INT_MAX;
    for (qsizetype i = places.size() - 1; i >= 0; --i) {
        QRect& place = places[i];
        if (place.right() >= end)
            place.moveRight(end - 1);
        end = std::min(end, place.left());
    }
    // A bar too narrow for its row even so (a window the size of a small screen) takes its
    // controls in rows: each row from the bar's left as the first control stands, a control that
    // would run past the bar's end starting the next row below; the bar grows to hold them.
    if (places.first().left() < 0) {
        const int left = std::max(0, row.first()->x());
        const int top = places.first().top();
        int pitch = 0;
        for (const QRect& place : std::as_const(places))
            pitch = std::max(pitch, place.height());
        pitch += std::max(2, top);
        const int gap = std::max(2, left);
        int x = left;
        int y = top;
        for (QRect& place : places) {
            if (x > left && bar && x + place.width() > bar->width()) {
                x = left;
                y += pitch;
            }
            place.moveTo(x, y);
            x = place.right() + 1 + gap;
        }
        if (bar)
            bar->resize(std::max(bar->width(), places.first().width() + left),
                        std::max(bar->height(), places.last().bottom() + 1 + top));
    }
    for (qsizetype i = 0; i < row.size(); ++i)
        row.at(i)->setGeometry(places.at(i));
}

} // namespace tv
