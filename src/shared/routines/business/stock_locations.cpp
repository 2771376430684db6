/*
 * Keeps the register of stock locations, the quantity of each product per location, and the links
 * between document items and the locations they move. TLocaisEstoque handles the register;
 * TProdutoLocais works on either its single record produtoLocal or an entry of its list
 * produtoLocais, chosen by index. For a document, the list is loaded by consultarProdutoLocais or
 * filled by ImportaLocaisDoDocumento, edited in memory, and posted by GravaLocaisDoDocumento,
 * which writes links and then stock. Entries are tied to their item through idVinculoAlteracao,
 * and queries run with the transaction given to the constructor. Failed writes surface as DbError
 * with a text for the user.
 */
#include "shared/routines/business/stock_locations.h"

#include <QDateTime>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// A failed write raised again with the user's text.
[[noreturn]] void falhaGravacao(const DbError &e, const QString &troca = QString(),
                                const QString &separador = QStringLiteral("\r\r"))
{
    // A given troca replaces the database's message entirely; the codes and the SQL state are
    // carried over, so a caller can still classify the error.
    const QString detalhe = troca.isEmpty() ? QStringLiteral("Mensagem original: ") + e.message() : troca;
    throw DbError(QStringLiteral("Não foi possível gravar os dados.") + separador + detalhe, e.gdsCodes(),
                  e.sqlCode(), e.sqlState());
}

// The location tables of the documents, with their item tables.
struct TabelaDocumento
{
    // These names are pasted into SQL text: coluna is the item key inside the location table,
    // chaveItem the matching key in the item table, and documento the item table's column holding
    // the document. A null numItem means that the item key itself serves as the link.
    const char *tabela, *coluna, *itens, *chaveItem, *documento, *numItem;
};
const TabelaDocumento kTabelas[] = {
    {"TB_NFV_ITEM_LOCAIS", "ID_NFVITEM", "TB_NFV_ITEM", "ID_NFVITEM", "ID_NFVENDA", "NUM_ITEM"},
    {"TB_NFC_ITEM_LOCAIS", "ID_NFCITEM", "TB_NFC_ITEM", "ID_NFCITEM", "ID_NFCOMPRA", "NUM_ITEM"},
    {"TB_PED_VENDA_ITEM_LOCAIS", "ID_ITEMPED", "TB_PED_VENDA_ITEM", "ID_ITEMPED", "ID_PEDIDO", nullptr},
    {"TB_OS_ITEM_LOCAIS", "ID_ITEMOS", "TB_OS_ITEM", "ID_ITEMOS", "ID_OS", nullptr},
};

const TabelaDocumento *tabelaDocumento(const QString &nome)
{
    // Outer blanks and letter case of the given name are ignored; an empty or unlisted name
    // answers null, which callers must handle.
    for (const auto &t : kTabelas)
        if (nome.trimmed().toUpper() == QLatin1String(t.tabela))
            return &t;
    return nullptr;
}

} // namespace

TLocaisEstoque::TLocaisEstoque(Connection *conexao, Transaction *transacao)
    : m_conexao(shared::ConexaoOuPrincipal(conexao)), m_transacao(transacao)
{
}

bool TLocaisEstoque::incluirLocal()
{
    try {
        Query q(m_conexao,
                QStringLiteral("update or insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO, STATUS) values "
                               "(:ID_LOCAL, :DESCRICAO, :STATUS) matching (ID_LOCAL) returning ID_LOCAL"),
                m_transacao);
        q.param(QStringLiteral("ID_LOCAL")).setInteger(local.idLocal);
        q.param(QStringLiteral("DESCRICAO")).setString(local.descricao.trimmed());
        q.param(QStringLiteral("STATUS")).setString(local.status);
        q.execute();
        // The key of the stored row goes back into local, so the same object can be altered or
        // deleted afterwards.
        local.idLocal = q.field(0).asInteger();
        return true;
    } catch (const DbError &e) {
        // falhaGravacao is [[noreturn]], which is why no return follows the catch here or in the
        // other write methods.
        falhaGravacao(e, QString(), QStringLiteral("\r"));
    }
}

