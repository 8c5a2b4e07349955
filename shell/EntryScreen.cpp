#include "shell/EntryScreen.h"

#include "core/EditCheck.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "core/modWinHelp.h"
#include "platform/Connection.h"
#include "platform/Twips.h"
#include "printing/EditCheckReport.h"
#include "printing/mPrintForm.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreenAddNewReminder.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmFormNote.h"
#include "shell/frmSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace tv {

namespace {

// Every entry screen opens at 740 x 520 pixels with its frame.
constexpr QSize kWindowSize(740, 520);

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

QDateTime wholeSecondsNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

// The screen takes no input while a command runs: its own controls are disabled (not the
// window, so that the command's message boxes stay usable) and the pointer is the hourglass.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> set) : m_set(std::move(set)), m_focus(QApplication::focusWidget())
    {
        m_set(true);
    }
    ~BusyScope()
    {
        m_set(false);
        if (m_focus && m_focus->isEnabled() && m_focus->isVisible())
            m_focus->setFocus();
    }

private:
    std::function<void(bool)> m_set;
    QPointer<QWidget> m_focus;
};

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
    if (m_declaration.remindWhileEmpty) {
        m_addNewReminder = new AddNewReminder(this, [this] { return !hasRow(); });
        for (QPushButton* b : {cmdCancel, cmdDelete}) {
            if (b)
                m_addNewReminder->tellWhenEmptiedBy(b);
        }
    }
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

    // Created in the tab order: the kind list, the row list, the strip, the buttons, then the pages.
    if (!m_declaration.kindList.name.isEmpty()) {
        lblKind = new QLabel(m_declaration.kindList.caption, m_client);
        lblKind->setObjectName(m_declaration.kindList.captionName);
        cboKind = new QComboBox(m_client);
        cboKind->setObjectName(m_declaration.kindList.name);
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
    QFont buttonFont = font();
    buttonFont.setPointSizeF(8.25);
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
        lblPosition->setGeometry(twips::toPixels(m_declaration.positionTwips, this));
    }
    for (const EntryButton& declared : m_declaration.buttons) {
        auto* b = new QPushButton(declared.caption, picControl);
        b->setObjectName(declared.name);
        b->setGeometry(twips::toPixels(declared.twips, this));
        b->setFont(buttonFont);
        b->setToolTip(declared.toolTip);
        // Neither Enter nor Esc presses a button of an entry screen.
        b->setAutoDefault(false);
        b->setDefault(false);
        const QString name = declared.name;
        connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
        if (QPushButton** member = standard.value(name))
            *member = b;
        m_buttons << b;
    }

    for (int i = 0; i < m_declaration.pages.size(); ++i) {
        const EntryPageEntry& entry = m_declaration.pages.at(i);
        EntryPage* page = entry.page.create(m_client);
        page->setObjectName(entry.instanceName);
        page->setVisible(i == 0);
        connectPageToHost(
            page, ctlTabCombo1, [this] { setChanged(true); }, [this, i] { return pageEnterable(i); });
        for (QWidget* control : boundControls(page->Controls()))
            control->installEventFilter(this);
        m_pages << page;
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
    return QStringList{GParam.FormDisplayName, GParam.FiscalYearText, GParam.PeriodText, GParam.CountyName,
                       GParam.DistrictName}
        .join(QStringLiteral(" \\ "));
}

void EntryScreen::load()
{
    runAction(m_declaration.module, QStringLiteral("Form_Load"), [this] {
        BusyScope busy([this](bool on) { setBusy(on); });
        resize(kWindowSize);
        setWindowTitle(caption());
        // The counts and dates of the form's status row, which a save keeps until a check renews them.
        if (m_declaration.keepsFormStatus)
            OnFormOpen(GParam);
        if (cboKind) {
            const QSignalBlocker block(cboKind);
            cboKind->addItems(kinds());
            cboKind->setCurrentIndex(cboKind->count() > 0 && m_declaration.kindList.chosenAtOpening ? 0 : -1);
            m_kindShown = cboKind->currentIndex();
        }
        fetchAll();
        // The main window may have shown the wait message while it opened the screen.
        ShowWaitMsg(QString());
        Resize();
        UseCtl();
        fillPages(!hasRow());
        // The fill is no edit of the user's.
        setChanged(false);
        gPriorYearMode = false;
        if (cboKind && cboKind->currentIndex() >= 0 && !hasRow() && !m_declaration.kindList.noRowsMessage.isEmpty())
            showMessage(m_declaration.kindList.noRowsMessage);
    });
}

void EntryScreen::fetchAll()
{
    m_rows = fetchRows();
    m_keyedMark = Recordset::editMark();
    m_stored = m_rows;
    // The originals matter only beside values of the screen's own.
    m_frozen = !m_declaration.frozenTable.isEmpty() && hasRow() ? fetchFrozenRows() : Recordset();
}

