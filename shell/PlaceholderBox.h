#pragma once

#include <QRect>
#include <QString>

namespace tv {

class EntryPage;
class MaskNumBox;

// A grey box in a cell that a line does not use: it shows 0.00 in the given format, carries Tag
// "W", is never bound (its name does not begin with "txt"), never takes the focus and never
// changes. Placed on the page's canvas at the given twips.
MaskNumBox* addPlaceholderBox(EntryPage* page, const QString& name, const QRect& twips, const QString& format,
                              const QString& toolTip = {});

} // namespace tv
