#include "ExportCertified.h"

#include "certification/CertificationSupport.h"
#include "core/FormStatus.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportFileName.h"
#include "exchange/ExportSelection.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/ImportChecksShared.h"
#include "exchange/import/LogonRules.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QString isoTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// The column of a table as stored, or empty (case-insensitive).
QString column(const QVector<tv::ColumnInfo>& cols, const QString& name)
{
    for (const tv::ColumnInfo& c : cols)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c.name;
    return {};
}

const QStringList kAlwaysKept{"VELK_FORM_NOTES", "COUNTYMODEL", "QOR_LEAS", "ZAV_VELK_FORMS", "IMPORTCONTACTINFO",
                              "VELKLEANOTES", "EXPORT_FILE_INFO", "LEA_FORMS_STATUS"};

const QHash<QString, QStringList> kCompanions{
    {"INFANTFUNDING", {"INFANTFUNDINGALLOCATION", "INFANTFUNDINGTRANSFER"}},
    {"ATTCSBGCOE", {"ATTCSBGCOEADA"}},
    {"ATTCOE", {"AECOE"}},
    {"SCICS", {"SCICSTRACK"}},
};

// An LEA by its county, district and school codes.
struct LeaKey {
    qint64 county, district, school;
    bool operator==(const LeaKey&) const = default;
};
size_t qHash(const LeaKey& k, size_t seed = 0) { return qHashMulti(seed, k.county, k.district, k.school); }

// A form of an LEA.
struct PairKey {
    int formNo;
    qint64 county, district, school;
    bool operator==(const PairKey&) const = default;
};
size_t qHash(const PairKey& k, size_t seed = 0) { return qHashMulti(seed, k.formNo, k.county, k.district, k.school); }

// What decides whether a form of an LEA is exported. The dates are kept as stored and read only
// for the LEAs asked about.
struct StatusRow {
    QVariant records, errors, checked, modified, corrected;
};

// Why a status row keeps its form home, in the words of the certification log: errors found by
// the check are the one cause the edit-check line names. `failed` is false where there is
// nothing to export.
QString failedCheck(const StatusRow& status, bool& failed)
{
    failed = false;
    if (status.records.isNull())
        return QStringLiteral("-- No Records to Export.");
    const QStringList lacks =
        tv::certification::editCheckShortfalls(status.records, status.errors, status.checked, status.modified);
    if (lacks.contains(QStringLiteral("nothing saved")) || lacks.contains(QStringLiteral("no records")))
        return QStringLiteral("-- No Records to Export.");
    failed = true;
    if (lacks.isEmpty() || lacks.last().endsWith(QLatin1String("edit-check error(s)")))
        return QStringLiteral("-- Export Failed due to Error(s) in Edit Check. Open the form, mend what its edit check "
                              "lists and Check/Save it, then export it.");
    return QStringLiteral("-- Export Failed: ") + lacks.join(QStringLiteral(", "))
           + QStringLiteral(". Open the form and Check/Save it, then export it.");
}

// A log line's parts stand in order; a pair's outcome is one part, told when it is known, and the
// log is joined once at the end.
QString joined(const QStringList& parts)
{
    qsizetype size = 0;
    for (const QString& part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (const QString& part : parts)
        text += part;
    return text;
}

}  // namespace

ExportRun::ExportRun(tv::Connection& working, Context context, QString exportFolder, QString password)
    : m_working(working), m_ctx(std::move(context)), m_exportFolder(std::move(exportFolder)),
      m_password(std::move(password))
{
}

void ExportRun::stage(const QString& name) const
{
    if (faultHook)
        faultHook(name);
}

