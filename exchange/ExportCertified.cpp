#include "ExportCertified.h"

#include "certification/CertificationSupport.h"
#include "core/DamagedWhileRunning.h"
#include "core/FormKinds.h"
#include "core/FormStatus.h"
#include "core/FormSteps.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportFileName.h"
#include "exchange/ExportSelection.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// An LEA by its county, district and school codes.
struct LeaKey {
    qint64 county, district, school;
    bool operator==(const LeaKey&) const = default;
};
size_t qHash(const LeaKey& k, size_t seed = 0) { return qHashMulti(seed, k.county, k.district, k.school); }

// What decides whether a form of an LEA is exported. The dates are kept as stored and read only
// for the LEAs asked about.
struct StatusRow {
    QVariant records, errors, checked, modified, corrected;
};

// Each form's status rows of the run's year and period, read once per form, and their dates as
// dates, each stored text read once: LEAs certified together mostly share their check and change
// times.
class StatusRows {
public:
    StatusRows(tv::Connection& c, int year, int period) : m_c(c), m_year(year), m_period(period) {}

    const StatusRow* find(int formNo, const LeaKey& lea)
    {
        auto form = m_rows.find(formNo);
        if (form == m_rows.end())
            form = m_rows.insert(formNo, read(formNo));
        const auto found = form->constFind(lea);
        return found == form->constEnd() ? nullptr : &found.value();
    }

    QDateTime date(const QVariant& stored)
    {
        if (stored.typeId() != QMetaType::QString)
            return tv::statusReading(stored);
        const QString text = stored.toString();
        auto it = m_dates.constFind(text);
        if (it == m_dates.cend()) {
            if (m_dates.size() > 4096)
                m_dates.clear();
            it = m_dates.insert(text, tv::statusReading(stored));
        }
        return it.value();
    }

private:
    QHash<LeaKey, StatusRow> read(int formNo)
    {
        QHash<LeaKey, StatusRow> rows;
        tv::Recordset rs = m_c.query(
            QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NUM_RECORD, NUM_ERROR, "
                           "+LAST_EDIT_CHECK_DATE, +LAST_MODIFIED_DATE, PY_FORMS_CORRECTED FROM LEA_FORMS_STATUS "
                           "WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND FORM_NO = ?"),
            {m_period, m_year, formNo});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.insert({rs.value(0).toLongLong(), rs.value(1).toLongLong(), rs.value(2).toLongLong()},
                        {rs.value(3), rs.value(4), rs.value(5), rs.value(6), rs.value(7)});
        return rows;
    }

    tv::Connection& m_c;
    int m_year, m_period;
    QHash<int, QHash<LeaKey, StatusRow>> m_rows;
    QHash<QString, QDateTime> m_dates;
};

// Why a status row keeps its form home, in the words of the certification log: errors found by
// the check are the one cause the edit-check line names. `failed` is false where there is
// nothing to export. The step is the one the form's screen offers.
QString failedCheck(const StatusRow& status, const QString& form, bool& failed)
{
    using tv::certification::EditCheckLack;
    failed = false;
    if (status.records.isNull())
        return QStringLiteral("-- No Records to Export.");
    const QVector<tv::certification::EditCheckShortfall> lacks =
        tv::certification::editCheckLacks(status.records, status.errors, status.checked, status.modified);
    QStringList words;
    for (const auto& lack : lacks) {
        if (lack.kind == EditCheckLack::NothingSaved || lack.kind == EditCheckLack::NoRecords)
            return QStringLiteral("-- No Records to Export.");
        words << lack.words;
    }
    failed = true;
    if (lacks.isEmpty() || lacks.last().kind == EditCheckLack::Errors)
        return QStringLiteral("-- Export Failed due to Error(s) in Edit Check. Open the form, mend what its edit check "
                              "lists and %1 it, then export it.")
            .arg(tv::checkingSave(form));
    return QStringLiteral("-- Export Failed: %1. Open the form and %2 it, then export it.")
        .arg(words.join(QStringLiteral(", ")), tv::checkingSave(form));
}

