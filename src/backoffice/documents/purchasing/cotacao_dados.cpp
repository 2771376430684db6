/*
 * Loads a purchase quotation with its items and suppliers into one object, lets the caller edit
 * both lists in memory, and writes the differences back in one transaction. The state letter of a
 * row ties these steps together: loading marks it saved, the edit methods of TCotacaoCompra change
 * it, and GravaCotacao picks insert, update, delete or nothing from it, then resets it. Removed
 * rows that exist in the database stay in the list, hidden, until a save has deleted them. The
 * other functions just read: they propose suppliers, list the stock with its figures and feed
 * those figures to the suggestion rule.
 */
#include "backoffice/documents/purchasing/cotacao_dados.h"

#include <algorithm>

#include "backoffice/documents/purchasing/cotacao_regras.h"
#include "backoffice/documents/purchasing/ordem_dados.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"

namespace tavil::backoffice::purchasing {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The letters must match those written out in the header: a new item or supplier starts as 'I'
// there and visivel() tests for 'D', so changing a value here alone would break the hiding of rows
// and the choice of statement in GravaCotacao.
constexpr QChar kSalvo = QLatin1Char('X');
constexpr QChar kInserido = QLatin1Char('I');
constexpr QChar kModificado = QLatin1Char('U');
constexpr QChar kExcluido = QLatin1Char('D');

// Used for the first load and again after a save, so rows come back marked as saved and with their
// database keys. Description and unit come from V_ESTOQUE and are not stored with the item; the
// inner join leaves out an item whose identifier the view does not hold.
std::vector<TItemCotacao> carregaItens(Connection &conexao, int id)
{
    std::vector<TItemCotacao> itens;
    Query q(conexao,
            QStringLiteral("select ORI.*, VES.PROD_SERV, VES.UNI_MEDIDA from TB_PED_COMPRA_COTACAO_ITEM "
                           "ORI join V_ESTOQUE VES on VES.ID_IDENTIFICADOR = ORI.ID_IDENTIFICADOR where "
                           "ORI.TB_PED_COMPRA_COTACAO = :ID order by ORI.ID_PED_COMPRA_COTACAO_ITEM"));
    q.param(QStringLiteral("ID")).setInteger(id);
    for (q.open(); !q.eof(); q.next()) {
        TItemCotacao i;
        i.idItem = q.field(QStringLiteral("ID_PED_COMPRA_COTACAO_ITEM")).asInteger();
        i.idIdentificador = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        i.qtdItem = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        i.marca = q.field(QStringLiteral("MARCA")).asString();
        i.prodServ = q.field(QStringLiteral("PROD_SERV")).asString();
        i.uniMedida = q.field(QStringLiteral("UNI_MEDIDA")).asString();
        i.estado = kSalvo;
        itens.push_back(i);
    }
    return itens;
}

std::vector<TFornecedorCotacao> carregaFornecedores(Connection &conexao, int id)
{
    std::vector<TFornecedorCotacao> lista;
    Query q(conexao,
            QStringLiteral("select PCO.ID_FORNEC, TBF.NOME from TB_PED_COMPRA_COTACAO_FORNEC PCO join "
                           "TB_FORNECEDOR TBF on TBF.ID_FORNEC = PCO.ID_FORNEC where "
                           "PCO.ID_PED_COMPRA_COTACAO = :ID order by TBF.NOME"));
    q.param(QStringLiteral("ID")).setInteger(id);
    // The braces fill TFornecedorCotacao by position (number, name, state) and the fields are read
    // by column order, so the select list and the struct must change together.
    for (q.open(); !q.eof(); q.next())
        lista.push_back({q.field(0).asInteger(), q.field(1).asString(), kSalvo});
    return lista;
}

// Runs a statement that takes the product as :IDENT and returns ID_FORNEC and NOME. Reading by
// name lets the two callers place these columns differently: third and fourth in the preferred
// list, first and second in the history.
std::vector<TFornecedorProposto> propostos(Connection &conexao, const QString &sql, int idIdentificador)
{
    std::vector<TFornecedorProposto> lista;
    Query q(conexao, sql);
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    for (q.open(); !q.eof(); q.next())
        lista.push_back(
            {q.field(QStringLiteral("ID_FORNEC")).asInteger(), q.field(QStringLiteral("NOME")).asString()});
    return lista;
}

} // namespace

