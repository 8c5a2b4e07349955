#pragma once

#include <QMap>
#include <QString>

class QAbstractButton;
class QComboBox;

namespace tv {
class EntryScreen;
}

// A fresh copy of a walked screen, opened on the same context after a Save or Cancel, against
// the walked one: what a user sees on reopening is what the page showed.
namespace walk {

// Steps as a user takes them (ScreenWalk.cpp).
void pickItem(QComboBox* combo, int index);
void clickButton(QAbstractButton* button);

// Every box, option, check box and list of the screen's pages, "<page>/<control>#<n>" -> what it
// shows.
QMap<QString, QString> pageView(tv::EntryScreen& screen);
// Turns `fresh` to the kind, row, page and track that `walked` shows, by its lists, move buttons
// and tabs; false when it cannot reach the row.
bool turnLike(tv::EntryScreen& walked, tv::EntryScreen& fresh);
// The first control the two show otherwise; empty when none.
QString firstDifference(const QMap<QString, QString>& walked, const QMap<QString, QString>& fresh);

} // namespace walk
