// The closing hub's confirm on the sale screen: the closing sequence over the open sale, with the
// program's issuing (the NFC-e sent to the tax authority, the CF-e to the SAT), the drawer and the
// supervisor prompt, and the screen's sale closed once it was recorded.
#include <QCheckBox>
#include <QVariant>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "pos/nfce/emissor_nfce.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/nfce/receipts/nfce_danfe.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/ui/closing/exchange_voucher_dialog.h"
#include "pos/sale/ui/closing/sequence/hub_confirmation.h"
#include "pos/sale/ui/closing/sequence/janelas_pagamento_tela.h"
#include "pos/sale/ui/closing/sequence/terminais_cartao_estacao.h"
#include "pos/sale/ui/closing/sequence/troco_carteira_tela.h"
#include "pos/sale/ui/entry/sale_entry_after_sale.h"
#include "pos/sale/ui/entry/sale_entry_closing_screen.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sat/pdv/emissor_cfe.h"
#include "pos/shift/vouchers/sale_printouts.h"
#include "pos/station/station_identity.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"

namespace tavil::pos {

namespace {

// The receipt on the card terminal that took the payment, when the station prints there.
void MarcaImpressaoNoTerminal(TImpressao &impressao, fechamento::TFormFechamentoPagamento &hub,
                              platform::db::Connection &conexao, const QString &tipo, bool imprimeDocStone)
{
    auto &g = hub.gravacao();
    const TImpressaoNoTerminal r = ImpressaoNoTerminal(
        hub.pagamentos().sTipoTransacaoCartao, tipo,
        g.TemFormaPagamento(0) || g.TemFormaPagamento(3) || g.TemFormaPagamento(4), imprimeDocStone,
        shared::LeParametro(conexao, shared::pos::config_daxo::PARAM_ImpressaoPOS()));
    impressao.Stone_ImpressaoPOS = r.stone;
    impressao.DAXO_ImpressaoPOS = r.daxo;
}

} // namespace

void TRegistroVendaTela::ConfirmaFechamento(fechamento::TFormFechamentoPagamento &hub)
{
    if (!m_tela || !m_venda || !m_venda->aberta())
        return;
    TFormPrincipal &tela = *m_tela;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    const auto novaNFCe = [this, &conexao] {
        auto n = std::make_unique<TNFCe>(nullptr, &conexao);
        if (configuraNFCe)
            configuraNFCe(*n);
        return n;
    };
    // The screen's and the station's parts of the run.
    TTelaFechamentoVenda telaFechamento(tela, hub, conexao, executaModal);
    TJanelasPagamentoTela janelas(hub, conexao, executaModal, tela.Configuracoes.sArquivoIni, tela.iCaixa,
                                  shipayEnviado);
    TTrocoCarteiraTela trocoCarteira(hub, conexao, executaModal);
    TTerminaisCartaoEstacao terminais(hub, tela, conexao, executaModal);
    terminais.FExistePromoBin = hub.contexto().FExistePromoBin;
    TTefCartoesEstacao tefEstacao(tela.Configuracoes.sArquivoIni, conexao);
    TValidadorPagamentosEstacao validador(tela.iCaixa, conexao);
    // After an issued sale, each with its own handler: the receipt (a CF-e's always, an NFC-e's when the
    // station prints every receipt or the customer dialog asked for it), then the gift receipt and the
    // exchange voucher when they were asked for.
    std::vector<fechamento::TAcaoPosVenda> acoes;
    const QString estacao = tela.Configuracoes.sArquivoIni;
    const QString tipo = hub.contexto().tipoDocumento;
    const bool imprimeDocStone = tela.Configuracoes.Stone2_0_ImprimeDocPOS;
    const int caixa = tela.iCaixa, casasQtde = tela.Configuracoes.iCasasDecQtde,
              casasPreco = tela.Configuracoes.iCasasDecPreco;
    acoes.push_back(
        {QStringLiteral("Cupom"), [&hub, &conexao, estacao, tipo, imprimeDocStone, caixa, casasQtde,
                                   casasPreco](const TDados_NF &venda) {
             // Read when it runs: the confirmation's customer form may have asked for it.
             if (tipo != QLatin1String("SAT") &&
                 !ImprimeCupomNFCe(hub.contexto().bImprimir_NFCe, hub.DadosEnvio, hub.contexto().ufEmitente))
                 return;
             TImpressao impressao = TImpressao::DaEstacao(&conexao, estacao);
             MarcaImpressaoNoTerminal(impressao, hub, conexao, tipo, imprimeDocStone);
             TfrmNFCeDanfe danfe(&conexao, tipo, &impressao, estacao);
             // the screen's decimals and the till's terminal, as the screen holds them
             danfe.TelaVenda = DadosTelaVendaDoCaixa(conexao, caixa, casasQtde, casasPreco);
             if (tipo == QLatin1String("SAT"))
                 danfe.ImprimeSAT(venda.id_NFVenda);
             else
                 danfe.ImprimeNFCe(venda.id_NFVenda);
         }});
    if (hub.CheckBoxPresente && hub.CheckBoxPresente->isChecked())
        acoes.push_back(
            {QStringLiteral("Comprovante de presente"), [&conexao, estacao](const TDados_NF &venda) {
                 ImprimeComprovantePresente(conexao, venda.id_NFVenda, estacao);
             }});
    if (hub.compTroca() && hub.compTroca()->regras().bComp_Troca() && hub.cbCompTroca && hub.cbCompTroca->isChecked())
        acoes.push_back({QStringLiteral("Comprovante de troca"), [&hub, estacao](const TDados_NF &venda) {
                             fechamento::TComprovanteTroca &troca = hub.compTroca()->regras();
                             troca.arquivoIni = estacao;
                             troca.Imprime_comprovante_Troca(venda.id_NFVenda);
                         }});
    AcrescentaAcoesPosVenda(acoes, hub, {&conexao, estacao, tipo, tela.iCaixa, novaNFCe});
    const fechamento::TResultadoFechamento r =
        fechamento::ConfirmaPeloHub(hub, [&](fechamento::TSequenciaFechamento &s) {
            s.tela = &telaFechamento;
            s.dispositivos = &telaFechamento;
            s.janelas = &janelas;
            s.trocoCarteira = &trocoCarteira;
            s.relogio = relogioFechamento.get();
            s.DefineObservador(observadorFechamento);
            s.emissor = emissor;
            if (!s.emissor && tipo == QLatin1String("SAT"))
                s.emissor = std::make_shared<sat::TEmissorCFe>(conexao, tela.iCaixa);
            else if (!s.emissor)
                s.emissor = std::make_shared<TEmissorNFCe>(conexao, [this, &telaFechamento](TNFCe &n) {
                    if (configuraNFCe)
                        configuraNFCe(n);
                    // "Registrando Venda..." goes once the document is built: the send shows its status.
                    n.AoGerarDocumento = [&telaFechamento] { telaFechamento.Aguarde(QString()); };
                });
            s.acoesPosVenda = std::move(acoes);
            s.idPdv = tela.iCaixa;
            s.idFuncionario = tela.IdFuncionario;
            s.serialEstacao = SerialDoDiscoC();
            s.build = shared::VersaoBuildAtual();
            s.bloqueiaDescontoPromocao = tela.FBloqueiaDescontoPromocao;
            s.cartoes.terminais = terminaisCartao ? terminaisCartao : &terminais;
            s.cartoes.tef = tefCartoes ? tefCartoes : &tefEstacao;
            s.cartoes.validador = &validador;
            if (hub.contexto().FExistePromoBin && m_venda)
                s.promocaoBin = m_venda->promocoes.PromoBinJaAceita();
            s.tipoMercadoPago =
                shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("MERCADO_PAGO"),
                                       QStringLiteral("Tipo"), int(platform::FieldType::ftInteger), 0)
                    .toInt();
        });
    // A run that ended the sale (recorded or discarded) ends a reopening too.
    if (r == fechamento::TResultadoFechamento::Gravada || r == fechamento::TResultadoFechamento::FalhaGravacao)
        tela.bReabrindo = false;
}

} // namespace tavil::pos
