/*
 * Presents a QTableView to screen readers as a flat run of numbered children: column headers, then
 * the rows with their headers and cells, then the view's own widgets. The table object creates its
 * items on demand, caches them by part, row and column, and drops them when the model changes;
 * items call back into the table for their headers and shown position. Items store model columns,
 * while indexes given to a reader count shown columns in screen order, so the two must be
 * converted at each crossing. The free functions at the end adapt Qt's events to this numbering
 * and replace the burst of events from a row change with a single focus event.
 */
#include "platform/AccessibleGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace tv {

namespace {

// The value becomes the top two bits of the cache key in TableAccessible::item, so there is room
// for four parts at most.
enum class Part { Cell, ColumnHeader, RowHeader };

// Declared early because the items' header and column lookups need the table, whose class in turn
// creates items; those methods are defined below both classes.
class TableAccessible;

// One cell or header of a table, known by its model row and column (a header by its section).
class TableItemAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TableItemAccessible(QTableView* view, Part part, int row, int column)
        : m_view(view), m_part(part), m_row(row), m_column(column)
    {
    }

    QTableView* view() const { return m_view; }
    Part part() const { return m_part; }
    int modelRow() const { return m_row; }
    int modelColumn() const { return m_column; }
    // Yields an invalid index once the view or its model is gone, and for a header, whose row or
    // column is -1.
    QModelIndex modelIndex() const
    {
        return m_view && m_view->model() ? m_view->model()->index(m_row, m_column, m_view->rootIndex()) : QModelIndex();
    }

