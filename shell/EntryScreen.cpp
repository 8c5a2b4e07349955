#include "shell/EntryScreen.h"

#include "shell/BarButton.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "platform/Twips.h"
#include "platform/WindowsOnScreen.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreenInternal.h"
#include "shell/ctlTabCombo.h"

#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>
#include <algorithm>

namespace tv {

using entryScreen::kWindowSize;

namespace {

// The row list of a multi-row screen and the kind list, above the tab strip (twips).
constexpr QRect kRowList(60, 60, 4800, 315);
constexpr QRect kRowPosition(4980, 90, 1500, 285);
constexpr QRect kKindCaption(120, 90, 1560, 285);
constexpr QRect kKindList(1740, 60, 2700, 315);
constexpr int kRowListBesideKindList = 4560;
constexpr int kStripBelowRowList = 420;
// The title line of a screen that declares one, and the strip below it (twips).
constexpr QRect kTitleLine(60, 0, 0, 195);
constexpr int kStripBelowTitle = 200;

using Command = void (EntryScreen::*)();

// The commands that buttons and menu items run by their name.
const QHash<QString, Command>& standardCommands()
{
    static const QHash<QString, Command> commands{
        {QStringLiteral("cmdRecalculate"), &EntryScreen::cmdRecalculate_Click},
        {QStringLiteral("mnuFile_Save"), &EntryScreen::cmdRecalculate_Click},
        {QStringLiteral("cmdEditCheck"), &EntryScreen::cmdEditCheck_Click},
        {QStringLiteral("mnuFile_SaveAndCheck"), &EntryScreen::cmdEditCheck_Click},
        {QStringLiteral("cmdDelete"), &EntryScreen::cmdDelete_Click},
        {QStringLiteral("cmdCancel"), &EntryScreen::cmdCancel_Click},
        {QStringLiteral("cmdClose"), &EntryScreen::cmdClose_Click},
        {QStringLiteral("mnuFile_Close"), &EntryScreen::cmdClose_Click},
        {QStringLiteral("cmdAddNew"), &EntryScreen::cmdAddNew_Click},
        {QStringLiteral("cmdFIND"), &EntryScreen::cmdFIND_Click},
        {QStringLiteral("cmdMoveFirst"), &EntryScreen::cmdMoveFirst_Click},
        {QStringLiteral("cmdMovePrevious"), &EntryScreen::cmdMovePrevious_Click},
        {QStringLiteral("cmdMoveNext"), &EntryScreen::cmdMoveNext_Click},
        {QStringLiteral("cmdMoveLast"), &EntryScreen::cmdMoveLast_Click},
        {QStringLiteral("mnuFile_Print"), &EntryScreen::mnuFile_Print_Click},
        {QStringLiteral("mnuPrinterSetup"), &EntryScreen::mnuPrinterSetup_Click},
        {QStringLiteral("mnuNote_Add"), &EntryScreen::mnuNote_Add_Click},
        {QStringLiteral("mnuHelp_Help"), &EntryScreen::mnuHelp_Help_Click},
    };
    return commands;
}

} // namespace

// ---- window

EntryScreen::EntryScreen(const EntryScreenDeclaration& declaration, const clsGlobalParam& context, QWidget* parent)
    : QDialog(parent), m_declaration(declaration)
{
    setObjectName(m_declaration.module);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    context.CopyTo(GParam);
    buildWindow();
    buildMenus();
}

EntryScreen::~EntryScreen() = default;

QPushButton* EntryScreen::button(const QString& name) const
{
    for (QPushButton* b : m_buttons) {
        if (b->objectName() == name)
            return b;
    }
    return nullptr;
}

QAction* EntryScreen::menuItem(const QString& name) const
{
    for (QAction* a : m_menuItems) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

void EntryScreen::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    layout->addWidget(m_client);
    m_client->installEventFilter(this);

    // Created in this order: the kind list, the row list, the strip, the buttons, then the pages.
    // The Tab order (set below): the strip, the buttons, the kind and row lists, the page shown.
    if (!m_declaration.kindList.name.isEmpty()) {
        lblKind = new QLabel(m_declaration.kindList.caption, m_client);
        lblKind->setObjectName(m_declaration.kindList.captionName);
        cboKind = new QComboBox(m_client);
        cboKind->setObjectName(m_declaration.kindList.name);
        lblKind->setBuddy(cboKind);
        connect(cboKind, &QComboBox::activated, this, [this](int index) { chooseKind(index); });
    }
    const bool moveButtons = m_declaration.multiRow && m_declaration.rowPicker == EntryRowPicker::MoveButtons;
    if (m_declaration.multiRow && !moveButtons) {
        cboRows = new QComboBox(m_client);
        cboRows->setObjectName(QStringLiteral("cboRows"));
        lblPosition = new QLabel(m_client);
        lblPosition->setObjectName(QStringLiteral("lblPosition"));
        connect(cboRows, &QComboBox::activated, this, [this](int index) { showRow(index + 1); });
    }
    if (!m_declaration.titleLine.isEmpty()) {
        lblTitle = new QLabel(m_client);
        lblTitle->setObjectName(m_declaration.titleLine);
        QFont bold = lblTitle->font();
        bold.setBold(true);
        lblTitle->setFont(bold);
    }
    ctlTabCombo1 = new ctlTabCombo(m_client);

    picFormheader = new QWidget(m_client);
    picFormheader->setObjectName(QStringLiteral("picFormheader"));
    picFormheader->resize(twips::toPixels(m_declaration.barTwips, this));
    picControl = new QWidget(picFormheader);
    picControl->setObjectName(QStringLiteral("picControl"));
    picControl->setGeometry(twips::toPixels(QRect(QPoint(0, 0), m_declaration.panelTwips), this));
    const QHash<QString, QPushButton**> standard{
        {QStringLiteral("cmdRecalculate"), &cmdRecalculate},
        {QStringLiteral("cmdEditCheck"), &cmdEditCheck},
        {QStringLiteral("cmdDelete"), &cmdDelete},
        {QStringLiteral("cmdCancel"), &cmdCancel},
        {QStringLiteral("cmdClose"), &cmdClose},
        {QStringLiteral("cmdAddNew"), &cmdAddNew},
        {QStringLiteral("cmdFIND"), &cmdFIND},
        {QStringLiteral("cmdMoveFirst"), &cmdMoveFirst},
        {QStringLiteral("cmdMovePrevious"), &cmdMovePrevious},
        {QStringLiteral("cmdMoveNext"), &cmdMoveNext},
        {QStringLiteral("cmdMoveLast"), &cmdMoveLast},
    };
    if (moveButtons) {
        // The position text between the moves, as a sunken box that takes no focus.
        lblPosition = new QLabel(picControl);
        lblPosition->setObjectName(QStringLiteral("Text2"));
        lblPosition->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblPosition->setAlignment(Qt::AlignCenter);
    }
    for (const EntryButton& declared : m_declaration.buttons) {
        QPushButton* b = makeBarButton(declared.name, declared.caption, declared.toolTip, picControl);
        giveStandardKey(*b);
        const QString name = declared.name;
        connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
        if (QPushButton** member = standard.value(name))
            *member = b;
        m_buttons << b;
    }
    fitBar();

    for (int i = 0; i < m_declaration.pages.size(); ++i) {
        const EntryPageEntry& entry = m_declaration.pages.at(i);
        EntryPage* page = entry.page.create(m_client);
        page->setObjectName(entry.instanceName);
        page->setVisible(i == 0);
        connectPageToHost(
            page, ctlTabCombo1, [this] { setChanged(true); }, [this, i] { return pageEnterable(i); },
            [this, i] { passFocusOn(i + 2); });
        for (QWidget* control : boundControls(page->Controls()))
            control->installEventFilter(this);
        m_pages << page;
    }
    // The lists above the strip come right before the pages, so that a list leads straight to
    // the boxes; Shift+Tab from a page's first box goes back to them, then to the buttons and the
    // strip, and Tab from the last button comes to the lists or into the page shown.
    if (!m_buttons.isEmpty()) {
        QWidget* previous = m_buttons.last();
        for (QWidget* list : {static_cast<QWidget*>(cboKind), static_cast<QWidget*>(cboRows)}) {
            if (list) {
                setTabOrder(previous, list);
                previous = list;
            }
        }
    }
}

void EntryScreen::giveStandardKey(QPushButton& button)
{
    // The keys of the multi-row bar: an access key on Add New and Delete, Alt with an arrow or
    // Home and End on the row buttons, which have no letters to underline.
    struct Key {
        const char* name;
        const char* caption;  // with its access key
        QKeyCombination key;
    };
    static const Key keys[] = {
        {"cmdAddNew", "&Add New", {}},
        {"cmdDelete", "&Delete", {}},
        {"cmdMoveFirst", nullptr, Qt::ALT | Qt::Key_Home},
        {"cmdMovePrevious", nullptr, Qt::ALT | Qt::Key_Left},
        {"cmdMoveNext", nullptr, Qt::ALT | Qt::Key_Right},
        {"cmdMoveLast", nullptr, Qt::ALT | Qt::Key_End},
    };
    // A second bar's buttons carry a digit after the name ("cmdMoveFirst2").
    QString name = button.objectName();
    while (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    for (const Key& k : keys) {
        if (name != QLatin1String(k.name))
            continue;
        if (k.caption && !button.text().contains(QLatin1Char('&')) &&
            QString(QLatin1String(k.caption)).remove(QLatin1Char('&')) == button.text())
            button.setText(QLatin1String(k.caption));
        // A row button's caption is signs alone, with no letter to underline: its tip shows its
        // key after its text ("Move First (Alt+Home)"), and a screen reader is given the tip's
        // text as its name. The help lists these keys too.
        if (!k.caption) {
            const QKeySequence key(k.key);
            button.setShortcut(key);
            if (button.accessibleName().isEmpty())
                button.setAccessibleName(button.toolTip());
            const QString shown = key.toString(QKeySequence::NativeText);
            if (!button.toolTip().contains(shown))
                button.setToolTip(button.toolTip().isEmpty() ? shown
                                                             : button.toolTip() + QStringLiteral(" (") + shown + QLatin1Char(')'));
        }
    }
}

void EntryScreen::buildMenus()
{
    const QHash<QString, QAction**> standard{
        {QStringLiteral("mnuFile_Save"), &mnuFile_Save},
        {QStringLiteral("mnuFile_SaveAndCheck"), &mnuFile_SaveAndCheck},
        {QStringLiteral("mnuFile_ImportAscii"), &mnuFile_ImportAscii},
        {QStringLiteral("mnuFile_ExportAscii"), &mnuFile_ExportAscii},
        {QStringLiteral("mnuFile_Print"), &mnuFile_Print},
        {QStringLiteral("mnuPrinterSetup"), &mnuPrinterSetup},
        {QStringLiteral("mnuFile_Close"), &mnuFile_Close},
        {QStringLiteral("mnuNote_Add"), &mnuNote_Add},
        {QStringLiteral("mnuHelp_Help"), &mnuHelp_Help},
    };
    for (const EntryMenu& declared : m_declaration.menus) {
        QMenu* menu = menuBar->addMenu(declared.caption);
        menu->setObjectName(declared.name);
        for (const EntryMenuItem& item : declared.items) {
            QAction* action = item.caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(item.caption);
            action->setObjectName(item.name);
            action->setVisible(item.shown);
            if (!action->isSeparator()) {
                action->setShortcut(item.key);
                // A hidden item has no action, so its key does nothing either.
                if (item.shown) {
                    const QString name = item.name;
                    connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
                }
            }
            if (QAction** member = standard.value(item.name))
                *member = action;
            m_menuItems << action;
        }
    }
}

void EntryScreen::runCommand(const QString& name)
{
    if (ownCommand(name))
        return;
    if (const Command command = standardCommands().value(name)) {
        (this->*command)();
        return;
    }
    runAction(m_declaration.module, name + QStringLiteral("_Click"), [&] { extraCommand(name); });
}

void EntryScreen::setBusy(bool busy)
{
    ScreenMouseEnabled(!busy);
    m_client->setEnabled(!busy);
    menuBar->setEnabled(!busy);
}

QString EntryScreen::caption() const
{
    QStringList parts{GParam.FormDisplayName, GParam.FiscalYearText, GParam.PeriodText, GParam.CountyName,
                      GParam.DistrictName};
    if (m_declaration.captionNamesSchool)
        parts << GParam.SchoolName;
    return parts.join(QStringLiteral(" \\ "));
}

void EntryScreen::setChanged(bool changed)
{
    bChanged = changed;
    updateCommandStates();
}

void EntryScreen::applyPageStates()
{
    // A multi-row screen without rows takes no entries until a row is added.
    const bool usable = (!m_declaration.multiRow || hasRow()) && !m_rowUnreadable;
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setEnabled(usable && pageEnabled(i));
    if (m_declaration.multiRow) {
        if (usable)
            ctlTabCombo1->cboCTL_Enable();
        else
            ctlTabCombo1->cboCTL_Disable();
        for (QPushButton* b : {cmdRecalculate, cmdEditCheck, cmdDelete, cmdCancel}) {
            if (b)
                b->setEnabled(usable);
        }
        for (QAction* a : {mnuFile_Save, mnuFile_SaveAndCheck}) {
            if (a)
                a->setEnabled(usable);
        }
        updateRowList();
    } else {
        for (QPushButton* b : {cmdRecalculate, cmdEditCheck}) {
            if (b)
                b->setEnabled(usable);
        }
        for (QAction* a : {mnuFile_Save, mnuFile_SaveAndCheck}) {
            if (a)
                a->setEnabled(usable);
        }
    }
    updateCommandStates();
}

void EntryScreen::updateCommandStates()
{
    // A row whose values cannot be shown is still listed: the user moves, finds or restores away from it.
    const bool row = hasRow();
    const bool open = row && !bChanged;
    const bool readable = row && !m_rowUnreadable;
    if (cboKind)
        cboKind->setEnabled(!bChanged);
    if (m_declaration.multiRow && m_declaration.rowPicker == EntryRowPicker::MoveButtons) {
        for (QPushButton* b : {cmdRecalculate, cmdCancel}) {
            if (b)
                b->setEnabled(readable);
        }
        if (mnuFile_Save)
            mnuFile_Save->setEnabled(readable);
        if (cmdFIND)
            cmdFIND->setEnabled(row);
        // Unsaved entries belong to the row shown: no move until they are saved or cancelled.
        const int position = row ? m_rows.absolutePosition() : 0;
        const int count = m_rows.recordCount();
        const bool back = open && position > 1;
        const bool forward = open && position < count;
        for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious}) {
            if (b)
                b->setEnabled(back);
        }
        for (QPushButton* b : {cmdMoveNext, cmdMoveLast}) {
            if (b)
                b->setEnabled(forward);
        }
    }
    const auto pressable = [&](EntryButtonState state, const QString& name) {
        switch (state) {
        case EntryButtonState::Standard:
        case EntryButtonState::Never: return false;
        case EntryButtonState::WithRow: return row && commandAllowed(name);
        case EntryButtonState::WithRowUnchanged: return open && commandAllowed(name);
        case EntryButtonState::Unchanged: return !bChanged && commandAllowed(name);
        }
        return false;
    };
    for (int i = 0; i < m_buttons.size() && i < m_declaration.buttons.size(); ++i) {
        const EntryButton& declared = m_declaration.buttons.at(i);
        if (declared.state == EntryButtonState::Standard)
            continue;
        m_buttons.at(i)->setEnabled(pressable(declared.state, declared.name));
        // The menu item of a button never pressed is off as well.
        if (declared.state == EntryButtonState::Never && declared.name == QLatin1String("cmdEditCheck") &&
            mnuFile_SaveAndCheck)
            mnuFile_SaveAndCheck->setEnabled(false);
    }
    int item = 0;
    for (const EntryMenu& menu : m_declaration.menus) {
        for (const EntryMenuItem& declared : menu.items) {
            QAction* action = m_menuItems.value(item++);
            if (action && declared.state != EntryButtonState::Standard)
                action->setEnabled(pressable(declared.state, declared.name));
        }
    }
}

