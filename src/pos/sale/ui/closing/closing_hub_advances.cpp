// The hub's advances line: the summary of the advances already paid for the imported pre-sales.
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/advances_summary_dialog.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

void TFormFechamentoPagamento::SomaAdiantamentos()
{
    // The total and the sale's list restart empty, so calling this again after the imported
    // pre-sales change does not count an advance twice.
    FValorAdiantado = Currency();
    m_gravacao.Aberta.adiantamentos.clear();
    for (int id : m_gravacao.PreVendasImportadas())
        FValorAdiantado += m_gravacao.CarregarAdiantamentos(id);
}

void TFormFechamentoPagamento::lbAdiantClick()
{
    // Relies on the total left by `SomaAdiantamentos`, which has to run first; a zero total ends
    // in the message without building the dialog.
    if (!(FValorAdiantado > Currency())) {
        shared::MostraMensagem(QStringLiteral("Não há adiantamentos para visualizar o resumo."),
                               platform::MessageKind::Information);
        return;
    }
    TFResumoAdiantamentos resumo(this, m_gravacao.Connection(), m_gravacao.PreVendasImportadas());
    // When set, this callback receives the finished dialog in place of the modal loop.
    if (executaResumoAdiantamentos)
        executaResumoAdiantamentos(resumo);
    else
        resumo.exec();
}

} // namespace tavil::pos::fechamento
