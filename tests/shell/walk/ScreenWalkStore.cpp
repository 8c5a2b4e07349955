#include "ScreenWalkStore.h"

#include "core/RecordBinding.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "platform/Recordset.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/TrackChoice.h"
#include "ScreenWalkWrites.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <utility>
#include <cmath>

namespace walk {

namespace {

bool emptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return true;
    bool number = false;
    const double d = s.toDouble(&number);
    return number && d == 0;
}

} // namespace

QString keyText(const QVariant& v)
{
    // Whole numbers as whole numbers, never through a rounded double: seven-digit school ids
    // side by side differ in their last digit only.
    const QString s = v.toString().trimmed();
    bool whole = false;
    const qlonglong n = s.toLongLong(&whole);
    if (whole)
        return QString::number(n);
    bool number = false;
    const double d = s.toDouble(&number);
    if (!number)
        return s.toUpper();
    if (std::floor(d) == d && std::fabs(d) < 9.0e15)
        return QString::number(qlonglong(d));
    return QString::number(d, 'g', 17);
}

namespace {

// "Track C" -> "C"; "" for none.
QString trackLetter(const QString& shown)
{
    return shown.startsWith(QLatin1String("Track ")) ? shown.mid(6).trimmed() : QString();
}

QString trackOfNumber(const QVariant& number)
{
    const int n = number.toInt();
    return n >= 1 && n <= 26 ? QString(QChar(QLatin1Char(char('A' + n - 1)))) : QString();
}

const QString kTrackNumber = QStringLiteral("TRACKNUMBER");
const QString kRowId = QStringLiteral("WALK_ROWID");

tv::EntryPage* pageOf(const QWidget* control)
{
    for (QObject* o = control ? control->parent() : nullptr; o; o = o->parent())
        if (auto* page = qobject_cast<tv::EntryPage*>(o))
            return page;
    return nullptr;
}

tv::TrackChoice* trackChoiceOf(const tv::EntryPage* page)
{
    return page ? page->findChild<tv::TrackChoice*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The column a control shows: a bound box's or check box's column, an unbound check box's name
// (the screen stores it itself); empty for any other.
QString memberOf(const QWidget* control)
{
    const bool box = qobject_cast<const QLineEdit*>(control), check = qobject_cast<const QCheckBox*>(control);
    if ((box || check) && tv::isBoundControl(control))
        return tv::boundColumn(control).toUpper();
    return check ? control->objectName().toUpper() : QString();
}

QVariant shownValue(const QWidget* control)
{
    if (const auto* date = qobject_cast<const tv::MaskDateBox*>(control))
        return date->date().isValid() ? QVariant(date->date().toString(Qt::ISODate)) : QVariant();
    if (const auto* box = qobject_cast<const tv::MaskNumBox*>(control))
        return box->text().trimmed().isEmpty() ? QVariant() : QVariant(box->value());
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked();
    return {};
}

} // namespace

bool isLeaColumn(const QString& column)
{
    static const QSet<QString> lea{QStringLiteral("COUNTY_ID"), QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("FISCAL_YEAR"),
                                   QStringLiteral("PERIOD_ID"), QStringLiteral("SCHOOL_ID")};
    return lea.contains(column.toUpper());
}

namespace {

// A date as stored ("1991-04-17T00:00:00.000") or as a date box shows it ("1991-04-17"); invalid
// for anything else, a time of day included.
QDate dayOf(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    if (s.size() < 10 || s[4] != QLatin1Char('-'))
        return {};
    const QString rest = s.mid(10);
    if (!rest.isEmpty() && rest != QLatin1String("T00:00:00") && rest != QLatin1String("T00:00:00.000") && rest != QLatin1String(" 00:00:00"))
        return {};
    return QDate::fromString(s.left(10), Qt::ISODate);
}

} // namespace

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (emptyValue(a) && emptyValue(b))
        return true;
    if (const QDate da = dayOf(a), db = dayOf(b); da.isValid() && db.isValid())
        return da == db;
    bool na = false, nb = false;
    const double da = a.toString().toDouble(&na);
    const double db = b.toString().toDouble(&nb);
    if (na && nb)
        return std::fabs(da - db) <= 1e-6 * std::max(1.0, std::fabs(da));
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    return a.toString().trimmed() == b.toString().trimmed();
}

