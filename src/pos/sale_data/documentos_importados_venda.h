#pragma once

// The documents the sale being rung up brought in — sales orders, service orders, pre-sales, kits and
// optical prescriptions, each in the order imported — with the pre-sale items the cashier took out again
// and the products assembled during the sale. Plain values: the imports append to them, an import that
// fails takes back what it appended, and the recording marks each document once the sale is written.

#include <vector>

#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::pos {

// A sales order (its total with freight and IPI) or a service order (its total) imported.
struct TDocumentoImportadoVenda
{
    int id = 0;
    platform::Currency total;

    bool operator==(const TDocumentoImportadoVenda &) const = default;
};

// A pre-sale imported: its kind on the new tab control ("M" table, "C" tab, "P" order; empty otherwise)
// and the tab card associated with it.
struct TPreVendaImportadaVenda
{
    int id = 0;
    QString tipo;
    int idCartao = 0;

    bool operator==(const TPreVendaImportadaVenda &) const = default;
};

// An optical prescription imported, with its number as typed on it.
struct TReceitaImportadaVenda
{
    int id = 0;
    QString numero;

    bool operator==(const TReceitaImportadaVenda &) const = default;
};

// A composed product produced during the sale (its production order), whose average cost is brought up to
// date once the sale is closed.
struct TComposicaoProduzidaVenda
{
    int idIdentificador = 0;
    int idCompProducao = 0;

    bool operator==(const TComposicaoProduzidaVenda &) const = default;
};

struct TDocumentosImportadosVenda
{
    std::vector<TDocumentoImportadoVenda> pedidos;
    std::vector<TDocumentoImportadoVenda> ordensServico;
    std::vector<TPreVendaImportadaVenda> preVendas;
    std::vector<int> kits; // ID_KIT, once per import
    std::vector<TReceitaImportadaVenda> receitas;
    std::vector<int> itensPreVendaExcluidos; // ID_ITEMPREV of the pre-sale lines deleted from the sale
    std::vector<TComposicaoProduzidaVenda> composicoes;

    // A sales order, a service order or a pre-sale is in the sale.
    bool TemPedidoOsOuPreVenda() const
    {
        return !pedidos.empty() || !ordensServico.empty() || !preVendas.empty();
    }
    // A document was imported that keeps the sale as it came when imported sales may not be changed: a
    // sales order, a service order, a pre-sale or a prescription (a kit does not).
    bool BloqueiaAlteracao() const { return TemPedidoOsOuPreVenda() || !receitas.empty(); }

    bool operator==(const TDocumentosImportadosVenda &) const = default;
};

// The ids of a list of imported documents, in the order imported.
template <class TDocumento> QList<int> IdsDocumentosImportados(const std::vector<TDocumento> &documentos)
{
    QList<int> ids;
    for (const TDocumento &d : documentos)
        ids << d.id;
    return ids;
}

} // namespace tavil::pos
