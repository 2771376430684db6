#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The rights of an employee in each module of the back office as the users dialog sets them: the
// permission items of a module, the eight flags they store in TB_FUNC_MODULO.NIVEL_1, and writing them.
namespace tavil::backoffice {

// The module numbers the users dialog lists (every other module is never listed).
const QList<int> &ModulosListados();
// The module descriptions that offer the item "Relatórios" and those that may be view-only; compared
// exactly.
const QStringList &ModulosComRelatorio();
const QStringList &ModulosSomenteVisualizacao();

// The items of the permission list, in this order; "Relatórios" exists only for ModulosComRelatorio.
enum ItemPermissao {
    NaoLiberado = 0,
    AcessoRestrito = 1,
    AcessoCompleto = 2,
    AcessoVisualizacao = 3,
    Relatorios = 4
};

inline const QStringList kItensPermissao = {
    QStringLiteral("Não liberado"), QStringLiteral("Acesso com restrições"),
    QStringLiteral("Acesso completo"), QStringLiteral("Acesso para visualização"),
    QStringLiteral("Relatórios")};

// The ticks of a module's permission list.
struct MarcasPermissao
{
    bool comRelatorio = false;          // the item "Relatórios" exists
    bool visualizacaoPermitida = false; // "Acesso para visualização" may be chosen
    bool marcado[5] = {false, false, false, false, false};

    bool algumMarcado() const;
};

// The empty list of a module by its description.
MarcasPermissao ItensPermissaoModulo(const QString &descricaoModulo);

// The list as the stored rights show it: `reduzidas` are the rights as the routines read them
// (PermissoesFuncionarioModulo), `gravadas` the stored value (PermissoesModulo keeping "11110000").
MarcasPermissao CarregaPermissoesModulo(const QString &descricaoModulo, const QString &reduzidas,
                                        const QString &gravadas);

// The list after a click on `item` has left it `marcado`.
void ClicaItemPermissao(MarcasPermissao &marcas, int item, bool marcado);

// The eight flags of the ticks: the first ticked of "Não liberado", "Acesso com restrições", "Acesso
// completo", "Acesso para visualização" with "Relatórios" setting position 4; "00010000" for
// "Relatórios" alone, "00000000" for nothing.
QString MontaNivelPermissao(const MarcasPermissao &marcas);

// A module the dialog lists.
struct ModuloUsuario
{
    int id = 0;
    QString descricao;
};

// The listed modules of TB_FUNC_MOD_TIPO_SIS ordered by description. Errors go to the caller.
QList<ModuloUsuario> ModulosUsuario(platform::db::Connection &conexao);

// Stores the module's flags for the employee (insert or update; an empty `nivel` deletes the row) with
// its audit row (kind 11, "Permissão de Usuário incluída/alterada: " or "Permissão de usuário excluída: "
// + employee id + " - " + module description, written as `idFuncionarioAuditoria`) in one transaction.
// False when anything failed: nothing is kept.
bool GravaPermissaoModulo(platform::db::Connection &conexao, int idFuncionario, const ModuloUsuario &modulo,
                          const QString &nivel, int idFuncionarioAuditoria);

// Audit kind of the changes of rights and passwords.
inline constexpr int kAuditoriaPermissoes = 11;

} // namespace tavil::backoffice
