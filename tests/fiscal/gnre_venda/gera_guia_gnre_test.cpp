// The guide of a sale: what is read from the sale and the issuer, the state tables, the dates on an
// injected clock and the messages of a refused batch.
#include <QDate>

#include <gtest/gtest.h>

#include "fiscal/gnre/gnre_model.h"
#include "fiscal/gnre_venda/gera_guia_gnre.h"
#include "venda_gnre_fixture.h"

namespace tavil::testes::gnre_venda {
namespace {

using namespace fiscal::gnre;
using platform::Currency;
using platform::TDateTime;

// The clock value handed to the code under test; the hour defaults to 10, and only the
// late-evening row of the dates test passes another one.
TDateTime em(int ano, int mes, int dia, int hora = 10)
{
    return TDateTime::fromDateTime(QDate(ano, mes, dia), QTime(hora, 0));
}

// Each call prepares the sale again, reads the issuer and sale 100 back over the same connection
// and fills a new guide, so no guide carries values over from an earlier one. letra is "P" for
// production or "H", and the state tables depend on it.
TGNRE guiaDaVenda(const QString &uf, const QString &letra, bool comCNPJ = false, bool semPartilha = false)
{
    auto &tdb = test::TestDatabase::instance();
    // The fixture gets "1" here whatever letra is; the letter reaches only PreencheGuiaGNREVenda.
    PreparaVendaGNRE(tdb, uf, QStringLiteral("1"), comCNPJ, semPartilha);
    TGNRE g;
    PreencheGuiaGNREVenda(g, LeEmitenteGuia(tdb.connection()), LeVendaGuia(tdb.connection(), 100), letra,
                          em(2026, 12, 10));
    return g;
}

TEST(GuiaVendaGNRE, SaleToSaoPauloInProduction)
{
    const TGNRE g = guiaDaVenda(QStringLiteral("SP"), QStringLiteral("P"));
    EXPECT_EQ(g.c42_identificadorGuia, QStringLiteral("123"));
    EXPECT_EQ(g.c01_UfFavorecida, QStringLiteral("SP"));
    EXPECT_EQ(g.c02_receita, 100102);
    EXPECT_EQ(g.c28_tipoDocOrigem, 10);
    EXPECT_EQ(g.c04_docOrigem, QStringLiteral("123"));
    EXPECT_EQ(g.c06_valorPrincipal, Currency::fromDouble(100.35)) << "DIFAL 80.25 plus FCP 20.10";
    EXPECT_EQ(g.c10_valorTotal, g.c06_valorPrincipal);
    EXPECT_EQ(g.c27_tipoIdentificacaoEmitente, 1);
    EXPECT_EQ(g.c03_idContribuinteEmitente, QStringLiteral("11222333000181"));
    EXPECT_EQ(g.c16_razaoSocialEmitente, QStringLiteral("EMPRESA DE TESTE LTDA"));
    EXPECT_EQ(g.c18_enderecoEmitente, QStringLiteral("AVENIDA PAULISTA, 1000"));
    // Town codes are compared as text, because a code such as 06200 must keep its leading zero.
    EXPECT_EQ(g.c19_municipioEmitente, QStringLiteral("50308"));
    EXPECT_EQ(g.c20_ufEnderecoEmitente, QStringLiteral("SP"));
    EXPECT_EQ(g.c21_cepEmitente, QStringLiteral("01310100"));
    EXPECT_EQ(g.c22_telefoneEmitente, QStringLiteral("1133334444"));
    // In the guide to be sent, 1 goes with a CNPJ and 2 with a CPF. The returned guide numbers
    // them the other way round: guiaRetornada has 2 with a CNPJ and 1 with a CPF.
    EXPECT_EQ(g.c34_tipoIdentificacaoDestinatario, 2);
    EXPECT_EQ(g.c35_idContribuinteDestinatario, QStringLiteral("52998224725"));
    EXPECT_EQ(g.c37_razaoSocialDestinatario, QStringLiteral("MARIA CONSUMIDORA"));
    EXPECT_EQ(g.c38_municipioDestinatario, QStringLiteral("50308"));
    EXPECT_EQ(g.c25_detalhamentoReceita, 0);
    EXPECT_EQ(g.c26_produto, 0);
    // A fatal check, because the lines below index the first extra field and an empty list has
    // none.
    ASSERT_EQ(g.camposExtras.Count(), 1);
    EXPECT_EQ(g.camposExtras[0].tipo, QStringLiteral("T"));
    EXPECT_EQ(g.camposExtras[0].valor, kChave);
    EXPECT_EQ(g.camposExtras[0].codigo, 0) << "SP has no code of its own";
}

// What one state and letter must produce. The sale behind every row is the same, so any difference
// between rows comes from the state tables alone.
struct CasoUF
{
    const char *uf;
    const char *letra;
    int receita;
    int tipoDocOrigem;
    // True when the origin document is the access key kChave, false when it is the invoice number
    // 123.
    bool chaveNaOrigem;
    int extras;
    // Code of the first extra field, 0 where the row expects none. It is not compared when extras
    // is 0, as for DF.
    int codigo;
    int detalhamento;
    int produto;
};

TEST(GuiaVendaGNRE, StatesTable)
{
    // The letter can change the extra field's code and nothing else: SC gives 84 for "P" and 96
    // for "H", PE 90 and 110, MT 17 and 0. MS has 88 in "P" and 0 in "H". An empty letter is also
    // accepted, as the RS row shows with 91.
    const CasoUF casos[] = {
        {"DF", "P", 100102, 10, false, 0, 0, 0, 0},  {"SC", "P", 100080, 22, true, 1, 84, 0, 0},
        {"SC", "H", 100080, 22, true, 1, 96, 0, 0},  {"PE", "P", 100102, 24, true, 1, 90, 0, 0},
        {"PE", "H", 100102, 24, true, 1, 110, 0, 0}, {"MS", "H", 100102, 10, false, 1, 0, 0, 0},
        {"MS", "P", 100102, 10, false, 1, 88, 0, 0}, {"AC", "P", 100102, 10, false, 1, 0, 5, 1},
        {"MT", "P", 100102, 22, true, 1, 17, 55, 0}, {"MT", "H", 100102, 22, true, 1, 0, 55, 0},
        {"RS", "", 100102, 22, true, 1, 91, 0, 0},   {"MG", "P", 100102, 10, false, 1, 0, 0, 0},
    };
    for (const CasoUF &c : casos) {
        SCOPED_TRACE(std::string(c.uf) + "/" + c.letra);
        const TGNRE g = guiaDaVenda(QLatin1String(c.uf), QLatin1String(c.letra));
        EXPECT_EQ(g.c01_UfFavorecida, QLatin1String(c.uf));
        EXPECT_EQ(g.c02_receita, c.receita);
        EXPECT_EQ(g.c28_tipoDocOrigem, c.tipoDocOrigem);
        EXPECT_EQ(g.c04_docOrigem, c.chaveNaOrigem ? kChave : QStringLiteral("123"));
        // The count is settled first, so that reading element 0 below is valid whenever extras is
        // not zero.
        ASSERT_EQ(g.camposExtras.Count(), c.extras);
        if (c.extras) {
            EXPECT_EQ(g.camposExtras[0].codigo, c.codigo);
            EXPECT_EQ(g.camposExtras[0].valor, kChave);
        }
        EXPECT_EQ(g.c25_detalhamentoReceita, c.detalhamento);
        EXPECT_EQ(g.c26_produto, c.produto);
    }
}

// The guide goes to the state the sale's sharing went to: a customer of the issuer's state whose goods
// were delivered in another state pays to the delivery's state; a delivery address recorded but not used,
// or a customer of another state, leaves the customer's.
TEST(GuiaVendaGNRE, DeliveryInAnotherStateFavoursTheDeliveryState)
{
    struct Caso
    {
        const char *cliente, *entrega;
        bool usada;
        const char *favorecida;
        int tipoDocOrigem;
    };
    // Traced with an issuer in SP: customer SP and delivery RS in use gives RS, with RS's origin
    // type 22. The same addresses with the delivery not used stay at SP and type 10. A customer of
    // MG keeps MG although the goods went to RS.
    for (const Caso &k : {Caso{"SP", "RS", true, "RS", 22}, Caso{"SP", "RS", false, "SP", 10},
                          Caso{"MG", "RS", true, "MG", 10}, Caso{"SP", "SP", true, "SP", 10}}) {
        SCOPED_TRACE(std::string(k.cliente) + " -> " + k.entrega + (k.usada ? "" : " (not used)"));
        auto &tdb = test::TestDatabase::instance();
        PreparaVendaGNRE(tdb, QString::fromLatin1(k.cliente));
        // The delivery is put on the sale just prepared, and both steps must precede LeVendaGuia,
        // which takes the values as they stand.
        EntregaDaVendaGNRE(tdb, QString::fromLatin1(k.entrega), k.usada);
        TGNRE g;
        PreencheGuiaGNREVenda(g, LeEmitenteGuia(tdb.connection()), LeVendaGuia(tdb.connection(), 100),
                              QStringLiteral("P"), em(2026, 12, 10));
        EXPECT_EQ(g.c01_UfFavorecida, QString::fromLatin1(k.favorecida));
        EXPECT_EQ(g.c28_tipoDocOrigem, k.tipoDocOrigem);
        EXPECT_EQ(g.c06_valorPrincipal, Currency::fromDouble(100.35));
        // the recipient is still the customer, in the customer's town
        EXPECT_EQ(g.c37_razaoSocialDestinatario, QStringLiteral("MARIA CONSUMIDORA"));
        // The expected town follows cliente and not favorecida: in the first row the guide goes to
        // RS while the town stays 50308.
        EXPECT_EQ(g.c38_municipioDestinatario, QString::fromLatin1(k.cliente) == QLatin1String("SP")
                                                   ? QStringLiteral("50308")
                                                   : QStringLiteral("06200"));
    }
}

TEST(GuiaVendaGNRE, CustomerWithCnpjAndCpfIsIdentifiedByTheCnpj)
{
    // The third argument gives the customer both documents. The type and the number must change
    // together, so the test checks 1 beside the 14 digits.
    const TGNRE g = guiaDaVenda(QStringLiteral("MG"), QStringLiteral("P"), true);
    EXPECT_EQ(g.c34_tipoIdentificacaoDestinatario, 1);
    EXPECT_EQ(g.c35_idContribuinteDestinatario, QStringLiteral("11444777000161"));
}

TEST(GuiaVendaGNRE, SaleWithoutSharingRowsGivesZero)
{
    // The fourth argument leaves the sharing rows out. The sum over no rows must come back as
    // zero, and the guide is still filled without an exception.
    const TGNRE g = guiaDaVenda(QStringLiteral("MG"), QStringLiteral("P"), false, true);
    EXPECT_EQ(g.c06_valorPrincipal, Currency());
    EXPECT_EQ(g.c10_valorTotal, Currency());
}

TEST(GuiaVendaGNRE, UnknownSaleIsRefused)
{
    auto &tdb = test::TestDatabase::instance();
    PreparaVendaGNRE(tdb, QStringLiteral("MG"));
    // The database does hold a sale, number 100, so the exception comes from the number asked for
    // and not from empty tables.
    EXPECT_THROW(LeVendaGuia(tdb.connection(), 999), fiscal::EFscException);
}

// The due date is the day after the clock's, unless that day falls in the next month; then it
// stays on the clock's own day. 30 December 2026 gives the 31st, and the 31st gives itself. 28
// February stays in 2027 but moves to the 29th in the leap year 2028.
TEST(GuiaVendaGNRE, DatesFollowTheInjectedClock)
{
    struct Caso
    {
        TDateTime agora;
        QDate vencimento;
    };
    const Caso casos[] = {
        {em(2026, 12, 31), QDate(2026, 12, 31)}, {em(2026, 12, 30), QDate(2026, 12, 31)},
        {em(2027, 1, 15), QDate(2027, 1, 16)},   {em(2027, 2, 28), QDate(2027, 2, 28)},
        {em(2028, 2, 28), QDate(2028, 2, 29)},   {em(2026, 11, 30, 23), QDate(2026, 11, 30)},
    };
    // No database is used here: PreencheGuiaGNREVenda works on the two records it is given, and a
    // blank issuer with a sale holding only its state is enough for the dates.
    const TEmitenteGuia emitente;
    TVendaGuia venda;
    venda.uf = QStringLiteral("MG");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.agora.date().toString(Qt::ISODate).toStdString());
        TGNRE g;
        PreencheGuiaGNREVenda(g, emitente, venda, QStringLiteral("P"), c.agora);
        EXPECT_EQ(g.c14_dataVencimento.date(), c.vencimento);
        EXPECT_EQ(g.c33_dataPagamento.date(), c.vencimento);
        EXPECT_EQ(g.c14_dataVencimento.time(), c.agora.time()) << "the time is kept";
        // The reference period comes from the due date. Its month is text padded to two digits, so
        // January is "01", while the year is a number.
        EXPECT_EQ(g.referencia.mes, QStringLiteral("%1").arg(c.vencimento.month(), 2, 10, QLatin1Char('0')));
        EXPECT_EQ(g.referencia.ano, c.vencimento.year());
    }
}

