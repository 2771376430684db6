// The purchase's billing without widgets: instalments from the plan, recalculation, the payment-form
// rules and the several-forms exchange, on the test database's payment forms and plans.
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/faturamento_nfcompra.h"
#include "backoffice/documents/purchase_form/compra_form_fixture.h"
#include "platform/core/format.h"
#include "platform/dataset/field.h"
#include "shared/routines/finance/instalments.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchase;
using namespace tavil::test::compra_form;
using platform::Currency;

namespace {

// Amounts are written as Brazilian text, with a decimal comma, as in "100,00". Text that does not
// parse marks the test as failed but execution goes on, so later comparisons may fail with it.
Currency C(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c));
    return c;
}

// Gives each test a new purchase of 100,00 issued on 10/03/2024, with the billing object working
// directly on its data sets. What the tests observe are the payables, the recorded messages and
// the recorded focus requests.
class FaturamentoNFCompraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PLANO_CONTAS_CC"), QStringLiteral("TB_CENTRO_CUSTOS")});
        // Only plans from 48 up belong to this fixture. Removing them first lets the two inserts
        // below repeat for every test without a key clash, while the lower plans that the tests
        // also use stay in place.
        Executa(Conexao(), QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA >= 48"));
        FormasPagamentoDoSistema();
        // The literal 5 ties both plans to payment form 5, so the tests select that form before
        // choosing 48 or 49.
        const QString plano =
            QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                           "ENTRADA, ID_FMAPGTO, STATUS, INTERVALO_VAR) values (?, ?, ?, ?, 5, "
                           "'A', ?)");
        // With ENTRADA "S" the down payment counts as one of the three instalments: it falls on
        // the issue date and two more follow.
        Executa(Conexao(), plano,
                {48, QStringLiteral("ENTRADA + 2"), 3, QStringLiteral("S"), QStringLiteral("030 030 030")});
        Executa(Conexao(), plano,
                {49, QStringLiteral("4 VEZES"), 4, QStringLiteral("N"), QStringLiteral("030 030 030 030")});
        // The chart account table is not emptied above, so the row may already be there; "update
        // or insert" works in both cases.
        Executa(Conexao(), QStringLiteral("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, "
                                          "DESCRICAO) values (5, '2.1', 'MERCADORIAS')"));
        hook = test::RecordingMessageHook::install();
        dados = std::make_unique<TDadosNFCompra>(Conexao());
        dados->NovaNota();
        auto &h = dados->CDSNFCOMPRA();
        h.edit();
        // The note number reappears in the payables' DOCUMENTO, as 0000123-01 for the first
        // instalment.
        h.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(123);
        h.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(123);
        // Due dates count from this day: 30, 60 and 90 days later are 09/04, 09/05 and 08/06/2024.
        h.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
        Total("100,00");
        fat = std::make_unique<TFaturamentoNFCompra>(*dados, Conexao());
        fat->Abre();
        // Stands in for moving the focus: the requested control's name is kept in order, so a test
        // can check where the user would be sent without any widget.
        fat->foca = [this](const QString &c) { focados << c; };
    }

    // Changes the header's total and leaves the record unposted. Payables that already exist have
    // to be regenerated by the test.
    void Total(const char *valor)
    {
        auto &h = dados->CDSNFCOMPRA();
        // A header that is already being edited or inserted must not be put into edit again.
        if (h.state() == platform::dataset::DataSetState::Browse)
            h.edit();
        h.fieldByName(QStringLiteral("VLR_TOTAL")).setValue(QVariant::fromValue(C(valor)));
    }

    // Reads one column of all payables, in data set order, as text that can be compared in one
    // step. It moves the cursor, so a test that depends on the selected instalment has to position
    // it again afterwards.
    QStringList Coluna(const char *campo)
    {
        QStringList l;
        auto &p = dados->CDSCONTA_PAGAR();
        for (p.first(); !p.eof(); p.next()) {
            const auto &f = p.fieldByName(QString::fromLatin1(campo));
            // Dates and the instalment amount get a fixed format, so 50 reads "50,00"; other
            // fields use their own text.
            l << (f.dataType() == platform::ftDate ? f.asDate().toString(QStringLiteral("dd/MM/yyyy"))
                  : QString::fromLatin1(campo) == QLatin1String("VLR_CTAPAG")
                      ? platform::FormatFloat(QStringLiteral(",0.00"), f.asCurrency())
                      : f.asString());
        }
        return l;
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    std::unique_ptr<TDadosNFCompra> dados;
    // Declared after dados and therefore destroyed before it, which matters because it was built
    // on that object.
    std::unique_ptr<TFaturamentoNFCompra> fat;
    QStringList focados;
};

