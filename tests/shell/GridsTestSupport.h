#pragma once

#include "LogonTestSupport.h"

#include "shell/FormsGridModel.h"
#include "shell/LeaGridModel.h"
#include "shell/GridView.h"
#include "shell/MainGrids.h"
#include "shell/MainMenus.h"
#include "shell/EntryScreens.h"
#include "shell/frmMain.h"
#include "shell/frmReconciliation.h"
#include "core/Utilities.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <initializer_list>

namespace shelltest {

// Puts a host in place of a catalogue name's for the test's lifetime (or none, with no opener).
class HostScope {
public:
    HostScope(const QString& name, tv::EntryScreenOpener opener)
        : m_name(name), m_previous(tv::registerEntryScreen(name, std::move(opener)))
    {
    }
    ~HostScope() { tv::registerEntryScreen(m_name, m_previous); }

private:
    QString m_name;
    tv::EntryScreenOpener m_previous;
};

// The main window with its real grids over the sample database.
class GridsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_fakeLists = false;
    }

    frmMain* logOn(const char* contact)
    {
        frmMain* main = logOnAs(QLatin1String(contact));
        if (main)
            main->show();
        return main;
    }
    static MainGrids& grids() { return *MainGrids::of(*frmMain::instance()); }
    static void choose(const char* item) { frmMain::instance()->menus().item(QLatin1String(item))->trigger(); }
    // Tools > Reconciliation as the user takes it: the window's file button, `file` picked in its
    // file dialog.
    void chooseReconciliationFile(const QString& file)
    {
        prompts().queueDialog([](QDialog& d) {
            auto& dialog = dynamic_cast<frmReconciliation&>(d);
            dialog.cmdfile->click();
            return dialog.result();
        });
        prompts().queueDialog([file](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(file);
            return int(QDialog::Accepted);
        });
        choose("mnuReconciliation");
    }

    // Catalogue names of the entry-screen grid's rows, in order.
    static QStringList listedForms()
    {
        QStringList names;
        const FormsGridModel& m = grids().formsModel();
        for (int r = 0; r < m.rowCount(); ++r)
            names << m.cellText(r, FormsGridModel::FORM_NAME);
        return names;
    }
    static int formRow(const QString& name) { return int(listedForms().indexOf(name)); }

    // A menu item a user can choose: it and every menu above it shown and enabled.
    static bool offeredInMenus(const QString& name)
    {
        const MainMenus& menus = frmMain::instance()->menus();
        for (QString at = name; !at.isEmpty(); at = menus.parentOf(at))
            if (!menus.isVisible(at) || !menus.isEnabled(at))
                return false;
        return true;
    }

    // Presses the grid as the user does: on a cell, or on the row selector (column -1).
    static void press(GridView& grid, int row, int column)
    {
        if (column < 0) {
            QHeaderView* selector = grid.verticalHeader();
            QTest::mouseClick(selector->viewport(), Qt::LeftButton, {},
                              QPoint(selector->width() / 2,
                                     selector->sectionViewportPosition(row) + selector->sectionSize(row) / 2));
        } else {
            grid.scrollTo(grid.model()->index(row, column));
            const QRect cell = grid.visualRect(grid.model()->index(row, column));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCoreApplication::processEvents();
    }

    // Presses a row's narrow button as the user does: the row scrolled into view first, by a
    // column the grid shows (a hidden column scrolls nowhere, and a press beyond the view's edge
    // picks the row and scrolls it in, so that the release falls on another row and nothing is
    // chosen).
    static void pressRowSelector(GridView& grid, int row)
    {
        int column = 0;
        while (column < grid.model()->columnCount() - 1 && grid.isColumnHidden(column))
            ++column;
        grid.scrollTo(grid.model()->index(row, column));
        QCoreApplication::processEvents();
        press(grid, row, -1);
    }

    // The stored row of the LEA grid's list that holds the LEA; -1 when it is not listed.
    static int leaRowOf(int district, int school)
    {
        const tv::Recordset& rs = grids().rsDist();
        for (int r = 0; r < rs.storedRowCount(); ++r)
            if (rs.storedValue(r, rs.fieldIndex("DISTRICT_ID")).toInt() == district &&
                rs.storedValue(r, rs.fieldIndex("SCHOOL_ID")).toInt() == school)
                return r;
        return -1;
    }

    // Marks the districts' own rows (school 0) of the LEA grid, as the user does in its first column.
    static void markDistricts(std::initializer_list<int> districts)
    {
        const int selected = grids().leaModel().column("SELECTED");
        const tv::Recordset& rs = grids().rsDist();
        for (int district : districts)
            for (int r = 0; r < rs.storedRowCount(); ++r)
                if (rs.storedValue(r, rs.fieldIndex("DISTRICT_ID")).toInt() == district &&
                    rs.storedValue(r, rs.fieldIndex("SCHOOL_ID")).toInt() == 0)
                    press(grids().leaGrid(), r, selected);
    }

    QString stored(const QString& sql, const QVariantList& params = {})
    {
        return m_db->connection().scalar(sql, params).toString();
    }
    void insertStatus(int formNo, const QVariant& certificate, const QVariant& reason, const QVariant& records = {},
                      int district = 72630, int period = 1, const char* corrected = "No")
    {
        m_db->connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "CERTIFICATE_NUMBER, NUM_RECORD, LAST_MODIFIED_DATE, PY_FORMS_CORRECTED, PY_REASON_CODE) "
            "VALUES (2003, ?, 57, ?, 0, ?, ?, ?, '2003-10-02T00:00:00', ?, ?)",
            {period, district, formNo, certificate, records, corrected, reason});
    }
};

// The main window's grids, keeping the log of every run it starts.
class RunLogTest : public GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        m_previousStatus = tv::setTransferStatusHandler([this](const QString& log) { m_logs << log; });
    }
    void TearDown() override
    {
        tv::setTransferStatusHandler(m_previousStatus);
        GridsTest::TearDown();
    }
    QStringList m_logs;
    tv::TransferStatusHandler m_previousStatus;
};

} // namespace shelltest
