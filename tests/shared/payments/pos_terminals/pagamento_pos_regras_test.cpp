/*
 * Checks the rules that turn a card operation, a terminal mode and an instalment plan into what
 * the payment screen offers and what is ordered from the acquirer or the Daxo server. The
 * PlanosCartao tests load plans from the test database with CarregaParcelas and hand them to the
 * counting, label and order functions. The PagamentoPOSRegras tests use literal values and no
 * database. Plans are passed on as pointers, so a loaded list has to outlive the order data that
 * points into it.
 */
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "shared/payments/pos_terminals/pagamento_pos_regras.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared::pos;

namespace {

// The card plans of the tests: credit in 1, 3 (issuer-financed) and 4 (with down payment), debit, an
// inactive credit plan, and an active and an inactive PIX plan of the PIX payment form.
class PlanosCartao : public ::testing::Test
{
protected:
    // Runs before each test of the fixture. The database is one shared instance, so plans left by
    // an earlier test have to go before ids 1 to 7 are inserted again.
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_PARCELAMENTO")});
        // This table is not emptied, so the row may already exist; "update or insert" writes it
        // again without a duplicate key.
        conn->executeImmediate(QStringLiteral("update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, "
                                              "DESCRICAO) values ('17', 'Pagamento Instantâneo (PIX)')"));
        plano(1, "Crédito à vista", 4, 1, 0, "A", "N");
        plano(2, "Crédito 3x", 4, 3, 1, "A", "N");
        plano(3, "Crédito 4x com entrada", 4, 4, 0, "A", "S");
        plano(4, "Débito", 4, 1, 0, "A", "N");
        plano(5, "Crédito 10x antigo", 4, 10, 0, "I", "N");
        plano(6, "PIX", 17, 1, 0, "A", "N");
        plano(7, "PIX antigo", 17, 1, 0, "I", "N");
    }
    // forma is 4 for the card plans and 17 for PIX; com is 1 when the issuer finances the
    // instalments and 0 otherwise; status is A (active) or I (inactive); entrada is S for a plan
    // with down payment.
    void plano(int id, const char *descricao, int forma, int n, int com, const char *status,
               const char *entrada)
    {
        conn->executeImmediate(
            QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, "
                           "CRD_PARCELADO_COM, STATUS, ENTRADA) values (%1, '%2', %3, %4, %5, '%6', '%7')")
                .arg(id)
                .arg(QString::fromUtf8(descricao))
                .arg(forma)
                .arg(n)
                .arg(com)
                .arg(QString::fromLatin1(status), QString::fromLatin1(entrada)));
    }
    // Keeps the order of the list, so comparing the result also checks how the plans were sorted.
    static QStringList descricoes(const TParcelas &p)
    {
        QStringList r;
        for (const auto &x : p)
            r << x.DESCRICAO;
        return r;
    }
    // Borrowed from the shared TestDatabase; the fixture does not own or close it.
    platform::db::Connection *conn = nullptr;
};

TEST_F(PlanosCartao, PlansOfAnOperation)
{
    struct C
    {
        TFiltroParcelas filtro;
        QStringList esperado;
    };
    // The three flags ask for active plans only, plans with down payment, and single-payment plans
    // only. With the first one off, the inactive 10x plan joins the list. Debit is found with the
    // down payment flag on although its plan has ENTRADA 'N', so that flag narrows credit but not
    // debit. Names are expected in text order, which puts "10x" before "3x".
    const C casos[] = {
        {{OpCredito(), true, false, false},
         {QStringLiteral("Crédito 3x"), QStringLiteral("Crédito à vista")}},
        {{OpCredito(), true, true, false}, {QStringLiteral("Crédito 4x com entrada")}},
        {{OpDebito(), true, true, false}, {QStringLiteral("Débito")}},
        {{OpCredito(), false, false, false},
         {QStringLiteral("Crédito 10x antigo"), QStringLiteral("Crédito 3x"),
          QStringLiteral("Crédito à vista")}},
        {{OpCredito(), true, false, true}, {QStringLiteral("Crédito à vista")}},
        // A name with SQL in it is only a search text.
        {{QStringLiteral("x' or '1'='1"), true, false, false}, {}},
    };
    for (const C &c : casos) {
        SCOPED_TRACE(c.filtro.operacao.toStdString());
        EXPECT_EQ(descricoes(CarregaParcelas(*conn, c.filtro)), c.esperado);
    }
    EXPECT_EQ(descricoes(CarregaParcelasPIX(*conn)), QStringList{QStringLiteral("PIX")});
}

