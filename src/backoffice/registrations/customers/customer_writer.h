#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "backoffice/registrations/customers/customer_record.h"

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

// The customer's save without widgets: every row of the customer in ONE transaction on the given
// connection (main row, natural- or legal-person rows, additional fields, references, further addresses
// and the audit rows of a renamed customer or a changed salesman). Any failing statement rolls all of it
// back and leaves the record as typed; a new customer then takes a new key on the next save.
namespace tavil::backoffice {

struct TContextoGravacaoCliente
{
    platform::db::Connection *conexao = nullptr; // null: ConexaoPrincipal
    qint16 idFuncionario = 0;                    // the employee who logged in (audit rows)
    QString build;                               // the program's build (audit rows)
    // The key of a shared table from its generator; empty: GeraCodigoCompartilhado.
    std::function<int(platform::db::Connection &, const QString &)> geraCodigo;
    // After a save that moved the customer from one cash-back programme to another: converts the balance
    // (customer, new programme, its FATOR, former programme). Empty: TCashbackCliGravacao::ConverterSaldo.
    std::function<void(int, int, int, int)> converteCashback;
    // Rows saved with the customer (a prescription being edited), written in the customer's transaction
    // before its commit with the customer's key: both or neither.
    std::function<void(platform::db::Connection &, platform::db::Transaction &, int idCliente)> gravaJunto;
};

struct TResultadoGravacaoCliente
{
    bool gravou = false;
    int id = 0;            // the key the save used (0 when none was taken)
    QStringList mensagens; // to show in order after a failure (information)
    bool cashbackConvertido = false;
};

using shared::AtribuiValorCadastro;

TResultadoGravacaoCliente GravaCliente(TCadastroCliente &cliente, const TContextoGravacaoCliente &contexto);

// Removes a recorded additional address of the customer (TB_CLI_END_CMPL) at once; a refused delete raises.
void ExcluiEnderecoComplementar(platform::db::Connection &conexao, int idEndCmpl);

} // namespace tavil::backoffice
