/*
 * Tests how a day's receivables are matched with the acquirer's statement, using statements built
 * in memory instead of files. A test inserts receivables, describes the acquirer's side with
 * Extrato, loads the day and calls ConciliaDia, then checks the rows in memory and what was
 * stored. The cases follow the ways a sale can be recognised: by key, by authorisation code and by
 * the receivable's NSU. They go on to the rounding of payments, the record of reconciled days and
 * the undoing of a failed run. The order is fixed: receivables first, then carrega, then
 * ConciliaDia, since matching starts from the loaded rows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "card_recon_fixture.h"
#include "shared/payments/acquirer/stone_extrato.h"
#include "shared/routines/business/parameter_rows.h"

using namespace tavil::shared::acquirer;
using tavil::test::CardReconEngineTest;
using tavil::test::kDia;
using tavil::platform::Currency;

namespace {

const QString kAdm = QStringLiteral("Stone");

// A statement of the day built in memory, as the reader leaves it.
struct Extrato
{
    TStone_ExtratoAgenda e;
    // The reference date has to equal the loaded day, otherwise ConciliaDia answers OutraData and
    // matches nothing.
    Extrato() { e.Header.ReferenceDate = kDia; }

    // Adds a sale captured on the day, with one instalment per pair of gross and net amounts.
    // Numbers start at `primeira`, and each falls due 30 days times its number after the day: two
    // pairs give instalments 1 and 2, due on 09/06 and 09/07. The statement owns the transaction;
    // the reference lets a test adjust it.
    TTransaction &venda(const char *chave, const char *aut, QList<std::pair<double, double>> parcelas,
                        int brand = 1, int primeira = 1)
    {
        TTransaction *t = e.FinancialTransactions.New();
        t->AcquirerTransactionKey = QString::fromLatin1(chave);
        t->IssuerAuthorizationCode = QString::fromLatin1(aut);
        t->CaptureLocalDateTime = QDateTime(kDia, QTime(11, 0));
        t->AuthorizationDateTime = t->CaptureLocalDateTime;
        // The event count is what presents this entry as a sale; pagamento() sets Payments
        // instead.
        t->Events.Captures = 1;
        t->BrandId = brand;
        t->AccountType = tAccountType2_Credito;
        t->NumberOfInstallments = int(parcelas.size());
        int n = primeira;
        for (const auto &[bruto, liquido] : parcelas) {
            TInstallment *i = t->Installments.New();
            i->InstallmentNumber = n;
            i->GrossAmount = bruto;
            i->NetAmount = liquido;
            i->PrevisionPaymentDate = kDia.addDays(30 * n);
            ++n;
        }
        return *t;
    }

    // Adds one instalment paid on the day for a sale captured 30 days earlier. It goes to the
    // accounts list, apart from the day's sales, and idPgto names the transfer it was part of; a
    // TPayment with the same Id gives the total and the bank.
    TTTransaction_Base &pagamento(const char *chave, int parcela, double bruto, double liquido, const char *idPgto)
    {
        TTTransaction_Base *t = e.FinancialTransactionsAccounts.New();
        t->AcquirerTransactionKey = QString::fromLatin1(chave);
        t->CaptureLocalDateTime = QDateTime(kDia.addDays(-30), QTime(9, 0));
        t->AuthorizationDateTime = t->CaptureLocalDateTime;
        t->Events.Payments = 1;
        TInstallment *i = t->Installments.New();
        i->InstallmentNumber = parcela;
        i->GrossAmount = bruto;
        i->NetAmount = liquido;
        i->PaymentDate = kDia;
        i->PaymentId = QString::fromLatin1(idPgto);
        return *t;
    }
};

} // namespace

class CardReconMatchingTest : public CardReconEngineTest
{
protected:
    void SetUp() override
    {
        // The base SetUp sets the global connection, which the engine takes on construction, so
        // the engine cannot be created earlier.
        CardReconEngineTest::SetUp();
        m_motor = std::make_unique<tavil::backoffice::MotorConciliacaoCartao>(conexao());
    }
    tavil::backoffice::MotorConciliacaoCartao &motor() { return *m_motor; }
    // Loads the rows again from the database. Receivables inserted by a test are unknown to the
    // engine until this is called.
    void carrega() { motor().CarregaDia(kAdm, true, kDia); }
    // Finds a row by receivable id and throws when it is absent, which fails the test at that
    // point. The reference points into the engine's list, so it should be fetched again after a
    // new load or match.
    const tavil::backoffice::LinhaConciliacaoCartao &linha(int idConta)
    {
        for (const auto &r : motor().linhas())
            if (r.ID_CTAREC == idConta)
                return r;
        throw std::runtime_error("linha ausente");
    }
    // Held by pointer because there is no connection yet when the test object is constructed. It
    // is destroyed with the test object, after TearDown has cleared the global connection pointer.
    std::unique_ptr<tavil::backoffice::MotorConciliacaoCartao> m_motor;
};

TEST_F(CardReconMatchingTest, SaleFoundByKeyMissingSaleAndUnknownAcquirerSale)
{
    conta(101, kDia, kDia.addDays(30), "100");
    vinculo(101, "K101");
    conta(102, kDia, kDia.addDays(30), "50"); // not in the statement
    vinculo(102, "K102");
    Extrato x;
    x.venda("K101", "A101", {{100, 97.5}});
    // No receivable has this key. Brand number 171 is what appears as ELO in the history text
    // below.
    x.venda("K999", "A999", {{80, 78}}, 171);
    x.pagamento("K101", 1, 100, 97.5, "PG101");
    carrega();
    QStringList progresso;
    motor().progresso = [&](int feito, int total) { progresso << QStringLiteral("%1/%2").arg(feito).arg(total); };
    EXPECT_EQ(motor().ConciliaDia(x.e, kAdm), tavil::backoffice::ResultadoConciliacao::Conciliado);
    // Progress counts statement entries and not receivables: two sales and one payment make three
    // steps.
    EXPECT_EQ(progresso, (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
    EXPECT_EQ(motor().MensagemConciliacao(tavil::backoffice::ResultadoConciliacao::Conciliado),
              QStringLiteral("O arquivo da Stone do dia 10/05/2024 foi conciliado."));
    const auto &achada = linha(101);
    EXPECT_EQ(achada.STATUS_CONCILIACAO, tavil::backoffice::kConciliada);
    EXPECT_EQ(achada.ADM_VLR_PARCELA, Currency(100));
    EXPECT_EQ(achada.ADM_VLR_LIQ_RECEB, Currency::fromDouble(97.5));
    EXPECT_EQ(achada.ADM_DT_VENCTO, kDia.addDays(30));
    // Absent from the statement, so it is marked as not found at the acquirer; the mark is also
    // stored, as status 2.
    EXPECT_EQ(linha(102).STATUS_CONCILIACAO, tavil::backoffice::kNaoEncontradaAdm);
    ASSERT_EQ(motor().linhas().size(), 3);
    // The unknown sale becomes a row at the end of the list with ID_CTAREC 0, and its document and
    // history are made up from the instalment number, account type and brand.
    const auto &nova = motor().linhas()[2];
    EXPECT_EQ(nova.ID_CTAREC, 0);
    EXPECT_EQ(nova.STATUS_CONCILIACAO, tavil::backoffice::kNaoCadastrada);
    EXPECT_EQ(nova.DOCUMENTO, QStringLiteral("Parcela 01"));
    EXPECT_EQ(nova.HISTORICO, QStringLiteral("Venda POS Stone cartão crédito ELO"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_CTAREC_CONCIL_ADM where ID_CTAREC = 101")), QStringLiteral("1"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_CTAREC_CONCIL_ADM where ID_CTAREC = 102")), QStringLiteral("2"));
    // Two rows and not three: the acquirer's sale has no receivable to be stored under.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_CONCIL_ADM")), QStringLiteral("2"));
    // No day had been reconciled before, so this one becomes both the last and the first.
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("STONE_ULTIMO_DIA_CONCILIADO")),
              QStringLiteral("10/05/2024"));
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("STONE_PRIMEIRO_DIA_CONCILIADO")),
              QStringLiteral("10/05/2024"));
}

TEST_F(CardReconMatchingTest, SaleFoundByAuthorisationGetsItsKeyAndInstalmentsMatchByDocumentSuffix)
{
    conta(301, kDia, kDia.addDays(30), "50");
    conta(302, kDia, kDia.addDays(60), "50");
    vendaCartao(3001, {301, 302});
    // Without the key the authorisation code AUT3001 is the only thing the sale and the statement
    // share.
    exec("update TB_NFCE_BANDEIRA set STONE_ID = null");
    Extrato x;
    x.venda("KEY3001", "AUT3001", {{50, 48}, {50, 48}});
    carrega();
    motor().ConciliaDia(x.e, kAdm);
    EXPECT_EQ(linha(301).STATUS_CONCILIACAO, tavil::backoffice::kConciliada);
    EXPECT_EQ(linha(302).STATUS_CONCILIACAO, tavil::backoffice::kConciliada);
    // Both instalments have equal amounts, so the due date is what shows that 302 received the
    // second one and not the first.
    EXPECT_EQ(linha(302).ADM_DT_VENCTO, kDia.addDays(60));
    // The key learned from the statement is saved on the sale's card row, so a later run can find
    // the sale by key.
    EXPECT_EQ(le(QStringLiteral("select STONE_ID from TB_NFCE_BANDEIRA where ID_NUMPAG = 3001")), QStringLiteral("KEY3001"));

    // Links whose instalment numbers do not match, with documents ending in "-01" and "-02".
    conta(401, kDia, kDia.addDays(30), "30");
    conta(402, kDia, kDia.addDays(60), "30");
    exec("update TB_CONTA_RECEBER set DOCUMENTO = 'NF77-01' where ID_CTAREC = 401");
    exec("update TB_CONTA_RECEBER set DOCUMENTO = 'NF77-02' where ID_CTAREC = 402");
    vinculo(401, "K77");
    vinculo(402, "K77");
    // Numbers 5 and 6 have no counterpart among the statement's instalments 1 and 2, which leaves
    // the document ending as the way to pair them.
    exec("update TB_CTAREC_BANDEIRA set PARCELA = 5 where ID_CTAREC = 401");
    exec("update TB_CTAREC_BANDEIRA set PARCELA = 6 where ID_CTAREC = 402");
    Extrato y;
    y.venda("K77", "A77", {{30, 29}, {30, 29}});
    carrega();
    motor().ConciliaDia(y.e, kAdm);
    // Amounts are equal again, so the dates carry the proof: "-01" took the instalment due after
    // 30 days and "-02" the one due after 60.
    EXPECT_EQ(linha(401).ADM_DT_VENCTO, kDia.addDays(30));
    EXPECT_EQ(linha(402).ADM_DT_VENCTO, kDia.addDays(60));
    EXPECT_EQ(linha(402).STATUS_CONCILIACAO, tavil::backoffice::kConciliada);
}

TEST_F(CardReconMatchingTest, AReceivableOfAnotherDayCarryingTheKeyWinsOverOneSharingTheAuthorisation)
{
    // Two receivables of earlier days: 601 carries the sale's key, 602 no key and the same authorisation
    // code.
    conta(601, kDia.addDays(-40), kDia.addDays(-10), "100");
    vinculo(601, "K600");
    conta(602, kDia.addDays(-40), kDia.addDays(-10), "100");
    vinculo(602, "");
    // Now 602 also fits the sale, through a search by authorisation code. The key must be tried
    // first, or the acquirer's values would end up on the wrong receivable.
    exec("update TB_CTAREC_BANDEIRA set NUM_AUT = 'A601', STONE_ID = null where ID_CTAREC = 602");
    Extrato x;
    x.venda("K600", "A601", {{100, 97}});
    // Neither receivable is issued or due on the day, so loading does not bring them in; 601 joins
    // the rows only when matching looks beyond the day.
    carrega();
    motor().ConciliaDia(x.e, kAdm);
    // Matched (its dates differ from the acquirer's: divergent) and stored with the acquirer's values.
    const auto &achada = linha(601);
    EXPECT_EQ(achada.STATUS_CONCILIACAO, tavil::backoffice::kDivergente);
    EXPECT_EQ(achada.ADM_VLR_PARCELA, Currency(100));
    EXPECT_EQ(achada.ADM_DT_VENCTO, kDia.addDays(30));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_CTAREC_CONCIL_ADM where ID_CTAREC = 601")),
              QStringLiteral("4"));
    // 602 must be untouched: nothing stored for it here, and below no key written to its card
    // link.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_CONCIL_ADM where ID_CTAREC = 602")),
              QStringLiteral("0"));
    EXPECT_EQ(
        le(QStringLiteral("select coalesce(STONE_ID, '') from TB_CTAREC_BANDEIRA where ID_CTAREC = 602")),
        QString());
}

TEST_F(CardReconMatchingTest, ReceivableWithTheNsuAloneGetsItsCardLinkAndAsksForASecondPass)
{
    conta(501, kDia, kDia.addDays(30), "100");
    // The number is on the receivable itself, with neither card link nor sale, which is why the
    // loaded day is empty.
    exec("update TB_CONTA_RECEBER set NSU_CARTAO = 'NSU501' where ID_CTAREC = 501");
    Extrato x;
    x.venda("K501", "NSU501", {{100, 97}});
    carrega();
    ASSERT_TRUE(motor().linhas().isEmpty());
    motor().ConciliaDia(x.e, kAdm);
    // The first pass creates the link but has no loaded row to match, so it asks the caller to
    // load and match again.
    EXPECT_TRUE(motor().FRefazerConciliacao);
    // The link takes the key and code from the statement, while brand and administrator are the
    // system's own ids, found from the statement's brand number and the administrator's name.
    EXPECT_EQ(le(QStringLiteral("select STONE_ID || '|' || NUM_AUT || '|' || ID_BANDEIRA || '|' || ID_ADMINISTRADORA "
                                "from TB_CTAREC_BANDEIRA where ID_CTAREC = 501")),
              QStringLiteral("K501|NSU501|901|901"));
    // The caller clears the flag before the second pass. It stays false afterwards because the
    // receivable now has its link and is matched by key.
    motor().FRefazerConciliacao = false;
    carrega();
    motor().ConciliaDia(x.e, kAdm);
    EXPECT_FALSE(motor().FRefazerConciliacao);
    EXPECT_EQ(linha(501).STATUS_CONCILIACAO, tavil::backoffice::kConciliada);

    conta(502, kDia, kDia.addDays(30), "10");
    exec("update TB_CONTA_RECEBER set NSU_CARTAO = 'NSU502' where ID_CTAREC = 502");
    Extrato y;
    y.venda("K502", "NSU502", {{10, 9}}, 77); // a brand the system does not know
    carrega();
    motor().ConciliaDia(y.e, kAdm);
    // With an unknown brand no link is created and the run goes on without an exception; the
    // reason is left in avisoVinculo. The quotes are empty because the brand number gives no name.
    EXPECT_EQ(motor().avisoVinculo, QStringLiteral("Cadastro da bandeira \"\" não encontrado."));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_BANDEIRA where ID_CTAREC = 502")), QStringLiteral("0"));
}

TEST_F(CardReconMatchingTest, PaymentCentsGoToTheLargestRows)
{
    // Issued 30 days earlier and due on the day, so this run is about receipts and not about new
    // sales.
    for (int id : {601, 602, 603})
        conta(id, kDia.addDays(-30), kDia, id == 603 ? "20" : "40");
    vinculo(601, "P601");
    vinculo(602, "P602");
    vinculo(603, "P603");
    // The bank is looked up by its code, 341, to fill the name on the row.
    exec("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (9001, '341', 'Itaú')");
    Extrato x;
    x.pagamento("P601", 1, 40, 39.99, "PG1");
    x.pagamento("P602", 1, 40, 39.99, "PG1");
    x.pagamento("P603", 1, 20, 20, "PG1");
    TPayment *p = x.e.Payments.New();
    p->Id = QStringLiteral("PG1");
    // The instalments sum to 39.99 + 39.99 + 20 = 99.98 while the transfer was 100.00. The two
    // missing cents go one each to the rows of 40, and the row of 20 keeps its amount.
    p->TotalAmount = Currency(100);
    p->FavoredBankAccount.BankCode = QStringLiteral("341");
    p->FavoredBankAccount.BankBranch = QStringLiteral("0001");
    p->FavoredBankAccount.BankAccountNumber = QStringLiteral("12345-6");
    carrega();
    motor().ConciliaDia(x.e, kAdm);
    // SetUp does not clear this table, so the bank is removed here, before the expectations; the
    // name was already copied to the rows by the matching.
    exec("delete from TB_BANCO_SIS where ID_BANCO = 9001");
    EXPECT_EQ(linha(601).ADM_VLR_LIQ_RECEB, Currency(40));
    EXPECT_EQ(linha(602).ADM_VLR_LIQ_RECEB, Currency(40));
    EXPECT_EQ(linha(603).ADM_VLR_LIQ_RECEB, Currency(20));
    EXPECT_EQ(linha(601).STATUS_CONCIL_BAIXA, tavil::backoffice::kConciliada);
    EXPECT_EQ(linha(601).BANCO_BX_NOME, QStringLiteral("Itaú"));
    // The corrected amount is stored too, together with the bank code and payment id, so a later
    // load shows the same 40.00.
    EXPECT_EQ(le(QStringLiteral("select VLR_LIQUIDO || '|' || BANCO_BX_COD || '|' || ID_PAGAMENTO from "
                                "TB_CTAREC_CONCIL_ADM where ID_CTAREC = 602")),
              QStringLiteral("40.0000|341|PG1"));
}

TEST_F(CardReconMatchingTest, AnEarlierDayNeverMovesTheLastDayBackAndAnotherDatesStatementMatchesNothing)
{
    conta(101, kDia, kDia.addDays(30), "100");
    vinculo(101, "K101");
    // The days are set in memory only and no parameter exists. An empty parameter after the run
    // therefore proves that nothing was written, not merely that the value stayed the same.
    motor().dtUltimoDia_Conciliado = QDate(2024, 5, 20);
    motor().dtPrimeira_Conciliacao = QDate(2024, 5, 1);
    Extrato x;
    x.venda("K101", "A101", {{100, 97}});
    carrega();
    motor().ConciliaDia(x.e, kAdm);
    // 10/05 lies between 01/05 and 20/05: it is matched again, but the last day stays on 20/05.
    EXPECT_EQ(motor().dtUltimoDia_Conciliado, QDate(2024, 5, 20));
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("STONE_ULTIMO_DIA_CONCILIADO")), QString());

    // Removes what the first run stored, so a count of 0 below can only mean that the second run
    // wrote nothing.
    exec("delete from TB_CTAREC_CONCIL_ADM");
    // The statement now says 11/05 while the loaded day is 10/05.
    x.e.Header.ReferenceDate = kDia.addDays(1);
    carrega();
    EXPECT_EQ(motor().ConciliaDia(x.e, kAdm), tavil::backoffice::ResultadoConciliacao::OutraData);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_CONCIL_ADM")), QStringLiteral("0"));
    EXPECT_EQ(linha(101).STATUS_CONCILIACAO, tavil::backoffice::kNaoConciliada);
}

TEST_F(CardReconMatchingTest, ARefusedTenthWriteLeavesNothingChanged)
{
    Extrato x;
    // Sets up the kinds of write a run makes: 700 to 709 will have card links and get stored rows,
    // 800 to 809 have only an NSU and would get new links, and the sale below would get its key.
    for (int n = 0; n < 10; ++n) {
        conta(700 + n, kDia, kDia.addDays(30), "10");
        conta(800 + n, kDia, kDia.addDays(30), "10");
        exec(QStringLiteral("update TB_CONTA_RECEBER set NSU_CARTAO = 'N%1' where ID_CTAREC = %1").arg(800 + n));
    }
    conta(300 + 1, kDia, kDia.addDays(30), "10");
    vendaCartao(3001, {301});
    exec("update TB_NFCE_BANDEIRA set STONE_ID = null");
    for (int n = 0; n < 10; ++n)
        vinculo(700 + n, QStringLiteral("K%1").arg(700 + n).toLatin1().constData());
    x.venda("KSALE", "AUT3001", {{10, 9}});
    for (int n = 0; n < 10; ++n) {
        // The temporary byte arrays live until the end of the statement, which is long enough
        // because venda() copies the texts.
        x.venda(QStringLiteral("K%1").arg(700 + n).toLatin1().constData(), "X", {{10, 9}});
        x.venda(QStringLiteral("KN%1").arg(800 + n).toLatin1().constData(),
                QStringLiteral("N%1").arg(800 + n).toLatin1().constData(), {{10, 9}});
    }
    // Refuses the row of 709 alone, the last of the ten linked receivables, so the failure comes
    // from the database in the middle of a run.
    exec("create or alter trigger TRG_TESTE_RECUSA for TB_CTAREC_CONCIL_ADM before insert as begin "
         "if (new.ID_CTAREC = 709) then exception EX_RANGE_EXISTS; end");
    carrega();
    // The exception leaves ConciliaDia and is caught here, so the trigger is still dropped on the
    // next line and cannot disturb other tests.
    EXPECT_ANY_THROW(motor().ConciliaDia(x.e, kAdm));
    exec("drop trigger TRG_TESTE_RECUSA");
    // The stored rows, the new card links, the sale's key and the last-day parameter are checked
    // one by one, because all of them belong to the same run and must disappear together.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_CONCIL_ADM")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CTAREC_BANDEIRA where ID_CTAREC >= 800")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select STONE_ID from TB_NFCE_BANDEIRA where ID_NUMPAG = 3001")), QStringLiteral("<null>"));
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("STONE_ULTIMO_DIA_CONCILIADO")), QString());
    // Memory has to agree with the database after the failure: no last day is set, and even a row
    // other than the refused one is back to not reconciled.
    EXPECT_FALSE(motor().dtUltimoDia_Conciliado.isValid());
    EXPECT_EQ(linha(701).STATUS_CONCILIACAO, tavil::backoffice::kNaoConciliada);
}
