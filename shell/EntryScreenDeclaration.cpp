#include "shell/EntryScreenDeclaration.h"

namespace tv {

QVector<EntryKeyColumn> EntryScreenDeclaration::leaRecordKey()
{
    return {
        {QStringLiteral("COUNTY_ID"), [](const clsGlobalParam& c) { return QVariant(c.CountyID); }},
        {QStringLiteral("SCHOOL_DISTRICT_ID"), [](const clsGlobalParam& c) { return QVariant(c.DistrictID); }},
        {QStringLiteral("FISCAL_YEAR"), [](const clsGlobalParam& c) { return QVariant(c.ReportYear); }},
        {QStringLiteral("PERIOD_ID"), [](const clsGlobalParam& c) { return QVariant(c.ReportPeriod); }},
        {QStringLiteral("SCHOOL_ID"), [](const clsGlobalParam& c) { return QVariant(c.SchoolId); }},
    };
}

QVector<EntryButton> EntryScreenDeclaration::standardButtons()
{
    return {
        {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {2460, 60, 1152, 312}, {}},
        {QStringLiteral("cmdEditCheck"), QStringLiteral("Chec&k/Save"), {3720, 60, 1152, 312}, {}},
        {QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {4920, 60, 1152, 312}, {}},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6120, 60, 1152, 312}, {}},
        {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7380, 60, 1152, 312}, {}},
    };
}

QVector<EntryMenu> EntryScreenDeclaration::standardMenus(bool asciiShown)
{
    return {
        {QStringLiteral("mnuFile"),
         QStringLiteral("&File"),
         {
             {QStringLiteral("mnuFile_Save"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
             {QStringLiteral("mnuFile_SaveAndCheck"), QStringLiteral("Chec&k/Save"),
              QKeySequence(Qt::CTRL | Qt::Key_K)},
             {QStringLiteral("mnuSep0"), QStringLiteral("-"), {}, asciiShown},
             {QStringLiteral("mnuFile_ImportAscii"), QStringLiteral("&Import ASCII"),
              QKeySequence(Qt::CTRL | Qt::Key_I), asciiShown},
             {QStringLiteral("mnuFile_ExportAscii"), QStringLiteral("Expor&t ASCII"),
              QKeySequence(Qt::CTRL | Qt::Key_T), asciiShown},
             {QStringLiteral("mnuSep1"), QStringLiteral("-"), {}},
             {QStringLiteral("mnuFile_Print"), QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
             {QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer Set&up"), QKeySequence(Qt::CTRL | Qt::Key_U)},
             {QStringLiteral("mnuSep2"), QStringLiteral("-"), {}},
             {QStringLiteral("mnuFile_Close"), QStringLiteral("Clos&e"), QKeySequence(Qt::CTRL | Qt::Key_E)},
         }},
        {QStringLiteral("mnuNote"),
         QStringLiteral("&Note"),
         {{QStringLiteral("mnuNote_Add"), QStringLiteral("Add &Note"), QKeySequence(Qt::CTRL | Qt::Key_N)}}},
        {QStringLiteral("mnuHelp"),
         QStringLiteral("&Help"),
         {{QStringLiteral("mnuHelp_Help"), QStringLiteral("&Help"), QKeySequence(Qt::Key_F1)}}},
    };
}

QVector<EntryMenu> EntryScreenDeclaration::saveCloseMenus()
{
    return {
        {QStringLiteral("mnuFile"),
         QStringLiteral("&File"),
         {
             {QStringLiteral("mnuFile_Save"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
             {QStringLiteral("mnuSep1"), QStringLiteral("-"), {}},
             {QStringLiteral("mnuFile_Close"), QStringLiteral("Clos&e"), QKeySequence(Qt::CTRL | Qt::Key_E)},
         }},
        {QStringLiteral("mnuHelp"),
         QStringLiteral("&Help"),
         {{QStringLiteral("mnuHelp_Help"), QStringLiteral("&Help"), QKeySequence(Qt::Key_F1)}}},
    };
}

} // namespace tv
