/*
 * Settles the pending TEF transactions of an invoice by starting the TEF client, asking whether it
 * is active and handing it the whole dataset to confirm or cancel. Once started, the client is
 * closed by FinalizaTEF on both ways out.
 */
#include "backoffice/documents/sale/card/confirmacao_tef_nfvenda.h"

#include "platform/dataset/client_dataset.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::sale_card {

QString MensagemTEFPendente(bool confirmar)
{
    return (confirmar ? QStringLiteral("Não foi possível confirmar a transação TEF: o gerenciador TEF não respondeu.")
                      : QStringLiteral("Não foi possível cancelar a transação TEF: o gerenciador TEF não respondeu.")) +
           QStringLiteral("\r\nA transação ficou pendente e será resolvida na próxima inicialização do sistema.");
}

int CriaDatasetPagamentosTEF(const TListaDadosTEF &lista, bool confirmar, shared::tef::TProcessoTEF &tef,
                             const QString &arqIni, bool *enviadas)
{
    // Cleared before any return, so it becomes true only after the rows were handed to the client.
    if (enviadas)
        *enviadas = false;
    platform::dataset::ClientDataSet cds;
    const int quantidade = MontaPagamentosTEF(lista, cds);
    if (quantidade == 0)
        return 0;
    // The client of the first pending transaction is asked (each row starts its own client again).
    cds.first();
    tef.IniciaTEF(cds.fieldByName(QStringLiteral("TEFTIPOTEF")).asString(), arqIni, false);
    bool ativo = false;
    // Stops at the first positive answer.
    for (int i = 0; i < kTentativasTEFAtivo && !ativo; ++i)
        ativo = tef.TEFAtivo();
    if (!ativo) {
        tef.FinalizaTEF();
        shared::MostraMensagem(MensagemTEFPendente(confirmar), shared::MessageKind::Warning);
        // The count is returned although nothing was sent; only `enviadas` tells this case from a
        // completed one.
        return quantidade;
    }
    if (confirmar)
        tef.ConfirmaTransacoesClient(cds);
    else
        tef.CancelaTransacoesClient(cds);
    tef.FinalizaTEF();
    if (enviadas)
        *enviadas = true;
    return quantidade;
}

} // namespace tavil::backoffice::sale_card
