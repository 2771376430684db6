#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// What the import picker of the sale invoice reads: for each origin the documents still to be imported with
// their date, total, customer and salesperson, the purchase a customer's return refers to, and the name of a
// customer. Dates are bound, never written into the SQL text.
namespace tavil::backoffice::sale_imports {

// The picker's filter: the day of the coupons and pre-sales, the period of the DAVs, sales and
// prescriptions, the BRASK_NOVO setting (the pre-sales of kinds C, M and P left out) and "DAVs válidos"
// (only the DAVs valid until the database server's date or later).
struct TFiltroImportaveis
{
    QDate dia;
    QDate inicio, fim;
    bool braskNovo = false;
    bool davsValidos = false;
    QString ambienteNFe; // NFE-AMBIENTE: only the NFC-e authorised in this environment are listed
};

// The purchase's number and series (the series trimmed); nothing read for an unknown purchase.
struct TNumeroCompra
{
    bool lido = false;
    QString numero, serie;
    QString cnpjFornecedor; // as the supplier's record keeps it (formatted)
};

class TDocumentosImportaveis
{
public:
    explicit TDocumentosImportaveis(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // Sets the statement of the origin's importable documents on `q` with the filter bound; false (nothing
    // set) for an origin without a list.
    //   coupons: not linked to an invoice, not cancelled, issued in the 180 days up to `dia`;
    //   DAVs: neither cancelled (2) nor finished (9), dated in the period or undated, with their net total;
    //   NFC-e/SAT: issued or printed, authorised (an NFC-e whose document row holds status 100 in the
    //   environment `ambienteNFe`, a CF-e whose SAT row holds 06000) and not yet linked; NF-e: model 55,
    //   issued or printed;
    //   pre-sales: of `dia`, with a card, none of their items imported and no delivery pending;
    //   DAV-OS: open, or finished (12) and not yet carried wholly or partly into an invoice;
    //   kits: the active ones; rentals: neither closed (16, 19) nor imported; prescriptions: not imported,
    //   of the period.
    static bool Prepara(platform::db::Query &q, int origem, const TFiltroImportaveis &filtro);

    TNumeroCompra NumeroCompra(int idNFCompra) const;
    // The customer's name; empty when there is none.
    QString NomeCliente(int idCliente) const;
    // How many receivables (V_CONTAS_RECEBER) the sales `idsNFVenda` have together; 0 for none.
    int ContasReceberDasVendas(const std::vector<int> &idsNFVenda) const;
    // A DAV whose first line has no sequence (ID_SEQUENCIA_DAV null or 0) gets its live lines numbered 1, 2,
    // 3 ... in the order of their ids, so that each line has its item number for the NF-e's order reference;
    // a DAV already numbered is left as it is. One transaction.
    void NumeraItensDAV(int idPedido) const;
    // The observation of a listed document: a DAV's, a service order's or a prescription's; empty for the
    // other origins and for a document without one.
    QString ObservacaoDocumento(int origem, int idDocumento) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::sale_imports
