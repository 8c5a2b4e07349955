/*
 * Computes the figures that printed forms show beside their rows, and hands them to the print code
 * as hooks looked up by form or report name. A hook either returns a query with its bound values,
 * or takes the finished report and writes captions into it; the block grant form also prints its
 * further reports itself. Data goes from the shared connection through VB-style formatting into
 * labels laid out with padded blanks. Some functions read the job's parameters and others the
 * global ones, so check which set a query uses before changing it. The class size figures build on
 * each other and need their calling order.
 */
#include "printing/PrintFigures.h"

#include "core/AppInfo.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "platform/VbFormat.h"
#include "printing/ReportRenderer.h"
#include "printing/modReports.h"
#include "printing/RunTally.h"

#include <QCoreApplication>
#include <cmath>

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportError;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kNoBreakSpace(0x00A0);
const QString kStars7 = QStringLiteral("*******");

// Leaves the cursor on the first row, so that callers can read value(0) of a sum at once or start
// a loop without moving first.
Recordset query(const QString& sql, const QVariantList& params)
{
    Recordset rs = tv::sharedConnection().query(sql, params);
    rs.moveFirst();
    return rs;
}

// A sum over no rows still returns one row, holding null. The figures below therefore test the
// value and not the row count to find out that there was nothing to add.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString fmt(const QVariant& v, const char* format)
{
    return vb::Format(v, QLatin1String(format));
}

void setCaption(Report& r, const char* section, const char* control, const QString& text)
{
    r.control(QLatin1String(section), QLatin1String(control)).setCaption(text);
}

// ---- class size penalty report ----

struct ClassFilter {
    QString sql;
    QVariantList values;
};

ClassFilter classFilter(const clsGlobalParam& g)
{
    // The text opens with the where keyword, so callers append further conditions with "and". The
    // values stand in the order of the question marks; a caller's own values must follow them in
    // the same way.
    return {QStringLiteral(" where SCHOOL_DISTRICT_ID = ? and COUNTY_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and "
                           "SCHOOL_ID = ?"),
            {g.DistrictID, g.CountyID, g.ReportYear, g.ReportPeriod, g.SchoolId}};
}

struct Group {
    const char* grade;
    // Pupils a class may have before the excess counts. It goes into the SQL text as a number as
    // well as into the arithmetic.
    int limit;
    const char* fullLabel;
    const char* fullTotalLabel;
    const char* lessLabel;
    const char* lessTotalLabel;
    const char* compLabel;
    QString fullEmptyMark;   // classes and pupils of an empty full-period total
    QString lessEmptyMark;   // classes of an empty partial-period total
    // Selects the rounding that lineFigure applies to the partial-period figures.
    bool kindergarten;
};

const Group kKinder{"K", 33, "lblKinderFull", "lblKinderFullTotal", "lblKinderLess", "lblKinderLessTotal",
                    "lblKinderComp", QStringLiteral("****"), QStringLiteral("******"), true};
// Copies kStars7 while static objects are being built, so kStars7 has to stay above it in this
// file.
const Group kGrades{"O", 30, "lblGradeFull", "lblGradeFullTotal", "lblGradeLess", "lblGradeLessTotal",
                    "lblGradeComp", QStringLiteral("******"), kStars7, false};

// What the full-period blocks keep for the completion lines, and the partial-period ones.
struct Kept {
    // The completion lines divide by classes, so the class counts hold 0, not a mark, when a sum
    // is null.
    double fullClasses = 0;
    double fullPupils = 0;
    // The text as printed, either a number or asterisks. completion() reads it back and skips it
    // when it is a mark.
    QString fullExcess;
    double lessClasses = 0;
    // Added up from the rounded figures on the lines, not from the stored values, so that it
    // agrees with what a reader can multiply on the page.
    double lessPupils = 0;
    // The sum of the positive line figures. partialPeriodLines() has to fill it before
    // partialPeriodTotal() prints it.
    qint32 lessModifiedSum = 0;
    QString lessModified;
};

// FULL_PERIOD holds 0 for classes of the full period and 1 for those of less, so the argument is
// the column's value and not a yes or no. Callers read the columns by position: average size,
// number of classes, fraction in session.
Recordset classRows(const clsGlobalParam& g, const Group& group, int fullPeriod)
{
    const ClassFilter f = classFilter(g);
    return query(QStringLiteral("select AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION from BRL_SD_CSP_NEW") +
                     f.sql + QStringLiteral(" and GRADE = ? and FULL_PERIOD = ? order by AVG_CLASS_ENROLL_SIZE asc"),
                 f.values + QVariantList{QLatin1String(group.grade), fullPeriod});
}

