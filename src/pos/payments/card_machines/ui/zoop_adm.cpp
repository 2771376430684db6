/*
 * Shows the stored card machine account and lets the user fetch it anew, erase it or open the
 * recent transactions. The constructor fills the boxes from the parameters, through the static
 * members of TZoopDados. Fetching and erasing go through the account functions, and the boxes
 * change once those calls have returned. A fetch that fails with qr::EPagamentoQr ends in a
 * message box. Leaving the screen writes the e-mail back.
 */
#include "pos/payments/card_machines/ui/zoop_adm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/payments/card_machines/ui/zoop_lista_transacao.h"
#include "pos/payments/card_machines/zoop_account.h"
#include "pos/payments/qr_libraries/qr_library.h"
#include "shared/routines/bank_api/zoop_client.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos::zoop {

namespace {

// Created without a parent: the form layout it is added to hands it to the dialog, which then
// destroys it.
QLineEdit *campo(const char *nome, bool mascarado, bool somenteLeitura)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(nome));
    if (mascarado)
        e->setEchoMode(QLineEdit::Password);
    e->setReadOnly(somenteLeitura);
    return e;
}

QPushButton *botao(const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a QDialog are auto-default, so without this Enter in the e-mail or password
    // box would click one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmZoopAdm::TfrmZoopAdm(platform::db::Connection &conexao, QString host,
                         platform::net::HttpClientOptions opcoes, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_host(std::move(host)), m_opcoes(std::move(opcoes))
{
    setObjectName(QStringLiteral("TfrmZoopAdm"));
    setWindowTitle(QStringLiteral("Maquininha Pravelo"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_email = campo("edEmail", false, false);
    m_senha = campo("edSenha", true, false);
    form->addRow(QStringLiteral("E-mail:"), m_email);
    form->addRow(QStringLiteral("Senha:"), m_senha);
    layout->addLayout(form);
    auto *buscar = botao("btnBuscar", QStringLiteral("Buscar Informações"));
    layout->addWidget(buscar);
    m_aguarde = new QLabel(QStringLiteral("Aguarde, buscando dados..."));
    m_aguarde->setObjectName(QStringLiteral("lblAguarde"));
    m_aguarde->setVisible(false);
    layout->addWidget(m_aguarde);
    auto *aviso = new QLabel(QStringLiteral(
        "Caso as informações abaixo estejam preenchidas, já é possível utilizar a maquininha para vendas!"));
    aviso->setWordWrap(true);
    layout->addWidget(aviso);
    auto *dados = new QFormLayout;
    m_identificacao = campo("edIdentificacao", true, true);
    m_chave = campo("edChave", true, true);
    dados->addRow(QStringLiteral("Identificação:"), m_identificacao);
    dados->addRow(QStringLiteral("Chave:"), m_chave);
    layout->addLayout(dados);
    auto *linha = new QHBoxLayout;
    auto *apagar = botao("btnApagar", QStringLiteral("Apagar Informações"));
    auto *transacoes = botao("btnTransacoes", QStringLiteral("Visualizar transações dos últimos 3 dias"));
    auto *sair = botao("btnSair", QStringLiteral("ESC - Sair"));
    linha->addWidget(apagar);
    linha->addWidget(transacoes);
    linha->addWidget(sair);
    layout->addLayout(linha);
    connect(buscar, &QPushButton::clicked, this, &TfrmZoopAdm::buscar);
    connect(apagar, &QPushButton::clicked, this, &TfrmZoopAdm::apagar);
    connect(transacoes, &QPushButton::clicked, this, [this] {
        // The payment settings are read at each click, not when this screen opens.
        TfrmZoopListaTransacao lista(m_conexao, LeConfigZoop(), this);
        lista.exec();
    });
    connect(sair, &QPushButton::clicked, this, &TfrmZoopAdm::reject);

    platform::db::Connection &c = m_conexao;
    // Carregar gets a reader that looks a key up on this connection. The results land in static
    // members, so this must run before the setText calls below. The password box starts empty.
    shared::TZoopDados::Carregar([&c](const QString &chave) { return shared::LeParametro(c, chave); },
                                 shared::LeConfiguracaoZoop());
    m_email->setText(shared::TZoopDados::Email);
    m_identificacao->setText(shared::TZoopDados::SellerID);
    m_chave->setText(shared::TZoopDados::PublishableKey);
}

void TfrmZoopAdm::buscar()
{
    m_aguarde->setVisible(true);
    // The fetch below blocks this thread, so an ordinary update would not be painted until it
    // ended; repaint() draws the label at once.
    m_aguarde->repaint();
    try {
        const auto a =
            BuscaInformacoesZoop(m_conexao, m_email->text().trimmed(), m_senha->text(), m_host, m_opcoes);
        // BuscaInformacoesZoop stores the pair under this same condition, so the boxes stay in
        // step with the parameters: an answer with a seller id but no key changes neither.
        if (!a.sellerId.isEmpty() && !a.publishableKey.isEmpty()) {
            m_identificacao->setText(a.sellerId);
            m_chave->setText(a.publishableKey);
        }
    } catch (const qr::EPagamentoQr &e) {
        m_aguarde->setVisible(false);
        QMessageBox::information(this, windowTitle(), e.mensagem());
        return;
    }
    m_aguarde->setVisible(false);
}

// "No" is the default button, so Enter keeps the data. The e-mail, on screen and stored, is left
// alone.
void TfrmZoopAdm::apagar()
{
    if (QMessageBox::question(
            this, QStringLiteral("Atenção"),
            QStringLiteral("Apagando as informações da maquininha pravelo não será mais possível "
                           "efetuar vendas utilizando a maquininha.\n\nTem certeza que deseja "
                           "apagar as informações?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    ApagaDadosZoop(m_conexao);
    m_identificacao->clear();
    m_chave->clear();
}

// Esc, "ESC - Sair" and the window's close button all end here, so the e-mail is stored even when
// nothing was fetched. The base call, which closes the dialog, comes last.
void TfrmZoopAdm::reject()
{
    GravaEmailZoop(m_conexao, m_email->text());
    QDialog::reject();
}

} // namespace tavil::pos::zoop
