/*
 * Turns a TNFeEmail into the SMTP client's message and sends it: Enviar has Mensagem build the
 * message, refuses it while no recipient remains, and hands it to EnviaSmtp with Opcoes.
 */
#include "fiscal/webservices/dfe_mail_smtp.h"

#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

platform::net::SmtpMessage TDFeMailSMTP::Mensagem(const TNFeEmail &m) const
{
    platform::net::SmtpMessage s;
    s.fromAddress = Remetente;
    s.fromName = NomeRemetente;
    // Blank parts are dropped, so "a; ;b;" gives the recipients "a" and "b".
    for (const QString &endereco : m.Para.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!endereco.trimmed().isEmpty())
            s.to << endereco.trimmed();
    }
    const auto enderecos = [](const QStringList &lista) {
        QStringList r;
        for (const QString &endereco : lista) {
            if (!endereco.trimmed().isEmpty())
                r << endereco.trimmed();
        }
        return r;
    };
    s.cc = enderecos(m.CC);
    s.bcc = enderecos(m.CCO);
    s.replyTo = enderecos(m.ReplyTo);
    s.subject = m.Assunto;
    s.body = m.Mensagem.join(QStringLiteral("\r\n"));
    s.anexos = m.Anexos;
    if (!m.XML.isEmpty())
        s.anexosDados.emplace_back(m.NomeAnexoXML, m.XML);
    return s;
}

void TDFeMailSMTP::Enviar(const TNFeEmail &mensagem)
{
    const platform::net::SmtpMessage s = Mensagem(mensagem);
    // CC and CCO do not count here: a message with copies alone is refused before the SMTP client
    // is called.
    if (s.to.isEmpty())
        throw EFscException(QStringLiteral("Não foi informado nenhum destinatário."));
    try {
        platform::net::EnviaSmtp(Opcoes, s);
    } catch (const platform::net::SmtpError &e) {
        throw EFscException(QStringLiteral("Falha ao enviar o e-mail: ") + e.texto());
    }
}

} // namespace tavil::fiscal
