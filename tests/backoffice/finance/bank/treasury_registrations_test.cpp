/*
 * Runs the treasury registration routines and the database rules behind them against a real test
 * connection, comparing returned messages and stored rows with exact texts. The fixture's helpers
 * carry the tests: conta writes a chart account under a chosen key, exec runs raw SQL and le
 * answers a query as text. A typical test writes accounts, calls a routine, then reads the table
 * with le, so that what was stored is checked apart from what the routine reports. Chart accounts
 * come first because bank accounts refer to them by key. Several tests reuse the same keys, such
 * as bank account 1, and so rely on starting from cleared tables with the seeded rows in place.
 */
#include "treasury_fixture.h"

#include <random>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/finance/bank/bank_accounts.h"
#include "backoffice/finance/bank/bearers.h"
#include "backoffice/finance/bank/chart_of_accounts.h"
#include "backoffice/main/reference_tables.h"
#include "shared/routines/finance/bank_account_list.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// The next code is the parent's code plus the greatest child's last part plus one, in two digits.
// When a group is full the answer is an empty code and the reason goes to the optional error text.
TEST_F(TreasuryTest, NewCodeFollowsTheGreatestChildAndStopsAt99)
{
    // Children 01, 02 and 05 leave a gap at 03 and 04. The expected 06 shows that the greatest
    // child counts, neither the number of children (which would give 04) nor the first free code
    // (03).
    conta(201, QStringLiteral("1.01.01.02.01"), QStringLiteral("BANCO A"));
    conta(202, QStringLiteral("1.01.01.02.02"), QStringLiteral("BANCO B"));
    conta(203, QStringLiteral("1.01.01.02.05"), QStringLiteral("BANCO C"));
    EXPECT_EQ(ProximoCodigoConta(conexao(), QStringLiteral("1.01.01.02")), QStringLiteral("1.01.01.02.06"));
    EXPECT_EQ(ProximoCodigoConta(conexao(), QStringLiteral("4.01.02.01")), QStringLiteral("4.01.02.01.02"));
    // A group without children starts at 01.
    EXPECT_EQ(ProximoCodigoConta(conexao(), QStringLiteral("1.01.01.07")), QStringLiteral("1.01.01.07.01"));
    // One child at 99 is enough to close the group even though 01 to 98 are free, because gaps are
    // not reused and the last part has just two digits.
    conta(204, QStringLiteral("1.01.01.07.99"), QStringLiteral("APLICAÇÃO"));
    QString erro;
    EXPECT_TRUE(ProximoCodigoConta(conexao(), QStringLiteral("1.01.01.07"), &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não há mais códigos disponíveis neste grupo."));
}

// Follows one account through validation, insert and update, and pins the rule that tells a group
// from an account that takes entries.
TEST_F(TreasuryTest, ChartIsReadByLevelsAndAnAccountIsWrittenAndChanged)
{
    // A null parent code asks for the top level. The list comes ordered by code, which is why the
    // positions can be tested directly.
    const auto topo = ContasFilhas(conexao(), QString());
    ASSERT_EQ(topo.size(), 4u);
    EXPECT_EQ(topo[0].codigo, QStringLiteral("1"));
    EXPECT_EQ(topo[3].descricao, QStringLiteral("DESPESAS"));
    // The answer comes from the code alone, with no connection passed: four parts make a group,
    // five make an analytic account.
    EXPECT_FALSE(ContaAnalitica(QStringLiteral("1.01.01.02")));
    EXPECT_TRUE(ContaAnalitica(QStringLiteral("1.01.01.02.01")));

    TContaPlano nova;
    nova.codigo = ProximoCodigoConta(conexao(), QStringLiteral("1.01.01.02"));
    nova.codigoPai = QStringLiteral("1.01.01.02");
    EXPECT_EQ(ValidaContaPlano(nova, false), QStringLiteral("Campo Descrição deve ser preenchido."));
    nova.descricao = QStringLiteral("BANCO DO BRASIL");
    EXPECT_TRUE(ValidaContaPlano(nova, false).isEmpty()); // no referential chart: saved without a code
    // The flag says whether a SPED code is required. The same record passes with false and is
    // refused with true.
    EXPECT_EQ(ValidaContaPlano(nova, true), QStringLiteral("Campo Código SPED deve ser selecionado."));
    const int id = GravaContaPlano(conexao(), nova);
    // New keys start at 500 or above, so the keys the tests pick by hand, such as 201 or 292,
    // cannot collide with generated ones.
    EXPECT_GE(id, 500);
    auto lida = CarregaContaPlano(conexao(), id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->codigo, QStringLiteral("1.01.01.02.01"));
    // The status was not set on the new record, yet it reads back as active.
    EXPECT_EQ(lida->status, QStringLiteral("A"));
    // coalesce replaces null but not an empty text, so getting 'nulo' proves that the absent SPED
    // code was stored as null.
    EXPECT_EQ(le(QStringLiteral("select coalesce(COD_SPED, 'nulo') from TB_PLANO_CONTAS where ID_CTAPLA = %1")
                     .arg(id)),
              QStringLiteral("nulo"));
    // The record just read carries its key, so this save changes the same row instead of inserting
    // another.
    lida->descricao = QStringLiteral("BB");
    lida->status = QStringLiteral("I");
    GravaContaPlano(conexao(), *lida);
    EXPECT_EQ(CarregaContaPlano(conexao(), id)->descricao, QStringLiteral("BB"));
    EXPECT_EQ(CarregaContaPlano(conexao(), id)->status, QStringLiteral("I"));
    // Key 0 on an insert of other code takes the generator.
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO) values (0, "
                        "'1.01.01.07.01', '1.01.01.07', 'APLIC')"));
    EXPECT_GT(
        le(QStringLiteral("select ID_CTAPLA from TB_PLANO_CONTAS where COD_CONTA = '1.01.01.07.01'")).toInt(),
        id);
}