// Writes the detail lines and the total line of the full-period classes, and keeps class count,
// pupils and excess for completion(). Without rows the detail label is left alone, but the total
// line is still written, with asterisks.
void fullPeriodBlock(Report& r, const clsGlobalParam& g, const Group& group, Kept& kept)
{
    Recordset rows = classRows(g, group, 0);
    if (rows.recordCount() > 0) {
        QString text;
        for (; !rows.eof(); rows.moveNext()) {
            const double avg = vb::CDbl(rows.value(0));
            const double classes = vb::CDbl(rows.value(1));
            QString line = classsize::firstField(fmt(avg, "#,##0")) + QString(9, QLatin1Char(' ')) +
                           classsize::field(fmt(classes, "#,##0"), 5) + QString(8, QLatin1Char(' ')) +
                           classsize::field(fmt(avg * classes, "#,##0"), 7) + QString(5, QLatin1Char(' '));
            // An average below the limit plus one gets asterisks for approved and excess pupils.
            // With the kindergarten limit of 33, two classes of 33 show marks, while two classes
            // of 35 show 66 approved and 70 - 66 = 4 in excess.
            if (avg < group.limit + 1)
                line += kStars7 + QString(5, QLatin1Char(' ')) + kStars7;
            else
                line += classsize::field(fmt(group.limit * classes, "#,##0"), 7) + QString(5, QLatin1Char(' ')) +
                        classsize::field(fmt(avg * classes - group.limit * classes, "#,##0"), 7);
            text += line + kLineEnd;
        }
        setCaption(r, "Section3", group.fullLabel, text);
    }

    const ClassFilter f = classFilter(g);
    const QVariantList values = f.values + QVariantList{QLatin1String(group.grade)};
    const Recordset sums =
        query(QStringLiteral("select sum(NO_CLASSES_SIZE) as classsize, sum(AVG_CLASS_ENROLL_SIZE * NO_CLASSES_SIZE) as "
                             "averagetotal from BRL_SD_CSP_NEW") +
                  f.sql + QStringLiteral(" and GRADE = ? and FULL_PERIOD = 0"),
              values);
    const QVariant classes = sums.value(0), pupils = sums.value(1);
    // Null means that no class matched, and prints as the group's asterisk mark instead of a zero.
    const QString classesText = isNull(classes) ? group.fullEmptyMark : fmt(classes, "#,##0");
    const QString pupilsText = isNull(pupils) ? group.fullEmptyMark : fmt(pupils, "#,##0");
    kept.fullClasses = isNull(classes) ? 0 : vb::CDbl(classes);
    if (!isNull(pupils))
        kept.fullPupils = vb::CDbl(pupils);
    // The limit is set into the text in each place marked %1, while the filter values stay bound.
    // Whole averages pass this condition just when their lines show figures: 34 is above 33 and is
    // not below 34.
    const Recordset over = query(
        QStringLiteral("select sum(%1 * NO_CLASSES_SIZE) as approved, sum((AVG_CLASS_ENROLL_SIZE * NO_CLASSES_SIZE) - "
                       "(%1 * NO_CLASSES_SIZE)) as excess from BRL_SD_CSP_NEW")
                .arg(group.limit) +
            f.sql + QStringLiteral(" and GRADE = ? and FULL_PERIOD = 0 and AVG_CLASS_ENROLL_SIZE > %1").arg(group.limit),
        values);
    // These sums cover just the classes above the limit, so they can be null and print as
    // asterisks although the class and pupil totals beside them are numbers.
    const QString approvedText = isNull(over.value(0)) ? kStars7 : fmt(over.value(0), "#,##0");
    const QString excessText = isNull(over.value(1)) ? kStars7 : fmt(over.value(1), "#,##0");
    setCaption(r, "Section3", group.fullTotalLabel,
               QString(2, kNoBreakSpace) + QStringLiteral("Total") + QString(6, QLatin1Char(' ')) +
                   classsize::field(classesText, 7) + QString(5, QLatin1Char(' ')) + classsize::field(pupilsText, 10) +
                   QString(2, QLatin1Char(' ')) + classsize::field(approvedText, 10) + QString(2, QLatin1Char(' ')) +
                   classsize::field(excessText, 10) + kLineEnd);
    kept.fullExcess = excessText;
}

// Writes the lines of classes in session for less than the full period, and on the way adds up
// lessPupils and lessModifiedSum. It has to run once per Kept, and before the total and the
// completion lines that read those sums.
void partialPeriodLines(Report& r, const clsGlobalParam& g, const Group& group, Kept& kept)
{
    Recordset rows = classRows(g, group, 1);
    // Leaves the label untouched and the sums at zero, which the later steps can work with.
    if (rows.recordCount() <= 0)
        return;
    const QString limitText = QString::number(group.limit);
    QString text;
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant avgValue = rows.value(0), classesValue = rows.value(1), fraction = rows.value(2);
        // A missing count or fraction stops the report, because it would otherwise enter the
        // excess as a made-up number.
        if (isNull(classesValue) || isNull(fraction))
            throw ReportError(QStringLiteral("A class row of less than the full period has no class count or fraction."));
        const QString avgText = fmt(avgValue, "#,##0");
        const QString classesText = fmt(classesValue, "#,##0");
        const double avg = vb::CDbl(avgValue), classes = vb::CDbl(classesValue);
        const QString excessText = fmt((avg - group.limit) * classes, "#,##0");
        // Formats to two decimals and reads the text back, so the line figure is rounded from the
        // two-decimal value. With limit 33, one class of 35 and a fraction of 0.333 give 0.666,
        // which becomes 0.67 and then prints as 1.
        const double m = vb::CDbl(fmt((avg - group.limit) * classes * vb::CDbl(fraction), "#,##0.00"));
        // Multiplies the two printed texts: an average of 30.6 shows as 31, so two such classes
        // add 62 pupils and not 61.2.
        kept.lessPupils += vb::CDbl(classesText) * vb::CDbl(avgText);
        const QString figure = classsize::lineFigure(m, group.kindergarten);
        // A class under the limit gives a negative figure. It is left out so that it cannot offset
        // the excess of the larger classes.
        if (vb::CDbl(figure) > 0)
            kept.lessModifiedSum += qint32(vb::CDbl(figure));
        QString line = classsize::firstField(avgText) + QString(7, QLatin1Char(' ')) + classsize::field(classesText, 5) +
                       QString(9, QLatin1Char(' '));
        // The same test as in the full-period lines. The marked line also replaces the limit, the
        // fraction and the modified excess, so its blanks differ from those of the other branch.
        if (avg < group.limit + 1)
            line += QStringLiteral("**") + QString(7, QLatin1Char(' ')) + kStars7 + QString(5, QLatin1Char(' ')) +
                    kStars7 + QString(6, QLatin1Char(' ')) + kStars7;
        else
            line += classsize::field(limitText, 2) + QString(7, QLatin1Char(' ')) + classsize::field(excessText, 7) +
                    QString(8, QLatin1Char(' ')) + fmt(fraction, "0.00") + QString(3, QLatin1Char(' ')) +
                    classsize::field(figure, 10);
        text += line + kLineEnd;
    }
    setCaption(r, "Section3", group.lessLabel, text);
}