bool TLocaisEstoque::alterarLocal()
{
    // The same statement serves because it matches on ID_LOCAL: a row with that key is updated,
    // and one that has vanished is created again.
    return incluirLocal();
}

bool TLocaisEstoque::excluirLocal()
{
    try {
        Query q(m_conexao, QStringLiteral("delete from TB_ESTOQUE_LOCAIS where ID_LOCAL = :ID"), m_transacao);
        q.param(QStringLiteral("ID")).setInteger(local.idLocal);
        q.execute();
        return true;
    } catch (const DbError &e) {
        // The violated foreign key is recognised by the message text, lower-cased first. It means
        // that the location is still referenced, so the user is pointed to inactivating it.
        if (e.message().toLower().contains(QLatin1String("foreign key")))
            falhaGravacao(e, QStringLiteral(
                                 "Esse registro está sendo utilizado em outro local. Se necessário Inative o "
                                 "cadastro"));
        falhaGravacao(e);
    }
}

bool TLocaisEstoque::consultarLocais(bool somenteAtivos)
{
    // Emptied before the query, so a failed read leaves no stale entries. Nothing is caught here:
    // the DbError reaches the caller as raised.
    locais.clear();
    Query q(
        m_conexao,
        somenteAtivos
            ? QStringLiteral("select ID_LOCAL, DESCRICAO, STATUS from TB_ESTOQUE_LOCAIS where STATUS = 'A'")
            : QStringLiteral("select ID_LOCAL, DESCRICAO, STATUS from TB_ESTOQUE_LOCAIS"),
        m_transacao);
    for (q.open(); !q.eof(); q.next())
        locais.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return true;
}

TProdutoLocais::TProdutoLocais(Connection *conexao, Transaction *transacao)
    : m_conexao(shared::ConexaoOuPrincipal(conexao)), m_transacao(transacao)
{
}

