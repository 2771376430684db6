#pragma once

#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The stock held by NFC-e issued in offline contingency: such a document moves stock only once the
// authority authorises it, so until then its quantities are counted apart.
namespace tavil::shared {

struct TMovimentoContingencia
{
    int idIdentificador = 0;
    QString descricao;
    platform::Currency qtdAtual; // the product's stock now
    platform::Currency qtdItem;  // sold in contingency documents still waiting to be sent
};

// Per product, the quantities of the sales of model "65" with status "E" linked to a contingency whose
// NF-e row (the latest of the sale) is in no final status (authorised, cancelled, voided or denied),
// beside the product's stock; `idIdentificador` above 0 reads that product only. Ordered by product, or
// by description when `porDescricao`.
std::vector<TMovimentoContingencia> MovimentacaoContingencia(platform::db::Connection &conexao,
                                                             int idIdentificador = 0,
                                                             bool porDescricao = false);

} // namespace tavil::shared
