// The closing hub's keys and actions: the form's key preview, the shortcuts, payment entry in the amount
// edit, the list and the grid, F3 and leaving.
#include "pos/sale/ui/closing/closing_hub_form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>

#include "platform/ui/kv_num_edit.h"
#include "pos/sale/entry/nfce_5949.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"
#include <QTableView>

namespace tavil::pos::fechamento {

namespace {

// Shown where an action's hook is empty: the confirm button and the customer change.
void naoDisponivel()
{
    shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"), platform::MessageKind::Information);
}

} // namespace

// clear() leaves the list without a current item, hence the null test; callers then get an empty
// name.
QString TFormFechamentoPagamento::FormaSelecionada() const
{
    QListWidgetItem *i = ListBoxFormas->currentItem();
    return i ? i->text() : QString();
}

void TFormFechamentoPagamento::lbFecharClick()
{
    btnSairClick();
}

// Returning true keeps the event from the control; what is not handled goes on to the base class.
// Keys pass through FormKeyDown before the control sees them, and focus changes drive the frames
// and the enter and exit routines of the total.
bool TFormFechamentoPagamento::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonRelease:
        if (objeto == lbAdiant || objeto == lbValorAdiant) {
            lbAdiantClick();
            return true;
        }
        // The same two conditions guard F10: the change service must be active and no contingency
        // open (an id below 1). Otherwise the click goes on as an ordinary one.
        if (objeto == lbTrocoDeposito && m_ganchos.trocoAtivo() && m_ganchos.idContingencia() < 1) {
            m_ganchos.depositaTroco(*this);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (FormKeyDown(static_cast<QKeyEvent *>(evento), objeto))
            return true;
        break;
    case QEvent::FocusIn:
        if (objeto == KvDBTotalCupom)
            KvDBTotalCupomEnter();
        else if (objeto == KvDBRestante) {
            moldura(shValor, true);
            KvDBRestante->selectAll();
            lbChequePre->setVisible(FormaSelecionada().compare(QStringLiteral("cheque"), Qt::CaseInsensitive) == 0);
        } else if (objeto == ListBoxFormas)
            ListBoxFormasEnter();
        else if (objeto == dbgPagamentos)
            moldura(shPagamentos, true);
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // A dialog taking the focus is not leaving the control.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            break;
        if (objeto == KvDBTotalCupom)
            KvDBTotalCupomExit();
        else if (objeto == KvDBRestante) {
            moldura(shValor, false);
            lbChequePre->hide();
        } else if (objeto == ListBoxFormas)
            moldura(shFormas, false);
        else if (objeto == dbgPagamentos)
            moldura(shPagamentos, false);
        break;
    }
    default:
        break;
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

// The order of the tests matters: the form-wide keys come first, then the payment shortcuts, then
// the keys that mean something only in one control. True consumes the key, even where the action
// was refused.
bool TFormFechamentoPagamento::FormKeyDown(QKeyEvent *e, QObject *origem)
{
    const int tecla = e->key();
    if (tecla == Qt::Key_Escape) {
        btnSairClick();
        return true;
    }
    if (tecla == Qt::Key_F2) {
        if (RecusaNFCeDecreto56670())
            return true;
        AlteraCliente(false);
        // Runs after the customer dialog, so the agreement discount is worked out for the customer
        // now on the sale.
        AplicaDescontoConvenio();
        return true;
    }
    if (tecla == Qt::Key_F3) {
        FinalizaF3();
        return true;
    }
    if (tecla == Qt::Key_F8 && origem == KvDBTotalCupom) {
        KvDBTotalCupomF8();
        return true;
    }
    // The deferred cheque needs all three: focus in the amount edit, the cheque entry selected and
    // something still to pay. Otherwise F9 goes on to the tests below.
    if (tecla == Qt::Key_F9 && origem == KvDBRestante &&
        FormaSelecionada().compare(QStringLiteral("cheque"), Qt::CaseInsensitive) == 0 &&
        m_pag->Restante() > Currency()) {
        LancaChequePre();
        return true;
    }
    if (tecla == Qt::Key_F10) {
        if (m_ganchos.trocoAtivo() && m_ganchos.idContingencia() < 1) {
            m_ganchos.depositaTroco(*this);
        }
        return true;
    }
    // CarregaFormasPagamento hides this list when shortcuts are not offered, and hiding it turns
    // the shortcut keys off as well.
    if (ListBoxComandos->isVisible() && atalhoDePagamento(e))
        return true;
    if (origem == KvDBRestante && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        KvDBRestanteKeyPress();
        return true;
    }
    // The minus key is swallowed here and in the total edit, so a negative amount cannot be typed
    // with it.
    if (origem == KvDBRestante && tecla == Qt::Key_Minus)
        return true;
    if (origem == KvDBTotalCupom) {
        if (tecla == Qt::Key_Minus)
            return true;
        // Up and Down both move forward, as Enter does. Losing the focus then runs
        // KvDBTotalCupomExit through eventFilter.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
    }
    if (origem == ListBoxFormas && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        ListBoxFormasKeyDown();
        return true;
    }
    if (origem == dbgPagamentos &&
        (tecla == Qt::Key_Delete || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        dbgPagamentosKeyDown(e);
        return true;
    }
    return false;
}

// One key does the whole entry: it selects the form, adds the payment and confirms. False means
// the key belongs to no usable form, and FormKeyDown goes on with its other tests.
bool TFormFechamentoPagamento::atalhoDePagamento(QKeyEvent *e)
{
    const int id = m_atalhos.FormaDaTecla(e->key(), int(e->modifiers()));
    if (id == 0)
        return false;
    const TFormaPagamento *forma = m_pag->FormaPorId(id);
    if (!forma)
        return false;
    const auto linha = [this](const QString &texto) {
        for (int i = 0; i < ListBoxFormas->count(); ++i)
            if (ListBoxFormas->item(i)->text() == texto)
                return i;
        return -1;
    };
    // The form's own entry, or the card entry for a card form; none: the selection stays as it is.
    const auto entrada = [&]() {
        if (linha(forma->descricao) >= 0)
            return forma->descricao;
        if (EhFormaCartao(forma->descricao) && linha(QStringLiteral("Cartão")) >= 0)
            return QStringLiteral("Cartão");
        return QString();
    };
    if (!entrada().isEmpty()) {
        // The focus must move before the row is chosen: on gaining it the list runs
        // ListBoxFormasEnter, which selects a row of its own and would override a choice made
        // earlier.
        ListBoxFormas->setFocus();
        // Leaving a total typed over empties the payments and lists the forms again: the entry is taken
        // from the list as it now stands.
        const int i = linha(entrada());
        if (i >= 0)
            ListBoxFormas->setCurrentRow(i);
    }
    KvDBRestanteKeyPress();
    btnOkClick();
    return true;
}

void TFormFechamentoPagamento::AbrePagamentos()
{
    m_pag->AbrePagamentos(m_gravacao.Connection(), m_ctx.tipoDocumento == QStringLiteral("SAT"),
                          FvalorCreditoCliente);
    // The shortcut texts are read once here and compared with each key pressed.
    m_atalhos.Carrega(m_pag->qryPag);
}

void TFormFechamentoPagamento::CarregaFormasPagamento()
{
    // Both lists are refilled from one result, line for line, so a shortcut's row number matches
    // that of its form.
    const TListaFormas l = m_pag->CarregaFormasPagamento();
    ListBoxFormas->clear();
    ListBoxComandos->clear();
    ListBoxFormas->addItems(l.formas);
    ListBoxComandos->addItems(l.comandos);
    // Every line 23 pixels tall (an empty shortcut line too), so each shortcut stays beside its form.
    const int altura = 23;
    for (QListWidget *lista : {ListBoxFormas, ListBoxComandos})
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setSizeHint(QSize(0, altura));
    // clear() dropped the selection; without this row FormaSelecionada would return an empty name
    // until the user picked a form.
    if (!l.formas.isEmpty())
        ListBoxFormas->setCurrentRow(0);
    KvDBRestante->setReadOnly(l.somenteCartao);
    ListBoxComandos->setVisible(l.mostraAtalhos);
    lblAtalhos->setVisible(l.mostraAtalhos);
    // Without shortcuts the forms list takes over the freed space: its left edge goes from 349 to
    // 249 and its width from 309 to 413.
    if (l.mostraAtalhos) {
        ListBoxFormas->setGeometry(349, ListBoxFormas->y(), 309, ListBoxFormas->height());
        lblFmaPag->move(353, lblFmaPag->y());
    } else {
        ListBoxFormas->setGeometry(249, ListBoxFormas->y(), 413, ListBoxFormas->height());
        lblFmaPag->move(249, lblFmaPag->y());
    }
    DoScrollListBox1();
}

// The list is rebuilt because which forms are still usable depends on the payments entered.
void TFormFechamentoPagamento::LimpaPagamentos()
{
    m_pag->LimpaPagamentos();
    CarregaFormasPagamento();
}

void TFormFechamentoPagamento::leRestanteDigitado()
{
    m_pag->DefineRestante(valorDoEdit(KvDBRestante));
}

void TFormFechamentoPagamento::KvDBRestanteKeyPress()
{
    // The typed amount must reach m_pag first, since AdicionaPagamento receives only the form's
    // name and works on the remainder held there.
    leRestanteDigitado();
    const TResultadoPagamento r = m_pag->AdicionaPagamento(FormaSelecionada());
    // The list and the totals are rebuilt only when a payment really changed, but the total is
    // shown again and the focus placed in either case.
    if (r.alterou) {
        CarregaFormasPagamento();
        AtualizaTotais();
    }
    mostraTotal();
    focaResultado(r.foco);
}

void TFormFechamentoPagamento::btnAdicionarClick()
{
    KvDBRestanteKeyPress();
}

void TFormFechamentoPagamento::focaResultado(TFoco foco)
{
    switch (foco) {
    case TFoco::Grade:
        dbgPagamentos->setFocus();
        break;
    case TFoco::Lista:
        ListBoxFormas->setFocus();
        break;
    case TFoco::Valor:
        KvDBRestante->setFocus();
        // The whole amount is selected so that the next digit typed replaces it.
        KvDBRestante->selectAll();
        break;
    case TFoco::Ok:
        btnOk->setFocus();
        break;
    case TFoco::Nenhum:
        break;
    }
}

void TFormFechamentoPagamento::ListBoxFormasEnter()
{
    moldura(shFormas, true);
    if (ListBoxFormas->count() == 0)
        return;
    int linha = 0;
    const TCabecalhoVendaAberta &n = m_gravacao.Aberta.cabecalho;
    // A sale that already has a term plan starts on the "prazo" entry; the others, and a list
    // without that entry, start on the first row. This happens each time the list gains the focus,
    // replacing the earlier selection.
    if (n.idParcelaPrazo > 0)
        for (int i = 0; i < ListBoxFormas->count(); ++i)
            if (ListBoxFormas->item(i)->text().toLower() == QStringLiteral("prazo")) {
                linha = i;
                break;
            }
    ListBoxFormas->setCurrentRow(linha);
}

void TFormFechamentoPagamento::ListBoxFormasKeyDown()
{
    // The check is optional. When it refuses, the focus stays on the list so that another form can
    // be chosen.
    if (m_pag->validaTrocoSimples && !m_pag->validaTrocoSimples())
        return;
    KvDBRestante->setFocus();
}

void TFormFechamentoPagamento::dbgPagamentosKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete) {
        // Ctrl+Delete removes nothing, yet FormKeyDown still consumes it, so the grid does not
        // receive it either.
        if (e->modifiers() & Qt::ControlModifier)
            return;
        const TResultadoPagamento r = m_pag->RemovePagamento();
        if (r.alterou) {
            CarregaFormasPagamento();
            AtualizaTotais();
            mostraTotal();
        }
        focaResultado(r.foco);
        return;
    }
    // Enter leads to the next useful step: with a total of 50 and payments of 30 it goes back to
    // the forms, and with 50 or more to the confirm button.
    if (m_pag->TotalPagamentos() >= m_pag->Total())
        btnOk->setFocus();
    else
        ListBoxFormas->setFocus();
}

