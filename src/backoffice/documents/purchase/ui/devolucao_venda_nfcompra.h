#pragma once

#include <memory>
#include <vector>

#include "backoffice/documents/purchase/returns/vinculos_manuais_compra.h"
#include "backoffice/documents/purchase/rules/devolucao_venda_compra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "backoffice/documents/purchase/ui/parte_nfcompra.h"
#include "platform/core/currency.h"

namespace tavil::backoffice::purchase_returns {
class TFormNFCompra_Pesquisa_Devolucao;
struct TDocumentoVenda;
} // namespace tavil::backoffice::purchase_returns

namespace tavil::backoffice::purchase_form {

// The return of a sale in the purchase window: the sale the window opens with (ID_NFDevolucaoVenda)
// copied at once as the store's entry NF-e, and "Devolução" / "Retorno", the sale a customer brings back
// chosen in the return picker and copied into the purchase (supplier, buyer, account, items, reference
// lines), with the documents of origin typed by hand and a consignment's goods kept for the save.
class TDevolucaoVendaNFCompra : public TParteNFCompra
{
public:
    explicit TDevolucaoVendaNFCompra(const TContextoParteNFCompra &contexto);
    ~TDevolucaoVendaNFCompra() override;

    // The sale `ID_NFDevolucaoVenda` as the store's entry NF-e; false, after its message, when the sale
    // cannot be read.
    bool DevolucaoAutomaticaVenda();
    void btnDevolucaoClick();
    // The return picker while it lives (kept for the save while it holds what the save needs).
    purchase_returns::TFormNFCompra_Pesquisa_Devolucao *PesquisaDevolucao() const
    {
        return m_devolucao.get();
    }
    // What the save takes of a customer's return: the consignment and the documents of origin typed by hand.
    void CompletaContexto(purchase_save::TContextoGravacaoNFCompra &c) const;

    // What the return of the window's sale applied (ID_NFDevolucaoVenda > 0).
    TDevolucaoVendaCompra devolucao;
    platform::Currency cQtd_Devolvida;

private:
    std::unique_ptr<purchase_returns::TFormNFCompra_Pesquisa_Devolucao> m_devolucao;
    // What the return picker left for the save: the consignment returned and the documents typed by hand
    // (an alteration's read once from the purchase).
    purchase_save::TDevolucaoConsignado m_consignado;
    std::vector<purchase_returns::TVinculoManualCompra> m_vinculosManuais;
    bool m_vinculosLidos = false;

    void GuardaConsignado(const purchase_returns::TFormNFCompra_Pesquisa_Devolucao &p);
    void AdicionaLinhaDadosAdicionais(const QString &linha);
    void CopiaDocumentoDevolvido(const purchase_returns::TDocumentoVenda &doc, QString cfop, bool devolucao);
    void AplicaVinculosManuais();
    void AplicaContaDevolucao();
    void AplicaFornecedorDevolucao(const QString &documento, const QString &nome);
};

} // namespace tavil::backoffice::purchase_form
