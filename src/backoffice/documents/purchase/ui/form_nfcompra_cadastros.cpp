#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include "backoffice/registrations/suppliers/ui/supplier_form.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- quick registrations --------------------------------------------------------------------------------

void TFormNFCompra::MenuTransportadorNovoClick()
{
    // the employee's rights on the supplier registration, as the button shows them
    if (!transporte->BitBtnNovoTransportador->isEnabled())
        return;
    TFormCadFornecedores f(m_conexao, this);
    f.wid_ramo = 34; // the carriers' line of business
    if (executaDialogo(f) != QDialog::Accepted || f.iid_fornecedor <= 0)
        return;
    transporte->PreencheTransportadoras();
    transporte->dblTransportadora->setCurrentIndex(
        std::max(0, transporte->dblTransportadora->findData(f.iid_fornecedor)));
    dados.GravaCampoCabecalho("ID_TRANSPORTA", f.iid_fornecedor);
    transporte->MostraTransportadora(f.iid_fornecedor);
}

// --- the foot bar ---------------------------------------------------------------------------------------

void TFormNFCompra::BitBtnImpostosClick()
{
    AlternaSecaoExclusiva(PanelCalculoImp);
}

} // namespace tavil::backoffice::purchase_form
