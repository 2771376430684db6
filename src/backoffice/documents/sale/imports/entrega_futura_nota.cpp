/*
 * Turns the rows of the delivery dialog into posted lines of the invoice being edited. Each row
 * with a quantity above zero triggers one product search by its identifier. The codes, cost and
 * price come from the search result, the description and quantity from the row, and the CFOP from
 * the invoice state. A row is skipped before a line is started, so a skipped one leaves nothing
 * behind in the item dataset.
 */
#include "entrega_futura_nota.h"

#include "backoffice/documents/lines/pesquisa_produto_linha.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/dataset/field.h"

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::dataset::ClientDataSet;

int AdicionaEntregasNaNota(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                           const std::vector<TLinhaEntregaFutura> &entregas)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    int adicionadas = 0;
    for (const TLinhaEntregaFutura &e : entregas) {
        if (e.Qtd_entregar <= Currency())
            continue;
        ClientDataSet produto;
        items::AbrePesquisa(conexao, produto, items::MontaPesquisaIdentificador(e.ID_Identificador));
        // This test must stay ahead of NovaLinha: once a line is started, passing over the product
        // would leave it unfilled and unposted.
        if (produto.isEmpty())
            continue;
        const auto de = [&produto](const char *campo) { return produto.fieldByName(QString::fromLatin1(campo)); };
        const auto define = [&itens](const char *campo, const QVariant &valor) {
            itens.fieldByName(QString::fromLatin1(campo)).setValue(valor);
        };
        dados.NovaLinha();
        define("ID_IDENTIFICADOR", e.ID_Identificador);
        define("ID_ESTOQUE", de("ID_ESTOQUE").value());
        define("REFERENCIA", de("REFERENCIA").value());
        define("NCM", de("COD_NCM").value());
        for (const char *campo : {"CSOSN", "CST", "CST_PIS", "CST_COFINS", "CST_IPI", "UNI_MEDIDA"})
            define(campo, de(campo).value());
        itens.fieldByName(QStringLiteral("PRC_CUSTO")).setAsCurrency(de("PRC_CUSTO").asCurrency());
        itens.fieldByName(QStringLiteral("MVA")).setAsCurrency(de("MVA").asCurrency());
        itens.fieldByName(QStringLiteral("POR_IPI")).setAsCurrency(de("IPI").asCurrency());
        define("DESCRICAO", e.Descricao);
        // The quantity is rounded before it is multiplied, so the total agrees with the quantity
        // stored on the line. For example 1.25 at 3.99 gives 4.9875, stored as 4.99.
        const Currency qtd = e.Qtd_entregar.rounded(4);
        // the product's own sale price: no wholesale or promotional price applies to a delivery
        const Currency unit = de("PRC_VAREJO").asCurrency();
        const Currency total = (qtd * unit).rounded(2);
        itens.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(qtd);
        itens.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(unit);
        define("CFOP", dados.estado.EditCFOP);
        define("INFORMA_ST", QStringLiteral("N"));
        // With the discount at zero, VLR_TOTAL and VLR_TOTPROD hold the same amount.
        itens.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency());
        itens.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(total);
        itens.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(total);
        itens.post();
        ++adicionadas;
    }
    return adicionadas;
}

} // namespace tavil::backoffice::sale_imports
