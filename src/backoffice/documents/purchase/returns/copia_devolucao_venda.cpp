/*
 * Copies the lines of a chosen sale, coupon or invoice, into the purchase invoice being edited as
 * return items. CopiaDevolucaoVenda refuses a document already among the items, puts the header in
 * edit and has TCopia run Cupom or Venda on queries sharing one read-only transaction. A line to
 * be returned goes through NovoItem, gets its values and is posted; its lots follow, tied to it by
 * NUM_ITEM. The results stay in the datasets of TDadosNFCompra, where Soma accumulates the header
 * amounts. The other exported functions word the reference to the returned document and fit the
 * CFOP to the delivery state.
 */
#include "backoffice/documents/purchase/returns/copia_devolucao_venda.h"

#include <set>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/returns/valores_devolucao_venda.h"
#include "backoffice/documents/purchase/rules/linhas_consulta.h"
#include "platform/core/percentage.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice::purchase_returns {

using platform::dataset::ClientDataSet;
using platform::db::Query;
using purchase_form::consulta::Define;
using purchase_form::consulta::Linha;

namespace {

// The product as it stands now (active only), with the codes the returned item takes from it.
const QString kSqlProduto = QStringLiteral(
    "select EI.ID_IDENTIFICADOR, E.ID_ESTOQUE, E.ID_TIPOITEM, E.CST_PIS, E.CST_COFINS, E.PRC_CUSTO, "
    "P.CONTROLA_LOCAIS, P.COD_NCM, P.CST, P.CSOSN, P.CST_IPI from TB_EST_IDENTIFICADOR EI join TB_ESTOQUE E "
    "on E.ID_ESTOQUE = EI.ID_ESTOQUE left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = EI.ID_IDENTIFICADOR "
    "where E.STATUS = 'A' and EI.ID_IDENTIFICADOR = ?");

// A null ITEM_CANCEL counts as not cancelled. The left join keeps lines without a discount row,
// and the alias sets the joined discount apart from the columns of I.*.
const QString kSqlLinhasCupom = QStringLiteral(
    "select I.*, D.VLR_DESC as VLR_DESC_NO_ITEM from TB_CUPOM_ITEM I left join TB_CUPOM_ITEM_DESC D on "
    "D.ID_ITEMCUP = I.ID_ITEMCUP where I.ID_CUPOM = ? and coalesce(I.ITEM_CANCEL, 'N') = 'N' order by "
    "I.ID_ITEMCUP");

// The lots sold on the document's lines, by line, then expiry, then quantity left.
const QString kSqlLotesCupom = QStringLiteral(
    "select L.ID_LOTE, L.NUM_LOTE, L.DT_VALIDAD, L.DT_FABRICACAO, L.QTD_ATUAL, L.ID_IDENTIFICADOR, "
    "CL.QTIDADE as QTD_ENTRADA, CL.ID_ITEMCUP as ID_NFVITEM from TB_CUPOM_ITEM_LOTE CL join TB_LOTE L on "
    "L.ID_LOTE = CL.ID_LOTE join TB_CUPOM_ITEM CI on CI.ID_ITEMCUP = CL.ID_ITEMCUP where CI.ID_CUPOM = ? "
    "order by CL.ID_ITEMCUP, L.DT_VALIDAD, L.QTD_ATUAL");
// The aliases match those of the coupon query, so LotesDoDocumento can read either result with the
// same code.
const QString kSqlLotesVenda = QStringLiteral(
    "select L.ID_LOTE, L.NUM_LOTE, L.DT_VALIDAD, L.DT_FABRICACAO, L.QTD_ATUAL, L.ID_IDENTIFICADOR, "
    "NL.QTIDADE as QTD_ENTRADA, NL.ID_NFVITEM from TB_NFV_LOTE NL join TB_LOTE L on L.ID_LOTE = NL.ID_LOTE "
    "join TB_NFV_ITEM NI on NI.ID_NFVITEM = NL.ID_NFVITEM where NI.ID_NFVENDA = ? order by NL.ID_NFVITEM, "
    "L.DT_VALIDAD, L.QTD_ATUAL");

// Takes the serials of one sale line; Venda then keeps those that were picked.
const QString kSqlSeriaisLinha = QStringLiteral(
    "select S.ID_SERIAL, E.NUM_SERIAL, E.ID_IDENTIFICADOR from TB_NFV_SERIAL S join TB_EST_SERIAL E on "
    "E.ID_SERIAL = S.ID_SERIAL where S.ID_NFVITEM = ? order by E.NUM_SERIAL");

// A lot as sold on one line. For a coupon, ID_NFVITEM holds the coupon line's ID_ITEMCUP, through
// the alias in the query.
struct TLoteVendido
{
    int ID_LOTE = 0, ID_IDENTIFICADOR = 0, ID_NFVITEM = 0;
    QString NUM_LOTE;
    QVariant DT_VALIDAD, DT_FABRICACAO;
    Currency QTD_ATUAL, QTD_ENTRADA;
};

// Reads the lots of the whole document in one pass, and CopiaLotesDaLinha later filters them by
// line. The query is closed on return, so the caller can prepare it again for the lines.
std::vector<TLoteVendido> LotesDoDocumento(Query &q, const QString &sql, int id)
{
    std::vector<TLoteVendido> r;
    shared::PreparaConsulta(q, sql, {id});
    for (q.open(); !q.eof(); q.next()) {
        const Linha c{q};
        TLoteVendido l;
        l.ID_LOTE = c.inteiro("ID_LOTE");
        l.ID_IDENTIFICADOR = c.inteiro("ID_IDENTIFICADOR");
        l.ID_NFVITEM = c.inteiro("ID_NFVITEM");
        l.NUM_LOTE = c.texto("NUM_LOTE");
        // The dates travel as variants so that a null date stays null instead of turning into some
        // default date.
        l.DT_VALIDAD = q.field(QStringLiteral("DT_VALIDAD")).asVariant();
        l.DT_FABRICACAO = q.field(QStringLiteral("DT_FABRICACAO")).asVariant();
        l.QTD_ATUAL = c.moeda("QTD_ATUAL");
        l.QTD_ENTRADA = c.moeda("QTD_ENTRADA");
        r.push_back(l);
    }
    q.close();
    return r;
}

void Moeda(ClientDataSet &ds, const char *campo, Currency valor)
{
    Define(ds, QString::fromLatin1(campo), QVariant::fromValue(valor));
}
void Texto(ClientDataSet &ds, const char *campo, const QString &valor)
{
    Define(ds, QString::fromLatin1(campo), valor);
}

// The lots of one returned line, numbered to its purchase item. A partial return whose lots do not add up
// to the quantity returned: one lot takes that quantity; several are zeroed for the user to split (true).
bool CopiaLotesDaLinha(ClientDataSet &lotes, const std::vector<TLoteVendido> &vendidos, int idLinha,
                       int numItem, Currency quantidade, bool total, Currency qtdVendida)
{
    // These pointers refer into `vendidos`, which must stay unchanged while they are in use.
    std::vector<const TLoteVendido *> daLinha;
    for (const auto &l : vendidos)
        if (l.ID_NFVITEM == idLinha)
            daLinha.push_back(&l);
    // A line sold without lots leaves the lot dataset untouched and asks nothing of the user.
    if (daLinha.empty())
        return false;
    if (!lotes.active())
        lotes.open();
    Currency soma;
    for (const auto *l : daLinha)
        soma += l->QTD_ENTRADA;
    // For example, a line sold as lots of 6 and 4 with 3 returned: the sum 10 differs from 3, so
    // both lots get 0 and the answer is true. With a single lot of 10, that lot gets 3 and the
    // answer is false. A total return keeps the sold quantities.
    const bool ajustar = !total && soma != quantidade;
    for (const auto *l : daLinha) {
        lotes.append();
        Define(lotes, QStringLiteral("ID_LOTE"), l->ID_LOTE);
        Texto(lotes, "NUM_LOTE", l->NUM_LOTE);
        Define(lotes, QStringLiteral("DT_VALIDAD"), l->DT_VALIDAD);
        Define(lotes, QStringLiteral("DT_FABRICACAO"), l->DT_FABRICACAO);
        Moeda(lotes, "QTD_ATUAL", l->QTD_ATUAL);
        Currency entrada = l->QTD_ENTRADA;
        if (ajustar)
            entrada = daLinha.size() == 1 ? quantidade : Currency();
        Moeda(lotes, "QTD_ENTRADA", entrada);
        Define(lotes, QStringLiteral("ID_IDENTIFICADOR"), l->ID_IDENTIFICADOR);
        Define(lotes, QStringLiteral("ID_NFVITEM"), l->ID_NFVITEM);
        Define(lotes, QStringLiteral("NUM_ITEM"), numItem);
        Texto(lotes, "STATUSGRAVACAO", QStringLiteral("I"));
        Moeda(lotes, "QTD_ATUALIZAR", total ? qtdVendida : Currency());
        lotes.post();
    }
    // True makes the caller add the item to itensAjustar, since only the user can tell which lots
    // came back.
    return ajustar && daLinha.size() > 1;
}

// The columns of a sale line: the line with its tax rows (V_NFV_ITEM) over the stored line itself.
struct TColunasVenda
{
    // Both queries are held by reference and read on demand, so they must stay open on their row
    // for as long as columns are taken from here.
    const Query &v, &n;
    const Query *de(const char *c) const
    {
        // The first query with a non-null value wins. A column that is missing or null in the view
        // is looked up in the table, and one found in neither reads as null, zero or empty text.
        for (const Query *q : {&v, &n}) {
            const int i = q->fieldIndex(QString::fromLatin1(c));
            if (i >= 0 && !q->field(i).isNull())
                return q;
        }
        return nullptr;
    }
    bool nulo(const char *c) const { return de(c) == nullptr; }
    Currency moeda(const char *c) const
    {
        const Query *q = de(c);
        return q ? q->field(QString::fromLatin1(c)).asCurrency() : Currency();
    }
    QString texto(const char *c) const
    {
        const Query *q = de(c);
        return q ? q->field(QString::fromLatin1(c)).asString() : QString();
    }
    int inteiro(const char *c) const
    {
        const Query *q = de(c);
        return q ? q->field(QString::fromLatin1(c)).asInteger() : 0;
    }
};

// The header's value grows by `valor`.
void Soma(ClientDataSet &h, const char *campo, Currency valor)
{
    // Adding zero would turn a null header field into 0, so the field is left as it was.
    if (valor.isZero())
        return;
    // Needs the header in edit or insert state, which CopiaDevolucaoVenda sees to before the copy
    // starts.
    auto &f = h.fieldByName(QString::fromLatin1(campo));
    f.setAsCurrency((f.isNull() ? Currency() : f.asCurrency()) + valor);
}

// Fills the item with the product's present codes, not those of the day of the sale. Venda writes
// some of them again afterwards from the sale line, so this has to run first.
void DefineProduto(ClientDataSet &l, const Linha &p, const QString &csosnNatureza, bool cstDoProduto)
{
    Define(l, QStringLiteral("ID_IDENTIFICADOR"), p.inteiro("ID_IDENTIFICADOR"));
    Define(l, QStringLiteral("ID_ESTOQUE"), p.inteiro("ID_ESTOQUE"));
    Texto(l, "NCM", p.texto("COD_NCM"));
    Texto(l, "CST_PIS", p.texto("CST_PIS"));
    Texto(l, "CST_COFINS", p.texto("CST_COFINS"));
    Moeda(l, "PRC_CUSTO", p.moeda("PRC_CUSTO"));
    Texto(l, "CST_IPI", p.texto("CST_IPI"));
    // The CSOSN given with the destination's nature takes precedence over the product's own.
    Texto(l, "CSOSN", csosnNatureza.isEmpty() ? p.texto("CSOSN") : csosnNatureza);
    if (cstDoProduto)
        Texto(l, "CST", p.texto("CST"));
    Texto(l, "CONTROLA_LOCAIS", p.texto("CONTROLA_LOCAIS"));
}

// The return fields of a purchase item.
void DefineRetorno(ClientDataSet &l, const TEscolhaDevolucao &e, int idLinha)
{
    const TDocumentoVenda &d = e.documento;
    // This is the link back to the sale line: ID_ITEMCUP for a coupon, ID_NFVITEM for an invoice,
    // with DEV_TIPO_DOCTO telling which.
    Define(l, QStringLiteral("ID_ITEM_DEVOLUCAO"), idLinha);
    Texto(l, "DEV_TIPO_DOCTO", d.cupom ? QStringLiteral("C") : QStringLiteral("V"));
    Define(l, QStringLiteral("DEV_DEV_TOTAL"), e.devolucaoTotal);
    Define(l, QStringLiteral("DEV_ID_CLIENTE"), d.ID_CLIENTE);
    Define(l, QStringLiteral("DEV_ID_FMAPGTO"), d.ID_FMAPGTO);
    // DEV_COO and DEV_ID_NFVENDA are also what DocumentoJaSelecionado searches to recognise a
    // document copied earlier, so each kind must keep filling its own field.
    if (d.cupom) {
        Define(l, QStringLiteral("DEV_COO"), d.numero);
        Define(l, QStringLiteral("DEV_ID_IFS"), d.ID_IFS);
        Define(l, QStringLiteral("DEV_N_PARCELAS"), d.N_PARCELAS);
    } else {
        Define(l, QStringLiteral("DEV_ID_NFVENDA"), d.ID_NFVENDA);
        Define(l, QStringLiteral("DEV_NF_NUMERO"), d.numero);
        Texto(l, "DEV_NF_MODELO", d.NF_MODELO.trimmed());
        Texto(l, "DEV_NF_SERIE", d.NF_SERIE.trimmed());
    }
}

// Null when the line is not among the picker's items. The pointer refers into `e.itens`, so the
// choice must outlive its use.
const TItemDevolucao *ItemEscolhido(const TEscolhaDevolucao &e, int idLinha)
{
    for (const auto &i : e.itens)
        if (i.ID_ITEM == idLinha)
            return &i;
    return nullptr;
}

// One run of the copy. It holds references to the caller's objects and must not outlive them; its
// three queries share the transaction passed in, and `r` gathers the counts, the warnings and the
// items whose lots need splitting.
class TCopia
{
public:
    TCopia(purchase::TDadosNFCompra &d, platform::db::Connection &c, const TEscolhaDevolucao &e,
           const TDestinoDevolucao &de, platform::db::Transaction &t)
        : dados(d), conexao(c), escolha(e), destino(de), q(c, &t), p(c, &t), n(c, &t)
    {
    }
    void Cupom();
    void Venda();
    TCopiaDevolucao r;

private:
    // Appends an item with the fields every returned line takes; false (the item cancelled, the counter kept)
    // when the product is not active.
    bool NovoItem(int idIdentificador, const TItemDevolucao &i, bool cstDoProduto);

