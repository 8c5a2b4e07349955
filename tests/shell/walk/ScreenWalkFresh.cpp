/*
 * Brings a freshly opened copy of a screen to the place where a walked copy stands, then reads
 * both and reports the first control that differs. The fresh copy is moved with clicks and list
 * picks, letting events settle after moves, tab clicks and track picks, so its own handlers fill
 * its pages. The readings of the two are joined by page, control name and number. The comparison
 * means something only after the turn has succeeded, since otherwise the copies may stand on
 * different rows.
 */
#include "ScreenWalkFresh.h"
#include "ScreenWalkStore.h"

#include "platform/Recordset.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"
#include "support/UserSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace walk {

namespace {

// What a control shows; false for a control that is none of a box, option, check box or list.
bool shows(const QWidget* w, QString& out)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // The "list " prefix also keeps plainFigure from reading a list's text as a figure: "list
        // 2" does not fit its pattern.
        out = QStringLiteral("list ") + combo->currentText();
        return true;
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
        // An editable list's inner edit is skipped, as the list itself already reports that text.
        if (qobject_cast<const QComboBox*>(line->parentWidget()))
            return false;
        out = line->text();
        return true;
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        out = plain->toPlainText();
        return true;
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
        out = rich->toPlainText();
        return true;
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
        out = check->checkState() == Qt::Checked ? QStringLiteral("ticked")
              : check->checkState() == Qt::PartiallyChecked ? QStringLiteral("greyed")
                                                              : QStringLiteral("clear");
        return true;
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
        out = option->isChecked() ? QStringLiteral("chosen") : QStringLiteral("not chosen");
        return true;
    }
    return false;
}

// Does nothing when the text is missing, already current or the list is disabled, and does not
// tell the caller, who must compare afterwards if the pick matters.
void pickText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    if (index >= 0 && index != combo->currentIndex() && combo->isEnabled())
        pickItem(combo, index);
}

// A figure as either copy may spell it: a box with the focus shows "-1234.5", one without it
// "(1,234.50)".
QString plainFigure(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\(?)\\s*(-?)\\$?([0-9][0-9,]*(\\.[0-9]*)?|\\.[0-9]+)\\s*(\\)?)\\s*%?\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    // A parenthesis on one side only is no figure, so the text comes back untouched.
    if (!m.hasMatch() || m.captured(1).isEmpty() != m.captured(5).isEmpty())
        return text;
    const double figure = QString(m.captured(3)).remove(QLatin1Char(',')).toDouble();
    const bool negative = !m.captured(1).isEmpty() || !m.captured(2).isEmpty();
    // "(1,234.50)" and "-1234.5" both end as "-1234.500000". Parentheses and a minus together
    // still give one negation.
    return QString::number(negative ? -figure : figure, 'f', 6);
}

bool sameRow(const tv::Recordset& a, const tv::Recordset& b)
{
    // Without a current row on one side there are no values to read, so only the end marks are
    // compared.
    if (a.eof() || a.bof() || b.eof() || b.bof())
        return a.eof() == b.eof();
    // Fields that only `b` has are not looked at.
    for (const QString& f : a.fieldNames())
        if (!b.hasField(f) || !sameValue(a.value(f), b.value(f)))
            return false;
    return true;
}

bool visibleBox(const QWidget* w)
{
    return w && w->isVisible();
}

} // namespace

QString shownPage(tv::EntryScreen& screen)
{
    for (tv::EntryPage* page : screen.pages())
        if (page && page->isVisible())
            return page->objectName();
    return {};
}

QMap<QString, QString> pageView(tv::EntryScreen& screen, const QSet<QString>& pages)
{
    QMap<QString, QString> view;
    for (tv::EntryPage* page : screen.pages()) {
        if (!page || !pages.contains(page->objectName()))
            continue;
        QHash<QString, int> seen;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            QString text;
            // Visibility is asked relative to the page, so a page behind another tab is still
            // read, while controls hidden on it are left out.
            if (!w->isVisibleTo(page) || !shows(w, text))
                continue;
            const QString name = nameOf(w);
            // The number counts only the controls read: if the first of two boxes with one name is
            // hidden, the second gets #0.
            view.insert(page->objectName() + QLatin1Char('/') + name + QLatin1Char('#') + QString::number(seen[name]++), text);
        }
    }
    return view;
}

