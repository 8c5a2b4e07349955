/*
 * Describes pages that share a header line, and shows one school in that header. The static
 * withHeader and lineFields run before a page exists: they only describe controls, and the
 * constructor later finds the two header labels by the names withHeader gave them. setSchoolId
 * fills those labels, taking the name from the database, and SCHOOL_ID reads the code back from
 * its label, so the label's text is where the page keeps the school shown.
 */
#include "screens/district/SmallSchoolPage.h"

#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"

#include <QLabel>
#include <algorithm>

using tv::PageField;

tv::PageLayout SmallSchoolPage::withHeader(const QString& name, const QString& title, const QSize& canvas,
                                           const QVector<PageField>& fields, int titleLeft, int codeLeft, int nameLeft)
{
    tv::PageLayout layout;
    layout.name = name;
    layout.canvas = canvas;
    layout.rule = tv::LeaRule::None;
    // The title fits its text (bold here runs wider than the designed 4455); the code and name
    // labels are given room for their longest text, as they are filled later.
    layout.fields = {
        PageField::heading(QStringLiteral("Label1"), title, {titleLeft, 480, 0, 255}),
        PageField::heading(QStringLiteral("lblSchoolId"), QString(), {codeLeft, 480, 900, 195}),
        // The name runs to the canvas's edge, never past it.
        PageField::heading(QStringLiteral("lblSchoolName"), QString(),
                           {nameLeft, 480, std::min(4000, canvas.width() - nameLeft - 60), 195}),
    };
    layout.fields += fields;
    return layout;
}

QVector<PageField> SmallSchoolPage::lineFields(const QVector<Line>& lines)
{
    QVector<PageField> fields;
    for (const Line& line : lines) {
        const QString caption = QLatin1String(line.caption);
        const QString tip = caption + QLatin1Char(':');
        // The line number makes the control names: "A-1" gives lblFields_A-1 for the caption and
        // lblFields1_A-1 for the number, so it must be unique within a page.
        fields << PageField::label(QStringLiteral("lblFields_") + QLatin1String(line.number), caption,
                                   {180, line.top, 0, 195})
                      .tip(tip);
        fields << PageField::lineNumber(QStringLiteral("lblFields1_") + QLatin1String(line.number),
                                        QLatin1String(line.number), {6105, line.top, 600, 300});
        const QRect box{line.boxLeft, line.top, 1500, 300};
        // Tests the first character for the terminating zero. An empty format makes a date box,
        // but a null pointer is not allowed here.
        if (!*line.format)
            fields << PageField::date(QLatin1String(line.column), box);
        else
            fields << PageField::number(QLatin1String(line.column), box, QString(), QLatin1String(line.format),
                                        PageField::kFormatDecimals)
                          .tip(tip);
    }
    return fields;
}

SmallSchoolPage::SmallSchoolPage(const tv::PageLayout& layout, QWidget* parent) : tv::EntryPage(layout, parent)
{
    lblSchoolId = qobject_cast<QLabel*>(control(QStringLiteral("lblSchoolId")));
    lblSchoolName = qobject_cast<QLabel*>(control(QStringLiteral("lblSchoolName")));
}

QString SmallSchoolPage::SCHOOL_ID() const
{
    return lblSchoolId ? lblSchoolId->text() : QString();
}

void SmallSchoolPage::setSchoolId(const QVariant& schoolId, const clsGlobalParam& context)
{
    if (!lblSchoolId || !lblSchoolName)
        return;
    bool number = false;
    // Empty and non-numeric text both leave number false and blank the header just as Null does. A
    // 0 parses and is shown as 0000000.
    const qlonglong code = schoolId.toString().trimmed().toLongLong(&number);
    if (schoolId.isNull() || !number) {
        lblSchoolId->clear();
        lblSchoolName->clear();
        return;
    }
    // Pads with leading zeros, so 123456 shows as 0123456; a code longer than seven digits is not
    // cut.
    lblSchoolId->setText(QStringLiteral("%1").arg(code, 7, 10, QLatin1Char('0')));
    // The report year's row: a school renamed since an earlier year shows its name of this year.
    const tv::Recordset names = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT SCHOOL_NAME FROM qor_leas WHERE SCHOOL_ID = ? AND CHARTER_ID = 'N' AND FISCAL_YEAR = ? "
                       "AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
        {code, context.ReportYear, context.CountyID, context.DistrictID});
    // A school with no matching row keeps its code on show beside an empty name.
    lblSchoolName->setText(names.eof() ? QString() : names.value(QStringLiteral("SCHOOL_NAME")).toString());
}
