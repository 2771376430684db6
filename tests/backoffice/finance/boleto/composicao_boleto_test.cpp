#include "backoffice/finance/boleto/composition/composicao_boleto.h"

#include <future>
#include <set>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db/query.h"
#include "shared/routines/finance/finance_fixture.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

using namespace tavil::backoffice::boleto;
using tavil::platform::Currency;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// The modulo-11 digit written apart from the library's: weights 2 to 9 from the right, remainders 0 and
// 1 give 0, else 11 minus the remainder.
QString Modulo11(const QString &numero)
{
    int soma = 0, peso = 2;
    // Walks from the last digit to the first, so the weights depend on the distance from the right
    // end and leading zeros add nothing to the sum.
    for (int i = int(numero.size()) - 1; i >= 0; --i) {
        soma += numero.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // For 1234071234525200042, the input of the Sicredi test, the sum is 239, the remainder 8 and
    // the digit 3.
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

class ComposicaoBoleto : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        cliente(1, QStringLiteral("0"));
        // Four receivables of the same client, because the instalment test uses a different one
        // for each of its four cases. Their value of 10 differs from the title value in
        // argumentos, so a barcode amount taken from the receivable would show up as a wrong one.
        for (int id = 1; id <= 4; ++id)
            contaReceber(id, 1, QStringLiteral("10"));
    }

    // A wallet of the bank with its catalogue wallet and its range.
    static void carteira(int id, const QString &carteiraBanco, int atual, int fim,
                         const QString &tipo = QString(), const QString &convenio = QString(),
                         const QString &posto = QString())
    {
        // The bank's wallet code lives in its own table and is reached through TB_BANCO_CTA_CART,
        // so all three rows are needed. The one id serves as wallet, catalogue and account key,
        // which lets a test name everything by a single number.
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (%1, '%2')")
                 .arg(id)
                 .arg(carteiraBanco));
        // The arg calls must keep this order, since each fills the lowest placeholder still free:
        // id takes %1, the three texts take %2 to %4 in one pass, and the counters take %5 and %6.
        // Texts left out are written as '' and not as null.
        exec(QStringLiteral(
                 "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, TIPO_CART, CONVENIO, "
                 "POSTO_BENEFICIARIO, FAIXA_ATU, FAIXA_FIM) values (%1, 1, '%2', '%3', '%4', %5, %6)")
                 .arg(id)
                 .arg(tipo, convenio, posto)
                 .arg(atual)
                 .arg(fim));
        exec(QStringLiteral(
                 "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (%1, %1, %1)")
                 .arg(id));
    }
    // Reads the counter back from the table and not from the composer, so the tests see what was
    // really stored. The result is text, which is why expectations compare with strings such as
    // "6".
    static QString faixa(int id)
    {
        return valor(
            QStringLiteral("select FAIXA_ATU from TB_BANCO_CARTEIRA where ID_CTA_CART = %1").arg(id));
    }

    // Gives a complete set of arguments with a CPF payer and no previous number, line or barcode,
    // so by default a boleto counts as new. Tests then override single fields, and a refusal can
    // be traced to the field that was changed.
    static TArgumentosBoleto argumentos(const QString &banco, int idCarteira, int idCtaRec = 1,
                                        const QString &documento = QStringLiteral("100-01"))
    {
        TArgumentosBoleto a;
        a.sCedente = QStringLiteral("Loja Teste Ltda");
        a.sCodAgencia = QStringLiteral("1234");
        a.sCodBanco = banco;
        a.scodcedente = QStringLiteral("123456");
        a.sCodConta = QStringLiteral("12345-6");
        a.dtDocumento = QDate(2025, 2, 1);
        a.sNumeroDocumento = documento;
        // The payer carries a six-digit code before the name; the tests expect it kept in sacado
        // and cliente but dropped from nomeSacado.
        a.sSacado = QStringLiteral("000001 João da Silva");
        a.sTipoLogradouro = QStringLiteral("Rua");
        a.sLogradouro = QStringLiteral("das Flores");
        a.sNumero = QStringLiteral("10");
        a.sBairro = QStringLiteral("Centro");
        a.sMunicipio = QStringLiteral("Chapecó");
        a.sUF = QStringLiteral("SC");
        a.sCEP = QStringLiteral("89801-000");
        a.rValorTitulo = reais("1.234,56");
        a.dtVencimento = QDate(2025, 3, 10);
        a.sLocalPagamento = QStringLiteral("Pagável em qualquer banco");
        a.sCPF = QStringLiteral("12345678909");
        a.iid_carteira = idCarteira;
        a.iid_ctarec = idCtaRec;
        a.sEspecieDoc = QStringLiteral("02");
        a.sAceite = QStringLiteral("N");
        a.sEspecie = QStringLiteral("R$");
        return a;
    }
};

