// The certified export's file held to its import's own checks, as a receiver will hold it: each
// row they would refuse is traced to the pairs whose group it belongs to, or to its LEA note,
// with the line that tells why and how to mend it.
#include "ExportCertified.h"

#include "core/FormStatus.h"
#include "core/FormSteps.h"
#include "core/NoteKinds.h"
#include "exchange/import/ImportChecks.h"
#include "exchange/import/ImportChecksShared.h"
#include "exchange/import/LogonRules.h"
#include "platform/Connection.h"

#include <QHash>
#include <QMultiHash>

#include <algorithm>

namespace {

// A form of an LEA.
struct PairKey {
    int formNo;
    qint64 county, district, school;
    bool operator==(const PairKey&) const = default;
};
size_t qHash(const PairKey& k, size_t seed = 0) { return qHashMulti(seed, k.formNo, k.county, k.district, k.school); }

// A row the import would refuse, by the file's table and rowid (the working table's), what kind
// of fault it is, and why.
struct Fault {
    QString table;
    qint64 rowid;
    tv::import::FaultKind kind;
    QString why;
};

// How a group left out is mended, by the table whose row the import would refuse and the kind of
// fault, in the export's mode and period; "{save}" stands for the control of the form's screen
// that saves it checked. A reason code is cleared by that save where the form was never corrected
// (`saveClears`); a correction keeps it, and travels only in corrections mode.
QString mending(const QString& upper, tv::import::FaultKind kind, bool corrections, int period, bool modeOffered,
                bool saveClears)
{
    using tv::import::FaultKind;
    switch (kind) {
    case FaultKind::ReasonCode:
    case FaultKind::CorrectionMark:
        // No mode of this logon sends it: the save where none is offered clears the mark.
        if (!modeOffered && !saveClears) {
            QString why = tv::noCorrectionsMode(period);
            why[0] = why[0].toUpper();  // it begins a sentence here
            return why + QStringLiteral(". ") + tv::clearMarkStep();
        }
        break;
    default:
        break;
    }
    switch (kind) {
    case FaultKind::ReasonCode:
        if (saveClears)
            return QStringLiteral("Open the form and {save} it (a form that was never corrected keeps no reason code), "
                                  "then export it.");
        return QStringLiteral("Choose its reason again in the Correction Reason window: in %1, click the form's "
                              "Corrected column in the forms grid, choose a Correction Reason, write its Correction "
                              "Notes if they are blank (the window saves no reason without them) and Save, then export "
                              "it in corrections mode.")
            .arg(ExportRun::correctionsMode(period));
    case FaultKind::CorrectionMark:
        if (corrections)
            return QStringLiteral("The form is not corrected: export it outside corrections mode (%1).")
                .arg(tv::periodStep(period));
        return QStringLiteral("The form is corrected: export it in %1.").arg(ExportRun::correctionsMode(period));
    case FaultKind::UnlistedLea:
        // EXPORT_FILE_INFO names an LEA of the LEA list only: a status row without one is of none.
        return QStringLiteral("The LEA must be an open LEA of the report year in the LEA list: bring the list up to date "
                              "(Get Latest at the logon), then export it.");
    case FaultKind::RowKey:
        return QStringLiteral("A value of it was changed outside the program: open the form, look at the row named "
                              "(a greyed box included) and {save} it, then export it.");
    case FaultKind::EmptyKey: {
        // A child table's rows are listed by a window the form's own screen opens.
        static const QHash<QString, QString> windows{
            {QStringLiteral("AECOE"), QStringLiteral(", press Adult Ed. Allocation")},
            {QStringLiteral("ATTCSBGCOEADA"), QStringLiteral(", press ADA Allocation")}};
        return QStringLiteral("Only a write from outside the program leaves a key column empty, and no screen fills one "
                              "in: open the form%1, go to the row named (an empty key shows as 0 or blank) and press Delete "
                              "(Alt+D), add the row again with its key if it is wanted, then export it.")
            .arg(windows.value(upper));
    }
    case FaultKind::Value:
    case FaultKind::NoteKind:
        break;
    }
    if (upper == QLatin1String("VELK_FORM_NOTES"))
        return QStringLiteral("Open the form's note and save it again, then export it.");
    return QStringLiteral("Open the form, mend the value named and {save} it, then export it.");
}

// Whose row beside the groups it is: the logon's own answers, which the certification questions
// write; a county office's own county model, which no screen of the program writes; answers under
// no kind the program makes, which only the note window reads (and deletes); or a row an import
// stored.
enum class SideOwner { Imported, OwnAnswers, OwnCountyModel, NoKind };

// What becomes of a row beside the groups that stays home, and how it is mended: the logon's own
// answers in the certification questions the export asks first; answers of no kind in the note
// window; what an import stored by the next file that carries it. The receiver keeps the row it
// holds.
QString sideMending(const QString& upper, SideOwner owner)
{
    if (upper == QLatin1String("VELKLEANOTES")) {
        // Whatever else is wrong with it, the note window deletes it.
        if (owner == SideOwner::NoKind)
            return QStringLiteral("No screen or report reads a note under no kind the program makes: the "
                                  "certification answers are kept under the kind's word. Open a form of this LEA in this period and its note (Note > "
                                  "Add Note, Ctrl+N), which lists the LEA's answers of no kind; Delete Answers of No "
                                  "Kind (Alt+A) deletes them. Then export it again.");
        if (owner == SideOwner::OwnAnswers)
            return QStringLiteral("Start the export again and answer the certification questions it asks first, "
                                  "mending the answer named: they store the note anew and the export takes it.");
        return QStringLiteral("The receiver keeps the answers it holds for this LEA; the LEA's next file, imported here, "
                              "replaces them.");
    }
    if (upper == QLatin1String("IMPORTCONTACTINFO"))
        return QStringLiteral("The receiver keeps the contact it holds for this LEA; the LEA's next file, imported here, "
                              "replaces it.");
    if (owner == SideOwner::OwnCountyModel)
        return QStringLiteral("No screen of this program writes a county model, so no export carries this row as it is "
                              "stored; the receiver keeps the county model it holds, and the rest of the file travels.");
    return QStringLiteral("The receiver keeps the county model it holds; the next file that carries it, imported here, "
                          "replaces it.");
}

// The import's context of the exporting logon.
tv::import::RunContext importContext(const ExportRun::Context& exporter, bool corrections)
{
    tv::import::RunContext ctx;
    ctx.logonUserGroup = exporter.logonUserGroup;
    ctx.selpaAu = exporter.selpaAu;
    ctx.countyId = exporter.countyId;
    ctx.districtId = exporter.districtId;
    ctx.schoolId = exporter.schoolId;
    ctx.reportYear = exporter.reportYear;
    ctx.reportPeriod = exporter.reportPeriod;
    ctx.corrections = corrections;
    return ctx;
}

// A detached file on every way out.
struct Detach {
    tv::Connection& c;
    ~Detach()
    {
        try {
            c.execute(QStringLiteral("DETACH DATABASE tv_file"));
        } catch (...) {
            // detached with the connection
        }
    }
};

}  // namespace

