/*
 * Builds the Add New Record window by hand at fixed positions: the provider part on the dialog
 * itself and the institution part on a panel of its own. Small helpers make the captions and
 * boxes, and buildWindow then adds accessible names, starting states, tab order and signals.
 * Positions are given in twips and pass through placeTwips. The widgets it stores are the ones Add
 * Record later reads, and the visibility of the two User Added labels is part of that data.
 */
#include "screens/selpa/frmNewRecNpsNpaLci.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "shell/DataCombo.h"
#include "shell/frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kModule = QStringLiteral("frmNewRecNpsNpaLci");

// Every caption gets a height of 255 twips, 17 pixels, so one that needs two lines must be placed
// again afterwards. The parent owns the label, and a null buddy simply leaves it without one.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    frmNewRecNpsNpaLci::placeTwips(l, left, top, width, 255);
    l->setBuddy(buddy);
    return l;
}

// The object name equals the member's name, so the box can be found by it. maxLength limits what
// can be typed, in characters. The height is 285 twips, 19 pixels.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, int left, int top, int width)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    frmNewRecNpsNpaLci::placeTwips(b, left, top, width, 285);
    return b;
}

// Proper case for addresses and cities, capitals for states, after every change; a text
// already converted is left alone, so the change the conversion makes ends there.
void keepCase(QLineEdit* b, int conversion)
{
    // The box is also the context object, so the connection ends when the box is destroyed. With
    // conversion 1, "ca" differs from "CA" and is converted; the change this makes arrives as
    // "CA", equals its capitals and stops.
    QObject::connect(b, &QLineEdit::textChanged, b, [b, conversion](const QString& text) {
        const QString converted = conversion == 1 ? text.toUpper() : text;
        if (conversion == 1 && converted == text)
            return;
        if (conversion == 3) {
            // Proper case has no simple comparison, so the conversion is tried on a throwaway box
            // first. The probe has no handler of its own, so changing it starts nothing.
            QLineEdit probe(text);
            tv::ConvertTextCase(&probe, 3);
            if (probe.text() == text)
                return;
        }
        tv::ConvertTextCase(b, conversion);
    });
}

} // namespace

// Design positions are in twips, 15 to the pixel.
void frmNewRecNpsNpaLci::placeTwips(QWidget* w, int left, int top, int width, int height)
{
    // Integer division drops the remainder: left 2640 gives 176 and width 4395 gives 293, but top
    // 760 gives 50. Positions count from the widget's parent, so those on the institution panel
    // start at the panel's corner.
    w->setGeometry(left / 15, top / 15, width / 15, height / 15);
}