Recordset EntryScreen::fetchFrozenRows()
{
    return selectByKey(m_declaration.frozenTable);
}

QString EntryScreen::currentKind() const
{
    return cboKind ? cboKind->currentText() : QString();
}

void EntryScreen::chooseKind(int index)
{
    runAction(m_declaration.module, m_declaration.kindList.name + QStringLiteral("_Click"), [&] {
        // The list is locked while there are unsaved entries; a choice made anyway drops nothing.
        if (bChanged || index < 0) {
            const QSignalBlocker block(cboKind);
            cboKind->setCurrentIndex(m_kindShown);
            return;
        }
        m_kindShown = index;
        {
            BusyScope busy([this](bool on) { setBusy(on); });
            fetchAll();
            fillPages(!hasRow());
            setChanged(false);
        }
        if (!hasRow() && !m_declaration.kindList.noRowsMessage.isEmpty())
            showMessage(m_declaration.kindList.noRowsMessage);
    });
}

void EntryScreen::reload()
{
    fetchAll();
    fillPages(!hasRow());
    setChanged(false);
}

void EntryScreen::setChanged(bool changed)
{
    bChanged = changed;
    updateCommandStates();
}

Recordset EntryScreen::fetchRows()
{
    return selectByKey(m_declaration.table);
}

