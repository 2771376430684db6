// The service-disagreement rules on the test database: the key refused before anything is built, the
// answer judged, the rows recorded with the ID the database gives, and one event sent to the
// tax-authority stand-in and recorded.

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "componente/cte_componente_apoio.h"
#include "eventos/cte_evento_apoio.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_env_evento.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "issuer/desacordo/desacordo_cte.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::issuer;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace tavil::test::emissor;

// RecusaChaveDesacordo returns an optional text: a message refuses the key, an empty optional lets
// it through. Blank keys, three spaces included, get a different message from malformed ones.
TEST(DesacordoCTe, ChavesRecusadas)
{
    QString digitoErrado = cte_evento::chaveCTe(35);
    // Index 43 is the last of the key's 44 digits, the check digit. Adding 1 modulo 10 is sure to
    // give another digit: 4 becomes 5 and 9 becomes 0.
    digitoErrado[43] = QChar(u'0' + (digitoErrado[43].digitValue() + 1) % 10);
    // State 99 replaces the first two digits and the next 41 are kept, which makes 43. The check
    // digit is then worked out afresh, so that a wrong digit cannot be the reason this key is
    // refused.
    QString estado99 = QStringLiteral("99") + cte_evento::chaveCTe(35).mid(2, 41);
    int dv = 0;
    CalculaDigitoChave(estado99, dv);
    estado99 += QString::number(dv);
    struct Caso
    {
        QString chave;
        const char *mensagem; // null: accepted
    };
    // Lengths on both sides of 44 are refused: 43 digits, and 47 characters with the "CTe" prefix,
    // which is not stripped for the caller.
    const Caso casos[] = {
        {QString(), "Favor informar a chave de um CT-e"},
        {QStringLiteral("   "), "Favor informar a chave de um CT-e"},
        {cte_evento::chaveCTe(35).left(43), "Favor informar uma chave válida"},
        {digitoErrado, "Favor informar uma chave válida"},
        {estado99, "Favor informar uma chave válida"},
        {QStringLiteral("CTe") + cte_evento::chaveCTe(35), "Favor informar uma chave válida"},
        {cte_evento::chaveCTe(35), nullptr},
        {cte_evento::chaveCTe(51), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave.toStdString());
        const auto r = RecusaChaveDesacordo(c.chave);
        // value_or turns a missing refusal into an empty text, so a key let through by mistake
        // fails the comparison instead of reading an empty optional.
        if (c.mensagem)
            EXPECT_EQ(r.value_or(QString()), QString::fromUtf8(c.mensagem));
        else
            EXPECT_FALSE(r.has_value());
    }
}

// The judgement draws on the item, which holds the key sent and the answer to it, and on the
// status and reason passed beside it. The registrar flag tells the caller whether a row may be
// written.
TEST(DesacordoCTe, RespostaJulgada)
{
    const QString chave = cte_evento::chaveCTe(35);
    struct Caso
    {
        int cStat;
        const char *chaveResposta; // null: the sent key
        bool protocolo;
        bool registrar;
        const char *inicio;
    };
    const Caso casos[] = {
        {135, nullptr, true, true, "Desacordo processado com sucesso!"},
        {134, nullptr, true, true, "Desacordo registrado: 134"},
        {136, nullptr, true, true, "Desacordo registrado: 136"},
        {135, "outra", true, false, "A resposta da SEFAZ não traz o resultado"},
        {631, nullptr, false, false, "Desacordo não registrado: 631"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cStat);
        TInfEventoCollectionItem item;
        item.InfEvento.chCTe = chave;
        // A row with a text in chaveResposta leaves RetInfEvento as constructed, so the item holds
        // no answer for the key sent. The 135 passed as the second argument is then not enough to
        // record the event.
        if (!c.chaveResposta) {
            item.RetInfEvento.cStat = c.cStat;
            item.RetInfEvento.chCTe = chave;
            item.RetInfEvento.xMotivo = QStringLiteral("motivo");
            if (c.protocolo)
                item.RetInfEvento.nProt = QStringLiteral("135260000000001");
        }
        const TResultadoDesacordo r = AvaliaRespostaDesacordo(item, c.cStat, QStringLiteral("Rejeição"));
        EXPECT_EQ(r.registrar, c.registrar);
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.inicio))) << r.mensagem.toStdString();
        // The protocol is filled exactly when registrar is true, so a caller that tests the flag
        // has a protocol to store.
        EXPECT_EQ(r.protocolo.isEmpty(), !c.registrar);
    }
}