TEST(ComposicaoBoletoTextos, SpeciesPayerAndAddress)
{
    struct Caso
    {
        const char *codigo, *banco, *especie;
    };
    // The same code can mean different species by bank: 01 is CH on 104 but DM on 422. An unknown
    // code and an empty one both fall back to OU.
    for (const Caso &c :
         {Caso{"01", "104", "CH"}, Caso{"01", "422", "DM"}, Caso{"02", "422", "DM"}, Caso{"18", "001", "FAT"},
          Caso{"25", "001", "CPR"}, Caso{"99", "001", "OU"}, Caso{"", "001", "OU"}})
        EXPECT_EQ(EspecieDocumento(QString::fromLatin1(c.codigo), QString::fromLatin1(c.banco)),
                  QString::fromLatin1(c.especie))
            << c.codigo << " " << c.banco;

    // A leading six-digit code is removed and the ends are trimmed, but a short number such as 12
    // stays because it may belong to the name.
    EXPECT_EQ(NomeSacadoBoleto(QStringLiteral("000012 Maria Souza ")), QStringLiteral("Maria Souza"));
    EXPECT_EQ(NomeSacadoBoleto(QStringLiteral("Maria Souza")), QStringLiteral("Maria Souza"));
    EXPECT_EQ(NomeSacadoBoleto(QStringLiteral("12 Maria")), QStringLiteral("12 Maria"));

    // A CPF holding only a blank counts as absent, so the CNPJ is used. With neither, the result
    // is empty, without a stray separator, because the text is appended directly to the payer.
    EXPECT_EQ(DocumentoPagador(QStringLiteral("12345678909"), QString()),
              QStringLiteral(" - CPF: 123.456.789-09"));
    EXPECT_EQ(DocumentoPagador(QStringLiteral(" "), QStringLiteral("11222333000181")),
              QStringLiteral(" - CNPJ: 11.222.333/0001-81"));
    EXPECT_EQ(DocumentoPagador(QString(), QString()), QString());

    TBoletoFR b;
    b.logradouro = QStringLiteral("das Flores");
    // With just the street filled in, no separators may appear. Once the rest is set, the
    // complement comes before the number: "Sala 2, 10".
    EXPECT_EQ(EnderecoSacadoBoleto(b), QStringLiteral("das Flores"));
    b.tipoLogradouro = QStringLiteral("Rua");
    b.complemento = QStringLiteral("Sala 2");
    b.numero = QStringLiteral("10");
    b.bairro = QStringLiteral("Centro");
    EXPECT_EQ(EnderecoSacadoBoleto(b), QStringLiteral("Rua das Flores - Sala 2, 10 - Centro"));

    // Account formatting depends on the bank: 104 drops the hyphen and pads to six characters, 077
    // keeps the text as typed, and 001 drops the hyphen, keeps an X digit and does not pad 1234X.
    EXPECT_EQ(CodigoContaBoleto(QStringLiteral("104"), QStringLiteral("12-3")), QStringLiteral("000123"));
    EXPECT_EQ(CodigoContaBoleto(QStringLiteral("077"), QStringLiteral("12-3")), QStringLiteral("12-3"));
    EXPECT_EQ(CodigoContaBoleto(QStringLiteral("001"), QStringLiteral("1234-X")), QStringLiteral("1234X"));
    EXPECT_EQ(CodigoContaBoleto(QStringLiteral("001"), QStringLiteral("0012345-6")),
              QStringLiteral("0012346"));
}

