#include "shared/routines/messaging/ui/email_to_all.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email_broadcast.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/parameters/parameter_store.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared {

void EnviaEmailParaTodos(platform::dataset::ClientDataSet &dados, QWidget *janelaBrowse)
{
    platform::db::Connection &conexao = ConexaoOuPrincipal(nullptr);
    const QPointer<QWidget> janela(janelaBrowse);
    const bool vigiaJanela = janelaBrowse != nullptr;
    EmailsDaLista emails;
    {
        Ampulheta cursor;
        emails = ColetaEmailsDaLista(dados, conexao, ModuloAtual, [&]() {
            if (vigiaJanela && (!janela || !janela->isVisible()))
                return false;
            if (!uFuncoesKv::FormAguarde)
                uFuncoesKv::MostraAguarde(0, QStringLiteral("Por favor, aguarde..."), false, false);
            return true;
        });
        FechaAguarde();
    }
    if (emails.interrompida)
        return;
    if (emails.quantidade == 0) {
        MostraMensagem(QStringLiteral("Nenhum e-mail foi encontrado"), platform::MessageKind::Information);
        return;
    }
    const QString pergunta =
        QStringLiteral("Você poderá enviar este e-mail para %1 endereço(s) diferente(s).\r")
            .arg(emails.quantidade) +
        QStringLiteral("A prática de envio de e-mail contendo propaganda ou material\r"
                       "não solicitado (SPAM) é repudiado por usuários de e-mail, evite\r"
                       "este procedimento.\r\rContinuar?");
    if (CaixaMensagemJanela(janelaBrowse, pergunta, QStringLiteral("Atenção"),
                            platform::MbYesNo | platform::MbIconWarning) != platform::AnswerYes)
        return;

    QGuiApplication::clipboard()->setText(emails.lista);
    const auto parametros = TParametros::Load(1, conexao);
    if (parametros->GetGERAIS()->SMTP_ENVIO().Conteudo != QLatin1String("N"))
        EnviaEmailEnderecos(conexao, -1, emails.lista);
    else
        lancadorDesktop().abreComAplicativo(LinkEmailDaLista(emails.lista));
}

} // namespace tavil::shared
