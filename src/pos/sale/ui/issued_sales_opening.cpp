// The sale screen's F7: the issued-sales window, created for the use and freed when closed.
#include "pos/sale/ui/main_screen.h"

#include <QLineEdit>

#include "pos/documents/actions/reabertura.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/data_module.h"

namespace tavil::pos {

namespace {

TOpcoesVendasEmitidas opcoesDaTela(const TConfiguracoesEstacao &configuracoes, int caixa,
                                   const std::function<int(QDialog &)> &executaModal,
                                   const TProduzComposicao &produzComposicao)
{
    TOpcoesVendasEmitidas opcoes;
    opcoes.uf = TEmitente::UF;
    opcoes.tipoCFe = TCFeDados::sTipoCFe;
    opcoes.usarTabelaPrecoManual = configuracoes.bUsarTab_Preco_Manual;
    opcoes.usarTabelaPrecoCliente = configuracoes.bUsarTab_Preco_Cliente;
    opcoes.caixa = caixa;
    opcoes.executaModal = executaModal;
    // A station that produces compositions on its own is asked to produce what a document sent later lacks.
    if (configuracoes.bComposicao_Auto)
        opcoes.produzComposicao = produzComposicao;
    return opcoes;
}

} // namespace

void TFormPrincipal::VendasEmitidasClick()
{
    if (gerandoNFCe5949())
        return;
    // The register's closing hour is applied first.
    VerificaFechamentoObrigatorio();
    if (bCupomAberto)
        return;
    TOpcoesVendasEmitidas opcoes =
        opcoesDaTela(Configuracoes, iCaixa, m_ganchos.executaModal, m_ganchos.produzComposicao);
    if (m_ganchos.reabreVenda)
        opcoes.abreVenda = [this](const TAberturaVenda &a) {
            m_ganchos.reabreVenda(a.idNFVenda, a.frete, a.seguro, a.outrasDespesas);
        };
    TFormVendasEmitidas janela(m_dm.SQLConnPrincipal, opcoes, this);
    m_ganchos.executaModal(janela);
    VerificaAvisoContingencia();
    EditComando->setFocus();
}

void TFormPrincipal::EnviaContingenciaPendente()
{
    TFormVendasEmitidas::EnviaPendentesDeContingencia(
        m_dm.SQLConnPrincipal,
        opcoesDaTela(Configuracoes, iCaixa, m_ganchos.executaModal, m_ganchos.produzComposicao), this);
    VerificaAvisoContingencia();
}

} // namespace tavil::pos