void EntryScreen::fitBar()
{
    QList<std::pair<QWidget*, QRect>> places;
    for (int i = 0; i < m_buttons.size() && i < m_declaration.buttons.size(); ++i)
        places.append({m_buttons.at(i), twips::toPixels(m_declaration.buttons.at(i).twips, this)});
    if (lblPosition && lblPosition->parentWidget() == picControl)
        places.append({lblPosition, twips::toPixels(m_declaration.positionTwips, this)});
    layoutBar(*picFormheader, *picControl, places);
}

void EntryScreen::layoutBar(QWidget& bar, QWidget& panel, const QList<std::pair<QWidget*, QRect>>& places, int widened)
{
    // A window narrower than its bar (a small screen) closes its buttons up from the right.
    QRect inside = twips::toPixels(QRect(QPoint(0, 0), m_declaration.panelTwips), this);
    inside.setWidth(std::min(inside.width() + widened, m_client->width()));
    panel.setGeometry(inside);
    QList<QWidget*> row;
    for (const auto& [control, place] : places) {
        control->setGeometry(place);
        row << control;
    }
    fitBarRow(row);
    QSize size = twips::toPixels(m_declaration.barTwips, this);
    const int panelMargin = size.height() - twips::toPixelsY(m_declaration.panelTwips.height(), this);
    size.setWidth(std::max(std::min(size.width() + widened, m_client->width()), panel.geometry().right() + 1));
    // A bar whose buttons took two rows is as much taller.
    size.setHeight(std::max(size.height(), panel.geometry().bottom() + 1 + std::max(0, panelMargin)));
    bar.setGeometry(std::max(0, (width() - size.width()) / 2), m_client->height() - size.height(), size.width(),
                    size.height());
}

