/*
 * Asks for a quantity and hands the answer back through the dialog result and FQtde. Cancel goes
 * straight to reject(), so FQtde keeps the value it had, 1 on a fresh dialog; OK passes through
 * btnOKClick, which copies the spin box first.
 */
#include "shared/routines/ui/quantity_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavil::shared {

TformQtde::TformQtde(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TformQtde"));
    setWindowTitle(QStringLiteral("Atenção"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Atenção: Informe a quantidade que deseja importar."), this));
    SpinQtde = new QSpinBox(this);
    SpinQtde->setObjectName(QStringLiteral("SpinQtde"));
    SpinQtde->setRange(1, 99);
    SpinQtde->setValue(1);
    v->addWidget(SpinQtde);
    auto *botoes = new QHBoxLayout;
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    // Lets Enter confirm the quantity shown.
    ok->setDefault(true);
    botoes->addStretch();
    botoes->addWidget(cancelar);
    botoes->addWidget(ok);
    v->addLayout(botoes);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &TformQtde::btnOKClick);
}

void TformQtde::btnOKClick()
{
    // Stored before accept(), so code reacting to the dialog's accepted signal already reads the
    // new quantity.
    FQtde = SpinQtde->value();
    accept();
}

} // namespace tavil::shared
