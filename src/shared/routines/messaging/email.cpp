/*
 * Turns one TEmailData into a sent e-mail. TEmail reads the channel parameters, then either calls
 * the desktop's mail client or builds a TEnvioEmailSMTP, whose constructor gathers recipients and
 * settings. That object goes to the installed form, is sent in the calling thread, or is sent by a
 * background task. Both ways of sending check the recipients first and meet in `envia`, which
 * sends before it records. The installed form is the only changeable state that separate sends
 * share.
 */
#include "shared/routines/messaging/email.h"

#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::shared {

namespace {

// Keys fetched together in one read. Apart from the two that get a default in parametrosEmail, a
// key without a row later reads as an empty string.
const QStringList kChavesSMTP = {QStringLiteral("EMAIL_OUTLOOK"),
                                 QStringLiteral("SMTP_ENVIO"),
                                 QStringLiteral("SMTP_HOST"),
                                 QStringLiteral("SMTP_PORT"),
                                 QStringLiteral("SMTP_USER"),
                                 QStringLiteral("SMTP_PWD"),
                                 QStringLiteral("SMTP_SSL"),
                                 QStringLiteral("SMTP_TLS"),
                                 QStringLiteral("SMTP_CONFIRMA_LEITURA"),
                                 QStringLiteral("SMTP_FROM"),
                                 QStringLiteral("SMTP_EMAIL_COPY")};

// The shared rows of the e-mail keys; a key without a row takes the value the parameters create it with.
QHash<QString, QString> parametrosEmail(platform::db::Connection &conexao)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    QHash<QString, QString> valores = LeParametrosCompartilhados(conexao, t, kChavesSMTP);
    t.commit();
    // Only a missing row becomes "N". A row that exists but is empty stays empty, and CanalEmail
    // treats the two differently: an empty SMTP_ENVIO chooses SMTP, a missing one does not.
    for (const char *chave : {"EMAIL_OUTLOOK", "SMTP_ENVIO"})
        if (!valores.contains(QString::fromLatin1(chave)))
            valores.insert(QString::fromLatin1(chave), QStringLiteral("N"));
    return valores;
}

bool sim(const QString &valor)
{
    // " s " counts as yes; "1", "true" and an empty value count as no, so an option without a row
    // is off.
    return valor.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// Splits on ";" and keeps the order of first appearance: with A and B valid, "A; B;;A" adds A and
// B. Invalid pieces are dropped without notice. The comparison is exact, so a difference in letter
// case makes another entry.
void adicionaValidos(QStringList &lista, const QString &texto)
{
    for (const QString &parte : texto.split(QLatin1Char(';'))) {
        const QString e = parte.trimmed();
        if (!e.isEmpty() && ValidaEmail(e) && !lista.contains(e))
            lista << e;
    }
}

// Holds the form in a function-local static, created empty on first use; the reference lets
// InstalaFormularioEmailSMTP replace it in place.
FormularioEmailSMTP &formularioInstalado()
{
    static FormularioEmailSMTP formulario;
    return formulario;
}

} // namespace

TCanalEmail CanalEmail(const QString &emailOutlook, const QString &smtpEnvio, bool segundoPlano)
{
    if (emailOutlook == QLatin1String("S"))
        return TCanalEmail::SMTP;
    // With EMAIL_OUTLOOK "N": SMTP_ENVIO "N" in the foreground gives the mail client, "N" in the
    // background gives SMTP, and "" gives SMTP either way. Both values are compared exactly here,
    // without the trimming and case folding of `sim`.
    if (smtpEnvio != QLatin1String("N") || segundoPlano)
        return TCanalEmail::SMTP;
    return TCanalEmail::ClientePadrao;
}

