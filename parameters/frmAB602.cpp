/*
 * Runs a dialog in which one SELPA unit is picked, its sixteen figures are edited on three tabs,
 * and its estimate is started or deleted. The constructor builds the boxes from one row table, and
 * a box's place in m_boxes is also its place in ab602::Inputs, so loading and storing copy by
 * index. Picking a unit loads its stored inputs; Start reads the boxes back, adds up the total and
 * hands everything to ab602::run; Delete removes the stored row. The rest moves the keyboard
 * focus: eventFilter catches the keys, stepFrom picks the next box, and focusBox turns its tab to
 * the front first, since a box on a hidden page cannot take the focus.
 */
#include "parameters/frmAB602.h"

#include "platform/AccessibleNames.h"

#include "core/ErrorReport.h"
#include "core/LeaPickLists.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/modValidationCalculation.h"
#include "platform/DbError.h"
#include "platform/MaskNumBox.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"
#include "shell/LaunchTargets.h"
#include "shell/RefusedFigure.h"
#include "shell/RunWindow.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

const QString kModule = QStringLiteral("frmAB602");
const QString kMoney = QStringLiteral("#,##0.00;(#,##0.00)");
const QString kFactor = QStringLiteral("#,##0.000000000");
// Zero-based index of A-5, the one row that is calculated and not typed: its box is disabled,
// stepFrom skips it, and runEstimate fills it from the four rows above.
constexpr int kTotal = 4;

struct Row {
    const char* caption;
    int tab;
    int top;
};

// The order is a contract: entry i becomes box A-(i+1) and element i of ab602::Inputs. Entries 0
// to 4 lie on the first tab, 5 to 7 on the second and 8 to 15 on the third. kTabFirstBox,
// zeroFirstEight, kTotal and the `i >= 8` test in the constructor rest on these positions, so a
// row put in or moved must be followed in each of them.
const Row kRows[ab602::kInputCount] = {
    {"School District ADA", 0, 240},
    {"Charter School ADA", 0, 600},
    {"County ADA", 0, 960},
    {"ADA Adjustments", 0, 1320},
    {"Total", 0, 1680},
    {"Federal IDEA, Part B, Local Assistance Grants (PCA 13379)", 1, 240},
    {"Local Special Education property taxes - [E.C. 2572]", 1, 720},
    {"Applicable Excess ERAF", 1, 1200},
    {"Base Proration Factor", 2, 240},
    {"COLA Proration Factor", 2, 600},
    {"Growth Proration Factor", 2, 960},
    {"Special Disabilities Adjustment Proration Factor", 2, 1320},
    {"Program Specialist/Regionalized Services (PS/RS) Proration Factor", 2, 1680},
    {"Necessary Small SELPA PS/RS Proration Factor", 2, 2040},
    {"Nonpublic Schools/Licensed Children's Institutions Proration Factor", 2, 2400},
    {"Nonpublic Schools Extraordinary Cost Pool Proration Factor", 2, 2760},
};

// The first box of each tab brings its tab to the front when it is entered.
constexpr int kTabFirstBox[] = {0, 5, 8};

// One clock for every instance of the dialog, created at the first call, so setClock works before
// a window exists.
tv::RunClock& runClock()
{
    static tv::RunClock clock;
    return clock;
}

QRect twipsRect(int left, int top, int width, int height, const QWidget* reference)
{
    return tv::twips::toPixels(QRect(left, top, width, height), reference);
}

} // namespace

