#include "platform/AccessibleControls.h"

#include "platform/AccessibleGrid.h"
#include "platform/AccessibleItemViews.h"
#include "platform/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>

namespace tv {

namespace {

// A pick list as Qt reads it elsewhere: its list and its text box as its parts, opened and closed
// by its actions; only its name is its caption's, never its value.
class PickListAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PickListAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
    bool namedByEntry() const { return combo()->property(kNamedByEntryProperty).toBool(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && namedByEntry())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // The entry's place, counted from 1 (0 with none): read only, a pick is made in the list.
    QVariant currentValue() const override { return combo()->currentIndex() + 1; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return combo()->count(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (namedByEntry())
            found.removeIf([](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
                return r.second == QAccessible::Label;
            });
        return found;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text() : combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return combo()->isEditable() && combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Expandable only while its list is open: Orca said "collapsed" after every pick (it reads
        // a closed list that can open as collapsed each time the entry changes).
        const bool open = combo()->view() && combo()->view()->isVisible();
        s.expandable = open;
        s.expanded = open;
        s.editable = combo()->isEditable();
        s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (combo()->view() && combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A label of news (see kNotificationProperty): its text, as a notification.
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel*>(object())->text();
        return QAccessibleWidget::text(t);
    }
};

// An option button as Qt reads it, labelled besides by its group's question where it has one.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QRadioButton* button() const { return static_cast<QRadioButton*>(object()); }
    QLabel* question() const { return qobject_cast<QLabel*>(button()->property(kQuestionProperty).value<QObject*>()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // A caption that only carries the option's access key says its name, no question: a
        // reader hears a label as the group's question before the name, and said the mode of the
        // track choice twice ("Single Track. Single Track. selected radio button").
        const QString own = text(QAccessible::Name).simplified();
        found.removeIf([&own](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
            return (r.second & QAccessible::Label) && r.first &&
                   r.first->text(QAccessible::Name).simplified().compare(own, Qt::CaseInsensitive) == 0;
        });
        QLabel* asked = question();
        if (asked && (match & QAccessible::Label) && asked->buddy() != button())
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(asked))
                found.append({face, QAccessible::Label});
        return found;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() || name == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// One page tab of a tab bar. Qt reports the current tab focused whether or not its bar has the
// focus, so a screen reader heard two focused objects whenever a box of the page had it.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_bar->tabText(m_index).remove(QLatin1Char('&'));
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool current = m_index == m_bar->currentIndex();
        s.selectable = true;
        s.selected = current;
        s.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        s.focused = current && m_bar->hasFocus();
        s.disabled = !m_bar->isTabEnabled(m_index);
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        s.offscreen = !m_bar->rect().intersects(m_bar->tabRect(m_index));
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return m_index; }
    const QTabBar* bar() const { return m_bar; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class PageTabListAccessible : public QAccessibleWidget {
public:
    explicit PageTabListAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~PageTabListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }
    QString text(QAccessible::Text t) const override
    {
        // A tab bar shows no caption of its own: it lists the window's pages.
        if (t == QAccessible::Name && bar()->accessibleName().isEmpty())
            return QStringLiteral("Pages");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        auto it = m_tabs.constFind(index);
        if (it == m_tabs.constEnd())
            it = m_tabs.insert(index, QAccessible::registerAccessibleInterface(new PageTabAccessible(bar(), index)));
        return QAccessible::accessibleInterface(*it);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->object() || child->role() != QAccessible::PageTab)
            return -1;
        const auto* tab = static_cast<const PageTabAccessible*>(child);
        return tab->bar() == bar() ? tab->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = bar()->mapFromGlobal(QPoint(x, y));
        const int index = bar()->tabAt(at);
        return index >= 0 ? child(index) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_tabs;
};

bool passesFocusOn(const QWidget* w)
{
    return (w->focusProxy() && w->focusProxy() != w) || w->property(kSilentFocusProperty).toBool();
}

// A plain widget that hands its focus to another (a scroll area's view, a page to its first
// stop) or passes it straight on is not itself focused: Qt reported both it and the widget that
// has the focus. A named one (a page) groups what it holds, so a reader says its name on entering.
class HandingOnAccessible : public QAccessibleWidget {
public:
    explicit HandingOnAccessible(QWidget* w, bool grouping = false) : QAccessibleWidget(w), m_grouping(grouping) {}
    QAccessible::Role role() const override
    {
        if (m_grouping)
            return QAccessible::Grouping;
        if (widget()->property(kPageProperty).toBool())
            return QAccessible::Client;
        return widget()->accessibleName().isEmpty() || widget()->property(kSilentFocusProperty).toBool()
                   ? QAccessible::Client
                   : QAccessible::Grouping;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (passesFocusOn(widget()))
            s.focused = false;
        return s;
    }

private:
    bool m_grouping;
};

// Qt's own way of telling: the handler below steps aside while it tells.
void tell(QAccessibleEvent* event);

// Focus changes are told once the key or click that made them is done, and only the last, for
// the widget that holds the focus then: a page's stops, a tab bar or an option the focus only
// passed through, and a grid taking the focus besides its current cell, were told one after
// another before.
struct PendingFocus {
    QPointer<QObject> object;
    int child = -1;
    bool scheduled = false;
};

PendingFocus& pendingFocus()
{
    static PendingFocus pending;
    return pending;
}

// Whether the widget a focus change names holds the focus (or is a menu, which tells its items'
// focus itself while the focus stays where it was).
bool holdsFocus(const QWidget* w)
{
    QWidget* holder = QApplication::focusWidget();
    const bool menu = w->inherits("QMenu") || w->inherits("QMenuBar");
    return menu || holder == w || (holder && w->isAncestorOf(holder)) || w->focusProxy() == holder;
}

// The page the focus was last told in, and the control that carries its name for it.
struct PageSaid {
    QPointer<QWidget> page;
    QPointer<QWidget> carrier;
    QString kept;   // the carrier's own description
    QString given;  // what it carries instead
};

PageSaid& pageSaid()
{
    static PageSaid said;
    return said;
}

QWidget* pageOf(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (p->property(kPageProperty).toBool())
            return p;
    return nullptr;
}

// What a control that carried a page's name gives back: its own description.
struct CarriedName {
    QPointer<QWidget> carrier;
    QString description;
    QString given;
};

// Before the focus on `w` is told: where it enters a page, `w` says the page's name after its own.
// Told before the focus, the description is no news of the focused control, only read with it.
// Answers the control that carried the name before, to be given its own description back.
CarriedName carryPageName(QWidget* w)
{
    PageSaid& said = pageSaid();
    CarriedName before;
    if (said.carrier && said.carrier != w) {
        before = {said.carrier, said.kept, said.given};
        said.carrier = nullptr;
    }
    QWidget* page = pageOf(w);
    if (page && page != said.page && said.carrier != w && !page->accessibleName().isEmpty()) {
        said.carrier = w;
        said.kept = w->accessibleDescription();
        // "page" after it: a reader leaves out a description its name already says (a box
        // "Estimated ROC/P ADA" first on the page "ROC/P ADA"). The box's own description stays
        // first where it says more than the name a reader says (Orca names a box by its caption
        // and says the rest, its code and column, there); one the name holds is not said again.
        const QString spoken = QStringLiteral("%1 page").arg(page->accessibleName());
        const bool news = !said.kept.isEmpty() && !spokenName(w).contains(said.kept, Qt::CaseInsensitive);
        said.given = news ? said.kept + QStringLiteral(", ") + spoken : spoken;
        w->setAccessibleDescription(said.given);
    }
    // A message over the screen is no page of it: back from it, the focus is on the page it left.
    if (page || !said.page || said.page->window() == w->window())
        said.page = page;
    return before;
}

void tellPendingFocus()
{
    PendingFocus& pending = pendingFocus();
    pending.scheduled = false;
    QObject* object = pending.object;
    int child = pending.child;
    pending.object = nullptr;
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || w->property(kSilentFocusProperty).toBool() || !holdsFocus(w))
        return;
    // A list or grid taking the focus is heard as its current cell; a tree's rows are counted as
    // it shows them, its branches' lines among them.
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && child < 0 && view->currentIndex().isValid()) {
        const QModelIndex current = view->currentIndex();
        int row = current.row();
        if (auto* tree = qobject_cast<QTreeView*>(view)) {
            row = 0;
            for (QModelIndex above = tree->indexAbove(current); above.isValid(); above = tree->indexAbove(above))
                ++row;
        }
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view))
            if (QAccessibleTableInterface* table = face->tableInterface())
                if (QAccessibleInterface* cell = table->cellAt(row, current.column()))
                    child = face->indexOfChild(cell);
    }
    const CarriedName before = carryPageName(w);
    QAccessibleEvent focus(object, QAccessible::Focus);
    focus.setChild(child);
    tell(&focus);
    // Given back once the focus has left it, so a reader does not hear it as news; a control that
    // told a description of its own meanwhile (the track a list shows) keeps it.
    if (before.carrier && before.carrier->accessibleDescription() == before.given)
        before.carrier->setAccessibleDescription(before.description);
}

// Set on a window once it has been shown: a reader may have read it since.
constexpr char kShownProperty[] = "tvShownToReaders";

// A name or description given before its window was ever shown is read with the window; told one
// by one, they flooded a reader as a screen opened (hundreds for one screen) and it lost the
// focus among them. Once a window has been shown, every change is told: a reader keeps what it
// read.
bool namedBeforeShown(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::NameChanged && event->type() != QAccessible::DescriptionChanged)
        return false;
    auto* w = qobject_cast<QWidget*>(event->object());
    return w && !w->window()->property(kShownProperty).toBool();
}