// A deletion passes three gates in order: the account must not be named by a setting, no row may
// refer to it, and the user must say yes. The callback is the question, called after the first two
// gates pass.
TEST_F(TreasuryTest, DeletingAnAccountIsRefusedByItsSettingOrItsUse)
{
    // Counts how often the question is put. It must still be 0 after the four refusals below,
    // since asking about a deletion that cannot happen would mislead the user.
    int perguntas = 0;
    const auto sim = [&perguntas] {
        ++perguntas;
        return true;
    };
    // Chart account 5 is the one the cash account setting points to, and the message has to name
    // that setting.
    TExclusaoConta r = ExcluiContaPlano(conexao(), 5, sim);
    EXPECT_EQ(r.resultado, TResultadoExclusao::Recusada);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Não foi possível excluir.\r A conta está sendo utilizada como parâmetro "
                             "de configuração: Conta Caixa"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PLANO_CONTAS where ID_CTAPLA = 5")),
              QStringLiteral("1"));

    // One way of using account 210: the statement that creates the reference, and the table
    // description the refusal must show.
    struct Caso
    {
        const char *uso;
        const char *tabela;
    };
    // The last case names bank account 9, which has no row at that point, so its ID_CTA_DEST is
    // the link that must be found.
    const Caso casos[] = {
        {"insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO) values (1, 210, 'D', 1)",
         "Movimentação Financeira"},
        {"insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO) values (1, 210, 'X')",
         "Cadastro de conta bancária"},
        {"insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, ID_CTA_DEST, VALOR) values (1, 9, 210, 1)",
         "Movimentação de conta corrente"}};
    // Each round clears the referring tables and writes account 210 anew, leaving a single
    // reference in place. With two left over, the message could name the table of an earlier case.
    for (const Caso &c : casos) {
        exec(QStringLiteral("delete from TB_MOVDIARIO"));
        exec(QStringLiteral("delete from TB_BANCO_CTA_MOVTO"));
        exec(QStringLiteral("delete from TB_BANCO_CTA"));
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA = 210"));
        conta(210, QStringLiteral("1.01.01.02.01"), QStringLiteral("USADA"));
        exec(QString::fromUtf8(c.uso));
        r = ExcluiContaPlano(conexao(), 210, sim);
        EXPECT_EQ(r.mensagem, QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: ") +
                                  QString::fromUtf8(c.tabela) + QLatin1Char('.'));
        EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PLANO_CONTAS where ID_CTAPLA = 210")),
                  QStringLiteral("1"));
    }
    EXPECT_EQ(perguntas, 0);

    // Account 211 has a cost centre link but no entries. The link must not block the deletion.
    conta(211, QStringLiteral("1.01.01.02.02"), QStringLiteral("LIVRE"));
    EXPECT_TRUE(VinculaCentroCusto(conexao(), 211, 1).isEmpty());
    // Declining gives Desistiu, a result apart from Recusada. The next call deletes the same
    // account, which shows that it was still there.
    r = ExcluiContaPlano(conexao(), 211, [] { return false; });
    EXPECT_EQ(r.resultado, TResultadoExclusao::Desistiu);
    r = ExcluiContaPlano(conexao(), 211, sim);
    EXPECT_EQ(r.resultado, TResultadoExclusao::Excluida);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PLANO_CONTAS where ID_CTAPLA = 211")),
              QStringLiteral("0"));
    // The cost centre links go with the account, so no link row is left pointing at a deleted key.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PLANO_CONTAS_CC where ID_CTAPLA = 211")),
              QStringLiteral("0"));
}

// Linking answers an empty text on success and the reason otherwise. Repeating a link is an error
// message, not a silent success.
TEST_F(TreasuryTest, CostCentresAreLinkedOnce)
{
    conta(220, QStringLiteral("4.01.02.01.02"), QStringLiteral("FRETE"));
    // Key 0 stands for no cost centre chosen.
    EXPECT_EQ(VinculaCentroCusto(conexao(), 220, 0), QStringLiteral("Selecione um Centro de custos."));
    EXPECT_TRUE(VinculaCentroCusto(conexao(), 220, 2).isEmpty());
    EXPECT_EQ(VinculaCentroCusto(conexao(), 220, 2),
              QStringLiteral("Centro de custos já associado a este plano de contas."));
    EXPECT_TRUE(VinculaCentroCusto(conexao(), 220, 1).isEmpty());
    auto cc = CarregaCentrosCusto(conexao(), 220);
    ASSERT_EQ(cc.size(), 2u);
    EXPECT_EQ(cc[0].second, QStringLiteral("Administrativo"));
    // Deactivating centre 1 hides it from both the account's list and the list of active centres,
    // although it was not unlinked.
    exec(QStringLiteral("update TB_CENTRO_CUSTOS set STATUS = 'I' where ID_CC = 1"));
    EXPECT_EQ(CarregaCentrosCusto(conexao(), 220).size(), 1u);
    EXPECT_EQ(CentrosCustoAtivos(conexao()).size(), 1u);
    // Centre 2 was the one link still listed, so removing it empties the list. Centre 1 stays out
    // because of its status.
    DesvinculaCentroCusto(conexao(), 220, 2);
    EXPECT_TRUE(CarregaCentrosCusto(conexao(), 220).empty());
}

