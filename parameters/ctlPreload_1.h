#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the preload screen: rows, each preloaded value of an LEA beside
// its frozen original, under the LEA header. The Tag of a New Value box names the LEA kinds
// that may edit it: "2" county office, "3" school district, "23" either, "4C" charter school,
// "4R" regular school, "6" ROC/P.
class ctlPreload_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlPreload_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // Enables the New Value boxes whose Tag holds the LEA type (for a school only "4C" or "4R",
    // as it is a charter or a regular school) and disables every other box, the Original Value
    // boxes always; with disableAll every box.
    using tv::EntryPage::SetLEAType;
    void SetLEAType(const clsGlobalParam& context, int leaType, bool disableAll, bool isRegularSchool = false);

    // The page as a whole; each box keeps the state SetLEAType gave it.
    void ctlPreload_1_Enable();
    void ctlPreload_1_Disable();

    // LEA header: the codes and the county name as the host sets them.
    void setCtyId(int id);     // "05"
    void setDistid(int id);
    void setSchoolId(int id);  // "0001234"
    void setRocppId(int id);
    void setCtyName(const QString& name);
    // Looks the names up in the LEA table for the report year by the codes set, and shows the
    // header rows of the LEA type (0: none). A name not found is shown empty.
    void ControlHeader(int leaType, int reportYear);

    QLabel* headerLabel(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCaption(const QString& label, const QString& text);
    void fitCaptions();

    int m_ctyId = 0;
    int m_distId = 0;
    int m_schoolId = 0;
    int m_rocpId = 0;
};
