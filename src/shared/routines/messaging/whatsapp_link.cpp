/*
 * Turns a phone number and a text into a WhatsApp send link and opens it on the desktop. The
 * TWhatsApp constructor does all the work and keeps no state: NumeroWhatsApp validates the number,
 * the local ini file selects the host, and LinkWhatsApp builds the address.
 */
#include "shared/routines/messaging/whatsapp_link.h"

#include <QUrl>

#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

QString NumeroWhatsApp(const QString &telefone)
{
    QString numero = SomenteNumeros(telefone);
    // "(49) 99999-8888" has 11 digits and becomes "5549999998888", 13 digits; a number already 12
    // or 13 digits long passes unchanged.
    if (numero.size() == 10 || numero.size() == 11)
        numero.prepend(QLatin1String("55"));
    return numero.size() == 12 || numero.size() == 13 ? numero : QString();
}

QString LinkWhatsApp(const QString &numero, const QString &mensagem, int metodo)
{
    QString host = LeConfiguracaoInstalacao(QStringLiteral("WHATSAPP"),
                                            metodo == 0 ? QStringLiteral("WEB") : QStringLiteral("API"))
                       .trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString texto = mensagem.trimmed();
    // Encoding keeps characters such as "&" from ending the parameter: "Olá & tchau" becomes
    // "Ol%C3%A1%20%26%20tchau". The result is plain ASCII, so fromLatin1 loses nothing.
    const QString parametroTexto =
        texto.isEmpty() ? QString() : QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(texto));
    return host + QStringLiteral("/send?phone=") + SomenteNumeros(numero) + QStringLiteral("&text") +
           parametroTexto + QStringLiteral("&source&data");
}

TWhatsApp::TWhatsApp(platform::db::Connection &, const QString &telefone, const QString &mensagem)
{
    const QString numero = NumeroWhatsApp(telefone);
    if (numero.isEmpty()) {
        // NumeroWhatsApp returned an empty string, so the digits are extracted again for the
        // message.
        QString mostrado = SomenteNumeros(telefone);
        if (mostrado.size() == 10 || mostrado.size() == 11)
            mostrado.prepend(QLatin1String("55"));
        MostraMensagem(QStringLiteral("Telefone %1 inválido. Verifique o número").arg(mostrado),
                       MessageKind::Information);
        return;
    }
    const int metodo = LeParametroIni(ArquivoIniLocal, QStringLiteral("WHATSAPP"), QStringLiteral("Metodo"),
                                      platform::ftInteger, 0)
                           .toInt();
    lancadorDesktop().abreComAplicativo(LinkWhatsApp(numero, mensagem, metodo));
}

} // namespace tavil::shared
