#pragma once

#include <QFrame>

class QLabel;

namespace tv {

// The picture panel on the left of the logon screen and the about box: fiscal year, program
// title, organisation and version over the product's colours.
class ProgramLogo : public QFrame {
    Q_OBJECT

public:
    explicit ProgramLogo(QWidget* parent = nullptr);

    QLabel* lblFiscalYear() const { return m_lblFiscalYear; }
    QLabel* titleLabel() const { return m_label7; }
    QLabel* organisationLabel() const { return m_label6; }
    QLabel* lblVersion() const { return m_lblVersion; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_lblFiscalYear;
    QLabel* m_label7;
    QLabel* m_label6;
    QLabel* m_lblVersion;
};

} // namespace tv
