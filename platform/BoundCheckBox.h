#pragma once

#include <QCheckBox>

namespace tv {

// A check box bound to a column (Tag "chk"): value 0 unchecked, 1 checked, 2 grayed. A click or
// the space bar is a user edit; setValue by code is not.
class BoundCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit BoundCheckBox(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);

signals:
    void userEdited();
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace tv
