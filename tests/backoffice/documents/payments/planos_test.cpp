/*
 * Tests the upkeep of instalment plans and payment forms against the real test database. Plans go
 * through save, read, change and delete, and each refusal is matched with its exact message;
 * payment forms are switched on and off in the two tables that hold them. The last test feeds the
 * stored plans to the instalment generator and compares the sums. Rows left by an earlier run are
 * removed before each test, while the fixed plans below id 47 are shared and must stay as they
 * are.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/payments/planos.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::payments;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    Query q(conexao(), sql);
    q.execute();
}

// Returns the first column of the first row as text. A NULL and a query without rows both give
// QString(), so that result in a check means "nothing stored".
QString valor(const QString &sql)
{
    Query q(conexao(), sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// Cleans up before each test and not after it, so a test that stopped halfway does not spoil the
// next.
class Planos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shared routines use this global connection, so it must be set before anything under test
        // runs.
        tavil::shared::ConexaoPrincipal = &conexao();
        executa(QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA >= 47"));
        // After this restart the first plan saved through the program gets id 48, a number the
        // tests rely on.
        executa(QStringLiteral("alter sequence GEN_TB_PARCELAMENTO_ID restart with 47"));
        executa(QStringLiteral("delete from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = '15'"));
        executa(QStringLiteral("delete from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 99"));
        hook = tavil::test::RecordingMessageHook::install();
    }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

// A valid plan to start from. linhas is worked out once from the count and the interval, so a test
// that changes N_PARCELAS or INTERVALO later still has the old rows.
TCadastroParcelamento novo(const QString &descricao, int forma, int n, int intervalo)
{
    TCadastroParcelamento p;
    p.DESCRICAO = descricao;
    p.ID_FMAPGTO = forma;
    p.N_PARCELAS = n;
    p.INTERVALO = intervalo;
    p.linhas = LinhasParcelas(n, intervalo);
    return p;
}

TEST_F(Planos, ADownPaymentPlanIsSavedWithItsDayCounts)
{
    TCadastroParcelamento p = novo(QStringLiteral("Entrada + 2x"), 5, 3, 30);
    EXPECT_EQ(p.linhas, (QStringList{"030", "030", "030"}));
    // Set after the rows were built: the plan still says 030 on the first row, and the save turns
    // it into 000 because a down payment is due at once.
    p.ENTRADA = QStringLiteral("S");
    ASSERT_TRUE(GravaParcelamento(conexao(), p, QDate(2024, 1, 10)));
    // The save writes the new id back into the plan it was given.
    EXPECT_EQ(p.ID_PARCELA, 48);
    EXPECT_EQ(hook->texts(), QStringList{"Dados gravados com sucesso."});
    EXPECT_EQ(valor(QStringLiteral("select INTERVALO_VAR from TB_PARCELAMENTO where ID_PARCELA = 48")),
              QStringLiteral("000 030 030"));
    // Form 5 is no credit card, so who finances the instalments stays NULL. The card plan in the
    // next test stores 0 instead.
    EXPECT_EQ(valor(QStringLiteral("select CRD_PARCELADO_COM from TB_PARCELAMENTO where ID_PARCELA = 48")),
              QString());

    // Automatic receipt: the date is set once, kept on the next save and cleared when switched off.
    TCadastroParcelamento lido = LeCadastroParcelamento(conexao(), 48);
    EXPECT_EQ(lido.linhas, (QStringList{"000", "030", "030"}));
    lido.recebimentoAutomatico = true;
    ASSERT_TRUE(GravaParcelamento(conexao(), lido, QDate(2024, 1, 10)));
    // Saving again with a later day must not move the date: the plan read back still says 10/01
    // and not 01/02.
    ASSERT_TRUE(GravaParcelamento(conexao(), lido, QDate(2024, 2, 1)));
    EXPECT_EQ(LeCadastroParcelamento(conexao(), 48).DATA_RECEB_AUT, QDate(2024, 1, 10));
    lido.recebimentoAutomatico = false;
    ASSERT_TRUE(GravaParcelamento(conexao(), lido, QDate(2024, 2, 1)));
    EXPECT_FALSE(LeCadastroParcelamento(conexao(), 48).DATA_RECEB_AUT.isValid());
}

TEST_F(Planos, TheSaveChecksRefuseWithTheirMessages)
{
    struct Caso
    {
        const char *nome;
        // Spoils one thing in an otherwise valid plan, so that a single check can answer.
        std::function<void(TCadastroParcelamento &)> muda;
        QString mensagem;
    };
    // These cases mark the edges of the checks. Days run from 1 to 999, and 000 is refused even on
    // the first row when there is no down payment. Store credit is recognised by the description
    // alone, as the form id stays 5, and "30 dias" must already exist in the test database.
    const std::vector<Caso> casos = {
        {"1000 days", [](TCadastroParcelamento &p) { p.linhas[1] = QStringLiteral("1000"); },
         QStringLiteral("Intervalo de dias inválido: 1000\rIntervalo permitido: 1 a 999.")},
        {"second row 000", [](TCadastroParcelamento &p) { p.linhas[1] = QStringLiteral("000"); },
         QStringLiteral("Intervalo de dias inválido: 000\rIntervalo permitido: 1 a 999.")},
        {"first row 000 without down payment",
         [](TCadastroParcelamento &p) { p.linhas[0] = QStringLiteral("000"); },
         QStringLiteral("Intervalo de dias inválido: 000\rIntervalo permitido: 1 a 999.")},
        {"101 rows", [](TCadastroParcelamento &p) { p.linhas = LinhasParcelas(101, 30); },
         QStringLiteral("Limite de parcelas atingido.")},
        {"blank description", [](TCadastroParcelamento &p) { p.DESCRICAO = QStringLiteral("  "); },
         QStringLiteral("Campo Descrição deve ser preenchido.")},
        {"description of another plan",
         [](TCadastroParcelamento &p) { p.DESCRICAO = QStringLiteral("30 dias"); },
         QStringLiteral("Descrição já cadastrada.")},
        {"no interval", [](TCadastroParcelamento &p) { p.INTERVALO = 0; },
         QStringLiteral("Intervalo inválido.")},
        {"card without instalments",
         [](TCadastroParcelamento &p) {
             // The form has to change together with the count: no instalments is refused for form
             // 4 but accepted for form 2, as the single payment plan below shows.
             p.ID_FMAPGTO = 4;
             p.N_PARCELAS = 0;
         },
         QStringLiteral("Para esta forma de pagamento é necessário informar pelo menos uma parcela.")},
        {"no payment form", [](TCadastroParcelamento &p) { p.ID_FMAPGTO = 0; },
         QStringLiteral("Campo Forma de Pagamento deve ser selecionado.")},
        {"form Nenhum", [](TCadastroParcelamento &p) { p.ID_FMAPGTO = 1; },
         QStringLiteral("Não é permitido cadastrar parcelamento com a forma de pagamento \"Nenhum\".")},
        {"store credit",
         [](TCadastroParcelamento &p) { p.DESC_FORMAPAGAMENTO = QStringLiteral("Crédito Loja"); },
         QStringLiteral("Não é possível criar parcelamento com crédito do cliente.")},
    };
    for (const Caso &c : casos) {
        // Without this the messages of earlier cases would add up, and the comparison below
        // expects exactly one.
        hook->clear();
        TCadastroParcelamento p = novo(QStringLiteral("Plano novo"), 5, 3, 30);
        c.muda(p);
        EXPECT_FALSE(GravaParcelamento(conexao(), p, QDate(2024, 1, 10))) << c.nome;
        EXPECT_EQ(hook->texts(), QStringList{c.mensagem}) << c.nome;
    }
    // The messages alone do not prove a refusal; this shows that none of the spoiled plans reached
    // the table.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PARCELAMENTO where ID_PARCELA >= 47")),
              QStringLiteral("0"));

    // 100 rows fit in 399 characters; a single payment with no instalments saves "000".
    TCadastroParcelamento cem = novo(QStringLiteral("Cem"), 5, 99, 30);
    // 100 rows of three digits plus 99 blanks between them make the 399 characters. The limit is
    // counted on linhas: 100 rows pass, 101 were refused above.
    cem.linhas = LinhasParcelas(100, 30);
    EXPECT_TRUE(GravaParcelamento(conexao(), cem, QDate(2024, 1, 10)));
    // An interval of 0 is accepted here because there are no instalments; the same 0 with three
    // instalments was refused above.
    TCadastroParcelamento vista = novo(QStringLiteral("Vista"), 2, 0, 0);
    EXPECT_TRUE(GravaParcelamento(conexao(), vista, QDate(2024, 1, 10)));
    EXPECT_EQ(LeCadastroParcelamento(conexao(), vista.ID_PARCELA).linhas, QStringList{"000"});
    // A credit-card plan without a choice is financed by the store.
    TCadastroParcelamento cartao = novo(QStringLiteral("Cartão 2x"), 4, 2, 30);
    // Has to run before the save, as it applies the rule of the chosen form to the plan. The value
    // read back is then 0, not the NULL left for other forms.
    AplicaRegraFormaPagamento(cartao);
    EXPECT_TRUE(GravaParcelamento(conexao(), cartao, QDate(2024, 1, 10)));
    EXPECT_EQ(LeCadastroParcelamento(conexao(), cartao.ID_PARCELA).crdParceladoCom, 0);
}

TEST_F(Planos, FixedPlansAreGuarded)
{
    // Inserted directly because 47 is the last id treated as fixed. The plan saved next, 48, is
    // the first free one, so the two sit on either side of the limit.
    executa(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, STATUS) values "
                           "(47, 'Fixo 47', 5, 'A')"));
    TCadastroParcelamento p = novo(QStringLiteral("Livre"), 5, 1, 30);
    ASSERT_TRUE(GravaParcelamento(conexao(), p, QDate(2024, 1, 10)));
    ASSERT_EQ(p.ID_PARCELA, 48);
    hook->clear();

    // The last argument is the id of the plan used for consignment; 0 matches no plan. Plan 1 can
    // be neither changed nor deleted, while 47 can be changed but not deleted.
    EXPECT_FALSE(PodeAlterarParcelamento(conexao(), 1, 0));
    EXPECT_FALSE(PodeExcluirParcelamento(conexao(), 1, 0));
    EXPECT_TRUE(PodeAlterarParcelamento(conexao(), 47, 0));
    EXPECT_FALSE(PodeExcluirParcelamento(conexao(), 47, 0));
    EXPECT_FALSE(PodeAlterarParcelamento(conexao(), 12, 0)); // the multiple-forms plan
    const QString fixo =
        QStringLiteral("Não é possível excluir.\rEste parcelamento é fixo.\rPara desativa-lo, "
                       "altere seu cadastro.");
    // Four calls were refused but three messages appear: changing plan 1 is refused silently, both
    // deletions give the fixed-plan text, and plan 12 gives the last one.
    EXPECT_EQ(hook->texts(),
              (QStringList{fixo, fixo, "Não é possível alterar.\rEste parcelamento é fixo.\r"}));
    hook->clear();
    // Plan 48 is free by its number, but being the consignment plan protects it like a fixed one.
    // Changing it is allowed, though with a warning.
    EXPECT_FALSE(ExcluiParcelamento(conexao(), 48, 48)); // the consignment plan
    EXPECT_TRUE(PodeAlterarParcelamento(conexao(), 48, 48));
    EXPECT_EQ(
        hook->texts(),
        (QStringList{fixo,
                     "Parcelamento padrão em uso para o consignado. Verifique necessidade de alteração."}));
    // Referenced by a coupon (a table holding the plan without a declared key): kept.
    executa(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, ID_PARCELA) values (9048, 48)"));
    hook->clear();
    // With 0 as the consignment plan, the coupon is the one obstacle left.
    EXPECT_FALSE(ExcluiParcelamento(conexao(), 48, 0));
    EXPECT_EQ(hook->texts(),
              QStringList{"Não foi possível excluir.\rExistem lançamentos para o registro selecionado"});
    // Removes the coupon so that the same deletion now succeeds. SetUp does not touch TB_CUPOM, so
    // the row has to go here.
    executa(QStringLiteral("delete from TB_CUPOM where ID_CUPOM = 9048"));
    EXPECT_TRUE(ExcluiParcelamento(conexao(), 48, 0));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PARCELAMENTO where ID_PARCELA = 48")),
              QStringLiteral("0"));
}

TEST_F(Planos, PaymentFormSwitchesKeepBothProgramsTogether)
{
    // Form 9 (used by both programs) switched off: both rows change.
    ASSERT_TRUE(AlternaStatusFormaPagamento(conexao(), QStringLiteral("9")));
    // The test finds the matching row of the other table by its description, since the two tables
    // have their own ids. Both must have started as "A".
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = '9'")), "I");
    EXPECT_EQ(
        valor(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where DESCRICAO = 'Depósito Bancário'")),
        "I");
    // The second switch restores the starting state as well as testing the way back. Form 9 is a
    // shared row that SetUp does not reset.
    ASSERT_TRUE(AlternaStatusFormaPagamento(conexao(), QStringLiteral("9")));
    EXPECT_EQ(
        valor(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where DESCRICAO = 'Depósito Bancário'")),
        "A");

    // A form of the back office only changes its own row.
    executa(QStringLiteral("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO, STATUS, GERA_CASHBACK, "
                           "UTILIZACAO) values ('15', 'Permuta', 'A', 'N', 'N')"));
    // Has the same description as form 15 on purpose: a shared name must not be enough to change
    // this row too.
    executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, STATUS) values "
                           "(99, '99', 'Permuta', 'A')"));
    ASSERT_TRUE(AlternaCashbackFormaPagamento(conexao(), QStringLiteral("15")));
    EXPECT_EQ(valor(QStringLiteral("select GERA_CASHBACK from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = '15'")),
              "S");
    // The insert left this column unset, so a NULL has to count as "N".
    EXPECT_EQ(valor(QStringLiteral(
                  "select coalesce(GERA_CASHBACK, 'N') from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 99")),
              "N");

    hook->clear();
    // Three different refusals: a form whose status is locked, a form that cannot give cash-back,
    // and an id that does not exist.
    EXPECT_FALSE(AlternaStatusFormaPagamento(conexao(), QStringLiteral("8")));
    EXPECT_FALSE(AlternaCashbackFormaPagamento(conexao(), QStringLiteral("1")));
    EXPECT_FALSE(AlternaStatusFormaPagamento(conexao(), QStringLiteral("77")));
    EXPECT_EQ(hook->texts(), (QStringList{"Não é possível alterar esta forma de pagamento.",
                                          "Essa forma de pagamento não pode gerar Cashback.",
                                          "Não encontramos formas de pagamentos cadastradas."}));

    tavil::platform::dataset::ClientDataSet lista;
    CarregaFormasAtivacao(conexao(), lista);
    // Locked forms are not offered in the list. This search comes before the one for form 9,
    // because the checks below read the row that the last locate found.
    EXPECT_FALSE(lista.locate(QStringLiteral("ID_FMAPGTO"), QStringLiteral("8")));
    EXPECT_TRUE(lista.locate(QStringLiteral("ID_FMAPGTO"), QStringLiteral("9")));
    // the list shows the status and the cash-back in words
    EXPECT_EQ(lista.fieldByName(QStringLiteral("SITUACAO")).asString(),
              lista.fieldByName(QStringLiteral("STATUS")).asString() == QLatin1String("A")
                  ? QStringLiteral("Ativa")
                  : QStringLiteral("Inativa"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CASHBACK")).asString(),
              lista.fieldByName(QStringLiteral("GERA_CASHBACK")).asString() == QLatin1String("S")
                  ? QStringLiteral("Sim")
                  : QStringLiteral("Não"));
    // a plan takes neither store credit nor cash-back
    for (const auto &[id, descricao] : FormasPagamentoPlano(conexao()))
        EXPECT_TRUE(descricao != QLatin1String("Crédito Loja") && descricao != QLatin1String("Cashback"))
            << id;
}

} // namespace

namespace {

TEST_F(Planos, EveryFixedPlansInstalmentsAddUpToTheAmount)
{
    tavil::platform::dataset::ClientDataSet planos;
    CarregaParcelamentos(conexao(), planos);
    // Guards the loop below, which would pass without checking anything if the table were empty.
    ASSERT_GE(planos.recordCount(), 18);
    tavil::shared::TRegrasVencimento r;
    r.sVenctoParcela = QStringLiteral("P");
    r.hoje = QDate(2024, 1, 10);
    int gerados = 0;
    for (planos.first(); !planos.eof(); planos.next()) {
        tavil::shared::TPlanoParcelas p = PlanoDaLinha(planos);
        // Odd ids run without interest and even ones with 2.5%, so both kinds of sum are covered
        // in one pass.
        p.PERCENT_JUROS = p.ID_PARCELA % 2 ? 0 : 2.5; // with and without interest
        // 100 divides unevenly by 3, 99.99 and 1234.56 bring odd cents, and 0.07 is too small for
        // plans of more than seven instalments.
        for (const double total : {100.0, 99.99, 1234.56, 0.07})
            for (const bool cartao : {false, true}) {
                // Hides the query helper of the same name inside this loop.
                const auto valor = tavil::platform::Currency::fromDouble(total);
                const tavil::shared::TGeracaoParcelas g =
                    tavil::shared::GeraParcelas(p, QDate(2024, 1, 10), valor, cartao, r);
                // Plans without instalments and amounts too small to divide are no failure here;
                // they are just not counted.
                if (g.resultado != tavil::shared::TResultadoGeracao::Gerado)
                    continue;
                ++gerados;
                tavil::platform::Currency soma;
                for (const tavil::shared::TParcelaGerada &parcela : g.parcelas)
                    soma += parcela.valor;
                // The instalments must give back the amount plus its interest to the cent,
                // whichever one took the rounding difference.
                EXPECT_EQ(soma, valor + tavil::shared::JurosParcelamento(valor, p.PERCENT_JUROS))
                    << p.DESCRICAO.toStdString() << " " << total;
            }
    }
    // Keeps the skip above honest. At least 18 plans with four amounts and two card settings make
    // 144 combinations or more, and over 100 of them must really have been generated.
    EXPECT_GT(gerados, 100);
}

} // namespace
