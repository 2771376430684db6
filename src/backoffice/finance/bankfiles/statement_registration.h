#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "backoffice/finance/bank/bank_accounts.h"
#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bankfiles/statement_matching.h"

// "Cadastrar" of the statement window, without widgets: statement entries with no movement become bank
// movements of the account being reconciled with their two daily entries; a transfer becomes a movement
// in each account. Every value is bound.
namespace tavil::backoffice {

// The history of a registered entry: the kind's word in front unless the description already holds it
// ("C" Cheque, "D" Depósito / DEP., "S" Saque, "T" Transferência / TRANSF.).
QString HistoricoCadastroExtrato(const QString &descricao, const QString &tipo);

// The first refusal among the marked entries (`visiveis`: the indexes shown in the grid, in grid order),
// or empty. A counterpart that matches no chart entry of `plano` is refused like an empty one.
QString RecusaCadastroExtrato(platform::db::Connection &conexao, int idConta,
                              const std::vector<TLancamentoImportado> &lancamentos,
                              const std::vector<int> &visiveis, const std::vector<TContaOferecida> &plano);

struct TResultadoCadastroExtrato
{
    bool gravado = false;       // the registration committed
    int cadastrados = 0;        // entries registered now
    QStringList mensagens;      // what the user is told, in order
    QStringList naoCadastrados; // the marked entries left unregistered (a failed transfer)
};

// One transaction: every marked, unregistered entry shown, in grid order; a transfer in a save point of
// its own (a failed one is rolled back alone and named in the closing message). Entries get `Cadastrado`
// only when the registration committed.
TResultadoCadastroExtrato CadastraLancamentosExtrato(platform::db::Connection &conexao,
                                                     const TContaBancaria &conta,
                                                     std::vector<TLancamentoImportado> &lancamentos,
                                                     const std::vector<int> &visiveis,
                                                     const std::vector<TContaOferecida> &plano);

} // namespace tavil::backoffice
