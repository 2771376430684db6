// Credentials and tokens go to the banks only over https: an address of the settings that is plain http is
// refused with a message naming the setting, and nothing reaches the server.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "shared/routines/bank_api/cresol_client.h"
#include "shared/routines/bank_api/inter_client.h"
#include "shared/routines/bank_api/pix_client.h"
#include "shared/routines/settings/system_settings.h"
#include "standins/https_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using test::HttpsStandIn;

namespace {

// The full refusal text, with the section put into %1 and the key into %2. The tests compare it
// whole, so a change of wording in the program has to be repeated here.
QString Recusa(const QString &secao, const QString &chave)
{
    return QStringLiteral("O endereço [%1] %2 do tavil.ini não é https: credenciais e tokens só são enviados "
                          "por https. Corrija o endereço nessa configuração.")
        .arg(secao, chave);
}

} // namespace

TEST(EnderecoSemHttps, OnlyHttpsAddressesPass)
{
    struct Caso
    {
        QString endereco;
        bool recusado;
    };
    const Caso casos[] = {
        {"https://api.banco.test/", false},
        {"HTTPS://api.banco.test", false},
        {" https://h/ ", false},
        {"", false},
        {"http://api.banco.test/", true},
        {"ftp://h/", true},
        {"api.banco.test/", true},
        {"httpss://h", true},
    };
    // An accepted address gives an empty string, so an empty result means "no refusal".
    for (const Caso &c : casos)
        EXPECT_EQ(
            shared::RecusaEnderecoSemHttps(c.endereco, QStringLiteral("PIX"), QStringLiteral("ENDERECO")),
            c.recusado ? Recusa(QStringLiteral("PIX"), QStringLiteral("ENDERECO")) : QString())
            << c.endereco.toStdString();
}

TEST(EnderecoSemHttps, TheBankClientsSendNothingToAPlainAddress)
{
    // A running server that speaks plain http: a client that did send something would appear in
    // its request list. Without it the check at the end would prove nothing.
    HttpsStandIn simples(HttpsStandIn::Protocolo::Http);
    ASSERT_TRUE(simples.isRunning());
    const QString base = simples.baseUrl() + QStringLiteral("/");

    { // Cresol: the token's address and the API's, each named
        shared::ConfiguracaoCresol c;
        c.baseUrl = base + QStringLiteral("api/");
        c.urlAuth = base + QStringLiteral("token");
        c.clientSecretApi = QStringLiteral("segredo");
        // The refusal of the token address quotes this key, so the message points at the setting
        // that has to be corrected.
        c.chaveAutenticacao = QStringLiteral("ENDERECO_AUTENTICACAO_HOMOLOGACAO");
        shared::TClasseBancoCresol cresol(c);
        cresol.username = QStringLiteral("u");
        cresol.password = QStringLiteral("p");
        EXPECT_FALSE(cresol.auth());
        EXPECT_EQ(cresol.responseError,
                  Recusa(QStringLiteral("CRESOL"), QStringLiteral("ENDERECO_AUTENTICACAO_HOMOLOGACAO")));
    }
    { // PIX
        shared::ConfiguracaoPix c;
        c.endereco = base;
        c.identificadorInstalacao = [] { return QStringLiteral("NSE-1"); };
        shared::TBancosQRCodePIXItens bancos;
        // The refusal shows twice: the list comes back empty and responseError holds the reason.
        EXPECT_TRUE(bancos.GetBancos(c, QString()).isEmpty());
        EXPECT_EQ(bancos.responseError, Recusa(QStringLiteral("PIX"), QStringLiteral("ENDERECO")));
    }
    { // Inter
        // Here the refusal is read from the recorded messages, so the hook has to be installed
        // before GetToken runs.
        const auto mensagens = test::RecordingMessageHook::install();
        QTemporaryDir pasta;
        test::TestPki pki;
        const test::TestCertificate cert = pki.client(QStringLiteral("12345678000199"));
        // Certificate and key are put in place first, so that the address is what stops the token
        // request and not a missing file.
        ASSERT_TRUE(
            test::TestPki::writeFile(cert.certificatePEM, pasta.filePath(shared::kArquivoCertificadoInter)));
        ASSERT_TRUE(test::TestPki::writeFile(cert.keyPEM, pasta.filePath(shared::kArquivoChaveInter)));
        shared::ConfiguracaoInter c;
        c.endereco = base;
        c.pasta = pasta.path();
        shared::TBancoInter inter(c);
        inter.ClientID = QStringLiteral("id");
        inter.ClientSecret = QStringLiteral("segredo");
        inter.GetToken();
        EXPECT_TRUE(inter.Token.isEmpty());
        EXPECT_EQ(mensagens->texts(),
                  QStringList{QStringLiteral("Erro ao gerar token: ") +
                              Recusa(QStringLiteral("INTER"), QStringLiteral("ENDERECO"))});
    }
    // Checked after the three clients have run, so a single request from any of them fails the
    // test.
    EXPECT_TRUE(simples.requests().empty());
}
