#include "core/CertificateOrderUpgrade.h"

#include "core/DatabaseBackup.h"
#include "core/FiscalYearText.h"
#include "core/FormStatus.h"
#include "core/NoteKinds.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"
#include "platform/ValueBinding.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace tv {

namespace {

// The order of the earlier versions, kept here alone, to know their certificates by: each key
// column ascending as SQLite orders its values, except that in a column of texts a text that
// reads as a figure came by its value among the numbers, and every other text after them,
// case-folded, by its UTF-16 units; rows alike so far by those texts' bytes. Written as a key of
// bytes per row, as those versions wrote it, and compared as bytes.
enum EarlierKind : char { NullKey = 1, NumberKey, TextKey, BlobKey };

struct EarlierKey {
    QByteArray bytes;

    void put(char b) { bytes.append(b); }
    void word(quint64 w)
    {
        const quint64 big = qToBigEndian(w);
        bytes.append(reinterpret_cast<const char*>(&big), sizeof big);
    }
    // A run of bytes: zero is written 0x00 0xFF, and 0x00 0x00 ends the run.
    void run(const char* b, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) {
            put(b[i]);
            if (b[i] == 0)
                put(char(0xff));
        }
        put(0);
        put(0);
    }
    // A UTF-16 unit in one to three bytes none of which is zero.
    void unit(char16_t u)
    {
        if (u >= 2 && u < 0x80) {
            put(char(u));
        } else if (u < 2) {
            put(1);
            put(char(u + 1));
        } else if (u < 0x800) {
            put(char(0xc0 | (u >> 6)));
            put(char(0x80 | (u & 0x3f)));
        } else {
            put(char(0xe0 | (u >> 12)));
            put(char(0x80 | ((u >> 6) & 0x3f)));
            put(char(0x80 | (u & 0x3f)));
        }
    }
    void number(double d, qint64 fromDouble)
    {
        if (std::isnan(d)) {
            put(NullKey);
            return;
        }
        if (d == 0)
            d = 0.0;
        quint64 bits = std::bit_cast<quint64>(d);
        bits = (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
        put(NumberKey);
        word(bits);
        if (fromDouble == 0) {
            put(char(0x80));
            return;
        }
        put(fromDouble < 0 ? char(0x7f) : char(0x81));
        word(quint64(fromDouble) ^ (quint64(1) << 63));
    }
    void integer(qint64 i)
    {
        constexpr qint64 kExact = qint64(1) << 53;
        const double d = double(i);
        number(d, i >= -kExact && i <= kExact ? 0 : qint64((long double)i - (long double)d));
    }
    // Column `col` of the row; `figures` for a column of texts.
    void value(sqlite3_stmt* row, int col, bool figures)
    {
        switch (sqlite3_column_type(row, col)) {
        case SQLITE_NULL:
            put(NullKey);
            return;
        case SQLITE_INTEGER:
            integer(sqlite3_column_int64(row, col));
            return;
        case SQLITE_FLOAT:
            number(sqlite3_column_double(row, col), 0);
            return;
        case SQLITE_BLOB:
            put(BlobKey);
            run(static_cast<const char*>(sqlite3_column_blob(row, col)), sqlite3_column_bytes(row, col));
            return;
        default:
            break;
        }
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(row, col));
        const qsizetype size = sqlite3_column_bytes(row, col);
        if (!figures) {
            put(TextKey);
            run(utf8, size);
            return;
        }
        const QString text = QString::fromUtf8(utf8, size);
        // Those versions read a text as a figure as the on-screen sort still does.
        double figure = 0;
        if (sortReadsAsNumber(text, &figure)) {
            number(figure, 0);
            return;
        }
        put(BlobKey);
        const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = units[i];
            if (u < 0x80) {
                unit(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
            } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
                const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(u, units[i + 1]));
                unit(QChar::highSurrogate(folded));
                unit(QChar::lowSurrogate(folded));
                ++i;
            } else {
                unit(char16_t(QChar::toCaseFolded(char32_t(u))));
            }
        }
        put(0);
    }
};