QString valueText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QStringLiteral("NULL") : QLatin1Char('"') + v.toString() + QLatin1Char('"');
}

void StoreWatch::learn(tv::EntryScreen& screen)
{
    if (m_learned)
        return;
    m_learned = true;
    tv::Connection& db = tv::sharedConnection();
    const auto& key = screen.declaration().key;
    QSet<QString> trackTableColumns;  // the columns of tables whose rows are tracks
    m_form = screen.GParam.formname;
    m_formNo = screen.GParam.FormNo;
    const QString ownTable = db.canonicalTable(screen.declaration().table);
    // Every table the program can write, each row told by its primary key.
    for (const QString& table : db.tables()) {
        QSet<QString> names;
        QMap<int, QString> primary;
        for (const tv::ColumnInfo& c : db.columns(table)) {
            names.insert(c.name.toUpper());
            if (c.primaryKeyPosition > 0)
                primary.insert(c.primaryKeyPosition, c.name.toUpper());
        }
        m_tables << table;
        m_primary.insert(table, primary.values());
        bool all = !key.isEmpty();
        for (const tv::EntryKeyColumn& k : key)
            all = all && names.contains(k.column.toUpper());
        if (!all)
            continue;
        m_tablesWithKey.insert(table);
        m_columns.unite(names);
        // The screen's track rows: a table of its own name's with a track number.
        if (names.contains(kTrackNumber) && table.startsWith(ownTable, Qt::CaseInsensitive)) {
            trackTableColumns.unite(names);
            m_ownTables.insert(table);
        }
    }
    m_ownTables.insert(ownTable);
    for (const DeclaredWrite& w : declaredWrites())
        if (w.own && declaredFor(w)) {
            m_ownTables.insert(db.canonicalTable(QLatin1String(w.table)));
            m_declaredOwn.insert(db.canonicalTable(QLatin1String(w.table)));
        }
    // A key column beyond the LEA's own (a kind the screen's list picks) tells rows apart, as
    // the chosen keys do; the tables are read by the LEA's columns alone, so that a kind picked
    // is no row changed.
    for (const tv::EntryKeyColumn& k : key) {
        if (isLeaColumn(k.column))
            m_leaKey << k;
        else
            m_chosen << k.column.toUpper();
    }
    if (m_leaKey.isEmpty()) {
        // A key without the LEA's columns (a parameter table's): read by the whole key.
        m_leaKey = key;
        m_chosen.clear();
    }
    for (const tv::EntryChosenKey& k : screen.declaration().chosenKeys)
        m_chosen << k.column.toUpper();
    // A body of its own: the boxes the screen names with their columns.
    for (const tv::EntryScreen::BodyBox& b : screen.bodyBoxes()) {
        m_bodyColumns.insert(b.box->objectName(), b.column.toUpper());
        m_members.insert(b.column.toUpper());
    }
    for (tv::EntryPage* page : screen.pages()) {
        if (!page)
            continue;
        const bool tracks = trackChoiceOf(page) != nullptr;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // A check box shows a column only where one of that name is stored.
            const QString member = memberOf(w);
            if (member.isEmpty() || (qobject_cast<QCheckBox*>(w) && !m_columns.contains(member)))
                continue;
            m_members.insert(member);
            if (tracks && (m_columns.contains(QLatin1Char('A') + member) || trackTableColumns.contains(member)))
                m_trackMembers.insert(member);
        }
    }
}

QList<qint64> StoreWatch::writes()
{
    tv::Connection& db = tv::sharedConnection();
    return {qint64(quintptr(db.handle())), db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong(),
            db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong()};
}

StoreWatch::Snapshot StoreWatch::snapshot(tv::EntryScreen& screen)
{
    learn(screen);
    m_readAt = writes();
    Snapshot rows;
    tv::Connection& db = tv::sharedConnection();
    // Whole tables: a step may write any LEA's, year's or period's row.
    for (const QString& table : m_tables) {
        tv::Recordset rs = db.query(QStringLiteral("SELECT rowid AS WALK_ROWID, * FROM \"%1\"").arg(table));
        const QStringList fields = rs.fieldNames();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QVariantMap row;
            for (const QString& f : fields)
                row.insert(f.toUpper(), rs.value(f));
            rows.insert(table + QLatin1Char('|') + keyOf(table, row), row);
        }
    }
    return rows;
}