// The pairs of the file by form and LEA, and the forms of each exported group, to trace a faulty
// row to the pairs it travels with.
class ExportRun::Check {
public:
    Check(ExportRun& run, const QVector<Pair>& pairs) : m_run(run), m_c(run.m_working), m_pairs(pairs)
    {
        tv::Recordset forms = m_c.query(QStringLiteral("SELECT grp, form_no FROM temp.tv_groups"));
        for (forms.moveFirst(); !forms.eof(); forms.moveNext())
            m_formsOf.insert(forms.value(0).toString(), forms.value(1).toInt());
        for (int i = 0; i < pairs.size(); ++i)
            m_pairOf.insert(PairKey{pairs[i].formNo, pairs[i].county, pairs[i].district, pairs[i].school}, i);
    }

    // The pairs of a group of an LEA.
    QList<int> pairsOf(const QString& group, qint64 county, qint64 district, qint64 school) const
    {
        QList<int> found;
        for (const int formNo : m_formsOf.values(group))
            found += m_pairOf.values(PairKey{formNo, county, district, school});
        return found;
    }

    // The pairs a faulty row of a form's table, a status row, an import row or a form note goes with.
    QList<int> pairsOfRow(const Fault& f) const
    {
        const QString upper = f.table.toUpper();
        if (upper == QLatin1String("LEA_FORMS_STATUS") || upper == QLatin1String("EXPORT_FILE_INFO")
            || upper == QLatin1String("VELK_FORM_NOTES"))
            return pairsOfLeaRow(upper, f);
        if (tv::import::fixedTables().contains(upper))
            return {};
        // A form's row goes with every pair whose certificate covers it, as the file was cut.
        const QString form = tv::import::checks::formOf(upper);
        tv::Recordset row = m_c.query(
            QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM %1 WHERE rowid = ?").arg(fileTable(f)),
            {f.rowid});
        row.moveFirst();
        QList<int> found;
        const bool gate = form == QLatin1String("GATE");
        const QList<int> formNos = m_formsOf.values(form);
        for (int i = 0; i < m_pairs.size() && !row.eof(); ++i) {
            const Pair& p = m_pairs[i];
            if (!formNos.contains(p.formNo) || p.county != row.value(0).toLongLong())
                continue;
            const qint64 district = row.value(1).toLongLong(), school = row.value(2).toLongLong();
            const bool ofDistrict =
                p.district == district
                || (gate && m_run.m_ctx.logonUserGroup == 2 && p.district == m_run.m_ctx.districtId && school != 0);
            if (ofDistrict && (gate || tv::import::districtLevel(form) || p.school == school))
                found << i;
        }
        return found;
    }

