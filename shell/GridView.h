#pragma once

#include <QTableView>
#include <functional>

class RecordsetModel;

// A data grid of the main window: a table with a row selector (its vertical header), whole-row
// current row, no editing. It records where the mouse went down, as the grids' click rules need,
// and reports clicks with the pressed row and column: column -1 is the row selector, 0 the first
// column. Widths are given in twips; 0 hides a column.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

    // Width in twips; 0 hides the column; kDefaultWidth fits it to its caption and cells.
    static constexpr int kDefaultWidth = -1;
    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;
    // Pixels the column's header needs to show its caption whole.
    int headerWidth(int column) const;

    // Where the mouse last went down: the row (-1 when not on a row; the previous row stays) and
    // the column (-1 for the row selector).
    int pressedRow() const { return m_pressedRow; }
    int pressedColumn() const { return m_pressedColumn; }

    // Makes the row current without a click (the selection follows).
    void setCurrentRow(int row);
    int currentRow() const;

    // Runs after a click with the pressed row and column.
    void setClickHandler(std::function<void(int row, int column)> handler) { m_onClick = std::move(handler); }
    // Runs after a double-click on a cell, with its row and column.
    void setDoubleClickHandler(std::function<void(int row, int column)> handler) { m_onDoubleClick = std::move(handler); }
    // Runs when Enter or Return is pressed on the current row.
    void setEnterHandler(std::function<void(int row)> handler) { m_onEnter = std::move(handler); }
    // Runs when the Space bar is pressed on the current row.
    void setSpaceHandler(std::function<void(int row)> handler) { m_onSpace = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pressedAt(int row, int column);
    void showKeyboardFocus(bool focused);

    int m_pressedRow = 0;
    int m_pressedColumn = 0;
    std::function<void(int, int)> m_onClick;
    std::function<void(int, int)> m_onDoubleClick;
    std::function<void(int)> m_onEnter;
    std::function<void(int)> m_onSpace;
};