bool TProdutoLocais::consultarProdutoLocais(Filtro filtro, int idItem)
{
    produtoLocais.clear();
    const QString selecao = QStringLiteral(
        "select tel.DESCRICAO as desc_local, coalesce(tpl.ID_EST_PRODUTO_LOCAL, 0) as id_est_produto_local, "
        "coalesce(tpl.QTD_LOCAL, 0) as qtd_local, coalesce(tpl.QTD_RESERVADA, 0) as qtd_reservada, "
        "coalesce(tpl.LOCAL_PADRAO, 'N') as local_padrao, ");
    QString sql;
    // A document code of zero or less, or a table not in kTabelas, selects the product form, which
    // lists the locations of produtoLocal.idIdentificador. The caller must have set that field in
    // this case.
    const TabelaDocumento *doc = docVinculado.codigo > 0 ? tabelaDocumento(docVinculado.tabela) : nullptr;
    if (!doc) {
        sql = selecao +
              QStringLiteral(
                  "tpl.ID_LOCAL as id_local, tpl.ID_IDENTIFICADOR as id_identificador, 0 as qtd_movimentar, "
                  "0 as qtd_movimentada, 0 as id_vinculo_alteracao, 0 as id_vinculo_item "
                  "from TB_EST_PRODUTO_LOCAIS tpl join TB_ESTOQUE_LOCAIS tel on tel.ID_LOCAL = tpl.ID_LOCAL "
                  "where tpl.ID_IDENTIFICADOR = :ID_IDENTIFICADOR");
    } else {
        // For the two NF tables the link is the item's NUM_ITEM; for TB_PED_VENDA_ITEM_LOCAIS and
        // TB_OS_ITEM_LOCAIS it is the item key from the location row. Callers that filter by
        // idVinculoAlteracao must use the matching number.
        const QString vinculo = doc->numItem ? QStringLiteral("ti.") + QLatin1String(doc->numItem)
                                             : QStringLiteral("til.") + QLatin1String(doc->coluna);
        // QUANTIDADE is read twice, as the quantity to move and as the quantity already moved, so
        // an entry left unedited later posts a difference of zero. TB_EST_PRODUTO_LOCAIS is
        // left-joined: a location without a row for the product still appears, with zeros and 'N'
        // from coalesce.
        sql =
            selecao +
            QStringLiteral(
                "til.ID_LOCAL as id_local, ti.ID_IDENTIFICADOR as id_identificador, til.QUANTIDADE as "
                "qtd_movimentar, til.QUANTIDADE as qtd_movimentada, %1 as id_vinculo_alteracao, til.%2 as "
                "id_vinculo_item from %3 til join TB_ESTOQUE_LOCAIS tel on tel.ID_LOCAL = til.ID_LOCAL "
                "left join %4 ti on ti.%5 = til.%2 left join TB_EST_PRODUTO_LOCAIS tpl on tpl.ID_LOCAL = "
                "til.ID_LOCAL and tpl.ID_IDENTIFICADOR = ti.ID_IDENTIFICADOR where ti.%6 = :CODIGO")
                .arg(vinculo, QLatin1String(doc->coluna), QLatin1String(doc->tabela),
                     QLatin1String(doc->itens), QLatin1String(doc->chaveItem), QLatin1String(doc->documento));
    }
    // Each filter can simply append " and ..." because both statements end inside their where
    // clause.
    switch (filtro) {
    case Filtro::SomenteAtivos:
        sql += QStringLiteral(" and tel.STATUS = 'A'");
        break;
    case Filtro::LocalPadrao:
        sql += QStringLiteral(" and tpl.LOCAL_PADRAO = 'S'");
        break;
    case Filtro::ItemDocumento:
        // The product form has no til alias, so without a document this filter adds nothing.
        if (doc)
            sql += QStringLiteral(" and til.%1 = :ID_ITEM").arg(QLatin1String(doc->coluna));
        break;
    case Filtro::Nenhum:
        break;
    }
    Query q(m_conexao, sql, m_transacao);
    // Which parameters exist depends on the form and the filter chosen above, so each is bound
    // only when the final text contains it.
    if (q.hasParam(QStringLiteral("ID_IDENTIFICADOR")))
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(produtoLocal.idIdentificador);
    if (q.hasParam(QStringLiteral("CODIGO")))
        q.param(QStringLiteral("CODIGO")).setInteger(docVinculado.codigo);
    if (q.hasParam(QStringLiteral("ID_ITEM")))
        q.param(QStringLiteral("ID_ITEM")).setInteger(idItem);
    for (q.open(); !q.eof(); q.next()) {
        auto p = std::make_shared<TProdutoLocal>();
        p->descLocal = q.field(QStringLiteral("desc_local")).asString();
        p->idEstProdutoLocal = q.field(QStringLiteral("id_est_produto_local")).asInteger();
        p->qtdLocal = q.field(QStringLiteral("qtd_local")).asCurrency();
        p->qtdReservada = q.field(QStringLiteral("qtd_reservada")).asCurrency();
        p->localPadrao = q.field(QStringLiteral("local_padrao")).asString();
        p->idLocal = q.field(QStringLiteral("id_local")).asInteger();
        p->idIdentificador = q.field(QStringLiteral("id_identificador")).asInteger();
        p->qtdMovimentar = q.field(QStringLiteral("qtd_movimentar")).asCurrency();
        p->qtdMovimentada = q.field(QStringLiteral("qtd_movimentada")).asCurrency();
        p->idVinculoAlteracao = q.field(QStringLiteral("id_vinculo_alteracao")).asInteger();
        p->idVinculoItem = q.field(QStringLiteral("id_vinculo_item")).asInteger();
        produtoLocais.push_back(p);
    }
    return true;
}

const TProdutoLocal &TProdutoLocais::entrada(int indice) const
{
    // Any negative index means the single record. Other indexes go through at(), which throws when
    // the index is past the end of the list.
    if (indice < 0)
        return produtoLocal;
    return *produtoLocais.at(size_t(indice));
}

