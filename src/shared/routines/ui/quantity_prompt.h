#pragma once

#include <QDialog>

class QSpinBox;

namespace tavil::shared {

// "Atenção": how many of a kit to import (1 to 99, starting at 1); OK keeps it in FQtde.
class TformQtde : public QDialog
{
    Q_OBJECT
public:
    explicit TformQtde(QWidget *parent = nullptr);
    int FQtde = 1;
    QSpinBox *SpinQtde;
    void btnOKClick();
};

} // namespace tavil::shared
