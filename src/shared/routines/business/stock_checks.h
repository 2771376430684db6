#pragma once

#include "platform/core/currency.h"
#include "shared/routines/business/composition_yield.h"

#include <QString>
#include <QVariant>

// Checks the sale and purchase forms run before accepting a line or a document.
namespace tavil::shared {

// The answer of the stock check; Qtd_Desmontar is filled only when even dismantling percentage
// compositions would not cover the shortage.
struct tVerifica_Saldo
{
    bool Result = false;
    TQtd_Desmontar Qtd_Desmontar;
};

// Whether the stock of the identifier covers changing a line from `qtdAnterior` (an empty value counts
// as 0) to `qtdNova`. A CFOP that moves no stock ("N") passes without reading the product. A product
// missing from the stock shows "Produto não encontrado no cadastro de estoque." and does not pass.
void VerificaSaldoEstoque(int idIdentificador, platform::Currency qtdNova, const QVariant &qtdAnterior,
                          const QString &cfop, tVerifica_Saldo &resposta);

// Whether an active fiscal printer is registered (a failed read is reported and answers false).
bool ExisteImpressoraFiscalAtiva();

// Whether an import content sheet (FCI) number is well formed: 36 characters of "-", digits and upper-case
// A to F, with "-" at positions 9, 14, 19 and 24. With `mostra` an invalid number is warned about.
bool ValidaFCI(const QString &fci, bool mostra);

} // namespace tavil::shared