QString EntryScreen::selectByKeySql(const QString& what, const QString& tableName, QVariantList& values) const
{
    const QString table = sharedConnection().canonicalTable(tableName);
    if (table.isEmpty())
        throw DbError(QStringLiteral("The table %1 of the screen is not in the database.").arg(tableName));
    QStringList terms;
    for (const EntryKeyColumn& key : m_declaration.key) {
        terms << quoteIdentifier(key.column) + QStringLiteral(" = ?");
        values << key.value(GParam);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(what, quoteIdentifier(table));
    if (!terms.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return sql;
}

Recordset EntryScreen::selectByKey(const QString& tableName) const
{
    QVariantList values;
    QString sql = selectByKeySql(QStringLiteral("*"), tableName, values);
    if (!m_declaration.chosenKeys.isEmpty()) {
        QStringList order;
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
            order << quoteIdentifier(chosen.column);
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    return clsDataAccess().GetRecordset(sql, values);
}

StoredGroupKey EntryScreen::storedGroup(const QString& table) const
{
    QStringList columns;
    QVariantList values;
    for (const EntryKeyColumn& key : m_declaration.key) {
        columns << key.column;
        values << key.value(GParam);
    }
    return storedGroupCertKey(table, columns, values);
}

int EntryScreen::storedRowCount(const QString& table) const
{
    QVariantList values;
    const QString sql = selectByKeySql(QStringLiteral("COUNT(*)"), table, values);
    return sharedConnection().scalar(sql, values).toInt();
}

bool EntryScreen::hasRow() const
{
    return !m_rows.eof() && m_rows.recordCount() >= 1;
}

bool EntryScreen::hasFrozenRow() const
{
    return !m_frozen.eof() && m_frozen.recordCount() >= 1;
}

void EntryScreen::fillPages(bool clear)
{
    const bool blank = clear || !hasRow();
    const bool twin = !blank && !m_declaration.frozenTable.isEmpty() && moveFrozenToTwin();
    const auto fill = [&](bool none) {
        for (int i = 0; i < m_pages.size(); ++i) {
            EntryPage* page = m_pages.at(i);
            if (!m_declaration.pages.at(i).bound)
                continue;
            if (m_declaration.frozenTable.isEmpty()) {
                SetValuesFromRs(m_rows, page->Controls(), none);
            } else {
                SetValuesFromRsParam(m_rows, page->Controls(), PairSide::New, none);
                SetValuesFromRsParam(m_frozen, page->Controls(), PairSide::Original, none || !twin);
            }
        }
    };
    QString unreadable;
    m_rowUnreadable = false;
    try {
        fill(blank);
    } catch (const BindingError& e) {
        // Never leave the values of the row shown before beside this row's key: the row shows
        // none and takes neither entries nor a save.
        fill(true);
        m_rowUnreadable = true;
        unreadable = e.message();
    }
    if (m_declaration.residenceKeyed)
        showResidence();
    applyPageStates();
    rowShown();
    if (!unreadable.isEmpty())
        showMessage(unreadable + QStringLiteral("\n\nThe values of this row cannot be shown, changed or saved here."),
                    PromptIcon::Warning);
}

bool EntryScreen::moveFrozenToTwin()
{
    if (m_frozen.recordCount() < 1)
        return false;
    QStringList columns = m_declaration.frozenKey;
    if (columns.isEmpty()) {
        for (const EntryKeyColumn& key : m_declaration.key)
            columns << key.column;
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
            columns << chosen.column;
    }
    if (columns.isEmpty())
        return hasFrozenRow();
    for (m_frozen.moveFirst(); !m_frozen.eof(); m_frozen.moveNext()) {
        const bool same = std::all_of(columns.begin(), columns.end(), [this](const QString& column) {
            return compareValues(m_frozen.value(column), m_rows.value(column)) == 0;
        });
        if (same)
            return true;
    }
    return false;
}

void EntryScreen::storePages()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        EntryPage* page = m_pages.at(i);
        if (!m_declaration.pages.at(i).bound)
            continue;
        if (m_declaration.frozenTable.isEmpty())
            SetValuesInRs(m_rows, page->Controls());
        else
            SetValuesInRsParam(m_rows, page->Controls());
    }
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

void EntryScreen::Resize()
{
    if (!m_client)
        return;
    if (m_pages.isEmpty()) {
        // The screen's own body takes the whole client area.
        ctlTabCombo1->hide();
        picFormheader->hide();
        layoutBody(m_client->rect());
        return;
    }
    // The bar sits centred on the bottom edge; the strip and the pages fill the rest, 20 twips
    // short of the right edge and of the bar.
    const QSize bar = twips::toPixels(m_declaration.barTwips, this);
    picFormheader->setGeometry((width() - bar.width()) / 2, m_client->height() - bar.height(), bar.width(),
                               bar.height());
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
    if (watched == m_client && event->type() == QEvent::Resize) {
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

void EntryScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // 740 x 520 pixels with the frame, centred on the screen; wider where the tab strip needs
    // more room to show every tab whole (a strip that scrolled hid the first or the last tab).
    const QSize frame = frameGeometry().size() - geometry().size();
    QSize outer = kWindowSize;
    if (!m_pages.isEmpty())
        outer.setWidth(std::max(outer.width(), hostWidthForStrip(m_client, ctlTabCombo1->tabsWidth()) + frame.width()));
    resize(outer - frame);
    if (m_declaration.fixedSize)
        setFixedSize(size());
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
    // The strip brings page 1 up and sends the focus into its first open box.
    QTimer::singleShot(0, this, [this] {
        ctlTabCombo1->ShowPage(1);
        if (!m_declaration.openingMessage.isEmpty())
            showMessage(m_declaration.openingMessage);
        // A residence-keyed screen without rows begins with Add New.
        if ((m_declaration.residenceKeyed || m_declaration.remindAddNew) && !hasRow() &&
            (!cboKind || cboKind->currentIndex() >= 0)) {
            showMessage(QStringLiteral("Click Add New to add a new record"));
            if (cmdAddNew)
                cmdAddNew->setFocus();
        }
    });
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

// ---- rows of a multi-row screen

QString EntryScreen::rowCaption() const
{
    QStringList parts;
    for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
        parts << m_rows.value(chosen.column).toString();
    return parts.join(QStringLiteral(" / "));
}

void EntryScreen::updateRowList()
{
    const int current = hasRow() ? m_rows.absolutePosition() : 0;
    const int count = m_rows.recordCount();
    if (cboRows) {
        const QSignalBlocker block(cboRows);
        cboRows->clear();
        for (int position = 1; position <= count; ++position) {
            m_rows.setAbsolutePosition(position);
            cboRows->addItem(rowCaption());
        }
        if (current > 0)
            m_rows.setAbsolutePosition(current);
        cboRows->setCurrentIndex(current - 1);
        cboRows->setEnabled(count > 0);
    }
    if (lblPosition)
        lblPosition->setText(current > 0 ? QStringLiteral("%1 of %2").arg(current).arg(count)
                                         : QStringLiteral(" 0 of 0 "));
}

void EntryScreen::showRow(int position)
{
    runAction(m_declaration.module, QStringLiteral("showRow"), [&] {
        if (position < 1 || position > m_rows.recordCount() || position == m_rows.absolutePosition())
            return;
        // The entries of the row shown stay with it until the save writes every row.
        if (bChanged && hasRow())
            storePages();
        m_rows.setAbsolutePosition(position);
        fillPages(false);
    });
}

void EntryScreen::cmdAddNew_Click()
{
    runAction(m_declaration.module, QStringLiteral("cmdAddNew_Click"), [this] {
        if (bChanged && hasRow())
            storePages();
        std::optional<NewRowChoice> own;
        std::optional<NewRecKeys> keys;
        if (m_addNewReminder)
            m_addNewReminder->addNewPressed();
        if (m_declaration.ownNewRow)
            own = chooseNewRow();
        else
            keys = chooseNewKeys();
        if (!keys && !own) {
            if ((m_declaration.residenceKeyed || m_declaration.remindAddNew) && !hasRow())
                showMessage(QStringLiteral("Click Add New to add a new record"));
            return;
        }
        // The dialog knows the stored rows; a row added here and not saved yet is known only here.
        // Rows without chosen keys (one per placement, whatever its school) are never duplicates here.
        const int shown = m_rows.absolutePosition();
        bool exists = false;
        for (int position = 1; own && !own->sameColumns.isEmpty() && position <= m_rows.recordCount() && !exists;
             ++position) {
            m_rows.setAbsolutePosition(position);
            exists = std::all_of(own->sameColumns.begin(), own->sameColumns.end(), [&](const QString& column) {
                return compareValues(m_rows.value(column), own->values.value(column)) == 0;
            });
        }
        for (int position = 1;
             keys && !m_declaration.chosenKeys.isEmpty() && position <= m_rows.recordCount() && !exists; ++position) {
            m_rows.setAbsolutePosition(position);
            exists = std::all_of(
                m_declaration.chosenKeys.begin(), m_declaration.chosenKeys.end(), [&](const EntryChosenKey& chosen) {
                    return compareValues(m_rows.value(chosen.column), QVariant((*keys).*(chosen.key))) == 0;
                });
        }
        if (shown > 0)
            m_rows.setAbsolutePosition(shown);
        if (exists) {
            const QString listed = own ? own->listedMessage : QStringLiteral("Record already exists for this selection");
            if (!listed.isEmpty())
                showMessage(listed);
            return;
        }
        m_shownBeforeAdd = hasRow() ? m_rows.absolutePosition() : 0;
        m_rows.addNew();
        for (const EntryKeyColumn& key : m_declaration.key)
            m_rows.setValue(key.column, key.value(GParam));
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys) {
            if (keys)
                m_rows.setValue(chosen.column, (*keys).*(chosen.key));
        }
        if (own) {
            for (auto value = own->values.cbegin(); value != own->values.cend(); ++value)
                m_rows.setValue(value.key(), value.value());
        }
        if (m_declaration.residenceKeyed)
            nameResidence();
        fillPages(true);
        setChanged(true);
        ctlTabCombo1->ShowPage(newRowPage());
        // The add-record dialog hands the focus back to Add New as it closes: the page takes it after.
        QTimer::singleShot(0, this, [this] {
            EntryPage* shown = page(newRowPage() - 1);
            if (shown && shown->isVisible() && isActiveWindow() && !shown->isAncestorOf(QApplication::focusWidget()))
                shown->focusFirstField();
        });
    });
}

std::optional<NewRecKeys> EntryScreen::chooseNewKeys()
{
    return frmNewRec::chooseKeys(m_declaration.newRecord, GParam, this);
}

// ---- rows keyed by a district of residence

void EntryScreen::nameResidence()
{
    // The open district row of the report year: another year may carry another name.
    const Recordset names = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE FISCAL_YEAR = ? AND "
                       "STAT_TYPE = 'OPEN' AND LEA_TYPE = 3 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
        {GParam.ReportYear, m_rows.value(QStringLiteral("RES_COUNTY_ID")),
         m_rows.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID"))});
    m_rows.setValue(m_declaration.residenceCountyName,
                    names.eof() ? QString() : names.value(QStringLiteral("COUNTY_NAME")).toString());
    m_rows.setValue(m_declaration.residenceDistrictName,
                    names.eof() ? QString() : names.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString());
}

void EntryScreen::showResidence()
{
    const bool row = hasRow();
    const int county = row ? m_rows.value(QStringLiteral("RES_COUNTY_ID")).toInt() : 0;
    const int district = row ? m_rows.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toInt() : 0;
    for (EntryPage* page : m_pages)
        page->setResidenceLines(row ? QString::number(county) : QString(),
                                row ? QString::number(district) : QString(), GParam.ReportYear);
    if (!row)
        return;
    GParam.RescountyId = county;
    GParam.ReschdistId = district;
    GParam.ResCountyName = m_rows.value(m_declaration.residenceCountyName).toString();
    GParam.ResDistName = m_rows.value(m_declaration.residenceDistrictName).toString();
    // A unified LEA enters the grades its pupils' district of residence serves; any other LEA its own.
    const bool unified =
        GParam.DistrictType == QLatin1String("UNIFIED") || GParam.DistrictType == QLatin1String("UNIF");
    const Recordset span = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT LOWEST_GRADE, HIGHEST_GRADE FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND LEA_TYPE = 3 "
                       "AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
        {GParam.ReportYear, unified ? county : GParam.CountyID, unified ? district : GParam.DistrictID});
    if (!span.eof()) {
        const QVariant low = span.value(QStringLiteral("LOWEST_GRADE"));
        const QVariant high = span.value(QStringLiteral("HIGHEST_GRADE"));
        const auto missing = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
        GParam.GradeEditLow = qint16(missing(low) ? 0 : low.toInt());
        GParam.GradeEditHigh = qint16(missing(high) ? 12 : high.toInt());
    }
    for (int i = 0; i < m_pages.size(); ++i) {
        if (!m_declaration.pages.at(i).setsLeaType)
            continue;
        EntryPage* page = m_pages.at(i);
        runAction(page->pageLayout().name, QStringLiteral("SetLEAType"), [&] { page->SetLEAType(GParam); });
    }
}

// ---- saving, calculation and edit check

void EntryScreen::cmdRecalculate_Click()
{
    store(false);
}

void EntryScreen::cmdEditCheck_Click()
{
    // A form that has no Check/Save keeps its button off and its command inert.
    for (const EntryButton& b : m_declaration.buttons) {
        if (b.name == QLatin1String("cmdEditCheck") && b.state == EntryButtonState::Never)
            return;
    }
    store(true);
}

bool EntryScreen::store(bool editCheck, bool atClose)
{
    const QString procedure = editCheck ? QStringLiteral("cmdEditCheck_Click") : QStringLiteral("cmdRecalculate_Click");
    if (m_declaration.multiRow && !hasRow()) {
        showMessage(QStringLiteral("Click Add New to add a new record"));
        return false;
    }
    if (m_rowUnreadable)
        return false;
    bool allowed = false;
    runAction(m_declaration.module, procedure, [&] { allowed = beforeSave(editCheck); });
    if (!allowed)
        return false;
    BusyScope busy([this](bool on) { setBusy(on); });
    EditCheckResult check;
    QString refusal;
    const QString failureLead = m_declaration.saveFailure.isEmpty()
                                    ? QStringLiteral("Saving form %1 failed.").arg(GParam.FormNo)
                                    : m_declaration.saveFailure;
    // The correction reason is asked before the save's write begins and written inside it.
    CorrectionAnswer correction;
    if (atClose && m_declaration.certified && m_declaration.asksCorrectionReason && isCorrectionMode()) {
        // The save leaves at least the row it writes.
        correction = PromptCorrectionReason(hasRow() ? m_rows.recordCount() : 1, GParam.ReportYear,
                                            GParam.ReportPeriod, GParam.CountyID, GParam.DistrictID, GParam.SchoolId,
                                            GParam.FormNo, true);
    }
    m_saveKeyedMark = 0;
    const bool stored = runWrite(procedure, failureLead, [&] {
        writeRows();
        resetDependentForms();
        calculate();
        refusal = editCheck ? editCheckRefusal() : QString();
        check = editCheck && refusal.isEmpty() ? runEditCheck() : EditCheckResult{};
        // When the check's component cannot be created the status row records a save only.
        bool checked = check.ran;
        if (checked && m_declaration.errorsCountAsOne && GParam.NumError > 0) {
            GParam.NumError = 1;
            gGlobalParam.NumError = 1;
        }
        if (m_declaration.saveStampsCheck) {
            GParam.EditCheckDate = GParam.LastModifiedDate;
            GParam.NumError = 0;
            GParam.NumWarning = 0;
            checked = true;
        }
        if (m_declaration.keepsFormStatus)
            UpdateCOEFormsStatus(GParam, checked);
        // After the status row, which a first save only now creates.
        RecordCorrectionReason(correction, GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID, GParam.DistrictID,
                               GParam.SchoolId);
    });
    if (!stored)
        return false;
    m_stored = m_rows;
    if (m_saveKeyedMark != 0)
        m_keyedMark = m_saveKeyedMark;
    // The pages show what the calculation left in the row, the disabled boxes included.
    runAction(m_declaration.module, QStringLiteral("RunCalculation"), [this] {
        fillPages(false);
        saved();
    });
    // Only now that the save is committed may the check's report or its refusal speak for it.
    if (!refusal.isEmpty())
        showMessage(refusal);
    else if (editCheck && !m_declaration.editCheck.isEmpty())
        runAction(m_declaration.module, procedure, [&] { ShowEditCheckResult(check, GParam); });
    setChanged(false);
    if (m_declaration.certified)
        SetPriorYearMode();
    if (atClose)
        gPriorYearMode = false;
    return true;
}

void EntryScreen::writeRows()
{
    if (!hasRow()) {
        m_rows.addNew();
        for (const EntryKeyColumn& key : m_declaration.key)
            m_rows.setValue(key.column, key.value(GParam));
    }
    storePages();
    clsDataAccess().SubmitRecordset(m_rows);
}

void EntryScreen::resetDependentForms()
{
    ClearEditCheckStatus(GParam, m_declaration.dependentForms);
}

void EntryScreen::calculate()
{
    const bool calculates = !m_declaration.calculation.isEmpty();
    if (calculates) {
        QString failure;
        bool notCreated = false;
        // Nothing of the save may stay.
        if (!CallCalculationComponent(m_declaration.calculation, m_rows, nullptr, &failure, nullptr, &notCreated))
            throw CalculationFailed(failure, notCreated);
    }
    if (!m_declaration.certified) {
        if (calculates)
            clsDataAccess().SubmitRecordset(m_rows);
        return;
    }
    const int position = m_rows.absolutePosition();
    // A multi-row save keys the rows its entries or its calculation changed; the others keep the
    // keys they were read or last saved with.
    if (m_declaration.multiRow)
        SetCertKeysOfEditedRows(m_declaration.table, m_rows, m_keyedMark);
    else
        SetCertKeysInRs(m_declaration.table, m_rows, true);
    m_saveKeyedMark = Recordset::editMark();
    m_rows.setAbsolutePosition(position);
    clsDataAccess().SubmitRecordset(m_rows);
    setCertificate();
    m_rows.setAbsolutePosition(position);
    GParam.LastModifiedDate = wholeSecondsNow();
}

void EntryScreen::setCertificate()
{
    // What the table holds now, rows another user added, changed or removed included.
    const StoredGroupKey stored = storedGroup(m_declaration.table);
    GParam.NumRecord = qint16(stored.rows);
    GParam.CertKey = stored.key;
}

EditCheckResult EntryScreen::runEditCheck()
{
    if (m_declaration.editCheck.isEmpty())
        return {};
    ComponentExtras extras = editCheckExtras();
    Recordset checked = editCheckRows();
    return Validate(m_declaration.editCheck, checked, GParam, extras.isEmpty() ? nullptr : &extras);
}

void EntryScreen::runBusy(const std::function<void()>& work)
{
    BusyScope busy([this](bool on) { setBusy(on); });
    work();
}

bool EntryScreen::runWrite(const QString& procedure, const QString& failureLead, const std::function<void()>& work)
{
    for (;;) {
        // What the action may change besides the database, put back when it fails.
        const Recordset savedRows = m_rows;
        const clsGlobalParam savedParam = GParam;
        const clsGlobalParam savedGlobal = gGlobalParam;
        const auto restore = [&] {
            m_rows = savedRows;
            GParam = savedParam;
            gGlobalParam = savedGlobal;
        };
        QString reason;
        QString column;
        bool conflict = false;
        try {
            Transaction transaction(sharedConnection());
            work();
            transaction.commit();
            return true;
        } catch (const CalculationFailed& e) {
            restore();
            tellIfCalculationNotCreated(std::current_exception());
            reason = QStringLiteral("The calculation did not run: ") + e.message();
        } catch (const DbError& e) {
            restore();
            reason = e.userText();
            conflict = e.kind() == DbError::Kind::Conflict;
        } catch (const BindingError& e) {
            restore();
            reason = e.message();
            column = e.column();
        } catch (...) {
            restore();
            const ErrorChoice choice =
                ReportError(errorFromException(std::current_exception(), m_declaration.module, procedure));
            if (choice == ErrorChoice::Retry)
                continue;
            return false;
        }
        PromptRequest request;
        request.title = programTitle();
        request.text = failureLead + QLatin1Char(' ') + reason +
                       QStringLiteral("\n\nNothing was changed; the screen still shows your entries.");
        request.icon = PromptIcon::Warning;
        // Trying again cannot mend a row changed underneath: only reopening shows it.
        request.buttons = conflict ? QList<PromptButton>{PromptButton::Ok}
                                   : QList<PromptButton>{PromptButton::Retry, PromptButton::Cancel};
        request.defaultButton = conflict ? PromptButton::Ok : PromptButton::Cancel;
        if (PromptService::instance().ask(request) == PromptButton::Retry)
            continue;
        // A value the row cannot take: show the box that holds it.
        for (int i = 0; !column.isEmpty() && i < m_pages.size(); ++i) {
            if (QWidget* box = m_pages.at(i)->field(column)) {
                ctlTabCombo1->ShowPage(i + 1);
                box->setFocus();
                break;
            }
        }
        return false;
    }
}

// ---- delete, cancel, close

QString EntryScreen::deleteQuestion() const
{
    return QStringLiteral("Do you really want to delete?");
}

void EntryScreen::cmdDelete_Click()
{
    runAction(m_declaration.module, QStringLiteral("cmdDelete_Click"), [this] {
        if (!hasRow()) {
            showMessage(QStringLiteral("No record(s) to delete"));
            return;
        }
        if (askYesNo(deleteQuestion(), QStringLiteral("Delete?")) != PromptButton::Yes)
            return;
        BusyScope busy([this](bool on) { setBusy(on); });
        if (m_rows.rowState() == Recordset::RowState::Added) {
            // A row added and never saved only leaves the list.
            m_rows.deleteCurrent();
            if (m_rows.eof() && m_rows.recordCount() > 0)
                m_rows.moveLast();
            fillPages(!hasRow());
            setChanged(m_rows.hasPendingChanges());
            return;
        }
        if (!runWrite(QStringLiteral("cmdDelete_Click"), QStringLiteral("Deleting form %1 failed.").arg(GParam.FormNo),
                      [this] { deleteRows(); }))
            return;
        refetch();
        setChanged(false);
    });
}

void EntryScreen::deleteRows()
{
    if (m_declaration.multiRow && m_declaration.chosenKeys.isEmpty()) {
        // Rows without chosen keys are told apart by their place among the stored rows, which the
        // rows shown keep while no entry is unsaved.
        const int position = m_rows.absolutePosition();
        m_rows = m_stored;
        if (position < 1 || position > m_rows.recordCount())
            throw DbError(QStringLiteral("The row shown is no longer among the stored rows."));
        m_rows.setAbsolutePosition(position);
    } else if (m_declaration.multiRow) {
        // The delete works on the rows as stored: unsaved entries of every row are dropped, as
        // a one-row screen drops its own.
        QVariantList shown;
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
            shown << m_rows.value(chosen.column);
        m_rows = m_stored;
        for (m_rows.moveFirst(); !m_rows.eof(); m_rows.moveNext()) {
            bool same = true;
            for (int i = 0; i < shown.size(); ++i)
                same = same && compareValues(m_rows.value(m_declaration.chosenKeys.at(i).column), shown.at(i)) == 0;
            if (same)
                break;
        }
        if (m_rows.eof())
            throw DbError(QStringLiteral("The row shown is no longer among the stored rows."));
    }
    m_rows.deleteCurrent();
    clsDataAccess().SubmitRecordset(m_rows);
    recordDeletion(storedRowCount(m_declaration.table) > 0);
}

void EntryScreen::recordDeletion(bool rowsLeft)
{
    if (m_declaration.keepsFormStatus) {
        if (rowsLeft) {
            setCertificate();
            GParam.LastModifiedDate = wholeSecondsNow();
        }
        UpdateSetCOEFormsStatus(GParam, !rowsLeft);
        if (!rowsLeft)
            ForgetFormStatus(GParam);
    }
    resetDependentForms();
    if (!rowsLeft && !m_declaration.keepsNotesWithoutRows) {
        const QString noteForm = m_declaration.noteForm.isEmpty() ? m_declaration.table : m_declaration.noteForm;
        VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID,
                          m_declaration.notesBySchool ? GParam.SchoolId : 0, noteForm, GParam.ReportPeriod);
    }
}

void EntryScreen::refetch()
{
    m_rows = fetchRows();
    m_keyedMark = Recordset::editMark();
    m_stored = m_rows;
    fillPages(!hasRow());
}

void EntryScreen::revertRows()
{
    // A row being added goes; the row that was shown before it comes back.
    const bool adding = hasRow() && m_rows.rowState() == Recordset::RowState::Added && m_shownBeforeAdd > 0;
    const int position = adding ? m_shownBeforeAdd : m_rows.absolutePosition();
    m_rows = m_stored;
    if (m_declaration.multiRow && position >= 1 && position <= m_rows.recordCount())
        m_rows.setAbsolutePosition(position);
    fillPages(!hasRow());
    setChanged(false);
}

void EntryScreen::cmdCancel_Click()
{
    runAction(m_declaration.module, QStringLiteral("cmdCancel_Click"), [this] {
        BusyScope busy([this](bool on) { setBusy(on); });
        revertRows();
    });
    if (m_declaration.tabsAfterCancel <= 0 || !hasRow())
        return;
    QCoreApplication::processEvents();
    // One press at a time: each goes to the control the previous one moved the focus to.
    for (int press = 0; press < m_declaration.tabsAfterCancel; ++press) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != this)
            return;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(focused, &down);
        QCoreApplication::sendEvent(focused, &up);
    }
}

