#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include <QDateTime>
#include <QString>

#include "shared/routines/business/composition_records.h"

// The rows of a production that raise instead of showing: the production order, the produced stock, the
// used components and their lots and serials. The sale invoice's production (TDMComposicao::GravaComposicao)
// and tFuncoesComposicao (the till's and the composition window's productions) both write through them.
namespace tavil::shared {

// A production order: generated and assembled ("S", "M"), 000:00 long, recorded by the logged-in employee.
struct TOrdemProducao
{
    int idComposicao = 0; // none (null) when 0 or less
    int idIdentificador = 0;
    Currency quantidade;
    // Start and end; the server's date and time when absent.
    std::optional<QDateTime> inicio, fim;
    std::optional<QString> observacao; // null when absent
};
// Draws the order's key and records it through the deadlock retry `r`; the key. The engine's error goes to
// the caller.
int GravaOrdemProducao(platform::db::Transaction &transacao, const TOrdemProducao &ordem,
                       tFuncoesComposicao::TRetentativa r);
// Adds the produced quantity to the product's stock through the deadlock retry `r`.
void SomaEstoqueProduzido(platform::db::Transaction &transacao, int idIdentificador, Currency quantidade,
                          tFuncoesComposicao::TRetentativa r);

// A component a production consumed, taken out at the workstation's date and time.
struct TComponenteUsado
{
    int idItemComp = 0; // a new key from GEN_TB_EST_COMP_ITEM_USADO_ID when 0 or less
    int idCompPro = 0;
    int idIdentificador = 0;
    Currency quantidade, prcMedio, prcVenda;
};
// Records the used component through the deadlock retry `r` (its stock is lowered by the caller); the key.
// The engine's error goes to the caller.
int GravaComponenteUsado(platform::db::Transaction &transacao, const TComponenteUsado &componente,
                         tFuncoesComposicao::TRetentativa r);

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
