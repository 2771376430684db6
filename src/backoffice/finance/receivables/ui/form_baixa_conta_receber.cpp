/*
 * Looks up an account by its document and writes it off in a modal dialog, for receivables or
 * payables according to the mode. Leaving the document box validates the text through `m_baixa`,
 * fills the read-only boxes and stores the account in `m_conta`, which is what OK acts on. The
 * marked-accounts button bypasses that lookup and hands the whole job to `m_baixa`. Both routes
 * receive the `senha` and `escolhe` callbacks or their results, so these can be replaced after
 * construction. The installer at the end ties the dialog to the form registry and to two browse
 * actions.
 */
#include "backoffice/finance/receivables/ui/form_baixa_conta_receber.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "backoffice/finance/receivables/ui/tela_estorno.h"
#include "backoffice/finance/receivables/ui/teclas_cadastro.h"
#include "platform/core/format.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using contas::TModoBaixa;
using platform::MessageKind;

namespace {

// Display-only box: with no focus policy, neither Tab nor the mouse stops on it, so focus passes
// from the document straight to the buttons.
QLineEdit *campoLeitura(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// A null `conexao` falls back to `ConexaoPrincipal`, which is dereferenced at once, so the main
// connection must exist before the dialog is built without one.
TFormBaixaContaReceber::TFormBaixaContaReceber(TModoBaixa modo, int contaDespesasCobranca, int idFuncionario,
                                               platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent),
      m_baixa(conexao ? *conexao : *shared::ConexaoPrincipal, modo, contaDespesasCobranca, idFuncionario)
{
    const bool receber = modo == TModoBaixa::Receber;
    setObjectName(QStringLiteral("FormBaixaContaReceber"));
    setWindowTitle(receber ? QStringLiteral("Baixa de Conta a Receber Incobrável")
                           : QStringLiteral("Baixa de Conta a Pagar"));
    senha = [] {
        return shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true, true);
    };
    escolhe = EscolhaDuplicidadeNaTela(this);

    EditDocumento = new QLineEdit(this);
    EditDocumento->setObjectName(QStringLiteral("EditDocumento"));
    EditDocumento->setMaxLength(m_baixa.tamanhoDocumento());
    EditNome = campoLeitura(this, "EditNome");
    EditValor = campoLeitura(this, "EditValor");
    EditValor->setAlignment(Qt::AlignRight);
    EditVencimento = campoLeitura(this, "EditVencimento");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Documento:"), EditDocumento);
    LabelNome = new QLabel(receber ? QStringLiteral("Cliente:") : QStringLiteral("Fornecedor"), this);
    LabelNome->setObjectName(QStringLiteral("LabelNome"));
    form->addRow(LabelNome, EditNome);
    form->addRow(QStringLiteral("Valor  R$:"), EditValor);
    form->addRow(QStringLiteral("Vencimento:"), EditVencimento);

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // OK stays disabled until EditDocumentoExit has an account; limpa() disables it again.
    BitBtnOK->setEnabled(false);
    // QDialog would otherwise turn Enter into a click on an auto-default button, while here Enter
    // in the document box has to run the search.
    BitBtnOK->setAutoDefault(false);
    BitBtnBaixarSelecionadas = new QPushButton(QStringLiteral("Baixar contas selecionadas"), this);
    BitBtnBaixarSelecionadas->setObjectName(QStringLiteral("BitBtnBaixarSelecionadas"));
    BitBtnBaixarSelecionadas->setAutoDefault(false);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnCancelar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtnBaixarSelecionadas);
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    resize(480, 200);