// Why a chosen form of an LEA stays home, in the log's words; empty when it travels. `failed` is
// true where a group chosen does not travel.
QString heldHome(const StatusRow* row, const QString& form, bool corrections, StatusRows& status, bool& failed)
{
    failed = false;
    if (!row)
        return QStringLiteral("-- No Records to Export.");
    // Corrections mode sends corrections alone: a form that is none stays home whatever its check
    // says, and asks no step.
    if (corrections && !row->records.isNull() && !tv::isCorrection(row->corrected))
        return QStringLiteral("-- No Corrections Reported.");
    bool certified = !row->records.isNull() && !row->errors.isNull() && row->records.toInt() > 0
                     && row->errors.toInt() == 0;
    if (certified) {
        const QDateTime modified = status.date(row->modified);
        certified = modified.isValid() && tv::checkCoversChange(status.date(row->checked), modified);
    }
    if (!certified)
        return failedCheck(*row, form, failed);
    if (corrections && !tv::isCorrection(row->corrected))
        return QStringLiteral("-- No Corrections Reported.");
    return {};
}

// The head of an LEA's line: its code, and its SELPA region for a SELPA's form.
QString leaLine(const ExportSelection::LeaRow& lea, qint64 school, bool selpaForm)
{
    QString line = QStringLiteral("\t\tLEA: ");
    line.reserve(32);
    line += lea.value(0);
    if (!selpaForm && school <= 0)
        return line += QLatin1String("\t\t");
    line += QLatin1Char('-');
    line += lea.value(selpaForm ? 7 : 1);
    return line += QLatin1Char('\t');
}

// What the file's name is made of.
ExportFileName::Inputs fileNameOf(const ExportRun::Context& ctx, bool selpaExport, bool corrections,
                                  const QDateTime& start)
{
    ExportFileName::Inputs names;
    names.major = ctx.major;
    names.minor = ctx.minor;
    names.revision = ctx.revision;
    names.selpaExport = selpaExport;
    names.reportPeriod = ctx.reportPeriod;
    names.corrections = corrections;
    names.countyId = ctx.countyId;
    names.logonUserGroup = ctx.logonUserGroup;
    names.districtId = ctx.districtId;
    names.schoolId = ctx.globalSchoolId;
    names.start = start;
    return names;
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

// The temporary tables and the attached file live on the working connection until the run
// ends, whichever way it ends.
struct ExportRun::RunTables {
    tv::Connection& c;
    bool attached = false;
    void attach(const QString& path)
    {
        c.execute(QStringLiteral("ATTACH DATABASE ? AS tv_export"), {path});
        attached = true;
    }
    void detach()
    {
        c.execute(QStringLiteral("DETACH DATABASE tv_export"));
        attached = false;
    }
    ~RunTables()
    {
        try {
            if (attached)
                detach();
            for (const char* t : {"tv_pairs", "tv_groups", "tv_info", "tv_import_rows"})
                c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(t));
        } catch (...) {
            // A destructor must not throw; the temporary tables go with the connection.
        }
    }
};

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
    m_leftOutRows.clear();
    m_unmendedRows = 0;
    // Whether the run is a correction is read from the status rows of the forms and LEAs chosen,
    // never from the LEA list's mark: a refusal then names only corrections its step exports.
    Told told = choose(request);
    result.message = refusal(request, told.corrected);
    result.refused = !result.message.isEmpty();
    if (result.refused)
        return result;

    const bool corrections = request.corrections && told.corrected;
    const QString fileName = ExportFileName::build(fileNameOf(m_ctx, request.selpaExport, corrections, start));

    // The file is built in a folder only this user can read, which goes when the run ends.
    QTemporaryDir temp;
    if (!temp.isValid())
        throw Failure("No private temporary folder could be made for the export copy");
    const QString plainPath = temp.filePath(QStringLiteral("export.db"));
    stage(QStringLiteral("snapshot"));
    stage(QStringLiteral("chosen"));
    result.selpaNotice = told.selpaNotice;
    RunTables tables{m_working};
    QVector<int> written;
    try {
        if (!told.pairs.isEmpty())
            written = buildChecked(told, plainPath, start, corrections, tables);
    } catch (const tv::DbError& e) {
        // Refused as damaged while the working database passes its own check: the file being
        // built, attached beside it, is the one that refused. A verdict that could not be read
        // says nothing of either file.
        if (e.kind() != tv::DbError::Kind::Damaged || tv::endingForDamage()
            || tv::verdictAfterRefusal(e, m_working) != tv::WholeCheck::Verdict::Sound)
            throw;
        throw Failure(QStringLiteral("The exchange file %1 being written is damaged (the database says: %2); nothing "
                                     "was exported")
                          .arg(fileName, e.databaseText())
                          .toStdString());
    }
    if (told.pairs.isEmpty()) {
        empty = true;
        result.log = logOf(told, {}, false);
        return result;
    }
    // Each pair's count is of the rows written.
    for (int i = 0; i < told.pairs.size(); ++i)
        told.parts[told.pairLines[i].part] = QStringLiteral("-- Number of Records Exported = ")
                                             + (written[i] >= 0 ? QString::number(written[i])
                                                                : told.pairLines[i].records.toString());
    const QString finalPath = write(plainPath, fileName, start);
    result.exported = true;
    result.fileName = fileName;
    result.log = logOf(told, QStringLiteral("Export Date & Time: ") + ExportFileName::logStamp(start)
                                      + QStringLiteral("\r\n\r\nCertified Data FileName: ") + finalPath
                                      + QStringLiteral("\r\n\r\n"),
                       true);
    return result;
}

