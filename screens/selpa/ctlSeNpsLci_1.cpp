/*
 * Builds the placements page and keeps its provider and institution texts. layout() declares the
 * controls by name, the base class receives that layout, and the constructor then finds the labels
 * again under the same names, so a renamed label must be changed in both places. The provider type
 * is not held by the page: SetLEAType and SetCaptions both read NpsNpaType, which is declared
 * outside the class and has to be set before either is called.
 */
#include "screens/selpa/ctlSeNpsLci_1.h"

#include "screens/selpa/frmNewRecNpsNpaLci.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

// Two sections: the part before the semicolon is for positive figures, the part after it puts
// negative ones in parentheses, so -1234.5 reads (1,234.50).
const QString kAmount = QStringLiteral("#,##0.00; (#,##0.00)");

// A caption at the left of a row, its tool tip the designed caption and a colon.
PageField caption(const char* name, const QString& text, int top)
{
    return PageField::label(QLatin1String(name), text, {180, top, 0, 195}).tip(text + QLatin1Char(':'));
}

// A value line in the box right of the row codes: bold, on an opaque background.
PageField line(const char* name, int top, int height, const QString& tip)
{
    // The text starts empty because the screen writes it later; only the tool tip is fixed here.
    return PageField::heading(QLatin1String(name), QString(), {5160, top, 5295, height}).tip(tip + QLatin1Char(':'));
}

} // namespace

PageLayout ctlSeNpsLci_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlSeNpsLci_1");
    l.canvas = QSize(10680, 5400);
    l.rule = tv::LeaRule::None;
    // captions and tops run in parallel: index n holds the caption and the top of line A-(n+1). A
    // row added or moved must change both, and the loops' limit of 12.
    const QStringList captions = {QStringLiteral("NPS/NPA Name"),  QStringLiteral("NPS/NPA Certification Code"),
                                  QStringLiteral("LCI Name"),      QStringLiteral("LCI Address"),
                                  QStringLiteral("LCI City"),      QStringLiteral("LCI State"),
                                  QStringLiteral("LCI Zip Code"),  QStringLiteral("LCI State License Number"),
                                  QStringLiteral("ADA"),           QStringLiteral("Tuition Costs"),
                                  QStringLiteral("Pupil Count"),   QStringLiteral("Related Costs")};
    const int tops[] = {170, 720, 1080, 1680, 2040, 2400, 2760, 3120, 3480, 3900, 4275, 4695};
    l.fields = {
        caption("lblName", captions.at(0), tops[0]),
        caption("lblCode", captions.at(1), tops[1]),
    };
    // These ten captions share one name because nothing looks them up. The first two were given
    // names of their own so that SetCaptions can reword them.
    for (int row = 2; row < 12; ++row)
        l.fields.append(caption("lblFields", captions.at(row), tops[row]));
    for (int row = 0; row < 12; ++row) {
        // Codes A-10 to A-12 have two digits and get 420 instead of 300, starting further left.
        // Row 8 gives A-9 at 4455, row 9 gives A-10 at 4395.
        const bool wide = row >= 9;
        const int left = wide ? 4395 : (row == 2 ? 4440 : 4455);
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1"), QStringLiteral("A-%1").arg(row + 1),
                                              {left, row == 0 ? 165 : tops[row], wide ? 420 : 300, 195}));
    }
    // The dollar signs stand on the rows of the two cost figures: 3900 is tops[9], tuition costs,
    // and 4695 is tops[11], related costs.
    l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1"), QStringLiteral("$"), {4845, 3900, 240, 180}));
    l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1"), QStringLiteral("$"), {4845, 4695, 240, 180}));
    // Each name here must match the one the constructor asks for. The captions serve again as tool
    // tips, so the provider's name and code lines keep the neutral NPS/NPA wording for either
    // type.
    l.fields.append(line("lblNPSName", 120, 495, captions.at(0)));
    l.fields.append(line("lblNPSCode", 720, 255, captions.at(1)));
    l.fields.append(line("lblLCIName", 1080, 615, captions.at(2)));
    l.fields.append(line("lblLCIAddress", 1680, 255, captions.at(3)));
    l.fields.append(line("lblLCICity", 2040, 255, captions.at(4)));
    l.fields.append(line("lblLCIState", 2400, 255, captions.at(5)));
    l.fields.append(line("lblLCIZipCode", 2775, 255, captions.at(6)));
    l.fields.append(line("lblLCILicense", 3105, 375, captions.at(7)));
    // The figures are bound by these names, so they must stay equal to the table's columns. ADA
    // and TuitionCosts carry the tag "C" that SetLEAType looks for; PupilCount and RelatedCosts
    // have an empty tag and stay out of its reach.
    l.fields.append(PageField::number(QStringLiteral("ADA"), {5145, 3480, 1500, 300}, QStringLiteral("C"), kAmount));
    l.fields.append(
        PageField::number(QStringLiteral("TuitionCosts"), {5145, 3900, 1500, 300}, QStringLiteral("C"), kAmount));
    l.fields.append(PageField::number(QStringLiteral("PupilCount"), {5145, 4275, 1500, 300}, QString(),
                                      QStringLiteral("#,##0"), 0));
    l.fields.append(PageField::number(QStringLiteral("RelatedCosts"), {5145, 4680, 1500, 300}, QString(), kAmount));
    return l;
}

