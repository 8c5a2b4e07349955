#include "screens/county/frmAttCoeBgADA.h"

#include "core/FormStatus.h"
#include "printing/modReports.h"
#include "screens/county/ctlAttCoeBgADA_1.h"
#include "screens/county/rptAttCoeBgADA.h"
#include "shell/CertKeys.h"
#include "shell/LaunchTargets.h"

#include <QDateTime>
#include <QPushButton>

const tv::EntryScreenDeclaration& frmAttCoeBgADA::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("AttCoeBgADA");
        d.table = QStringLiteral("AttCsBgCoeAda");
        // The status row the context names is form 49's.
        d.pages = {{QStringLiteral("ctlAttCoeBgADA_11"), QStringLiteral("ADA"), 35,
                    tv::declaredPage<ctlAttCoeBgADA_1>()}};
        d.menus = {{QStringLiteral("mnuHelp"),
                    QStringLiteral("Help"),
                    {{QStringLiteral("mnuHelp_Help"), QStringLiteral("Help"), QKeySequence(Qt::Key_F1)}}}};
        d.barTwips = {7455, 495};
        d.panelTwips = {7500, 432};
        d.buttons = tv::recordMoveButtons();
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            tv::barButton("cmdCancel", "&Cancel", {5040, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {6300, 60, 1152, 312}),
        };
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = d.table;
        d.chosenKeys = tv::EntryScreenDeclaration::residenceChosenKeys();
        d.residenceKeyed = true;
        // Form 49 asks for the correction reason when it closes itself; asking here too would ask twice.
        d.asksCorrectionReason = false;
        d.residenceCountyName = QStringLiteral("Res_County_Name");
        d.residenceDistrictName = QStringLiteral("Res_School_District_Name");
        return d;
    }();
    return declared;
}

void frmAttCoeBgADA::registerScreen()
{
    tv::registerLaunchTarget(QStringLiteral("frmAttCoeBgADA"), tv::EntryScreen::launchTarget<frmAttCoeBgADA>());
    tv::report::registerReportDesigner(QStringLiteral("rptAttCoeBgADA"), [] { return std::make_unique<rptAttCoeBgADA>(); });
}

frmAttCoeBgADA::frmAttCoeBgADA(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsAttCsBgCoeAda(rows()),
      ctlAttCoeBgADA_11(static_cast<ctlAttCoeBgADA_1*>(page(0)))
{
    load();
}

QString frmAttCoeBgADA::caption() const
{
    return QStringLiteral("ADA Allocation");
}

void frmAttCoeBgADA::calculate()
{
    tv::EntryScreen::calculate();
    // Form 49's certificate number and count over its own rows and the allocation rows; its
    // check date stays, so the form counts as changed since its last check.
    GParam.CertKey = getAttCsBgCoeGroupCertKey(GParam, false);
}

void frmAttCoeBgADA::recordDeletion(bool)
{
    // Form 49's status row (when it has one) keeps the certificate and count of what is left,
    // its own rows included, and the time of the delete. No notes, no other form.
    GParam.CertKey = getAttCsBgCoeGroupCertKey(GParam, false);
    GParam.LastModifiedDate = tv::changeMoment(GParam);
    tv::UpdateSetCOEFormsStatus(GParam, false);
}