    // The LEA of a faulty row beside the groups, as its lines name it, and whose row it is.
    QString leaOf(const Fault& f, SideOwner& owner) const
    {
        const bool note = f.table.compare(QLatin1String("VELKLEANOTES"), Qt::CaseInsensitive) == 0;
        const bool model = f.table.compare(QLatin1String("COUNTYMODEL"), Qt::CaseInsensitive) == 0;
        tv::Recordset row = m_c.query(QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, %1, %2 FROM %3 WHERE "
                                                     "rowid = ?")
                                          .arg(note ? QStringLiteral("TYPE") : QStringLiteral("NULL"),
                                               note ? tv::noteOfNoKindSql() : QStringLiteral("0"), fileTable(f)),
                                      {f.rowid});
        row.moveFirst();
        const Context& ctx = m_run.m_ctx;
        owner = SideOwner::Imported;
        if (note && row.value(0).toLongLong() == ctx.countyId && row.value(1).toLongLong() == ctx.districtId
            && row.value(2).toLongLong() == ctx.schoolId && row.value(3).toString() == tv::noteKindWord(ctx.logonUserGroup))
            owner = SideOwner::OwnAnswers;
        if (note && row.value(4).toBool())
            owner = SideOwner::NoKind;
        // A county office's file carries the county models of its own county alone.
        if (model && ctx.logonUserGroup == 2 && row.value(0).toLongLong() == ctx.countyId)
            owner = SideOwner::OwnCountyModel;
        QString lea = row.value(1).toString();
        if (row.value(2).toLongLong() > 0)
            lea += QLatin1Char('-') + row.value(2).toString();
        return lea;
    }

    // Whether the status row's save clears its reason code, as it does on a form never corrected.
    bool saveClearsReason(const Fault& f) const
    {
        return m_c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND %2").arg(fileTable(f), tv::uncorrectedUnlistedReason()),
                          {f.rowid})
            .isValid();
    }

private:
    static QString fileTable(const Fault& f) { return QStringLiteral("tv_file.") + tv::quoteIdentifier(f.table); }

    QList<int> pairsOfLeaRow(const QString& upper, const Fault& f) const
    {
        const QString which = upper == QLatin1String("LEA_FORMS_STATUS")   ? QStringLiteral("FORM_NO")
                              : upper == QLatin1String("EXPORT_FILE_INFO") ? QStringLiteral("upper(FORM_GROUP_NAME)")
                                                                           : QStringLiteral("upper(FOrm_Name)");
        tv::Recordset row = m_c.query(QStringLiteral("SELECT %1, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM %2 WHERE "
                                                     "rowid = ?")
                                          .arg(which, fileTable(f)),
                                      {f.rowid});
        row.moveFirst();
        if (row.eof())
            return {};
        const qint64 county = row.value(1).toLongLong(), district = row.value(2).toLongLong();
        const qint64 school = row.value(3).toLongLong();
        if (upper == QLatin1String("LEA_FORMS_STATUS"))
            return m_pairOf.values(PairKey{row.value(0).toInt(), county, district, school});
        return pairsOf(row.value(0).toString(), county, district, school);
    }

    ExportRun& m_run;
    tv::Connection& m_c;
    const QVector<Pair>& m_pairs;
    QMultiHash<QString, int> m_formsOf;
    QMultiHash<PairKey, int> m_pairOf;
};

