// The closing hub's confirm on the sale screen: the closing sequence over the open sale, with the
// program's issuing (the NFC-e sent to the tax authority, the CF-e to the SAT), the drawer and the
// supervisor prompt, and the screen's sale closed once it was recorded.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/nfce/emissor_nfce.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/nfce/receipts/nfce_danfe.h"
#include "pos/payments/change_to_wallet/troco_simples_api.h"
#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"
#include "pos/payments/wallets/ui/pag_shipay.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/ui/hub_confirmation.h"
#include "pos/sale/closing/ui/exchange_voucher_dialog.h"
#include "pos/sale/entry/ui/sale_entry_after_sale.h"
#include "pos/sale/entry/ui/sale_entry_cards.h"
#include "pos/sale/entry/ui/sale_entry_payment_windows.h"
#include "pos/sale/entry/ui/sale_entry_screen.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sat/pdv/emissor_cfe.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/shift/ui/supervisor_form.h"
#include "pos/shift/vouchers/sale_printouts.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/station_identity.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/finance/ui/recibo_credito_cliente.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

namespace {

// The receipt on the card terminal that took the payment, when the station prints there.
void MarcaImpressaoNoTerminal(TImpressao &impressao, fechamento::TFormFechamentoPagamento &hub,
                              platform::db::Connection &conexao, const QString &tipo, bool imprimeDocStone)
{
    auto &g = hub.gravacao();
    // The third argument is true when the sale has a payment of form 0, 3 or 4. The result carries
    // one flag per terminal kind, and both are copied to the print settings.
    const TImpressaoNoTerminal r = ImpressaoNoTerminal(
        hub.pagamentos().sTipoTransacaoCartao, tipo,
        g.TemFormaPagamento(0) || g.TemFormaPagamento(3) || g.TemFormaPagamento(4), imprimeDocStone,
        shared::LeParametro(conexao, shared::pos::config_daxo::PARAM_ImpressaoPOS()));
    impressao.Stone_ImpressaoPOS = r.stone;
    impressao.DAXO_ImpressaoPOS = r.daxo;
}

// The mask keeps at least one digit before the separator and exactly two after it, so a half is
// written with a leading zero. The wallet window takes both quantities and values in this form.
QString comVirgula(platform::Currency valor)
{
    return platform::FormatFloat(QStringLiteral("0.00"), valor);
}

} // namespace