// Writes the total line of the partial-period classes. It must follow partialPeriodLines() for the
// same Kept, since the modified total comes from there and not from a query.
void partialPeriodTotal(Report& r, const clsGlobalParam& g, const Group& group, Kept& kept)
{
    const ClassFilter f = classFilter(g);
    const QVariantList values = f.values + QVariantList{QLatin1String(group.grade)};
    const Recordset classes =
        query(QStringLiteral("select sum(AVG_CLASS_ENROLL_SIZE) as averagetot, sum(NO_CLASSES_SIZE) as classsize from "
                             "BRL_SD_CSP_NEW") +
                  f.sql + QStringLiteral(" and GRADE = ? and FULL_PERIOD = 1"),
              values);
    const QVariant classsize = classes.value(1);
    const QString classesText = isNull(classsize) ? group.lessEmptyMark : fmt(classsize, "#,##0");
    // Taken from the unrounded sum, not from the printed text, which may be asterisks.
    kept.lessClasses = isNull(classsize) ? 0 : vb::CDbl(classsize);
    // Only classes above the limit take part, so the three results are null together when there is
    // none. The null of the third column then decides whether asterisks or the sum of the line
    // figures is printed.
    const Recordset excess = query(
        QStringLiteral("select sum((AVG_CLASS_ENROLL_SIZE - %1) * NO_CLASSES_SIZE) as excess, sum(FRACTION_IN_SESSION) "
                       "as fract, sum(((AVG_CLASS_ENROLL_SIZE - %1) * NO_CLASSES_SIZE) * FRACTION_IN_SESSION) as "
                       "Modified from BRL_SD_CSP_NEW")
                .arg(group.limit) +
            f.sql + QStringLiteral(" and GRADE = ? and FULL_PERIOD = 1 and AVG_CLASS_ENROLL_SIZE > %1").arg(group.limit),
        values);
    const QString excessText = isNull(excess.value(0)) ? kStars7 : fmt(excess.value(0), "#,##0");
    const QString fractText = isNull(excess.value(1)) ? kStars7 : fmt(excess.value(1), "#,##0.00");
    // The total of the line figures, not the query's own sum.
    const QString modifiedText = isNull(excess.value(2)) ? kStars7 : fmt(kept.lessModifiedSum, "#,##0");
    setCaption(r, "Section3", group.lessTotalLabel,
               QString(2, kNoBreakSpace) + QStringLiteral("Total") + QString(4, QLatin1Char(' ')) +
                   classsize::field(classesText, 7) + QString(15, QLatin1Char(' ')) + classsize::field(excessText, 10) +
                   QString(2, QLatin1Char(' ')) + classsize::field(fractText, 10) + QString(3, QLatin1Char(' ')) +
                   classsize::field(modifiedText, 10) + kLineEnd);
    // Keeps the text so that completion() can tell asterisks from a number.
    kept.lessModified = modifiedText;
}

// A text that reads as a number (thousands separators allowed; an asterisk mark does not).
bool readsAsNumber(const QString& text, double* out)
{
    bool ok = false;
    // "1,234" becomes 1234 and returns true. For "*******" the conversion fails, which puts 0 in
    // out and returns false.
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    *out = plain.toDouble(&ok);
    return ok && !plain.isEmpty();
}

// Joins the full and partial periods of one group into four lines: classes, pupils, average and
// excess. Both periods must be finished in the Kept passed in.
void completion(Report& r, const Group& group, const Kept& kept)
{
    const double classes = kept.fullClasses + kept.lessClasses;
    const double pupils = kept.fullPupils + kept.lessPupils;
    // Without classes the average is a plain 0, which avoids the division. Otherwise 95 pupils in
    // 3 classes give 31.666, shown as 31.7.
    const QString average = classes == 0 ? QStringLiteral("0") : fmt(vb::RoundHalfUp(pupils / classes, 1), "#,##0.0");
    double f = 0, p = 0;
    const bool fOk = readsAsNumber(kept.fullExcess, &f), pOk = readsAsNumber(kept.lessModified, &p);
    // Adds whichever of the two excess texts are numbers. "1,200" and "34" give 1,234, "1,200"
    // with asterisks gives 1,200, and two marks leave 0.
    QString excess = QStringLiteral("0");
    if (fOk && pOk)
        excess = fmt(f + p, "#,##0");
    else if (fOk)
        excess = fmt(f, "#,##0");
    else if (pOk)
        excess = fmt(p, "#,##0");
    setCaption(r, "Section3", group.compLabel,
               kLineEnd + fmt(classes, "#,##0") + kLineEnd + fmt(pupils, "#,##0") + kLineEnd + average + kLineEnd +
                   excess + kLineEnd + kLineEnd);
}

