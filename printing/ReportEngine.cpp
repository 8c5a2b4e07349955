// Laying a report out: its bands placed on pages, grown to their texts and split at page breaks.
#include "printing/ReportEngine.h"

#include "platform/VbFormat.h"

#include <algorithm>

namespace tv::report {

namespace {

// The rows behind one band. A detail band gets the same row three times, a group band its group's
// first and last row. In a report without rows the footer gets row -1 and the range 0 to -1, over
// which an aggregate finds nothing.
struct Scope {
    int row = -1;    // row whose values the band shows
    int first = -1;  // rows that the band's aggregates cover
    int last = -1;
};

// One control of a band, ready to be drawn but not yet tied to a page. Its positions count from
// the band's top, so the same item can be drawn on several pages, each time with another offset.
struct Placed {
    DrawnItem item;
    QString raw;     // label text before the page tokens are resolved
    bool label = false;
    bool movable = true;  // texts and images move whole over a page break; shapes are split
    bool grown = false;   // a text box grown to the height its text was measured to need
    bool keepWithNext = false;  // a heading that never ends a page without the text below it
    int top = 0;      // band coordinates, after growth
    int bottom = 0;
    bool done = false;
};

// The control characters around the letter keep the mark from matching ordinary report text when
// run() replaces it with the page count.
const QString kPageCountMark = QStringLiteral("\x01P\x01");

// Walks the rows once and fills pages from top to bottom. run() decides which bands come and in
// what order, instantiate() turns a band into items with their final heights, place() finds the
// page breaks, and put() copies an item onto the last page. m_y is the shared cursor: place() and
// beginPage() move it, and the body limits set by beginPage() tell when a page is full. An object
// serves one layout, since run() moves the finished model out.
class Layouter {
public:
    Layouter(const Report& report, const LayoutOptions& options)
        : m_report(report), m_data(report.data()), m_page(report.page())
    {
        // Fixed once, so that the date and time tokens read the same on every page however long
        // the layout takes.
        m_printedAt = options.printedAt.isValid() ? options.printedAt : reportNow();
        m_paper = m_page.paperTwips();
        m_rh = visibleOf(SectionKind::ReportHeader);
        m_ph = visibleOf(SectionKind::PageHeader);
        m_detail = visibleOf(SectionKind::Detail);
        m_pf = visibleOf(SectionKind::PageFooter);
        m_rf = visibleOf(SectionKind::ReportFooter);
        // An unbound report counts as having no rows: the row loop is skipped, but the page bands
        // and the report header and footer are still laid out.
        m_rowCount = m_data.isBound() ? m_data.rowCount() : 0;
        m_model.reportName = report.name();
        m_model.caption = report.caption();
        m_model.windowSize = report.windowSize();
        m_model.page = m_page;
    }

    PageModel run()
    {
        // Comes first, so a report with a missing field throws before a page is built.
        checkFields();
        const int groupCount = int(m_report.groups().size());
        std::vector<int> groupStart(groupCount, 0);

        // beginPage() puts the report header on page 1 itself, without place(), so a break after
        // that header has to be noted here by hand.
        beginPage(0);
        if (m_rh && breaksAfter(*m_rh))
            m_pendingBreak = true;

        for (int r = 0; r < m_rowCount; ++r) {
            // The first row opens every level. Later, with counties at level 0 and districts at
            // level 1, a new district gives 1 and closes and opens only the district; a new county
            // gives 0, which places footers 1 and 0, then headers 0 and 1.
            const int level = r == 0 ? 0 : breakLevel(r - 1, r);
            if (r > 0)
                for (int l = groupCount - 1; l >= level; --l)
                    placeGroupBand(l, false, groupStart[l], r - 1);
            for (int l = level; l < groupCount; ++l) {
                // Remembered until the group closes, because its footer needs the first row for
                // its aggregates.
                groupStart[l] = r;
                placeGroupBand(l, true, r, groupEnd(l, r));
            }
            if (m_detail && m_data.hasDetail(r))
                place(*m_detail, {r, r, r});
        }
        // Closes the groups still open after the last row. Without rows no group was opened, so no
        // footer may be placed.
        if (m_rowCount > 0)
            for (int l = groupCount - 1; l >= 0; --l)
                placeGroupBand(l, false, groupStart[l], m_rowCount - 1);
        // Shows the last row's values and aggregates over all rows.
        if (m_rf)
            place(*m_rf, {m_rowCount - 1, 0, m_rowCount - 1});
        // newPage() closes the earlier pages; the last one gets its footer here.
        endPage();

        // Second pass: the page count is known now.
        const QString total = QString::number(m_model.pageCount());
        for (Page& p : m_model.pages)
            for (DrawnItem& it : p.items)
                if (it.kind == DrawnItem::Kind::Text)
                    it.text.replace(kPageCountMark, total);
        return std::move(m_model);
    }

private:
    // Answers null for a hidden section as for a missing one, so callers need a single test.
    Section* visibleOf(SectionKind kind) const
    {
        Section* s = m_report.sectionOf(kind);
        return s && s->visible ? s : nullptr;
    }

