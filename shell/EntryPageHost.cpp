#include "shell/EntryPage.h"

#include "core/Utilities.h"
#include "platform/Twips.h"
#include "shell/ctlTabCombo.h"

#include <QApplication>
#include <QPointer>

// The host's side of the page contract: the page's signals wired to the screen, and the pages' layout.

namespace tv {

namespace {

constexpr int kPagesRightMargin = 20;  // twips between the strip and pages and the host's right edge

} // namespace

void connectPageToHost(EntryPage* page, ctlTabCombo* strip, const std::function<void()>& markDirty,
                       const std::function<bool()>& enterWhen, const std::function<void()>& passOn)
{
    QObject::connect(page, &EntryPage::OnEnter, page, [page, enterWhen] {
        // Only when the focus is still on the entry sentinel (the user may have clicked elsewhere).
        if (QApplication::focusWidget() == page->entrySentinel() && (!enterWhen || enterWhen()))
            MySendKeyForm(page->entrySentinel());
    });
    if (strip || passOn) {
        QPointer<ctlTabCombo> guard(strip);
        QObject::connect(page, &EntryPage::OnReachEnd, page, [guard, page, passOn] {
            if (QApplication::focusWidget() != page->exitSentinel())
                return;
            if (passOn)
                passOn();
            else if (guard)
                guard->NextControl();
        });
    }
    if (markDirty)
        QObject::connect(page, &EntryPage::PropChanged, page, markDirty);
}

int hostWidthForStrip(const QWidget* host, int stripWidth)
{
    return stripWidth + twips::toPixelsX(kPagesRightMargin, host) + (host->width() - host->contentsRect().width());
}

void layoutEntryPages(QWidget* host, ctlTabCombo* strip, const QList<QWidget*>& pages, int bottomPanelTop,
                      int stripTopTwips)
{
    const int width = qMax(0, host->contentsRect().width() - twips::toPixelsX(kPagesRightMargin, host));
    const int stripTop = twips::toPixelsY(stripTopTwips, host);
    int pagesTop = stripTop;
    if (strip) {
        strip->setGeometry(0, stripTop, width, strip->height());
        pagesTop = stripTop + strip->height();
    }
    const int height = qMax(0, bottomPanelTop - twips::toPixelsY(20, host) - pagesTop);
    for (QWidget* page : pages)
        page->setGeometry(0, pagesTop, width, height);
}

} // namespace tv