// For the rows of grade F the columns carry other meanings: the average size column is summed as
// pupils and the fraction column as teachers. No multiplication by the number of classes takes
// place here.
void gradesFourToEight(Report& r, const clsGlobalParam& g)
{
    const ClassFilter f = classFilter(g);
    const Recordset rs = query(QStringLiteral("select sum(AVG_CLASS_ENROLL_SIZE) as PupilEnroll, sum(FRACTION_IN_SESSION) "
                                              "as teachers from BRL_SD_CSP_NEW") +
                                   f.sql + QStringLiteral(" and GRADE = 'F' and FULL_PERIOD = 0"),
                               f.values);
    const double pupils = isNull(rs.value(0)) ? 0 : vb::CDbl(rs.value(0));
    const double teachers = isNull(rs.value(1)) ? 0 : vb::CDbl(rs.value(1));
    // No teachers gives 0.0 instead of a division by zero. 500 pupils and 16 teachers give 31.25,
    // which rounds half up to 31.3.
    const QString perTeacher = teachers == 0 ? QStringLiteral("0.0") : fmt(vb::RoundHalfUp(pupils / teachers, 1), "0.0");
    setCaption(r, "Section3", "lblGrade48comp",
               kLineEnd + fmt(pupils, "#,##0") + kLineEnd + fmt(teachers, "#,##0.0") + kLineEnd + perTeacher + kLineEnd +
                   kLineEnd);
}

// Lists the schools of the district that have class size rows in this period; school 0 is left
// out. County and district are bound twice, once for each table, so the order of the values must
// follow the question marks. The year is part of the join.
void excludedSmallSchools(Report& r, const clsGlobalParam& g)
{
    // Only the LEA rows of the report year: before, a school listed in several years printed once per year.
    Recordset rs = query(QStringLiteral("select qor_leas.SCHOOL_ID, qor_leas.SCHOOL_NAME from BRL_SD_CSP_NEW inner join "
                                        "qor_leas on BRL_SD_CSP_NEW.SCHOOL_ID = qor_leas.SCHOOL_ID and "
                                        "qor_leas.FISCAL_YEAR = BRL_SD_CSP_NEW.FISCAL_YEAR where "
                                        "qor_leas.SCHOOL_DISTRICT_ID = ? and qor_leas.COUNTY_ID = ? and "
                                        "BRL_SD_CSP_NEW.FISCAL_YEAR = ? and BRL_SD_CSP_NEW.COUNTY_ID = ? and "
                                        "BRL_SD_CSP_NEW.SCHOOL_ID <> 0 and BRL_SD_CSP_NEW.PERIOD_ID = ? and "
                                        "BRL_SD_CSP_NEW.SCHOOL_DISTRICT_ID = ? order by qor_leas.SCHOOL_ID"),
                         {g.DistrictID, g.CountyID, g.ReportYear, g.CountyID, g.ReportPeriod, g.DistrictID});
    if (rs.recordCount() <= 0)
        return;
    QString text = QStringLiteral("Necessary Small Schools maintained by the district that are excluded from this report:") +
                   kLineEnd + kLineEnd;
    // The school number is filled with zeros to seven digits, so 42 prints as 0000042.
    for (; !rs.eof(); rs.moveNext())
        text += fmt(rs.value(0), "0000000") + QLatin1Char(' ') + vb::CStr(rs.value(1)) + kLineEnd;
    setCaption(r, "Section3", "lblSmallSchool", text);
}

// Runs the class size steps on two separate Kept values, so kindergarten and the grades do not
// mix. For each group the lines come before the total, which prints their sum, and completion
// comes last because it reads what both periods left.
void classSizeFigures(PrintJob& job)
{
    Report& r = *job.report;
    const clsGlobalParam& g = job.gParam;
    Kept kinder, grades;
    excludedSmallSchools(r, g);
    fullPeriodBlock(r, g, kKinder, kinder);
    partialPeriodLines(r, g, kKinder, kinder);
    fullPeriodBlock(r, g, kGrades, grades);
    partialPeriodLines(r, g, kGrades, grades);
    partialPeriodTotal(r, g, kKinder, kinder);
    partialPeriodTotal(r, g, kGrades, grades);
    gradesFourToEight(r, g);
    completion(r, kKinder, kinder);
    completion(r, kGrades, grades);
}

// The LEA's own key once: the report's figures come from queries, not from its rows.
std::pair<QString, QVariantList> classSizeRows(PrintJob& job)
{
    const clsGlobalParam& g = job.gParam;
    // Each selected column is fixed by the filter, so distinct leaves one row at most, however
    // many class rows the school has.
    return {QStringLiteral("select distinct FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID from "
                           "BRL_SD_CSP_NEW where SCHOOL_DISTRICT_ID = ? and COUNTY_ID = ? and FISCAL_YEAR = ? and "
                           "PERIOD_ID = ? and SCHOOL_ID = ?"),
            {g.DistrictID, g.CountyID, g.ReportYear, g.ReportPeriod, g.SchoolId}};
}

// ---- tax and special-education tax ----

