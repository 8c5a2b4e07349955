/*
 * Turns a QTableView into a read-only, whole-row grid that hands clicks, double-clicks, Enter and
 * Space to handlers set by its owner. A press, on a cell or on the row selector, is recorded
 * first, and the click handler runs afterwards, so it can ask where the mouse went down. Keys act
 * on the current row instead and leave the recorded press alone. Gaining or losing focus only
 * swaps the selection colours.
 */
#include "shell/GridView.h"

#include "platform/AccessibleGrid.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    // Tab and Shift+Tab leave the grid for the window's next or previous control; the arrows
    // move inside it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The row selector: a narrow blank button before each row.
    verticalHeader()->setFixedWidth(tv::twips::toPixelsX(240, this));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // No focus event has come yet, so the grid starts in the grey of an unfocused one.
    showKeyboardFocus(false);
    // The vertical header is a widget of its own whose presses don't pass through mousePressEvent,
    // so they are recorded here, with -1 as the column.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) { pressedAt(row, -1); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        if (m_onClick)
            m_onClick(row, -1);
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (m_onClick)
            m_onClick(index.row(), index.column());
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_onDoubleClick && index.isValid())
            m_onDoubleClick(index.row(), index.column());
    });
}

// Needs the model in place: without one, or for a column it does not have, the call does nothing.
// Widths must therefore be set again after a model with other columns arrives.
void GridView::setColumnWidthTwips(int column, int twips)
{
    if (!model() || column < 0 || column >= model()->columnCount())
        return;
    if (twips == 0) {
        setColumnHidden(column, true);
        return;
    }
    setColumnHidden(column, false);
    if (twips == kDefaultWidth)
        resizeColumnToContents(column);
    else
        // A declared width never cuts the column's header ("CORRECTED" lost its end at 1100 twips).
        setColumnWidth(column, qMax(tv::twips::toPixelsX(twips, this), headerWidth(column)));
}

// Caption width in the header's own font, plus the style's margin on both sides and two spare
// pixels. It reads the model unchecked, so call it only when one is set.
int GridView::headerWidth(int column) const
{
    const QHeaderView* header = horizontalHeader();
    const QString caption = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return QFontMetrics(header->font()).horizontalAdvance(caption) + 2 * margin + 2;
}

// Reports the width on screen, which is more than the declared one where the caption widened the
// column.
int GridView::columnWidthTwips(int column) const
{
    if (isColumnHidden(column))
        return 0;
    return qRound(tv::twips::fromPixelsX(columnWidth(column), this));
}

void GridView::setCurrentRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    // Keeps the column the user was in, or starts from 0, then steps right past hidden columns,
    // because the current cell should be a visible one. With column 0 hidden and 1 shown, the row
    // becomes current at column 1.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < model()->columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(model()->index(row, column));
}

int GridView::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Recorded before the base class handles the press, since that moves the current row and may
    // set off code that asks for the pressed position.
    pressedAt(rowAt(at.y()), columnAt(at.x()));
    QTableView::mousePressEvent(event);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid as Tab and Shift+Tab do.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && event->modifiers().testFlag(Qt::ControlModifier)) {
        // Shift+Tab usually arrives as Key_Backtab, but a Key_Tab with Shift held is also taken as
        // backwards.
        const bool back = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_onEnter && event->modifiers() == Qt::NoModifier) {
        // With no current row the handler is skipped but the key is still consumed, so Enter
        // doesn't travel on to the parent window. Without a handler the table treats the key as
        // usual.
        if (currentRow() >= 0)
            m_onEnter(currentRow());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && m_onSpace && event->modifiers() == Qt::NoModifier) {
        // The mark's new state is heard at once, as a sighted user sees it.
        if (currentRow() >= 0)
            tv::tellRowChange(this, [this] { m_onSpace(currentRow()); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::focusInEvent(QFocusEvent* event)
{
    showKeyboardFocus(true);
    QTableView::focusInEvent(event);
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    showKeyboardFocus(false);
    QTableView::focusOutEvent(event);
}

void GridView::showKeyboardFocus(bool focused)
{
    // Both grids show their current row; only the one the keys go to shows it in the highlight
    // colour, the other in grey.
    QPalette p = palette();
    // Colours are taken afresh from the application's palette, not from the grid's own, which may
    // already hold the grey ones. Both the active and inactive groups are set, so the look does
    // not change when the window itself loses activation.
    const QPalette standard = QApplication::palette(this);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight,
                   standard.color(group, focused ? QPalette::Highlight : QPalette::Midlight));
        p.setColor(group, QPalette::HighlightedText,
                   standard.color(group, focused ? QPalette::HighlightedText : QPalette::Text));
    }
    setPalette(p);
}

void GridView::pressedAt(int row, int column)
{
    // After a press at row 3, column 2, a press below the last row in column 1 leaves row 3 with
    // column 1.
    if (row >= 0)
        m_pressedRow = row;
    m_pressedColumn = column;
}
