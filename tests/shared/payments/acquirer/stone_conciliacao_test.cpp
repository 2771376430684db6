#include <QDir>
#include <QFile>

#include "shared/payments/acquirer/stone_conciliacao.h"
#include "stone_test_apoio.h"

using namespace tavil;
using namespace tavil::shared::acquirer;

using test::StoneStandIn;

namespace {

using Conciliacao = test::StoneTest;

const QByteArray kExtrato =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Conciliation><Header><StoneCode>123"
    "</StoneCode><ReferenceDate>20240305</ReferenceDate></Header><FinancialEventAccounts/>"
    "</Conciliation>";

TEST_F(Conciliacao, TheAccessQueryAsksSinceTheDayWithTheThreeHeaders)
{
    TStone_Conciliacao api(QStringLiteral("123"));
    const auto consulta = api.ConsultarConcessaoAcesso(QDate(2024, 6, 10));
    ASSERT_TRUE(consulta);
    EXPECT_EQ(consulta->CurrentAccessStatus, QStringLiteral("Allowed"));
    ASSERT_EQ(consulta->AccessRequestHistory.size(), 1u);
    EXPECT_EQ(consulta->AccessRequestHistory[0].ActionType, QStringLiteral("Request"));
    const auto pedidos = stone.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "GET");
    EXPECT_EQ(pedidos[0].target, "/v1/merchant/123/access-authorization/status?since=20240610");
    EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer 0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(pedidos[0].header("X-Authorization-Raw-Data"), "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    EXPECT_EQ(pedidos[0].header("X-Authorization-Encrypted-Data"), QByteArray(128, 'a'));
    EXPECT_EQ(pedidos[0].header("Content-Type"), "application/json");

    stone.acesso = QStringLiteral("Pending");
    EXPECT_EQ(api.ConsultarConcessaoAcesso(QDate(2024, 6, 10))->CurrentAccessStatus,
              QStringLiteral("Pending"));
    // a body that is not JSON: the object as far as it was filled, with the reason
    stone.forca("/v1/merchant/123/access-authorization", StoneStandIn::Answer{200, "<html/>", "text/html"});
    const auto ruim = api.ConsultarConcessaoAcesso(QDate(2024, 6, 10));
    ASSERT_TRUE(ruim);
    EXPECT_TRUE(ruim->CurrentAccessStatus.isEmpty());
    EXPECT_NE(api.ErrorMessage(), QStringLiteral("."));
}

TEST_F(Conciliacao, TheGrantByItsStatus)
{
    struct Caso
    {
        int status;
        TRetorno_ConcessaoAcesso esperado;
        QString mensagem; // start of ErrorMessage
    };
    const std::vector<Caso> casos{
        {200, tretAcesso_Autorizado, QStringLiteral(".")},
        {202, tretAcesso_EMail, QStringLiteral(".")},
        {204, tretAcesso_Erro, QStringLiteral("Erro desconhecido: 204.")},
        {404, tretAcesso_Erro, QStringLiteral("404 - HTTP/1.1 404 Not Found")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.status);
        stone.statusConcessao = c.status;
        TStone_Conciliacao api(QStringLiteral("123"));
        EXPECT_EQ(api.ConcessaoAcesso(), c.esperado);
        EXPECT_TRUE(api.ErrorMessage().startsWith(c.mensagem)) << api.ErrorMessage().toStdString();
        const auto ultimo = stone.requests().back();
        EXPECT_EQ(ultimo.method, "PUT");
        EXPECT_EQ(ultimo.target, "/v1/merchant/123/access-authorization/");
        EXPECT_TRUE(ultimo.body.isEmpty());
    }
}

TEST_F(Conciliacao, ADownloadStoresAndReplacesTheDaysFile)
{
    const QString nome = TStone_Conciliacao::NomeArquivoXML(QDate(2024, 3, 5));
    EXPECT_EQ(nome, pasta.path() + QStringLiteral("/StoneConciliacao/Conciliação 20240305.xml"));
    stone.extrato(QStringLiteral("20240305"), kExtrato);
    TStone_Conciliacao api(QStringLiteral("123"));
    ASSERT_TRUE(api.ExtratoAgenda(QDate(2024, 3, 5))) << api.ErrorMessage().toStdString();
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<StoneCode>123</StoneCode>"));
    f.close();
    EXPECT_EQ(stone.requests().back().target, "/v1/merchant/123/conciliation-file/20240305");
    EXPECT_EQ(stone.requests().back().header("Content-Type"), "text/xml");
    EXPECT_EQ(api.RetornoEnvio().left(5), QStringLiteral("<?xml"));

    stone.extrato(QStringLiteral("20240305"),
                  QByteArray(kExtrato).replace("123</StoneCode>", "456</StoneCode>"));
    ASSERT_TRUE(api.ExtratoAgenda(QDate(2024, 3, 5)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<StoneCode>456</StoneCode>"));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("StoneTmp.gzip"))));
}

TEST_F(Conciliacao, FailedDownloadsStoreNothing)
{
    struct Caso
    {
        const char *nome;
        StoneStandIn::Answer resposta;
        QStringList partes; // what ErrorMessage holds
    };
    // a statement past the limit of 1 MB once unpacked
    QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("EXTRATO_LIMITE_MB=1\n");
    ini.close();
    const QByteArray grande = "<C>" + QByteArray(2 * 1024 * 1024, 'x') + "</C>";
    const std::vector<Caso> casos{
        {"redirect",
         {307, "<html>moved</html>", "text/html"},
         {QStringLiteral(
              "307 - HTTP/1.1 307 Temporary Redirect\r\n<html>moved</html>Provavelmente o arquivo já foi "
              "baixado.\r\n\r\nURL: \r\n") +
          stone.baseUrl() +
          QStringLiteral("/v1/merchant/123/conciliation-file/\r\n\r\nParâmetros: \r\n20240305")}},
        {"erro",
         {500, "falha interna", "text/plain"},
         {QStringLiteral("500 - "), QStringLiteral("falha interna")}},
        {"nao_xml",
         {200, StoneStandIn::gzip("isto não é XML"), "application/gzip"},
         {QStringLiteral("XML inválido: ")}},
        {"nao_gzip", {200, "texto puro", "application/gzip"}, {QStringLiteral("gzip")}},
        {"grande",
         {200, StoneStandIn::gzip(grande), "application/gzip"},
         {QStringLiteral("limite de 1 MB"), QStringLiteral("nada foi gravado")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        stone.forca("/v1/merchant/123/conciliation-file/", c.resposta);
        TStone_Conciliacao api(QStringLiteral("123"));
        EXPECT_FALSE(api.ExtratoAgenda(QDate(2024, 3, 5)));
        for (const QString &parte : c.partes)
            EXPECT_TRUE(api.ErrorMessage().contains(parte)) << api.ErrorMessage().toStdString();
        EXPECT_FALSE(QFile::exists(TStone_Conciliacao::NomeArquivoXML(QDate(2024, 3, 5))));
        EXPECT_FALSE(api.ErrorMessage().contains(QLatin1String("0f8fad5b")));
    }
    // the redirect's status line is what the reconciliation looks for
    stone.forca("/v1/merchant/123/conciliation-file/", casos[0].resposta);
    TStone_Conciliacao api(QStringLiteral("123"));
    api.ExtratoAgenda(QDate(2024, 3, 5));
    EXPECT_TRUE(api.ErrorMessage().toLower().contains(QLatin1String("temporary redirect")));
}

TEST_F(Conciliacao, AFolderThatTakesNoFilesStopsBeforeAnyRequest)
{
    // the statements' folder cannot be made: a file stands in its place
    QFile bloqueio(pasta.filePath(QStringLiteral("StoneConciliacao")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    TStone_Conciliacao api(QStringLiteral("123"));
    EXPECT_FALSE(api.ExtratoAgenda(QDate(2024, 3, 5)));
    EXPECT_EQ(api.ErrorMessage(),
              QStringLiteral("Sem permissão para escrever na pasta ") + pasta.path() + QStringLiteral("/."));
    EXPECT_TRUE(stone.requests().empty());
}

TEST_F(Conciliacao, SavingATextThatIsNotXmlFailsWithTheParsersMessage)
{
    EXPECT_THROW(TStone_Conciliacao::SalvarXML(QDate(2024, 3, 5), QStringLiteral("nada<")),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(TStone_Conciliacao::NomeArquivoXML(QDate(2024, 3, 5))));
    EXPECT_TRUE(TStone_Conciliacao::SalvarXML(QDate(2024, 3, 5), QString::fromUtf8(kExtrato)));
}

TEST(ConciliacaoTextos, FixedTexts)
{
    EXPECT_EQ(TStone_Conciliacao::Msg_HoraDispon(), QStringLiteral("a partir das 05:00 hrs da manhã"));
    EXPECT_EQ(TStone_Conciliacao::HoraDispon_Arquivo(), QTime(5, 0));
    TStone_Conciliacao api(QStringLiteral("1"));
    EXPECT_EQ(api.ErrorMessage(), QStringLiteral("."));
}

} // namespace
