#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The bank movements entered by hand (cheque, deposit, withdrawal, transfer between two of the store's
// accounts) without widgets. Each save is ONE transaction: the bank rows, their daily rows and the links
// (TB_BANCO_MOVDIARIO) are all kept or none. A change of a cheque, deposit or withdrawal reverses the old
// daily pair (and drops its links) and posts the new pair with the bank row; a change of a transfer reverses
// it (SP_ESTORNO_TRANSFERENCIA) and posts it again with new keys.
namespace tavil::backoffice {

// The four kinds of the form, in the order of its hidden pages.
enum class TTipoMovimento { Cheque = 0, Deposito = 1, Transferencia = 2, Saque = 3 };

// "C", "D", "T", "S".
QString TipoLancamentoDoMovimento(TTipoMovimento tipo);
// The kind of a stored TIPO_LACTO; cheque for anything else.
TTipoMovimento TipoMovimentoDoLancamento(const QString &tipoLancamento);
// The signed amount a kind stores: cheque and withdrawal −|valor|, deposit and transfer +|valor|.
platform::Currency ValorDoMovimento(TTipoMovimento tipo, platform::Currency valor);
// The history with the kind's word in front ("Cheque ", "Depósito ", "Transferência ", "Saque ") unless the
// upper-cased history already names it.
QString HistoricoComPrefixo(TTipoMovimento tipo, const QString &historico);

// One movement as the form edits it. `valor` is the amount as typed (not signed); `idContaDestino` is the
// counterpart chart account, or for a transfer the destination BANK account.
struct TMovimentoBancario
{
    int idMovimento = 0; // 0: new
    int idConta = 0;
    QDate emissao;
    QDate preDatada;
    QDate compensacao;
    QDate recebimentoPagamento;
    QString historico;
    platform::Currency valor;
    QString tipoMovimento; // "C" / "D"
    int idContaDestino = 0;
    QString tipoLancamento;
};

// The entry is complete: an account, a history, an amount other than 0 and a counterpart.
bool CamposPreenchidos(const TMovimentoBancario &movimento);

// Why the browse refuses to change a stored movement (empty: it may be changed).
QString RecusaAlteracaoMovimento(const QString &tipoLancamento, bool compensado);

// The stored row (VALOR signed as stored).
std::optional<TMovimentoBancario> CarregaMovimentoBancario(platform::db::Connection &conexao,
                                                           int idMovimento);
// The movement a change edits: the row itself, or for a transfer its debit leg (the first "D" row whose
// history and absolute amount equal the selected row's); 0 when none.
int MovimentoEditado(platform::db::Connection &conexao, int idMovimento);

struct TContaOferecida
{
    int id = 0;
    QString codigo;
    QString descricao;
};
// The counterparts offered: active analytic chart accounts (COD_CONTA of 13 characters or more), by code.
std::vector<TContaOferecida> ContasContrapartida(platform::db::Connection &conexao);
// The active bank accounts (id, chart account as `codigo`, description), by description.
std::vector<TContaOferecida> ContasBancariasAtivas(platform::db::Connection &conexao);

// The outcome of a save; on a refusal `mensagens` holds what the user is told, in order.
struct TGravacaoMovimento
{
    bool gravado = false;
    QStringList mensagens;
    QList<int> movimentos; // ID_MOVBCO written
};

// Cheque, deposit or withdrawal: inserts the row (or rewrites the stored one, reversing its old daily pair
// when the amount, account, counterpart, history or real date changed) and posts the pair on the bank
// account's chart account and on the counterpart, linked to the row. `valor` is signed.
TGravacaoMovimento GravaMovimentoBancario(platform::db::Connection &conexao,
                                          const TMovimentoBancario &movimento, int idConta,
                                          int idContaDestino, const QString &tipoLancamento,
                                          platform::Currency valor);

// Transfer of |valor| from bank account `contaOrigem` to `contaDestino`: two rows "T" and one daily row each.
// `idDebitoAlterado` (a stored debit leg) is reversed first, in the same transaction. On a refusal an
// audit row of kind 2 is written in a transaction of its own.
TGravacaoMovimento GravaTransferencia(platform::db::Connection &conexao, const TMovimentoBancario &movimento,
                                      int contaOrigem, int contaDestino, platform::Currency valor,
                                      int idDebitoAlterado = 0, qint16 idFuncionario = 0,
                                      const QString &build = QString());

// Links a daily row to the bank row that produced it (TB_BANCO_MOVDIARIO), in the caller's transaction.
void VinculaMovimentoBanco(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                           int idMovimentoDiario, int idMovimentoBanco);

// The server's date and its time of day as "HH:nn" (in `transacao` when given).
QDate DataDoServidor(platform::db::Connection &conexao, platform::db::Transaction *transacao = nullptr);
QString HoraDoServidor(platform::db::Connection &conexao, platform::db::Transaction *transacao = nullptr);

inline const QString kDadosGravados = QStringLiteral("Dados gravados com sucesso.");
inline const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");

} // namespace tavil::backoffice
