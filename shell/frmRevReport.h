#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class clsGlobalParam;

// The report dialog of the nine report commands: the LEAs and the reports of one family
// (county, district, charter and ROC/P revenue limits, the SELPA estimates), printed or
// previewed. Each list item carries its keys as item data: an LEA its id, name and school id,
// a report its key and heading.
class frmRevReport : public QDialog {
    Q_OBJECT

public:
    // Item data roles.
    enum Role { IdRole = Qt::UserRole, NameRole, SchoolRole, KeyRole, HeadingRole };

    // `reportItem` is the menu item that opened the dialog ("mnu_DstLimits", ...).
    frmRevReport(const clsGlobalParam& context, const QString& reportItem, QWidget* parent = nullptr);

    // The report kind of a menu item: 1, 2, 21, 22, 3, 4, 41, 5; 0 for none.
    static int kindOf(const QString& reportItem);

    int ReportKind = 0;
    bool bPreview = false;

    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdClose_Click();
    // The message shown when the LEA list is empty, for the dialog's menu item; empty when none.
    QString emptyListMessage() const;

    QLabel* lblLea = nullptr;
    QListWidget* lstleas = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lstPrograms = nullptr;
    QLabel* lblStatus1 = nullptr;
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void fillLeas();
    void fillPrograms();

    const clsGlobalParam& m_context;
    QString m_item;
};