// A layout 1.00 result: header, the guide line and a rejection line with its code at position 36.
QString resultadoComRejeicao(const QString &codigo)
{
    // Five characters and a name padded to 30 make 35, which puts the code at position 36. The
    // code must have three characters, or the description after it no longer starts at position
    // 39.
    QString rejeicao = QStringLiteral("20001") + QStringLiteral("c02_receita").leftJustified(30) + codigo +
                       QStringLiteral("Receita nao permitida para a UF");
    return QStringLiteral("021122233300018126000123452\n1000100") + QString(40, QLatin1Char(' ')) +
           QLatin1Char('\n') + rejeicao + QLatin1Char('\n');
}

TEST(GuiaVendaGNRE, RefusalMessages)
{
    // This heading has no space after "Verifique:", while the general message below has one before
    // its line breaks, so the two texts cannot share this constant.
    const QString titulo = QStringLiteral("Ocorreu um problema na geração da Guia GNRE. Verifique:\r\r");
    struct Caso
    {
        const char *nome;
        QString resultado;
        int codigo;
        QString esperado;
    };
    // With 403, a line code of 703 replaces the whole text and no field is shown, while 204 adds
    // the field and its description. With another answer code the caller's two texts are used and
    // the line is still appended. A header alone adds no field block, and an empty result with
    // code 0 leaves just the caller's texts.
    const Caso casos[] = {
        {"403 with a rejection line", resultadoComRejeicao(QStringLiteral("204")), 403,
         titulo + QStringLiteral("403 - Lote processado com pendências.\r\rCampo: c02_receita\rCódigo: 204 "
                                 "(Receita nao permitida para a UF)")},
        {"703", resultadoComRejeicao(QStringLiteral("703")), 403,
         titulo + QStringLiteral("703 - Falha na comunicação com o servidor da UF.")},
        {"another answer code still shows the line", resultadoComRejeicao(QStringLiteral("204")), 404,
         QStringLiteral("Ocorreu um problema na geração da Guia GNRE. Verifique: \r\rLote com erro\r\rfalhou"
                        "\r\rCampo: c02_receita\rCódigo: 204 (Receita nao permitida para a UF)")},
        {"403 with only the header", QStringLiteral("021122233300018126000123452\n"), 403,
         titulo + QStringLiteral("403 - Lote processado com pendências.")},
        {"no result text", QString(), 0,
         QStringLiteral(
             "Ocorreu um problema na geração da Guia GNRE. Verifique: \r\rLote com erro\r\rfalhou")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The same two texts go in for every case, so the 403 rows also prove that they are left
        // out of the message there.
        EXPECT_EQ(MensagemFalhaGuiaGNRE(c.resultado, c.codigo, QStringLiteral("Lote com erro"),
                                        QStringLiteral("falhou")),
                  c.esperado);
    }
}

} // namespace
} // namespace tavil::testes::gnre_venda
