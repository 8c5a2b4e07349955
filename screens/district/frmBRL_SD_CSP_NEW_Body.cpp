/*
 * Builds the three pages of the entry screen, for Grades K-3, Grades 4-8 and Small Schools, and
 * ties their controls to the form's handlers. The widgets are made first, page by page, and the
 * signals are connected at the end, so the controls exist before a handler can reach them. Button
 * clicks and list choices run through tv::runAction under a procedure name, except the Close
 * buttons, which call close() directly. The K-3 and 4-8 pages share one set of rows, m_browse, and
 * an edit in a figure box marks the form changed and begins an edit on its page.
 */
#include "screens/district/frmBRL_SD_CSP_NEW.h"

#include "screens/district/BrlSdCspShared.h"

#include "core/ErrorReport.h"
#include "core/FormClose.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "core/modWinHelp.h"
#include "platform/ProgramFonts.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "printing/mPrintForm.h"
#include "shell/BarButton.h"
#include "shell/EntryScreens.h"
#include "shell/ctlTabCombo.h"
#include "shell/PriorYear.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using tv::MaskNumBox;
using tv::makeBarButton;
using namespace tv::brlsdcsp;

namespace {

// Makes a number box that starts at 0 and belongs to the given parent. Whether it takes negatives
// is read from the display format: a bracket, as in "#,##0.0; (#,##0.0)", allows them, while
// "#,##0" does not. Changing a format can therefore change what may be entered, not just how it
// looks.
MaskNumBox* numberBox(const QString& name, const QString& format, int decimals, int digits, QWidget* parent)
{
    auto* box = new MaskNumBox(parent);
    box->setObjectName(name);
    box->setDecimals(decimals);
    box->setIntegerDigits(digits);
    box->setAllowNegative(format.contains(QLatin1Char('(')));
    box->setDisplayFormat(format);
    box->setValue(0);
    return box;
}

} // namespace

// ---- the body

