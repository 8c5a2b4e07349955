#pragma once

#include <QDateTime>
#include <QString>

// The name of an exchange file and the contact texts it carries. Month names are the invariant
// English ones, so two installations name files alike whatever their language.
namespace ExportFileName {

struct Inputs {
    int major = 3, minor = 1, revision = 8;
    bool selpaExport = false;
    int reportPeriod = 0;
    bool corrections = false;  // a corrections export with a corrected LEA
    qint64 countyId = 0;
    int logonUserGroup = 0;
    qint64 districtId = 0;
    qint64 schoolId = 0;  // the global context's school (charter school names)
    QDateTime start;
};

QString build(const Inputs& in);
// "Dec_16_2026_17_08_25"
QString stamp(const QDateTime& start);
// "Dec-16-2026  17:08:25" as the log's first line shows it (without "Export Date & Time: ")
QString logStamp(const QDateTime& start);
// "(aaa)bbb-cccc * dddd"; a blank phone still gives "()- * ".
QString phone(const QString& raw);
// "(aaa)bbb-cccc"; blank gives an empty text.
QString fax(const QString& raw);

}  // namespace ExportFileName
