/*
 * Drives the billing section of a sale invoice against the test database: each test builds an
 * invoice through Nota, picks payment forms and plans by their ids, and reads back the receivable
 * rows, the header fields and the recorded messages. Dialogs, credit balances, limits and the
 * supervisor's password are stood in for by lambdas assigned to the billing object, so the test
 * decides their answers. The steps inside a test build on one another, because the same invoice,
 * dataset cursor and message list carry over from one block to the next. SetUp restores customer 5
 * before each test, and Nota relies on that row when it loads the customer.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/billing/faturamento_nfvenda.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::payments;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

// Keeps expected amounts in Currency, so they are compared in the type the datasets return and not
// as doubles.
Currency R(double v)
{
    return Currency::fromDouble(v);
}

// The helpers, Nota and the parameter writes share this one connection, so rows prepared by SQL
// are seen by the billing object under test.
Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// For fixed statements with their values in the text; the DAV test builds its own Query where it
// needs parameters.
void executa(const QString &sql)
{
    Query q(conexao(), sql);
    q.execute();
}

// An invoice 123 of `total` issued on 10/01/2024 for customer 5, with its billing section open.
struct Nota
{
    // fat is already built on dados when this body runs. The header must be filled and the
    // customer read before Abre opens the section, and customer 5 must exist by then.
    explicit Nota(double total) : fat(dados, conexao())
    {
        tavil::shared::ConexaoPrincipal = &conexao();
        dados.NovaNota();
        auto &cab = dados.CDSNFVENDA;
        // The header is put into edit just when it is in Browse; in another state, such as a fresh
        // insert, it is left as it is.
        if (cab.state() == tavil::platform::dataset::DataSetState::Browse)
            cab.edit();
        cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(123);
        cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("55"));
        cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QStringLiteral("1"));
        cab.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
        cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R(total));
        cab.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(5);
        // Pins "today" to the issue date, so what depends on it does not change with the day the
        // tests are run.
        fat.config.hoje = QDate(2024, 1, 10);
        fat.cliente.Le(conexao(), 5);
        fat.Abre();
    }
    // Returns each instalment as "document day/month" with its amount, for example "0000123-01
    // 09/02" and 33,33. The year is left out. The loop leaves the cursor at the end of the
    // dataset, so a caller that then reads or edits a row must position it again with first or
    // setRecNo.
    std::vector<std::pair<QString, Currency>> parcelas()
    {
        std::vector<std::pair<QString, Currency>> v;
        auto &r = dados.CDSCONTA_RECEBER;
        for (r.first(); !r.eof(); r.next())
            v.emplace_back(
                r.fieldByName(QStringLiteral("DOCUMENTO")).asString() + QLatin1Char(' ') +
                    r.fieldByName(QStringLiteral("DT_VENCTO")).asDate().toString(QStringLiteral("dd/MM")),
                r.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency());
        return v;
    }
    // Must stay declared before fat, whose constructor receives it: members are built in this
    // order and destroyed in the reverse one.
    TDadosNFVenda dados;
    TFaturamentoNFVenda fat;
};

class Faturamento : public ::testing::Test
{
protected:
    // Recreates customer 5 with a limit of 700,00 and cash-back programme 2, the figures the limit
    // and cash-back tests count on. A test may therefore change the customer freely, and a payment
    // row inserted under a fixed key is gone before the next test.
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CLI_PF"),
                                                           QStringLiteral("TB_CLIENTE"),
                                                           QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
        executa(
            QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE, ID_CASHBACK) values (5, 'ANA', "
                           "700, 2)"));
        executa(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (5, '123.456.789-09')"));
        hook = tavil::test::RecordingMessageHook::install();
    }
    // Held for the whole test. Its texts pile up until clear(), so a test clears it before a step
    // whose messages are compared exactly.
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

// Plan 9 on 100,00 divides into 33,33 three times, and the cent left over goes to the last row.
// Dates count from the issue on 10/01/2024: 30 days give 09/02, 60 give 10/03 (February has 29
// days that year) and 90 give 09/04.
TEST_F(Faturamento, ChoosingAPlanFillsTheGrid)
{
    Nota n(100);
    n.fat.SelecionaFormaPagamento(5);
    n.fat.SelecionaParcelamento(9); // 30/60/90 dias
    EXPECT_EQ(n.parcelas(), (std::vector<std::pair<QString, Currency>>{{"0000123-01 09/02", R(33.33)},
                                                                       {"0000123-02 10/03", R(33.33)},
                                                                       {"0000123-03 09/04", R(33.34)}}));
    n.dados.CDSCONTA_RECEBER.first();
    EXPECT_EQ(n.dados.CDSCONTA_RECEBER.fieldByName(QStringLiteral("ID_CTAREC")).asInteger(), 0);
    EXPECT_EQ(n.dados.CDSCONTA_RECEBER.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 5);
    EXPECT_TRUE(n.fat.gradeHabilitada);

    // A card form puts the extra cent on the first instalment.
    n.fat.SelecionaFormaPagamento(4);
    n.fat.SelecionaParcelamento(6);
    EXPECT_EQ(n.parcelas().front().second, R(33.34));
    EXPECT_EQ(n.parcelas().back().second, R(33.33));

    // A zero amount is refused and restored.
    n.dados.CDSCONTA_RECEBER.setRecNo(2);
    n.dados.CDSCONTA_RECEBER.edit();
    n.dados.CDSCONTA_RECEBER.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(Currency());
    n.dados.CDSCONTA_RECEBER.post();
    // The zero is already posted in the current row, so the earlier amount has to be handed in for
    // the method to put it back.
    EXPECT_FALSE(n.fat.ValidaValorParcela(R(33.33)));
    EXPECT_EQ(n.dados.CDSCONTA_RECEBER.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency(), R(33.33));

    // With SENHA_GERENTE_NFV an amount typed needs the supervisor; refused, the plan selector takes the
    // focus.
    n.fat.config.senhaGerenteNFV = true;
    bool senha = false;
    QString focado;
    // The lambda captures the flag by reference, so setting senha to true later changes the
    // supervisor's answer without installing another callback.
    n.fat.senhaSupervisor = [&senha] { return senha; };
    n.fat.foca = [&focado](const QString &c) { focado = c; };
    n.dados.CDSCONTA_RECEBER.setRecNo(1);
    EXPECT_FALSE(n.fat.AlteraParcela(QStringLiteral("VLR_CTAREC"), QStringLiteral("50,00")));
    EXPECT_EQ(focado, QStringLiteral("dblParcelamento"));
    EXPECT_EQ(n.parcelas().front().second, R(33.34));
    senha = true;
    // Needed again because parcelas() has just moved the cursor to the end, and AlteraParcela
    // works on the current row.
    n.dados.CDSCONTA_RECEBER.setRecNo(1);
    EXPECT_TRUE(n.fat.AlteraParcela(QStringLiteral("VLR_CTAREC"), QStringLiteral("50,00")));
    // The typed 50,00 stays on the first instalment and the other 50,00 is shared by the two that
    // follow, 25,00 each.
    EXPECT_EQ(n.parcelas().back().second, R(25));
    // Turned off so that the steps below are not held up by the password.
    n.fat.config.senhaGerenteNFV = false;

    // Form 1 chooses plan 1 at once.
    n.fat.SelecionaFormaPagamento(1);
    // The choice must reach both the selector and the header's ID_PARCELA.
    EXPECT_EQ(n.fat.planoSelecionado, 1);
    EXPECT_EQ(n.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 1);
    n.fat.dblFormaPagtoSisExit();
    EXPECT_FALSE(n.fat.planoContasHabilitado);

    // Too many instalments for the cents.
    Nota pequena(0.02);
    // Two cents over three instalments cannot give each row at least 0,01, so no row is generated
    // and the grid stays disabled.
    pequena.fat.SelecionaFormaPagamento(5);
    hook->clear();
    pequena.fat.SelecionaParcelamento(9);
    EXPECT_EQ(hook->texts(), QStringList{tavil::shared::kMsgDivisaoImpossivel});
    EXPECT_TRUE(pequena.dados.CDSCONTA_RECEBER.isEmpty());
    EXPECT_FALSE(pequena.fat.gradeHabilitada);
}

// Credit equal to the total settles the invoice by itself: form 13 with plan 13 and a single
// instalment of 50,00, with no dialog and no message. When it falls short, the section turns to
// form 8 and enters the credit as the first payment.
TEST_F(Faturamento, StoreCreditCoveringTheInvoiceIsTakenAtOnce)
{
    Nota n(50);
    n.fat.config.sugerirCreditoCliente = true;
    n.fat.saldoCredito = [](int) { return R(50); };
    bool dialogo = false;
    n.fat.mostraFormasPagamento = [&](TFormaPagamentoNFe &) { dialogo = true; };
    // Has to run before the click: after it the button is enabled, the hint shows the balance and
    // "Crédito Loja" is in the list of forms.
    n.fat.AtualizaCreditoCliente();
    EXPECT_TRUE(n.fat.btnCreditoClienteHabilitado);
    EXPECT_EQ(n.fat.btnCreditoClienteHint,
              QStringLiteral("Utilizar Crédito do Cliente\rCrédito disponível: R$ 50,00"));
    EXPECT_TRUE(n.fat.cdsFormasPgto.locate(QStringLiteral("DESCRICAO"), QStringLiteral("Crédito Loja")));
    n.fat.btnCreditoClienteClick();
    EXPECT_FALSE(dialogo);
    EXPECT_EQ(n.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_FMAPGTO")).asInteger(), 13);
    EXPECT_EQ(n.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 13);
    ASSERT_EQ(n.parcelas().size(), 1u);
    EXPECT_EQ(n.parcelas().front().second, R(50));
    EXPECT_TRUE(hook->texts().isEmpty());

    // On 80,00 the multiple-payments dialog opens with the credit proposed.
    Nota m(80);
    m.fat.config.sugerirCreditoCliente = true;
    m.fat.saldoCredito = [](int) { return R(50); };
    m.fat.AtualizaCreditoCliente();
    m.fat.btnCreditoClienteClick();
    EXPECT_EQ(m.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_FMAPGTO")).asInteger(), 8);
    // The credit has become a payment row of its own under form 8, which leaves 30,00 of the 80,00
    // for other forms.
    ASSERT_EQ(m.dados.cdsPagamentos.recordCount(), 1);
    EXPECT_EQ(m.dados.cdsPagamentos.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).asString(),
              "Crédito Loja");
    EXPECT_TRUE(m.fat.painelPagamentos);

    // A customer without credit: the store-credit payment goes and the form is hidden.
    m.fat.saldoCredito = [](int) { return Currency(); };
    m.fat.AtualizaCreditoCliente();
    EXPECT_TRUE(m.dados.cdsPagamentos.isEmpty());
    EXPECT_FALSE(m.fat.cdsFormasPgto.locate(QStringLiteral("DESCRICAO"), QStringLiteral("Crédito Loja")));
    hook->clear();
    m.fat.btnCreditoClienteClick();
    EXPECT_EQ(hook->texts(), QStringList{"Cliente não possui Crédito disponível!"});
}

// Three outcomes depend on the customer the invoice was recorded for, the programme it had at
// opening and what was already paid in cash-back. Customer 5 is the one now loaded in each case.
TEST_F(Faturamento, CashBackCustomerCannotChangeOnARecordedInvoice)
{
    Nota n(100);
    // No recorded invoice is opened here; these members are set by hand to put the section in that
    // state.
    n.dados.estado.Tag = 1;
    n.fat.iID_NFVenda = 77;
    n.fat.id_CashbackAbertura = 2;
    n.fat.idClienteCarregado = 6; // the invoice was recorded for another customer
    tavil::shared::TFormasPag_Cash formas;
    // The amount is zero, so this refusal comes from the programme held at opening together with
    // the change of customer, with no cash-back payment involved.
    EXPECT_FALSE(n.fat.ValidaPagamentoCashback(formas, Currency()));
    EXPECT_EQ(hook->texts(),
              QStringList{"Já foi gerado crédito de Cashback.\r\nNão é permitido trocar o Cliente na "
                          "alteração da nota."});

    // Paid in cash-back without a programme at opening: the other refusal.
    executa(
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                       "values (900, 77, 20, 30)"));
    n.fat.id_CashbackAbertura = 0;
    hook->clear();
    EXPECT_FALSE(n.fat.ValidaPagamentoCashback(formas, R(40)));
    ASSERT_EQ(formas.size(), 1u);
    // formas is filled from the recorded payment of 30,00, not from the 40,00 passed as the amount
    // now being paid.
    EXPECT_EQ(formas[0].Valor, R(30));
    EXPECT_EQ(hook->texts(),
              QStringList{"Já houve pagamento com Cashback.\r\nNão é permitido trocar o Cliente na "
                          "alteração da nota."});
    // The same customer paying less than before: nothing more is validated.
    n.fat.idClienteCarregado = 5;
    hook->clear();
    // 25,00 now against the 30,00 recorded, with the customer unchanged.
    EXPECT_TRUE(n.fat.ValidaPagamentoCashback(formas, R(25)));
    EXPECT_TRUE(hook->texts().isEmpty());
}

// btnCashbackClick opens the history when a name is given and the loaded customer's programme is
// active. The three ways it can decline differ in what they tell the user.
TEST_F(Faturamento, CashBackHistoryOfTheActiveProgramme)
{
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CASHBACK")});
    executa(QStringLiteral(
        "insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS) values (2, 'Fidelidade', 'A')"));
    Nota n(100);
    QString aberto;
    // Joins what the dialog receives into one string: the programme's description, the id and the
    // name. The 5 expected below is the customer's id, while the programme's is 2. An empty string
    // afterwards means the dialog was not opened.
    n.fat.abreHistoricoCashback = [&](tavil::platform::dataset::ClientDataSet &p, int id,
                                      const QString &nome) {
        aberto = p.fieldByName(QStringLiteral("DESCRICAO")).asString() + QLatin1Char('/') +
                 QString::number(id) + QLatin1Char('/') + nome;
    };
    // Spaces count as no name, even though customer 5 is loaded and has an active programme.
    EXPECT_FALSE(n.fat.btnCashbackClick(QStringLiteral("  ")));
    EXPECT_TRUE(n.fat.btnCashbackClick(QStringLiteral("ANA")));
    EXPECT_EQ(aberto, QStringLiteral("Fidelidade/5/ANA"));

    // An inactive programme opens nothing and says nothing; a customer without one is told.
    executa(QStringLiteral("update TB_CASHBACK set STATUS = 'I' where ID_CASHBACK = 2"));
    aberto.clear();
    // The new status is noticed without reloading anything, so the programme is looked up at the
    // click.
    EXPECT_FALSE(n.fat.btnCashbackClick(QStringLiteral("ANA")));
    EXPECT_TRUE(aberto.isEmpty());
    EXPECT_TRUE(hook->texts().isEmpty());
    executa(QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = 5"));
    // The programme id belongs to the customer data held in memory, so a change made by SQL takes
    // effect after the customer is read again.
    n.fat.cliente.Le(conexao(), 5);
    QString focado;
    n.fat.foca = [&](const QString &c) { focado = c; };
    EXPECT_FALSE(n.fat.btnCashbackClick(QStringLiteral("ANA")));
    EXPECT_EQ(hook->texts(), QStringList{"Cliente não possui Cashback configurado."});
    EXPECT_EQ(focado, QStringLiteral("EditCliente"));
}

// Instalments are taken from the DAV when its parameter allows it, the form and plan agree with
// the invoice and no due date has passed. The three DAVs prepared below cover agreement, an
// overdue date and several payments.
TEST_F(Faturamento, AnImportedDavBringsItsPaymentsAndInstalments)
{
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_PED_VENDA_PARCELAS"), QStringLiteral("TB_PED_VENDA_FMAPAGTO")});
    // Written as update or insert because this table is not emptied here: bearer 4 may already
    // exist and only its description matters.
    executa(QStringLiteral("update or insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (4, "
                           "'Banco do Bairro') matching (ID_PORTADOR)"));
    // numPag ties an instalment to its row in TB_PED_VENDA_FMAPAGTO; DAV 2 has no such row and
    // passes 0. A portador of 0 is stored as 0, not as null.
    auto parcela = [](int id, int pedido, int numPag, int plano, const char *vencto, double valor,
                      int portador) {
        Query q(conexao(),
                QStringLiteral("insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, "
                               "ID_NUMPAG, ID_PARCELA, DT_VENCTO, VALOR, ID_PORTADOR) values "
                               "(:ID, :PED, :PAG, :PLANO, :VENCTO, :VALOR, :PORTADOR)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("PED")).setInteger(pedido);
        q.param(QStringLiteral("PAG")).setInteger(numPag);
        q.param(QStringLiteral("PLANO")).setInteger(plano);
        q.param(QStringLiteral("VENCTO"))
            .setDate(QDate::fromString(QString::fromLatin1(vencto), Qt::ISODate));
        q.param(QStringLiteral("VALOR")).setCurrency(R(valor));
        q.param(QStringLiteral("PORTADOR")).setInteger(portador);
        q.execute();
    };
    // DAV 1: term payment 30/60/90 of 100,00; DAV 2: one instalment already due; DAV 3: term 30/60 and a
    // card in 2x, 50,00 each.
    executa(QStringLiteral("insert into TB_PED_VENDA_FMAPAGTO (ID_NUMPAG, ID_PEDIDO, ID_FMANFCE, VLR_PAGTO) "
                           "values (500, 1, 5, 100)"));
    // 30, 30 and 40 add up to the same 100,00 but differ from the 33,33, 33,33 and 33,34 that plan
    // 9 generates, so the test can tell imported rows from generated ones.
    parcela(1, 1, 500, 9, "2030-02-10", 30, 0);
    parcela(2, 1, 500, 9, "2030-03-12", 30, 4);
    parcela(3, 1, 500, 9, "2030-04-11", 40, 0);
    parcela(4, 2, 0, 7, "2020-01-10", 100, 0);
    executa(QStringLiteral("insert into TB_PED_VENDA_FMAPAGTO (ID_NUMPAG, ID_PEDIDO, ID_FMANFCE, VLR_PAGTO, "
                           "NUM_AUT) values (501, 3, 5, 50, null)"));
    executa(QStringLiteral("insert into TB_PED_VENDA_FMAPAGTO (ID_NUMPAG, ID_PEDIDO, ID_FMANFCE, VLR_PAGTO, "
                           "NUM_AUT) values (502, 3, 3, 50, '777')"));
    parcela(5, 3, 501, 8, "2030-02-10", 25, 0);
    parcela(6, 3, 501, 8, "2030-03-12", 25, 0);
    parcela(7, 3, 502, 5, "2030-02-11", 25, 0);
    parcela(8, 3, 502, 5, "2030-03-11", 25, 0);
    const TDocumentoPagamentos &dav = DocumentoPagamentosDAV();

    Nota n(100);
    n.fat.SelecionaFormaPagamento(5);
    n.fat.SelecionaParcelamento(9);
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), dav.parametro, QStringLiteral("N"), QString()));
    // Form and plan already match, so the "N" alone causes this refusal. After "S" the same object
    // accepts the import without being reopened, so the parameter is read at the call.
    EXPECT_FALSE(n.fat.ImportaPagamentosDocumento(dav, 1));
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), dav.parametro, QStringLiteral("S"), QString()));

    // The same form and plan with as many instalments: the DAV's dates, amounts and bearer.
    EXPECT_TRUE(n.fat.ImportaPagamentosDocumento(dav, 1));
    // Dates and amounts come from the DAV, while the documents keep the invoice's own number 123.
    EXPECT_EQ(n.parcelas(),
              (std::vector<std::pair<QString, Currency>>{
                  {"0000123-01 10/02", R(30)}, {"0000123-02 12/03", R(30)}, {"0000123-03 11/04", R(40)}}));
    // The second instalment is the one stored with bearer 4; its description is brought in from
    // TB_CONTA_PORTADOR.
    n.dados.CDSCONTA_RECEBER.setRecNo(2);
    EXPECT_EQ(n.dados.CDSCONTA_RECEBER.fieldByName(QStringLiteral("ID_PORTADOR")).asInteger(), 4);
    EXPECT_EQ(n.dados.CDSCONTA_RECEBER.fieldByName(QStringLiteral("DESCRICAO")).asString(),
              "Banco do Bairro");
    // Another plan on the invoice: nothing taken, the plan's own instalments stay.
    n.fat.SelecionaParcelamento(8);
    EXPECT_FALSE(n.fat.ImportaPagamentosDocumento(dav, 1));
    EXPECT_EQ(n.parcelas().size(), 2u);
    EXPECT_TRUE(hook->texts().isEmpty());
    // Due on 10/01/2020, four years before the pinned today. The plan differs as well (7 against
    // 8), yet the overdue warning is still given.
    EXPECT_FALSE(n.fat.ImportaPagamentosDocumento(dav, 2));
    EXPECT_EQ(hook->texts(),
              QStringList{"Há parcelas com vencimento menor que hoje.\r\nAs parcelas não serão "
                          "importadas do DAV."});

    // The multiple form: two payments, four instalments numbered per payment, the payments layout.
    Nota m(100);
    m.fat.SelecionaFormaPagamento(8);
    EXPECT_TRUE(m.fat.ImportaPagamentosDocumento(dav, 3));
    ClientDataSet &pag = m.dados.cdsPagamentos;
    ASSERT_EQ(pag.recordCount(), 2);
    pag.first();
    // Forms 5 and 3 of the DAV are shown by their descriptions, in the order of their payment
    // keys.
    EXPECT_EQ(pag.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).asString(), QStringLiteral("Prazo"));
    pag.last();
    EXPECT_EQ(pag.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).asString(), "Cartão de Crédito");
    EXPECT_EQ(pag.fieldByName(QStringLiteral("NUM_AUT")).asString(), QStringLiteral("777"));
    QStringList documentos;
    for (m.fat.cdsReceberTotal.first(); !m.fat.cdsReceberTotal.eof(); m.fat.cdsReceberTotal.next())
        documentos << m.fat.cdsReceberTotal.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                          QLatin1Char('/') +
                          m.fat.cdsReceberTotal.fieldByName(QStringLiteral("ID_NUMPAG")).asString();
    // The document sequence starts again at 01 for each payment, so a document number repeats and
    // ID_NUMPAG, kept from the DAV, tells the rows apart.
    EXPECT_EQ(documentos,
              (QStringList{"0000123-01/501", "0000123-02/501", "0000123-01/502", "0000123-02/502"}));
    EXPECT_EQ(m.dados.CDSCONTA_RECEBER.recordCount(), 4);
    EXPECT_TRUE(m.fat.painelPagamentos);
}

// Several payments: cash, debit card and the instant forms are paid now; a credit card counts against the
// limit only while the store's setting says so, as it says at each check.
TEST_F(Faturamento, CreditLimitCountsCreditCardsOnlyWhenTheStoreSaysSo)
{
    Nota n(450);
    n.fat.limiteCadastrado = [](int) { return R(1000); };
    n.fat.limiteDisponivel = [](int) { return R(200); };
    n.fat.SelecionaFormaPagamento(8);
    auto &pag = n.dados.cdsPagamentos;
    const std::pair<int, double> pagamentos[] = {{1, 100}, {4, 50}, {3, 300}};
    int chave = 0;
    for (const auto &[forma, valor] : pagamentos) {
        pag.append();
        // Keys run -1, -2, -3, distinct within the dataset and clear of positive ones.
        pag.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(--chave);
        pag.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(forma);
        pag.fieldByName(QStringLiteral("VLR_PAGTO")).setAsCurrency(R(valor));
        pag.post();
    }
    const QStringList aviso{"Limite de crédito atingido para o cliente.\rPara aumentá-lo, acesse o "
                            "cadastro de clientes."};
    // The second "N" proves that the "S" before it was not kept by the object.
    const std::pair<const char *, bool> casos[] = {{"N", true}, {"S", false}, {"N", true}};
    for (const auto &[parametro, cabe] : casos) {
        ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("CARTAO_LIMITE_CREDITO"),
                                                   QString::fromLatin1(parametro), QString()));
        hook->clear();
        EXPECT_EQ(n.fat.VerificaLimiteCredito(), cabe) << parametro;
        EXPECT_EQ(hook->texts(), cabe ? QStringList() : aviso) << parametro;
    }
    // The parameter row outlives the test, so the last value tried is not left behind.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("CARTAO_LIMITE_CREDITO"), QString(),
                                               QString()));
}

// Starts from a down payment and a later instalment, where only the later one weighs on the limit,
// then moves to the check across several companies. Customer 5's limit of 700,00 from SetUp
// applies to the first part.
TEST_F(Faturamento, CreditLimitCountsWhatIsPaidLater)
{
    Nota n(1000);
    executa(
        QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, ENTRADA, "
                       "ID_FMAPGTO, STATUS, INTERVALO_VAR, PERCENT_JUROS) values (60, 'Entrada + 30', 2, 30, "
                       "'S', 5, 'A', '000 030', 0)"));
    // Nota opened the section before plan 60 was inserted; opening it again makes the plan
    // available.
    n.fat.Abre();
    n.fat.SelecionaFormaPagamento(5);
    n.fat.SelecionaParcelamento(60);
    ASSERT_EQ(n.parcelas().size(), 2u);
    // The entry falls due on the issue date itself, as the first interval of "000 030" is zero
    // days.
    EXPECT_EQ(n.parcelas().front().first, QStringLiteral("0000123-01 10/01"));
    auto &r = n.dados.CDSCONTA_RECEBER;
    r.first();
    r.edit();
    r.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(200));
    r.post();
    // The edited first row is still current and keeps its 200,00; the remaining 800,00 goes to the
    // second, which is 100,00 over the limit.
    n.fat.RecalculaParcelas(true);
    EXPECT_EQ(n.parcelas().back().second, R(800));
    const QStringList aviso{"Limite de crédito atingido para o cliente.\rPara aumentá-lo, acesse o "
                            "cadastro de clientes."};
    hook->clear();
    EXPECT_FALSE(n.fat.VerificaLimiteCredito());
    EXPECT_EQ(hook->texts(), aviso);
    // The save stops on it; leaving the section only warns, and a total of 0,50 or less is not checked.
    hook->clear();
    EXPECT_FALSE(n.fat.VerificaLimiteCreditoNaGravacao());
    n.fat.VerificaLimiteCreditoAoSair();
    // One warning from each of the two calls.
    EXPECT_EQ(hook->texts(), aviso + aviso);
    for (const auto &[total, avisa] : {std::pair{0.5, false}, std::pair{0.51, true}}) {
        Nota pequena(total);
        // With less than nothing available any later payment fails the check, so the total alone
        // decides whether a warning appears: 0,50 is passed over and 0,51 is not.
        pequena.fat.limiteDisponivel = [](int) { return R(-1); };
        pequena.fat.SelecionaFormaPagamento(5);
        pequena.fat.SelecionaParcelamento(7); // 30 dias
        hook->clear();
        pequena.fat.VerificaLimiteCreditoAoSair();
        EXPECT_EQ(hook->texts(), avisa ? aviso : QStringList()) << total;
    }
    // 300,00 down: 700,00 later fits.
    r.first();
    r.edit();
    r.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(300));
    r.post();
    n.fat.RecalculaParcelas(true);
    // 700,00 against a limit of 700,00: reaching it exactly is allowed here.
    EXPECT_TRUE(n.fat.VerificaLimiteCredito());

    // Several companies: the limit form decides; raising it to exactly the use plus the invoice is not
    // enough.
    n.fat.config.FMulti_Empresa_Limite = QStringLiteral("S");
    // Set beforehand so that the refusal can be seen clearing it.
    n.fat.bFinalizar = true;
    n.fat.consultaLimiteExterno = [](const QString &, bool &falhou) {
        falhou = false;
        return R(100);
    };
    // Acts as the user in the limit form: it reports a use of 100,00 and returns the new limit.
    // With 100,00 plus the invoice the two sides are equal, which is refused; the second version
    // below returns 1,00 more and passes.
    n.fat.abreLimiteCredito = [](Currency valorNota, const QString &, int, Currency &uso) {
        uso = R(100);
        return R(100) + valorNota;
    };
    EXPECT_FALSE(n.fat.VerificaLimiteCredito());
    EXPECT_FALSE(n.fat.VerificaLimiteCreditoNaGravacao());
    EXPECT_FALSE(n.fat.bFinalizar);
    // Raised above the use plus the invoice: the save goes on.
    n.fat.abreLimiteCredito = [](Currency valorNota, const QString &, int, Currency &uso) {
        uso = R(100);
        return R(101) + valorNota;
    };
    EXPECT_TRUE(n.fat.VerificaLimiteCreditoNaGravacao());
    // The test did not set it back after the refusal, so the accepted check did.
    EXPECT_TRUE(n.fat.bFinalizar);
    // An answer with companies left out is told at every save that relies on it, not only when it came.
    n.fat.cTotalOld = Currency();
    int consultas = 0;
    n.fat.consultaLimiteExterno = [&consultas](const QString &, bool &falhou) {
        ++consultas;
        falhou = true;
        return Currency();
    };
    const QStringList semResposta{"Não foi possível consultar o limite externo em uma ou mais empresas."};
    for (int vez = 0; vez < 2; ++vez) {
        hook->clear();
        // An incomplete answer warns but does not stop the save. The second pass reuses the stored
        // answer, as the single query counted below shows, and must still repeat the warning.
        EXPECT_TRUE(n.fat.VerificaLimiteCreditoNaGravacao()) << vez;
        EXPECT_EQ(hook->texts(), semResposta) << vez;
    }
    EXPECT_EQ(consultas, 1);
    // Once every company answers again, nothing more is said.
    n.fat.cTotalOld = Currency();
    n.fat.consultaLimiteExterno = [](const QString &, bool &falhou) {
        falhou = false;
        return Currency();
    };
    hook->clear();
    EXPECT_TRUE(n.fat.VerificaLimiteCreditoNaGravacao());
    EXPECT_TRUE(hook->texts().isEmpty());
    // SetUp does not empty this table, and a leftover row would clash with the insert of key 60 on
    // another run.
    executa(QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA = 60"));
}

} // namespace