void TFormFechamentoPagamento::FinalizaF3()
{
    // The button is disabled while LancaParcelamento runs, so F3 cannot start a confirmation in
    // the middle of it.
    if (!btnOk->isEnabled())
        return;
    m_pag->bAbortar = false;
    // Taking the focus off the total edit runs KvDBTotalCupomExit, so a total just typed is dealt
    // with before the amounts are compared below.
    btnOk->setFocus();
    // With no payment entered, the selected form is added for the amount in the edit. Once there
    // is a payment, F3 adds no other and goes straight to the confirmation.
    if (m_pag->TotalPagamentos() == Currency() && m_pag->Restante() > Currency())
        KvDBRestanteKeyPress();
    btnOkClick();
}

void TFormFechamentoPagamento::btnOkClick()
{
    // Counts the calls, including those made while no closing hook is set.
    ++m_confirmacoes;
    if (!m_ganchos.confirma) {
        naoDisponivel();
        return;
    }
    UltimoIndicadorIntermediador = m_gravacao.Aberta.cabecalho.indicadorIntermediador;
    UltimoIdIntermediador = m_gravacao.Aberta.cabecalho.idIntermediador;
    m_ganchos.confirma(*this);
}

bool TFormFechamentoPagamento::RecusaNFCeDecreto56670() const
{
    return GerandoNFCe_CFOP5949(m_ctx.bNFCe_5949, &m_gravacao.Aberta.itens);
}

