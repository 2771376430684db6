#include "pos/nfce/ui/form_contingencia.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "pos/station/station_identity.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::MessageKind;

TFormContingencia::TFormContingencia(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), serialEstacao(SerialDoDiscoC()), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormContingencia"));
    setWindowTitle(QStringLiteral("Contingência"));
    setFixedSize(520, 190);
    auto *rotulo = new QLabel(QStringLiteral("Motivo da entrada em modo de contingência off-line:"), this);
    rotulo->setObjectName(QStringLiteral("lblMotivo"));
    rotulo->setGeometry(24, 58, 470, 20);
    edtMotivo = new QLineEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaxLength(256);
    edtMotivo->setGeometry(24, 84, 472, 26);
    rotulo->setBuddy(edtMotivo);
    btnOk->setAutoDefault(false);
    btnSair->setAutoDefault(false);
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    setTabOrder(edtMotivo, btnOk);
    setTabOrder(btnOk, btnSair);
    connect(btnOk, &QPushButton::clicked, this, &TFormContingencia::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    edtMotivo->setFocus();
}

void TFormContingencia::btnOkClick()
{
    const QString motivo = edtMotivo->text().trimmed();
    if (motivo.size() < 15) {
        shared::MostraMensagem(
            QStringLiteral("Conforme o manual da nota fiscal de consumidor eletrônica, o motivo "
                           "para entrada em contingência deve ter no mínimo 15 caracteres."),
            MessageKind::Information);
        edtMotivo->setFocus();
        return;
    }
    if (shared::CaixaMensagem(
            QStringLiteral(
                "Você está optando por entrar em modo de contingência off-line.\r\rDe acordo com orientação "
                "da "
                "SEFAZ esse modo de operação deve ser acionado em situações extremas, que interfiram de "
                "forma "
                "significativa na atividade operacional do estabelecimento.\r\rConforme definido nos manuais "
                "da "
                "nota fiscal de consumidor eletrônica, toda nota gerada em contingência off-line deve ser "
                "transmitida para a SEFAZ em modo normal em um prazo máximo de 24 HORAS.\r\rAs quantidades "
                "no "
                "estoque só serão baixadas no momento da transmissão da nota fiscal em modo "
                "normal.\r\rDeseja "
                "prosseguir e entrar em modo de contingência off-line?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    if (EntraContingenciaNFCe(m_conexao, motivo, idFuncionario,
                              FContingenciaPorCaixa ? serialEstacao : QString(),
                              serialEstacao) == TEntradaContingencia::JaAberta) {
        shared::MostraMensagem(QStringLiteral("Você já está no modo de emissão em contingência off-line."),
                               MessageKind::Information);
        return;
    }
    accept();
}

void TFormContingencia::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_F3:
        btnOkClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == btnSair)
            btnSair->click();
        else
            btnOkClick();
        return;
    default:
        shared::TFormPadraoCFe::keyPressEvent(evento); // Esc leaves
    }
}

TfrmAguardeCont::TfrmAguardeCont(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmAguardeCont"));
    setWindowTitle(QStringLiteral("Aguarde"));
    setFixedSize(460, 200);
    btnOk->hide();
    btnSair->hide();
    auto *texto = new QLabel(QStringLiteral("Transmitindo as notas fiscais para a SEFAZ..."), this);
    texto->setGeometry(24, 56, 412, 20);
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setGeometry(24, 82, 412, 24);
    pbar->setValue(0);
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setGeometry(24, 110, 412, 40);
    lblAviso->setWordWrap(true);
    lblAviso->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(width() - 105 - 16, height() - 29 - 10, 105, 29);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { bCancelar = true; });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfrmAguardeCont::Timer1Timer);
}

void TfrmAguardeCont::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    const QString aviso = AvisoPrazoContingencia(m_conexao, Agora ? Agora() : QDateTime::currentDateTime());
    lblAviso->setText(aviso);
    lblAviso->setVisible(!aviso.isEmpty());
    if (!m_rodando)
        Timer1->start();
}

void TfrmAguardeCont::Timer1Timer()
{
    Timer1->stop();
    if (m_rodando)
        return;
    m_rodando = true;
    pbar->setMaximum(int(lista.size()));
    pbar->setValue(0);
    TReenvioNFCe envio(m_conexao);
    envio.bPendentes = bPendentes;
    envio.caixa = Fcaixa;
    envio.EnviaCFe = EnviaCFe;
    envio.ProduzComposicao = ProduzComposicao;
    envio.Cancelado = [this] {
        QApplication::processEvents();
        return bCancelar;
    };
    envio.Progresso = [this](int posicao) {
        pbar->setValue(posicao);
        btnCancelar->setFocus();
        QApplication::processEvents();
    };
    Enviados = envio.Executa(lista);
    const QString resumo = ResumoReenvioNFCe(envio);
    m_rodando = false;
    // the box closes before the result is said: the result stands over the window that asked for the sending
    accept();
    if (!resumo.isEmpty())
        shared::MostraMensagem(resumo, MessageKind::Information);
}

void TfrmAguardeCont::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        bCancelar = true;
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

void TfrmAguardeCont::lbFecharClick()
{
    // While a document is being sent the form stays until it ends (the loop then closes it).
    if (!bCancelar || m_rodando) {
        bCancelar = true;
        return;
    }
    reject();
}

} // namespace tavil::pos