// A box's selection and caret as the focus moves: the box left loses its selection and the box
// reached selects its text before the focus is told, and Orca said "Text unselected", then the
// new text "selected", before the box itself. The focus told says the box's text and selection.
int& untoldSelections()
{
    static int depth = 0;
    return depth;
}

bool passingSelection(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::TextSelectionChanged && event->type() != QAccessible::TextCaretMoved)
        return false;
    auto* w = qobject_cast<QWidget*>(event->object());
    return w && (untoldSelections() > 0 || pendingFocus().scheduled || !holdsFocus(w));
}

void tellUnlessStale(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::ObjectShow)
        if (auto* w = qobject_cast<QWidget*>(event->object()); w && w->isWindow())
            w->setProperty(kShownProperty, true);
    if (namedBeforeShown(event) || heldBackForRowChange(event) || passingSelection(event))
        return;
    renumberTableEvent(event);
    if (event->type() == QAccessible::Focus && event->object()) {
        // Told after the focus already moved on (an option passing it to the chosen one).
        if (auto* w = qobject_cast<QWidget*>(event->object()); w && !holdsFocus(w))
            return;
        PendingFocus& pending = pendingFocus();
        // The cell a grid told is kept over the grid's own focus that follows it.
        if (!(pending.object == event->object() && pending.child >= 0 && event->child() < 0)) {
            pending.object = event->object();
            pending.child = event->child();
        }
        if (!pending.scheduled) {
            pending.scheduled = true;
            QTimer::singleShot(0, qApp, &tellPendingFocus);
        }
        return;
    }
    tell(event);
}

