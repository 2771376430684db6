#pragma once

#include "backoffice/documents/sale/imports/devolucao_compra.h"
#include "backoffice/documents/sale/imports/pesquisa_devolucao.h"

#include <QString>

#include <vector>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

namespace tavil::backoffice::sale_imports {

// The return of a whole purchase to its supplier, as the purchase browse starts it.
struct TDevolucaoAutomatica
{
    int ID_NATOPE = 0; // the return nature (0: none found or none set)
    QString DescricaoNatureza, CFOP;
    QString CSOSN_PADRAO; // the nature's CSOSN, which the lines take over the product's when it is set
    int linhas = 0;
    QString referencia; // the line added to the additional information
};

// The return nature named by the DEVOL_AUTO_COMPRA_ID_NATOPER setting: an active exit nature (CFOP from 5
// up); an empty or non-numeric setting, or one naming no such nature, gives none (ID_NATOPE 0).
TDevolucaoAutomatica NaturezaDevolucaoAutomatica(platform::db::Connection &conexao,
                                                 const QString &naturezaDevolucao);

// The customer that stands for the purchase's supplier: the active customers whose CNPJ or CPF is the
// supplier's document (the first is used; `quantos` tells whether there were several).
struct TClienteFornecedor
{
    int idFornecedor = 0;
    int idCliente = 0; // 0: none
    int quantos = 0;
};
TClienteFornecedor ClienteDoFornecedor(platform::db::Connection &conexao, int idNFCompra);

// Whether the purchase may be returned whole or in part from the purchase browse: the setting must name the
// nature (else `erro`), no line may have been returned yet, and its products may carry no lots or serials
// (else `mensagem`, an information). Allowed only with both empty.
struct TPermissaoDevolucaoCompra
{
    bool permitida = false;
    QString erro, mensagem;
};
TPermissaoDevolucaoCompra PermiteDevolucaoCompra(platform::db::Connection &conexao, int idNFCompra,
                                                 const QString &naturezaDevolucao);

// Appends every line of the purchase with its whole quantity, the purchase's prices and taxes and the remarks
// of the purchase line, adds the freight, insurance, expenses, discount and products to the header and the
// reference to the additional information. The lines take the nature's CSOSN when it has one.
// `naturezaDevolucao` is the DEVOL_AUTO_COMPRA_ID_NATOPER setting: an empty or non-numeric one applies no
// nature (the user chooses it before saving); otherwise it must be an active exit nature.
TDevolucaoAutomatica CarregaDevolucaoAutomatica(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                                                int idNFCompra, const QString &naturezaDevolucao,
                                                bool emitenteSimples);

// The chosen lines of a purchase brought into the invoice by the "Devolução" picker (or, in import mode, the
// purchase's items into an ordinary sale).
struct TOpcoesBuscaNFC
{
    bool importacao = false; // the items of a purchase into a sale: linked by ID_ITEM_NFC, at sale prices
    bool integral = false;   // "Devolução/Retorno total"
    bool emitenteSimples = false; // the issuing company is in the Simples Nacional
    bool retReferenciar = false;  // "Retorno - referenciar": the purchase only referenced (cdsRetReferenciar)
};

struct TResultadoBuscaNFC
{
    int linhas = 0;
    QString mensagem;       // the purchase was already in the invoice (nothing added)
    QString referencia;     // the line added to the additional information
    QString aviso;          // the closing notice of a return
    QString cnpjFornecedor; // the supplier's CNPJ, for the recipient look-up (return mode)
    QString nomeFornecedor; // the supplier's name, which picks among several customers of that CNPJ
    std::vector<int> itensAjustarLote;
    platform::Currency qtdDevolvida; // already returned of the loaded lines
};

// Each line with a quantity to return above 0 (QTD_DISPONIVEL) becomes a line of the invoice with the
// product's registration checked (inactive or missing: warned and passed over), the purchase's prices and
// taxes apportioned to the quantity, and the lots that came in on the purchase line; the header's sums grow,
// the reference goes to the additional information. A purchase already in the invoice adds nothing.
TResultadoBuscaNFC BuscaDadosNFC(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                                 int idNFCompra, const std::vector<TLinhaDevolucao> &linhas,
                                 const TOpcoesBuscaNFC &opcoes);

// The additional information's line for each reference typed by hand (not those marked for deletion), once.
void AcrescentaReferenciasVinculos(sale::TDadosNFVenda &dados, const std::vector<TVinculoManual> &vinculos);

} // namespace tavil::backoffice::sale_imports
