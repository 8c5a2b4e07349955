#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "shell/EntryScreenDeclaration.h"

namespace tv {
class EntryScreen;
}

// What a walked screen stores, against what the walk typed and saw: every table that holds the
// screen's key columns, read by the screen's key before and after each step, with each figure
// told by the row it belongs to (the screen's chosen keys), its track (a track letter in front
// of a track page's column, or a child row's TrackNumber) and its column. A figure that changed
// must have been typed by the walk or shown on the page for that row and track.
namespace walk {

// A key column of the LEA, year and period (the stored rows are read by those).
bool isLeaColumn(const QString& column);
bool sameValue(const QVariant& a, const QVariant& b);
QString valueText(const QVariant& v);

class StoreWatch {
public:
    // "<table>|<row identity>" -> the stored row, columns upper-cased.
    using Snapshot = QMap<QString, QVariantMap>;

    Snapshot snapshot(tv::EntryScreen& screen);
    // Records what the pages show now: every box and check box that shows a stored column.
    void seePage(tv::EntryScreen& screen);
    // A control the walk typed into, picked or clicked, for the row and track shown now.
    void typed(tv::EntryScreen& screen, const QWidget* control);
    // The first figure that went from `before` to `after` which the walk neither typed nor
    // saw; empty when there is none. Rows gone are the step's own when `removing`.
    // `checked` hears of every changed figure that was held to it ("<table> <column>[ <track>]").
    QString unexplained(tv::EntryScreen& screen, const Snapshot& before, const Snapshot& after, bool removing,
                        QStringList* checked = nullptr);
    // Once a save, a delete or a cancel has written or shown the stored rows: what was typed and
    // seen before belongs to rows as they were.
    void forget();

private:
    struct Mapped {
        QString track;
        QString member;
    };
    void learn(tv::EntryScreen& screen);
    QString rowOfScreen(tv::EntryScreen& screen) const;
    QString rowOfStored(const QVariantMap& row) const;
    QString identity(const QVariantMap& row) const;
    bool mapColumn(const QVariantMap& row, const QString& column, Mapped& out) const;
    // The member column of a control and the track it shows, or false when it shows no column.
    bool mapControl(const QWidget* control, Mapped& out) const;

    bool m_learned = false;
    QStringList m_tables;
    QSet<QString> m_columns;       // every column of those tables
    QSet<QString> m_members;       // the columns the pages' controls show
    QSet<QString> m_trackMembers;  // those a track page shows for its shown track
    QList<tv::EntryKeyColumn> m_leaKey;  // the key columns of the LEA, year and period
    QStringList m_chosen;                // the columns that tell the screen's rows apart
    QHash<QString, QVariantList> m_seen;  // "<row>|<track>|<member>" -> values shown
    QSet<QString> m_typed;
    QSet<QString> m_input;  // the members whose box has taken input
    bool m_noTrackShown = false;  // a track page showed no track (single track or none chosen)
};

} // namespace walk