void specialEducationTaxFigures(PrintJob& job)
{
    Report& r = *job.report;
    // Two parameter sets are in use: p, from the job, selects the tax total, while g, the global
    // one, selects the ratio and the allocations.
    const clsGlobalParam& g = gGlobalParam;
    const clsGlobalParam& p = job.gParam;
    const Recordset total = query(QStringLiteral("select sum(Total) as taxtotal from Tax where COUNTY_ID = ? and "
                                                 "FISCAL_YEAR = ? and PERIOD_ID = ? and TaxType = 0"),
                                  {p.CountyID, p.ReportYear, p.ReportPeriod});
    // Stays 0 when there is no tax total, and Label14 then starts from that 0.
    double amount = 0;
    if (total.isEmpty() || isNull(total.value(0))) {
        setCaption(r, "Section1", "Label10", QStringLiteral("0"));
    } else {
        const Recordset preload = query(QStringLiteral("select SpEdRatio from Preload where COUNTY_ID = ? and ROP = 0 and "
                                                       "SCHOOL_ID = 0 and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ?"),
                                        {g.CountyID, g.DistrictID, g.ReportYear});
        // The ratio is needed once there is a tax total. Without its row the report stops with a
        // message naming district and year, and prints no amount.
        if (preload.isEmpty())
            throw ReportError(QStringLiteral("The special education ratio of district %1 for %2 is not in the preloaded "
                                             "values.")
                                  .arg(g.DistrictID)
                                  .arg(g.ReportYear));
        // A tax total of 10,000 and a ratio of 0.25 give 2,500, the amount from which the
        // allocations are taken below.
        amount = vb::CDbl(total.value(0)) * vb::CDbl(preload.value(0));
        setCaption(r, "Section1", "Label10", vb::CStr(amount));
    }
    const Recordset sums = query(QStringLiteral("select sum(TaxPer) as totsum, sum(TaxAmount) as totamt from SpEdTaxAlloc "
                                                "where COUNTY_ID = ? and PERIOD_ID = ? and FISCAL_YEAR = ?"),
                                 {g.CountyID, g.ReportPeriod, g.ReportYear});
    // What is still left to allocate, as a percentage and as an amount. Allocations of 62.5
    // percent leave 37.500000000, and 1,000 allocated out of 2,500 leaves 1,500.00. Null sums mean
    // nothing is allocated yet, so the full 100 and the full amount remain.
    const QVariant totsum = sums.value(0), totamt = sums.value(1);
    setCaption(r, "Sect65", "Label13",
               fmt(isNull(totsum) ? 100.0 : 100.0 - vb::CDbl(totsum), "#,#0.000000000"));
    setCaption(r, "Sect65", "Label14", fmt(isNull(totamt) ? amount : amount - vb::CDbl(totamt), "#,#0.00"));
}

// Counts the rows of the tax type held in the global print choice, so that choice must be set
// before the count is asked for.
int taxRowCount()
{
    const clsGlobalParam& g = gGlobalParam;
    return tv::sharedConnection()
        .query(QStringLiteral("select * from Tax where TaxType = ? and COUNTY_ID = ? and PERIOD_ID = ? and FISCAL_YEAR = ?"),
               {int(intTaxPrintChoice), g.CountyID, g.ReportPeriod, g.ReportYear})
        .recordCount();
}

void propertyTaxFigures(PrintJob& job)
{
    Report& r = *job.report;
    const clsGlobalParam& g = gGlobalParam;
    // The section belongs to print choice 0. For other choices it is hidden and none of its sums
    // is queried.
    if (intTaxPrintChoice != 0) {
        r.section(QStringLiteral("Sect65")).setVisible(false);
        return;
    }
    // A column name cannot be bound as a value, so it is set into the SQL text; pass only fixed
    // names from the code. The tax type and the filters remain bound, and a null sum counts as 0.
    auto sum = [&](const char* column, int taxType) {
        const Recordset rs = query(QStringLiteral("select sum(%1) from Tax where TaxType = ? and COUNTY_ID = ? and "
                                                  "PERIOD_ID = ? and FISCAL_YEAR = ?")
                                       .arg(QLatin1String(column)),
                                   {taxType, g.CountyID, g.ReportPeriod, g.ReportYear});
        return isNull(rs.value(0)) ? 0.0 : vb::CDbl(rs.value(0));
    };
    const double a1 = sum("EducationalRevenueAugmentationFund", 1);
    const double a2 = sum("EducationalRevenueAugmentationFund", 0);
    const double a3 = sum("CollegeERAF", 0);
    const double a4 = a1 + a2 + a3;  // the sums, not their rounded captions
    const double a5 = sum("EstExcessERAF", 0);
    // A4 is the sum of the first three figures, and A6 adds A5 to it. With 100, 200, 50 and 25 as
    // the queried sums, A4 is 350 and A6 is 375.
    const double a6 = a4 + a5;
    const double values[] = {a1, a2, a3, a4, a5, a6};
    // The position in the array gives the control name, A1 to A6, so the order of the values and
    // the count in the loop belong together.
    for (int i = 0; i < 6; ++i)
        r.control(QStringLiteral("Sect65"), QStringLiteral("A%1").arg(i + 1)).setCaption(fmt(values[i], "#,#0"));
}

// ---- charter list and county-office adult education ----

