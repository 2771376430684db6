// The network dialog of the SAT device.
#include "pos/sat/ui/tsat_config_conexao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "pos/sat/pdv/tsat.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos::sat {

namespace {

QComboBox *lista(QWidget *pai, const char *nome, const QStringList &itens, int x, int y, int largura)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setGeometry(x, y, largura, 26);
    return c;
}

QGroupBox *painel(QWidget *pai, const char *nome, const QString &titulo, int x, int y, int largura,
                  int altura)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGeometry(x, y, largura, altura);
    g->setEnabled(false);
    return g;
}

} // namespace

TfrmSatConfigConexao::TfrmSatConfigConexao(QWidget *AOwner, bool pSatAtivo, int iNumCaixa,
                                           platform::db::Connection *pConnection)
    : TFormSatDialogo(AOwner), bSatAtivo(pSatAtivo), m_caixa(iNumCaixa), m_conexao(pConnection)
{
    setObjectName(QStringLiteral("frmSatConfigConexao"));
    setWindowTitle(pSatAtivo ? QStringLiteral("Configurar conexão SAT ativado")
                             : QStringLiteral("Configurar conexão SAT não ativado"));
    setFixedSize(700, 640);

    Rotulo(this, QStringLiteral("Tipo da rede:"), 24, 50, 160);
    cbTipoRede =
        lista(this, "cbTipoRede", {QStringLiteral("Rede com fio"), QStringLiteral("Rede sem fio - Wi-Fi")},
              190, 48, 250);
    pnWifi =
        painel(this, "pnWifi", QStringLiteral("Informações da conexão sem fio - Wi-Fi:"), 16, 82, 668, 96);
    Rotulo(pnWifi, QStringLiteral("Nome da rede sem fio:"), 10, 28, 160);
    edtNomeWifi = Campo(pnWifi, "edtNomeWifi", 174, 26, 200);
    Rotulo(pnWifi, QStringLiteral("Tipo de senha:"), 390, 28, 100);
    cbTipoSenhaWifi = lista(pnWifi, "cbTipoSenhaWifi",
                            {QStringLiteral("Sem senha"), QStringLiteral("WEP"),
                             QStringLiteral("WPA-PERSONAL"), QStringLiteral("WPA-ENTERPRISE")},
                            494, 26, 160);
    lbSenhaWifi = Rotulo(pnWifi, QStringLiteral("Senha:"), 10, 62, 160);
    edtSenhaWifi = Campo(pnWifi, "edtSenhaWifi", 174, 60, 200);
    edtSenhaWifi->setEchoMode(QLineEdit::Password);

    Rotulo(this, QStringLiteral("Tipo da conexão:"), 24, 192, 160);
    cbTipoConexao =
        lista(this, "cbTipoConexao",
              {QStringLiteral("DHCP (IP Automático)"), QStringLiteral("PPPoE"), QStringLiteral("IP Fixo")},
              190, 190, 250);
    pnPPPoE = painel(this, "pnPPPoE", QStringLiteral("Informações da conexão PPPoE:"), 16, 224, 668, 62);
    Rotulo(pnPPPoE, QStringLiteral("Usuário:"), 10, 28, 70);
    edtUsuarioPPPoE = Campo(pnPPPoE, "edtUsuarioPPPoE", 84, 26, 220);
    Rotulo(pnPPPoE, QStringLiteral("Senha:"), 330, 28, 60);
    edtSenhaPPPoE = Campo(pnPPPoE, "edtSenhaPPPoE", 394, 26, 220);
    edtSenhaPPPoE->setEchoMode(QLineEdit::Password);

    pnIP = painel(this, "pnIP", QStringLiteral("Usar o seguinte endereço de IP:"), 16, 294, 668, 130);
    auto *numerico = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    const struct
    {
        const char *rotulo, *nome;
        int x, y;
    } ips[] = {{"Endereço IP:", "edtIp", 10, 28},
               {"Máscara de sub-rede:", "edtMascara", 340, 28},
               {"Gateway padrão:", "edtGateway", 10, 62},
               {"DNS preferencial:", "edtDNS", 340, 62},
               {"DNS alternativo:", "edtDNSSec", 10, 96}};
    QLineEdit **campos[] = {&edtIp, &edtMascara, &edtGateway, &edtDNS, &edtDNSSec};
    for (int i = 0; i < 5; ++i) {
        Rotulo(pnIP, QString::fromUtf8(ips[i].rotulo), ips[i].x, ips[i].y + 2, 140);
        *campos[i] = Campo(pnIP, ips[i].nome, ips[i].x + 144, ips[i].y, 160);
        (*campos[i])->setValidator(numerico);
        (*campos[i])->setPlaceholderText(QStringLiteral("Ex: 192.168.0.1"));
    }
    edtMascara->setText(QStringLiteral("255.255.255.0"));

    Rotulo(this, QStringLiteral("Proxy:"), 24, 438, 160);
    cbProxy = lista(this, "cbProxy",
                    {QStringLiteral("Sem servidor proxy"), QStringLiteral("Proxy com configuração"),
                     QStringLiteral("Proxy transparente")},
                    190, 436, 250);
    pnProxy = painel(this, "pnProxy", QStringLiteral("Servidor Proxy:"), 16, 470, 668, 96);
    Rotulo(pnProxy, QStringLiteral("Endereço IP:"), 10, 28, 100);
    edtIpProxy = Campo(pnProxy, "edtIpProxy", 114, 26, 180);
    edtIpProxy->setValidator(numerico);
    Rotulo(pnProxy, QStringLiteral("Porta:"), 340, 28, 60);
    edtPortaProxy = Campo(pnProxy, "edtPortaProxy", 404, 26, 100);
    edtPortaProxy->setValidator(numerico);
    Rotulo(pnProxy, QStringLiteral("Usuário:"), 10, 62, 100);
    edtUsuarioProxy = Campo(pnProxy, "edtUsuarioProxy", 114, 60, 180);
    Rotulo(pnProxy, QStringLiteral("Senha:"), 340, 62, 60);
    edtSenhaProxy = Campo(pnProxy, "edtSenhaProxy", 404, 60, 180);
    edtSenhaProxy->setEchoMode(QLineEdit::Password);

    btnConfiguraRede = Botao(this, "btnConfiguraRede", QStringLiteral("Enviar Configuração"), 16, 590, 200);
    btnOk->hide();
    btnSair->setAutoDefault(false);
    btnSair->move(width() - 105 - 16, 590);

    for (QComboBox *c : {cbTipoRede, cbTipoSenhaWifi, cbTipoConexao, cbProxy})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { AtualizaPaineis(); });
    connect(btnConfiguraRede, &QPushButton::clicked, this, [this] { btnConfiguraRedeClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    AtualizaPaineis();
}

void TfrmSatConfigConexao::AtualizaPaineis()
{
    pnWifi->setEnabled(cbTipoRede->currentIndex() == 1);
    const bool comSenha = cbTipoSenhaWifi->currentIndex() > 0;
    lbSenhaWifi->setEnabled(comSenha);
    edtSenhaWifi->setEnabled(comSenha);
    pnPPPoE->setEnabled(cbTipoConexao->currentIndex() == 1);
    pnIP->setEnabled(cbTipoConexao->currentIndex() == 2);
    pnProxy->setEnabled(cbProxy->currentIndex() == 1);
}

void TfrmSatConfigConexao::keyPressEvent(QKeyEvent *evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextChild();
        return;
    }
    TFormSatDialogo::keyPressEvent(evento);
}