    // A reader may keep an item after the model shrinks or the view dies, so validity is worked
    // out afresh at each call. A header is tested along its own direction alone: a column header
    // stays valid in a table with no rows.
    bool isValid() const override
    {
        if (!m_view || !m_view->model())
            return false;
        const QAbstractItemModel* model = m_view->model();
        const bool rowFits = m_row < model->rowCount(m_view->rootIndex());
        const bool columnFits = m_column < model->columnCount(m_view->rootIndex());
        return m_part == Part::ColumnHeader ? columnFits : m_part == Part::RowHeader ? rowFits : rowFits && columnFits;
    }
    // An item is no QObject. TableAccessible::indexOfChild therefore recognises items by their
    // class, and uses object() just for the view's widgets.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    // Asks Qt for the interface registered for the view rather than storing a pointer, so an item
    // whose view has been destroyed gets null.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override
    {
        return m_part == Part::Cell           ? QAccessible::Cell
               : m_part == Part::ColumnHeader ? QAccessible::ColumnHeader
                                              : QAccessible::RowHeader;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel* model = m_view->model();
        if (m_part == Part::Cell) {
            const QModelIndex index = modelIndex();
            if (t == QAccessible::Name) {
                // The model may offer wording meant for speech; the displayed text is the fallback
                // when that is missing or empty. Headers follow the same order below.
                const QString spoken = model->data(index, Qt::AccessibleTextRole).toString();
                return spoken.isEmpty() ? model->data(index, Qt::DisplayRole).toString() : spoken;
            }
            if (t == QAccessible::Description)
                return model->data(index, Qt::AccessibleDescriptionRole).toString();
            return {};
        }
        const Qt::Orientation orientation = m_part == Part::ColumnHeader ? Qt::Horizontal : Qt::Vertical;
        const int section = m_part == Part::ColumnHeader ? m_column : m_row;
        if (t == QAccessible::Name) {
            const QString spoken = model->headerData(section, orientation, Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? model->headerData(section, orientation, Qt::DisplayRole).toString() : spoken;
        }
        if (t == QAccessible::Description)
            return model->headerData(section, orientation, Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (m_part == Part::Cell) {
            // visualRect answers in viewport coordinates, so the viewport, not the view, must do
            // the mapping to the screen. A cell in a hidden column gives an empty rectangle, which
            // state() then reports as invisible.
            const QRect r = m_view->visualRect(modelIndex());
            return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QHeaderView* header = m_part == Part::ColumnHeader ? m_view->horizontalHeader() : m_view->verticalHeader();
        const int section = m_part == Part::ColumnHeader ? m_column : m_row;
        // The section's position already allows for scrolling. It is an x for a column header and
        // a y for a row header, and the other side spans the header's full height or width.
        const int at = header->sectionViewportPosition(section);
        const QRect r = m_part == Part::ColumnHeader ? QRect(at, 0, header->sectionSize(section), header->height())
                                                     : QRect(0, at, header->width(), header->sectionSize(section));
        return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // The whole view is the frame here, not its viewport, because the headers lie outside the
        // viewport and would otherwise count as invisible.
        const QRect shown(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
        s.invisible = !m_view->isVisible() || !shown.intersects(rect());
        if (m_part != Part::Cell)
            return s;
        const QModelIndex index = modelIndex();
        const Qt::ItemFlags flags = index.flags();
        QItemSelectionModel* selection = m_view->selectionModel();
        s.selected = selection && selection->isSelected(index);
        // The current cell is the one a reader is on, while its grid has the keyboard focus: a
        // grid left behind keeps its current cell without the focus.
        s.focused = selection && selection->currentIndex() == index && m_view->hasFocus();
        // A cell without a check state yields 0, which is Qt::Unchecked, so plain cells read as
        // not checked.
        s.checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        s.checkable = (flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsSelectable);
        s.selectable = s.focusable = bool(flags & Qt::ItemIsSelectable);
        s.multiSelectable = m_view->selectionMode() == QAbstractItemView::MultiSelection;
        s.extSelectable = m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
        s.editable = bool(flags & Qt::ItemIsEditable);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Headers answer null here, so a reader does not take them for cells with a row and column
        // of their own.
        return t == QAccessible::TableCellInterface && m_part == Part::Cell
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // As a cell of the table: its place among the shown rows and columns.
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    // Rows are neither filtered nor reordered in this reading, so the model row serves as it is;
    // columns need the lookup in columnIndex().
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Becomes null when the view is destroyed, which is what the null checks in this class rely
    // on.
    QPointer<QTableView> m_view;
    Part m_part;
    int m_row;
    int m_column;
};

// The table: column headers first, then each row's header and shown cells, then the view's parts.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The items are registered with QAccessible under their own ids and would outlive the table if
    // they were not deleted here.
    ~TableAccessible() override { forgetItems(); }

    // The constructor accepts nothing but a QTableView, hence the plain cast.
    QTableView* view() const { return static_cast<QTableView*>(object()); }

    // The model columns the screen shows, in the order it shows them.
    QList<int> shownColumns() const
    {
        QList<int> shown;
        if (!view()->model())
            return shown;
        const QHeaderView* header = view()->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (logical >= 0 && !view()->isColumnHidden(logical))
                shown.append(logical);
        }
        return shown;
    }
    // Turns a model column into its place among the shown ones, or -1 if hidden. With 3, 0, 2
    // shown, model column 2 is at place 2 and model column 1 gives -1.
    int shownColumn(int logical) const { return int(shownColumns().indexOf(logical)); }
    int rows() const { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
    bool columnHeaders() const { return !view()->horizontalHeader()->isHidden(); }
    bool rowHeaders() const { return !view()->verticalHeader()->isHidden(); }
    int headerChildren() const { return columnHeaders() ? int(shownColumns().size()) : 0; }
    int rowWidth() const { return int(shownColumns().size()) + (rowHeaders() ? 1 : 0); }
    // The widgets from parts() are numbered from here on. As they come last, a scroll bar that
    // appears or goes does not shift the index of a header or cell.
    int itemChildren() const { return headerChildren() + rows() * rowWidth(); }

    // The view's own widgets a reader may meet: its viewport and scroll bars (the headers are
    // read through their sections, the corner button is not shown to a reader).
    QList<QWidget*> parts() const
    {
        QList<QWidget*> found;
        for (QObject* o : view()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !w->isHidden() && !qobject_cast<QHeaderView*>(w) && !qobject_cast<QAbstractButton*>(w))
                found.append(w);
        }
        return found;
    }

    // The child index of a model cell (or header) in this reading; -1 for a hidden column.
    int indexOf(Part part, int row, int column) const
    {
        // A row header has no column to look up; 0 merely lets it pass the test for hidden
        // columns.
        const int shown = part == Part::RowHeader ? 0 : shownColumn(column);
        if (shown < 0 || (part == Part::ColumnHeader && !columnHeaders()) || (part == Part::RowHeader && !rowHeaders()))
            return -1;
        if (part == Part::ColumnHeader)
            return shown;
        if (row < 0 || row >= rows())
            return -1;
        const int offset = rowHeaders() ? 1 : 0;
        return headerChildren() + row * rowWidth() + (part == Part::RowHeader ? 0 : shown + offset);
    }

    QAccessibleInterface* item(Part part, int row, int column) const
    {
        // A header's missing row or column is -1: each is kept one up, in 31 bits of its own.
        const quint64 key = (quint64(part) << 62) | (quint64(row + 1) << 31) | quint64(column + 1);
        // Reusing the cached item gives a reader the same object and id each time it asks for the
        // same place. Registering hands the new item to QAccessible, so it must be freed through
        // its id, as forgetItems does, and not with delete.
        auto it = m_items.constFind(key);
        if (it == m_items.constEnd())
            it = m_items.insert(key, QAccessible::registerAccessibleInterface(new TableItemAccessible(view(), part, row, column)));
        return QAccessible::accessibleInterface(*it);
    }

    int childCount() const override { return itemChildren() + int(parts().size()); }
    // Undoes indexOf. In the example there, index 10 less 3 headers leaves 7: row 7 / 4 = 1,
    // remainder 3, less one for the row header, is shown place 2. The shown columns are fetched
    // once and the widths worked out from that list, which must agree with headerChildren() and
    // rowWidth().
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        const QList<int> shown = shownColumns();
        const int headers = columnHeaders() ? int(shown.size()) : 0;
        if (index < headers)
            return item(Part::ColumnHeader, -1, shown.at(index));
        const int width = int(shown.size()) + (rowHeaders() ? 1 : 0);
        const int inRows = index - headers;
        // The width is 0 when no column and no row header is shown; the rows then have no children
        // and the division must not be reached.
        if (width > 0 && inRows < rows() * width) {
            const int row = inRows / width;
            int column = inRows % width;
            if (rowHeaders()) {
                if (column == 0)
                    return item(Part::RowHeader, row, -1);
                --column;
            }
            return item(Part::Cell, row, shown.at(column));
        }
        const QList<QWidget*> own = parts();
        // Whatever lies beyond the last row counts into the view's widgets, and past those there
        // is no child.
        const int part = inRows - rows() * width;
        return part < own.size() ? QAccessible::queryAccessibleInterface(own.at(part)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // An item of another table is refused, since its row and column would give a plausible but
        // wrong index here.
        if (const auto* item = dynamic_cast<const TableItemAccessible*>(child))
            return item->view() == view() ? indexOf(item->part(), item->modelRow(), item->modelColumn()) : -1;
        const int part = int(parts().indexOf(qobject_cast<QWidget*>(child->object())));
        return part < 0 ? -1 : itemChildren() + part;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // indexAt expects viewport coordinates. Points on a header or an empty area give no valid
        // index and go on to the general widget lookup.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        if (index.isValid() && shownColumn(index.column()) >= 0)
            return item(Part::Cell, index.row(), index.column());
        return QAccessibleWidget::childAt(x, y);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The table as rows and shown columns.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The column is a place among the shown columns, as in the other methods of the table
    // interface, and is turned into a model column before the item is fetched.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> shown = shownColumns();
        if (row < 0 || row >= rows() || column < 0 || column >= shown.size())
            return nullptr;
        return item(Part::Cell, row, shown.at(column));
    }
    // Selecting a row also selects its cells in hidden columns. They are left out, so a selected
    // row of four columns with one hidden counts as three cells.
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedIndexes())
                if (shownColumn(index.column()) >= 0)
                    cells.append(item(Part::Cell, index.row(), index.column()));
        return cells;
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QString columnDescription(int column) const override
    {
        const QList<int> shown = shownColumns();
        return column >= 0 && column < shown.size() ? item(Part::ColumnHeader, -1, shown.at(column))->text(QAccessible::Name)
                                                    : QString();
    }
    QString rowDescription(int row) const override
    {
        return row >= 0 && row < rows() ? item(Part::RowHeader, row, -1)->text(QAccessible::Name) : QString();
    }
    // Reports shown places rather than model columns, which isColumnSelected() depends on when it
    // compares.
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedColumns(0))
                if (const int shown = shownColumn(index.column()); shown >= 0)
                    columns.append(shown);
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> found;
        if (QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedRows(0))
                found.append(index.row());
        return found;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return int(shownColumns().size()); }
    int rowCount() const override { return rows(); }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rows())
            return false;
        view()->selectRow(row);
        return true;
    }
    bool selectColumn(int column) override
    {
        const QList<int> shown = shownColumns();
        if (column < 0 || column >= shown.size())
            return false;
        view()->selectColumn(shown.at(column));
        return true;
    }
    bool unselectRow(int row) override
    {
        if (row < 0 || row >= rows() || !view()->selectionModel())
            return false;
        // The view has no call to unselect, so this goes to the selection model. One index in the
        // row is enough: the Rows flag widens it to the full row.
        view()->selectionModel()->select(view()->model()->index(row, 0, view()->rootIndex()),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int column) override
    {
        const QList<int> shown = shownColumns();
        // An index in row 0 stands for the column below, so a table without rows has nothing to
        // build it from and is refused.
        if (column < 0 || column >= shown.size() || !view()->selectionModel() || rows() == 0)
            return false;
        view()->selectionModel()->select(view()->model()->index(0, shown.at(column), view()->rootIndex()),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
        return true;
    }
    // Cells are known by their row and column: after the model changes, they are made afresh.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetItems(); }

    // Deletes the items themselves, so a pointer obtained from item() must not be kept across this
    // call. The next request for a place creates a new item with a new id.
    void forgetItems()
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

private:
    // Mutable because the const lookups, such as child() and cellAt(), create items as they are
    // asked for.
    mutable QHash<quint64, QAccessible::Id> m_items;
};

// Null when the view is null or when the interface Qt holds for it is of another class, so callers
// must check. The const_cast is needed because Qt's query takes a non-const object.
TableAccessible* tableOf(const QTableView* view)
{
    return dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(const_cast<QTableView*>(view)));
}

