/*
 * Finds one paid payable by its document and sends its reversal to the payables routines. Enter in
 * the document box, or a document preset before the first show, leads to EditDocumentoExit, which
 * either clears the screen through recusa or fills it through mostra. The id, document and
 * difference kept by that search are what BitBtnOKClick later packs for EstornaPagamento, so
 * confirming does nothing until a search has succeeded. The installer at the end makes the window
 * reachable from the form registry and from the payables browse.
 */
#include "backoffice/finance/payables/ui/form_estorno_pagamento.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/payables/lista_pagamento.h"
#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"
#include "backoffice/finance/receivables/ui/tela_estorno.h"
#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

// A null connection falls back to the program's main one. MontaTelaEstorno builds the widgets, and
// the members assigned from m_tela are copies of its pointers, so both names reach the same
// widget; it has to run before the event filter and the click are attached.
TFormEstornoPagamento::TFormEstornoPagamento(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FormEstornoPagamento"));
    setWindowTitle(QStringLiteral("Estorno de Pagamento"));
    idFuncionario = shared::CodigoFuncionarioLogado;
    m_tela = MontaTelaEstorno(this, QStringLiteral("Pago:"), QStringLiteral("Valor pago R$:"), "EditValorPago",
                              QStringLiteral("Fornecedor:"), "EditNomeFornecedor");
    EditDocumento = m_tela.documento;
    ComboBoxFormaPgto = m_tela.forma;
    ComboBoxCodigoFormaPgto = m_tela.codigo;
    EditValorPago = m_tela.valor;
    EditNomeFornecedor = m_tela.nome;
    lblDiferenca = m_tela.diferenca;
    BitBtnOK = m_tela.ok;
    BitBtnCancelar = m_tela.cancelar;
    EditDocumento->installEventFilter(this);
    InstalaTeclasEstorno(this, EditDocumento);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormEstornoPagamento::BitBtnOKClick);
}

void TFormEstornoPagamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again after the window was hidden, so the flag keeps the destinations
    // and the preset search to the first one. For that reason sDocumento must be set before the
    // window is first shown.
    if (m_mostrado)
        return;
    m_mostrado = true;
    PreencheDestinosEstorno(*m_conexao, m_tela, QStringLiteral("<Adiantamento Fornecedores>"));
    EditDocumento->setText(sDocumento);
    EditDocumento->setFocus();
    // An empty document must not reach EditDocumentoExit here, because that path closes the window
    // as soon as it opens.
    if (!sDocumento.isEmpty())
        EditDocumentoExit();
}

// Puts the window back to "nothing found". The document goes to the clipboard before the box is
// cleared, so it can be pasted again, and the zero id makes BitBtnOKClick return at once.
void TFormEstornoPagamento::recusa()
{
    QApplication::clipboard()->setText(EditDocumento->text());
    EditDocumento->clear();
    EditValorPago->clear();
    EditNomeFornecedor->clear();
    iID_CtaPag = 0;
    BitBtnOK->setEnabled(false);
    BitBtnCancelar->setFocus();
}

void TFormEstornoPagamento::mostra(const pagar::TContaPaga &conta)
{
    iID_CtaPag = conta.idContaPagar;
    m_documento = conta.documento;
    EditValorPago->setText(platform::FormatFloat(QStringLiteral("#,##0.00"), conta.valorPago));
    EditNomeFornecedor->setText(conta.nome);
    const int adiantamento =
        shared::financeiro::ContaDoParametro(*m_conexao, QStringLiteral("CTA_ADIANT_FORNEC"));
    // The payable's plan account picks the destination: the supplier advance account selects the
    // second entry, any other is passed to SelecionaBancoEstorno. The test above zero stops a
    // payable without an account from matching a parameter that yields 0.
    if (conta.idContaPlano > 0 && conta.idContaPlano == adiantamento)
        ComboBoxFormaPgto->setCurrentIndex(1);
    else
        SelecionaBancoEstorno(*m_conexao, m_tela, conta.idContaPlano);
    BitBtnOK->setEnabled(true);
    BitBtnOK->setFocus();
}