// The search includes hidden rows, so one supplier does not get two entries. The result is false
// for a number of 0 or less and for a supplier still shown, true for a new entry and also for a
// deleted one brought back.
bool TCotacaoCompra::AdicionaFornecedor(int idFornecedor, const QString &nome)
{
    if (idFornecedor <= 0)
        return false;
    for (TFornecedorCotacao &f : fornecedores) {
        if (f.idFornecedor != idFornecedor)
            continue;
        if (f.visivel())
            return false;
        // ExcluiFornecedor erases a new row at once, so a deleted one still has its link in the
        // table and needs no insert. The name already held is kept; `nome` is not used here.
        f.estado = kSalvo; // deleted and chosen again: as it was
        return true;
    }
    fornecedores.push_back({idFornecedor, nome, kInserido});
    return true;
}

// `indice` is a position in `itens` with the hidden rows counted. With three saved items and the
// first deleted, ItensVisiveis gives 2, yet the shown ones sit at 1 and 2. An index past the end
// is ignored.
void TCotacaoCompra::ExcluiItem(std::size_t indice)
{
    if (indice >= itens.size())
        return;
    // A new item has no row to delete, so it leaves the list and the later items move down one
    // index. A saved or modified one has to stay, because GravaCotacao needs its idItem for the
    // delete.
    if (itens[indice].estado == kInserido)
        itens.erase(itens.begin() + std::ptrdiff_t(indice));
    else
        itens[indice].estado = kExcluido;
}

void TCotacaoCompra::ExcluiFornecedor(std::size_t indice)
{
    if (indice >= fornecedores.size())
        return;
    // The entry kept here carries the supplier number for the delete and lets AdicionaFornecedor
    // find and restore it.
    if (fornecedores[indice].estado == kInserido)
        fornecedores.erase(fornecedores.begin() + std::ptrdiff_t(indice));
    else
        fornecedores[indice].estado = kExcluido;
}

// Sets the mark and nothing else: the caller changes the fields itself, and without this call
// GravaCotacao would skip a saved row as unchanged. A new item stays 'I', since there is no row to
// update yet, and a deleted one stays deleted.
void TCotacaoCompra::AlteraItem(std::size_t indice)
{
    if (indice < itens.size() && itens[indice].estado == kSalvo)
        itens[indice].estado = kModificado;
}

// Can be lower than itens.size(), so it is no upper bound for the indexes that the edit methods
// take.
int TCotacaoCompra::ItensVisiveis() const
{
    return int(std::count_if(itens.begin(), itens.end(), [](const TItemCotacao &i) { return i.visivel(); }));
}

int TCotacaoCompra::FornecedoresVisiveis() const
{
    return int(std::count_if(fornecedores.begin(), fornecedores.end(),
                             [](const TFornecedorCotacao &f) { return f.visivel(); }));
}

