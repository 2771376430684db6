#include "fiscal/webservices/dfe_mail_smtp.h"

#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

platform::net::SmtpMessage TDFeMailSMTP::Mensagem(const TNFeEmail &m) const
{
    platform::net::SmtpMessage s;
    s.fromAddress = Remetente;
    s.fromName = NomeRemetente;
    for (const QString &endereco : m.Para.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!endereco.trimmed().isEmpty())
            s.to << endereco.trimmed();
    }
    for (const QString &endereco : m.CC) {
        if (!endereco.trimmed().isEmpty())
            s.cc << endereco.trimmed();
    }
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
    if (s.to.isEmpty())
        throw EFscException(QStringLiteral("Não foi informado nenhum destinatário."));
    try {
        platform::net::EnviaSmtp(Opcoes, s);
    } catch (const platform::net::SmtpError &e) {
        throw EFscException(QStringLiteral("Falha ao enviar o e-mail: ") + e.texto());
    }
}

} // namespace tavil::fiscal
