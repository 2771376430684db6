#pragma once

#include <QFrame>

#include "shared/routines/finance/cheque_band.h"

class QLabel;

// The drawing of a customer's cheque on top of the cheque dialogs of both programs: bank, clearing,
// agency, account, number, amount, the amount in words on two lines, payee, city and date, the issuer's
// document, the good-for date and the band.
namespace tavil::shared {

class TDesenhoChequePanel : public QFrame
{
    Q_OBJECT
public:
    explicit TDesenhoChequePanel(QWidget *parent = nullptr);

    // The band is always shown (a row of zeros while blank); the rest only when the drawing was filled.
    void mostra(const TDesenhoCheque &desenho, const QString &banda);

    QLabel *lblCompensacao, *lblBanco, *lblAgencia, *lblConta, *lblNumero, *lblCMC7, *lblFavorecido,
        *lblCidade, *lblData, *lblValor, *lblExtenso1, *lblExtenso2, *lblCPF, *lblBomPara;
};

} // namespace tavil::shared