// The code is typed in any case and stored in upper case. The validation guards uniqueness for the
// user with a message, and the database guards it for writes that skip the validation.
TEST_F(TreasuryTest, InternalCodesAreUpperCaseAndUnique)
{
    TPlanoInterno p;
    EXPECT_EQ(ValidaPlanoInterno(conexao(), p),
              QStringLiteral("Os campos Descrição e Código devem ser preenchidos."));
    // Lower case passes the validation and is stored as X1, so a later X1 has to clash with it.
    p.codigo = QStringLiteral("x1");
    p.descricao = QStringLiteral("Interno");
    EXPECT_TRUE(ValidaPlanoInterno(conexao(), p).isEmpty());
    const int id = GravaPlanoInterno(conexao(), p);
    EXPECT_EQ(le(QStringLiteral("select CODIGO from TB_PLANO_CONTAS_INTERNO where ID_CONTA = %1").arg(id)),
              QStringLiteral("X1"));
    TPlanoInterno outro;
    outro.codigo = QStringLiteral("X1");
    outro.descricao = QStringLiteral("Outro");
    EXPECT_EQ(ValidaPlanoInterno(conexao(), outro), QStringLiteral("Plano já cadastrado com esse Código."));
    // The database refuses a duplicate that bypasses the check, and a lower-case one too.
    EXPECT_ANY_THROW(
        exec(QStringLiteral("insert into TB_PLANO_CONTAS_INTERNO (ID_CONTA, CODIGO) values (0, 'x1')")));
    conta(230, QStringLiteral("4.01.02.01.02"), QStringLiteral("FRETE"));
    // A plan counts as in use while a chart account's ID_CONTA_INT holds its key. Setting that
    // column to null frees the plan for deletion.
    exec(QStringLiteral("update TB_PLANO_CONTAS set ID_CONTA_INT = %1 where ID_CTAPLA = 230").arg(id));
    EXPECT_TRUE(PlanoInternoEmUso(conexao(), id));
    exec(QStringLiteral("update TB_PLANO_CONTAS set ID_CONTA_INT = null where ID_CTAPLA = 230"));
    EXPECT_FALSE(PlanoInternoEmUso(conexao(), id));
    ExcluiPlanoInterno(conexao(), id);
    EXPECT_TRUE(PlanosInternos(conexao(), false).empty());
}

// Builds a record that passes ValidaCadastroBanco. The two parameters are the values that must be
// unique among bank accounts, so a test with several accounts has to vary both. No key is set,
// which makes saving it an insert.
TContaBancaria contaBancaria(int idPlano, const QString &descricao)
{
    TContaBancaria c;
    c.descricao = descricao;
    // Key 2 is the seeded row of bank 341, Itaú, whose name is read back through it in the tests.
    c.idBanco = 2;
    c.agencia = QStringLiteral("0123");
    c.conta = QStringLiteral("45678-9");
    c.idContaPlano = idPlano;
    c.ultimaConciliacao = QDate(2026, 1, 1);
    return c;
}

// Balances belong to the movements and not to the registration form: an insert starts them at zero
// and an update must leave them alone, whatever the record holds.
TEST_F(TreasuryTest, BankAccountsStartAtZeroAndKeepTheirBalancesOnChange)
{
    conta(240, QStringLiteral("1.01.01.02.01"), QStringLiteral("ITAU"));
    conta(241, QStringLiteral("1.01.01.07.01"), QStringLiteral("APLICACAO"));
    conta(242, QStringLiteral("1.01.01.07.02"), QStringLiteral("INATIVA"));
    exec(QStringLiteral("update TB_PLANO_CONTAS set STATUS = 'I' where ID_CTAPLA = 242"));
    // Of the three accounts written above, the inactive 242 is not offered. A size of exactly 2
    // also shows that seeded accounts, such as the cash account 5, stay out.
    const auto oferecidas = CarregaContasPlano(conexao());
    ASSERT_EQ(oferecidas.size(), 2u);
    EXPECT_EQ(oferecidas[0].id, 240);
    EXPECT_EQ(oferecidas[1].id, 241);

    TContaBancaria c = contaBancaria(240, QStringLiteral("ITAU CC"));
    EXPECT_TRUE(ValidaCadastroBanco(c));
    // Blanks one required text at a time through pointers to members. A single space is used
    // because it must count as not filled in.
    for (auto falta : {&TContaBancaria::agencia, &TContaBancaria::conta, &TContaBancaria::descricao}) {
        TContaBancaria d = c;
        d.*falta = QStringLiteral(" ");
        EXPECT_FALSE(ValidaCadastroBanco(d));
    }
    // A default QDate is invalid, which is how a date left empty arrives here.
    TContaBancaria semData = c;
    semData.ultimaConciliacao = QDate();
    EXPECT_FALSE(ValidaCadastroBanco(semData));

    const int id = GravaContaBancaria(conexao(), c);
    EXPECT_EQ(le(QStringLiteral("select SD_TALAO || '|' || SD_BANCO || '|' || SD_REAL || '|' || "
                                "HABILITAR_RECEBIMENTO from TB_BANCO_CTA where ID_CONTA = %1")
                     .arg(id)),
              QStringLiteral("0.0000|0.0000|0.0000|I"));
    // Puts three different balances in the row by hand, so that an update that overwrote or
    // swapped one of them would show.
    exec(QStringLiteral(
             "update TB_BANCO_CTA set SD_TALAO = 10, SD_BANCO = 20, SD_REAL = 30 where ID_CONTA = %1")
             .arg(id));
    auto lida = CarregaContaBancaria(conexao(), id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->nomeBanco, QStringLiteral("Itaú Unibanco S.A."));
    lida->agencia = QStringLiteral("9999");
    // The stale zero in the record must not reach the table. After the save the agency is 9999
    // while the balances are still 10, 20 and 30.
    lida->saldoTalao = platform::Currency(0);
    GravaContaBancaria(conexao(), *lida);
    EXPECT_EQ(le(QStringLiteral("select AGENCIA || '|' || SD_TALAO || '|' || SD_BANCO || '|' || SD_REAL from "
                                "TB_BANCO_CTA where ID_CONTA = %1")
                     .arg(id)),
              QStringLiteral("9999|10.0000|20.0000|30.0000"));

    // The last argument is the key of the account being edited, left out of the search. With 0,
    // meaning a new account, the existing row counts as a clash; with its own key it does not.
    EXPECT_TRUE(ContaPlanoUsadaEmOutroBanco(conexao(), 240, 0));
    EXPECT_FALSE(ContaPlanoUsadaEmOutroBanco(conexao(), 240, id));
    EXPECT_TRUE(DescricaoUsadaEmOutroBanco(conexao(), QStringLiteral("ITAU CC"), 0));
    EXPECT_FALSE(DescricaoUsadaEmOutroBanco(conexao(), QStringLiteral("ITAU CC"), id));
    // The database itself refuses a second account on the chart account or with the name.
    EXPECT_ANY_THROW(GravaContaBancaria(conexao(), contaBancaria(240, QStringLiteral("OUTRA"))));
    EXPECT_ANY_THROW(GravaContaBancaria(conexao(), contaBancaria(241, QStringLiteral("ITAU CC"))));
    // Both refused inserts left no row behind.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA")), QStringLiteral("1"));
}