StoreWatch::Snapshot StoreWatch::snapshotSince(tv::EntryScreen& screen, const Snapshot& last, bool* read)
{
    learn(screen);
    *read = m_readAt.isEmpty() || writes() != m_readAt;
    return *read ? snapshot(screen) : last;
}

QString StoreWatch::keyOf(const QString& table, const QVariantMap& row) const
{
    const QStringList primary = m_primary.value(table);
    if (primary.isEmpty())
        return QLatin1Char('#') + row.value(kRowId).toString();
    QStringList parts;
    for (const QString& c : primary)
        parts << keyText(row.value(c));
    return parts.join(QLatin1Char(','));
}

bool StoreWatch::declaredFor(const DeclaredWrite& w) const
{
    return QLatin1String(w.form) == QLatin1String("*") || m_form.compare(QLatin1String(w.form), Qt::CaseInsensitive) == 0;
}

bool StoreWatch::ofLea(tv::EntryScreen& screen, const QVariantMap& row, bool anyPeriod) const
{
    for (const tv::EntryKeyColumn& k : m_leaKey) {
        const QString c = k.column.toUpper();
        if (anyPeriod && c == QLatin1String("PERIOD_ID"))
            continue;
        if (row.contains(c) && keyText(row.value(c)) != keyText(k.value(screen.GParam)))
            return false;
    }
    return true;
}

const DeclaredWrite* StoreWatch::declared(tv::EntryScreen& screen, const QString& table, const QString& column, const QVariantMap& row,
                                          StepKind kind, const QString& by) const
{
    for (const DeclaredWrite& w : declaredWrites()) {
        if (!declaredFor(w) || table.compare(QLatin1String(w.table), Qt::CaseInsensitive) != 0 || !w.steps.contains(kind))
            continue;
        if (kind == StepKind::Other && !by.startsWith(QLatin1String(w.by)))
            continue;
        if (QLatin1String(w.column) != QLatin1String("*") && !QString::fromLatin1(w.column).split(QLatin1Char(',')).contains(column))
            continue;
        if (w.only && !w.only(column, row))
            continue;
        const QVariant county = row.value(QStringLiteral("COUNTY_ID"));
        bool rows = true;
        switch (w.rows) {
        case Rows::Walked: rows = ofLea(screen, row, false); break;
        case Rows::OwnStatus:
        case Rows::OwnStatusAnyPeriod:
            rows = ofLea(screen, row, w.rows == Rows::OwnStatusAnyPeriod) && keyText(row.value(QStringLiteral("FORM_NO"))) == QString::number(m_formNo);
            break;
        case Rows::District:
        case Rows::Dependent:
            rows = keyText(county) == QString::number(screen.GParam.CountyID) &&
                   keyText(row.value(QStringLiteral("SCHOOL_DISTRICT_ID"))) == QString::number(screen.GParam.DistrictID) &&
                   keyText(row.value(QStringLiteral("FISCAL_YEAR"))) == QString::number(screen.GParam.ReportYear);
            if (w.rows == Rows::District)
                rows = rows && keyText(row.value(QStringLiteral("PERIOD_ID"))) == QString::number(screen.GParam.ReportPeriod);
            else
                rows = rows && (screen.declaration().dependentForms.contains(row.value(QStringLiteral("FORM_NO")).toInt()) ||
                                (w.statusForm != 0 && row.value(QStringLiteral("FORM_NO")).toInt() == w.statusForm));
            break;
        case Rows::County:
            rows = keyText(county) == QString::number(screen.GParam.CountyID) &&
                   keyText(row.value(QStringLiteral("FISCAL_YEAR"))) == QString::number(screen.GParam.ReportYear) &&
                   keyText(row.value(QStringLiteral("PERIOD_ID"))) == QString::number(screen.GParam.ReportPeriod);
            break;
        case Rows::Any: break;
        }
        if (rows)
            return &w;
    }
    return nullptr;
}

QString StoreWatch::identity(const QVariantMap& row) const
{
    return rowOfStored(row) + QLatin1Char('|') + keyText(row.value(kTrackNumber));
}

