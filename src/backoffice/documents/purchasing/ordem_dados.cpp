/*
 * Runs the SQL behind a purchase order and turns rows into plain structs and back, keeping no
 * state between calls. A load marks its lines as unchanged, the caller edits them and sets
 * markers, and the save turns the markers into deletes, inserts and updates in the header's
 * transaction. After the commit the lines are loaded again, so the caller goes on with real keys.
 * A failed save hands back the error text and records it for audit. The look-ups are independent
 * reads.
 */
#include "backoffice/documents/purchasing/ordem_dados.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"

namespace tavil::backoffice::purchasing {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The form's line query: every column of the line with its description and grid levels, unit, reference
// and the supplier's codes of the product.
const char *const kSqlItens =
    "select ITE.*, trim(EST.DESCRICAO || coalesce(' - ' || N1.DESCRICAO, '') || coalesce(' / ' || "
    "N2.DESCRICAO, '')) as PROD_SERV, EST.UNI_MEDIDA, PRO.REFERENCIA, "
    "(select list(EFO.COD_NO_FORNECEDOR, '/') from TB_ESTOQUE_FORNECEDOR EFO where EFO.ID_IDENTIFICADOR = "
    "ITE.ID_IDENTIFICADOR and EFO.ID_FORNEC = ORD.ID_FORNEC) as COD_NO_FORNECEDOR "
    "from TB_PED_COMPRA_ORDEM_ITEM ITE "
    "join TB_PED_COMPRA_ORDEM ORD on ORD.ID_PED_COMPRA_ORDEM = ITE.ID_PED_COMPRA_ORDEM "
    "left join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = ITE.ID_IDENTIFICADOR "
    "left join TB_ESTOQUE EST on EST.ID_ESTOQUE = EID.ID_ESTOQUE "
    "left join TB_EST_PRODUTO PRO on PRO.ID_IDENTIFICADOR = ITE.ID_IDENTIFICADOR "
    "left join TB_EST_PROD_NIVEL1 N1 on N1.ID_NIVEL1 = PRO.ID_NIVEL1 "
    "left join TB_EST_PROD_NIVEL2 N2 on N2.ID_NIVEL2 = PRO.ID_NIVEL2 "
    "where ITE.ID_PED_COMPRA_ORDEM = :ORDEM order by ITE.ID_PED_COMPRA_ORDEM_ITEM";

// Binds by name, so the insert and the update of GravaOrdem can share it: the key is a column
// value in one and the where clause in the other. A new header column needs a parameter here and
// its name in both texts.
void vinculaCabecalho(Query &q, const TOrdemCompra &o)
{
    q.param(QStringLiteral("DT_ORDEM")).setDate(o.dtOrdem);
    q.param(QStringLiteral("HR_ORDEM")).setTime(o.hrOrdem);
    q.param(QStringLiteral("OBS_COMPRADOR")).setString(o.obsComprador);
    if (o.idFuncionario > 0)
        q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(o.idFuncionario);
    q.param(QStringLiteral("VLR_FRETE")).setCurrency(o.vlrFrete);
    q.param(QStringLiteral("PRAZO_ENTREGA")).setInteger(o.prazoEntrega);
    if (o.idParcela > 0)
        q.param(QStringLiteral("ID_PARCELA")).setInteger(o.idParcela);
    q.param(QStringLiteral("ID_FORNEC")).setInteger(o.idFornecedor);
    q.param(QStringLiteral("PED_COMPRA_STATUS")).setInteger(o.status);
    q.param(QStringLiteral("DESCONTO_TOTAL")).setCurrency(o.descontoTotal);
    q.param(QStringLiteral("ID_PED_COMPRA_ORDEM")).setInteger(o.id);
}

// Holds just the values stored in the line's row. The caller binds the key, because the insert
// needs the order's and the update the line's own. Total and product texts are left out, as
// CarregaItensOrdem calculates or joins them.
void vinculaLinha(Query &q, const TItemOrdem &i)
{
    q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(i.idIdentificador);
    q.param(QStringLiteral("QTD_ITEM")).setCurrency(i.qtdItem);
    q.param(QStringLiteral("VLR_UNIT")).setCurrency(i.vlrUnit);
    q.param(QStringLiteral("VLR_DESCONTO")).setCurrency(i.vlrDesconto);
    q.param(QStringLiteral("OBSERVACAO")).setString(i.observacao);
}

// Reads by position, so `sql` must select the key first and the text second, and must have no
// parameters. The list keeps the statement's order and is empty when there are no rows.
std::vector<TOpcao> opcoes(Connection &conexao, const QString &sql)
{
    std::vector<TOpcao> lista;
    Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next())
        lista.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return lista;
}

} // namespace