void TProdutoLocais::gravaHistorico(const QString &tipo)
{
    if (!docVinculado.tabela.isEmpty())
        return; // movements of a document are not a change of the product
    Query q(m_conexao,
            QStringLiteral(
                "insert into TB_EST_PRODUTO_LOCAIS_HIST (ID, ID_IDENTIFICADOR, ID_LOCAL, "
                "ID_LOCAL_VINCULADO, QTD_ANTERIOR, QTD_NOVA, ID_FUNCIONARIO, TIPO_ALTERACAO) "
                "values (0, :ID_IDENTIFICADOR, :ID_LOCAL, :VINCULADO, :ANTERIOR, :NOVA, :FUNC, :TIPO)"),
            m_transacao);
    q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(produtoLocal.idIdentificador);
    q.param(QStringLiteral("ID_LOCAL")).setInteger(produtoLocal.idLocal);
    // A linked location of zero or less is stored as NULL, not as a key.
    if (produtoLocal.idLocalVinculado > 0)
        q.param(QStringLiteral("VINCULADO")).setInteger(produtoLocal.idLocalVinculado);
    else
        q.param(QStringLiteral("VINCULADO")).setNull();
    q.param(QStringLiteral("ANTERIOR")).setCurrency(produtoLocal.qtdAnterior);
    q.param(QStringLiteral("NOVA")).setCurrency(produtoLocal.qtdNova);
    q.param(QStringLiteral("FUNC")).setInteger(idFuncionario);
    q.param(QStringLiteral("TIPO")).setString(tipo);
    q.execute();
}

bool TProdutoLocais::incluirProduto(int indice)
{
    const TProdutoLocal &e = entrada(indice);
    try {
        Query q(m_conexao,
                QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, "
                               "ID_LOCAL, QTD_LOCAL, QTD_RESERVADA, LOCAL_PADRAO, UPDATED_AT) values (0, "
                               ":ID_IDENTIFICADOR, :ID_LOCAL, :QTD_LOCAL, :QTD_RESERVADA, :LOCAL_PADRAO, "
                               "current_timestamp)"),
                m_transacao);
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(e.idIdentificador);
        q.param(QStringLiteral("ID_LOCAL")).setInteger(e.idLocal);
        q.param(QStringLiteral("QTD_LOCAL")).setCurrency(e.qtdLocal);
        // A product added through the single record starts with nothing reserved, whatever the
        // record holds; a list entry keeps its own reserved quantity.
        q.param(QStringLiteral("QTD_RESERVADA")).setCurrency(indice < 0 ? Currency(0) : e.qtdReservada);
        q.param(QStringLiteral("LOCAL_PADRAO"))
            .setString(e.localPadrao == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
        q.execute();
        // Reached only when the insert went through, so a refused row leaves no history entry.
        gravaHistorico(QStringLiteral("I"));
        return true;
    } catch (const DbError &err) {
        // A duplicate is recognised by the error's own classification or by its text, and gets a
        // message saying that the product already has this location.
        if (err.isUniqueViolation() || err.message().toLower().contains(QLatin1String("unique key")))
            falhaGravacao(err,
                          QStringLiteral("Produto já possui registro para o Local informado. Verifique!"));
        falhaGravacao(err);
    }
}

bool TProdutoLocais::alterarProduto(int indice)
{
    const TProdutoLocal &e = entrada(indice);
    try {
        // qtdLocal is a difference added to the stored quantity, not a new total: a row with 10
        // and a qtdLocal of -3 ends at 7. QTD_RESERVADA, in contrast, is overwritten, so the entry
        // must carry the full reserved quantity.
        Query q(m_conexao,
                QStringLiteral("update TB_EST_PRODUTO_LOCAIS set QTD_LOCAL = QTD_LOCAL + :QTD_LOCAL, "
                               "QTD_RESERVADA = :QTD_RESERVADA, UPDATED_AT = current_timestamp where "
                               "ID_IDENTIFICADOR = :ID_IDENTIFICADOR and ID_LOCAL = :ID_LOCAL"),
                m_transacao);
        q.param(QStringLiteral("QTD_LOCAL")).setCurrency(e.qtdLocal);
        q.param(QStringLiteral("QTD_RESERVADA")).setCurrency(e.qtdReservada);
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(e.idIdentificador);
        q.param(QStringLiteral("ID_LOCAL")).setInteger(e.idLocal);
        q.execute();
        // No row for this product and location yet: one is inserted with the difference as its
        // opening quantity. incluirProduto writes the history itself, as "I" instead of "A".
        if (q.rowsAffected() == 0)
            return incluirProduto(indice);
        gravaHistorico(QStringLiteral("A"));
        return true;
    } catch (const DbError &err) {
        // An error from the nested incluirProduto already carries the user's text; it passes
        // unchanged so that it is not wrapped twice.
        if (err.message().startsWith(QStringLiteral("Não foi possível gravar os dados.")))
            throw;
        falhaGravacao(err);
    }
}

