/*
 * Counts how often each feature is used, per module, in two tables: one row per feature with its
 * name, and one row per feature and module with the quantity. InstalaRegistroUsoRecurso puts a
 * function in the routine hook, which passes each reported use to GravaUsoRecurso when a
 * connection is open. Counting is secondary to the user's work, so a standard exception while
 * writing ends in a logged warning and does not reach the caller. The two query functions read the
 * tables back and let their errors through.
 */
#include "shared/routines/db/feature_use.h"

#include <QDebug>
#include <QHash>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::shared {

namespace {

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// The names are what GravaUsoRecurso stores as the description when a feature's row is first
// inserted; changing one here leaves rows already in the database as they are.
const QHash<int, QString> &nomes()
{
    static const QHash<int, QString> tabela{
        {trec40_Rel_Vendas_Notas_Canceladas, QStringLiteral("Rel Vendas Notas Canceladas")},
        {trec41_Rel_Vendas_Correlacao, QStringLiteral("Rel Vendas Correlacao")},
        {trec42_Rel_Vendas_Comissoes, QStringLiteral("Rel Vendas Comissoes")},
        {trec43_Rel_Vendas_Entregas_Para, QStringLiteral("Rel Vendas Entregas Para")},
        {trec44_Rel_Vendas_Romaneio_Cargas, QStringLiteral("Rel Vendas Romaneio Cargas")},
        {trec52_Rel_Caixa_Gerencial_Hoje, QStringLiteral("Rel Caixa Gerencial Hoje")},
        {trec54_Rel_Receber_Cobrancas, QStringLiteral("Rel Receber Cobrancas")},
        {trec62_Rel_MovDiario_Balancete_Por_Periodo, QStringLiteral("Rel MovDiario Balancete Por Periodo")},
        {trec66_Acessos_Modulo_Dashboard, QStringLiteral("Acessos Modulo Dashboard")},
        {trec67_Acessos_Modulo_Clientes, QStringLiteral("Acessos Modulo Clientes")},
        {trec68_Acessos_Modulo_Fornecedores, QStringLiteral("Acessos Modulo Fornecedores")},
        {trec69_Acessos_Modulo_Estoque, QStringLiteral("Acessos Modulo Estoque")},
        {trec70_Acessos_Modulo_DAV, QStringLiteral("Acessos Modulo DAV")},
        {trec71_Acessos_Modulo_NFVenda, QStringLiteral("Acessos Modulo NFVenda")},
        {trec72_Acessos_Modulo_NFCompra, QStringLiteral("Acessos Modulo NFCompra")},
        {trec73_Acessos_Modulo_Caixa, QStringLiteral("Acessos Modulo Caixa")},
        {trec74_Acessos_Modulo_Bancos, QStringLiteral("Acessos Modulo Bancos")},
        {trec75_Acessos_Modulo_Cheques, QStringLiteral("Acessos Modulo Cheques")},
        {trec76_Acessos_Modulo_Contas_Receber, QStringLiteral("Acessos Modulo Contas Receber")},
        {trec77_Acessos_Modulo_Contas_Pagar, QStringLiteral("Acessos Modulo Contas Pagar")},
        {trec78_Acessos_Modulo_Cadastros, QStringLiteral("Acessos Modulo Cadastros")},
        {trec79_Acessos_Modulo_Ajustes_Configuracoes, QStringLiteral("Acessos Modulo Ajustes Configuracoes")},
        {trec80_Acessos_Modulo_Backup, QStringLiteral("Acessos Modulo Backup")},
        {trec81_NFVenda_ImpDoc_Cupom, QStringLiteral("NFVenda ImpDoc Cupom")},
        {trec82_NFVenda_ImpDoc_NFCe_SAT, QStringLiteral("NFVenda ImpDoc NFCe SAT")},
        {trec83_NFVenda_ImpDoc_DAV, QStringLiteral("NFVenda ImpDoc DAV")},
        {trec84_NFVenda_ImpDoc_Pre_Venda, QStringLiteral("NFVenda ImpDoc Pre Venda")},
        {trec85_NFVenda_ImpDoc_DAV_OS, QStringLiteral("NFVenda ImpDoc DAV OS")},
        {trec86_NFCompra_Importar_XML, QStringLiteral("NFCompra Importar XML")},
        {trec87_MovDiario_Novo, QStringLiteral("MovDiario Novo")},
        {trec88_Bancos_Conciliacao_Importar, QStringLiteral("Bancos Conciliacao Importar")},
        {trec90_Contas_Receber_ArqRemessa, QStringLiteral("Contas Receber ArqRemessa")},
        {trec91_Contas_Receber_RecebimentoContas, QStringLiteral("Contas Receber RecebimentoContas")},
        {trec92_Contas_Receber_ImpDocumento, QStringLiteral("Contas Receber ImpDocumento")},
        {trec110_Emissao_NFEntrada_Compras, QStringLiteral("Emissao NFEntrada Compras")},
        {trec111_Etiqueta_Bobina, QStringLiteral("Etiqueta Bobina")},
        {trec112_Etiqueta_Pagina, QStringLiteral("Etiqueta Pagina")},
        {trec122_Troco_Simples_Login, QStringLiteral("Troco Simples Login")},
        {trec126_Exportacao_Tributos, QStringLiteral("Exportacao Tributos")},
        {trec127_MarketPlace, QStringLiteral("MarketPlace")},
        {trec134_Consulta_API_Selvon, QStringLiteral("Consulta API Selvon")},
        {trec136_Exportar_Dados, QStringLiteral("Exportar Dados")},
        {trec137_Gerador_Relatorios, QStringLiteral("Gerador Relatorios")},
        {trec138_Importar_Atualizacao_Estoque, QStringLiteral("Importar Atualizacao Estoque")},
        {trec139_Etiquetas_Customizadas, QStringLiteral("Etiquetas Customizadas")},
        {trec140_Importar_XML_MDe, QStringLiteral("Importar XML MDe")},
        {trec141_Gerenciamento_Cobranca, QStringLiteral("Gerenciamento Cobranca")},
        {trec143_Cadastro_Promocoes_Scantech, QStringLiteral("Cadastro Promocoes Scantech")},
        {trec144_Usa_SPC, QStringLiteral("Usa SPC")},
        {trec145_Usa_SMTP, QStringLiteral("Usa SMTP")},
        {trec152_NFCe_WhatsApp, QStringLiteral("NFCe WhatsApp")},
        {trec153_NFCe_Contingencia_Automatica, QStringLiteral("NFCe Contingencia Automatica")},
        {trec154_NFCe_ShiPay, QStringLiteral("NFCe ShiPay")},
        {trec155_NFVenda_ImpDoc_Itens_NFCompra, QStringLiteral("NFVenda ImpDoc Itens NFCompra")},
        {trec158_Cadastro_Unidades_Medida, QStringLiteral("Cadastro Unidades Medida")},
        {trec159_Composicao_Automatica_NFV, QStringLiteral("Composicao Automatica NFV")},
        {trec160_Composicao_Automatica_CFe, QStringLiteral("Composicao Automatica CFe")},
    };
    return tabela;
}

} // namespace

