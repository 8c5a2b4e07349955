#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the placements screen (table SeNpsLci): the provider and the institution of
// the placement shown, as texts the screen writes, and its four figures bound by name. ADA and
// tuition costs (Tag "C") are open for nonpublic schools only.
class ctlSeNpsLci_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSeNpsLci_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // Opens the boxes tagged "C" for a school (NpsNpaType 0), closes them for an agency (1);
    // a closed box keeps its value.
    void SetLEAType(const clsGlobalParam& context) override;
    // The wording of the provider's name and code lines for the provider type.
    void SetCaptions();

    // The provider and institution lines.
    QString NpsName() const;
    void setNpsName(const QString& text);
    QString NpsCode() const;
    void setNpsCode(const QString& text);
    QString LCIName() const;
    void setLCIName(const QString& text);
    QString LCIAddress() const;
    void setLCIAddress(const QString& text);
    QString LCICity() const;
    void setLCICity(const QString& text);
    QString LCIState() const;
    void setLCIState(const QString& text);
    QString LCIZipCode() const;
    void setLCIZipCode(const QString& text);
    QString LCILicense() const;
    void setLCILicense(const QString& text);
    // Empties the eight lines.
    void ClearProviderFields();

    QLabel* lblName = nullptr;
    QLabel* lblCode = nullptr;
    QLabel* lblNPSName = nullptr;
    QLabel* lblNPSCode = nullptr;
    QLabel* lblLCIName = nullptr;
    QLabel* lblLCIAddress = nullptr;
    QLabel* lblLCICity = nullptr;
    QLabel* lblLCIState = nullptr;
    QLabel* lblLCIZipCode = nullptr;
    QLabel* lblLCILicense = nullptr;

private:
    QList<QLabel*> lines() const;
};