    static bool breaksAfter(const Section& s)
    {
        return s.pageBreak == PageBreak::After || s.pageBreak == PageBreak::BeforeAndAfter;
    }
    static bool breaksBefore(const Section& s)
    {
        return s.pageBreak == PageBreak::Before || s.pageBreak == PageBreak::BeforeAndAfter;
    }

    void checkFields() const
    {
        const QString missing = m_report.unboundField();
        if (!missing.isEmpty())
            throw ReportError(QStringLiteral("The field %1 is not in the rows of report %2.").arg(missing, m_report.name()));
    }

    bool levelDiffers(int level, int a, int b) const
    {
        const GroupLevel& g = m_report.groups()[level];
        // A level without key fields follows the levels of shaped rows, except the deepest, which
        // holds the detail. Where the rows are not shaped such a level never changes, and all rows
        // form one group.
        if (g.keyFields.isEmpty())
            return m_data.isShaped() && level < m_data.levelCount() - 1 &&
                   m_data.levelIndex(a, level) != m_data.levelIndex(b, level);
        for (const QString& key : g.keyFields)
            if (compareValues(m_data.value(a, key), m_data.value(b, key)) != 0)
                return true;
        return false;
    }

    // The outermost level whose group changes between two neighbouring rows; all inner
    // levels change with it. The group count when none changes.
    int breakLevel(int a, int b) const
    {
        const int groupCount = int(m_report.groups().size());
        for (int l = 0; l < groupCount; ++l)
            if (levelDiffers(l, a, b))
                return l;
        return groupCount;
    }

    // Looks ahead for the group's last row, so that a header can already show totals of rows not
    // yet placed. A change at an inner level, with a higher number, does not end the group.
    int groupEnd(int level, int start) const
    {
        int end = start;
        while (end + 1 < m_rowCount && breakLevel(end, end + 1) > level)
            ++end;
        return end;
    }

    void placeGroupBand(int level, bool header, int first, int last)
    {
        const GroupLevel& g = m_report.groups()[level];
        Section* s = header ? g.header : g.footer;
        // A header shows the values of the group's first row and a footer those of its last; the
        // aggregates cover the whole group in both.
        if (s && s->visible)
            place(*s, {header ? first : last, first, last});
    }

    // Rows without detail and null values are left out. For 10, 20 and a null the sum is 30, the
    // count 2 and the average 15. When no value is left, sum and count are 0, while average,
    // minimum and maximum are empty.
    QVariant aggregate(const ReportControl& c, const Scope& scope) const
    {
        double sum = 0;
        int count = 0;
        QVariant best;
        for (int r = std::max(0, scope.first); r <= scope.last && r < m_rowCount; ++r) {
            if (!m_data.hasDetail(r))
                continue;
            const QVariant v = m_data.value(r, c.dataField);
            if (!v.isValid() || v.isNull())
                continue;
            ++count;
            bool ok = false;
            const double d = vb::CDbl(v, &ok);
            if (ok)
                sum += d;
            if (c.aggregate == Aggregate::Minimum && (!best.isValid() || compareValues(v, best) < 0))
                best = v;
            if (c.aggregate == Aggregate::Maximum && (!best.isValid() || compareValues(v, best) > 0))
                best = v;
        }
        switch (c.aggregate) {
        case Aggregate::Sum: return sum;
        case Aggregate::Count: return count;
        case Aggregate::Average: return count ? QVariant(sum / count) : QVariant();
        case Aggregate::Minimum:
        case Aggregate::Maximum: return best;
        case Aggregate::None: break;
        }
        return {};
    }

    // A group band bound to a level of shaped rows reads that level first; the detail reads the
    // deepest level first, the other bands the top level.
    QVariant bandValue(const Section& s, int row, const QString& field) const
    {
        if (s.kind == SectionKind::Detail)
            return m_data.value(row, field, false);
        if (s.groupLevel >= 0 && s.groupLevel < m_data.levelCount() - 1)
            return m_data.valueFrom(row, field, s.groupLevel);
        return m_data.value(row, field, true);
    }

