/*
 * Deletes a product, a customer or a supplier with its dependent rows, after checks and questions
 * to the user. Each public function first looks for references that forbid the deletion, then asks
 * for confirmation, and then hands a lambda with the deletes to executaExclusao, which owns the
 * transaction. Recusada means the function stopped before that transaction began; Falhou means it
 * was rolled back. The success message is shown after the commit, and for a product also after the
 * PAF register step.
 */
#include "backoffice/registrations/browse_actions/registration_deletes.h"

#include <QList>

#include "backoffice/registrations/browse_actions/deletion_transaction.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/references/referential_checks.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

namespace {

const QString kExcluido = QStringLiteral("excluído");

// The descriptions contain accents and are read with fromUtf8; table and column names are plain
// ASCII and are read as Latin-1.
struct Referencia
{
    const char *tabela, *campo, *descricao;
};

bool confirmaExclusaoDefinitiva(const QString &complemento = QString())
{
    // The second button, No, is preselected, so pressing Enter by reflex deletes nothing.
    return shared::CaixaMensagem(QStringLiteral("Confirma a exclusão definitiva do cadastro selecionado?") + complemento,
                                 QStringLiteral("Confirmação"),
                                 platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) ==
           platform::AnswerYes;
}

// The table's warning (no verb) and "Deseja continuar a exclusão do cadastro?" ("Atenção"): true on Yes.
bool continuaApesarDe(const QString &pergunta)
{
    return shared::CaixaMensagem(pergunta, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconWarning) ==
           platform::AnswerYes;
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, MessageKind::Information);
}

// Runs the deletion's body in one transaction: committed when it returns, rolled back on any error; a
// refusal already told adds nothing, a database error says "Não foi possível gravar os dados.".
template <typename Corpo> ResultadoExclusao executaExclusao(platform::db::Connection &conexao, Corpo corpo)
{
    // A refusal found under the deletion's transaction (a row still in use) is told once it rolled back.
    shared::TMensagensAoSair mensagens;
    // The message holder stands outside the try, so the transaction object is destroyed, and with
    // it an uncommitted deletion rolled back, before the holder goes. The commit is inside, so its
    // failure is reported like that of a delete.
    try {
        TransacaoExclusao t(conexao);
        corpo(t);
        t.commit();
        return ResultadoExclusao::Concluida;
    } catch (const RecusaInformada &) {
        // Must come before the general handler: RecusaInformada is a std::exception too, and the
        // user would otherwise get a second, misleading message about saving.
        return ResultadoExclusao::Falhou;
    } catch (const std::exception &) {
        informa(QStringLiteral("Não foi possível gravar os dados."));
        return ResultadoExclusao::Falhou;
    }
}

QList<int> identificadoresDoProduto(platform::db::Connection &conexao, int idEstoque)
{
    QList<int> ids;
    Query q(conexao, QStringLiteral("select EID.ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR EID where "
                                    "EID.ID_ESTOQUE = :ID order by EID.ID_IDENTIFICADOR"));
    q.param(QStringLiteral("ID")).setInteger(idEstoque);
    for (q.open(); !q.eof(); q.next())
        ids << q.field(0).asInteger();
    return ids;
}

