/*
 * Runs the infant funding screen: a host screen handles the main row, and the allocation and
 * transfer pages get a second bar of buttons of their own. fetchRows reads the main rows together
 * with both detail sets, rowShown settles what the row permits, and TabClick then resets the
 * screen for the tab in front. Tabs are numbered from 1 while pages are indexed from 0. Without a
 * row the tabs are locked and the first page shows the units available, until the main data is
 * saved.
 */
#include "screens/selpa/frmInfantFunding.h"

#include "shell/BarButton.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "screens/selpa/ctlInfantFunding_1.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/ctlInfantFunding_4.h"
#include "shell/EntryScreens.h"
#include "platform/Twips.h"
#include "shell/ctlTabCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

const char* const kUnsavedMessage = "Infant Funding data must be saved before data entry into other tabs are allowed";

// The second bar's buttons in its panel (twips): name, caption, tool tip, place.
struct BarButton {
    const char* name;
    const char* caption;
    const char* toolTip;
    QRect twips;
};
// Same order as the array of members in buildSecondBar, which pairs the two by position, and also
// the tab order. An entry added, removed or moved here needs the same change there.
const BarButton kSecondBar[] = {
    {"cmdMoveFirst2", "", "Move First", {0, 117, 375, 255}},
    {"cmdMovePrevious2", "", "Move Previous", {375, 117, 375, 255}},
    {"cmdMoveNext2", "", "Move Next", {1545, 117, 375, 255}},
    {"cmdMoveLast2", "", "Move Last", {1920, 117, 375, 255}},
    {"cmdAddNew2", "Add New", "Add New Record", {2205, 117, 735, 255}},
    {"cmdDelete2", "Delete", "Delete Current Record", {2925, 117, 735, 255}},
    {"cmdRecalculate2", "&Save", "", {3780, 60, 1152, 312}},
    {"cmdEditCheck2", "Chec&k/Save", "", {5020, 60, 1152, 312}},
    {"cmdCancel2", "&Cancel", "", {6260, 60, 1152, 312}},
    {"cmdClose2", "Clos&e", "", {7500, 60, 1152, 312}},
};
// Fills the gap between Move Previous, which ends at 750, and Move Next, which starts at 1545 (750
// + 795).
const QRect kPositionText{750, 87, 795, 285};
const QRect kFrameTransfer{6360, 0, 2775, 280};
const QRect kTranTypeCaption{120, 0, 1800, 195};
const QRect kTranTypeList{2040, 0, 615, 315};

// The order must match values in showUnitsAvailable, which pairs the two by index.
const QString kAllocColumns[] = {QStringLiteral("InAllocSDC1"), QStringLiteral("InAllocSDC2"),
                                 QStringLiteral("InAllocRs"), QStringLiteral("InAllocDIS")};

} // namespace

const tv::EntryScreenDeclaration& frmInfantFunding::formDeclaration()
{
    // Built once, at the first call, and kept for the program's life, so the returned reference
    // stays valid.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmInfantFunding");
        d.table = QStringLiteral("InfantFunding");
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        d.noteForm = d.table;
        // Every page keeps its designed state: the host never runs SetLEAType.
        d.setsLeaType = false;
        // The order fixes the page indexes: the constructor casts page(0) to page(3) to these
        // classes and pageEnabled answers by the same numbers.
        d.pages = {
            {QStringLiteral("ctlInfantFunding_11"), QStringLiteral("Infant Funding"), 140,
             tv::declaredPage<ctlInfantFunding_1>(), true, false},
            {QStringLiteral("ctlInfantFunding_22"), QStringLiteral("Allocation"), 139, tv::declaredPage<ctlInfantFunding_2>(),
             false, false},
            {QStringLiteral("ctlInfantFunding_33"), QStringLiteral("Transfer"), 143, tv::declaredPage<ctlInfantFunding_3>(),
             false, false},
            {QStringLiteral("ctlInfantFunding_44"), QStringLiteral("Programmatic Justification"), 141,
             tv::declaredPage<ctlInfantFunding_4>(), true, false},
        };
        d.barTwips = {9375, 495};
        d.panelTwips = {8700, 432};
        // The last button ends at 7500 + 1152 = 8652, just inside the panel's width of 8700.
        d.buttons = {
            {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {2540, 60, 1152, 312}, {}},
            {QStringLiteral("cmdEditCheck"), QStringLiteral("Chec&k/Save"), {3780, 60, 1152, 312}, {}},
            {QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {5020, 60, 1152, 312}, {}},
            {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6260, 60, 1152, 312}, {}},
            {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7500, 60, 1152, 312}, {}},
        };
        return d;
    }();
    return declared;
}