    QString fieldText(const ReportControl& c, const Scope& scope, const Section& s) const
    {
        // An aggregate takes precedence over the row's own value, and the format applies to
        // either.
        const QVariant v = c.aggregate != Aggregate::None ? aggregate(c, scope) : bandValue(s, scope.row, c.dataField);
        return c.format.isEmpty() ? vb::CStr(v) : vb::Format(v, c.format);
    }

    // Resolves "%p", "%d" and "%T"; "%P" becomes a mark that the second pass fills.
    QString resolveTokens(const QString& raw, int pageNumber) const
    {
        if (!raw.contains(QLatin1Char('%')))
            return raw;
        QString out;
        for (int i = 0; i < raw.size(); ++i) {
            if (raw[i] == QLatin1Char('%') && i + 1 < raw.size()) {
                const QChar t = raw[i + 1];
                if (t == QLatin1Char('p')) {
                    out += QString::number(pageNumber);
                    ++i;
                    continue;
                }
                if (t == QLatin1Char('P')) {
                    out += kPageCountMark;
                    ++i;
                    continue;
                }
                if (t == QLatin1Char('d')) {
                    out += vb::Format(m_printedAt, QStringLiteral("Short Date"));
                    ++i;
                    continue;
                }
                if (t == QLatin1Char('T')) {
                    out += vb::Format(m_printedAt, QStringLiteral("Long Time"));
                    ++i;
                    continue;
                }
            }
            // A percent sign that starts no known token is kept, so "50%" stays as it is. On page
            // 3, "%p of %P" becomes "3 of " and the mark.
            out += raw[i];
        }
        return out;
    }

    // Builds the band's items for one scope, with growing boxes grown and what lies below
    // them pushed down. Answers the band's height.
    int instantiate(const Section& s, const Scope& scope, std::vector<Placed>& out) const
    {
        // growth is the height a box gains for its own text; shift is how far growth above it
        // pushes it down.
        struct Work {
            const ReportControl* c;
            Placed p;
            int growth = 0;
            int shift = 0;
        };
        std::vector<Work> work;
        for (const ReportControl& c : s.controls()) {
            if (!c.visible)
                continue;
            Work w{&c, {}, 0, 0};
            w.p.keepWithNext = c.keepsWithNext;
            DrawnItem& it = w.p.item;
            it.section = s.name;
            it.control = c.name;
            it.rect = c.geometry;
            it.alignment = c.alignment;
            it.wordWrap = c.wordWrap;
            it.foreColor = c.foreColor;
            it.backColor = c.backColor;
            it.borderColor = c.borderColor;
            it.borderWidth = c.borderWidth;
            switch (c.kind) {
            case ControlKind::Label:
                it.kind = DrawnItem::Kind::Text;
                // A label keeps its raw text here, because its page tokens can only be resolved in
                // put(), when the page is known.
                w.p.raw = QString(c.caption).replace(QLatin1String("\r\n"), QLatin1String("\n"));
                w.p.label = true;
                break;
            case ControlKind::Field:
                it.kind = DrawnItem::Kind::Text;
                it.text = QString(fieldText(c, scope, s)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
                break;
            case ControlKind::Line:
                it.kind = DrawnItem::Kind::Line;
                w.p.movable = false;
                if (!it.borderColor.isValid())
                    it.borderColor = Qt::black;
                break;
            case ControlKind::Rect:
                it.kind = DrawnItem::Kind::Rect;
                w.p.movable = false;
                break;
            case ControlKind::Image:
                it.kind = DrawnItem::Kind::Image;
                it.image = c.image;
                break;
            }
            if (it.kind == DrawnItem::Kind::Text) {
                it.font = ReportEngine::resolve(c.font, m_report.defaultFont);
                if (c.canGrow) {
                    // Page tokens do not change the line count enough to matter; measure the raw text.
                    const QString text = w.p.label ? w.p.raw : it.text;
                    const int need = ReportEngine::textHeight(text, it.font, c.geometry.width(), c.wordWrap);
                    // Boxes grow but never shrink: a need of 480 in a box 240 high gives 240, a
                    // need of 200 gives 0. In both cases the box then holds its measured text,
                    // which is why grown is set regardless.
                    w.growth = std::max(0, need - c.geometry.height());
                    w.p.grown = true;
                }
            }
            work.push_back(std::move(w));
        }

        // Sorted by index from top to bottom, so that a box's shift is final before the boxes
        // below it use it. The items themselves keep the order of the controls, which is the order
        // they are drawn in.
        std::vector<size_t> order(work.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return work[a].c->geometry.top() < work[b].c->geometry.top();
        });
        int lowestOriginal = 0;
        int lowestNew = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            Work& w = work[order[i]];
            const QRect& g = w.c->geometry;
            for (size_t j = 0; j < i; ++j) {
                // Only a control that ends at or above this one's top pushes it, so neighbours
                // side by side do not. If a box grows by 200 and the one below it by 100, the next
                // below moves 300. Of two boxes side by side above, the larger push counts, not
                // their sum.
                const Work& above = work[order[j]];
                const QRect& ag = above.c->geometry;
                if (above.growth > 0 || above.shift > 0)
                    if (ag.top() + ag.height() <= g.top())
                        w.shift = std::max(w.shift, above.shift + above.growth);
            }
            w.p.top = g.top() + w.shift;
            w.p.bottom = w.p.top + g.height() + w.growth;
            w.p.item.rect = QRect(g.left(), w.p.top, g.width(), g.height() + w.growth);
            lowestOriginal = std::max(lowestOriginal, g.top() + g.height());
            lowestNew = std::max(lowestNew, w.p.bottom);
        }
        // Keeps the blank space below the lowest control. With a band 600 high whose controls end
        // at 540, 60 stay free; if growth takes them to 740, the band becomes 800 high.
        const int padding = std::max(0, s.height - lowestOriginal);
        const int height = std::max(s.height, lowestNew + padding);
        out.clear();
        for (Work& w : work)
            out.push_back(std::move(w.p));
        return height;
    }