QString NomeRecurso(int recurso)
{
    // A code without an entry still gets a usable name: if 9999 is not in the table, the result is
    // "Recurso 9999". A new feature can therefore be counted before its name is added.
    return nomes().value(recurso, QStringLiteral("Recurso %1").arg(recurso));
}

void GravaUsoRecurso(platform::db::Connection &conexao, int modulo, int recurso, int quantidade)
{
    // A quantity of zero or less is ignored, so a call can never lower a count or create a row
    // with nothing in it.
    if (recurso == 0 || quantidade < 1)
        return;
    // The count in one statement, added where the row exists. Two stations counting at once conflict on
    // the same row; the loser tries again, so no use is lost.
    static const QString sqlRecurso = QStringLiteral(
        "merge into TB_USO_RECURSO R using (select cast(:RECURSO as integer) as ID_RECURSO, "
        "cast(:DESCRICAO as varchar(100)) as DESCRICAO from RDB$DATABASE) N on R.ID_RECURSO = N.ID_RECURSO "
        "when not matched then insert (ID_RECURSO, DESCRICAO) values (N.ID_RECURSO, N.DESCRICAO)");
    // RDB$DATABASE holds exactly one row, which turns the parameters into a one-row source for the
    // merge; the casts give them the types Firebird cannot infer in a select list. A stored 7 plus
    // a quantity of 2 becomes 9, a stored null counts as 0 and becomes 2, and a missing row is
    // inserted with 2. The sum is made by the database, so no value read earlier by the program
    // can overwrite another station's count.
    static const QString sqlConta = QStringLiteral(
        "merge into TB_USO_RECURSO_MODULO U "
        "using (select cast(:RECURSO as integer) as ID_RECURSO, cast(:MODULO as integer) as ID_MODULO, "
        "cast(:QTDE as integer) as QTDE from RDB$DATABASE) N "
        "on U.ID_RECURSO = N.ID_RECURSO and U.ID_MODULO = N.ID_MODULO "
        "when matched then update set QUANTIDADE = coalesce(U.QUANTIDADE, 0) + N.QTDE "
        "when not matched then insert (ID_RECURSO, ID_MODULO, QUANTIDADE) "
        "values (N.ID_RECURSO, N.ID_MODULO, N.QTDE)");
    constexpr int kTentativas = 3;
    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        try {
            // Each try has a transaction of its own for both statements, and the one commit stores
            // the feature row and its count together. The queries are declared after the
            // transaction they use, so they are destroyed before it.
            platform::db::Transaction transacao(conexao);
            platform::db::Query linhaRecurso(conexao, sqlRecurso, &transacao);
            linhaRecurso.param(QStringLiteral("RECURSO")).setInteger(recurso);
            // Cut to the length of the varchar(100) cast in the statement, since Firebird rejects
            // a longer text with an error instead of shortening it.
            linhaRecurso.param(QStringLiteral("DESCRICAO")).setString(NomeRecurso(recurso).left(100));
            linhaRecurso.execute();
            platform::db::Query conta(conexao, sqlConta, &transacao);
            conta.param(QStringLiteral("RECURSO")).setInteger(recurso);
            conta.param(QStringLiteral("MODULO")).setInteger(modulo);
            conta.param(QStringLiteral("QTDE")).setInteger(quantidade);
            conta.execute();
            transacao.commit();
            // Leaving right after the commit matters: another turn of the loop would add the same
            // use again.
            return;
        } catch (const std::exception &erro) {
            // The first two failures are silent and lead straight to the next try, whatever the
            // error was. After the third the loop ends, this use is dropped, and only the warning
            // tells of it.
            if (tentativa == kTentativas)
                qWarning().noquote() << "Uso de recurso não registrado (" << modulo << recurso
                                     << "):" << erro.what();
        }
    }
}