ExportRun::Result ExportRun::run(const Request& request)
{
    const QDateTime start = clock();
    bool empty = false;
    Result result;
    try {
        result = runOnce(request, start, empty);
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    if (!empty)
        return result;
    ++m_retry;
    if (m_retry <= 1)
        return run(request);
    m_retry = 0;
    result.log = QStringLiteral("Export Date & Time: ") + ExportFileName::logStamp(start) + QStringLiteral("\r\n\r\n")
                 + result.log;
    return result;
}

ExportRun::Result ExportRun::runOnce(const Request& request, const QDateTime& start, bool& empty)
{
    Result result;
    empty = false;
    const int type = request.programExportType;
    const bool countyLevel = type == 2 || type == 4;
    bool corrected = false;
    for (const auto& lea : request.leas)
        if (lea.value(5).toUpper() == QLatin1String("YES")) {
            corrected = true;
            break;
        }
    const QString refusal = QStringLiteral("LEA(s) have corrected programs. Cannot export in this mode");
    if (!request.corrections && corrected && !countyLevel) {
        result.refused = true;
        result.message = refusal;
        return result;
    }
    if (!request.corrections && corrected && countyLevel) {
        static const QHash<QString, int> kCountyForms{{"District Revenue Limit Adjustments", 92},
                                                      {"County Revenue Limit Adjustments", 19},
                                                      {"Taxes", 29},
                                                      {"Special Education Tax Allocation", 89},
                                                      {"Miscellaneous Funds", 30}};
        for (const auto& p : request.programs) {
            if (!kCountyForms.contains(p.displayName))
                break;
            const QVariant found = m_working.scalar(
                QStringLiteral("SELECT 1 FROM LEA_FORMS_STATUS WHERE py_forms_corrected = 'Yes' AND period_id = ? "
                               "AND county_id = ? AND school_id = 0 AND form_no = ? LIMIT 1"),
                {m_ctx.reportPeriod, m_ctx.countyId, kCountyForms.value(p.displayName)});
            if (found.isValid()) {
                result.refused = true;
                result.message = refusal;
                return result;
            }
        }
    }

    ExportFileName::Inputs names;
    names.major = m_ctx.major;
    names.minor = m_ctx.minor;
    names.revision = m_ctx.revision;
    names.selpaExport = request.selpaExport;
    names.reportPeriod = m_ctx.reportPeriod;
    names.corrections = request.corrections && corrected;
    names.countyId = m_ctx.countyId;
    names.logonUserGroup = m_ctx.logonUserGroup;
    names.districtId = m_ctx.districtId;
    names.schoolId = m_ctx.globalSchoolId;
    names.start = start;
    const QString fileName = ExportFileName::build(names);

    // The file is built in a folder only this user can read, which goes when the run ends.
    QTemporaryDir temp;
    if (!temp.isValid())
        throw Failure("No private temporary folder could be made for the export copy");
    const QString plainPath = temp.filePath(QStringLiteral("export.db"));
    stage(QStringLiteral("snapshot"));

    // Each selected form's status rows of the run's year and period, read once per form.
    QHash<int, QHash<LeaKey, StatusRow>> statusOf;
    const auto statusRows = [&](int formNo) -> const QHash<LeaKey, StatusRow>& {
        auto it = statusOf.find(formNo);
        if (it != statusOf.end())
            return *it;
        QHash<LeaKey, StatusRow>& rows = statusOf[formNo];
        tv::Recordset rs = m_working.query(
            QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NUM_RECORD, NUM_ERROR, "
                           "+LAST_EDIT_CHECK_DATE, +LAST_MODIFIED_DATE, PY_FORMS_CORRECTED FROM LEA_FORMS_STATUS "
                           "WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND FORM_NO = ?"),
            {m_ctx.reportPeriod, m_ctx.reportYear, formNo});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.insert({rs.value(0).toLongLong(), rs.value(1).toLongLong(), rs.value(2).toLongLong()},
                        {rs.value(3), rs.value(4), rs.value(5), rs.value(6), rs.value(7)});
        return rows;
    };

    // The status rows' dates as dates, each stored text read once: LEAs certified together mostly
    // share their check and change times.
    QHash<QString, QDateTime> datesRead;
    const auto dateOf = [&datesRead](const QVariant& stored) {
        if (stored.typeId() != QMetaType::QString)
            return tv::statusReading(stored);
        const QString text = stored.toString();
        auto it = datesRead.constFind(text);
        if (it == datesRead.cend()) {
            if (datesRead.size() > 4096)
                datesRead.clear();
            it = datesRead.insert(text, tv::statusReading(stored));
        }
        return it.value();
    };

    QStringList log;
    bool selpaNotice = false;
    int failures = 0;  // groups chosen that do not travel, counted where each is told
    QVector<Pair> pairs;
    QVector<PairLine> pairLines;
    QString previous;
    for (int pi = 0; pi < request.programs.size(); ++pi) {
        const auto& program = request.programs[pi];
        if (pi == 0)
            log << QStringLiteral("Export Group: ") + program.displayName + QStringLiteral("\r\n");
        else if (program.displayName != previous)
            log << QStringLiteral("\r\n\r\nExport Group: ") + program.displayName + QStringLiteral("\r\n");
        previous = program.displayName;
        const int programType = program.programType.toInt();
        const int formNo = program.formNo.toInt();
        for (const auto& lea : request.leas) {
            const QString region = lea.value(7);
            const int leaType = lea.value(6).toInt();
            const qint64 county = lea.value(4).toLongLong();
            const qint64 district = lea.value(0).toLongLong();
            const qint64 school = lea.value(1).toLongLong();
            const bool selpaForm = programType == 5 && region.size() == 4;
            // Out of kind.
            if (program.programType != lea.value(6)
                && !(programType == 5 && region.size() == 4 && lea.value(8) == QString::number(m_ctx.countyId))
                && !(m_ctx.differentSelpaLocation && request.partial)
                && !(programType == 3 && leaType == 2 && QList<int>{27, 28, 94, 95, 96, 212}.contains(formNo))) {
                if (m_ctx.differentSelpaLocation && !request.partial)
                    selpaNotice = true;
                continue;
            }
            if ((programType == 2 || programType == 3 || programType == 4) && county != m_ctx.countyId)
                continue;
            if (m_ctx.logonUserGroup == 3 && (programType == 3 || programType == 4) && district != m_ctx.districtId)
                continue;
            if (request.invalidShared && request.invalidShared(formNo, leaType))
                continue;
            QString line = QStringLiteral("\t\tLEA: ") + lea.value(0);
            if (school <= 0)
                line += QStringLiteral("\t\t");
            else
                line += QLatin1Char('-') + lea.value(1) + QLatin1Char('\t');
            if (formNo == 96) {
                log << line + QStringLiteral("-- Not applicable for Export.\r\n");
                continue;
            }
            if (selpaForm)
                line = QStringLiteral("\t\tLEA: ") + lea.value(0) + QLatin1Char('-') + region + QLatin1Char('\t');
            const QHash<LeaKey, StatusRow>& status = statusRows(formNo);
            const auto found = status.constFind(LeaKey{county, district, school});
            if (progress)
                progress();
            if (found == status.constEnd()) {
                log << line + QStringLiteral("-- No Records to Export.\r\n");
                continue;
            }
            const QVariant records = found->records, errors = found->errors;
            bool certified = !records.isNull() && !errors.isNull() && records.toInt() > 0 && errors.toInt() == 0;
            if (certified) {
                const QDateTime checked = dateOf(found->checked), modified = dateOf(found->modified);
                certified = modified.isValid() && tv::checkCoversChange(checked, modified);
            }
            if (!certified) {
                bool failed = false;
                log << line + failedCheck(*found, failed) + QStringLiteral("\r\n");
                failures += failed ? 1 : 0;
                continue;
            }
            if (request.corrections && found->corrected.toString() == QLatin1String("No")) {
                log << line + QStringLiteral("-- No Corrections Reported.\r\n");
                continue;
            }
            pairs.append({formNo, district, school, county});
            log << line;
            pairLines.append({int(log.size()), program.displayName, records.toString()});
            log << QString() << QStringLiteral("\r\n");
        }
    }
    if (progress)
        progress();
    // The log as it stands, with the run's ending: completed only when every chosen group travels.
    const auto finished = [&](const QString& head) {
        QString ending = failures == 0
                             ? QStringLiteral("Export Operation Completed.")
                             : QStringLiteral("Export Operation Not Completed: %1 group(s) not exported.").arg(failures);
        if (m_notesLeftOut > 0)
            ending = (failures == 0 ? QStringLiteral("Export Operation Not Completed: ")
                                    : ending.chopped(1) + QStringLiteral("; "))
                     + QStringLiteral("%1 LEA note(s) not exported.").arg(m_notesLeftOut);
        return head + joined(log) + QStringLiteral("\r\n\r\n") + ending;
    };

    if (pairs.isEmpty()) {
        empty = true;
        result.log = finished({});
        result.selpaNotice = selpaNotice;
        return result;
    }

    // The temporary tables and the attached file live on the working connection until the run
    // ends, whichever way it ends.
    struct Cleanup {
        tv::Connection& c;
        bool attached = false;
        ~Cleanup()
        {
            try {
                if (attached)
                    c.execute(QStringLiteral("DETACH DATABASE tv_export"));
                for (const char* t : {"tv_pairs", "tv_groups", "tv_info", "tv_import_rows", "tv_import_made"})
                    c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(t));
            } catch (...) {
                // A destructor must not throw; the temporary tables go with the connection.
            }
        }
    } cleanup{m_working};
    // A group the import would refuse would make it refuse the whole file: it is left out, with
    // its cause and a word of how to mend it, and the file made again without it.
    m_leftOutNotes.clear();
    m_notesLeftOut = 0;
    QVector<int> written;  // each pair's rows in the file, as its status row counts them
    for (;;) {
        for (const char* t : {"tv_pairs", "tv_groups", "tv_info"})
            m_working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(t));
        m_working.execute(QStringLiteral("ATTACH DATABASE ? AS tv_export"), {plainPath});
        cleanup.attached = true;
        buildFile(pairs, start);
        m_working.execute(QStringLiteral("DETACH DATABASE tv_export"));
        cleanup.attached = false;
        const Built built = checkedPairs(pairs, plainPath, names.corrections);
        for (const auto& [lea, why] : built.notes) {
            log << QStringLiteral("\r\n\t\tLEA: ") + lea + QStringLiteral("\t\t-- Note Not Exported: ") + why;
            ++m_notesLeftOut;
        }
        written = built.written;
        if (built.leftOut.isEmpty() && built.notes.isEmpty()) {
            m_working.execute(QStringLiteral("ATTACH DATABASE ? AS tv_export"), {plainPath});
            cleanup.attached = true;
            finishFile();
            m_working.execute(QStringLiteral("DETACH DATABASE tv_export"));
            cleanup.attached = false;
            break;
        }
        if (!QFile::remove(plainPath))
            throw Failure("The export copy could not be made again");
        // Last first, so the indexes of those still to come hold.
        const QList<int> leftOut = built.leftOut.keys();
        for (auto it = leftOut.crbegin(); it != leftOut.crend(); ++it) {
            log[pairLines[*it].part] =
                QString(built.leftOut.value(*it)).replace(QLatin1String("{form}"), pairLines[*it].form);
            ++failures;
            pairs.remove(*it);
            pairLines.remove(*it);
        }
        if (pairs.isEmpty()) {
            empty = true;
            result.log = finished({});
            result.selpaNotice = selpaNotice;
            return result;
        }
    }
    // Each pair's count is of the rows written.
    for (int i = 0; i < pairs.size(); ++i)
        log[pairLines[i].part] = QStringLiteral("-- Number of Records Exported = ")
                                 + (written[i] >= 0 ? QString::number(written[i]) : pairLines[i].records);

    QDir().mkpath(m_exportFolder);
    const QString finalPath = QDir(m_exportFolder).filePath(fileName);
    const QString partPath = QDir(m_exportFolder).filePath(QStringLiteral(".") + fileName + QStringLiteral(".part"));
    bool renamed = false;
    try {
        stage(QStringLiteral("seal"));
        ExchangeFile::seal(plainPath, partPath, m_password, kdfLimits);
        stage(QStringLiteral("rename"));
        if (QFile::exists(finalPath) && !QFile::remove(finalPath))
            throw Failure("An older exchange file of the same name could not be replaced");
        if (!QFile::rename(partPath, finalPath))
            throw Failure("The exchange file could not be given its name");
        renamed = true;
        writeWorking(start);
    } catch (const std::exception& e) {
        QFile::remove(partPath);
        if (renamed)
            QFile::remove(finalPath);
        throw Failure(e.what());
    }

    result.exported = true;
    result.selpaNotice = selpaNotice;
    result.fileName = fileName;
    result.log = finished(QStringLiteral("Export Date & Time: ") + ExportFileName::logStamp(start)
                          + QStringLiteral("\r\n\r\nCertified Data FileName: ") + finalPath + QStringLiteral("\r\n\r\n"));
    return result;
}