// The lists of bank accounts read through one routine: the situation, one account kept or alone, the bank's
// presence and the order are the list's own.
TEST_F(TreasuryTest, BankAccountListsKeepTheirFiltersAndOrder)
{
    // The accounts are written in the order ZETA, ALFA, BETA, so a list in alphabetical order
    // cannot come from the insertion order by chance.
    conta(270, QStringLiteral("1.01.01.02.01"), QStringLiteral("ZETA"));
    conta(271, QStringLiteral("1.01.01.02.02"), QStringLiteral("ALFA"));
    conta(272, QStringLiteral("1.01.01.02.03"), QStringLiteral("BETA"));
    const int zeta = GravaContaBancaria(conexao(), contaBancaria(270, QStringLiteral("ZETA CC")));
    const int alfa = GravaContaBancaria(conexao(), contaBancaria(271, QStringLiteral("ALFA CC")));
    TContaBancaria inativa = contaBancaria(272, QStringLiteral("BETA CC"));
    inativa.status = QStringLiteral("I");
    const int beta = GravaContaBancaria(conexao(), inativa);
    using F = shared::TFiltroContasBancarias;
    // Joins the descriptions in the order received, so that one comparison covers both the filter
    // and the order. Filter members not named in a call keep their defaults.
    const auto nomes = [&](const F &filtro) {
        QStringList r;
        for (const shared::TContaBancariaLida &c : shared::LeContasBancarias(conexao(), filtro))
            r << c.descricao.trimmed();
        return r.join(QLatin1Char(','));
    };
    // Without a situation in the filter, the inactive BETA is listed too.
    EXPECT_EQ(nomes({.ordem = F::Ordem::Descricao}), QStringLiteral("ALFA CC,BETA CC,ZETA CC"));
    EXPECT_EQ(nomes({.situacao = F::Situacao::Ativas, .ordem = F::Ordem::Descricao}),
              QStringLiteral("ALFA CC,ZETA CC"));
    // incluiConta adds one account to the active ones despite its status. This lets a record that
    // already uses an inactive account still show it.
    EXPECT_EQ(nomes({.situacao = F::Situacao::Ativas, .incluiConta = beta, .ordem = F::Ordem::Descricao}),
              QStringLiteral("ALFA CC,BETA CC,ZETA CC"));
    // somenteConta narrows the result to one account and wins over incluiConta, so BETA disappears
    // again.
    EXPECT_EQ(nomes({.situacao = F::Situacao::Ativas, .incluiConta = beta, .somenteConta = alfa}),
              QStringLiteral("ALFA CC"));
    // somenteConta does not lift the situation filter: asking for inactive BETA alone among the
    // active accounts gives nothing.
    EXPECT_EQ(nomes({.situacao = F::Situacao::Ativas, .somenteConta = beta}), QString());
    // This order follows the account key. The expected text is chosen by comparing the two keys,
    // so the test does not depend on how they are handed out.
    EXPECT_EQ(nomes({.situacao = F::Situacao::Ativas, .comContaPlano = true, .ordem = F::Ordem::Conta}),
              zeta < alfa ? QStringLiteral("ZETA CC,ALFA CC") : QStringLiteral("ALFA CC,ZETA CC"));
    // Both accounts belong to bank 2, so the bank names tie and the description decides the order.
    EXPECT_EQ(
        nomes({.situacao = F::Situacao::Ativas, .comBanco = true, .ordem = F::Ordem::NomeBancoDescricao}),
        QStringLiteral("ALFA CC,ZETA CC"));
    const auto lidas = shared::LeContasBancarias(conexao(), {.somenteConta = alfa});
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].idBanco, 2);
    EXPECT_EQ(lidas[0].idContaPlano, 271);
    EXPECT_EQ(lidas[0].agencia.trimmed(), QStringLiteral("0123"));
    EXPECT_EQ(lidas[0].conta.trimmed(), QStringLiteral("45678-9"));
}