void charterSchoolList(PrintJob& job)
{
    const clsGlobalParam& g = gGlobalParam;
    // Both group fields must be 2; otherwise the control stays as the report was built.
    if (g.LogonUserGroup != 2 || g.UserGroup != 2)
        return;
    // The values follow the question marks: year and county for the outer query, then county, year
    // and period for the inner one. The loop reads columns by position, so the order of the select
    // list matters too.
    Recordset rs = query(QStringLiteral("select d.COUNTY_ID as COUNTY_ID, d.SCHOOL_DISTRICT_ID as DISTRICT_ID, d.SCHOOL_ID, "
                                        "d.SCHOOL_DISTRICT_NAME as DISTRICT_NAME, d.SCHOOL_NAME from qor_leas d where "
                                        "d.STAT_TYPE = 'OPEN' and d.FISCAL_YEAR = ? and d.COUNTY_ID = ? and LEA_TYPE = 4 "
                                        "and CHARTER_ID = 'Y' and SCHOOL_ID in (select SCHOOL_ID from Gate where "
                                        "COUNTY_ID = ? and SCHOOL_ID <> 0 and FISCAL_YEAR = ? and PERIOD_ID = ?) "
                                        "order by SCHOOL_NAME"),
                         {g.ReportYear, g.CountyID, g.CountyID, g.ReportYear, g.ReportPeriod});
    QString lines;
    for (; !rs.eof(); rs.moveNext())
        lines += vb::CStr(rs.value(1)) + QString(4, QLatin1Char(' ')) + fmt(rs.value(2), "0000000") +
                 QString(4, QLatin1Char(' ')) + vb::CStr(rs.value(4)) + kLineEnd;
    tv::report::ReportControl& list = job.report->control(QStringLiteral("Section3"), QStringLiteral("SchoolsList"));
    list.setCaption(QStringLiteral("Charter Schools Funded Through Revenue Limits") + kLineEnd + kLineEnd + lines);
    // Tests the lines alone, since the caption always has its heading. Without schools the whole
    // control is hidden, heading included.
    if (lines.trimmed().isEmpty())
        list.setVisible(false);
}

void adultEducationLines(PrintJob& job)
{
    const clsGlobalParam& g = gGlobalParam;
    Report& r = *job.report;
    Recordset rs = query(QStringLiteral("select ResCountyName, ResSchoolDistName, ADA from AeCoe where COUNTY_ID = ? and "
                                        "SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ? "
                                        "order by RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID"),
                         {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, g.SchoolId});
    // The heading and the list are separate controls and are hidden together, so that no heading
    // stands over an empty list.
    if (rs.isEmpty()) {
        r.control(QStringLiteral("Section3"), QStringLiteral("lblAdultEdADAHdng")).setVisible(false);
        r.control(QStringLiteral("Section3"), QStringLiteral("lblAdultEdADA")).setVisible(false);
        return;
    }
    QString text;
    // Each entry starts with the line end, which leaves a blank first line in the label. The order
    // follows the residence county and district numbers, not the printed names.
    for (; !rs.eof(); rs.moveNext())
        text += kLineEnd + padRightPastWidth(vb::CStr(rs.value(0)), 20) + QStringLiteral(" - ") +
                padRightPastWidth(vb::CStr(rs.value(1)), 40) + fmt(rs.value(2), "#,##0.00");
    setCaption(r, "Section3", "lblAdultEdADA", text);
}

// ---- charter block grant attendance: three reports ----

Recordset blockGrantRows(PrintJob& job, int type)
{
    // The job's table name wins and the form name stands in when it is empty. The same choice is
    // made again for the quoted name, so that the TYPE condition refers to the table the query
    // reads.
    auto [sql, values] = standardPrintQuery(job.tableName.isEmpty() ? job.formName : job.tableName, job.gParam);
    const QString table = tv::quoteIdentifier(
        tv::sharedConnection().canonicalTable(job.tableName.isEmpty() ? job.formName : job.tableName));
    // Replaces the first eight characters, so the standard query must begin with exactly "select
    // *". The added column turns OptionDay into words: 0 gives No, anything else, null included,
    // gives Yes.
    if (type == 2)
        sql.replace(0, QStringLiteral("select *").size(),
                    QStringLiteral("select case when OptionDay = 0 then 'No' else 'Yes' end as CEASE, *"));
    // Appended at the end, which needs a standard query that already has a where clause and
    // nothing after its conditions. The value is added last to match.
    sql += QStringLiteral(" and %1.TYPE = ?").arg(table);
    values << type;
    return query(sql, values);
}

std::pair<QString, QVariantList> residentRows(PrintJob& job)
{
    auto [sql, values] = standardPrintQuery(job.tableName.isEmpty() ? job.formName : job.tableName, job.gParam);
    const QString table = tv::quoteIdentifier(
        tv::sharedConnection().canonicalTable(job.tableName.isEmpty() ? job.formName : job.tableName));
    // Type 1 rows are the form's main rows. Unlike blockGrantRows(), this returns the query unrun,
    // as the main rows hook expects a text with its values.
    sql += QStringLiteral(" and %1.TYPE = ?").arg(table);
    values << 1;
    return {sql, values};
}

// Looks the column up under the name as given first. If that fails, a name such as
// qor_leas.school_id is split at the dot and matched against each field's base table and column,
// ignoring case. The first match counts, and the value is that of the current row, so the caller
// must have placed the cursor.
QVariant columnOf(const Recordset& rows, const QString& column)
{
    int index = rows.fieldIndex(column);
    const int dot = column.indexOf(QLatin1Char('.'));
    if (index < 0 && dot > 0)
        for (int i = 0; i < rows.fieldCount() && index < 0; ++i) {
            const FieldInfo& f = rows.field(i);
            // A field without a base column is compared by its own name.
            const QString origin = f.baseColumn.isEmpty() ? f.name : f.baseColumn;
            if (f.baseTable.compare(column.left(dot), Qt::CaseInsensitive) == 0 &&
                origin.compare(column.mid(dot + 1), Qt::CaseInsensitive) == 0)
                index = i;
        }
    if (index < 0)
        throw ReportError(QStringLiteral("The column %1 is not in the rows to print.").arg(column));
    return rows.value(index);
}