QString StoreWatch::leaOfScreen(tv::EntryScreen& screen) const
{
    QStringList parts;
    for (const tv::EntryKeyColumn& k : m_leaKey)
        parts << keyText(k.value(screen.GParam));
    return parts.join(QLatin1Char(','));
}

QString StoreWatch::leaOfStored(const QVariantMap& row) const
{
    QStringList parts;
    for (const tv::EntryKeyColumn& k : m_leaKey)
        parts << keyText(row.value(k.column.toUpper()));
    return parts.join(QLatin1Char(','));
}

bool StoreWatch::ofWalkedLea(tv::EntryScreen& screen, const QVariantMap& row)
{
    learn(screen);
    return leaOfStored(row) == leaOfScreen(screen);
}

QString StoreWatch::rowOfScreen(tv::EntryScreen& screen) const
{
    const QString lea = leaOfScreen(screen) + QLatin1Char('|');
    const tv::Recordset& rows = screen.rows();
    if (rows.eof() || rows.bof())
        return lea + QStringLiteral("*");
    QVariantMap shown;
    for (const QString& c : m_chosen)
        if (rows.hasField(c))
            shown.insert(c, rows.value(c));
    const QString chosen = rowOfStored(shown);
    return lea + chosen.section(QLatin1Char('|'), 1);
}

QString StoreWatch::rowOfStored(const QVariantMap& row) const
{
    // The LEA, year and period first: a row of another is never the walked one.
    const QString lea = leaOfStored(row) + QLatin1Char('|');
    if (m_chosen.isEmpty())
        return lea + QStringLiteral("*");
    QStringList parts;
    for (const QString& c : m_chosen) {
        if (!row.contains(c))
            return lea + QStringLiteral("*");
        parts << keyText(row.value(c));
    }
    return lea + parts.join(QLatin1Char(','));
}

bool StoreWatch::mapColumn(const QVariantMap& row, const QString& column, Mapped& out) const
{
    if (row.contains(kTrackNumber) && m_trackMembers.contains(column)) {
        out = {trackOfNumber(row.value(kTrackNumber)), column};
        return true;
    }
    if (m_members.contains(column)) {
        out = {QString(), column};
        return true;
    }
    if (column.size() > 1 && column[0] >= QLatin1Char('A') && column[0] <= QLatin1Char('E') && m_trackMembers.contains(column.mid(1))) {
        out = {column.left(1), column.mid(1)};
        return true;
    }
    return false;
}

bool StoreWatch::mapControl(const QWidget* control, Mapped& out) const
{
    const QString member = control ? m_bodyColumns.value(control->objectName(), memberOf(control)) : QString();
    if (!m_members.contains(member))
        return false;
    out = {QString(), member};
    if (m_trackMembers.contains(member))
        if (tv::TrackChoice* choice = trackChoiceOf(pageOf(control)))
            out.track = trackLetter(choice->shownTrack());
    return true;
}

QStringList StoreWatch::cellsOf(tv::EntryScreen& screen, const QWidget* control, Mapped& m) const
{
    if (!mapControl(control, m))
        return {};
    // A track page that shows no track gives an empty track: no stored track's figure. A child
    // table without the screen's chosen keys holds the shown row's figures as "*".
    const QString tail = QLatin1Char('|') + m.track + QLatin1Char('|') + m.member;
    const QString row = rowOfScreen(screen), any = leaOfScreen(screen) + QStringLiteral("|*");
    return row == any ? QStringList{row + tail} : QStringList{row + tail, any + tail};
}

