/*
 * Puts a thin layer over Qt's accessibility reading of a list or tree view, so that an item is
 * told as focused only while its view holds the keyboard focus. The factory function at the end
 * has Qt build its own reading, then wraps it in a view reading that wraps children as they are
 * asked for. Both layers keep the id of the Qt reading beneath them and look it up at each call,
 * falling back to an empty answer once it is gone. The view reading keeps the table of wrapped
 * children, drops entries as the model changes, and deletes the rest, then Qt's reading, when it
 * is destroyed.
 */
#include "platform/AccessibleItemViews.h"

#include <QAccessible>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QTreeView>

namespace tv {

namespace {

class ViewAccessible;

// Qt's own reading of an object, handed on as it is where a reading here changes nothing.
class HandingOn : public QAccessibleInterface {
public:
    explicit HandingOn(QAccessible::Id inner) : m_inner(inner) {}

    // Looked up by id at every call, as Qt may delete its reading at any time: the lookup then
    // gives null, where a stored pointer would dangle.
    QAccessibleInterface* inner() const { return QAccessible::accessibleInterface(m_inner); }
    QAccessible::Id innerId() const { return m_inner; }

    // Virtual, and the guard of the methods below: a subclass that narrows it, as the view's
    // reading does, makes text, rect and role fall back to their empty answers too.
    bool isValid() const override
    {
        const QAccessibleInterface* i = inner();
        return i && i->isValid();
    }
    QWindow* window() const override { return isValid() ? inner()->window() : nullptr; }
    QString text(QAccessible::Text t) const override { return isValid() ? inner()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (isValid())
            inner()->setText(t, text);
    }
    QRect rect() const override { return isValid() ? inner()->rect() : QRect(); }
    QAccessible::Role role() const override { return isValid() ? inner()->role() : QAccessible::NoRole; }
    QColor foregroundColor() const override { return isValid() ? inner()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return isValid() ? inner()->backgroundColor() : QColor(); }

    // Qt's other parts of the object (an item's actions), or this one's own where it has it.
    void* handOn(QAccessible::InterfaceType t, QAccessible::InterfaceType own, void* ownPart, bool innerHasIt)
    {
        if (!isValid())
            return nullptr;
        // The part this class implements is offered only where Qt's reading has it as well, so a
        // reader is not told of a table or cell that Qt does not know. Other parts come straight
        // from Qt's object.
        if (t == own)
            return innerHasIt ? ownPart : nullptr;
        return inner()->interface_cast(t);
    }

private:
    QAccessible::Id m_inner;
};

// One child of a view (an item or a header) as Qt reads it, but focused only with its view.
class ItemAccessible : public HandingOn, public QAccessibleTableCellInterface {
public:
    ItemAccessible(const ViewAccessible* view, QAccessible::Id inner) : HandingOn(inner), m_view(view) {}

    // An item has no object of its own. `wrap` tells items from widgets by this same null.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::State state() const override;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return handOn(t, QAccessible::TableCellInterface, static_cast<QAccessibleTableCellInterface*>(this),
                      cell() != nullptr);
    }

    bool isSelected() const override { return cell() && cell()->isSelected(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return cell() ? cell()->columnIndex() : -1; }
    int rowIndex() const override { return cell() ? cell()->rowIndex() : -1; }
    int columnExtent() const override { return cell() ? cell()->columnExtent() : 1; }
    int rowExtent() const override { return cell() ? cell()->rowExtent() : 1; }
    QAccessibleInterface* table() const override;

private:
    // Null once Qt's item is gone, or where it is no table cell. The methods above then answer
    // with index -1, extent 1 and empty lists.
    QAccessibleTableCellInterface* cell() const
    {
        QAccessibleInterface* i = inner();
        return i && i->isValid() ? i->tableCellInterface() : nullptr;
    }

    // Not owned: the view's reading makes its items and deletes them in its destructor.
    const ViewAccessible* m_view;
};

// Qt's reading of a list or tree view, whose children are handed out as ItemAccessible.
class ViewAccessible : public HandingOn, public QAccessibleTableInterface {
public:
    // Asking for the unique id also registers Qt's reading if it has none yet, so the id can be
    // looked up later. This object takes over its deletion.
    ViewAccessible(QAbstractItemView* view, QAccessibleInterface* inner)
        : HandingOn(QAccessible::uniqueId(inner)), m_view(view)
    {
    }
    ~ViewAccessible() override
    {
        // The items go before Qt's reading. Each id is looked up first, as its reading may have
        // been deleted elsewhere already.
        for (const QAccessible::Id item : std::as_const(m_items))
            if (QAccessible::accessibleInterface(item))
                QAccessible::deleteAccessibleInterface(item);
        // Qt's own reading goes with this one (the program's exit may have taken it already).
        if (inner())
            QAccessible::deleteAccessibleInterface(innerId());
    }

