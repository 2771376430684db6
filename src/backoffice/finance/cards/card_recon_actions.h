#pragma once

#include <QString>

#include "backoffice/finance/cards/card_recon_rules.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The change of a receivable to the acquirer's dates and value, without widgets.
namespace tavil::backoffice {

inline constexpr const char *kCaptionAtivar = "Ativar";
inline constexpr const char *kCaptionCancelar = "Cancelar";

// "Alterar" is enabled on the sales view for a row of the day with sale status 4.
bool PodeAlterar(const LinhaConciliacaoCartao &r, const QDate &dia);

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
