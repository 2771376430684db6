#pragma once

#include "backoffice/finance/receivables/posta_recebimento.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::contas {

// What the checks of a receipt found for its posting.
struct TVerificacaoRecebimento
{
    platform::Currency totalLista;
    TDadosCartao cartao;
    int idContaBanco = 0;
};

// The checks and questions of a receipt, before its transaction opens (the card dialog among them): false
// after the message that refused it (dados.foco names the control to focus).
bool VerificaRecebimento(platform::db::Connection &c, TDadosProcessar &d, const TRespostasRecebimento &r,
                         TVerificacaoRecebimento &p);

} // namespace tavil::backoffice::contas