    Page& currentPage() { return m_model.pages.back(); }

    // Puts an item on the current page with its band top at `pageY` (page coordinates).
    void put(Placed& p, int pageY, int cutTop, int cutBottom, bool clipped)
    {
        // A copy, since a shape split over pages is drawn again from the same item. Its rectangle
        // stays whole and only the clip limits what a page shows.
        DrawnItem it = p.item;
        it.rect.translate(m_page.leftMargin, pageY);
        if (p.label)
            it.text = resolveTokens(p.raw, currentPage().number);
        // The measured height holds only for the text that was measured. A label whose tokens were
        // replaced is therefore checked for height again.
        if (it.kind == DrawnItem::Kind::Text)
            it.font = ReportEngine::fittedFont(it.text, it.font, it.rect.size(), it.wordWrap,
                                               p.grown && (!p.label || it.text == p.raw));
        // Widened by the border's width on both sides, so that a border drawn over the edge is not
        // cut off.
        if (clipped)
            it.clip = QRect(it.rect.left() - it.borderWidth, pageY + cutTop, it.rect.width() + 2 * it.borderWidth,
                            cutBottom - cutTop);
        currentPage().items.push_back(std::move(it));
    }

    void putWhole(std::vector<Placed>& items, int pageY)
    {
        for (Placed& p : items)
            put(p, pageY, 0, 0, false);
    }

    void beginPage(int row)
    {
        Page page;
        page.number = m_model.pageCount() + 1;
        // The page has to be in the model before its bands are placed, because put() writes to the
        // last page and takes the page number from it.
        m_model.pages.push_back(std::move(page));
        m_y = m_page.topMargin;
        std::vector<Placed> items;
        if (currentPage().number == 1 && m_rh) {
            const int h = instantiate(*m_rh, {row, 0, m_rowCount - 1}, items);
            putWhole(items, m_y);
            m_y += h;
        }
        if (m_ph) {
            const int h = instantiate(*m_ph, {row, 0, m_rowCount - 1}, items);
            putWhole(items, m_y);
            m_y += h;
        }
        m_bodyTop = m_y;
        // On paper 15840 high with a bottom margin of 720 and a footer of 360 the body ends at
        // 14760.
        m_bodyBottom = m_paper.height() - m_page.bottomMargin - (m_pf ? m_pf->height : 0);
        // place() relies on a body with some height: without it no cut would advance and its loop
        // would not end.
        if (m_bodyBottom <= m_bodyTop)
            throw ReportError(QStringLiteral("The page bands of report %1 leave no room for its body.")
                                  .arg(m_report.name()));
    }

    void endPage()
    {
        if (!m_pf)
            return;
        std::vector<Placed> items;
        // The footer shows the values of the row whose band was placed last.
        instantiate(*m_pf, {m_lastRow, 0, m_rowCount - 1}, items);
        putWhole(items, m_paper.height() - m_page.bottomMargin - m_pf->height);
    }

    void newPage(int row)
    {
        // The footer goes first, as it belongs to the page that is still the last one.
        endPage();
        beginPage(row);
    }

