/*
 * Shows the placement the user has moved to and gathers the values of a new one. rowShown writes
 * the provider and institution to the page, or clears them when there is no row. chooseNewRow
 * first settles the SELPA county, then asks the add dialog, and returns the column values together
 * with the columns that identify a duplicate.
 */
#include "screens/selpa/frmSeNpsLci.h"

#include "core/PromptService.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"

namespace {

// Yes is stored as -1, not 1, so a query on these flags has to compare with -1 or with 0.
QVariant yesNo(bool value)
{
    return value ? -1 : 0;
}

} // namespace

void frmSeNpsLci::typeChosen()
{
    ctlSeNpsLci_11->SetCaptions();
}

void frmSeNpsLci::rowShown()
{
    // The provider and institution of the placement shown, or of the one being added.
    ctlSeNpsLci_1* page = ctlSeNpsLci_11;
    if (hasRow()) {
        // A null column turns into an empty string here, so no separate null test is needed.
        const auto text = [this](const char* column) { return rows().value(QLatin1String(column)).toString(); };
        page->setNpsName(text("Name"));
        page->setNpsCode(text("Code"));
        page->setLCIName(text("LCIName"));
        page->setLCIAddress(text("LCIAddress"));
        page->setLCICity(text("LCICity"));
        page->setLCIState(text("LCIState"));
        page->setLCIZipCode(text("LCIZip"));
        page->setLCILicense(text("LCILicenseNumber"));
        page->SetLEAType(GParam);
    } else {
        page->ClearProviderFields();
    }
    // Runs for both branches, after the provider fields are filled or cleared.
    PlacementTypeScreen::rowShown();
}

std::optional<tv::EntryScreen::NewRowChoice> frmSeNpsLci::chooseNewRow()
{
    // A placement is kept under the county of the LEA's SELPA unit; an LEA without one has none.
    const std::optional<int> selpaLocation = selpaLocationOf(GParam);
    // Tested before the dialog opens, so the user does not pick a provider that could not be
    // added. It also makes the later uses of *selpaLocation valid.
    if (!selpaLocation) {
        tv::showMessage(QStringLiteral("%1 belongs to no SELPA administrative unit in %2: no placement can be added.")
                            .arg(GParam.DistrictName.isEmpty() ? QStringLiteral("This LEA") : GParam.DistrictName)
                            .arg(GParam.ReportYear));
        return std::nullopt;
    }
    frmNewRecNpsNpaLci::Request request;
    request.formNo = 101;
    request.providerType = NpsNpaType;
    request.context = GParam;
    request.selpaLocation = *selpaLocation;
    const std::optional<NpsLciChoice> choice = frmNewRecNpsNpaLci::choose(request, this);
    // Both the provider and the institution need a name that is more than blanks. A missing code
    // or licence number does not stop the addition.
    if (!choice || choice->NpsNpaName.trimmed().isEmpty() || choice->LciName.trimmed().isEmpty())
        return std::nullopt;
    NewRowChoice row;
    row.values = {
        {QStringLiteral("Name"), choice->NpsNpaName},
        {QStringLiteral("Code"), choice->NpsNpaCode},
        {QStringLiteral("UserAddedNpsNpa"), yesNo(choice->UserAddedNpsNpa)},
        {QStringLiteral("LCIName"), choice->LciName},
        {QStringLiteral("LCIAddress"), choice->LciAddress},
        {QStringLiteral("LCICity"), choice->LciCity},
        {QStringLiteral("LCIState"), choice->LciState},
        {QStringLiteral("LCIZip"), choice->LciZip},
        {QStringLiteral("LCILicenseNumber"), choice->LciLicenseNumber},
        {QStringLiteral("UserAddedLci"), yesNo(choice->UserAddedLci)},
        {QStringLiteral("SelpaLocation"), *selpaLocation},
    };
    // A placement the type's list already holds is passed over without a word.
    row.sameColumns = {QStringLiteral("SelpaLocation"), QStringLiteral("Code"), QStringLiteral("LCIName"),
                       QStringLiteral("LCILicenseNumber"), QStringLiteral("LCIAddress")};
    return row;
}