TEST_F(PlanosCartao, CountFinancingAndPreDatedBox)
{
    const TParcelas comEntrada = CarregaParcelas(*conn, {OpCredito(), true, true, false});
    // Four payments of which one is the down payment leave 4 - 1 = 3 instalments.
    EXPECT_EQ(NumeroParcelas(comEntrada, 0, true), 3);
    // Position 0 of an empty list gives 0 instead of reading past its end.
    EXPECT_EQ(NumeroParcelas({}, 0, false), 0);
    const TParcelas credito = CarregaParcelas(*conn, {OpCredito(), true, false, false});
    // Text order puts "Crédito 3x" first. This refers to an element inside credito, whose address
    // is handed on below, so credito must stay alive and unchanged.
    const TParcela &tres = credito[0];
    ASSERT_EQ(tres.N_PARCELAS, 3);

    struct C
    {
        QString op;
        TModoPOS modo;
        bool stoneDireto;
        int n;
        bool label;
        const char *texto;
        bool preDatado;
    };
    // The last value, 0, marks a plan financed by the shop; the loaded plan tres has 1 there.
    const TParcela lojista{9, QStringLiteral("Crédito 3x loja"), 3, 0};
    const TParcela umaVez{4, QStringLiteral("Débito"), 1, 0};
    // Every row passes the same 3-instalment plan, so the second row shows that the chosen count,
    // not the plan's own, hides the label. Stone shows it only with stoneDireto set, and plain POS
    // not at all.
    const C casos[] = {
        {OpCredito(), TModoPOS::Daxo, false, 3, true, "Parcelado com o Emissor/Adm", false},
        {OpCredito(), TModoPOS::Daxo, false, 1, false, "", false},
        {OpCredito(), TModoPOS::STONE, true, 3, true, "Parcelado com o Emissor/Adm", false},
        {OpCredito(), TModoPOS::STONE, false, 3, false, "", false},
        {OpCredito(), TModoPOS::POS, false, 3, false, "", false},
    };
    for (const C &c : casos) {
        const TParceladoCom r = MostraParceladoCom(c.op, c.modo, c.stoneDireto, &tres, c.n);
        EXPECT_EQ(r.mostraLabel, c.label);
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.mostraPreDatado, c.preDatado);
    }
    EXPECT_EQ(MostraParceladoCom(OpCredito(), TModoPOS::Daxo, false, &lojista, 3).texto,
              QStringLiteral("Parcelado com o Lojista"));
    // The pre-dated box needs BanriCompras, the Daxo mode and a single payment. The next two
    // checks change one condition at a time, first the mode and then the count, and the box
    // disappears.
    EXPECT_TRUE(
        MostraParceladoCom(OpDebitoBanriCompras(), TModoPOS::Daxo, false, &umaVez, 1).mostraPreDatado);
    EXPECT_FALSE(
        MostraParceladoCom(OpDebitoBanriCompras(), TModoPOS::POS, false, &umaVez, 1).mostraPreDatado);
    EXPECT_FALSE(MostraParceladoCom(OpDebitoBanriCompras(), TModoPOS::Daxo, false, &tres, 3).mostraPreDatado);

    // The acquirer calls an issuer-financed plan 2; the Daxo server calls the same plan 1.
    const auto pre =
        MontaPreTransacao(OpCredito(), false, 3, &tres, QStringLiteral("x"), platform::Currency(), {}, {});
    EXPECT_EQ(pre.tipo_parcelamento, 2);
    TDadosPedidoDaxo d;
    d.operacao = OpCredito();
    d.numeroParcelas = 3;
    d.plano = &tres;
    EXPECT_EQ(MontaPedidoDaxo(d).responsibleForInstallment, 1);
    d.plano = &lojista;
    // A shop-financed plan is 2 here, the number that means issuer-financed to the acquirer, so
    // the two codes must not be copied from one order to the other.
    EXPECT_EQ(MontaPedidoDaxo(d).responsibleForInstallment, 2);
}

