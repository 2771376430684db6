/*
 * Decides when price tables and stock locations apply to the invoice's lines and delegates the
 * work to two interfaces. The functions test the nature, the dataset or the CONTROLA_LOCAIS flag
 * first, then pass on the current record or item number. They keep no state of their own.
 */
#include "backoffice/documents/sale/model/vinculos_nfvenda.h"

#include "platform/dataset/field.h"

namespace tavil::backoffice::sale {

namespace {

QString campoTexto(const TDadosNFVenda &d, const char *nome)
{
    const auto &f = d.cdsNFV_Item.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString();
}

} // namespace

bool NaturezaOperPrincipal_Aplicar_TabPreco(bool cfopDevolucaoRetorno, const QString &naoAplicaTabPreco)
{
    // Any value other than "S", empty included, lets the table apply.
    return !cfopDevolucaoRetorno && naoAplicaTabPreco.trimmed() != QLatin1String("S");
}

void Aplicar_TabelaPrecos_Item(TDadosNFVenda &dados, ITabelaPrecosNFVenda &tabela, bool naturezaAplica,
                               bool testar, TResult_Aplicacao &resultado)
{
    // The reset comes before the tests, so a skipped call reports tatp_NaoAlterou and not the
    // result of an earlier line.
    resultado = TResult_Aplicacao{};
    if (!naturezaAplica || !dados.cdsNFV_Item.active() || dados.cdsNFV_Item.isEmpty())
        return;
    tabela.Aplicar_TabelaPrecos(dados.cdsNFV_Item, dados.cdsNFV_Item.recNo(), testar, resultado);
}

bool CarregaLocaisDaNota(ILocaisNFVenda &locais, int idNFVenda)
{
    return locais.CarregaDocumento(idNFVenda, QStringLiteral("TB_NFV_ITEM_LOCAIS"),
                                   QStringLiteral("ID_NFVITEM"));
}

bool atualizarProdutoLocais(ILocaisNFVenda &locais, const QString &controlaLocais, int numItemEditor)
{
    // False here means the product does not use locations; the caller cannot tell it from a false
    // returned by the replacement itself.
    if (controlaLocais.trimmed() != QLatin1String("S"))
        return false;
    return locais.SubstituiLocaisDoItem(numItemEditor);
}

bool marcarLocalComoExcluido(const TDadosNFVenda &dados, ILocaisNFVenda &locais)
{
    if (!dados.cdsNFV_Item.active() || dados.cdsNFV_Item.isEmpty())
        return false;
    return locais.MarcaLocaisComoExcluidos(dados.NumItemAtual());
}

bool carregarLocaisParaAlteracao(const TDadosNFVenda &dados, ILocaisNFVenda &locais)
{
    // The order matters: the flag is read from the current record only once the dataset is known
    // to be open and not empty.
    if (!dados.cdsNFV_Item.active() || dados.cdsNFV_Item.isEmpty() ||
        campoTexto(dados, "CONTROLA_LOCAIS").trimmed() != QLatin1String("S"))
        return false;
    return locais.CopiaLocaisParaEditor(dados.NumItemAtual());
}

} // namespace tavil::backoffice::sale