    purchase::TDadosNFCompra &dados;
    platform::db::Connection &conexao;
    const TEscolhaDevolucao &escolha;
    const TDestinoDevolucao &destino;
    Query q, p, n;
};

// Leaves the new item in insert state whatever the answer. The caller goes on filling and posts
// it, or cancels it when the answer is false.
bool TCopia::NovoItem(int idIdentificador, const TItemDevolucao &i, bool cstDoProduto)
{
    ClientDataSet &l = dados.cdsNFC_Item;
    dados.NovaLinha();
    shared::PreparaConsulta(p, kSqlProduto, {idIdentificador});
    p.open();
    const bool achou = !p.eof();
    if (achou)
        DefineProduto(l, Linha{p}, destino.csosnNatureza, cstDoProduto);
    p.close();
    Texto(l, "CFOP", destino.cfop);
    Texto(l, "INFORMA_ST", QStringLiteral("N"));
    // QTD_DISPONIVEL carries the quantity being returned, so it becomes the item's quantity.
    Moeda(l, "QTD_ITEM", i.QTD_DISPONIVEL);
    Define(l, QStringLiteral("ID_NFCITEM"), 0);
    DefineRetorno(l, escolha, i.ID_ITEM);
    return achou;
}

void TCopia::Cupom()
{
    ClientDataSet &l = dados.cdsNFC_Item;
    ClientDataSet &h = dados.CDSNFCOMPRA();
    // The lots are loaded first because `q` is needed for the lines straight after.
    const std::vector<TLoteVendido> lotes = LotesDoDocumento(q, kSqlLotesCupom, escolha.documento.ID_CUPOM);
    shared::PreparaConsulta(q, kSqlLinhasCupom, {escolha.documento.ID_CUPOM});
    for (q.open(); !q.eof(); q.next()) {
        const Linha c{q};
        const TItemDevolucao *i = ItemEscolhido(escolha, c.inteiro("ID_ITEMCUP"));
        // Lines that were not picked, or picked with no quantity to return, are passed over
        // without a warning.
        if (!i || i->QTD_DISPONIVEL <= Currency())
            continue;
        // The product's CST is not taken here, as the coupon line brings its own.
        if (!NovoItem(c.inteiro("ID_IDENTIF"), *i, false)) {
            // The item was already appended, so it has to be cancelled before the next line
            // appends another.
            l.cancel();
            r.avisos << QStringLiteral("Produto/serviço não encontrado:\r%1\r\rVerifique se está com status "
                                       "inativo.")
                            .arg(c.texto("DESCRICAO"));
            continue;
        }
        Texto(l, "DESCRICAO", c.texto("DESCRICAO"));
        Texto(l, "CST", c.texto("CST"));
        Texto(l, "UNI_MEDIDA", c.texto("UNI_MEDIDA"));
        const Currency unitario = c.moeda("VLR_UNIT");
        Moeda(l, "VLR_UNIT", unitario);
        if (!c.nulo("VLR_PIS"))
            Moeda(l, "POR_PIS", c.moeda("VLR_PIS"));
        if (!c.nulo("VLR_COFINS"))
            Moeda(l, "POR_COFINS", c.moeda("VLR_COFINS"));
        // The total is worked out again from the returned quantity and rounded to cents: 1.234 at
        // 10.05 gives 12.4017, stored as 12.40.
        const Currency total = i->QTD_DISPONIVEL.multiplied(unitario).rounded(2);
        Moeda(l, "VLR_TOTAL", total);
        Moeda(l, "VLR_TOTPROD", total);
        const Currency desconto =
            DescontoCupomDevolvido(c.moeda("QTD_ITEM"), c.moeda("VLR_DESC_NO_ITEM"), i->QTD_DISPONIVEL);
        // The line's discount is added to the header; the item's own total stays gross.
        Soma(h, "VLR_DESC", desconto);
        if (c.moeda("VLR_ICM") > Currency()) {
            // With a total of 100.00, a discount of 10.00 and a rate of 18, the base is 90.00 and
            // the ICMS 16.20 when the discount is left out of the base; otherwise they are 100.00
            // and 18.00.
            const Currency base = destino.descontoForaBaseICMS ? total - desconto : total;
            Moeda(l, "VLR_BC_ICMS", base);
            Moeda(l, "POR_ICMS", c.moeda("ALI_ICM"));
            Moeda(l, "POR_BC_ICMS", Currency(100));
            Moeda(l, "VLR_ICMS", platform::PercentageOf(base, c.moeda("ALI_ICM")));
        }
        // Taken while the new item is current and unposted, because the lot rows and itensAjustar
        // refer to the item by this number.
        const int numItem = l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
        l.post();
        ++r.copiados;
        r.qtdDevolvida += i->QTD_DEVOLVIDA;
        if (CopiaLotesDaLinha(dados.CDSLOTE, lotes, i->ID_ITEM, numItem, i->QTD_DISPONIVEL,
                              escolha.devolucaoTotal, c.moeda("QTD_ITEM")))
            r.itensAjustar.push_back(numItem);
    }
    q.close();
    // The coupon's surcharge belongs to the whole document, so it goes to the header once, after
    // the loop, and only when the return is total and at least one line was copied.
    if (escolha.devolucaoTotal && r.copiados > 0)
        Soma(h, "VLR_DESP", escolha.documento.VLR_ACRES);
}

void TCopia::Venda()
{
    ClientDataSet &l = dados.cdsNFC_Item;
    ClientDataSet &h = dados.CDSNFCOMPRA();
    const TDocumentoVenda &d = escolha.documento;
    const std::vector<TLoteVendido> lotes = LotesDoDocumento(q, kSqlLotesVenda, d.ID_NFVENDA);
    // The picker lists serials for the whole document; the set lets each line test its own serials
    // against them.
    std::set<int> seriaisEscolhidos;
    for (const auto &s : escolha.seriais)
        seriaisEscolhidos.insert(s.ID_SERIAL);
    for (const TItemDevolucao &i : escolha.itens) {
        if (i.QTD_DISPONIVEL <= Currency())
            continue;
        shared::PreparaConsulta(q, QStringLiteral("select * from V_NFV_ITEM where ID_NFVITEM = ?"),
                                {i.ID_ITEM});
        shared::PreparaConsulta(n, QStringLiteral("select * from TB_NFV_ITEM where ID_NFVITEM = ?"),
                                {i.ID_ITEM});
        q.open();
        n.open();
        // Both the view row and the stored row are needed. If either is gone the line is skipped
        // without a warning.
        if (q.eof() || n.eof()) {
            q.close();
            n.close();
            continue;
        }
        // From here until both queries are closed, `c` reads their current rows. Anything needed
        // later must be copied out before that.
        const TColunasVenda c{q, n};
        // a product made inactive after the sale is not copied
        shared::PreparaConsulta(p, kSqlProduto, {c.inteiro("ID_IDENTIFICADOR")});
        p.open();
        const bool ativo = !p.eof();
        p.close();
        // Nothing has been appended yet at this point, so unlike in Cupom there is no item to
        // cancel.
        if (!ativo) {
            r.avisos << QStringLiteral("Produto/serviço com status inativo não será importado: \r%1")
                            .arg(i.DESC_GRADE);
            q.close();
            n.close();
            continue;
        }
        // Sets the product's CST as a starting value, which CST_ICMS from the sale line replaces
        // below when it is not null.
        NovoItem(c.inteiro("ID_IDENTIFICADOR"), i, true);
        // The stored line's description comes first, then the view's, and the picker's DESC_GRADE
        // fills in when the result is empty.
        const QString descricao = n.fieldIndex(QStringLiteral("DESCRICAO")) >= 0 &&
                                          !n.field(QStringLiteral("DESCRICAO")).isNull()
                                      ? n.field(QStringLiteral("DESCRICAO")).asString()
                                      : c.texto("DESCRICAO");
        Texto(l, "DESCRICAO", descricao.isEmpty() ? i.DESC_GRADE : descricao);
        if (!c.nulo("CST_ICMS"))
            Texto(l, "CST", c.texto("CST_ICMS"));
        for (const char *campo : {"UNI_MEDIDA", "CF", "COD_BASE"})
            if (!c.nulo(campo))
                Texto(l, campo, c.texto(campo));
        // CENQ is preferred, and COD_ENQ is used only when CENQ is null in both sources.
        Texto(l, "COD_ENQ", c.nulo("CENQ") ? c.texto("COD_ENQ") : c.texto("CENQ"));
        // Null columns are skipped so that the item keeps whatever value it already has, rather
        // than getting a zero.
        for (const char *campo : {"VLR_UNIT", "ALIQ_ISS", "ALIQ_IPI", "ALIQ_ICMS", "POR_BC_PIS", "POR_BC_COFINS",
                                  "ALIQ_ST_ORIG", "ALIQ_ST_DEST", "PRC_LISTA", "VLR_BC_FCP_ST", "POR_FCP_ST",
                                  "VLR_FCP_ST", "MVA"})
            if (!c.nulo(campo))
                Moeda(l, campo, c.moeda(campo));
        // The sale names its rates ALIQ_ and the purchase item POR_. Unlike in the loop above, a
        // null rate is written here as zero.
        Moeda(l, "POR_ICMS", c.moeda("ALIQ_ICMS"));
        Moeda(l, "POR_PIS", c.moeda("ALIQ_PIS"));
        Moeda(l, "POR_COFINS", c.moeda("ALIQ_COFINS"));
        Moeda(l, "POR_IPI", c.moeda("ALIQ_IPI"));
        // Without an ICMS rate the base percentage is forced to zero, whatever the sale line has
        // stored.
        Moeda(l, "POR_BC_ICMS", c.moeda("ALIQ_ICMS").isZero() ? Currency() : c.moeda("POR_BC_ICMS"));
        if (!c.nulo("ID_MOTIVO_DESO"))
            Define(l, QStringLiteral("ID_MOTIVO_DESO"), c.inteiro("ID_MOTIVO_DESO"));
        Moeda(l, "CONVERSOR", Currency(1));
        Define(l, QStringLiteral("ID_NFVITEM"), 0);
        // An empty mark counts as "N". The value goes to the item and also to the form state,
        // which is shared by the document, so after the loop the state holds the mark of the last
        // line that got this far.
        const QString manual = c.texto("IMP_MANUAL").trimmed();
        Texto(l, "VLR_BC_ICMS_DG", manual.isEmpty() ? QStringLiteral("N") : manual);
        dados.estado.sVLR_BC_ICMS_DG = manual.isEmpty() ? QStringLiteral("N") : manual;

        // Gathers the sold line's figures for ValoresDevolvidos. CST and CSOSN are read from the
        // new item, not from the sale, so this must come after both have been settled above.
        TLinhaVendaOrigem origem;
        origem.QTD_ITEM = c.moeda("QTD_ITEM");
        origem.VLR_UNIT = c.moeda("VLR_UNIT");
        origem.CST = l.fieldByName(QStringLiteral("CST")).asString();
        origem.CSOSN = l.fieldByName(QStringLiteral("CSOSN")).asString();
        origem.servico = c.texto("ID_TIPOITEM").trimmed() == QLatin1String("9");
        for (const char *nome :
             {"VLR_ICMS", "RET_CSLL", "RET_PIS", "VLR_ICMS_ST_DG", "VLR_DESC", "VLR_COFINS", "VLR_PIS", "VLR_ISS",
              "VLR_BC_ICMS", "VLR_IPI", "VLR_BC_PIS", "VLR_BC_COFINS", "VLR_FRETE", "VLR_SEGURO", "VLR_DESPESA",
              "VLR_ICM_DESO", "RET_INSS", "VLR_BC_ICMS_ST", "VLR_BC_ICMS_ST_DG", "POR_BC_ICMS_ST"})
            origem.valores[QString::fromLatin1(nome)] = c.moeda(nome);
        // stored under other names
        origem.valores[QStringLiteral("BASEISS")] = c.nulo("BASEISS") ? c.moeda("VLR_BC_ISS") : c.moeda("BASEISS");
        // Each of these takes one column and falls back to the other only when the first is null;
        // a stored zero counts as a value and is kept.
        origem.valores[QStringLiteral("RET_IRRF")] = c.nulo("RET_IRRF") ? c.moeda("RET_IRRF_ISS") : c.moeda("RET_IRRF");
        origem.valores[QStringLiteral("VLR_ICMS_ST")] = c.nulo("VLR_ST") ? c.moeda("VLR_ICMS_ST") : c.moeda("VLR_ST");
        origem.valores[QStringLiteral("VLR_TOTSERV")] = c.nulo("VLR_TOTSERV") ? c.moeda("VLR_TOTAL") : c.moeda("VLR_TOTSERV");
        // Writes the amounts for the returned quantity into the item. The header sums below read
        // them back from there, so this loop has to run first.
        for (const auto &[campo, valor] : ValoresDevolvidos(origem, i.QTD_DISPONIVEL))
            Define(l, campo, QVariant::fromValue(valor));
        // Pairs of item field and header field, since the item's VLR_DESPESA is added to the
        // header's VLR_DESP. The other three share one name.
        for (const auto &[campo, cab] : {std::pair{"VLR_FRETE", "VLR_FRETE"}, std::pair{"VLR_SEGURO", "VLR_SEGURO"},
                                         std::pair{"VLR_DESPESA", "VLR_DESP"}, std::pair{"VLR_DESC", "VLR_DESC"}})
            Soma(h, cab, l.fieldByName(QString::fromLatin1(campo)).asCurrency());
        // These values are saved now because `q` is about to be reused for the serials and the
        // item will be posted before its lots and locations are handled.
        const int numItem = l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
        const int ident = c.inteiro("ID_IDENTIFICADOR");
        const QString controlaLocais = l.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).asString();
        q.close();
        n.close();

        // the serials chosen among the line's
        ClientDataSet &seriais = dados.CDSNFC_SERIAL;
        // With no serial picked in the whole document the query is not run at all.
        if (!seriaisEscolhidos.empty()) {
            shared::PreparaConsulta(q, kSqlSeriaisLinha, {i.ID_ITEM});
            for (q.open(); !q.eof(); q.next()) {
                const Linha s{q};
                // A serial must have been picked and must also belong to the product of this line.
                if (!seriaisEscolhidos.count(s.inteiro("ID_SERIAL")) || s.inteiro("ID_IDENTIFICADOR") != ident)
                    continue;
                if (!seriais.active())
                    seriais.open();
                seriais.append();
                Define(seriais, QStringLiteral("ID_SERIAL"), s.inteiro("ID_SERIAL"));
                Texto(seriais, "NUM_SERIAL", s.texto("NUM_SERIAL"));
                Define(seriais, QStringLiteral("ID_IDENTIFICADOR"), ident);
                Define(seriais, QStringLiteral("NUM_ITEM"), numItem);
                seriais.post();
            }
            q.close();
        }
        // the observation of the sale line
        shared::PreparaConsulta(
            q, QStringLiteral("select OBSERVACAO from TB_NFV_ITEM_OBSERV where ID_NFVITEM = ?"), {i.ID_ITEM});
        q.open();
        // The item is still in insert state here, so the observation can go in before the post.
        if (!q.eof() && !q.field(0).isNull())
            Texto(l, "OBSERVACAO", q.field(0).asString());
        q.close();
        l.post();
        ++r.copiados;
        r.qtdDevolvida += i.QTD_DEVOLVIDA;
        // The sold quantity comes from `origem`, as the sale queries are closed by now.
        if (CopiaLotesDaLinha(dados.CDSLOTE, lotes, i.ID_ITEM, numItem, i.QTD_DISPONIVEL, escolha.devolucaoTotal,
                              origem.QTD_ITEM))
            r.itensAjustar.push_back(numItem);
        // Only products marked "S" bring stock locations. Like the serials and lots, they are tied
        // to the item through its number.
        if (controlaLocais == QLatin1String("S"))
            shared::ImportaLocaisDoDocumento(shared::kImportaItemNotaVenda, d.ID_NFVENDA, dados.prodLocaisDoc(), numItem, i.ID_ITEM,
                                     i.QTD_DISPONIVEL, ident);
    }
}

} // namespace