namespace {

// How a group left out is mended, by the table whose row the import would refuse and why, in the
// mode of the export (a corrections export carries corrections only, any other none) and its period.
QString mending(const QString& upper, const QString& why, bool corrections, int period)
{
    if (why.contains(QLatin1String("PY_REASON_CODE")) && !corrections)
        return QStringLiteral("Open the form and Check/Save it (a form that was never corrected keeps no reason code), "
                              "then export it.");
    if (why.contains(QLatin1String("PY_REASON_CODE")))
        return QStringLiteral("Choose its reason again in the Correction Reason window: in corrections mode (Period > "
                              "Corrected > %1), click the form's Corrected column in the forms grid, choose a Correction "
                              "Reason and Save, then export it.")
            .arg(period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-2"));
    if (why.contains(QLatin1String("correction mark")))
        return QStringLiteral("Export it in the mode of its correction mark.");
    // EXPORT_FILE_INFO names an LEA of the LEA list only: a status row without one is of none.
    if (why.contains(QLatin1String("open LEA")) || why.contains(QLatin1String("the file does not export")))
        return QStringLiteral("The LEA must be an open LEA of the report year in the LEA list: bring the list up to date "
                              "(Get Latest at the logon), then export it.");
    if (upper == QLatin1String("VELK_FORM_NOTES"))
        return QStringLiteral("Open the form's note and save it again, then export it.");
    if (why.contains(QLatin1String("the row's key is")) || why.contains(QLatin1String("do not match the certificate")))
        return QStringLiteral("A value of it was changed outside the program: open the form, look at the row named "
                              "(a greyed box included) and Check/Save it, then export it.");
    return QStringLiteral("Open the form, mend the value named and Check/Save it, then export it.");
}

}  // namespace

ExportRun::Built ExportRun::checkedPairs(const QVector<Pair>& pairs, const QString& plainPath, bool corrections)
{
    tv::Connection& c = m_working;
    Built out;
    out.written.fill(-1, pairs.size());
    // The import takes the file, as it will at the receiver, with every fault told by its row.
    struct Fault {
        QString table;
        qint64 rowid;
        QString why;
    };
    QVector<Fault> faults;
    tv::import::RunContext ctx;
    ctx.logonUserGroup = m_ctx.logonUserGroup;
    ctx.selpaAu = m_ctx.selpaAu;
    ctx.countyId = m_ctx.countyId;
    ctx.districtId = m_ctx.districtId;
    ctx.schoolId = m_ctx.schoolId;
    ctx.reportYear = m_ctx.reportYear;
    ctx.reportPeriod = m_ctx.reportPeriod;
    ctx.corrections = corrections;
    // Who may take the file is the receiver's to say: no logon's cases are read here.
    const tv::import::RunContext nobody;
    tv::import::LogonRules rules(c, nobody);
    tv::Connection file(plainPath);
    file.open();
    c.execute(QStringLiteral("ATTACH DATABASE ? AS tv_file"), {plainPath});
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
    } detach{c};
    tv::import::CheckScope scope{c, file, ctx, rules, tv::import::catalogueForms(c), {}, {}, {}};
    scope.tell = [&](const QString& table, qint64 rowid, const QString& why) { faults.append({table, rowid, why}); };
    try {
        tv::import::runChecks(scope);
    } catch (const tv::import::Refusal& r) {
        // A fault of no row of a group: the program never writes a file its own import refuses.
        throw Failure(("The export file would be refused by the import: " + r.text()).toStdString());
    }