bool TProdutoLocais::excluirProduto()
{
    try {
        Query q(m_conexao,
                QStringLiteral("delete from TB_EST_PRODUTO_LOCAIS where ID_EST_PRODUTO_LOCAL = :ID"),
                m_transacao);
        // The row is found by its own key, while the history entry takes the product and location
        // from produtoLocal, so all three must be filled before the call.
        q.param(QStringLiteral("ID")).setInteger(produtoLocal.idEstProdutoLocal);
        q.execute();
        gravaHistorico(QStringLiteral("E"));
        return true;
    } catch (const DbError &err) {
        if (err.message().toLower().contains(QLatin1String("foreign key")))
            falhaGravacao(
                err,
                QStringLiteral("Esse registro está sendo utilizado em outro local. Se necessário Inative o "
                               "cadastro"));
        falhaGravacao(err);
    }
}

bool TProdutoLocais::definirLocalPadrao()
{
    try {
        // The old default is cleared before the new one is set; in the reverse order this update
        // would also clear the row just marked. produtoLocal needs both the product's identifier
        // and the key of the chosen row.
        Query q(m_conexao,
                QStringLiteral("update TB_EST_PRODUTO_LOCAIS set LOCAL_PADRAO = 'N', UPDATED_AT = "
                               "current_timestamp where ID_IDENTIFICADOR = :ID and LOCAL_PADRAO = 'S'"),
                m_transacao);
        q.param(QStringLiteral("ID")).setInteger(produtoLocal.idIdentificador);
        q.execute();
        q.setSql(QStringLiteral(
            "update TB_EST_PRODUTO_LOCAIS set LOCAL_PADRAO = 'S', UPDATED_AT = current_timestamp "
            "where ID_EST_PRODUTO_LOCAL = :ID"));
        q.param(QStringLiteral("ID")).setInteger(produtoLocal.idEstProdutoLocal);
        q.execute();
    } catch (const DbError &err) {
        falhaGravacao(err);
    }
    shared::RegistraAuditoria(
        m_conexao,
        QStringLiteral("Local padrão alterado para o IDENTIFICADOR: %1 - Novo Local Padrão: %2 - %3")
            .arg(produtoLocal.idIdentificador)
            .arg(produtoLocal.idLocal)
            .arg(produtoLocal.descLocal),
        shared::VersaoBuildAtual(), 11, idFuncionario, m_transacao == nullptr);
    return true;
}

bool TProdutoLocais::gravarVinculo(int indice)
{
    const TProdutoLocal &e = entrada(indice);
    // An entry with nothing to move counts as success and writes no link, even when no document
    // table is set.
    if (e.qtdMovimentar <= Currency(0))
        return true;
    const TabelaDocumento *doc = tabelaDocumento(docVinculado.tabela);
    // Table and column names cannot be bound as parameters, so they come from kTabelas, and an
    // unlisted table raises an error before any SQL is built.
    if (!doc)
        throw DbError(
            QStringLiteral("Tabela de locais do documento desconhecida: %1").arg(docVinculado.tabela));
    try {
        Query q(
            m_conexao,
            QStringLiteral("insert into %1 (ID_LOCAL, QUANTIDADE, %2) values (:ID_LOCAL, :QUANTIDADE, :ITEM)")
                .arg(QLatin1String(doc->tabela), QLatin1String(doc->coluna)),
            m_transacao);
        q.param(QStringLiteral("ID_LOCAL")).setInteger(e.idLocal);
        q.param(QStringLiteral("QUANTIDADE")).setCurrency(e.qtdMovimentar);
        q.param(QStringLiteral("ITEM")).setInteger(e.idVinculoItem);
        q.execute();
        return true;
    } catch (const DbError &err) {
        falhaGravacao(err);
    }
}

