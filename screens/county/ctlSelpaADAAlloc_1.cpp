#include "screens/county/ctlSelpaADAAlloc_1.h"

#include "core/clsDataAccess.h"

#include <QLabel>
#include <algorithm>

using tv::PageField;
using tv::PageLayout;

namespace {

struct Line {
    const char* column;
    const char* caption;
    const char* captionTip;
    const char* boxTip;
    bool typed;
};

const Line kLines[] = {
    {"AttCOE", "Attendance COE", "", "", false},
    {"AttCOEOP", "Attendance County Operated Programs COE", "", "", false},
    {"DistADA", "Attendance COE allocated to this SELPA", "Attendance COE allocated to this SELPA",
     "Attendance COE allocated to this SELPA", true},
    {"ADAAdjust", "Attendance County Operated COE allocated to this SELPA",
     "Attendance County Operated COE allocated to this SELPA:", "Attendance County Operated COE allocated to this SELPA",
     true},
    {"Total", "Total", "", "", false},
};
const int kTops[] = {1740, 2160, 2640, 3060, 3480};

} // namespace

PageLayout ctlSelpaADAAlloc_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlSelpaADAAlloc_1");
    // Wide enough for a long SELPA name after the code.
    l.canvas = QSize(10800, 3960);
    l.rule = tv::LeaRule::None;
    l.fields.append(PageField::heading(QStringLiteral("lblFieldsHE"), QStringLiteral("SELPA"), {180, 360, 600, 195}));
    // Code and name widen to their text.
    l.fields.append(PageField::heading(QStringLiteral("lblCountyID"), QString(), {6690, 360, 0, 195}));
    l.fields.append(PageField::heading(QStringLiteral("lblCountyName"), QString(), {7080, 360, 0, 195}));
    int n = 0;
    for (const Line& line : kLines) {
        const int top = kTops[n++];
        // Each caption on one line, up to the line numbers (this font is wider than the form's).
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(n), QLatin1String(line.caption),
                                         {120, top, 6100, 195})
                            .tip(QLatin1String(line.captionTip)));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(n), QStringLiteral("A-%1").arg(n),
                                              {6315, top, 300, 195}));
        PageField box = PageField::number(QLatin1String(line.column), {7005, top, 1500, 300}, QString(),
                                          QStringLiteral("#,##0.00; (#,##0.00)"));
        box.tip(QLatin1String(line.boxTip)).tabAt(n - 1);
        if (!line.typed)
            box.disabled();
        l.fields.append(box);
    }
    return l;
}

ctlSelpaADAAlloc_1::ctlSelpaADAAlloc_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    lblCountyID = qobject_cast<QLabel*>(control(QStringLiteral("lblCountyID")));
    lblCountyName = qobject_cast<QLabel*>(control(QStringLiteral("lblCountyName")));
    if (lblCountyID)
        lblCountyID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (lblCountyName)
        m_nameLeft = lblCountyName->x();
    // Line A-5 is bound, so the row's total is loaded and saved with it, but never shown.
    for (QWidget* w : {control(QStringLiteral("lblFields(5)")), control(QStringLiteral("lblFields1(5)")),
                       field(QStringLiteral("Total"))})
        if (w)
            w->hide();
}

void ctlSelpaADAAlloc_1::setSelpa(const QString& districtId, int schoolId, int reportYear)
{
    showSelpa(*this, lblCountyID, lblCountyName, m_nameLeft, districtId, schoolId, reportYear);
}

void ctlSelpaADAAlloc_1::showSelpa(tv::EntryPage& page, QLabel* lblCountyID, QLabel* lblCountyName, int nameLeft,
                                   const QString& districtId, int schoolId, int reportYear)
{
    if (!lblCountyID || !lblCountyName)
        return;
    const QString code = districtId.trimmed();
    bool numeric = false;
    const qlonglong district = code.toLongLong(&numeric);
    lblCountyID->setText(code.isEmpty() ? QString() : numeric ? QStringLiteral("%1").arg(district, 2, 10, QLatin1Char('0')) : code);
    lblCountyID->adjustSize();
    QString name;
    if (numeric) {
        try {
            // Any year's open unit names it; the report year's name comes first.
            const tv::Recordset names = clsDataAccess().GetRecordset(
                QStringLiteral("SELECT selpa_name FROM qor_leas WHERE lea_type = 5 AND selpa_au_region IS NOT NULL "
                               "AND stat_type = 'OPEN' AND school_id = ? AND school_district_id = ? "
                               "ORDER BY (fiscal_year = ?) DESC, fiscal_year DESC LIMIT 1"),
                {schoolId, district, reportYear});
            if (!names.eof())
                name = names.value(QStringLiteral("selpa_name")).toString();
        } catch (const tv::DbError&) {
            // The name shown before, whole (the label may show it cut).
            name = lblCountyName->accessibleName();
        }
    }
    // A code of five or more digits would run into the name: the name moves right of it.
    const int gap = lblCountyID->fontMetrics().averageCharWidth();
    lblCountyName->move(std::max(nameLeft, lblCountyID->geometry().right() + gap), lblCountyName->y());
    page.showName(lblCountyName, name);
}