std::optional<TOrdemCompra> CarregaOrdem(Connection &conexao, int idOrdem)
{
    Query q(conexao, QStringLiteral(
                         "select POR.* from TB_PED_COMPRA_ORDEM POR where POR.ID_PED_COMPRA_ORDEM = :ORDEM"));
    q.param(QStringLiteral("ORDEM")).setInteger(idOrdem);
    q.open();
    if (q.eof())
        return std::nullopt;
    TOrdemCompra o;
    o.id = q.field(QStringLiteral("ID_PED_COMPRA_ORDEM")).asInteger();
    o.dtOrdem = q.field(QStringLiteral("DT_ORDEM")).asDate();
    o.hrOrdem = q.field(QStringLiteral("HR_ORDEM")).asTime();
    o.obsComprador = q.field(QStringLiteral("OBS_COMPRADOR")).asString();
    o.idFuncionario = q.field(QStringLiteral("ID_FUNCIONARIO")).asInteger();
    o.vlrFrete = q.field(QStringLiteral("VLR_FRETE")).asCurrency();
    o.prazoEntrega = q.field(QStringLiteral("PRAZO_ENTREGA")).asInteger();
    o.idParcela = q.field(QStringLiteral("ID_PARCELA")).asInteger();
    o.idFornecedor = q.field(QStringLiteral("ID_FORNEC")).asInteger();
    o.status = q.field(QStringLiteral("PED_COMPRA_STATUS")).asInteger();
    o.descontoTotal = q.field(QStringLiteral("DESCONTO_TOTAL")).asCurrency();
    return o;
}

// The join to the order supplies the supplier whose codes are listed. The product tables are left
// joins, so a line without grid levels or a TB_EST_PRODUTO row still comes back. Description
// Camisa with levels Azul and M gives "Camisa - Azul / M", without levels just "Camisa".
std::vector<TItemOrdem> CarregaItensOrdem(Connection &conexao, int idOrdem)
{
    std::vector<TItemOrdem> itens;
    Query q(conexao, QString::fromLatin1(kSqlItens));
    q.param(QStringLiteral("ORDEM")).setInteger(idOrdem);
    for (q.open(); !q.eof(); q.next()) {
        TItemOrdem i;
        i.idItem = q.field(QStringLiteral("ID_PED_COMPRA_ORDEM_ITEM")).asInteger();
        i.idIdentificador = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        i.qtdItem = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        i.vlrUnit = q.field(QStringLiteral("VLR_UNIT")).asCurrency();
        i.vlrDesconto = q.field(QStringLiteral("VLR_DESCONTO")).asCurrency();
        // Calculated at each load and without the discount, which stays apart: 3 units at 2,50
        // with a discount of 1,00 give 7,50 here.
        i.vlrTotal = TotalLinha(i.qtdItem, i.vlrUnit);
        i.observacao = q.field(QStringLiteral("OBSERVACAO")).asString();
        i.prodServ = q.field(QStringLiteral("PROD_SERV")).asString();
        i.uniMedida = q.field(QStringLiteral("UNI_MEDIDA")).asString();
        i.referencia = q.field(QStringLiteral("REFERENCIA")).asString();
        i.codNoFornecedor = q.field(QStringLiteral("COD_NO_FORNECEDOR")).asString();
        // With the struct's default marker, "I", the next GravaOrdem would insert every loaded
        // line a second time.
        i.statusGravacao = kLinhaCarregada;
        itens.push_back(i);
    }
    return itens;
}

