#pragma once

#include <stdexcept>
#include <vector>

#include <QString>

#include "shared/routines/business/composition_records.h"

// The lot and serial writes of a used component that raise instead of showing: the sale invoice's
// production (TDMComposicao::GravaComposicao) and tFuncoesComposicao share them.
namespace tavil::shared {

// A failed write: the step's text followed by the engine's message.
struct EFalhaGravacaoComposicao : std::runtime_error
{
    explicit EFalhaGravacaoComposicao(const QString &texto);
    QString mensagem;
};

// Rows of 0 or less are skipped; each row and balance goes through the deadlock retry `r`.
void GravaLotesComponente(platform::db::Transaction &transacao, const std::vector<TLoteBaixaItem> &lotes,
                          int idItemComp, tFuncoesComposicao::TRetentativa r);
// Each serial is marked "I" and linked to the used component, without retries.
void GravaSeriaisComponente(platform::db::Transaction &transacao,
                            const std::vector<TSerialBaixaItem> &seriais, int idItemComp);

} // namespace tavil::shared