TEST(PagamentoPOSRegras, OperationsOfTheIntegrator)
{
    const QString banri = OpDebitoBanriCompras();
    struct C
    {
        QStringList antes;
        int integradora;
        QString sOperacao;
        bool pix;
        QStringList depois;
    };
    // Integrator 3 loses BanriCompras, while integrator 0 gains it right after debit and ahead of
    // PIX. PIX is added at the end when the last flag allows it and is not doubled when already
    // listed. An operation fixed by the caller (sOperacao) leaves just itself, even when the
    // incoming list is empty.
    const C casos[] = {
        {{OpCredito(), OpDebito(), banri, OpPIX()}, 3, {}, true, {OpCredito(), OpDebito(), OpPIX()}},
        {{OpCredito(), OpDebito(), OpPIX()}, 0, {}, true, {OpCredito(), OpDebito(), banri, OpPIX()}},
        {{OpCredito(), OpDebito()}, 0, {}, true, {OpCredito(), OpDebito(), banri, OpPIX()}},
        {{OpCredito(), OpDebito()}, 0, {}, false, {OpCredito(), OpDebito(), banri}},
        {{OpDebito()}, 0, OpDebito(), true, {OpDebito()}},
        {{}, 0, OpPIX(), true, {OpPIX()}},
    };
    for (const C &c : casos)
        EXPECT_EQ(FiltraOperacoesIntegradora(c.antes, c.integradora, c.sOperacao, c.pix), c.depois);
    // A fixed operation is the whole starting list. Without one, Stone starts with four
    // operations, and PIX is not among them.
    EXPECT_EQ(OperacoesIniciais(OpDebito(), TModoPOS::POS), QStringList{OpDebito()});
    EXPECT_EQ(OperacoesIniciais({}, TModoPOS::STONE),
              (QStringList{OpCredito(), OpDebito(), OpVoucher(), OpPrePago()}));
}

TEST(PagamentoPOSRegras, AcquirerOrder)
{
    const QDateTime quando(QDate(2026, 12, 31), QTime(10, 20, 30));
    EXPECT_EQ(DescricaoPedidoStone(QStringLiteral("NFC-e"), 7, quando),
              QStringLiteral("NFC-e caixa 007 (31/12 10:20:30)"));
    // The till number has exactly three digits: 7 is padded to 007, and 1234 keeps its last three,
    // 234. An empty document name leaves no leading space.
    EXPECT_EQ(DescricaoPedidoStone({}, 1234, quando), QStringLiteral("caixa 234 (31/12 10:20:30)"));
    struct C
    {
        QString op;
        int n, tipo, parcelas;
    };
    // Columns are operation, instalments asked, expected type and expected instalments. Voucher
    // and debit come down to 1 even when 3 are asked; credit keeps its 3. With no plan passed, the
    // financing code is 1.
    const C casos[] = {
        {OpCredito(), 3, 2, 3}, {OpPrePago(), 1, 2, 1}, {OpVoucher(), 3, 3, 1}, {OpDebito(), 3, 1, 1}};
    for (const C &c : casos) {
        const auto p = MontaPreTransacao(c.op, false, c.n, nullptr, {}, platform::Currency(), {}, {});
        EXPECT_EQ(p.tipo, c.tipo);
        EXPECT_EQ(p.parcelamento, c.parcelas);
        EXPECT_EQ(p.tipo_parcelamento, 1);
    }
    // With the second argument true, type, count and financing all stay 0, although credit in 3
    // was passed.
    const auto definido = MontaPreTransacao(OpCredito(), true, 3, nullptr, {}, platform::Currency(), {}, {});
    EXPECT_EQ(definido.tipo, 0);
    EXPECT_EQ(definido.parcelamento, 0);
    EXPECT_EQ(definido.tipo_parcelamento, 0);
}