// GlobeParam is the dialog's own copy, so the year, period and county it works with stay as they
// were when it opened.
frmAB602::frmAB602(const clsGlobalParam& globeParam, QWidget* parent) : QDialog(parent), GlobeParam(globeParam)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("AB 602 Estimate"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(tv::twips::toPixels(QSize(8820, 5295), this));

    // Next after the tab strip in tab order; it hands the focus straight on to A-1.
    GTMaskNum1 = new tv::MaskNumBox(this);
    GTMaskNum1->setObjectName(QStringLiteral("GTMaskNum1"));
    GTMaskNum1->setGeometry(twipsRect(1080, 4080, 855, 255, this));
    GTMaskNum1->setAccessibleName(QStringLiteral("First figure of the page"));

    Label23 = new QLabel(QStringLiteral("SELPA"), this);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->setGeometry(twipsRect(3120, 120, 1335, 255, this));
    dcoSelpa = new QComboBox(this);
    dcoSelpa->setObjectName(QStringLiteral("dcoSelpa"));
    dcoSelpa->setEditable(false);
    Label23->setBuddy(dcoSelpa);
    dcoSelpa->setGeometry(twipsRect(4560, 0, 4035, 315, this));

    STab = new QTabWidget(this);
    STab->setObjectName(QStringLiteral("STab"));
    STab->setAccessibleName(QStringLiteral("Estimate pages"));
    STab->setGeometry(twipsRect(240, 600, 8415, 4095, this));
    const QString tabCaptions[] = {QStringLiteral("Estimated AB 602 ADA"), QStringLiteral("&Funding Adjustments"),
                                   QStringLiteral("Proration Factors")};
    QWidget* pages[3];
    for (int t = 0; t < 3; ++t) {
        // Created without a parent because addTab takes the page over; the tab widget then deletes
        // it.
        pages[t] = new QWidget;
        pages[t]->setObjectName(QStringLiteral("STabPage%1").arg(t));
        STab->addTab(pages[t], tabCaptions[t]);
    }

    for (int i = 0; i < ab602::kInputCount; ++i) {
        const Row& row = kRows[i];
        QWidget* page = pages[row.tab];
        const QString caption = QString::fromLatin1(row.caption);
        auto* label = new QLabel(page);
        label->setObjectName(QStringLiteral("lblCaption%1").arg(i + 1));
        label->setGeometry(twipsRect(120, row.top, 5460, 255, this));
        label->setText(caption);
        label->setToolTip(caption);
        // A caption wider than the room before its row label takes two lines, centred on its
        // box, in the room between the lines above and below (an ellipsis hid its end).
        if (label->fontMetrics().horizontalAdvance(caption) > label->width()) {
            label->setWordWrap(true);
            const QRect boxRect = twipsRect(6120, row.top, 1620, 300, this);
            const int height = label->heightForWidth(label->width());
            label->setGeometry(label->x(), boxRect.center().y() - height / 2, label->width(), height);
        }
        auto* rowLabel = new QLabel(QStringLiteral("A-%1").arg(i + 1), page);
        rowLabel->setObjectName(QStringLiteral("lblRow%1").arg(i + 1));
        rowLabel->setGeometry(twipsRect(5640, row.top, 540, 255, this));

        auto* box = new tv::MaskNumBox(page);
        box->setObjectName(QStringLiteral("txtA%1").arg(i + 1));
        // A-9 to A-16 are factors with one digit before the point and nine after it; A-1 to A-8
        // have two decimals. The total has more integer digits than the rows it adds: four amounts
        // of 9,999,999,999.99 come to 39,999,999,999.96, which no longer fits in ten.
        const bool factor = i >= 8;
        box->setDisplayFormat(factor ? kFactor : kMoney);
        box->setDecimals(factor ? 9 : 2);
        box->setIntegerDigits(factor ? 1 : (i == kTotal ? 14 : 10));
        box->setGeometry(factor ? twipsRect(6120, row.top, 1620, 300, this) : twipsRect(6240, row.top, 1500, 300, this));
        if (i != 5)
            box->setToolTip(caption);
        box->installEventFilter(this);
        box->setAccessibleName(caption + QLatin1Char(' ') + rowLabel->text());
        label->setBuddy(box);
        tv::describeBeyondName(box);
        m_boxes[i] = box;
    }
    // The total also loses its focus policy, so neither Tab nor a click can land on it.
    tv::DisableControl(m_boxes[kTotal]);
    m_boxes[kTotal]->setFocusPolicy(Qt::NoFocus);

    cmdStart = new QPushButton(QStringLiteral("&Start"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(twipsRect(4800, 4800, 1152, 312, this));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setGeometry(twipsRect(6120, 4800, 1152, 312, this));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipsRect(7440, 4800, 1152, 312, this));
    // A push button in a QDialog is an auto-default button unless told otherwise, and Enter in a
    // box could then press Start. Here Enter moves on to the next box.
    for (QPushButton* button : {cmdStart, cmdDelete, cmdClose})
        button->setAutoDefault(false);

    QWidget* previous = m_boxes[0];
    for (int i = 1; i < ab602::kInputCount; ++i) {
        setTabOrder(previous, m_boxes[i]);
        previous = m_boxes[i];
    }
    // Closes the ring: after A-16 come the buttons, the tab strip, the SELPA list and last
    // GTMaskNum1, which sends the focus back to A-1.
    for (QWidget* next : std::initializer_list<QWidget*>{cmdStart, cmdDelete, cmdClose, STab, dcoSelpa, GTMaskNum1}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    GTMaskNum1->installEventFilter(this);
    STab->tabBar()->installEventFilter(this);
    for (int i = 0; i < ab602::kInputCount; ++i) {
        tv::MaskNumBox* box = m_boxes[i];
        // Entering A-1, A-6 or A-9 by whatever route shows its tab; the other boxes leave the tab
        // as it is. The figure is selected so that typing replaces it.
        connect(box, &tv::MaskNumBox::gotFocus, this, [this, i, box] {
            for (int t = 0; t < 3; ++t)
                if (kTabFirstBox[t] == i)
                    STab->setCurrentIndex(t);
            box->selectAll();
        });
    }

    // Both stay off until a unit is picked; dcoSelpa_Change turns them on.
    cmdStart->setEnabled(false);
    cmdDelete->setEnabled(false);
    // The list is filled before its change signal is connected. Adding the first item to an empty
    // combo box makes it current, which would otherwise load that unit's figures during the
    // filling.
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] { fillPicker(); });
    connect(dcoSelpa, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0)
            tv::runAction(kModule, QStringLiteral("dcoSelpa_Change"), [this] { dcoSelpa_Change(); });
    });
    // fillPicker left the index at -1, so setting 0 is a real change and fires the signal
    // connected just above, which loads the unit. Other groups start with nothing picked.
    if (GlobeParam.LogonUserGroup == 5 && dcoSelpa->count() > 0) {
        dcoSelpa->setCurrentIndex(0);
    }
    STab->setCurrentIndex(0);
    m_boxes[0]->setFocus();
}

