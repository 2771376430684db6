#pragma once

#include <utility>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// Fixed payables without widgets ("Cadastro de Contas a Pagar - Despesas Fixas"): the templates of recurring
// expenses with the last payment in a period, their defaults, the saving checks (a required value left empty
// stops the save, nothing written) and the save (a new template takes its key from the database).
namespace tavil::backoffice::contas {

struct TContaPagarFixa
{
    int id = 0;
    QString historico;
    QString documento; // the prefix of the generated payables' documents
    int idFornecedor = 0;
    int idPortador = 1;
    platform::Currency valor;
    QDate vencimento;
    int periodicidade = 0; // days: 7, 15, 30, 90, 180 or 365; 0 none chosen
    QString status = QStringLiteral("A");
    int idContaPlano = 0;
    QDate emissao;
};

// A row of the list: the template with its names and the last payment in the period (invalid when none).
struct TLinhaContaFixa
{
    TContaPagarFixa conta;
    QString fornecedor;
    QString portador;
    QString planoContas;
    QDate pagamento;
};

// The list text of a period ("MENSALMENTE" ...), empty for any other value.
QString TextoPeriodicidade(int dias);

// Every template ordered by due date, with the latest settlement between `de` and `ate` among the payables of
// the same supplier whose document starts with the template's prefix.
std::vector<TLinhaContaFixa> PesquisaContasFixas(platform::db::Connection &conexao, const QDate &de,
                                                 const QDate &ate);

// A new template: bearer 1, status "A", due and issue dates the server's date.
TContaPagarFixa NovaContaFixa(platform::db::Connection &conexao);
// The stored template (id 0 when missing); one stored without issue date gets the server's date.
TContaPagarFixa LeContaFixa(platform::db::Connection &conexao, int id);

// The first refusal of a save: "Campo Repetir deve ser selecionado.", "Campo Plano de Contas deve ser
// selecionado.", or "Campo obrigatório não informado (<column>)" for a required value left empty; empty when
// the template can be saved.
QString RecusaContaFixa(const TContaPagarFixa &conta);

// The editor's lists, (id, text): active suppliers by name (V_FORNECEDORES) and the analytic accounts
// (active, COD_CONTA starting with 1, 2 or 3, not with 1.01.01, at least 13 characters) by code.
std::vector<std::pair<int, QString>> FornecedoresContaFixa(platform::db::Connection &conexao);
std::vector<std::pair<int, QString>> ContasPlanoContaFixa(platform::db::Connection &conexao);

// Saves the template (a new one inserted with the key drawn by the database); true with `conta.id` set.
bool GravaContaFixa(platform::db::Connection &conexao, TContaPagarFixa &conta);

// Deletes the template on the main connection; false (nothing deleted, "Não foi possível gravar os dados."
// shown) on failure.
bool ExcluiContaFixa(int id);

} // namespace tavil::backoffice::contas
