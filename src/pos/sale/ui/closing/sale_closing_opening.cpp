#include "pos/sale/ui/closing/sale_closing_opening.h"
#include "pos/sale/ui/closing/sale_customer_opening.h"

#include "pos/sale/entry/sale_items.h"
#include "pos/sale/promotions/closing_prices.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sale/ui/sale_recording_helpers.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::fechamento {

namespace {

// The day's promotions and then the wholesale prices, unless the sale is a shipment under CFOP 5949 tied
// to a receivable.
void AplicaPrecosDoFechamento(TFormPrincipal &tela, TVendaPdv &venda, bool remessa5949)
{
    TGravacaoVenda &g = venda.gravacao();
    promocoes::TMotorPromocoes &motor = venda.promocoes;
    motor.ReiniciaVerificacao();
    if (remessa5949)
        return;
    if (!motor.pergunta)
        motor.pergunta = [](const QString &texto) {
            return shared::CaixaMensagem(texto, QString::fromUtf8(promocoes::kTituloPromocaoCartao),
                                         platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
        };
    promocoes::AplicaPromocoes(motor, g, [&venda] { venda.RecalculaTotalNota(true); });
    promocoes::AplicaPrecoAtacado(g, tela.sCampoAtacadoGrade, [](bool mostra) {
        if (mostra)
            shared::uFuncoesKv::MostraAguarde(0, QString::fromUtf8(promocoes::kMsgCalculandoDescontos), false,
                                              false);
        else
            shared::FechaAguarde();
    });
}

} // namespace

bool FinalizaVendaTela(TFormPrincipal &tela, TVendaPdv &venda, bool rapido, const TAberturaFechamento &abertura)
{
    if (!tela.bCupomAberto || !venda.aberta())
        return false;
    TGravacaoVenda &g = venda.gravacao();
    TCabecalhoVendaAberta &nota = g.Aberta.cabecalho;
    if (nota.subtotal <= Currency()) {
        if (shared::CaixaMensagem(QStringLiteral("Essa venda está zerada.\rDeseja descartá-la ?"),
                                  QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            venda.FechaVenda();
            tela.bCupomAberto = false;
            tela.CupomAberto(false);
        }
        return false;
    }
    if (!VerificaAdiantamentos(g))
        return false;
    // A shipment under CFOP 5949 tied to a receivable is never asked for its customer nor finished quickly.
    const bool remessa5949 = !abertura.importacaoDireta && g.Aberta.itens.TemRemessa5949Beneficiada();
    // The customer: asked unless the closing is quick or the sale already names a registered customer
    // (NFCE_NAO_INFORMA_CLIENTE "S" takes the sale's as confirmed); only a confirmation goes on.
    if (abertura.importacaoDireta) {
        AcrescentaMensagemCaixa(g, MensagemCaixaEstacao(tela.Configuracoes.sArquivoIni));
        tela.MostraLabelAjuda(QStringLiteral("Finalizando venda"));
    } else if (rapido || remessa5949) {
        tela.MostraLabelAjuda(QStringLiteral("Finalizando venda"));
    } else if (g.Aberta.cliente.idCliente > 0) {
        AcrescentaMensagemCaixa(g, MensagemCaixaEstacao(tela.Configuracoes.sArquivoIni));
    } else {
        tela.MostraLabelAjuda(QStringLiteral("Finalizando venda"));
        if (shared::LeParametro(g.Connection(), QStringLiteral("NFCE_NAO_INFORMA_CLIENTE")).trimmed() !=
                QLatin1String("S") &&
            !InformaClienteVenda(tela, g, abertura.executaModal, abertura.envio))
            return false;
    }
    g.Aberta.pagamentos.clear();
    nota.desconto = Currency();
    nota.descontoPromocoes = 0;
    if (!tela.bReabrindo)
        for (Currency *c : {&nota.frete, &nota.seguro, &nota.despesas})
            *c = Currency();
    AplicaPrecosDoFechamento(tela, venda, remessa5949);

    TContextoFechamento ctx;
    ctx.PrimeiroCupom = tela.bPrimeiro_CupomAberto;
    ctx.FinalizaRapida = rapido && !remessa5949;
    ctx.bNFCe_5949 = tela.bNFCe_5949;
    ctx.bReabrindo = tela.bReabrindo;
    ctx.FExistePromoBin = venda.promocoes.FExistePromoBin;
    ctx.bBloquear_Alter_Importacao = tela.Configuracoes.bBloquear_Alter_Importacao;
    ctx.bImportando_Doc = g.Aberta.importados.BloqueiaAlteracao();
    ctx.tipoDocumento = TCFeDados::sTipoCFe.isEmpty() ? QStringLiteral("NFCE") : TCFeDados::sTipoCFe;
    ctx.arquivoIni = tela.Configuracoes.sArquivoIni;
    ctx.ufEmitente = TEmitente::UF;
    ctx.bImprimir_NFCe = tela.Configuracoes.bImprimir_NFCe;
    ctx.idFuncionario = tela.IdFuncionario;
    if (shared::CorLinhaPadraoCFe != QColor(0, 0, 0))
        ctx.corDestaque = shared::CorLinhaPadraoCFe;
    TGanchosFechamento ganchos = abertura.ganchos;
    if (!ganchos.recalculaTotalNota)
        ganchos.recalculaTotalNota = [&venda] { venda.RecalculaTotalNota(false); };
    if (!ganchos.reiniciaPromocoes)
        ganchos.reiniciaPromocoes = [&venda] { venda.promocoes.ReiniciaVerificacao(); };
    if (!ganchos.executaModal)
        ganchos.executaModal = abertura.executaModal;
    {
        TFormFechamentoPagamento hub(g, ctx, ganchos, &tela);
        if (abertura.envio)
            hub.DadosEnvio = *abertura.envio;
        abertura.executaModal(hub);
        if (abertura.envio)
            *abertura.envio = hub.DadosEnvio;
    }
    venda.promocoes.FExistePromoBin = false; // cleared when the hub closes
    // Such a shipment the hub did not finish is given up (the sale's recording form goes with it).
    if (remessa5949 && tela.bCupomAberto) {
        tela.CancelaVendaAtual(false);
        return true;
    }
    // The products assembled for the sale take the cost of the components used into their average, whether
    // or not the sale was recorded (their productions are).
    g.AjustaCustoMedio();
    return true;
}

} // namespace tavil::pos::fechamento