// ---- moving among the rows and finding one

void EntryScreen::cmdMoveFirst_Click()
{
    showRow(1);
}

void EntryScreen::cmdMovePrevious_Click()
{
    showRow(m_rows.absolutePosition() - 1);
}

void EntryScreen::cmdMoveNext_Click()
{
    showRow(m_rows.absolutePosition() + 1);
}

void EntryScreen::cmdMoveLast_Click()
{
    showRow(m_rows.recordCount());
}

void EntryScreen::cmdFIND_Click()
{
    runAction(m_declaration.module, QStringLiteral("cmdFIND_Click"), [this] {
        const int kind = searchKind();
        const QString column = searchColumn();
        if (!hasRow() || kind <= 0 || column.isEmpty())
            return;
        // The row found replaces the page: unsaved entries are saved or dropped first, as the user says.
        if (bChanged) {
            if (askYesNo(QStringLiteral("Do you want to save the data?"), QStringLiteral("Save Data?")) ==
                PromptButton::Yes) {
                if (!store(false))
                    return;
            } else {
                revertRows();
            }
        }
        const std::optional<frmSearch::Result> asked = frmSearch::find(kind, this);
        if (!asked)
            return;
        // A code too large for a whole number is in no row.
        bool whole = false;
        const int code = asked->code.trimmed().toInt(&whole);
        const int shown = m_rows.absolutePosition();
        int found = 0;
        for (int position = 1; whole && found == 0 && position <= m_rows.recordCount(); ++position) {
            m_rows.setAbsolutePosition(position);
            if (compareValues(m_rows.value(column), QVariant(code)) == 0)
                found = position;
        }
        m_rows.setAbsolutePosition(shown);
        if (found == 0) {
            showMessage(m_declaration.notFoundMessage);
            return;
        }
        showRow(found);
    });
}

