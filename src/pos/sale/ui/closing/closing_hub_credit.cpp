// The closing hub's store credit, cash-back and the change's destinations: the store-credit balance and
// its offer, the refusals of a store-credit or cash-back payment, the change as store credit and the
// change-to-wallet form during a contingency. The postings are made when the sale is recorded.
#include "pos/sale/ui/closing/closing_hub_form.h"

#include <QLabel>
#include <QListWidget>

#include "platform/core/format.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/payment_forms.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::fechamento {

namespace {

QString dinheiro(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v);
}

// Finds the words anywhere in the text, in any case; `ValidaCreditoLoja` is stricter and compares
// the whole entry.
bool ehCreditoLoja(const QString &texto)
{
    return texto.toLower().contains(QStringLiteral("crédito loja"));
}

// Any answer other than Yes counts as a no.
bool pergunta(const QString &texto, int botoes = platform::MbYesNo)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"), botoes) == platform::AnswerYes;
}

} // namespace

// Looks at the payment forms loaded in `m_pag` and not at the list box, where an entry already
// used for payment may be absent.
bool TFormFechamentoPagamento::creditoLojaAtivo() const
{
    for (const TFormaPagamento &f : m_pag->qryPag)
        if (ehCreditoLoja(f.descricao))
            return true;
    return false;
}

void TFormFechamentoPagamento::MostraCreditoCliente(Currency saldo)
{
    // The balance kept here is also the limit applied by `SugereCreditoCliente` and
    // `ValidaCreditoLoja`; the label is hidden when it is zero or negative.
    FvalorCreditoCliente = saldo;
    lblCreditoLoja->setVisible(saldo > Currency());
    lblCreditoLoja->setText(QStringLiteral("Crédito em Loja: R$ ") + dinheiro(saldo));
}

void TFormFechamentoPagamento::SugereCreditoCliente()
{
    if (!creditoLojaAtivo() || !sugerirCreditoCliente || m_gravacao.Aberta.cliente.idCliente < 1 ||
        FvalorCreditoCliente <= Currency())
        return;
    // The remaining amount is refreshed before it is tested; with nothing left to pay the customer
    // is not asked.
    m_pag->AtualizaRestante();
    if (m_pag->Restante() == Currency())
        return;
    if (!pergunta(QStringLiteral("Cliente: ") + m_gravacao.Aberta.cliente.nome +
                      QStringLiteral("\rValor de Crédito disponível: R$ ") + dinheiro(FvalorCreditoCliente) +
                      QStringLiteral("\r\rDeseja utilizar o valor de Crédito do Cliente nessa venda?"),
                  platform::MbYesNo | platform::MbIconQuestion))
        return;
    for (int i = 0; i < ListBoxFormas->count(); ++i)
        if (ehCreditoLoja(ListBoxFormas->item(i)->text())) {
            ListBoxFormas->setCurrentRow(i);
            break;
        }
    if (!ehCreditoLoja(FormaSelecionada()))
        return; // already paid with store credit: the entry is no longer listed
    // Pays with the smaller of the two: 80.00 to pay and 50.00 of credit enters 50.00, leaving
    // 30.00 for another form. The amount then follows the same key handler as a cheque's.
    m_pag->DefineRestante(std::min(m_pag->Restante(), FvalorCreditoCliente));
    KvDBRestante->setNumericValue(m_pag->Restante().toDouble());
    KvDBRestanteKeyPress();
}

// True lets the payment go on: another form is selected, or the amount is within the credit, an
// equal amount included.
bool TFormFechamentoPagamento::ValidaCreditoLoja()
{
    if (FormaSelecionada().compare(QStringLiteral("crédito loja"), Qt::CaseInsensitive) != 0 ||
        m_pag->Restante() <= FvalorCreditoCliente)
        return true;
    shared::MostraMensagem(QStringLiteral("O valor do pagamento excede o valor do crédito do cliente.\rCrédito do "
                                          "cliente R$: ") +
                               platform::FormatFloat(QStringLiteral("0.00"), FvalorCreditoCliente),
                           platform::MessageKind::Information);
    return false;
}

