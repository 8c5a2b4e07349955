#include "screens/charter/ctlCS_BA_1.h"

#include "core/clsGlobalParam.h"
#include "shell/ResidenceHeader.h"

using tv::PageField;
using tv::PageLayout;

namespace {

struct Line {
    const char* number;
    const char* column;
    const char* caption;
    int top;
    int captionHeight;
};

// Every caption may run up to the line code.
constexpr int kCaptionWidth = 6900;

const Line kLines[] = {
    {"A-1", "ADA_TOT", "Regular ADA Total", 1440, 195},
    {"A-2", "ClassADA", "Classroom-based ADA reported in line A-1", 1920, 195},
    {"A-3", "SpEdRegADA",
     "Special Ed-NonPublic, Nonsectarian Schools/Licensed children's Institutions ADA per E.C. 56836.16 reported in "
     "Regular ADA total",
     2400, 435},
    {"A-4", "ClassADASpEd", "Classroom-based ADA reported in line A-3", 3000, 195},
    {"A-5", "ExtyrADA", "Extended Year ADA Total", 3480, 195},
    {"A-6", "ClassADAExtYr", "Classroom-based ADA reported in line A-5", 3960, 195},
};

} // namespace

PageLayout ctlCS_BA_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlCS_BA_1");
    l.canvas = QSize(10800, 5220);
    l.frameTop = 30;
    // No box carries a Tag: the period alone decides (SetLEAType).
    l.rule = tv::LeaRule::None;
    // The residence lines: the host fills the code and name labels (EntryPage::setResidenceLines).
    // The captions get room up to the codes: the drawn widths cut them off in the platform font.
    l.fields = tv::ResidenceHeader{{180, 240, 3300, 285}, {180, 720, 3300, 285}, 5520, 6420}.fields();
    int index = 0;
    for (const Line& line : kLines) {
        ++index;
        const QString caption = QLatin1String(line.caption);
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(index - 1), caption,
                                         {180, line.top, kCaptionWidth, line.captionHeight})
                            .tip(caption));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(index - 1),
                                              QLatin1String(line.number), {7215, line.top, 300, 195}));
        l.fields.append(PageField::number(QLatin1String(line.column), {7785, line.top, 1500, 300}, QString(),
                                          QString::fromLatin1(PageField::kAmountFormat), 2, 7)
                            .tip(caption)
                            .tabAt(index));
    }
    return l;
}

ctlCS_BA_1::ctlCS_BA_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}

void ctlCS_BA_1::SetLEAType(const clsGlobalParam& context)
{
    tv::EntryPage::SetLEAType(context);
    // Regular ADA is not reported again in the Annual period.
    const bool annual = context.ReportPeriod == 3;
    setFieldEnabled(QStringLiteral("ADA_TOT"), !annual);
    setFieldEnabled(QStringLiteral("ClassADA"), !annual);
}
