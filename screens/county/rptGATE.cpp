#include "screens/county/rptGATE.h"

#include "printing/EntryReportLayout.h"

using namespace tv::report;

namespace {

// The form's positions are measured from a left edge 144 twips left of the shared heading's.
QRect at(int left, int top, int width, int height)
{
    return QRect(left - 144, top, width, height);
}

} // namespace

rptGATE::rptGATE() : Report(QStringLiteral("rptGATE"))
{
    defaultFont.family = QStringLiteral("Arial");
    defaultFont.pointSize = 7.5;
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    addEntryReportHeading(*this);
    Section& body = addSection(SectionKind::Detail, QStringLiteral("Section3"), 3186);
    // Narrower than the body, so that the wrapped caption never runs under "A-1" and the answer;
    // it grows downward to show every line.
    body.addLabel(QStringLiteral("Item3"), at(180, 111, 4900, 609),
                  QStringLiteral("The submitting LEA hereby certifies that its GATE plan has been approved by the "
                                 "State Board of Education and it is participating in the GATE program consistent "
                                 "with the approved plan"))
        .fixedPitch()
        .size(9)
        .grow();
    body.addLabel(QStringLiteral("Item4"), at(5300, 111, 500, 330), QStringLiteral("A-1")).fixedPitch().size(9).center();
    body.addField(QStringLiteral("txtNO_CHARTER_PUPILS_ONE_SEMESTER"), at(6160, 111, 1900, 300),
                  QStringLiteral("GateParticipation"), QStringLiteral("#,##0;(#,##0)"))
        .fixedPitch()
        .size(9)
        .bold();
    body.addLabel(QStringLiteral("SchoolsList"), at(144, 864, 9780, 2160), QString()).fixedPitch().size(9);
    addEntryReportFooter(*this);
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
}
