/*
 * Checks what the client sends for sales, sale batches and daily closings, and what it does with
 * the answers and resend requests. Movimento builds one sale whose amounts agree with each other,
 * and the tests compare the recorded path and body with the text expected. Batches and single
 * sales differ on purpose in how empty texts are written. The last test goes the other way: the
 * service asks for days again and the client resets the sent flags in the database.
 */
#include <QFile>

#include "promotions_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;

namespace {

// Builds a sale of one item and one payment. Two units at 5.495 make 10.99, less the discount of 1
// gives the total of 9.99, which is also the amount paid. An empty bin stands for a payment
// without card data and empties the other two card fields too.
TMOVIMENTO_SC Movimento(int numero, const QString &cpf, const QString &bin)
{
    TMOVIMENTO_SC m;
    // The setter stores the finished text with its UTC offset, so the state has to be given
    // together with the time.
    m.setDATAHORAFECHAMENTO(QStringLiteral("16/12/2024 10:20:30"), QStringLiteral("SP"));
    m.NUMEROCUPOM = numero;
    m.DESCONTO = Currency(1);
    m.MOEDA = QStringLiteral("BRL");
    m.COTACAO = Currency(1);
    // fromRaw takes ten-thousandths: 99900 is 9.99. Currency(1), by contrast, takes whole units.
    m.VLTOTAL = Currency::fromRaw(99900);
    m.CPFCLIENTE = cpf;
    TMOVIMENTO_ITEM_SC i;
    i.CODIGOINTERNO = 10;
    i.CODIGODEBARRAS = QStringLiteral("7891000100103");
    i.DESCRICAO = QStringLiteral("Refrigerante 2L");
    i.QTD = Currency(2);
    i.PRECOUNT = Currency::fromRaw(54950);
    i.SUBTOTAL = Currency::fromRaw(109900);
    m.ITENSCUPON.push_back(i);
    TMOVIMENTO_PGTO_SC p;
    p.TIPOPAGTO = QStringLiteral("3");
    p.MOEDA = QStringLiteral("BRL");
    p.VALOR = m.VLTOTAL;
    p.COTACAO = Currency(1);
    p.TEF_BIN = bin;
    p.TEF_CodigoCartao = bin.isEmpty() ? QString() : QStringLiteral("1234");
    p.TEF_Autorizacao = bin.isEmpty() ? QString() : QStringLiteral("A1B2C3");
    m.PAGAMENTOS.push_back(p);
    m.CodigoCanalVenta = 1;
    m.DescripcionCanalVenta = QStringLiteral("Loja");
    return m;
}

class EnvioScannTech : public test::PromotionsTest
{
};

TEST_F(EnvioScannTech, SaleTimeCarriesTheStatesOffsetOnThatDate)
{
    struct Caso
    {
        QString valor;
        QString uf;
        QString esperado;
    };
    // The offset depends on both state and date. Amazonas is an hour behind São Paulo, and São
    // Paulo had daylight saving time in January 2018, hence -0200, but not in December 2024. A
    // value without a time of day gets none added; the milliseconds and the offset follow the date
    // directly.
    const Caso casos[] = {
        {QStringLiteral("16/12/2024 10:20:30"), QStringLiteral("SP"),
         QStringLiteral("2024-12-16 10:20:30.000-0300")},
        {QStringLiteral("16/12/2024 10:20:30"), QStringLiteral("AM"),
         QStringLiteral("2024-12-16 10:20:30.000-0400")},
        {QStringLiteral("10/01/2018 10:00:00"), QStringLiteral("SP"),
         QStringLiteral("2018-01-10 10:00:00.000-0200")},
        {QStringLiteral("16/12/2024"), QStringLiteral("SP"), QStringLiteral("2024-12-16.000-0300")},
    };
    for (const Caso &c : casos) {
        TMOVIMENTO_SC m;
        m.setDATAHORAFECHAMENTO(c.valor, c.uf);
        EXPECT_EQ(m.DATAHORAFECHAMENTO, c.esperado);
    }
}

TEST_F(EnvioScannTech, BatchOfTwoMovementsIsOneArrayWithNullsWhereEmpty)
{
    auto c = cliente();
    // The first sale has a document and card data, the second has neither, so one body shows both
    // the filled and the null form of each field.
    auto resposta = c->EnviaVendasLote({Movimento(1, QStringLiteral("12345678909"), QStringLiteral("411111")),
                                        Movimento(2, QString(), QString())});
    EXPECT_EQ(resposta->IdLote, QStringLiteral("1"));
    EXPECT_EQ(resposta->Status, QStringLiteral("OK"));
    const auto pedidos = servico.servidor().requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path,
              QByteArray("/api-minoristas/api/v2/minoristas/77/locales/5/cajas/2/movimientos/lotes"));
    EXPECT_EQ(pedidos[0].header("Content-Type"), QByteArray("application/json"));
    // The body is compared byte by byte, so key order and number format count as well. Amounts
    // lose their trailing zeros but keep at least one decimal: 1.0, 9.99, 5.495. The fields left
    // empty in the second sale are null.
    const QByteArray esperado =
        R"([{"fecha":"2024-12-16 10:20:30.000-0300","numero":1,"descuentoTotal":1.0,"recargoTotal":0.0,)"
        R"("codigoMoneda":"BRL","cotizacion":1.0,"total":9.99,"cancelacion":false,"documentoCliente":"12345678909",)"
        R"("detalles":[{"codigoArticulo":10,"codigoBarras":"7891000100103","descripcionArticulo":"Refrigerante 2L",)"
        R"("cantidad":2.0,"importeUnitario":5.495,"importe":10.99,"descuento":0.0,"recargo":0.0}],)"
        R"("pagos":[{"codigoTipoPago":"3","codigoMoneda":"BRL","importe":9.99,"cotizacion":1.0,"bin":"411111",)"
        R"("ultimosDigitosTarjeta":"1234","numeroAutorizacion":"A1B2C3"}],"codigoCanalVenta":1,)"
        R"("descripcionCanalVenta":"Loja"},)"
        R"({"fecha":"2024-12-16 10:20:30.000-0300","numero":2,"descuentoTotal":1.0,"recargoTotal":0.0,)"
        R"("codigoMoneda":"BRL","cotizacion":1.0,"total":9.99,"cancelacion":false,"documentoCliente":null,)"
        R"("detalles":[{"codigoArticulo":10,"codigoBarras":"7891000100103","descripcionArticulo":"Refrigerante 2L",)"
        R"("cantidad":2.0,"importeUnitario":5.495,"importe":10.99,"descuento":0.0,"recargo":0.0}],)"
        R"("pagos":[{"codigoTipoPago":"3","codigoMoneda":"BRL","importe":9.99,"cotizacion":1.0,"bin":null,)"
        R"("ultimosDigitosTarjeta":null,"numeroAutorizacion":null}],"codigoCanalVenta":1,)"
        R"("descripcionCanalVenta":"Loja"}])";
    EXPECT_EQ(pedidos[0].body, esperado);

