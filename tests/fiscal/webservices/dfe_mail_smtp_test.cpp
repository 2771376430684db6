// The fiscal components' mail: every address the caller gives reaches the server, blind copies named
// in no header, and answers go where the caller asked.
#include <gtest/gtest.h>

#include "fiscal/webservices/dfe_mail_smtp.h"
#include "standins/smtp_sink.h"

namespace tavil::testes {
namespace {

// front() on the received messages is reached only after the size assertion, so a mail that never
// arrived ends the test there.
TEST(DFeMailSMTP, CopiesBlindCopiesAndTheReplyAddressReachTheServer)
{
    test::SmtpSink servidor(test::SmtpSink::Modo::StartTls);
    ASSERT_TRUE(servidor.isRunning());
    fiscal::TDFeMailSMTP correio;
    correio.Opcoes.host = QStringLiteral("127.0.0.1");
    correio.Opcoes.port = servidor.port();
    correio.Opcoes.timeoutSeconds = 10;
    correio.Opcoes.user = QStringLiteral("usuario");
    correio.Opcoes.password = QStringLiteral("segredo");
    correio.Opcoes.seguranca = platform::net::SmtpSeguranca::StartTls;
    correio.Opcoes.caBundle = servidor.caBundle();
    correio.Remetente = QStringLiteral("loja@modelo.com.br");

    fiscal::TNFeEmail m;
    m.Para = QStringLiteral("cliente@x.com.br");
    m.Assunto = QStringLiteral("NF-e 123");
    m.Mensagem = {QStringLiteral("Segue a NF-e.")};
    m.CC = {QStringLiteral("copia@x.com.br")};
    // The first entry has a blank on each side and the second is null, so this list also covers
    // trimming and skipping: just the bare address may come out of it as a recipient.
    m.CCO = {QStringLiteral(" contador@x.com.br "), QString()};
    m.ReplyTo = {QStringLiteral("vendas@modelo.com.br")};
    correio.Enviar(m);

    const auto mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    const auto &r = mensagens.front();
    // One message carries all recipients, in the order main address, copies, blind copies; a null
    // entry that was passed on would show as a fourth element.
    EXPECT_EQ(r.para, (std::vector<QByteArray>{"cliente@x.com.br", "copia@x.com.br", "contador@x.com.br"}));
    EXPECT_TRUE(r.dados.contains("Cc: <copia@x.com.br>\r\n"));
    EXPECT_TRUE(r.dados.contains("Reply-To: <vendas@modelo.com.br>\r\n")) << r.dados.left(800).toStdString();
    // The search covers everything in dados, while r.para above shows that the address was still
    // handed over.
    EXPECT_FALSE(r.dados.contains("contador@x.com.br")) << "a blind copy is named in no header";
}

} // namespace
} // namespace tavil::testes
