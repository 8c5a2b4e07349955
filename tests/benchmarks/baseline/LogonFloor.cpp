// The raw baseline of the start-up benchmark: a plain Qt program that paints what the logon
// paints (its labels and buttons in the program's fonts and sizes, and a box listing as many
// names), writes "painted" once the window has been painted, and ends, as the program does when
// it is measured (TV_EXIT_AFTER_PAINT). The names are read from the file TV_FLOOR_NAMES, one a line.
#include "PaintedWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

class Sky : public QFrame {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        QLinearGradient sky(rect().topLeft(), rect().bottomRight());
        sky.setColorAt(0, QColor(20, 52, 96));
        sky.setColorAt(1, QColor(46, 112, 150));
        p.fillRect(rect(), sky);
        QFrame::paintEvent(event);
    }
};

QLabel* label(const QString& text, QWidget* parent, int pointSize = 0, bool white = false)
{
    auto* l = new QLabel(text, parent);
    if (pointSize > 0) {
        QFont font = l->font();
        font.setPointSize(pointSize);
        font.setBold(true);
        l->setFont(font);
    }
    if (white) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(palette);
    }
    return l;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir fonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));

    QStringList names;
    QFile list(qEnvironmentVariable("TV_FLOOR_NAMES"));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text))
        names = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    PaintedWindow window;
    window.setWindowTitle(QStringLiteral("Logon"));
    auto* sky = new Sky;
    sky->setFrameShape(QFrame::StyledPanel);
    sky->setMinimumSize(300, 260);
    auto* left = new QVBoxLayout(sky);
    left->setContentsMargins(16, 16, 16, 16);
    left->addWidget(label(QStringLiteral("2003 - 04"), sky, 12, true));
    left->addStretch(2);
    QLabel* title = label(QStringLiteral("Tallyvane"), sky, 24, true);
    title->setWordWrap(true);
    left->addWidget(title);
    left->addWidget(label(QStringLiteral("School Apportionment Data Collection"), sky, 0, true));
    left->addStretch(1);
    left->addWidget(label(QStringLiteral("Version 2003-2.05"), sky, 0, true));

    auto* right = new QVBoxLayout;
    right->addWidget(label(QStringLiteral("Please Select User:"), &window));
    auto* users = new QComboBox(&window);
    users->setEditable(true);
    // Sized as the logon sizes its box: by the longest name's length, not by measuring each.
    qsizetype longest = 0;
    for (const QString& name : std::as_const(names))
        longest = qMax(longest, name.size());
    users->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    users->setMinimumContentsLength(int(longest));
    users->setMinimumWidth(220);
    users->addItems(names);
    users->setCurrentIndex(-1);
    right->addWidget(users);
    right->addSpacing(12);
    for (const char* caption : {"&Logon", "&New User", "&Get Latest", "E&xit"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setMinimumWidth(120);
        right->addWidget(button, 0, Qt::AlignHCenter);
    }
    right->addStretch();

    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(sky);
    layout->addLayout(right);
    window.show();
    users->setFocus();
    return app.exec();
}
