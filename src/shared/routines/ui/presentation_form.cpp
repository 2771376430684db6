#include "shared/routines/ui/presentation_form.h"

#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "shared/routines/db/connection_setup.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::shared {

namespace {

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, const QRect &area, bool visivel)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(area);
    l->setVisible(visivel);
    return l;
}

} // namespace

QPixmap ImagemApresentacao(const QString &nomePrograma)
{
    QPixmap imagem(601, 549);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, 549);
    fundo.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    fundo.setColorAt(1, QColor(0x0b, 0x25, 0x3d));
    p.setBrush(fundo);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, 601, 540), 18, 18);
    p.setPen(Qt::white);
    QFont titulo = p.font();
    titulo.setPixelSize(54);
    titulo.setBold(true);
    p.setFont(titulo);
    p.drawText(QRect(0, 150, 601, 80), Qt::AlignCenter, nomePrograma);
    QFont subtitulo = p.font();
    subtitulo.setPixelSize(18);
    subtitulo.setBold(false);
    p.setFont(subtitulo);
    p.drawText(QRect(0, 230, 601, 30), Qt::AlignCenter, QStringLiteral("Gestão comercial"));
    return imagem;
}

TFormApresentacao::TFormApresentacao(shared::TDM &dm, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), m_dm(dm)
{
    setObjectName(QStringLiteral("FormApresentacao"));
    setFixedSize(601, 540);
    setAttribute(Qt::WA_TranslucentBackground);
    ImageSplash = rotulo(this, "ImageSplash", QString(), QRect(0, 0, 601, 549), true);
    const QString aguarde = QStringLiteral("Aguarde...");
    LabelAguarde = rotulo(this, "LabelAguarde", aguarde, QRect(20, 300, 560, 24), false);
    LabelLinhaInferior = rotulo(this, "LabelLinhaInferior", aguarde, QRect(20, 500, 560, 20), false);
    LabelAguardeGenerico =
        rotulo(this, "LabelAguardeGenerico", QStringLiteral("Aguarde... Estamos trabalhando..."),
               QRect(20, 330, 560, 24), false);
    lblNomeRevenda =
        rotulo(this, "lblNomeRevenda", QString(), QRect(40, 360, kLarguraNomeRevenda, 22), false);
    lblParceiro = rotulo(this, "lblParceiro", QStringLiteral("Parceiro:"), QRect(40, 384, 520, 20), false);
    lblFone = rotulo(this, "lblFone", QStringLiteral("Fone: "), QRect(40, 406, 520, 20), false);
    lblEmail = rotulo(this, "lblEmail", QStringLiteral("E-mail:"), QRect(40, 428, 520, 20), false);
    lblAvisoLegal = rotulo(this, "lblAvisoLegal", QString(), QRect(20, 470, 561, 34), true);
    lblAvisoLegal->setWordWrap(true);
    lblInformacoes =
        rotulo(this, "lblInformacoes", QStringLiteral("Mais informações"), QRect(480, 506, 110, 20), false);
    LabelStatus = rotulo(this, "LabelStatus", QStringLiteral("Inicializando o sistema..."),
                         QRect(20, 300, 560, 24), false);
    LabelVersaoArquivo = rotulo(this, "LabelVersaoArquivo", QStringLiteral("Versão do arquivo: "),
                                QRect(20, 440, 560, 20), false);
    const QString branco = QStringLiteral("color: white;");
    for (QLabel *l : {LabelAguarde, LabelLinhaInferior, LabelAguardeGenerico, lblNomeRevenda, lblParceiro,
                      lblFone, lblEmail, lblAvisoLegal, LabelStatus, LabelVersaoArquivo})
        l->setStyleSheet(branco);
    lblInformacoes->setStyleSheet(QStringLiteral("color: white; text-decoration: underline;"));
    QFont fonte = lblNomeRevenda->font();
    fonte.setPointSize(10);
    fonte.setBold(true);
    lblNomeRevenda->setFont(fonte);
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TFormApresentacao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

void TFormApresentacao::FormShow()
{
    DefineCaminhosLocais();
    DefineGlobaisBanco(m_dm);
    lblAvisoLegal->setText(
        QStringLiteral(
            "Este programa é protegido pelas leis de direitos autorais. A reprodução ou distribuição "
            "não autorizada deste programa, ou de qualquer parte dele, é proibida. © %1")
            .arg(QDate::currentDate().year()));
    if (!m_dm.SQLConnPrincipal.isConnected())
        ConfiguraConexaoBanco(m_dm.SQLConnPrincipal, QStringLiteral("SYSDBA"),
                              LeConfiguracaoSistema().senhaAdministradorPadrao, QString(),
                              QStringLiteral("DATABASE"), QStringLiteral("FB"), true, true);
    ImageSplash->setPixmap(ImagemApresentacao(NomePrograma));
    LabelAguarde->setVisible(false);
    LabelAguardeGenerico->setVisible(false);

    TDadosRevenda revenda;
    LeDadosRevenda(revenda);
    if (!revenda.Revenda.isEmpty()) {
        lblNomeRevenda->setText(revenda.Revenda);
        lblParceiro->setText(revenda.Parceiro);
        lblFone->setText(QStringLiteral("Fone: ") + revenda.Fone);
        lblEmail->setText(QStringLiteral("E-mail: ") + revenda.Email);
        for (QLabel *l : {lblNomeRevenda, lblParceiro, lblFone, lblEmail})
            l->setVisible(true);
        lblNomeRevenda->setFixedWidth(kLarguraNomeRevenda);
        if (revenda.Revenda.size() > 40) {
            QFont fonte = lblNomeRevenda->font();
            fonte.setPointSize(8);
            lblNomeRevenda->setFont(fonte);
        }
    }
    update();
    if (PrincipalExiste && PrincipalExiste())
        lblInformacoes->setVisible(true);
}

void TFormApresentacao::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (!FechaSomenteComTag || Tag == 1)
            close();
        return;
    }
    if (event->key() == Qt::Key_F2 && AbreCaminhoBanco) {
        AbreCaminhoBanco();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormApresentacao::mousePressEvent(QMouseEvent *event)
{
    // The picture and every label but the link close the splash (QLabel passes the click on to here).
    QWidget::mousePressEvent(event);
    if (!FechaSomenteComTag || Tag == 1)
        close();
}

} // namespace tavil::shared
