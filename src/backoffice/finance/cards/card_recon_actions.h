#pragma once

#include <QString>

#include "backoffice/finance/cards/card_recon_rules.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The actions of the card reconciliation window without widgets: which buttons a row allows, the change
// of a receivable to the acquirer's dates and value, the checks of a cancellation and the notice about a
// sale of another day.
namespace tavil::backoffice {

inline constexpr const char *kCaptionAtivar = "Ativar";
inline constexpr const char *kCaptionCancelar = "Cancelar";

// A sales-view row belongs to the day: issued or captured on it, or cancelled at the acquirer on it.
bool VendaDoDia(const LinhaConciliacaoCartao &r, const QDate &dia);
// A receipts-view row belongs to the day: due in the system or at the acquirer, or paid by it, on the day.
bool RecebimentoDoDia(const LinhaConciliacaoCartao &r, const QDate &dia);

// The buttons of the two views for the current row ("Incluir conta", "Alterar", "Cancelar", "Ativar";
// the receipts view has no "Alterar").
struct BotoesConciliacao
{
    bool incluir = false;
    bool alterar = false;
    bool cancelar = false;
    bool ativar = false;
};
BotoesConciliacao BotoesVenda(const LinhaConciliacaoCartao &r, const QDate &dia);
BotoesConciliacao BotoesRecebimento(const LinhaConciliacaoCartao &r, const QDate &dia);

// "Alterar" is enabled on the sales view for a row of the day with sale status 4.
bool PodeAlterar(const LinhaConciliacaoCartao &r, const QDate &dia);

// Why the row's receivable may not be cancelled ("Essa conta já está cancelada no Tavil." ...); empty
// when it may.
QString RecusaCancelamento(const LinhaConciliacaoCartao &r);
// The acquirer shows the row cancelled or missing: the only case a cancellation goes on.
bool CancelamentoIndicado(const LinhaConciliacaoCartao &r);

// "Essa conta é de uma venda do dia dd/mm/yyyy.\r\nPara incluir essa conta no Tavil, concilie as vendas
// desse dia."; with `recebimentos`, followed by the request to reconcile the receipts of `dia` again.
QString AvisaVendaOutroDia(const LinhaConciliacaoCartao &r, const QDate &dia, bool recebimentos);

// The changes the acquirer's data asks for, one per line ("Data de emissão de dd/mm/yy para dd/mm/yy." ...).
QString ListaAlteracoes(const LinhaConciliacaoCartao &r);
// When only the state diverges: the message pointing to "Ativar" or "Cancelar"; empty otherwise.
QString MensagemSoSituacao(const LinhaConciliacaoCartao &r);

// Writes the acquirer's issue date, due date and value into the receivable, with the audit row
// "Conta alterada integração Stone: ...", in one transaction. False (nothing written) with `erro` set
// when the database refused.
bool GravaAlteracaoConta(platform::db::Connection &conexao, const LinhaConciliacaoCartao &r, const QString &build,
                         qint16 idFuncionario, QString *erro);

} // namespace tavil::backoffice
