#include <QFile>

#include "promotions_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// A fixed-price promotion with one payment form of two BINs, a "leva e paga" with two condition items and
// a gift with its benefit article.
const QByteArray kPromocoes = R"({
  "total": "3",
  "results": [
    {"id": 101, "tipo": "PRECIO_FIJO", "limitePromocionesPorTicket": 2,
     "vigenciaDesde": "2024-03-01T00:00:00", "vigenciaHasta": "2024-03-31T23:59:59",
     "detalles": {"precio": 9.99,
                  "condiciones": {"formasPago": [{"id": 9001, "codigoTipoPago": 3, "descripcion": "Cartão Visa",
                                                  "bines": ["411111", "422222"]}],
                                  "items": [{"cantidad": 2, "articulos": [
                                      {"nombre": "Refrigerante 2L", "codigoBarras": "7891000100103"},
                                      {"nombre": "Refrigerante Zero 2L", "codigoBarras": "7891000100110"}]}]},
                  "beneficios": null}},
    {"id": 102, "tipo": "LLEVA_PAGA", "limitePromocionesPorTicket": 0,
     "vigenciaDesde": "2024-03-01", "vigenciaHasta": "2024-04-30",
     "detalles": {"paga": 2,
                  "condiciones": {"items": [
                      {"cantidad": 2, "articulos": [{"nombre": "Sabonete", "codigoBarras": "7890000000011"}]},
                      {"cantidad": 3, "articulos": [{"nombre": "Shampoo", "codigoBarras": "7890000000028"}]}]},
                  "beneficios": null}},
    {"id": 103, "tipo": "ADICIONAL_REGALO", "limitePromocionesPorTicket": 1,
     "vigenciaDesde": "2024-03-01", "vigenciaHasta": "2024-03-10",
     "detalles": {"condiciones": {"items": [{"cantidad": 1, "articulos": [
                      {"nombre": "Cafeteira", "codigoBarras": "7890000000035"}]}]},
                  "beneficios": {"items": [{"cantidad": 1, "articulos": [
                      {"nombre": "Caneca", "codigoBarras": "7890000000042"}]}]}}}
  ]
})";

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BuscaPromocoes : public test::PromotionsTest
{
};

TEST_F(BuscaPromocoes, FetchesAndStoresTheAcceptedPromotions)
{
    servico.setPromocoes(kPromocoes);
    auto c = cliente();
    c->BuscaPromocoes();
    ASSERT_EQ(c->ListaPromocoes().size(), 4u); // 102 has two condition items
    EXPECT_DOUBLE_EQ(c->ListaPromocoes()[0].Det, 9.99);
    EXPECT_EQ(c->ListaPromocoes()[0].Inicio, QDate(2024, 3, 1));
    // One entry per condition article over all promotions: two for 101, two for 102 and one for
    // 103 make 5. The gift's article is kept apart, in the benefits list.
    EXPECT_EQ(c->ListaItensPromocao().size(), 5u);
    EXPECT_EQ(c->ListaItensBeneficios().size(), 1u);
    c->GravaPromocoes(c->ListaPromocoes(), c->ListaItensPromocao(), c->ListaItensBeneficios());

    // One joined text checks the whole row. A null operand would turn the whole concatenation
    // null, hence the coalesce: -1.0000 at the end shows that QTD_BENEFICIO is null for a
    // promotion without benefits. The times of day in the answer are dropped, leaving plain dates.
    EXPECT_EQ(valor(QStringLiteral(
                  "select TIPO || '|' || DET || '|' || QTD || '|' || LIMITE || '|' || INICIO || '|' || "
                  "FIM || '|' || REJEITADA || '|' || SCANNTECH || '|' || coalesce(QTD_BENEFICIO, -1) "
                  "from TB_PROMOCOES where ID = 101")),
              QStringLiteral("PRECIO_FIJO|9.9900|2.0000|2|2024-03-01|2024-03-31|0|1|-1.0000"));
    // The two list entries of 102 end up in one row. DET is the "paga" value 2, and QTD is 3, the
    // quantity of the second condition item, not the 2 of the first.
    EXPECT_EQ(
        valor(QStringLiteral("select TIPO || '|' || DET || '|' || QTD from TB_PROMOCOES where ID = 102")),
        QStringLiteral("LLEVA_PAGA|2.0000|3.0000"));
    // A gift has neither "precio" nor "paga", so DET is stored as 0; QTD_BENEFICIO comes from the
    // "cantidad" of the benefit item.
    EXPECT_EQ(valor(QStringLiteral(
                  "select TIPO || '|' || DET || '|' || QTD_BENEFICIO from TB_PROMOCOES where ID = 103")),
              QStringLiteral("ADICIONAL_REGALO|0.0000|1.0000"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_ITENS where IDPROMOCAO = 102")),
              QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("select PRODUTONOME || '|' || CODIGOBARRAS || '|' || QUANTIDADE from "
                                   "TB_PROMOCOES_ITENS_BENEF")),
              QStringLiteral("Caneca|7890000000042|1.0000"));
    EXPECT_EQ(valor(QStringLiteral("select DESCRICAO || '|' || PROMOCOES_ID || '|' || CODIGO_TIPO_PGTO from "
                                   "TB_PROMOCOES_FORMA_PGTO")),
              QStringLiteral("Cartão Visa|101|3"));
    // The inner query sorts the BINs because list() promises no order of its own.
    EXPECT_EQ(valor(QStringLiteral(
                  "select list(BIN, ',') from (select BIN from TB_PROMOCOES_FORMA_PGTO_BIN order by BIN)")),
              QStringLiteral("411111,422222"));

    // The request: Basic credentials and both version headers.
    const auto pedidos = servico.servidor().requests();
    // Storing makes no request: the single one recorded is the fetch.
    ASSERT_EQ(pedidos.size(), 1u);
    // The path is recorded without its query string; the log test below looks for
    // "?estado=ACEPTADA" instead.
    EXPECT_EQ(pedidos[0].path, QByteArray("/pmkt-rest-api/v2/minoristas/77/locales/5/promociones"));
    // Only the beginning is compared, since the client adds a further part after the stored
    // number. The other header must match exactly.
    EXPECT_TRUE(pedidos[0].header("backEnd-version").startsWith("2024.1.50."));
    EXPECT_EQ(pedidos[0].header("pdv-version"), QByteArray("2024.1.49"));
}

