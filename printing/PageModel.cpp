// What a laid-out report draws, as tests read it and golden files compare it.
#include "printing/ReportEngine.h"

namespace tv::report {

// Pages count from 1 here while the vector counts from 0, hence the minus one. A page number
// outside 1 to pageCount() gives an empty list, so callers need no check of their own. The texts
// keep the order in which the items are stored.
QStringList PageModel::texts(int pageNumber) const
{
    QStringList out;
    if (pageNumber < 1 || pageNumber > pageCount())
        return out;
    for (const DrawnItem& it : pages[pageNumber - 1].items)
        if (it.kind == DrawnItem::Kind::Text)
            out << it.text;
    return out;
}

// Compares with whole drawn texts, case included: a page that draws "Total 5" does not have the
// text "Total".
bool PageModel::hasText(int pageNumber, const QString& text) const
{
    return texts(pageNumber).contains(text);
}

QList<int> PageModel::pagesWithText(const QString& text) const
{
    QList<int> out;
    for (int p = 1; p <= pageCount(); ++p)
        if (hasText(p, text))
            out << p;
    return out;
}

// Returns the first match in stored order, so of a control drawn several times on a page the later
// copies are not reachable here. The pointer leads into the model's own items and holds only while
// the model lives and its items stay unchanged.
const DrawnItem* PageModel::item(int pageNumber, const QString& controlName) const
{
    if (pageNumber < 1 || pageNumber > pageCount())
        return nullptr;
    for (const DrawnItem& it : pages[pageNumber - 1].items)
        if (it.control.compare(controlName, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

std::vector<const DrawnItem*> PageModel::itemsOf(int pageNumber, const QString& sectionName) const
{
    std::vector<const DrawnItem*> out;
    if (pageNumber < 1 || pageNumber > pageCount())
        return out;
    for (const DrawnItem& it : pages[pageNumber - 1].items)
        if (it.kind == DrawnItem::Kind::Text && it.section.compare(sectionName, Qt::CaseInsensitive) == 0)
            out.push_back(&it);
    return out;
}

namespace {
// The labels are padded to five characters, so that the names after them start in the same column.
QString kindText(DrawnItem::Kind k)
{
    switch (k) {
    case DrawnItem::Kind::Text: return QStringLiteral("TEXT ");
    case DrawnItem::Kind::Line: return QStringLiteral("LINE ");
    case DrawnItem::Kind::Rect: return QStringLiteral("RECT ");
    case DrawnItem::Kind::Image: return QStringLiteral("IMAGE");
    }
    return {};
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString escaped(QString text)
{
    // The backslash has to go first. Done later, it would double the backslashes that the other
    // replacements put in, and a line break would come out as two backslashes and an n.
    text.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    text.replace(QLatin1String("\r"), QLatin1String("\\r"));
    text.replace(QLatin1String("\n"), QLatin1String("\\n"));
    text.replace(QLatin1String("\t"), QLatin1String("\\t"));
    text.replace(QLatin1String("\""), QLatin1String("\\\""));
    return text;
}
} // namespace

QString PageModel::toText() const
{
    const QSize paper = page.paperTwips();
    QString out = QStringLiteral("report %1 paper %2x%3 %4 pages %5\n")
                      .arg(reportName)
                      .arg(paper.width())
                      .arg(paper.height())
                      .arg(page.orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                      : QStringLiteral("portrait"))
                      .arg(pageCount());
    for (const Page& p : pages) {
        out += QStringLiteral("page %1\n").arg(p.number);
        for (const DrawnItem& it : p.items) {
            // One arg call with four strings fills the places in a single pass, so a "%1" inside a
            // section or control name is left as it is.
            QString line = QStringLiteral("  %1 %2.%3 %4")
                               .arg(kindText(it.kind), it.section, it.control, rectText(it.rect));
            // A null rectangle has neither width nor height and stands for no clip; such an item
            // gets no clip part.
            if (!it.clip.isNull())
                line += QStringLiteral(" clip %1").arg(rectText(it.clip));
            if (it.kind == DrawnItem::Kind::Text) {
                QStringList style;
                if (it.font.bold)
                    style << QStringLiteral("bold");
                if (it.font.fixedPitch || it.font.family == fixedPitchFontFamily())
                    style << QStringLiteral("fixed");
                if (it.alignment & Qt::AlignRight)
                    style << QStringLiteral("right");
                else if (it.alignment & Qt::AlignHCenter)
                    style << QStringLiteral("center");
                if (!style.isEmpty())
                    line += QLatin1Char(' ') + style.join(QLatin1Char(','));
                line += QStringLiteral(" \"%1\"").arg(escaped(it.text));
            } else if (it.backColor.isValid()) {
                // Non-text items alone show a fill, as #rrggbb, so a text's back colour does not
                // reach the output.
                line += QStringLiteral(" fill %1").arg(it.backColor.name());
            }
            out += line + QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace tv::report
