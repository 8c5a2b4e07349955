/*
 * Declares a two-page entry screen for the shared host, registers it and its report under their
 * catalogue names, and loads it once its typed page pointers are set.
 */
#include "screens/district/frmATT_SD_BS.h"

#include "printing/modReports.h"
#include "screens/district/ctlATT_SD_BS_1.h"
#include "screens/district/ctlATT_SD_BS_2.h"
#include "screens/shared/ResidenceAttendance.h"
#include "screens/district/rptATT_SD_BS.h"
#include "shell/EntryScreens.h"

const tv::EntryScreenDeclaration& frmATT_SD_BS::formDeclaration()
{
    // Built on the first call and shared afterwards. The page order matters, because the
    // constructor casts page(0) and page(1) to these types without a check.
    static const tv::EntryScreenDeclaration declared = tv::residence::declaration(
        QStringLiteral("frmATT_SD_BS"), QStringLiteral("ATT_SD_BS"),
        {{QStringLiteral("ctlATT_SD_BS_11"), QStringLiteral("Regular ADA"), 47,
          tv::declaredPage<ctlATT_SD_BS_1>()},
         {QStringLiteral("ctlATT_SD_BS_22"), QStringLiteral("ROC/P, Adult and Other ADA"), 48,
          tv::declaredPage<ctlATT_SD_BS_2>()}});
    return declared;
}

void frmATT_SD_BS::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATT_SD_BS"), tv::EntryScreen::opener<frmATT_SD_BS>());
    tv::report::registerReportDesigner(QStringLiteral("rptATT_SD_BS"),
                                       [] { return std::make_unique<rptATT_SD_BS>(); });
}

frmATT_SD_BS::frmATT_SD_BS(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsData(rows()),
      ctlATT_SD_BS_11(static_cast<ctlATT_SD_BS_1*>(page(0))), ctlATT_SD_BS_22(static_cast<ctlATT_SD_BS_2*>(page(1)))
{
    // Runs last, so rsData and both page pointers are already set.
    load();
}