ExportRun::Built ExportRun::checkedPairs(const QVector<Pair>& pairs, const QString& plainPath, bool corrections)
{
    tv::Connection& c = m_working;
    // The import takes the file, as it will at the receiver, with every fault told by its row.
    QVector<Fault> faults;
    const tv::import::RunContext ctx = importContext(m_ctx, corrections);
    // Who may take the file is the receiver's to say: no logon's cases are read here.
    const tv::import::RunContext nobody;
    tv::import::LogonRules rules(c, nobody);
    tv::Connection file(plainPath);
    file.open();
    c.execute(QStringLiteral("ATTACH DATABASE ? AS tv_file"), {plainPath});
    const Detach detach{c};
    tv::import::CheckScope scope{c, file, ctx, rules, tv::import::catalogueForms(c), {}, {}, {}};
    scope.tell = [&](const QString& table, qint64 rowid, tv::import::FaultKind kind, const QString& why) {
        faults.append({table, rowid, kind, why});
    };
    try {
        tv::import::runChecks(scope);
    } catch (const tv::import::Refusal& r) {
        // A fault of no row of a group: the program never writes a file its own import refuses.
        throw Failure(("The export file would be refused by the import: " + r.text()).toStdString());
    }

    const Check check(*this, pairs);
    Built out;
    out.written.fill(-1, pairs.size());
    for (const Fault& f : faults) {
        const QString upper = f.table.toUpper();
        const auto side = std::find_if(sideTables().cbegin(), sideTables().cend(),
                                       [&](const SideTable& t) { return upper == QLatin1String(t.table); });
        if (side != sideTables().cend()) {
            // The file's rows keep their rowids of the working table.
            QVector<qint64>& left = m_leftOutRows[upper];
            if (!left.contains(f.rowid)) {
                left << f.rowid;
                SideOwner owner = SideOwner::Imported;
                const QString lea = check.leaOf(f, owner);
                // No step of the sender's mends its own county model: it stays home without keeping the run
                // from its end.
                if (owner == SideOwner::OwnCountyModel)
                    ++m_unmendedRows;
                out.sideRows.append({upper, lea, f.why + QStringLiteral(". ") + sideMending(upper, owner)});
            }
            continue;
        }
        const QList<int> found = check.pairsOfRow(f);
        if (found.isEmpty())
            throw Failure(("The export file would be refused by the import: " + f.why).toStdString());
        const QString line = QStringLiteral("-- Not Exported: the import would refuse {form} of this LEA (") + f.why
                             + QStringLiteral("). ")
                             + mending(upper, f.kind, corrections, m_ctx.reportPeriod,
                                       tv::correctionsModeOffered(m_ctx.reportPeriod, m_ctx.logonUserGroup),
                                       f.kind == tv::import::FaultKind::ReasonCode && check.saveClearsReason(f));
        for (const int i : found)
            if (!out.leftOut.contains(i))
                out.leftOut.insert(i, line);
    }

    // The rows written of each pair, as the certificates' check counted them; a group with none
    // would be taken by no import.
    for (int r = 0; r < scope.rows.size(); ++r) {
        const tv::import::ImportRow& row = scope.rows[r];
        for (const int i : check.pairsOf(row.upper, row.county, row.district, row.school)) {
            out.written[i] = scope.counts.value(r);
            if (out.written[i] == 0 && !out.leftOut.contains(i))
                out.leftOut.insert(i, QStringLiteral("-- Not Exported: no rows of {form} are stored for this LEA, though its "
                                                     "status row counts some. Enter its rows and {save} the form, then "
                                                     "export it."));
        }
    }
    return out;
}
