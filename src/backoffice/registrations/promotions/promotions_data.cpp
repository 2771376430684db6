/*
 * Reads the stored promotions and their articles, deletes or rejects a promotion, and builds the
 * rows of the promotion sales report. Each function works on the caller's connection and opens its
 * own transaction: read-only for the queries, committed explicitly for the two that write. The
 * browse list takes its status from SQL and its label and description from code, row by row. The
 * report assembles its SQL from the filter, fails when nothing is found, and can then merge equal
 * rows in memory.
 */
#include "backoffice/registrations/promotions/promotions_data.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include "backoffice/registrations/promotions/scanntech_types.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

using platform::Currency;
namespace db = platform::db;

// The order of the case branches decides the status. An expired promotion is VENCIDA even when
// rejected, while a rejected one that has not started falls through to REJEITADA. Both date
// comparisons are strict, so a promotion starting or ending on :HOJE is ATIVA unless rejected.
QString SQLBrowsePromocoes()
{
    return QStringLiteral("select P.ID, P.QTD, P.TIPO, P.DET, P.INICIO, P.FIM, P.LIMITE, "
                          "case when P.INICIO > :HOJE and P.REJEITADA = 0 then 'AGUARDANDO' "
                          "when P.FIM < :HOJE then 'VENCIDA' when P.REJEITADA = 0 then 'ATIVA' "
                          "else 'REJEITADA' end as STATUS, cast('' as varchar(25)) as TIPOPROMO, "
                          "cast('' as varchar(200)) as DESCRICAO from TB_PROMOCOES P order by P.ID desc");
}

void TextosPromocao(const QString &tipo, Currency qtd, Currency det, QString &tipopromo, QString &descricao)
{
    const TTipoPromocoes t = TextoParaTipoPromocao(tipo);
    tipopromo = RotuloTipoPromocao(t);
    // Only the quantity is cut to 10 characters; the other value goes in whole.
    descricao = DescricaoTipoPromocao(t, platform::CurrToStr(qtd).left(10), platform::CurrToStr(det));
}

std::vector<TLinhaPromocao> ListaPromocoesArmazenadas(db::Connection &conexao, const QDate &hoje)
{
    std::vector<TLinhaPromocao> r;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    // The query is declared after its transaction, so it is destroyed first.
    db::Query q(conexao, SQLBrowsePromocoes(), &tr);
    q.param(QStringLiteral("HOJE")).setDate(hoje);
    for (q.open(); !q.eof(); q.next()) {
        TLinhaPromocao l;
        // Fields are read by position and must follow the select list of SQLBrowsePromocoes.
        // Positions 8 and 9, the empty text columns, are skipped because TextosPromocao fills
        // those members.
        l.id = q.field(0).asInteger();
        l.qtd = q.field(1).asCurrency();
        l.tipo = q.field(2).asString();
        l.det = q.field(3).asCurrency();
        l.inicio = q.field(4).asDate();
        l.fim = q.field(5).asDate();
        l.limite = q.field(6).asInteger();
        // A case over literals of different lengths can come back padded with blanks, which would
        // break comparisons with the plain status.
        l.status = q.field(7).asString().trimmed();
        TextosPromocao(l.tipo, l.qtd, l.det, l.tipopromo, l.descricao);
        r.push_back(l);
    }
    return r;
}