void frmInfantFunding::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("INFANTFUNDING"), tv::EntryScreen::opener<frmInfantFunding>());
}

// The page pointers come from unchecked casts, so they are right only while the declaration lists
// the pages in this order.
frmInfantFunding::frmInfantFunding(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsInfantFunding(rows()),
      ctlInfantFunding_11(static_cast<ctlInfantFunding_1*>(page(0))),
      ctlInfantFunding_22(static_cast<ctlInfantFunding_2*>(page(1))),
      ctlInfantFunding_33(static_cast<ctlInfantFunding_3*>(page(2))),
      ctlInfantFunding_44(static_cast<ctlInfantFunding_4*>(page(3)))
{
    // An unsaved edit on any page keeps the screen on that page until it is saved or cancelled.
    for (tv::EntryPage* p : pages())
        connect(p, &tv::EntryPage::PropChanged, this, [this] { ctlTabCombo1->cboCTL_Disable(); });
    // Built before load(), because rowShown goes on to TabClick, which uses the second bar, its
    // buttons and the transfer type list.
    buildSecondBar();
    buildRecordCommands();
    connect(ctlTabCombo1, &ctlTabCombo::TabClick, this, [this] { tabChosen(); });
    // Notes whether the focus went to another window of the program, so that event() can tell such
    // a return from the others.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // Null means the focus left the program; neither that nor this window getting it back
        // changes the flag.
        if (!window || window == windowHandle())
            return;
        // The message boxes the screen shows itself, a list's drop-down and a tool tip bring it
        // back without the message.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window) {
                if (top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
                    return;
                // A message box clears the flag, any other window of the program sets it. A window
                // that matches no top-level widget leaves it as it was.
                m_awayInProgram = !qobject_cast<QMessageBox*>(top);
                return;
            }
    });
    load();
    layoutSecondBar();
}