// The rows come back newest first: b, written second and dated a day later, is linhas[0] and has
// the greater ID.
TEST(DesacordoCTe, LinhasComIdDoBanco)
{
    // The row counts below are absolute, so whatever another test left in the table has to go
    // first.
    exec(QStringLiteral("delete from TB_DESACORDO_CTE"));
    const QString a = cte_evento::chaveCTe(35);
    const QString b = cte_evento::chaveCTe(51);
    GravaDesacordoCTe(conexao(), a, QStringLiteral("135260000000001"), QDate(2026, 12, 18));
    GravaDesacordoCTe(conexao(), b, QStringLiteral("151260000000002"), QDate(2026, 12, 19));
    const QList<TDesacordoCTe> linhas = CarregaDesacordosCTe(conexao());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].chave, b);
    EXPECT_EQ(linhas[0].protocolo, QStringLiteral("151260000000002"));
    EXPECT_EQ(linhas[0].dataEvento, QDate(2026, 12, 19));
    EXPECT_EQ(linhas[1].chave, a);
    EXPECT_GT(linhas[1].id, 0);
    EXPECT_GT(linhas[0].id, linhas[1].id);
    // A quote in the values is data, never SQL.
    GravaDesacordoCTe(conexao(), QStringLiteral("x' or '1'='1"), QStringLiteral("1"), QDate(2026, 1, 1));
    // Two rows from above and this one make three. The write accepts a text that is no valid key,
    // so checking with RecusaChaveDesacordo beforehand is the caller's duty.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_DESACORDO_CTE")), 3);
}

// The whole path in the order a caller must keep: check the key, build the event, send it, judge
// the answer, and write the row only when the judgement allows it.
TEST(DesacordoCTe, EventoEnviadoERegistrado)
{
    // Declared before the component, the folder is destroyed after it, so the certificate and the
    // save path last as long as the component does.
    QTemporaryDir dir;
    tavil::test::TestPki pki;
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    ASSERT_TRUE(sefaz.isRunning());
    sefaz.cteSchemas(cte_componente::pastaSchemasCTe());
    const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
    ASSERT_TRUE(
        tavil::test::TestPki::writePfx(pki.client(cte_evento::kCNPJTomador), QStringLiteral("x"), pfx));
    TFscCTe cte;
    TConfiguracoesCTe &c = cte.Configuracoes();
    c.SetUF(QStringLiteral("SP"));
    c.GeralCTe.VersaoDF = TVersaoCTe::ve400;
    c.Dados.Arquivos.PathSchemas = cte_componente::pastaSchemasCTe();
    c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("LogCTe/CTe"));
    c.Dados.Certificados.ArquivoPFX = pfx;
    // Must equal the password given to writePfx above, or the certificate file cannot be opened.
    c.Dados.Certificados.Senha = QStringLiteral("x");
    c.WebServices.ArquivoCAs = sefaz.caFile();
    c.WebServices.TimeOut = 3000;
    cte_componente::usaTabela(cte, dir.path(),
                              QStringLiteral("[CTe_SP_H]\nRecepcaoEvento_4.00=") +
                                  sefaz.url(QStringLiteral("CTeRecepcaoEventoV4")) + QLatin1Char('\n'));
    exec(QStringLiteral("delete from TB_DESACORDO_CTE"));
    const QString chave = cte_evento::chaveCTe(35);
    ASSERT_FALSE(RecusaChaveDesacordo(chave).has_value());
    PreparaEventoDesacordo(cte, chave, cte_evento::kCNPJTomador,
                           platform::TDateTime::fromDateTime(QDateTime::currentDateTime()));
    ASSERT_TRUE(cte.EnviarEvento(1)) << cte.WebServices().EnvEvento.Msg.toStdString();
    const TInfEventoCollectionItem &item = cte.EventoCTe().Evento.front();
    // The Id is "ID", the event type 610110, the 44-digit key and the sequence in three digits, so
    // the first event ends in 001.
    EXPECT_EQ(item.InfEvento.Id, QStringLiteral("ID610110") + chave + QStringLiteral("001"));
    const TResultadoDesacordo r =
        AvaliaRespostaDesacordo(item, cte.WebServices().EnvEvento.cStat, cte.WebServices().EnvEvento.xMotivo);
    ASSERT_TRUE(r.registrar) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Desacordo processado com sucesso!"));
    GravaDesacordoCTe(conexao(), chave, r.protocolo, QDate::currentDate());
    const QList<TDesacordoCTe> linhas = CarregaDesacordosCTe(conexao());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].chave, chave);
    // The protocol travels from the answer through r.protocolo into the row; comparing with the
    // item shows that nothing changed it on the way.
    EXPECT_EQ(linhas[0].protocolo, item.RetInfEvento.nProt);
    EXPECT_EQ(linhas[0].dataEvento, QDate::currentDate());
    const auto reqs = sefaz.requests();
    // One event must cost exactly one request, with no repeat and no extra query.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_TRUE(reqs[0].message.contains("<xObs>Prestacao do Servico em Desacordo</xObs>"));
}