QString ExportRun::correctionsMode(int period)
{
    return tv::correctionsModeStep(period);
}

QString ExportRun::refusal(const Request& request, bool corrected) const
{
    const QString refused = QStringLiteral("LEA(s) have corrected programs. Cannot export in this mode.\r\nExport them in ")
                            + correctionsMode(m_ctx.reportPeriod) + QLatin1Char('.');
    // Where the logon has no corrections mode to send them in (P-1; P-2 at a SELPA's or county
    // auditor's logon), each corrected form is left out with its line and the save that mends it.
    if (request.corrections || !corrected || !tv::correctionsModeOffered(m_ctx.reportPeriod, m_ctx.logonUserGroup))
        return {};
    const int type = request.programExportType;
    if (type != 2 && type != 4)
        return refused;
    // At county level only the county's own forms refuse, when one of them is corrected.
    static const QHash<QString, int> kCountyForms{{"District Revenue Limit Adjustments", 92},
                                                  {"County Revenue Limit Adjustments", 19},
                                                  {"Taxes", 29},
                                                  {"Special Education Tax Allocation", 89},
                                                  {"Miscellaneous Funds", 30}};
    for (const auto& p : request.programs) {
        if (!kCountyForms.contains(p.displayName))
            break;
        const QVariant found = m_working.scalar(
            QStringLiteral("SELECT 1 FROM LEA_FORMS_STATUS WHERE %1 AND period_id = ? AND county_id = ? "
                           "AND school_id = 0 AND form_no = ? LIMIT 1")
                .arg(tv::correctionSql()),
            {m_ctx.reportPeriod, m_ctx.countyId, kCountyForms.value(p.displayName)});
        if (found.isValid())
            return refused;
    }
    return {};
}

ExportRun::Choice ExportRun::chosen(const Request& request, int programType, int formNo,
                                    const ExportSelection::LeaRow& lea, const LeaCodes& codes, bool& selpaNotice) const
{
    const int leaType = codes.type;
    const qint64 county = codes.county;
    const qint64 district = codes.district;
    if (!tv::formOfLeaKind(formNo, programType, leaType)
        && !(programType == 5 && lea.value(7).size() == 4 && lea.value(8) == QString::number(m_ctx.countyId))
        && !(m_ctx.differentSelpaLocation && request.partial)) {
        if (m_ctx.differentSelpaLocation && !request.partial)
            selpaNotice = true;
        return Choice::OutOfKind;
    }
    if ((programType == 2 || programType == 3 || programType == 4) && county != m_ctx.countyId)
        return Choice::Skipped;
    if (m_ctx.logonUserGroup == 3 && (programType == 3 || programType == 4) && district != m_ctx.districtId)
        return Choice::Skipped;
    return request.invalidShared && request.invalidShared(formNo, leaType) ? Choice::Skipped : Choice::Chosen;
}

namespace {

// Why a form of the SELPA list, ticked for an LEA of that list, does not travel for it, and where
// its rows stay. Only the SELPA's own row (its region of four characters, of this county) carries
// the SELPA forms, and only a county office carries the county's SELPA ADA allocation; what a
// district keeps under LEA > SELPA is read where it was saved and travels in no logon's export.
QString selpaFormHome(int programType)
{
    const QString kind = programType == 5
                             ? QStringLiteral("the SELPA forms travel only for the SELPA itself (its LEA of a "
                                              "four-character SELPA region in this county)")
                             : QStringLiteral("this form travels only for a county office");
    return QStringLiteral("-- Not applicable for Export: %1, and no export of another logon carries it for this "
                          "LEA either; its rows of this LEA stay with this installation.")
        .arg(kind);
}

}  // namespace

