#include "exchange/ImportFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace tv::exchange {

QString chosenFile(const QFileDialog& dialog)
{
    const QString selected = dialog.selectedFiles().value(0);
    if (selected.isEmpty() || QFileInfo(selected).isFile())
        return selected;
    const QLineEdit* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        edit = dialog.findChild<QLineEdit*>();
    const QString typed = edit ? edit->text() : QString();
    if (typed.isEmpty())
        return selected;
    const QString whole = QDir(dialog.directory()).absoluteFilePath(typed);
    return QFileInfo(whole).isFile() ? whole : selected;
}

} // namespace tv::exchange
