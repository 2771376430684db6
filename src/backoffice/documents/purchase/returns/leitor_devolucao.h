#pragma once

#include <QString>

#include <vector>

#include "backoffice/documents/purchase/returns/pesquisa_devolucao_venda.h"

// The bar-code reader of a consignment's return ("Informe os itens para devolução"), without widgets: each
// code read is found among the chosen sale's items and becomes a row of quantity 1; quantities never pass
// what was sold of the product.
namespace tavil::backoffice::purchase_returns {

// "Campo inteiro", "Começando com" (the reader's start), "Contendo" (every word).
enum class TModoPesquisaLeitor { CampoInteiro, ComecandoCom, Contendo };

// The sale's items matching the text read, by description: digits also match the product code; the bar
// code, the reference (any case) and the identifier always match. Answers indices into `itens`, by
// description.
std::vector<int> PesquisaItensLeitor(const std::vector<TItemDevolucao> &itens, const QString &texto,
                                     TModoPesquisaLeitor modo);
// Whether the text read names that item itself (its description, product code, bar code or identifier):
// then it is added at once.
bool LeituraIdentificaItem(const TItemDevolucao &item, const QString &texto);
// A scale label that found nothing ("2", five digits of the product, "0", ...): the product number without
// leading zeros, read next; empty when the text is no such label.
QString CodigoEtiquetaBalanca(const QString &texto);

struct TItemLido
{
    int ID_IDENTIFICADOR = 0, ID_NFVITEM = 0;
    QString DESCRICAO;
    Currency QTD, QTD_NOTA;
};

class TLeituraDevolucao
{
public:
    explicit TLeituraDevolucao(std::vector<TItemDevolucao> itens) : m_itens(std::move(itens)) {}
    const std::vector<TItemDevolucao> &Itens() const { return m_itens; }
    const std::vector<TItemLido> &Lidos() const { return m_lidos; }

    // A read of the item: a row of quantity 1, removed again with "Quantidade informada é maior que a
    // vendida." when the product's rows pass what was sold of it (the answer; empty when kept).
    QString Adiciona(int indiceItem);
    // A row's quantity typed: the previous one comes back when the product's rows pass what was sold.
    QString AlteraQuantidade(int linha, Currency quantidade);
    void Remove(int linha);
    // "F3 - OK": every row with a quantity, none negative.
    QString ConfereOK() const;
    // The quantity read of a sale line: the sum of its rows (0 when not read).
    Currency QuantidadeLida(int idNfvItem) const;

private:
    bool passaDoVendido(int idIdentificador) const;
    std::vector<TItemDevolucao> m_itens;
    std::vector<TItemLido> m_lidos;
};

} // namespace tavil::backoffice::purchase_returns
