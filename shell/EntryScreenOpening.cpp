/*
 * Opens an entry screen, reads its rows by the declared key columns and moves values between those
 * rows and the bound pages. Opening, choosing another kind and reloading share one path: fetchAll
 * reads the rows and, where a frozen table is declared, the originals; fillPages shows the current
 * row; setChanged(false) then clears the mark of unsaved entries. The position of m_rows is the
 * shared state that decides which row is filled or stored, so it must be right before either
 * happens. storePages goes the other way, from the controls into the current row.
 */
#include "shell/EntryScreen.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/frmWait.h"
#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "shell/CertKeys.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreenInternal.h"
#include "shell/PriorYear.h"
#include "shell/WindowHelp.h"

#include <QComboBox>
#include <algorithm>

namespace tv {

using entryScreen::BusyScope;
using entryScreen::kWindowSize;

void EntryScreen::load()
{
    // F1 in a question asked while the screen opens opens the screen's topic.
    const OpeningWindowScope opening(*this);
    runAction(m_declaration.module, QStringLiteral("Form_Load"), [this] {
        BusyScope busy([this](bool on) { setBusy(on); });
        resize(kWindowSize);
        setTitleWithNames(*this, caption());
        // The counts and dates of the form's status row, which a save keeps until a check renews them.
        if (m_declaration.keepsFormStatus)
            OnFormOpen(GParam);
        if (cboKind) {
            // Adding items and setting the index would raise the list's signals; they are blocked
            // so that nothing connected to them runs before the rows are read below.
            const QSignalBlocker block(cboKind);
            cboKind->addItems(kinds());
            // The index stays at -1 when the list is empty or the declaration leaves the choice to
            // the user. m_kindShown takes the result, because chooseKind goes back to it when it
            // refuses a choice.
            cboKind->setCurrentIndex(cboKind->count() > 0 && m_declaration.kindList.chosenAtOpening ? 0 : -1);
            m_kindShown = cboKind->currentIndex();
        }
        fetchAll();
        // The main window may have shown the wait message while it opened the screen.
        ShowWaitMsg(QString());
        Resize();
        UseCtl();
        fillPages(!hasRow());
        // The fill is no edit of the user's.
        setChanged(false);
        gPriorYearMode = false;
        // An empty screen is explained only once a kind is chosen; with the index at -1 it stays
        // silent.
        if (cboKind && cboKind->currentIndex() >= 0 && !hasRow() && !m_declaration.kindList.noRowsMessage.isEmpty())
            showMessage(m_declaration.kindList.noRowsMessage);
    });
}

// The order matters: hasRow looks at the rows fetched just before, and without a row the originals
// are not read at all.
void EntryScreen::fetchAll()
{
    m_rows = fetchRows();
    m_keyedMark = Recordset::editMark();
    m_stored = m_rows;
    // The originals matter only beside values of the screen's own.
    m_frozen = !m_declaration.frozenTable.isEmpty() && hasRow() ? fetchFrozenRows() : Recordset();
}

Recordset EntryScreen::fetchFrozenRows()
{
    return selectByKey(m_declaration.frozenTable);
}

QString EntryScreen::currentKind() const
{
    return cboKind ? cboKind->currentText() : QString();
}

void EntryScreen::chooseKind(int index)
{
    runAction(m_declaration.module, m_declaration.kindList.name + QStringLiteral("_Click"), [&] {
        // The list is locked while there are unsaved entries; a choice made anyway drops nothing.
        if (bChanged || index < 0) {
            // m_kindShown still holds the last accepted index. If 1 is shown and 3 is picked over
            // unsaved entries, the list returns to 1, and the block keeps that reset from counting
            // as a new choice.
            const QSignalBlocker block(cboKind);
            cboKind->setCurrentIndex(m_kindShown);
            return;
        }
        m_kindShown = index;
        {
            // The inner block ends the busy state before the message below appears.
            BusyScope busy([this](bool on) { setBusy(on); });
            fetchAll();
            fillPages(!hasRow());
            setChanged(false);
        }
        if (!hasRow() && !m_declaration.kindList.noRowsMessage.isEmpty())
            showMessage(m_declaration.kindList.noRowsMessage);
    });
}

void EntryScreen::reload()
{
    fetchAll();
    fillPages(!hasRow());
    setChanged(false);
}

Recordset EntryScreen::fetchRows()
{
    return selectByKey(m_declaration.table);
}

// Adds one placeholder for each key column and appends its value in the same order, so the text
// and the values must be passed on together. Two columns A and B give a WHERE of A = ? AND B = ?,
// each name quoted; without key columns there is no WHERE and the whole table is read. The select
// list goes in as it stands, which lets * and COUNT(*) through.
QString EntryScreen::selectByKeySql(const QString& what, const QString& tableName, QVariantList& values) const
{
    // A table name cannot be bound as a parameter, so it is looked up in the database first and an
    // unknown one stops here.
    const QString table = sharedConnection().canonicalTable(tableName);
    if (table.isEmpty())
        throw DbError(QStringLiteral("The table %1 of the screen is not in the database.").arg(tableName));
    QStringList terms;
    for (const EntryKeyColumn& key : m_declaration.key) {
        terms << quoteIdentifier(key.column) + QStringLiteral(" = ?");
        values << key.value(GParam);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(what, quoteIdentifier(table));
    if (!terms.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return sql;
}

Recordset EntryScreen::selectByKey(const QString& tableName) const
{
    QVariantList values;
    QString sql = selectByKeySql(QStringLiteral("*"), tableName, values);
    // Sorting by the chosen keys ties a row's position to its key values. Without chosen keys the
    // order is left to the database.
    if (!m_declaration.chosenKeys.isEmpty()) {
        QStringList order;
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
            order << quoteIdentifier(chosen.column);
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    return clsDataAccess().GetRecordset(sql, values);
}

// Uses the same columns and values as selectByKeySql, so the key covers the group of rows that the
// screen reads from a table.
StoredGroupKey EntryScreen::storedGroup(const QString& table) const
{
    QStringList columns;
    QVariantList values;
    for (const EntryKeyColumn& key : m_declaration.key) {
        columns << key.column;
        values << key.value(GParam);
    }
    return storedGroupCertKey(table, columns, values);
}

// Counts in the database, so a row added to m_rows but not yet saved is not included.
int EntryScreen::storedRowCount(const QString& table) const
{
    QVariantList values;
    const QString sql = selectByKeySql(QStringLiteral("COUNT(*)"), table, values);
    return sharedConnection().scalar(sql, values).toInt();
}

// Both tests are needed: a recordset that has run past its last row still has a count but no
// current row.
bool EntryScreen::hasRow() const
{
    return !m_rows.eof() && m_rows.recordCount() >= 1;
}

bool EntryScreen::hasFrozenRow() const
{
    return !m_frozen.eof() && m_frozen.recordCount() >= 1;
}

// With clear set the controls are blanked even though a row is current, which is how
// cmdAddNew_Click shows a row it has just added.
void EntryScreen::fillPages(bool clear)
{
    const bool blank = clear || !hasRow();
    // Without a matching original only the original side is blanked; the new side still shows the
    // row's values.
    const bool twin = !blank && !m_declaration.frozenTable.isEmpty() && moveFrozenToTwin();
    const auto fill = [&](bool none) {
        for (int i = 0; i < m_pages.size(); ++i) {
            EntryPage* page = m_pages.at(i);
            if (!m_declaration.pages.at(i).bound)
                continue;
            if (m_declaration.frozenTable.isEmpty()) {
                SetValuesFromRs(m_rows, page->Controls(), none);
            } else {
                SetValuesFromRsParam(m_rows, page->Controls(), PairSide::New, none);
                SetValuesFromRsParam(m_frozen, page->Controls(), PairSide::Original, none || !twin);
            }
        }
    };
    QString unreadable;
    m_rowUnreadable = false;
    try {
        fill(blank);
    } catch (const BindingError& e) {
        // Never leave the values of the row shown before beside this row's key: the row shows
        // none and takes neither entries nor a save.
        fill(true);
        m_rowUnreadable = true;
        unreadable = e.message();
    }
    if (m_declaration.residenceKeyed)
        showResidence();
    // The unreadable flag is settled by now, and the message waits until the pages are in their
    // final state.
    applyPageStates();
    rowShown();
    if (!unreadable.isEmpty())
        showMessage(unreadable + QStringLiteral("\n\nThe values of this row cannot be shown, changed or saved here."),
                    PromptIcon::Warning);
}

// Leaves m_frozen standing on the original that matches the current row, which is where fillPages
// reads it. The columns compared are the declared frozen key, or else the key columns followed by
// the chosen keys.
bool EntryScreen::moveFrozenToTwin()
{
    if (m_frozen.recordCount() < 1)
        return false;
    QStringList columns = m_declaration.frozenKey;
    if (columns.isEmpty()) {
        for (const EntryKeyColumn& key : m_declaration.key)
            columns << key.column;
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
            columns << chosen.column;
    }
    if (columns.isEmpty())
        return hasFrozenRow();
    for (m_frozen.moveFirst(); !m_frozen.eof(); m_frozen.moveNext()) {
        // Every column must match. With originals 4 and 5 in a single key column and a current row
        // of 5, the first is passed over and the second ends the search with m_frozen at position
        // 2.
        const bool same = std::all_of(columns.begin(), columns.end(), [this](const QString& column) {
            return compareValues(m_frozen.value(column), m_rows.value(column)) == 0;
        });
        if (same)
            return true;
    }
    return false;
}

void EntryScreen::storePages()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        EntryPage* page = m_pages.at(i);
        if (!m_declaration.pages.at(i).bound)
            continue;
        if (m_declaration.frozenTable.isEmpty())
            SetValuesInRs(m_rows, page->Controls());
        else
            SetValuesInRsParam(m_rows, page->Controls());
    }
}

} // namespace tv
