/*
 * Sets up the basic aid supplement screen on the entry-screen host and makes its edit check depend
 * on the school's block grant form. formDeclaration adapts the shared residence declaration to
 * this form's single page, and the constructor passes it to the host and then loads.
 * editCheckRefusal hands the screen's context to blockGrantRefusal, which lets exempt logon
 * districts through and judges the others by the rule for their district type. An empty string
 * means that the check may go on; any other text is the refusal shown to the user.
 */
#include "screens/charter/frmCS_BA.h"

#include "core/FormStatus.h"
#include "core/SettingsStore.h"
#include "core/clsDataAccess.h"
#include "printing/modReports.h"
#include "screens/charter/ctlCS_BA_1.h"
#include "screens/charter/rptCS_BA.h"
#include "screens/shared/ResidenceAttendance.h"
#include "shell/EntryScreens.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString kForm = QStringLiteral("CS_BA");

// Which block grant rows count for the charter school's district type, and what a failing one says.
struct BlockGrantRule {
    bool unified;
    int type;
    const char* message;
};

// There is one entry for each value of unified, so exactly one rule applies to a school. Its type
// is matched against TYPE in ATT_CS_BG_U: 11 for a unified district, 1 for any other.
const BlockGrantRule kBlockGrantRules[] = {
    {true, 11,
     "Attendance Charter School Block Grant with non resident data has not passed the edit check process.\r\n"
     "Cannot process edit check(s) now."},
    {false, 1,
     "Attendance Charter School Block Grant with NPS/LCI ADA has not passed the edit check process.\r\n"
     "Cannot process edit check(s) now."},
};

const char* const kNoBlockGrant = "No records in Attendance Charter School Block Grant.\r\nCannot process edit check(s) now.";

bool blank(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

const char* const frmCS_BA::kExemptSetting = "CsBaExemptLogonDistricts";

const tv::EntryScreenDeclaration& frmCS_BA::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d = tv::residence::declaration(
            kForm, kForm,
            {{QStringLiteral("ctlCS_BA_11"), QStringLiteral("ADA"), 77,
              tv::declaredPage<ctlCS_BA_1>()}});
        // The form computes nothing: a save writes the rows, their keys and the status row.
        d.calculation.clear();
        d.notesBySchool = true;
        d.captionNamesSchool = true;
        d.openingMessage = QStringLiteral("If you change any of the Attendance Charter School Block Grant data, \r\n"
                                          "you must revalidate Basic Aid Supplement Charter School");
        return d;
    }();
    return declared;
}

void frmCS_BA::registerScreen()
{
    tv::registerEntryScreen(kForm, tv::EntryScreen::opener<frmCS_BA>());
    tv::report::registerReportDesigner(QStringLiteral("rptCS_BA"), [] { return std::make_unique<rptCS_BA>(); });
}

// The cast holds only while ctlCS_BA_1 is the declaration's first page. load() waits for the
// constructor body, where ctlCS_BA_11 is already set.
frmCS_BA::frmCS_BA(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), ctlCS_BA_11(static_cast<ctlCS_BA_1*>(page(0)))
{
    load();
}

QStringList frmCS_BA::exemptLogonDistricts()
{
    const QString setting = tv::SettingsStore::get(QLatin1String(kExemptSetting), QStringLiteral("67041"));
    // "67041; 67042," gives two codes, as empty parts are dropped. A setting of separators alone
    // gives an empty list, and then nobody is exempt.
    return setting.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
}

QString frmCS_BA::blockGrantRefusal(const clsGlobalParam& context)
{
    // The codes are compared as text, so one written with a leading zero in the setting never
    // matches the number.
    if (exemptLogonDistricts().contains(QString::number(context.LogonDistrictID)))
        return {};
    // Each block grant row of the school with form 45's status beside it.
    tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT A.LAST_EDIT_CHECK_DATE, A.NUM_ERROR, A.NUM_RECORD, A.LAST_MODIFIED_DATE, B.TYPE "
                       "FROM LEA_FORMS_STATUS AS A INNER JOIN ATT_CS_BG_U AS B ON A.FISCAL_YEAR = B.FISCAL_YEAR "
                       "AND A.PERIOD_ID = B.PERIOD_ID AND A.COUNTY_ID = B.COUNTY_ID "
                       "AND A.SCHOOL_DISTRICT_ID = B.SCHOOL_DISTRICT_ID AND A.SCHOOL_ID = B.SCHOOL_ID "
                       "WHERE A.FORM_NO = 45 AND A.FISCAL_YEAR = ? AND A.PERIOD_ID = ? AND A.COUNTY_ID = ? "
                       "AND A.SCHOOL_DISTRICT_ID = ? AND A.SCHOOL_ID = ?"),
        {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID, context.SchoolId});
    // The inner join is empty when either the status row or the block grant row is missing, and
    // that refuses. A joined row whose count is blank or 0 passes just below.
    if (rows.eof())
        return QLatin1String(kNoBlockGrant);
    const QVariant counted = rows.value(QStringLiteral("NUM_RECORD"));
    if (blank(counted) || counted.toInt() <= 0)
        return {};
    const bool unified = context.DistrictType.toUpper() == QLatin1String("UNIFIED");
    for (const BlockGrantRule& rule : kBlockGrantRules) {
        if (rule.unified != unified)
            continue;
        // Stops on the first row of the rule's type and stays there for the reads that follow.
        // Running off the end means there is no such row, which refuses with the rule's own
        // message.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.value(QStringLiteral("TYPE")).toInt() == rule.type)
                break;
        }
        if (rows.eof())
            return QLatin1String(rule.message);
        const QVariant checked = rows.value(QStringLiteral("LAST_EDIT_CHECK_DATE"));
        const QVariant errors = rows.value(QStringLiteral("NUM_ERROR"));
        const QVariant modified = rows.value(QStringLiteral("LAST_MODIFIED_DATE"));
        // A blank error count fails, although toInt() would read it as 0.
        const bool failed = blank(errors) || errors.toInt() > 0 || !tv::checkCoversChange(checked, modified);
        return failed ? QLatin1String(rule.message) : QString();
    }
    return {};
}

QString frmCS_BA::editCheckRefusal()
{
    return blockGrantRefusal(GParam);
}

tv::ComponentExtras frmCS_BA::editCheckExtras() const
{
    return {{QStringLiteral("DistrictType"), GParam.DistrictType},
            {QStringLiteral("LogonDistrictID"), GParam.LogonDistrictID}};
}