void TFormFechamentoPagamento::RemovePagamentoCreditoLoja()
{
    std::vector<TPagamentoAberto> &p = m_pag->Pagamentos();
    const auto credito = std::find_if(p.begin(), p.end(), [](const TPagamentoAberto &linha) {
        return shared::EhPagamentoCreditoLoja(linha.descricao);
    });
    if (credito != p.end()) {
        // The store-credit installments go together with the payment line, so neither is left
        // without the other.
        m_gravacao.Aberta.parcelas.creditoLoja.clear();
        // The current line is set while the index is still valid. The erase works directly on the
        // vector, so the change notice and the new remaining amount have to follow by hand.
        m_pag->DefineAtual(int(credito - p.begin()));
        p.erase(credito);
        m_pag->AvisaAlteracao();
        m_pag->AtualizaRestante();
    }
    // Runs even when no such payment was found, so the list and the totals are refreshed in both
    // cases.
    CarregaFormasPagamento();
    AtualizaTotais();
}

// Decides whether a cashback payment may be entered, and may change the remaining amount on the
// way with the user's consent. True means that `Restante` holds the amount to pay.
bool TFormFechamentoPagamento::ValidaPagamentoCashback()
{
    // Shared ending of the refusals: it recalculates the remaining amount, undoing any adjustment
    // made below, and sends the user back to the list of forms.
    const auto recusa = [this] {
        m_pag->RecalculaRestante();
        mostraTotal();
        ListBoxFormas->setFocus();
        return false;
    };
    const TClienteAberto &cli = m_gravacao.Aberta.cliente;
    const int idCliente = cli.idCliente;
    // Without a customer it refuses silently, with no message and no move of the focus.
    if (idCliente < 1) {
        m_pag->RecalculaRestante();
        return false;
    }
    if (cli.idCashback < 1) {
        shared::MostraMensagem(QStringLiteral("Cliente sem Cashback configurado."), platform::MessageKind::Information);
        return recusa();
    }
    shared::TCashbackCliGravacao cashback(&m_gravacao.Connection());
    cashback.id_cliente = idCliente;
    const shared::TSaldo_Cash saldo = cashback.GetSaldoCliente();
    using shared::TCashbackCliGravacao;
    if (saldo.Saldo_FatorCadastro <= Currency()) {
        shared::MostraMensagem(QStringLiteral("Cliente sem saldo em Cashback (") +
                                   TCashbackCliGravacao::Fator(saldo.FatorCadastro, false, false) +
                                   QStringLiteral(") para ser utilizado."),
                               platform::MessageKind::Information);
        return recusa();
    }
    const Currency pago = m_pag->TotalPagamentos();
    QString textoSaldo = TCashbackCliGravacao::FmtFator(saldo.FatorCadastro, saldo.Saldo_FatorCadastro);
    // A balance in points is shown in points and in money, because the payment itself is in money.
    if (saldo.FatorCadastro == shared::tocash_Pontos)
        textoSaldo += QStringLiteral(" ou ") +
                      TCashbackCliGravacao::FmtFator(saldo.FatorCadastro, saldo.Saldo_FatorCadastroRS, true);
    // From here on the comparisons use the balance's money value, not its points.
    const Currency emDinheiro = saldo.Saldo_FatorCadastroRS;
    const Currency total = m_pag->Total();
    const auto fmtDinheiro = [](Currency v) { return TCashbackCliGravacao::FmtFator(shared::tocash_Cashback, v); };
    // First case, the amount exceeds the balance: with a total of 100, 20 paid, 80 entered and a
    // balance of 50, 80 > 50 and 100 > 70, so 50 is offered.
    if (m_pag->Restante() > emDinheiro && m_pag->Restante() > Currency() && total > pago + emDinheiro) {
        if (!pergunta(QStringLiteral("Valor do pagamento: ") + fmtDinheiro(m_pag->Restante()) +
                      QStringLiteral(".\r\nSaldo do Cashback do cliente: ") + textoSaldo +
                      QStringLiteral(".\r\n\r\nDeseja alterar o valor do pagamento  para o saldo do Cashback?")))
            return recusa();
        m_pag->DefineRestante(emDinheiro);
    }
    // Second case, no amount entered and the balance more than covers the rest: with a total of
    // 100, 70 paid and a balance of 50, 100 < 120, so 30 is offered.
    if (m_pag->Restante() <= Currency() && total < pago + emDinheiro) {
        if (!pergunta(QStringLiteral("Saldo do Cashback do cliente: ") + textoSaldo +
                      QStringLiteral(".\r\nValor restante a pagar: ") + fmtDinheiro(total - pago) +
                      QStringLiteral(".\r\n\r\nDeseja alterar o valor do pagamento para o valor restante a pagar?")))
            return recusa();
        m_pag->DefineRestante(total - pago);
    }
    // Third case, no amount entered and the balance does not exceed the rest: with a total of 100,
    // 20 paid and a balance of 50, 100 >= 70, so the whole 50 is offered. Its test on the total is
    // the opposite of the second case's, so the two cannot both ask.
    if (m_pag->Restante() <= Currency() && total >= pago + emDinheiro) {
        if (!pergunta(QStringLiteral("Saldo do Cashback do cliente: ") + textoSaldo +
                      QStringLiteral(".\r\n\r\nDeseja alterar o valor do pagamento para o saldo do Cashback?")))
            return recusa();
        m_pag->DefineRestante(emDinheiro);
    }
    // Checked last, on the amount as adjusted above and not as first entered.
    if (!TCashbackCliGravacao::Validar_Cashback(idCliente, 0, saldo, m_pag->Restante(), Currency(), false))
        return recusa();
    return true;
}

