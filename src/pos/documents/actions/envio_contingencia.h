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

// Voids, one number at a time, the numbers of the sales queued in TB_NFCE_INUTILIZ_CONTING and removes
// each queue row once its number is voided; a row whose sale is gone, or whose voiding the authority did
// not grant, stays for the next run. An error ends the run (the rows after it stay). Which numbers were
// voided and why is said in one message, and those the authority refused in another. The numbers voided.
int InutilizaNumerosContingencia(const QString &sAmbiente, TContextoAcoes &ctx);

} // namespace tavil::pos