// The wallet window and the change-to-wallet charge over the hub: the windows of the payments, the service
// of the change-to-wallet charge and its wait window.
void TRegistroVendaTela::ganchosCarteiras(fechamento::TGanchosSequencia &g, QWidget &hub)
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    TFormPrincipal &tela = *m_tela;
    // Each hook is set only when empty, so one supplied from outside wins over the program's own.
    // The defaults hold references to the hub and must not be kept after it closes.
    if (!g.pagaShiPay)
        g.pagaShiPay = [this, &tela, &hub, &conexao](fechamento::TPedidoShiPay &pedido) {
            shipay::TFPagShipay janela(&hub, &conexao);
            // The printer comes from the NFCE section of the ini file named in TCFeDados; with no
            // such key the name is empty.
            janela.NomeImpressora = shared::LeParametroIni(TCFeDados::sArquivoIni, QStringLiteral("NFCE"),
                                                           QStringLiteral("IMPRESSORA"),
                                                           int(platform::FieldType::ftString), QString())
                                        .toString();
            janela.idPDV = tela.iCaixa;
            janela.Serial = SerialDoDiscoC();
            // The screen's own shipayEnviado goes into the window and, after a confirmed payment,
            // comes back below, so a later wallet payment starts from what an earlier one left.
            janela.ShipayEnviado = shipayEnviado;
            for (const fechamento::TLinhaShiPay &l : pedido.produtos)
                janela.adicionaProduto(l.idIdentificador, comVirgula(l.qtde), comVirgula(l.valor));
            janela.valor = pedido.valor;
            janela.idNFVenda = pedido.idNFVenda;
            janela.idCliente = pedido.idCliente;
            janela.cliente = pedido.cliente;
            janela.email = pedido.email;
            janela.cpf = pedido.cpf;
            // On a cancelled window the order keeps no order id, QR code text or status from it,
            // and shipayEnviado is not updated.
            if (executaModal(janela) != QDialog::Accepted)
                return false;
            pedido.idOrdem = janela.idOrdem;
            pedido.qrCodeText = janela.qrCodeText;
            pedido.status = janela.statusOrder;
            pedido.meioPagamento = janela.MeioPgto();
            // Only an unset value is replaced: once a payment has filled it, later ones in the
            // sale leave it alone.
            if (!shipayEnviado)
                shipayEnviado = janela.ShipayEnviado;
            return true;
        };
    if (!g.janelaCobrancaTroco)
        g.janelaCobrancaTroco = [this, &hub](fechamento::TCobrancaTrocoSimples &c) {
            troco::TfrmTrocoFacilCobranca janela(&hub, c.valor, c.cpf);
            // The window may change the CPF, so it is copied back, but only after a confirmation.
            if (executaModal(janela) != QDialog::Accepted)
                return false;
            c.cpf = janela.cpf;
            return true;
        };
    if (!g.trocoSimplesAtivo)
        g.trocoSimplesAtivo = [] { return troco::TTrocoFacilApi::isActive(); };
    if (!g.cobraTroco)
        g.cobraTroco = [&conexao](const QString &cpf, platform::Currency valor) {
            // Charge, check and delivery each build their own TTrocoFacilApi, so nothing passes
            // between them except the arguments, such as the id given to checkCobranca.
            return troco::TTrocoFacilApi(conexao).doCobranca(cpf, QString(), valor);
        };
    if (!g.confereCobrancaTroco)
        g.confereCobrancaTroco = [&conexao](int id) { return troco::TTrocoFacilApi(conexao).checkCobranca(id); };
    if (!g.entregaTroco)
        g.entregaTroco = [&conexao](const QString &cpf, platform::Currency valor) {
            return troco::TTrocoFacilApi(conexao).doEntrega(cpf, valor);
        };
    if (!g.resultadoEntrega)
        g.resultadoEntrega = [this, &hub](const QString &detalhes, platform::Currency valor, const QString &cpf,
                                          bool sucesso) {
            troco::TfrmTrocoFacilEntregaFinaliza janela(&hub, detalhes, valor, cpf, sucesso);
            // The window only shows how the delivery went; its answer is not used.
            executaModal(janela);
        };
    if (!g.progressoTroco)
        g.progressoTroco = [&hub](const QString &texto) {
            // An empty text closes the progress window and any other text shows it, so a step that
            // opened it must end with an empty one.
            if (texto.isEmpty())
                troco::closeProgress(&hub);
            else
                troco::showProgress(&hub, texto);
        };
}

