#pragma once

#include <QString>

#include "backoffice/documents/sale/model/dados_nfvenda.h"

// What the sale invoice asks of the price-table frame and of the stock-location list of its lines. The
// window implements both over the price-table frame and TProdutoLocais of the product record, so the rules
// here need neither.
namespace tavil::backoffice::sale {

// The result of applying a price table to a line.
enum TTipoAplicacao { tatp_NaoAlterou, tatp_Desconto, tatp_Acrescimo, tatp_Preco };
struct TResult_Aplicacao
{
    TTipoAplicacao tipo = tatp_NaoAlterou;
    platform::Currency percentual;
    platform::Currency valor;
};

// The price-table frame of the invoice.
class ITabelaPrecosNFVenda
{
public:
    virtual ~ITabelaPrecosNFVenda() = default;
    // Applies the chosen table to line `recNo` of `itens` (fields ID_IDENTIFICADOR, ID_TAB_PRECO, VLR_DESC,
    // VLR_UNIT, QTD_ITEM): only that line's own quantity considered; with `testar` it only
    // computes `resultado`, otherwise it writes the discount or the unit price and ID_TAB_PRECO.
    virtual void Aplicar_TabelaPrecos(platform::dataset::ClientDataSet &itens, int recNo, bool testar,
                                      TResult_Aplicacao &resultado) = 0;
};

// The stock-location entries of the invoice's lines (prodLocaisDoc).
class ILocaisNFVenda
{
public:
    virtual ~ILocaisNFVenda() = default;
    // Loads the entries recorded for the document (its key, the link table and column).
    virtual bool CarregaDocumento(int codigo, const QString &tabela, const QString &coluna) = 0;
    // The line editor's entries of line `numItem` replace the invoice's.
    virtual bool SubstituiLocaisDoItem(int numItem) = 0;
    // The invoice's entries of line `numItem` are handed to the line editor.
    virtual bool CopiaLocaisParaEditor(int numItem) = 0;
    virtual bool MarcaLocaisComoExcluidos(int numItem) = 0;
};

// The main nature applies price tables: not a return CFOP and NAO_APLICA_TAB_PRECO other than "S".
bool NaturezaOperPrincipal_Aplicar_TabPreco(bool cfopDevolucaoRetorno, const QString &naoAplicaTabPreco);

// Applies the price table to the current line when the nature allows it; `resultado` is reset first.
void Aplicar_TabelaPrecos_Item(TDadosNFVenda &dados, ITabelaPrecosNFVenda &tabela, bool naturezaAplica,
                               bool testar, TResult_Aplicacao &resultado);

// The locations of the recorded invoice (TB_NFV_ITEM_LOCAIS by ID_NFVITEM).
bool CarregaLocaisDaNota(ILocaisNFVenda &locais, int idNFVenda);
// After the line editor closed with OK: the line's entries when its product keeps stock by location.
bool atualizarProdutoLocais(ILocaisNFVenda &locais, const QString &controlaLocais, int numItemEditor);
// The current line's entries are marked deleted (the save gives their quantities back).
bool marcarLocalComoExcluido(const TDadosNFVenda &dados, ILocaisNFVenda &locais);
// Before the line editor opens on the current line: its entries when it keeps stock by location.
bool carregarLocaisParaAlteracao(const TDadosNFVenda &dados, ILocaisNFVenda &locais);

} // namespace tavil::backoffice::sale
