/*
 * Converts an employee's rights in a module between stored flag strings and the ticks of a list,
 * applies the rules of a click and writes the result. MarcasPermissao carries the state: the
 * module's description decides which items it offers, CarregaPermissoesModulo sets the ticks,
 * ClicaItemPermissao changes them and MontaNivelPermissao turns them back into flags for
 * GravaPermissaoModulo. Modules are picked for listing by number but get their items by
 * description, so a description changed in the database no longer matches the lists here.
 */
#include "backoffice/registrations/staff/permissoes_usuario.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

const QList<int> &ModulosListados()
{
    static const QList<int> modulos = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                       17, 19, 22, 23, 25, 26, 27, 28, 30, 36, 40, 47, 48, 50, 56};
    return modulos;
}

const QStringList &ModulosComRelatorio()
{
    static const QStringList modulos = {QStringLiteral("Cadastro de Clientes"),
                                        QStringLiteral("Cadastro de Fornecedores"),
                                        QStringLiteral("Estoque"),
                                        QStringLiteral("Nota Fiscal de Venda"),
                                        QStringLiteral("Nota Fiscal de Compra"),
                                        QStringLiteral("Caixa"),
                                        QStringLiteral("Movimento Diário"),
                                        QStringLiteral("Controle Bancário Contas"),
                                        QStringLiteral("Controle Bancário Movimento"),
                                        QStringLiteral("Cheques Pré"),
                                        QStringLiteral("Contas a Receber"),
                                        QStringLiteral("Contas a Pagar"),
                                        QStringLiteral("Funcionários"),
                                        QStringLiteral("Ordem de Serviço"),
                                        QStringLiteral("Atendimento OS"),
                                        QStringLiteral("Oficina OS"),
                                        QStringLiteral("Objeto"),
                                        QStringLiteral("Agenda OS"),
                                        QStringLiteral("Locação"),
                                        QStringLiteral("Descontos Funcionários")};
    return modulos;
}

const QStringList &ModulosSomenteVisualizacao()
{
    static const QStringList modulos = {QStringLiteral("Cadastro de Clientes"),
                                        QStringLiteral("Cadastro de Fornecedores"),
                                        QStringLiteral("Estoque"),
                                        QStringLiteral("Contas a Receber"),
                                        QStringLiteral("Contas a Pagar"),
                                        QStringLiteral("Funcionários")};
    return modulos;
}

// A "Relatórios" tick counts only where the module offers that item.
bool MarcasPermissao::algumMarcado() const
{
    for (int i = 0; i < 5; ++i)
        if (marcado[i] && (i != Relatorios || comRelatorio))
            return true;
    return false;
}

// A description found in neither list still gets the first three items, with no reports and no
// view-only access.
MarcasPermissao ItensPermissaoModulo(const QString &descricaoModulo)
{
    MarcasPermissao marcas;
    marcas.comRelatorio = ModulosComRelatorio().contains(descricaoModulo);
    marcas.visualizacaoPermitida = ModulosSomenteVisualizacao().contains(descricaoModulo);
    return marcas;
}

namespace {

// `n` counts from 1, as the flag positions do: in "01010000" positions 2 and 4 are set. A string
// too short for the position reads as not set, so an empty one grants nothing.
bool posicao(const QString &flags, int n)
{
    return flags.size() >= n && flags.at(n - 1) == QLatin1Char('1');
}

} // namespace

MarcasPermissao CarregaPermissoesModulo(const QString &descricaoModulo, const QString &reduzidas,
                                        const QString &gravadas)
{
    MarcasPermissao marcas = ItensPermissaoModulo(descricaoModulo);
    // The order matters because full access is written with positions 1, 2 and 3 all set:
    // "11100000" must stop at position 3 and not be taken for restricted access or "Não liberado".
    // At most one of the four access items ends up ticked.
    if (posicao(reduzidas, 3))
        marcas.marcado[AcessoCompleto] = true;
    else if (posicao(reduzidas, 2))
        marcas.marcado[AcessoRestrito] = true;
    else if (posicao(reduzidas, 1))
        marcas.marcado[NaoLiberado] = true;
    else if (posicao(reduzidas, 5))
        marcas.marcado[AcessoVisualizacao] = true;
    // The stored "11110000" ticks the reports by itself, even if position 4 is not set in the
    // reduced rights.
    if (marcas.comRelatorio)
        marcas.marcado[Relatorios] = gravadas == QLatin1String("11110000") || posicao(reduzidas, 4);
    return marcas;
}