// An account without movements is removed; its financial agent is named from the customers.
TEST_F(TreasuryTest, AnAccountWithoutMovementsIsRemoved)
{
    conta(260, QStringLiteral("1.01.01.02.01"), QStringLiteral("ITAU"));
    const int id = GravaContaBancaria(conexao(), contaBancaria(260, QStringLiteral("ITAU CC")));
    EXPECT_FALSE(ContaBancariaTemMovimento(conexao(), id));
    const auto contas = ContasBancariasDeposito(conexao(), id);
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].second, QStringLiteral("ITAU CC"));
    // No customer has this key, and the answer is an absent name instead of an error.
    EXPECT_FALSE(NomeAgenteFinanceiro(conexao(), 987654));
    EXPECT_TRUE(ExcluiContaBancaria(conexao(), id));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA where ID_CONTA = %1").arg(id)),
              QStringLiteral("0"));
    EXPECT_TRUE(ContasBancariasDeposito(conexao(), 0).empty());
}

// The third argument of GravaContaBancaria asks for the instalment plans to be unlinked. Unlinking
// and saving must succeed or fail together, or plans could lose their account while the account
// itself stayed unchanged.
TEST_F(TreasuryTest, UnlinkingInstalmentPlansGoesWithTheSave)
{
    conta(250, QStringLiteral("1.01.01.02.01"), QStringLiteral("ITAU"));
    conta(251, QStringLiteral("1.01.01.02.02"), QStringLiteral("BB"));
    const int id = GravaContaBancaria(conexao(), contaBancaria(250, QStringLiteral("ITAU CC")));
    const int outra = GravaContaBancaria(conexao(), contaBancaria(251, QStringLiteral("BB CC")));
    exec(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_CONTA) values (1, '3X', %1)")
             .arg(id));
    EXPECT_TRUE(ContaVinculadaParcelamentos(conexao(), id));
    // A save that fails (the other account's name) leaves the plans linked.
    TContaBancaria c = *CarregaContaBancaria(conexao(), id);
    c.status = QStringLiteral("I");
    // The name belongs to the other account, so the database refuses the save after the unlinking
    // was requested.
    c.descricao = QStringLiteral("BB CC");
    EXPECT_ANY_THROW(GravaContaBancaria(conexao(), c, true));
    EXPECT_EQ(le(QStringLiteral("select ID_CONTA from TB_PARCELAMENTO where ID_PARCELA = 1")),
              QString::number(id));
    // With its own name back, the same record saves: the plan loses its account and the account
    // becomes inactive.
    c.descricao = QStringLiteral("ITAU CC");
    GravaContaBancaria(conexao(), c, true);
    EXPECT_EQ(le(QStringLiteral("select coalesce(ID_CONTA, 0) from TB_PARCELAMENTO where ID_PARCELA = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_BANCO_CTA where ID_CONTA = %1").arg(id)),
              QStringLiteral("I"));
    EXPECT_NE(outra, id);
}

// Digits search the bank code and other text searches the name. The expected lists are in name
// order, which is why 237 (Bradesco) comes before 001 (Banco do Brasil).
TEST_F(TreasuryTest, BankSearchByCodeAndByName)
{
    struct Caso
    {
        const char *texto;
        TModoPesquisa modo;
        QStringList codigos;
    };
    // "1" finds 001, so leading zeros need not be typed, and "itau" finds Itaú without the accent.
    // In Contendo, words may stand in any order but must all occur: "brasil banco" finds 001,
    // "brasil itau" nothing. In CampoInteiro the whole name must match; & stands for a character,
    // so "s&a&" fits "S.A.", while % is an ordinary character and matches nothing here.
    const Caso casos[] = {
        {"341", TModoPesquisa::ComecandoCom, {"341"}},
        {"1", TModoPesquisa::ComecandoCom, {"001"}},
        {"banco", TModoPesquisa::ComecandoCom, {"237", "001"}},
        {"itau", TModoPesquisa::ComecandoCom, {"341"}},
        {"brasil banco", TModoPesquisa::Contendo, {"001"}},
        {"banco s.a.", TModoPesquisa::Contendo, {"237", "001", "341"}}, // "Unibanco" holds "banco"
        {"brasil itau", TModoPesquisa::Contendo, {}},
        {"banco bradesco s&a&", TModoPesquisa::CampoInteiro, {"237"}},
        {"banco bradesco", TModoPesquisa::CampoInteiro, {}},
        {"banco%", TModoPesquisa::CampoInteiro, {}},
        {"", TModoPesquisa::CampoInteiro, {"237", "001", "341"}},
    };
    for (const Caso &c : casos) {
        QStringList achados;
        for (const TBanco &b : PesquisaBancos(conexao(), QString::fromUtf8(c.texto), c.modo))
            achados << b.codigo;
        // The searched text is added to the message because a failure in a table-driven loop would
        // not otherwise say which case it was.
        EXPECT_EQ(achados, c.codigos) << c.texto;
    }
    // The setting's text selects the search mode.
    EXPECT_EQ(ModoPesquisaParametro(QStringLiteral("INTEIRO")), TModoPesquisa::CampoInteiro);
    EXPECT_EQ(ModoPesquisaParametro(QStringLiteral("CONTENDO")), TModoPesquisa::Contendo);
    EXPECT_EQ(ModoPesquisaParametro(QStringLiteral("")), TModoPesquisa::ComecandoCom);
}

