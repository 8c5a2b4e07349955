#pragma once

#include "printing/ReportModel.h"

#include <QFont>
#include <QList>
#include <QString>
#include <vector>

namespace tv::report {

// One thing drawn on a page. Rectangles are in twips from the paper's top-left corner.
struct DrawnItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QString section;
    QString control;
    QRect rect;
    QString text;
    FontSpec font;  // resolved: family and size always set
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    QColor foreColor = Qt::black;
    QColor backColor;
    QColor borderColor;
    int borderWidth = 0;
    QImage image;
    QRect clip;  // the part of `rect` that this page shows (a shape split over a page break)
};

struct Page {
    int number = 0;
    std::vector<DrawnItem> items;
};

// The laid-out report: what every page draws. Tests read it; the renderer paints it.
class PageModel {
public:
    QString reportName;
    QString caption;
    QSize windowSize;
    PageSetup page;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // Texts drawn on a page (1-based), in drawing order.
    QStringList texts(int pageNumber) const;
    bool hasText(int pageNumber, const QString& text) const;
    // Pages (1-based) on which a drawn text equals `text`.
    QList<int> pagesWithText(const QString& text) const;
    // The first text item of that control on the page, or nullptr.
    const DrawnItem* item(int pageNumber, const QString& controlName) const;
    // Text items of a band on a page.
    std::vector<const DrawnItem*> itemsOf(int pageNumber, const QString& sectionName) const;
    // Readable dump: a heading per page and one line per drawn item with its position;
    // golden files compare it.
    QString toText() const;
};

class ReportEngine {
public:
    // Two passes: lays out every page, then fills "%P".
    static PageModel layout(const Report& report, const LayoutOptions& options = {});

    // The font a control draws with, sized in twips (pixel size = points x 20), so that a
    // painter scaled to twips draws it at its true size.
    static QFont qfont(const FontSpec& resolved);
    static FontSpec resolve(const FontSpec& spec, const FontSpec& defaults);
    // Height in twips that `text` needs in a box `width` twips wide.
    static int textHeight(const QString& text, const FontSpec& resolved, int width, bool wordWrap);
    // Qt text flags of a control.
    static int textFlags(Qt::Alignment alignment, bool wordWrap);
    // Whether `text` shows whole in a box of `box` twips: no line and no word wider than the box,
    // and no more lines than it holds (a box lower than one line holds that line). `heightFits`
    // where the box was grown to the height the text was measured to need.
    static bool fitsBox(const QString& text, const FontSpec& resolved, const QSize& box, bool wordWrap,
                        bool heightFits = false);
    // The font a text draws with in its box: its own where it fits, else the largest smaller one
    // that fits, down to three fifths of its size. A text is made smaller, never cut.
    static FontSpec fittedFont(const QString& text, const FontSpec& resolved, const QSize& box, bool wordWrap,
                               bool heightFits = false);
};

} // namespace tv::report