    void place(const Section& s, const Scope& scope)
    {
        std::vector<Placed> items;
        const int height = instantiate(s, scope, items);
        // A band that prints nothing neither starts a page nor takes up a pending break.
        if (height == 0 && items.empty()) {
            if (breaksAfter(s))
                m_pendingBreak = true;
            return;
        }
        // A break after a band waits until another band prints, so a break after the final band
        // leaves no empty page. A break before a band is dropped where the body is still empty.
        if (m_pendingBreak || (breaksBefore(s) && m_y > m_bodyTop))
            newPage(scope.row);
        m_pendingBreak = false;
        m_lastRow = scope.row;
        // Moving the band helps only if an empty page can hold it. With a body of 12000 and 1000
        // left, a band of 3000 moves to a new page, while one of 13000 starts here and is split.
        if (height > m_bodyBottom - m_y && s.keepTogether && height <= m_bodyBottom - m_bodyTop && m_y > m_bodyTop)
            newPage(scope.row);

        int consumed = 0;  // band coordinate of the part already put on earlier pages
        for (;;) {
            const int avail = m_bodyBottom - m_y;
            if (height - consumed <= avail) {
                // The band's top is set above the cursor by the part already printed. With 2000
                // consumed and the cursor at 1440, an item at 2300 lands at 1740. Shapes begun on
                // an earlier page are clipped to their remainder.
                for (Placed& p : items)
                    if (!p.done)
                        put(p, m_y - consumed, consumed, p.bottom, p.top < consumed);
                m_y += height - consumed;
                break;
            }
            // Cut the band where the page ends, but above any text that the cut would halve.
            int cut = consumed + avail;
            // Raising the cut for one text can halve another, so the search repeats until nothing
            // moves. From a cut at 1000, a text from 900 to 1100 raises it to 900, and one beside
            // it from 700 to 950 then to 700. It ends because every move makes the cut smaller.
            for (bool moved = true; moved;) {
                moved = false;
                for (const Placed& p : items)
                    if (!p.done && p.movable && p.top >= consumed && p.top < cut && p.bottom > cut) {
                        cut = p.top;
                        moved = true;
                    }
                // A heading above the cut whose first text below does not fit goes over with it.
                for (const Placed& p : items) {
                    if (p.done || !p.keepWithNext || p.top < consumed || p.top >= cut)
                        continue;
                    const Placed* next = nullptr;
                    for (const Placed& q : items)
                        if (!q.done && q.movable && &q != &p && q.top >= p.bottom && (!next || q.top < next->top))
                            next = &q;
                    if (next && next->bottom > cut) {
                        cut = p.top;
                        moved = true;
                    }
                }
            }
            // Nothing would fit above the cut. On a page already in use, the same part of the band
            // is tried again on a new page.
            if (cut <= consumed) {
                if (m_y > m_bodyTop) {
                    newPage(scope.row);
                    continue;
                }
                cut = consumed + avail;  // taller than a whole page: it is clipped
            }
            bool more = false;
            for (Placed& p : items) {
                if (p.done || p.top >= cut)
                    continue;
                const bool split = p.bottom > cut || p.top < consumed;
                put(p, m_y - consumed, std::max(consumed, p.top), std::min(cut, p.bottom), split);
                // A text or image is drawn once, even if clipped. A shape that reaches below the
                // cut stays open, and the next page draws its next piece.
                if (p.bottom <= cut || p.movable)
                    p.done = true;
            }
            for (const Placed& p : items)
                if (!p.done && p.bottom > cut)
                    more = true;
            // Everything above the cut is settled; the next page continues from this band
            // coordinate.
            consumed = cut;
            if (!more) {
                m_y = m_bodyBottom;  // the rest of the band is blank; the page is full
                break;
            }
            newPage(scope.row);
        }
        if (breaksAfter(s))
            m_pendingBreak = true;
    }

    const Report& m_report;
    const ReportData& m_data;
    const PageSetup& m_page;
    QDateTime m_printedAt;
    QSize m_paper;
    // Borrowed from the report, and null where a band is missing or hidden.
    Section* m_rh = nullptr;
    Section* m_ph = nullptr;
    Section* m_detail = nullptr;
    Section* m_pf = nullptr;
    Section* m_rf = nullptr;
    int m_rowCount = 0;
    PageModel m_model;
    // Where the next band starts, in twips from the paper's top edge.
    int m_y = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    int m_lastRow = 0;
    // Set by a band that breaks after itself and taken up by the next one that prints.
    bool m_pendingBreak = false;
};

} // namespace

PageModel ReportEngine::layout(const Report& report, const LayoutOptions& options)
{
    Layouter layouter(report, options);
    return layouter.run();
}

} // namespace tv::report