    bool viewHasFocus() const { return m_view && m_view->hasFocus(); }

    // Qt's child as this view's, made once; a widget (none today) is handed out as it is.
    QAccessibleInterface* wrap(QAccessibleInterface* child) const
    {
        // Pass only Qt's own children here: an item made by this function has no object either,
        // and would be wrapped a second time.
        if (!child || child->object())
            return child;
        const QAccessible::Id innerId = QAccessible::uniqueId(child);
        // An unknown child gives id 0, which finds no reading, so one is made below. A known child
        // gets the same pointer each time, and an entry whose reading was deleted is replaced.
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(m_items.value(innerId)))
            return known;
        auto* item = new ItemAccessible(this, innerId);
        m_items.insert(innerId, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    // Keeps order and length: a null child stays a null entry.
    QList<QAccessibleInterface*> wrap(const QList<QAccessibleInterface*>& children) const
    {
        QList<QAccessibleInterface*> wrapped;
        for (QAccessibleInterface* child : children)
            wrapped << wrap(child);
        return wrapped;
    }

    // The pointer to the view clears itself when the widget is destroyed, so this turns false even
    // if Qt's reading is still registered.
    bool isValid() const override { return m_view && HandingOn::isValid(); }
    QObject* object() const override { return m_view.data(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return isValid() ? inner()->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override { return isValid() ? wrap(inner()->focusChild()) : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override { return isValid() ? wrap(inner()->childAt(x, y)) : nullptr; }
    QAccessibleInterface* parent() const override { return isValid() ? inner()->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override { return isValid() ? wrap(inner()->child(index)) : nullptr; }
    int childCount() const override { return isValid() ? inner()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!isValid() || !child)
            return -1;
        // The reverse of `wrap`: Qt's reading knows only its own children, so an item from here is
        // turned back into Qt's before its index is asked. A widget child goes through unchanged.
        const auto* item = dynamic_cast<const ItemAccessible*>(child);
        return inner()->indexOfChild(item ? item->inner() : child);
    }
    QAccessible::State state() const override { return isValid() ? inner()->state() : QAccessible::State(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return handOn(t, QAccessible::TableInterface, static_cast<QAccessibleTableInterface*>(this), grid() != nullptr);
    }

    QAccessibleInterface* caption() const override { return grid() ? wrap(grid()->caption()) : nullptr; }
    QAccessibleInterface* summary() const override { return grid() ? wrap(grid()->summary()) : nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return grid() ? wrap(grid()->cellAt(row, column)) : nullptr;
    }
    int selectedCellCount() const override { return grid() ? grid()->selectedCellCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        return grid() ? wrap(grid()->selectedCells()) : QList<QAccessibleInterface*>();
    }
    QString columnDescription(int column) const override { return grid() ? grid()->columnDescription(column) : QString(); }
    QString rowDescription(int row) const override { return grid() ? grid()->rowDescription(row) : QString(); }
    int selectedColumnCount() const override { return grid() ? grid()->selectedColumnCount() : 0; }
    int selectedRowCount() const override { return grid() ? grid()->selectedRowCount() : 0; }
    int columnCount() const override { return grid() ? grid()->columnCount() : 0; }
    int rowCount() const override { return grid() ? grid()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return grid() ? grid()->selectedColumns() : QList<int>(); }
    QList<int> selectedRows() const override { return grid() ? grid()->selectedRows() : QList<int>(); }
    bool isColumnSelected(int column) const override { return grid() && grid()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return grid() && grid()->isRowSelected(row); }
    bool selectRow(int row) override { return grid() && grid()->selectRow(row); }
    bool selectColumn(int column) override { return grid() && grid()->selectColumn(column); }
    bool unselectRow(int row) override { return grid() && grid()->unselectRow(row); }
    bool unselectColumn(int column) override { return grid() && grid()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Qt must handle the change first: the sweep below finds what to drop by asking which of
        // Qt's children are no longer registered.
        if (grid())
            grid()->modelChange(event);
        // Qt drops the children a change ends: so do their readings here.
        for (auto it = m_items.begin(); it != m_items.end();) {
            // With entries A, B and C where Qt has dropped B, A and C are stepped over and B's
            // reading is deleted.
            if (QAccessible::accessibleInterface(it.key())) {
                ++it;
                continue;
            }
            if (QAccessible::accessibleInterface(it.value()))
                QAccessible::deleteAccessibleInterface(it.value());
            // Erasing returns the next entry, so the iterator is not advanced as well, which would
            // skip one.
            it = m_items.erase(it);
        }
    }

private:
    // Null when the widget or Qt's reading is gone, or when that reading has no table part. Each
    // table method above tests it before use.
    QAccessibleTableInterface* grid() const
    {
        QAccessibleInterface* i = inner();
        return m_view && i && i->isValid() ? i->tableInterface() : nullptr;
    }

    QPointer<QAbstractItemView> m_view;
    // Mutable because the const getters fill it through `wrap`. The readings named by its values
    // belong to this object.
    mutable QHash<QAccessible::Id, QAccessible::Id> m_items;  // Qt's child -> its reading here
};

QAccessibleInterface* ItemAccessible::parent() const
{
    // The wrapping view, not Qt's: a reader that goes up from an item and down again stays among
    // the readings made here. The cast is needed because Qt's signature asks for a non-const
    // pointer.
    return const_cast<ViewAccessible*>(m_view);
}

QAccessible::State ItemAccessible::state() const
{
    if (!isValid())
        return {};
    // Taken from Qt and only ever narrowed: in a focused view, an item Qt does not call focused
    // stays so, and selection and the other flags pass through untouched.
    QAccessible::State s = inner()->state();
    if (!m_view->viewHasFocus())
        s.focused = false;
    return s;
}

QList<QAccessibleInterface*> ItemAccessible::columnHeaderCells() const
{
    // Headers pass through the view's `wrap`, so they are the same objects that its `child` hands
    // out.
    return cell() ? m_view->wrap(cell()->columnHeaderCells()) : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> ItemAccessible::rowHeaderCells() const
{
    return cell() ? m_view->wrap(cell()->rowHeaderCells()) : QList<QAccessibleInterface*>();
}

QAccessibleInterface* ItemAccessible::table() const
{
    return const_cast<ViewAccessible*>(m_view);
}

} // namespace

QAccessibleInterface* itemViewAccessible(const QString& className, QObject* object)
{
    // Set while Qt makes its own reading of that view, which this one hands on to.
    static QObject* making = nullptr;
    auto* view = qobject_cast<QAbstractItemView*>(object);
    // Qt asks a factory under each class name of the object, from the most derived up. Only the
    // object's own class name is answered, and null lets Qt go on to other factories. A null
    // object fails the first test, before it is used.
    if (!view || object == making || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // Other item views, tables among them, get null here.
    if (!qobject_cast<QListView*>(view) && !qobject_cast<QTreeView*>(view))
        return nullptr;
    // A pick list's open list has the focus while it is open; it stays as Qt reads it.
    if (view->parentWidget() && view->parentWidget()->inherits("QComboBoxPrivateContainer"))
        return nullptr;
    // The query below comes back into this function for the same object. The mark makes that inner
    // call return null, so Qt builds its own reading; without it the two would call each other
    // without end.
    making = object;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
    // Cleared at once, or a later query for this view would be refused and get Qt's plain reading.
    making = nullptr;
    return inner ? new ViewAccessible(view, inner) : nullptr;
}

} // namespace tv