    // The log keeps the exchange with the customer's document and the card data masked.
    QFile log(TScannTech::ArquivoLog(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("/movimientos/lotes")));
    // The last card digits are searched with their quotes, as a complete JSON value, so the same
    // digits inside a longer number would not count.
    for (const char *dado : {"12345678909", "411111", "A1B2C3", "\"1234\""})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(dado))) << dado;
    // The mask keeps the length, one asterisk for each of the 11 digits, and leaves the key
    // readable.
    EXPECT_TRUE(texto.contains(QStringLiteral("\"documentoCliente\":\"***********\"")));
}

TEST_F(EnvioScannTech, SingleSaleKeepsEmptyTexts)
{
    auto c = cliente();
    // The single upload returns the HTTP status itself, not a response object.
    EXPECT_EQ(c->EnviaVendas({Movimento(3, QString(), QString())}), 200);
    const auto pedidos = servico.servidor().requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path,
              QByteArray("/api-minoristas/api/v2/minoristas/77/locales/5/cajas/2/movimientos"));
    // The body is the bare sale object, not an array of one, and its empty texts are sent as ""
    // where a batch sends null. Code shared by the two must keep that difference.
    EXPECT_TRUE(pedidos[0].body.startsWith("{\"fecha\""));
    EXPECT_TRUE(pedidos[0].body.contains("\"documentoCliente\":\"\""));
    EXPECT_TRUE(pedidos[0].body.contains("\"bin\":\"\""));
}

TEST_F(EnvioScannTech, EmptyBatchSendsNothing)
{
    // Without movements the caller still gets a response object, with empty fields, so it can be
    // read without a null check.
    auto resposta = cliente()->EnviaVendasLote({});
    EXPECT_TRUE(resposta->IdLote.isEmpty());
    EXPECT_TRUE(resposta->Errores.empty());
    EXPECT_TRUE(servico.servidor().requests().empty());
}

