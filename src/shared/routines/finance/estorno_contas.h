#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// What the reversal of a receipt and the reversal of a payment share: the destination of the money, the
// difference entry the settlement posted, the bank accounts offered, the postings of the reversal in the
// caller's transaction and the run itself (one transaction, tried again after a deadlock).
namespace tavil::shared::estorno {

// The destinations by the leading text of the choice: "<Dinheiro", "<Adiantamento", else a bank account.
enum class TDestino { Dinheiro, Adiantamento, Banco };
TDestino DestinoDoTexto(const QString &texto);

// The difference entry a settlement posted (TB_MOVDIARIO), when exactly one settlement points at it;
// `aviso` is the message when several settlements share it (nothing stored then).
struct TDiferenca
{
    int idMovimento = 0;
    int idContaPlano = 0;
    platform::Currency valor;
    QString tipo; // "C" or "D", the letter of the difference row
    QString aviso;
};
enum class TBaixas { Recebimento, Pagamento }; // TB_CTAREC_BAIXA or TB_CTAPAG_BAIXA
TDiferenca DiferencaDaBaixa(platform::db::Connection &conexao, int idMovimento, TBaixas baixas);
// The difference entry the account's settlements name, read in `transacao`: the one the latest settlement
// naming any (other than a cancellation "C") names, when no other settlement names it too; none otherwise.
TDiferenca DiferencaDasBaixas(platform::db::Transaction &transacao, int idConta, TBaixas baixas);
// A daily row's history prefixed (kept to 60 characters), in `transacao`.
void PrefixaHistorico(platform::db::Transaction &transacao, int idMovimento, const QString &prefixo);

// A reversal whose money leaves by another way than the settlement's money came in (or comes back by another
// way than it left): the settlement's account is undone by its own reversal row, and this pair settles it
// with the chosen exit, a transfer ("Transf. " + `historico`) of `valor` between the two, with the exit's
// bank movement (when the exit is a bank account) linked to the exit's row. `saiDaSaida`: the money leaves
// the exit (a receipt given back: the origin debited, the exit credited); otherwise it comes into the exit
// (a payment given back). False, with UltimoErroFinanceiro, when a posting was refused.
struct TTrocaDeSaida
{
    int idContaPlanoOrigem = 0;       // the chart entry the settlement's money went into or left
    int idContaPlanoSaida = 0;        // the chart entry of the chosen exit
    int idContaBancaria = 0;          // the exit's bank account; 0 none
    int idContaPlanoDestinoBanco = 0; // the bank movement's counterpart (receivables, payables)
    QString tipoLancamento;           // the bank movement's entry kind
    QString historico;                // the reversal's history, behind "Transf. "
    QString historicoBanco;           // the bank movement's
};
bool TransfereParaSaida(platform::db::Transaction &transacao, const TTrocaDeSaida &troca,
                        platform::Currency valor, bool saiDaSaida);
// The move between the chart entry `idContaPlanoOrigem` and the exit (`idContaPlanoSaida`, with its bank
// account `idContaBancaria`), the bank movement's counterpart the account the setting `parametroDestino`
// names.
TTrocaDeSaida TrocaDeSaida(platform::db::Connection &conexao, int idContaPlanoOrigem, int idContaPlanoSaida,
                           int idContaBancaria, const QString &parametroDestino,
                           const QString &tipoLancamento, const QString &historico,
                           const QString &historicoBanco);

// The active bank accounts whose chart account exists, in the order read.
struct TContaBancaria
{
    int id = 0;
    QString descricao;
    int idContaPlano = 0;
};
std::vector<TContaBancaria> ContasBancariasComPlano(platform::db::Connection &conexao);

// A step that failed: `mensagem` (when given) is shown at once, `detalhe` follows "Não foi possível gravar
// os dados." at the end of the run.
struct TFalha
{
    QString detalhe;
};
// The detail of a reversal that finds no settlement (another station reversed it meanwhile).
extern const QString kSemBaixa;
[[noreturn]] void Falha(const QString &mensagem = QString(), const QString &detalhe = QString());

// The postings of a reversal in the caller's transaction, at the server's time of its start.
class TLancamentos
{
public:
    TLancamentos(platform::db::Connection &conexao, platform::db::Transaction &transacao);

    // A daily row; Falha("O sistema não gravou o lançamento no movimento diário.") when refused.
    int diario(int idContaPlano, const QString &tipo, platform::Currency valor, const QString &historico);
    // A bank movement (dated today, DT_REC_PAGTO today) and its daily row on the bank's chart account,
    // linked in TB_BANCO_MOVDIARIO; Falha() when the bank movement is not written.
    void banco(int idConta, int idContaPlano, int idContaDestino, const QString &historicoBanco,
               const QString &tipoBanco, const QString &tipoLancamento, platform::Currency valorBanco,
               const QString &tipoDiario, platform::Currency valorDiario, const QString &historicoDiario);
    // The history of a daily row prefixed (kept to 60 characters).
    void prefixaHistorico(int idMovimento, const QString &prefixo);
    // A statement bound to :ID run; an error other than a deadlock is Falha(`erro`, the database's text)
    // when `erro` is given, else raised (a deadlock is tried again by ExecutaEstorno).
    void apaga(const QString &sql, int id, const QString &erro);

private:
    platform::db::Connection &m_c;
    platform::db::Transaction &m_t;
    QString m_hora;
};

// Whether a reversal may open: with the shared parameter SENHA_ESTORNOS_CONTAS "1" only when `supervisor`
// (the supervisor's password prompt) releases it; none given is a refusal.
bool EstornoLiberado(platform::db::Connection &conexao, const std::function<bool()> &supervisor);

// Runs `executa` in a transaction of its own, the whole run tried again after a deadlock (50 ms apart
// through the sleeper, up to 200 times). True after the commit and "Dados gravados com sucesso."; false
// after a rollback with "Não foi possível gravar os dados." and the detail (TFalha, the database's or the
// store credit's message), nothing written.
bool ExecutaEstorno(platform::db::Connection &conexao,
                    const std::function<void(platform::db::Transaction &)> &executa);

} // namespace tavil::shared::estorno
