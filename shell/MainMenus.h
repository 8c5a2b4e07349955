#pragma once

#include "core/WorkModes.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu tree, built from one declared table, and the rules that fit it to the
// logon user group. Items are known by their names ("mnuNew_Exit", "mnuLEA_SD_Attendance").
class MainMenus : public QObject {
    Q_OBJECT

public:
    // Effects a rule has on one item.
    enum Op : unsigned {
        Show = 1u << 0,
        Hide = 1u << 1,
        Enable = 1u << 2,
        Disable = 1u << 3,
        Check = 1u << 4,
        Clear = 1u << 5,
    };

    // Builds the tree with its designed states into the menu bar.
    explicit MainMenus(QMenuBar* bar, QObject* parent = nullptr);

    // The item of that name; throws std::logic_error for a name the tree does not have.
    QAction* item(const QString& name) const;
    bool has(const QString& name) const { return m_items.contains(name); }
    // Every item's name, in menu order.
    QStringList names() const { return m_order; }
    QString parentOf(const QString& name) const { return m_parents.value(name); }
    bool isLeaf(const QString& name) const;
    bool isSeparator(const QString& name) const;

    void apply(const QString& name, unsigned ops);
    bool isChecked(const QString& name) const;
    bool isVisible(const QString& name) const;
    bool isEnabled(const QString& name) const;

    // What choosing a leaf item runs. A leaf without a handler says it is not part of this program.
    void setHandler(const QString& name, std::function<void()> handler);
    bool hasHandler(const QString& name) const { return m_handlers.contains(name); }

    // The rules the main window's start runs before it copies the context.
    void applyStartupRules(int logonUserGroup, int reportPeriod);
    // The fitting to the logon group that ends the main window's start.
    void ToggleMenu(int logonUserGroup, int userGroup);
    // The menu part of the LEA list's refresh: LEA-kind check marks and the items that go with
    // the listed kind.
    void applyLeaListRules(int userGroup, int logonUserGroup);
    // What the items' availability follows from.
    struct Availability {
        tv::WorkMode mode = tv::WorkMode::Certification;
        int logonUserGroup = 0;
        bool leasListed = false;  // the LEA list holds at least one LEA
    };
    // Enables or greys every item whose use depends on the state, from the state alone; an item
    // greyed here is usable again only through a state that allows it.
    void fitAvailability(const Availability& state);
    // Hides everything but the county-tax commands (no caller in the program).
    void CountyTaxOnlyMenu();

    // Caption of the LEA list for a listed user group; empty for a group without one.
    static QString leaListCaption(int userGroup);
    // The seven LEA-kind leaf items.
    static const QStringList& leaKindItems();

private:
    void onTriggered(const QString& name, QAction* action);

    QHash<QString, QAction*> m_items;
    QHash<QString, QString> m_parents;
    QHash<QString, QMenu*> m_menus;
    QStringList m_order;
    QHash<QString, std::function<void()>> m_handlers;
};
