#include "screens/county/frmAttCsBgCoe.h"

#include "core/clsDataAccess.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/MaskDateBox.h"
#include "printing/mPrintForm.h"
#include "screens/charter/AttCsRlPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/county/ctlAttCsBgCoe_1.h"
#include "screens/county/ctlAttCsBgCoe_2.h"
#include "screens/county/ctlAttCsBgCoe_3.h"
#include "screens/county/rptAttCsBgCoe.h"
#include "shell/CertKeys.h"
#include "shell/EntryScreens.h"
#include "shell/LaunchTargets.h"
#include "shell/TrackChoice.h"

#include <QRadioButton>

namespace {

const QString kAllocationKey = QStringLiteral(
    " WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND SCHOOL_ID = ?");

QVariantList keyValues(const clsGlobalParam& context)
{
    return {context.CountyID, context.DistrictID, context.ReportYear, context.ReportPeriod, context.SchoolId};
}

// The opening puts the LEA row chosen in the main window into the global context; it keeps it
// after the screen has closed.
const clsGlobalParam& withGridLea(const clsGlobalParam& context)
{
    gGlobalParam.DistrictID = context.DistrictID;
    gGlobalParam.SchoolId = context.SchoolId;
    return context;
}

} // namespace

const tv::EntryScreenDeclaration& frmAttCsBgCoe::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        // Buttons, menus and key as form 41's host declares them.
        tv::EntryScreenDeclaration d = frmATT_CS_RL::formDeclaration();
        d.module = QStringLiteral("frmAttCsBgCoe");
        d.table = QStringLiteral("AttCsBgCoe");
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        // Unsaved entries refuse the print, whatever was printed before.
        d.printsStoredRow = false;
        d.notesBySchool = true;
        d.pages = {
            {QStringLiteral("ctlAttCsBgCoe_11"), QStringLiteral("Elementary and High School"), 39,
             tv::declaredPage<ctlAttCsBgCoe_1>()},
            {QStringLiteral("ctlAttCsBgCoe_22"), QStringLiteral("Supplemental Instructional Hours"), 41,
             tv::declaredPage<ctlAttCsBgCoe_2>()},
            // Its boxes show the single-track days or one track's columns: the screen fills it.
            {QStringLiteral("ctlAttCsBgCoe_33"), QStringLiteral("Days of Operation"), 36, tv::declaredPage<ctlAttCsBgCoe_3>(),
             false},
        };
        d.buttons.prepend({QStringLiteral("cmdADA"), QStringLiteral("&ADA Allocation"), {60, 60, 2280, 312}, {}});
        return d;
    }();
    return declared;
}

void frmAttCsBgCoe::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATTCSBGCOE"), tv::EntryScreen::opener<frmAttCsBgCoe>());
    rptAttCsBgCoe::registerDesigner();
}

frmAttCsBgCoe::frmAttCsBgCoe(const clsGlobalParam& context, QWidget* parent)
    : frmAttCsBgCoe(context, formDeclaration(), parent)
{
}

frmAttCsBgCoe::frmAttCsBgCoe(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration,
                             QWidget* parent)
    : frmATT_CS_RL(withGridLea(context), declaration, parent), lngGridDistrictId(context.DistrictID),
      lngGridSchoolId(context.SchoolId)
{
}

