#include "backoffice/finance/payables/ui/form_estorno_pagamento.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "backoffice/finance/payables/lista_pagamento.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"
#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

TFormEstornoPagamento::TFormEstornoPagamento(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FormEstornoPagamento"));
    setWindowTitle(QStringLiteral("Estorno de Pagamento"));
    idFuncionario = shared::CodigoFuncionarioLogado;
    auto *raiz = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    const auto linha = [this](const char *nome, bool leitura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(leitura);
        return e;
    };
    EditDocumento = linha("EditDocumento", false);
    EditDocumento->setMaxLength(25);
    ComboBoxFormaPgto = new QComboBox(this);
    ComboBoxFormaPgto->setObjectName(QStringLiteral("ComboBoxFormaPgto"));
    ComboBoxCodigoFormaPgto = new QComboBox(this);
    ComboBoxCodigoFormaPgto->setObjectName(QStringLiteral("ComboBoxCodigoFormaPgto"));
    ComboBoxCodigoFormaPgto->hide();
    EditValorPago = linha("EditValorPago", true);
    EditNomeFornecedor = linha("EditNomeFornecedor", true);
    grade->addWidget(new QLabel(QStringLiteral("Documento:"), this), 0, 0);
    grade->addWidget(EditDocumento, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Pago:"), this), 1, 0);
    grade->addWidget(ComboBoxFormaPgto, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Valor pago R$:"), this), 2, 0);
    grade->addWidget(EditValorPago, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 3, 0);
    grade->addWidget(EditNomeFornecedor, 3, 1);
    raiz->addLayout(grade);
    lblDiferenca = new QLabel(this);
    lblDiferenca->setObjectName(QStringLiteral("lblDiferenca"));
    lblDiferenca->hide();
    raiz->addWidget(lblDiferenca);
    auto *botoes = new QHBoxLayout;
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    for (QPushButton *b : {BitBtnOK, BitBtnCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->insertStretch(0);
    raiz->addLayout(botoes);
    BitBtnOK->setEnabled(false);
    EditDocumento->installEventFilter(this);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormEstornoPagamento::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBoxFormaPgto, &QComboBox::currentIndexChanged, this,
            [this](int i) { ComboBoxCodigoFormaPgto->setCurrentIndex(i); });
    resize(520, 240);
}

void TFormEstornoPagamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    ComboBoxFormaPgto->clear();
    ComboBoxCodigoFormaPgto->clear();
    const auto inclui = [this](const QString &texto, const QString &codigo) {
        ComboBoxFormaPgto->addItem(texto);
        ComboBoxCodigoFormaPgto->addItem(codigo);
    };
    inclui(QStringLiteral("<Dinheiro/Cheque>"), QStringLiteral("0"));
    inclui(QStringLiteral("<Adiantamento Fornecedores>"), QStringLiteral("998"));
    for (const auto &c : pagar::ContasBancariasPagamento(*m_conexao))
        inclui(c.descricao, QString::number(c.id));
    ComboBoxFormaPgto->setCurrentIndex(0);
    EditDocumento->setText(sDocumento);
    EditDocumento->setFocus();
    if (!sDocumento.isEmpty())
        EditDocumentoExit();
}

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
    if (conta.idContaPlano > 0 && conta.idContaPlano == adiantamento)
        ComboBoxFormaPgto->setCurrentIndex(1);
    else
        for (const auto &c : pagar::ContasBancariasPagamento(*m_conexao))
            if (c.idContaPlano == conta.idContaPlano) {
                ComboBoxFormaPgto->setCurrentIndex(ComboBoxCodigoFormaPgto->findText(QString::number(c.id)));
                break;
            }
    BitBtnOK->setEnabled(true);
    BitBtnOK->setFocus();
}

void TFormEstornoPagamento::EditDocumentoExit()
{
    const QString documento = EditDocumento->text().trimmed();
    if (documento.isEmpty()) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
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
    pagar::TContaPaga escolhida = contas.front();
    if (contas.size() > 1) {
        std::vector<contas::TContaDuplicada> linhas;
        for (const auto &c : contas)
            linhas.push_back({c.idContaPagar, c.documento, c.historico, c.vencimento, c.nome, c.valor,
                              c.idNFCompra, QString()});
        TFormDuplicidade f(this);
        f.DefineContas(linhas);
        f.exec();
        bool achou = false;
        for (const auto &c : contas)
            if (c.idContaPagar == f.iID_DOCUMENTO) {
                escolhida = c;
                achou = true;
            }
        if (!achou) {
            recusa();
            return;
        }
    }
    const QString recusada = pagar::RecusaEstornoPagamento(*m_conexao, escolhida);
    if (!recusada.isEmpty()) {
        shared::MostraMensagem(recusada, recusada.startsWith(QLatin1String("Não é permitido"))
                                             ? MessageKind::Warning
                                             : MessageKind::Information);
        recusa();
        return;
    }
    mostra(escolhida);
    diferenca = pagar::DiferencaDoPagamento(*m_conexao, escolhida);
    if (!diferenca.aviso.isEmpty())
        shared::MostraMensagem(diferenca.aviso, MessageKind::Information);
    else if (diferenca.idMovimento > 0) {
        lblDiferenca->setText(QStringLiteral("Diferença Conta: R$ ") +
                              platform::FormatFloat(QStringLiteral("0.00"), diferenca.valor));
        lblDiferenca->show();
    }
}

void TFormEstornoPagamento::BitBtnOKClick()
{
    if (!BitBtnOK->isEnabled() || iID_CtaPag <= 0)
        return;
    BitBtnOK->setEnabled(false);
    pagar::TDadosEstornoPagamento dados;
    dados.idContaPagar = iID_CtaPag;
    dados.documento = m_documento;
    dados.destino = ComboBoxFormaPgto->currentText();
    dados.idContaBancaria = ComboBoxCodigoFormaPgto->currentText().toInt();
    dados.diferenca = diferenca;
    dados.idFuncionario = idFuncionario;
    if (diferenca.idMovimento > 0 && diferenca.valor > Currency())
        dados.estornaDiferenca =
            shared::CaixaMensagem(QStringLiteral("Deseja estornar R$ ") +
                                      platform::FormatFloat(QStringLiteral("0.00"), diferenca.valor) +
                                      QStringLiteral(" referente a diferença de conta?"),
                                  QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
    const bool gravou = pagar::EstornaPagamento(*m_conexao, dados);
    BitBtnOK->setEnabled(true);
    if (gravou)
        accept();
}

bool TFormEstornoPagamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditDocumento && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EditDocumentoExit();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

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
