// The remote switches of the XML upload: the answer's three members, stored only when all can be read;
// the service reached over verified HTTPS on a stand-in.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "pos/station/api_switches.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/https_standin.h"
#include "support/test_database.h"

namespace {

using namespace tavil;
using namespace tavil::pos;

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Joins value and description with a bar so that one comparison covers both columns. Nulls become
// empty text, so an existing row with two nulls gives "|" while a missing row gives "<sem linha>",
// and the two can't be confused.
QString valor(const char *chave)
{
    platform::db::Query q(conexao(), QStringLiteral("select coalesce(CONTEUDO, ''), coalesce(DESCRICAO, '') "
                                                    "from TB_PARAMETRO where INFORMACAO = :I"));
    q.param(QStringLiteral("I")).setString(QString::fromLatin1(chave));
    q.open();
    return q.eof() ? QStringLiteral("<sem linha>")
                   : q.field(0).asString() + QLatin1Char('|') + q.field(1).asString();
}

TEST(ChavesEnvioApi, InterpretaAsTresOuNenhuma)
{
    struct Caso
    {
        const char *json;
        bool valida;
        const char *nfce, *nfe, *sat;
    };
    // The first row shows the cleaning: "s" becomes "S" and " n " becomes "N". The second shows
    // that an empty text is a readable value and that an extra member is ignored.
    const Caso casos[] = {
        {R"({"dadosxmlnfce":"s","dadosxmlnfe":"N","dadosxmlsat":" n "})", true, "S", "N", "N"},
        {R"({"dadosxmlnfce":"","dadosxmlnfe":"S","dadosxmlsat":"S","outro":1})", true, "", "S", "S"},
        {R"({"dadosxmlnfce":"S","dadosxmlnfe":"S"})", false, "", "", ""},                 // a member missing
        {R"({"dadosxmlnfce":"S","dadosxmlnfe":"S","dadosxmlsat":1})", false, "", "", ""}, // not a text
        {R"({"dadosxmlnfce":"TALVEZ","dadosxmlnfe":"S","dadosxmlsat":"S"})", false, "", "", ""},
        {R"([1,2])", false, "", "", ""},
        {"<html>", false, "", "", ""},
    };
    for (const Caso &c : casos) {
        const auto chaves = InterpretaChavesEnvioApi(QByteArray(c.json));
        // ASSERT ends the test on a mismatch, so the fields are read only when a value is present
        // and was expected. The empty texts in the invalid rows are never compared.
        ASSERT_EQ(chaves.has_value(), c.valida) << c.json;
        if (!chaves)
            continue;
        EXPECT_EQ(chaves->nfce, c.nfce) << c.json;
        EXPECT_EQ(chaves->nfe, c.nfe) << c.json;
        EXPECT_EQ(chaves->sat, c.sat) << c.json;
    }
}

TEST(ChavesEnvioApi, BuscaNoServicoEGravaOuNadaMuda)
{
    // The parameters must start out empty, or a row left by another test could hide the missing
    // API_ENVIO_NFE row expected below.
    test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
    test::HttpsStandIn servico;
    ASSERT_TRUE(servico.isRunning());
    QByteArray resposta = R"({"dadosxmlnfce":"s","dadosxmlnfe":"","dadosxmlsat":"N"})";
    int status = 200;
    // The handler captures body and status by reference, so assigning to them later changes the
    // next answer without installing a new handler.
    servico.setHandler([&](const test::ReceivedRequest &) {
        test::HttpsStandIn::Answer a;
        a.status = status;
        a.body = resposta;
        return a;
    });
    const QString endereco = servico.baseUrl() + QStringLiteral("/api/dados");
    const auto parametros = conexao().params();
    ASSERT_TRUE(AtualizaChavesEnvioApi(endereco, servico.caBundle(), parametros));
    EXPECT_EQ(valor("API_ENVIO_NFCE"), QStringLiteral("S|Parâmetro para envio ou não da NFCe à api"));
    EXPECT_EQ(valor("API_ENVIO_NFE"), QStringLiteral("<sem linha>"));
    EXPECT_EQ(valor("API_ENVIO_SAT"), QStringLiteral("N|Parâmetro para envio ou não dos CFes SAT à api"));
    ASSERT_EQ(servico.requests().size(), 1u);
    EXPECT_EQ(servico.requests()[0].method, "GET");

    // A bad answer, an error status, an untrusted certificate, a plain address, nobody listening: nothing
    // changes.
    resposta = R"({"dadosxmlnfce":"N","dadosxmlsat":"S"})";
    EXPECT_FALSE(AtualizaChavesEnvioApi(endereco, servico.caBundle(), parametros));
    resposta = R"({"dadosxmlnfce":"N","dadosxmlnfe":"N","dadosxmlsat":"S"})";
    // The body now has its three members, so the status alone must cause the refusal.
    status = 500;
    EXPECT_FALSE(AtualizaChavesEnvioApi(endereco, servico.caBundle(), parametros));
    // With status 200 and a readable body again, only the certificate check is left to refuse the
    // answer.
    status = 200;
    EXPECT_FALSE(AtualizaChavesEnvioApi(endereco, QString(), parametros)); // the system's authorities
    EXPECT_FALSE(AtualizaChavesEnvioApi(QStringLiteral("http://127.0.0.1:1/api"), QString(), parametros));
    EXPECT_FALSE(AtualizaChavesEnvioApi(QStringLiteral("https://127.0.0.1:1/api"), QString(), parametros));
    // The refused answers carried "N" for NFCE and "S" for SAT, the opposite of what is stored, so
    // even a partial write would show here.
    EXPECT_EQ(valor("API_ENVIO_NFCE"), QStringLiteral("S|Parâmetro para envio ou não da NFCe à api"));
    EXPECT_EQ(valor("API_ENVIO_SAT"), QStringLiteral("N|Parâmetro para envio ou não dos CFes SAT à api"));
}

} // namespace
