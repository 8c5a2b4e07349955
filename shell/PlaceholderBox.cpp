/*
 * Builds a disabled number box on a page's canvas and hands it back for an unused cell; the canvas
 * is its Qt parent and deletes it.
 */
#include "shell/PlaceholderBox.h"

#include "platform/MaskNumBox.h"
#include "platform/Twips.h"
#include "shell/EntryPage.h"

namespace tv {

MaskNumBox* addPlaceholderBox(EntryPage* page, const QString& name, const QRect& twips, const QString& format,
                              const QString& toolTip)
{
    auto* box = new MaskNumBox(page->canvas());
    box->setObjectName(name);
    box->setDisplayFormat(format);
    box->setValue(0.0);
    box->setText(QStringLiteral("0.00"));
    box->setEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setProperty("Tag", QStringLiteral("W"));
    box->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    box->setToolTip(toolTip);
    box->setGeometry(twips::toPixels(twips, page));
    // A child added to a parent that is already visible stays hidden until it is shown.
    box->show();
    return box;
}

} // namespace tv