// The form display title with the direct-funded line of the rows' funding type.
QString fundedTitle(const QString& title, const Recordset& rows)
{
    const QString kind = vb::CStr(columnOf(rows, QStringLiteral("CHARTERFUNDINGTYPE"))).trimmed();
    // A blank or missing funding type adds no line, while a type other than "D" adds the line
    // ending in No.
    if (kind.isEmpty())
        return title;
    return title + kLineEnd +
           (kind == QLatin1String("D") ? QStringLiteral(" Direct Funded Charter School -- Yes")
                                       : QStringLiteral(" Direct Funded Charter School -- No"));
}

// Writes the header and footer of a further report from the current row of its own rows. The rows
// must not be empty, and a column that cannot be found throws from columnOf().
void fillFurtherHeader(PrintJob& job, Report& r, const Recordset& rows)
{
    const clsGlobalParam& g = job.gParam;
    // Without a status row or a certificate number the label keeps the caption it already has.
    if (const Recordset* status = statusRowOf(job)) {
        const QVariant number = status->value(QStringLiteral("CERTIFICATE_NUMBER"));
        if (!isNull(number))
            setCaption(r, "Section1", "lblCertKey", certificateLabelText(qint32(number.toLongLong())));
    }
    setCaption(r, "Section1", "lblDistrictName",
               QStringLiteral("District: ") + vb::CStr(columnOf(rows, QStringLiteral("school_district_name"))));
    setCaption(r, "Section1", "lblCountyID", fmt(columnOf(rows, QStringLiteral("qor_leas.county_id")), "00"));
    setCaption(r, "Section1", "lblCountyName", QStringLiteral("County: ") + vb::CStr(columnOf(rows, QStringLiteral("county_name"))));
    setCaption(r, "Section1", "lblDistrictID", vb::CStr(columnOf(rows, QStringLiteral("qor_leas.school_district_id"))));
    const QVariant school = columnOf(rows, QStringLiteral("qor_leas.school_id"));
    // Number 0 or null means that the row belongs to the district itself, so the school label is
    // emptied and the district line stays as set above.
    if (isNull(school) || school.toLongLong() == 0) {
        setCaption(r, "Section1", "lblSchoolID", QString());
    } else {
        // School 42 with charter number 7 prints as "0000042  0007". The district line is then
        // written a second time, now with the school's name after it.
        setCaption(r, "Section1", "lblSchoolID",
                   fmt(school, "0000000") + QStringLiteral("  ") + fmt(columnOf(rows, QStringLiteral("charter_no")), "0000"));
        setCaption(r, "Section1", "lblDistrictName",
                   QStringLiteral("District: ") + vb::CStr(columnOf(rows, QStringLiteral("school_district_name"))) +
                       QStringLiteral(" : ") + vb::CStr(columnOf(rows, QStringLiteral("school_name"))));
    }
    // A screen print gives each report the funding line of its own rows; a print run the resident
    // report's heading, when it had one.
    const QString title = !bBatchPrint ? fundedTitle(g.FormDisplayTitle, rows)
                                       : (job.headingText.isEmpty() ? g.FormDisplayTitle : job.headingText);
    setCaption(r, "Section1", "lblFormName", title);
    setCaption(r, "Section1", "LBLFISCALYEAR", job.fiscalYearText);
    setCaption(r, "Section1", "LBLPERIOD", g.PeriodText);
    setCaption(r, "Sec45", "lblVersion", QString::number(g.ReportYear) + QLatin1Char('-') + tv::versionText());
    const bool otherMode = gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
    // Comes after the certificate caption was set; hiding the control covers both the case with a
    // number and the one without.
    if (otherMode)
        r.control(QStringLiteral("Section1"), QStringLiteral("lblCertKey")).setVisible(false);
    setCaption(r, "Sec45", "label4", tv::report::productLine(otherMode));
}

// Prints up to three reports in a fixed order: the resident report already built for the job, then
// the type 11 and type 2 reports built here. Reports without rows are skipped, and all of them go
// through one PrintRun, which is finished after the last one.
void blockGrantPrintStage(PrintJob& job)
{
    const Recordset resident = job.mainRows;
    const Recordset nonResident = blockGrantRows(job, 11);
    const Recordset hours = blockGrantRows(job, 2);
    tv::ShowWaitMsg(QStringLiteral("Printing Reports.."));
    // The form's reports are one job: on the printer straight away, or without one in one
    // preview, from which they can be saved as PDF. In a print run they join the run's job.
    tv::report::PrintRun run(job.gParam.FormDisplayName.isEmpty() ? job.gParam.FormDisplayTitle : job.gParam.FormDisplayName);
    // Holds the first error only. A report that fails to print does not stop the ones after it,
    // and their later errors do not replace the message.
    QString failure;
    auto print = [&failure](Report& r) {
        r.setOrientation(1);
        tv::pumpEvents();
        if (!r.PrintReport() && failure.isEmpty())
            failure = r.lastError().isEmpty() ? QStringLiteral("The report could not be printed.") : r.lastError();
    };
    if (resident.recordCount() > 0 && job.report)
        print(*job.report);
    // The entries refer to the recordsets above instead of holding them, so those must outlive the
    // loop. Their order is the printing order.
    const struct {
        const Recordset& rows;
        const char* designer;
    } further[] = {{nonResident, "rptATT_CS_BG_U_22"}, {hours, "rptATT_CS_BG_U_33"}};
    for (const auto& f : further) {
        if (f.rows.recordCount() <= 0)
            continue;
        std::unique_ptr<Report> r = tv::report::CreateReport(QLatin1String(f.designer));
        if (!r)
            throw ReportError(QStringLiteral("The report %1 is not built.").arg(QLatin1String(f.designer)));
        r->setDataSource(f.rows);
        if (QLatin1String(f.designer) == QLatin1String("rptATT_CS_BG_U_33")) {
            // Init: the cease-operation line prints in P-1 and P-2 only.
            tv::report::Section* s = r->findSection(QStringLiteral("Section3"));
            // A missing section or control is passed over, so a changed design does not stop the
            // print.
            for (const char* name : {"txt200", "ln200", "lbl200"})
                if (tv::report::ReportControl* c = s ? s->findControl(QLatin1String(name)) : nullptr)
                    c->setVisible(gGlobalParam.ReportPeriod != 3);
        }
        // The header reads the current row, and the entry's rows are const, so a recordset that
        // may be moved is set to the first row for it.
        Recordset first = f.rows;
        first.moveFirst();
        fillFurtherHeader(job, *r, first);
        print(*r);
    }
    tv::pumpEvents();
    tv::ShowWaitMsg(QString());
    // Must come after the last print call. Its error is used only when no single report has
    // reported one before.
    const tv::report::OutputResult finished = run.finish();
    if (!finished.ok && failure.isEmpty())
        failure = finished.error;
    if (bBatchPrint) {
        // The logged count covers the rows of all three types, and the failure text is empty when
        // everything printed. The job's report is released afterwards, so nothing after this may
        // rely on it.
        const int count = resident.recordCount() + nonResident.recordCount() + hours.recordCount();
        logRoutineOutcome(QStringLiteral("\t- "), true, QString(), failure, count);
        job.report.reset();
    }
}

