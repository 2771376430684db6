/*
 * Builds, for each origin, the select that lists the documents a sale invoice can import, and
 * looks up single facts about documents already identified. Prepara runs nothing: it puts the text
 * and its parameters on the caller's query, which the caller then opens. The other methods run
 * their own queries on the shared connection and hand back plain values, empty or zero when no row
 * is found. NumeraItensDAV is the one that writes, inside its own transaction.
 */
#include "backoffice/documents/sale/imports/documentos_importaveis.h"

#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QStringList>

namespace tavil::backoffice::sale_imports {

using platform::db::Query;

namespace {

// The statement must be set first and must name both INI and FIM. SQL's between takes in both
// ends, so inicio = fim lists that one day.
void Periodo(Query &q, const TFiltroImportaveis &f)
{
    q.param(QStringLiteral("INI")).setDate(f.inicio);
    q.param(QStringLiteral("FIM")).setDate(f.fim);
}

} // namespace

bool TDocumentosImportaveis::Prepara(Query &q, int origem, const TFiltroImportaveis &filtro)
{
    switch (origem) {
    case oiCupom:
        // The test C.ID_CLIENTE > 0 sits in the join, not in the where, so a coupon without a
        // customer stays in the list with a null name. A null IND_CANCEL counts as 'N', not
        // cancelled.
        q.setSql(QStringLiteral(
            "select C.ID_CUPOM, C.COO, C.DT_CUPOM, C.HR_CUPOM, C.VLR_TOTAL, C.ID_CLIENTE, C.ID_VENDEDOR, "
            "IFS.CAIXA, CLI.NOME from TB_CUPOM C "
            "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = C.ID_CLIENTE and C.ID_CLIENTE > 0 "
            "left join TB_IFS IFS on IFS.ID_IFS = C.ID_IFS "
            "where not exists (select 1 from TB_CUPOM_NFVENDA L where L.ID_CUPOM = C.ID_CUPOM) "
            "and C.DT_CUPOM between :INI and :FIM and coalesce(C.IND_CANCEL, 'N') = 'N' "
            "order by C.ID_CUPOM desc"));
        // Coupons ignore inicio and fim. Both ends count, so 180 days back plus the day itself
        // make 181 calendar days.
        q.param(QStringLiteral("INI")).setDate(filtro.dia.addDays(-180));
        q.param(QStringLiteral("FIM")).setDate(filtro.dia);
        return true;
    case oiDAV:
        // the order view's totals: net of its live lines' discounts, and with the freight (kind 1) and IPI
        q.setSql(QStringLiteral(
            "select V.ID_PEDIDO, V.DT_PEDIDO, V.HR_PEDIDO, V.DT_VALIDA, V.ID_CLIENTE, V.ID_VENDEDOR, "
            "P.ID_FORMA_PAGTO, V.CLIENTE, V.VENDEDOR, CID.NOME as NOMEMUNICIPIO, V.VLR_TOTAL, "
            "V.VLT_TOTAL_FRETE_IPI from V_PEDIDO_VENDA V "
            "join TB_PEDIDO_VENDA P on P.ID_PEDIDO = V.ID_PEDIDO "
            "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = V.ID_CLIENTE "
            "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = CLI.ID_CIDADE "
            "where coalesce(V.ID_STATUS, 0) not in (2, 9) "
            "and (V.DT_PEDIDO between :INI and :FIM or V.DT_PEDIDO is null) "
            "and (:VALIDOS = 0 or V.DT_VALIDA >= current_date) "
            "order by V.ID_PEDIDO desc"));
        Periodo(q, filtro);
        // With 0 the test on DT_VALIDA passes each row; with 1 a DAV without a validity date drops
        // out too, because a comparison with null is not true.
        q.param(QStringLiteral("VALIDOS")).setInteger(filtro.davsValidos ? 1 : 0);
        return true;
    // Both origins share the select and differ in the condition on the model. In the NFC-e/SAT
    // text the parentheses around the two models matter: without them the test for an existing
    // link would apply to model 59 alone.
    case oiNFCeSAT:
    case oiNFe: {
        // NFC-e/SAT sales authorised and not yet linked to an invoice; NF-e issued or printed.
        const QString documentos =
            origem == oiNFe
                ? QStringLiteral("NF.NF_MODELO = '55' ")
                : QStringLiteral("((NF.NF_MODELO = '65' and exists (select 1 from TB_NFE E "
                                 "where E.ID_NFVENDA = NF.ID_NFVENDA and trim(E.STATUS) = '100' "
                                 "and trim(E.AMBIENTE) = :AMBIENTE)) "
                                 "or (NF.NF_MODELO = '59' and exists (select 1 from TB_SAT S "
                                 "where S.ID_NFVENDA = NF.ID_NFVENDA and trim(S.STATUS) = '06000'))) "
                                 "and not exists (select 1 from TB_NFVENDA_VINCULO V "
                                 "where V.ID_NFVENDA_VINCULO = NF.ID_NFVENDA) ");
        q.setSql(
            QStringLiteral("select NF.ID_NFVENDA, NF.NF_NUMERO, NF.NF_SERIE, NF.NF_MODELO, NF.DT_EMISSAO, "
                           "NF.TOT_NF, NF.ID_CLIENTE, N.ID_VENDEDOR, CLI.NOME from V_NFV NF "
                           "join TB_NFVENDA N on N.ID_NFVENDA = NF.ID_NFVENDA "
                           "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = NF.ID_CLIENTE "
                           "where NF.STATUS in ('E', 'I') and NF.DT_EMISSAO between :INI and :FIM and ") +
            documentos + QStringLiteral("order by NF.DT_EMISSAO desc, NF.NF_NUMERO desc"));
        Periodo(q, filtro);
        // Only the NFC-e/SAT text names AMBIENTE, so there is nothing to bind for NF-e. The column
        // is trimmed in the SQL and the value here, so padding on either side can't break the
        // match.
        if (origem == oiNFCeSAT)
            q.param(QStringLiteral("AMBIENTE")).setString(filtro.ambienteNFe.trimmed());
        return true;
    }
    case oiPreVenda:
        // One imported item hides the whole pre-sale: with three items and one in
        // TB_PREVENDA_ITEM_IMPORTADO, the other two are not offered either. In the optional
        // condition a null TIPO is coalesced first, since a null tested with "not in" would drop
        // the row.
        q.setSql(
            QStringLiteral("select P.ID_PREVENDA, P.DT_PREVENDA, P.HR_PREVENDA, P.TOTAL_PREVENDA, P.CLIENTE, "
                           "P.ID_CARTAO, P.ID_VENDEDOR, P.DESCRICAO from V_PREVENDA P "
                           "where P.DT_PREVENDA = :DIA and coalesce(P.ID_CARTAO, 0) > 0 "
                           "and not exists (select 1 from TB_PREVENDA_ITEM I "
                           "join TB_PREVENDA_ITEM_IMPORTADO M on M.ID_ITEMPREV = I.ID_ITEMPREV "
                           "where I.ID_PREVENDA = P.ID_PREVENDA) "
                           "and not exists (select 1 from TB_PREVENDA_ENTREGA E "
                           "where E.ID_PREVENDA = P.ID_PREVENDA and E.STATUS = '0') "
                           "%1 order by P.ID_PREVENDA desc")
                .arg(filtro.braskNovo ? QStringLiteral("and coalesce(P.TIPO, '') not in ('C', 'M', 'P')")
                                      : QString()));
        q.param(QStringLiteral("DIA")).setDate(filtro.dia);
        return true;
    case oiDAVOS:
        // Status 12 is shut out by the first condition and let back in by the second: with
        // IMPORTADO null it is listed, with 'P' or 'T' it is not. No filter value is bound, so the
        // period has no effect here.
        q.setSql(QStringLiteral(
            "select ID_OS, DT_OS, HR_OS, VLR_TOTAL, ID_CLIENTE, CLIENTE, ID_VENDEDOR, ID_FMAPGTO from V_OS "
            "where coalesce(ID_STATUS, 0) not in (2, 5, 9, 12) "
            "or (ID_STATUS = 12 and coalesce(IMPORTADO, '') not in ('P', 'T')) "
            "order by ID_OS desc"));
        return true;
    case oiKit:
        q.setSql(QStringLiteral("select ID_KIT, DESC_KIT, TOT_PRC_VENDA, DATA from V_EST_KIT "
                                "where STATUS = 'A' order by DESC_KIT"));
        return true;
    case oiLocacao:
        q.setSql(QStringLiteral("select L.ID_LOCACAO, L.DT_HR, L.VLR_TOTAL, L.ID_CLIENTE, "
                                "L.ID_VENDEDOR, CLI.NOME from TB_LOCACAO L "
                                "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = L.ID_CLIENTE "
                                "where coalesce(L.ID_STATUS, 0) not in (16, 19) "
                                "and coalesce(L.IMPORTADO_NFE, 'N') <> 'S' order by L.ID_LOCACAO"));
        return true;
    case oiReceita:
        // Each part of the total is coalesced because one null would make the sum null: 300 + 200
        // + null - 50 gives 450. The inner join leaves out a prescription whose customer has no
        // record.
        q.setSql(
            QStringLiteral("select R.ID_OTICARECEITA, R.NUM_RECEITA, R.DT_RECEITA, R.ID_CLIENTE, "
                           "R.ID_VENDEDOR, CLI.NOME, coalesce(R.VLR_ARMACAO, 0) + coalesce(R.VLR_LENTE, 0) + "
                           "coalesce(R.VLR_LENTE2, 0) - coalesce(R.DESCONTO, 0) as TOTAL "
                           "from TB_OTICARECEITA R join TB_CLIENTE CLI on CLI.ID_CLIENTE = R.ID_CLIENTE "
                           "where coalesce(R.IMPORTADO, 'N') = 'N' and R.DT_RECEITA between :INI and :FIM "
                           "order by R.DT_RECEITA desc"));
        Periodo(q, filtro);
        return true;
    default:
        return false;
    }
}

TNumeroCompra TDocumentosImportaveis::NumeroCompra(int idNFCompra) const
{
    Query q(m_conexao, QStringLiteral("select C.NF_NUMERO, C.NF_SERIE, F.CNPJ from TB_NFCOMPRA C "
                                      "left join TB_FORNECEDOR F on F.ID_FORNEC = C.ID_FORNEC "
                                      "where C.ID_NFCOMPRA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    q.open();
    if (q.eof())
        return {};
    // The values fill TNumeroCompra by position, so a change in the order of its fields must be
    // repeated here: three of them are QString and a swap would still compile. A purchase without
    // a supplier record still gets here, thanks to the left join.
    return {true, q.field(QStringLiteral("NF_NUMERO")).asString(),
            q.field(QStringLiteral("NF_SERIE")).asString().trimmed(),
            q.field(QStringLiteral("CNPJ")).asString().trimmed()};
}

QString TDocumentosImportaveis::NomeCliente(int idCliente) const
{
    Query q(m_conexao, QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("NOME")).asString();
}

int TDocumentosImportaveis::ContasReceberDasVendas(const std::vector<int> &idsNFVenda) const
{
    // An empty list must leave here, since "in ()" is not valid SQL.
    if (idsNFVenda.empty())
        return 0;
    QStringList ids;
    for (int id : idsNFVenda)
        ids << QString::number(id);
    // The ids are written into the text, where QString::number yields digits and a sign only: 7
    // and 9 give "in (7, 9)".
    Query q(m_conexao, QStringLiteral("select count(*) from V_CONTAS_RECEBER where ID_NFVENDA in (") +
                           ids.join(QStringLiteral(", ")) + QLatin1Char(')'));
    q.open();
    return q.field(0).asInteger();
}

void TDocumentosImportaveis::NumeraItensDAV(int idPedido) const
{
    platform::db::Transaction t(m_conexao);
    Query primeira(m_conexao,
                   QStringLiteral("select first 1 coalesce(ID_SEQUENCIA_DAV, 0) from TB_PED_VENDA_ITEM "
                                  "where ID_PEDIDO = :ID order by ID_ITEMPED"),
                   &t);
    primeira.param(QStringLiteral("ID")).setInteger(idPedido);
    primeira.open();
    if (primeira.eof() || primeira.field(0).asInteger() != 0) {
        t.commit();
        return;
    }
    // The ids are all read before the first update, so the numbering doesn't change rows that a
    // cursor is still walking over.
    std::vector<int> itens;
    Query linhas(
        m_conexao,
        QStringLiteral("select ID_ITEMPED from V_PED_VENDA_ITEM where ID_PEDIDO = :ID order by ID_ITEMPED"),
        &t);
    linhas.param(QStringLiteral("ID")).setInteger(idPedido);
    for (linhas.open(); !linhas.eof(); linhas.next())
        itens.push_back(linhas.field(0).asInteger());
    Query numera(
        m_conexao,
        QStringLiteral("update TB_PED_VENDA_ITEM set ID_SEQUENCIA_DAV = :SEQ where ID_ITEMPED = :ID"), &t);
    for (size_t i = 0; i < itens.size(); ++i) {
        numera.param(QStringLiteral("SEQ")).setInteger(int(i) + 1);
        numera.param(QStringLiteral("ID")).setInteger(itens[i]);
        numera.execute();
    }
    t.commit();
}

QString TDocumentosImportaveis::ObservacaoDocumento(int origem, int idDocumento) const
{
    QString sql;
    if (origem == oiDAV)
        sql = QStringLiteral("select OBSERVACAO from TB_PEDIDO_VENDA where ID_PEDIDO = :ID");
    else if (origem == oiDAVOS)
        sql = QStringLiteral("select OBSERVACAO from V_OS where ID_OS = :ID");
    else if (origem == oiReceita)
        sql = QStringLiteral("select OBS from TB_OTICARECEITA where ID_OTICARECEITA = :ID");
    else
        return {};
    Query q(m_conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(idDocumento);
    q.open();
    // Each of the three selects has a single column, under differing names, so it is read by
    // position.
    return q.eof() ? QString() : q.field(0).asString();
}

} // namespace tavil::backoffice::sale_imports