bool GravaOrdem(Connection &conexao, TOrdemCompra &ordem, std::vector<TItemOrdem> &itens,
                qint16 idFuncionario, const QString &build, QString *erro)
{
    // A new order gets its number before the write is known to succeed, so the number goes into a
    // copy. If `ordem` took it and the write failed, the next attempt would run an update on a row
    // that does not exist.
    TOrdemCompra gravada = ordem;
    try {
        // Declared inside the try block so that it is destroyed before the catch body runs; the
        // audit row is then written outside the failed transaction. The queries, declared later,
        // are destroyed before it.
        Transaction t(conexao);
        const char *colunas = "DT_ORDEM = :DT_ORDEM, HR_ORDEM = :HR_ORDEM, OBS_COMPRADOR = :OBS_COMPRADOR, "
                              "ID_FUNCIONARIO = :ID_FUNCIONARIO, VLR_FRETE = :VLR_FRETE, PRAZO_ENTREGA = "
                              ":PRAZO_ENTREGA, ID_PARCELA = :ID_PARCELA, ID_FORNEC = :ID_FORNEC, "
                              "PED_COMPRA_STATUS = :PED_COMPRA_STATUS, DESCONTO_TOTAL = :DESCONTO_TOTAL";
        Query cab(conexao, &t);
        if (gravada.id > 0) {
            cab.setSql(QStringLiteral("update TB_PED_COMPRA_ORDEM set %1 where ID_PED_COMPRA_ORDEM = "
                                      ":ID_PED_COMPRA_ORDEM")
                           .arg(QLatin1String(colunas)));
        } else {
            // Drawn before the insert because the lines below need the number too. Firebird
            // generators stand outside transactions: two users cannot draw the same number, and a
            // rolled-back order leaves a gap.
            Query gen(conexao,
                      QStringLiteral("select gen_id(GEN_TB_PED_COMPRA_ORDEM_ID, 1) from RDB$DATABASE"), &t);
            gen.open();
            gravada.id = int(gen.field(0).asInt64());
            cab.setSql(QStringLiteral(
                "insert into TB_PED_COMPRA_ORDEM (ID_PED_COMPRA_ORDEM, DT_ORDEM, HR_ORDEM, OBS_COMPRADOR, "
                "ID_FUNCIONARIO, VLR_FRETE, PRAZO_ENTREGA, ID_PARCELA, ID_FORNEC, PED_COMPRA_STATUS, "
                "DESCONTO_TOTAL) values (:ID_PED_COMPRA_ORDEM, :DT_ORDEM, :HR_ORDEM, :OBS_COMPRADOR, "
                ":ID_FUNCIONARIO, :VLR_FRETE, :PRAZO_ENTREGA, :ID_PARCELA, :ID_FORNEC, :PED_COMPRA_STATUS, "
                ":DESCONTO_TOTAL)"));
        }
        vinculaCabecalho(cab, gravada);
        cab.execute();
        for (const TItemOrdem &i : itens) {
            Query q(conexao, &t);
            // Removed lines stay in the list under this marker until now, as it is the only trace
            // of the row to delete.
            if (i.statusGravacao == kLinhaExcluida) {
                if (i.idItem <= 0)
                    continue; // never written
                q.setSql(
                    QStringLiteral("delete from TB_PED_COMPRA_ORDEM_ITEM where ID_PED_COMPRA_ORDEM_ITEM = "
                                   ":ID_PED_COMPRA_ORDEM_ITEM"));
                q.param(QStringLiteral("ID_PED_COMPRA_ORDEM_ITEM")).setInteger(i.idItem);
            } else if (i.statusGravacao == kLinhaNova) {
                q.setSql(QStringLiteral(
                    "insert into TB_PED_COMPRA_ORDEM_ITEM (ID_PED_COMPRA_ORDEM, ID_IDENTIFICADOR, QTD_ITEM, "
                    "VLR_UNIT, VLR_DESCONTO, OBSERVACAO) values (:ID_PED_COMPRA_ORDEM, :ID_IDENTIFICADOR, "
                    ":QTD_ITEM, :VLR_UNIT, :VLR_DESCONTO, :OBSERVACAO)"));
                q.param(QStringLiteral("ID_PED_COMPRA_ORDEM")).setInteger(gravada.id);
                vinculaLinha(q, i);
            } else if (i.statusGravacao == kLinhaAlterada) {
                q.setSql(QStringLiteral(
                    "update TB_PED_COMPRA_ORDEM_ITEM set ID_IDENTIFICADOR = :ID_IDENTIFICADOR, QTD_ITEM = "
                    ":QTD_ITEM, VLR_UNIT = :VLR_UNIT, OBSERVACAO = :OBSERVACAO, VLR_DESCONTO = :VLR_DESCONTO "
                    "where ID_PED_COMPRA_ORDEM_ITEM = :ID_PED_COMPRA_ORDEM_ITEM"));
                q.param(QStringLiteral("ID_PED_COMPRA_ORDEM_ITEM")).setInteger(i.idItem);
                vinculaLinha(q, i);
            } else {
                continue;
            }
            q.execute();
        }
        // Still inside the try block, so a commit that fails is reported and audited like a failed
        // statement.
        t.commit();
    } catch (const std::exception &e) {
        return RegistraFalhaGravacao(conexao, e, build, idFuncionario, erro);
    }
    // Handed over only after the commit, and needed by the reload. The reload drops deleted lines
    // from the list, gives inserted ones their keys and marks each line "X", so saving again does
    // not write them twice.
    ordem = gravada;
    // the lines now stand as written: read their keys again
    itens = CarregaItensOrdem(conexao, ordem.id);
    return true;
}