// Runs the closing in three stages: completes a set of hooks, lists what to do after an issued
// sale, then hands both to ConfirmaPeloHub with a function that sets up the sequence. Without an
// open sale it does nothing.
void TRegistroVendaTela::ConfirmaFechamento(fechamento::TFormFechamentoPagamento &hub)
{
    if (!m_tela || !m_venda || !m_venda->aberta())
        return;
    TFormPrincipal &tela = *m_tela;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // Works on a copy. The defaults added below refer to this hub and to locals, so storing them
    // in the member would leave them there for the next closing, with a hub that is gone.
    fechamento::TGanchosSequencia g = ganchosSequencia;
    // Gives a new TNFCe on each call, passed through configuraNFCe when one is set, so that
    // setting also reaches the documents made by the after-sale actions.
    const auto novaNFCe = [this, &conexao] {
        auto n = std::make_unique<TNFCe>(nullptr, &conexao);
        if (configuraNFCe)
            configuraNFCe(*n);
        return n;
    };
    if (!g.contingenciaIniciada)
        g.contingenciaIniciada = [&tela] { tela.TimerAutoContingency->start(); };
    if (!g.respostaFiscalVFPe)
        g.respostaFiscalVFPe = [&conexao](int fila) {
            sat::TSat sat(0, &conexao);
            sat.RespostaFiscal(fila);
        };
    if (!g.abreGaveta)
        g.abreGaveta = [&tela] { tela.AbreGaveta(false); };
    if (!g.autorizaSupervisor)
        g.autorizaSupervisor = [this, &tela, &conexao] {
            TFormSenhaSupervisor senha(conexao, &tela);
            // The dialog's own result is ignored; what counts is whether a valid password was
            // entered, so merely closing the window does not authorise.
            executaModal(senha);
            return senha.senhaValida();
        };
    if (!g.lancaParcelamento)
        // The hub's own instalment step: its dialog with every setting of the hub (the other companies' limit,
        // the store-credit timer, the promissory note, the PIX QR code of an integrated account).
        g.lancaParcelamento = [&hub](const QString &descricao, platform::dataset::ClientDataSet &parcelas,
                                     platform::Currency valor, int controle) {
            // The hub's step is given the code 3 for Prazo; other descriptions go through as they
            // are.
            return hub.LancaParcelamento(descricao == QLatin1String("Prazo") ? QStringLiteral("3") : descricao,
                                         parcelas, valor, false, QString(), false, controle, true);
        };
    if (!g.congela)
        g.congela = [&hub](bool congelado) {
            // Some of these controls may be null and are skipped. Unfreezing enables each one that
            // exists, whatever its state was before the freeze.
            for (QWidget *w : std::initializer_list<QWidget *>{hub.botaoOk(), hub.botaoSair(), hub.bitBtnMarketplace,
                                                               hub.KvDBTotalCupom, hub.ListBoxFormas, hub.KvDBRestante,
                                                               hub.btnAdicionar, hub.dbgPagamentos})
                if (w)
                    w->setEnabled(!congelado);
        };
    if (!g.aguarde)
        g.aguarde = [](const QString &texto) {
            // As with the change progress, an empty text closes the wait window.
            if (texto.isEmpty())
                shared::FechaAguarde();
            else
                shared::uFuncoesKv::MostraAguarde(0, texto, false, false);
        };
    if (!g.imprimeReciboCredito)
        g.imprimeReciboCredito = [&conexao](const QString &obs, const QString &cliente, platform::Currency valor) {
            shared::TdmRelReciboCredCli recibo;
            recibo.imprimeReciboCFE(conexao, false, valor, platform::Currency(), cliente, obs);
        };
    if (!g.emitida)
        g.emitida = [&tela](const nfce::TDados_NF &venda, bool contingencia) {
            tela.MostraLabelAjuda(fechamento::TextoDocumentoEmitido(venda, contingencia));
        };
    if (!g.cupomAberto)
        g.cupomAberto = [&tela](bool aberto) {
            // Only the screen here: the hub still reads the sale's recording, which goes when it closes.
            if (aberto)
                return;
            // The flag is cleared before the screen is told. The sale object itself is left alone
            // here.
            tela.bCupomAberto = false;
            tela.CupomAberto(false);
        };
    // Comes after the hooks above and fills only those still empty, so what ganchosSequencia
    // brought is kept.
    ganchosCarteiras(g, hub);
    GanchosJanelasPagamento(g, hub, conexao, executaModal, tela.Configuracoes.sArquivoIni, tela.iCaixa);
    // After an issued sale, each with its own handler: the receipt (a CF-e's always, an NFC-e's when the
    // station prints every receipt or the customer dialog asked for it), then the gift receipt and the
    // exchange voucher when they were asked for.
    std::vector<fechamento::TAcaoPosVenda> acoes;
    // These values are copied into the actions, while the hub and the connection are held by
    // reference; the actions must therefore run while the hub is still there.
    const QString estacao = tela.Configuracoes.sArquivoIni;
    const QString tipo = hub.contexto().tipoDocumento;
    const bool imprimeDocStone = tela.Configuracoes.Stone2_0_ImprimeDocPOS;
    // The receipt is pushed first, so it stands ahead of the gift receipt and the exchange voucher
    // in the list.
    acoes.push_back({QStringLiteral("Cupom"), [&hub, &conexao, estacao, tipo, imprimeDocStone](const nfce::TDados_NF &venda) {
                             // Read when it runs: the confirmation's customer form may have asked for it.
                             if (tipo != QLatin1String("SAT") &&
                                 !ImprimeCupomNFCe(hub.contexto().bImprimir_NFCe, hub.DadosEnvio,
                                                   hub.contexto().ufEmitente))
                                 return;
                             // The print settings are built anew when the action runs, by when the
                             // hub holds the payments that decide on terminal printing. The
                             // receipt form gets a pointer to them, so they are declared before it
                             // and outlive it.
                             TImpressao impressao = TImpressao::DaEstacao(&conexao, estacao);
                             MarcaImpressaoNoTerminal(impressao, hub, conexao, tipo, imprimeDocStone);
                             TfrmNFCeDanfe danfe(&conexao, tipo, &impressao, estacao);
                             if (tipo == QLatin1String("SAT"))
                                 danfe.ImprimeSAT(venda.id_NFVenda);
                             else
                                 danfe.ImprimeNFCe(venda.id_NFVenda);
                         }});
    // Unlike the receipt, this choice is read now: ticking the box once the sequence has started
    // adds no action.
    if (hub.CheckBoxPresente && hub.CheckBoxPresente->isChecked())
        acoes.push_back({QStringLiteral("Comprovante de presente"), [&conexao, estacao](const nfce::TDados_NF &venda) {
                             ImprimeComprovantePresente(conexao, venda.id_NFVenda, estacao);
                         }});
    // The voucher needs the hub's voucher object, its rule switched on, and the box both present
    // and ticked. The pointers are tested before use because a hub may lack them.
    if (hub.compTroca() && hub.compTroca()->regras().bComp_Troca() && hub.cbCompTroca && hub.cbCompTroca->isChecked())
        acoes.push_back({QStringLiteral("Comprovante de troca"), [&hub, estacao](const nfce::TDados_NF &venda) {
                             fechamento::TComprovanteTroca &troca = hub.compTroca()->regras();
                             troca.arquivoIni = estacao;
                             troca.Imprime_comprovante_Troca(venda.id_NFVenda);
                         }});
    // Appends the remaining actions after the ones above; they get novaNFCe so they can make
    // configured documents themselves.
    AcrescentaAcoesPosVenda(acoes, hub, {&conexao, estacao, tipo, tela.iCaixa, novaNFCe});
    // The hooks are moved away here, so g must not be used afterwards. The setup function also
    // moves acoes out, so it can deliver the list only once.
    const fechamento::TResultadoFechamento r = fechamento::ConfirmaPeloHub(
        hub, std::move(g), [this, &tela, &hub, &conexao, &acoes, tipo](fechamento::TSequenciaFechamento &s) {
            s.aguarda = aguardaCobranca;
            // An emitter set on the screen object wins. Otherwise the document type decides: SAT
            // gets the CF-e emitter for this register, any other type the NFC-e one.
            s.emissor = emissor;
            if (!s.emissor && tipo == QLatin1String("SAT"))
                s.emissor = std::make_shared<sat::TEmissorCFe>(conexao, tela.iCaixa);
            else if (!s.emissor)
                s.emissor = std::make_shared<TEmissorNFCe>(conexao, configuraNFCe);
            s.acoesPosVenda = std::move(acoes);
            s.idPdv = tela.iCaixa;
            s.idFuncionario = tela.IdFuncionario;
            s.serialEstacao = SerialDoDiscoC();
            s.build = shared::VersaoBuildAtual();
            s.bloqueiaDescontoPromocao = tela.FBloqueiaDescontoPromocao;
            // Copied first and completed after, for the same reason as g: the station's defaults
            // refer to this hub and must not stay in the member. Card hooks already set are kept.
            s.cartoes = ganchosCartoes;
            GanchosCartoesEstacao(s.cartoes, hub, tela, conexao, executaModal);
            // An accepted BIN promotion is passed on only when the hub knows of one and the sale
            // still exists; otherwise the sequence keeps its own default.
            if (hub.contexto().FExistePromoBin && m_venda)
                s.promocaoBin = m_venda->promocoes.PromoBinJaAceita();
            // Read from the local ini file, not from the station's one used above; a missing key
            // gives 0.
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
