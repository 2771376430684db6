#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/ui/tela_estorno.h"
#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

TFormEstornoRecebimento::TFormEstornoRecebimento(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FormEstornoRecebimento"));
    setWindowTitle(QStringLiteral("Estorno de Recebimento"));
    idFuncionario = shared::CodigoFuncionarioLogado;
    m_tela = MontaTelaEstorno(this, QStringLiteral("Recebido em:"), QStringLiteral("Valor recebido R$:"),
                              "EditValorRecebido", QStringLiteral("Cliente:"), "EditNomeCliente", true);
    EditDocumento = m_tela.documento;
    ComboBoxFormaPgto = m_tela.forma;
    ComboBoxCodigoFormaPgto = m_tela.codigo;
    EditValorRecebido = m_tela.valor;
    EditNomeCliente = m_tela.nome;
    lblDiferenca = m_tela.diferenca;
    BitBtnOK = m_tela.ok;
    BitBtnCancelar = m_tela.cancelar;
    EditDocumento->installEventFilter(this);
    ComboBoxFormaPgto->installEventFilter(this);
    InstalaTeclasEstorno(this, EditDocumento);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormEstornoRecebimento::BitBtnOKClick);
}

void TFormEstornoRecebimento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    PreencheDestinosEstorno(*m_conexao, m_tela, QStringLiteral("<Adiantamento Cliente>"));
    EditDocumento->setText(sDocumento);
    EditDocumento->setFocus();
    if (!sDocumento.isEmpty())
        EditDocumentoExit();
}

void TFormEstornoRecebimento::recusa()
{
    QApplication::clipboard()->setText(EditDocumento->text());
    EditDocumento->clear();
    EditValorRecebido->clear();
    EditNomeCliente->clear();
    iID_CtaRec = 0;
    BitBtnOK->setEnabled(false);
    BitBtnCancelar->setFocus();
}

void TFormEstornoRecebimento::mostra(const contas::TRecebimentoFeito &conta)
{
    iID_CtaRec = conta.idContaReceber;
    m_documento = EditDocumento->text().trimmed();
    EditValorRecebido->setText(platform::FormatFloat(QStringLiteral("#,##0.00"), conta.valorRecebido));
    EditNomeCliente->setText(conta.nome);
    SelecionaBancoEstorno(*m_conexao, m_tela, conta.idContaPlano);
    BitBtnOK->setEnabled(true);
    BitBtnOK->setFocus();
}

void TFormEstornoRecebimento::EditDocumentoExit()
{
    const QString documento = EditDocumento->text().trimmed();
    if (documento.isEmpty()) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    diferenca = contas::TDiferencaRecebimento();
    lblDiferenca->hide();
    const std::vector<contas::TRecebimentoFeito> contas = contas::ContasRecebidasDoDocumento(*m_conexao, documento);
    if (contas.empty()) {
        shared::MostraMensagem(QStringLiteral("Esta conta não foi recebida, foi cancelada ou já foi estornada."),
                               MessageKind::Warning);
        recusa();
        EditDocumento->setFocus();
        return;
    }
    const contas::TRecebimentoFeito *conta =
        EscolheContaDoDocumento(this, contas, [](const contas::TRecebimentoFeito &c) {
            return contas::TContaDuplicada{c.idContaReceber, c.documento, c.historico, c.vencimento, c.nome,
                                           c.valor, c.idNFVenda, QString()};
        });
    if (!conta) {
        recusa();
        return;
    }
    const contas::TRecebimentoFeito escolhida = *conta;
    if (contas.size() > 1 && contas::LancamentoAVista(*m_conexao, escolhida)) {
        shared::MostraMensagem(QStringLiteral("Não é permitido estornar um lançamento à vista."),
                               MessageKind::Warning);
        return;
    }
    const QString recusada = contas::RecusaEstornoRecebimento(*m_conexao, escolhida);
    if (!recusada.isEmpty()) {
        shared::MostraMensagem(recusada, MessageKind::Information);
        recusa();
        return;
    }
    mostra(escolhida);
    diferenca = contas::DiferencaDoRecebimento(*m_conexao, escolhida);
    MostraDiferencaEstorno(lblDiferenca, diferenca);
}

void TFormEstornoRecebimento::ComboBoxFormaPgtoExit()
{
    const int i = ComboBoxFormaPgto->findText(ComboBoxFormaPgto->currentText(), Qt::MatchFixedString);
    ComboBoxFormaPgto->setCurrentIndex(i < 0 ? 0 : i);
    ComboBoxFormaPgto->setEditText(ComboBoxFormaPgto->itemText(ComboBoxFormaPgto->currentIndex()));
}

void TFormEstornoRecebimento::BitBtnOKClick()
{
    if (!BitBtnOK->isEnabled() || iID_CtaRec <= 0)
        return;
    BitBtnOK->setEnabled(false);
    contas::TDadosEstornoRecebimento dados;
    dados.idContaReceber = iID_CtaRec;
    dados.documento = m_documento;
    dados.destino = ComboBoxFormaPgto->currentText();
    dados.idContaBancaria = ComboBoxCodigoFormaPgto->currentText().toInt();
    dados.diferenca = diferenca;
    dados.idFuncionario = idFuncionario;
    dados.estornaDiferenca = PerguntaDiferencaEstorno(diferenca);
    const bool gravou = contas::EstornaRecebimento(*m_conexao, dados);
    BitBtnOK->setEnabled(true);
    if (gravou)
        accept();
}

bool TFormEstornoRecebimento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ComboBoxFormaPgto && evento->type() == QEvent::FocusOut)
        ComboBoxFormaPgtoExit();
    if (objeto == EditDocumento && TeclaCaixaDocumento(evento, EditDocumento, this, [this] { EditDocumentoExit(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void EstornoDoBrowse(TFormBrowse &janela, const QString &campoTipo,
                     const std::function<std::unique_ptr<QDialog>(QWidget *dono)> &abre)
{
    const platform::dataset::Field *tipo =
        janela.cdsModulo.isEmpty() ? nullptr : janela.cdsModulo.findField(campoTipo);
    if (tipo && tipo->asString().trimmed() == QLatin1String("B")) {
        shared::MostraMensagem(QStringLiteral("Conta baixada. Não é possível efetuar estorno."),
                               MessageKind::Warning);
        return;
    }
    if (!shared::estorno::EstornoLiberado(*shared::ConexaoPrincipal, [] {
            return shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true,
                                                   true);
        }))
        return;
    const std::unique_ptr<QDialog> f = abre(&janela);
    f->exec();
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

void InstalaFormularioEstornoRecebimento()
{
    shared::RegistraFormulario(QStringLiteral("TFormEstornoRecebimento"), [](QWidget *dono) -> QWidget * {
        return new TFormEstornoRecebimento(nullptr, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("EstornoRecebimentoClick"), [](TFormBrowse &janela) {
        EstornoDoBrowse(janela, QStringLiteral("TIP_RECBTO"), [](QWidget *dono) -> std::unique_ptr<QDialog> {
            return std::make_unique<TFormEstornoRecebimento>(shared::ConexaoPrincipal, dono);
        });
    });
}

} // namespace tavil::backoffice
