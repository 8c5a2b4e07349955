/*
 * Lays out one claim page of eleven captioned lines, the first six showing a school as read-only
 * text and the last five taking input. layout() builds the captions from a table and places the
 * labels and boxes beside them, and the constructor then resolves the controls by name. The
 * accessors pass straight through to those controls, so the page holds no second copy of a value.
 * The two amounts are reached by column name instead of through a pointer.
 */
#include "screens/selpa/ctlSeCostPool_1.h"

#include "platform/MaskDateBox.h"
#include "platform/MaskTextBox.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

// The box is created, read, written and enabled under this one name, so the four uses cannot drift
// apart.
const QString kThreshold = QStringLiteral("ThreSmallSELPA");

// One line of the page: its caption (tool tip: the caption and ":"), line name and caption top.
struct Line {
    const char* number;
    const char* caption;
    int top;
    QSize captionSize;  // empty: the caption's own size
};

// The order matters twice: layout() numbers the captions by position and takes tips by index,
// where kLines[3] is A-4 and kLines[10] is A-11. A line inserted in the middle shifts both.
const Line kLines[] = {
    {"A-1", "NPS Name", 240, {}},
    {"A-2", "NPS Address", 855, {}},
    {"A-3", "NPS City", 1200, {}},
    {"A-4", "NPS State", 1650, {}},
    {"A-5", "NPS Zip Code", 2040, {}},
    {"A-6", "NPS Certification Code", 2460, {}},
    {"A-7", "Student Birth Date", 2850, {}},
    {"A-8", "Student Placement Date", 3240, {}},
    {"A-9", "TOLMERA Student ID", 3630, {}},
    {"A-10", "Total Nonpublic School Costs for this Student", 4020, {}},
    {"A-11", "Threshold for Necessary Small SELPAs [E.C.56836.21 (b)(1)]", 4440, {3570, 435}},
};

// Adds the colon in one place, so a box that uses it has the same tip as its caption.
QString tipOf(const Line& line)
{
    return QLatin1String(line.caption) + QLatin1Char(':');
}

} // namespace

PageLayout ctlSeCostPool_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlSeCostPool_1");
    l.canvas = QSize(10680, 5220);
    l.rule = tv::LeaRule::None;
    // Counts from 1 in step with the line names, so A-1 becomes lblFields(1) and A-11 becomes
    // lblFields(11).
    int index = 1;
    for (const Line& line : kLines) {
        const QString n = QString::number(index++);
        l.fields << PageField::label(QStringLiteral("lblFields(%1)").arg(n), QLatin1String(line.caption),
                                     {180, line.top, line.captionSize.width(), line.captionSize.height()})
                        .tip(tipOf(line));
        l.fields << PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(n), QLatin1String(line.number),
                                          {4260, line.top, 450, 195});
    }
    // The school: bold read-only lines the host writes; they never take the focus.
    const auto school = [](const char* name, const QRect& twips, const QString& tip = {}) {
        // The text starts empty because the host supplies it later through the setters; a line
        // given no tip gets an empty one.
        return PageField::heading(QLatin1String(name), QString(), twips).tip(tip);
    };
    l.fields << school("lblNPSName", {5280, 240, 5055, 495}) << school("lblNPSAddress", {5280, 840, 5055, 285})
             << school("lblNPSCity", {5280, 1200, 5055, 375})
             << school("lblNPSState", {5280, 1650, 900, 195}, tipOf(kLines[3]))
             << school("lblNPSZipCode", {5280, 2040, 1215, 195}, tipOf(kLines[4]))
             // Wider than designed, so that a nine-character code shows whole in any font.
             << school("lblNPSCode", {5280, 2460, 2400, 195}, tipOf(kLines[5]));
    // These carry on the lblFields1 numbering after the eleven table lines, so a twelfth table
    // line would clash with the name lblFields1(12). They stand at 4860 to 5160, between the line
    // numbers, which end at 4710, and the boxes at 5280.
    l.fields << PageField::lineNumber(QStringLiteral("lblFields1(12)"), QStringLiteral("$"), {4860, 4020, 300, 195})
             << PageField::lineNumber(QStringLiteral("lblFields1(13)"), QStringLiteral("$"), {4860, 4440, 300, 195});
    // The five boxes take tab places 1 to 5 from top to bottom. Their names are the keys that the
    // constructor and the accessors use, so a rename has to be made there too.
    l.fields << PageField::date(QStringLiteral("StudentBirthDate"), {5280, 2760, 1500, 300}).tip(tipOf(kLines[6])).tabAt(1)
             << PageField::date(QStringLiteral("StudentPlacementDate"), {5280, 3180, 1500, 300})
                    .tip(tipOf(kLines[7]))
                    .tabAt(2)
             << PageField::text(QStringLiteral("TOLMERAStudentID"), {5280, 3600, 1500, 300}).maxChars(12).tabAt(3)
             << PageField::number(QStringLiteral("TotalNonPubSinglePlace"), {5280, 4020, 1500, 300}, QStringLiteral("K"))
                    .tip(tipOf(kLines[9]))
                    .tabAt(4)
             << PageField::number(kThreshold, {5280, 4440, 1500, 300}, QStringLiteral("K")).tip(tipOf(kLines[10])).tabAt(5);
    return l;
}