void tell(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&tellUnlessStale);
}

// A program's text box (a figure, a text or a date) as a screen reader reads it: its text as one
// run of text. Qt's reading gave every character a run of no length, and Orca, which reads a line
// run by run, said "0.0" for 0.00 and "4" for 41. A box with a mask (a date, a phone number)
// reports what it shows, nothing while nothing is typed, where Qt read its mask ("//", "() - x").
// A box that hides what is typed says nothing.
class BoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    BoxAccessible(QLineEdit* box, bool date) : QAccessibleWidget(box, QAccessible::EditableText), m_date(date) {}

    QLineEdit* box() const { return static_cast<QLineEdit*>(object()); }
    QString shown() const
    {
        if (box()->echoMode() != QLineEdit::Normal)
            return {};
        if (!m_date && box()->inputMask().isEmpty())
            return box()->text();
        if (m_date) {
            QString typed = box()->text();
            typed.remove(QLatin1Char('/'));
            return typed.trimmed().isEmpty() ? QString() : box()->displayText();
        }
        // Nothing typed: the text an empty box of the same mask holds (its literals, "x" too).
        QLineEdit empty;
        empty.setInputMask(box()->inputMask());
        return box()->text() == empty.text() ? QString() : box()->displayText();
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        auto* caption = qobject_cast<QLabel*>(box()->property(kLineCaptionProperty).value<QObject*>());
        if (caption && (match & QAccessible::Label) && caption->buddy() != box())
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(caption))
                found.append({face, QAccessible::Label});
        return found;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        return s;
    }

    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = *startOffset + int(box()->selectedText().size());
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return qMin(box()->cursorPosition(), characterCount()); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString() : shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    bool m_date;
};

bool isProgramBox(const QString& className)
{
    return className == QLatin1String("tv::MaskDateBox") || className == QLatin1String("tv::MaskTextBox") ||
           className == QLatin1String("tv::MaskNumBox");
}

QAccessibleInterface* programFactory(const QString& className, QObject* object)
{
    if (isProgramBox(className))
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return new BoxAccessible(box, className == QLatin1String("tv::MaskDateBox"));
    if (className == QLatin1String("QLabel"))
        if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kNotificationProperty).toBool())
            return new NotificationAccessible(label);
    // A message's buttons hand the focus on to the default one.
    if (className == QLatin1String("QDialogButtonBox"))
        if (auto* w = qobject_cast<QWidget*>(object))
            return new HandingOnAccessible(w, true);
    if (className == QLatin1String("QWidget"))
        if (auto* w = qobject_cast<QWidget*>(object); w && !w->isWindow())
            return new HandingOnAccessible(w);
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return new PickListAccessible(combo);
    if (className == QLatin1String("QRadioButton"))
        if (auto* button = qobject_cast<QRadioButton*>(object))
            return new OptionAccessible(button);
    if (className == QLatin1String("QTableView"))
        return tableViewAccessible(object);
    if (QAccessibleInterface* view = itemViewAccessible(className, object))
        return view;
    if (className == QLatin1String("QTabBar"))
        if (auto* bar = qobject_cast<QTabBar*>(object))
            return new PageTabListAccessible(bar);
    return nullptr;
}

} // namespace

bool takesLineCaption(const QWidget* control)
{
    return isProgramBox(QLatin1String(control->metaObject()->className()));
}

void withoutTellingSelection(const std::function<void()>& work)
{
    struct Depth {
        Depth() { ++untoldSelections(); }
        ~Depth() { --untoldSelections(); }
    } depth;
    work();
}

void installAccessibleControls()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&programFactory);
    QAccessible::installUpdateHandler(&tellUnlessStale);
}

} // namespace tv