TConfiguracaoSMTP LeConfiguracaoSMTP(platform::db::Connection &conexao, const QString &emailRemetente)
{
    const QHash<QString, QString> p = parametrosEmail(conexao);
    TConfiguracaoSMTP c;
    c.host = p.value(QStringLiteral("SMTP_HOST")).trimmed();
    c.usuario = p.value(QStringLiteral("SMTP_USER")).trimmed();
    c.senha = LeSenhaParametro(p.value(QStringLiteral("SMTP_PWD")));
    c.ssl = sim(p.value(QStringLiteral("SMTP_SSL")));
    c.tls = sim(p.value(QStringLiteral("SMTP_TLS")));
    c.confirmaLeitura = sim(p.value(QStringLiteral("SMTP_CONFIRMA_LEITURA")));
    c.remetente = p.value(QStringLiteral("SMTP_FROM")).trimmed();
    c.copia = p.value(QStringLiteral("SMTP_EMAIL_COPY")).trimmed();
    bool ok = false;
    const int porta = p.value(QStringLiteral("SMTP_PORT")).trimmed().toInt(&ok);
    // A port that is missing, not a number or not positive falls back by encryption: "2525" stays
    // 2525, while "abc" gives 465 with ssl, 587 with only tls and 25 with neither. The flags must
    // therefore be read before this line.
    c.porta = ok && porta > 0 ? porta : (c.ssl ? 465 : c.tls ? 587 : 25);
    // Only user and sender change; host, port and password remain those of the parameters.
    if (!emailRemetente.trimmed().isEmpty()) {
        c.usuario = emailRemetente.trimmed();
        c.remetente = emailRemetente.trimmed();
    }
    platform::db::Query q(conexao, QStringLiteral("select nome, nome_fanta from tb_emitente"));
    q.open();
    // Just the first issuer row is used. Field 1 is nome_fanta, and field 0, nome, serves when it
    // is blank; without a row the sender's name stays empty.
    if (!q.eof()) {
        c.nomeRemetente = q.field(1).asString().trimmed();
        if (c.nomeRemetente.isEmpty())
            c.nomeRemetente = q.field(0).asString().trimmed();
    }
    c.caBundle = LeConfiguracaoInstalacao(QStringLiteral("SMTP"), QStringLiteral("CA")).trimmed();
    return c;
}

platform::net::SmtpOptions OpcoesSMTP(const TConfiguracaoSMTP &c)
{
    platform::net::SmtpOptions o;
    o.host = c.host;
    o.port = c.porta;
    o.user = c.usuario;
    o.password = c.senha;
    // When both flags are set ssl wins, in step with the fallback port chosen in
    // LeConfiguracaoSMTP.
    o.seguranca = c.ssl   ? platform::net::SmtpSeguranca::Implicita
                  : c.tls ? platform::net::SmtpSeguranca::StartTls
                          : platform::net::SmtpSeguranca::Nenhuma;
    o.caBundle = c.caBundle;
    return o;
}

QString MensagemFalhaSMTP(const platform::net::SmtpError &erro)
{
    // This code is answered before the general text, so its message carries neither the advice to
    // revise the settings nor the server-reply heading.
    if (erro.codigo() == platform::net::kSmtpLoginSemCriptografia)
        return QStringLiteral("Não foi possível enviar o e-mail.\r\r") + erro.texto();
    // The text search also recognises a login failure that loginRecusado() does not report.
    const bool login = erro.loginRecusado() || erro.texto().contains(QLatin1String("Unable to Login"));
    return (login ? QStringLiteral("Não é possível fazer o login com as informações indicadas.")
                  : QStringLiteral("Não foi possível enviar o e-mail.")) +
           QStringLiteral("\r\rRevise os dados da configuração SMTP. \r\rRetorno do servidor:\r") +
           erro.texto();
}

TEnvioEmailSMTP::TEnvioEmailSMTP(platform::db::Connection &conexao, const TEmailData &dados, int idCliente,
                                 const QString &emailRemetente, bool segundoPlano)
    : m_conexao(conexao), m_idCliente(idCliente), m_segundoPlano(segundoPlano)
{
    // The ";" between the lists keeps the last address of one from running into the first of the
    // other; the empty piece it leaves when a list is empty is skipped.
    adicionaValidos(destinatarios, dados.EMail + QLatin1Char(';') + dados.EMailCC);
    platform::db::Query q(conexao, QStringLiteral("select * from TB_OUTROS_CONTATOS where id_cliente = "
                                                  ":prIdCliente and ativo = 1 order by id_outros_contatos;"));
    q.param(QStringLiteral("prIdCliente")).setInteger(idCliente);
    // Contacts follow the record's own addresses in id order, and one that is already listed is
    // not repeated.
    for (q.open(); !q.eof(); q.next())
        adicionaValidos(destinatarios, q.field(QStringLiteral("EMAIL")).asString());
    assunto = dados.Subject;
    corpo = dados.Body;
    anexos = dados.Attachment;
    // The settings are read once, here. Changes made through `configuracao()` before sending
    // therefore take effect, while later parameter changes do not reach this object.
    m_configuracao = LeConfiguracaoSMTP(conexao, emailRemetente);
}

