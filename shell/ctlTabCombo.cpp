#include "shell/ctlTabCombo.h"

#include "platform/AccessibleControls.h"
#include "platform/AccessibleNames.h"
#include "platform/Twips.h"
#include "shell/EntryPage.h"
#include "shell/PageKeys.h"

#include <QApplication>
#include <QTimer>
#include <QPointer>
#include <QComboBox>
#include <QShortcut>
#include <QStandardItemModel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

ctlTabCombo::ctlTabCombo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlTabCombo1"));
    m_tab = new QTabBar(this);
    m_tab->setObjectName(QStringLiteral("tabCtl"));
    m_tab->setExpanding(false);
    m_tab->setUsesScrollButtons(true);
    m_tab->setDrawBase(false);

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cboCtl"));
    m_combo->setAccessibleName(QStringLiteral("Page"));
    m_combo->hide();

    m_cmdCombo = new QToolButton(this);
    m_cmdCombo->setObjectName(QStringLiteral("cmdCombo"));
    m_cmdCombo->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_cmdCombo->setFocusPolicy(Qt::TabFocus);

    m_cmdTab = new QToolButton(this);
    m_cmdTab->setObjectName(QStringLiteral("cmdTab"));
    m_cmdTab->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_cmdTab->setFocusPolicy(Qt::TabFocus);
    m_cmdTab->hide();
    // An icon alone says nothing to a screen reader, nor to a user who has not met it.
    const auto describe = [](QToolButton* button, const QString& text) {
        button->setAccessibleName(text);
        button->setToolTip(text);
    };
    describe(m_cmdCombo, QStringLiteral("Show the pages as a list"));
    describe(m_cmdTab, QStringLiteral("Show the pages as tabs"));

    setTabOrder(m_combo, m_tab);
    setTabOrder(m_tab, m_cmdTab);
    setTabOrder(m_cmdTab, m_cmdCombo);

    connect(m_tab, &QTabBar::currentChanged, this, &ctlTabCombo::onTabChanged);
    connect(m_combo, &QComboBox::activated, this, &ctlTabCombo::onComboActivated);
    connect(m_cmdCombo, &QToolButton::clicked, this, &ctlTabCombo::switchToCombo);
    connect(m_cmdTab, &QToolButton::clicked, this, &ctlTabCombo::switchToTab);
    // The keyboard's way to the other pages from anywhere in the window (the focus order of the
    // pages leads only forward, past a page's last box).
    m_pageKeys = tv::addPageKeys(this, [this](int step) { stepByKey(step); });
    updatePageKeys();

    setFixedHeight(tv::twips::toPixelsY(kHeightTwips, this));
}

void ctlTabCombo::setParentForm(QWidget* form)
{
    m_parentForm = form;
}

QString ctlTabCombo::cbotext() const
{
    return m_combo->currentText();
}

bool ctlTabCombo::AddItem(const QString& caption, const QString& controlName)
{
    if (m_names.size() >= kMaxPages)
        return false;
    // Registering pages never shows one: the host shows its first page itself.
    const QSignalBlocker tabBlock(m_tab);
    const QSignalBlocker comboBlock(m_combo);
    m_combo->addItem(caption);
    m_tab->addTab(caption);
    m_names.append(controlName);
    // Named as it is registered, before a window shows it: its first box says its caption.
    if (QWidget* page = Page(int(m_names.size()))) {
        page->setProperty(tv::kPageProperty, true);
        tv::setAccessibleNameOnce(page, QString(caption).remove(QLatin1Char('&')));
    }
    updatePageKeys();
    return true;
}

void ctlTabCombo::DelItem()
{
    const QSignalBlocker tabBlock(m_tab);
    const QSignalBlocker comboBlock(m_combo);
    m_combo->clear();
    while (m_tab->count() > 0)
        m_tab->removeTab(0);
    m_names.clear();
    updatePageKeys();
}

void ctlTabCombo::updatePageKeys()
{
    // A screen with one page, or with tabs of its own, keeps Ctrl+Tab for itself.
    for (QShortcut* shortcut : m_pageKeys)
        shortcut->setEnabled(m_names.size() > 1);
}

QString ctlTabCombo::PageName(int index) const
{
    return index >= 1 && index <= m_names.size() ? m_names.at(index - 1) : QString();
}

QWidget* ctlTabCombo::Page(int index) const
{
    const QString name = PageName(index);
    if (name.isEmpty() || !m_parentForm)
        return nullptr;
    return m_parentForm->findChild<QWidget*>(name);
}

int ctlTabCombo::TabNumber() const
{
    return m_tab->count() > 0 ? m_tab->currentIndex() + 1 : 0;
}

