/*
 * Posts, lists and reverses the credits held with one supplier, using the fields, history grid and
 * pop-up menu of TJanelaCredito. The list offers bank accounts only, with no cash entry, and
 * confirming prints no receipt. A successful write or reversal ends in Carrega, which refreshes
 * the history and the balance together.
 */
#include "shared/routines/finance/ui/credito_fornecedor_form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/consultas_credito.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;

TFinserirCreditoFornecedor::TFinserirCreditoFornecedor(QWidget *parent)
    : TJanelaCredito(parent, QStringLiteral("Selecione o banco"), QStringLiteral("Saldo com fornecedor"),
                     {ColObs, ColCredito, ColDebito, ColData}, true)
{
    setObjectName(QStringLiteral("FinserirCreditoFornecedor"));
    setWindowTitle(QStringLiteral("Gerenciamento de créditos com fornecedor"));
    // The label belongs to the base window; this is only another name for it.
    lblFornecedor = lblNome;
    lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
    SenhaSupervisor = [] {
        return SolicitaSenhaSupervisor(QString::number(CodigoFuncionarioLogado), true, true);
    };
    QAction *estornar = PopupMenuHistorico->addAction(QStringLiteral("Estornar"));
    estornar->setObjectName(QStringLiteral("Estornar1"));
    connect(estornar, &QAction::triggered, this, &TFinserirCreditoFornecedor::Estornar1Click);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFinserirCreditoFornecedor::btnConfirmarClick);
}

Connection &TFinserirCreditoFornecedor::conexao() const
{
    return ConexaoOuPrincipal(conection);
}

int TFinserirCreditoFornecedor::id_conta() const
{
    // No choice comes as -1 and is raised to 0, while bank account 7 stays 7. In this window 0
    // therefore means that no account is chosen.
    return qMax(0, contaEscolhida());
}

void TFinserirCreditoFornecedor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    mostraCabecalho(id_fornecedor, fornecedor);
    // The accounts come first because Carrega can stop at a message box when the balance fails; by
    // then the list is ready.
    CarregaContas();
    Carrega();
}

void TFinserirCreditoFornecedor::CarregaContas()
{
    DBLookupComboBoxConta->clear();
    for (const TContaCredito &conta : TConsultasCredito(conexao()).ContasBancarias())
        DBLookupComboBoxConta->addItem(conta.descricao, conta.idConta);
    // Undoes the automatic selection of the first account added, so the user has to pick one.
    DBLookupComboBoxConta->setCurrentIndex(-1);
}

void TFinserirCreditoFornecedor::Carrega()
{
    preencheHistorico(TConsultasCredito(conexao()).HistoricoFornecedor(id_fornecedor), m_idCredito);
    // The history is already filled at this point, so an ECredito from the balance leaves the rows
    // in place and lblSaldo with its earlier text. Exceptions of other types pass on to the
    // caller.
    try {
        lblSaldo->setText(platform::FormatFloat(QStringLiteral(",0.00"),
                                                TConsultasCredito(conexao()).SaldoFornecedor(id_fornecedor)));
    } catch (const ECredito &erro) {
        MostraMensagem(erro.mensagem(), MessageKind::Information);
    }
}

void TFinserirCreditoFornecedor::btnConfirmarClick()
{
    AdiantamentoFornecedor adiantamento;
    adiantamento.idFornecedor = id_fornecedor;
    adiantamento.fornecedor = fornecedor;
    adiantamento.idConta = id_conta();
    adiantamento.valor = valorDigitado();
    adiantamento.valorPre = valorCredito;
    adiantamento.obs = Editobs->text();
    // An empty text means the advance may go on. Checking before the question keeps the user from
    // confirming something that is then refused.
    const QString recusa = ValidaAdiantamentoFornecedor(adiantamento);
    if (!recusa.isEmpty()) {
        MostraMensagem(recusa, MessageKind::Information);
        return;
    }
    btnConfirmar->setEnabled(false);
    // Only an explicit "Yes" goes on to the write; the other answers enable the button again and
    // keep the entries.
    if (CaixaMensagem(QStringLiteral("Confirma o crédito com o fornecedor?"), QStringLiteral("Atenção"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        btnConfirmar->setEnabled(true);
        return;
    }
    const int credito = GravaAdiantamentoFornecedor(conexao(), adiantamento);
    btnConfirmar->setEnabled(true);
    if (credito <= 0)
        return;
    // Set before Carrega, which passes it to preencheHistorico together with the new rows.
    m_idCredito = credito;
    limpaEntradas();
    // The preset amount serves one credit; left in place, it would go into the next one as
    // valorPre.
    valorCredito = Currency();
    Carrega();
}

void TFinserirCreditoFornecedor::Estornar1Click()
{
    const int id = idLinhaAtual();
    // Id 0 means there is no posting to reverse, so the password function is not even passed on.
    if (id == 0)
        return;
    if (EstornaCreditoFornecedor(conexao(), id, SenhaSupervisor))
        Carrega();
}

} // namespace tavil::shared