// Answers with the refusal text, or an empty string when the document can be copied. Rows are read
// by index, so the current item does not move.
QString DocumentoJaSelecionado(purchase::TDadosNFCompra &dados, const TDocumentoVenda &doc)
{
    ClientDataSet &l = dados.cdsNFC_Item;
    const QString campo = doc.cupom ? QStringLiteral("DEV_COO") : QStringLiteral("DEV_ID_NFVENDA");
    const int valor = doc.cupom ? doc.numero : doc.ID_NFVENDA;
    const auto *f = l.findField(campo);
    // A missing column ends the loop at once, and a zero number or id never matches, so items that
    // did not come from a sale cannot cause a refusal.
    for (int n = 0; f && n < l.recordCount(); ++n)
        if (l.valueAt(n, f->index()).toInt() == valor && valor != 0)
            return doc.cupom ? QStringLiteral("Cupom fiscal já foi selecionado para devolução.")
                             : QStringLiteral("Nota fiscal já foi selecionada para devolução.");
    return QString();
}

// The order of the tests matters: `retorno` suppresses the text only for an invoice whose model is
// neither 65 nor 59. Coupons, NFC-e and SAT documents are referenced either way.
QString ReferenciaDocumentoDevolvido(const TDocumentoVenda &doc, bool retorno)
{
    if (doc.cupom)
        return QStringLiteral("NF referente a devolução do CF %1").arg(doc.numero);
    const QString modelo = doc.NF_MODELO.trimmed();
    if (modelo == QLatin1String("65"))
        return QStringLiteral("NF referente a devolução da NFC-e %1").arg(doc.numero);
    if (modelo == QLatin1String("59"))
        return QStringLiteral("NF referente a devolução do SAT %1").arg(doc.numero);
    if (retorno)
        return QString();
    return QStringLiteral("NF referente a devolução da NF de Venda %1").arg(doc.numero);
}

