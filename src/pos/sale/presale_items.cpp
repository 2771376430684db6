/*
 * Builds the Firebird statement that reads a pre-sale's items as sale lines, along with the values
 * to bind to it. Text and values grow side by side in one TConsultaPreVenda. ConsultaItensPreVenda
 * starts with the item select, plain or grouped, and LinhaTaxaPreVenda adds fee rows to it with
 * union all, so the columns must keep the same number, order and compatible types in both selects
 * and in the fee row.
 */
#include "pos/sale/presale_items.h"

#include "shared/routines/db/restaurant_sql.h"

namespace tavil::pos {

namespace {

// The name is taken from the list size before the append, so :P<n> stands for valores[n]. C++ does
// not fix the order in which the operands of a chain of + are evaluated, but each name still keeps
// its own value.
QString Parametro(TConsultaPreVenda &c, const QVariant &valor)
{
    const QString nome = QStringLiteral(":P%1").arg(c.valores.size());
    c.valores << valor;
    return nome;
}

} // namespace

void LinhaTaxaPreVenda(TConsultaPreVenda &c, int idPreVenda, int produto, platform::Currency valor,
                       bool agrupado)
{
    // The grouped select gives ID_ITEMPREV as varchar(500), so the zero of a fee row follows the
    // mode.
    const QString id = agrupado ? QStringLiteral("cast(0 as varchar(500))") : QStringLiteral("0");
    // rdb$database holds one row, so this select gives one line. The casts give the bound values a
    // type, which Firebird cannot infer for a bare parameter in a select list.
    c.sql += QStringLiteral(" union all ") + QStringLiteral(" select ") + id +
             QStringLiteral(" as ID_ITEMPREV, ") +
             QStringLiteral("         cast(1 as numeric(18,4)) as QTD_ITEM, ") +
             QStringLiteral("         cast( ") + Parametro(c, QVariant::fromValue(valor)) +
             QStringLiteral(" as numeric(18,4)) AS VLR_TOTAL, ") +
             QStringLiteral("         cast(0 as numeric(18,4)) AS VLR_DESC, ") +
             QStringLiteral("         cast(0 as numeric(18,4)) AS VLR_ACRE, ") + QStringLiteral("cast(") +
             Parametro(c, idPreVenda) + QStringLiteral(" as integer) AS ID_PREVENDA, ") +
             QStringLiteral("cast(") + Parametro(c, produto) +
             QStringLiteral(" as integer) AS ID_IDENTIF, ") +
             QStringLiteral("cast(0 as integer) as qtd_ficha ") + QStringLiteral(" FROM rdb$database ");
}

TConsultaPreVenda ConsultaItensPreVenda(int idPreVenda, int produtoServico, int produtoCouvert, bool agrupar,
                                        platform::Currency valorCouvert, platform::Currency valorServico,
                                        bool braskNovo)
{
    TConsultaPreVenda c;
    if (!agrupar) {
        c.sql =
            QStringLiteral("select tpi.ID_ITEMPREV,\r\ntpi.QTD_ITEM,\r\ntpi.VLR_TOTAL,\r\ntpi.VLR_DESC,\r\n"
                           "tpi.VLR_ACRE,\r\ntpi.ID_PREVENDA,\r\ntpi.ID_IDENTIF,\r\n") +
            shared::ColunaQtdFichaTecnica(QStringLiteral("tei.id_estoque"), false, false, braskNovo) +
            QStringLiteral("\r\nfrom TB_PREVENDA_ITEM tpi"
                           "\r\ninner join tb_est_identificador tei on tei.id_identificador=tpi.ID_IDENTIF"
                           "\r\nwhere tpi.ID_PREVENDA = ") +
            Parametro(c, idPreVenda) + QStringLiteral("\r\n and tpi.ITEM_CANCEL <> 'S' ");
    } else {
        const QString ficha =
            shared::ColunaQtdFichaTecnica(QStringLiteral("tei.id_estoque"), false, true, braskNovo);
        // qtd_item is itself a group key, so only rows of the same quantity merge: three rows of 2
        // units give one of 6, while rows of 1 and 2 units stay apart. An item with additions has
        // its own id in tpia.id_itemprev and so forms a group by itself; the distinct stops the
        // join from repeating it for each addition.
        c.sql =
            QStringLiteral("select cast(list(tpi.ID_ITEMPREV) as varchar(500)) as ID_ITEMPREV,\r\n"
                           "case when tpia.id_itemprev is not null then tpi.qtd_item else sum(tpi.QTD_ITEM) "
                           "end as QTD_ITEM,\r\n"
                           "tpi.VLR_TOTAL,\r\n"
                           "case when tpia.id_itemprev is not null then tpi.VLR_DESC else sum(tpi.VLR_DESC) "
                           "end as VLR_DESC,\r\n"
                           "tpi.VLR_ACRE,\r\ntpi.ID_PREVENDA,\r\ntpi.ID_IDENTIF,\r\n") +
            (ficha.startsWith(QLatin1String("cast(0")) ? QStringLiteral("cast(0 as integer) as qtd_ficha ")
                                                       : ficha) +
            QStringLiteral("\r\nfrom TB_PREVENDA_ITEM tpi"
                           "\r\ninner join tb_est_identificador tei on tei.id_identificador=tpi.ID_IDENTIF"
                           "\r\nleft join (select distinct id_itemprev from TB_PREVENDA_ITEM_ADICIONAL) tpia"
                           " on tpia.id_itemprev = tpi.ID_ITEMPREV"
                           "\r\nwhere tpi.ID_PREVENDA = ") +
            Parametro(c, idPreVenda) +
            QStringLiteral(
                "\r\n and tpi.ITEM_CANCEL <> 'S' "
                "\r\ngroup by tpi.ID_IDENTIF,\r\ntpi.ID_PREVENDA,\r\ntpi.VLR_TOTAL,\r\ntpi.VLR_DESC,"
                "\r\ntpi.VLR_ACRE,\r\ntpia.id_itemprev,\r\ntpi.qtd_item");
    }
    // With both fees the statement has seven values, P0 to P6: one for the items and three for
    // each fee.
    if (produtoServico > 0 && valorServico > platform::Currency(0))
        LinhaTaxaPreVenda(c, idPreVenda, produtoServico, valorServico, agrupar);
    if (produtoCouvert > 0 && valorCouvert > platform::Currency(0))
        LinhaTaxaPreVenda(c, idPreVenda, produtoCouvert, valorCouvert, agrupar);
    return c;
}

} // namespace tavil::pos
