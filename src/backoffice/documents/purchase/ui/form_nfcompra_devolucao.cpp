#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- the return of a sale -------------------------------------------------------------------------------

// The sale `ID_NFDevolucaoVenda` as the store's entry NF-e: nature, series and number, the customer as
// supplier (registered from the customer when no supplier has its document), every item of the sale, the
// reference line and the chart account of sale cancellations; a partial return takes the nature and CFOP
// only (its items are chosen in the return picker). False, after its message, when the sale cannot be read.
bool TFormNFCompra::DevolucaoAutomaticaVenda()
{
    devolucao =
        purchase_form::DevolucaoAutomaticaVenda(dados, m_conexao, ID_NFDevolucaoVenda, DevolucaoParcial);
    if (!devolucao.aplicada) {
        shared::MostraMensagem(devolucao.mensagem, platform::MessageKind::Warning);
        return false;
    }
    natureza->EditNatOperacao->setText(devolucao.descricaoNatureza);
    bNFC_Eletronica = true;
    bconfirmou_emitir_nfvenda = true;
    if (DevolucaoParcial)
        return true;
    // the supplier: the first active one with the customer's document, else the customer registered as one
    iid_cliente = devolucao.idCliente;
    int idFornecedor = devolucao.idFornecedor;
    if (devolucao.variosFornecedores)
        shared::MostraMensagem(QStringLiteral("Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda "
                                              "selecionada.\rAltere o fornecedor se necessário."),
                               platform::MessageKind::Information);
    if (idFornecedor <= 0 && !devolucao.documentoCliente.isEmpty() && copiaClienteParaFornecedor)
        idFornecedor = copiaClienteParaFornecedor();
    if (idFornecedor > 0) {
        fornecedor->EditFornecedor->setText(QString::number(idFornecedor));
        fornecedor->EditFornecedor->setProperty("Tag", 0);
        fornecedor->PesquisaFornecedor();
        if (fornecedor->cdsFornecedor.active() && !fornecedor->cdsFornecedor.isEmpty())
            fornecedor->PanelFornecedorExit();
        fornecedor->MostraGradeFornecedor(false);
    }
    // the reference to the returned sale in the additional data
    const QString texto = dados.CampoCabecalho("INF_COMP_EDIT");
    dados.GravaCampoCabecalho("INF_COMP_EDIT", texto.isEmpty()
                                                   ? devolucao.referencia
                                                   : texto + QStringLiteral("\n") + devolucao.referencia);
    dados.estado.dblPlanoContas = devolucao.contaCancelamento;
    dados.cdsNFC_Item.first();
    shared::MostraMensagem(
        QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de Devolução."),
        platform::MessageKind::Information);
    return true;
}

// --- displays -------------------------------------------------------------------------------------------

// The header's additional data in the two editors.
void TFormNFCompra::MostraDadosAdicionais()
{
    m_carregandoTexto = true;
    dbredtINF_COMP_FIXA->setPlainText(dados.CampoCabecalho("INF_COMP_FIXA"));
    dbredtINF_COMP_EDIT->setPlainText(dados.CampoCabecalho("INF_COMP_EDIT"));
    m_carregandoTexto = false;
}

void TFormNFCompra::LimpaDadosAdicionaisEditaveis()
{
    m_carregandoTexto = true;
    dbredtINF_COMP_EDIT->clear();
    m_carregandoTexto = false;
    dados.GravaCampoCabecalho("INF_COMP_EDIT", QString());
}

} // namespace tavil::backoffice::purchase_form
