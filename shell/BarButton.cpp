#include "shell/BarButton.h"

#include <QPushButton>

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
    return b;
}

} // namespace tv
