/*
 * Posts, lists, reprints and reverses the credits of one customer, using the fields, history grid
 * and pop-up menu of TJanelaCredito. Showing the window loads the header, the history with the
 * balance, and the accounts. Confirming checks the entries, asks, writes, clears the fields,
 * reloads and prints, in that order. The id of the new credit travels in m_idCredito from the
 * write to Carrega, and the database calls share the connection given by conexao().
 */
#include "shared/routines/finance/ui/credito_cliente_form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/consultas_credito.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/ui/recibo_credito_cliente.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;

TFinserirCreditoCliente::TFinserirCreditoCliente(QWidget *parent)
    : TJanelaCredito(parent, QStringLiteral("Selecione a conta"), QStringLiteral("Saldo do cliente"),
                     {ColObs, ColData, ColCredito, ColDebito}, false)
{
    setObjectName(QStringLiteral("FinserirCreditoCliente"));
    setWindowTitle(QStringLiteral("Gerenciamento de créditos do cliente"));
    // A second name for the label of the base window, not a new widget, so the object name set
    // next changes on lblNome too.
    lblCliente = lblNome;
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    // The limit also cuts texts set by code: 12345,67 comes out of SaiValor as 12345,6700 and is
    // shown as 12345,67.
    EditValorCredito->setMaxLength(8);
    // The employee code is read when the password is asked for, not when the window is built.
    SenhaSupervisor = [] {
        return SolicitaSenhaSupervisor(QString::number(CodigoFuncionarioLogado), true, true);
    };
    Reimprimir1 = PopupMenuHistorico->addAction(QStringLiteral("Reimprimir"));
    Reimprimir1->setObjectName(QStringLiteral("Reimprimir1"));
    Estornar1 = PopupMenuHistorico->addAction(QStringLiteral("Estornar"));
    Estornar1->setObjectName(QStringLiteral("Estornar1"));
    connect(Reimprimir1, &QAction::triggered, this, &TFinserirCreditoCliente::Reimprimir1Click);
    connect(Estornar1, &QAction::triggered, this, &TFinserirCreditoCliente::Estornar1Click);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFinserirCreditoCliente::btnConfirmarClick);
}

Connection &TFinserirCreditoCliente::conexao() const
{
    return ConexaoOuPrincipal(conection);
}

int TFinserirCreditoCliente::id_conta() const
{
    return contaEscolhida();
}

void TFinserirCreditoCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    mostraCabecalho(id_cliente, cliente);
    Carrega();
    CarregaContas();
}

// The cash first (key 0, described by the chart entry CTA_CAIXA), then the bank accounts by description.
void TFinserirCreditoCliente::CarregaContas()
{
    DBLookupComboBoxConta->clear();
    const TConsultasCredito consultas(conexao());
    DBLookupComboBoxConta->addItem(consultas.DescricaoCaixa(), 0);
    for (const TContaCredito &conta : consultas.ContasBancarias())
        DBLookupComboBoxConta->addItem(conta.descricao, conta.idConta);
    // A combo box selects the first item added to it while empty; -1 undoes that, so the cash is
    // not taken without a choice.
    DBLookupComboBoxConta->setCurrentIndex(-1);
}

void TFinserirCreditoCliente::Carrega()
{
    const TConsultasCredito consultas(conexao());
    // m_idCredito is 0 until a credit has been written here, then the id of that credit.
    preencheHistorico(consultas.HistoricoCliente(id_cliente), m_idCredito);
    lblSaldo->setText(platform::FormatFloat(QStringLiteral(",0.00"), consultas.SaldoCliente(id_cliente)));
}

void TFinserirCreditoCliente::LimpaConta()
{
    // Index 0 relies on CarregaContas adding the cash ahead of the bank accounts.
    DBLookupComboBoxConta->setCurrentIndex(0); // the cash
}

void TFinserirCreditoCliente::SaiValor()
{
    Currency valor;
    if (!platform::TryStrToCurr(EditValorCredito->text().trimmed(), &valor)) {
        MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    EditValorCredito->setText(platform::FormatFloat(QStringLiteral("0.0000"), valor));
}

void TFinserirCreditoCliente::btnConfirmarClick()
{
    // Forgets an earlier confirmation, so a refused or declined attempt leaves no old id for the
    // next reload.
    m_idCredito = 0;
    AdiantamentoCliente adiantamento;
    adiantamento.idCliente = id_cliente;
    adiantamento.cliente = cliente;
    adiantamento.idConta = id_conta();
    adiantamento.valor = valorDigitado();
    adiantamento.valorPre = valorCredito;
    adiantamento.obs = Editobs->text();
    const QString recusa = ValidaAdiantamentoCliente(adiantamento);
    if (!recusa.isEmpty()) {
        MostraMensagem(recusa, MessageKind::Information);
        // Account 0 is the cash and counts as chosen, so only a negative id sends the focus to the
        // list, and only when an amount was typed.
        if (adiantamento.idConta < 0 && !adiantamento.valor.isZero() && DBLookupComboBoxConta->isEnabled())
            DBLookupComboBoxConta->setFocus();
        return;
    }
    // Disabled during the question and the write, so a second click cannot post the credit twice;
    // "No" and the end of the write both enable it again.
    btnConfirmar->setEnabled(false);
    if (CaixaMensagem(QStringLiteral("Confirma o crédito para o cliente?"), QStringLiteral("Atenção"),
                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerNo) {
        btnConfirmar->setEnabled(true);
        return;
    }
    const int credito = GravaAdiantamentoCliente(conexao(), adiantamento);
    btnConfirmar->setEnabled(true);
    // Without a positive id the entries and the preset amount stay as they are, and nothing is
    // printed.
    if (credito <= 0)
        return;
    m_idCredito = credito;
    limpaEntradas();
    LimpaConta(); // the account goes back to the cash
    Carrega();
    // The amount and note come from adiantamento, since limpaEntradas has already run on the
    // fields.
    imprime(false, adiantamento.valor, Currency(), adiantamento.obs);
    // Cleared so that the next confirmation does not carry the same preset amount again.
    valorCredito = Currency();
}

void TFinserirCreditoCliente::Estornar1Click()
{
    const int id = idLinhaAtual();
    if (id == 0)
        return;
    // The password function is handed over uncalled; the history is reloaded only when the
    // reversal reports success.
    if (EstornaCreditoCliente(conexao(), id, SenhaSupervisor))
        Carrega();
}

void TFinserirCreditoCliente::Reimprimir1Click()
{
    // The posting is read from the database again, not from the grid texts; a result with id 0
    // prints nothing.
    const CreditoClienteLinha linha = LeCreditoCliente(conexao(), idLinhaAtual());
    if (linha.id == 0)
        return;
    imprime(true, linha.credito, linha.debito, linha.obs);
}

void TFinserirCreditoCliente::imprime(bool reimpressao, Currency credito, Currency debito, const QString &obs)
{
    TdmRelReciboCredCli recibo;
    // An empty function keeps the viewer that the receipt already has.
    if (VisualizaRecibo)
        recibo.Visualiza = VisualizaRecibo;
    recibo.imprimeRecibo(reimpressao, false, credito, debito, cliente, obs);
}

void RegistraJanelaCreditoCliente()
{
    RegistraFormulario(QStringLiteral("TFinserirCreditoCliente"),
                       [](QWidget *dono) -> QWidget * { return new TFinserirCreditoCliente(dono); });
}

} // namespace tavil::shared
