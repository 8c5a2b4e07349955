#pragma once

#include <QStringList>
#include <QVector>

class MainGrids;

// The lists of marked LEAs and entry screens that the main window's print, certification and
// export runs act on, the check that a run has something to act on, and the return of both grids
// to their remembered rows. The counters live as long as the main window.
class Selection {
public:
    explicit Selection(MainGrids& grids) : m_grids(grids) {}

    // One row per LEA or form, each a list of texts by column position; an empty list is the
    // empty result.
    using Rows = QVector<QStringList>;

    // Columns of an LEA row: 0 district code, 1 school code ("0000000"), 2 district name,
    // 3 school name, 4 county code, 5 correction flag, 6 LEA type, 7 SELPA district region,
    // 8 county of the SELPA administrative unit.
    // The LEAs marked in the LEA grid; with none marked, one row for the current LEA (codes only).
    Rows GetSelected();
    // The LEAs marked in the LEA grid; with none marked, the empty result.
    Rows GetExportSelected();
    // Every open LEA of the report year within the logon's scope, marks ignored.
    Rows GetSelectedALL();

    // Columns of a form row: 0 display name, 1 form number, 2 catalogue name, 3 correction flag,
    // 4 program type.
    // The forms marked in the entry-screen grid; counts restart at 0.
    Rows GetSelectedProgram();
    // Every catalogue form of the logon group in the report year, marks ignored.
    Rows GetSelectedProgramALL();

    // Which run asks for the check: the blank runs may go on without a marked LEA, and the ASCII
    // export words its refusal its own way.
    enum class Run { Other, BlankReports, BlankCertification, AsciiExport };
    // True when the run may go on; otherwise the user was told what to mark.
    bool ValidateSelection(bool needsLea, bool needsProgram, Run run = Run::Other);

    // A main-window run's refusal when no entry screen is marked: what is missing and where the
    // user marks it. The ASCII export asks for one program. While the Entry Screens list is not
    // usable (no LEA chosen), it says to choose the LEA first.
    static QString selectProgramsMessage(bool one = false, bool listUsable = true);

    // Puts both grids back on the remembered rows; warns and answers false when there is none.
    bool SyncRS2SavedValues();

    int mintLEACount = 0;
    int mintProgramCount = 0;
    int mintBlankWithoutLEA = 0;

private:
    Rows markedLeas();
    bool formsListUsable() const;

    MainGrids& m_grids;
};
