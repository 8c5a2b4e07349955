/*
 * Builds the context an entry screen opens with, on top of sampleDistrictContext, and records the
 * help addresses the program asks for. HelpCapture points the program at a temporary folder and
 * installs an opener that lists each address instead of showing it.
 */
#include "support/ScreenFixture.h"

#include <QDir>
#include <QFile>

namespace tvtest {

clsGlobalParam sampleFormContext(const FormContext& form)
{
    clsGlobalParam c = sampleDistrictContext();
    c.DistrictID = form.district;
    c.DistrictName = form.districtName;
    c.ReportYear = 2003;
    c.ReportPeriod = form.period;
    // Period 3 reads "Annual"; another number is put after "P-", so 1 gives "P-1".
    c.PeriodText = form.period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(form.period);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = form.formNo;
    c.formname = form.formname;
    c.FormDisplayName = form.displayName;
    c.FormDisplayTitle = form.displayTitle.isEmpty() ? form.displayName : form.displayTitle;
    return c;
}

HelpCapture::HelpCapture()
{
    QDir(m_program.path()).mkpath(QStringLiteral("Help"));
    QFile file(QDir(m_program.path()).filePath(QStringLiteral("Help/tvhelp.html")));
    m_ready = m_program.isValid() && file.open(QIODevice::WriteOnly);
    file.close();
    tv::setHelpProgramFolder(m_program.path());
    // Returning true tells the caller that the help was opened. The opener holds `this`, so the
    // destructor must take it out again.
    m_previous = tv::setHelpOpener([this](const QUrl& url) {
        opened << url;
        return true;
    });
}

HelpCapture::~HelpCapture()
{
    tv::setHelpOpener(m_previous);
    tv::setHelpProgramFolder(QString());
}

QList<QUrl> HelpCapture::topics(std::initializer_list<int> contexts)
{
    QList<QUrl> urls;
    for (int context : contexts)
        urls << tv::helpContextUrl(tv::kHelpFileMain, context);
    return urls;
}

} // namespace tvtest
