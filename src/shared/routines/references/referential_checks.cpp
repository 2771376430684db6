/*
 * Tells whether other tables hold rows that refer to a record, and deletes a record by its key.
 * The checks look the table up first, then query it for one matching row, and carry three
 * outcomes: found, none, or could not run. The public checks turn everything but none into true,
 * so a failed check blocks the operation just as a found row does. ExcluiRegistro runs no such
 * check itself, so callers that need one must make it first.
 */
#include "shared/routines/references/referential_checks.h"

#include <utility>
#include <vector>

#include "platform/db/db_error.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/db/sql_names.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

// The select of the rows matching every field = value pair; the values are bound as :V0, :V1 ...
QString selectLancamentos(const QString &tabela, const QStringList &campos)
{
    // One row is enough to prove existence. Table and field names cannot be bound as parameters,
    // so they go through NomeSql, which throws DbError on a bad name.
    QString sql = QStringLiteral("select first 1 %1 from %2").arg(NomeSql(campos.value(0)), NomeSql(tabela));
    // Two fields A and B give " where A = :V0 and B = :V1".
    for (int i = 0; i < campos.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + NomeSql(campos[i]) +
               QStringLiteral(" = :V%1").arg(i);
    return sql;
}

// 1 a row, 0 none, -1 the query failed
int procuraLancamento(const QString &tabela, const QStringList &campos, const QStringList &valores)
{
    QString sql;
    try {
        sql = selectLancamentos(tabela, campos);
    } catch (const platform::db::DbError &) {
        return -1;
    }
    auto q = NovaQuery();
    const bool aberta = AbreConsulta(*q, sql, false, [&](platform::db::Query &query) {
        // The numbering must match the one in selectLancamentos. If there are fewer values than
        // fields, the missing ones are bound as empty text instead of being read past the end of
        // the list.
        for (int i = 0; i < campos.size(); ++i)
            query.param(QStringLiteral("V%1").arg(i)).setString(valores.value(i));
    });
    if (!aberta)
        return -1;
    return q->eof() ? 0 : 1;
}

} // namespace

bool ExistemLancamentosTabela(const QString &tabela, const QString &descricao, const QStringList &campos,
                              const QStringList &valores, bool mostra, const QString &acao,
                              const QString &cadastro)
{
    // Without fields the select would have no condition and any row would match.
    if (campos.isEmpty())
        return false;
    // Positive means the table exists, 0 that it does not and negative that the look-up failed. A
    // table that does not exist cannot hold postings, so it does not block.
    const int tabelaExiste = ProcuraTabela(tabela.toUpper());
    if (tabelaExiste == 0)
        return false;
    // A check that could not run (the table's look-up or its query) refuses the deletion.
    const int achou = tabelaExiste < 0 ? -1 : procuraLancamento(tabela, campos, valores);
    if (achou == 0)
        return false;
    if (mostra) {
        QString texto;
        // The opening sentence appears only when an action is given; a blank cadastro falls back
        // to "Cadastro".
        if (!acao.isEmpty())
            texto = (cadastro.trimmed().isEmpty() ? QStringLiteral("Cadastro") : cadastro) +
                    QStringLiteral(" não pode ser ") + acao + QStringLiteral(".\r");
        texto += achou > 0 ? QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: ")
                           : QStringLiteral("Não foi possível verificar os lançamentos referentes a este "
                                            "cadastro na tabela: ");
        texto += descricao + QStringLiteral(".");
        MostraMensagem(texto, MessageKind::Warning);
    }
    return true;
}

bool TemLancamentos(const QString &tabela, const QString &descricao, const QString &campo,
                    const QString &valor, bool mostra, const QString &acao, const QString &cadastro)
{
    return ExistemLancamentosTabela(tabela, descricao, {campo}, {valor}, mostra, acao, cadastro);
}

