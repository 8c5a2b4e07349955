/*
 * Manages the rows of a multi-row screen: it lists them, moves among them, adds one, finds one by
 * its code, and fills in the names and grades of a district of residence. The move commands and
 * the search end in showRow, which stores the entries shown, moves m_rows and refills the pages.
 * Since everything here shares the one position in m_rows, a loop that walks the rows notes it
 * first and puts it back afterwards. An added row is held in m_rows, marked as unsaved.
 */
#include "shell/EntryScreen.h"

#include "core/ErrorReport.h"
#include "core/clsDataAccess.h"
#include "shell/EntryPage.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace tv {

// ---- rows of a multi-row screen

QString EntryScreen::rowCaption() const
{
    // Reads the current row, so the caller must move m_rows first. Chosen keys 12 and 340 give "12
    // / 340"; without chosen keys the caption is empty.
    QStringList parts;
    for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
        parts << m_rows.value(chosen.column).toString();
    return parts.join(QStringLiteral(" / "));
}

void EntryScreen::updateRowList()
{
    // Positions count from 1 and list indexes from 0: the third of five rows gives index 2 and "3
    // of 5". Without a row the position is 0 and the index -1, which selects nothing.
    const int current = hasRow() ? m_rows.absolutePosition() : 0;
    const int count = m_rows.recordCount();
    if (cboRows) {
        // Clearing and refilling the list changes its index; the block keeps that from being taken
        // for the user's choice of a row.
        const QSignalBlocker block(cboRows);
        cboRows->clear();
        for (int position = 1; position <= count; ++position) {
            m_rows.setAbsolutePosition(position);
            cboRows->addItem(rowCaption());
        }
        if (current > 0)
            m_rows.setAbsolutePosition(current);
        cboRows->setCurrentIndex(current - 1);
        cboRows->setEnabled(count > 0);
    }
    // Until one of the kinds offered is chosen nothing has been read, so there is no count to show.
    const bool waitsForAKind = cboKind && cboKind->count() > 0 && cboKind->currentIndex() < 0;
    if (lblPosition)
        lblPosition->setText(current > 0      ? QStringLiteral("%1 of %2").arg(current).arg(count)
                             : waitsForAKind ? QString()
                                             : QStringLiteral(" 0 of 0 "));
}

void EntryScreen::showRow(int position)
{
    runAction(m_declaration.module, QStringLiteral("showRow"), [&] {
        // Positions outside the rows are ignored, so the move commands need no checks of their
        // own: Previous on row 1 asks for 0, and Next on the last of five asks for 6. The row
        // already shown is not filled again.
        if (position < 1 || position > m_rows.recordCount() || position == m_rows.absolutePosition())
            return;
        // The entries of the row shown stay with it until the save writes every row.
        if (bChanged && hasRow())
            storePages();
        // This must follow storePages, which writes to whichever row is current.
        m_rows.setAbsolutePosition(position);
        fillPages(false);
    });
}

