#pragma once

#include <QDateTime>
#include <QString>

namespace tv {
// The zero date (midnight of 30 December 1899) that stands for a missing date.
QDateTime zeroDate();
bool isZeroDate(const QDateTime& value);
} // namespace tv

// The program's global context: logon, current LEA and form, year and period, form status,
// modes and derived paths. A plain value class; screens keep their own copy (CopyTo).
// The one global instance is owned here: core, exchange and certification reach it only
// through clsGlobalParam::global(), and take a context as a parameter where they can.
class clsGlobalParam {
public:
    clsGlobalParam();

    // The program's one global context.
    static clsGlobalParam& global();

    // logon and current LEA, in declaration order
    int logonUserid = 0;
    int UserGroup = 0;
    int LogonUserGroup = 0;
    QString Username;
    QString CountyName;
    QString UserCountyName;
    QString DistrictName;
    QString DistrictType;
    QString ResDistrictType;
    QString formname;
    QString FormDisplayName;
    QString FormGroupName;
    int ReportYear = 2003;
    int ReportPeriod = 0;
    QString PeriodText;
    int CountyID = 0;
    int DistrictID = 0;
    QString FiscalYearText;
    int LogonCountyID = 0;
    int LogonDistrictID = 0;
    QString LogonCountyName;
    QString LogonDistrictName;
    QString LogonSchoolName;
    int SchoolId = 0;
    int RescountyId = 0;
    QString ResCountyName;
    int ReschdistId = 0;
    QString ResDistName;
    QString UserDistrictName;
    int FormNo = 0;
    qint16 NumRecord = 0;
    qint16 NumError = 0;
    qint16 NumWarning = 0;
    QDateTime EditCheckDate;
    QDateTime LastModifiedDate;
    qint32 CertKey = 0;
    QString UserPhone;
    QString UserFax;
    QString UserEMail;
    QString FormTitle;
    QString FormDisplayTitle;
    int LocCountyID = 0;
    int EditCounty = 0;
    int EditDistrict = 0;
    int EditSchool = 0;
    QString EditSchoolName;
    QString EditDistrictName;
    QString SchoolName;
    QString EditContact;
    qint16 GradeEditLow = 0;
    qint16 GradeEditHigh = 0;
    QString BasePath;
    qint16 SplRLAdj = 0;
    bool SmallDistrict = false;
    QDateTime LastExportDate;
    QDateTime LastImportDate;
    QString PyReasonCode;
    QString PyCorrectionNote;
    QString PyFormsCorrected;
    bool AllCharterDistrict = false;
    int RocpId = 0;
    int RocpType = 0;
    bool SmallRocp = false;
    bool AttSdBlockRocp = false;
    bool AttCoeBlockRocp = false;
    int CSPSequence = 0;
    QString AURegion;
    bool ReconciliationMode = false;
    bool ForecastingMode = false;
    bool bSelpaAu = false;
    bool bDifferentSelpaLocation = false;
    int AuCountyId = 0;
    QString AuName;
    int lnglogonCounty = 0;
    int lnglogonDistrict = 0;
    int lnglogonSchool = 0;

    // Copies every field except CertKey, bSelpaAu, bDifferentSelpaLocation and AuCountyId,
    // which keep the target's own values.
    void CopyTo(clsGlobalParam& target) const;

    // The database file in use: the reconciliation file in reconciliation mode, else RegMDBFile.
    QString MDBFile() const;
    // The file that setting "Database", or <program folder>/Data/REZARA.db when it is missing,
    // leads to (tv::resolvedDatabaseFile): every operation on the working database uses this name.
    // Resolved once for the run: once the shared connection holds its working database, that
    // file, whatever the setting or a link there leads to since (a change takes effect at the next
    // start).
    QString RegMDBFile() const;
    // The name RegMDBFile was reached by: the setting's place as written (a link left a link), as
    // it was when the working database was first held.
    QString RegMDBName() const;
    // The setting's place for the program in `programFolder`, as written (a link left a link).
    static QString regularDatabaseIn(const QString& programFolder);
    QString ReconMDBFile() const;  // <BasePath>/Data/REZARA_Recon.db
    QString ExportPath() const;    // <BasePath>/Export/ with the trailing separator
};

// The global context's storage; the shell and the screens still name it directly.
extern clsGlobalParam gGlobalParam;