// One row of the instalment table; both lists hold one entry per expected payable, in order.
struct CasoParcelas
{
    int forma, plano;
    const char *total;
    QStringList vencimentos, valores;
};

TEST_F(FaturamentoNFCompraTest, InstalmentsFromThePlan)
{
    // 100,00 over three gives 33,33 each and leaves one cent. Form 5 puts it on the last
    // instalment, 33,34, and form 4 on the first. The 0,03 row is the smallest total that three
    // instalments can share, at one cent each.
    const CasoParcelas casos[] = {
        {5, 9, "100,00", {"09/04/2024", "09/05/2024", "08/06/2024"}, {"33,33", "33,33", "33,34"}},
        // a down payment: the first gap is consumed but not counted
        {5, 48, "100,00", {"10/03/2024", "09/04/2024", "09/05/2024"}, {"33,33", "33,33", "33,34"}},
        // payment form 4: the cent on the first instalment
        {4, 6, "100,00", {"09/04/2024", "09/05/2024", "08/06/2024"}, {"33,34", "33,33", "33,33"}},
        {5, 9, "0,03", {"09/04/2024", "09/05/2024", "08/06/2024"}, {"0,01", "0,01", "0,01"}},
    };
    // All cases run on the same purchase, so three rows after each one also shows that a new
    // choice replaces the earlier payables instead of adding to them.
    for (const CasoParcelas &c : casos) {
        SCOPED_TRACE(c.plano);
        Total(c.total);
        // The form comes before the plan, and choosing the plan is the step that creates the
        // payables from the total set above.
        fat->SelecionaFormaPagamento(c.forma);
        fat->SelecionaParcelamento(c.plano);
        EXPECT_EQ(Coluna("DT_VENCTO"), c.vencimentos);
        EXPECT_EQ(Coluna("VLR_CTAPAG"), c.valores);
        EXPECT_EQ(Coluna("DOCUMENTO"),
                  (QStringList{QStringLiteral("0000123-01"), QStringLiteral("0000123-02"),
                               QStringLiteral("0000123-03")}));
        EXPECT_EQ(Coluna("HISTORICO"),
                  (QStringList{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")}));
        EXPECT_TRUE(fat->gradeHabilitada);
        // temporary keys no stored payable has
        auto &p = dados->CDSCONTA_PAGAR();
        for (p.first(); !p.eof(); p.next())
            EXPECT_LT(p.fieldByName(QStringLiteral("ID_CTAPAG")).asInteger(), 0);
    }
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Two cents cannot give three instalments at least one cent each. The refusal leaves no payables,
// keeps the grid disabled and sends the focus back to the plan.
TEST_F(FaturamentoNFCompraTest, MoreInstalmentsThanCentsAreRefused)
{
    Total("0,02");
    fat->SelecionaFormaPagamento(5);
    fat->SelecionaParcelamento(9);
    // Must be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts().front(),
              QStringLiteral(
                  "Não é possível dividir o valor total da nota para o número de parcelas selecionadas."));
    EXPECT_TRUE(dados->CDSCONTA_PAGAR().isEmpty());
    EXPECT_FALSE(fat->gradeHabilitada);
    EXPECT_EQ(focados, QStringList{QStringLiteral("dblParcelamento")});
}

TEST_F(FaturamentoNFCompraTest, RecalculatingFromTheSelectedInstalment)
{
    // Over the four instalments of plan 49 this is 75,00 each before any amount is typed.
    Total("300,00");
    fat->SelecionaFormaPagamento(5);
    fat->SelecionaParcelamento(49);
    auto &p = dados->CDSCONTA_PAGAR();
    p.first();
    // The edited row is the current one. Its 50,00 leaves 250,00 for the three after it: 83,33
    // twice and 83,34 on the last.
    ASSERT_TRUE(fat->AlteraParcela(QStringLiteral("VLR_CTAPAG"), QStringLiteral("50,00")));
    EXPECT_EQ(Coluna("VLR_CTAPAG"), (QStringList{"50,00", "83,33", "83,33", "83,34"}));
    p.setRecNo(2);
    // Rows before the edited one are kept too: 300,00 less 50,00 and 50,00 leaves 200,00 for the
    // last two.
    ASSERT_TRUE(fat->AlteraParcela(QStringLiteral("VLR_CTAPAG"), QStringLiteral("50,00")));
    EXPECT_EQ(Coluna("VLR_CTAPAG"), (QStringList{"50,00", "50,00", "100,00", "100,00"}));
    // "Recalcular as parcelas seguintes à selecionada" on the second keeps both typed amounts
    p.setRecNo(2);
    fat->RecalculaParcelas(true);
    EXPECT_EQ(Coluna("VLR_CTAPAG"), (QStringList{"50,00", "50,00", "100,00", "100,00"}));
    // With false the typed amounts are dropped and the whole total is split again, whichever row
    // is selected.
    fat->RecalculaParcelas(false);
    EXPECT_EQ(Coluna("VLR_CTAPAG"), (QStringList{"75,00", "75,00", "75,00", "75,00"}));
    EXPECT_TRUE(hook->texts().isEmpty());
    // a kept amount above the total leaves nothing for the rest
    p.first();
    fat->AlteraParcela(QStringLiteral("VLR_CTAPAG"), QStringLiteral("350,00"));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Valor da parcela maior que o total.\rVerifique."));
}

TEST_F(FaturamentoNFCompraTest, RegeneratedOnlyWhilePayablesExist)
{
    fat->SelecionaFormaPagamento(5);
    // Set directly, without SelecionaParcelamento, so a plan is known while no payables have been
    // created; regenerating must then do nothing.
    fat->planoSelecionado = 9;
    fat->RegeneraParcelas();
    EXPECT_TRUE(dados->CDSCONTA_PAGAR().isEmpty());
    fat->SelecionaParcelamento(9);
    Total("200,00");
    fat->RegeneraParcelas();
    // The share is rounded, not cut: 200,00 / 3 becomes 66,67 twice, and the last instalment
    // absorbs the difference downwards with 66,66.
    EXPECT_EQ(Coluna("VLR_CTAPAG"), (QStringList{"66,67", "66,67", "66,66"}));
}

TEST_F(FaturamentoNFCompraTest, PaymentFormNoneClearsAndDisablesTheChartAccount)
{
    fat->SelecionaFormaPagamento(5);
    fat->dblPlanoContasExit(5);
    auto &cc = dados->cdsCC;
    // A cost centre row is needed here, otherwise the check that the split was emptied would pass
    // without proving anything.
    cc.append();
    cc.fieldByName(QStringLiteral("ID_CC")).setAsInteger(1);
    cc.post();
    fat->SelecionaFormaPagamento(1);
    EXPECT_EQ(fat->dblPlanoContas, 0);
    EXPECT_FALSE(fat->planoContasHabilitado);
    EXPECT_FALSE(fat->botaoCentroCustosHabilitado);
    // The header field ends up null, not 0, although the billing object's own dblPlanoContas reads
    // 0.
    EXPECT_TRUE(dados->CDSNFCOMPRA().fieldByName(QStringLiteral("ID_CTAPLA_ORIGEM")).isNull());
    EXPECT_TRUE(cc.isEmpty());
    fat->SelecionaFormaPagamento(5);
    EXPECT_TRUE(fat->planoContasHabilitado);
    // a change of the chart account empties the split
    fat->dblPlanoContasExit(5);
    cc.append();
    cc.fieldByName(QStringLiteral("ID_CC")).setAsInteger(1);
    cc.post();
    // Leaving the field with the account unchanged keeps the split; only a different account, 6
    // below, empties it.
    fat->dblPlanoContasExit(5);
    EXPECT_FALSE(cc.isEmpty());
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, DESCRICAO) values (6, "
                           "'FRETES')"));
    fat->dblPlanoContasExit(6);
    EXPECT_TRUE(cc.isEmpty());
}

TEST_F(FaturamentoNFCompraTest, CashNaturePicksPaymentFormTwoAndItsFirstPlan)
{
    // A nature that does not speak of cash leaves the form unchosen, which FormaAtual reports as
    // 0.
    fat->PanelFaturaEnter(QStringLiteral("COMPRA PARA REVENDA"));
    EXPECT_EQ(fat->FormaAtual(), 0);
    // The mixed-case text is still recognised. Form and plan are both chosen, the plan is written
    // to the header, and its single instalment falls due on the issue date.
    fat->PanelFaturaEnter(QStringLiteral("Compra a vista"));
    EXPECT_EQ(fat->FormaAtual(), 2);
    EXPECT_EQ(fat->planoSelecionado, 2);
    EXPECT_EQ(dados->CDSNFCOMPRA().fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 2);
    EXPECT_EQ(Coluna("DT_VENCTO"), QStringList{QStringLiteral("10/03/2024")});
    // a form already chosen stays
    fat->SelecionaFormaPagamento(5);
    fat->PanelFaturaEnter(QStringLiteral("A VISTA"));
    EXPECT_EQ(fat->FormaAtual(), 5);
}

TEST_F(FaturamentoNFCompraTest, SeveralPaymentForms)
{
    Total("0");
    EXPECT_FALSE(fat->PreparaFormasPagamento());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts().back(), QStringLiteral("O valor para pagamento precisa ser maior que zero."));
    Total("500,00");
    fat->SelecionaFormaPagamento(5);
    fat->SelecionaParcelamento(9);
    // Refused because a plan is already chosen; selecting form 5 again below drops that plan and
    // lets the same call succeed.
    EXPECT_FALSE(fat->PreparaFormasPagamento());
    EXPECT_EQ(hook->texts().back(),
              QStringLiteral("Selecione a opção \"Múltiplas\" para possibilitar mais formas de pagamento."));
    // with no plan chosen the several-forms payment form is taken
    fat->SelecionaFormaPagamento(5);
    EXPECT_TRUE(fat->PreparaFormasPagamento());
    EXPECT_EQ(fat->FormaAtual(), 8);
    EXPECT_EQ(fat->planoSelecionado, 12);
    // two forms of two and three instalments: five payables
    auto &pagamentos = dados->cdsPagamentos();
    auto &total = dados->cdsPagarTotal();
    for (int pag = 1; pag <= 2; ++pag) {
        pagamentos.append();
        pagamentos.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(pag);
        pagamentos.fieldByName(QStringLiteral("VLR_PAGTO")).setValue(QVariant::fromValue(Currency(250)));
        pagamentos.post();
        // Payment 1 gets two instalments and payment 2 gets three. DOCUMENTO restarts at 01 for
        // each payment, so ID_NUMPAG is what tells the rows apart.
        for (int i = 1; i <= pag + 1; ++i) {
            total.append();
            total.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(pag);
            total.fieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("0000123-0%1").arg(i));
            // Only the number of payables is compared afterwards, so these amounts need not add up
            // to the 250 of their payment.
            total.fieldByName(QStringLiteral("VLR_CTAPAG")).setValue(QVariant::fromValue(Currency(10)));
            total.post();
        }
    }
    EXPECT_TRUE(fat->AplicaFormasPagamento(5));
    EXPECT_EQ(dados->CDSCONTA_PAGAR().recordCount(), 5);
    EXPECT_EQ(fat->dblPlanoContas, 5);
    // closed with no payments: back to the plan's billing without payables
    while (!pagamentos.isEmpty())
        pagamentos.deleteRecord();
    // Without payments the result is false and the five payables copied before are removed.
    EXPECT_FALSE(fat->AplicaFormasPagamento(0));
    EXPECT_TRUE(dados->CDSCONTA_PAGAR().isEmpty());
}

TEST_F(FaturamentoNFCompraTest, CostCentresNeedAChartAccount)
{
    fat->SelecionaFormaPagamento(5);
    // 0 means that no account was chosen, and comes with a message and a focus request; once an
    // account is set, its id is returned.
    EXPECT_EQ(fat->PlanoContasCentroCustos(), 0);
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Selecione um plano de contas."));
    EXPECT_EQ(focados, QStringList{QStringLiteral("dblPlanoContas")});
    fat->dblPlanoContasExit(5);
    EXPECT_EQ(fat->PlanoContasCentroCustos(), 5);
}

} // namespace