ctlSeNpsLci_1::ctlSeNpsLci_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // Gives null when no control has the name or it is not a QLabel. The pointers are used without
    // a test from here on, so every name asked for must be declared in layout().
    const auto label = [this](const char* name) { return qobject_cast<QLabel*>(control(QLatin1String(name))); };
    lblName = label("lblName");
    lblCode = label("lblCode");
    lblNPSName = label("lblNPSName");
    lblNPSCode = label("lblNPSCode");
    lblLCIName = label("lblLCIName");
    lblLCIAddress = label("lblLCIAddress");
    lblLCICity = label("lblLCICity");
    lblLCIState = label("lblLCIState");
    lblLCIZipCode = label("lblLCIZipCode");
    lblLCILicense = label("lblLCILicense");
    // Must follow the lookups above, since lines() returns the members as they are now. Wrapping
    // from the top lets a long name use the taller boxes.
    for (QLabel* value : lines()) {
        value->setWordWrap(true);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setAutoFillBackground(true);
    }
}

// The value labels only. lblName and lblCode are captions and are left out, otherwise
// ClearProviderFields would wipe their wording.
QList<QLabel*> ctlSeNpsLci_1::lines() const
{
    return {lblNPSName, lblNPSCode, lblLCIName, lblLCIAddress, lblLCICity, lblLCIState, lblLCIZipCode, lblLCILicense};
}

// The context is not used; the choice rests on NpsNpaType alone.
void ctlSeNpsLci_1::SetLEAType(const clsGlobalParam&)
{
    // With any other type the boxes stay as they were, open or closed.
    if (NpsNpaType != 0 && NpsNpaType != 1)
        return;
    // No value means the rule has no say and the control is left alone. With type 1, ADA (tag "C")
    // gets false and closes, while PupilCount (no tag) gets no value and stays open.
    applyTagRule([](const QStringList& elements, QWidget*) -> std::optional<bool> {
        if (!elements.join(QLatin1Char(';')).contains(QLatin1Char('C')))
            return std::nullopt;
        return NpsNpaType == 0;
    });
}

void ctlSeNpsLci_1::SetCaptions()
{
    // Anything but 0 counts as an agency here, whereas SetLEAType acts on 0 and 1 only.
    const bool school = NpsNpaType == 0;
    lblName->setText(school ? QStringLiteral("NPS Name") : QStringLiteral("NPA Name"));
    lblCode->setText(school ? QStringLiteral("NPS Certification Code") : QStringLiteral("NPA Certification Code"));
    // The new wording differs in length from the designed caption, and a label does not resize
    // itself when its text is set. The tool tips are not touched.
    lblName->adjustSize();
    lblCode->adjustSize();
}

// Empties the texts only; the captions and the four figures keep their contents.
void ctlSeNpsLci_1::ClearProviderFields()
{
    for (QLabel* value : lines())
        value->clear();
}

// The labels themselves are the storage for these properties: a getter returns what was last
// written, or an empty text after ClearProviderFields.
QString ctlSeNpsLci_1::NpsName() const { return lblNPSName->text(); }
void ctlSeNpsLci_1::setNpsName(const QString& text) { lblNPSName->setText(text); }
QString ctlSeNpsLci_1::NpsCode() const { return lblNPSCode->text(); }
void ctlSeNpsLci_1::setNpsCode(const QString& text) { lblNPSCode->setText(text); }
QString ctlSeNpsLci_1::LCIName() const { return lblLCIName->text(); }
void ctlSeNpsLci_1::setLCIName(const QString& text) { lblLCIName->setText(text); }
QString ctlSeNpsLci_1::LCIAddress() const { return lblLCIAddress->text(); }
void ctlSeNpsLci_1::setLCIAddress(const QString& text) { lblLCIAddress->setText(text); }
QString ctlSeNpsLci_1::LCICity() const { return lblLCICity->text(); }
void ctlSeNpsLci_1::setLCICity(const QString& text) { lblLCICity->setText(text); }
QString ctlSeNpsLci_1::LCIState() const { return lblLCIState->text(); }
void ctlSeNpsLci_1::setLCIState(const QString& text) { lblLCIState->setText(text); }
QString ctlSeNpsLci_1::LCIZipCode() const { return lblLCIZipCode->text(); }
void ctlSeNpsLci_1::setLCIZipCode(const QString& text) { lblLCIZipCode->setText(text); }
QString ctlSeNpsLci_1::LCILicense() const { return lblLCILicense->text(); }
void ctlSeNpsLci_1::setLCILicense(const QString& text) { lblLCILicense->setText(text); }
