/*
 * Extends the entry-screen heading downward with three captioned lines and a closing bar; the
 * value labels start empty.
 */
#include "printing/SelpaReportFrame.h"

#include "printing/EntryReportLayout.h"

namespace tv::report {

Section& addSelpaReportHeading(Report& report)
{
    Section& head = addEntryReportHeading(report);
    const int w = entryReportWidth(report);
    int top = head.height;
    const char* const lines[][3] = {
        {"Label232", "lblName", "SELPA Name"}, {"Label233", "lblAu", "SELPA AU"}, {"Label234", "lblLea", "LEA"}};
    for (int i = 0; i < 3; ++i) {
        // The lines start 60, 320 and 580 below the old heading; the bar follows at 880 and the
        // section ends at 940, below everything added.
        const int lineTop = top + 60 + 260 * i;
        head.addLabel(QLatin1String(lines[i][0]), {0, lineTop, 1800, 220}, QLatin1String(lines[i][2])).fixedPitch().bold();
        head.addLabel(QLatin1String(lines[i][1]), {1900, lineTop, w - 1900, 220}, QString()).fixedPitch().bold();
    }
    top += 60 + 3 * 260 + 40;
    head.addRect(QStringLiteral("Shape5"), {0, top, w, 30}, Qt::black, QColor());
    head.height = top + 60;
    return head;
}

} // namespace tv::report