Currency TProdutoLocais::getQtdMovimentar() const
{
    // Sums the whole list without looking at idVinculoAlteracao, so the result belongs to one item
    // only when the list holds one item's entries.
    Currency soma;
    for (const auto &p : produtoLocais)
        soma += p->qtdMovimentar;
    return soma;
}

bool SubstituiLocaisDoItem(ListaProdutoLocal &destino, const ListaProdutoLocal &origem, int numItem)
{
    // Entries of the item are removed first, so repeating the call replaces them instead of adding
    // a second set. destino and origem must be different lists, since this step and the appends
    // change destino while origem is still needed.
    std::erase_if(destino, [numItem](const auto &p) { return p->idVinculoAlteracao == numItem; });
    for (auto it = origem.rbegin(); it != origem.rend(); ++it) {
        // A new object is made for each entry, so editing the destination does not reach the
        // source. The copy keeps its idVinculoAlteracao, but its idVinculoItem is cleared because
        // that key belongs to the item it was read from. Walking backwards reverses the order of
        // the entries.
        auto n = std::make_shared<TProdutoLocal>(**it);
        n->idLocalVinculado = 0;
        n->qtdAnterior = n->qtdNova = Currency(0);
        n->idVinculoItem = 0;
        destino.push_back(n);
    }
    return true;
}

bool CopiaLocaisDoItem(ListaProdutoLocal &destino, const ListaProdutoLocal &origem, int numItem)
{
    for (auto it = origem.rbegin(); it != origem.rend(); ++it) {
        // Only the entries of numItem are copied, and destino is not cleared first: a second call
        // appends them again.
        if ((*it)->idVinculoAlteracao != numItem)
            continue;
        auto n = std::make_shared<TProdutoLocal>(**it);
        n->idLocalVinculado = 0;
        n->qtdAnterior = n->qtdNova = Currency(0);
        n->idVinculoItem = 0;
        destino.push_back(n);
    }
    return true;
}

bool MarcaLocaisComoExcluidos(ListaProdutoLocal &lista, int numItem)
{
    for (auto &p : lista) {
        if (p->idVinculoAlteracao == numItem) {
            // The entry stays in the list because its qtdMovimentada is still needed to undo the
            // movement. The link of -1 takes it out of the item's checks, and the "S" tells
            // GravaLocaisDoDocumento to reverse it and then drop it.
            p->idVinculoAlteracao = -1;
            p->excluido = QStringLiteral("S");
        }
    }
    return true;
}