void StoreWatch::seePage(tv::EntryScreen& screen)
{
    learn(screen);
    m_refused.clear();
    m_open.clear();
    m_rowBefore = rowOfScreen(screen);
    QHash<QString, QVariantList> now;
    QList<QWidget*> boxes;
    for (tv::EntryPage* page : screen.pages())
        if (page)
            boxes += page->findChildren<QWidget*>();
    for (const tv::EntryScreen::BodyBox& b : screen.bodyBoxes())
        boxes << b.box;
    for (QWidget* w : boxes) {
        Mapped m;
        const QStringList cells = cellsOf(screen, w, m);
        if (cells.isEmpty())
            continue;
        const auto* line = qobject_cast<const QLineEdit*>(w);
        const bool open = w->isEnabled() && !(line && line->isReadOnly());
        if (open)
            m_input.insert(m.member);
        const auto* box = qobject_cast<const tv::MaskNumBox*>(w);
        for (const QString& cell : cells) {
            if (open)
                m_open.insert(cell);
            // A box that refuses the figure typed into it holds no figure the user gave it;
            // once a save has told the user so, the next one takes the figure the box kept.
            if (box && box->isEnabled() && !box->refusal().isEmpty() && !m_told.contains(box->refusal()))
                m_refused.insert(cell, box->refusal());
            else
                now[cell].append(shownValue(w));
        }
    }
    for (auto it = now.begin(); it != now.end(); ++it)
        m_shown.insert(it.key(), it.value());
}

void StoreWatch::typed(tv::EntryScreen& screen, const QWidget* control)
{
    learn(screen);
    Mapped m;
    for (const QString& cell : cellsOf(screen, control, m))
        m_typed.insert(cell);
}

void StoreWatch::took(tv::EntryScreen& screen, const QWidget* control)
{
    learn(screen);
    Mapped m;
    for (const QString& cell : cellsOf(screen, control, m)) {
        if (const auto* box = qobject_cast<const tv::MaskNumBox*>(control); box && !box->refusal().isEmpty()) {
            m_told.remove(box->refusal());
            m_refused.insert(cell, box->refusal());
            m_shown.remove(cell);
            continue;
        }
        m_refused.remove(cell);
        // The typed figure is the page's now.
        QVariantList& shown = m_shown[cell];
        if (shown.size() <= 1)
            shown = {shownValue(control)};
        else
            shown.append(shownValue(control));
    }
}

void StoreWatch::asked(const QString& text)
{
    for (auto it = m_refused.begin(); it != m_refused.end(); ++it)
        if (text.contains(it.value()))
            m_told.insert(it.value());
}

void StoreWatch::forget()
{
    m_open.clear();
    m_shown.clear();
    m_typed.clear();
    m_refused.clear();
}