// The certificates one group of rows gets in each order: the earlier save's, the earlier row
// set's (the screen sort a stored group was certified in, whose figures beside texts need not
// even order consistently), and this version's.
struct Orders {
    qint32 earlier = 0;
    qint32 rowSet = 0;
    qint32 current = 0;
    int rows = 0;
};

// A certified table's key columns and which of them hold texts, the earlier order's figures.
struct TableKeys {
    QString table;
    QStringList keys;
    QVector<bool> texts;
    FieldType certKeyType = FieldType::Integer;
};

// The keys of a table that holds the LEA's columns and CERT_KEY, as a certified form's table
// does; none for any other (or one without a key).
std::optional<TableKeys> certifiedTableKeys(Connection& c, const QString& table)
{
    QVector<ColumnInfo> columns = c.columns(table);
    int found = 0;
    TableKeys t{table, {}, {}, FieldType::Integer};
    for (const ColumnInfo& col : columns) {
        for (const char* name : {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "CERT_KEY"})
            if (col.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                ++found;
        if (col.name.compare(QLatin1String("CERT_KEY"), Qt::CaseInsensitive) == 0)
            t.certKeyType = fieldTypeFromDeclared(col.declaredType);
    }
    columns.removeIf([](const ColumnInfo& col) { return col.primaryKeyPosition == 0; });
    if (found != 6 || columns.isEmpty())
        return std::nullopt;
    std::sort(columns.begin(), columns.end(),
              [](const ColumnInfo& a, const ColumnInfo& b) { return a.primaryKeyPosition < b.primaryKeyPosition; });
    for (const ColumnInfo& key : columns) {
        const FieldType type = fieldTypeFromDeclared(key.declaredType);
        t.keys << key.name;
        t.texts << !(type == FieldType::Integer || type == FieldType::Double || type == FieldType::Currency
                     || type == FieldType::YesNo || type == FieldType::Date);
    }
    return t;
}

// The rows a certificate of a form kept in one table may cover, as the saves and imports certify
// them: the LEA's own, a district's with its schools', and the county office's GATE with every
// school's of the county. The earlier row set read them by these very statements.
enum Rows { Own, District, CountyGate, kRowKinds };

QString rowsWhere(Rows rows)
{
    const QString lea = QStringLiteral("FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND ");
    switch (rows) {
    case Own: return lea + QStringLiteral("SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");
    case District: return lea + QStringLiteral("SCHOOL_DISTRICT_ID = ?");
    default: return lea + QStringLiteral("((SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0) OR SCHOOL_ID <> 0)");
    }
}

// A certified table with its statements, each prepared once, when first needed.
class CertifiedTable {
public:
    CertifiedTable(Connection& c, TableKeys keys) : m_c(c), m_keys(std::move(keys))
    {
        const QString& table = m_keys.table;
        QString sort = GetSortOrder(clsGlobalParam(), table, &c);
        m_rowSetSort = sort.remove(QStringLiteral("Order by")).trimmed();
    }

    // The rows' certificates in every order; the earlier save's made of the rows read once in
    // this version's order.
    Orders certify(Rows rows, const QVariantList& params)
    {
        const TableKeys& t = m_keys;
        if (!m_read[rows]) {
            QStringList keys;
            for (const QString& key : t.keys)
                keys << quoteIdentifier(key);
            m_read[rows].emplace(m_c, QStringLiteral("SELECT CERT_KEY, %1 FROM %2 WHERE %3 ORDER BY %4")
                                          .arg(keys.join(QStringLiteral(", ")), quoteIdentifier(t.table),
                                               rowsWhere(rows), certificateOrder(t.keys)));
            m_rowSet[rows].emplace(
                m_c, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoteIdentifier(t.table), rowsWhere(rows)));
        }
        GroupCertificate current;
        std::vector<std::pair<QByteArray, std::optional<qint64>>> earlier;
        m_read[rows]->forEachStep(params, [&](sqlite3_stmt* row) {
            const std::optional<qint64> certKey = readStoredInteger(row, 0, t.certKeyType);
            current.add(certKey);
            EarlierKey key;
            for (qsizetype i = 0; i < t.keys.size(); ++i)
                key.value(row, int(i + 1), t.texts[i]);
            for (qsizetype i = 0; i < t.keys.size(); ++i)
                if (t.texts[i])
                    key.value(row, int(i + 1), false);
            earlier.emplace_back(std::move(key.bytes), certKey);
        });
        std::stable_sort(earlier.begin(), earlier.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        GroupCertificate before;
        for (const auto& row : earlier)
            before.add(row.second);
        // The earlier row set sorted the rows as it had read them, as a screen's list sorts them.
        Recordset read = m_rowSet[rows]->query(params);
        GroupCertificate rowSet;
        if (!read.isEmpty()) {
            read.setSort(m_rowSetSort);
            for (read.moveFirst(); !read.eof(); read.moveNext())
                rowSet.add(read.value(QStringLiteral("CERT_KEY")));
        }
        return {before.result(), rowSet.result(), current.result(), current.rows()};
    }

private:
    Connection& m_c;
    TableKeys m_keys;
    QString m_rowSetSort;
    std::optional<PreparedStatement> m_read[kRowKinds], m_rowSet[kRowKinds];
};

struct Form {
    std::unique_ptr<CertifiedTable> table;
    std::vector<std::unique_ptr<CertifiedTable>> children;
    bool family = false;  // kept in a parent and child tables
    bool gate = false;
};

// The certificates a status row's stored rows may give, in every order: the forms kept in a
// parent and child tables over all of them; the others over the LEA's own rows, on a district's
// row over its schools' too, and for GATE the county office's rows with every school's of the
// county.
QVector<Orders> candidates(Form& form, const QVariantList& lea)
{
    if (form.family) {
        QString earlier, rowSet, current;
        int rows = 0;
        const auto join = [&](const Orders& part) {
            for (auto [joined, key] : {std::pair{&earlier, part.earlier}, {&rowSet, part.rowSet}, {&current, part.current}})
                if (key != 0)
                    *joined += QString::number(key);
            rows += part.rows;
        };
        join(form.table->certify(Own, lea));
        for (const auto& child : form.children)
            join(child->certify(Own, lea));
        const clsMyCRC32 crc;
        return {{crc.GetCRC32(earlier), crc.GetCRC32(rowSet), crc.GetCRC32(current), rows}};
    }
    CertifiedTable& table = *form.table;
    QVector<Orders> out{table.certify(Own, lea)};
    if (lea.at(4).toLongLong() != 0)
        return out;
    const QVariantList district{lea.at(0), lea.at(1), lea.at(2), lea.at(3)};
    out << table.certify(District, district);
    if (form.gate)
        out << table.certify(CountyGate, district);
    return out;
}

bool canWrite(Connection& c)
{
    if (sqlite3_db_readonly(c.handle(), "main") != 0)
        return false;
    return c.scalar(QStringLiteral("PRAGMA query_only")).toInt() == 0;
}

// SQLite's count of the commits other connections made to the file as `c` sees it.
qint64 dataVersion(Connection& c) { return c.scalar(QStringLiteral("PRAGMA main.data_version")).toLongLong(); }

struct Replacement {
    qint64 statusRow;
    qint64 earlier;
    qint32 current;
};

// The status rows whose certificate an earlier path made of their rows, with this order's.
QVector<Replacement> replacements(Connection& c)
{
    QVector<Replacement> out;
    if (c.canonicalTable(QStringLiteral("LEA_FORMS_STATUS")).isEmpty()
        || c.canonicalTable(QStringLiteral("ZAV_VELK_FORMS")).isEmpty())
        return out;
    // A form none of whose tables has a text key column is left out (as no form at all): every
    // order gives its rows the same certificate.
    std::unordered_map<QString, std::optional<Form>> forms;
    const auto formOf = [&](const QString& name) -> std::optional<Form>& {
        if (const auto it = forms.find(name.toUpper()); it != forms.end())
            return it->second;
        std::optional<Form> form;
        const QString table = c.canonicalTable(name);
        std::optional<TableKeys> keys = table.isEmpty() ? std::nullopt : certifiedTableKeys(c, table);
        if (keys) {
            QVector<TableKeys> tables{*keys};
            for (const QString& child : formChildTables(table))
                if (const QString stored = c.canonicalTable(child); !stored.isEmpty())
                    if (std::optional<TableKeys> childKeys = certifiedTableKeys(c, stored))
                        tables << *childKeys;
            if (std::any_of(tables.cbegin(), tables.cend(), [](const TableKeys& t) { return t.texts.contains(true); })) {
                form.emplace();
                form->family = !formChildTables(table).isEmpty();
                form->gate = table.compare(QLatin1String("Gate"), Qt::CaseInsensitive) == 0;
                form->table = std::make_unique<CertifiedTable>(c, tables.takeFirst());
                for (TableKeys& child : tables)
                    form->children.push_back(std::make_unique<CertifiedTable>(c, std::move(child)));
            }
        }
        return forms.emplace(name.toUpper(), std::move(form)).first->second;
    };
    Recordset status = c.query(QStringLiteral(
        "SELECT s.rowid, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, f.FORM_NAME, "
        "s.CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS s JOIN ZAV_VELK_FORMS f ON f.FORM_NO = s.FORM_NO WHERE "
        "typeof(s.CERTIFICATE_NUMBER) = 'integer' ORDER BY s.rowid"));
    for (status.moveFirst(); !status.eof(); status.moveNext()) {
        std::optional<Form>& form = formOf(status.value(6).toString());
        if (!form)
            continue;
        const qint64 stored = status.value(7).toLongLong();
        const QVariantList lea{status.value(1), status.value(2), status.value(3), status.value(4), status.value(5)};
        const QVector<Orders> choices = candidates(*form, lea);
        // A certificate this order gives needs nothing; one an earlier path gave is made again.
        const auto has = [&](auto made) {
            return std::find_if(choices.cbegin(), choices.cend(), [&](const Orders& b) { return b.rows > 0 && made(b); });
        };
        if (has([&](const Orders& b) { return b.current == stored; }) != choices.cend())
            continue;
        const auto earlier = has([&](const Orders& b) { return b.earlier == stored || b.rowSet == stored; });
        if (earlier != choices.cend())
            out.append({status.value(0).toLongLong(), stored, earlier->current});
    }
    return out;
}

// The LEA notes whose kind an earlier import stored in another spelling of one of the program's
// words (letter case, blanks or NUL bytes before or after it) take the word; where the LEA holds
// a note of that word already, that note stays and the other goes. A note of a kind that means no word is
// read by no screen and travels nowhere: it goes. Each note taken out is named in `setAside` with
// every answer and comment it held. Answers how many notes are (or, with `write` false, would
// be) changed.
int bringNoteKinds(Connection& c, bool write, QStringList* setAside)
{
    const QString table = c.canonicalTable(QStringLiteral("VelkLeaNotes"));
    if (table.isEmpty())
        return 0;
    const QString notes = quoteIdentifier(table);
    QStringList words;
    for (const QString& w : noteKindWords())
        words << QLatin1Char('\'') + w + QLatin1Char('\'');
    constexpr int kFirstAnswer = 7;
    Recordset odd = c.query(QStringLiteral("SELECT rowid, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                           "CAST(TYPE AS TEXT), +Qn1, +Qn2, +Qn3, +Qn4, Qn1Comments, Qn2Comments, "
                                           "Qn3Comments, Qn4Comments FROM %1 WHERE TYPE IS NULL OR CAST(TYPE AS TEXT) NOT IN (%2) ORDER BY "
                                           "COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, rowid")
                                .arg(notes, words.join(QStringLiteral(", "))));
    int changed = 0;
    for (odd.moveFirst(); !odd.eof(); odd.moveNext()) {
        ++changed;
        if (!write)
            continue;
        const QVariant stored = odd.value(6);
        const QString word = plainNoteKind(stored.toString());
        const QString lea = QStringLiteral("LEA %1-%2, %3: ")
                                .arg(odd.value(4).toString(), odd.value(5).toString(),
                                     yearAndPeriodName(odd.value(1).toInt(), odd.value(2).toInt()));
        const QString kind = stored.isNull() ? QStringLiteral("no kind")
                                             : QStringLiteral("the kind \"%1\"")
                                                   .arg(stored.toString().replace(QChar(0), QLatin1String("\\0")));
        if (word.isEmpty()) {
            setAside->append(lea + QStringLiteral("the note of %1, which the program does not make, was taken out (%2).")
                                       .arg(kind, heldAnswers(odd, kFirstAnswer)));
            c.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(notes), {odd.value(0)});
            continue;
        }
        const QVariantList key{odd.value(1), odd.value(2), odd.value(3), odd.value(4), odd.value(5)};
        const QString ofLea = QStringLiteral("FISCAL_YEAR IS ? AND PERIOD_ID IS ? AND COUNTY_ID IS ? AND SCHOOL_DISTRICT_ID "
                                             "IS ? AND SCHOOL_ID IS ?");
        const bool standing = c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND TYPE = ?").arg(notes, ofLea),
                                       key + QVariantList{word})
                                  .isValid();
        if (!standing) {
            c.execute(QStringLiteral("UPDATE %1 SET TYPE = ? WHERE rowid = ?").arg(notes), {word, odd.value(0)});
            continue;
        }
        setAside->append(lea + QStringLiteral("its note of the kind %1 stays; the note of %2 beside it was taken out (%3).")
                                   .arg(word, kind, heldAnswers(odd, kFirstAnswer)));
        c.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(notes), {odd.value(0)});
    }
    return changed;
}