QString UFEntregaVenda(platform::db::Connection &conexao, int idNFVenda)
{
    Query q(conexao);
    shared::PreparaConsulta(
        q,
        QStringLiteral("select first 1 CID.SIGLA_UF from TB_NFVENDA NF join TB_CLI_END_CMPL E on "
                       "E.ID_CLIENTE = NF.ID_CLIENTE and E.ID_TIPOEND = '2' join TB_CIDADE_SIS "
                       "CID on CID.ID_CIDADE = E.ID_CIDADE where NF.ID_NFVENDA = ? and "
                       "NF.ENDERECO_ENTREGA = 'S' order by E.ID_CLI_END_CMPL"),
        {idNFVenda});
    q.open();
    // Empty when the sale is not marked for delivery at another address or no such address is
    // found; CFOPPelaEntrega then leaves the CFOP as it is.
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// Rewrites only the first digit: "1202" becomes "2202" when the goods were delivered in a state
// other than the emitter's, and starts with 1 when it is the same state. Letter case in the state
// codes is ignored.
QString CFOPPelaEntrega(const QString &cfop, const QString &ufEntrega, const QString &ufEmitente)
{
    if (ufEntrega.isEmpty() || cfop.isEmpty())
        return cfop;
    const QChar digito = ufEntrega.compare(ufEmitente.trimmed(), Qt::CaseInsensitive) != 0 ? u'2' : u'1';
    QString r = cfop;
    r[0] = digito;
    return r;
}

// Entry point of the copy. On refusal only `recusa` is filled, and neither the header nor the
// items have been touched.
TCopiaDevolucao CopiaDevolucaoVenda(purchase::TDadosNFCompra &dados, platform::db::Connection &conexao,
                                    const TEscolhaDevolucao &escolha, const TDestinoDevolucao &destino, bool retorno)
{
    TCopiaDevolucao r;
    r.recusa = DocumentoJaSelecionado(dados, escolha.documento);
    if (!r.recusa.isEmpty())
        return r;
    ClientDataSet &h = dados.CDSNFCOMPRA();
    // A header already in edit or insert is left so, keeping the changes pending in it.
    if (h.state() == platform::dataset::DataSetState::Browse)
        h.edit();
    h.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(escolha.documento.VLR_TOTAL);
    // Settles an item still being edited before the copy appends its own.
    dados.cdsNFC_Item.checkBrowseMode();
    // The copied rows go to in-memory datasets, so the transaction only reads.
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    TCopia copia(dados, conexao, escolha, destino, t);
    if (escolha.documento.cupom)
        copia.Cupom();
    else
        copia.Venda();
    t.commit();
    // Replaces the whole result, so the reference has to be set after this line or it would be
    // lost.
    r = copia.r;
    r.referencia = ReferenciaDocumentoDevolvido(escolha.documento, retorno);
    return r;
}

} // namespace tavil::backoffice::purchase_returns
