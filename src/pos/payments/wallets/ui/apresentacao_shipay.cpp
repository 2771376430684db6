#include "pos/payments/wallets/ui/apresentacao_shipay.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/routines/desktop/launching.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::shipay {

namespace {

QLabel *link(const QString &texto, const QString &nome, const QString &chave)
{
    const QString endereco = shared::LeConfiguracaoInstalacao(QStringLiteral("SHIPAY"), chave).trimmed();
    auto *l = new QLabel;
    l->setObjectName(nome);
    l->setProperty("endereco", endereco);
    if (endereco.isEmpty()) {
        l->setText(texto);
        l->setEnabled(false);
        l->setToolTip(shared::kTextoNaoDisponivel);
    } else {
        l->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(endereco.toHtmlEscaped(), texto.toHtmlEscaped()));
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        QObject::connect(l, &QLabel::linkActivated, l, [](const QString &e) { shared::AbreNavegador(e); });
    }
    return l;
}

} // namespace

TFApresetacaoShipay::TFApresetacaoShipay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FApresetacaoShipay"));
    setWindowTitle(QStringLiteral("Apresentação Shipay"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Integre com as principais carteiras de pagamentos digitais."));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    layout->addWidget(titulo);
    lblSite = link(QStringLiteral("- Conheça a Shipay"), QStringLiteral("lblSite"), QStringLiteral("SITE"));
    lblIntegracao = link(QStringLiteral("- Solicite a integração das carteiras digitais ao seu caixa"),
                         QStringLiteral("lblIntegracao"), QStringLiteral("INTEGRACAO"));
    lblArtigo = link(QStringLiteral("- Artigo sobre as configurações de seu PDV"),
                     QStringLiteral("lblArtigo"), QStringLiteral("ARTIGO"));
    for (QLabel *l : {lblSite, lblIntegracao, lblArtigo})
        layout->addWidget(l);
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 220);
}

} // namespace tavil::pos::shipay
