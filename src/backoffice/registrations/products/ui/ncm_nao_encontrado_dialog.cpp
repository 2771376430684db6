/*
 * Builds the notice shown for an unknown NCM and the address of the support article behind its
 * second button. Both buttons end the dialog with accept(), so the caller can't tell from the
 * result whether the article was opened.
 */
#include "backoffice/registrations/products/ui/ncm_nao_encontrado_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_side_data.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice {

QString EnderecoArtigoFabricante(int numero)
{
    // Surrounding blanks and every trailing slash go, so that the path added below is joined by
    // exactly one slash: "site//" and 1646 give "site/artigos/1646".
    QString site = shared::LeConfiguracaoSistema().siteFabricante.trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/artigos/") + QString::number(numero);
}

TFrmNcmNaoEncontrado::TFrmNcmNaoEncontrado(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmNcmNaoEncontrado"));
    setWindowTitle(QStringLiteral("Informação"));
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icone->setAlignment(Qt::AlignTop);
    linha->addWidget(icone);
    // The stretch factor given with this label lets the text take the spare width while the icon
    // keeps its own.
    lblMensagem = new QLabel(MensagemNcmNaoEncontrado(), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    lblMensagem->setMinimumWidth(360);
    linha->addWidget(lblMensagem, 1);
    raiz->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Being the default button, it is what Enter presses, so Enter closes the notice without
    // starting the browser.
    btnOk->setDefault(true);
    btnMaisDetalhes = new QPushButton(QStringLiteral("Mais detalhes"), this);
    btnMaisDetalhes->setObjectName(QStringLiteral("btnMaisDetalhes"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnMaisDetalhes);
    raiz->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnMaisDetalhes, &QPushButton::clicked, this, &TFrmNcmNaoEncontrado::btnMaisDetalhesClick);
}

void TFrmNcmNaoEncontrado::btnMaisDetalhesClick()
{
    shared::AbreNavegador(EnderecoArtigoFabricante(1646));
    accept();
}

} // namespace tavil::backoffice