TEST_F(ComposicaoBoleto, CaixaTakesTheRangeAndStopsWhenItIsExhausted)
{
    carteira(1, QStringLiteral("SR"), 5, 10);
    TComposicaoBoleto c(conexao());
    ASSERT_TRUE(c.PreparaBoletoFR(argumentos(QStringLiteral("104"), 1)));
    ASSERT_EQ(c.boletos().size(), 1u);
    const TBoletoFR &b = c.boletos()[0];
    // The number issued is the counter's value before the call, 5, filled to 12 digits; the
    // counter then points at the next free one, 6.
    EXPECT_EQ(b.nossoNumero, QStringLiteral("000000000005"));
    EXPECT_EQ(faixa(1), QStringLiteral("6"));
    EXPECT_EQ(b.codigoBanco, QStringLiteral("104"));
    // With weights 2, 3 and 4 from the right, 104 sums to 12 and 748 to 56, both leaving remainder
    // 1. Yet 0 is expected here and X for 748, so this digit cannot be checked with Modulo11
    // above.
    EXPECT_EQ(b.codigoBancoModulo11, QStringLiteral("0"));
    EXPECT_EQ(b.codigoBarra.size(), 44);
    // The title value in cents, ten digits wide: 1.234,56 becomes 0000123456.
    EXPECT_EQ(b.codigoBarra.mid(9, 10), QStringLiteral("0000123456"));
    // The due-date factor is a day count that starts again at 1000 after reaching 9999. The due
    // date in argumentos falls 16 days after that restart, which gives 1016.
    EXPECT_EQ(b.codigoBarra.mid(5, 4), QStringLiteral("1016"));
    EXPECT_EQ(b.especieDoc, QStringLiteral("DM"));
    EXPECT_EQ(b.cep, QStringLiteral("89801-000"));
    // One payer text feeds three fields: sacado adds the formatted CPF, nomeSacado loses the code,
    // and cliente keeps the text unchanged.
    EXPECT_EQ(b.sacado, QStringLiteral("000001 João da Silva - CPF: 123.456.789-09"));
    EXPECT_EQ(b.nomeSacado, QStringLiteral("João da Silva"));
    EXPECT_EQ(b.cliente, QStringLiteral("000001 João da Silva"));
    EXPECT_EQ(b.enderecoSacado, QStringLiteral("Rua das Flores, 10 - Centro"));
    EXPECT_EQ(b.qtdParcelas, 1); // a document with "-" and no sale
    EXPECT_FALSE(b.linhaDigitavel.isEmpty());
    EXPECT_TRUE(hook->texts().isEmpty());

    // Sets the counter equal to FAIXA_FIM. That already counts as exhausted, so the number 10
    // itself is not issued, no boleto is added and the counter stays at 10.
    exec(QStringLiteral("update TB_BANCO_CARTEIRA set FAIXA_ATU = 10 where ID_CTA_CART = 1"));
    EXPECT_FALSE(c.PreparaBoletoFR(argumentos(QStringLiteral("104"), 1, 2)));
    EXPECT_EQ(c.boletos().size(), 1u);
    EXPECT_EQ(faixa(1), QStringLiteral("10"));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts()[0].startsWith(QStringLiteral("Número da faixa esgotada.\rFavor entrar em contato")));
}

