#pragma once

#include <QList>
#include <QString>

#include "backoffice/settings/settings_records.h"

namespace tavil::platform::db {
class Connection;
}

// Saving the general settings form: every TB_PARAMETRO row, the reset of the employee's initial filters
// and the negative-stock audit row in ONE transaction, and the service product of the
// service-municipality option in a transaction of its own.
namespace tavil::backoffice {

struct TValorParametro
{
    QString chave;
    QString conteudo;
    QString descricao;     // empty: the row keeps its own
    int idFuncionario = 0; // the row's employee (0: the shared row)
};

struct TGravacaoParametrizacoes
{
    QList<TValorParametro> valores;
    int idFuncionario = 0; // the logged-in employee (initial-filter reset, audit row)
    // The negative-stock option changed since the form was loaded: one audit row of type 11.
    bool estoqueNegativoAlterado = false;
    bool estoqueNegativoLigado = false;
    // The daily backup schedule, upserted on HORA.
    QList<THorarioCopiaProgramada> horariosBackup;
    // The credit-bureau consultation types whose status is written (only when the bureau is in use).
    bool gravaTiposConsultaSPC = false;
    QList<TTipoConsultaSPC> tiposConsultaSPC;
};

// Writes everything in one transaction and commits it: the keys, the backup schedule, the initial-filter
// reset, the consultation types and the audit row. On any failure nothing is written and the
// answer is the failure's text (what was being written and the database's message); empty on success.
QString GravaParametrizacoes(platform::db::Connection &conexao, const TGravacaoParametrizacoes &gravacao);

// The fixed service product of the service-municipality option.
inline constexpr const char *kCodBarraProdutoServico = "99999999999999";
inline constexpr const char *kDescricaoProdutoServico = "PRESTAÇÃO DE SERVIÇO MUNICIPAL";

enum class TResultadoProdutoServico { JaExiste, Cadastrado, Falhou };

// Creates the service product (stock row, identifier, product, balance change and the audit row of
// type 6) in one transaction, unless a product with its bar code exists. Shows its messages
// (information): the failing step's and "Não foi possível cadastrar produto automaticamente." on a
// failure, "Produto cadastrado automaticamente: \r..." after the commit.
TResultadoProdutoServico CadastraProdutoServico(platform::db::Connection &conexao, int idFuncionario);

} // namespace tavil::backoffice