void frmInfantFunding::buildSecondBar()
{
    // The second bar gets the same parent as the host's bar, so TabClick can swap the two in one
    // place.
    QWidget* client = picFormheader->parentWidget();
    picFormheader2 = new QWidget(client);
    picFormheader2->setObjectName(QStringLiteral("picFormheader2"));
    Picture2 = new QWidget(picFormheader2);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(tv::twips::toPixels(QRect(QPoint(0, 0), declaration().panelTwips), this));
    // Addresses of the members, in the order of kSecondBar; the loop stores each new button
    // through them.
    QPushButton** const made[] = {&cmdMoveFirst2,   &cmdMovePrevious2, &cmdMoveNext2, &cmdMoveLast2, &cmdAddNew2,
                                   &cmdDelete2,      &cmdRecalculate2,  &cmdEditCheck2, &cmdCancel2,  &cmdClose2};
    int i = 0;
    for (const BarButton& declared : kSecondBar) {
        QPushButton* b = tv::makeBarButton(QLatin1String(declared.name), QLatin1String(declared.caption),
                                           QLatin1String(declared.toolTip), Picture2);
        b->setGeometry(tv::twips::toPixels(declared.twips, this));
        giveStandardKey(*b);
        *made[i++] = b;
    }
    // The four move buttons have empty captions, so the icon is all they show.
    cmdMoveFirst2->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdMovePrevious2->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdMoveNext2->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdMoveLast2->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    Text2 = new QLineEdit(Picture2);
    Text2->setObjectName(QStringLiteral("Text2"));
    // Shows the position only: it takes neither typing nor the focus.
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setGeometry(tv::twips::toPixels(kPositionText, this));
    // Tab order left to right, the position text left out.
    for (int k = 0; k + 1 < i; ++k)
        setTabOrder(*made[k], *made[k + 1]);
    // Closing is the same for both bars, so this button runs the host's handler.
    connect(cmdClose2, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    picFormheader2->hide();

    FrameTransfer = new QFrame(client);
    FrameTransfer->setObjectName(QStringLiteral("FrameTransfer"));
    FrameTransfer->setGeometry(tv::twips::toPixels(kFrameTransfer, this));
    lblCaption = new QLabel(QStringLiteral("Select Transfer Type"), FrameTransfer);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(tv::twips::toPixels(kTranTypeCaption, this));
    cboTranType = new QComboBox(FrameTransfer);
    cboTranType->setObjectName(QStringLiteral("cboTranType"));
    cboTranType->addItems({QStringLiteral("In"), QStringLiteral("Out")});
    // No type is chosen at first; a combo box would otherwise select its first item, "In".
    cboTranType->setCurrentIndex(-1);
    lblCaption->setBuddy(cboTranType);
    cboTranType->setGeometry(tv::twips::toPixels(kTranTypeList, this));
    FrameTransfer->hide();
    // The second bar starts with everything off but Close, which is left out of the list below so
    // that the screen can still be left from it.
    EnableNavButtons(false);
    for (QWidget* w : {static_cast<QWidget*>(cmdAddNew2), static_cast<QWidget*>(cmdDelete2),
                       static_cast<QWidget*>(cmdRecalculate2), static_cast<QWidget*>(cmdEditCheck2),
                       static_cast<QWidget*>(cmdCancel2), static_cast<QWidget*>(cboTranType)})
        w->setEnabled(false);
}

void frmInfantFunding::layoutSecondBar()
{
    // Laid out as the host lays out its own bar, each control from its declared place (a narrower
    // window before may have moved it); Add New and Delete as wide as their captions need, the
    // panel and the bar wider by what they gained.
    QList<std::pair<QWidget*, QRect>> places{{Text2, tv::twips::toPixels(kPositionText, this)}};
    int gained = 0;
    for (const BarButton& declared : kSecondBar) {
        auto* b = Picture2->findChild<QPushButton*>(QLatin1String(declared.name));
        QRect r = tv::twips::toPixels(declared.twips, this);
        if (b == cmdAddNew2 || b == cmdDelete2) {
            // Never narrower than declared. A button declared 49 pixels wide whose caption needs
            // 60 becomes 60 and adds 11 to gained, by which layoutBar widens the panel and the
            // bar.
            const int wanted = std::max(r.width(), b->sizeHint().width());
            gained += wanted - r.width();
            r.setWidth(wanted);
        }
        places.append({b, r});
    }
    layoutBar(*picFormheader2, *Picture2, places, gained);
    // The transfer type keeps clear of the tab captions, which are wider than the design's, and the
    // list is wide enough for its items.
    QRect list = tv::twips::toPixels(kTranTypeList, this);
    list.setWidth(std::max(list.width(), cboTranType->sizeHint().width()));
    cboTranType->setGeometry(list);
    QRect frame = tv::twips::toPixels(kFrameTransfer, this);
    // right() of a QRect is the last pixel inside it, so one more is needed for the width that
    // holds the whole list.
    frame.setWidth(std::max(frame.width(), cboTranType->geometry().right() + 1));
    const QTabBar* tabs = ctlTabCombo1->tabCtl();
    // The tab positions mean something only while the tabs are visible and there is at least one.
    if (tabs && tabs->isVisible() && tabs->count() > 0) {
        // Converted to the client area's coordinates, in which the frame is placed. At 96 dots per
        // inch 60 twips are 4 pixels, so tabs that end at 500 put the frame at 504 or further
        // right.
        const int tabsEnd = tabs->mapTo(clientArea(), tabs->tabRect(tabs->count() - 1).topRight()).x();
        frame.moveLeft(std::max(frame.left(), tabsEnd + tv::twips::toPixelsX(60, this)));
    }
    // Inside the window however narrow it is.
    frame.moveLeft(std::max(0, std::min(frame.left(), clientArea()->width() - frame.width())));
    // If the frame is wider than the area, the difference above is negative and the outer max
    // holds the left edge at 0, so the caption stays visible and the right side is cut.
    FrameTransfer->setGeometry(frame);
}

void frmInfantFunding::EnableNavButtons(bool bEnable)
{
    for (QPushButton* b : {cmdMoveFirst2, cmdMoveLast2, cmdMovePrevious2, cmdMoveNext2})
        b->setEnabled(bEnable);
}

bool frmInfantFunding::eventFilter(QObject* watched, QEvent* event)
{
    // The host handles the event first, and its answer is returned unchanged: a resize is only
    // observed here, not consumed.
    const bool handled = tv::EntryScreen::eventFilter(watched, event);
    // The bar is tested because a resize can arrive before buildSecondBar has made it.
    if (watched == clientArea() && event->type() == QEvent::Resize && picFormheader2)
        layoutSecondBar();
    return handled;
}

// The index counts from 0, as page() does, so 3 is the justification page. It needs a current row
// that passes bTab4CheckPassed.
bool frmInfantFunding::pageEnabled(int index) const
{
    switch (index) {
    case 0:
    case 1: return true;
    case 3: return hasRow() && tv::bTab4CheckPassed(rsInfantFunding);
    // Index 2, the transfer page, gets false here whatever the row holds.
    default: return false;
    }
}

tv::Recordset frmInfantFunding::fetchRows()
{
    // Both detail sets are read whenever the main rows are, so that all three belong to the same
    // key. Only the main rows go back to the host.
    rsAllocation = selectByKey(QStringLiteral("InfantFundingAllocation"));
    rsTransfer = selectByKey(QStringLiteral("InfantFundingTransfer"));
    return selectByKey(declaration().table);
}

void frmInfantFunding::rowShown()
{
    // With a row the tabs can be changed and the justification follows from its figures.
    if (hasRow()) {
        bJustificationEnabled = tv::bTab4CheckPassed(rsInfantFunding);
        ctlTabCombo1->cboCTL_Enable();
    } else {
        // Without a row the first page is filled with the units available and the tabs are locked,
        // as the other pages need a saved row.
        bJustificationEnabled = false;
        showUnitsAvailable();
        ctlTabCombo1->cboCTL_Disable();
    }
    ctlInfantFunding_44->setEnabled(bJustificationEnabled);
    // Comes last because TabClick reads bJustificationEnabled to decide on the buttons.
    TabClick();
}

void frmInfantFunding::showUnitsAvailable()
{
    const UnitsAvailable units = unitsAvailable(GParam);
    ctlInfantFunding_1* p = ctlInfantFunding_11;
    // A unit without parameters of its own gets empty boxes instead of zeros, even if the sums
    // found something.
    if (!units.ownRow) {
        for (const QString& column : kAllocColumns)
            p->setFieldText(column, QString());
        p->setFieldText(QStringLiteral("InAllocTotal"), QString());
        return;
    }
    const double values[] = {units.sdc1, units.sdc2, units.rs, units.dis};
    double total = 0;
    for (int i = 0; i < 4; ++i) {
        p->setValue(kAllocColumns[i], values[i]);
        // Adds what the box now holds, not values[i], so the total agrees with the four figures on
        // the page. Units of 2, 1, 3 and 0.5 give 6.5.
        total += p->value(kAllocColumns[i]);
    }
    p->setValue(QStringLiteral("InAllocTotal"), total);
}

// Returns an empty text both when the unit is not listed for the year and when its column is null,
// so a caller cannot tell the two apart.
QString frmInfantFunding::selpaId(const clsGlobalParam& context)
{
    const tv::Recordset lea = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT SELPA_DISTRICTREGION FROM qor_leas WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
        {context.ReportYear, context.CountyID, context.DistrictID, context.SchoolId});
    if (lea.eof())
        return {};
    const QVariant id = lea.value(0);
    return id.isNull() ? QString() : id.toString().trimmed();
}