// The widgets must exist before the later steps use them, so creation comes first, then buddies
// and names, then the starting state, then the connections.
void frmNewRecNpsNpaLci::buildWindow()
{
    setWindowTitle(QStringLiteral("Add New Record"));
    // Comes to 607 by 480 pixels. There is no layout to move the children, so the size is fixed.
    setFixedSize(9105 / 15, 7200 / 15);

    auto* provider = label(this, QStringLiteral("Nonpublic School / Agency"), 240, 240, 4000);
    provider->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Created without text, as are the code caption and the institution's name caption; their
    // wording is not set in this function.
    lblNPSNPA = label(this, QString(), 240, 760, 2300);
    txtName1 = box(this, "txtName1", 85, 2640, 720, 4395);
    // The list takes the same spot as txtName1, so only one of the two can be in use at a time.
    // The institution's list and name box are paired the same way.
    dcoNPSNPAName = new tv::DataCombo(this);
    dcoNPSNPAName->setObjectName(QStringLiteral("dcoNPSNPAName"));
    placeTwips(dcoNPSNPAName, 2640, 720, 4395, 315);
    Check1 = new QCheckBox(QStringLiteral("Not listed"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    placeTwips(Check1, 7200, 735, 1500, 285);
    lblNPSNPACode = label(this, QString(), 240, 1160, 2300);
    txtCode1 = box(this, "txtCode1", 9, 2640, 1120, 1500);
    cmdFindNPaNps = new QPushButton(QStringLiteral("..."), this);
    cmdFindNPaNps->setObjectName(QStringLiteral("cmdFindNPaNps"));
    cmdFindNPaNps->setToolTip(QStringLiteral("Find"));
    placeTwips(cmdFindNPaNps, 4200, 1120, 375, 285);
    cmdFindNPaNps->hide();
    lblUserAdded1 = label(this, QStringLiteral("User Added"), 7200, 1135, 1500);
    lblUserAdded1->setObjectName(QStringLiteral("lblUserAdded1"));
    lblUserAdded1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    QLabel* captiontxtAddress1 = label(this, QStringLiteral("Address"), 240, 1520, 2300);
    txtAddress1 = box(this, "txtAddress1", 30, 2640, 1480, 4395);
    QLabel* captiontxtCity1 = label(this, QStringLiteral("City"), 240, 1880, 2300);
    txtCity1 = box(this, "txtCity1", 20, 2640, 1840, 2400);
    QLabel* captiontxtState1 = label(this, QStringLiteral("State"), 5160, 1880, 600);
    txtState1 = box(this, "txtState1", 2, 5760, 1840, 450);
    QLabel* captiontxtZip1 = label(this, QStringLiteral("Zip Code"), 240, 2240, 2300);
    txtZip1 = box(this, "txtZip1", 10, 2640, 2200, 1500);

    picLCI = new QWidget(this);
    picLCI->setObjectName(QStringLiteral("picLCI"));
    // The panel runs from 2760 to 6120 twips, which leaves a gap above the buttons at 6360. Being
    // one widget, it can be shown, hidden or disabled as a whole.
    placeTwips(picLCI, 0, 2760, 9105, 3360);
    auto* institution = label(picLCI, QStringLiteral("Licensed Children's Institution"), 240, 120, 4000);
    institution->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblLci = label(picLCI, QString(), 240, 520, 2000);
    txtName2 = box(picLCI, "txtName2", 85, 2280, 480, 4395);
    dcoLCIName = new tv::DataCombo(picLCI);
    dcoLCIName->setObjectName(QStringLiteral("dcoLCIName"));
    placeTwips(dcoLCIName, 2280, 480, 4395, 315);
    Check2 = new QCheckBox(QStringLiteral("Not listed"), picLCI);
    Check2->setObjectName(QStringLiteral("Check2"));
    placeTwips(Check2, 6840, 495, 1500, 285);
    // Two lines: the caption is longer than the room left of the box.
    QLabel* license = label(picLCI, QStringLiteral("LCI State License Number"), 240, 800, 2000);
    license->setWordWrap(true);
    // Replaces the 17 pixel height from label() with 32, room for the second line.
    placeTwips(license, 240, 800, 2000, 480);
    txtcode2 = box(picLCI, "txtcode2", 20, 2280, 880, 2400);
    cmdFindLci = new QPushButton(QStringLiteral("..."), picLCI);
    cmdFindLci->setObjectName(QStringLiteral("cmdFindLci"));
    cmdFindLci->setToolTip(QStringLiteral("Find"));
    placeTwips(cmdFindLci, 4740, 880, 375, 285);
    lblUserAdded2 = label(picLCI, QStringLiteral("User Added"), 6840, 895, 1500);
    lblUserAdded2->setObjectName(QStringLiteral("lblUserAdded2"));
    lblUserAdded2->setStyleSheet(QStringLiteral("font-weight: bold;"));
    QLabel* captiontxtAddress2 = label(picLCI, QStringLiteral("Address"), 240, 1320, 2000);
    txtAddress2 = box(picLCI, "txtAddress2", 30, 2280, 1280, 4395);
    QLabel* captiontxtCity2 = label(picLCI, QStringLiteral("City"), 240, 1720, 2000);
    txtCity2 = box(picLCI, "txtCity2", 20, 2280, 1680, 2400);
    QLabel* captiontxtState2 = label(picLCI, QStringLiteral("State"), 4800, 1720, 600);
    txtState2 = box(picLCI, "txtState2", 2, 5400, 1680, 450);
    QLabel* captiontxtZip2 = label(picLCI, QStringLiteral("Zip Code"), 240, 2120, 2000);
    txtZip2 = box(picLCI, "txtZip2", 10, 2280, 2080, 1500);
    // Add Record refuses a placement without its institution: the panel says so before.
    lblLciNeeded = label(picLCI, QString(), 240, 2480, 8625);
    lblLciNeeded->setObjectName(QStringLiteral("lblLciNeeded"));
    lblLciNeeded->setWordWrap(true);

    cmdAddNew = new QPushButton(QStringLiteral("&Add Record"), this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    placeTwips(cmdAddNew, 2640, 6360, 1500, 420);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeTwips(cmdCancel, 4560, 6360, 1500, 420);
    // A push button in a QDialog is an automatic default unless told otherwise, and Enter in a box
    // could then press it. These two answer only to being pressed themselves.
    cmdAddNew->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // Each caption is its box's buddy. Both parts ask an address, so a screen reader hears whose;
    // the find buttons show "..." and the check boxes "Not listed", so they say what they find or
    // leave out.
    for (auto [caption, box] : {std::pair{captiontxtAddress1, txtAddress1}, {captiontxtCity1, txtCity1},
                                {captiontxtState1, txtState1}, {captiontxtZip1, txtZip1}}) {
        caption->setBuddy(box);
        // The part's name goes before the caption, so the first City box is announced as
        // "Nonpublic School / Agency City" and the second under the institution's name.
        box->setAccessibleName(QStringLiteral("Nonpublic School / Agency ") + caption->text());
    }
    for (auto [caption, box] : {std::pair{captiontxtAddress2, txtAddress2}, {captiontxtCity2, txtCity2},
                                {captiontxtState2, txtState2}, {captiontxtZip2, txtZip2}}) {
        caption->setBuddy(box);
        box->setAccessibleName(QStringLiteral("Licensed Children's Institution ") + caption->text());
    }
    license->setBuddy(txtcode2);
    lblNPSNPACode->setBuddy(txtCode1);
    lblNPSNPA->setBuddy(dcoNPSNPAName);
    lblLci->setBuddy(dcoLCIName);
    Check1->setAccessibleName(QStringLiteral("Nonpublic School / Agency not listed"));
    Check2->setAccessibleName(QStringLiteral("Licensed Children's Institution not listed"));
    cmdFindNPaNps->setAccessibleName(QStringLiteral("Find Nonpublic School / Agency"));
    cmdFindLci->setAccessibleName(QStringLiteral("Find Licensed Children's Institution"));

    // Add Record reads these labels' visibility to fill the user-added flags, so both must start
    // hidden. Showing one for looks alone would change what is handed back.
    lblUserAdded1->hide();
    lblUserAdded2->hide();
    // All twelve boxes start disabled, as the dialog opens for picking from a list. The filter
    // lets the dialog see their events before the boxes do.
    for (QLineEdit* b : {txtName1, txtCode1, txtAddress1, txtCity1, txtState1, txtZip1, txtName2, txtcode2, txtAddress2,
                         txtCity2, txtState2, txtZip2}) {
        b->setEnabled(false);
        b->installEventFilter(this);
    }
    // Only address, city and state are converted; names, codes and zip codes stay as typed.
    keepCase(txtAddress1, 3);
    keepCase(txtCity1, 3);
    keepCase(txtState1, 1);
    keepCase(txtAddress2, 3);
    keepCase(txtCity2, 3);
    keepCase(txtState2, 1);
    // Each call places its second widget right after its first, so the pairs form a chain and must
    // stay in this sequence. Tab passes over disabled boxes, so the same chain serves both picking
    // and typing.
    setTabOrder(dcoNPSNPAName, txtName1);
    setTabOrder(txtName1, txtCode1);
    setTabOrder(txtCode1, txtAddress1);
    setTabOrder(txtAddress1, txtCity1);
    setTabOrder(txtCity1, txtState1);
    setTabOrder(txtState1, txtZip1);
    setTabOrder(txtZip1, txtName2);
    setTabOrder(txtName2, dcoLCIName);
    setTabOrder(dcoLCIName, txtcode2);
    setTabOrder(txtcode2, txtAddress2);
    setTabOrder(txtAddress2, txtCity2);
    setTabOrder(txtCity2, txtState2);
    setTabOrder(txtState2, txtZip2);

    // toggled also fires when code changes the tick, so a setChecked that alters the state runs
    // the handler as a click would.
    connect(Check1, &QCheckBox::toggled, this, [this] {
        tv::runAction(kModule, QStringLiteral("Check1_Click"), [this] { Check1_Click(); });
    });
    connect(Check2, &QCheckBox::toggled, this, [this] {
        tv::runAction(kModule, QStringLiteral("Check2_Click"), [this] { Check2_Click(); });
    });
    // The argument tells the two signals apart: false for a change of text, true for a choice made
    // by the user. activated is sent even when the same entry is chosen again, which a change of
    // text would not show.
    connect(dcoNPSNPAName, &tv::DataCombo::textChanged, this, [this] { providerPicked(false); });
    connect(dcoNPSNPAName, &QComboBox::activated, this, [this] { providerPicked(true); });
    connect(dcoLCIName, &tv::DataCombo::textChanged, this, [this] { institutionPicked(false); });
    connect(dcoLCIName, &QComboBox::activated, this, [this] { institutionPicked(true); });
    connect(cmdFindLci, &QPushButton::clicked, this, [this] {
        tv::runAction(kModule, QStringLiteral("cmdFindLci_Click"), [this] { cmdFindLci_Click(); });
    });
    // No runAction here, because cmdAddNew_Click wraps its own work in one.
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    // Closes without touching m_choice.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}
