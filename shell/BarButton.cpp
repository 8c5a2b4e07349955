#include "shell/BarButton.h"

#include <QPushButton>
#include <QStyle>

#include <algorithm>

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
    QList<QWidget*> row = controls;
    std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (qsizetype i = 0; i < row.size(); ++i) {
        QWidget* w = row.at(i);
        QRect place = w->geometry();
        for (bool moved = true; moved;) {
            moved = false;
            for (qsizetype j = 0; j < i; ++j) {
                const QRect before = row.at(j)->geometry();
                if (before.intersects(place)) {
                    place.moveLeft(before.right() + 1);
                    moved = true;
                }
            }
        }
        w->setGeometry(place);
    }
}

} // namespace tv