// Two separate questions: whether this unit has a parameter row, and what the rows of its whole
// group add up to. The sums are filled in either case, so a caller has to look at ownRow before
// using them.
frmInfantFunding::UnitsAvailable frmInfantFunding::unitsAvailable(const clsGlobalParam& context)
{
    UnitsAvailable units;
    clsDataAccess data;
    // The parameters are kept by the unit's county (AU_COUNTY) and district, with no school.
    units.ownRow = !data.GetRecordset(QStringLiteral("SELECT 1 FROM LeaSelpaParams WHERE AU_COUNTY = ? AND "
                                                     "SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ?"),
                                      {context.CountyID, context.DistrictID, context.ReportYear})
                        .eof();
    // The group is made of the rows that share the first two characters of the id: an id of "1203"
    // gives "12", which takes in "1201" as well as "1203".
    const tv::Recordset sums = data.GetRecordset(
        QStringLiteral("SELECT SUM(InAllocSDC1) AS A, SUM(InAllocSDC2) AS B, SUM(InAllocRs) AS C, SUM(InAllocDIS) AS D "
                       "FROM LeaSelpaParams WHERE FISCAL_YEAR = ? AND substr(SELPA_AUREGION, 1, 2) = ?"),
        {context.ReportYear, selpaId(context).left(2)});
    if (!sums.eof()) {
        // A SUM over no rows still returns one row, with nulls in it; those count as 0.
        const auto sum = [&](const char* name) {
            const QVariant v = sums.value(QLatin1String(name));
            return v.isNull() ? 0.0 : v.toDouble();
        };
        units.sdc1 = sum("A");
        units.sdc2 = sum("B");
        units.rs = sum("C");
        units.dis = sum("D");
    }
    return units;
}