void ctlTabCombo::EnableCtl(bool enabled)
{
    for (int i = 1; i <= PageCount(); ++i) {
        if (QWidget* page = Page(i))
            page->setEnabled(enabled);
    }
}

void ctlTabCombo::EnablePageAlone(int index)
{
    for (int i = 1; i <= PageCount(); ++i) {
        m_tab->setTabEnabled(i - 1, i == index);
        if (auto* model = qobject_cast<QStandardItemModel*>(m_combo->model()))
            if (QStandardItem* item = model->item(i - 1))
                item->setEnabled(i == index);
    }
}

void ctlTabCombo::EnableAllPages()
{
    for (int i = 0; i < PageCount(); ++i)
        m_tab->setTabEnabled(i, true);
    if (auto* model = qobject_cast<QStandardItemModel*>(m_combo->model()))
        for (int i = 0; i < model->rowCount(); ++i)
            model->item(i)->setEnabled(true);
}

bool ctlTabCombo::PageChoosable(int index) const
{
    return index >= 1 && index <= PageCount() && m_tab->isTabEnabled(index - 1);
}

void ctlTabCombo::cboCTL_Enable()
{
    for (QWidget* w : {static_cast<QWidget*>(m_tab), static_cast<QWidget*>(m_combo),
                       static_cast<QWidget*>(m_cmdCombo), static_cast<QWidget*>(m_cmdTab)})
        w->setEnabled(true);
}

void ctlTabCombo::cboCTL_Disable()
{
    for (QWidget* w : {static_cast<QWidget*>(m_tab), static_cast<QWidget*>(m_combo),
                       static_cast<QWidget*>(m_cmdCombo), static_cast<QWidget*>(m_cmdTab)})
        w->setEnabled(false);
}

void ctlTabCombo::visibleCtl(int index)
{
    if (index < 1 || index > PageCount())
        return;
    m_current = index;
    for (int i = 1; i <= PageCount(); ++i) {
        if (i == index)
            continue;
        if (QWidget* page = Page(i))
            page->hide();
    }
    if (QWidget* page = Page(index)) {
        // A screen reader hears the page's caption once, as the focus enters it.
        page->setProperty(tv::kPageProperty, true);
        tv::setAccessibleNameOnce(page, m_tab->tabText(index - 1).remove(QLatin1Char('&')));
        page->show();
        page->raise();
        if (page->focusPolicy() != Qt::NoFocus || page->focusProxy() || qobject_cast<tv::EntryPage*>(page)) {
            page->setFocus(Qt::TabFocusReason);
            return;
        }
        // A page of plain controls: its first control that takes the focus.
        if (QWidget* w = firstFocusable(page))
            w->setFocus(Qt::TabFocusReason);
    }
}

QWidget* ctlTabCombo::firstFocusable(QWidget* page)
{
    // A stop that passes the focus on (a page's start and end) is no control.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->property(tv::kSilentFocusProperty).toBool())
            return w;
    }
    return nullptr;
}