// The hook keeps the bare pointer, so a connection given here must outlive the hook or be replaced
// by another installation first.
void InstalaRegistroUsoRecurso(platform::db::Connection *conexao)
{
    setRegistroUsoRecurso([conexao](int modulo, int recurso, int quantidade) {
        // With a null `conexao` the global is read at each use, not at installation. The hook can
        // thus be installed before the main connection is set, and it stops counting once the data
        // module clears the global.
        platform::db::Connection *c = conexao ? conexao : ConexaoPrincipal;
        // A use reported while the connection is missing or closed is skipped without a warning
        // and is not kept for later.
        if (c && c->isConnected())
            GravaUsoRecurso(*c, modulo, recurso, quantidade);
    });
}

// Looks only at the feature's own row, so a use in one module answers true for all of them.
bool RecursoJaUsado(platform::db::Connection &conexao, int recurso)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select count(*) from TB_USO_RECURSO where ID_RECURSO = :R"));
    q.param(QStringLiteral("R")).setInteger(recurso);
    q.open();
    // A count without grouping returns one row even when nothing matches, so the field can be read
    // without testing for the end.
    return q.field(0).asInteger() > 0;
}

int QuantidadeUsoRecurso(platform::db::Connection &conexao, int modulo, int recurso)
{
    // The sum over no rows is null, and coalesce turns it into 0: a feature never used in this
    // module gives 0 and not an error.
    platform::db::Query q(conexao,
                          QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from TB_USO_RECURSO_MODULO "
                                         "where ID_RECURSO = :R and ID_MODULO = :M"));
    q.param(QStringLiteral("R")).setInteger(recurso);
    q.param(QStringLiteral("M")).setInteger(modulo);
    q.open();
    return int(q.field(0).asInteger());
}

} // namespace tavil::shared