    EditDocumento->installEventFilter(this);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormBaixaContaReceber::BitBtnOKClick);
    connect(BitBtnBaixarSelecionadas, &QPushButton::clicked, this,
            &TFormBaixaContaReceber::BitBtnBaixarSelecionadasClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Resets the stored account together with the boxes, so idConta() and OK cannot refer to an
// account that is no longer on screen.
void TFormBaixaContaReceber::limpa()
{
    EditDocumento->clear();
    EditNome->clear();
    EditValor->clear();
    EditVencimento->clear();
    m_conta = {};
    BitBtnOK->setEnabled(false);
}

// The typed text goes to the clipboard before limpa() erases it, so the user can paste and correct
// it. The previous clipboard content is replaced.
void TFormBaixaContaReceber::reinicia()
{
    QApplication::clipboard()->setText(EditDocumento->text());
    limpa();
}

// Ends in one of three ways: blank text closes the dialog, a refused or abandoned search clears
// it, and a found account is shown with OK enabled and focused.
void TFormBaixaContaReceber::EditDocumentoExit()
{
    if (EditDocumento->text().trimmed().isEmpty()) {
        // A blank document is acceptable when the focus is on the marked-accounts button, which
        // needs none. Otherwise the close is queued, so that it happens after the current key
        // event has been fully handled.
        if (QApplication::focusWidget() != BitBtnBaixarSelecionadas)
            QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    const contas::TValidacaoBaixa validacao = m_baixa.ValidaDocumentoBaixa(EditDocumento->text());
    if (validacao.recusada()) {
        reinicia();
        EditDocumento->setFocus();
        return;
    }
    // Reading the first account relies on a validation that was not refused carrying at least one.
    contas::TContaBaixa conta = validacao.contas.front();
    if (validacao.contas.size() > 1) {
        // With duplicates the user decides. The chosen id is read again from the database; a
        // missing picker gives -1, which leads to an empty account and, like an id that LeConta
        // does not find, to the reset below.
        const int id = escolhe ? escolhe(validacao.contas) : -1;
        conta = id > 0 ? m_baixa.LeConta(id) : contas::TContaBaixa{};
        if (conta.id <= 0) {
            reinicia();
            BitBtnCancelar->setFocus();
            return;
        }
    }
    m_conta = conta;
    EditValor->setText(platform::FormatFloat(QStringLiteral(",0.00"), conta.valor));
    EditNome->setText(conta.nome);
    EditVencimento->setText(conta.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    BitBtnOK->setEnabled(true);
    BitBtnOK->setFocus();
}

// Closes only once a password has been given; without it the dialog stays open with the same
// account, ready for another try. The id check covers a call made with no account loaded.
void TFormBaixaContaReceber::BitBtnOKClick()
{
    if (m_conta.id <= 0)
        return;
    m_baixa.Baixa(m_conta, senha);
    if (m_baixa.senhaInformada())
        accept();
}

// Works on the accounts marked in the browse and ignores `m_conta`. Documents that could not be
// written off come back in the list and are reported in one message; the dialog closes in either
// case.
void TFormBaixaContaReceber::BitBtnBaixarSelecionadasClick()
{
    const QStringList faltaram = m_baixa.BaixaMarcadas(escolhe, senha);
    const QString mensagem = contas::MensagemContasNaoBaixadas(faltaram);
    if (!mensagem.isEmpty())
        shared::MostraMensagem(mensagem, MessageKind::Information);
    accept();
}

// The filter sees the key before the line edit does. Returning true consumes it, so a key that ran
// the search is not handled a second time by the dialog.
bool TFormBaixaContaReceber::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditDocumento && TeclaCaixaDocumento(evento, EditDocumento, this, [this] { EditDocumentoExit(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void TFormBaixaContaReceber::keyPressEvent(QKeyEvent *evento)
{
    if (EnterProximoControle(this, evento))
        return;
    QDialog::keyPressEvent(evento);
}

namespace {

// The collection-expenses integration account the main window reads at start (CTA_DESP_COBR; 0 when not
// numeric).
int contaDespesasCobranca()
{
    bool ok = false;
    const int conta =
        shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("CTA_DESP_COBR")).trimmed().toInt(&ok);
    return ok ? conta : 0;
}

// exec() blocks until the dialog closes, so the refresh sees the finished write-offs. It also runs
// after a cancel, and keeps the user's position in the list.
void abreBaixa(TFormBrowse &janela, TModoBaixa modo)
{
    TFormBaixaContaReceber f(modo, contaDespesasCobranca(), shared::CodigoFuncionarioLogado, nullptr, &janela);
    f.exec();
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

} // namespace

// The registry entry opens the receivable mode only and leaves ownership of the new dialog to
// `dono`; the payable mode is reached through its browse action.
void InstalaFormularioBaixaContas()
{
    shared::RegistraFormulario(QStringLiteral("TFormBaixaContaReceber"), [](QWidget *dono) -> QWidget * {
        return new TFormBaixaContaReceber(TModoBaixa::Receber, contaDespesasCobranca(),
                                          shared::CodigoFuncionarioLogado, nullptr, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemBaixaCtaReceberClick"),
                              [](TFormBrowse &janela) { abreBaixa(janela, TModoBaixa::Receber); });
    RegistraManipuladorBrowse(QStringLiteral("Baixarconta1Click"),
                              [](TFormBrowse &janela) { abreBaixa(janela, TModoBaixa::Pagar); });
}

} // namespace tavil::backoffice