TEST_F(ComposicaoBoleto, SicrediNumberCarriesTheServerYearAndItsDigit)
{
    carteira(2, QStringLiteral("A"), 41, 100, QString(), QString(), QStringLiteral("07"));
    TComposicaoBoleto c(conexao());
    // Replaces the server date so the year part is fixed at 25; otherwise the expected number
    // would change with the day the test runs.
    c.dataServidor = [] { return QDate(2025, 6, 1); };
    TArgumentosBoleto a = argumentos(QStringLiteral("748"), 2);
    a.scodcedente = QStringLiteral("12345");
    ASSERT_TRUE(c.PreparaBoletoFR(a)) << hook->texts().join(u'|').toStdString();
    // agency 1234, posto 07, beneficiary 12345, then the 8 characters.
    EXPECT_EQ(c.boletos()[0].nossoNumero,
              QStringLiteral("25200042") +
                  Modulo11(QStringLiteral("12340712345") + QStringLiteral("25200042")));
    EXPECT_EQ(faixa(2), QStringLiteral("42"));
    EXPECT_EQ(c.boletos()[0].codigoBancoModulo11, QStringLiteral("X"));
}

TEST_F(ComposicaoBoleto, SpeciesOfSafraAndWalletsWithoutRange)
{
    carteira(3, QStringLiteral("1"), 1, 50);
    TComposicaoBoleto c(conexao());
    TArgumentosBoleto a = argumentos(QStringLiteral("422"), 3);
    a.sEspecieDoc = QStringLiteral("01");
    a.sCodAgencia = QStringLiteral("01234");
    ASSERT_TRUE(c.PreparaBoletoFR(a)) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(c.boletos()[0].especieDoc, QStringLiteral("DM"));
    EXPECT_EQ(c.boletos()[0].nossoNumero, QStringLiteral("000000001"));
    EXPECT_EQ(faixa(3), QStringLiteral("2"));

    // A non-numeric agency on 422 is refused before a number is taken.
    a.sCodAgencia = QStringLiteral("12A4");
    a.iid_ctarec = 2;
    EXPECT_FALSE(c.PreparaBoletoFR(a));
    EXPECT_EQ(c.boletos().size(), 1u);
    EXPECT_EQ(faixa(3), QStringLiteral("2"));
    // Comparing the whole list also proves that the refusal produced exactly one message.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Configuração da carteira inválida para o boleto: agência.")});

    // A value beyond 10 digits of cents too.
    hook->clear();
    // The agency is put back first, so the value is the only reason left for the refusal.
    a.sCodAgencia = QStringLiteral("01234");
    // This is 10,000,000,000 cents, eleven digits, one cent above the largest value that fits the
    // field, 99.999.999,99.
    a.rValorTitulo = reais("100.000.000,00");
    EXPECT_FALSE(c.PreparaBoletoFR(a));
    EXPECT_EQ(faixa(3), QStringLiteral("2"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Valor do boleto acima do limite do código de barras (10 dígitos de centavos).")});
}

// The banks whose file numbers the boleto by the range's current number zero-filled to its own width take
// that width, and advance the range.
TEST_F(ComposicaoBoleto, EachBankTakesTheRangesNumberAtItsFilesWidth)
{
    const struct
    {
        // Each width is the full length of the expected number: 41 at width 11 is 00000000041, and
        // at width 9 it is 000000041.
        const char *banco;
        int largura;
    } casos[] = {{"237", 11}, {"084", 11}, {"133", 11}, {"136", 10}, {"422", 9}, {"104", 12}};
    int id = 10;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.banco);
        // Every bank gets its own wallet, 11 to 16, so each counter starts at 41 and no pass
        // depends on the one before it.
        ++id;
        carteira(id, QStringLiteral("1"), 41, 100);
        TComposicaoBoleto c(conexao());
        TArgumentosBoleto a = argumentos(QString::fromLatin1(caso.banco), id);
        ASSERT_TRUE(c.PreparaBoletoFR(a)) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(c.boletos()[0].nossoNumero, QStringLiteral("41").rightJustified(caso.largura, u'0'));
        EXPECT_EQ(c.boletos()[0].codigoBanco, QString::fromLatin1(caso.banco));
        EXPECT_EQ(faixa(id), QStringLiteral("42"));
    }
}

