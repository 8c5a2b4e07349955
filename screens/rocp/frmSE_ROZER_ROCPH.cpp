/*
 * Declares, registers and opens a single-page entry screen that holds one row per LEA. Loading,
 * saving, calculation and edit check are left to EntryScreen, steered by the names in the
 * declaration; what is added here is a fixed school key and the choice of help topic.
 */
#include "screens/rocp/frmSE_ROZER_ROCPH.h"

#include "printing/modReports.h"
#include "screens/rocp/ctlSE_ROZER_ROCPH_1.h"
#include "screens/rocp/rptSE_ROZER_ROCPH.h"
#include "shell/EntryScreens.h"

namespace {

const QString kForm = QStringLiteral("SE_ROZER_ROCPH");

} // namespace

const tv::EntryScreenDeclaration& frmSE_ROZER_ROCPH::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmSE_ROZER_ROCPH");
        d.table = kForm;
        // One row per LEA: the program's row is never a school's.
        d.key = tv::EntryScreenDeclaration::leaRecordKey();
        // Only the value of the SCHOOL_ID column is replaced, so it stays part of the key but is 0
        // whatever school the context carries. The other key columns keep their own values.
        for (tv::EntryKeyColumn& key : d.key) {
            if (key.column == QLatin1String("SCHOOL_ID"))
                key.value = [](const clsGlobalParam&) { return QVariant(0); };
        }
        d.calculation = kForm;
        d.editCheck = kForm;
        d.printTable = kForm;
        d.pages = {{QStringLiteral("ctlSE_ROZER_ROCPH_11"), QStringLiteral("Attendance/Expenditures"), kDistrictHelp,
                    tv::declaredPage<ctlSE_ROZER_ROCPH_1>()}};
        return d;
    }();
    return declared;
}

void frmSE_ROZER_ROCPH::registerScreen()
{
    tv::registerEntryScreen(kForm, tv::EntryScreen::opener<frmSE_ROZER_ROCPH>());
    tv::report::registerReportDesigner(QStringLiteral("rptSE_ROZER_ROCPH"),
                                       [] { return std::make_unique<rptSE_ROZER_ROCPH>(); });
}

frmSE_ROZER_ROCPH::frmSE_ROZER_ROCPH(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsSE_ROZER_ROCPH(rows()),
      ctlSE_ROZER_ROCPH_11(static_cast<ctlSE_ROZER_ROCPH_1*>(page(0)))
{
    // Runs last, after the row reference and the page pointer have been set.
    load();
}

int frmSE_ROZER_ROCPH::helpTopic(int page) const
{
    // Only the first page has a topic; any other index gives 0.
    if (page != 0)
        return 0;
    // The county office's users read the county office's topic.
    return GParam.UserGroup == 2 ? kCountyOfficeHelp : kDistrictHelp;
}