// "Este produto está sendo usado em uma parametrização do fornecedor "<code> - <name>". Verifique
// parametrização." when a supplier's product parametrisation names one of the product's identifiers.
bool usadoEmParametrizacao(platform::db::Connection &conexao, int idEstoque)
{
    // One match is enough to refuse. The query has no order, so with several suppliers it is open
    // which of them the message names.
    Query q(conexao, QStringLiteral("select forn.ID_FORNEC as CODIGO, forn.NOME as NOME from TB_ESTOQUE_FORNECEDOR "
                                    "estforn join TB_FORNECEDOR forn on estforn.ID_FORNEC = forn.ID_FORNEC join "
                                    "TB_EST_IDENTIFICADOR tei on tei.ID_IDENTIFICADOR = estforn.ID_IDENTIFICADOR "
                                    "where tei.ID_ESTOQUE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idEstoque);
    q.open();
    if (q.eof())
        return false;
    informa(QStringLiteral("Este produto está sendo usado em uma parametrização do fornecedor \"%1 - %2\". "
                           "Verifique parametrização.")
                .arg(q.field(0).asString().trimmed(), q.field(1).asString().trimmed()));
    return true;
}

} // namespace

ResultadoExclusao ExcluiProdutoEstoque(platform::db::Connection &conexao, const ProdutoAExcluir &produtoDaLista,
                                       const AutorExclusao &autor)
{
    // A copy, so that the missing description and grid flag can be filled in without touching the
    // caller's list row. Values the list did supply are kept.
    ProdutoAExcluir produto = produtoDaLista;
    // what the list does not show is read from the product
    if (produto.gradeSerie.isEmpty() || produto.descricao.isEmpty()) {
        Query q(conexao, QStringLiteral("select DESCRICAO, GRADE_SERIE from TB_ESTOQUE where ID_ESTOQUE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(produto.idEstoque);
        q.open();
        if (!q.eof()) {
            if (produto.descricao.isEmpty())
                produto.descricao = q.field(0).asString();
            if (produto.gradeSerie.isEmpty())
                produto.gradeSerie = q.field(1).asString();
        }
    }
    const QString id = QString::number(produto.idEstoque);
    const QList<int> identificadores = identificadoresDoProduto(conexao, produto.idEstoque);
    // an ingredient of a technical sheet, or a product of the questions, is never deleted (every identifier
    // of the product is looked at: all of them go)
    for (const int ident : identificadores) {
        const QString i = QString::number(ident);
        if (shared::TemLancamentos(QStringLiteral("TB_BRASK_RESP_PROD"), QStringLiteral("Perguntas do tipo Produto"),
                                   QStringLiteral("ID_IDENTIFICADOR"), i, true, kExcluido) ||
            shared::TemLancamentos(QStringLiteral("TB_EST_FICHATECNICA"), QStringLiteral("Estoque - Ficha Técnica"),
                                   QStringLiteral("ID_IDENT_INSUMO"), i, true, kExcluido))
            return ResultadoExclusao::Recusada;
    }
    // The user answers one question, not two: with additional data present, the warning's Yes
    // replaces the standard confirmation. Without it the standard question is asked, and a grid
    // product ("G") adds the sentence that all its items will go.
    if (shared::TemLancamentos(QStringLiteral("TB_EST_ADICIONAL"), QStringLiteral("Dados Adicionais"),
                               QStringLiteral("ID_ESTOQUE"), id, true)) {
        if (!continuaApesarDe(QStringLiteral("Deseja continuar a exclusão do cadastro?")))
            return ResultadoExclusao::Recusada;
    } else if (!confirmaExclusaoDefinitiva(produto.gradeSerie.trimmed() == QLatin1String("G")
                                               ? QStringLiteral("\rTodos os itens dessa grade serão excluídos.")
                                               : QString())) {
        return ResultadoExclusao::Recusada;
    }
    // The answer is taken before any row is deleted and kept for the end, where it decides whether
    // the register is written.
    const bool controlePAF = shared::ControlaRegistrosPAF(&conexao, QStringLiteral("PX"), 0, shared::kModoConfere);
    if (usadoEmParametrizacao(conexao, produto.idEstoque))
        return ResultadoExclusao::Recusada;

    // Any hit in these tables refuses the whole product. The key column is not the same
    // everywhere: TB_CUPOM_ITEM uses ID_IDENTIF. Reference checks skip columns the database lacks,
    // so a wrong name here would turn a check off without an error.
    static const Referencia bloqueios[] = {
        {"TB_CUPOM_ITEM", "ID_IDENTIF", "Itens do Cupom Fiscal"},
        {"TB_EST_KIT_ITEM", "ID_IDENTIFICADOR", "Kit"},
        {"TB_EST_SERIAL", "ID_IDENTIFICADOR", "Serial"},
        {"TB_LOTE", "ID_IDENTIFICADOR", "Lote"},
        {"TB_NFC_ITEM", "ID_IDENTIFICADOR", "Itens da NF de Compra"},
        {"TB_NFV_ITEM", "ID_IDENTIFICADOR", "Itens da NF de Venda"},
        {"TB_PED_COMPRA_ORDEM_ITEM", "ID_IDENTIFICADOR", "Itens de Pedido de Compra"},
        {"TB_PED_VENDA_ITEM", "ID_IDENTIFICADOR", "Itens de Pedido de Venda"},
        {"TB_EST_COMPOSICAO", "ID_IDENTIFICADOR", "Estoque Composição"},
        {"TB_EST_COMP_ITEM", "ID_IDENTIFICADOR", "Item Estoque Composição"},
        {"TB_EST_COMP_ITEM_USADO", "ID_IDENTIFICADOR", "Item Estoque Composição Usado"},
        {"TB_EST_COMP_PRODUCAO", "ID_IDENTIFICADOR", "Estoque Composição Produção"},
    };
    int contados = 0;
    const ResultadoExclusao r = executaExclusao(conexao, [&](TransacaoExclusao &t) {
        // Deleted ahead of the usage checks below; if one of them refuses, the rollback brings
        // these rows back.
        t.apaga("TB_EST_ADICIONAL", "ID_ESTOQUE", produto.idEstoque);
        // first pass: nothing of any identifier may be in use
        for (const int ident : identificadores) {
            // This pass also deletes, so a product whose third identifier is in use has already
            // lost the TB_EST_PRODUTO_EMPRESA rows of the first two. Throwing, rather than
            // returning, is what undoes them: a plain return from the lambda would lead to the
            // commit.
            const QString i = QString::number(ident);
            for (const Referencia &b : bloqueios)
                if (shared::TemLancamentos(QLatin1String(b.tabela), QString::fromUtf8(b.descricao),
                                           QLatin1String(b.campo), i, true))
                    throw RecusaInformada();
            if (shared::ProdutoTemMovimentos(ident)) {
                informa(QStringLiteral("Produto com movimentação no estoque."));
                throw RecusaInformada();
            }
            t.apaga("TB_EST_PRODUTO_EMPRESA", "ID_IDENTIFICADOR", ident);
            // Counts the identifiers that passed, and is used only after a commit, when it equals
            // the size of the list.
            ++contados;
        }
        // second pass: every identifier's own rows
        for (const int ident : identificadores) {
            for (const char *tabela : {"TB_EST_PRODUTO", "TB_EST_SERVICO", "TB_E2_SIS", "TB_EST_SALDO_ALTERADO",
                                       "TB_ESTOQUE_PRECOS", "TB_EST_SIMILAR", "TB_EST_PRODUTO_COMBUSTIVEL",
                                       "TB_D4_PAF"})
                t.apaga(tabela, "ID_IDENTIFICADOR", ident);
            // The similarity table names identifiers in two columns. The loop above removed the
            // rows of this identifier; this removes those in which another product lists it as
            // similar.
            t.apaga("TB_EST_SIMILAR", "ID_IDENTIFICADOR_SIMILAR", ident);
            t.apaga("TB_EST_QTD_HISTORICO", "ID_IDENTIF", ident);
        }
        // TB_ESTOQUE goes last because the other tables refer to it by ID_ESTOQUE. The technical
        // sheet removed here is the product's own; its use as an ingredient in a sheet was refused
        // at the start.
        for (const char *tabela : {"TB_EST_IDENTIFICADOR", "TB_EST_FORNECEDOR", "TB_EST_INDEXADOR",
                                   "TB_EST_DESC_HISTORICO", "TB_EST_PRC_VENDA_HISTORICO", "TB_EST_TAMANHO",
                                   "TB_EST_PERGUNTA", "TB_EST_FICHATECNICA", "TB_ESTOQUE"})
            t.apaga(tabela, "ID_ESTOQUE", produto.idEstoque);
        // The key is padded to seven digits, so product 42 is recorded as "0000042 - " and up to
        // 60 characters of its description. The description is filled in last, so a percent sign
        // in it is not taken for a placeholder.
        t.audita(QStringLiteral("Cadastro de Estoque excluído: %1 - %2")
                     .arg(produto.idEstoque, 7, 10, QLatin1Char('0'))
                     .arg(produto.descricao.left(60)),
                 autor.idFuncionario, autor.build);
    });
    if (r != ResultadoExclusao::Concluida)
        return r;
    // Reached only after the commit, so a refused or failed deletion leaves the register alone. A
    // product with three identifiers passes -3.
    if (controlePAF)
        shared::ControlaRegistrosPAF(&conexao, QStringLiteral("PX"), -contados, shared::kModoGrava);
    informa(QStringLiteral("Registro excluído com sucesso."));
    return r;
}

ResultadoExclusao ExcluiCliente(platform::db::Connection &conexao, int idCliente, const AutorExclusao &autor)
{
    if (shared::ClienteTemLancamentos(idCliente, true))
        return ResultadoExclusao::Recusada;
    const QString id = QString::number(idCliente);
    // Rows in these tables do not forbid the deletion. They bring up a warning, and after a Yes
    // they are deleted together with the customer.
    static const Referencia avisos[] = {
        {"TB_CLI_CONT_AGENDADO", "ID_CLIENTE", "Agendamento/Contato"},
        {"TB_CLI_REFERENCIA", "ID_CLIENTE", "Referência"},
        {"TB_CLI_RELACIONAMENTO", "ID_CLIENTE", "Relacionamento"},
    };
    bool confirmado = false;
    for (const Referencia &a : avisos)
        if (shared::TemLancamentos(QLatin1String(a.tabela), QString::fromUtf8(a.descricao), QLatin1String(a.campo),
                                   id, true)) {
            // Asked once for each table with rows: a customer with contacts and references answers
            // twice, and the first No ends it.
            if (!continuaApesarDe(QStringLiteral("Deseja continuar a exclusão do cadastro ?")))
                return ResultadoExclusao::Recusada;
            confirmado = true;
        }
    // A Yes to any warning already counts as confirmation; the standard question is left for
    // customers without such rows.
    if (!confirmado && !confirmaExclusaoDefinitiva())
        return ResultadoExclusao::Recusada;
    const ResultadoExclusao r = executaExclusao(conexao, [&](TransacaoExclusao &t) {
        // The dependent tables come first and TB_CLIENTE last, so that no row is left pointing to
        // a customer already gone.
        for (const char *tabela : {"TB_CLI_ADICIONAL", "TB_CLI_CONT_AGENDADO", "TB_CLI_END_CMPL", "TB_CLI_PF",
                                   "TB_CLI_PF_ADICIONAIS", "TB_CLI_PJ", "TB_CLI_REFERENCIA",
                                   "TB_CLI_RELACIONAMENTO", "TB_CASHBACK_CLI", "TB_CLIENTE"})
            t.apaga(tabela, "ID_CLIENTE", idCliente);
        t.audita(QStringLiteral("Cadastro do cliente ") + id, autor.idFuncionario, autor.build);
    });
    if (r == ResultadoExclusao::Concluida)
        informa(QStringLiteral("Registro excluído com sucesso."));
    return r;
}

ResultadoExclusao ExcluiFornecedor(platform::db::Connection &conexao, int idFornecedor, const AutorExclusao &autor)
{
    if (shared::FornecedorTemLancamentos(idFornecedor, true))
        return ResultadoExclusao::Recusada;
    const QString id = QString::number(idFornecedor);
    static const Referencia transportes[] = {
        {"TB_NFC_TRANSPORTADOR", "ID_FORNEC", "Transportador na NF de Compra"},
        {"TB_NFV_TRANSPORTADOR", "ID_FORNEC", "Transportador na NF de Venda"},
        {"TB_PED_VENDA_FRETE", "ID_FORNEC", "Pedido de venda"},
    };
    // Use as a carrier refuses outright, without a question, and the first table with a match ends
    // the search.
    for (const Referencia &b : transportes)
        if (shared::TemLancamentos(QLatin1String(b.tabela), QString::fromUtf8(b.descricao), QLatin1String(b.campo), id,
                                   true))
            return ResultadoExclusao::Recusada;
    // Links to products only warn. After a Yes they are deleted below, and that answer stands in
    // for the standard confirmation.
    if (shared::TemLancamentos(QStringLiteral("TB_EST_FORNECEDOR"), QStringLiteral("Fornecedores de cada produto"),
                               QStringLiteral("ID_FORNEC"), id, true)) {
        if (!continuaApesarDe(QStringLiteral("Deseja continuar a exclusão do cadastro?")))
            return ResultadoExclusao::Recusada;
    } else if (!confirmaExclusaoDefinitiva()) {
        return ResultadoExclusao::Recusada;
    }
    const ResultadoExclusao r = executaExclusao(conexao, [&](TransacaoExclusao &t) {
        t.apaga("TB_EST_FORNECEDOR", "ID_FORNEC", idFornecedor);
        t.apaga("TB_FOR_ADICIONAL", "ID_FORNEC", idFornecedor);
        // no product keeps it as its last supplier: in this same transaction, so a failed delete keeps it
        Query ultimo(conexao, QStringLiteral("update TB_ESTOQUE set ULT_FORNEC = null where ULT_FORNEC = :ID"),
                     &t.transacao());
        // Products are kept and merely lose the reference, which has to happen before the
        // supplier's own row is deleted. A null ULT_FORNEC then means no last supplier.
        ultimo.param(QStringLiteral("ID")).setInteger(idFornecedor);
        ultimo.execute();
        t.apaga("TB_FORNECEDOR", "ID_FORNEC", idFornecedor);
        t.audita(QStringLiteral("Cadastro do fornecedor ") + id, autor.idFuncionario, autor.build);
    });
    // executaExclusao has already told the user about a database error, so only success is
    // announced here.
    if (r == ResultadoExclusao::Concluida)
        informa(QStringLiteral("Registro excluído com sucesso."));
    return r;
}

} // namespace tavil::backoffice