TEST_F(ComposicaoBoleto, StoredBoletoOfAnotherWalletGetsANewNumber)
{
    carteira(1, QStringLiteral("SR"), 20, 100);
    carteira(2, QStringLiteral("SR"), 70, 100);
    // The stored boleto belongs to wallet 2. Both calls below pass the same previous number and
    // differ only in wallet, so the match with ID_CTA_CART decides whether that number is kept.
    exec(QStringLiteral(
        "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART) values (1, '000000000007', 2)"));
    TComposicaoBoleto c(conexao());
    TArgumentosBoleto a = argumentos(QStringLiteral("104"), 1);
    a.sNossoNumero = QStringLiteral("000000000007");
    ASSERT_TRUE(c.PreparaBoletoFR(a));
    // Wallet 1 does not own the stored number, so a new one is drawn from its range and its
    // counter moves from 20 to 21.
    EXPECT_EQ(c.boletos()[0].nossoNumero, QStringLiteral("000000000020"));
    EXPECT_EQ(faixa(1), QStringLiteral("21"));

    // The same wallet keeps its number and takes nothing from the range.
    a.iid_carteira = 2;
    ASSERT_TRUE(c.PreparaBoletoFR(a));
    EXPECT_EQ(c.boletos()[1].nossoNumero, QStringLiteral("000000000007"));
    EXPECT_EQ(faixa(2), QStringLiteral("70"));
}

