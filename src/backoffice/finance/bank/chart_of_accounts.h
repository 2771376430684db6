#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The chart of accounts without widgets (TB_PLANO_CONTAS): five levels ("1", "1.01", "1.01.01",
// "1.01.01.02", "1.01.01.02.01"), only the fifth (13 characters or more) analytic; its cost-centre links
// (TB_PLANO_CONTAS_CC) and the store's internal account codes (TB_PLANO_CONTAS_INTERNO). Values are bound;
// each write runs in one transaction. See docs/finance.md.
namespace tavil::backoffice {

struct TContaPlano
{
    int id = 0; // 0: new
    QString codigo;
    QString codigoPai;
    QString descricao;
    QString codigoSped;
    QString status = QStringLiteral("A");
    int idContaInterna = 0; // 0: none
};

// Whether the code is of an analytic (fifth-level) account.
bool ContaAnalitica(const QString &codigo);

// The accounts whose COD_PAI is `codigoPai` (empty: the top level), ordered by COD_CONTA.
std::vector<TContaPlano> ContasFilhas(platform::db::Connection &conexao, const QString &codigoPai);
std::optional<TContaPlano> CarregaContaPlano(platform::db::Connection &conexao, int id);

// The code of a new analytic account under the group: the greatest child's last two digits plus one
// ("01" without children). Empty, with "Não há mais códigos disponíveis neste grupo." in `erro`, when
// the last child is 99.
QString ProximoCodigoConta(platform::db::Connection &conexao, const QString &grupo, QString *erro = nullptr);

// Referential accounts (code, description) by code; internal codes (id, code, description) active only.
std::vector<std::pair<QString, QString>> ContasReferenciais(platform::db::Connection &conexao);
struct TPlanoInterno
{
    int id = 0; // 0: new
    QString codigo;
    QString descricao;
    QString status = QStringLiteral("A");
};
std::vector<TPlanoInterno> PlanosInternos(platform::db::Connection &conexao, bool somenteAtivos);

// The refusal of OK (empty: it may be written). The referential check applies only while the
// referential chart has rows (`referencialCarregado`).
QString ValidaContaPlano(const TContaPlano &conta, bool referencialCarregado);
// Inserts a new account (key from the generator) or updates COD_SPED, DESCRICAO, STATUS and
// ID_CONTA_INT; answers the id. Database errors rise (nothing written).
int GravaContaPlano(platform::db::Connection &conexao, const TContaPlano &conta);

// The 15 settings whose accounts cannot be deleted.
const QStringList &ParametrosContasProtegidas();

enum class TResultadoExclusao { Excluida, Recusada, Desistiu };
struct TExclusaoConta
{
    TResultadoExclusao resultado = TResultadoExclusao::Recusada;
    QString mensagem; // the refusal, or "Registro excluído com sucesso."
};
// Deletes an analytic account: the protected settings are read (refused with "Não foi possível
// excluir.\r A conta está sendo utilizada como parâmetro de configuração: <its description>"), the
// movements, bank accounts and bank-movement counterparts checked (refused with "Existem lançamentos
// referentes a este cadastro na tabela: <name>."), `confirma` asked with no write transaction open, and in
// ONE transaction the checks made again and the cost-centre links and the account deleted. A database error
// rolls it all back and rises.
TExclusaoConta ExcluiContaPlano(platform::db::Connection &conexao, int id,
                                const std::function<bool()> &confirma);

// Cost centres: the active ones (id, description) by id; the account's links to active ones.
std::vector<std::pair<int, QString>> CentrosCustoAtivos(platform::db::Connection &conexao);
std::vector<std::pair<int, QString>> CarregaCentrosCusto(platform::db::Connection &conexao, int idConta);
// Links a cost centre; answers the refusal ("Selecione um Centro de custos.", "Centro de custos já
// associado a este plano de contas.") or empty when linked.
QString VinculaCentroCusto(platform::db::Connection &conexao, int idConta, int idCC);
void DesvinculaCentroCusto(platform::db::Connection &conexao, int idConta, int idCC);

// Internal codes: the refusal of OK (empty: write), the writer (code kept in upper case), the use check
// and the delete.
QString ValidaPlanoInterno(platform::db::Connection &conexao, const TPlanoInterno &plano);
int GravaPlanoInterno(platform::db::Connection &conexao, const TPlanoInterno &plano);
bool PlanoInternoEmUso(platform::db::Connection &conexao, int id);
void ExcluiPlanoInterno(platform::db::Connection &conexao, int id);

} // namespace tavil::backoffice