void TFormFechamentoPagamento::PerguntaTrocoComoCredito(Currency troco)
{
    // The same change as before is not asked about again; zero passes this test so that an earlier
    // "yes" gets cleared below.
    if (troco != Currency() && troco == cValorTrocoAnterior)
        return; // the previous answer stands
    // Without change the question is skipped by the short circuit. No is the default button, so a
    // hasty Enter does not turn the change into credit.
    const bool credito =
        troco != Currency() &&
        shared::CaixaMensagem(QStringLiteral("Deseja atribuir o valor de Troco como crédito para o cliente?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) ==
            platform::AnswerYes;
    panelMsgTrocoCred->setVisible(credito);
    bUtilizarTrocoComoCredito = credito;
    cValorTrocoComoCredito = credito ? troco : Currency();
}

void TFormFechamentoPagamento::lbTrocoDepositoClick()
{
    TCarteiraAberta &carteira = m_gravacao.Aberta.cabecalho.trocoCarteira;
    // Change is what was paid beyond the total, never negative: 120 paid on 100 gives 20, and 90
    // paid gives 0.
    const Currency troco = m_pag->TotalPagamentos() > m_pag->Total() ? m_pag->TotalPagamentos() - m_pag->Total()
                                                                      : Currency();
    // An amount stored by an earlier confirmation is offered again; otherwise the whole change is.
    const Currency guardado = carteira.valor;
    QString cpf = carteira.cpf;
    if (cpf.trimmed().isEmpty()) {
        const QString documento = m_gravacao.Aberta.cliente.cpfCnpj;
        // A CPF has 11 digits, so a customer with a CNPJ leaves the field empty. The digits are
        // just counted; the document goes on as it was written.
        cpf = shared::ApenasNumeros(documento).size() == 11 ? documento : QString();
    }
    troco::TfrmTrocoFacilEntrega dialogo(this, troco, guardado != Currency() ? guardado : troco, cpf);
    if (executaModal(dialogo) != QDialog::Accepted)
        return;
    // The change is split in two: of 20.00, with 15.00 sent to the wallet, 5.00 stays in cash.
    // Cancelling leaves labels and stored values untouched.
    lbValorTrocoSimples->setText(QStringLiteral("R$ ") + dinheiro(dialogo.valor));
    lbValorTrocoSimplesDinheiro->setText(QStringLiteral("R$ ") + dinheiro(troco - dialogo.valor));
    carteira.valor = dialogo.valor;
    carteira.cpf = dialogo.cpf.left(TCabecalhoVendaAberta::kTamanhoCpfCarteira);
}

// Refuses this one form while a contingency id is set; other forms, or no contingency, pass. The
// focus returns to the list so that another form can be picked.
bool TFormFechamentoPagamento::ValidaTrocoSimples()
{
    if (FormaSelecionada().compare(QStringLiteral("troco simples"), Qt::CaseInsensitive) != 0 ||
        m_ganchos.idContingencia() <= 0)
        return true;
    shared::MostraMensagem(QStringLiteral("Não é possível efetuar pagamentos com Troco Simples estando em "
                                          "contingência.Selecione outra forma de pagamento."),
                           platform::MessageKind::Warning);
    ListBoxFormas->setFocus();
    return false;
}

} // namespace tavil::pos::fechamento