// The step that records a form as a correction, for a status row of `period` (not P-1): the
// Correction Reason window of the corrections mode of that period, naming the reason and note the
// row keeps.
QString correctionStep(int period, const QString& reason, const QString& note)
{
    const QString mode = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-2");
    if (reason.isEmpty())
        return QStringLiteral("If the form is a correction, choose its reason in the Correction Reason window (in "
                              "corrections mode, the Corrected column of the forms grid) and Save it.");
    if (note.isEmpty())
        return QStringLiteral("It keeps the reason %1 and no note; to keep it as a correction, in corrections mode "
                              "(Period > Corrected > %2) click the form's Corrected column in the forms grid, choose the "
                              "Correction Reason %1, write its Correction Notes (the window saves no reason without them) "
                              "and Save.")
            .arg(reason, mode);
    return QStringLiteral("It keeps the reason %1 and the note \"%2\" that only the Correction Reason window writes; to "
                          "keep them as a correction, in corrections mode (Period > Corrected > %3) click the form's "
                          "Corrected column in the forms grid, choose the Correction Reason %1, write \"%2\" in Correction "
                          "Notes and Save.")
        .arg(reason, note, mode);
}

// What a P-1 row brought to "No" held of a correction, now dropped.
QString droppedJustification(const QString& reason, const QString& note)
{
    QStringList held;
    if (!reason.isEmpty())
        held << QStringLiteral("reason ") + reason;
    if (!note.isEmpty())
        held << QStringLiteral("note \"%1\"").arg(note);
    if (held.isEmpty())
        return QStringLiteral("It held no reason and no note.");
    return QStringLiteral("Its ") + held.join(QStringLiteral(" and "))
           + (held.size() == 1 ? QStringLiteral(" was dropped with it (the backup keeps it).")
                               : QStringLiteral(" were dropped with it (the backup keeps them)."));
}

