#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/product_lookup.h"

// Enter on the command line: the typed text is parsed, the product looked up, its quantity and price
// settled (value sale, quantity prefix, scale label, the scale, serials and lots) and the item built.
namespace tavil::pos {

enum class TResultadoEntrada {
    Nada,           // no sale open, or stopped silently
    Registrado,     // an item was added
    Cancelado,      // an item was cancelled
    Recusado,       // refused with a message; the text stays for correction
    NaoEncontrado,  // the product was not found (the cashier went on without it)
    PedeQuantidade, // the quantity edit is to be shown (bSolicitaQtd); KvDBQuantidadeExit follows
    Ignorado        // the item was dropped by a check or a picker
};

inline constexpr const char *kMsgProdutoNaoEncontrado =
    "O produto informado não foi encontrado na tabela de estoque.\rDeseja dar sequência à venda ignorando "
    "esse item ?";
inline constexpr const char *kMsgPrecoZeradoPorValor =
    "O produto está com o preço de venda zerado: não é possível vendê-lo pelo valor total.";

class TEntradaItem
{
public:
    TEntradaItem(TVendaPdv &venda, TPesquisaProdutoPdv &pesquisa) : m_venda(venda), m_pesquisa(pesquisa) {}

    QString comando;             // EditComando's text (what is left there afterwards)
    Currency quantidadeEdit = 1; // CdsQuantidade.VALOR
    bool importando = false, bloqueiaAlteracaoImportacao = false;
    Currency ValorUnitarioAlterado; // F9's unit value, consumed by the next product found
    QString tipoPesquisa = QStringLiteral("TODOS");
    // State of one entry.
    bool bKit = false;
    Currency qtdKit, vlrKit;
    Currency rVendaPorValor;
    bool ApesoInformado = false;
    // The product being entered: the first the last look-up gave (found or not), its price as the
    // promotion and a typed unit value left it.
    TProdutoVenda produto;

    TResultadoEntrada TentaRegistrarItem(Currency rQtd = Currency());
    // Settles quantity and price of the current product and builds the item.
    TResultadoEntrada KvDBQuantidadeExit();
    // The typed quantity check, with the look-up again on the command line when it is not empty.
    bool ValidaQuantidadeDigitada(const QString &textoQuantidade);
    bool ValidaQuantidadeDigitada(Currency quantidade);

private:
    // The look-up of the text; `produto` follows it.
    bool pesquisa(const QString &texto);
    // The wholesale price of the product for a customer who buys at wholesale; 0 otherwise.
    Currency precoAtacadoCliente() const;
    Currency unitarioDoProduto() const;
    bool aplicaPrecoPromocional();
    bool leKit();
    bool escolheLotes(int id);

    TVendaPdv &m_venda;
    TPesquisaProdutoPdv &m_pesquisa;
};

} // namespace tavil::pos