QString StoreWatch::unexplained(tv::EntryScreen& screen, const Snapshot& before, const Snapshot& after, StepKind kind,
                                const QString& by, QStringList* checked)
{
    learn(screen);
    const QString walkedLea = leaOfScreen(screen);
    static const QString learning = qEnvironmentVariable("TV_WALK_LEARN");
    QSet<QString> keys;
    for (auto it = before.begin(); it != before.end(); ++it)
        keys.insert(it.key());
    for (auto it = after.begin(); it != after.end(); ++it)
        keys.insert(it.key());
    // A row of a table without a primary key written anew (deleted and inserted) is the row it
    // replaced: paired by its table, LEA, chosen keys and track where those tell one row of each side.
    QHash<QString, QStringList> gone, come;
    for (const QString& k : keys) {
        if (!k.section(QLatin1Char('|'), 1).startsWith(QLatin1Char('#')))
            continue;
        const QString id = k.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|');
        if (!after.contains(k))
            gone[id + identity(before.value(k))] << k;
        else if (!before.contains(k))
            come[id + identity(after.value(k))] << k;
    }
    QHash<QString, QString> replacedBy;  // an old row's key -> its new row's key
    QSet<QString> replacing;
    for (auto it = gone.begin(); it != gone.end(); ++it) {
        const QStringList others = come.value(it.key());
        if (it.value().size() == 1 && others.size() == 1) {
            replacedBy.insert(it.value().first(), others.first());
            replacing.insert(others.first());
        }
    }
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    // "<table>|<column>|<cell>" -> the first row that took the one figure a box showed for it.
    QHash<QString, QString> takenBy;
    for (const QString& k : sorted) {
        if (replacing.contains(k))
            continue;
        const QString newKey = replacedBy.value(k, k);
        const bool was = before.contains(k), is = after.contains(newKey);
        const QVariantMap old = before.value(k), now = after.value(newKey);
        if (was && is && old == now)
            continue;
        const QVariantMap& row = is ? now : old;
        const QString table = k.section(QLatin1Char('|'), 0, 0);
        const QString rowKey = k.section(QLatin1Char('|'), 1);
        const bool own = m_ownTables.contains(table), walked = ofLea(screen, row, false);
        const QString other = leaOfStored(row) == walkedLea || !m_tablesWithKey.contains(table)
                                  ? QString()
                                  : QStringLiteral(" of another LEA, year or period (%1)").arg(leaOfStored(row));
        // A step's own writes: a save's or a delete's of the screen's own rows of the walked LEA
        // (a delete only the shown row's, where its chosen keys tell it), and what the screen declares.
        const auto note = [this](const QString& seen) {
            if (!m_declaredSeen.contains(seen))
                m_declaredSeen << seen;
        };
        const auto excused = [&](const QString& column) {
            if (own && walked && kind != StepKind::Other &&
                (kind == StepKind::Save || m_chosen.isEmpty() || rowOfStored(row) == m_rowBefore ||
                 rowOfStored(row).endsWith(QLatin1String("|*")))) {
                if (m_declaredOwn.contains(table))
                    note(QStringLiteral("%1 %2 *").arg(m_form, table));
                return true;
            }
            const DeclaredWrite* w = declared(screen, table, column, row, kind, by);
            if (!w)
                return false;
            note(declarationText(*w));
            return true;
        };
        const auto undeclared = [&](const QString& what) -> QString {
            const QString text = QStringLiteral("%1 in a %2, which no write of the screen's explains").arg(what, stepKindText(kind));
            if (learning.isEmpty())
                return text;
            // Learning the declarations: every undeclared write is told, none ends the walk.
            QFile file(learning);
            if (file.open(QIODevice::Append))
                file.write(QStringLiteral("%1\t%2\t%3\n").arg(m_form, stepKindText(kind), text).toUtf8());
            return {};
        };
        if (was != is && !(is && own)) {
            if (excused(QStringLiteral("*")))
                continue;
            const QString lost = undeclared(QStringLiteral("the row %1 of %2%3 was %4").arg(rowKey, table, other, was ? QStringLiteral("removed") : QStringLiteral("added")));
            if (!lost.isEmpty())
                return lost;
            continue;
        }
        for (auto c = row.begin(); c != row.end(); ++c) {
            if (c.key() == kRowId)
                continue;
            const QVariant from = old.value(c.key()), to = now.value(c.key());
            if (sameValue(from, to))
                continue;
            Mapped m;
            // A figure of the page: a column a box of the screen's own rows took input for (one
            // no box ever took input for is the calculation's, a total worked out afresh).
            const bool figure = own && mapColumn(row, c.key(), m) && m_input.contains(m.member);
            const QString where = QStringLiteral("%1 %2%3%4 in row %5")
                                      .arg(table, c.key(), figure && !m.track.isEmpty() ? QStringLiteral(" (track %1)").arg(m.track) : QString(), other, rowKey);
            if (!figure) {
                if (excused(c.key()))
                    continue;
                const QString lost = undeclared(QStringLiteral("%1 went from %2 to %3").arg(where, valueText(from), valueText(to)));
                if (!lost.isEmpty())
                    return lost;
                continue;
            }
            // A figure the screen's rules write beyond the shown row (one allocation on each of the
            // district's school rows), a window it opens writes, or its rule writes in one case, as declared.
            if (const DeclaredWrite* w = declared(screen, table, c.key(), row, kind, by);
                w && !w->own && (QLatin1String(w->column) != QLatin1String("*") || kind == StepKind::Other || w->only)) {
                note(declarationText(*w));
                continue;
            }
            const QString cell = rowOfStored(row) + QLatin1Char('|') + m.track + QLatin1Char('|') + m.member;
            if (checked)
                checked->append(QStringLiteral("%1 %2%3").arg(table, c.key(), m.track.isEmpty() ? QString() : QLatin1Char(' ') + m.track));
            // Only a save stores the page; a delete empties the shown row's.
            if (kind == StepKind::Other || (kind == StepKind::Delete && !emptyValue(to)))
                return QStringLiteral("%1 went from %2 to %3 in a %4").arg(where, valueText(from), valueText(to), stepKindText(kind));
            if (kind != StepKind::Save)
                continue;
            if (const auto refused = m_refused.constFind(cell); refused != m_refused.constEnd())
                return QStringLiteral("%1 went from %2 to %3 while its box refused the figure typed into it (\"%4\")")
                    .arg(where, valueText(from), valueText(to), refused.value().left(120));
            const QVariantList shown = m_shown.value(cell);
            if (std::any_of(shown.begin(), shown.end(), [&](const QVariant& v) { return sameValue(v, to); })) {
                // Rows the chosen keys do not tell apart, told by their own keys: the one figure a
                // box showed is one row's.
                const QString taken = table + QLatin1Char('|') + c.key() + QLatin1Char('|') + cell;
                if (shown.size() == 1 && takenBy.contains(taken) && takenBy.value(taken) != rowKey)
                    return QStringLiteral("%1 went from %2 to %3, the one figure its box showed, which row %4 took too")
                        .arg(where, valueText(from), valueText(to), takenBy.value(taken));
                takenBy.insert(taken, rowKey);
                continue;
            }
            QStringList shownThen;
            for (const QVariant& v : shown)
                shownThen << valueText(v);
            return QStringLiteral("%1 went from %2 to %3, which the page did not show before the step (it showed %4)")
                .arg(where, valueText(from), valueText(to),
                     shown.isEmpty() ? QStringLiteral("no box of it for this row and track; it showed the row %1").arg(m_rowBefore)
                                     : shownThen.join(QStringLiteral(", ")));
        }
    }
    return {};
}

