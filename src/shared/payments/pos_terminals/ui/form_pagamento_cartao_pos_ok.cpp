// TFormPagamentoCartaoPOS: the OK road — the checks, the acquirer order, the Daxo order and the results.
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/pos_terminals/consultas_pos.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/informa_valor.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared::pos {

namespace {

// The id of `texto` (case-insensitive) in a list of descriptions; 0 when missing.
int IdDaLista(platform::dataset::ClientDataSet *cds, const QString &campoId, const QString &texto)
{
    // A null or closed dataset, or an empty text, gives 0 like a missing description, so callers
    // need no test of their own.
    if (!cds || !cds->active() || texto.isEmpty())
        return 0;
    // The search moves the dataset's cursor and leaves it on the match, or at the end when nothing
    // matched. With repeated descriptions the first row wins.
    for (cds->first(); !cds->eof(); cds->next())
        if (cds->fieldByName(QStringLiteral("DESCRICAO")).asString().compare(texto, Qt::CaseInsensitive) == 0)
            return int(cds->fieldByName(campoId).asInteger());
    return 0;
}

// Used when the caller set no RealizaVendaStone. The progress dialog lives only inside this call,
// so its transaction list and manual-entry flag are taken out before it is destroyed.
TResultadoVendaStone VendaStonePadrao(const acquirer::TPreTransacao_Pag &pagamento,
                                      acquirer::TStone2_0_TipoIntegracao tipo, bool imprimir)
{
    acquirer::TfrmPOSStoneProgress progresso(ConexaoPrincipal);
    TResultadoVendaStone r;
    r.ok = progresso.Realizar_Venda_POS(pagamento, tipo, imprimir) == QDialog::Accepted;
    r.dados = progresso.Dados_Stone2_0();
    r.infManual = progresso.bInf_DadosManualmente();
    return r;
}

} // namespace

// The result is always false, so a check can refuse with a single `return Recusa(...)`. The focus
// moves only after the message closes, and only to a field that can take it; `campo` may be null.
bool TFormPagamentoCartaoPOS::Recusa(const QString &texto, QWidget *campo)
{
    MostraMensagem(texto, MessageKind::Information);
    if (campo && campo->isEnabled())
        campo->setFocus();
    return false;
}

void TFormPagamentoCartaoPOS::btnOkClick()
{
    // The prompts and the order below process events while this call is still running. The flag
    // makes a second OK return at once instead of sending a second order.
    if (m_confirmando)
        return;
    m_confirmando = true;
    btnOk->setEnabled(false);
    // The destructor runs on each way out, so a refused check, a left prompt or a failed order
    // gives the button and the flag back without code at every return.
    struct Reabilita
    {
        TFormPagamentoCartaoPOS *f;
        ~Reabilita()
        {
            f->m_confirmando = false;
            f->btnOk->setEnabled(true);
        }
    } reabilita{this};

    // A disabled brand box is not asked for, since the terminal's answer fills it. ConfirmaStone
    // enables it when that answer carries no data, and from then on this check applies.
    if (cbBandeira->isEnabled() && cbBandeira->currentText().trimmed().isEmpty()) {
        Recusa(QStringLiteral("Informe a bandeira do cartão para prosseguir."), cbBandeira);
        return;
    }
    if (cbAdministradora->currentText().trimmed().isEmpty()) {
        Recusa(QStringLiteral("Informe a administradora do cartão para prosseguir."), cbAdministradora);
        return;
    }
    // An enabled number field is compulsory for an NFS-e sale, for manual Stone entry, or under
    // bObrigaNumAut in POS mode. In Daxo mode bObrigaNumAut alone does not ask for it.
    if (edtNumAut->isEnabled() && edtNumAut->text().trimmed().isEmpty() &&
        (iIdNFVendaNFSe > 0 || POS_Stone_InfManual || (bObrigaNumAut && m_modo == TModoPOS::POS))) {
        Recusa(QStringLiteral("Informe o número da transação para prosseguir."), edtNumAut);
        return;
    }
    // Cleared on each attempt, so a date accepted before an order that failed does not stay behind
    // when the cashier then unticks the box.
    Daxo_Dt_Debito_PreDatado = QDate();
    if (m_modo == TModoPOS::Daxo && cbOperacao->currentText() == OpDebitoBanriCompras() &&
        chkDebito_PreDat->isChecked()) {
        QDate data = PreDatadoProposto(Hoje());
        // Either prompt starts from the proposed date in `data`. The built-in one changes it only
        // when accepted.
        const bool informou = InformaDataPreDatado ? InformaDataPreDatado(data) : [&] {
            TFInformaValor d(this);
            d.setTitulo(QStringLiteral("Débito Pré-Datado"));
            d.setTexto(QStringLiteral("Informe a data para o Débito"));
            d.setInformacao(QStringLiteral("*Permitido entre 5 e 60 dias úteis"));
            d.setObriga_Informar(false);
            d.setDataMinima(PreDatadoMinimo(Hoje()));
            d.setDataMaxima(PreDatadoMaximo(Hoje()));
            d.setData(data);
            if (d.exec() != QDialog::Accepted)
                return false;
            data = d.Data();
            return true;
        }();
        // The limits are tested again here because an InformaDataPreDatado set by the caller is
        // not bound by the minimum and maximum given to the built-in prompt.
        if (!informou || !PreDatadoPermitido(data, Hoje()))
            return;
        Daxo_Dt_Debito_PreDatado = data;
    }
    if (cbPortador->currentText().trimmed().isEmpty()) {
        Recusa(QStringLiteral("Informe um portador para prosseguir."), cbPortador);
        return;
    }
    // The terminal is reached only after all the field checks, so a missing field cannot be found
    // after the card was charged. POS mode, and STONE mode in the back office, send nothing and go
    // straight to the results.
    if (m_modo == TModoPOS::STONE && !bRetaguarda) {
        if (!ConfirmaStone())
            return;
    } else if (m_modo == TModoPOS::Daxo) {
        if (!ConfirmaDaxo())
            return;
    }
    // Runs after the order because the confirmation may have rewritten the brand and number
    // fields. The ids must come from the final texts.
    Resultados();
    Lembra();
    accept();
}

bool TFormPagamentoCartaoPOS::ConfirmaStone()
{
    // Manual entry sends no order. The first transaction is copied, so what the cashier cannot
    // type is kept, and its four typed fields are replaced; the others follow unchanged. With
    // three transactions, index 0 is edited, 1 and 2 are copied, and Qtde_Transacoes is 3. With
    // none, the list gets one entry.
    if (POS_Stone_InfManual) {
        acquirer::TDados_Stone2_0 d;
        if (Dados_Stone2_0 && Dados_Stone2_0->Count() > 0)
            d = Dados_Stone2_0->getDados_Stone2_0(0);
        d.AuthorizationCode = edtNumAut->text();
        d.SchemeName = cbBandeira->currentText();
        d.TerminalSerialNumber = edt_POSSerial->text();
        d.Stone_ID = edtStoneID->text();
        auto lista = std::make_unique<acquirer::TLstDados_Stone2_0>();
        lista->Add(d);
        for (int i = 1; Dados_Stone2_0 && i < Dados_Stone2_0->Count(); ++i)
            lista->Add(Dados_Stone2_0->getDados_Stone2_0(i));
        // Replaced only now, because the loop above still reads the old list.
        Dados_Stone2_0 = std::move(lista);
        Qtde_Transacoes = Dados_Stone2_0->Count();
        return true;
    }
    // A disabled operation box means that the operation is chosen on the terminal;
    // setTransacao_POSStone2_0 reads the same state when it fills the box from the answer.
    const bool definidoNoPOS = !cbOperacao->isEnabled();
    const acquirer::TPreTransacao_Pag pagamento = MontaPreTransacao(
        cbOperacao->currentText(), definidoNoPOS, NumeroParcelas(), PlanoSelecionado(),
        DescricaoPedidoStone(sNome_Doc, iCaixa, Agora()), cValor, sNomeCliente, sEmailCliente);
    const auto tipo = acquirer::TStone2_0_TipoIntegracao(acquirer::SessaoStone().tipoIntegracao);
    TResultadoVendaStone r = RealizaVendaStone ? RealizaVendaStone(pagamento, tipo, Stone2_0_ImprimeDocPOS)
                                               : VendaStonePadrao(pagamento, tipo, Stone2_0_ImprimeDocPOS);
    // A refused order leaves the earlier data, count and manual flag as they were.
    if (!r.ok)
        return false;
    Dados_Stone2_0 = std::move(r.dados);
    Qtde_Transacoes = Dados_Stone2_0 ? Dados_Stone2_0->Count() : 0;
    POS_Stone_InfManual = r.infManual;
    // The order went through but brought no transactions. The form stays open for typing, and
    // since POS_Stone_InfManual is now set, the next OK takes the manual branch above instead of
    // ordering again. Operation and instalments are locked, as they were already sent.
    if (!Dados_Stone2_0 || Dados_Stone2_0->Count() == 0) {
        POS_Stone_InfManual = true;
        Qtde_Transacoes = 1;
        cbOperacao->setEnabled(false);
        cbParcelas->setEnabled(false);
        for (auto [campo, rotulo] : {std::pair<QWidget *, QLabel *>{cbBandeira, lbBandeira},
                                     {edtNumAut, lbNumAut},
                                     {edt_POSSerial, lbPOSSerial},
                                     {edtStoneID, lbStoneID}}) {
            rotulo->setText(rotulo->text().replace(QStringLiteral(" (retornado pela Stone)"),
                                                   QStringLiteral(" (Stone não retornou)")));
            campo->setEnabled(true);
        }
        cbBandeira->setFocus();
        return false;
    }
    // Shows the first transaction in the fields; the caller can show another through the same
    // method.
    setTransacao_POSStone2_0(0);
    return true;
}

bool TFormPagamentoCartaoPOS::ConfirmaDaxo()
{
    const QString op = cbOperacao->currentText();
    if (op == OpPIX() && m_parcelas.empty())
        return Recusa(QStringLiteral("Nenhum parcelamento cadastrado/ativo para PIX."), cbOperacao);
    const TConfigDaxoPOS *terminal = TerminalDaxo();
    if (!terminal)
        return Recusa(QStringLiteral("Configuração da integradora não encontrada."), cbAdministradora);
    // Only a terminal with INTEGRADORA 0 takes this operation. The test comes before any contact
    // with the server.
    if (terminal->INTEGRADORA != 0 && op == OpDebitoBanriCompras())
        return Recusa(QStringLiteral("Operação disponível apenas para Administradora \"Vero - Banrisul\"."),
                      cbOperacao);

    TDaxo_Manager daxo(terminal->IP_DAXO, terminal->Porta_DAXO, terminal->TimeOutDAXO);
    // Closes the wait popup on each return below, including the early ones.
    struct Fecha
    {
        ~Fecha() { FechaAguarde(); }
    } fecha;
    uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, enviando pedido Daxo..."), false, false);
    if (!daxo.Valida_Daxo())
        return false;
    TDadosPedidoDaxo d;
    d.operacao = op;
    d.numeroParcelas = NumeroParcelas();
    d.plano = PlanoSelecionado();
    d.preDatado = chkDebito_PreDat->isChecked();
    d.dataPreDatado = Daxo_Dt_Debito_PreDatado;
    d.terminal = *terminal;
    d.cpfCnpjCliente = sCpfCnpjCliente;
    d.valor = cValor;
    d.serialSistema = sSerialInstalacao;
    // The back office wins over bEmiteSAT: with both set, 55 is sent.
    d.docModel = bRetaguarda ? 55 : (bEmiteSAT ? 59 : 65);
    // With no reserved id and the generator at 1041, the order carries 1042.
    d.idVenda =
        iIdVenda > 0 ? iIdVenda : GeraNovoCodigo(m_conexao, QStringLiteral("GEN_TB_NFVENDA_ID"), 0) + 1;
    TPayload pedido = MontaPedidoDaxo(d);
    // The transaction id is made from the finished order, so the order must be complete before
    // this line and the id set before it is sent.
    pedido.transactionId = daxo.Gera_transactionID(sCNPJEmitente, pedido);
    uFuncoesKv::MostraAguarde(0, QStringLiteral("Pedido enviado, aguardando resposta do Daxo..."), false,
                              false);
    if (!daxo.Enviar_Pedido(pedido))
        return false;
    const std::unique_ptr<TPayload> resposta = daxo.Resposta_Pedido(pedido);
    if (!resposta)
        return false;
    // The popup is closed by hand here because `fecha` would close it only after the message had
    // been answered. The second close on return must therefore stay harmless.
    if (!resposta->Approved) {
        FechaAguarde();
        return Recusa(
            QStringLiteral("Pagamento não realizado no POS.\r\nPedido cancelado pelo usuário no POS ou "
                           "problema com o cartão."),
            cbOperacao);
    }
    const QString bandeira = resposta->Flag.toUpper();
    // A brand that the list lacks is added so that it can be selected. If cdsBandeiras has no such
    // description, Resultados gives it ID_Bandeira 0.
    if (!Seleciona(cbBandeira, bandeira)) {
        cbBandeira->addItem(bandeira);
        cbBandeira->setCurrentIndex(cbBandeira->count() - 1);
    }
    edtNumAut->setText(resposta->CardAuthorizationCode);
    edt_POSSerial->setText(resposta->MachineSerial);
    return true;
}

void TFormPagamentoCartaoPOS::setTransacao_POSStone2_0(int indice)
{
    // Manual entry is left alone, or the transaction's data would overwrite what the cashier
    // typed. An index out of range changes nothing.
    if (POS_Stone_InfManual || !Dados_Stone2_0 || indice < 0 || indice >= Dados_Stone2_0->Count())
        return;
    const acquirer::TDados_Stone2_0 &d = Dados_Stone2_0->getDados_Stone2_0(indice);
    const QString fonte = d.AccountFundingSource.toLower();
    // The operation follows the answer only when the box is locked; one picked by the cashier
    // stays. A funding source other than credit, debit or prepaid counts as voucher.
    if (!cbOperacao->isEnabled()) {
        QString op = OpVoucher();
        if (fonte == QLatin1String("credit"))
            op = OpCredito();
        else if (fonte == QLatin1String("debit"))
            op = OpDebito();
        else if (fonte == QLatin1String("prepaid"))
            op = OpPrePago();
        // The signal is held back so that the change handler runs once, through the direct call
        // below, even when the index does not change.
        QSignalBlocker bloqueio(cbOperacao);
        const int i = cbOperacao->findText(op);
        cbOperacao->setCurrentIndex(i);
    }
    cbOperacaoChange();
    const QString bandeira = d.SchemeName.toUpper();
    const int ib = cbBandeira->findText(bandeira);
    if (ib >= 0)
        cbBandeira->setCurrentIndex(ib);
    else
        cbBandeira->setEditText(bandeira);
    edtNumAut->setText(d.AuthorizationCode);
    edt_POSSerial->setText(d.TerminalSerialNumber);
    edtStoneID->setText(d.Stone_ID);
    if (cbParcelas->count())
        cbParcelas->setCurrentIndex(0);
    if (fonte == QLatin1String("credit")) {
        // With a down payment the plan counts one instalment more: 3 from the terminal look for
        // the plan with N_PARCELAS 4. When no plan matches, the first one stays selected.
        const int alvo = d.InstallmentQuantity + (bEntrada ? 1 : 0);
        for (size_t i = 0; i < m_parcelas.size(); ++i)
            if (m_parcelas[i].N_PARCELAS == alvo) {
                cbParcelas->setCurrentIndex(int(i));
                break;
            }
    }
    // Keeps the ids in step with the transaction shown, also when the caller switches to another
    // index.
    Resultados();
}

void TFormPagamentoCartaoPOS::Resultados()
{
    ID_Bandeira = IdDaLista(cdsBandeiras, QStringLiteral("ID_BANDEIRA"), cbBandeira->currentText());
    // For Daxo the administrator is the name configured for the terminal, not the text in the box;
    // without a terminal the box text is used.
    const QString adm = m_modo == TModoPOS::Daxo && TerminalDaxo() ? TerminalDaxo()->str_integradora
                                                                   : cbAdministradora->currentText();
    sAdministradora = adm;
    ID_Administradora = IdDaLista(cdsAdministradoras, QStringLiteral("ID_ADMINISTRADORA"), adm);
    const TParcela *plano = PlanoSelecionado();
    // With the instalment choice hidden, or no plan selected, the id is 0 even if the box still
    // holds something.
    ID_Parcela = bExibeParcelamento && plano ? plano->ID_PARCELA : 0;
    ID_Portador = TConsultasPos(m_conexao).IdPortador(cbPortador->currentText());
}

} // namespace tavil::shared::pos