// Fetches the header through the table's cache, so a reader gets the same object it meets as a
// child of the table. The row header lookup below does likewise.
QList<QAccessibleInterface*> TableItemAccessible::columnHeaderCells() const
{
    TableAccessible* table = tableOf(m_view);
    if (!table || !table->columnHeaders())
        return {};
    return {table->item(Part::ColumnHeader, -1, m_column)};
}

QList<QAccessibleInterface*> TableItemAccessible::rowHeaderCells() const
{
    TableAccessible* table = tableOf(m_view);
    if (!table || !table->rowHeaders())
        return {};
    return {table->item(Part::RowHeader, m_row, -1)};
}

// Asked of the table each time because hiding or moving a column changes the place while the
// item's model column stays the same.
int TableItemAccessible::columnIndex() const
{
    TableAccessible* table = tableOf(m_view);
    return table ? table->shownColumn(m_column) : -1;
}

} // namespace

// Has the form of a QAccessible interface factory: null for an object that is no table view,
// otherwise a new interface that passes to the caller.
QAccessibleInterface* tableViewAccessible(QObject* object)
{
    auto* view = qobject_cast<QTableView*>(object);
    return view ? new TableAccessible(view) : nullptr;
}

// The view whose row change is under way, or null when there is none. tellRowChange sets it and
// heldBackForRowChange reads it; being a QPointer, it also clears itself if that view is
// destroyed.
QPointer<QTableView>& changingRow()
{
    static QPointer<QTableView> view;
    return view;
}