ctlSeCostPool_1::ctlSeCostPool_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // Each cast has to match the kind of field made in layout(): a name or type that does not fit
    // gives a null pointer, which the accessors use without a test.
    txtStudentBirthDate = qobject_cast<tv::MaskDateBox*>(field(QStringLiteral("StudentBirthDate")));
    txtStudentPlacementDate = qobject_cast<tv::MaskDateBox*>(field(QStringLiteral("StudentPlacementDate")));
    txtTOLMERAStudentID = qobject_cast<tv::MaskTextBox*>(field(QStringLiteral("TOLMERAStudentID")));
    const auto label = [this](const char* name) { return qobject_cast<QLabel*>(control(QLatin1String(name))); };
    lblNPSName = label("lblNPSName");
    lblNPSAddress = label("lblNPSAddress");
    lblNPSCity = label("lblNPSCity");
    lblNPSState = label("lblNPSState");
    lblNPSZipCode = label("lblNPSZipCode");
    lblNPSCode = label("lblNPSCode");
    // A long school name takes its second line.
    lblNPSName->setWordWrap(true);
    // A QLabel otherwise guesses the format from the text, and a school name or address that looks
    // like markup would be rendered instead of shown as written.
    for (QLabel* line : {lblNPSName, lblNPSAddress, lblNPSCity, lblNPSState, lblNPSZipCode, lblNPSCode})
        line->setTextFormat(Qt::PlainText);
}

// The labels are the store for the school lines, so each getter returns the text last written to
// its label.
QString ctlSeCostPool_1::NpsName() const { return lblNPSName->text(); }
void ctlSeCostPool_1::setNpsName(const QString& text) { lblNPSName->setText(text); }
QString ctlSeCostPool_1::NPSAddress() const { return lblNPSAddress->text(); }
void ctlSeCostPool_1::setNPSAddress(const QString& text) { lblNPSAddress->setText(text); }
QString ctlSeCostPool_1::NPSCity() const { return lblNPSCity->text(); }
void ctlSeCostPool_1::setNPSCity(const QString& text) { lblNPSCity->setText(text); }
QString ctlSeCostPool_1::NPSState() const { return lblNPSState->text(); }
void ctlSeCostPool_1::setNPSState(const QString& text) { lblNPSState->setText(text); }
QString ctlSeCostPool_1::NPSZipCode() const { return lblNPSZipCode->text(); }
void ctlSeCostPool_1::setNPSZipCode(const QString& text) { lblNPSZipCode->setText(text); }
QString ctlSeCostPool_1::NpsCode() const { return lblNPSCode->text(); }
void ctlSeCostPool_1::setNpsCode(const QString& text) { lblNPSCode->setText(text); }

// Read through dateText() but written through setText(), so what comes back is the box's own form
// of the date, blank mask included, and not necessarily the string passed in.
QString ctlSeCostPool_1::StudentBirthDate() const { return txtStudentBirthDate->dateText(); }
void ctlSeCostPool_1::setStudentBirthDate(const QString& text) { txtStudentBirthDate->setText(text); }
QString ctlSeCostPool_1::StudentPlacementDate() const { return txtStudentPlacementDate->dateText(); }
void ctlSeCostPool_1::setStudentPlacementDate(const QString& text) { txtStudentPlacementDate->setText(text); }
QString ctlSeCostPool_1::TOLMERAStudentID() const { return txtTOLMERAStudentID->text(); }
void ctlSeCostPool_1::setTOLMERAStudentID(const QString& text) { txtTOLMERAStudentID->setText(text); }
// The two amounts go through the page's value() and setValue() by column name, as numbers and not
// as the formatted text of the box.
double ctlSeCostPool_1::TotalNonPubSinglePlace() const { return value(QStringLiteral("TotalNonPubSinglePlace")); }
void ctlSeCostPool_1::setTotalNonPubSinglePlace(double v) { setValue(QStringLiteral("TotalNonPubSinglePlace"), v); }
double ctlSeCostPool_1::ThreSmallSELPA() const { return value(kThreshold); }
void ctlSeCostPool_1::setThreSmallSELPA(double v) { setValue(kThreshold, v); }

void ctlSeCostPool_1::txtThreSmallSELPA_Enable(bool enable)
{
    // Switches only whether the box takes input; no amount is written here, so a caller that wants
    // another value has to set it as well.
    setFieldEnabled(kThreshold, enable);
}