QString MensagemFalhaGravacao(const QString &erro)
{
    // RegistraFalhaGravacao writes no audit row for an error without text, so the sentence about
    // the audit is left out then.
    if (erro.trimmed().isEmpty())
        return QStringLiteral("Não foi possível gravar os dados.");
    return QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado.");
}

bool RegistraFalhaGravacao(Connection &conexao, const std::exception &falha, const QString &build,
                           qint16 idFuncionario, QString *erro)
{
    const QString texto = QString::fromUtf8(falha.what());
    // Filled before the audit call, so the caller has the text even if that call throws; `erro`
    // may be null.
    if (erro)
        *erro = texto;
    if (!texto.isEmpty())
        shared::GravaAuditoria(conexao, texto, build, shared::kAuditoriaErro, idFuncionario);
    return false;
}

// Queries the status instead of relying on an order loaded earlier. An id with no row counts as
// not cancelled.
bool OrdemCancelada(Connection &conexao, int idOrdem)
{
    Query q(conexao, QStringLiteral("select PED_COMPRA_STATUS from TB_PED_COMPRA_ORDEM where "
                                    "ID_PED_COMPRA_ORDEM = :ORDEM"));
    q.param(QStringLiteral("ORDEM")).setInteger(idOrdem);
    q.open();
    return !q.eof() && q.field(0).asInteger() == kStatusCancelada;
}

