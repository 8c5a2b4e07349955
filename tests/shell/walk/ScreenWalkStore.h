#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "shell/EntryScreenDeclaration.h"
#include "ScreenWalkWrites.h"

namespace tv {
class EntryScreen;
}

// What a walked screen stores, against what the walk typed and saw: every row of every table,
// each told by its primary key, read whole again whenever the database has been written since
// the last reading. A figure of the page is told by the row it belongs to (its LEA, year and
// period and the screen's chosen keys), its track (a track letter in front of a track page's
// column, or a child row's TrackNumber) and its column. Only a save stores the page: a figure of
// the screen's own rows that changed in a save must be what the page showed for that row and
// track before the step, or what the walk typed in the step into a box that took it; any other
// cell that changed must be the save's or the delete's own (the screen's rows of the walked LEA)
// or one the screen declares (ScreenWalkWrites.h).
namespace walk {

// A key column of the LEA, year and period.
bool isLeaColumn(const QString& column);
bool sameValue(const QVariant& a, const QVariant& b);
// A key's exact text: a whole number as its digits ("5730037" and 5730037.0 alike), any other
// number in full, a text upper-cased.
QString keyText(const QVariant& v);
QString valueText(const QVariant& v);

class StoreWatch {
public:
    // "<table>|#<rowid>" -> the stored row, columns upper-cased.
    using Snapshot = QMap<QString, QVariantMap>;

    // Every row of the watched tables.
    Snapshot snapshot(tv::EntryScreen& screen);
    // `last` when the database has not been written since it was read (by this connection or
    // another), else a whole new reading; `read` tells which.
    Snapshot snapshotSince(tv::EntryScreen& screen, const Snapshot& last, bool* read);
    // Records what the pages show now, before a step: every box and check box that shows a
    // stored column, and the boxes that refuse the figure typed into them.
    void seePage(tv::EntryScreen& screen);
    // A control the walk is about to type into, pick or click, for the row and track shown now.
    void typed(tv::EntryScreen& screen, const QWidget* control);
    // After a typing step: what the box took is what the page shows for it now.
    void took(tv::EntryScreen& screen, const QWidget* control);
    // The first cell that went from `before` to `after` which the step of `kind` does not
    // explain; empty when there is none. `checked` hears of every changed figure of the page that
    // was held to what it showed ("<table> <column>[ <track>]").
    // `by` is the step's control.
    QString unexplained(tv::EntryScreen& screen, const Snapshot& before, const Snapshot& after, StepKind kind, const QString& by,
                        QStringList* checked = nullptr);
    // The declared writes that explained a cell since the last call, each "<form> <table>
    // <column>" as declared (a table declared the screen's own: "<form> <table> *").
    QStringList takeDeclaredSeen();
    // A box that refuses the figure typed into it, which no message has told: empty when none.
    QString refusedUntold() const;
    // After a save: the first figure typed since the rows were last shown afresh that is not
    // stored as the page showed it before the save; empty when every one is.
    QString unstored(tv::EntryScreen& screen, const Snapshot& after) const;
    // A message the program showed: a refusal it names has been told.
    void asked(const QString& text);
    // Whether a stored row is of the walked LEA, year and period.
    bool ofWalkedLea(tv::EntryScreen& screen, const QVariantMap& row);
    // Once a save, a delete or a cancel has written or shown the stored rows: what was typed and
    // seen before belongs to rows as they were.
    void forget();

private:
    struct Mapped {
        QString track;
        QString member;
    };
    void learn(tv::EntryScreen& screen);
    QString leaOfScreen(tv::EntryScreen& screen) const;
    QString leaOfStored(const QVariantMap& row) const;
    QString rowOfScreen(tv::EntryScreen& screen) const;
    QString rowOfStored(const QVariantMap& row) const;
    QString identity(const QVariantMap& row) const;
    QString keyOf(const QString& table, const QVariantMap& row) const;
    bool declaredFor(const DeclaredWrite& w) const;
    // Whether a row is of the walked LEA, year and period (in any period), by the key columns it has.
    bool ofLea(tv::EntryScreen& screen, const QVariantMap& row, bool anyPeriod) const;
    // The declared write that explains a cell, or null.
    const DeclaredWrite* declared(tv::EntryScreen& screen, const QString& table, const QString& column, const QVariantMap& row,
                                  StepKind kind, const QString& by) const;
    bool mapColumn(const QVariantMap& row, const QString& column, Mapped& out) const;
    // The member column of a control and the track it shows, or false when it shows no column.
    bool mapControl(const QWidget* control, Mapped& out) const;
    QStringList cellsOf(tv::EntryScreen& screen, const QWidget* control, Mapped& m) const;
    // What this connection and the others have written, as SQLite counts it.
    static QList<qint64> writes();

    bool m_learned = false;
    QString m_form;
    int m_formNo = 0;
    QStringList m_tables;
    QHash<QString, QStringList> m_primary;  // table -> its primary key's columns
    QSet<QString> m_tablesWithKey;          // tables holding the screen's key columns
    QSet<QString> m_ownTables;     // the screen's table, its track rows' tables, the tables it declares its own
    QSet<QString> m_columns;       // every column of those tables
    QSet<QString> m_members;       // the columns the pages' controls show
    QHash<QString, QString> m_bodyColumns;  // a body's own boxes (no entry pages), by name -> their columns
    QSet<QString> m_trackMembers;  // those a track page shows for its shown track
    QList<tv::EntryKeyColumn> m_leaKey;  // the key columns of the LEA, year and period
    QStringList m_chosen;                // the columns that tell the screen's rows apart
    // "<lea>|<row>|<track>|<member>" -> the value the page showed last (before the step), or
    // what a box took in the step.
    // A column two boxes show (a screen's own second row set) has each one's value.
    QHash<QString, QVariantList> m_shown;
    QSet<QString> m_typed;               // the cells typed since the rows were last shown afresh
    QSet<QString> m_open;                // the cells whose box on the page takes input before the step
    QHash<QString, QString> m_refused;   // cell -> why its box refuses the figure typed into it
    QSet<QString> m_told;                // refusals a message has told
    QSet<QString> m_input;  // the members whose box has taken input
    QList<qint64> m_readAt;  // writes() when the tables were last read
    QString m_rowBefore;     // the row shown before the step
    QSet<QString> m_declaredOwn;   // the tables the screen declares its own
    QStringList m_declaredSeen;
};

} // namespace walk