// Answers a choice made in the tab control. rowShown calls TabClick directly and not this method,
// since the cancel below shows the row again and would lead back here.
void frmInfantFunding::tabChosen()
{
    if (ctlTabCombo1->CurrentIndex() == 1)
        cmdCancel_Click();  // shows the row again, which brings the tab's state
    else
        TabClick();
}

// Puts the screen into the starting state of the current tab. It runs after a change of tab and
// after a row is shown, so any transfer type, filter or new record begun before is dropped.
void frmInfantFunding::TabClick()
{
    const int tab = ctlTabCombo1->CurrentIndex();
    // Pages 1 and 4 use the host's bar, pages 2 and 3 the second one; the transfer type only on page 3.
    const bool secondBar = tab == 2 || tab == 3;
    FrameTransfer->hide();
    {
        // Keeps the reset from being taken for a choice by whatever listens to the list.
        const QSignalBlocker quiet(cboTranType);
        cboTranType->setCurrentIndex(-1);
    }
    InfantTranType = 0;
    bNewRecord = false;
    // A filter left by an earlier transfer type would otherwise still hide rows.
    rsTransfer.clearFilter();
    // Exactly one of the two bars is visible at a time.
    picFormheader->setVisible(!secondBar);
    picFormheader2->setVisible(secondBar);
    (secondBar ? picFormheader2 : picFormheader)->raise();
    if (tab == 3) {
        // Placed anew before it is shown, as the tabs' width decides where the frame may start.
        layoutSecondBar();
        FrameTransfer->show();
        FrameTransfer->raise();
    }
    // The menu's save goes with the host's bar and is off while that bar is hidden.
    mnuFile_Save->setEnabled(!secondBar);
    // The justification page takes nothing while no justification is needed.
    const bool usable = tab != 4 || bJustificationEnabled;
    // Close is left out, so the page can be left even when it takes nothing. On tab 4 without a
    // justification these four are off; on every other tab they are on.
    for (QPushButton* b : {cmdRecalculate, cmdEditCheck, cmdCancel, cmdDelete})
        b->setEnabled(usable);
    // Runs after the resets above, which would otherwise undo what these two set up.
    if (tab == 2)
        showAllocationTab();
    else if (tab == 3)
        showTransferTab();
}

bool frmInfantFunding::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_awayInProgram) {
        // Cleared at once, so one return to the screen brings the message up once at most.
        m_awayInProgram = false;
        // After the host has finished with the activation (at opening: brought page 1 up).
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    // The host gets the event in every case; the branch above only adds to it.
    return tv::EntryScreen::event(event);
}

// Speaks up only while there is no row, when the other tabs are still locked.
void frmInfantFunding::Form_Activate()
{
    if (!hasRow())
        tv::showMessage(QLatin1String(kUnsavedMessage));
}
