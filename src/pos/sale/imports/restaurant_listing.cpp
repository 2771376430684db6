/*
 * Reads the open tables, tabs and delivery orders for the restaurant window, along with the detail
 * and items of one of them. The three list loaders fill the same TDocumentoRestaurante, each with
 * its own formula for the amount to pay, and mark as not open the documents already in the current
 * sale. The number of a chosen document then goes to CarregaDetalhe, CarregaItens or
 * StatusEntrega, and ClienteEntregaCompleto checks an order already loaded. These are plain reads,
 * so what a list shows may have changed at another station by the time it is used.
 */
#include "pos/sale/imports/restaurant_listing.h"

#include <QStringList>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/text/documents.h"

namespace tavil::pos {

using platform::db::Query;

namespace {

QString Texto(Query &q, const char *campo)
{
    // Trimmed text, empty for null. There is no test for the end of the result, so the query must
    // be on a row; StatusEntrega tests for that before calling.
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

int Inteiro(Query &q, const char *campo)
{
    // Null becomes 0, which the callers read as "none": no card, no customer, no city.
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? 0 : f.asInteger();
}

Currency Valor(Query &q, const char *campo)
{
    // A document without a row in the totals view gives null amounts through the left join; as 0
    // they keep the sums below valid.
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? Currency(0) : f.asCurrency();
}

// The open sale's documents as an SQL list built from integers only; "0" when none.
QString ListaIds(const QList<int> &ids)
{
    QStringList t;
    for (const int id : ids)
        t << QString::number(id);
    // An empty "in ()" is not valid SQL, so the list needs at least one number.
    return t.isEmpty() ? QStringLiteral("0") : t.join(QLatin1Char(','));
}

// Consumption and service totals of each document (items not cancelled).
constexpr const char *kTotais = "left join V_PREVENDA_TOTAIS tot on tot.ID_PREVENDA = %1 ";

} // namespace

// Document mode: one row per document of the kind `tipo`. `naVenda` does not remove documents, it
// only turns their ABERTA to "N", and `somente` above 0 narrows the list to that document, for
// instance to reread one tile.
std::vector<TDocumentoRestaurante> CarregaMesas(platform::db::Connection &conexao, QChar tipo, bool emUso,
                                                const QList<int> &naVenda, int somente)
{
    const QString ids = ListaIds(naVenda);
    // The sale's numbers fill the %1 of this part only; kTotais has a %1 of its own, filled before
    // the two are joined.
    QString sql = QStringLiteral(
                      "select tbp.ID_PREVENDA, tbp.DESCRICAO as DESCCARTAO, "
                      "coalesce(tbp.DESCRICAO_CARTAO, tpc.DESCRICAO, tbp.DESCRICAO) as NUMERO, tbp.TIPO, "
                      "tbp.STATUS, tbp.SENHA, tpc.ID_CARTAO, tot.TOTAL_CONSUMO, tot.TOTAL_SERVICO, tbp.TX_SERVICO, "
                      "tbp.TX_COVER, tbp.VLR_ADICIONAL, case when tbp.ID_PREVENDA in (%1) then 'N' else 'S' end "
                      "as ABERTA from TB_PREVENDA tbp left join TB_PREVENDA_CARTAO tpc on tpc.ID_PREVENDA = "
                      "tbp.ID_PREVENDA ")
                      .arg(ids) +
                  QString::fromLatin1(kTotais).arg(QStringLiteral("tbp.ID_PREVENDA"));
    // In use ("U"), the condition on the card's kind also drops documents without a card, as the
    // left join gives them null there. With status "P" no card is required, so such a document is
    // listed with idCartao 0.
    sql += emUso ? QStringLiteral("where tbp.STATUS = 'U' and tbp.TIPO = :T and tpc.TIPO = :T ")
                 : QStringLiteral("where tbp.STATUS = 'P' and tbp.TIPO = :T ");
    if (somente > 0)
        sql += QStringLiteral("and tbp.ID_PREVENDA = :ID ");
    sql += QStringLiteral("order by tpc.ID_CARTAO, tbp.ID_PREVENDA");
    Query q(conexao, sql);
    q.param(QStringLiteral("T")).setString(QString(tipo));
    // The parameter exists in the text only under this same condition, so both tests must change
    // together.
    if (somente > 0)
        q.param(QStringLiteral("ID")).setInteger(somente);
    std::vector<TDocumentoRestaurante> r;
    for (q.open(); !q.eof(); q.next()) {
        TDocumentoRestaurante d;
        d.idPreVenda = Inteiro(q, "ID_PREVENDA");
        d.idCartao = Inteiro(q, "ID_CARTAO");
        d.descricao = Texto(q, "NUMERO");
        d.descCartao = Texto(q, "DESCCARTAO");
        d.senha = Texto(q, "SENHA");
        d.tipo = Texto(q, "TIPO");
        d.status = Texto(q, "STATUS");
        d.total = Valor(q, "TOTAL_CONSUMO");
        d.totalServico = Valor(q, "TOTAL_SERVICO");
        d.txServico = Valor(q, "TX_SERVICO");
        d.txCover = Valor(q, "TX_COVER");
        d.vlrAdicional = Valor(q, "VLR_ADICIONAL");
        // The service lines leave the consumption and the document's fee takes their place: 120,00
        // with 20,00 of services, fee 10,00, cover 6,00 and no additional value give 116,00.
        d.totalPagar = d.total - d.totalServico + d.txServico + d.txCover + d.vlrAdicional;
        d.aberta = Texto(q, "ABERTA") == QLatin1String("S");
        r.push_back(d);
    }
    return r;
}

// Card mode: the list starts from the cards, so a free one appears too, with idPreVenda 0, zero
// amounts and not open. The kind is fixed as "M", and neither cover, password nor status is read.
std::vector<TDocumentoRestaurante> CarregaMesasCartao(platform::db::Connection &conexao, const QString &parametroTaxa,
                                                      const QList<int> &naVenda, int somente)
{
    QString sql = QStringLiteral("select tpc.ID_CARTAO, tpc.DESCRICAO, tpc.ID_PREVENDA, tpe.TX_SERVICO, "
                                 "tpe.VLR_ADICIONAL, tot.TOTAL_CONSUMO, tot.TOTAL_SERVICO, case when "
                                 "tpc.ID_PREVENDA is null or tpc.ID_PREVENDA in (%1) then 'N' else 'S' end as ABERTA "
                                 "from TB_PREVENDA_CARTAO tpc left join TB_PREVENDA tpe on tpe.ID_PREVENDA = "
                                 "tpc.ID_PREVENDA ")
                      .arg(ListaIds(naVenda)) +
                  QString::fromLatin1(kTotais).arg(QStringLiteral("tpc.ID_PREVENDA"));
    // The filter is on the document, not on the card, so free cards drop out when one document is
    // asked for.
    if (somente > 0)
        sql += QStringLiteral("where tpc.ID_PREVENDA = :ID ");
    sql += QStringLiteral("order by tpc.ID_CARTAO");
    Query q(conexao, sql);
    if (somente > 0)
        q.param(QStringLiteral("ID")).setInteger(somente);
    // The decimal point is changed to a comma and a zero is put in front: "7.5" is converted as
    // "07,5" and a blank parameter as "0", which charges no percentage.
    QString pct = parametroTaxa.trimmed();
    pct.replace(QLatin1Char('.'), QLatin1Char(','));
    const Currency percentual = platform::StrToCurrDef(QStringLiteral("0") + pct, Currency(0));
    std::vector<TDocumentoRestaurante> r;
    for (q.open(); !q.eof(); q.next()) {
        TDocumentoRestaurante d;
        d.tipo = QStringLiteral("M");
        d.idCartao = Inteiro(q, "ID_CARTAO");
        d.idPreVenda = Inteiro(q, "ID_PREVENDA");
        d.descricao = Texto(q, "DESCRICAO");
        d.descCartao = d.descricao;
        d.total = Valor(q, "TOTAL_CONSUMO");
        d.totalServico = Valor(q, "TOTAL_SERVICO");
        d.txServico = Valor(q, "TX_SERVICO");
        d.vlrAdicional = Valor(q, "VLR_ADICIONAL");
        const Currency consumo = d.total - d.totalServico;
        // The document's own fee wins over the percentage; the additional value is added in both
        // cases. For 120,00 with 20,00 of services and 5,00 additional, a fee of 8,00 gives 113,00
        // and, without one, 10 percent gives 115,00. The product comes before the division so that
        // the percentage is not rounded first.
        d.totalPagar = d.txServico > Currency(0) ? consumo + d.txServico + d.vlrAdicional
                                                 : consumo + consumo * percentual / Currency(100) + d.vlrAdicional;
        d.aberta = Texto(q, "ABERTA") == QLatin1String("S");
        r.push_back(d);
    }
    return r;
}

// Only documents with a delivery row are orders here. Those with delivery status "9", "5" or "6"
// or document status "E" are left out, so an order freed by LiberaPreVenda in the document mode
// leaves the list. Both coalesces on the status matter: a null compared directly would drop the
// order.
std::vector<TDocumentoRestaurante> CarregaPedidos(platform::db::Connection &conexao, const QList<int> &naVenda)
{
    // VLR_TOTAL is multiplied by the quantity, so it acts as a unit value despite its name. The
    // additions are added once per item, not per unit: 2 x 15,00 less 1,00 discount plus additions
    // of 2 x 3,00 make 35,00. The inner coalesce keeps an item without additions from turning into
    // null and missing from the sum.
    const QString sql =
        QStringLiteral(
            "select tpv.ID_PREVENDA, tpv.SENHA, tbe.STATUS as STATUS_ENTREGA, tpv.DESCRICAO, tpv.ENTREGA_DOMICILIO, "
            "tpv.TX_SERVICO, tpv.TX_COVER, tpv.VLR_ADICIONAL, cli.NOME as NOME_CLIENTE, tpv.ID_CLIENTE, "
            "tcad.NOME, tcad.CPF_CNPJ, tcad.END_LOGRAD, tcad.END_NUMERO, tcad.END_BAIRRO, tcad.ID_CIDADE, "
            "(select coalesce(sum(coalesce(i.VLR_TOTAL, 0) * coalesce(i.QTD_ITEM, 0) - coalesce(i.VLR_DESC, 0) + "
            "coalesce(i.VLR_ACRE, 0) + coalesce((select sum(coalesce(a.VLR_ADICIONAL, 0) * coalesce(a.QTD_ADICIONAL, 1)) "
            "from TB_PREVENDA_ITEM_ADICIONAL a where a.ID_ITEMPREV = i.ID_ITEMPREV), 0)), 0) from "
            "TB_PREVENDA_ITEM i where i.ID_PREVENDA = tpv.ID_PREVENDA and coalesce(i.ITEM_CANCEL, 'N') <> 'S') "
            "as TOTAL_ITENS, case when tpv.ID_PREVENDA in (%1) then 'N' else 'S' end as ABERTA "
            "from TB_PREVENDA tpv join TB_PREVENDA_ENTREGA tbe on tbe.ID_PREVENDA = tpv.ID_PREVENDA "
            "left join TB_PREVENDA_CLIENTE tpc on tpc.ID_PREVENDA = tpv.ID_PREVENDA "
            "left join TB_PREVENDA_CADASTRO tcad on tcad.ID_CLIPREV = tpc.ID_CLIPREV "
            "left join TB_CLIENTE cli on cli.ID_CLIENTE = tpv.ID_CLIENTE and tpv.ID_CLIENTE > 0 "
            "where coalesce(tbe.STATUS, '') not in ('9', '5', '6') and coalesce(tpv.STATUS, '') <> 'E' "
            "order by tpv.ID_PREVENDA")
            .arg(ListaIds(naVenda));
    Query q(conexao, sql);
    std::vector<TDocumentoRestaurante> r;
    for (q.open(); !q.eof(); q.next()) {
        TDocumentoRestaurante d;
        d.tipo = QStringLiteral("P");
        d.idPreVenda = Inteiro(q, "ID_PREVENDA");
        // An order is shown by its document number; the document's description goes to descCartao.
        d.descricao = QString::number(d.idPreVenda);
        d.descCartao = Texto(q, "DESCRICAO");
        d.senha = Texto(q, "SENHA");
        d.status = Texto(q, "STATUS_ENTREGA");
        d.txServico = Valor(q, "TX_SERVICO");
        d.txCover = Valor(q, "TX_COVER");
        d.vlrAdicional = Valor(q, "VLR_ADICIONAL");
        d.total = Valor(q, "TOTAL_ITENS");
        // No service lines are deducted here, unlike for tables: the whole item total counts.
        d.totalPagar = d.total + d.vlrAdicional + d.txServico + d.txCover;
        d.aberta = Texto(q, "ABERTA") == QLatin1String("S");
        d.nome = Texto(q, "NOME");
        // The registered customer's name is preferred for display, while `nome` keeps the quick
        // registration's, which ClienteEntregaCompleto checks.
        d.cliente = Inteiro(q, "ID_CLIENTE") > 0 ? Texto(q, "NOME_CLIENTE") : d.nome;
        d.entregaDomicilio = Texto(q, "ENTREGA_DOMICILIO") == QLatin1String("S");
        d.cpf = Texto(q, "CPF_CNPJ");
        d.endLograd = Texto(q, "END_LOGRAD");
        d.endNumero = Texto(q, "END_NUMERO");
        d.endBairro = Texto(q, "END_BAIRRO");
        d.idCidade = Inteiro(q, "ID_CIDADE");
        r.push_back(d);
    }
    return r;
}

TDetalheRestaurante CarregaDetalhe(platform::db::Connection &conexao, int idPreVenda)
{
    platform::db::Query q(
        conexao, QStringLiteral("select p.DT_PREVENDA, p.HR_PREVENDA, p.CLIENTE, f.NOME as VENDEDOR "
                                "from TB_PREVENDA p left join TB_FUNCIONARIO f on f.ID_FUNCIONARIO = "
                                "p.ID_VENDEDOR where p.ID_PREVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    q.open();
    TDetalheRestaurante d;
    // An unknown document gives the empty detail, not an error; the readers below need a row.
    if (q.eof())
        return d;
    const auto texto = [&q](const char *c) {
        const auto f = q.field(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    d.cliente = texto("CLIENTE");
    d.vendedor = texto("VENDEDOR");
    // Date and time are converted only when present, so a missing one leaves the field at its
    // initial value.
    if (!q.field(QStringLiteral("DT_PREVENDA")).isNull())
        d.abertura = q.field(QStringLiteral("DT_PREVENDA")).asDate();
    if (!q.field(QStringLiteral("HR_PREVENDA")).isNull())
        d.hora = q.field(QStringLiteral("HR_PREVENDA")).asTime();
    return d;
}

QString StatusEntrega(platform::db::Connection &conexao, int idPreVenda)
{
    Query q(conexao, QStringLiteral("select first 1 STATUS from TB_PREVENDA_ENTREGA where ID_PREVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    q.open();
    // No delivery row and a null status look the same to the caller: both are empty.
    return q.eof() ? QString() : Texto(q, "STATUS");
}

// Cancelled items are returned with their flag and full total, so a caller that sums must skip
// them, as CarregaConferencia does.
std::vector<TItemRestaurante> CarregaItens(platform::db::Connection &conexao, int idPreVenda, bool agrupar)
{
    // The item's own description wins over the stock's. The left joins and the coalesce on
    // ID_TIPOITEM keep an item without a stock record, which a plain comparison with null would
    // drop.
    Query q(conexao,
            QStringLiteral(
                "select coalesce(i.DESCRICAO, e.DESCRICAO) as DESCRICAO, e.UNI_MEDIDA, "
                "coalesce(i.QTD_ITEM, 0) as QTD, coalesce(i.QTD_ITEM, 0) * coalesce(i.VLR_TOTAL, 0) - "
                "coalesce(i.VLR_DESC, 0) + coalesce(i.VLR_ACRE, 0) as TOTAL, coalesce(i.ITEM_CANCEL, 'N') "
                "as ITEM_CANCEL, coalesce(i.VLR_DESC, 0) as DESCONTO, i.ID_ITEMPREV, i.ID_IDENTIF from "
                "TB_PREVENDA_ITEM i left join TB_EST_IDENTIFICADOR d on "
                "d.ID_IDENTIFICADOR = i.ID_IDENTIF left join TB_ESTOQUE e on e.ID_ESTOQUE = d.ID_ESTOQUE "
                "where i.ID_PREVENDA = :ID and coalesce(e.ID_TIPOITEM, 0) <> 9 order by i.ID_ITEMPREV"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    std::vector<TItemRestaurante> r;
    for (q.open(); !q.eof(); q.next()) {
        TItemRestaurante it{Texto(q, "DESCRICAO"),
                            Texto(q, "UNI_MEDIDA"),
                            Valor(q, "QTD"),
                            Valor(q, "TOTAL"),
                            Texto(q, "ITEM_CANCEL") == QLatin1String("S"),
                            Valor(q, "DESCONTO"),
                            Texto(q, "ID_ITEMPREV").toInt(),
                            Inteiro(q, "ID_IDENTIF")};
        bool somado = false;
        // Equal means same product, description, unit and state, so a cancelled item is not mixed
        // with a valid one and a changed description keeps its own line. 2 for 16,00 and later 1
        // for 8,00 become 3 for 24,00, in the place of the first and with its idItemPrev.
        if (agrupar)
            for (TItemRestaurante &j : r)
                if (j.idIdentificador == it.idIdentificador && j.descricao == it.descricao &&
                    j.medida == it.medida && j.cancelado == it.cancelado) {
                    j.qtd = j.qtd + it.qtd;
                    j.total = j.total + it.total;
                    j.desconto = j.desconto + it.desconto;
                    somado = true;
                    break;
                }
        // Adding after the loop matters: growing the vector inside it would invalidate the
        // reference being used.
        if (!somado)
            r.push_back(it);
    }
    return r;
}

// An order that is not for home delivery needs no customer data and passes at once.
bool ClienteEntregaCompleto(const TDocumentoRestaurante &p)
{
    if (!p.entregaDomicilio)
        return true;
    // The data tested is the quick registration's: a registered customer alone does not complete a
    // home delivery. The address texts are compared untrimmed because CarregaPedidos already
    // trimmed them, and city 0 means none was chosen.
    return !p.nome.trimmed().isEmpty() && shared::ValidaCnpjCpf(p.cpf) && !p.endLograd.isEmpty() &&
           !p.endNumero.isEmpty() && !p.endBairro.isEmpty() && p.idCidade > 0;
}

} // namespace tavil::pos