bool ExcluiRegistro(const QString &tabela, const QString &campoChave, const QString &valorChave, bool mostra)
{
    try {
        auto q = NovaQuery();
        // The statement is built inside the try because NomeSql can throw too. A key that matches
        // no row still returns true, since only an exception counts as failure.
        q->setSql(
            QStringLiteral("delete from %1 where %2 = :CHAVE").arg(NomeSql(tabela), NomeSql(campoChave)));
        q->param(QStringLiteral("CHAVE")).setString(valorChave);
        q->execute();
        return true;
    } catch (const platform::db::DbError &) {
        if (mostra)
            MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
        return false;
    }
}

namespace {

// 1 a row, 0 none (or no such table), -1 the check could not run.
int procuraLancamentoSeExiste(const QString &tabela, const QString &campo, const QString &valor)
{
    const int tabelaExiste = ProcuraTabela(tabela.toUpper());
    // Both codes already mean the same to the callers, 0 for no rows and negative for a failed
    // check, so they pass through unchanged.
    if (tabelaExiste <= 0)
        return tabelaExiste;
    return procuraLancamento(tabela, {campo}, {valor});
}

} // namespace

bool VerificaLancamentosTabela(const QString &tabela, const QString &campo, const QString &valor)
{
    // True also when the check could not run.
    return procuraLancamentoSeExiste(tabela, campo, valor) != 0;
}

namespace {

bool temLancamentosCadastro(const std::vector<std::pair<const char *, const char *>> &tabelas,
                            const char *campo, int id, bool mostra)
{
    QString linhas;
    QString naoVerificadas;
    // Goes through all the tables instead of stopping at the first match, so that one message can
    // name every table involved.
    for (const auto &[tabela, linha] : tabelas) {
        const int achou = procuraLancamentoSeExiste(QString::fromLatin1(tabela), QString::fromLatin1(campo),
                                                    QString::number(id));
        if (achou > 0)
            linhas += QString::fromUtf8(linha) + QStringLiteral("\r");
        else if (achou < 0)
            naoVerificadas += QString::fromUtf8(linha) + QStringLiteral("\r");
    }
    // Found rows take precedence: if one table has postings and another could not be checked, the
    // message names only the first. The answer is true either way, and `mostra` affects the
    // message alone.
    if (!linhas.isEmpty()) {
        if (mostra)
            MostraMensagem(
                QStringLiteral("Existem lançamentos referentes a este cadastro na(s) tabela(s):\r") + linhas,
                MessageKind::Information);
        return true;
    }
    if (naoVerificadas.isEmpty())
        return false;
    // A check that could not run counts as postings: the deletion is refused.
    if (mostra)
        MostraMensagem(QStringLiteral("Não foi possível verificar os lançamentos referentes a este cadastro "
                                      "na(s) tabela(s):\r") +
                           naoVerificadas + QStringLiteral("A operação não foi realizada. Tente novamente."),
                       MessageKind::Warning);
    return true;
}

} // namespace

bool ClienteTemLancamentos(int idCliente, bool mostra)
{
    // Each pair is a table and its line in the message. All of them are searched by the same
    // column, so a table added here must have ID_CLIENTE.
    return temLancamentosCadastro({{"TB_CONTA_RECEBER", "Contas a receber."},
                                   {"TB_CUPOM", "Cupom."},
                                   {"TB_NFVENDA", "Nota fiscal de venda."},
                                   {"TB_PEDIDO_VENDA", "Pedido de venda."},
                                   {"TB_OS", "Ordem de Serviço."},
                                   {"TB_CARTAO_ADMINISTRADORA", "Administradora de cartão."}},
                                  "ID_CLIENTE", idCliente, mostra);
}

bool FornecedorTemLancamentos(int idFornecedor, bool mostra)
{
    // Same scheme as for customers, with ID_FORNEC as the shared column.
    return temLancamentosCadastro({{"TB_NFCOMPRA", "Compras."},
                                   {"TB_CONTA_PAGAR", "Contas a pagar."},
                                   {"TB_PED_COMPRA_ORDEM", "Pedido de compra."}},
                                  "ID_FORNEC", idFornecedor, mostra);
}

} // namespace tavil::shared
