#pragma once

#include <QString>

#include "backoffice/finance/cards/card_recon_row.h"

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

// The card link of a receivable (TB_CTAREC_BANDEIRA) written from a reconciliation row, and the look-ups
// of the brand and administrator it needs, in the caller's transaction.
namespace tavil::backoffice {

// The registered brand of the acquirer's brand name ("AMEX" also finds "AMERICAN EXPRESS"); 0 when none.
int IdBandeiraConciliacao(platform::db::Transaction &transacao, const QString &bandeira);
// The administrator with this description; 0 when none.
int IdAdministradoraConciliacao(platform::db::Transaction &transacao, const QString &descricao);
// "Cadastro da bandeira \"X\" não encontrado." (or "da administradora") for the first id missing; empty
// when both are registered.
QString AvisoCadastroCartao(int idBandeira, const QString &bandeira, int idAdministradora,
                            const QString &administradora);
// Links the receivable to the row's card data: authorisation, acquirer key, terminal serial, instalment
// plan, time and instalment.
void GravaVinculoBandeira(platform::db::Transaction &transacao, int idContaReceber, const LinhaConciliacaoCartao &r,
                          int idBandeira, int idAdministradora);

} // namespace tavil::backoffice