void frmAB602::registerScreen()
{
    // Without a context from the launcher the global one is used. The window is a local object and
    // is gone once execDialog returns.
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        frmAB602 window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}

void frmAB602::setClock(Clock clock)
{
    runClock().set(std::move(clock));
}

void frmAB602::fillPicker()
{
    dcoSelpa->clear();
    // The ids travel as item data: a unit's codes may have any number of digits.
    tv::Recordset units = getRS_SelpaEstimateUnits(GlobeParam);
    for (units.moveFirst(); !units.eof(); units.moveNext()) {
        dcoSelpa->addItem(vb::CStr(units.value(QStringLiteral("SELPA_DISTRICT_NAME"))));
        const int item = dcoSelpa->count() - 1;
        dcoSelpa->setItemData(item, units.value(QStringLiteral("SELPA_DISTRICT_ID")).toInt(), Qt::UserRole);
        dcoSelpa->setItemData(item, units.value(QStringLiteral("SELPA_SCHOOL_ID")).toInt(), Qt::UserRole + 1);
    }
    // Undoes the automatic choice of the first item, so that chosen() reports no unit until one is
    // picked.
    dcoSelpa->setCurrentIndex(-1);
}

ab602::Scope frmAB602::scope() const
{
    return {GlobeParam.ReportYear, GlobeParam.ReportPeriod, GlobeParam.CountyID};
}

