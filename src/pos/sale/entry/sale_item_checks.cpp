/*
 * Gathers by product id the facts a sale line needs: extra product columns, stock figures and
 * their message text, tax rates and serial ids. The functions keep no state; each query runs on
 * the connection passed in, and a read that finds no row leaves the result's defaults in place.
 * Two small readers at the end take a field from a dataset's current row without failing when it
 * is missing.
 */
#include "pos/sale/entry/sale_item_checks.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "pos/contingency/funcoes_nfce.h"
#include "pos/nfce/impostos_produto.h"
#include "pos/sale/entry/grid_line.h"
#include "shared/routines/business/composition_yield.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

QString Txt(db::Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asString().trimmed();
}

} // namespace

// The join to TB_ESTOQUE is required, while the product and unit tables are left joins, so a
// product without those rows is still read.
TDetalheProduto LeDetalheProduto(db::Connection &conexao, int id)
{
    TDetalheProduto d;
    db::Query q(
        conexao,
        QStringLiteral("select p.QTD_RESERV, p.CSOSN, p.CF, p.IAT, p.IPPT, p.CONTROLA_LOTE_VENDA, "
                       "p.BAIXA_LOTE_PDV, p.CONTROLA_LOCAIS, e.ID_CTI_CFE, e.CFOP, e.CST_PIS, "
                       "e.CST_COFINS, e.PRC_ATACADO, e.QTD_ATACADO, e.TP_PRC_ATACADO, e.GRADE_SERIE, u.VENDA_FRACIONADA, "
                       "(select first 1 1 from TB_LOTE l where l.ID_IDENTIFICADOR = i.ID_IDENTIFICADOR) "
                       "as TEM_LOTE "
                       "from TB_EST_IDENTIFICADOR i join TB_ESTOQUE e on e.ID_ESTOQUE = i.ID_ESTOQUE "
                       "left join TB_EST_PRODUTO p on p.ID_IDENTIFICADOR = i.ID_IDENTIFICADOR "
                       "left join TB_UNI_MEDIDA u on u.UNIDADE = e.UNI_MEDIDA "
                       "where i.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // An unknown id returns the struct's defaults, with fractional sale allowed and no lot
    // control.
    if (q.eof())
        return d;
    d.qtdReserv = q.field(QStringLiteral("QTD_RESERV")).asCurrency();
    d.csosn = Txt(q, "CSOSN");
    d.cf = Txt(q, "CF");
    d.iat = Txt(q, "IAT");
    d.ippt = Txt(q, "IPPT");
    d.controlaLoteVenda = Txt(q, "CONTROLA_LOTE_VENDA").toUpper() == QLatin1String("S");
    d.baixaLotePdv = Txt(q, "BAIXA_LOTE_PDV").toUpper();
    d.controlaLocais = Txt(q, "CONTROLA_LOCAIS").toUpper();
    d.idCtiCfe = Txt(q, "ID_CTI_CFE");
    d.cfop = Txt(q, "CFOP");
    d.cstPis = Txt(q, "CST_PIS");
    d.cstCofins = Txt(q, "CST_COFINS");
    d.prcAtacado = q.field(QStringLiteral("PRC_ATACADO")).asCurrency();
    d.qtdAtacado = q.field(QStringLiteral("QTD_ATACADO")).asCurrency();
    d.tpPrcAtacado = q.field(QStringLiteral("TP_PRC_ATACADO")).isNull()
                         ? 0
                         : q.field(QStringLiteral("TP_PRC_ATACADO")).asInteger();
    d.gradeSerie = Txt(q, "GRADE_SERIE").toUpper() == QLatin1String("S");
    // Anything but "N" allows fractions, so a unit that is missing from TB_UNI_MEDIDA does not
    // restrict the sale.
    d.vendaFracionada = Txt(q, "VENDA_FRACIONADA").toUpper() != QLatin1String("N");
    // The subselect gives 1 when at least one lot exists and null when there is none, whatever
    // quantity the lots have left.
    d.temLotes = !q.field(QStringLiteral("TEM_LOTE")).isNull();
    return d;
}

TDesmontagem QtdDesmontar(db::Connection &conexao, int id)
{
    const shared::TQtd_Desmontar r = shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(id, &conexao);
    return {r.bTem_Composicao, r.Qtde};
}

Currency QtdeContingencia(db::Connection &conexao, int id)
{
    return TFuncoesNFCe::Qtde_Contingencia(conexao, id);
}

// The available figure leaves out what the open sale already holds: with 10 in stock and 3 in the
// sale it shows 7. The reserve is not taken off but gets a line of its own, and the optional lines
// appear only when they have something to tell.
QString TextoEstoque(const QString &codigo, const QString &descricao, const TSituacaoEstoque &s,
                     const TDesmontagem &desmontar)
{
    QString t = QStringLiteral("\r\rCódigo do produto: ") + codigo + QStringLiteral("\rDescrição: ") +
                descricao + QStringLiteral("\rQuantidade disponível no estoque: ") +
                FormataNumero(s.atual - s.naVenda);
    if (s.reservada > Currency())
        t += QStringLiteral("\rQuantidade reservada: ") +
             platform::FormatFloat(QStringLiteral("#,#0.00"), s.reservada);
    if (!s.contingencia.isZero())
        t += QStringLiteral("\rQuantidade em Contingência: ") + FormataNumero(-s.contingencia) + u'\r';
    if (desmontar.temComposicao)
        t += QStringLiteral("\rQuantidade Desmontar: ") + FormataNumero(desmontar.quantidade) + u'\r';
    return t;
}

// A service takes its ISS rate and base from the tax table, and goods take an ICMS rate through
// their CTI code. The tax burden rates are read for both.
TAliquotasItem LeAliquotasItem(db::Connection &conexao, int id, const QString &idCti, bool servico)
{
    TAliquotasItem a;
    if (servico) {
        db::Query q(conexao,
                    QStringLiteral("select first 1 BASE_ISS, ISS from TB_TAXA_UF where ID_CTI = :C"));
        q.param(QStringLiteral("C")).setString(idCti);
        q.open();
        // Without a row temIss stays false, which tells acrescentaLinha to leave the item's ISS
        // fields alone.
        if (!q.eof()) {
            a.temIss = true;
            a.baseIss = q.field(0).asCurrency();
            a.iss = q.field(1).asCurrency();
        }
    } else if (!idCti.isEmpty()) {
        nfce::TImpostosProduto impostos(&conexao, idCti);
        a.icms = impostos.VerificaAliquota(idCti, false);
    }
    db::Query q(conexao, QStringLiteral("select ALIQTOT, ALIQIBPT, ALIQEST_IBPT, ALIQMUN_IBPT from "
                                        "SP_RETORNA_ALIQ_IBPT(:ID)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (!q.eof()) {
        a.totTrib = q.field(0).asCurrency();
        a.fed = q.field(1).asCurrency();
        a.est = q.field(2).asCurrency();
        a.mun = q.field(3).asCurrency();
    }
    return a;
}

// Reads all serials of the product and compares their trimmed numbers, so `numeros` must hold
// trimmed texts. Numbers without a match are dropped silently, and the ids come in the order of
// the query, not in that of `numeros`.
QList<int> IdsSeriais(db::Connection &conexao, int id, const QStringList &numeros)
{
    QList<int> ids;
    db::Query q(conexao, QStringLiteral("select ID_SERIAL, NUM_SERIAL from TB_EST_SERIAL where "
                                        "ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    for (q.open(); !q.eof(); q.next())
        if (numeros.contains(q.field(1).asString().trimmed()))
            ids << int(q.field(0).asInteger());
    return ids;
}

QString CampoTexto(const platform::dataset::ClientDataSet &ds, const char *campo)
{
    platform::dataset::Field *f = ds.findField(QLatin1String(campo));
    return f && ds.active() && !ds.isEmpty() ? f->asString().trimmed() : QString();
}

Currency CampoValor(const platform::dataset::ClientDataSet &ds, const char *campo)
{
    platform::dataset::Field *f = ds.findField(QLatin1String(campo));
    return f && ds.active() && !ds.isEmpty() && !f->isNull() ? f->asCurrency() : Currency();
}

} // namespace tavil::pos
