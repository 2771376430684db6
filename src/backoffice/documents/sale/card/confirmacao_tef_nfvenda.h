#pragma once

#include <QString>

#include "backoffice/documents/sale/card/dados_tef_nfvenda.h"

namespace tavil::shared::tef {
class TProcessoTEF;
}

namespace tavil::backoffice::sale_card {

// How many times the TEF client is asked whether it is active before the confirmation gives up.
constexpr int kTentativasTEFAtivo = 3;

// The message shown when the client never answered: the transactions stay pending in "tef.kv" and the
// next start settles them (the recorded invoice stays recorded).
QString MensagemTEFPendente(bool confirmar);

// CriaDatasetPagamentosTEF: the pending TEF transactions of the invoice confirmed (`confirmar`, after the
// commit) or cancelled (after a failed save) through the TEF client, started on the station file
// `arqIni`. The client is asked at most kTentativasTEFAtivo times whether it is active; when it never is,
// MensagemTEFPendente is shown and nothing is sent. Answers how many transactions were pending (0: the
// client is not started). `enviadas` (may be null) tells whether they were sent.
int CriaDatasetPagamentosTEF(const TListaDadosTEF &lista, bool confirmar, shared::tef::TProcessoTEF &tef,
                             const QString &arqIni, bool *enviadas = nullptr);

} // namespace tavil::backoffice::sale_card
