/*
 * Maps module names to fixed numbers and reads or stores an employee's settings per module.
 * Callers turn a name into a number with NumeroModulo, then pass that number to the rights query
 * or to the details upsert. Database access goes through the main connection chosen by the
 * database globals, and the name table is constant, so the code here keeps no state between calls.
 * A failed operation is reported through the return value: no access for rights, false for
 * details.
 */
#include "shared/routines/browse/module_rights.h"

#include <array>
#include <utility>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

namespace {

// Entries stand in ascending number order, which NumerosModulos passes on unchanged. The numbers
// have gaps (36 is followed by 38, 40 by 45), so a position in the array can't be used as a module
// number. Adding a module means raising the array size of 44 as well.
const std::array<std::pair<const char *, quint8>, 44> kModulos{{
    {"CLIENTES", 1},
    {"FORNECEDORES", 2},
    {"ESTOQUE", 3},
    {"PEDIDOS_VENDA", 4},
    {"NFVENDA", 5},
    {"NFCOMPRA", 6},
    {"MOVDIARIO", 7},
    {"BANCOS", 8},
    {"MOVBANCOS", 9},
    {"CTASRECEBER", 10},
    {"CTASPAGAR", 11},
    {"FUNCIONARIOS", 12},
    {"DESCONTOS", 13},
    {"CADASTROS", 14},
    {"AJUSTES E CONFIGURAÇÕES", 15},
    {"BACKUP", 16},
    {"ORÇAMENTO", 17},
    {"NF_MANUAL", 18},
    {"CAIXA", 19},
    {"COMPOSICAO", 20},
    {"PRODUCAO", 21},
    {"ORDEM_SERVICO", 22},
    {"OBJETOS", 23},
    {"KIT", 24},
    {"CHEQUESPRE", 25},
    {"ATENDIMENTO", 26},
    {"OFICINA", 27},
    {"CONFIGURACOES_OS", 28},
    {"OBJETOS_CONTRATO", 29},
    {"ORDEM_COMPRA", 30},
    {"EMISSOR_CUPOM_FISCAL", 31},
    {"PRE_VENDA", 32},
    {"NFCE_DESKTOP", 33},
    {"NFCE_MOBILE", 34},
    {"TERMINAL_CONSULTA", 35},
    {"AGENDA", 36},
    {"NFSE", 38},
    {"RELATÓRIOS", 39},
    {"DASHBOARD", 40},
    {"CTE", 45},
    {"LOCACAO", 47},
    {"GERADORRELATORIOS", 48},
    {"IMPORTACAO_XML", 53},
    {"PEDIDOS_VENDA_ITEM", 54},
}};

} // namespace

quint8 NumeroModulo(const QString &nomeModulo)
{
    // The names are stored as UTF-8 because some have accents; case and accents must match, so
    // "clientes" gives 0. No entry uses 0, which keeps it free to mean "not found".
    for (const auto &[nome, numero] : kModulos)
        if (nomeModulo == QString::fromUtf8(nome))
            return numero;
    return 0;
}

std::vector<quint8> NumerosModulos()
{
    std::vector<quint8> numeros;
    numeros.reserve(kModulos.size());
    for (const auto &modulo : kModulos)
        numeros.push_back(modulo.second);
    return numeros;
}

QString PermissoesModulo(int idFuncionario, int modulo, bool manterCompleto)
{
    // Starts from no access, so the early return after a failed read and a missing row both deny
    // unless a later branch says otherwise.
    QString permissoes = QString::fromLatin1(kSemAcesso);
    auto q = NovaQuery();
    const bool aberta =
        AbreConsulta(*q,
                     QStringLiteral("select FUM.ID_FUNCIONARIO, FUM.NIVEL_1 from TB_FUNC_MODULO FUM "
                                    "where FUM.ID_FUNCIONARIO = :ID_FUNCIONARIO  and "
                                    "FUM.ID_MODULO = :ID_MODULO"),
                     true, [&](platform::db::Query &query) {
                         query.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
                         query.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
                     });
    if (!aberta)
        return permissoes;
    if (!q->eof()) {
        permissoes = q->field(QStringLiteral("NIVEL_1")).asString();
        // Example: a stored "11110000" comes back as "11100000" when manterCompleto is false and
        // unchanged when it is true; other stored texts pass through as they are.
        if (permissoes == QLatin1String(kAcessoCompletoRelatorios) && !manterCompleto)
            permissoes = QString::fromLatin1(kAcessoCompleto);
    } else if (modulo == 40 || modulo == 50) {
        // Reached when the query worked but the employee has no row. A stored row for module 40 or
        // 50 wins over this default, even one that grants less.
        permissoes = QString::fromLatin1(kAcessoCompleto);
    }
    return permissoes;
}

QString PermissoesFuncionarioModulo(int idFuncionario, int modulo)
{
    return PermissoesModulo(idFuncionario, modulo, false);
}

bool SomenteConsulta(const QString &permissoes)
{
    // The whole text is compared, so one further flag set, as in "10001000", no longer counts as
    // view-only.
    return permissoes == QLatin1String("00001000") || permissoes == QLatin1String("00011000");
}

bool GravaDetalhesModulo(int idFuncionario, int modulo, const QString &detalhes)
{
    // Taken before the try block because the handler needs the same connection to write the audit
    // row.
    platform::db::Connection &conexao = ConexaoOuPrincipal(nullptr);
    try {
        platform::db::Query q(
            conexao, QStringLiteral("update or insert into TB_FUNC_MOD_PARAMETRO_SIS (DETALHES, ID_MODULO, "
                                    "ID_FUNCIONARIO) values (:DETALHES, :ID_MODULO, :ID_FUNCIONARIO) "
                                    "matching (ID_FUNCIONARIO, ID_MODULO)"));
        // The matching clause makes employee plus module the key: a second save for the same pair
        // overwrites DETALHES instead of adding a row.
        q.param(QStringLiteral("DETALHES")).setString(detalhes);
        q.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
        q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        q.execute();
        return true;
    } catch (const platform::db::DbError &e) {
        RegistraAuditoria(conexao, QStringLiteral("Detalhes: ") + e.message(), VersaoBuildAtual(),
                          kAuditoriaErro, CodigoFuncionarioLogado, true);
        return false;
    }
}

} // namespace tavil::shared