void EntryScreen::cmdClose_Click()
{
    close();
}

void EntryScreen::reject()
{
    close();
}

void EntryScreen::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    bool keepOpen = false;
    runAction(m_declaration.module, QStringLiteral("Form_QueryUnload"), [&] {
        if (gPriorYearMode && m_declaration.certified && m_declaration.asksCorrectionReason) {
            // A save of this screen in a correction period: its reason is asked, then written with the
            // status row.
            const CorrectionAnswer correction =
                PromptCorrectionReason(m_rows.recordCount(), GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID,
                                       GParam.DistrictID, GParam.SchoolId, GParam.FormNo, true);
            runWrite(QStringLiteral("Form_QueryUnload"),
                     QStringLiteral("Recording the correction of form %1 failed.").arg(GParam.FormNo), [&] {
                         if (m_declaration.keepsFormStatus)
                             RecordCorrectionAtClose(GParam, m_rows.recordCount(), correction);
                         else
                             RecordCorrectionReason(correction, GParam.ReportYear, GParam.ReportPeriod,
                                                    GParam.CountyID, GParam.DistrictID, GParam.SchoolId);
                     });
        }
        gPriorYearMode = false;
        if (bChanged && askYesNo(QStringLiteral("Do you want to save the data?"), QStringLiteral("Save Data?")) ==
                            PromptButton::Yes) {
            // A save that fails keeps the screen open with the user's entries.
            keepOpen = !saveAtClose();
        }
    });
    if (keepOpen) {
        event->ignore();
        return;
    }
    closed();
    m_closing = true;
    event->accept();
    QDialog::done(QDialog::Rejected);
}

