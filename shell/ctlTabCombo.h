#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QShortcut;
class QTabBar;
class QToolButton;

namespace tv {
class EntryPage;
}

// The page picker of every entry screen: a row of tabs (mode "Tab") or a list of the page
// captions (mode "Combo"), switched by the button at the right end. Pages are registered by
// caption and control name and looked up by that name among the parent form's children.
class ctlTabCombo : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeightTwips = 315;
    static constexpr int kMaxPages = 101;

    explicit ctlTabCombo(QWidget* parent = nullptr);

    void setParentForm(QWidget* form);
    QWidget* ParentForm() const { return m_parentForm; }

    // The current text of the list.
    QString cbotext() const;
    // Appends a page; false when the strip already holds 101 pages.
    bool AddItem(const QString& caption, const QString& controlName);
    // Removes every page.
    void DelItem();
    // Shows the next page, the first after the last, in either mode; nothing without pages.
    void NextControl();
    // Shows the previous page, the last before the first.
    void PreviousControl();
    // Shows page index (1-based) as a pick in the current mode would.
    void ShowPage(int index);
    // Shows the page that holds the control and puts the focus on it, as a refusal that names the
    // control does; false when no page of the strip holds it.
    bool focusControl(QWidget* control);
    // The page last shown or stepped to, 1 before any.
    int CurrentIndex() const { return m_current > 0 ? m_current : 1; }
    // The selected tab (1-based), 0 without tabs; in mode "Combo" the tab selected when the
    // strip left mode "Tab".
    int TabNumber() const;
    // Enables or disables every registered page.
    void EnableCtl(bool enabled);
    // Leaves page index (1-based) the only one the tabs, the list and the page keys can choose,
    // while it holds what must be saved or cancelled first; EnableAllPages lifts it.
    void EnablePageAlone(int index);
    void EnableAllPages();
    bool PageChoosable(int index) const;  // 1-based
    // Enables or disables the whole strip, whatever the mode.
    void cboCTL_Enable();
    void cboCTL_Disable();

    QString Mode() const { return m_mode; }  // "Tab" or "Combo"
    // The pages offered as a list (mode "Combo"), as the switch button does.
    void showPagesAsList() { switchToCombo(); }
    int PageCount() const { return int(m_names.size()); }
    QString PageName(int index) const;      // 1-based
    QWidget* Page(int index) const;         // 1-based; nullptr when the name matches no control

    QTabBar* tabCtl() const { return m_tab; }
    QComboBox* cboCtl() const { return m_combo; }
    QToolButton* cmdCombo() const { return m_cmdCombo; }
    QToolButton* cmdTab() const { return m_cmdTab; }

    // The focus on the page's first enabled control outside its fields (an answer), else on its
    // tab or its list entry: where the page takes no figure, or takes no focus now, a reader
    // still hears where the user is.
    void focusNamedControl(tv::EntryPage* page);
    // The first enabled control of the page, shown on it, that Tab reaches, in the page's order;
    // none when it has none (its start and end stops are none).
    static QWidget* firstFocusable(QWidget* page);

    QSize sizeHint() const override;
    // The width at which the row of tabs shows every tab whole, beside the switch button.
    int tabsWidth() const;

signals:
    // A page was chosen (by a tab, by the list or by NextControl) and shown.
    void TabClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kTabsLeft = 50;      // twips before the pickers
    static constexpr int kButtonRoom = 500;   // twips of the switch button at the right end

    void visibleCtl(int index);
    void onTabChanged(int tabIndex);
    void onComboActivated(int listIndex);
    void switchToCombo();
    void switchToTab();
    bool allPagesPassThrough() const;
    // The next page the user may choose, step pages on (+1) or back (-1), going round; the
    // current page when no other may be chosen, 0 without pages.
    int choosableFrom(int step) const;
    void stepByKey(int step);
    void updatePageKeys();

    QTabBar* m_tab;
    QComboBox* m_combo;
    QToolButton* m_cmdCombo;
    QToolButton* m_cmdTab;
    QPointer<QWidget> m_parentForm;
    QStringList m_names;
    QString m_mode = QStringLiteral("Tab");
    int m_current = 0;
    QList<QShortcut*> m_pageKeys;  // Ctrl+Tab, Ctrl+Shift+Tab: on while there are pages to step to
};