void ImportaLocaisDoDocumento(quint8 tipo, int codigoOrigem, TProdutoLocais &destino, int numItem,
                              int idItemOrigem, Currency quantidade, int idIdentificador)
{
    // The working list shares the destination's connection and transaction, so it also sees rows
    // written there and not yet committed.
    TProdutoLocais temp(&destino.conexao(), destino.transacao());
    if (tipo == kImportaItemNotaVenda || tipo == kImportaItemPedido) {
        temp.docVinculado.codigo = codigoOrigem;
        temp.docVinculado.tabela = tipo == kImportaItemNotaVenda ? QStringLiteral("TB_NFV_ITEM_LOCAIS")
                                                                 : QStringLiteral("TB_PED_VENDA_ITEM_LOCAIS");
        temp.docVinculado.coluna =
            tipo == kImportaItemNotaVenda ? QStringLiteral("ID_NFVITEM") : QStringLiteral("ID_ITEMPED");
        temp.consultarProdutoLocais(TProdutoLocais::Filtro::ItemDocumento, idItemOrigem);
        for (auto &p : temp.produtoLocais) {
            // The target document has moved nothing yet, so the copied quantity must count in full
            // when it is posted. The link changes to the target's item number.
            p->qtdMovimentada = Currency(0);
            p->idVinculoAlteracao = numItem;
        }
        // An order item without locations falls through to the block below and takes the product's
        // default location; a sale note item without locations gets no such fallback.
        if (tipo == kImportaItemPedido && temp.produtoLocais.empty())
            tipo = kImportaLocalPadrao;
    }
    if (tipo == kImportaLocalPadrao) {
        // Dropping the document link makes the next query use the product form, which needs the
        // identifier set below.
        temp.docVinculado = TDocumentoVinculado{};
        temp.produtoLocal.idIdentificador = idIdentificador;
        temp.consultarProdutoLocais(TProdutoLocais::Filtro::LocalPadrao);
        // Only one row may stay: each remaining row receives the full quantity, so two would
        // double the movement.
        if (temp.produtoLocais.size() > 1)
            temp.produtoLocais.resize(1);
        for (auto &p : temp.produtoLocais) {
            p->qtdMovimentar = quantidade;
            p->idVinculoAlteracao = numItem;
        }
    }
    // When nothing was found, the entries already in the destination stay as they are.
    if (!temp.produtoLocais.empty())
        SubstituiLocaisDoItem(destino.produtoLocais, temp.produtoLocais,
                              temp.produtoLocais.front()->idVinculoAlteracao);
}

bool GravaLocaisDoDocumento(TProdutoLocais &pl, int numItem, int idItemGravado)
{
    // Purchase notes add to the stock and the other documents take from it. The sign turns a
    // document quantity into the difference that alterarProduto adds.
    const int sinal =
        pl.docVinculado.tabela.trimmed().toUpper() == QLatin1String("TB_NFC_ITEM_LOCAIS") ? 1 : -1;
    // Going backwards lets the erase below remove an entry without shifting the indexes still to
    // be visited.
    for (int i = int(pl.produtoLocais.size()) - 1; i >= 0; --i) {
        TProdutoLocal &e = *pl.produtoLocais[size_t(i)];
        const bool excluido = e.excluido == QLatin1String("S");
        // This is the full reversal of what was moved, used for excluded entries whichever item is
        // being saved. An excluded sale entry that had moved 3 gives 3 back to the stock.
        e.qtdLocal = Currency(-sinal) * e.qtdMovimentada;
        if (!excluido) {
            if (e.idVinculoAlteracao != numItem)
                continue;
            // Only the change since the last posting counts: a sale entry going from 3 to 5 gives
            // -1 * (5 - 3) = -2, and an unedited one gives 0.
            e.qtdLocal = Currency(sinal) * (e.qtdMovimentar - e.qtdMovimentada);
            // The item's key is known only once the item is stored, and gravarVinculo needs it, so
            // it is set just before that call.
            e.idVinculoItem = idItemGravado;
            pl.gravarVinculo(i);
        }
        pl.alterarProduto(i);
        if (excluido)
            pl.produtoLocais.erase(pl.produtoLocais.begin() + i);
    }
    return true;
}

bool ConfereQuantidadesLocais(const ListaProdutoLocal &lista, const std::vector<TItemConferencia> &itens)
{
    for (const auto &item : itens) {
        if (!item.controlaLocais)
            continue;
        Currency soma;
        for (const auto &p : lista)
            if (p->idVinculoAlteracao == item.numItem)
                soma += p->qtdMovimentar;
        // The match must be exact. A controlled item without entries sums to zero and fails unless
        // its own quantity is zero; an empty item list passes.
        if (soma != item.qtdItem)
            return false;
    }
    return true;
}

quint8 ComparaQuantidadeLocais(const TProdutoLocais &produtoLocais, Currency quantidade)
{
    const Currency soma = produtoLocais.getQtdMovimentar();
    if (quantidade == soma)
        return 0;
    // For a quantity of 10, locations adding up to 12 answer 1 and locations adding up to 7 answer
    // 2.
    return quantidade < soma ? 1 : 2;
}

} // namespace tavil::shared