QStringList StoreWatch::takeDeclaredSeen()
{
    return std::exchange(m_declaredSeen, {});
}

QString StoreWatch::refusedUntold() const
{
    for (auto it = m_refused.begin(); it != m_refused.end(); ++it)
        if (!m_told.contains(it.value()))
            return QStringLiteral("the box of %1%2 for the row %3 (\"%4\")")
                .arg(it.key().section(QLatin1Char('|'), 3), it.key().section(QLatin1Char('|'), 2, 2).isEmpty() ? QString() : QStringLiteral(" (track %1)").arg(it.key().section(QLatin1Char('|'), 2, 2)),
                     it.key().section(QLatin1Char('|'), 0, 1), it.value().left(120));
    return {};
}

QString StoreWatch::unstored(tv::EntryScreen& screen, const Snapshot& after) const
{
    const QString walkedLea = leaOfScreen(screen);
    QStringList sorted(m_typed.begin(), m_typed.end());
    sorted.sort();
    for (const QString& cell : sorted) {
        const QVariantList shown = m_shown.value(cell);
        // A refused figure is held by unexplained (it must not be stored); a box closed before
        // the save shows a figure the save does not take; two boxes of one column, two rows.
        if (shown.size() != 1 || m_refused.contains(cell) || !m_open.contains(cell))
            continue;
        // The stored figures of the cell, table by table: the screen's own rows (its table's and
        // its track rows'), never another form's column of the same name.
        QMap<QString, QList<QPair<QString, QVariant>>> stored;
        for (auto it = after.begin(); it != after.end(); ++it) {
            const QVariantMap& row = it.value();
            const QString table = it.key().section(QLatin1Char('|'), 0, 0);
            if (leaOfStored(row) != walkedLea || !m_ownTables.contains(table))
                continue;
            for (auto c = row.begin(); c != row.end(); ++c) {
                Mapped m;
                if (c.key() != kRowId && mapColumn(row, c.key(), m) &&
                    rowOfStored(row) + QLatin1Char('|') + m.track + QLatin1Char('|') + m.member == cell)
                    stored[table].append({c.key() + (m.track.isEmpty() ? QString() : QStringLiteral(" (track %1)").arg(m.track)) +
                                              QStringLiteral(" in row ") + it.key().section(QLatin1Char('|'), 1),
                                          c.value()});
            }
        }
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            // Rows the screen's keys do not tell apart (told by their own keys): which one the box
            // showed is not known, but one of them holds what was typed.
            const auto& rows = it.value();
            if (std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return sameValue(r.second, shown.first()); }))
                continue;
            QStringList held;
            for (const auto& r : rows)
                held << QStringLiteral("%1 holds %2").arg(r.first, valueText(r.second));
            return QStringLiteral("%1 %2 where the page showed %3 as typed").arg(it.key(), held.join(QStringLiteral(", ")), valueText(shown.first()));
        }
    }
    return {};
}

} // namespace walk