// A promotion without articles gives an empty vector, not an error.
std::vector<TArtigoPromocao> ItensPromocao(db::Connection &conexao, int idPromocao)
{
    std::vector<TArtigoPromocao> r;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(
        conexao,
        QStringLiteral("select ID, PRODUTONOME, CODIGOBARRAS from TB_PROMOCOES_ITENS where IDPROMOCAO = :ID "
                       "order by ID"),
        &tr);
    q.param(QStringLiteral("ID")).setInteger(idPromocao);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

void ExcluiPromocao(db::Connection &conexao, int idPromocao)
{
    db::Transaction tr(conexao);
    // The articles, benefit articles and payment forms go with the promotion (cascading references).
    db::Query q(conexao, QStringLiteral("delete from TB_PROMOCOES where ID = :ID"), &tr);
    q.param(QStringLiteral("ID")).setInteger(idPromocao);
    q.execute();
    tr.commit();
}

// Only sets the flag; the row and its articles stay, so the promotion is still listed.
void RejeitaPromocao(db::Connection &conexao, int idPromocao)
{
    db::Transaction tr(conexao);
    db::Query q(conexao, QStringLiteral("UPDATE TB_PROMOCOES SET REJEITADA = 1 WHERE (ID = :id)"), &tr);
    q.param(QStringLiteral("id")).setInteger(idPromocao);
    q.execute();
    tr.commit();
}

namespace {
// A type other than these three leaves both outputs untouched, so the caller must pass strings
// that already hold a usable value.
void TextosRelatorio(const QString &tipo, Currency qtd, Currency det, QString *tipopromo, QString *promocao)
{
    const QString q = platform::CurrToStr(qtd);
    const QString d = platform::CurrToStr(det);
    if (tipo == QStringLiteral("PRECIO_FIJO")) {
        *tipopromo = QStringLiteral("Preço fixo");
        *promocao = QStringLiteral("Levando ") + q + QStringLiteral(" und PAGA um total de R$ ") + d;
    } else if (tipo == QStringLiteral("DESCUENTO_VARIABLE")) {
        *tipopromo = QStringLiteral("Desconto");
        *promocao = QStringLiteral("Levando ") + q + QStringLiteral(" und DESCONTO no total de ") + d +
                    QStringLiteral("%");
    } else if (tipo == QStringLiteral("LLEVA_PAGA")) {
        *tipopromo = QStringLiteral("Leva e paga");
        *promocao = QStringLiteral("Levando ") + q + QStringLiteral(" und PAGA ") + d;
    }
}
} // namespace

std::vector<TLinhaRelPromocao> RelatorioPromocoesVendas(db::Connection &conexao, const TFiltroRelPromocao &f)
{
    QString sql = QStringLiteral(
        "select V.ID_NFVENDA, V.DT_EMISSAO, V.STATUS, V.COD_BARRA, V.PRODUTO, V.NF_NUMERO, V.TIPO, V.QTD, "
        "V.DET, "
        "V.VLR_UNIT, V.QTD_ITEM, V.VLR_DESC, coalesce(N.TOT_DESCONTO, 0), coalesce(N.TOT_NF, 0) "
        "from V_PROMO_SCANNTECH_VENDAS V join V_NFV N on N.ID_NFVENDA = V.ID_NFVENDA "
        "where V.STATUS = '100' and V.DT_EMISSAO between :DE and :ATE");
    // Without the coalesce, a null STATUS_NF would make the comparison unknown and drop the sale.
    if (f.porCodigoBarras)
        sql += QStringLiteral(" and coalesce(V.STATUS_NF, '') <> 'C'");
    if (f.porCodigoBarras && !f.codigoBarras.isEmpty())
        sql += QStringLiteral(" and V.COD_BARRA = :COD_BARRA");
    sql += QStringLiteral(" order by V.DT_EMISSAO, V.ID_NFVENDA, V.ID_NFVITEM");
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao, sql, &tr);
    q.param(QStringLiteral("DE")).setDate(f.de);
    q.param(QStringLiteral("ATE")).setDate(f.ate);
    // The parameter exists only when the bar-code condition was added above, so it is set under
    // the same circumstances.
    if (q.hasParam(QStringLiteral("COD_BARRA")))
        q.param(QStringLiteral("COD_BARRA")).setString(f.codigoBarras);
    std::vector<TLinhaRelPromocao> linhas;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaRelPromocao l;
        l.id_nfvenda = q.field(0).asInteger();
        l.dt_emissao = q.field(1).asDate();
        l.status = q.field(2).asString();
        l.cod_barra = q.field(3).asString();
        l.produto = q.field(4).asString();
        l.nf_numero = q.field(5).asInteger();
        TextosRelatorio(q.field(6).asString(), q.field(7).asCurrency(), q.field(8).asCurrency(), &l.tipopromo,
                        &l.promocao);
        l.vlr_unit = q.field(9).asCurrency();
        l.qtd_item = q.field(10).asCurrency();
        l.vlr_desc = q.field(11).asCurrency();
        l.tot_desconto = q.field(12).asCurrency();
        l.tot_nf = q.field(13).asCurrency();
        linhas.push_back(l);
    }
    if (linhas.empty())
        throw std::runtime_error(QStringLiteral("Sem informações para o período selecionado!").toStdString());
    if (!f.agrupado)
        return linhas;
    using Chave = std::tuple<int, qint64, QString, QString, QString, int, QString, QString, qint64>;
    // Maps each key to a position in grupos. A position stays valid when the vector grows, and the
    // groups keep the order in which they first appear.
    std::map<Chave, size_t> indice;
    std::vector<TLinhaRelPromocao> grupos;
    for (const auto &l : linhas) {
        // The unit price is part of the key, so the same product sold at two prices in one sale
        // stays in two rows.
        const Chave k{l.id_nfvenda,    l.dt_emissao.toJulianDay(),
                      l.status,        l.cod_barra,
                      l.produto,       l.nf_numero,
                      l.tipopromo,     l.promocao,
                      l.vlr_unit.raw()};
        auto it = indice.find(k);
        if (it == indice.end()) {
            indice.emplace(k, grupos.size());
            grupos.push_back(l);
            continue;
        }
        // Two rows with equal keys, quantities 2 and 3 and discounts 1.00 and 1.50, end as one row
        // with quantity 5 and discount 2.50.
        TLinhaRelPromocao &g = grupos[it->second];
        g.tot_desconto += l.tot_desconto;
        g.tot_nf += l.tot_nf;
        g.qtd_item += l.qtd_item;
        g.vlr_desc += l.vlr_desc;
    }
    return grupos;
}

} // namespace tavil::backoffice