// Returns false and leaves `unit` untouched when nothing is picked or the picked name is blank, so
// callers must test the result before using the ids.
bool frmAB602::chosen(ab602::Unit& unit) const
{
    const int index = dcoSelpa->currentIndex();
    if (index < 0 || dcoSelpa->currentText().trimmed().isEmpty())
        return false;
    unit.districtId = dcoSelpa->itemData(index, Qt::UserRole).toInt();
    unit.schoolId = dcoSelpa->itemData(index, Qt::UserRole + 1).toInt();
    return true;
}

// Clears A-1 to A-8, the total among them, and leaves the factors A-9 to A-16 alone.
void frmAB602::zeroFirstEight()
{
    for (int i = 0; i < 8; ++i)
        m_boxes[i]->setValue(0);
}

void frmAB602::dcoSelpa_Change()
{
    cmdStart->setEnabled(true);
    cmdDelete->setEnabled(true);
    ab602::Unit unit;
    if (!chosen(unit))
        return;
    const std::optional<ab602::Inputs> stored = ab602::load(scope(), unit);
    if (!stored) {
        // The proration factors last entered or loaded stay for the next SELPA.
        zeroFirstEight();
        return;
    }
    // Replaces all sixteen figures, the factors included. The total is shown as stored and is
    // added up anew only by the next Start.
    for (int i = 0; i < ab602::kInputCount; ++i)
        m_boxes[i]->setValue((*stored)[i]);
}

void frmAB602::cmdClose_Click()
{
    reject();
}

void frmAB602::cmdStart_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdStart_Click"), [this] { runEstimate(); });
}

// Order matters here: the unit is checked first, then refused figures, then the boxes are read and
// totalled, and only then does the run write. Each early return leaves the stored data as it was.
void frmAB602::runEstimate()
{
    ab602::Unit unit;
    if (!chosen(unit)) {
        tv::showMessage(QStringLiteral("Select a SELPA AU"));
        return;
    }
    // The run stores the inputs: a figure a box refused must not go in as the box's kept value.
    const bool taken = tv::figuresTaken(*this, [this](QWidget* box) {
        // The refused box may lie on a tab that is not in front, so one of the sixteen goes
        // through focusBox, which shows its tab. Another widget gives an index equal to the
        // array's size and takes the focus directly.
        const int index = int(std::find(m_boxes.begin(), m_boxes.end(), box) - m_boxes.begin());
        if (index < int(m_boxes.size()))
            focusBox(index);
        else
            box->setFocus(Qt::OtherFocusReason);
    });
    if (!taken)
        return;
    ab602::Inputs inputs{};
    for (int i = 0; i < ab602::kInputCount; ++i)
        inputs[i] = m_boxes[i]->value();
    // Overwrites whatever the A-5 box held, so the figure stored and the one shown agree. With
    // 100.50, 20.00, 5.25 and -0.75 in A-1 to A-4 the total is 125.00.
    inputs[kTotal] = inputs[0] + inputs[1] + inputs[2] + inputs[3];
    m_boxes[kTotal]->setValue(inputs[kTotal]);

    // Declared outside the block below because the log lines after it need both, whether the run
    // succeeded or failed.
    QStringList leaNames;
    QString failure;
    {
        // The inner braces end the running state before a message box opens. Only a DbError is
        // handled here; other exceptions leave the method and reach the runAction call in
        // cmdStart_Click.
        tv::RunningScope running(this);
        try {
            ab602::run(scope(), unit, inputs, leaNames);
        } catch (const tv::DbError& e) {
            // The run's write is rolled back by now.
            tv::tellIfCalculationNotCreated(std::current_exception());
            failure = e.fullReasonText();  // the message says nothing was written
        }
    }
    if (!failure.isEmpty()) {
        tv::showMessage(QStringLiteral("The AB 602 estimate run failed and nothing was written.\n\n") + failure,
                        tv::PromptIcon::Critical);
        tv::TransferStatus(ab602::failedLog(runClock().now(), leaNames, failure));
        return;
    }
    tv::TransferStatus(ab602::completedLog(runClock().now(), leaNames));
}