TEST(PagamentoPOSRegras, DaxoOrderAndPreDatedDates)
{
    // The last day of the year makes the sums cross into the next one. Days 5 to 100 are allowed,
    // both ends included: 5 January to 10 April 2027. The proposed date, 30 days on, falls inside
    // that range.
    const QDate hoje(2026, 12, 31);
    EXPECT_FALSE(PreDatadoPermitido(hoje.addDays(4), hoje));
    EXPECT_TRUE(PreDatadoPermitido(hoje.addDays(5), hoje));
    EXPECT_TRUE(PreDatadoPermitido(hoje.addDays(100), hoje));
    EXPECT_FALSE(PreDatadoPermitido(hoje.addDays(101), hoje));
    EXPECT_EQ(PreDatadoProposto(hoje), hoje.addDays(30));

    TDadosPedidoDaxo d;
    d.operacao = OpDebitoBanriCompras();
    d.numeroParcelas = 1;
    d.preDatado = true;
    d.dataPreDatado = hoje.addDays(30);
    // Integrator 0 is what yields VEROUP as the card administrator below.
    d.terminal.INTEGRADORA = 0;
    d.terminal.SERIAL_POS = QStringLiteral("SN1");
    d.terminal.CODIGO_ATIVACAO = QStringLiteral("ATV");
    d.terminal.IMP_VIA_ESTAB = QStringLiteral("S");
    d.cpfCnpjCliente = QStringLiteral("12345678909");
    d.valor = platform::Currency::fromDouble(25.5);
    d.serialSistema = QStringLiteral("SIS");
    d.docModel = 59;
    d.idVenda = 4711;
    const TPayload p = MontaPedidoDaxo(d);
    EXPECT_EQ(p.cardAdministrator, QStringLiteral("VEROUP"));
    EXPECT_EQ(p.Type, QStringLiteral("BANRICOMPRAS"));
    EXPECT_EQ(p.Installments, 1);
    EXPECT_EQ(p.dt_PreDatado, hoje.addDays(30));
    // The sale id fills both SaleNumber and docId. DocSerie is expected to be 1 although the order
    // data sets no series.
    EXPECT_EQ(p.SaleNumber, 4711);
    EXPECT_EQ(p.docId, 4711);
    EXPECT_EQ(p.DocModel, 59);
    EXPECT_EQ(p.DocSerie, 1);
    EXPECT_TRUE(p.printViaCardReceiptEstablishment);
    EXPECT_DOUBLE_EQ(p.Value, 25.5);
    EXPECT_EQ(p.Identification, QStringLiteral("12345678909"));
    struct T
    {
        QString op;
        const char *tipo;
    };
    // The lower-case "crédito" shows that the name is matched without regard to case. Voucher has
    // no type of its own in this table and is expected as PIX.
    for (const T &t : {T{QStringLiteral("crédito"), "CREDIT"}, T{OpDebito(), "DEBIT"}, T{OpPIX(), "PIX"},
                       T{OpVoucher(), "PIX"}})
        EXPECT_EQ(TipoDaxo(t.op), QString::fromLatin1(t.tipo));
    EXPECT_EQ(SufixoLembrado(TModoPOS::Daxo), QStringLiteral("POSDAXO"));
    EXPECT_EQ(SufixoLembrado(TModoPOS::STONE), QStringLiteral("POSStone"));
}

} // namespace