// The status rows the upgrade brings to today's rules, read once for every order it brings: a
// correction mark that is not as the one reading stores it (a text other than "Yes" and "No",
// which no reader takes for a correction) is brought to "No", which says so, and named with the
// step that records the form as a correction; no mark stays, as the form-close writer leaves a new
// row and files carry it. Where `reasonsDue`, a row that is no correction and holds a reason code
// no correction reason has gets the code of a form never corrected, as Check/Save gives it, and is
// named; a correction keeps its code, to be chosen again in the correction dialog. Answers how
// many rows are (or, with `result` null, would be) changed.
int bringStatusRows(Connection& c, bool reasonsDue, CertificateUpgrade* result)
{
    if (c.canonicalTable(QStringLiteral("LEA_FORMS_STATUS")).isEmpty())
        return 0;
    const bool reasonList = !c.canonicalTable(QStringLiteral("PY_CORRECTION_REASON")).isEmpty();
    const bool reasons = reasonsDue && reasonList;
    const bool catalogue = !c.canonicalTable(QStringLiteral("ZAV_VELK_FORMS")).isEmpty();
    const QString mark = QStringLiteral("s.PY_FORMS_CORRECTED");
    // A P-1 correction is read by no mode: P-1 has none.
    const QString p1Marked = QStringLiteral("(s.PERIOD_ID IS 1 AND %1 IS 'Yes')").arg(mark);
    const QString markDue = QStringLiteral("(%1 IS NOT %2 OR %3)").arg(mark, storedMarkSql(mark), p1Marked);
    const QString reasonDue = reasons ? uncorrectedUnlistedReason() : QStringLiteral("0");
    // Nearly every row is a correction, or marked "No" with the code of a form never corrected
    // (where the list holds it): neither is due, and the scan passes over them first.
    const bool uncorrectedListed =
        reasons
        && c.scalar(QStringLiteral("SELECT 1 FROM PY_CORRECTION_REASON WHERE typeof(PY_REASON_CODE) = 'integer' AND "
                                   "PY_REASON_CODE = ?"),
                    {kNoCorrectionReason})
               .isValid();
    const QString corrected = QStringLiteral("(%1 IS 'Yes' AND s.PERIOD_ID IS NOT 1)").arg(mark);
    const QString settled = !reasons ? QStringLiteral("%1 IS 'No' OR %2").arg(mark, corrected)
                            : uncorrectedListed
                                ? QStringLiteral("(%1 IS 'No' AND s.PY_REASON_CODE IS %2) OR %3")
                                      .arg(mark)
                                      .arg(kNoCorrectionReason)
                                      .arg(corrected)
                                : corrected;
    const QString due = QStringLiteral("NOT (%1) AND (%2 OR %3)").arg(settled, markDue, reasonDue);
    if (!result)
        return c.scalar(QStringLiteral("SELECT count(*) FROM LEA_FORMS_STATUS s WHERE %1").arg(due)).toInt();
    Recordset rows = c.query(
        QStringLiteral("SELECT s.rowid, s.FISCAL_YEAR, s.PERIOD_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, s.FORM_NO, "
                       "CAST(s.PY_FORMS_CORRECTED AS TEXT), %1, CAST(s.PY_REASON_CODE AS TEXT), %2, %3, "
                       "s.PY_CORRECTION_NOTE, %4, s.COUNTY_ID FROM LEA_FORMS_STATUS s WHERE %5 ORDER BY s.COUNTY_ID, "
                       "s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, s.FISCAL_YEAR, s.PERIOD_ID, s.FORM_NO, s.rowid")
            .arg(catalogue ? QStringLiteral("(SELECT coalesce(f.FORM_DISPLAY_NAME, f.FORM_NAME) FROM ZAV_VELK_FORMS f "
                                            "WHERE f.FORM_NO = s.FORM_NO)")
                           : QStringLiteral("NULL"),
                 markDue, reasonDue,
                 reasonList
                     ? QStringLiteral("(SELECT r.PY_REASON_DESC FROM PY_CORRECTION_REASON r WHERE typeof(r.PY_REASON_CODE) "
                                      "= 'integer' AND r.PY_REASON_CODE = s.PY_REASON_CODE AND r.PY_REASON_CODE <> %1)")
                           .arg(kNoCorrectionReason)
                     : QStringLiteral("NULL"),
                 due));
    int changed = 0;
    QVector<QVariantList> p1Leas;  // year, county, district and school of each P-1 row brought
    PreparedStatement p1Brought(c, QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No', "
                                                  "PY_REASON_CODE = ?, PY_CORRECTION_NOTE = NULL WHERE rowid = ?"));
    PreparedStatement markBrought(c, QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No' WHERE rowid = ?"));
    PreparedStatement reasonSet(c, QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = ? WHERE rowid = ?"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ++changed;
        const QString form = rows.value(7).isNull() ? QStringLiteral("form %1").arg(rows.value(5).toString())
                                                    : rows.value(7).toString();
        const QString name = QStringLiteral("LEA %1-%2, %3, %4")
                                 .arg(rows.value(3).toString(), rows.value(4).toString(),
                                      yearAndPeriodName(rows.value(1).toInt(), rows.value(2).toInt()), form);
        const bool p1 = rows.value(2).toInt() == 1;
        if (rows.value(9).toBool()) {
            // A listed reason is named, with its note, so the correction can be recorded again.
            const QString note = rows.value(11).toString().trimmed();
            const QString reason = rows.value(12).isNull()
                                       ? QString()
                                       : QStringLiteral("\"%1\" (code %2)").arg(rows.value(12).toString(), rows.value(8).toString());
            const QString stored = rows.value(6).toString().replace(QChar(0), QLatin1String("\\0"));
            if (p1) {
                // Why it reads "No" is said once, above the lines.
                result->marks.append(name + QStringLiteral(": its correction mark \"%1\" now reads \"No\". ").arg(stored)
                                     + droppedJustification(reason, note));
                p1Brought.execute({kNoCorrectionReason, rows.value(0)});
                ++result->marksBrought;
                ++result->p1Marks;
                const QVariantList lea{rows.value(1), rows.value(13), rows.value(3), rows.value(4)};
                if (p1Leas.isEmpty() || p1Leas.last() != lea)
                    p1Leas.append(lea);
                continue;
            }
            result->marks.append(name
                                 + QStringLiteral(": its correction mark \"%1\", which is neither \"Yes\" nor \"No\", now "
                                                  "reads \"No\", as every part of the program took it. ")
                                       .arg(stored)
                                 + correctionStep(rows.value(2).toInt(), reason, note));
            markBrought.execute({rows.value(0)});
            ++result->marksBrought;
        }
        if (rows.value(10).toBool()) {
            result->reasons.append(name
                                   + QStringLiteral(": its reason code \"%1\", which no correction reason has, was set to %2, "
                                                    "as Check/Save sets it for a form that was never corrected.")
                                         .arg(rows.value(8).toString(), QString::number(kNoCorrectionReason)));
            reasonSet.execute({kNoCorrectionReason, rows.value(0)});
            ++result->reasonsCleared;
        }
    }
    // An LEA marked corrected for a P-1 form alone would keep the mark with no correction left;
    // one with a correction of another period keeps it for the main window to recount.
    if (!p1Leas.isEmpty() && !c.canonicalTable(QStringLiteral("qor_leas")).isEmpty()) {
        PreparedStatement unmark(
            c, QStringLiteral("UPDATE qor_leas SET PY_LEA_CORRECTED = 'No' WHERE FISCAL_YEAR IS ? AND COUNTY_ID IS ? "
                              "AND SCHOOL_DISTRICT_ID IS ? AND SCHOOL_ID IS ? AND PY_LEA_CORRECTED IS NOT 'No' AND NOT "
                              "EXISTS (SELECT 1 FROM LEA_FORMS_STATUS s WHERE s.FISCAL_YEAR = qor_leas.FISCAL_YEAR AND "
                              "s.COUNTY_ID = qor_leas.COUNTY_ID AND s.SCHOOL_DISTRICT_ID = qor_leas.SCHOOL_DISTRICT_ID "
                              "AND s.SCHOOL_ID = qor_leas.SCHOOL_ID AND s.PERIOD_ID IS NOT 1 AND %1)")
                   .arg(correctionSql(QStringLiteral("s.PY_FORMS_CORRECTED"))));
        for (const QVariantList& lea : p1Leas)
            result->leasUnmarked += unmark.execute(lea);
    }
    return changed;
}

} // namespace