bool turnLike(tv::EntryScreen& walked, tv::EntryScreen& fresh, const QSet<QString>& pages)
{
    if (visibleBox(walked.kindList()) && fresh.kindList())
        pickText(fresh.kindList(), walked.kindList()->currentText());
    if (visibleBox(walked.rowList()) && fresh.rowList()) {
        pickText(fresh.rowList(), walked.rowList()->currentText());
        // pickText is silent about a failed pick, so the row is confirmed here.
        if (fresh.rowList()->currentText() != walked.rowList()->currentText())
            return false;
    } else if (visibleBox(walked.rowPosition()) && fresh.rowPosition()) {
        // The walked row as stored, wherever the fresh opening's order puts it.
        if (fresh.cmdMoveFirst && fresh.cmdMoveFirst->isEnabled()) {
            clickButton(fresh.cmdMoveFirst);
            tvtest::settle();
        }
        // The guard ends the search after 200 moves, so from the first row 201 rows are compared;
        // one further on counts as unreachable.
        for (int guard = 0; !sameRow(walked.rows(), fresh.rows()) && guard < 200; ++guard) {
            if (!fresh.cmdMoveNext || !fresh.cmdMoveNext->isEnabled())
                break;
            clickButton(fresh.cmdMoveNext);
            tvtest::settle();
        }
        if (!sameRow(walked.rows(), fresh.rows()))
            return false;
    }
    QTabBar* mine = walked.tabStrip() ? walked.tabStrip()->tabCtl() : nullptr;
    QTabBar* theirs = fresh.tabStrip() ? fresh.tabStrip()->tabCtl() : nullptr;
    // Uses a page's position as its tab index. A missing strip, a disabled tab or the current one
    // is left alone.
    const auto showPage = [&](int index) {
        if (theirs && index >= 0 && index < theirs->count() && theirs->currentIndex() != index && theirs->isTabEnabled(index)) {
            QTest::mouseClick(theirs, Qt::LeftButton, {}, theirs->tabRect(index).center());
            tvtest::settle();
        }
    };
    // Each page the walk has shown, shown once here too.
    const QList<tv::EntryPage*> a = walked.pages(), b = fresh.pages();
    for (int i = 0; i < b.size(); ++i)
        if (b[i] && pages.contains(b[i]->objectName()))
            showPage(i);
    // The same track picked on each track page, that page shown for the pick.
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        tv::TrackChoice* shown = a[i] ? a[i]->findChild<tv::TrackChoice*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        tv::TrackChoice* other = b[i] ? b[i]->findChild<tv::TrackChoice*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!shown || !other || shown->shownTrack().isEmpty() || other->cboTrack->currentText() == shown->shownTrack())
            continue;
        // The track list sits on this page, so the page comes to the front before the pick.
        showPage(i);
        pickText(other->cboTrack, shown->shownTrack());
        tvtest::settle();
    }
    // Done last, because the steps above leave other pages in front.
    if (mine)
        showPage(mine->currentIndex());
    return true;
}

QString firstDifference(const QMap<QString, QString>& walked, const QMap<QString, QString>& fresh)
{
    for (auto it = walked.begin(); it != walked.end(); ++it) {
        const auto other = fresh.find(it.key());
        // Controls present in only one copy are passed over. Both texts are normalised first, so a
        // difference in spelling alone is not reported.
        if (other == fresh.end() || sameValue(plainFigure(it.value()), plainFigure(other.value())))
            continue;
        return QStringLiteral("%1 shows \"%2\" on the walked page, \"%3\" in a fresh opening").arg(it.key(), it.value(), other.value());
    }
    return {};
}

} // namespace walk
