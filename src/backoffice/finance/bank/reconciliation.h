#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The bank reconciliation without widgets: the uncleared movements of one account, the difference between
// the statement and the cleared movements, the postponement files and the save. The save is ONE
// transaction that locks the account row first, re-reads its last reconciliation and dates only movements
// that are still uncleared, so two stations reconciling the same account never both keep their work.
namespace tavil::backoffice {

struct TMovimentoConciliacao
{
    int idMovimento = 0;
    QDate emissao;
    QDate preDatada;
    QDate compensacao; // marked here (invalid: not cleared)
    QString historico;
    platform::Currency valor;
    int idConta = 0;
    QString tipoMovimento;
    int idContaDestino = 0;
    QString tipoLancamento;
};

// The account's uncleared movements (DT_COMPENS null), by emission date and key.
std::vector<TMovimentoConciliacao> MovimentosAConciliar(platform::db::Connection &conexao, int idConta);

// D = final − initial − the cleared sum taken to cents; 0 while nothing is listed (no sum).
platform::Currency CalculaDiferenca(platform::Currency saldoInicial, platform::Currency saldoFinal,
                                    std::optional<platform::Currency> totalConciliado);
// "R$ 0,00" and the like.
QString TextoDiferenca(platform::Currency diferenca);

// The statement date is refused: not after the last reconciliation (an empty last reconciliation lets
// every date through), or after today. Empty answer: accepted.
QString RecusaDataExtrato(const QDate &data, const QDate &ultimaConciliacao, const QDate &hoje);
// A clearing date typed in the grid: the date kept, and the message shown (empty: none).
QDate AjustaDataCompensacao(const QDate &data, const QDate &extrato, const QDate &ultimaConciliacao,
                            QString *mensagem);

// The postponement files: <pasta>TVL_U<employee as 4 digits>_<CNPJ digits>_<account as 4 digits>.CBT / .CBL.
QString ArquivoAdiado(const QString &pasta, int idFuncionario, const QString &cnpj, int idConta,
                      const QString &extensao);
// Deletes both files of the employee, company and account, each only when it exists.
void ApagaArquivosAdiados(const QString &pasta, int idFuncionario, const QString &cnpj, int idConta);

struct TResultadoConciliacao
{
    bool gravado = false;
    QStringList mensagens;
};

// Writes the clearing dates of the marked movements (a clearing before the post-dated date moves that date
// too), runs SP_CONCILIACAO and moves DT_ULTCONC to the statement date, in one transaction. The account
// row is locked first; a statement date no longer after the last reconciliation, or a marked movement
// cleared (or removed) by another station meanwhile, rolls everything back with its message. Any database
// error rolls back too. `progresso` hears each movement written.
TResultadoConciliacao GravaConciliacao(platform::db::Connection &conexao, int idConta, const QDate &extrato,
                                       const std::vector<TMovimentoConciliacao> &movimentos,
                                       const std::function<void(int feitos, int total)> &progresso = {});

} // namespace tavil::backoffice