// Changes only the header's status, not the lines. Unlike GravaOrdem it keeps no error text and
// writes no audit row.
bool CancelaOrdem(Connection &conexao, int idOrdem)
{
    try {
        Transaction t(conexao);
        Query q(conexao,
                QStringLiteral("update TB_PED_COMPRA_ORDEM set PED_COMPRA_STATUS = :STATUS where "
                               "ID_PED_COMPRA_ORDEM = :ORDEM"),
                &t);
        q.param(QStringLiteral("STATUS")).setInteger(kStatusCancelada);
        q.param(QStringLiteral("ORDEM")).setInteger(idOrdem);
        q.execute();
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Writes nothing: the copy becomes an order once the caller saves it. Date, time, employee, status
// and total discount are not taken over. An order that does not exist gives the defaults and no
// lines.
TCopiaOrdem CarregaCopiaOrdem(Connection &conexao, int idOrdem)
{
    TCopiaOrdem c;
    if (auto o = CarregaOrdem(conexao, idOrdem)) {
        c.idFornecedor = o->idFornecedor;
        c.obsComprador = o->obsComprador;
        c.vlrFrete = o->vlrFrete;
        c.idParcela = o->idParcela;
        c.prazoEntrega = o->prazoEntrega;
    }
    for (TItemOrdem i : CarregaItensOrdem(conexao, idOrdem)) {
        // Key 0 and marker "I" belong together: GravaOrdem then inserts the line and leaves the
        // source's row alone. The total stays right when the discount goes, since it never
        // included it.
        i.idItem = 0;
        i.vlrDesconto = Currency();
        i.observacao.clear();
        i.statusGravacao = kLinhaNova;
        c.itens.push_back(i);
    }
    return c;
}

std::vector<TFornecedorAtivo> FornecedoresAtivos(Connection &conexao)
{
    std::vector<TFornecedorAtivo> lista;
    Query q(conexao, QStringLiteral("select VFO.NOME, VFO.ID_FORNEC, VFO.STATUS, VFO.LIMITE, VFO.EMAIL_CONT, "
                                    "DDD_CELUL, FONE_CELUL from V_FORNECEDORES VFO where VFO.STATUS = 'A' "
                                    "order by VFO.NOME"));
    for (q.open(); !q.eof(); q.next()) {
        TFornecedorAtivo f;
        f.nome = q.field(QStringLiteral("NOME")).asString();
        f.id = q.field(QStringLiteral("ID_FORNEC")).asInteger();
        f.limite = q.field(QStringLiteral("LIMITE")).asCurrency();
        f.emailCont = q.field(QStringLiteral("EMAIL_CONT")).asString();
        f.dddCelular = q.field(QStringLiteral("DDD_CELUL")).asString();
        f.foneCelular = q.field(QStringLiteral("FONE_CELUL")).asString();
        lista.push_back(f);
    }
    return lista;
}

// A null STATUS counts as active here, while the two look-ups below leave such rows out.
std::vector<TOpcao> ParcelamentosAtivos(Connection &conexao)
{
    return opcoes(conexao, QStringLiteral("select ID_PARCELA, DESCRICAO from TB_PARCELAMENTO where "
                                          "coalesce(STATUS, 'A') = 'A' order by DESCRICAO"));
}

std::vector<TOpcao> StatusAtivosOrdem(Connection &conexao)
{
    return opcoes(conexao, QStringLiteral("select PCS.ID_STATUS, PCS.DESCRICAO from TB_PED_COMPRA_STATUS PCS "
                                          "where PCS.STATUS = 'A' order by PCS.DESCRICAO"));
}

std::vector<TOpcao> FuncionariosAtivos(Connection &conexao)
{
    return opcoes(conexao, QStringLiteral("select TFU.ID_FUNCIONARIO, TFU.NOME from TB_FUNCIONARIO TFU where "
                                          "TFU.STATUS = 'A' order by TFU.NOME"));
}

// An unknown product gives three zeros, the defaults of the struct.
THistoricoProduto HistoricoProduto(Connection &conexao, int idIdentificador)
{
    THistoricoProduto h;
    // MEDIA is an average per outgoing movement, not per day. Only negative quantities count,
    // converted by CONVERSOR, and the sign is turned at the end. With CONVERSOR 2, a row of -4
    // with OPERACAO 1 becomes -2 and a row of -3 with another becomes -6; their average of -4 is
    // returned as 4.
    Query q(conexao,
            QStringLiteral(
                "select TEP.QTD_ATUAL, TEP.QTD_MINIM, (select avg(case when OPERACAO = 1 then QTD_ITEM / "
                "CONVERSOR else QTD_ITEM * CONVERSOR end) * -1 from SP_MOVIMENTO(current_date - 90, "
                "current_date, coalesce(TEI.ID_IDENTIFICADOR, 0)) where QTD_ITEM < 0) as MEDIA "
                "from TB_EST_IDENTIFICADOR TEI left join TB_EST_PRODUTO TEP on TEI.ID_IDENTIFICADOR = "
                "TEP.ID_IDENTIFICADOR where TEI.ID_IDENTIFICADOR = :IDENT"));
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    q.open();
    if (!q.eof()) {
        h.qtdAtual = q.field(QStringLiteral("QTD_ATUAL")).asCurrency();
        h.qtdMinima = q.field(QStringLiteral("QTD_MINIM")).asCurrency();
        // avg over no rows is null, as for a product with no outgoing movement in the period; it
        // becomes zero.
        const platform::db::Field media = q.field(QStringLiteral("MEDIA"));
        h.media = media.isNull() ? Currency() : Currency::fromDouble(media.asDouble());
    }
    return h;
}

std::vector<TCompraAnterior> UltimasCompras(Connection &conexao, int idIdentificador)
{
    std::vector<TCompraAnterior> lista;
    // The coalesce keeps invoices with a null STATUS: null <> 'C' is unknown in SQL and would drop
    // the row. The limit of 10 applies after the sort, so it picks the newest.
    Query q(conexao,
            QStringLiteral("select first 10 VCI.VLR_UNIT, VC.DT_ENTRADA, VC.FORNECEDOR from V_NFC_ITEM "
                           "VCI join V_NFC VC on VCI.ID_NFCOMPRA = VC.ID_NFCOMPRA where "
                           "coalesce(VC.STATUS, '') <> 'C' and coalesce(VC.STATUS, '') <> 'X' and "
                           "VCI.ID_IDENTIFICADOR = :IDENT order by VC.DT_ENTRADA desc"));
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    for (q.open(); !q.eof(); q.next())
        lista.push_back({q.field(0).asCurrency(), q.field(1).asDate(), q.field(2).asString()});
    return lista;
}

// The note belongs to TB_ESTOQUE, so identifiers that share an ID_ESTOQUE show the same one. An
// unknown product gives a null QString.
QString ObservacaoProduto(Connection &conexao, int idIdentificador)
{
    Query q(conexao,
            QStringLiteral("select EST.OBSERVACAO from TB_ESTOQUE EST join TB_EST_IDENTIFICADOR IDE on "
                           "IDE.ID_ESTOQUE = EST.ID_ESTOQUE where IDE.ID_IDENTIFICADOR = :IDENT"));
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// Builds the description as the line query does, so a product reads the same when picked and when
// loaded with its order. An identifier without a TB_ESTOQUE row also gives nullopt, as that join
// is an inner one.
std::optional<TProdutoOrdem> ProdutoOrdem(Connection &conexao, int idIdentificador)
{
    Query q(conexao,
            QStringLiteral("select EID.ID_IDENTIFICADOR, trim(EST.DESCRICAO || coalesce(' - ' || "
                           "N1.DESCRICAO, '') || coalesce(' / ' || N2.DESCRICAO, '')), "
                           "EST.UNI_MEDIDA, PRO.REFERENCIA from TB_EST_IDENTIFICADOR EID "
                           "join TB_ESTOQUE EST on EST.ID_ESTOQUE = EID.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO PRO on PRO.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR "
                           "left join TB_EST_PROD_NIVEL1 N1 on N1.ID_NIVEL1 = PRO.ID_NIVEL1 "
                           "left join TB_EST_PROD_NIVEL2 N2 on N2.ID_NIVEL2 = PRO.ID_NIVEL2 "
                           "where EID.ID_IDENTIFICADOR = :IDENT"));
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TProdutoOrdem{q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                         q.field(3).asString()};
}

// The fallback is -1 because 0 is a search mode of its own.
int ModoPesquisaFuncionario(Connection &conexao, int idFuncionario)
{
    return shared::TipoPesquisaModuloFuncionario(conexao, idFuncionario, 3).value_or(-1);
}

// Leaving out `idStatus` lets a status keep its own description while being edited. Inactive
// statuses count too, as STATUS is not tested.
bool StatusOrdemDuplicado(Connection &conexao, int idStatus, const QString &descricao)
{
    Query q(conexao,
            QStringLiteral("select 1 from TB_PED_COMPRA_STATUS where ID_STATUS <> :ID and DESCRICAO = "
                           ":DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(idStatus);
    q.param(QStringLiteral("DESCRICAO")).setString(descricao);
    q.open();
    return !q.eof();
}

// Gives the text alone, without parameters, for the caller to run; the lowest number comes first.
QString SqlListaOrdens()
{
    return QStringLiteral("select VPO.* from V_PED_COMPRA_ORDEM VPO order by VPO.ID_PED_COMPRA_ORDEM");
}

} // namespace tavil::backoffice::purchasing
