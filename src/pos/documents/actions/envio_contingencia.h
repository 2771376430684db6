#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "pos/nfce/nfce_contingencia_offline.h"

namespace tavil::pos {

struct TContextoAcoes;

// The justification of the numbers voided after an automatic contingency.
QString JustificativaInutilizacaoContingencia();

// "Enviar todas pendentes" (`bPendente`) / "Enviar todas em contingência": refused while an offline
// contingency holds for this station; the information for an empty list; otherwise `executaReenvio` walks
// the list (the window's progress window; empty: the resend loop without a window, its summary shown),
// then the numbers queued by an automatic contingency are voided (InutilizaNumerosContingencia). False
// when refused.
using TExecutaReenvio = std::function<void(const std::vector<TDocumentoReenvio> &lista, bool bPendentes)>;
bool EnviaNotasContingencia(const std::vector<TDocumentoReenvio> &lista, bool bPendente, const QString &sAmbiente,
                            TContextoAcoes &ctx, const TExecutaReenvio &executaReenvio = {});

// The justification of the cancellation by substitution of a queued sale's NFC-e found authorised.
QString JustificativaSubstituicaoContingencia();

// Settles, one at a time, the numbers of the sales queued in TB_NFCE_INUTILIZ_CONTING. Each sale's situation
// is queried first (its first send's answer may have been lost after the authority authorised it): a number
// found authorised is not voided but cancelled by substitution by the contingency sale that stands for it,
// once that one is authorised (until then the row stays, and is told); a number authorised twice that
// cannot be cancelled here (no substitute known, the cancellation refused), or whose substitute was
// cancelled, voided or denied, is told plainly, its row staying until it is cancelled. Any other number is
// voided. A row leaves the queue once its number is voided or cancelled; a
// row whose sale is gone, whose situation could not be queried or whose voiding the authority did not grant
// stays for the next run. An error ends the run (the rows after it stay). Each outcome (voided, cancelled,
// awaiting its substitute, standing twice, standing alone, refused) is said in one message. The numbers
// voided.
int InutilizaNumerosContingencia(const QString &sAmbiente, TContextoAcoes &ctx);

} // namespace tavil::pos
