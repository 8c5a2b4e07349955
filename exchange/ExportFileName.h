#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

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

// The version a file's name says made it, as build names it ("TallyvaneV3_17_…" was made by
// 3.1.7); nothing when the name says none.
struct Version {
    int major = 0, minor = 0, revision = 0;
    QString text() const;  // "3.1.7"
    bool operator<(const Version& other) const;
};
std::optional<Version> versionOf(const QString& fileName);
// This program's version.
Version thisVersion();
// "Dec_16_2026_17_08_25"
QString stamp(const QDateTime& start);
// "Dec-16-2026  17:08:25" as the log's first line shows it (without "Export Date & Time: ")
QString logStamp(const QDateTime& start);
// "(aaa)bbb-cccc * dddd"; a blank phone still gives "()- * ".
QString phone(const QString& raw);
// "(aaa)bbb-cccc"; blank gives an empty text.
QString fax(const QString& raw);

}  // namespace ExportFileName
