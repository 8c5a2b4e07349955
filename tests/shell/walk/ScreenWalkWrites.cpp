#include "ScreenWalkWrites.h"

#include "core/BlockGrantRows.h"
#include "screens/charter/AttCsRlPages.h"

#include <algorithm>

namespace walk {

namespace {

const QList<StepKind> kSaves{StepKind::Save};
const QList<StepKind> kSavesAndDeletes{StepKind::Save, StepKind::Delete};
const QList<StepKind> kEvery{StepKind::Save, StepKind::Delete, StepKind::Other};
const QList<StepKind> kDeletes{StepKind::Delete};
const QList<StepKind> kOthers{StepKind::Other};
// What a check clears of a status row.
constexpr const char* kCheck = "NUM_ERROR,NUM_WARNING,LAST_EDIT_CHECK_DATE";

// A track column (a letter A to E, then one of `members`) set to 0.
bool trackColumnZeroed(const QStringList& members, const QString& column, const QVariantMap& row)
{
    const QString member = column.mid(1);
    const bool track = column.size() > 1 && column[0] >= QLatin1Char('A') && column[0] <= QLatin1Char('E') &&
                       std::any_of(members.begin(), members.end(),
                                   [&](const QString& m) { return m.compare(member, Qt::CaseInsensitive) == 0; });
    const QVariant to = row.value(column);
    return track && !to.isNull() && to.toDouble() == 0;
}

// ... in a row that holds single-track days above 0.
bool trackZeroed(const QStringList& members, const QString& column, const QVariantMap& row)
{
    return trackColumnZeroed(members, column, row) && row.value(AttCsRlTrackPage::singleTrackDays().toUpper()).toDouble() > 0;
}

bool trackZeroedBySingleTrackDays(const QString& column, const QVariantMap& row)
{
    return trackZeroed(AttCsRlTrackPage::trackMembers(), column, row);
}

// A track column set to 0 by a P-1 or P-2 save under the cease answer No, which keeps no track
// but the one it writes (the save asks first, naming the stored tracks it deletes).
bool trackZeroedByCeaseNo(const QString& column, const QVariantMap& row)
{
    const int period = row.value(QStringLiteral("PERIOD_ID")).toInt();
    const QVariant ceased = row.value(QStringLiteral("OPTIONDAY"));
    return trackColumnZeroed(AttCsRlTrackPage::trackMembers(), column, row) && (period == 1 || period == 2) &&
           !ceased.isNull() && ceased.toInt() == 0;
}

bool blockGrantTrackZeroedBySingleTrackDays(const QString& column, const QVariantMap& row)
{
    return trackZeroed(tv::blockgrant::trackValueNames(), column, row);
}

} // namespace

const QList<DeclaredWrite>& declaredWrites()
{
    static const QList<DeclaredWrite> writes{
        // Every screen: its status row (a save's counts, dates and certificate, a delete's reset,
        // a correction's reason at the close), its notes, the edit check's findings.
        {"*", "LEA_FORMS_STATUS", "*", Rows::OwnStatus, kEvery},
        {"*", "VELK_FORM_NOTES", "*", Rows::Walked, kEvery},
        {"*", "Error_Log", "*", Rows::Any, kSaves},
        // A save or a delete clears the check of the forms computed from this one.
        {"*", "LEA_FORMS_STATUS", kCheck, Rows::Dependent, kSavesAndDeletes},

        // Form 102: the allocation and transfer rows are its own; a save clears its own check
        // in the later periods.
        {"InfantFunding", "InfantFundingAllocation", "*", Rows::Walked, kSavesAndDeletes, "", true},
        {"InfantFunding", "InfantFundingTransfer", "*", Rows::Walked, kSavesAndDeletes, "", true},
        {"InfantFunding", "LEA_FORMS_STATUS", kCheck, Rows::OwnStatusAnyPeriod, kSavesAndDeletes},
        // The ROC/P local revenue forms: their ADA rows by program are their own.
        {"ROCPLOCAL", "RocpLocalAda", "*", Rows::Walked, kSavesAndDeletes, "", true},
        {"ROCPSCHOOLREVLOCAL", "RocpSchoolRevLocalAda", "*", Rows::Walked, kSavesAndDeletes, "", true},
        // ... and one allocation per ROC/P and district, on each of the district's school rows.
        {"ROCPSCHOOLREVLOCAL", "ROCPSCHOOLREVLOCAL", "SDALLOCATEDROCPADA", Rows::Walked, kSaves},
        // The charter block grant's ADA allocation rows are form 49's own.
        {"AttCsBgCoe", "AttCsBgCoeAda", "*", Rows::Walked, kSavesAndDeletes, "", true},
        // Form 88's screen clears the check of the district's and its schools' form 88.
        {"AttCoeCcSe", "LEA_FORMS_STATUS", kCheck, Rows::Dependent, kSavesAndDeletes, "", false, 88},
        // The county office's attendance: the adult education allocation is its own rows, and the
        // allocation's totals and certificate come back into the row when its window closes.
        {"AttCoe", "AeCoe", "*", Rows::Walked, kSavesAndDeletes, "", true},
        {"AttCoe", "AttCoe", "*", Rows::Walked, kOthers, "cmdAdultEd"},
        {"AttCoe", "LEA_FORMS_STATUS", kCheck, Rows::Dependent, kOthers, "cmdAdultEd"},
        // Form 24: the excluded small schools are rows under their own school ids, keyed with the district's.
        {"BRL_SD_CSP_NEW", "BRL_SD_CSP_NEW", "*", Rows::District, kSavesAndDeletes},
        // ... and the form-close service keys them whenever the window closes, saved or not.
        {"BRL_SD_CSP_NEW", "BRL_SD_CSP_NEW", "CERT_KEY", Rows::District, kOthers},
        // The walk's own planted screen: its members' rows are its own.
        {"WalkPlanted", "WalkPlantedMember", "*", Rows::Walked, kSavesAndDeletes, "", true},
        // GATE at the county office: a delete removes the county's charter school rows too.
        {"GATE", "Gate", "*", Rows::County, kDeletes},
        // Form 41: a save with single-track days above 0 stores the days and sets every track
        // column to 0, those of stored tracks too (a single-track school has no tracks).
        {"ATT_CS_RL", "ATT_CS_RL", "*", Rows::Walked, kSaves, "", false, 0, trackZeroedBySingleTrackDays,
         "single-track days above 0 zero every track"},
        // ... and in P-1 and P-2 a save under the cease answer No keeps no track but the one it
        // writes, once its question naming the stored tracks was answered Yes.
        {"ATT_CS_RL", "ATT_CS_RL", "*", Rows::Walked, kSaves, "", false, 0, trackZeroedByCeaseNo,
         "the cease answer No in P-1 or P-2 zeroes the tracks"},
        // The charter block grant's attendance likewise, in the Annual period.
        {"ATT_CS_BG_U", "ATT_CS_BG_U", "*", Rows::Walked, kSaves, "", false, 0, blockGrantTrackZeroedBySingleTrackDays,
         "single-track days above 0 zero every track"},
    };
    return writes;
}

QString declarationText(const DeclaredWrite& w)
{
    return QStringLiteral("%1 %2 %3%4%5").arg(QLatin1String(w.form), QLatin1String(w.table), QLatin1String(w.column),
                                              *w.by ? QStringLiteral(" by ") + QLatin1String(w.by) : QString(),
                                              w.only ? QStringLiteral(" if ") + QLatin1String(w.when) : QString());
}

QString stepKindText(StepKind kind)
{
    switch (kind) {
    case StepKind::Save: return QStringLiteral("save");
    case StepKind::Delete: return QStringLiteral("delete");
    case StepKind::Other: return QStringLiteral("step that saves nothing");
    }
    return {};
}

} // namespace walk
