#pragma once

#include <QString>

// The statements of the price registrations' grids, each row with its key as CODIGO and the captions of its
// coded columns (S_...) as the forms' lists name them.
namespace tavil::backoffice {

class TListasPrecos
{
public:
    // The price tables by id: CODIGO, DESCRICAO, STATUS, VL_OPERACAO, QTD_ACIMA, OPERACAO, ALTERAR,
    // S_OPERACAO, S_ALTERAR and S_STATUS ("Ativa" or "Inativa").
    static QString TabelasPreco();
    // The cashback programmes by id: their columns, FATOR_GANHO (the percentage, or the values to earn and
    // to redeem a point), S_FATOR, S_BASE_CALC and S_STATUS.
    static QString ProgramasCashback();
};

} // namespace tavil::backoffice
