/*
 * Describes a residence attendance screen of two pages to the entry-screen host, makes the screen
 * and its report known by name, and opens it on the host's rows.
 */
#include "screens/district/frmATT_SD_SUPP.h"

#include "printing/modReports.h"
#include "screens/shared/ResidenceAttendance.h"
#include "screens/district/ctlATT_SD_SUPP_1.h"
#include "screens/district/ctlATT_SD_SUPP_2.h"
#include "screens/district/rptATT_SD_SUPP.h"
#include "shell/EntryScreens.h"

const tv::EntryScreenDeclaration& frmATT_SD_SUPP::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = tv::residence::declaration(
        QStringLiteral("ATT_SD_SUPP"), QStringLiteral("ATT_SD_SUPP"),
        {{QStringLiteral("ctlATT_SD_SUPP_11"), QStringLiteral("Regular ADA"), 34,
          tv::declaredPage<ctlATT_SD_SUPP_1>()},
         {QStringLiteral("ctlATT_SD_SUPP_22"), QStringLiteral("ROC/P, Adult and Other ADA"), 50,
          tv::declaredPage<ctlATT_SD_SUPP_2>()}});
    return declared;
}

void frmATT_SD_SUPP::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATT_SD_SUPP"), tv::EntryScreen::opener<frmATT_SD_SUPP>());
    // What is registered is a factory: each call of it makes a new report object.
    tv::report::registerReportDesigner(QStringLiteral("rptATT_SD_SUPP"),
                                       [] { return std::make_unique<rptATT_SD_SUPP>(); });
}

// The host base is constructed first, so rows() and page() can fill the members. The static casts
// hold only while formDeclaration() lists the _1 page before the _2 page.
frmATT_SD_SUPP::frmATT_SD_SUPP(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsData(rows()),
      ctlATT_SD_SUPP_11(static_cast<ctlATT_SD_SUPP_1*>(page(0))),
      ctlATT_SD_SUPP_22(static_cast<ctlATT_SD_SUPP_2*>(page(1)))
{
    load();
}