TEST_F(ComposicaoBoleto, InstalmentCountFromTheSale)
{
    carteira(1, QStringLiteral("SR"), 1, 100);
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO) values (1, 123, '55')"));
    // a payment on account in a plan of three instalments, as the sale's save names it
    exec(QStringLiteral(
        "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (90, "
        "'3X', 3) matching (ID_PARCELA)"));
    exec(
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, ID_PARCELA) "
                       "values (1, 1, 5, 90)"));
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO) values (2, 124, '65')"));
    exec(QStringLiteral(
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE) values (2, 2, 1)"));
    exec(QStringLiteral(
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE) values (3, 2, 5)"));
    // Only sale 2 is linked to a receivable, number 2. That link is what the message test at the
    // end relies on; sale 1 has none.
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (2, 2)"));
    TComposicaoBoleto c(conexao());
    struct Caso
    {
        const char *documento;
        const char *referencia;
        int parcelas;
    };
    // Receivable and case advance together, so the order of the cases matters: 124-02 must run
    // with receivable 2, the one linked to the sale.
    int id = 1;
    // 123-01 finds sale 1 and takes 3 from its plan. 124-02 finds sale 2, whose payments name no
    // plan, and gives -1. A document without "-" gives 0, and so does one that carries a
    // reference, even though 123-01 alone gives 3.
    for (const Caso &caso :
         {Caso{"123-01", "", 3}, Caso{"124-02", "", -1}, Caso{"124", "", 0}, Caso{"123-01", "D1", 0}}) {
        TArgumentosBoleto a = argumentos(QStringLiteral("104"), 1, id, QString::fromLatin1(caso.documento));
        a.sinv_referencia = QString::fromLatin1(caso.referencia);
        a.bMostrarMsgDoc = true;
        ASSERT_TRUE(c.PreparaBoletoFR(a));
        EXPECT_EQ(c.boletos().back().qtdParcelas, caso.parcelas) << caso.documento << " " << caso.referencia;
        ++id;
    }
    // The message comes from the sale linked to the receivable, with its number filled to nine
    // digits. The first boleto asked for a message too, but its receivable has no linked sale, so
    // the text stays empty.
    EXPECT_EQ(c.boletos()[1].msgDoc,
              QStringLiteral("Este boleto foi gerado à partir da NFCe número 000000124"));
    EXPECT_EQ(c.boletos()[0].msgDoc, QString());
}

TEST_F(ComposicaoBoleto, TwoStationsComposingOnOneWalletNeverShareANumber)
{
    carteira(1, QStringLiteral("SR"), 1, 1000);
    auto &tdb = tavil::test::TestDatabase::instance();
    // Each station opens its own connection and composer, so the two meet only in the database, on
    // the wallet's counter. The numbers are copied out before both are destroyed on return.
    auto compoe = [&tdb](int primeiro) {
        auto conexao = tdb.connect();
        TComposicaoBoleto c(*conexao);
        QStringList numeros;
        for (int i = 0; i < 50; ++i) {
            TArgumentosBoleto a = argumentos(QStringLiteral("104"), 1, primeiro);
            // ASSERT macros need a function returning void, so a failure here returns an empty
            // list instead, and the total of 100 below then fails.
            if (!c.PreparaBoletoFR(a))
                return numeros;
        }
        for (const TBoletoFR &b : c.boletos())
            numeros << b.nossoNumero;
        return numeros;
    };
    // The explicit launch policy matters: the default one may defer each call until get(), which
    // would run the stations one after the other and never make them compete.
    auto a = std::async(std::launch::async, compoe, 1);
    auto b = std::async(std::launch::async, compoe, 2);
    const QStringList todos = a.get() + b.get();
    EXPECT_EQ(todos.size(), 100);
    // One hundred distinct numbers rule out duplicates, and a counter at 101 shows that each draw
    // advanced it exactly once from 1.
    EXPECT_EQ(std::set<QString>(todos.begin(), todos.end()).size(), 100u);
    EXPECT_EQ(faixa(1), QStringLiteral("101"));
}

// The registrations through the banks' APIs, against their stand-ins.
class ComposicaoBoletoApi : public ComposicaoBoleto
{
protected:
    tavil::test::TestPki pki;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ComposicaoBoleto::SetUp();
        tavil::shared::TBancoInter::LimpaCacheTokens();
        // Wallet 9 has no range and no catalogue wallet; it carries the client id, fine and
        // interest, and the number is expected from the bank's reply.
        exec(QStringLiteral(
            "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, CLIENT_ID, MULTA, JUROS) "
            "values (9, 1, 'cliente-1', 2, 1)"));
    }
    void TearDown() override
    {
        tavil::shared::TBancoInter::LimpaCacheTokens();
        ComposicaoBoleto::TearDown();
    }
    // Joins the stored columns into one text so a single comparison covers the row. The optional
    // columns go through coalesce because one null would make the whole concatenation null. A
    // receivable with no row reads as "<sem linha>".
    static QString registro(int id)
    {
        return valor(QStringLiteral("select NOSSO_NUM || '|' || coalesce(LINHA_DIGITAVEL, '') || '|' || "
                                    "coalesce(CODIGO_BARRAS, '') || '|' || INV_TRANSMIT || '|' || "
                                    "coalesce(ID_UNICO, '') from TB_CTAREC_BOLETO where ID_CTAREC = %1")
                         .arg(id));
    }
};