bool TEnvioEmailSMTP::AdicionaDestinatario(const QString &endereco)
{
    const QString e = endereco.trimmed();
    if (e.isEmpty() || !ValidaEmail(e))
        return false;
    // An address already listed leaves the list unchanged and still answers true, so false means
    // only that the text was empty or invalid.
    if (!destinatarios.contains(e))
        destinatarios << e;
    return true;
}

platform::net::SmtpMessage TEnvioEmailSMTP::Mensagem() const
{
    platform::net::SmtpMessage m;
    m.fromAddress = m_configuracao.remetente;
    m.fromName = m_configuracao.nomeRemetente;
    // `destinatarios` is a public list that the form can edit, so entries are trimmed again here.
    for (const QString &d : destinatarios)
        if (!d.trimmed().isEmpty())
            m.to << d.trimmed();
    // The copy address joins the message's recipients only. It is not added to `destinatarios`, so
    // the recorded row does not list it.
    if (!m_configuracao.copia.isEmpty())
        m.to << m_configuracao.copia;
    m.subject = assunto;
    m.body = corpo;
    m.anexos = anexos;
    m.descricaoAnexo = QStringLiteral("DANFE");
    m.confirmaLeitura = m_configuracao.confirmaLeitura;
    return m;
}

// Runs at sending time because the list may have changed since the constructor filtered it. It
// stops at the first invalid entry and quotes it as typed.
TResultadoEnvioEmail TEnvioEmailSMTP::confere() const
{
    if (destinatarios.isEmpty())
        return {false, QStringLiteral("Não foi informado nenhum destinatário.")};
    for (const QString &d : destinatarios)
        if (!ValidaEmail(d.trimmed()))
            return {false, QStringLiteral("Destinatário %1 inválido.").arg(d)};
    return {true, {}};
}

// Static, with everything passed in, so the background task can run it after the TEnvioEmailSMTP
// that started it is gone.
TResultadoEnvioEmail TEnvioEmailSMTP::envia(platform::db::Connection &conexao,
                                            const TConfiguracaoSMTP &configuracao,
                                            const platform::net::SmtpMessage &mensagem, int idCliente,
                                            const QStringList &destinatarios, const QStringList &anexos)
{
    try {
        platform::net::EnviaSmtp(OpcoesSMTP(configuracao), mensagem);
    } catch (const platform::net::SmtpError &e) {
        // Returning here keeps a refused message out of TB_EMAIL_ENVIADO. Just SmtpError is
        // handled; another exception leaves this method.
        return {false, MensagemFalhaSMTP(e)};
    }
    // Only a message the server accepted is recorded.
    try {
        platform::db::Transaction t(conexao);
        platform::db::Query q(
            conexao,
            QStringLiteral("INSERT INTO TB_EMAIL_ENVIADO (ID_CLIENTE, DESTINATARIOS, ASSUNTO, "
                           "MENSAGEM, ANEXOS) values (:ID_CLIENTE, :DESTINATARIOS, :ASSUNTO, "
                           ":MENSAGEM, :ANEXOS)"),
            &t);
        // An idCliente of -1 means no customer and is stored as null.
        if (idCliente == -1)
            q.param(QStringLiteral("ID_CLIENTE")).setNull();
        else
            q.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
        q.param(QStringLiteral("DESTINATARIOS")).setTextBlob(destinatarios.join(QLatin1Char('\n')));
        // The row keeps at most the first 200 characters of the subject; the message itself went
        // out with all of it.
        q.param(QStringLiteral("ASSUNTO")).setString(mensagem.subject.left(200));
        q.param(QStringLiteral("MENSAGEM")).setTextBlob(mensagem.body);
        q.param(QStringLiteral("ANEXOS")).setTextBlob(anexos.join(QLatin1Char('\n')));
        q.execute();
        t.commit();
    } catch (const std::exception &e) {
        // Still answers `enviado` true, because the message has already gone and a false would
        // invite a second send. A caller must look at `mensagem` as well to learn that the row is
        // missing.
        return {true, QStringLiteral("O e-mail foi enviado, mas não foi possível registrá-lo.\r") +
                          QString::fromUtf8(e.what())};
    }
    return {true, {}};
}

TResultadoEnvioEmail TEnvioEmailSMTP::enviar()
{
    const TResultadoEnvioEmail conferido = confere();
    if (!conferido.enviado)
        return conferido;
    return envia(m_conexao, m_configuracao, Mensagem(), m_idCliente, destinatarios, anexos);
}