// Keeps the four access items exclusive and ties "Relatórios" to them. Example: from full access
// with reports, ticking restricted access clears full access but leaves the reports, which
// MontaNivelPermissao then writes as "01010000".
void ClicaItemPermissao(MarcasPermissao &marcas, int item, bool marcado)
{
    // Clicks on items the module does not offer change nothing. Unticking view-only access is let
    // through even where it may not be chosen, since the loading can tick it from position 5
    // without that check.
    if (item < 0 || item > Relatorios || (item == Relatorios && !marcas.comRelatorio) ||
        (item == AcessoVisualizacao && !marcas.visualizacaoPermitida && marcado))
        return;
    marcas.marcado[item] = marcado;
    // The other access items are cleared on an untick too, so unticking the current one leaves no
    // access item ticked.
    if (item != Relatorios) {
        for (int i = 0; i < Relatorios; ++i)
            if (i != item)
                marcas.marcado[i] = false;
        // Restricted access is the one access item that keeps an existing reports tick.
        if (item != AcessoRestrito)
            marcas.marcado[Relatorios] = false;
    }
    // Must follow the clearing above, which has just removed the reports tick that full access
    // brings with it. The user may then untick "Relatórios" alone, turning "11110000" into
    // "11100000".
    if (marcas.comRelatorio) {
        if (item == AcessoCompleto && marcado)
            marcas.marcado[Relatorios] = true;
        // Reports and "Não liberado" exclude each other, whichever way "Relatórios" was clicked.
        if (item == Relatorios)
            marcas.marcado[NaoLiberado] = false;
    }
}

// "Não liberado" is not tested: it gives the same "00000000" as a list without ticks. Each string
// must stay readable by the position tests of CarregaPermissoesModulo.
QString MontaNivelPermissao(const MarcasPermissao &marcas)
{
    const bool relatorios = marcas.comRelatorio && marcas.marcado[Relatorios];
    if (marcas.marcado[AcessoRestrito])
        return relatorios ? QStringLiteral("01010000") : QStringLiteral("01000000");
    if (marcas.marcado[AcessoCompleto])
        return relatorios ? QStringLiteral("11110000") : QStringLiteral("11100000");
    if (marcas.marcado[AcessoVisualizacao])
        return relatorios ? QStringLiteral("00011000") : QStringLiteral("00001000");
    return relatorios ? QStringLiteral("00010000") : QStringLiteral("00000000");
}

QList<ModuloUsuario> ModulosUsuario(platform::db::Connection &conexao)
{
    QList<ModuloUsuario> modulos;
    platform::db::Query q(conexao, QStringLiteral("select ID_MODULO, DESCRICAO from TB_FUNC_MOD_TIPO_SIS "
                                                  "order by DESCRICAO"));
    q.open();
    for (; !q.eof(); q.next()) {
        const int id = q.field(0).asInteger();
        // The filter runs here on the number, so a module new to the table stays out until its
        // number is added to ModulosListados.
        if (ModulosListados().contains(id))
            modulos.append({id, q.field(1).asString().trimmed()});
    }
    return modulos;
}

// An empty `nivel` and "00000000" differ: the first removes the row, the second stores a row with
// no flag set.
bool GravaPermissaoModulo(platform::db::Connection &conexao, int idFuncionario, const ModuloUsuario &modulo,
                          const QString &nivel, int idFuncionarioAuditoria)
{
    try {
        platform::db::Transaction transacao(conexao);
        // Looked up inside the same transaction as the write, because the result chooses between
        // insert, update and delete.
        platform::db::Query busca(conexao,
                                  QStringLiteral("select FUM.NIVEL_1 from TB_FUNC_MODULO FUM where "
                                                 "FUM.ID_FUNCIONARIO = :ID_FUNCIONARIO and FUM.ID_MODULO = "
                                                 ":ID_MODULO"),
                                  &transacao);
        busca.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        busca.param(QStringLiteral("ID_MODULO")).setInteger(modulo.id);
        busca.open();
        const bool existe = !busca.eof();
        busca.close();

        QString sql;
        QString auditoria;
        if (!nivel.isEmpty()) {
            sql = existe
                      ? QStringLiteral("update TB_FUNC_MODULO set NIVEL_1 = :NIVEL_1 where ID_FUNCIONARIO = "
                                       ":ID_FUNCIONARIO and ID_MODULO = :ID_MODULO")
                      : QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) "
                                       "values (:ID_FUNCIONARIO, :ID_MODULO, :NIVEL_1)");
            auditoria = QStringLiteral("Permissão de Usuário incluída/alterada: ");
        } else if (existe) {
            sql = QStringLiteral("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = :ID_FUNCIONARIO and "
                                 "ID_MODULO = :ID_MODULO");
            auditoria = QStringLiteral("Permissão de usuário excluída: ");
        } else {
            // Nothing stored and nothing to store: a success without a write or an audit row.
            return true;
        }
        platform::db::Query grava(conexao, sql, &transacao);
        grava.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        grava.param(QStringLiteral("ID_MODULO")).setInteger(modulo.id);
        // The delete statement has no NIVEL_1 parameter, so it is bound only for insert and
        // update.
        if (!nivel.isEmpty())
            grava.param(QStringLiteral("NIVEL_1")).setString(nivel);
        grava.execute();
        // The audit row shares the transaction; if it fails, the function leaves before the commit
        // and the change of rights is not kept either.
        if (!shared::GravaAuditoria(conexao,
                                    auditoria + QString::number(idFuncionario) + QStringLiteral(" - ") +
                                        modulo.descricao,
                                    shared::VersaoBuildAtual(), kAuditoriaPermissoes,
                                    static_cast<qint16>(idFuncionarioAuditoria), &transacao))
            return false;
        transacao.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tavil::backoffice