void EntryScreen::Resize()
{
    if (!m_client)
        return;
    if (m_pages.isEmpty()) {
        // The screen's own body takes the client area, below the strip when the body registered
        // pages of its own with it.
        picFormheader->hide();
        QRect body = m_client->rect();
        if (ctlTabCombo1->PageCount() > 0) {
            layoutEntryPages(m_client, ctlTabCombo1, {}, 0, 0);
            ctlTabCombo1->show();
            body.setTop(ctlTabCombo1->geometry().bottom() + 1);
        } else {
            ctlTabCombo1->hide();
        }
        layoutBody(body);
        return;
    }
    // The bar sits centred on the bottom edge; the strip and the pages fill the rest, 20 twips
    // short of the right edge and of the bar.
    // The bar's controls are fitted anew: a screen may have hidden or shown one since.
    fitBar();
    int stripTop = 0;
    int rowListLeft = 0;
    if (cboKind) {
        lblKind->setGeometry(twips::toPixels(kKindCaption, this));
        cboKind->setGeometry(twips::toPixels(kKindList, this));
        rowListLeft = kRowListBesideKindList;
        stripTop = kStripBelowRowList;
    }
    if (cboRows) {
        cboRows->setGeometry(twips::toPixels(kRowList.translated(rowListLeft, 0), this));
        lblPosition->setGeometry(twips::toPixels(kRowPosition.translated(rowListLeft, 0), this));
        stripTop = kStripBelowRowList;
    }
    if (lblTitle) {
        // The title line above the strip, across the whole form.
        const QRect title = twips::toPixels(kTitleLine, this);
        lblTitle->setGeometry(title.left(), title.top(), std::max(0, m_client->width() - 2 * title.left()), title.height());
        stripTop = std::max(stripTop, kStripBelowTitle);
    }
    layoutEntryPages(m_client, ctlTabCombo1, {m_pages.begin(), m_pages.end()}, picFormheader->y(), stripTop);
    if (!m_declaration.setsLeaType)
        return;
    for (int i = 0; i < m_pages.size(); ++i) {
        if (!m_declaration.pages.at(i).setsLeaType)
            continue;
        EntryPage* page = m_pages.at(i);
        runAction(page->pageLayout().name, QStringLiteral("SetLEAType"), [&] { page->SetLEAType(GParam); });
    }
}