std::future<TResultadoEnvioEmail> TEnvioEmailSMTP::enviarSegundoPlano()
{
    const TResultadoEnvioEmail conferido = confere();
    if (!conferido.enviado) {
        // A failed check starts no thread: the future returned is already complete, so callers
        // read both outcomes the same way.
        std::promise<TResultadoEnvioEmail> p;
        p.set_value(conferido);
        return p.get_future();
    }
    // The captures are evaluated in the calling thread and hold copies, so later edits to this
    // object, or its destruction, do not affect the running send. The future of std::async waits
    // for the task when it is destroyed, so dropping it early blocks until the send ends.
    return std::async(std::launch::async,
                      [parametros = m_conexao.params(), configuracao = m_configuracao, mensagem = Mensagem(),
                       id = m_idCliente, lista = destinatarios, arquivos = anexos]() -> TResultadoEnvioEmail {
                          try {
                              platform::db::Connection propria(parametros);
                              propria.open();
                              return envia(propria, configuracao, mensagem, id, lista, arquivos);
                          } catch (const std::exception &e) {
                              // Turns a connection that does not open, or another standard
                              // exception, into a result instead of an exception thrown by the
                              // future's get().
                              return {false, QString::fromUtf8(e.what())};
                          }
                      });
}

FormularioEmailSMTP InstalaFormularioEmailSMTP(FormularioEmailSMTP formulario)
{
    // The former form is copied out before being replaced, so the caller can put it back later;
    // installing an empty function returns foreground sends to the direct path.
    FormularioEmailSMTP anterior = formularioInstalado();
    formularioInstalado() = std::move(formulario);
    return anterior;
}

TEmail::TEmail(platform::db::Connection &conexao, TEmailData dados, int idCliente,
               const QString &emailRemetente, bool enviaThread)
{
    const QHash<QString, QString> p = parametrosEmail(conexao);
    // Cleans the main list before the channel is chosen, so both channels receive it cleaned;
    // `dados` is a by-value copy and the caller's data stays as it was.
    dados.EMail = LimpaListaEmails(dados.EMail);
    if (CanalEmail(p.value(QStringLiteral("EMAIL_OUTLOOK")), p.value(QStringLiteral("SMTP_ENVIO")),
                   enviaThread) == TCanalEmail::SMTP) {
        TEnvioEmailSMTP envio(conexao, dados, idCliente, emailRemetente, enviaThread);
        if (enviaThread) {
            // `envio` ends with this block, yet the task goes on with its own copies. On the other
            // paths `m_envio` stays without a state, so its valid() is false.
            m_envio = envio.enviarSegundoPlano();
        } else if (formularioInstalado()) {
            // The form gets a reference to a local object and must finish with it before
            // returning.
            formularioInstalado()(envio);
        } else {
            const TResultadoEnvioEmail r = envio.enviar();
            // A plain success is silent; a message appears for a failure and also for an e-mail
            // that was sent but not recorded.
            if (!r.mensagem.isEmpty())
                MostraMensagem(r.mensagem, MessageKind::Information);
        }
        return;
    }
    QStringList anexos = dados.Attachment;
    bool ok =
        EnviaEmailMAPI(dados.Subject, dados.Body, &anexos, dados.EMail, QString(), QString(), QString());
    if (!dados.EMailCC.isEmpty()) {
        // The mail client call takes the list by pointer, so the second call starts again from the
        // full attachments.
        anexos = dados.Attachment;
        ok = EnviaEmailMAPI(dados.Subject, dados.Body, &anexos, dados.EMailCC, QString(), QString(),
                            QString());
    }
    if (!ok)
        throw std::runtime_error("Não foi possível abrir o gerenciador de e-mail padrão.");
}

// Delegates with no subject, body or attachments and in the foreground, so under SMTP an installed
// form opens with just the recipients filled in.
TEmail::TEmail(platform::db::Connection &conexao, const QString &email, int idCliente)
    : TEmail(conexao, TEmailData{email, {}, {}, {}, {}}, idCliente)
{
}

void InstalaRemetenteTEmail()
{
    InstalaRemetenteEmail([](platform::db::Connection &conexao, int idCliente, const QString &enderecos) {
        // The temporary TEmail does all its work in the constructor; being a foreground send, it
        // leaves no future to wait for.
        TEmail(conexao, enderecos, idCliente);
    });
}

} // namespace tavil::shared