int recordedCertificateOrder(Connection& c) { return c.scalar(QStringLiteral("PRAGMA main.user_version")).toInt(); }

void recordCertificateOrder(Connection& c)
{
    c.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(kCertificateOrder));
}

CertificateUpgrade bringCertificatesToOrder(Connection& c, const QString& databaseFile)
{
    CertificateUpgrade result;
    if (!canWrite(c))
        return result;
    const int order = recordedCertificateOrder(c);
    if (order >= kCertificateOrder)
        return result;
    // From order 2 on every earlier certificate was brought along already.
    const bool certificatesDue = order < 2;
    // From order 3 on no status row that is no correction keeps a reason code the list lacks: the
    // status writers and the import keep them out.
    const bool reasonsDue = order < 3;
    QVector<Replacement> due;
    qint64 readAt = 0;
    {
        // The rows are read under the write lock; with nothing to bring along, the header alone
        // is written.
        Transaction tx(c);
        if (certificatesDue)
            due = replacements(c);
        readAt = dataVersion(c);
        if (due.isEmpty() && bringNoteKinds(c, false, nullptr) == 0 && bringStatusRows(c, reasonsDue, nullptr) == 0) {
            recordCertificateOrder(c);
            tx.commit();
            result.recorded = true;
            return result;
        }
    }
    // The backup, and any question about it, before the write begins. Rows another program wrote
    // meanwhile are read again inside it, so only rows as the write finds them are certified.
    if (!backupBeforeChange(QStringLiteral("before upgrading certificates"), &result.backup, databaseFile))
        return result;
    Transaction tx(c);
    if (certificatesDue && dataVersion(c) != readAt)
        due = replacements(c);
    PreparedStatement update(
        c, QStringLiteral("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ? WHERE rowid = ? AND CERTIFICATE_NUMBER = ?"));
    for (const Replacement& r : due)
        result.replaced += update.execute({r.current, r.statusRow, r.earlier});
    result.noteKinds = bringNoteKinds(c, true, &result.notesSetAside);
    bringStatusRows(c, reasonsDue, &result);
    recordCertificateOrder(c);
    tx.commit();
    result.recorded = true;
    return result;
}