    // Pairs by form and LEA, and the forms of each group.
    QMultiHash<QString, int> formsOf;
    tv::Recordset forms = c.query(QStringLiteral("SELECT grp, form_no FROM temp.tv_groups"));
    for (forms.moveFirst(); !forms.eof(); forms.moveNext())
        formsOf.insert(forms.value(0).toString(), forms.value(1).toInt());
    QMultiHash<PairKey, int> pairOf;
    for (int i = 0; i < pairs.size(); ++i)
        pairOf.insert(PairKey{pairs[i].formNo, pairs[i].county, pairs[i].district, pairs[i].school}, i);
    const auto pairsOf = [&](const QString& group, qint64 county, qint64 district, qint64 school) {
        QList<int> found;
        for (const int formNo : formsOf.values(group))
            found += pairOf.values(PairKey{formNo, county, district, school});
        return found;
    };

    for (const Fault& f : faults) {
        const QString upper = f.table.toUpper();
        const QString t = QStringLiteral("tv_file.") + tv::quoteIdentifier(f.table);
        if (upper == QLatin1String("VELKLEANOTES")) {
            tv::Recordset note =
                c.query(QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM %1 WHERE rowid = ?").arg(t), {f.rowid});
            note.moveFirst();
            QString lea = note.value(0).toString();
            if (note.value(1).toLongLong() > 0)
                lea += QLatin1Char('-') + note.value(1).toString();
            // The file's rows keep their rowids of the working table.
            if (!m_leftOutNotes.contains(f.rowid)) {
                m_leftOutNotes << f.rowid;
                out.notes.append({lea, f.why + QStringLiteral(". ")
                                           + (f.why.contains(QLatin1String("which the program does not make"))
                                                  ? QStringLiteral("No screen or report reads a note of that kind: the "
                                                                   "certification answers are kept under the kind's word.")
                                                  : mending(upper, f.why, corrections, m_ctx.reportPeriod))});
            }
            continue;
        }
        QList<int> found;
        if (upper == QLatin1String("LEA_FORMS_STATUS") || upper == QLatin1String("EXPORT_FILE_INFO")
            || upper == QLatin1String("VELK_FORM_NOTES")) {
            const QString which = upper == QLatin1String("LEA_FORMS_STATUS")   ? QStringLiteral("FORM_NO")
                                  : upper == QLatin1String("EXPORT_FILE_INFO") ? QStringLiteral("upper(FORM_GROUP_NAME)")
                                                                               : QStringLiteral("upper(FOrm_Name)");
            tv::Recordset row = c.query(
                QStringLiteral("SELECT %1, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM %2 WHERE rowid = ?").arg(which, t),
                {f.rowid});
            row.moveFirst();
            if (!row.eof()) {
                const qint64 county = row.value(1).toLongLong(), district = row.value(2).toLongLong();
                const qint64 school = row.value(3).toLongLong();
                if (upper == QLatin1String("LEA_FORMS_STATUS"))
                    found = pairOf.values(PairKey{row.value(0).toInt(), county, district, school});
                else
                    found = pairsOf(row.value(0).toString(), county, district, school);
            }
        } else if (!tv::import::fixedTables().contains(upper)) {
            // A form's row goes with every pair whose certificate covers it, as the file was cut.
            const QString form = tv::import::checks::formOf(upper);
            tv::Recordset row = c.query(
                QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM %1 WHERE rowid = ?").arg(t), {f.rowid});
            row.moveFirst();
            const bool gate = form == QLatin1String("GATE");
            const QList<int> formNos = formsOf.values(form);
            for (int i = 0; i < pairs.size() && !row.eof(); ++i) {
                const Pair& p = pairs[i];
                if (!formNos.contains(p.formNo) || p.county != row.value(0).toLongLong())
                    continue;
                const qint64 district = row.value(1).toLongLong(), school = row.value(2).toLongLong();
                const bool ofDistrict =
                    p.district == district
                    || (gate && m_ctx.logonUserGroup == 2 && p.district == m_ctx.districtId && school != 0);
                if (ofDistrict && (gate || tv::import::districtLevel(form) || p.school == school))
                    found << i;
            }
        }
        if (found.isEmpty())
            throw Failure(("The export file would be refused by the import: " + f.why).toStdString());
        const QString line = QStringLiteral("-- Not Exported: the import would refuse {form} of this LEA (") + f.why
                             + QStringLiteral("). ") + mending(upper, f.why, corrections, m_ctx.reportPeriod);
        for (const int i : found)
            if (!out.leftOut.contains(i))
                out.leftOut.insert(i, line);
    }

    // The rows written of each pair, as the certificates' check counted them; a group with none
    // would be taken by no import.
    for (int r = 0; r < scope.rows.size(); ++r) {
        const tv::import::ImportRow& row = scope.rows[r];
        for (const int i : pairsOf(row.upper, row.county, row.district, row.school)) {
            out.written[i] = scope.counts.value(r);
            if (out.written[i] == 0 && !out.leftOut.contains(i))
                out.leftOut.insert(i, QStringLiteral("-- Not Exported: no rows of {form} are stored for this LEA, though its "
                                                     "status row counts some. Enter its rows and Check/Save the form, then "
                                                     "export it."));
        }
    }
    return out;
}

void ExportRun::buildFile(const QVector<Pair>& pairs, const QDateTime& start)
{
    tv::Connection& c = m_working;
    // The file is written once, from nothing, so no free page ever held a row that does not
    // travel; the few rows changed in it afterwards are overwritten where they lay.
    const QVariant pageSize = c.scalar(QStringLiteral("PRAGMA main.page_size"));
    c.execute(QStringLiteral("PRAGMA tv_export.page_size = ") + QString::number(pageSize.toInt()));
    c.query(QStringLiteral("PRAGMA tv_export.journal_mode = OFF"));
    c.execute(QStringLiteral("PRAGMA tv_export.synchronous = OFF"));
    c.query(QStringLiteral("PRAGMA tv_export.secure_delete = ON"));

    // One transaction for the temporary tables as for the file: nothing is written twice.
    tv::Transaction tx(c);
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_pairs (form_no INTEGER, county INTEGER, district INTEGER, "
                             "school INTEGER)"));
    {
        tv::PreparedStatement insert(c, QStringLiteral("INSERT INTO temp.tv_pairs VALUES (?, ?, ?, ?)"));
        for (const Pair& p : pairs) {
            insert.bind(1, p.formNo);
            insert.bind(2, p.county);
            insert.bind(3, p.district);
            insert.bind(4, p.school);
            insert.execute();
        }
    }
    // Each exported form group with its form numbers, from the catalogue.
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_groups AS SELECT DISTINCT upper(z.FORM_NAME) AS grp, z.FORM_NO AS "
                             "form_no FROM main.ZAV_VELK_FORMS z WHERE z.FORM_NO IN (SELECT form_no FROM temp.tv_pairs)"));
    // The rows are matched with pairs by LEA: indexed, not scanned. Every match names the LEA's
    // county and district, so one index serves them all.
    c.execute(QStringLiteral("CREATE INDEX temp.tv_pairs_lea ON tv_pairs (county, district, school, form_no)"));
    c.execute(QStringLiteral("CREATE INDEX temp.tv_groups_grp ON tv_groups (grp, form_no)"));
    QStringList exported;
    tv::Recordset groups = c.query(QStringLiteral("SELECT DISTINCT grp FROM temp.tv_groups"));
    for (groups.moveFirst(); !groups.eof(); groups.moveNext())
        exported << groups.value(0).toString();

    // Tables of the file: the fixed ones, the exported forms' and their companions'.
    QHash<QString, QString> tableGroup;  // upper-case table -> its form group
    for (const QString& g : exported) {
        tableGroup.insert(g, g);
        for (const QString& companion : kCompanions.value(g))
            tableGroup.insert(companion, g);
    }

    // What each table of the file keeps: every row of the working table that none of its cuts
    // names. A cut whose condition is unknown (null) for a row keeps the row.
    struct Cut {
        QString condition;  // refers to the working table by its quoted name
        QVariantList params;
    };
    QHash<QString, QVector<Cut>> cuts;  // upper-case table -> its cuts
    const auto cut = [&](const QString& table, const QString& condition, const QVariantList& params = {}) {
        cuts[table.toUpper()].append({condition, params});
    };
    const QString everything = QStringLiteral("1");

    // Exactly the status rows of the exported pairs.
    cut(QStringLiteral("LEA_FORMS_STATUS"),
        QStringLiteral("CERTIFICATE_NUMBER IS NULL OR NUM_RECORD IS NULL OR FISCAL_YEAR <> ? OR PERIOD_ID <> ? OR NOT "
                       "EXISTS (SELECT 1 FROM temp.tv_pairs p WHERE p.form_no = LEA_FORMS_STATUS.FORM_NO AND p.county = "
                       "LEA_FORMS_STATUS.COUNTY_ID AND p.district = LEA_FORMS_STATUS.SCHOOL_DISTRICT_ID AND p.school = "
                       "LEA_FORMS_STATUS.SCHOOL_ID)"),
        {m_ctx.reportYear, m_ctx.reportPeriod});

    const QString countyModel = c.canonicalTable(QStringLiteral("CountyModel"));
    if (!countyModel.isEmpty()) {
        if (m_ctx.logonUserGroup == 2)
            cut(countyModel, QStringLiteral("NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ?)"),
                {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId});
        else if (m_ctx.logonUserGroup != 7)
            cut(countyModel, everything);
    }
    // Written below from the status rows that travel.
    cut(QStringLiteral("EXPORT_FILE_INFO"), everything);

    // Form tables and companions keep only the rows of their group's exported pairs; a table
    // without the LEA key columns cannot be cut safely, so it travels empty.
    for (auto it = tableGroup.cbegin(); it != tableGroup.cend(); ++it) {
        const QString table = c.canonicalTable(it.key());
        if (table.isEmpty())
            continue;
        const QVector<tv::ColumnInfo> cols = c.columns(table);
        const QString cCounty = column(cols, "COUNTY_ID"), cDistrict = column(cols, "SCHOOL_DISTRICT_ID");
        const QString cSchool = column(cols, "SCHOOL_ID"), cYear = column(cols, "FISCAL_YEAR");
        const QString cPeriod = column(cols, "PERIOD_ID");
        const QString t = tv::quoteIdentifier(table);
        if (cCounty.isEmpty() || cDistrict.isEmpty()) {
            cut(table, everything);
            continue;
        }
        QString match = QStringLiteral("p.county = %1.%2 AND p.district = %1.%3")
                            .arg(t, tv::quoteIdentifier(cCounty), tv::quoteIdentifier(cDistrict));
        QVariantList params{it.value()};
        // A GATE certificate covers every school of its district, and the county office's also
        // every charter school of its county: the rows it covers travel with it, from any list.
        if (it.value() == QLatin1String("GATE") && !cSchool.isEmpty()) {
            match = QStringLiteral("p.county = %1.%2 AND (p.district = %1.%3 OR (? AND p.district = ? AND %1.%4 <> 0))")
                        .arg(t, tv::quoteIdentifier(cCounty), tv::quoteIdentifier(cDistrict), tv::quoteIdentifier(cSchool));
            params << (m_ctx.logonUserGroup == 2 ? 1 : 0) << m_ctx.districtId;
        } else if (!cSchool.isEmpty() && !tv::import::districtLevel(it.value())) {
            match += QStringLiteral(" AND p.school = %1.%2").arg(t, tv::quoteIdentifier(cSchool));
        }
        QString condition = QStringLiteral("NOT EXISTS (SELECT 1 FROM temp.tv_pairs p JOIN temp.tv_groups g ON "
                                           "g.form_no = p.form_no WHERE g.grp = ? AND %1)")
                                .arg(match);
        if (!cYear.isEmpty()) {
            condition += QStringLiteral(" OR %1 <> ?").arg(tv::quoteIdentifier(cYear));
            params << m_ctx.reportYear;
        }
        if (!cPeriod.isEmpty()) {
            condition += QStringLiteral(" OR %1 <> ?").arg(tv::quoteIdentifier(cPeriod));
            params << m_ctx.reportPeriod;
        }
        cut(table, condition, params);
    }

    // Form notes of the exported pairs only.
    cut(QStringLiteral("VELK_FORM_NOTES"),
        QStringLiteral("Fiscal_Year <> ? OR Period_ID <> ? OR NOT EXISTS (SELECT 1 FROM temp.tv_pairs p JOIN "
                       "temp.tv_groups g ON g.form_no = p.form_no WHERE g.grp = upper(VELK_FORM_NOTES.FOrm_Name) AND "
                       "p.county = VELK_FORM_NOTES.County_ID AND p.district = VELK_FORM_NOTES.School_District_ID AND "
                       "p.school = VELK_FORM_NOTES.SCHOOL_ID)"),
        {m_ctx.reportYear, m_ctx.reportPeriod});

    // Answers and contacts: the report year and period, of exported LEAs or the exporter itself.
    const qint64 ownSchool = (m_ctx.logonUserGroup == 4 || m_ctx.logonUserGroup == 5) ? m_ctx.schoolId : 0;
    const QString keep = QStringLiteral(
        "NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND (EXISTS (SELECT 1 FROM temp.tv_pairs p WHERE p.county = "
        "%1.COUNTY_ID AND p.district = %1.SCHOOL_DISTRICT_ID AND p.school = %1.SCHOOL_ID) OR (COUNTY_ID = ? AND "
        "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?)))");
    if (m_ctx.logonUserGroup == 7)
        cut(QStringLiteral("VelkLeaNotes"),
            QStringLiteral("NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                           "TYPE = 'TAX')"),
            {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId});
    else
        cut(QStringLiteral("VelkLeaNotes"), keep.arg("VelkLeaNotes"),
            {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId, ownSchool});
    // A note its import would refuse stays home.
    if (!m_leftOutNotes.isEmpty()) {
        QStringList marks;
        QVariantList ids;
        for (const qint64 id : m_leftOutNotes) {
            marks << QStringLiteral("?");
            ids << id;
        }
        cut(QStringLiteral("VelkLeaNotes"),
            QStringLiteral("VelkLeaNotes.rowid IN (%1)").arg(marks.join(QStringLiteral(", "))), ids);
    }
    if (m_ctx.logonUserGroup == 7)
        cut(QStringLiteral("ImportContactInfo"), everything);
    else
        cut(QStringLiteral("ImportContactInfo"), keep.arg("ImportContactInfo"),
            {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId, ownSchool});

    // The tables in the working database's order, created from their own definitions.
    tv::Recordset objects = c.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' AND "
                                                   "name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    const QString createTable = QStringLiteral("CREATE TABLE ");
    for (objects.moveFirst(); !objects.eof(); objects.moveNext()) {
        const QString name = objects.value(0).toString();
        const QString upper = name.toUpper();
        if (upper == QLatin1String("ZAV_VELK_FORMS") || upper == QLatin1String("QOR_LEAS")
            || (!ExportSelection::bInArray(kAlwaysKept, name) && !tableGroup.contains(upper)))
            continue;
        const QString definition = objects.value(1).toString();
        if (!definition.startsWith(createTable))
            throw Failure(("The definition of table " + name + " could not be read").toStdString());
        c.execute(createTable + QStringLiteral("tv_export.") + definition.mid(createTable.size()));
        const QVector<Cut> tableCuts = cuts.value(upper);
        if (std::any_of(tableCuts.begin(), tableCuts.end(), [&](const Cut& k) { return k.condition == everything; }))
            continue;
        // Row ids as in the working table, so the file's rows are in the order they were there.
        QStringList columns{QStringLiteral("rowid")};
        for (const tv::ColumnInfo& col : c.columns(name))
            columns << tv::quoteIdentifier(col.name);
        const QString t = tv::quoteIdentifier(name), list = columns.join(QStringLiteral(", "));
        QString sql = QStringLiteral("INSERT INTO tv_export.%1 (%2) SELECT %2 FROM main.%1").arg(t, list);
        QVariantList params;
        for (int i = 0; i < tableCuts.size(); ++i) {
            sql += (i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + tableCuts[i].condition
                   + QStringLiteral(") IS NOT TRUE");
            params += tableCuts[i].params;
        }
        c.execute(sql, params);
    }

    // EXPORT_FILE_INFO: one row per status row that travels whose form and LEA are known here.
    const QString phone = ExportFileName::phone(m_ctx.userPhone);
    const QString fax = ExportFileName::fax(m_ctx.userFax);
    const QString email = m_ctx.userEmail.trimmed().isEmpty() ? QString() : m_ctx.userEmail;
    const QString certified = isoTime(start);
    c.execute(QStringLiteral(
                  "INSERT INTO tv_export.EXPORT_FILE_INFO SELECT z.FORM_NAME, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, "
                  "s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, q.SCHOOL_NAME, q.SCHOOL_DISTRICT_NAME, "
                  "coalesce(s.CERTIFICATE_NUMBER, 0), ?, ?, ?, ?, ?, ? FROM tv_export.LEA_FORMS_STATUS s JOIN "
                  "main.ZAV_VELK_FORMS z ON z.FORM_NO = s.FORM_NO JOIN main.qor_leas q ON q.FISCAL_YEAR = "
                  "s.FISCAL_YEAR AND q.COUNTY_ID = s.COUNTY_ID AND q.SCHOOL_DISTRICT_ID = s.SCHOOL_DISTRICT_ID AND "
                  "q.SCHOOL_ID = s.SCHOOL_ID GROUP BY z.FORM_NAME, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, "
                  "s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID"),
              {certified, m_ctx.username, phone, fax, email, QString()});
    if (m_ctx.logonUserGroup != 7) {
        // The exporter's own contact row, with this run's contact values.
        c.execute(QStringLiteral("INSERT OR IGNORE INTO tv_export.ImportContactInfo (county_id, school_district_id, "
                                 "school_id, FISCAL_YEAR, PERIOD_ID, SCHOOL_DISTRICT_NAME, SCHOOL_NAME) VALUES "
                                 "(?,?,?,?,?,?,?)"),
                  {m_ctx.countyId, m_ctx.districtId, ownSchool, m_ctx.reportYear, m_ctx.reportPeriod,
                   m_ctx.districtName, m_ctx.schoolName});
        if (c.scalar(QStringLiteral("SELECT 1 FROM tv_export.EXPORT_FILE_INFO LIMIT 1")).isValid())
            c.execute(QStringLiteral("UPDATE tv_export.ImportContactInfo SET CERTIFIED_DATE = ?, CONTACT = ?, PHONE = "
                                     "?, FAX = ?, EMAIL = ? WHERE county_id = ? AND school_district_id = ? AND "
                                     "school_id = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?"),
                      {certified, m_ctx.username, phone, fax, email, m_ctx.countyId, m_ctx.districtId, ownSchool,
                       m_ctx.reportYear, m_ctx.reportPeriod});
    }
    tx.commit();
}