std::optional<TCotacaoCompra> CarregaCotacao(Connection &conexao, int id)
{
    Query q(conexao,
            QStringLiteral("select PCO.* from TB_PED_COMPRA_COTACAO PCO where PCO.ID_PED_COMPRA_COTACAO = "
                           ":ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // An unknown number ends here, before the item and supplier queries run. A quotation without
    // items or suppliers is still returned, with empty lists.
    if (q.eof())
        return std::nullopt;
    TCotacaoCompra c;
    c.id = q.field(QStringLiteral("ID_PED_COMPRA_COTACAO")).asInteger();
    c.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
    c.dtCotacao = q.field(QStringLiteral("DT_COTACAO")).asDate();
    c.hrCotacao = q.field(QStringLiteral("HR_COTACAO")).asTime();
    c.dtLimite = q.field(QStringLiteral("DT_LIMITE")).asDate();
    c.hrLimite = q.field(QStringLiteral("HR_LIMITE")).asTime();
    c.obsComprador = q.field(QStringLiteral("OBS_COMPRADOR")).asString();
    c.idFuncionario = q.field(QStringLiteral("ID_FUNCIONARIO")).asInteger();
    c.status = q.field(QStringLiteral("STATUS")).asString();
    c.itens = carregaItens(conexao, id);
    c.fornecedores = carregaFornecedores(conexao, id);
    return c;
}

// The header is written first, then items, then suppliers, so the quotation's row exists before
// the rows that refer to it. `cotacao` is not touched until the commit has succeeded; after a
// failed write it keeps its states and can be saved again.
bool GravaCotacao(Connection &conexao, TCotacaoCompra &cotacao, int idFuncionario, const QString &build,
                  QString *erro)
{
    // Held apart from `cotacao.id`: if writing a new quotation fails, the object must still count
    // as unwritten, or the next try would run an update that finds no row.
    int id = cotacao.id;
    try {
        Transaction t(conexao);
        Query cab(conexao, &t);
        // The names of the parameters are the same as in the insert below, so one block of
        // bindings serves both statements. A new column has to go into this list, the insert and
        // the bindings.
        const char *colunas =
            "DESCRICAO = :DESCRICAO, DT_COTACAO = :DT_COTACAO, HR_COTACAO = :HR_COTACAO, "
            "DT_LIMITE = :DT_LIMITE, HR_LIMITE = :HR_LIMITE, OBS_COMPRADOR = :OBS_COMPRADOR, "
            "ID_FUNCIONARIO = :ID_FUNCIONARIO";
        if (id > 0) {
            cab.setSql(QStringLiteral("update TB_PED_COMPRA_COTACAO set %1 where ID_PED_COMPRA_COTACAO = "
                                      ":ID_PED_COMPRA_COTACAO")
                           .arg(QLatin1String(colunas)));
        } else {
            // The number is drawn before the insert because the item and supplier rows need it
            // too. A Firebird generator works outside transaction control, so a rollback does not
            // give the number back and leaves a gap.
            Query gen(conexao,
                      QStringLiteral("select gen_id(GEN_PED_COMPRA_COTACAO_ID, 1) from RDB$DATABASE"), &t);
            gen.open();
            id = int(gen.field(0).asInt64());
            cab.setSql(QStringLiteral(
                "insert into TB_PED_COMPRA_COTACAO (ID_PED_COMPRA_COTACAO, DESCRICAO, DT_COTACAO, "
                "HR_COTACAO, "
                "DT_LIMITE, HR_LIMITE, OBS_COMPRADOR, ID_FUNCIONARIO) values (:ID_PED_COMPRA_COTACAO, "
                ":DESCRICAO, "
                ":DT_COTACAO, :HR_COTACAO, :DT_LIMITE, :HR_LIMITE, :OBS_COMPRADOR, :ID_FUNCIONARIO)"));
        }
        cab.param(QStringLiteral("ID_PED_COMPRA_COTACAO")).setInteger(id);
        // Text beyond 100 characters is cut in what is written; the object keeps the full text, as
        // a save reads back the items but not the header.
        cab.param(QStringLiteral("DESCRICAO")).setString(cotacao.descricao.left(100));
        cab.param(QStringLiteral("DT_COTACAO")).setDate(cotacao.dtCotacao);
        cab.param(QStringLiteral("HR_COTACAO")).setTime(cotacao.hrCotacao);
        cab.param(QStringLiteral("DT_LIMITE")).setDate(cotacao.dtLimite);
        cab.param(QStringLiteral("HR_LIMITE")).setTime(cotacao.hrLimite);
        cab.param(QStringLiteral("OBS_COMPRADOR")).setString(cotacao.obsComprador);
        if (idFuncionario > 0)
            cab.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        cab.execute();
        // A saved row reaches the last branch and costs no statement. Inserted and modified rows
        // share the three bindings after the chain; the delete has none of those parameters, so it
        // runs on its own and moves on.
        for (const TItemCotacao &i : cotacao.itens) {
            Query q(conexao, &t);
            if (i.estado == kInserido) {
                // In this table the column pointing to the quotation is TB_PED_COMPRA_COTACAO,
                // while the supplier table calls it ID_PED_COMPRA_COTACAO.
                q.setSql(
                    QStringLiteral("insert into TB_PED_COMPRA_COTACAO_ITEM (TB_PED_COMPRA_COTACAO, "
                                   "ID_IDENTIFICADOR, QTD_ITEM, MARCA) values (:COTACAO, :ID_IDENTIFICADOR, "
                                   ":QTD_ITEM, :MARCA)"));
                q.param(QStringLiteral("COTACAO")).setInteger(id);
            } else if (i.estado == kModificado) {
                q.setSql(QStringLiteral(
                    "update TB_PED_COMPRA_COTACAO_ITEM set ID_IDENTIFICADOR = :ID_IDENTIFICADOR, "
                    "QTD_ITEM = :QTD_ITEM, MARCA = :MARCA where ID_PED_COMPRA_COTACAO_ITEM = "
                    ":ITEM"));
                q.param(QStringLiteral("ITEM")).setInteger(i.idItem);
            } else if (i.estado == kExcluido) {
                q.setSql(QStringLiteral(
                    "delete from TB_PED_COMPRA_COTACAO_ITEM where ID_PED_COMPRA_COTACAO_ITEM = "
                    ":ITEM"));
                q.param(QStringLiteral("ITEM")).setInteger(i.idItem);
                q.execute();
                continue;
            } else {
                continue;
            }
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(i.idIdentificador);
            // A quantity of 2.346 is stored as 2.35 and the brand is cut to 15 characters; the
            // reload after the commit brings these stored values into the list.
            q.param(QStringLiteral("QTD_ITEM")).setCurrency(i.qtdItem.rounded(2));
            q.param(QStringLiteral("MARCA")).setString(i.marca.left(15));
            q.execute();
        }
        for (const TFornecedorCotacao &f : cotacao.fornecedores) {
            // A link is just the pair of quotation and supplier, so there is no update: it is
            // inserted, deleted or left alone.
            if (f.estado != kInserido && f.estado != kExcluido)
                continue;
            Query q(
                conexao,
                f.estado == kInserido
                    ? QStringLiteral("insert into TB_PED_COMPRA_COTACAO_FORNEC (ID_PED_COMPRA_COTACAO, "
                                     "ID_FORNEC) values (:COTACAO, :FORNEC)")
                    : QStringLiteral("delete from TB_PED_COMPRA_COTACAO_FORNEC where ID_PED_COMPRA_COTACAO = "
                                     ":COTACAO and ID_FORNEC = :FORNEC"),
                &t);
            q.param(QStringLiteral("COTACAO")).setInteger(id);
            q.param(QStringLiteral("FORNEC")).setInteger(f.idFornecedor);
            q.execute();
        }
        // An exception before this point leaves the block without a commit, and `t` is destroyed
        // before the handler runs, so the failure is recorded outside this transaction.
        t.commit();
    } catch (const std::exception &e) {
        return RegistraFalhaGravacao(conexao, e, build, qint16(idFuncionario), erro);
    }
    cotacao.id = id;
    cotacao.idFuncionario = idFuncionario;
    // what was written now counts as saved; the item keys come from the database
    std::vector<TItemCotacao> itens = carregaItens(conexao, id);
    cotacao.itens = itens;
    // Suppliers have no key made by the database, so their list is settled in memory. Deleted
    // entries must go before the states are reset, or they would reappear as saved. The order
    // stays as chosen, while a later load sorts by name.
    std::erase_if(cotacao.fornecedores, [](const TFornecedorCotacao &f) { return !f.visivel(); });
    for (TFornecedorCotacao &f : cotacao.fornecedores)
        f.estado = kSalvo;
    return true;
}

// TB_EST_FORNECEDOR is keyed by ID_ESTOQUE, so the identifier is first translated to it; two
// identifiers of the same stock product get the same suppliers.
std::vector<TFornecedorProposto> FornecedoresPreferenciais(Connection &conexao, int idIdentificador)
{
    return propostos(
        conexao,
        QStringLiteral("select ESF.ID_ESTOQUE, ESF.PREFERENCIAL, TBF.ID_FORNEC, TBF.NOME from "
                       "TB_EST_FORNECEDOR ESF join TB_EST_IDENTIFICADOR EID on EID.ID_ESTOQUE = "
                       "ESF.ID_ESTOQUE join TB_FORNECEDOR TBF on TBF.ID_FORNEC = ESF.ID_FORNEC where "
                       "EID.ID_IDENTIFICADOR = :IDENT order by ESF.PREFERENCIAL desc, TBF.NOME"),
        idIdentificador);
}

// A supplier with several invoices for the product would repeat without the distinct. As the
// number is compared too, two suppliers of the same name remain two entries.
std::vector<TFornecedorProposto> FornecedoresHistorico(Connection &conexao, int idIdentificador)
{
    return propostos(
        conexao,
        QStringLiteral("select distinct TBF.ID_FORNEC, TBF.NOME from V_NFC_ITEM VVI join TB_NFCOMPRA TNC "
                       "on TNC.ID_NFCOMPRA = VVI.ID_NFCOMPRA join TB_FORNECEDOR TBF on TBF.ID_FORNEC = "
                       "TNC.ID_FORNEC where VVI.ID_IDENTIFICADOR = :IDENT order by TBF.NOME"),
        idIdentificador);
}

// The period goes to the procedure as arguments, the product filters its result, and the first row
// is the one used.
Currency VendidoNoPeriodo(Connection &conexao, int idIdentificador, const QDate &inicial, const QDate &final)
{
    Query q(conexao, QStringLiteral("select QTD_ITEM from SP_VENDAS_PRODUTO_GERAL(:INICIAL, :FINAL) where "
                                    "ID_IDENTIFICADOR = :IDENT"));
    q.param(QStringLiteral("INICIAL")).setDate(inicial);
    q.param(QStringLiteral("FINAL")).setDate(final);
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

// An identifier without a TB_EST_PRODUTO record is still listed, with quantities 0. Joining null
// with || gives null, so coalesce drops a missing grid level together with its separator: 'Camisa'
// with levels 'Azul' and 'M' reads 'Camisa - Azul / M', and without the first level 'Camisa / M'.
std::vector<TProdutoEstoque> ProdutosEstoqueCotacao(Connection &conexao)
{
    std::vector<TProdutoEstoque> lista;
    // An order without a status is read as 6 and so counts as open; a plain null would fail the
    // `not in` test and drop out of the sum. A null product status counts as 'A' in the same way.
    // Summing in a subselect keeps several order rows from multiplying the product's row.
    Query q(conexao,
            QStringLiteral(
                "select EID.ID_IDENTIFICADOR, trim(EST.DESCRICAO || coalesce(' - ' || N1.DESCRICAO, '') || "
                "coalesce(' / ' || N2.DESCRICAO, '')) as DESC_COM_NIVEL, EST.DESCRICAO, EST.UNI_MEDIDA, "
                "EST.ID_TIPOITEM, GRP.DESCRICAO as GRUPO, coalesce(PRO.QTD_ATUAL, 0), "
                "coalesce(PRO.QTD_MINIM, 0), "
                "(select coalesce(sum(OIT.QTD_ITEM), 0) from TB_PED_COMPRA_ORDEM_ITEM OIT join "
                "TB_PED_COMPRA_ORDEM "
                "ORD on ORD.ID_PED_COMPRA_ORDEM = OIT.ID_PED_COMPRA_ORDEM where OIT.ID_IDENTIFICADOR = "
                "EID.ID_IDENTIFICADOR and coalesce(ORD.PED_COMPRA_STATUS, 6) not in (1, 7)) as QTD_COMPRA, "
                "coalesce(PRO.QTD_RESERV, 0), EST.PRC_CUSTO, PRO.PRC_MEDIO, EST.ULT_VENDA, PRO.ULT_COMPRA, "
                "UFO.NOME as ULT_FORNECEDOR, (select first 1 PFO.NOME from TB_EST_FORNECEDOR ESF join "
                "TB_FORNECEDOR PFO on PFO.ID_FORNEC = ESF.ID_FORNEC where ESF.ID_ESTOQUE = EST.ID_ESTOQUE "
                "order by ESF.PREFERENCIAL desc) as PREFERENCIAL "
                "from TB_EST_IDENTIFICADOR EID join TB_ESTOQUE EST on EST.ID_ESTOQUE = EID.ID_ESTOQUE "
                "left join TB_EST_PRODUTO PRO on PRO.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR "
                "left join TB_EST_PROD_NIVEL1 N1 on N1.ID_NIVEL1 = PRO.ID_NIVEL1 "
                "left join TB_EST_PROD_NIVEL2 N2 on N2.ID_NIVEL2 = PRO.ID_NIVEL2 "
                "left join TB_EST_GRUPO GRP on GRP.ID_GRUPO = EST.ID_GRUPO "
                "left join TB_FORNECEDOR UFO on UFO.ID_FORNEC = EST.ULT_FORNEC "
                "where coalesce(EST.STATUS, 'A') = 'A' order by 2"));
    // Fields are read by position, as several coalesce columns have no alias. Numbers 0 to 15
    // follow the select list, so a column added in the middle shifts those after it, and also
    // `order by 2`, which counts from 1.
    for (q.open(); !q.eof(); q.next()) {
        TProdutoEstoque p;
        p.idIdentificador = q.field(0).asInteger();
        p.descComNivel = q.field(1).asString();
        p.prodServ = q.field(2).asString();
        p.uniMedida = q.field(3).asString();
        p.tipo = q.field(4).asString();
        p.grupo = q.field(5).asString();
        p.qtdAtual = q.field(6).asCurrency();
        p.qtdMinima = q.field(7).asCurrency();
        p.qtdCompra = q.field(8).asCurrency();
        p.qtdReserva = q.field(9).asCurrency();
        p.custo = q.field(10).asCurrency();
        p.precoMedio = q.field(11).asCurrency();
        p.ultVenda = q.field(12).asDate();
        p.ultCompra = q.field(13).asDate();
        p.ultFornecedor = q.field(14).asString();
        p.fornecPreferencial = q.field(15).asString();
        lista.push_back(p);
    }
    return lista;
}

// Sales are queried at the call, while the stock figures come from `p` as it was loaded.
// SugestaoCotacao divides by 90, so the window here and the divisor there must change together.
int SugestaoProdutoCotacao(Connection &conexao, const TProdutoEstoque &p, int dias, const QDate &hoje)
{
    const Currency vendido = VendidoNoPeriodo(conexao, p.idIdentificador, hoje.addDays(-90), hoje);
    return SugestaoCotacao(dias, vendido, p.qtdMinima, p.qtdReserva, p.qtdAtual, p.qtdCompra);
}

// The left join keeps a quotation without a matching employee in the list, with a null name.
QString SqlListaCotacoes()
{
    return QStringLiteral("select PCO.*, TFU.NOME as NOMEFUNCIONARIO from TB_PED_COMPRA_COTACAO PCO left "
                          "join TB_FUNCIONARIO TFU on TFU.ID_FUNCIONARIO = PCO.ID_FUNCIONARIO order by "
                          "PCO.ID_PED_COMPRA_COTACAO");
}

} // namespace tavil::backoffice::purchasing