void frmAB602::cmdDelete_Click()
{
    tv::runAction(kModule, QStringLiteral("AB602DeleteProcess"), [this] {
        ab602::Unit unit;
        if (!chosen(unit))
            return;
        if (!ab602::remove(scope(), unit)) {
            tv::showMessage(QStringLiteral("No record(s) to delete"));
            return;
        }
        // The unit stays picked and its factors stay in the boxes, so a following Start stores a
        // row for it again.
        zeroFirstEight();
    });
}

void frmAB602::focusBox(int index)
{
    // Searches from the last tab down, since the first boundary not above the index is the right
    // one: index 6 is below 8 but not below 5, which gives tab 1. Searching upwards would stop at
    // tab 0 for every box.
    for (int t = 2; t >= 0; --t) {
        if (index >= kTabFirstBox[t]) {
            STab->setCurrentIndex(t);
            break;
        }
    }
    m_boxes[index]->setFocus(Qt::TabFocusReason);
}

// Forward from A-4 (index 3) passes over the total at 4 and lands on A-6 on the second tab;
// backward from A-6 lands on A-4. False means nothing was focused: going back from A-1, or going
// forward past A-16 with no button enabled.
bool frmAB602::stepFrom(int index, bool forward)
{
    for (int j = forward ? index + 1 : index - 1; j >= 0 && j < ab602::kInputCount; j += forward ? 1 : -1) {
        if (j == kTotal)
            continue;
        focusBox(j);
        return true;
    }
    if (!forward)
        return false;
    // After A-16 the buttons; the tab strip's pages stand between the boxes and them in the
    // focus chain.
    for (QPushButton* button : {cmdStart, cmdDelete, cmdClose}) {
        if (button->isEnabled()) {
            button->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool frmAB602::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GTMaskNum1 && event->type() == QEvent::FocusIn) {
        // Tabbing past the tab strip starts again at A-1. The box also catches the focus when a
        // click on the strip hides the focused box; the shown page's first box takes it then.
        // Both are queued: the tab widget is still switching pages here.
        const bool tabbed = static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason;
        // By the time this runs the focus may have moved elsewhere, hence the test first. With
        // `this` as context the call is dropped if the dialog is destroyed before then.
        QTimer::singleShot(0, this, [this, tabbed] {
            if (!GTMaskNum1->hasFocus())
                return;
            focusBox(tabbed ? 0 : kTabFirstBox[STab->currentIndex()]);
        });
        // The event is only observed, so the box still handles its own focus-in.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The tab strip's children come after it in the focus chain; Tab on the strip goes on
        // to the SELPA list, then to the box after it, which starts again at A-1.
        if (watched == STab->tabBar() && key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
            QWidget* next = dcoSelpa->isEnabled() && dcoSelpa->isVisible() ? static_cast<QWidget*>(dcoSelpa) : GTMaskNum1;
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        // The search gives 16 when the watched object is not a figure box, and the key then passes
        // on to the base class.
        const int index = int(std::find(m_boxes.begin(), m_boxes.end(), watched) - m_boxes.begin());
        if (index < ab602::kInputCount) {
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            // Qt reports Shift+Tab as a key of its own, Key_Backtab. A step back that finds no box
            // is left to the normal focus chain.
            const bool backTab = key->key() == Qt::Key_Backtab;
            // The boxes of another tab are hidden, and the focus chain skips hidden widgets.
            if ((enter || tab) && stepFrom(index, true))
                return true;
            if (backTab && stepFrom(index, false))
                return true;
            // Reached when no later box or button could take the focus. Enter is consumed all the
            // same, so it never goes on to the dialog's own handling.
            if (enter) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