// No resident rows does not mean that nothing is there: the log entry is written only if types 11
// and 2 are empty as well. The result is true in both cases.
bool blockGrantWithoutResidentRows(PrintJob& job)
{
    if (blockGrantRows(job, 11).isEmpty() && blockGrantRows(job, 2).isEmpty())
        logNoRecords(QStringLiteral("\t- "));
    return true;
}

} // namespace

namespace classsize {

// Right-aligns a figure: "123" in width 5 gets two blanks in front, and "1,234,567" in width 7
// stays whole and pushes the rest of the line to the right. An empty text still takes up its full
// width.
QString field(const QString& text, int width)
{
    if (text.isEmpty())
        return QString(width, QLatin1Char(' '));
    // A wider figure prints whole: before, it was replaced by blanks.
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

// Two digits get four blanks and other lengths five, so "9" and "33" both end at the sixth
// character, while "100" takes eight.
QString firstField(const QString& averageText)
{
    return QString(averageText.size() == 2 ? 4 : 5, kNoBreakSpace) + averageText;
}

QString lineFigure(double m, bool kindergarten)
{
    // A small excess still counts as one: 0.2 prints as 1, where rounding would give 0. Zero and
    // negative values go on to the rounding below.
    if (m > 0 && m < 1)
        return QStringLiteral("1");
    // Kindergarten rounds to one decimal first and then shows a whole number: the form's own rule.
    return vb::Format(vb::RoundHalfUp(m, kindergarten ? 1 : 0), QStringLiteral("#,##0"));
}

} // namespace classsize

// A shorter text is filled to one character beyond the width: with width 20, a name of 12
// characters gets 9 blanks and ends at 21. A text of 20 or more gets none, so the caller has to
// supply any separator it needs.
QString padRightPastWidth(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    return text + QString(width + 1 - text.size(), QLatin1Char(' '));
}

// Builds the table of hooks, with form names and report names as separate keys. A hook left unset
// in an entry stays empty, so whoever runs the hooks has to test for that. The names are spelled
// in capitals, and a lookup in the hash has to use the same spelling.
QHash<QString, FormPrintHooks> builtInFormPrintHooks()
{
    QHash<QString, FormPrintHooks> hooks;
    FormPrintHooks blockGrant;
    // These three work together: the first selects the resident rows, the second handles the case
    // that there are none, and the third prints them along with the further reports.
    blockGrant.mainRowsQuery = residentRows;
    blockGrant.onNoRows = blockGrantWithoutResidentRows;
    blockGrant.printStage = blockGrantPrintStage;
    hooks.insert(QStringLiteral("ATT_CS_BG_U"), blockGrant);

    FormPrintHooks classSize;
    classSize.mainRowsQuery = classSizeRows;
    hooks.insert(QStringLiteral("BRL_SD_CSP_NEW"), classSize);
    // The form's entry supplies the rows and this one, under the report's name, the figures. Both
    // are needed, since the single row carries only the key.
    FormPrintHooks classSizeReport;
    classSizeReport.figures = classSizeFigures;
    hooks.insert(QStringLiteral("RPTBRL_SD_CSP_NEW"), classSizeReport);

    FormPrintHooks tax;
    // The count text follows the print choice at the time of the call, as the lambda keeps no
    // value of its own.
    tax.countText = [](PrintJob&) { return QString::number(taxRowCount()); };
    hooks.insert(QStringLiteral("TAX"), tax);
    FormPrintHooks taxReport;
    taxReport.figures = propertyTaxFigures;
    hooks.insert(QStringLiteral("RPTTAX"), taxReport);
    FormPrintHooks spedReport;
    spedReport.figures = specialEducationTaxFigures;
    hooks.insert(QStringLiteral("RPTSPEDTAXALLOC"), spedReport);

    FormPrintHooks gate;
    gate.figures = charterSchoolList;
    hooks.insert(QStringLiteral("RPTGATE"), gate);
    FormPrintHooks attCoe;
    attCoe.figures = adultEducationLines;
    hooks.insert(QStringLiteral("RPTATTCOE"), attCoe);
    return hooks;
}

} // namespace tv::printing
