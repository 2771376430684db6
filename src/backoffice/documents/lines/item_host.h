#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::shared {
class TProdutoLocais;
}
namespace tavil::backoffice {
using shared::TProdutoLocais;
}

// What the line-item editor asks of the invoice form that opened it. The sale invoice form implements it
// (and later the purchase form), so the editor and the forms need not know each other's classes.
namespace tavil::backoffice::items {

class IHospedeItem
{
public:
    virtual ~IHospedeItem() = default;

    // The invoice's line dataset, positioned on the line (new: appended, "I"), and its header.
    virtual platform::dataset::ClientDataSet &Linhas() = 0;
    virtual platform::dataset::ClientDataSet &Cabecalho() = 0;
    // The invoice's serials and sale lots (copied to and from the editor's working copies).
    virtual platform::dataset::ClientDataSet *Seriais() { return nullptr; }
    virtual platform::dataset::ClientDataSet *LotesVenda() { return nullptr; }
    // The purchase invoice's lots (CDSLOTE: every line's, rows "D" included).
    virtual platform::dataset::ClientDataSet *LotesCompra() { return nullptr; }

    // The main CFOP (the nature's) and whether the operation must not move stock (A1NaoMovimenta).
    virtual QString CFOPPrincipal() const = 0;
    virtual bool A1NaoMovimenta() const { return false; }
    // "Venda Interna" checked.
    virtual bool VendaInterna() const { return false; }
    // The price table chosen for the invoice (0 none) and whether the nature applies price tables.
    virtual int Tabela_Preco() const { return 0; }
    virtual bool NaturezaAplicaTabPreco() const { return true; }
    // The grouping column of wholesale prices ("ID_IDENTIFICADOR" or "ID_ESTOQUE").
    virtual QString CampoAtacadoItens() const { return QStringLiteral("ID_IDENTIFICADOR"); }
    // Applies the invoice's price table to the line being edited (the current line of Linhas()); with
    // `testar` it only answers whether the table would change it. False: nothing changed (or no table).
    virtual bool AplicaTabelaPrecoLinha(bool testar)
    {
        (void)testar;
        return false;
    }
    // The same from the line editor (leaving the quantity or the unit price, choosing the product): a table
    // that reaches only part of the quantity says so.
    virtual bool AplicaTabelaPrecoLinhaEditada(bool testar) { return AplicaTabelaPrecoLinha(testar); }
    // How the invoice's price table would change the line being edited, without changing it: the kinds below.
    enum TTabelaNaLinha { kTabelaNaoAltera, kTabelaDesconto, kTabelaUnitario };
    virtual TTabelaNaLinha TipoTabelaPrecoLinha() { return kTabelaNaoAltera; }
    // How the chosen price table changes a line (its discount or its unit price), and the notice that a
    // line lost its table for its new quantity.
    virtual TTabelaNaLinha ModoTabelaPreco() const { return kTabelaNaoAltera; }
    virtual void AvisaTabelaRemovida() {}
    // The stock-place entries the editor works on for its line (the form hands the line's entries over
    // before opening and takes them back after OK). Null: the editor keeps its own, read from the product.
    virtual backoffice::TProdutoLocais *LocaisEditor() { return nullptr; }
    // The invoice carries ST (TEM_ST := 1).
    virtual void MarcaTemST() {}
    virtual bool NotaClonada() const { return false; }
    // Whether the price table applied to the invoice lets the quantity of the line being edited change (a
    // refusal tells the user why).
    virtual bool PodeAlterarQtdLinha() { return true; }
    // A purchase line's import declaration: the purchase form locates (or appends) the declaration row
    // of the line's NUM_ITEM and shows its import-declaration form modally. By default nothing opens.
    virtual void DeclaracaoImportacao(int numItem) { (void)numItem; }
};

} // namespace tavil::backoffice::items