void EntryScreen::cmdAddNew_Click()
{
    runAction(m_declaration.module, QStringLiteral("cmdAddNew_Click"), [this] {
        // The entries go into their row first, because both the search for duplicates and addNew
        // move m_rows away from it.
        if (bChanged && hasRow())
            storePages();
        std::optional<NewRowChoice> own;
        std::optional<NewRecKeys> keys;
        // Only one of the two is ever filled, and an empty one after this means that no choice was
        // made.
        if (m_declaration.ownNewRow)
            own = chooseNewRow();
        else
            keys = chooseNewKeys();
        if (!keys && !own) {
            if (remindsOfAddNew() && !hasRow())
                showMessage(QStringLiteral("Click Add New to add a new record"));
            return;
        }
        // The dialog knows the stored rows; a row added here and not saved yet is known only here.
        // Rows without chosen keys (one per placement, whatever its school) are never duplicates here.
        const int shown = m_rows.absolutePosition();
        bool exists = false;
        // An empty column list must switch the comparison off, since all_of over nothing is true
        // and the first row would count as a duplicate. The loop over the chosen keys below guards
        // against the same case.
        for (int position = 1; own && !own->sameColumns.isEmpty() && position <= m_rows.recordCount() && !exists;
             ++position) {
            m_rows.setAbsolutePosition(position);
            exists = std::all_of(own->sameColumns.begin(), own->sameColumns.end(), [&](const QString& column) {
                return compareValues(m_rows.value(column), own->values.value(column)) == 0;
            });
        }
        for (int position = 1;
             keys && !m_declaration.chosenKeys.isEmpty() && position <= m_rows.recordCount() && !exists; ++position) {
            m_rows.setAbsolutePosition(position);
            exists = std::all_of(
                m_declaration.chosenKeys.begin(), m_declaration.chosenKeys.end(), [&](const EntryChosenKey& chosen) {
                    return compareValues(m_rows.value(chosen.column), QVariant((*keys).*(chosen.key))) == 0;
                });
        }
        // The position goes back before the duplicate is reported, so a refused row leaves m_rows
        // on the row that the pages show.
        if (shown > 0)
            m_rows.setAbsolutePosition(shown);
        if (exists) {
            const QString listed = own ? own->listedMessage : QStringLiteral("Record already exists for this selection");
            if (!listed.isEmpty())
                showMessage(listed);
            return;
        }
        // Noted before addNew makes the new row current; 0 stands for no row shown before.
        m_shownBeforeAdd = hasRow() ? m_rows.absolutePosition() : 0;
        m_rows.addNew();
        // The key columns are written first, then the chosen keys, then the screen's own values,
        // so a column named twice keeps the last value.
        for (const EntryKeyColumn& key : m_declaration.key)
            m_rows.setValue(key.column, key.value(GParam));
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys) {
            if (keys)
                m_rows.setValue(chosen.column, (*keys).*(chosen.key));
        }
        if (own) {
            for (auto value = own->values.cbegin(); value != own->values.cend(); ++value)
                m_rows.setValue(value.key(), value.value());
        }
        // Looks the names up by the residence ids in the new row, so it must come after the values
        // above and before the pages are filled.
        if (m_declaration.residenceKeyed)
            nameResidence();
        fillPages(true);
        // Set after the fill, so that the new row counts as unsaved even before anything is typed.
        setChanged(true);
        ctlTabCombo1->ShowPage(newRowPage());
        // The add-record dialog hands the focus back to Add New as it closes: the page takes it after.
        QTimer::singleShot(0, this, [this] {
            // newRowPage counts tabs from 1, hence the minus one. The state is tested when the
            // timer fires, and the focus stays put if it is already inside the page.
            EntryPage* shown = page(newRowPage() - 1);
            if (shown && shown->isVisible() && isActiveWindow() && !shown->isAncestorOf(QApplication::focusWidget()))
                shown->focusFirstField();
        });
    });
}

std::optional<NewRecKeys> EntryScreen::chooseNewKeys()
{
    return frmNewRec::chooseKeys(m_declaration.newRecord, GParam, this);
}

// ---- rows keyed by a district of residence

