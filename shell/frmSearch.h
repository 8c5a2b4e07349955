#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Find": collects the code (and, for licensed children's institutions, the name) of the thing
// the opener looks up. It queries nothing itself; the opener binds what it returns as a
// parameter of its look-up.
class frmSearch : public QDialog {
    Q_OBJECT

public:
    // The kinds of code: 0 NPS and 1 NPA certification code, 2 LCI licence number (and name);
    // 10 plus an LEA type (12 county, 13 district, 14 charter school, 16 ROC/P) for LEA codes.
    explicit frmSearch(int searchType, QWidget* parent = nullptr);

    struct Result {
        QString code;     // exactly as typed, blanks kept
        QString lciName;  // exactly as typed
    };
    // Shows the dialog modally; what was typed at "&Ok", or nothing after "&Cancel".
    static std::optional<Result> find(int searchType, QWidget* parent = nullptr);

    int SearchType() const { return m_searchType; }
    QString SearchCode() const { return m_searchCode; }
    bool ExitMode() const { return m_exitMode; }
    QString LCIName() const { return m_lciName; }
    bool digitsOnly() const { return m_digitsOnly; }

    QGroupBox* Frame1 = nullptr;
    QLabel* lblFind = nullptr;
    QLineEdit* txtcode = nullptr;
    QLabel* lblLciName = nullptr;
    QLineEdit* txtLciName = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    // Esc is "&Cancel".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window asks for no close box; where a window manager draws one anyway, or closes the
    // window itself, that close is "&Cancel".
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The boxes move right as far as the longer caption needs, the window widening with them.
    void fitCaptions();
    void cmdOk_Click();
    void cmdCancel_Click();

    int m_searchType = 0;
    bool m_digitsOnly = false;
    QString m_searchCode;
    QString m_lciName;
    bool m_exitMode = false;
    bool m_closing = false;
};
