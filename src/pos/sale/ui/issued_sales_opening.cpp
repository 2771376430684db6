// The sale screen's F7: the issued-sales window, created for the use and freed when closed.
#include "pos/sale/ui/main_screen.h"

#include <QLineEdit>

#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/data_module.h"

namespace tavil::pos {

void TFormPrincipal::VendasEmitidasClick()
{
    if (bCupomAberto)
        return;
    TOpcoesVendasEmitidas opcoes;
    opcoes.uf = TEmitente::UF;
    opcoes.tipoCFe = TCFeDados::sTipoCFe;
    opcoes.usarTabelaPrecoManual = Configuracoes.bUsarTab_Preco_Manual;
    opcoes.usarTabelaPrecoCliente = Configuracoes.bUsarTab_Preco_Cliente;
    opcoes.caixa = iCaixa;
    opcoes.executaModal = m_ganchos.executaModal;
    TFormVendasEmitidas janela(m_dm.SQLConnPrincipal, opcoes, this);
    m_ganchos.executaModal(janela);
    EditComando->setFocus();
}

} // namespace tavil::pos
