/*
 * Fills the purchase's datasets from a supplier's document in two separate calls.
 * CopiaXMLParaCompra writes the header and hands each linked item to copiaItem, which adds the
 * item row, its lots and its import declaration and adds to the header's totals.
 * CopiaFaturamentoXMLParaCompra then replaces the payables, reading number, issue date, supplier
 * and total back from the header, so it has to run after the first call and after the total is
 * computed. Lots and declarations are tied to their item by the item's number.
 */
#include "backoffice/documents/purchase/rules/copia_xml_nfcompra.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include "backoffice/documents/purchase/imports/cfop_unidade_xml.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice::purchase {

using platform::dataset::ClientDataSet;
using platform::db::Query;
using platform::db::ReusedQuery;
using platform::db::Transaction;

namespace {

void poe(ClientDataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

void poeMoeda(ClientDataSet &ds, const char *campo, Currency valor)
{
    ds.fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
}

// An amount of the window's edits: the XML's text with "." as decimal point, 2 decimals.
Currency valorTexto(const QString &texto)
{
    Currency c;
    // Text that cannot be parsed counts as zero and does not stop the copy.
    if (!Currency::tryParse(texto.trimmed(), &c))
        return Currency();
    return c.rounded(2);
}

struct TProdutoColunas
{
    QString referencia, cest;
};

// A product that is not found gives two empty texts, the same as a product whose two columns are
// blank.
TProdutoColunas colunasProduto(platform::db::Connection &conexao, int id)
{
    ReusedQuery q(conexao, QStringLiteral("select REFERENCIA, COD_CEST from TB_EST_PRODUTO where "
                                          "ID_IDENTIFICADOR = :ID_IDENTIFICADOR"));
    q->param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
    q->open();
    if (q->eof())
        return {};
    return {q->field(0).asString().trimmed(), q->field(1).asString().trimmed()};
}

// The column written in a read-committed transaction of its own, committed at once; with
// `retentativasDeadlock` a deadlock against another station's write is tried again, 500 ms apart.
void gravaColunaProduto(platform::db::Connection &conexao, const char *coluna, const QString &valor, int id,
                        int retentativasDeadlock = 0)
{
    Transaction t(conexao);
    // A column name cannot be a bound parameter, so it is put into the text; pass only fixed
    // literals as `coluna`. The value and the id are bound.
    Query u(conexao,
            QStringLiteral("update TB_EST_PRODUTO set %1 = :VALOR where ID_IDENTIFICADOR = :ID_IDENTIFICADOR")
                .arg(QLatin1String(coluna)),
            &t);
    // An empty value is stored as null, not as an empty string.
    if (valor.isEmpty())
        u.param(QStringLiteral("VALOR")).setNull();
    else
        u.param(QStringLiteral("VALOR")).setString(valor);
    u.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
    if (retentativasDeadlock > 0)
        shared::ExecSQLComRetentativa(u, 500, retentativasDeadlock);
    else
        u.execute();
    t.commit();
}

struct TUnidade
{
    // These defaults stand for a unit that is not in the table. A factor of 1 leaves a quantity
    // unchanged whether it is multiplied or divided.
    Currency conversor = Currency(1);
    int operacao = 0;
};

TUnidade unidade(platform::db::Connection &conexao, const QString &uni)
{
    ReusedQuery q(conexao, QStringLiteral("select UNI.CONVERSOR, UNI.OPERACAO from TB_UNI_MEDIDA UNI where "
                                          "UNI.UNIDADE = :UNIDADE"));
    q->param(QStringLiteral("UNIDADE")).setString(uni);
    q->open();
    if (q->eof())
        return {};
    TUnidade u;
    // Null columns fall back to the same values as a missing unit, so callers need no special
    // case.
    u.conversor = q->field(0).isNull() ? Currency(1) : q->field(0).asCurrency();
    u.operacao = q->field(1).isNull() ? 0 : q->field(1).asInteger();
    return u;
}

// The units read once per copy.
using TUnidades = QHash<QString, TUnidade>;

// Copies one linked item. The order matters: the item row is opened, filled and posted first, then
// the header's sums are raised, and the lots and the declaration come last with the number the
// item received. `descontos`, `unidades` and `r` carry over from one item to the next.
void copiaItem(platform::db::Connection &conexao, TDadosNFCompra &dados, const TModeloXmlCompra &modelo,
               const TItemXmlCompra &x, const TContextoCopiaXml &ctx, const TTabelasItemXml &tabelas,
               TUnidades &unidades, TResultadoCopiaXml &r, Currency &descontos)
{
    const TProdutoColunas colunas = colunasProduto(conexao, x.ID_IDENTIFICADOR);
    // The product's own reference is filled only when blank, never overwritten, and only when the
    // context asks for it.
    if (colunas.referencia.isEmpty() && ctx.codigoFornecedorNaReferencia)
        gravaColunaProduto(conexao, "REFERENCIA", x.REFERENCIA, x.ID_IDENTIFICADOR);
    // The CEST is likewise only filled in when blank, but without asking the context. With 60
    // retries 500 ms apart, a lasting deadlock can hold the copy here for about 30 seconds.
    if (colunas.cest.isEmpty())
        gravaColunaProduto(conexao, "COD_CEST", x.COD_CEST.trimmed(), x.ID_IDENTIFICADOR, 60);

    ClientDataSet &it = dados.cdsNFC_Item;
    // NovaLinha opens the item row that all the assignments up to post() write into.
    dados.NovaLinha();
    poe(it, "CONTROLA_LOCAIS", x.CONTROLA_LOCAIS);
    poe(it, "COD_NO_FORNECEDOR", x.COD_NO_FORNECEDOR);
    poe(it, "ID_ESTOQUE", x.ID_ESTOQUE);
    poe(it, "ID_IDENTIFICADOR", x.ID_IDENTIFICADOR);
    poe(it, "DESCRICAO", x.DESCRICAO_ESTOQUE);
    poeMoeda(it, "QTD_ITEM", x.QTD_ITEM);
    poeMoeda(it, "VLR_UNIT", x.VLR_UNIT);
    poeMoeda(it, "PRC_CUSTO", x.VLR_UNIT);
    // The row's VLR_TOTAL is net of discount, while VLR_TOTPROD or VLR_TOTSERV below keeps the
    // gross value. An item of 100.00 with a discount of 10.00 stores 90.00 here and 100.00 there.
    poeMoeda(it, "VLR_TOTAL", x.VLR_TOTAL - x.VLR_DESC);
    poeMoeda(it, "VLR_DESC", x.VLR_DESC);
    poeMoeda(it, "VLR_ICMS_DIF", x.VLR_ICMS_DIF);
    poeMoeda(it, "VLR_DESPESA", x.VLR_DESPESA.rounded(2));
    poeMoeda(it, "VLR_FRETE", x.VLR_FRETE.rounded(2));
    poeMoeda(it, "VLR_SEGURO", x.VLR_SEGURO.rounded(2));
    poe(it, "NCM", x.NCM);
    poe(it, "CST", x.CST);
    poe(it, "CSOSN", x.CSOSN);
    poe(it, "UNI_MEDIDA", x.UNI_MEDIDA);
    bool converteu = false;
    poe(it, "CFOP", CFOPItemCompra(x.CFOP, ctx.cfopCompra, tabelas, &converteu));
    // The flag stays true once any item was converted; a later item without conversion must not
    // clear it.
    r.converteu = r.converteu || converteu;
    // A row of a colour/size split takes its share of the document item's base.
    const Currency base = x.QTD_TOTAL_GRADE > Currency()
                              ? Currency::fromDouble(x.VLR_BC_ICMS.toDouble() / x.QTD_TOTAL_GRADE.toDouble() *
                                                     x.QTD_ITEM.toDouble())
                                    .rounded(2)
                              : x.VLR_BC_ICMS;
    // For example, a base of 100.00 over 8 pieces gives a row of 2 pieces 25.00. With
    // QTD_TOTAL_GRADE at zero the document's base is used as it is, which also avoids a division
    // by zero.
    poeMoeda(it, "VLR_BC_ICMS", base);
    poeMoeda(it, "VLR_ICMS", x.VLR_ICMS);
    poeMoeda(it, "POR_ICMS", x.POR_ICMS);
    poeMoeda(it, "POR_BC_ICMS", x.POR_BC_ICMS);
    // A filled service-list code makes the item a service. It decides which total column the row
    // receives and, further down, which header total grows.
    const bool servico = !x.LIST_SERV.trimmed().isEmpty();
    poeMoeda(it, servico ? "VLR_TOTSERV" : "VLR_TOTPROD", x.VLR_TOTAL);
    poeMoeda(it, "POR_IPI", x.POR_IPI);
    poe(it, "CST_IPI", x.CST_IPI);
    poeMoeda(it, "POR_COFINS", x.POR_COFINS);
    poe(it, "CST_COFINS", x.CST_COFINS);
    poeMoeda(it, "POR_PIS", x.POR_PIS);
    poe(it, "CST_PIS", x.CST_PIS);
    poeMoeda(it, "VLR_ICM_DESO", x.VLR_ICM_DESO);
    poe(it, "ID_MOTIVO_DESO", x.ID_MOTIVO_DESO);
    poeMoeda(it, "VLR_BC_FCP_ST", x.VLR_BC_FCP_ST);
    poeMoeda(it, "POR_FCP_ST", x.POR_FCP_ST);
    poeMoeda(it, "VLR_FCP_ST", x.VLR_FCP_ST);
    // The destination ST columns are written only when there is an amount, and INFORMA_ST is set
    // along with them. Otherwise they keep what NovaLinha left in the row.
    if (x.VLR_ICMS_ST_DG != Currency()) {
        poeMoeda(it, "VLR_ICMS_ST_DG", x.VLR_ICMS_ST_DG);
        poeMoeda(it, "ALIQ_ST_DEST", x.ALIQ_ST_DEST);
        poeMoeda(it, "VLR_BC_ICMS_ST_DG", x.VLR_BC_ICMS_ST_DG);
        poe(it, "INFORMA_ST", QStringLiteral("S"));
    }
    if (x.VLR_BC_ICMS_ST_RET != Currency()) {
        poeMoeda(it, "VLR_BC_ICMS_ST_RET", x.VLR_BC_ICMS_ST_RET);
        poeMoeda(it, "ALIQ_ST_DEST", x.ALIQ_ST_DEST);
        poeMoeda(it, "VLR_ICMS_ST_RET", x.VLR_ICMS_ST_RET);
    }
    poeMoeda(it, "MVA", x.MVA);
    poe(it, "CENQ", x.CENQ);
    // The unit's text is the key, and a unit missing from the table is cached too, with its
    // defaults, so it is not looked up again for each item.
    auto achada = unidades.constFind(x.UNI_MEDIDA);
    if (achada == unidades.constEnd())
        achada = unidades.insert(x.UNI_MEDIDA, unidade(conexao, x.UNI_MEDIDA));
    const TUnidade u = achada.value();
    poeMoeda(it, "CONVERSOR", u.conversor);
    poe(it, "OPERACAO", u.operacao);
    poe(it, "VLR_BC_ICMS_DG", QStringLiteral("N"));
    // Kept in a local because the lot and declaration rows below must carry the number of this
    // very item.
    const int numItem = dados.estado.wnum_item;
    it.post();

    ClientDataSet &cab = dados.CDSNFCOMPRA();
    // Adds to whatever the header already holds, so the totals are right only if they start at
    // zero before the first item.
    const auto soma = [&cab](const char *campo, Currency v) {
        poeMoeda(cab, campo, cab.fieldByName(QString::fromLatin1(campo)).asCurrency() + v);
    };
    if (servico) {
        soma("VLR_TOTSERV", x.VLR_TOTAL);
        soma("BASEISS", x.BASEISS);
    } else {
        soma("VLR_TOTPROD", x.VLR_TOTAL);
    }
    // Discounts are gathered here and written to the header once, after the last item.
    descontos += x.VLR_DESC;
    // When the discount takes up the whole item, say 50.00 less 50.00, the header's ICMS base and
    // amount are set from the import window's edits. They are assigned, not added, so several such
    // items give the same result as one.
    if (x.VLR_TOTAL - x.VLR_DESC == Currency()) {
        poeMoeda(cab, "BASEICMS", valorTexto(modelo.Tela.EditBaseIcms));
        poeMoeda(cab, "VLR_ICMS", valorTexto(modelo.Tela.EditValorIcms));
    }

    // The model keeps the lots of all items in one list, so those of other products are passed
    // over. One item may add several lot rows.
    for (const TLoteXmlCompra &l : modelo.cdsLotes) {
        if (l.ID_IDENTIFICADOR != x.ID_IDENTIFICADOR)
            continue;
        ClientDataSet &lotes = dados.CDSLOTE;
        lotes.append();
        poe(lotes, "NUM_ITEM", numItem);
        poe(lotes, "ID_IDENTIFICADOR", l.ID_IDENTIFICADOR);
        poe(lotes, "NUM_LOTE", l.NLOTE);
        poe(lotes, "DT_VALIDAD", l.DVAL);
        poe(lotes, "DT_FABRICACAO", l.DFAB);
        // Both quantities start as the lot's full quantity, while QTD_ATUAL starts at 0.
        poeMoeda(lotes, "QTD_ATUALIZAR", l.QLOTE);
        poeMoeda(lotes, "QTD_ENTRADA", l.QLOTE);
        poe(lotes, "ID_NFVITEM", 0);
        poe(lotes, "QTD_ATUAL", 0);
        poe(lotes, "ID_LOTE", 0);
        poe(lotes, "STATUSGRAVACAO", QStringLiteral("I"));
        lotes.post();
    }
    // The item's import declaration: its row carries the item's number in ID_NFCITEM.
    if (x.DI == QLatin1String("S")) {
        ClientDataSet &di = dados.cdsDeclaracaoImportacao;
        // The dataset is created with the first declaration; later items append to the same one.
        if (!di.active())
            di.createDataSet();
        di.append();
        poe(di, "ID_NFCITEM", numItem);
        poe(di, "NUM_DECL", x.NUM_DECL);
        poe(di, "DT_REGDECL", x.DT_REGDECL);
        poe(di, "LOC_DESEMB", x.LOC_DESEMB);
        poe(di, "UF_DESEMB", x.UF_DESEMB);
        poe(di, "DT_DESEMB", x.DT_DESEMB);
        poe(di, "COD_EXPORTADOR", x.COD_EXPORTADOR);
        poe(di, "NUM_ADICAO", x.NUM_ADICAO);
        poe(di, "SEQ_ADICAO", x.SEQ_ADICAO);
        poe(di, "COD_FABEST", x.COD_FABEST);
        poeMoeda(di, "VLR_BCIIMPI", x.VLR_BCIIMPI);
        poeMoeda(di, "VLR_DESPAD", x.VLR_DESPAD);
        poeMoeda(di, "VLR_IMPIMP", x.VLR_IMPIMP);
        poeMoeda(di, "VLR_IMPIOF", x.VLR_IMPIOF);
        poe(di, "VAFRMM", x.VAFRMM);
        poe(di, "ID_VIA_TRANSP", x.ID_VIA_TRANSP);
        poe(di, "TPINTERMEDIO", x.TPINTERMEDIO);
        poe(di, "CNPJ", x.CNPJ);
        poe(di, "UF_TERCEIRO", x.UF_TERCEIRO);
        di.post();
        // The flag is kept twice: in the purchase's state, which outlives this call, and in the
        // result returned to the caller.
        dados.estado.bDI = true;
        r.di = true;
    }
}

} // namespace

TResultadoCopiaXml CopiaXMLParaCompra(platform::db::Connection &conexao, TDadosNFCompra &dados,
                                      const TModeloXmlCompra &modelo, const TContextoCopiaXml &ctx)
{
    TResultadoCopiaXml r;
    ClientDataSet &cab = dados.CDSNFCOMPRA();
    const TTelaXmlCompra &tela = modelo.Tela;
    // With `aDI` set, number, series and model are left untouched and the issue date is the
    // server's current date instead of the one in the window.
    if (!modelo.aDI) {
        poe(cab, "NF_NUMERO", tela.EditNumero.trimmed());
        poe(cab, "NF_SERIE", tela.EditSerie.trimmed());
        poe(cab, "NF_MODELO", QStringLiteral("55"));
        // Text in any other layout gives an invalid QDate, not an error.
        poe(cab, "DT_EMISSAO", QDate::fromString(tela.EditEmissao.trimmed(), QStringLiteral("dd/MM/yyyy")));
    } else {
        poe(cab, "DT_EMISSAO", ctx.agora.date());
    }
    // Date and time come from the same reading of the clock, so they cannot fall on two sides of
    // midnight.
    poe(cab, "DT_ENTRADA", ctx.agora.date());
    poe(cab, "HR_ENTRADA", ctx.agora.time());
    poe(cab, "IMPORTADO_XML", QStringLiteral("S"));
    // A blank id leaves the supplier already in the header as it is; the carrier below follows the
    // same rule.
    if (!modelo.IdFornecedorXML.trimmed().isEmpty())
        poe(cab, "ID_FORNEC", modelo.IdFornecedorXML.trimmed().toInt());
    if (!modelo.vTransportadora.trimmed().isEmpty())
        poe(cab, "ID_TRANSPORTA", modelo.vTransportadora.trimmed().toInt());

    // Loaded once before the loop, since each item's CFOP is worked out from these tables.
    const TTabelasItemXml tabelas = CarregaTabelasItemXml(conexao);
    // The items' look-ups keep their statements prepared and read in one transaction for the whole copy.
    const platform::db::QueryPoolScope consultas(conexao);
    Currency descontos;
    TUnidades unidades;
    const int total = int(modelo.CDSITEM.size());
    for (int i = 0; i < total; ++i) {
        const TItemXmlCompra &x = modelo.CDSITEM[i];
        // Items not linked to a product are skipped, yet still count as progress. With 5 items of
        // which 2 are unlinked, `itens` ends at 3 while the progress reaches 5 of 5.
        if (x.ID_IDENTIFICADOR != 0) {
            copiaItem(conexao, dados, modelo, x, ctx, tabelas, unidades, r, descontos);
            ++r.itens;
        }
        if (ctx.progresso)
            ctx.progresso(i + 1, total);
    }
    // Appending left the cursor on the last item, so it is moved back to the first.
    if (!dados.cdsNFC_Item.isEmpty())
        dados.cdsNFC_Item.first();

    poeMoeda(cab, "VLR_FRETE", valorTexto(tela.EditFrete));
    // Only the first character is kept; an empty text stays empty.
    poe(cab, "TIPO_FRETE", modelo.CabecalhoXML.modFrete.left(1));
    poe(cab, "QTD_VOLUM", modelo.CabecalhoXML.qvol);
    poe(cab, "ESPECIE", modelo.CabecalhoXML.esp);
    poe(cab, "MARCA", modelo.CabecalhoXML.marca);
    poe(cab, "NUM_VOLUM", modelo.CabecalhoXML.nvol);
    poe(cab, "NFE_ORIGEM", modelo.CabecalhoXML.id_chave);
    poeMoeda(cab, "VLR_SEGURO", valorTexto(tela.EditSeguro));
    poeMoeda(cab, "VLR_DESP", valorTexto(tela.EditOutras));
    // Can be written only after the loop, when the discounts of all copied items are in.
    poeMoeda(cab, "VLR_DESC", descontos);

    if (!tela.MemoInformacoes.isEmpty()) {
        QStringList linhas;
        // Trailing blanks go from each line, including the "\r" that a CRLF text leaves after
        // splitting on "\n". Joining with "\r\n" then gives uniform line ends whichever style came
        // in.
        for (const QString &l : tela.MemoInformacoes.split(QLatin1Char('\n')))
            linhas << QString(l).remove(QRegularExpression(QStringLiteral("\\s+$")));
        poe(cab, "INF_COMP_EDIT", linhas.join(QStringLiteral("\r\n")));
    } else {
        // Clears the text, so that nothing from before the import remains.
        poe(cab, "INF_COMP_EDIT", QString());
    }
    return r;
}

// Gathers the header's values and the document's charges into one input, lets FaturamentoXMLCompra
// decide form, plan and payables, and writes its answer back. The header must accept edits, as its
// fields are set here.
void CopiaFaturamentoXMLParaCompra(TDadosNFCompra &dados, const TModeloXmlCompra &modelo,
                                   const std::vector<TPlanoParcelamento> &planos, int idParcelaAtual)
{
    ClientDataSet &cab = dados.CDSNFCOMPRA();
    TEntradaFaturamentoXml e;
    e.indPag = modelo.CabecalhoXML.indPag.trimmed();
    // Only the first payment's type is used. The emptiness test is needed because first() requires
    // a non-empty list.
    e.tpagPrimeiro = modelo.PagamentosXML.isEmpty() ? QString() : modelo.PagamentosXML.first().tpag.trimmed();
    e.cobrancas = modelo.CobrancasXML;
    e.planos = planos;
    e.idParcelaAtual = idParcelaAtual;
    e.numero = cab.fieldByName(QStringLiteral("NF_NUMERO")).asString().trimmed();
    e.emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).value().toDate();
    e.idFornecedor = cab.fieldByName(QStringLiteral("ID_FORNEC")).value().toInt();
    // CopiaXMLParaCompra does not fill the header's VLR_TOTAL, so it must have been computed in
    // between or the billing works from a wrong amount.
    e.total = cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency();
    const TFaturamentoXml f = FaturamentoXMLCompra(e);
    poe(cab, "ID_FMAPGTO", f.ID_FMAPGTO);
    // When no plan was found, the header keeps its current ID_PARCELA.
    if (f.ID_PARCELA)
        poe(cab, "ID_PARCELA", *f.ID_PARCELA);
    ClientDataSet &pagar = dados.CDSCONTA_PAGAR();
    pagar.checkBrowseMode();
    // The existing payables are removed before the new ones are added, so importing the billing
    // again replaces the rows instead of doubling them. Each pass deletes the first row until none
    // is left.
    while (!pagar.isEmpty()) {
        pagar.first();
        pagar.deleteRecord();
    }
    for (const TContaPagarXml &c : f.contas) {
        pagar.append();
        poe(pagar, "DOCUMENTO", c.DOCUMENTO);
        poe(pagar, "DT_VENCTO", c.DT_VENCTO);
        poeMoeda(pagar, "VLR_CTAPAG", c.VLR_CTAPAG);
        poe(pagar, "ID_PORTADOR", c.ID_PORTADOR);
        poe(pagar, "ID_CTAPAG", c.ID_CTAPAG);
        poe(pagar, "DT_EMISSAO", c.DT_EMISSAO);
        poe(pagar, "TIP_CTAPAG", c.TIP_CTAPAG);
        poe(pagar, "ID_FORNEC", c.ID_FORNEC);
        pagar.post();
    }
}

} // namespace tavil::backoffice::purchase