void TFormEstornoPagamento::EditDocumentoExit()
{
    const QString documento = EditDocumento->text().trimmed();
    if (documento.isEmpty()) {
        // The close is queued for the next turn of the event loop, so the key event that led here
        // finishes before the dialog goes away.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The previous difference is dropped before searching, so a search that ends in a refusal
    // leaves none behind.
    diferenca = pagar::TDiferencaPagamento();
    lblDiferenca->hide();
    const std::vector<pagar::TContaPaga> contas = pagar::ContasPagasDoDocumento(*m_conexao, documento);
    if (contas.empty()) {
        shared::MostraMensagem(QStringLiteral("Esta conta não foi paga, foi cancelada ou já foi estornada."),
                               MessageKind::Warning);
        recusa();
        EditDocumento->setFocus();
        return;
    }
    // The lambda turns each paid payable into the row type used by the duplicate chooser. A null
    // result means nothing was picked, and is handled like a refusal but without a message.
    const pagar::TContaPaga *conta = EscolheContaDoDocumento(this, contas, [](const pagar::TContaPaga &c) {
        return contas::TContaDuplicada{c.idContaPagar, c.documento, c.historico, c.vencimento, c.nome, c.valor,
                                       c.idNFCompra, QString()};
    });
    if (!conta) {
        recusa();
        return;
    }
    const pagar::TContaPaga escolhida = *conta;
    const QString recusada = pagar::RecusaEstornoPagamento(*m_conexao, escolhida);
    if (!recusada.isEmpty()) {
        // The icon depends on the opening words of the message, so rewording a refusal that starts
        // with "Não é permitido" also changes its icon.
        shared::MostraMensagem(recusada, recusada.startsWith(QStringLiteral("Não é permitido"))
                                             ? MessageKind::Warning
                                             : MessageKind::Information);
        recusa();
        return;
    }
    mostra(escolhida);
    diferenca = pagar::DiferencaDoPagamento(*m_conexao, escolhida);
    MostraDiferencaEstorno(lblDiferenca, diferenca);
}

void TFormEstornoPagamento::BitBtnOKClick()
{
    if (!BitBtnOK->isEnabled() || iID_CtaPag <= 0)
        return;
    // The button stays disabled while the question and the reversal run, and a repeated call then
    // stops at the test above. It is enabled again afterwards so that a reversal that failed can
    // be retried.
    BitBtnOK->setEnabled(false);
    pagar::TDadosEstornoPagamento dados;
    dados.idContaPagar = iID_CtaPag;
    dados.documento = m_documento;
    dados.destino = ComboBoxFormaPgto->currentText();
    dados.idContaBancaria = ComboBoxCodigoFormaPgto->currentText().toInt();
    dados.diferenca = diferenca;
    dados.idFuncionario = idFuncionario;
    // The answer about the difference is collected before EstornaPagamento is called, so it is
    // already in the data when the reversal begins.
    dados.estornaDiferenca = PerguntaDiferencaEstorno(diferenca);
    const bool gravou = pagar::EstornaPagamento(*m_conexao, dados);
    BitBtnOK->setEnabled(true);
    if (gravou)
        accept();
}

bool TFormEstornoPagamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter and Down look the document up; Esc clears it and closes the window
    if (objeto == EditDocumento &&
        TeclaCaixaDocumento(evento, EditDocumento, this, [this] { EditDocumentoExit(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// The registry route passes a null connection, so the constructor picks the main one when the
// window is created; the browse route passes it explicitly.
void InstalaFormularioEstornoPagamento()
{
    shared::RegistraFormulario(QStringLiteral("TFormEstornoPagamento"), [](QWidget *dono) -> QWidget * {
        return new TFormEstornoPagamento(nullptr, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("EstornoPagamentoClick"), [](TFormBrowse &janela) {
        EstornoDoBrowse(janela, QStringLiteral("TIP_PAGTO"), [](QWidget *dono) -> std::unique_ptr<QDialog> {
            return std::make_unique<TFormEstornoPagamento>(shared::ConexaoPrincipal, dono);
        });
    });
}

} // namespace tavil::backoffice
