/*
 * Builds a modal dialog with the terms as read-only text and two buttons, each of which ends the
 * dialog through done() with its own modal result. The caller learns the decision from that result
 * alone, since the class keeps no flag of it. Esc or the window's close button runs neither
 * handler and ends with QDialog::Rejected, so acceptance is recognised by mrOk.
 */
#include "backoffice/sharing/ui/termo_uso_multi_empresa.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/ui/modal_result.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"

namespace tavil::backoffice {

QString TfrmTermoUsoMultiEmpresa::TextoTermo()
{
    return QStringLiteral(
        "TERMO DE USO DA CENTRAL DE COMPARTILHAMENTO\n\n"
        "A Central de Compartilhamento permite que as empresas de um mesmo grupo compartilhem os seus "
        "cadastros: cada alteração feita em uma empresa é replicada para todas as empresas vinculadas.\n\n"
        "Antes de ativar o recurso, os cadastros de clientes, fornecedores e estoque de todas as empresas já "
        "devem seguir uma única sequência de códigos: os registros são replicados para todas as empresas "
        "vinculadas e sobrescritos pelo código do cadastro.\n\n"
        "Dados compartilhados:\n"
        "- Clientes, com os seus limites de crédito;\n"
        "- Fornecedores;\n"
        "- Estoque;\n"
        "- Campos adicionais;\n"
        "- Tributação de ICMS.\n\n"
        "Efetue uma cópia de segurança dos dados antes de ativar o recurso e, depois de ativá-lo, confira os "
        "dados de todas as empresas.\n\n"
        "Para mais informações, consulte o artigo de suporte sobre a Central de Compartilhamento.");
}

TfrmTermoUsoMultiEmpresa::TfrmTermoUsoMultiEmpresa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTermoUsoMultiEmpresa"));
    setWindowTitle(QStringLiteral("Termo de uso"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    Memo = new QTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    // Set as plain text, so the line breaks and "- " items of TextoTermo() appear as typed and
    // nothing in them is taken for HTML.
    Memo->setPlainText(TextoTermo());
    layout->addWidget(Memo);
    // Created without a parent; addLayout() below hands it to the outer layout, and the dialog
    // deletes it with the other children.
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAceito = new QPushButton(QStringLiteral("ACEITO"), this);
    btnNaoAceito = new QPushButton(QStringLiteral("NÃO ACEITO"), this);
    btnAceito->setObjectName(QStringLiteral("btnAceito"));
    btnNaoAceito->setObjectName(QStringLiteral("btnNaoAceito"));
    botoes->addWidget(btnAceito);
    botoes->addWidget(btnNaoAceito);
    layout->addLayout(botoes);
    resize(560, 420);
    // Needs the resize() above, because rect() must already have the final size. With an available
    // area of 1920 x 1040 at 0,0 the centre is (959, 519), minus (279, 209) for 560 x 420, which
    // puts the corner at (680, 310). Without a screen the position is left to the window system.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    connect(btnAceito, &QPushButton::clicked, this, &TfrmTermoUsoMultiEmpresa::aceito);
    connect(btnNaoAceito, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
}

void TfrmTermoUsoMultiEmpresa::aceito()
{
    const QString artigo = shared::LeConfiguracaoInstalacao(
        QStringLiteral("CONFIG"), QStringLiteral("ARTIGO_CENTRAL_COMPARTILHAMENTO"));
    // A blank setting skips the article, and the dialog still closes as accepted.
    if (!artigo.trimmed().isEmpty())
        shared::AbreURL(artigo.trimmed(), true);
    done(platform::ui::mrOk);
}

} // namespace tavil::backoffice