void EntryScreen::nameResidence()
{
    // The open district row of the report year: another year may carry another name.
    const Recordset names = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE FISCAL_YEAR = ? AND "
                       "STAT_TYPE = 'OPEN' AND LEA_TYPE = 3 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
        {GParam.ReportYear, m_rows.value(QStringLiteral("RES_COUNTY_ID")),
         m_rows.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID"))});
    // When no open district matches, both names are set to empty texts and the row is still added.
    m_rows.setValue(m_declaration.residenceCountyName,
                    names.eof() ? QString() : names.value(QStringLiteral("COUNTY_NAME")).toString());
    m_rows.setValue(m_declaration.residenceDistrictName,
                    names.eof() ? QString() : names.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString());
}

void EntryScreen::showResidence()
{
    const bool row = hasRow();
    const int county = row ? m_rows.value(QStringLiteral("RES_COUNTY_ID")).toInt() : 0;
    const int district = row ? m_rows.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toInt() : 0;
    for (EntryPage* page : m_pages)
        page->setResidenceLines(row ? QString::number(county) : QString(),
                                row ? QString::number(district) : QString(), GParam.ReportYear);
    // Without a row the pages get empty residence lines, and the context and the grades are left
    // alone.
    if (!row)
        return;
    GParam.RescountyId = county;
    GParam.ReschdistId = district;
    GParam.ResCountyName = m_rows.value(m_declaration.residenceCountyName).toString();
    GParam.ResDistName = m_rows.value(m_declaration.residenceDistrictName).toString();
    // A unified LEA enters the grades its pupils' district of residence serves; any other LEA its own.
    const bool unified =
        GParam.DistrictType == QLatin1String("UNIFIED") || GParam.DistrictType == QLatin1String("UNIF");
    const Recordset span = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT LOWEST_GRADE, HIGHEST_GRADE FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND LEA_TYPE = 3 "
                       "AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
        {GParam.ReportYear, unified ? county : GParam.CountyID, unified ? district : GParam.DistrictID});
    if (!span.eof()) {
        const QVariant low = span.value(QStringLiteral("LOWEST_GRADE"));
        const QVariant high = span.value(QStringLiteral("HIGHEST_GRADE"));
        const auto missing = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
        // A missing lowest grade counts as 0 and a missing highest as 12: a blank low with a high
        // of 8 gives 0 to 8.
        GParam.GradeEditLow = qint16(missing(low) ? 0 : low.toInt());
        GParam.GradeEditHigh = qint16(missing(high) ? 12 : high.toInt());
    }
    for (int i = 0; i < m_pages.size(); ++i) {
        if (!m_declaration.pages.at(i).setsLeaType)
            continue;
        EntryPage* page = m_pages.at(i);
        // Runs after the residence and the grades are in GParam, which is what the page is given.
        // Each page has its own runAction, so a failure is reported under that page's name.
        runAction(page->pageLayout().name, QStringLiteral("SetLEAType"), [&] { page->SetLEAType(GParam); });
    }
}

// ---- moving among the rows and finding one

void EntryScreen::cmdMoveFirst_Click()
{
    showRow(1);
}

void EntryScreen::cmdMovePrevious_Click()
{
    showRow(m_rows.absolutePosition() - 1);
}

void EntryScreen::cmdMoveNext_Click()
{
    showRow(m_rows.absolutePosition() + 1);
}

void EntryScreen::cmdMoveLast_Click()
{
    // With no rows this asks for position 0, which showRow ignores.
    showRow(m_rows.recordCount());
}

void EntryScreen::cmdFIND_Click()
{
    runAction(m_declaration.module, QStringLiteral("cmdFIND_Click"), [this] {
        const int kind = searchKind();
        const QString column = searchColumn();
        if (!hasRow() || kind <= 0 || column.isEmpty())
            return;
        // The row found replaces the page: unsaved entries are saved or dropped first, as the user says.
        if (bChanged) {
            if (askYesNo(QStringLiteral("Do you want to save the data?"), QStringLiteral("Save Data?")) ==
                PromptButton::Yes) {
                // If store returns false the search ends before the search dialog opens.
                if (!store(false))
                    return;
            } else {
                revertRows();
            }
        }
        const std::optional<frmSearch::Result> asked = frmSearch::find(kind, this);
        if (!asked)
            return;
        // A code too large for a whole number is in no row.
        bool whole = false;
        // Text such as 12a, an empty entry or 99999999999 leaves whole false; the loop then does
        // not run and the answer is the not-found message.
        const int code = asked->code.trimmed().toInt(&whole);
        // Read after the save or the revert, so it is the position that holds when the search
        // starts.
        const int shown = m_rows.absolutePosition();
        int found = 0;
        for (int position = 1; whole && found == 0 && position <= m_rows.recordCount(); ++position) {
            m_rows.setAbsolutePosition(position);
            if (compareValues(m_rows.value(column), QVariant(code)) == 0)
                found = position;
        }
        // The old position must be back before showRow is called: it ignores a request for the
        // current position, so leaving m_rows on the row found would leave the pages unfilled.
        m_rows.setAbsolutePosition(shown);
        if (found == 0) {
            showMessage(m_declaration.notFoundMessage);
            return;
        }
        showRow(found);
    });
}

} // namespace tv
