// The charter county-program attendance form printed with one block per attendance track.
#include "printing/SingleFormPrints.h"
#include "printing/SingleFormPrintHelpers.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "platform/ShapedRecordset.h"
#include "platform/VbFormat.h"
#include "printing/EntryReportLayout.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "printing/RunTally.h"

#include <QCoreApplication>

namespace tv::printing {

using namespace singleform;

// Returns one comma-separated text of quoted column names, which sciCsGroupColumns turns into the
// grouping key of the print. Each figure box of Section4 reads a column named here, so the values
// that block prints are part of the key. A box added to that block needs its column in this list
// too.
QString GetSciCsFieldList()
{
    // The names are cut apart at the commas, so no name may hold one. The blank after the last
    // quote is harmless only because the reader trims each item before it looks for the quotes.
    // The "scics." prefix belongs to the column name itself, as in the quoted identifiers of the
    // query below.
    return QStringLiteral(
        "'scics.COUNTY_ID','scics.school_id','CountySchoolTuitionFundElementary',"
        "'CountySchoolTuitionFundHigh','JuvenileHallsHomesCampsElementary','JuvenileHallsHomesCampsHigh',"
        "'CountyGroupHomeInstitutionPupilsElementary','CountyGroupHomeInstitutionPupilsHigh',"
        "'CommunitySchoolsPupilsElementary1','CommunitySchoolsPupilsHigh1',"
        "'CommunitySchoolsPupilsElementary2','ROCPElementary','ROCPHigh','CommunitySchoolsPupilsHigh2',"
        "'CommunitySchoolsPupilsElementary3','CommunitySchoolsPupilsHigh3','OpportunitySchoolsElementary',"
        "'OpportunitySchoolsHigh','SpecializedSchoolsElementary','SpecializedSchoolsHigh',"
        "'TechAGNationalResourceElementary','TechAGNationalResourceHigh',"
        "'AdultsCorrectionalFacilitiesElementary','AdultsCorrectionalFacilitiesHigh',"
        "'HandicappedAdultsElementary','HandicappedAdultsHigh','AdultsElementary',"
        "'MandatoryExpelledPupilsElementary','MandatoryExpelledPupilsHigh','AllOtherPupilsElementary',"
        "'AllOtherPupilsHigh','Th5hourADAElementary1','Th5hourADAHigh1','Th6hourADAElementary1',"
        "'Th6hourADAHigh1','Th5hourADAElementary2','Th5hourADAHigh2','Th6hourADAElementary2','AdultsHigh',"
        "'ADAStudentsArvSafeElementary','ADAStudentsArvSafeHigh','Th6hourADAHigh2','Th7hourADAElementary',"
        "'Th7hourADAHigh','Th8hourADAElementary','Th8hourADAHigh','ADAIncludedROCPElementary',"
        "'ADAIncludedROCPHigh','ADAIncludedAdultsElementary','ADAIncludedAdultsHigh',"
        "'GradesK4IntensiveReadingElementary','GradesK4IntensiveReadingHigh',"
        "'GradesKto12CoreInstructionElementary','GradesKto12CoreInstructionHigh',"
        "'Grades712RemedialInstructionElementary','Grades712RemedialInstructionHigh',"
        "'ApprenticeHoursPursuantHigh','ApprenticeHoursPursuantElementary',"
        "'ClassCountySchoolTuitionFundElementary','ClassCountySchoolTuitionFundHigh',"
        "'ClassJuvenileHallsHomesCampsElementary','ClassJuvenileHallsHomesCampsHigh',"
        "'ClassCountyGroupHomeInstitutionPupilsElementary','ClassCountyGroupHomeInstitutionPupilsHigh',"
        "'ClassCommunitySchoolsPupilsElementary1','ClassCommunitySchoolsPupilsHigh1',"
        "'ClassCommunitySchoolsPupilsElementary2','ClassCommunitySchoolsPupilsHigh2',"
        "'ClassCommunitySchoolsPupilsElementary3','ClassCommunitySchoolsPupilsHigh3',"
        "'ClassOpportunitySchoolsElementary','ClassOpportunitySchoolsHigh',"
        "'ClassSpecializedSchoolsElementary','ClassSpecializedSchoolsHigh',"
        "'ClassTechAGNationalResourceElementary','ClassTechAGNationalResourceHigh',"
        "'ClassADAStudentsArvSafeElementary','ClassADAStudentsArvSafeHigh',"
        "'ClassMandatoryExpelledPupilsElementary','ClassMandatoryExpelledPupilsHigh',"
        "'ClassAllOtherPupilsElementary','ClassAllOtherPupilsHigh','ClassTh5hourADAElementary1',"
        "'ClassTh5hourADAHigh1','ClassTh6hourADAElementary1','ClassTh6hourADAHigh1',"
        "'ClassTh5hourADAElementary2','ClassTh5hourADAHigh2','ClassTh6hourADAElementary2',"
        "'ClassTh6hourADAHigh2','ClassROCPElementary','ClassROCPHigh',"
        "'ClassAdultsCorrectionalFacilitiesElementary','ClassAdultsCorrectionalFacilitiesHigh',"
        "'ClassHandicappedAdultsElementary','ClassHandicappedAdultsHigh','ClassAdultsElementary',"
        "'ClassAdultsHigh','ClassADAIncludedROCPElementary','ClassADAIncludedROCPHigh',"
        "'ClassADAIncludedAdultsElementary','ClassADAIncludedAdultsHigh','ELEM_SUMMERSCHL_RET_7TO9',"
        "'HIGH_SUMMERSCHL_RET_7TO9','ELEM_SUMMERSCHL_RET_2TO6','ELEM_SUMMERSCHL_VESK_2TO6',"
        "'ELEM_SUMMERSCHL_7TO8_INT_PGM','ELEM_SUPPL_INS_HR_TOT','HIGH_SUPPL_INS_HR_TOT','Dater','OptionDay',"
        "'scics.CERT_KEY' ");
}

namespace {

// A line of the county-program block: an elementary and a high column, and when `twin` is set the
// classroom-based twins (the same names after "Class") on the following line number.
struct ProgramLine {
    // Serves both as the printed line code and as part of the control names, such as lblCaptionA-1
    // and lblCodeA-1, so a code may be used once in the block. The texts of a line must be "" when
    // absent and not null, since programLines reads their first character to decide what to draw.
    const char* code;
    const char* caption;
    const char* elementary;  // "": no elementary box
    const char* high;        // "": no high box
    // A line with a twin must name both an elementary and a high column: the two "Class" boxes are
    // drawn without testing either name. The lines that lack a high column have no twin for that
    // reason.
    const char* twinCode;    // "": no classroom-based twin
};

// A days-of-operation line of a track and its classroom-based twin.
struct TrackLine {
    int number;  // D-number of the line; the twin is the next one
    const char* caption;
    // The twin's column is this name after "Class": CtySchlTutFund on D-3 goes with
    // ClassCtySchlTutFund on D-4.
    const char* column;
};

const TrackLine kTrackLines[] = {
    {3, "County School Tuition Fund", "CtySchlTutFund"},
    {5, "Juvenile halls, Homes and Camps", "JuvHallsHomes"},
    {7, "County Group Home and Institution Pupils", "CtyGrpHome"},
    {9, "Community School Pupils - Probation Referred", "CommSchlProbation"},
    {11, "Community School Pupils - Expelled", "CommSchlPup"},
    {13, "Community School Pupils - Homeless", "CommSchlPupHomeless"},
    {15, "Opportunity Schools and Full-day Opportunity Classes", "Opportunity"},
    {17, "Specialized Schools", "SpecializedSchool"},
    {19, "Technical, Agricultural and Natural Resource Conservation Schools", "Technical"},
    {21, "Arv-SAFE", "ArvSafe"},
    {23, "Community Day School - Mandatory Expelled", "CDSMandExp"},
    {25, "Community Day School - All other pupils", "CDSAllOtherPupil"},
    {27, "Community Day School - Mandatory Expelled - 5th Hour ADA", "CDSMandExp5thHr"},
    {29, "Community Day School - Mandatory Expelled - 6th Hour ADA", "CDSMandExp6thHr"},
    {31, "Community Day School - All other pupils - 5th Hour ADA", "CDSAllOtherPupil5thHr"},
    {33, "Community Day School - All other pupils - 6th Hour ADA", "CDSAllOtherPupil6thHr"},
    {35, "Regional Occupational Centers/Programs", "ROCP"},
    {37, "Adults in Correctional Facilities [E.C. 1909]", "AdultsCorr"},
    {39, "Handicapped Adults [E.C. 52570]", "HandicappedAdults"},
    {41, "Adults [E.C. 52616.21]", "Adults"},
    {43, "ArvWORKS ROC/P ADA", "ArvWorksROCP"},
    {45, "ArvWORKS Adult ADA", "ArvWorksAdults"},
};

// The grouping columns of the print, as the field list names them (quotes and blanks dropped).
QStringList sciCsGroupColumns()
{
    // The result keeps the order of the list, and names with a prefix keep it: 'scics.COUNTY_ID'
    // becomes scics.COUNTY_ID.
    QStringList columns;
    for (const QString& item : GetSciCsFieldList().split(QLatin1Char(','))) {
        QString name = item.trimmed();
        // The quotes are removed only when both are there; a name without them passes unchanged.
        if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
            name = name.mid(1, name.size() - 2);
        columns << name;
    }
    return columns;
}

} // namespace

// Works in one pass: read the track rows, group them under their county-program figures, bind them
// to the report, fill the captions, then print or preview. Ordinary prints and previews take
// county, school and period from gGlobalParam, blank forms from the request. The outcome is logged
// for prints only, after the action has ended.
void PrintSciCsTrack(const PrintRequest& request)
{
    const clsGlobalParam& g = gGlobalParam;
    // Only the exact "FORM" previews.
    const bool preview = request.origin == QLatin1String("FORM");
    // A blank form prints the rows the school has, or one empty row, with every figure hidden; it
    // names the LEA of its request (none in programs-only mode), where the run and the screen make
    // theirs current.
    const bool blank = request.blank && !preview;
    // Mode 0 counts as programs-only just for a blank form; for an ordinary print or a preview the
    // mode has no effect here.
    const bool noLea = blank && request.mode == 0;
    const qlonglong countyId = blank ? request.countyId : g.CountyID;
    // Unlike the county and the school, the district is taken from the request for ordinary prints
    // as well.
    const qlonglong districtId = request.districtId;
    const qlonglong schoolId = blank ? request.schoolId : g.SchoolId;
    const qlonglong year = blank ? request.reportYear : g.ReportYear;
    const qlonglong period = blank ? request.reportPeriod : g.ReportPeriod;
    const QString periodText = blank ? request.periodText : g.PeriodText;
    const QString title = QStringLiteral("Attendance COE Charter School - Revenue Limit");
    // Drops the first two characters of the stored text before the caption is put together. Blank
    // forms use the global fiscal year text too, though their queries use the request's report
    // year.
    const QString fiscalYear = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
    // Without an LEA the label "County: " stays and only the name after it is left out; the
    // district text below follows the same rule.
    const QString countyText = QStringLiteral("County: ") + (noLea ? QString() : blank ? request.countyName : g.CountyName);
    const QString districtText =
        QStringLiteral("District: ") + (noLea ? QString() : blank ? request.districtName : g.DistrictName);
    const QString schoolName = blank ? request.schoolName : g.SchoolName;
    // These four are filled by reference inside the action and read after it, when the log line is
    // chosen. An early return or an exception leaves the later ones at their starting values, so a
    // run that stops before printing reports 0 for printed.
    bool noRows = false;
    int printed = 0;
    QString failure;
    QString abandoned;
    const bool done = tv::runAction(QStringLiteral("modATT"), QStringLiteral("PrintSciCsTrack"), [&] {
        // The view name is placed in the SQL text, while the keys are bound as parameters. An
        // identifier can't be bound with a question mark, which is why it goes through
        // checkedTable first.
        const QString view = checkedTable(QStringLiteral("ScicsIncludeTrack"));
        // The double quotes make "scics.school_id" one column name that contains a dot, not a
        // column of a table scics. The values are bound by position, so their list must follow the
        // question marks: school, district, county, year, period. The sort gives the detail blocks
        // their track order.
        Recordset rows = query(QStringLiteral("select * from %1 where \"scics.school_id\" = ? "
                                              "and \"scics.school_district_id\" = ? and \"scics.county_id\" = ? "
                                              "and \"scics.fiscal_year\" = ? and \"scics.period_id\" = ? "
                                              "order by TrackNumber")
                                   .arg(view),
                               {schoolId, districtId, countyId, year, period});
        // Has to come before the test for no rows, so that a blank form of a school without tracks
        // still prints. Without an LEA the result is replaced even if the query found rows,
        // because no school's data may stand behind a bare header.
        if (blank && (noLea || rows.recordCount() <= 0))
            rows = blankRowOf(rows);
        // A print with nothing to show ends here, before a report is created, and is logged as
        // having no records. A preview goes on and opens with no rows.
        if (rows.recordCount() <= 0 && !preview) {
            noRows = true;
            return;
        }
        // Rows that agree in all the listed columns fall into one group. A school with two tracks
        // and the same program figures on both rows thus gets one Section4 block followed by two
        // track blocks.
        const ShapedRecordset shape = ShapedRecordset(rows).groupBy(sciCsGroupColumns());
        std::unique_ptr<Report> report = tv::report::CreateReport(QStringLiteral("rptSciCsTrack"));
        // The name is looked up among the registered designers, so
        // registerCountyProgramTrackPrints must have run before the first print. The exception
        // leaves the action at once, with nothing printed.
        if (!report)
            throw ReportError(QStringLiteral("The report rptSciCsTrack is not built."));
        report->setDataSource(shape);
        report->setOrientation(1);
        // This row feeds two things: the certificate label, and the county, district and school
        // codes of the heading. When it is missing, the codes fall back on the ids used in the
        // queries.
        Recordset status = query(QStringLiteral("select * from LEA_FORMS_STATUS where school_id = ? and "
                                                "school_district_id = ? and county_id = ? and fiscal_year = ? "
                                                "and period_id = ? and form_no = 55"),
                                 {schoolId, districtId, countyId, year, period});
        status.moveFirst();
        // An ordinary print without a certificate number keeps the label as the design made it. A
        // blank form never takes the number, even if the LEA has one for the real data.
        if (!blank && !status.isEmpty() && !isEmptyValue(status.value(QStringLiteral("CERTIFICATE_NUMBER"))))
            setCaption(*report, kHeading, "lblcertkey",
                       certificateLabelText(qint32(status.value(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong())));
        // Without track rows the track block shows 0.00 on every line; a blank form shows no figure.
        const Recordset tracks = query(QStringLiteral("select * from SciCsTrack where school_id = ? and "
                                                      "school_district_id = ? and county_id = ? and fiscal_year = ? "
                                                      "and period_id = ?"),
                                       {schoolId, blank ? districtId : qlonglong(g.DistrictID), countyId, year, period});
        // Only the presence of track rows matters here; their values reach the page through the
        // bound view rows.
        const bool zeros = tracks.isEmpty() && !blank;
        // Sets each label both ways, on or off. The "0.00" labels lie on the same spot as the
        // value fields, so leaving them on while tracks exist would print two figures over each
        // other. It also clears them on blank forms, since the loop that follows touches fields
        // only.
        for (int i = 1; i <= 46; ++i)
            report->control(QStringLiteral("Section3"), QStringLiteral("lblScics%1").arg(i)).setVisible(zeros);
        // A blank form hides every figure but names each track block by its track: without the
        // name, a school of two tracks printed the same empty page twice.
        if (blank)
            for (Section* section : report->sections())
                for (tv::report::ReportControl& c : section->controls())
                    if (c.kind == tv::report::ControlKind::Field)
                        c.setVisible(c.name == QLatin1String("txtMyTrack"));
        setCaption(*report, kHeading, "lblformname", title);
        // The programs-only form gets a fiscal year caption without the year, and its period is
        // emptied below.
        setCaption(*report, kHeading, "lblFiscalYear",
                   noLea ? tv::report::bareFiscalYearCaption() : fiscalYear);
        setCaption(*report, kHeading, "lblperiod", noLea ? QString() : periodText);
        setCaption(*report, kFooter, "lblVersion", QString::number(year) + "-" + tv::versionText());
        // Comes after the certificate text has been set and overrides it: in the other mode the
        // label is hidden even when there is a number.
        if (otherMode() || blank)
            report->control(kHeading, "lblcertkey").setVisible(false);
        setCaption(*report, kFooter, "Label4", tv::report::productLine(otherMode()));
        // The title of the report as a whole, separate from the heading labels. Each separator is
        // a single backslash between blanks. A programs-only form still carries the fiscal year
        // and period here, though its heading leaves them out.
        report->setCaption(g.FormDisplayName + " \\ " + fiscalYear + " \\ " + periodText + " \\ " + countyText +
                           " \\ " + districtText);
        // The codes come from the district's own values when the status row is missing.
        setCaption(*report, kHeading, "lblDistrictName", districtText);
        setCaption(*report, kHeading, "lblCountyName", countyText);
        if (noLea) {
            // The codes are emptied and not formatted, because the format of the other branch
            // would turn a county id of 0 into a printed "00".
            for (const char* code : {"lblCountyID", "lblDistrictID", "lblSchoolID"})
                setCaption(*report, kHeading, code, QString());
        } else {
            // Pads the county to two digits, so 7 prints as 07. The district below is printed as
            // it is, without padding.
            setCaption(*report, kHeading, "lblCountyID",
                       vb::Format(status.isEmpty() ? QVariant(countyId) : status.value(QStringLiteral("COUNTY_ID")), "00"));
            setCaption(*report, kHeading, "lblDistrictID",
                       status.isEmpty() ? QString::number(districtId)
                                        : text(status.value(QStringLiteral("school_district_id"))));
            const QVariant school = status.isEmpty() ? QVariant(schoolId) : status.value(QStringLiteral("school_id"));
            // An id of 0 or an empty one means the form belongs to the district itself: the school
            // code is blank and the district line keeps the text set above.
            if (isEmptyValue(school) || school.toLongLong() == 0) {
                setCaption(*report, kHeading, "lblSchoolID", QString());
            } else {
                // Pads the school code to seven digits, so 1234 prints as 0001234.
                setCaption(*report, kHeading, "lblSchoolID", vb::Format(school, "0000000"));
                // Overwrites the district line set earlier with "District: name - school", so it
                // must stay after that first assignment.
                setCaption(*report, kHeading, "lblDistrictName", districtText + " - " + schoolName);
            }
        }
        printOrPreview(*report, !preview, failure);
        // Set last, once the report has been handed over, so a count above 0 means the action got
        // through the printing call. Whether that call succeeded is told by failure.
        printed = shape.rowCount(0);
    }, &abandoned);
    // A preview leaves no line in the log, whatever its outcome.
    if (preview)
        return;
    if (noRows)
        logNoRecords(QStringLiteral("\t-  "));
    else
        logRoutineOutcome(QStringLiteral("\t-  "), done, abandoned, failure, printed);
}

// Builds the design without data: fields hold column names, and PrintSciCsTrack binds the rows
// later. The section and control names are the contract between the two, as the print routine
// finds its labels by them. Sections are added from the top of the report to its end, with the
// shared heading and footer around the two data blocks.
std::unique_ptr<Report> makeRptSciCsTrack()
{
    auto r = std::make_unique<Report>(QStringLiteral("rptSciCsTrack"));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    // The second part of the format is for negative values: 1234.5 prints as 1,234.50 and -12.5 as
    // (12.50).
    const QString ada = QStringLiteral("#,##0.00;(#,##0.00)");

    // The county-program lines of the school, once per county-program row.
    r->addGroup({}, QStringLiteral("Section4"), 0, QStringLiteral("Section5"), 0);
    Section& lines = r->section(QStringLiteral("Section4"));
    // The columns are derived from these three widths. The code starts at 3960, the elementary box
    // at 4440 and the high box at 5690; the twin's code starts at 7020 and its boxes at 7500 and
    // 8750. Widening one column moves all those to its right.
    const int caption = 3900;
    const int code = 480;
    const int value = 1250;
    const int firstCode = caption + 60;
    const int elementaryLeft = firstCode + code;
    const int twinCode = elementaryLeft + 2 * value + 80;
    const int twinLeft = twinCode + code;
    // The running top of the next row. The lambdas below capture it by reference, so they draw
    // where it stands when called, and the order of the calls is the order on the page.
    int y = 60;
    // Draws two rows of headings and moves y from 60 to 580, where the first group heading begins.
    auto columnHeadings = [&] {
        const struct {
            const char* name;
            int left;
            const char* caption;
        } headings[] = {{"lblElementary", elementaryLeft, "Elementary"},
                        {"lblHigh", elementaryLeft + value, "High"},
                        {"lblClassElementary", twinLeft, "Elementary"},
                        {"lblClassHigh", twinLeft + value, "High"}};
        // Spans from the twin's code column to the right edge of the page, above both twin
        // columns.
        lines.addLabel(QStringLiteral("lblClassroomBased"), {twinCode, y, w - twinCode, 220},
                       QStringLiteral("Classroom-based ADA Included in line"))
            .fixedPitch()
            .size(8)
            .bold()
            .center();
        y += 240;
        for (const auto& h : headings)
            lines.addLabel(QLatin1String(h.name), {h.left, y, value - 60, 220}, QLatin1String(h.caption))
                .fixedPitch()
                .size(8)
                .bold()
                .right();
        y += 280;
    };
    // Numbers the heading labels so that each gets its own control name, lblGroup1 to lblGroup4.
    int headingNumber = 0;
    auto heading = [&](const char* text) {
        lines.addLabel(QStringLiteral("lblGroup%1").arg(++headingNumber), {0, y, w, 220}, QLatin1String(text))
            .fixedPitch()
            .size(8)
            .bold();
        y += 260;
    };
    // Draws one value field and the rule under it, without moving y, so that up to four boxes can
    // share a row. The width of 1190 leaves a gap of 60 before the next column, and the rule lies
    // 5 below the 220 high field.
    auto box = [&](const QString& field, int left) {
        lines.addField(QStringLiteral("txt") + field, {left, y, value - 60, 220}, field, ada).fixedPitch().size(8).right();
        lines.addLine(QStringLiteral("line") + field, {left, y + 225, value - 60, 0});
    };
    auto programLines = [&](std::initializer_list<ProgramLine> list) {
        for (const ProgramLine& l : list) {
            lines.addLabel(QStringLiteral("lblCaption") + QLatin1String(l.code), {0, y, caption, 220}, QLatin1String(l.caption))
                .size(8)
                .grow();
            lines.addLabel(QStringLiteral("lblCode") + QLatin1String(l.code), {firstCode, y, code - 40, 220},
                           QLatin1String(l.code))
                .fixedPitch()
                .size(8)
                .center();
            if (*l.elementary)
                box(QLatin1String(l.elementary), elementaryLeft);
            if (*l.high)
                box(QLatin1String(l.high), elementaryLeft + value);
            // The twin goes on the same row, to the right, under the next line number: A-1 and A-2
            // share one caption, and A-2 reads the two columns whose names start with "Class".
            if (*l.twinCode) {
                lines.addLabel(QStringLiteral("lblCode") + QLatin1String(l.twinCode), {twinCode, y, code - 40, 220},
                               QLatin1String(l.twinCode))
                    .fixedPitch()
                    .size(8)
                    .center();
                box(QStringLiteral("Class") + QLatin1String(l.elementary), twinLeft);
                box(QStringLiteral("Class") + QLatin1String(l.high), twinLeft + value);
            }
            // One step per line, with or without a twin.
            y += 280;
        }
    };
    columnHeadings();
    heading("County School Programs (70/135/175)");
    programLines({
        {"A-1", "County School Tuition Fund", "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh", "A-2"},
        {"A-3", "Juvenile Halls, Homes, and Camps", "JuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsHigh", "A-4"},
        {"A-5", "County Group Home and Institution Pupils", "CountyGroupHomeInstitutionPupilsElementary",
         "CountyGroupHomeInstitutionPupilsHigh", "A-6"},
        {"A-7", "Community Schools Pupils - Probation Referred, on Probation or Parole", "CommunitySchoolsPupilsElementary1",
         "CommunitySchoolsPupilsHigh1", "A-8"},
        {"A-9", "Community Schools Pupils - Expelled", "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2",
         "A-10"},
        {"A-11", "Community Schools Pupils - Homeless", "CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3",
         "A-12"},
        {"A-13", "Opportunity Schools and Full-day Opportunity Classes", "OpportunitySchoolsElementary",
         "OpportunitySchoolsHigh", "A-14"},
        {"A-15", "Specialized Schools", "SpecializedSchoolsElementary", "SpecializedSchoolsHigh", "A-16"},
        {"A-17", "Technical, Agricultural and Natural Resource Conservation Schools", "TechAGNationalResourceElementary",
         "TechAGNationalResourceHigh", "A-18"},
        {"A-19", "Arv-SAFE", "ADAStudentsArvSafeElementary", "ADAStudentsArvSafeHigh", "A-20"},
    });
    heading("Community Day School Program (70/135/180)");
    programLines({
        {"A-21", "Mandatory Expelled Pupils ADA", "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh", "A-22"},
        {"A-23", "All Other Pupils ADA", "AllOtherPupilsElementary", "AllOtherPupilsHigh", "A-24"},
        {"A-25", "Mandatory Expelled Pupils - 5th Hour ADA", "Th5hourADAElementary1", "Th5hourADAHigh1", "A-26"},
        {"A-27", "Mandatory Expelled Pupils - 6th Hour ADA", "Th6hourADAElementary1", "Th6hourADAHigh1", "A-28"},
        {"A-29", "All Other Pupils - 5th Hour ADA", "Th5hourADAElementary2", "Th5hourADAHigh2", "A-30"},
        {"A-31", "All Other Pupils - 6th Hour ADA", "Th6hourADAElementary2", "Th6hourADAHigh2", "A-32"},
        {"A-33", "After-school Supervised Attendance - Pupil Hours for 7th Hour", "Th7hourADAElementary",
         "Th7hourADAHigh", ""},
        {"A-34", "After-school Supervised Attendance - Pupil Hours for 8th Hour", "Th8hourADAElementary",
         "Th8hourADAHigh", ""},
    });
    heading("Regional Occupational Programs and Adult Education (85/135/175 and 70/135/175)");
    programLines({
        {"B-1", "Regional Occupational Centers/Programs", "ROCPElementary", "ROCPHigh", "B-2"},
        {"B-3", "Adults in Correctional Facilities", "AdultsCorrectionalFacilitiesElementary",
         "AdultsCorrectionalFacilitiesHigh", "B-4"},
        {"B-5", "Handicapped Adults", "HandicappedAdultsElementary", "HandicappedAdultsHigh", "B-6"},
        {"B-7", "Adults", "AdultsElementary", "AdultsHigh", "B-8"},
        {"B-9", "ArvWORKS ADA Included in the ROC/P Line", "ADAIncludedROCPElementary", "ADAIncludedROCPHigh", "B-10"},
        {"B-11", "ArvWORKS ADA Included in the Adults Line", "ADAIncludedAdultsElementary", "ADAIncludedAdultsHigh", "B-12"},
    });
    heading("Instructional Hours");
    programLines({
        {"C-1", "Grades K - 12 Core Instruction", "GradesKto12CoreInstructionElementary", "GradesKto12CoreInstructionHigh", ""},
        {"C-2", "Grades 7 - 12 Remedial Instruction", "Grades712RemedialInstructionElementary",
         "Grades712RemedialInstructionHigh", ""},
        {"C-3", "Supplemental Hours - Retained, Grades 7 to 9", "ELEM_SUMMERSCHL_RET_7TO9", "HIGH_SUMMERSCHL_RET_7TO9", ""},
        {"C-4", "Supplemental Hours - Retained, Grades 2 to 6", "ELEM_SUMMERSCHL_RET_2TO6", "", ""},
        {"C-5", "Supplemental Hours - At Risk of Retention, Grades 2 to 6", "ELEM_SUMMERSCHL_VESK_2TO6", "", ""},
        {"C-6", "Grades K - 4 Elementary Intensive Reading", "GradesK4IntensiveReadingElementary", "", ""},
        {"C-7", "Supplemental Hours - Grades 7 to 8 Intensive Program", "ELEM_SUMMERSCHL_7TO8_INT_PGM", "", ""},
        {"C-8", "Total Supplemental Instructional Hours", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", ""},
        {"C-9", "Apprentice Hours", "ApprenticeHoursPursuantElementary", "ApprenticeHoursPursuantHigh", ""},
    });
    // Must follow the last programLines call, as y now marks the end of the block. The two heading
    // rows, 4 group headings of 260 and 33 lines of 280 bring it to 10860, so the height is 10920.
    lines.height = y + 60;

    // One block per track: its school days and its days of operation per program.
    Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    // Asks for a track block to stay on one page instead of being split between two.
    d.setKeepTogether();
    // The track block has its own columns, with a wider caption since there is one value per side:
    // codes at 5660 and 7590, values at 6140 and 8070.
    const int dayValue = 1250;
    const int dayCaption = 5600;
    const int dayCode = dayCaption + 60;
    const int dayLeft = dayCode + code;
    const int dayTwinCode = dayLeft + dayValue + 200;
    const int dayTwinLeft = dayTwinCode + code;
    d.addLine(QStringLiteral("lineTrack"), {0, 40, w, 0}, 30);
    d.addLabel(QStringLiteral("lblTrack"), {0, 120, 1200, 220}, QStringLiteral("TRACK")).fixedPitch().size(8).bold();
    // Tells the blocks of a school's tracks apart. PrintSciCsTrack refers to this control by name
    // to keep it visible on blank forms.
    d.addField(QStringLiteral("txtMyTrack"), {1300, 120, 3000, 220}, QStringLiteral("MyTrack")).fixedPitch().size(8).bold();
    d.addLabel(QStringLiteral("lblSchoolDays"), {0, 420, dayCaption, 220},
               QStringLiteral("Number of school days from July 1 through June 30"))
        .size(8);
    // Puts the bound field and a fixed "0.00" label in the same rectangle; PrintSciCsTrack decides
    // when the label shows. The number names the label and the column names the field, so both
    // must be unique within the block.
    auto day = [&](int number, const QString& field, int left) {
        const QRect at{left, y, dayValue - 60, 220};
        d.addField(QStringLiteral("txt") + field, at, field, QStringLiteral("#,##0.00;(#,##0.00)")).fixedPitch().size(8).right();
        // Over the value: 0.00 when the school has no track rows.
        d.addLabel(QStringLiteral("lblscics%1").arg(number), at, QStringLiteral("0.00")).fixedPitch().size(8).right();
        d.addLine(QStringLiteral("line") + field, {left, y + 225, dayValue - 60, 0});
    };
    // The same y is reused for the new section and must be reset here, because it still holds the
    // end of Section4. The day lambda reads it at each call, so the earlier value does no harm.
    y = 160;
    d.addLabel(QStringLiteral("lblSingleTrack"), {dayLeft, y, dayValue - 60, 220}, QStringLiteral("Single Track"))
        .fixedPitch()
        .size(8)
        .bold()
        .right();
    d.addLabel(QStringLiteral("lblMultiTrack"), {dayTwinLeft, y, dayValue - 60, 220}, QStringLiteral("Multi Track"))
        .fixedPitch()
        .size(8)
        .bold()
        .right();
    // Matches the fixed top of the school days caption above; the two must be moved together.
    y = 420;
    d.addLabel(QStringLiteral("lblCodeD-1"), {dayCode, y, code - 40, 220}, QStringLiteral("D-1")).fixedPitch().size(8).center();
    // The school days have separate columns for single and multi track, so this pair does not
    // follow the "Class" naming of the lines below.
    day(1, QStringLiteral("NumberOfSchDayST"), dayLeft);
    d.addLabel(QStringLiteral("lblCodeD-2"), {dayTwinCode, y, code - 40, 220}, QStringLiteral("D-2")).fixedPitch().size(8).center();
    day(2, QStringLiteral("NumberOfSchDayMT"), dayTwinLeft);
    y += 340;
    d.addLabel(QStringLiteral("lblDaysOfOperation"), {0, y, dayCaption, 220}, QStringLiteral("Days of Operation"))
        .fixedPitch()
        .size(8)
        .bold();
    // Covers the twin's code and value columns together: 1670 wide, it ends at 9260 like the
    // values beneath it.
    d.addLabel(QStringLiteral("lblClassroomDays"), {dayTwinCode, y, code + dayValue - 60, 220}, QStringLiteral("Classroom-based"))
        .fixedPitch()
        .size(8)
        .bold()
        .right();
    y += 280;
    // Each entry fills one row with two numbers. For entry 3 the left side is D-3 with
    // CtySchlTutFund and the right side D-4 with ClassCtySchlTutFund.
    for (const TrackLine& l : kTrackLines) {
        const QString column = QLatin1String(l.column);
        d.addLabel(QStringLiteral("lblCaptionD-%1").arg(l.number), {0, y, dayCaption, 220}, QLatin1String(l.caption)).size(8);
        d.addLabel(QStringLiteral("lblCodeD-%1").arg(l.number), {dayCode, y, code - 40, 220},
                   QStringLiteral("D-%1").arg(l.number))
            .fixedPitch()
            .size(8)
            .center();
        day(l.number, column, dayLeft);
        d.addLabel(QStringLiteral("lblCodeD-%1").arg(l.number + 1), {dayTwinCode, y, code - 40, 220},
                   QStringLiteral("D-%1").arg(l.number + 1))
            .fixedPitch()
            .size(8)
            .center();
        day(l.number + 1, QStringLiteral("Class") + column, dayTwinLeft);
        y += 260;
    }
    // The rows start at 1040 and the 22 lines of 260 end at 6760, which gives a height of 6840. It
    // follows the table, so a new line needs no change here.
    d.height = y + 80;
    tv::report::addEntryReportFooter(*r);
    r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    return r;
}

namespace singleform {

// Makes the design and the print routine available by name. It has to run before either is asked
// for.
void registerCountyProgramTrackPrints()
{
    // The name must equal the one PrintSciCsTrack passes to CreateReport. A function is
    // registered, not a report, so a design is built when it is called for.
    tv::report::registerReportDesigner(QStringLiteral("rptSciCsTrack"), [] { return makeRptSciCsTrack(); });
    registerPrintRoutine(QStringLiteral("PrintSciCsTrack"), PrintSciCsTrack);
}

} // namespace singleform

} // namespace tv::printing
