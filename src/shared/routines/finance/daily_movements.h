#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The two money ledgers that every finance screen feeds: the daily movement (TB_MOVDIARIO, one debit or
// credit on one chart-of-accounts entry per row) and the bank-account movement (TB_BANCO_CTA_MOVTO), the
// reversal of a daily movement, and the chart-of-accounts look-ups of the finance screens.
//
// The writers take the connection and, optionally, the caller's transaction on it: their rows join that
// transaction (the caller commits or rolls back); without one each statement commits at once. Dates of 0
// stand for the database server's date.
namespace tavil::shared {

// The highest amount a daily movement accepts: 999.999.999,00.
inline constexpr platform::Currency kValorMaximoMovimento = platform::Currency(999999999);

// False, after the warning "Valor maior que o permitido.", for an amount above kValorMaximoMovimento
// (negative amounts are accepted).
bool ValorMovimentoPermitido(platform::Currency valor);

// Writes one daily movement and answers its new ID_MOVTO (generator GEN_TB_MOVDIARIO_ID), or 0 when
// the amount is refused (nothing written). The history is cut to 60 characters and trimmed; the time
// text ("HH:nn") is stored as passed; a linked id of -1 stores null; the real date (dd/mm/yyyy) defaults
// to the posting date; DEP_NAO_IDENTIFICADO is "S" only for the flag "S"; CPF_CNPJ only when given.
// Database errors rise to the caller.
int LancaMovimentoDiario(platform::db::Connection &conexao, int idContaPlano, platform::TDateTime data,
                         const QString &hora, const QString &historico, const QString &tipo,
                         platform::Currency valor, int idMovimentoVinculado, const QString &dataReal,
                         const QString &depositoNaoIdentificado, const QString &cpfCnpj,
                         platform::db::Transaction *transacao = nullptr);

// The same row as the finance screens post it: a blank history is stored as a single blank; no CPF/CNPJ
// and no unidentified-deposit flag. Answers the new id or 0 when refused.
int InsereMovimentoDiario(platform::db::Connection &conexao, int idContaPlano, const QString &hora,
                          platform::TDateTime data, const QString &historico, const QString &tipo,
                          platform::Currency valor, int idMovimentoVinculado, const QString &dataReal,
                          platform::db::Transaction *transacao = nullptr);

// Posts the reversal of a daily movement at the server's date and time: the opposite kind ("C" for a
// debit, "D" for anything else), the same chart entry, amount and CPF/CNPJ, the history
// "Estorno-<dd/mm/yyyy of the movement>-<history with every "Ref. " made one blank>" (60 characters,
// trimmed). True when the reversal was written; false for a missing movement or a refused amount.
bool EstornaMovimentoDiario(platform::db::Connection &conexao, int idMovimento,
                            platform::db::Transaction *transacao = nullptr);

// Writes a bank-account movement (generator GEN_TB_BANCO_CTA_MOVTO_ID) unless `idMovimento` names an
// existing one, whose id is then answered with nothing written. The history keeps its first 100
// characters; DT_MOVTO and DT_PREDATA are the date; the receipt or payment date text (dd/mm/yyyy) may be
// empty. Any error answers 0 without a message.
int InsereMovimentoBancario(platform::db::Connection &conexao, int idMovimento, int idConta,
                            platform::TDateTime data, const QString &historico, const QString &tipo,
                            platform::Currency valor, int idContaDestino, const QString &tipoLancamento,
                            const QString &dataRecebimentoPagamento,
                            platform::db::Transaction *transacao = nullptr);

// Chart-of-accounts look-ups on the main connection; a missing row or a failing query gives the default.
// COD_CONTA of the entry, trimmed; "0" for an empty or non-numeric id or a missing row.
QString CodigoContaPlano(const QString &idContaPlano);
// ID_CTAPLA of the account code as text; "0" when no row, empty when the query fails.
QString IdContaPlano(const QString &codigoConta);
// DESCRICAO of the entry, empty when none.
QString DescricaoContaPlano(int idContaPlano);
// Whether some bank account mirrors the entry.
bool ContaPlanoEhBancaria(int idContaPlano);
// The chart entry of a bank account, 0 when none.
int IdContaPlanoBanco(int idConta);

} // namespace tavil::shared