ExportRun::Told ExportRun::choose(const Request& request)
{
    Told told;
    StatusRows status(m_working, m_ctx.reportYear, m_ctx.reportPeriod);
    QVector<ExportSelection::LeaRow> closed;
    if (!request.wholeKinds.isEmpty())
        for (const auto& lea : closedLeas(m_working, m_ctx))
            if (request.wholeKinds.contains(lea.value(6).toInt()))
                closed.append(lea);
    QVector<LeaCodes> codes;
    codes.reserve(request.leas.size());
    for (const auto& lea : request.leas)
        codes.append({lea.value(4).toLongLong(), lea.value(0).toLongLong(), lea.value(1).toLongLong(), lea.value(6).toInt()});
    for (int pi = 0; pi < request.programs.size(); ++pi) {
        const auto& program = request.programs[pi];
        if (pi == 0)
            told.parts << QStringLiteral("Export Group: ") + program.displayName + QStringLiteral("\r\n");
        else if (program.displayName != request.programs[pi - 1].displayName)
            told.parts << QStringLiteral("\r\n\r\nExport Group: ") + program.displayName + QStringLiteral("\r\n");
        const int formNo = program.formNo.toInt();
        const int programType = program.programType.toInt();
        const bool kept = tv::formsKeptAtOffice().contains(formNo);
        for (qsizetype li = 0; li < request.leas.size(); ++li) {
            const auto& lea = request.leas[li];
            const LeaCodes& code = codes[li];
            const Choice choice = chosen(request, programType, formNo, lea, code, told.selpaNotice);
            // A SELPA export pairs only the SELPA list's forms with its LEAs: one the kind rule
            // drops is told, unless the notice asks for a partial selection that carries it.
            // Told only where the LEA holds rows of the form.
            if (choice == Choice::OutOfKind && request.selpaExport && !m_ctx.differentSelpaLocation)
                if (const StatusRow* held = status.find(formNo, {code.county, code.district, code.school});
                    held && held->records.toInt() > 0)
                    told.parts << leaLine(lea, code.school, true) + selpaFormHome(programType) + QStringLiteral("\r\n");
            if (choice != Choice::Chosen)
                continue;
            if (kept) {
                told.parts << leaLine(lea, code.school, false) + QStringLiteral("-- Not applicable for Export.\r\n");
                continue;
            }
            const QString line = leaLine(lea, code.school, programType == 5 && lea.value(7).size() == 4);
            if (progress)
                progress();
            const StatusRow* row = status.find(formNo, {code.county, code.district, code.school});
            told.corrected = told.corrected || (row && tv::isCorrection(row->corrected));
            bool failed = false;
            const QString why = heldHome(row, program.formName, request.corrections, status, failed);
            if (!why.isEmpty()) {
                told.parts << line + why + QStringLiteral("\r\n");
                told.failures += failed ? 1 : 0;
                continue;
            }
            told.pairs.append({formNo, code.district, code.school, code.county});
            told.parts << line;
            told.pairLines.append({int(told.parts.size()), program.displayName, program.formName, row->records});
            told.parts << QString() << QStringLiteral("\r\n");
        }
        // A checked form of an LEA the list has closed since stays home: no import takes it.
        for (const auto& lea : closed) {
            const int leaType = lea.value(6).toInt();
            if (kept || !tv::formOfLeaKind(formNo, programType, leaType)
                || (request.invalidShared && request.invalidShared(formNo, leaType)))
                continue;
            const StatusRow* row =
                status.find(formNo, {lea.value(4).toLongLong(), lea.value(0).toLongLong(), lea.value(1).toLongLong()});
            bool failed = false;
            if (!row || !heldHome(row, program.formName, request.corrections, status, failed).isEmpty())
                continue;
            told.parts << leaLine(lea, lea.value(1).toLongLong(), false)
                              + QStringLiteral("-- Not Exported: the LEA list (as Get Latest brought it) closes this LEA, "
                                               "and no installation takes the forms of a closed LEA, so its checked form "
                                               "stays home. Should the LEA be open, bring the list up to date (Get Latest "
                                               "at the logon) and export it then.\r\n");
            ++told.failures;
        }
    }
    if (progress)
        progress();
    return told;
}