void EntryScreen::registerBodyPages(const QList<QPair<QString, QString>>& captionsAndNames)
{
    ctlTabCombo1->setParentForm(this);
    ctlTabCombo1->DelItem();
    for (const auto& [caption, name] : captionsAndNames)
        ctlTabCombo1->AddItem(caption, name);
    Resize();
}

void EntryScreen::UseCtl()
{
    ctlTabCombo1->setParentForm(this);
    ctlTabCombo1->DelItem();
    for (const EntryPageEntry& entry : m_declaration.pages)
        ctlTabCombo1->AddItem(entry.tabCaption, entry.instanceName);
    if (!m_pages.isEmpty())
        m_pages.first()->setVisible(true);
}

bool EntryScreen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == windowHandle() && (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize)) {
        takeWindowManagersFrame();
    } else if (watched == m_client && event->type() == QEvent::Resize) {
        Resize();
    } else if (event->type() == QEvent::ShortcutOverride) {
        // A box would keep Ctrl+K, Ctrl+E or Ctrl+U for its own editing; the menu's keys win.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : m_menuItems) {
            if (action->isVisible() && !action->isSeparator() && action->shortcut() == pressed)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EntryScreen::sizeWithFrame()
{
    // 740 x 520 pixels with the frame, centred on the screen; wider where the tab strip needs
    // more room to show every tab whole (a strip that scrolled hid the first or the last tab),
    // as far as the screen allows. Never past the screen's free area (at 200 % a 1280 x 1024
    // screen has 640 x 512): the page scrolls in what is left, and a screen of a fixed size keeps
    // that size. Where the window is too narrow for the tabs, the strip offers its pages as a
    // list, which shows the page's caption whole.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frame(std::max(0, margins.left()) + std::max(0, margins.right()),
                      std::max(0, margins.top()) + std::max(0, margins.bottom()));
    m_sizedWithFrame = frame;
    const QSize room = sizeWithinScreen(*this) + frame;
    QSize outer = kWindowSize;
    int tabs = 0;
    if (!m_pages.isEmpty()) {
        tabs = hostWidthForStrip(m_client, ctlTabCombo1->tabsWidth()) + frame.width();
        outer.setWidth(std::max(outer.width(), std::min(tabs, room.width())));
    }
    outer = outer.boundedTo(room);
    if (tabs > outer.width())
        ctlTabCombo1->showPagesAsList();
    // A screen of a fixed size sized again (its frame known) takes the new size as its fixed one,
    // in one change of its size hints: freed first, it was resizable for a moment, and openbox
    // gave it a resize handle, which a frame read then kept (740 x 524).
    if (m_declaration.fixedSize)
        setFixedSize(outer - frame);
    else
        resize(outer - frame);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void EntryScreen::takeWindowManagersFrame()
{
    QWindow* window = windowHandle();
    if (!m_awaitingFrame || !window)
        return;
    // Before the window manager has told it, Qt may guess the frame from where the window stands
    // in its parent, which can come out below nothing while the window is being framed.
    const QMargins margins = window->frameMargins();
    if (margins.isNull() || margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return;
    m_awaitingFrame = false;
    window->removeEventFilter(this);
    if (QSize(margins.left() + margins.right(), margins.top() + margins.bottom()) != m_sizedWithFrame)
        sizeWithFrame();
}

void EntryScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    sizeWithFrame();
    // A window manager frames the window after it is shown, so the frame read now is none yet:
    // once the window manager has shown the framed window (its first exposure, or a move or
    // resize the frame brings), the screen is sized again with that frame, before it is drawn.
    // Only then; a size the user gives it later is his.
    m_awaitingFrame = m_sizedWithFrame.isNull();
    if (m_awaitingFrame && windowHandle())
        windowHandle()->installEventFilter(this);
    // The focus goes to the first page that takes it, into its first open box. What the screen
    // says on opening comes in one message box, once.
    QTimer::singleShot(0, this, [this] {
        if (m_pages.isEmpty())
            ctlTabCombo1->ShowPage(1);
        else
            passFocusOn(1);
        QStringList told;
        if (!m_declaration.openingMessage.isEmpty())
            told << m_declaration.openingMessage;
        // A screen without rows begins with Add New.
        const bool beginWithAddNew = remindsOfAddNew() && !hasRow() && (!cboKind || cboKind->currentIndex() >= 0);
        if (beginWithAddNew)
            told << QStringLiteral("Click Add New to add a new record");
        if (!told.isEmpty())
            showMessage(told.join(QStringLiteral("\r\n\r\n")));
        if (beginWithAddNew && cmdAddNew)
            cmdAddNew->setFocus();
    });
}

void EntryScreen::passFocusOn(int from)
{
    ctlTabCombo& strip = *ctlTabCombo1;
    const int count = int(m_pages.size());
    if (count == 0)
        return;
    const auto pageAt = [&](int step) { return (from - 1 + step % count + count) % count + 1; };
    // The first page from `from` on, going round, that the screen enters now and where a Tab from
    // its start reaches a control: shown, its start stop Tabs into it.
    for (int step = 0; step < count; ++step) {
        const int i = pageAt(step);
        if (strip.PageChoosable(i) && pageEnterable(i - 1) && m_pages.at(i - 1)->firstReachedByTab()) {
            strip.ShowPage(i);
            return;
        }
    }
    // None is entered now: the first control the focus can reach on the first page that has
    // one (an answer, a list), else the page's tab; never a page's hidden stop, where a screen
    // reader hears nothing.
    for (int step = 0; step < count; ++step) {
        const int i = pageAt(step);
        EntryPage* page = m_pages.at(i - 1);
        QWidget* control = strip.PageChoosable(i) ? ctlTabCombo::firstFocusable(page) : nullptr;
        if (!control)
            continue;
        if (i != strip.CurrentIndex() || !page->isVisible())
            strip.ShowPage(i);
        control->setFocus(Qt::TabFocusReason);
        return;
    }
    const int shown = strip.CurrentIndex();
    if (!m_pages.at(shown - 1)->isVisible())
        strip.ShowPage(shown);
    strip.focusNamedControl(m_pages.at(shown - 1));
}

void EntryScreen::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close the screen.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tv