// Active customers as financial agents: 9001 a company, 9002 a person, 9003 inactive.
class AgentSearch : public TreasuryTest
{
protected:
    // Clears the three keys before inserting them, so rows left by an interrupted run do not cause
    // duplicate keys.
    void SetUp() override
    {
        TreasuryTest::SetUp();
        limpa();
        // 9001 has a commercial phone, a CNPJ and a trade name; 9002 has a mobile phone and a CPF;
        // both names contain CRÉDITO. 9003 shares the word COOPERATIVA with 9001, so a search that
        // ignored the status would return it. The texts are read as UTF-8 for their accents.
        for (const char *sql :
             {"insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, DDD_COMER, FONE_COMER, DDD_CELUL, "
              "FONE_CELUL) "
              "values (9001, 'COOPERATIVA DE CRÉDITO SUL', 'A', '27', '3333-4444', null, null)",
              "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, NOME_FANTA) values (9001, '12.345.678/0001-90', "
              "'SICOOB "
              "SUL')",
              "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, DDD_CELUL, FONE_CELUL) values (9002, 'JOSÉ "
              "DA SILVA CRÉDITO', 'A', '27', '99988-7766')",
              "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (9002, '123.456.789-09')",
              "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (9003, 'COOPERATIVA INATIVA', 'I')"})
            exec(QString::fromUtf8(sql));
    }
    // The customers are removed before the base class tears down, the reverse of the order in
    // SetUp.
    void TearDown() override
    {
        limpa();
        TreasuryTest::TearDown();
    }
    // Deletes the company and person rows before the customers they belong to, and touches just
    // the keys 9001 to 9003, leaving other customers alone.
    static void limpa()
    {
        for (const char *t : {"TB_CLI_PJ", "TB_CLI_PF", "TB_CLIENTE"})
            exec(QStringLiteral("delete from %1 where ID_CLIENTE between 9001 and 9003")
                     .arg(QLatin1String(t)));
    }
};

// The kind of search is worked out from the typed text alone: code, phone, CNPJ, CPF or name. The
// user never states it, so each row pins both the kind recognised and the customers found.
TEST_F(AgentSearch, TheTextSaysWhatIsSearched)
{
    struct Caso
    {
        const char *texto;
        TTipoPesquisaAgente tipo;
        TModoPesquisa modo;
        bool fantasia;
        std::vector<int> achados;
    };
    // "9001" is short enough for a code. "2733334444" is area code 27 plus the number, while
    // "999887766" is a mobile number without area code. Fourteen digits make a CNPJ, and
    // punctuation makes no difference to it. "sicoob" occurs just in the trade name, so it is
    // found with the flag and not without it. "jos&" matches JOSÉ, and the % in "100%" is taken
    // literally.
    const Caso casos[] = {
        {"9001", TTipoPesquisaAgente::Codigo, TModoPesquisa::ComecandoCom, false, {9001}},
        {"9003", TTipoPesquisaAgente::Codigo, TModoPesquisa::ComecandoCom, false, {}}, // inactive
        {"2733334444", TTipoPesquisaAgente::Telefone, TModoPesquisa::ComecandoCom, false, {9001}},
        {"99988-7766", TTipoPesquisaAgente::Telefone, TModoPesquisa::ComecandoCom, false, {9002}},
        {"999887766", TTipoPesquisaAgente::Telefone, TModoPesquisa::ComecandoCom, false, {9002}},
        {"12345678000190", TTipoPesquisaAgente::Cnpj, TModoPesquisa::ComecandoCom, false, {9001}},
        {"12.345.678/0001-90", TTipoPesquisaAgente::Cnpj, TModoPesquisa::ComecandoCom, false, {9001}},
        {"123.456.789-09", TTipoPesquisaAgente::Cpf, TModoPesquisa::ComecandoCom, false, {9002}},
        {"coop", TTipoPesquisaAgente::Nome, TModoPesquisa::ComecandoCom, false, {9001}},
        {"credito", TTipoPesquisaAgente::Nome, TModoPesquisa::Contendo, false, {9001, 9002}},
        {"sul credito", TTipoPesquisaAgente::Nome, TModoPesquisa::Contendo, false, {9001}},
        {"sicoob", TTipoPesquisaAgente::Nome, TModoPesquisa::ComecandoCom, true, {9001}},
        {"sicoob", TTipoPesquisaAgente::Nome, TModoPesquisa::ComecandoCom, false, {}},
        {"jose da silva credito", TTipoPesquisaAgente::Nome, TModoPesquisa::CampoInteiro, false, {9002}},
        {"jos& da silva credito", TTipoPesquisaAgente::Nome, TModoPesquisa::CampoInteiro, false, {9002}},
        {"100%", TTipoPesquisaAgente::Nome, TModoPesquisa::CampoInteiro, false, {}},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        // The kind is tested separately because PesquisaAgentes receives just the text; a wrong
        // list can then be told from a wrong classification.
        EXPECT_EQ(TipoPesquisaAgente(texto), c.tipo) << c.texto;
        std::vector<int> achados;
        for (const TAgenteFinanceiro &a : PesquisaAgentes(conexao(), texto, c.modo, c.fantasia))
            achados.push_back(a.id);
        EXPECT_EQ(achados, c.achados) << c.texto;
    }
}