TEST_F(ComposicaoBoletoApi, InterRegistersOnceAndTokenFailureAddsNothing)
{
    tavil::test::InterStandIn servidor{pki};
    const auto certificado = pki.client(QStringLiteral("12345678000199"));
    // The certificate and key must be in the folder under the names the library looks for before
    // the first call, because the configuration passes only the folder.
    ASSERT_TRUE(tavil::test::TestPki::writeFile(
        certificado.certificatePEM, QDir(pasta.path()).filePath(tavil::shared::kArquivoCertificadoInter)));
    ASSERT_TRUE(tavil::test::TestPki::writeFile(
        certificado.keyPEM, QDir(pasta.path()).filePath(tavil::shared::kArquivoChaveInter)));
    TComposicaoBoleto c(conexao());
    c.configuracaoInter = [&] {
        tavil::shared::ConfiguracaoInter cfg;
        cfg.endereco = servidor.baseUrl();
        cfg.pasta = pasta.path();
        cfg.opcoesHttp.caBundle = servidor.caBundle();
        return cfg;
    };
    ASSERT_TRUE(c.PreparaBoletoFR(argumentos(QStringLiteral("077"), 9)))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(c.boletos()[0].nossoNumero, QStringLiteral("00612345678"));
    EXPECT_EQ(c.boletos()[0].linhaDigitavel,
              QStringLiteral("07790.00116 12345.678901 00000.000000 1 00000000000000"));
    EXPECT_EQ(registro(1),
              QStringLiteral("00612345678|07790.00116 12345.678901 00000.000000 1 00000000000000|"
                             "07790000000000000000000000000000000000000000|S|"));
    EXPECT_EQ(servidor.requests("/cobranca/v2/boletos").size(), 1u);

    // Registered before (number and line stored): nothing is sent again.
    TArgumentosBoleto a = argumentos(QStringLiteral("077"), 9);
    // Number, line and barcode are passed in as already stored. The composer must return them as
    // given, and the request count staying at 1 proves that the bank was not called.
    a.sNossoNumero = QStringLiteral("00612345678");
    a.sLinhaDigitavel = QStringLiteral("linha guardada");
    a.sCodBarras = QStringLiteral("codigo guardado");
    ASSERT_TRUE(c.PreparaBoletoFR(a));
    EXPECT_EQ(c.boletos()[1].linhaDigitavel, QStringLiteral("linha guardada"));
    EXPECT_EQ(c.boletos()[1].codigoBarra, QStringLiteral("codigo guardado"));
    EXPECT_EQ(servidor.requests("/cobranca/v2/boletos").size(), 1u);

    // No token: "Erro ao obter token." and no boleto.
    tavil::shared::TBancoInter::LimpaCacheTokens();
    servidor.roteiro("/oauth/v2/token", {400, "{}"});
    hook->clear();
    EXPECT_FALSE(c.PreparaBoletoFR(argumentos(QStringLiteral("077"), 9, 2)));
    EXPECT_EQ(c.boletos().size(), 2u);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Erro ao obter token."));
    // Receivable 2 is used here because receivable 1 already has a row; nothing may be stored when
    // the token fails.
    EXPECT_EQ(registro(2), QStringLiteral("<sem linha>"));
}

TEST_F(ComposicaoBoletoApi, CresolStoresTheBanksIdOfTheTitle)
{
    tavil::test::CresolStandIn servidor{pki};
    TComposicaoBoleto c(conexao());
    c.configuracaoCresol = [&] {
        tavil::shared::ConfiguracaoCresol cfg;
        cfg.baseUrl = servidor.apiUrl();
        cfg.urlAuth = servidor.authUrl();
        cfg.clientSecretApi = QStringLiteral("api-segredo");
        cfg.opcoesHttp.caBundle = servidor.caBundle();
        return cfg;
    };
    QStringList popups;
    // Both callbacks write to one list, so the check covers order as well as count: the wait
    // notice opens once, before it is closed once.
    c.mostraAguarde = [&popups](const QString &m) { popups << m; };
    c.fechaAguarde = [&popups] { popups << QStringLiteral("fechado"); };
    TArgumentosBoleto a = argumentos(QStringLiteral("133"), 9);
    // This flag selects the API for 133. Without it the same bank draws its number from the
    // wallet's range, as EachBankTakesTheRangesNumberAtItsFilesWidth shows.
    a.bWebService = true;
    ASSERT_TRUE(c.PreparaBoletoFR(a)) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(popups, (QStringList{QStringLiteral("Gerando Boleto via API...Documento 100-01"),
                                   QStringLiteral("fechado")}));
    EXPECT_EQ(c.boletos()[0].nossoNumero, QStringLiteral("123456"));
    const QString guardado = registro(1);
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("123456|"))) << guardado.toStdString();
    // The last column, ID_UNICO, holds the bank's own id of the title, which the Inter
    // registration leaves empty.
    EXPECT_TRUE(guardado.endsWith(QStringLiteral("|S|b7e1-0001"))) << guardado.toStdString();
    EXPECT_EQ(servidor.requests("/api/titulos").size(), 1u);
}

} // namespace