bool TFormFechamentoPagamento::ConfirmaSaida()
{
    if (!m_gravacao.Aberta.itens.TemRemessa5949Beneficiada())
        return true;
    // The default button is No, so a stray Enter keeps the hub open. Only an explicit Yes returns
    // true.
    return shared::CaixaMensagem(QStringLiteral("Essa é uma NFC-e referente ao Decreto 56670/22.\r\nSe abandonar o "
                                                "fechamento, a venda atual também será cancelada.\r\nDeseja "
                                                "prosseguir?"),
                                 QStringLiteral("Atenção"), platform::MbYesNo | platform::MbDefButton2) ==
           platform::AnswerYes;
}

void TFormFechamentoPagamento::done(int resultado)
{
    // Closing paths that bypass btnSairClick are asked here. After btnSairClick the flag is
    // already set, so the user does not answer the same question twice.
    if (resultado != QDialog::Accepted && !m_saidaConfirmada && !ConfirmaSaida())
        return;
    // Lowered again so that the answer serves a single closing and the next one asks anew.
    m_saidaConfirmada = false;
    shared::TFormPadraoCFe::done(resultado);
}

// Both questions come first, and No to either returns with the sale untouched. Then promotions are
// undone, the sale screen's rows reset, the total worked out again and discounts cancelled before
// the dialog is rejected.
void TFormFechamentoPagamento::btnSairClick()
{
    // Asked before anything is undone, so that No leaves the hub as it was.
    if (!ConfirmaSaida())
        return;
    // A card the TEF took, a terminal's PIX included.
    if (m_pag->TemTransacaoTEF()) {
        if (shared::CaixaMensagem(QStringLiteral("Foram efetuadas transações TEF para esta venda. Deseja cancelar "
                                                 "todas as transações TEF e retornar para a tela de venda de "
                                                 "produtos?"),
                                  QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        if (m_ganchos.cancelaTEF)
            m_ganchos.cancelaTEF(*this);
    }
    DesfazPromocoes(m_gravacao);
    if (m_ganchos.reiniciaPromocoes)
        m_ganchos.reiniciaPromocoes();
    // Follows the two promotion steps, so the total is computed from prices already put back.
    if (m_ganchos.recalculaTotalNota)
        m_ganchos.recalculaTotalNota();
    // Discounts are kept when the sale imports a sales order, service order or pre-sale.
    if (!m_gravacao.Aberta.importados.TemPedidoOsOuPreVenda()) {
        const shared::TAguardeEnquanto aguarde(QStringLiteral("Aguarde, cancelando descontos..."));
        CancelaDescontos(m_gravacao);
    }
    // Must be set before reject(), which ends in done() and would otherwise ask the question
    // again.
    m_saidaConfirmada = true;
    reject();
}

void TFormFechamentoPagamento::AlteraCliente(bool validaImpCFe)
{
    if (m_pag->bBloqueiaImportacao) {
        shared::MostraMensagem(QStringLiteral("Não é permitido alterar o cliente durante importação de documento."),
                               platform::MessageKind::Warning);
        return;
    }
    if (!m_ganchos.alteraCliente) {
        naoDisponivel();
        return;
    }
    // Read anew at each call, because the dialog may put another customer on the sale; antes holds
    // the one from before it.
    const auto idCliente = [this] { return m_gravacao.Aberta.cliente.idCliente; };
    const int antes = idCliente();
    try {
        m_ganchos.alteraCliente(*this, validaImpCFe);
    } catch (...) {
        // The balance is read again whatever the dialog did.
    }
    // Without a customer the balance is zero and the hook is not called.
    const Currency credito = idCliente() > 0 ? m_ganchos.creditoCliente(idCliente()) : Currency();
    // Compared before MostraCreditoCliente is given the new balance. The payments are opened again
    // only on a difference, since AbrePagamentos hands the balance on.
    const bool mudouCredito = credito != FvalorCreditoCliente;
    MostraCreditoCliente(credito);
    if (mudouCredito)
        AbrePagamentos();
    if (idCliente() != antes)
        RemovePagamentoCreditoLoja(); // rebuilds the list
    else if (mudouCredito)
        CarregaFormasPagamento();
    // Offered only for a different customer and after the previous one's store-credit payment is
    // gone, so that the two do not meet in the same sale.
    if (idCliente() != antes)
        SugereCreditoCliente();
}

} // namespace tavil::pos::fechamento
