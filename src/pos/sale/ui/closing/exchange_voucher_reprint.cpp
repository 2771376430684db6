#include "pos/sale/ui/closing/exchange_voucher_reprint.h"

#include "pos/documents/status_documentos.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/sale/ui/closing/exchange_voucher_dialog.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

namespace {

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

bool reimprime(const TReimpressaoTroca &r, const std::function<QDateTime()> &agora)
{
    if (EhNFCeCancelada(r.status) || EhSATCancelado(r.status)) {
        informa(TComprovanteTroca::Msg_DocCancelado());
        return false;
    }
    TFCompTroca dialogo(*shared::ConexaoPrincipal, r.dono);
    TComprovanteTroca &troca = dialogo.regras();
    if (agora)
        troca.agora = agora;
    if (troca.Passou_DataTroca(r.emissao))
        return false;
    platform::dataset::ClientDataSet &itens = r.itens();
    if (!itens.active() || itens.isEmpty()) {
        informa(QStringLiteral("Nenhum item encontrado para esse documento."));
        return false;
    }
    dialogo.sCampoID = QStringLiteral("ID_IDENTIFICADOR");
    dialogo.sCampoDescricao = QStringLiteral("PRODUTO");
    dialogo.sCampoChecado = QStringLiteral("IMP_COMP_TROCA");
    dialogo.sCampoNumItem = QStringLiteral("NUM_ITEM");
    dialogo.setbPode_Cancelar(true);
    troca.sCampoID = dialogo.sCampoID;
    troca.sCampoDescricao = dialogo.sCampoDescricao;
    troca.sCampoChecado = dialogo.sCampoChecado;
    troca.sCampoNumItem = dialogo.sCampoNumItem;
    troca.Mapear_ItensDoc(&itens);
    if (!troca.bSolicitar_Itens()) {
        troca.Imprime_comprovante_Troca(r.idNFVenda);
        return false;
    }
    const int resposta = r.executaModal ? r.executaModal(dialogo) : dialogo.exec();
    if (resposta != QDialog::Accepted)
        return false;
    if (!troca.TemItem_Marcado()) {
        informa(QStringLiteral("Informe os itens para imprimir o Comprovante de Troca."));
        return false;
    }
    troca.Imprime_comprovante_Troca(r.idNFVenda);
    return troca.Atualizar_BaseItensDoc(r.idNFVenda);
}

} // namespace

void InstalaReimpressaoComprovanteTroca(std::function<QDateTime()> agora)
{
    pos::InstalaReimpressaoComprovanteTroca(
        [agora = std::move(agora)](const TReimpressaoTroca &r) { return reimprime(r, agora); });
}

} // namespace tavil::pos::fechamento
