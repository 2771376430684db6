#include "pos/sat/zavoraza.h"

#include "pos/sat/sat_tipos.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/text/documents.h"

namespace tavil::pos::sat {

void TZAVoRaza::Configurar(const shared::TConfiguracaoSMTP &configuracao)
{
    Servidor = shared::OpcoesSMTP(configuracao);
    De = configuracao.remetente;
    NomeDe = configuracao.nomeRemetente;
}

void TZAVoRaza::Clear()
{
    m_mensagem = platform::net::SmtpMessage();
    Subject.clear();
    Body.clear();
    AltBody.clear();
}

void TZAVoRaza::AddAddress(const QString &endereco)
{
    m_mensagem.to << endereco.trimmed();
}

void TZAVoRaza::AddCC(const QString &endereco)
{
    m_mensagem.cc << endereco.trimmed();
}

void TZAVoRaza::AddAttachment(const QString &arquivo)
{
    m_mensagem.anexos << arquivo;
}

void TZAVoRaza::AddAttachment(const QByteArray &dados, const QString &nome)
{
    m_mensagem.anexosDados.emplace_back(nome, dados);
}

void TZAVoRaza::Send()
{
    for (const QString &e : m_mensagem.to + m_mensagem.cc + QStringList{De})
        if (!shared::ValidaEmail(e))
            throw EFscSATErro(QStringLiteral("Endereço de e-mail inválido: \"%1\"").arg(e));
    platform::net::SmtpMessage m = m_mensagem;
    m.fromAddress = De;
    m.fromName = NomeDe;
    m.subject = Subject;
    if (AltBody.isEmpty()) {
        m.body = Body;
    } else {
        m.bodyHtml = Body;
        m.body = AltBody;
    }
    platform::net::EnviaSmtp(Servidor, m);
}

} // namespace tavil::pos::sat