void frmBRL_SD_CSP_NEW::buildBody()
{
    // Each page is a child of the client area, and Qt deletes children with their parent, so
    // nothing made here is deleted by hand. The members set below only point into that tree.
    QWidget* client = clientArea();
    // Grades K-3.
    auto* k3 = new QWidget(client);
    k3->setObjectName(QStringLiteral("tabGradesKto3"));
    auto* k3Layout = new QVBoxLayout(k3);
    auto* k3Grid = new QGridLayout;
    // The two lists get no entries here. LoadCspRows loads nothing for this page while either of
    // them has no choice.
    cboGrade = new QComboBox(k3);
    cboGrade->setObjectName(QStringLiteral("cboGrade"));
    cboFullPeriod = new QComboBox(k3);
    cboFullPeriod->setObjectName(QStringLiteral("cboFullPeriod"));
    // The two numbers are the decimals and the whole digits. The box has room for six digits, but
    // CheckCspInputs refuses a size of more than two, so the real limit is set at saving.
    txtAVG_CLASS_ENROLL_SIZE = numberBox(QStringLiteral("txtAVG_CLASS_ENROLL_SIZE"), QStringLiteral("#,##0"), 0, 6, k3);
    txt_NO_CLASSES_SIZE = numberBox(QStringLiteral("txt_NO_CLASSES_SIZE"), QStringLiteral("#,##0"), 0, 8, k3);
    txt_FRACTION = numberBox(QStringLiteral("txt_FRACTION"), QStringLiteral("#,##0.00"), 2, 4, k3);
    // The counter runs on through the two lists and the three figures, which puts them in grid
    // rows 0 to 4.
    int row = 0;
    // A line's caption is its box's buddy; the box's name is the caption and the code.
    const auto captionLine = [](QGridLayout* grid, int at, const QString& caption, const QString& code, QWidget* box) {
        QWidget* parent = box->parentWidget();
        auto* label = new QLabel(caption, parent);
        label->setBuddy(box);
        grid->addWidget(label, at, 0);
        // A line without a code, such as the grade list, leaves column 1 empty and gets no
        // accessible name here; the buddy label still names it on the screen.
        if (!code.isEmpty()) {
            grid->addWidget(new QLabel(code, parent), at, 1);
            box->setAccessibleName(caption + QLatin1Char(' ') + code);
        }
        grid->addWidget(box, at, 2);
    };
    captionLine(k3Grid, row++, QStringLiteral("Select Kindergarten or Grades 1-3"), QString(), cboGrade);
    captionLine(k3Grid, row++, QStringLiteral("Select Full Second or Less than Full Second Period"), QString(), cboFullPeriod);
    // The table copies the box pointers as they are now, so it has to stay below the numberBox
    // calls that set them.
    const struct {
        const char* caption;
        const char* label;
        MaskNumBox* box;
    } k3Rows[] = {{"Average Class Enrollment Size", "A-1", txtAVG_CLASS_ENROLL_SIZE},
                  {"Number of Classes of this Size", "A-2", txt_NO_CLASSES_SIZE},
                  {"Fraction of period in session", "A-3", txt_FRACTION}};
    for (const auto& r : k3Rows)
        captionLine(k3Grid, row++, QLatin1String(r.caption), QLatin1String(r.label), r.box);
    // Column 3 holds nothing and takes the spare width, which keeps captions, codes and boxes
    // together at the left.
    k3Grid->setColumnStretch(3, 1);
    k3Layout->addLayout(k3Grid);
    // The stretch takes the spare height, so the button bar added after it sits at the bottom of
    // the page.
    k3Layout->addStretch(1);
    auto* picGradKto3 = new QWidget(k3);
    picGradKto3->setObjectName(QStringLiteral("picGradKto3"));
    auto* k3Bar = new QHBoxLayout(picGradKto3);
    k3Bar->setContentsMargins(0, 0, 0, 0);
    k3Bar->setSpacing(2);
    cmdMoveFirst = makeBarButton(QStringLiteral("cmdMoveFirst"), QStringLiteral("|<"), QStringLiteral("Move First"), picGradKto3);
    cmdMovePrevious =
        makeBarButton(QStringLiteral("cmdMovePrevious"), QStringLiteral("<"), QStringLiteral("Move Previous"), picGradKto3);
    // Shows the place in the rows, such as "2 of 5", or "New" during an add. It is display only:
    // read-only, and without a focus policy so that Tab passes it by.
    Text2 = new QLineEdit(picGradKto3);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFixedWidth(70);
    cmdMoveNext = makeBarButton(QStringLiteral("cmdMoveNext"), QStringLiteral(">"), QStringLiteral("Move Next"), picGradKto3);
    cmdMoveLast = makeBarButton(QStringLiteral("cmdMoveLast"), QStringLiteral(">|"), QStringLiteral("Move Last"), picGradKto3);
    cmdAddNew = makeBarButton(QStringLiteral("cmdAddNew"), QStringLiteral("Add New"), QStringLiteral("Add New Record"), picGradKto3);
    cmdDelete =
        makeBarButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete"), QStringLiteral("Delete Current Record"), picGradKto3);
    txtFIND = numberBox(QStringLiteral("txtFIND"), QStringLiteral("#0"), 0, 6, picGradKto3);
    txtFIND->setFixedWidth(40);
    txtFIND->setAccessibleName(QStringLiteral("Number of the row to find"));
    cmdFIND = makeBarButton(QStringLiteral("cmdFIND"), QStringLiteral("Find"), QStringLiteral("Find"), picGradKto3);
    // The ampersands give Alt+S, Alt+K, Alt+C and Alt+E. The other pages use most of these letters
    // again, which works because Qt answers a button's shortcut only while the button is visible:
    // the page shown gets the key.
    cmdSave = makeBarButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), {}, picGradKto3);
    cmdCheck = makeBarButton(QStringLiteral("cmdCheck"), QStringLiteral("Chec&k/Save"), {}, picGradKto3);
    cmdCancel = makeBarButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {}, picGradKto3);
    cmdClose = makeBarButton(QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {}, picGradKto3);
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        b->setFixedWidth(26);
    // The keys of every multi-row bar: Alt+A, Alt+D and Alt with Home, Left, Right or End.
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast, cmdAddNew, cmdDelete})
        giveStandardKey(*b);
    // The list type is spelled out because buttons, a line edit and a number box have no common
    // type that the compiler would deduce. The order here is the order on the bar, from left to
    // right.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMoveFirst, cmdMovePrevious, Text2, cmdMoveNext, cmdMoveLast,
                                                      cmdAddNew, cmdDelete, txtFIND, cmdFIND, cmdSave, cmdCheck,
                                                      cmdCancel, cmdClose})
        k3Bar->addWidget(w);
    k3Layout->addWidget(picGradKto3);

    // Grades 4-8.
    auto* g48 = new QWidget(client);
    g48->setObjectName(QStringLiteral("tabGrades4to8"));
    auto* g48Layout = new QVBoxLayout(g48);
    auto* heading = new QLabel(QStringLiteral("Computations for Grades Four through Eight"), g48);
    // The label's own font is copied and only its weight changed, so family and size still follow
    // the form.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    g48Layout->addWidget(heading);
    auto* g48Grid = new QGridLayout;
    // These two figures share one stored row. g48Boxes pairs the pupils with AVG_CLASS_ENROLL_SIZE
    // and the teachers with FRACTION_IN_SESSION, so the column names do not describe what this
    // page keeps in them.
    txt_NO_PUPILS_ENROLL = numberBox(QStringLiteral("txt_NO_PUPILS_ENROLL"), QStringLiteral("#,##0"), 0, 9, g48);
    txt_NO_FULLTIME_TEACHERS =
        numberBox(QStringLiteral("txt_NO_FULLTIME_TEACHERS"), QStringLiteral("#,##0.0; (#,##0.0)"), 1, 7, g48);
    captionLine(g48Grid, 0, QStringLiteral("Total number of pupils enrolled"), QStringLiteral("B-1"), txt_NO_PUPILS_ENROLL);
    captionLine(g48Grid, 1, QStringLiteral("Total number of full-time equivalent classroom teachers"), QStringLiteral("B-2"),
                txt_NO_FULLTIME_TEACHERS);
    g48Grid->setColumnStretch(3, 1);
    g48Layout->addLayout(g48Grid);
    g48Layout->addStretch(1);
    auto* picGrade4to8 = new QWidget(g48);
    picGrade4to8->setObjectName(QStringLiteral("picGrade4to8"));
    auto* g48Bar = new QHBoxLayout(picGrade4to8);
    g48Bar->setContentsMargins(0, 0, 0, 0);
    // A stretch ahead of the buttons pushes them to the right end of the bar.
    g48Bar->addStretch(1);
    cmdSave2 = makeBarButton(QStringLiteral("cmdSave2"), QStringLiteral("&Save"), {}, picGrade4to8);
    Command8 = makeBarButton(QStringLiteral("Command8"), QStringLiteral("Chec&k/Save"), {}, picGrade4to8);
    cmdDelete2 = makeBarButton(QStringLiteral("cmdDelete2"), QStringLiteral("&Delete"), {}, picGrade4to8);
    cmdCancel2 = makeBarButton(QStringLiteral("cmdCancel2"), QStringLiteral("&Cancel"), {}, picGrade4to8);
    cmdClose2 = makeBarButton(QStringLiteral("cmdClose2"), QStringLiteral("Clos&e"), {}, picGrade4to8);
    for (QPushButton* b : {cmdSave2, Command8, cmdDelete2, cmdCancel2, cmdClose2})
        g48Bar->addWidget(b);
    g48Layout->addWidget(picGrade4to8);

    // Small Schools.
    auto* small = new QWidget(client);
    small->setObjectName(QStringLiteral("tabSmallSchools"));
    auto* smallLayout = new QVBoxLayout(small);
    auto* lists = new QGridLayout;
    auto* availableCaption = new QLabel(QStringLiteral("Available Schools"), small);
    auto* excludedCaption = new QLabel(QStringLiteral("Excluded Small Schools"), small);
    lists->addWidget(availableCaption, 0, 0);
    lists->addWidget(excludedCaption, 0, 2);
    lstAvailableSchools = new QListWidget(small);
    lstAvailableSchools->setObjectName(QStringLiteral("lstAvailableSchools"));
    lstSelectedSchools = new QListWidget(small);
    lstSelectedSchools->setObjectName(QStringLiteral("lstSelectedSchools"));
    // Each list is named by its caption.
    lstAvailableSchools->setAccessibleName(availableCaption->text());
    lstSelectedSchools->setAccessibleName(excludedCaption->text());
    for (QListWidget* l : {lstAvailableSchools, lstSelectedSchools}) {
        // Several schools can be marked at once with Ctrl or Shift, for the buttons that work on
        // the selected ones.
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        QFont fixed(tv::programFontFamily(QStringLiteral("Courier New")));
        // If the family is not found, the hint makes Qt look for another typewriter face.
        fixed.setStyleHint(QFont::TypeWriter);
        l->setFont(fixed);
    }
    auto* movers = new QVBoxLayout;
    // This stretch and its twin below the buttons keep the four of them centred beside the lists.
    movers->addStretch(1);
    // Signs alone on the buttons: their tips say what they move, and name them for a screen reader.
    cmdRightAll = makeBarButton(QStringLiteral("cmdRightAll"), QStringLiteral(">>"), QStringLiteral("Exclude All Schools"), small);
    cmdRight = makeBarButton(QStringLiteral("cmdRight"), QStringLiteral(">"), QStringLiteral("Exclude Selected Schools"), small);
    cmdLeft = makeBarButton(QStringLiteral("cmdLeft"), QStringLiteral("<"), QStringLiteral("Include Selected Schools"), small);
    cmdLeftAll = makeBarButton(QStringLiteral("cmdLeftAll"), QStringLiteral("<<"), QStringLiteral("Include All Schools"), small);
    for (QPushButton* b : {cmdRightAll, cmdRight, cmdLeft, cmdLeftAll}) {
        b->setFixedWidth(36);
        movers->addWidget(b);
    }
    movers->addStretch(1);
    lists->addWidget(lstAvailableSchools, 1, 0);
    lists->addLayout(movers, 1, 1);
    lists->addWidget(lstSelectedSchools, 1, 2);
    // The stretch factor of 1 gives the lists the spare height; the button bar below keeps its
    // own.
    smallLayout->addLayout(lists, 1);
    auto* picSmallSchools = new QWidget(small);
    picSmallSchools->setObjectName(QStringLiteral("picSmallSchools"));
    auto* smallBar = new QHBoxLayout(picSmallSchools);
    smallBar->setContentsMargins(0, 0, 0, 0);
    smallBar->addStretch(1);
    cmdSave3 = makeBarButton(QStringLiteral("cmdSave3"), QStringLiteral("&Add/Update School(s)"), {}, picSmallSchools);
    cmdCheckSave3 = makeBarButton(QStringLiteral("cmdCheckSave3"), QStringLiteral("Chec&k/Save"), {}, picSmallSchools);
    cmdDelete3 = makeBarButton(QStringLiteral("cmdDelete3"), QStringLiteral("&Delete"), {}, picSmallSchools);
    cmdCancel3 = makeBarButton(QStringLiteral("cmdCancel3"), QStringLiteral("&Cancel"), {}, picSmallSchools);
    cmdClose3 = makeBarButton(QStringLiteral("cmdClose3"), QStringLiteral("Clos&e"), {}, picSmallSchools);
    for (QPushButton* b : {cmdSave3, cmdCheckSave3, cmdDelete3, cmdCancel3, cmdClose3})
        smallBar->addWidget(b);
    smallLayout->addWidget(picSmallSchools);
    // The pages go on the host's strip once the host has loaded (Form_Load); the first is shown.
    g48->hide();
    small->hide();

    // Handlers.
    const auto on = [this](QPushButton* b, const QString& procedure, std::function<void()> work) {
        // The name and the work are captured by value because the connection outlives this
        // function; references to the parameters would dangle by the first click. Passing the form
        // as context ends the connection when the form is destroyed.
        connect(b, &QPushButton::clicked, this, [procedure, work] { tv::runAction(kModule, procedure, work); });
    };
    on(cmdAddNew, QStringLiteral("cmdAddNew_Click"), [this] { cmdAddNew_Click(); });
    on(cmdSave, QStringLiteral("cmdSave_Click"), [this] { cmdSave_Click(); });
    on(cmdSave2, QStringLiteral("cmdSave2_Click"), [this] { cmdSave2_Click(); });
    on(cmdCancel, QStringLiteral("cmdCancel_Click"), [this] { cmdCancel_Click(); });
    on(cmdCancel2, QStringLiteral("cmdCancel2_Click"), [this] { cmdCancel2_Click(); });
    on(cmdDelete, QStringLiteral("cmdDelete_Click"), [this] { cmdDelete_Click(); });
    on(cmdDelete2, QStringLiteral("cmdDelete2_Click"), [this] { cmdDelete2_Click(); });
    on(cmdFIND, QStringLiteral("cmdFIND_Click"), [this] { cmdFIND_Click(); });
    on(cmdMoveFirst, QStringLiteral("cmdMoveFirst_Click"), [this] { moveTo(1); });
    // No check is needed here at either end: moveTo ignores a position outside the rows. From row
    // 1 this asks for 0, and Move Next on row 5 of 5 asks for 6; both leave the row as it is.
    on(cmdMovePrevious, QStringLiteral("cmdMovePrevious_Click"), [this] { moveTo(m_browse.absolutePosition() - 1); });
    on(cmdMoveNext, QStringLiteral("cmdMoveNext_Click"), [this] { moveTo(m_browse.absolutePosition() + 1); });
    on(cmdMoveLast, QStringLiteral("cmdMoveLast_Click"), [this] { moveTo(m_browse.recordCount()); });
    on(cmdRight, QStringLiteral("cmdRight_Click"), [this] { MoveSchoolsRight(); });
    on(cmdRightAll, QStringLiteral("cmdRightAll_Click"), [this] { MoveAllSchoolsRight(); });
    on(cmdLeft, QStringLiteral("cmdLeft_Click"), [this] { MoveSchoolsLeft(); });
    on(cmdLeftAll, QStringLiteral("cmdLeftAll_Click"), [this] { MoveAllSchoolsLeft(); });
    // Cancelling on this page is simply a fresh load of the school lists.
    on(cmdCancel3, QStringLiteral("cmdCancel3_Click"), [this] { LoadSmallSchools(); });
    on(cmdSave3, QStringLiteral("cmdSave3_Click"), [this] { cmdSave3_Click(); });
    for (QPushButton* b : {cmdClose, cmdClose2, cmdClose3})
        connect(b, &QPushButton::clicked, this, [this] { close(); });
    // The first press of a double-click already selects the school, so the handler for the
    // selected schools serves here as well.
    connect(lstAvailableSchools, &QListWidget::itemDoubleClicked, this,
            [this] { tv::runAction(kModule, QStringLiteral("lstAvailableSchools_DblClick"), [this] { MoveSchoolsRight(); }); });
    connect(lstSelectedSchools, &QListWidget::itemDoubleClicked, this,
            [this] { tv::runAction(kModule, QStringLiteral("lstSelectedSchools_DblClick"), [this] { MoveSchoolsLeft(); }); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so code
    // can set the list without running the handler. It also comes when the same entry is chosen
    // again.
    connect(cboGrade, &QComboBox::activated, this,
            [this] { tv::runAction(kModule, QStringLiteral("cboGrade_Click"), [this] { cboGrade_Click(); }); });
    connect(cboFullPeriod, &QComboBox::activated, this,
            [this] { tv::runAction(kModule, QStringLiteral("cboFullPeriod_Click"), [this] { cboFullPeriod_Click(); }); });
    // A page chosen on the strip, by a tab, its list or Ctrl+Tab; the strip shows each page again
    // when asked for the one shown, which is no change of page.
    connect(ctlTabCombo1, &ctlTabCombo::TabClick, this, [this] {
        const int index = currentTab();
        if (index == m_tabShown)
            return;
        // The new page is noted before tabChanged runs, so a repeated signal for the same page
        // during that work is stopped by the test above.
        m_tabShown = index;
        tv::runAction(kModule, QStringLiteral("SSTabGrade_Click"), [this, index] { tabChanged(index); });
    });
    // A new search value makes the next Find start at row 1 instead of after the row last found.
    connect(txtFIND, &MaskNumBox::userEdited, this, [this] { m_searchChanged = true; });
    // A key that changes a figure is an edit; Enter alone only moves on.
    for (MaskNumBox* box : {txtAVG_CLASS_ENROLL_SIZE, txt_NO_CLASSES_SIZE, txt_FRACTION}) {
        connect(box, &MaskNumBox::userEdited, this, [this] {
            setChanged(true);
            BeginCspEdit();
        });
        // With the filter installed, the form's eventFilter sees the box's events before the box
        // does.
        box->installEventFilter(this);
    }
    // The 4-8 boxes have the same wiring but begin their own edit, because this page has its own
    // Save, Cancel and Delete buttons.
    for (MaskNumBox* box : {txt_NO_PUPILS_ENROLL, txt_NO_FULLTIME_TEACHERS}) {
        connect(box, &MaskNumBox::userEdited, this, [this] {
            setChanged(true);
            Begin48Edit();
        });
        box->installEventFilter(this);
    }
    // The page list and the Close buttons pass their events through the form's filter too, as the
    // figure boxes do.
    ctlTabCombo1->cmdCombo()->installEventFilter(this);
    for (QPushButton* b : {cmdClose, cmdClose2, cmdClose3})
        b->installEventFilter(this);
}
