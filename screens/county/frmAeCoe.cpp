#include "screens/county/frmAeCoe.h"

#include "core/FormStatus.h"
#include "screens/county/ctlAeCoe_1.h"
#include "shell/CertKeys.h"
#include "shell/LaunchTargets.h"

const tv::EntryScreenDeclaration& frmAeCoe::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmAeCoe");
        d.table = QStringLiteral("AeCoe");
        // Form 95 is computed from the allocation too.
        d.dependentForms = {95};
        d.pages = {{QStringLiteral("ctlAeCoe_11"), QStringLiteral("Adult Education COE"), 157,
                    tv::declaredPage<ctlAeCoe_1>()}};
        d.menus = tv::EntryScreenDeclaration::saveCloseMenus();
        d.barTwips = {9255, 495};
        d.panelTwips = {9180, 432};
        d.buttons = tv::recordMoveButtons();
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {4020, 60, 1152, 312}),
            tv::barButton("cmdCancel", "&Cancel", {5280, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {6540, 60, 1152, 312}),
        };
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = d.table;
        d.chosenKeys = tv::EntryScreenDeclaration::residenceChosenKeys();
        d.residenceKeyed = true;
        d.residenceCountyName = QStringLiteral("ResCountyName");
        d.residenceDistrictName = QStringLiteral("ResSchoolDistName");
        return d;
    }();
    return declared;
}

void frmAeCoe::registerScreen()
{
    tv::registerLaunchTarget(QStringLiteral("frmAeCoe"), tv::EntryScreen::launchTarget<frmAeCoe>());
}

frmAeCoe::frmAeCoe(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsAeCoe(rows()),
      ctlAeCoe_11(static_cast<ctlAeCoe_1*>(page(0)))
{
    load();
}

QString frmAeCoe::caption() const
{
    return QStringLiteral("Adult Education COE");
}

void frmAeCoe::calculate()
{
    tv::EntryScreen::calculate();
    // Form 26's certificate number and count over its row and the allocation rows.
    GParam.CertKey = getAttCoeAeCoeGroupCertKey(GParam, false);
}

void frmAeCoe::recordDeletion(bool)
{
    // Form 26's status row keeps the certificate of what is left, its own row included; a delete
    // is a change of the form, so its time becomes the modified date.
    GParam.CertKey = getAttCoeAeCoeGroupCertKey(GParam, false);
    GParam.LastModifiedDate = tv::changeMoment(GParam);
    tv::UpdateSetCOEFormsStatus(GParam, false);
    resetDependentForms();
}
