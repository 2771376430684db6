/*
 * Adds up what the imported documents bring into the sale, document by document, into one
 * TEncargosImportados. The two settings read by TParametrosEncargos::Le choose how a pre-sale's
 * fee and additions are worked out, so they are passed in with the subtotal. LeEncargosImportados
 * walks the pre-sales for charges and marketplace payments, then leaves the freights to a helper.
 * LeAdiantamentosPreVendas stands apart and reads the advances in a single query. The code here
 * only selects; applying the amounts is left to the caller.
 */
#include "pos/sale/closing/imported_charges.h"

#include "platform/core/format.h"
#include "platform/core/percentage.h"
#include "platform/db/query.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"

#include <QStringList>

namespace tavil::pos::fechamento {

using platform::db::Query;

namespace {

// NULL reads as zero, so callers can add or compare the amount without a test of their own.
Currency moeda(const Query &q, const char *campo)
{
    const auto &f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? Currency() : f.asCurrency();
}

// `sql` must take the parameter :ID and return a column VLR_FRETE. A document may have several
// freight rows: 10.00, NULL and 5.00 add 15.00.
Currency fretes(platform::db::Connection &conexao, const QString &sql,
                const std::vector<TDocumentoImportadoVenda> &documentos)
{
    Currency soma;
    for (const TDocumentoImportadoVenda &d : documentos) {
        Query q(conexao, sql);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            if (moeda(q, "VLR_FRETE") > Currency())
                soma += moeda(q, "VLR_FRETE");
    }
    return soma;
}

} // namespace

TParametrosEncargos TParametrosEncargos::Le(platform::db::Connection &conexao)
{
    TParametrosEncargos p;
    p.taxaServico = shared::LeParametro(conexao, QStringLiteral("PREVENDA_TAXA_SERVICO")).trimmed();
    // Only an exact "S" after trimming turns the new integration on; an empty parameter leaves it
    // off.
    p.integracaoNova = shared::LeParametro(conexao, QStringLiteral("BRASK_NOVO")).trimmed() == QStringLiteral("S");
    return p;
}

TEncargosImportados LeEncargosImportados(platform::db::Connection &conexao, const TGravacaoVenda &g,
                                         Currency subtotal, const TParametrosEncargos &parametros)
{
    TEncargosImportados e;
    // The "0" put before the percent further down would turn an empty setting into a valid number,
    // so a digit must be present in the setting itself.
    bool temDigito = false;
    for (const QChar c : parametros.taxaServico)
        temDigito = temDigito || c.isDigit();
    for (const TPreVendaImportadaVenda &preVenda : g.Aberta.importados.preVendas) {
        const int id = preVenda.id;
        Query q(conexao, QStringLiteral("select TX_SERVICO, VLR_ACRESC_TOTAL, VLR_ADICIONAL, TX_COVER, "
                                        "VLR_DESCONTO_GERAL, STATUS_IFOOD from V_PREVENDA where ID_PREVENDA = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        // A pre-sale the view doesn't return adds nothing, and its payments aren't read either.
        if (q.eof())
            continue;
        const Currency taxa = moeda(q, "TX_SERVICO");
        // The percent replaces the fee only when the pre-sale has none of its own and the new
        // integration is off. With a subtotal of 200.00 and a setting of "10", the text parsed is
        // "010" and the fee is 20.00. A setting that doesn't parse adds no fee.
        if (taxa <= Currency() && !parametros.integracaoNova) {
            Currency percentual;
            if (temDigito && platform::TryStrToCurr(QStringLiteral("0") + parametros.taxaServico, &percentual))
                e.taxa += platform::PercentageOf(subtotal, percentual);
        } else {
            e.taxa += taxa;
        }
        // The two ways exclude each other: the new integration takes the total stored on the
        // pre-sale, the other sums the item additions and adds them to `taxa`, not to
        // `adicionais`.
        if (parametros.integracaoNova) {
            if (moeda(q, "VLR_ACRESC_TOTAL") > Currency())
                e.adicionais += moeda(q, "VLR_ACRESC_TOTAL");
        } else {
            // Each addition counts its value times its quantity (one when not stored), as the import does.
            Query a(conexao, QStringLiteral("select sum(coalesce(VLR_ADICIONAL, 0) * coalesce(QTD_ADICIONAL, 1)) "
                                            "from TB_PREVENDA_ITEM_ADICIONAL where "
                                            "ID_ITEMPREV in (select ID_ITEMPREV from TB_PREVENDA_ITEM where "
                                            "ID_PREVENDA = :ID)"));
            a.param(QStringLiteral("ID")).setInteger(id);
            a.open();
            // A sum over no rows still returns one row, holding NULL, so testing for the end of
            // the query isn't enough.
            if (!a.eof() && !a.field(0).isNull() && a.field(0).asCurrency() > Currency())
                e.taxa += a.field(0).asCurrency();
        }
        // These two are added whatever their sign, unlike the discount below, which counts only
        // when positive.
        e.adicionais += moeda(q, "VLR_ADICIONAL");
        e.couvert += moeda(q, "TX_COVER");
        if (moeda(q, "VLR_DESCONTO_GERAL") > Currency())
            e.desconto += moeda(q, "VLR_DESCONTO_GERAL");
        if (!q.field(QStringLiteral("STATUS_IFOOD")).asString().trimmed().isEmpty())
            e.ifood = true;
        // This has to stay after the charges, which count for pre-sales of any kind; only the
        // payments are limited to "P".
        if (preVenda.tipo != QStringLiteral("P"))
            continue;
        Query p(conexao, QStringLiteral("select DESCRICAO, VALOR, VALOR_PAGO, ID_FMANFCE, BANDEIRA, PEDIDO_PAGO from "
                                        "TB_PAGAMENTOS_IFOOD where ID_PREVENDA = :ID order by ID_PAGAMENTO_IFOOD"));
        p.param(QStringLiteral("ID")).setInteger(id);
        for (p.open(); !p.eof(); p.next()) {
            TPagamentoIFood pg;
            pg.idPreVenda = id;
            pg.descricao = p.field(0).asString().trimmed();
            pg.valor = moeda(p, "VALOR");
            pg.valorPago = moeda(p, "VALOR_PAGO");
            // 0 stands for a payment with no payment form linked.
            pg.idFmaNfce = p.field(3).isNull() ? 0 : int(p.field(3).asInteger());
            pg.bandeira = p.field(4).asString().trimmed();
            pg.pedidoPago = p.field(5).asString().trimmed() == QStringLiteral("S");
            e.pagamentosIFood.push_back(pg);
        }
    }
    e.frete =
        fretes(conexao, QStringLiteral("select VLR_FRETE from TB_PED_VENDA_FRETE where ID_PEDIDO = :ID"),
               g.Aberta.importados.pedidos) +
        fretes(conexao, QStringLiteral("select VLR_FRETE from TB_OS_FRETE where ID_OS = :ID"),
               g.Aberta.importados.ordensServico);
    return e;
}

std::vector<TAdiantamentoPreVenda> LeAdiantamentosPreVendas(platform::db::Connection &conexao,
                                                            const QList<int> &preVendas)
{
    std::vector<TAdiantamentoPreVenda> r;
    // An empty list would produce "in ()", which isn't valid SQL.
    if (preVendas.isEmpty())
        return r;
    // One marker per id: two pre-sales give "in (:P0, :P1)". The binding loop below must build the
    // same names from the same indexes.
    QStringList marcadores;
    for (int i = 0; i < preVendas.size(); ++i)
        marcadores << QStringLiteral(":P%1").arg(i);
    platform::db::Query q(
        conexao,
        QStringLiteral("select F.DESCRICAO, A.VLR_PAGTO as VALOR, A.OBS from TB_PREVENDA_ADIANTAMENTO A "
                       "inner join TB_FORMA_PAGTO_NFCE F on A.ID_FMANFCE = F.ID_FMANFCE where "
                       "A.ID_PREVENDA in (%1) order by A.ID_PV_ADIANT")
            .arg(marcadores.join(QStringLiteral(", "))));
    for (int i = 0; i < preVendas.size(); ++i)
        q.param(QStringLiteral("P%1").arg(i)).setInteger(preVendas[i]);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString(), q.field(1).asCurrency(), q.field(2).asString()});
    return r;
}

} // namespace tavil::pos::fechamento