void TfrmSatConfigConexao::btnConfiguraRedeClick()
{
    static const char *const seguranca[] = {"NONE", "WEP", "WPA-PERSONAL", "WPA-ENTERPRISE"};
    static const char *const atribuicao[] = {"DHCP", "PPPoE", "IPFIX"};
    const bool wifi = cbTipoRede->currentIndex() == 1;
    const QString tipoInter = wifi ? QStringLiteral("WIFI") : QStringLiteral("ETHE");
    const QString seg =
        wifi ? QString::fromLatin1(seguranca[qMax(0, cbTipoSenhaWifi->currentIndex())]) : QString();
    const QString tipoLan = QString::fromLatin1(atribuicao[qMax(0, cbTipoConexao->currentIndex())]);
    const QString proxy = QString::number(qMax(0, cbProxy->currentIndex()));
    // the field shows the second DNS server as it is sent
    edtDNSSec->setText(SegundoDNSDaRede(tipoLan, edtDNSSec->text()));

    TSat sat(m_caixa, m_conexao);
    if (!bSatAtivo)
        sat.sCodigoAtivacaoDaChamada =
            shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CODIGO_ATIVACAO_PADRAO"));
    ChamaSat(QStringLiteral("Aguarde, configurando conexão do SAT"), [&] {
        sat.ConfigurarInterfaceDeRede(true, tipoInter, edtNomeWifi->text(), seg, edtSenhaWifi->text(),
                                      tipoLan, edtIp->text(), edtMascara->text(), edtGateway->text(),
                                      edtDNS->text(), edtDNSSec->text(), edtUsuarioPPPoE->text(),
                                      edtSenhaPPPoE->text(), proxy, edtIpProxy->text(), edtPortaProxy->text(),
                                      edtUsuarioProxy->text(), edtSenhaProxy->text());
    });
}

} // namespace tavil::pos::sat