void ExportRun::finishFile()
{
    tv::Connection& c = m_working;
    tv::Transaction tx(c);
    // The working database records the rows as written here, before any LEA is re-keyed below.
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_info AS SELECT * FROM tv_export.EXPORT_FILE_INFO ORDER BY rowid"));

    // Every charter school whose basic aid supplement the district fills in travels under the
    // county office's code, so the county office imports it as its own (its import gives them the
    // district's code again before it checks them, as the file was checked here).
    if (m_ctx.logonUserGroup == 3 && !m_ctx.selpaAu
        && tv::import::schemaHolds(c, QStringLiteral("tv_export"), QStringLiteral("CS_BA"))) {
        const QString csBa = tv::quoteIdentifier(c.canonicalTable(QStringLiteral("CS_BA")));
        const QVariant office = c.scalar(
            QStringLiteral("SELECT school_district_id FROM main.qor_leas WHERE county_id = ? AND lea_type = 2 "
                           "ORDER BY fiscal_year DESC, school_district_id LIMIT 1"),
            {m_ctx.countyId});
        tv::Recordset charters = c.query(
            QStringLiteral("SELECT DISTINCT school_id FROM main.qor_leas WHERE county_id = ? AND school_district_id = "
                           "? AND lea_type = 4 AND cs_ba_charter_fill_by_dist = -1"),
            {m_ctx.countyId, m_ctx.districtId});
        for (charters.moveFirst(); office.isValid() && !charters.eof(); charters.moveNext()) {
            const QVariant school = charters.value(0);
            const QVariantList where{m_ctx.countyId, m_ctx.districtId, school};
            const int moved = c.execute(QStringLiteral("UPDATE tv_export.LEA_FORMS_STATUS SET SCHOOL_DISTRICT_ID = ? "
                                                       "WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = "
                                                       "? AND FORM_NO = 50"),
                                        QVariantList{office} + where);
            if (moved < 1)
                continue;
            c.execute(QStringLiteral("UPDATE tv_export.%1 SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? AND "
                                     "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                          .arg(csBa),
                      QVariantList{office} + where);
            c.execute(QStringLiteral("UPDATE tv_export.EXPORT_FILE_INFO SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? "
                                     "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_GROUP_NAME = 'CS_BA'"),
                      QVariantList{office} + where);
        }
    }
    stage(QStringLiteral("cut"));
    tx.commit();
    // Only a change above can have left a free page; compact it away then.
    if (c.scalar(QStringLiteral("PRAGMA tv_export.freelist_count")).toInt() > 0)
        c.execute(QStringLiteral("VACUUM tv_export"));
}

void ExportRun::writeWorking(const QDateTime& start)
{
    tv::Transaction tx(m_working);
    // No earlier than the check it carries, whatever clock wrote that: the export came after it.
    m_working.execute(QStringLiteral("UPDATE main.LEA_FORMS_STATUS SET LAST_EXPORT_DATE = CASE WHEN "
                                     "LAST_EDIT_CHECK_DATE > ?1 THEN LAST_EDIT_CHECK_DATE ELSE ?1 END WHERE FISCAL_YEAR = ?2 AND "
                                     "PERIOD_ID = ?3 AND EXISTS (SELECT 1 FROM temp.tv_pairs p WHERE p.form_no = "
                                     "LEA_FORMS_STATUS.FORM_NO AND p.county = LEA_FORMS_STATUS.COUNTY_ID AND "
                                     "p.district = LEA_FORMS_STATUS.SCHOOL_DISTRICT_ID AND p.school = "
                                     "LEA_FORMS_STATUS.SCHOOL_ID)"),
                      {isoTime(start), m_ctx.reportYear, m_ctx.reportPeriod});
    // A row of the same form group and LEA is replaced.
    m_working.execute(
        QStringLiteral("INSERT OR REPLACE INTO main.EXPORT_FILE_INFO SELECT * FROM temp.tv_info ORDER BY rowid"));
    stage(QStringLiteral("commit"));
    tx.commit();
}