QVector<ExportSelection::LeaRow> ExportRun::closedLeas(tv::Connection& c, const Context& ctx)
{
    QString scope;
    QVariantList params{ctx.reportYear, ctx.countyId};
    switch (ctx.logonUserGroup) {
    case 2:
    case 7:
        break;
    case 3:
        scope = QStringLiteral(" AND q.SCHOOL_DISTRICT_ID = ?");
        params << ctx.districtId;
        break;
    case 4:
        scope = QStringLiteral(" AND q.SCHOOL_DISTRICT_ID = ? AND q.SCHOOL_ID = ?");
        params << ctx.districtId << ctx.schoolId;
        break;
    default:
        return {};
    }
    QVector<ExportSelection::LeaRow> leas;
    tv::Recordset rs = c.query(
        QStringLiteral("SELECT q.SCHOOL_DISTRICT_ID, q.SCHOOL_ID, q.COUNTY_ID, q.LEA_TYPE FROM qor_leas q WHERE "
                       "q.FISCAL_YEAR = ? AND q.COUNTY_ID = ? AND q.LEA_TYPE IN (2, 3, 4) AND q.STAT_TYPE IS NOT 'OPEN' "
                       "AND (q.LEA_TYPE <> 4 OR q.CHARTER_ID = 'Y')%1 ORDER BY q.SCHOOL_DISTRICT_ID, q.SCHOOL_ID")
            .arg(scope),
        params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        leas.append({rs.value(0).toString(), QStringLiteral("%1").arg(rs.value(1).toLongLong(), 7, 10, QLatin1Char('0')),
                     QString(), QString(), rs.value(2).toString(), QString(), rs.value(3).toString(), QString(), QString(),
                     QStringLiteral("0")});
    return leas;
}

QVector<int> ExportRun::buildChecked(Told& told, const QString& plainPath, const QDateTime& start, bool corrections,
                                     RunTables& tables)
{
    // A group the import would refuse would make it refuse the whole file: it is left out, with
    // its cause and a word of how to mend it, and the file made again without it.
    for (;;) {
        for (const char* t : {"tv_pairs", "tv_groups", "tv_info"})
            m_working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(t));
        tables.attach(plainPath);
        buildFile(told.pairs, start);
        tables.detach();
        stage(QStringLiteral("built"));
        const Built built = checkedPairs(told.pairs, plainPath, corrections);
        stage(QStringLiteral("checked"));
        for (const SideRow& row : built.sideRows) {
            const auto side = std::find_if(sideTables().cbegin(), sideTables().cend(),
                                           [&](const SideTable& t) { return row.table == QLatin1String(t.table); });
            told.parts << QStringLiteral("\r\n\t\tLEA: ") + row.lea + QStringLiteral("\t\t-- ")
                              + QLatin1String(side->line) + QStringLiteral(": ") + row.why;
        }
        if (built.leftOut.isEmpty() && built.sideRows.isEmpty()) {
            tables.attach(plainPath);
            finishFile();
            tables.detach();
            return built.written;
        }
        if (!QFile::remove(plainPath))
            throw Failure("The export copy could not be made again");
        // Last first, so the indexes of those still to come hold.
        const QList<int> leftOut = built.leftOut.keys();
        for (auto it = leftOut.crbegin(); it != leftOut.crend(); ++it) {
            told.parts[told.pairLines[*it].part] = QString(built.leftOut.value(*it))
                                                       .replace(QLatin1String("{form}"), told.pairLines[*it].form)
                                                       .replace(QLatin1String("{save}"),
                                                                tv::checkingSave(told.pairLines[*it].table));
            ++told.failures;
            told.pairs.remove(*it);
            told.pairLines.remove(*it);
        }
        if (told.pairs.isEmpty())
            return {};
    }
}

QString ExportRun::write(const QString& plainPath, const QString& fileName, const QDateTime& start)
{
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
    return finalPath;
}

const QVector<ExportRun::SideTable>& ExportRun::sideTables()
{
    static const QVector<SideTable> kSides{{"VELKLEANOTES", "Note Not Exported", "LEA note(s)"},
                                           {"IMPORTCONTACTINFO", "Contact Not Exported", "contact row(s)"},
                                           {"COUNTYMODEL", "County Model Not Exported", "county model row(s)"}};
    return kSides;
}

QString ExportRun::logOf(const Told& told, const QString& head, bool exported) const
{
    QStringList notExported;
    if (told.failures > 0)
        notExported << QStringLiteral("%1 group(s) not exported").arg(told.failures);
    for (const SideTable& side : sideTables())
        if (const qsizetype rows = m_leftOutRows.value(QLatin1String(side.table)).size()
                                   - (QLatin1String(side.table) == QLatin1String("COUNTYMODEL") ? m_unmendedRows : 0);
            rows > 0)
            notExported << QStringLiteral("%1 %2 not exported").arg(rows).arg(QLatin1String(side.counted));
    const QString ending = !notExported.isEmpty()
                               ? QStringLiteral("Export Operation Not Completed: ") + notExported.join(QStringLiteral("; "))
                                     + QLatin1Char('.')
                           : exported ? QStringLiteral("Export Operation Completed.")
                                      : QStringLiteral("Export Operation Completed: nothing was exported.");
    return head + joined(told.parts) + QStringLiteral("\r\n\r\n") + ending;
}
