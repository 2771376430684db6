/*
 * Tests EnviaEmailParaTodos by handing it an in-memory client dataset and watching where the
 * addresses end up. The fixture swaps the program-wide launcher, mail sender and message hook for
 * recording ones, and puts the former launcher and sender back after each test. A test adds rows
 * with linha, makes the call and then checks which outlet was used and which stayed silent:
 * message, clipboard, mailto link or sender.
 */
#include "shared/routines/messaging/ui/email_to_all.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/system/program_values.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::dataset::ClientDataSet;

namespace {

QApplication &app()
{
    // QApplication holds argc by reference and needs argv for its whole life, so both are static.
    static int argc = 1;
    static char nome[] = "test_shared_routines_ui_email";
    static char *argv[] = {nome, nullptr};
    static QApplication *instancia = new QApplication(argc, argv);
    return *instancia;
}

class LancadorGravador : public LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return true; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

class EmailToAll : public ::testing::Test
{
protected:
    tavil::platform::db::Connection &conexao = tavil::test::TestDatabase::instance().connection();
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    std::shared_ptr<LancadorGravador> lancador = std::make_shared<LancadorGravador>();
    std::shared_ptr<LancadorDesktop> lancadorAnterior;
    // One entry per call of the installed sender, the id and the address list joined by a colon.
    QStringList enviados;
    RemetenteEmail remetenteAnterior;
    ClientDataSet dados;

    void SetUp() override
    {
        app();
        ConexaoPrincipal = &conexao;
        // With TB_PARAMETRO empty no SMTP_ENVIO is set, which is what sends the mail link test
        // down the mailto path.
        tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO", "TB_OUTROS_CONTATOS"});
        hook = tavil::test::RecordingMessageHook::install();
        lancadorAnterior = instalaLancadorDesktop(lancador);
        // The callback captures this, so TearDown has to take it out before the fixture is
        // destroyed.
        remetenteAnterior = InstalaRemetenteEmail([this](auto &, int id, const QString &enderecos) {
            enviados << QString::number(id) + ":" + enderecos;
        });
        dados.addField("ID_CLIENTE", tavil::platform::ftInteger);
        dados.addField("EMAIL_CONT", tavil::platform::ftString, 100);
        dados.createDataSet();
        ModuloAtual = "CLIENTES";
    }
    void TearDown() override
    {
        ModuloAtual.clear();
        InstalaRemetenteEmail(remetenteAnterior);
        instalaLancadorDesktop(lancadorAnterior);
        hook.reset();
        ConexaoPrincipal = nullptr;
    }
    void linha(int id, const QString &email)
    {
        dados.append();
        dados.fieldByName("ID_CLIENTE").setAsInteger(id);
        dados.fieldByName("EMAIL_CONT").setAsString(email);
        dados.post();
    }
};

TEST_F(EmailToAll, NoAddress)
{
    // A lone blank counts as no address, so the row exists but yields nothing to send.
    linha(1, " ");
    EnviaEmailParaTodos(dados, nullptr);
    EXPECT_EQ(hook->texts(), QStringList{"Nenhum e-mail foi encontrado"});
    EXPECT_TRUE(lancador->abertos.isEmpty());
}

TEST_F(EmailToAll, MailLinkWhenSmtpIsOff)
{
    linha(1, "dup@x.com");
    linha(2, "dup@x.com");
    EnviaEmailParaTodos(dados, nullptr);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].caption, "Atenção");
    EXPECT_EQ(hook->entries()[0].text, "Você poderá enviar este e-mail para 1 endereço(s) diferente(s).\r"
                                       "A prática de envio de e-mail contendo propaganda ou material\r"
                                       "não solicitado (SPAM) é repudiado por usuários de e-mail, evite\r"
                                       "este procedimento.\r\rContinuar?");
    // The two rows share one address: the question counts it once, while the list keeps both
    // copies, each closed by two semicolons.
    const QString lista = "dup@x.com;;dup@x.com;;";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lista);
    EXPECT_EQ(lancador->abertos, QStringList{"mailto:" + lista});
    EXPECT_TRUE(enviados.isEmpty());
}

TEST_F(EmailToAll, SenderWhenSmtpIsOnAndNothingOnNo)
{
    ASSERT_FALSE(GravaParametro(conexao, "SMTP_ENVIO", "S", "SMTP"));
    linha(1, "a@x.com");
    EnviaEmailParaTodos(dados, nullptr);
    EXPECT_EQ(enviados, QStringList{"-1:a@x.com;;"});
    EXPECT_TRUE(lancador->abertos.isEmpty());

    // From here the question is answered No. The entry of the first call must go too, or the last
    // check would see it.
    hook->defaultAnswer = tavil::platform::AnswerNo;
    enviados.clear();
    EnviaEmailParaTodos(dados, nullptr);
    EXPECT_TRUE(enviados.isEmpty());
}

TEST_F(EmailToAll, AClosedBrowseWindowStopsTheWalk)
{
    linha(1, "a@x.com");
    QWidget janela; // never shown
    // The row has a usable address, so the silence comes from the hidden window alone, and even
    // the message about finding no address is left out.
    EnviaEmailParaTodos(dados, &janela);
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_TRUE(lancador->abertos.isEmpty());
}

} // namespace