// Walks a bearer through insert, update, the refusals and deletion, after pinning the seeded keys.
TEST_F(TreasuryTest, BearersAreSeededUniqueAndKeptWhileUsed)
{
    // The inner query sorts the rows before list joins them, since list itself has no order of its
    // own.
    EXPECT_EQ(le(QStringLiteral("select list(ID_PORTADOR || '=' || DESCRICAO, ',') from (select ID_PORTADOR, "
                                "DESCRICAO from TB_CONTA_PORTADOR order by ID_PORTADOR)")),
              QStringLiteral("1=Carteira,2=Visa,3=Mastercard,10=Amex,12=Diners,18=Elo,19=Hipercard"));
    TPortador p;
    p.descricao = QStringLiteral("Cobrança Banco");
    p.idFormaPagamento = QStringLiteral("3");
    EXPECT_FALSE(PortadorDuplicado(conexao(), p.descricao, 0));
    p.id = GravaPortador(conexao(), p);
    // 19 is the highest seeded key, so a new bearer cannot take the place of a seeded one.
    EXPECT_GT(p.id, 19);
    EXPECT_TRUE(PortadorDuplicado(conexao(), p.descricao, 0));
    EXPECT_FALSE(PortadorDuplicado(conexao(), p.descricao, p.id)); // renamed to its own name
    // Clearing the payment form must store null; an empty text would come back as such through the
    // coalesce below.
    p.idFormaPagamento.clear();
    GravaPortador(conexao(), p);
    EXPECT_EQ(
        le(QStringLiteral("select coalesce(ID_FMAPGTO, 'nulo') from TB_CONTA_PORTADOR where ID_PORTADOR = %1")
               .arg(p.id)),
        QStringLiteral("nulo"));

    // Payables and receivables are tried one at a time, with the first reference deleted before
    // the second is made, so each message can name just its own table.
    exec(QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_PORTADOR) values (1, %1)").arg(p.id));
    EXPECT_EQ(RecusaExclusaoPortador(conexao(), p.id),
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: Contas a Pagar."));
    exec(QStringLiteral("delete from TB_CONTA_PAGAR"));
    exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_PORTADOR) values (1, %1)").arg(p.id));
    EXPECT_EQ(RecusaExclusaoPortador(conexao(), p.id),
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: Contas a Receber."));
    exec(QStringLiteral("delete from TB_CONTA_RECEBER"));
    // An empty text means that nothing stands in the way. The deletion is a separate call, made
    // after this check.
    EXPECT_TRUE(RecusaExclusaoPortador(conexao(), p.id).isEmpty());
    ExcluiPortador(conexao(), p.id);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONTA_PORTADOR where ID_PORTADOR = %1").arg(p.id)),
              QStringLiteral("0"));

    // Bearers are offered a reduced list of payment forms: Boleto is in it, while store credit,
    // cashback and the multiple form are held back.
    QStringList formas;
    for (const auto &f : FormasPagamentoPortador(conexao()))
        formas << f.second;
    EXPECT_FALSE(formas.contains(QStringLiteral("Crédito Loja")));
    EXPECT_FALSE(formas.contains(QStringLiteral("Cashback")));
    EXPECT_TRUE(formas.contains(QStringLiteral("Boleto")));
    EXPECT_FALSE(formas.contains(QStringLiteral("Múltiplas")));
}

