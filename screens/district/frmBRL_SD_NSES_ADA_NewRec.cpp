/*
 * Asks for one school and hands its id back to the caller, without writing a row itself. The form
 * number in the context selects a SmallSchoolForm, which supplies the label, the candidate list,
 * the table to check and the message for a missing choice. chooseSchool runs the dialog and reads
 * the result that cmdAddNew_Click left in it.
 */
#include "screens/district/frmBRL_SD_NSES_ADA_NewRec.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "platform/Connection.h"
#include "screens/district/SmallSchoolForms.h"
#include "shell/DataCombo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using tv::smallschools::SmallSchoolForm;
using tv::smallschools::smallSchoolForm;

frmBRL_SD_NSES_ADA_NewRec::frmBRL_SD_NSES_ADA_NewRec(const clsGlobalParam& globeParam, QWidget* parent)
    : QDialog(parent), m_globeParam(globeParam)
{
    setObjectName(QStringLiteral("frmBRL_SD_NSES_ADA_NewRec"));
    setWindowTitle(QStringLiteral("Add New Record"));
    lblSchool = new QLabel(this);
    lblSchool->setObjectName(QStringLiteral("lblSchool"));
    dcoSchool = new tv::DataCombo(this);
    dcoSchool->setObjectName(QStringLiteral("dcoSchool"));
    dcoSchool->setMinimumWidth(320);
    lblSchool->setBuddy(dcoSchool);
    cmdAddnew = new QPushButton(QStringLiteral("&Add Record"), this);
    cmdAddnew->setObjectName(QStringLiteral("cmdAddnew"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddnew);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSchool);
    layout->addWidget(dcoSchool);
    layout->addLayout(buttons);
    connect(cmdAddnew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });

    // Runs last in the constructor because it fills the label and combo created above.
    tv::runAction(objectName(), QStringLiteral("Form_Load"), [this] {
        // Another form number lists nothing.
        if (const SmallSchoolForm* form = smallSchoolForm(m_globeParam.FormNo)) {
            lblSchool->setText(form->schoolLabel);
            // The list shows the name but is bound to the id, which is what boundValue() gives
            // back on Add.
            dcoSchool->setRowSource(form->candidates(), QStringLiteral("school_name"), QStringLiteral("school_id"));
        }
    });
}

std::optional<int> frmBRL_SD_NSES_ADA_NewRec::chooseSchool(const clsGlobalParam& globeParam, QWidget* parent)
{
    frmBRL_SD_NSES_ADA_NewRec dialog(globeParam, parent);
    tv::PromptService::instance().execDialog(dialog);
    // Decides by the flag that only a successful Add sets, so Cancel and closing the window both
    // give no value.
    if (!dialog.CloseMode())
        return std::nullopt;
    return dialog.SchoolId();
}

void frmBRL_SD_NSES_ADA_NewRec::cmdAddNew_Click()
{
    tv::runAction(objectName(), QStringLiteral("cmdAddNew_Click"), [this] {
        const SmallSchoolForm* form = smallSchoolForm(m_globeParam.FormNo);
        // Text alone is not enough, as the id comes from the bound value. The form is tested
        // first, so the code below can use it without another check.
        if (!form || dcoSchool->text().isEmpty() || !dcoSchool->boundValue().isValid()) {
            tv::showMessage(form ? form->noChoiceMessage : QStringLiteral("Please select a school"));
            return;
        }
        const int school = dcoSchool->boundValue().toInt();
        // A table name cannot be a bound parameter, so it is quoted as an identifier while the key
        // values are bound.
        const tv::Recordset existing = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM ") + tv::quoteIdentifier(form->table) +
                QStringLiteral(" WHERE SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND county_id = ? AND period_id = ? "
                               "AND school_id = ?"),
            {m_globeParam.DistrictID, m_globeParam.ReportYear, m_globeParam.CountyID, m_globeParam.ReportPeriod,
             school});
        // Returning without accept() keeps the dialog open for another choice.
        if (!existing.eof()) {
            tv::showMessage(QStringLiteral("Record already exists for this selection"));
            return;
        }
        // Both members are set before accept() ends the dialog, because chooseSchool reads them
        // right after.
        m_closeMode = true;
        m_schoolId = school;
        accept();
    });
}