void ctlTabCombo::focusNamedControl(tv::EntryPage* page)
{
    // Its first enabled control (an answer where no box takes a figure), else its tab or its list entry.
    if (QWidget* w = firstFocusable(page)) {
        w->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget* strip = m_mode == QLatin1String("Combo") ? static_cast<QWidget*>(m_combo) : static_cast<QWidget*>(m_tab);
    if (strip->isEnabled() && strip->isVisible())
        strip->setFocus(Qt::TabFocusReason);
}

void ctlTabCombo::onTabChanged(int tabIndex)
{
    if (tabIndex < 0)
        return;
    if (!m_tab->isTabEnabled(tabIndex)) {
        // A locked page is never shown: the tab goes back to the page shown.
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(CurrentIndex() - 1);
        return;
    }
    m_mode = QStringLiteral("Tab");
    visibleCtl(tabIndex + 1);
    emit TabClick();
}

void ctlTabCombo::onComboActivated(int listIndex)
{
    if (listIndex < 0)
        return;
    if (!PageChoosable(listIndex + 1)) {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(CurrentIndex() - 1);
        return;
    }
    m_mode = QStringLiteral("Combo");
    visibleCtl(listIndex + 1);
    emit TabClick();
}

void ctlTabCombo::ShowPage(int index)
{
    if (index < 1 || index > PageCount())
        return;
    if (m_mode == QLatin1String("Combo")) {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(index - 1);
        onComboActivated(index - 1);
    } else {
        {
            const QSignalBlocker block(m_tab);
            m_tab->setCurrentIndex(index - 1);
        }
        onTabChanged(index - 1);
    }
}

bool ctlTabCombo::focusControl(QWidget* control)
{
    for (int i = 1; control && i <= PageCount(); ++i) {
        QWidget* page = Page(i);
        if (!page || !page->isAncestorOf(control))
            continue;
        if (i != m_current || !page->isVisible())
            ShowPage(i);
        // Set before the page's entry stop would send the focus on to its first box.
        control->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void ctlTabCombo::NextControl()
{
    if (PageCount() == 0 || allPagesPassThrough())
        return;
    ShowPage(choosableFrom(1));
}

void ctlTabCombo::PreviousControl()
{
    if (PageCount() == 0 || allPagesPassThrough())
        return;
    ShowPage(choosableFrom(-1));
}

int ctlTabCombo::choosableFrom(int step) const
{
    const int count = PageCount();
    if (count == 0)
        return 0;
    const int position = m_mode == QLatin1String("Combo") ? m_combo->currentIndex() + 1 : m_tab->currentIndex() + 1;
    const int from = position >= 1 && position <= count ? position : 1;
    for (int i = 1; i < count; ++i) {
        const int candidate = ((from - 1 + step * i) % count + count) % count + 1;
        if (PageChoosable(candidate))
            return candidate;
    }
    return from;
}

void ctlTabCombo::stepByKey(int step)
{
    // With the other pages locked (or the picker off) the key says it cannot go on, and the
    // page and the box in use stay as they are.
    const int position = m_mode == QLatin1String("Combo") ? m_combo->currentIndex() + 1 : m_tab->currentIndex() + 1;
    if (!m_tab->isEnabled() || PageCount() == 0 || choosableFrom(step) == position) {
        QApplication::beep();
        return;
    }
    step > 0 ? NextControl() : PreviousControl();
    // The key chose this page: when nothing on it takes a figure the focus stays on it, on a
    // control a reader can name, rather than on its hidden stop or the page after it.
    auto* page = qobject_cast<tv::EntryPage*>(Page(m_current));
    if (!page || !page->isVisible())
        return;
    if (!page->hasEnabledField()) {
        focusNamedControl(page);
        return;
    }
    // A page its host does not enter now (form 55's days page outside Annual) keeps the focus on
    // its hidden stop, where a reader hears nothing: once the stop has handed it on or not (its
    // Tab is posted), the focus left there goes to a control a reader can name.
    QPointer<tv::EntryPage> shown(page);
    QTimer::singleShot(0, this, [this, shown] {
        QTimer::singleShot(0, this, [this, shown] {
            if (shown && shown->isVisible() && QApplication::focusWidget() == shown->entrySentinel())
                focusNamedControl(shown);
        });
    });
}

bool ctlTabCombo::allPagesPassThrough() const
{
    // With no page that can hold the focus, stepping on would go round the pages for ever.
    for (int i = 1; i <= PageCount(); ++i) {
        auto* page = qobject_cast<tv::EntryPage*>(Page(i));
        if (!page || page->hasEnabledField())
            return false;
    }
    return true;
}

void ctlTabCombo::switchToCombo()
{
    {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(m_tab->currentIndex());
    }
    m_tab->hide();
    m_cmdCombo->hide();
    m_combo->show();
    m_cmdTab->show();
    m_mode = QStringLiteral("Combo");
}

void ctlTabCombo::switchToTab()
{
    m_combo->hide();
    m_cmdTab->hide();
    m_tab->show();
    m_cmdCombo->show();
    m_mode = QStringLiteral("Tab");
    const int index = m_combo->currentIndex();
    if (index >= 0)
        ShowPage(index + 1);
}

QSize ctlTabCombo::sizeHint() const
{
    return {tv::twips::toPixelsX(5055, this), tv::twips::toPixelsY(kHeightTwips, this)};
}

int ctlTabCombo::tabsWidth() const
{
    return tv::twips::toPixelsX(kTabsLeft, this) + m_tab->sizeHint().width() + tv::twips::toPixelsX(kButtonRoom, this);
}

void ctlTabCombo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Pickers from 50 twips to the switch button, which takes the last 500 twips.
    const int h = height();
    const int left = tv::twips::toPixelsX(kTabsLeft, this);
    const int buttonLeft = qMax(left, width() - tv::twips::toPixelsX(kButtonRoom, this));
    const int buttonWidth = tv::twips::toPixelsX(495, this);
    m_combo->setGeometry(left, 0, buttonLeft - left, h);
    m_tab->setGeometry(left, 0, buttonLeft - left, h);
    m_cmdCombo->setGeometry(buttonLeft, 0, buttonWidth, h);
    m_cmdTab->setGeometry(buttonLeft, 0, buttonWidth, h);
}