TEST_F(BuscaPromocoes, StoringTheSameFetchAgainDoesNotRepeatPaymentRows)
{
    servico.setPromocoes(kPromocoes);
    auto c = cliente();
    // Each pass fetches again with the same client, so this also shows that a fetch replaces the
    // lists instead of adding to them. Otherwise the second store would be handed ten articles
    // instead of five.
    for (int i = 0; i < 2; ++i) {
        c->BuscaPromocoes();
        c->GravaPromocoes(c->ListaPromocoes(), c->ListaItensPromocao(), c->ListaItensBeneficios());
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_FORMA_PGTO")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_FORMA_PGTO_BIN")), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_ITENS")), QStringLiteral("5"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_ITENS_BENEF")), QStringLiteral("1"));
}

TEST_F(BuscaPromocoes, AFetchWithoutPromotionsRejectsTheStoredOnes)
{
    servico.setPromocoes(kPromocoes);
    auto c = cliente();
    c->BuscaPromocoes();
    c->GravaPromocoes(c->ListaPromocoes(), c->ListaItensPromocao(), c->ListaItensBeneficios());
    // "total" 0: nothing is read even with results.
    servico.setPromocoes(R"({"total": 0, "results": [{"id": 1}]})");
    c->BuscaPromocoes();
    EXPECT_TRUE(c->ListaPromocoes().empty());
    // Storing empty lists is not a no-op: promotions absent from the latest fetch get REJEITADA
    // set. The rows themselves stay, so the total is still 3 while none is left unrejected.
    c->GravaPromocoes(c->ListaPromocoes(), c->ListaItensPromocao(), c->ListaItensBeneficios());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES where REJEITADA = 0")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES")), QStringLiteral("3"));
}

TEST_F(BuscaPromocoes, TypeTextsAreExact)
{
    // The comparison is case sensitive, and a text that matches no type falls back to PRECIO_FIJO
    // instead of raising an error. The conversion from type to text falls back the same way for
    // the value 9.
    EXPECT_EQ(TextoParaTipoPromocao(QStringLiteral("lleva_paga")), PRECIO_FIJO);
    EXPECT_EQ(TextoParaTipoPromocao(QStringLiteral("DESCUENTO_FIJO")), DESCUENTO_FIJO);
    EXPECT_EQ(TipoPromocaoParaTexto(TTipoPromocoes(9)), QStringLiteral("PRECIO_FIJO"));
    EXPECT_EQ(
        DescricaoTipoPromocao(DESCUENTO_VARIABLE, QStringLiteral("3"), QStringLiteral("10")),
        QStringLiteral("Levando 3 unidades de qualquer um dos itens DESCONTO no total do preço de 10%"));
}

TEST_F(BuscaPromocoes, WrongCredentialsGiveTheAuthenticationError)
{
    auto c = cliente(QStringLiteral("errada"));
    try {
        c->BuscaPromocoes();
        // FAIL ends the test here, so a call that returns normally can't pass unnoticed.
        FAIL() << "no error";
    } catch (const EScannTech &e) {
        // The message has two parts: a fixed opening the user can understand, then the service's
        // own answer with the HTTP status.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro de autenticação. \r\r")));
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("HTTP Status 401 - Unauthorized")));
    }
}

TEST_F(BuscaPromocoes, UnreachableServiceGivesNoJson)
{
    platform::net::HttpClientOptions o;
    o.caBundle = servico.caBundle();
    // Port 1 on the local machine normally has no listener, so the connection itself fails. The
    // client reports this as missing JSON and not as a network error of another type.
    TScannTech c(QStringLiteral("loja"), QStringLiteral("s3nh@"), 77, 5, 2,
                 QStringLiteral("https://127.0.0.1:1"), false, conexao(), o);
    try {
        c.BuscaPromocoes();
        FAIL() << "no error";
    } catch (const EScannTech &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Json não recuperado."));
    }
}

