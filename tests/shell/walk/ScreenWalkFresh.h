#pragma once

#include <QMap>
#include <QSet>
#include <QString>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace tv {
class EntryScreen;
}

// A fresh copy of a walked screen, opened on the same context after a Save or Cancel, against
// the walked one: what a user sees on reopening is what the page showed.
namespace walk {

// Steps as a user takes them (ScreenWalk.cpp), and the name a control is found by: its object
// name, or its class where it has none.
QString nameOf(const QWidget* w);
void pickItem(QComboBox* combo, int index);
void clickButton(QAbstractButton* button);

// The page the screen shows now (its object name), none without pages.
QString shownPage(tv::EntryScreen& screen);
// Every box, option, check box and list of the screen's pages named in `pages` (a page is filled
// when first shown), "<page>/<control>#<n>" -> what it shows.
QMap<QString, QString> pageView(tv::EntryScreen& screen, const QSet<QString>& pages);
// Turns `fresh` to the kind, row, page and track that `walked` shows, by its lists, move buttons
// and tabs, after showing each of `pages` once; false when it cannot reach the row.
bool turnLike(tv::EntryScreen& walked, tv::EntryScreen& fresh, const QSet<QString>& pages);
// The first control the two show otherwise; empty when none.
QString firstDifference(const QMap<QString, QString>& walked, const QMap<QString, QString>& fresh);

} // namespace walk
