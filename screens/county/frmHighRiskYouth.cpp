/*
 * Declares a two-page entry screen with calculation and edit check on one table, and registers it
 * together with its report. The base class builds the pages from the declaration, the constructor
 * casts them to typed members and then calls load(). Help topics depend on the user group and are
 * picked per page by helpTopic.
 */
#include "screens/county/frmHighRiskYouth.h"

#include "printing/modReports.h"
#include "screens/county/HighRiskYouthPages.h"
#include "screens/county/rptHighRiskYouth.h"
#include "shell/EntryScreens.h"

namespace {

const QString kForm = QStringLiteral("HighRiskYouth");

} // namespace

const tv::EntryScreenDeclaration& frmHighRiskYouth::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmHighRiskYouth");
        d.table = kForm;
        d.calculation = kForm;
        d.editCheck = kForm;
        d.printTable = kForm;
        // The pages keep their SetLEAType for the page contract; this screen calls neither.
        d.setsLeaType = false;
        // The page order matters twice: the constructor casts page(0) and page(1) to these types,
        // and kHelp is indexed by page number.
        d.pages = {{QStringLiteral("ctlHighRisk_11"), QStringLiteral("First Time Offenders"), kHelp[0].other,
                    tv::declaredPage<ctlHighRisk_1>()},
                   {QStringLiteral("ctlHighRisk_22"), QStringLiteral("Transitioning Youth"), kHelp[1].other,
                    tv::declaredPage<ctlHighRisk_2>()}};
        return d;
    }();
    return declared;
}

void frmHighRiskYouth::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("HIGHRISKYOUTH"), tv::EntryScreen::opener<frmHighRiskYouth>());
    tv::report::registerReportDesigner(QStringLiteral("rptHighRiskYouth"),
                                       [] { return std::make_unique<rptHighRiskYouth>(); });
}

frmHighRiskYouth::frmHighRiskYouth(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsHighRiskYouth(rows()),
      ctlHighRisk_11(static_cast<ctlHighRisk_1*>(page(0))), ctlHighRisk_22(static_cast<ctlHighRisk_2*>(page(1)))
{
    load();
}

int frmHighRiskYouth::helpTopic(int page) const
{
    // Guards the kHelp lookup below: page -1 or 2 gives topic 0 instead of reading outside the two
    // declared pages.
    if (page < 0 || page > 1)
        return 0;
    return GParam.UserGroup == 2 ? kHelp[page].countyOffice : kHelp[page].other;
}