// The user and the password are never sent to a plain http address.
TEST_F(BuscaPromocoes, APlainAddressIsRefusedBeforeAnythingIsSent)
{
    platform::net::HttpClientOptions o;
    o.caBundle = servico.caBundle();
    QString http = servico.baseUrl();
    http.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    TScannTech c(QStringLiteral("loja"), QStringLiteral("s3nh@"), 77, 5, 2, http, false, conexao(), o);
    try {
        c.BuscaPromocoes();
        FAIL() << "no error";
    } catch (const EScannTech &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não é https"))) << e.mensagem().toStdString();
    }
    // The empty list proves that the address is checked before the connection is used, not after
    // an answer.
    EXPECT_TRUE(servico.servidor().requests().empty());
}

TEST_F(BuscaPromocoes, MalformedAnswersFailTheFetch)
{
    // Three ways to be unreadable: a quantity that is a word, a start date in month 13, and a body
    // that is not JSON at all. The first two are well-formed JSON, so the values must be checked
    // as well as the syntax.
    const QByteArray casos[] = {
        R"({"total": 1, "results": [{"id": 1, "tipo": "PRECIO_FIJO", "limitePromocionesPorTicket": 1,
            "vigenciaDesde": "2024-03-01", "vigenciaHasta": "2024-03-02",
            "detalles": {"precio": 1, "condiciones": {"items": [{"cantidad": "dois"}]}}}]})",
        R"({"total": 1, "results": [{"id": 1, "tipo": "PRECIO_FIJO", "limitePromocionesPorTicket": 1,
            "vigenciaDesde": "2024-13-01", "vigenciaHasta": "2024-03-02",
            "detalles": {"precio": 1, "condiciones": {"items": [{"cantidad": 1}]}}}]})",
        "<html>not json</html>",
    };
    for (const QByteArray &json : casos) {
        servico.setPromocoes(json);
        // A new client for each case keeps one failed fetch from influencing the next. The body is
        // printed on failure to tell the cases apart.
        EXPECT_THROW(cliente()->BuscaPromocoes(), EScannTech) << json.toStdString();
    }
}

// An answer nested deeper than any service's is refused by the one bounded reading, naming why.
TEST_F(BuscaPromocoes, AnAnswerNestedTooDeepIsRefused)
{
    // The brackets are balanced, so only the depth is wrong: 100000 lists inside each other
    // against a limit of 40 levels. A recursive reader without a limit could run out of stack here
    // and take the whole test program down.
    servico.setPromocoes(QByteArray(R"({"total": 1, "results": )") + QByteArray(100000, '[') +
                         QByteArray(100000, ']') + '}');
    try {
        cliente()->BuscaPromocoes();
        FAIL() << "no error";
    } catch (const EScannTech &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Resposta inválida do serviço de promoções: ")))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("mais de 40 níveis de objetos e listas")))
            << e.mensagem().toStdString();
    }
    // The batch answer is read under a depth limit too, in a field the client otherwise expects to
    // be a text. Only the base exception type is required here.
    EXPECT_THROW(LeLoteResponse(QByteArray(R"({"idLote": "1", "status": )") + QByteArray(100000, '[') +
                                QByteArray(100000, ']') + '}'),
                 std::exception);
}

TEST_F(BuscaPromocoes, AFailingStoreLeavesTheEarlierPromotionsUntouched)
{
    servico.setPromocoes(kPromocoes);
    auto c = cliente();
    c->BuscaPromocoes();
    c->GravaPromocoes(c->ListaPromocoes(), c->ListaItensPromocao(), c->ListaItensBeneficios());
    // An article name longer than the column: the insert fails.
    QByteArray ruim = kPromocoes;
    // Only an article of 102 changes. Promotion 101 comes before it in the answer and remains
    // valid, so the failure can strike after part of the work has been done.
    ruim.replace("Sabonete", QByteArray(200, 'X'));
    servico.setPromocoes(ruim);
    c->BuscaPromocoes();
    EXPECT_ANY_THROW(
        c->GravaPromocoes(c->ListaPromocoes(), c->ListaItensPromocao(), c->ListaItensBeneficios()));
    // All counts equal those of the first store, so the failed one was undone as a whole. Had its
    // first steps survived, promotions could be left rejected or without their articles.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES where REJEITADA = 0")),
              QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_ITENS")), QStringLiteral("5"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_FORMA_PGTO_BIN")), QStringLiteral("2"));
}

TEST_F(BuscaPromocoes, TheDailyLogMasksCardData)
{
    servico.setPromocoes(kPromocoes);
    // The client is a temporary and is gone before the file is opened. The log lies in the
    // fixture's new temporary folder, so it holds nothing from other tests.
    cliente()->BuscaPromocoes();
    QFile log(TScannTech::ArquivoLog(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("/promociones?estado=ACEPTADA")));
    EXPECT_TRUE(texto.contains(QStringLiteral(" - Response")));
    // The password must not appear in the log as plain text, although the client needs it for
    // every login.
    EXPECT_FALSE(texto.contains(QStringLiteral("s3nh@")));
}

} // namespace
