#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// What each screen's steps write beyond the figures its pages show, in one table: the walk holds
// every other changed cell of every table to it. A screen's own rows of the walked LEA (its
// table's, its child rows') may take any column in a save or a delete (keys, dates, the
// certificate, calculated totals); everything else a step writes is declared here or is a fault.
namespace walk {

enum class StepKind { Save, Delete, Other };

// The rows a declared write may touch.
enum class Rows {
    Walked,       // the walked LEA's, year's and period's
    OwnStatus,    // the status row of the walked form (LEA_FORMS_STATUS, its FORM_NO) of the walked LEA
    OwnStatusAnyPeriod,  // the same, in any period of the year
    District,     // any row of the walked county, district, year and period (any school)
    Dependent,    // the walked district's status rows of its dependent forms (or statusForm's), any school and period
    County,       // any row of the walked county, year and period
    Any,
};

struct DeclaredWrite {
    const char* form;    // catalogue name (any case), "*": every screen
    const char* table;   // as the schema names it
    const char* column;  // upper case, one or more split by ','; "*": any column, and the row added or removed whole
    Rows rows;
    QList<StepKind> steps;
    const char* by = "";  // a step that is no save: the control whose click writes it (a name's start)
    // The table's rows are the screen's own: its columns that boxes show are the page's figures
    // (held to what the page showed), its other columns written in a save or a delete.
    bool own = false;
    // Rows::Dependent: a form whose status rows the screen clears beside its declared dependent forms.
    int statusForm = 0;
    // A write the screen's rule makes only in one case: declared where this answers true for the
    // changed column and its row as the step left it; `when` names the case.
    bool (*only)(const QString& column, const QVariantMap& row) = nullptr;
    const char* when = "";
};

const QList<DeclaredWrite>& declaredWrites();

// A declaration as the walk prints it: "<form> <table> <column>[ by <control>][ if <case>]".
QString declarationText(const DeclaredWrite& w);

QString stepKindText(StepKind kind);

} // namespace walk