// ---- print, printer set-up, note, help

void EntryScreen::mnuFile_Print_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuFile_Print_Click"), [this] {
        if (bChanged && !m_declaration.printsStoredRow) {
            showMessage(QStringLiteral("Current record not saved and cannot be printed"));
            return;
        }
        const Recordset status = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE fiscal_year = ? AND county_id = ? "
                           "AND school_district_id = ? AND period_id = ? AND school_id = ? AND form_no = ?"),
            {GParam.ReportYear, GParam.CountyID, GParam.DistrictID, GParam.ReportPeriod, GParam.SchoolId,
             GParam.FormNo});
        if (status.eof() || status.value(QStringLiteral("LAST_MODIFIED_DATE")).isNull() ||
            status.value(QStringLiteral("LAST_MODIFIED_DATE")).toString().trimmed().isEmpty()) {
            showMessage(QStringLiteral("No records to print"));
            return;
        }
        printForm();
    });
}

void EntryScreen::printForm()
{
    mPrintForm(GParam, m_declaration.printTable, false);
}

void EntryScreen::mnuPrinterSetup_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuPrinterSetup_Click"), [this] { ShowPrinterSetup(this); });
}

void EntryScreen::mnuNote_Add_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuNote_Add_Click"),
              [this] { frmFormNote::ShowFormNote(GParam, this); });
}

int EntryScreen::helpTopic(int page) const
{
    return m_declaration.pages.at(page).helpContext;
}

void EntryScreen::mnuHelp_Help_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuHelp_Help_Click"), [this] {
        const int page = ctlTabCombo1->CurrentIndex();
        if (page < 1 || page > m_declaration.pages.size())
            return;
        const int topic = helpTopic(page - 1);
        // A page without a topic of its own opens the screen's topic, named by its window.
        if (topic > 0)
            ShowHelpSecondary(kHelpFileMain, topic);
        else
            ShowHelpKeyword(kHelpFileMain, m_declaration.module);
    });
}

} // namespace tv