// The load may add banks but must not rename or renumber existing ones, because bank accounts
// refer to them by ID_BANCO. Running it again has to change nothing.
TEST_F(TreasuryTest, ReferenceLoadAddsBanksWithoutChangingIdsAndFillsTheReferentialChart)
{
    // The directory and the files written to it are deleted when this object goes out of scope.
    QTemporaryDir pasta;
    // ASSERT_TRUE returns from the lambda alone, so a file that cannot be opened marks the test as
    // failed while the test body goes on. The QFile closes at the end of the lambda, so its
    // content is on disk before the load reads it.
    const auto escreve = [&pasta](const char *nome, const char *conteudo) {
        QFile f(QDir(pasta.path()).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    // 341 already exists and comes with another name, to show that it is left as it was. 260 is
    // new, and its quoted name holds a comma that must not split the field.
    escreve("bancos.csv", "compe,ispb,cnpj,nome,nome_reduzido,rede\n341,1,2,Itaú Novo Nome,ITAU,RSFN\n"
                          "260,3,4,\"Nu Pagamentos S.A., Instituição\",NU,RSFN\n");
    escreve("plano_referencial.csv",
            "tabela,codigo,descricao,dt_ini,dt_fim,ordem,tipo,cod_sup,nivel,natureza\n"
            "L100A,1,ATIVO,2015-01-01,,2,S,,1,01\n"
            "L100A,1.01,ATIVO CIRCULANTE,2015-01-01,,3,S,1,2,01\n");
    const TCargaReferencia carga = CarregaTabelasReferencia(conexao(), pasta.path());
    // Counts the banks added, not the lines read: two lines, one new bank.
    EXPECT_EQ(carga.bancos, 1);
    EXPECT_EQ(carga.contasReferenciais, 2);
    // Key and name are both the seeded ones; the name in the CSV was not taken over.
    EXPECT_EQ(le(QStringLiteral("select ID_BANCO || ' ' || NOME from TB_BANCO_SIS where COD_BANCO = '341'")),
              QStringLiteral("2 Itaú Unibanco S.A."));
    EXPECT_EQ(le(QStringLiteral("select ID_BANCO || ' ' || NOME from TB_BANCO_SIS where COD_BANCO = '260'")),
              QStringLiteral("4 Nu Pagamentos S.A., Instituição"));
    EXPECT_EQ(le(QStringLiteral("select COD_SUP || ' ' || NIVEL || ' ' || NATUREZA || ' ' || TIPO from "
                                "TB_PLANO_CONTAS_SPED_SIS where COD_SPED = '1.01'")),
              QStringLiteral("1 2 01 S"));
    // The row count and the sum of the keys serve as a fingerprint of the chart of accounts. It is
    // taken after the first load, so the comparison below covers the second one.
    const QString chart = le(QStringLiteral("select count(*) || ' ' || sum(ID_CTAPLA) from TB_PLANO_CONTAS"));
    // A second run changes neither the banks nor the chart.
    EXPECT_EQ(CarregaTabelasReferencia(conexao(), pasta.path()).bancos, 0);
    // Three seeded banks plus 260.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_SIS")), QStringLiteral("4"));
    EXPECT_EQ(le(QStringLiteral("select count(*) || ' ' || sum(ID_CTAPLA) from TB_PLANO_CONTAS")), chart);
}

// Entries, changes of amount, clearing and account, and deletions on two accounts in a seeded random order:
// after every step the three stored balances equal the sums recomputed from the movements.
TEST_F(TreasuryTest, BalancesFollowEveryMovementChange)
{
    // The steps write straight to the movement table with SQL and call no routine of the program,
    // so keeping the stored balances right falls to the database itself.
    conta(290, QStringLiteral("1.01.01.02.01"), QStringLiteral("A"));
    conta(291, QStringLiteral("1.01.01.02.02"), QStringLiteral("B"));
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO) values (1, 290, 'A')"));
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO) values (2, 291, 'B')"));
    // A fixed seed repeats the same generator output on each run, so a failing step can be reached
    // again. The distributions may map that output differently from one standard library to
    // another.
    std::mt19937 gerador(88);
    std::uniform_int_distribution<int> operacao(0, 5), centavos(-50000, 50000), conta12(1, 2);
    std::vector<int> movimentos;
    int proximo = 1;
    for (int passo = 0; passo < 120; ++passo) {
        // With no movement left there is nothing to change or delete, so the step becomes an
        // insert. This also keeps the remainder below from dividing by zero.
        const int op = movimentos.empty() ? 0 : operacao(gerador);
        const int alvo = movimentos.empty() ? 0 : movimentos[size_t(gerador() % movimentos.size())];
        // The raw value has four decimals, so centavos are multiplied by 100: 12345 becomes
        // 1234500 raw, which is 123.45. The range gives amounts from -500.00 to 500.00.
        const QString valor =
            platform::Currency::fromRaw(std::int64_t(centavos(gerador)) * 100).toPlainString();
        switch (op) {
        // Both cases insert; 1 writes a movement already cleared, 0 one still open.
        case 0:
        case 1:
            // The type follows the sign, with zero taken as a credit. The last arg takes two texts
            // at once and fills both uses of marker 3 as well as marker 4.
            exec(QStringLiteral(
                     "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, TIP_MOVTO, DT_MOVTO, "
                     "DT_COMPENS) values (%1, %2, %3, iif(%3 < 0, 'D', 'C'), current_date, %4)")
                     .arg(proximo)
                     .arg(conta12(gerador))
                     .arg(valor, op == 1 ? QStringLiteral("current_date") : QStringLiteral("null")));
            movimentos.push_back(proximo++);
            break;
        // The new amount may have the other sign, so the balances must move by the difference:
        // from 100 to -50 takes 150 off.
        case 2:
            exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set VALOR = %1 where ID_MOVBCO = %2")
                     .arg(valor)
                     .arg(alvo));
            break;
        // Switches the clearing date on or off, so the step tests both clearing and taking it
        // back.
        case 3:
            exec(QStringLiteral(
                     "update TB_BANCO_CTA_MOVTO set DT_COMPENS = iif(DT_COMPENS is null, current_date, "
                     "null) where ID_MOVBCO = %1")
                     .arg(alvo));
            break;
        // 3 - ID_CONTA turns 1 into 2 and 2 into 1. One update must then take the amount off one
        // account and add it to the other.
        case 4:
            exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set ID_CONTA = 3 - ID_CONTA where ID_MOVBCO = %1")
                     .arg(alvo));
            break;
        // Operation 5. The key also leaves the vector, or a later step could pick a deleted row
        // and test nothing.
        default:
            exec(QStringLiteral("delete from TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1").arg(alvo));
            movimentos.erase(std::find(movimentos.begin(), movimentos.end(), alvo));
        }
        // Checking after each step, with an assertion that ends the test, points to the very
        // operation that first broke a balance.
        const SaldosContas s = FotografaSaldos(conexao());
        ASSERT_TRUE(s.bancosConferem())
            << "passo " << passo << ": " << s.divergencias().join(' ').toStdString();
    }
    // A balance written by hand is put right by SP_CONCILIACAO.
    exec(
        QStringLiteral("update TB_BANCO_CTA set SD_TALAO = 1, SD_BANCO = 2, SD_REAL = 3 where ID_CONTA = 1"));
    // Proves that the comparison does notice a wrong balance; without this the loop above could
    // pass for no reason.
    EXPECT_FALSE(FotografaSaldos(conexao()).bancosConferem());
    exec(QStringLiteral("execute procedure SP_CONCILIACAO(1)"));
    EXPECT_TRUE(FotografaSaldos(conexao()).bancosConferem());
}

// Pins the meaning of the three balances with figures that tell them apart.
TEST_F(TreasuryTest, ClearedAndUnclearedMovementsMakeTheThreeBalances)
{
    conta(292, QStringLiteral("1.01.01.02.01"), QStringLiteral("A"));
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO) values (1, 292, 'A')"));
    // One cleared credit of 1000, one open credit of 150 and one open debit of 80. TIP_MOVTO is
    // not given, so the sign of the amount is what marks a debit here.
    for (const char *sql :
         {"insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, DT_COMPENS) values (1, 1, "
          "1000, current_date)",
          "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR) values (2, 1, 150)",
          "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR) values (3, 1, -80)"})
        exec(QString::fromLatin1(sql));
    const SaldoBancario b = FotografaSaldos(conexao()).bancos.at(1);
    // talao counts each movement, cleared or not: 1000 + 150 - 80 = 1070.
    EXPECT_EQ(b.talao, platform::Currency(1070));
    // banco counts just what has cleared: 1000.
    EXPECT_EQ(b.banco, platform::Currency(1000));
    // real is the cautious figure: open debits are already taken off, open credits not yet added,
    // so 1000 - 80 = 920.
    EXPECT_EQ(b.real, platform::Currency(920));
}

} // namespace
} // namespace tavil::test