TEST_F(EnvioScannTech, BatchErrorsAreRead)
{
    // The code and message sit in an inner "error" object, while the sale's number and date are
    // beside it. "numero" arrives as a text here and is kept as one.
    servico.setRespostaLote(
        R"({"idLote":"L9","status":"PARCIAL","errores":[{"error":{"appErrorCode":"E12",)"
        R"("message":"cupom duplicado"},"fecha":"2024-12-16","numero":"1","status":"ERRO"}]})");
    auto resposta = cliente()->EnviaVendasLote({Movimento(1, QString(), QString())});
    ASSERT_EQ(resposta->Errores.size(), 1u);
    EXPECT_EQ(resposta->Errores[0].Error.AppErrorCode, QStringLiteral("E12"));
    EXPECT_EQ(resposta->Errores[0].Numero, QStringLiteral("1"));
}

TEST_F(EnvioScannTech, ClosingIsOneObjectInKeyOrder)
{
    TMOVIMENTO_FECHAMENTO_SC f;
    f.VALORTOTAL = Currency::fromRaw(1234500);
    f.VALORCANCELADAS = Currency(10);
    f.QTDMOVIMENTOS = Currency(42);
    f.DATAFECHAMENTO = QStringLiteral("2024-12-16");
    f.QTDCANCELADAS = Currency(1);
    // An error status from the service is returned to the caller as a number and does not raise an
    // exception. The body is checked all the same.
    servico.setStatusUpload(500);
    EXPECT_EQ(cliente()->EnviaFechamento({f}, 0), 500);
    const auto pedidos = servico.servidor().requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path,
              QByteArray("/api-minoristas/api/v2/minoristas/77/locales/5/cajas/2/cierresDiarios"));
    // The raw value 1234500 is 123.45. The counts are Currency values too, so they are written
    // with a decimal, as 42.0 and 1.0.
    EXPECT_EQ(pedidos[0].body, QByteArray(R"({"montoVentaLiquida":123.45,"montoCancelaciones":10.0,)"
                                          R"("cantidadMovimientos":42.0,"fechaVentas":"2024-12-16",)"
                                          R"("cantidadCancelaciones":1.0})"));
}

TEST_F(EnvioScannTech, ResendRequestsResetTheFlagsOfTheirDays)
{
    // The second row is dated today as a guard: a date that failed to parse and fell back to the
    // current day would reset it.
    exec(QStringLiteral(
        "insert into TB_NFE_SCANNTECH (IDNFE, DTNFE, ENVIADO_CUPOM, CODRETORNO_CUPOM, "
        "ENVIADO_FECHAMENTO, CODRETORNO_FECHAMENTO) values (1, '2024-05-02', 1, 200, 1, 200)"));
    exec(QStringLiteral(
        "insert into TB_NFE_SCANNTECH (IDNFE, DTNFE, ENVIADO_CUPOM, CODRETORNO_CUPOM, "
        "ENVIADO_FECHAMENTO, CODRETORNO_FECHAMENTO) values (2, current_date, 1, 200, 1, 200)"));
    // Shows each row as sale flags, a slash, then closing flags. Sent (1) with code 200 reads
    // "1200", and a reset pair reads "00".
    auto soma = [this] {
        return valor(QStringLiteral(
            "select list(ENVIADO_CUPOM || CODRETORNO_CUPOM || '/' || ENVIADO_FECHAMENTO || "
            "CODRETORNO_FECHAMENTO, ',') from (select * from TB_NFE_SCANNTECH order by IDNFE)"));
    };
    cliente()->BuscaReenvios();
    EXPECT_EQ(soma(), QStringLiteral("1200/1200,1200/1200"));
    // An unreadable date changes nothing (not even today's rows).
    servico.setReenvios(R"([{"fecha": "2024-05-02T00:00:00"}, {"fecha": "02/05/2024"}])",
                        R"([{"fecha": "xx"}])");
    // The first list concerns sales and the second closings. The good date resets the sale flags
    // of 2 May although unreadable entries accompany it, and the closing flags stay because "xx"
    // is the only entry of their list.
    cliente()->BuscaReenvios();
    EXPECT_EQ(soma(), QStringLiteral("00/1200,1200/1200"));
    // Now only closings are requested, which completes the reset of the first row; today's row is
    // still untouched.
    servico.setReenvios("[]", R"([{"fecha": "2024-05-02"}])");
    cliente()->BuscaReenvios();
    EXPECT_EQ(soma(), QStringLiteral("00/00,1200/1200"));
}

} // namespace
