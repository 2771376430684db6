/*
 * Turns a whole purchase into the lines of a return invoice. It finds the return nature, reads the
 * purchase, then takes each purchase item through LeOrigemDevolucao and RateiaDevolucao into a new
 * invoice line, adding that line's amounts to the header as it goes. The header is left in edit
 * state during the walk and posted once at the end, together with the text naming the purchase.
 * The result reports the nature, the number of lines added and that text.
 */
#include "devolucao_automatica.h"

#include "backoffice/documents/sale/dados_nfvenda.h"
#include "devolucao_compra.h"
#include "platform/db/query.h"

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

// Adds to what the header already holds, so amounts from before the return are kept: 10.00 plus
// 2.50 gives 12.50. The caller must have put the header into edit state.
void Soma(ClientDataSet &cab, const char *campo, Currency valor)
{
    const QString nome = QString::fromLatin1(campo);
    cab.fieldByName(nome).setAsCurrency(cab.fieldByName(nome).asCurrency() + valor);
}

} // namespace

TDevolucaoAutomatica CarregaDevolucaoAutomatica(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                                                int idNFCompra, const QString &naturezaDevolucao,
                                                bool emitenteSimples)
{
    TDevolucaoAutomatica r;
    if (idNFCompra <= 0)
        return r;
    bool numero = false;
    const int idNatureza = naturezaDevolucao.trimmed().toInt(&numero);
    // The flag tells a setting that is not a number from a real value; both that case and an id of
    // 0 or less leave ID_NATOPE at 0.
    if (numero && idNatureza > 0) {
        // The first CFOP digit is compared as text: "5202" is accepted, "1202" is not. A nature
        // that is inactive or outside this range gives no row, and the return goes on without one.
        Query nat(conexao, QStringLiteral("select ID_NATOPE, DESCRICAO, CFOP from TB_NAT_OPERACAO "
                                          "where ID_NATOPE = :ID and STATUS = 'A' "
                                          "and substring(CFOP from 1 for 1) between '5' and '9'"));
        nat.param(QStringLiteral("ID")).setInteger(idNatureza);
        nat.open();
        if (!nat.eof()) {
            r.ID_NATOPE = nat.field(QStringLiteral("ID_NATOPE")).asInteger();
            r.DescricaoNatureza = nat.field(QStringLiteral("DESCRICAO")).asString();
            r.CFOP = nat.field(QStringLiteral("CFOP")).asString();
        }
    }

    Query compra(
        conexao,
        QStringLiteral("select NF_NUMERO, NF_MODELO, ID_FMAPGTO from TB_NFCOMPRA where ID_NFCOMPRA = :ID"));
    compra.param(QStringLiteral("ID")).setInteger(idNFCompra);
    compra.open();
    // An unknown purchase ends here with no lines and no reference, before the invoice is touched;
    // the nature found above is still returned.
    if (compra.eof())
        return r;
    const QString nfNumero = compra.field(QStringLiteral("NF_NUMERO")).asString();
    const QString modelo = compra.field(QStringLiteral("NF_MODELO")).asString();
    // Kept as a variant because it is passed on unchanged to DEV_FORMA_PAGTO on every line.
    const QVariant formaPagto = compra.field(QStringLiteral("ID_FMAPGTO")).asVariant();

    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    Query linhas(
        conexao,
        QStringLiteral("select ID_NFCITEM from V_NFC_ITEM where ID_NFCOMPRA = :ID order by ID_NFCITEM"));
    linhas.param(QStringLiteral("ID")).setInteger(idNFCompra);
    for (linhas.open(); !linhas.eof(); linhas.next()) {
        const auto origem =
            LeOrigemDevolucao(conexao, linhas.field(QStringLiteral("ID_NFCITEM")).asInteger());
        // Tested before NovaLinha, so an item without a readable origin leaves no blank line
        // behind and is not counted.
        if (!origem)
            continue;
        // Passing the item's own quantity asks for the share of the whole item, which is why the
        // lines are marked DEV_INTEGRAL "S" below.
        const TRateioDevolucao v = RateiaDevolucao(*origem, origem->QTD_ITEM);
        dados.NovaLinha();
        auto define = [&](const char *campo, const QVariant &valor) {
            itens.fieldByName(QString::fromLatin1(campo)).setValue(valor);
        };
        auto valor = [&](const char *campo, Currency c) {
            itens.fieldByName(QString::fromLatin1(campo)).setAsCurrency(c);
        };
        define("ID_IDENTIFICADOR", origem->ID_IDENTIFICADOR);
        define("DESCRICAO", origem->DESCRICAO);
        define("CST", origem->CST);
        define("CSOSN", origem->CSOSN);
        // The CFOP already in the window wins; the nature's own is used only while that one is
        // empty, and it is empty too when no nature was found.
        define("CFOP", dados.estado.EditCFOP.isEmpty() ? r.CFOP : dados.estado.EditCFOP);
        define("INFORMA_ST", QStringLiteral("N"));
        valor("QTD_ITEM", v.QTD_ITEM);
        valor("VLR_UNIT", v.VLR_UNIT);
        valor("VLR_DESC", v.VLR_DESC);
        valor("VLR_TOTAL", v.VLR_TOTAL);
        valor("VLR_TOTPROD", v.VLR_TOTAL);
        valor("VLR_BC_ICMS", v.VLR_BC_ICMS);
        valor("VLR_ICMS", v.VLR_ICMS);
        valor("POR_ICMS", origem->POR_ICMS);
        valor("VLR_IPI", v.VLR_IPI);
        valor("POR_IPI", origem->POR_IPI);
        valor("VLR_BC_ICMS_ST", v.VLR_BC_ICMS_ST);
        valor("VLR_ICMS_ST", v.VLR_ICMS_ST);
        valor("VLR_ICMS_ST_DG", v.VLR_ICMS_ST_DG);
        valor("VLR_BC_ICMS_ST_DG", v.VLR_BC_ICMS_ST_DG);
        valor("VLR_FRETE", v.VLR_FRETE);
        valor("VLR_SEGURO", v.VLR_SEGURO);
        valor("VLR_DESPESA", v.VLR_DESPESA);
        valor("VLR_BC_PIS", Currency());
        valor("VLR_BC_COFINS", Currency());
        // For a Simples issuer the field is not written at all, so it keeps whatever NovaLinha
        // left in it.
        if (!emitenteSimples)
            valor("VLR_ICM_DESO", v.VLR_ICM_DESO);
        define("ID_ITEM_DEVOLUCAO", origem->ID_NFCITEM);
        define("ID_ITEM_NFC", origem->ID_NFCITEM);
        define("DEV_ID_NFCOMPRA", idNFCompra);
        define("DEV_INTEGRAL", QStringLiteral("S"));
        define("DEV_FORMA_PAGTO", formaPagto);
        itens.post();
        ++r.linhas;

        // Only the first line normally finds the header in browse state; the sums of later lines
        // go into the same open edit. An insert in progress is left as it is.
        if (cab.state() == platform::dataset::DataSetState::Browse)
            cab.edit();
        Soma(cab, "VLR_FRETE", v.VLR_FRETE);
        Soma(cab, "VLR_SEGURO", v.VLR_SEGURO);
        Soma(cab, "VLR_DESP", v.VLR_DESPESA);
        Soma(cab, "VLR_DESC", v.VLR_DESC);
        Soma(cab, "VLR_TOTPROD", v.VLR_TOTAL);
    }

    // The purchase's model chooses the wording: model "65" with number "123" gives "NF referente a
    // devolução da NFC-e 123". This also runs when the purchase gave no lines.
    if (modelo == QLatin1String("65"))
        r.referencia = QStringLiteral("NF referente a devolução da NFC-e ") + nfNumero;
    else if (modelo == QLatin1String("59"))
        r.referencia = QStringLiteral("NF referente a devolução do SAT ") + nfNumero;
    else
        r.referencia = QStringLiteral("NF referente a devolução da NF de Compra ") + nfNumero;
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    const QString info = cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
    // A text already present is not appended again; otherwise it goes after the existing
    // information, on a line of its own.
    if (!info.contains(r.referencia))
        cab.fieldByName(QStringLiteral("INF_COMP_EDIT"))
            .setAsString(info.isEmpty() ? r.referencia : info + QStringLiteral("\r") + r.referencia);
    cab.post();
    return r;
}

} // namespace tavil::backoffice::sale_imports