// Runs the change with the view marked, then announces the outcome once as a focus event. The
// change runs whether or not a reader is active. The view is used again afterwards, so the change
// must not destroy it.
void tellRowChange(QTableView* view, const std::function<void()>& change)
{
    // Puts back the previous view on leaving the scope, even by an exception, so that a change
    // nested inside another does not end the outer one's hold early.
    struct Holding {
        QPointer<QTableView> outer;
        explicit Holding(QTableView* v) : outer(std::exchange(changingRow(), v)) {}
        ~Holding() { changingRow() = outer; }
    };
    {
        const Holding holding(view);
        change();
    }
    // Tested after the change, since the change itself may move the focus or the current cell.
    // Without both there is no cell to announce.
    if (!QAccessible::isActive() || !view->hasFocus() || !view->currentIndex().isValid())
        return;
    // Must come before the focus event, so that the reader looking up the focused cell meets items
    // made for the rows as they now stand.
    if (TableAccessible* table = tableOf(view))
        table->forgetItems();
    // The mark has been cleared by now, and a focus event is not among the types held back. It
    // carries no child number, so renumberTableEvent would leave it as it is.
    QAccessibleEvent focus(view, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// True for the listed event types on the marked view while its change runs; events from other
// widgets, and other types such as selection changes, are not held back.
bool heldBackForRowChange(const QAccessibleEvent* event)
{
    // Qt's own word on the change reaches a reader as the name changes of cells made afresh.
    return changingRow() && event->object() == changingRow().data() &&
           (event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged ||
            event->type() == QAccessible::TableModelChanged);
}

// Rewrites the event's child from Qt's numbering to that of indexOf. With four model columns,
// column 1 hidden and both headers visible, Qt's child 13 is row 13 / 5 - 1 = 1 and column 13 % 5
// - 1 = 2, which becomes 3 + 1 * 4 + 1 + 1 = 9.
void renumberTableEvent(QAccessibleEvent* event)
{
    auto* view = qobject_cast<QTableView*>(event->object());
    // A negative child means the event concerns the table itself, so there is nothing to convert.
    // An event must pass through here just once, because a converted number would be read as one
    // of Qt's.
    if (!view || event->child() < 0 || !view->model())
        return;
    TableAccessible* table = tableOf(view);
    if (!table)
        return;
    // Qt counts a header row and a row-header column, and every model column, shown or not.
    const int width = view->model()->columnCount(view->rootIndex()) + 1;
    const int row = event->child() / width - 1;
    int column = event->child() % width - 1;
    int index = -1;
    if (row < 0)
        index = table->indexOf(Part::ColumnHeader, -1, column);
    else if (column < 0)
        index = table->indexOf(Part::RowHeader, row, -1);
    else {
        // A cell in a hidden column has no child here, so the event is moved to the first shown
        // cell of the same row. In the example above, Qt's child 12 is hidden column 1 of row 1
        // and becomes 3 + 4 + 0 + 1 = 8.
        if (table->shownColumn(column) < 0) {
            const QList<int> shown = table->shownColumns();
            column = shown.isEmpty() ? -1 : shown.first();
        }
        index = column < 0 ? -1 : table->indexOf(Part::Cell, row, column);
    }
    // The index is -1 for the corner, for a header that is not shown and for a row outside the
    // model; the event then refers to the table as a whole.
    event->setChild(index);
}

} // namespace tv
