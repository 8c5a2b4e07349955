#include "screens/district/ctlBRL_SD_NSES_ADA_1.h"

using tv::PageField;

namespace {

struct Line {
    const char* number;
    const char* caption;
    const char* column;
    const char* format;
    int decimals;
    int boxLeft;
    int top;
};

const Line kLines[] = {
    // Shown whole, as designed, but a fraction of an FTE is kept as typed: 0.5 must reach the warning.
    {"A-1", "Number of FTE Certificated Teachers", "NumberOfTeacher", "0", 2, 6840, 960},
    {"A-2", "Elementary  ADA", "ELEM_ADA_GRADEK8", "#0.00", 2, 6825, 1440},
};

} // namespace

tv::PageLayout ctlBRL_SD_NSES_ADA_1::layout()
{
    QVector<PageField> fields;
    for (const Line& line : kLines) {
        const QString caption = QLatin1String(line.caption);
        const QString tip = caption + QLatin1Char(':');
        fields << PageField::label(QStringLiteral("lblFields_") + QLatin1String(line.number), caption,
                                   {180, line.top, 0, 195})
                      .tip(tip);
        fields << PageField::lineNumber(QStringLiteral("lblFields1_") + QLatin1String(line.number),
                                        QLatin1String(line.number), {6105, line.top, 600, 300});
        fields << PageField::number(QLatin1String(line.column), {line.boxLeft, line.top, 1500, 300}, QString(),
                                    QLatin1String(line.format), line.decimals)
                      .tip(tip);
    }
    return withHeader(QStringLiteral("ctlBRL_SD_NSES_ADA_1"),
                      QStringLiteral("Necessary Small Elementary School [E.C. 42280]"), {10800, 2820}, fields);
}

ctlBRL_SD_NSES_ADA_1::ctlBRL_SD_NSES_ADA_1(QWidget* parent) : SmallSchoolPage(layout(), parent) {}