bool frmAttCsBgCoe::beforeSave(bool)
{
    // Form 49's checks, in its own order; a refusal changes nothing and puts the focus on what it asks about.
    bOptionDayWritten = false;
    AttCsRlQuestionPage* page1 = ctlATT_CS_RL_11;
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    const bool trackChosen = track->SingleTrack() || track->MultiTrack();
    if (!page1->OptionNo() && !page1->OptionYes())
        return refuse(QStringLiteral("Please respond to the question  Is this Charter School in its First Year of Operation?"),
                      page1->Opt1);
    if (QWidget* negative = tv::TrackChoice::negativeDays(*track))
        return refuse(tv::TrackChoice::negativeDaysRefusal(), negative);
    if (gbOptionDayYes) {
        if (!trackChosen)
            return refuse(QStringLiteral("Please select a track"), trackAnswer());
        if (track->value(AttCsRlTrackPage::singleTrackDays()) == 0 && track->value(QStringLiteral("NumberOfSchDayMT")) == 0)
            return refuse(QStringLiteral("Days of Operation must be reported"), daysBox());
    }
    if (page1->OptionYes()) {
        QString dater = page1->Dater();
        if (!tv::IsValidDaterText(dater))
            return refuse(QStringLiteral("Invalid date provided"), page1->dateBox());
        if (!tv::IsInFiscalYear(dater, GParam.ReportYear))
            return refuse(QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year."),
                          page1->dateBox());
    }
    if (GParam.ReportPeriod == 3 && !trackChosen)
        return refuse(QStringLiteral("Please select a track"), trackAnswer());
    return ceaseNoKeepsOrAsks();
}

bool frmAttCsBgCoe::tellsDaysOnYes() const
{
    // Silent only for the answer the opening itself sets from a stored row; once the screen is
    // open every Yes is told, a saved row's included.
    if (GParam.ReportPeriod == 3)
        return false;
    return !(loading() && rsRecord.recordCount() >= 1);
}

void frmAttCsBgCoe::calculate()
{
    frmATT_CS_RL::calculate();
    // The certificate covers the school's allocation rows too.
    GParam.CertKey = getAttCsBgCoeGroupCertKey(GParam, true);
}

int frmAttCsBgCoe::allocationRows() const
{
    const tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT COUNT(*) AS N FROM AttCsBgCoeAda") + kAllocationKey, keyValues(GParam));
    return rows.eof() ? 0 : rows.value(QStringLiteral("N")).toInt();
}

QString frmAttCsBgCoe::deleteQuestion() const
{
    QString question = frmATT_CS_RL::deleteQuestion();
    if (allocationRows() > 0)
        question += QStringLiteral("\r\nThis will delete the ADA allocation.");
    return question;
}

void frmAttCsBgCoe::deleteRows()
{
    // Allocation rows first, then the row, status and notes: one transaction, so a refusal of any
    // of them leaves all as they were.
    clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM AttCsBgCoeAda") + kAllocationKey, keyValues(GParam));
    frmATT_CS_RL::deleteRows();
}

QString frmAttCsBgCoe::editCheckRefusal()
{
    // A refused check leaves the status row as the save writes it, with the counts the context
    // holds: no check ran, so none is recorded as passed with 0 errors.
    const qint16 errors = GParam.NumError;
    const QString refusal = frmATT_CS_RL::editCheckRefusal();
    if (!refusal.isEmpty()) {
        GParam.NumError = errors;
        return refusal;
    }
    restoreGridLea();
    return {};
}

void frmAttCsBgCoe::restoreGridLea()
{
    gGlobalParam.DistrictID = lngGridDistrictId;
    gGlobalParam.SchoolId = lngGridSchoolId;
}

void frmAttCsBgCoe::printForm()
{
    // The print choice knows it serves the screen (its Close button) only while this runs.
    struct FromScreen {
        FromScreen() { bPrintFromScreen = true; }
        ~FromScreen() { bPrintFromScreen = false; }
    } fromScreen;
    frmATT_CS_RL::printForm();
}

void frmAttCsBgCoe::extraCommand(const QString& name)
{
    if (name == QLatin1String("cmdADA"))
        cmdADA_Click();
}

void frmAttCsBgCoe::cmdADA_Click()
{
    tv::runAction(declaration().module, QStringLiteral("cmdADA_Click"), [this] {
        if (!hasRow()) {
            tv::showMessage(QStringLiteral("Attendance Charter School Block Grant COE data must be saved before access "
                                           "to ADA allocation is allowed."));
            return;
        }
        tv::LaunchContext launch;
        launch.parent = this;
        tv::openLaunchTarget(QStringLiteral("frmAttCoeBgADA"), launch);
        // The allocation screen may have worked on another LEA of the context.
        restoreGridLea();
        GParam.DistrictID = lngGridDistrictId;
        GParam.SchoolId = lngGridSchoolId;
    });
}