QString upgradeText(const CertificateUpgrade& upgrade)
{
    QStringList done;
    if (upgrade.replaced > 0)
        done << QStringLiteral("its certificates were brought to this version's order");
    if (upgrade.noteKinds > 0)
        done << QStringLiteral("its certification notes take the kinds the program makes");
    if (upgrade.marksBrought > upgrade.p1Marks)
        done << QStringLiteral("its correction marks that were neither \"Yes\" nor \"No\" now read \"No\"");
    if (upgrade.p1Marks > 0)
        done << QStringLiteral("its P-1 forms marked as corrections, which P-1 has no mode for, now read \"No\"");
    if (upgrade.leasUnmarked > 0)
        done << QStringLiteral("the LEAs left with no correction are no longer marked as corrected");
    if (upgrade.reasonsCleared > 0)
        done << QStringLiteral("its reason codes that no correction reason has were set as Check/Save sets them");
    if (done.isEmpty())
        return {};
    QString text = QStringLiteral("\nIt was written by an earlier version: ") + done.join(QStringLiteral(", and "))
                   + QStringLiteral(".\n");
    const int lines = int(upgrade.notesSetAside.size() + upgrade.marks.size() + upgrade.reasons.size());
    if (lines > 0) {
        text += lines == 1 ? QStringLiteral("The line below names the change") : QStringLiteral("The %1 lines below name each change, by LEA").arg(lines);
        if (upgrade.p1Marks > 0)
            text += QStringLiteral("; a P-1 line names a form that was marked as a correction, with the reason and "
                                   "note it held: P-1 has no corrections mode (Period > Corrected offers P-2 and Annual), "
                                   "so no screen, export or import takes a P-1 form as a correction");
        text += QStringLiteral(".\n");
    }
    return text + upgrade.backup;
}

QString upgradeRows(const CertificateUpgrade& upgrade)
{
    // By LEA (each line begins "LEA <district>-<school>, "), each LEA's lines in the order made.
    struct Line {
        qint64 district, school;
        const QString* text;
    };
    std::vector<Line> lines;
    qsizetype size = 0;
    for (const QStringList* made : {&upgrade.notesSetAside, &upgrade.marks, &upgrade.reasons})
        for (const QString& line : *made) {
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            const QStringView lea = QStringView(line).left(comma < 0 ? line.size() : comma).mid(4);
            const qsizetype dash = lea.indexOf(QLatin1Char('-'));
            lines.push_back({lea.left(dash < 0 ? lea.size() : dash).toLongLong(),
                             dash < 0 ? 0 : lea.mid(dash + 1).toLongLong(), &line});
            size += line.size() + 1;
        }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::pair(a.district, a.school) < std::pair(b.district, b.school);
    });
    QString text;
    text.reserve(size);
    for (const Line& line : lines) {
        if (&line != &lines.front())
            text += QLatin1Char('\n');
        text += *line.text;
    }
    return text;
}

} // namespace tv
