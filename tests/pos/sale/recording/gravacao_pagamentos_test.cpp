// Payments, receivables and cash movements of a recorded sale; the TEF confirmation afterwards and the
// average cost of products assembled during the sale.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "gravacao_golden.h"
#include "gravacao_pagamentos_fixture.h"
#include "platform/db/db_error.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace pagamentos_teste;

// One sale paid in five ways at once (cash with change, debit with a withdrawal, credit in three
// instalments, PIX, term) is recorded and checked at each level: payment rows, card rows,
// receivables, daily movements, the golden dump, and last the value read back by LeVenda. Because
// rows are compared in the order they were entered, moving a Pagamento call shifts the expected
// lists and the indexes used further down.
TEST_F(PagamentosNFCeTest, CincoFormasDeUmaVenda)
{
    TGravacaoVenda f;
    // The clock must be fixed before grava, since the card due dates below are counted from
    // 17/12/2026, a Thursday; with the real clock they would change from day to day.
    relogio(f);
    PreencheVenda(f, 3);
    f.Aberta.cabecalho.troco = Dinheiro("7.63");
    Pagamento(f, 1, "50", QStringLiteral("Dinheiro"), QStringLiteral("01"));
    Pagamento(f, 4, "20", QStringLiteral("Cartão de Débito"), QStringLiteral("04"), 1);
    // ultimo refers to the row pushed last, so these settings have to stay between their own
    // Pagamento call and the next one, or they would land on another payment.
    ultimo(f).saque = Currency(5);
    ultimo(f).Cartao().bandeira = QStringLiteral("VISA");
    ultimo(f).Cartao().administradora = QStringLiteral("CIELO");
    ultimo(f).Cartao().numeroAutorizacao = QStringLiteral("000123");
    ultimo(f).Cartao().formaEnvio = 1;
    Pagamento(f, 3, "100", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), 3);
    ultimo(f).Cartao().bandeira = QStringLiteral("MASTERCARD");
    ultimo(f).Cartao().administradora = QStringLiteral("CIELO");
    ultimo(f).Cartao().numeroAutorizacao = QStringLiteral("000456");
    ultimo(f).Cartao().formaEnvio = 1;
    // With three instalments at 30 days the dates are 16/01, 15/02 and 17/03/2027. The first is a
    // Saturday and is expected on Monday 18/01. The 100 does not divide evenly, so the first
    // instalment takes the extra cent: 33.34 + 33.33 + 33.33.
    ultimo(f).dias = 30;
    Pagamento(f, 8, "15", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), kQuinta.date(), Currency(15), 16,
                                0, 0);
    // The two instalments of 30 add up to this row's 60. Their dates are given outright and are
    // stored as given: 16/01/2027 stays although it is a Saturday, unlike the card instalment that
    // falls on the same day.
    Pagamento(f, 5, "60", QStringLiteral("A Prazo"), QStringLiteral("05"));
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2027, 1, 16),
                                Currency(30), 8, 0, 0);
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("2"), QDate(2027, 2, 15),
                                Currency(30), 8, 0, 0);

    const TDados_NF nf = grava(f);
    const QString id = QString::number(nf.id_NFVenda);
    // Only the cash row loses the change: 50 - 7.63 = 42.37. The PIX and term rows take plans 16
    // and 8 from their instalments. No confirmation has been recorded yet, so that column is null
    // in every row.
    EXPECT_EQ(linhas(QStringLiteral("select ID_FMANFCE, VLR_PAGTO, ID_PARCELA, TRANSACAO_CONFIRMADA from "
                                    "TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1 order by ID_NUMPAG")
                         .arg(id)),
              (QStringList{QStringLiteral("1|42.37|2|<null>"), QStringLiteral("4|20|3|<null>"),
                           QStringLiteral("3|100|2|<null>"), QStringLiteral("8|15|16|<null>"),
                           QStringLiteral("5|60|8|<null>")}));
    // The inner join keeps just the payments that have a card row, while the left join lets the
    // credit card show a null withdrawal. The withdrawal of 5 is kept apart: the debit payment
    // itself still reads 20 in the query above.
    EXPECT_EQ(linhas(QStringLiteral(
                  "select p.ID_FMANFCE, b.NUM_AUT, b.FORMA_ENVIO, s.VLR_SAQUE from TB_NFCE_BANDEIRA b "
                  "join TB_NFVENDA_FMAPAGTO_NFCE p on p.ID_NUMPAG = b.ID_NUMPAG left join "
                  "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE s on s.ID_NUMPAG = b.ID_NUMPAG order by p.ID_NUMPAG")),
              (QStringList{QStringLiteral("4|000123|1|5"), QStringLiteral("3|000456|1|<null>")}));
    // Receivables: the PIX instalment and the term sale in payment order, then the cards (the TEF debit
    // without a plan interval due the next day, not a month later); the counter runs on.
    EXPECT_EQ(linhas(QStringLiteral(
                  "select r.DOCUMENTO, r.INV_REFERENCIA, r.DT_VENCTO, r.VLR_CTAREC, r.NSU_CARTAO, "
                  "(select count(*) from TB_CTAREC_BAIXA b where b.ID_CTAREC = r.ID_CTAREC) from "
                  "TB_CONTA_RECEBER r order by right(r.INV_REFERENCIA, 2)")),
              (QStringList{QStringLiteral("0000101-01|N65001000000101"
                                          "01|17/12/2026|15|<null>|1"),
                           QStringLiteral("0000101-01|N65001000000101"
                                          "02|16/01/2027|30|<null>|0"),
                           QStringLiteral("0000101-02|N65001000000101"
                                          "03|15/02/2027|30|<null>|0"),
                           QStringLiteral("0000101-04|B65001000000101"
                                          "04|18/12/2026|20|000123|0"),
                           QStringLiteral("0000101-05|C65001000000101"
                                          "05|18/01/2027|33.34|000456|0"),
                           QStringLiteral("0000101-06|C65001000000101"
                                          "06|15/02/2027|33.33|000456|0"),
                           QStringLiteral("0000101-07|C65001000000101"
                                          "07|17/03/2027|33.33|000456|0")}));
    // Seven receivables: one PIX instalment, two of the term sale, one debit and three credit.
    // Cash creates none.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_CTAREC where ID_NFVENDA = ") + id),
              QStringLiteral("7"));
    // The direct-sale pair carries the cash net of change; the receivables pair the rest.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "select HISTORICO, TIP_MOVTO, ID_CTAPLA, VLR_MOVTO from TB_MOVDIARIO where HISTORICO "
            "like '%Venda CFe%' order by ID_MOVTO")),
        (QStringList{QStringLiteral("Entrada - Venda CFe 000000101/001/65|C|2|42.37"),
                     QStringLiteral("Entrada - Venda CFe 000000101/001/65|D|3|42.37"),
                     QStringLiteral("Venda CFe 000000101/001/65|C|2|195"),
                     QStringLiteral("Venda CFe 000000101/001/65|D|1|195"),
                     QStringLiteral("Receb doc.0000101-01 data:17/12/2026-Venda CFe PIX 000000101|C|1|15"),
                     QStringLiteral("Venda CFe PIX 000000101/001/65|D|3|15")}));
    // These two rows match the direct-sale pair of 42.37. The 195 in the other pair is 20 + 100 +
    // 15 + 60, everything but the cash; the PIX part of 15 then appears once more in a pair of its
    // own, because it is received on the day of the sale.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_VENDA_DIRETA_MOVDIARIO")),
              QStringLiteral("2"));
    // 14 is twice the seven receivables.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CTAREC_MOVTO")), QStringLiteral("14"));
    confereParesEquilibrados();
    // Every row written.
    EXPECT_EQ(ConfereGolden(QStringLiteral("cinco_formas"), DumpDaVenda(conexao(), nf.id_NFVenda)),
              QString());
    // The instalments read back are the ones the recording wrote, the PIX one settled with the sale.
    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    // The assertion stops the test here when no sale is found, as every later line dereferences
    // the optional.
    ASSERT_TRUE(lida.has_value());
    const std::vector<pos::TParcelaVendaPdv> &gravadas = f.VendaGravada().parcelas;
    ASSERT_EQ(gravadas.size(), 7u);
    EXPECT_TRUE(gravadas[0].recebida);
    // The reference is built from a letter, model 65, series 001, number 000000101 and the running
    // counter. Index 4 is the fifth receivable and the first credit instalment, hence the ending
    // 05.
    EXPECT_EQ(gravadas[4].referencia, QStringLiteral("C6500100000010105"));
    EXPECT_EQ(gravadas[4].nsu, QStringLiteral("000456"));
    EXPECT_EQ(lida->parcelas, gravadas);
    // The debit card's row with its withdrawal, the credit card's without; the brands registered on first
    // use.
    ASSERT_EQ(lida->pagamentos.size(), 5u);
    // The payments come back in the order they were entered: 0 cash, 1 debit, 2 credit, 3 PIX, 4
    // term.
    const pos::TPagamentoVendaPdv &debito = lida->pagamentos[1];
    EXPECT_EQ(debito.saque, Currency(5));
    ASSERT_TRUE(debito.cartao.has_value());
    EXPECT_EQ(debito.cartao->numeroAutorizacao, QStringLiteral("000123"));
    EXPECT_EQ(debito.cartao->formaEnvio, 1);
    EXPECT_EQ(debito.cartao->bandeira, QStringLiteral("VISA"));
    // The ids are generated when the brand and the administrator are registered, so the test can
    // only ask that they are set, not which values they have.
    EXPECT_GT(debito.cartao->idBandeira, 0);
    EXPECT_GT(debito.cartao->idAdministradora, 0);
    EXPECT_EQ(lida->pagamentos[2].saque, Currency());
    ASSERT_TRUE(lida->pagamentos[2].cartao.has_value());
    EXPECT_EQ(lida->pagamentos[2].cartao->numeroAutorizacao, QStringLiteral("000456"));
    EXPECT_FALSE(lida->pagamentos[0].cartao.has_value());
}

// A single-instalment TEF card with transaction code "20" falls due on the first working day from tomorrow.
TEST_F(PagamentosNFCeTest, CartaoTEFVenceNoPrimeiroDiaUtilApartirDeAmanha)
{
    struct Caso
    {
        QDateTime agora;
        QString vencimento;
    };
    // Thursday 17/12 gives Friday 18/12. Friday 18/12 skips the weekend to Monday 21/12. Monday
    // 08/02/2027 skips Carnival Tuesday, 09/02, and gives Wednesday 10/02, so the rule has to know
    // movable holidays as well as weekends.
    for (const Caso &c : {Caso{kQuinta, QStringLiteral("18/12/2026")},
                          Caso{QDateTime(QDate(2026, 12, 18), QTime(9, 0)), QStringLiteral("21/12/2026")},
                          Caso{QDateTime(QDate(2027, 2, 8), QTime(9, 0)), QStringLiteral("10/02/2027")}}) {
        // SetUp runs once for the whole test, not for each case. Without this the query below
        // would find the receivables of earlier cases too and could read the wrong due date. The
        // link tables are named before the receivables they point to.
        test::TestDatabase::instance().emptyTables({"TB_CTAREC_MOVTO", "TB_NFV_CTAREC", "TB_CONTA_RECEBER"});
        TGravacaoVenda f;
        relogio(f, c.agora);
        PreencheVenda(f, 1);
        Pagamento(f, 3, "10", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), 1);
        // The transaction code and the sending mode belong to the payment row, so they are set
        // after Pagamento and before grava, which works out the due date.
        ultimo(f).tef.codigoTransacao = QStringLiteral("20");
        ultimo(f).Cartao().formaEnvio = 1;
        grava(f);
        EXPECT_EQ(valor(QStringLiteral("select DT_VENCTO from TB_CONTA_RECEBER")), c.vencimento);
    }
}

// A card typed on a POS, or taken by the POS-terminal integration, falls due the next working day only when
// it is a debit: a credit card in one instalment falls due after its plan's interval.
TEST_F(PagamentosNFCeTest, SoODebitoNoPOSVenceAmanha)
{
    // forma 4 is debit and 3 is credit; envio goes into the card's formaEnvio and dias into the
    // row's plan interval. The cases cross both forms with sending modes 0 and 4.
    struct Caso
    {
        int forma, envio, dias;
        QString vencimento;
    };
    // Debit is due on Friday 18/12 in both modes. Credit counts its interval from 17/12: 30 days
    // lead to Saturday 16/01, moved to Monday 18/01, and 2 days lead to Saturday 19/12, moved to
    // Monday 21/12. The interval of 2 tells the two rules apart, since a next-day rule would give
    // 18/12.
    for (const Caso &c :
         {Caso{4, 0, 0, QStringLiteral("18/12/2026")}, Caso{3, 0, 30, QStringLiteral("18/01/2027")},
          Caso{4, 4, 0, QStringLiteral("18/12/2026")}, Caso{3, 4, 2, QStringLiteral("21/12/2026")}}) {
        // Each case starts without receivables, so that the single due date read below is its own.
        test::TestDatabase::instance().emptyTables({"TB_CTAREC_MOVTO", "TB_NFV_CTAREC", "TB_CONTA_RECEBER"});
        TGravacaoVenda f;
        relogio(f);
        PreencheVenda(f, 1);
        Pagamento(f, c.forma, "10",
                  c.forma == 3 ? QStringLiteral("Cartão de Crédito") : QStringLiteral("Cartão de Débito"),
                  c.forma == 3 ? QStringLiteral("03") : QStringLiteral("04"), 1);
        ultimo(f).Cartao().formaEnvio = c.envio;
        ultimo(f).dias = c.dias;
        grava(f);
        // The form and the sending mode are printed on failure because the loop has no other trace
        // of which case was running.
        EXPECT_EQ(valor(QStringLiteral("select DT_VENCTO from TB_CONTA_RECEBER")), c.vencimento)
            << c.forma << " " << c.envio;
    }
}

// A card payment without a plan takes the card plan by its name, whatever its case and accents: the system's
// own plans "Cartão de Débito" (3) and "Cartão de Crédito 3x" (6).
TEST_F(PagamentosNFCeTest, CartaoSemPlanoTomaOPlanoPeloNome)
{
    TGravacaoVenda f;
    relogio(f);
    PreencheVenda(f, 1);
    // No plan id is given for either card; the description and the number of instalments, the last
    // argument, are what the recording has to go by.
    Pagamento(f, 4, "10", QStringLiteral("Cartão de Débito"), QStringLiteral("04"), 1);
    Pagamento(f, 3, "20", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), 3);
    ultimo(f).dias = 30;
    const TDados_NF nf = grava(f);
    // Each line reads form|plan in the order of entry, so the debit card must show 3 and the
    // credit card in three instalments must show 6.
    EXPECT_EQ(linhas(QStringLiteral("select ID_FMANFCE, ID_PARCELA from TB_NFVENDA_FMAPAGTO_NFCE where "
                                    "ID_NFVENDA = %1 order by ID_NUMPAG")
                         .arg(nf.id_NFVenda)),
              (QStringList{QStringLiteral("4|3"), QStringLiteral("3|6")}));
}

// A sale paid in cash alone goes straight to the daily movements. The customer hands over 15 and
// takes 5 back, so the pair carries 10 on each side, and no receivable is opened.
TEST_F(PagamentosNFCeTest, CaixaDeVendaDiretaSoDinheiroSemContaAReceber)
{
    TGravacaoVenda f;
    vendaComTroco(f, Currency(5));
    Pagamento(f, 1, "15");
    grava(f);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("0"));
    EXPECT_EQ(linhas(QStringLiteral("select TIP_MOVTO, VLR_MOVTO from TB_MOVDIARIO order by ID_MOVTO")),
              (QStringList{QStringLiteral("C|10"), QStringLiteral("D|10")}));
}

// A sale handed over with two cash rows: the change comes off the first one only.
TEST_F(PagamentosNFCeTest, DuasLinhasDeDinheiroDescontamOTrocoUmaVez)
{
    TGravacaoVenda f;
    vendaComTroco(f, Currency(5));
    // The rows hold 10 and 5 for an item of 10 with 5 of change. Taken off the first row only, the
    // change leaves 5 + 5 = 10; taken off both, it would leave 5 + 0 = 5.
    Pagamento(f, 1, "10");
    Pagamento(f, 1, "5");
    const TDados_NF nf = grava(f);
    EXPECT_EQ(
        valor(QStringLiteral("select sum(VLR_PAGTO) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                  .arg(nf.id_NFVenda)),
        QStringLiteral("10"));
    // The largest movement must be 10, the net of both cash rows together. It would be 15 if the
    // change were ignored, and 5 if each row had a movement of its own.
    EXPECT_EQ(valor(QStringLiteral("select max(VLR_MOVTO) from TB_MOVDIARIO")), QStringLiteral("10"));
}

// For an issuer in SC each payment row written also gets a row in TB_A2_PAF. Of the three payments
// entered, 5, 0 and 5, the zero one is skipped in both tables, which leaves two rows in each.
TEST_F(PagamentosNFCeTest, SantaCatarinaUmRegistroA2PorPagamentoEZeroNaoGrava)
{
    // UF is static and shared by the whole process, so it is set before the recording and put back
    // right after it. SetUp also sets SP again before the next test of this fixture.
    pos::TEmitente::UF = QStringLiteral("SC");
    TGravacaoVenda f;
    relogio(f);
    PreencheVenda(f, 1);
    Pagamento(f, 1, "5");
    Pagamento(f, 1, "0");
    Pagamento(f, 4, "5", QString(), QString(), 1);
    const TDados_NF nf = grava(f);
    pos::TEmitente::UF = QStringLiteral("SP");
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                        .arg(nf.id_NFVenda)),
              QStringLiteral("2"));
    // The join goes through the payment key, so the count proves that each A2 row points at a
    // payment of this sale, not merely that two rows exist.
    EXPECT_EQ(valor(QStringLiteral(
                        "select count(*) from TB_A2_PAF a join TB_NFVENDA_FMAPAGTO_NFCE p on p.ID_NUMPAG = "
                        "a.ID_NUMPAG_NFCE where p.ID_NFVENDA = %1")
                        .arg(nf.id_NFVenda)),
              QStringLiteral("2"));
    // The header's count follows the rows written, so the zero payment is not included.
    EXPECT_EQ(f.Aberta.cabecalho.pagamentosA2, 2);
}

// A trigger refusing the link of a movement to a receivable: the recording rolls back and nothing stays.
TEST_F(PagamentosNFCeTest, RecusaDoVinculoDoMovimentoDesfazTudo)
{
    // The exception has to exist before the trigger that raises it can be created, and for the
    // same reason the trigger is dropped first afterwards.
    Executa(conexao(), QStringLiteral("create exception EX_TESTE_RECUSA 'recusado pelo teste'"));
    Executa(conexao(),
            QStringLiteral("create trigger TB_CTAREC_MOVTO_TESTE for TB_CTAREC_MOVTO before insert as begin "
                           "exception EX_TESTE_RECUSA; end"));
    TGravacaoVenda f;
    relogio(f);
    PreencheVenda(f, 1);
    Pagamento(f, 4, "10", QString(), QString(), 1);
    // Declared outside the try block, because the id of the refused sale is needed later to look
    // for traces of it. That is also why the steps are called one by one here instead of through
    // grava, whose result would be lost with the exception.
    TDados_NF nf;
    try {
        nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        // Reached only if nothing was refused, which would mean the trigger did not fire and the
        // checks below proved nothing.
        ADD_FAILURE() << "gravou";
    } catch (const platform::db::DbError &) {
    }
    // The trigger is part of the shared test database, so it must go before the second recording
    // below and before other tests that write receivables.
    Executa(conexao(), QStringLiteral("drop trigger TB_CTAREC_MOVTO_TESTE"));
    Executa(conexao(), QStringLiteral("drop exception EX_TESTE_RECUSA"));
    // The test makes no rollback call of its own: the failing step must already have closed the
    // transaction by the time the exception arrives here.
    EXPECT_FALSE(f.GravacaoAberta());
    EXPECT_EQ(RastroDaVenda(conexao(), nf.id_NFVenda), QStringList());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    // The next number is again 101, so the number taken by the failed recording was given back
    // with the rollback and leaves no gap in the series.
    EXPECT_EQ(valor(QStringLiteral(
                  "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QStringLiteral("101"));
    // The form still holds the sale: recorded again it is stored whole.
    EXPECT_EQ(f.Aberta.itens.quantidade(), 1);
    // The same object is recorded again without being filled a second time, so items and payments
    // must have survived the failure. It takes number 101, the one that was released.
    const TDados_NF outra = grava(f);
    EXPECT_EQ(outra.NF_Numero, QStringLiteral("101"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("1"));
}

// A sale closing a restaurant tab whose recording fails afterwards leaves the tab's card in use with its
// pre-sale: the card is freed in the sale's transaction (it was freed at once, for a sale never recorded).
TEST_F(PagamentosNFCeTest, ACartaoDaComandaSoELiberadoComAVendaGravada)
{
    // The card and the pre-sale point at each other: card 5 holds pre-sale 70, and pre-sale 70
    // names card 5. Both rows are written with a matching clause, so the setup also works when
    // they already exist.
    Executa(conexao(),
            QStringLiteral("update or insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA, STATUS, TIPO, "
                           "HORA_MOVIMENTO) values (5, 70, 'U', 'M', current_time) matching (ID_CARTAO)"));
    Executa(conexao(),
            QStringLiteral("update or insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TIPO, STATUS) "
                           "values (70, 5, 'C', 'U') matching (ID_PREVENDA)"));
    // Status and pre-sale are read as one text, such as U|70. The coalesce is needed because
    // joining a null to a text gives null in SQL, which would hide the status of a freed card.
    const QString cartao = QStringLiteral(
        "select STATUS || '|' || coalesce(ID_PREVENDA, 0) from TB_PREVENDA_CARTAO where ID_CARTAO = 5");
    Executa(conexao(), QStringLiteral("create exception EX_TESTE_RECUSA 'recusado pelo teste'"));
    Executa(conexao(),
            QStringLiteral("create trigger TB_CTAREC_MOVTO_TESTE for TB_CTAREC_MOVTO before insert as begin "
                           "exception EX_TESTE_RECUSA; end"));
    // Both attempts are filled by the same function, so the only difference between them is the
    // trigger. The imported pre-sale is what ties the sale to the card: pre-sale 70, type M, card
    // 5.
    const auto preenche = [](TGravacaoVenda &f) {
        PreencheVenda(f, 1);
        f.Aberta.importados.preVendas.push_back({70, QStringLiteral("M"), 5});
        Pagamento(f, 4, "10", QString(), QString(), 1);
    };
    {
        TGravacaoVenda f;
        relogio(f);
        preenche(f);
        try {
            const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
            f.GravaFormaPagamento(nf.id_NFVenda);
            f.GravaFinanceiro(nf);
            ADD_FAILURE() << "gravou";
        } catch (const platform::db::DbError &) {
        }
        EXPECT_FALSE(f.GravacaoAberta());
    }
    Executa(conexao(), QStringLiteral("drop trigger TB_CTAREC_MOVTO_TESTE"));
    Executa(conexao(), QStringLiteral("drop exception EX_TESTE_RECUSA"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    // The failed sale must leave the card exactly as it was set up, in use and still holding
    // pre-sale 70.
    EXPECT_EQ(valor(cartao), QStringLiteral("U|70"));

    TGravacaoVenda f;
    relogio(f);
    preenche(f);
    grava(f);
    // Once the sale is confirmed the card changes to L and lets go of its pre-sale, which the
    // query shows as 0.
    EXPECT_EQ(valor(cartao), QStringLiteral("L|0"));
}

// Two PIX rows of one sale, each with its instalment of its own plan (found by the row's control number):
// each payment row keeps its own plan, and each row's receivable is its own instalment.
TEST_F(PagamentosNFCeTest, CadaLinhaDePixGuardaOPlanoDaSuaParcela)
{
    TGravacaoVenda f;
    relogio(f);
    PreencheVenda(f, 2);
    // The two values, 12 and 8, make up the 20 of a two-item sale. Plans and due dates differ
    // between the rows, so an instalment matched to the wrong payment would show in the results.
    const struct
    {
        const char *valor;
        int controle, plano;
        QDate vencimento;
    } pix[] = {{"12", 1, 16, QDate(2027, 1, 5)}, {"8", 2, 17, QDate(2027, 2, 5)}};
    for (const auto &l : pix) {
        Pagamento(f, 8, l.valor, QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
        // The control number is the link: the same value goes to the payment row and, as the last
        // argument, to its instalment. Both instalments are numbered 1, so that number could not
        // tell them apart.
        ultimo(f).idControle = l.controle;
        TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), l.vencimento,
                                    Dinheiro(l.valor), l.plano, 0, 0, l.controle);
    }
    const TDados_NF nf = grava(f);
    EXPECT_EQ(linhas(QStringLiteral("select VLR_PAGTO, ID_PARCELA from TB_NFVENDA_FMAPAGTO_NFCE where "
                                    "ID_NFVENDA = %1 order by ID_NUMPAG")
                         .arg(nf.id_NFVenda)),
              (QStringList{QStringLiteral("12|16"), QStringLiteral("8|17")}));
    // The receivables follow the order of the payments, so the values and due dates can be checked
    // by position.
    const std::vector<pos::TParcelaVendaPdv> &parcelas = f.VendaGravada().parcelas;
    ASSERT_EQ(parcelas.size(), 2u);
    EXPECT_EQ(parcelas[0].valor, Currency(12));
    EXPECT_EQ(parcelas[0].vencimento, QDate(2027, 1, 5));
    EXPECT_EQ(parcelas[1].valor, Currency(8));
    EXPECT_EQ(parcelas[1].vencimento, QDate(2027, 2, 5));
    confereParesEquilibrados();
}

// The payments the cashier took are written from the sale's value and read back as they were taken: the
// cash net of its change, the card with the TEF's data and authorisation, empty texts as none.
TEST_F(PagamentosNFCeTest, OsPagamentosVoltamComoForamTomados)
{
    TGravacaoVenda f;
    vendaComTroco(f, Currency(5));
    Pagamento(f, 1, "10");
    Pagamento(f, 3, "2", QString(), QString(), 1);
    // The reference points into the payments vector, so it must not be used after another payment
    // is added, which may move the elements.
    pos::TPagamentoAberto &p = ultimo(f);
    p.tefBin = QStringLiteral("411111");
    p.tefCodigoCartao = QStringLiteral("1234");
    p.tefAutorizacao = QStringLiteral("AUT77");
    p.transacaoConfirmada = QStringLiteral("N");
    const TDados_NF nf = grava(f);

    const std::optional<pos::TDadosVendaPdv> v = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->pagamentos.size(), 2u);
    const pos::TPagamentoVendaPdv &dinheiro = v->pagamentos[0];
    EXPECT_EQ(dinheiro.idForma, 1);
    // The 10 handed over less the 5 of change. The card's 2 below is stored whole, since change
    // comes off cash.
    EXPECT_EQ(dinheiro.valor, Currency(5));
    EXPECT_EQ(dinheiro.idParcelamento, 2);
    // Joining the five texts checks them all with one comparison: if any of them held something,
    // the result would not be empty.
    EXPECT_EQ(dinheiro.tefBin + dinheiro.tefCodigoCartao + dinheiro.tefAutorizacao + dinheiro.pixAutorizacao +
                  dinheiro.transacaoConfirmada,
              QString());
    const pos::TPagamentoVendaPdv &cartao = v->pagamentos[1];
    EXPECT_EQ(cartao.idForma, 3);
    EXPECT_EQ(cartao.valor, Currency(2));
    EXPECT_EQ(cartao.tefBin, QStringLiteral("411111"));
    EXPECT_EQ(cartao.tefCodigoCartao, QStringLiteral("1234"));
    EXPECT_EQ(cartao.tefAutorizacao, QStringLiteral("AUT77"));
    EXPECT_EQ(cartao.transacaoConfirmada, QStringLiteral("N"));
    // Checks the column itself and not the value read back: the cash row has a null TEF_BIN in the
    // database, and it is the only one, as the card row has its number.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1 and "
                                   "TEF_BIN is null")
                        .arg(nf.id_NFVenda)),
              QStringLiteral("1"));
    // 5 + 2 paid plus 5 of change gives back the 12 the customer handed over, so nothing is lost
    // by storing cash net.
    EXPECT_EQ(v->TotalPago() + v->cabecalho.troco, Currency(12));
}

// After the sale is recorded, GravarTransacaoTEFEnviada writes the given flag on that sale's
// credit, debit and PIX rows. The cash row, and the card payment of another sale, must stay
// without one.
TEST_F(PagamentosNFCeTest, TransacaoTEFEnviadaMarcaCartoesEPixDestaVenda)
{
    // Recorded first so that there is a foreign card row to be marked by mistake if the update
    // were not limited to the last sale.
    TGravacaoVenda outra;
    relogio(outra);
    PreencheVenda(outra, 1);
    Pagamento(outra, 3, "10", QString(), QString(), 1);
    grava(outra);
    TGravacaoVenda f;
    relogio(f);
    PreencheVenda(f, 1);
    Pagamento(f, 1, "1");
    Pagamento(f, 3, "2", QString(), QString(), 1);
    Pagamento(f, 4, "3", QString(), QString(), 1);
    Pagamento(f, 8, "4", QString(), QStringLiteral("17"));
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), QDate(2027, 1, 5), Currency(4),
                                16, 0, 0);
    const TDados_NF nf = grava(f);
    // Called when grava has already confirmed, so the recording object must still know which sale
    // it wrote.
    f.GravarTransacaoTEFEnviada(QStringLiteral("N"));
    // Ids are shown relative to this sale, as the generated values differ between runs: 0 is this
    // sale and -1 the one recorded just before it. A missing flag is shown as a dash.
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_NFVENDA - %1, VLR_PAGTO, coalesce(TRANSACAO_CONFIRMADA, '-') from "
                              "TB_NFVENDA_FMAPAGTO_NFCE order by ID_NUMPAG")
                   .arg(nf.id_NFVenda)),
        (QStringList{QStringLiteral("-1|10|-"), QStringLiteral("0|1|-"), QStringLiteral("0|2|N"),
                     QStringLiteral("0|3|N"), QStringLiteral("0|4|N")}));
}

// Ceará's CF-e: the validator's payments point at the card rows (a local id only while unlinked, a queue id
// always), the wallet payment's order row takes its payment and the sale; an NFC-e links no validator
// payment.
TEST_F(PagamentosNFCeTest, CearaLigaPagamentosDoValidadorEACarteiraAoPagamento)
{
    // These two tables are emptied by hand because the queries below read them whole.
    Executa(conexao(), QStringLiteral("delete from TB_VFPE"));
    Executa(conexao(), QStringLiteral("delete from TB_PAG_SHIPAY"));
    // Row 1 has local id 7 and is free; row 2 has the same local id but is already linked to 99;
    // row 3 has queue id 8; row 4 has local id 9, which no payment uses. Together they show which
    // rows may be linked and which must be left alone.
    for (const char *v : {"1, 7, null, null", "2, 7, null, 99", "3, null, 8, null", "4, 9, null, null"})
        Executa(conexao(), QStringLiteral("insert into TB_VFPE (ID, ID_PAGAMENTO_LOCAL, ID_FILA, ID_NUMPAG) "
                                          "values (%1)")
                               .arg(QString::fromLatin1(v)));
    for (const char *v : {"0, 'ord-1'", "-1, 'ord-2'"})
        Executa(conexao(),
                QStringLiteral("insert into TB_PAG_SHIPAY (ID_NUMPAG, ORDER_ID, ID_NFVENDA) values "
                               "(%1, 0)")
                    .arg(QString::fromLatin1(v)));
    pos::TEmitente::UF = QStringLiteral("CE");
    // Fills and records the same sale as either document type. Credit looks for local id 7 and
    // debit for queue id 8, as the local flag says. The financial step is left out, because the
    // links are checked on the payment rows alone.
    const auto venda = [](TGravacaoVenda &f, const QString &tipo) {
        relogio(f);
        PreencheVenda(f, 1);
        Pagamento(f, 3, "4", QString(), QString(), 1);
        ultimo(f).vfpe.idPagamento = 7;
        ultimo(f).vfpe.id = 1;
        ultimo(f).vfpe.local = true;
        Pagamento(f, 4, "3", QString(), QString(), 1);
        ultimo(f).vfpe.idPagamento = 8;
        ultimo(f).vfpe.id = 3;
        ultimo(f).vfpe.local = false;
        Pagamento(f, 14, "3", QStringLiteral("ShiPay"));
        f.ShiPayOrderId = QStringLiteral("ord-1");
        const TDados_NF nf = f.GravaNFCe(tipo, false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.Confirma();
        return nf;
    };
    TGravacaoVenda nfce;
    venda(nfce, QStringLiteral("NFCE"));
    // The one linked row is row 2, which was set up with 99, so the NFC-e added no link.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_VFPE where ID_NUMPAG is not null")),
              QStringLiteral("1"));
    // Puts the order row back to its starting state, so that the values checked at the end can
    // only come from the second sale.
    Executa(conexao(),
            QStringLiteral("update TB_PAG_SHIPAY set ID_NUMPAG = 0, ID_NFVENDA = 0 where ORDER_ID = "
                           "'ord-1'"));

    TGravacaoVenda f;
    const TDados_NF nf = venda(f, QStringLiteral("SAT"));
    pos::TEmitente::UF = QStringLiteral("SP");
    // Payment keys are generated, so the expected texts are built by looking up the key of each
    // form within this sale.
    const auto numPag = [&](int forma) {
        return valor(
            QStringLiteral("select ID_NUMPAG from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1 and "
                           "ID_FMANFCE = %2")
                .arg(nf.id_NFVenda)
                .arg(forma));
    };
    // Row 1 takes the credit payment and row 3 the debit one. Row 2 keeps 99 although its local id
    // matches, and row 4 stays unlinked, shown as 0.
    EXPECT_EQ(linhas(QStringLiteral("select ID, coalesce(ID_NUMPAG, 0) from TB_VFPE order by ID")),
              (QStringList{QStringLiteral("1|") + numPag(3), QStringLiteral("2|99"),
                           QStringLiteral("3|") + numPag(4), QStringLiteral("4|0")}));
    // Only the order named in ShiPayOrderId receives the payment and the sale; ord-2 keeps the -1
    // and 0 it was inserted with.
    EXPECT_EQ(
        linhas(QStringLiteral("select ORDER_ID, ID_NUMPAG, ID_NFVENDA from TB_PAG_SHIPAY order by ORDER_ID")),
        (QStringList{QStringLiteral("ord-1|%1|%2").arg(numPag(14)).arg(nf.id_NFVenda),
                     QStringLiteral("ord-2|-1|0")}));
}

// AjustaCustoMedio goes through the productions registered during the sale and blends the cost of
// each assembled one into the product's average. A production marked N in MONTADO is not blended
// in and stays in the list.
TEST_F(PagamentosNFCeTest, CustoMedioDeDuasProducoesEUmaNaoMontada)
{
    Executa(
        conexao(),
        QStringLiteral("update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, PRC_MEDIO) values "
                       "(1, 10, 5) matching (ID_IDENTIFICADOR)"));
    Executa(conexao(), QStringLiteral("delete from TB_EST_COMP_ITEM_USADO"));
    Executa(conexao(), QStringLiteral("delete from TB_EST_COMP_PRODUCAO"));
    for (const char *p : {"(1, 1, 10, 'S', 'M')", "(2, 1, 10, 'S', 'M')", "(3, 1, 10, 'S', 'N')"})
        Executa(conexao(),
                QStringLiteral("insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_IDENTIFICADOR, QT_COMPPRO, "
                               "GERADO, MONTADO) values ") +
                    QString::fromLatin1(p));
    // Each production of 10 units used 10 of product 2 at 8, so each assembled unit costs 8. The
    // placeholder %1 appears twice and is filled by a single arg call, which gives the item and
    // its production the same id.
    for (int p = 1; p <= 3; ++p)
        Executa(
            conexao(),
            QStringLiteral("insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR, "
                           "QTD_ITEM, PRC_MEDIO) values (%1, %1, 2, 10, 8)")
                .arg(p));
    TGravacaoVenda f;
    // The first argument is the product and the second the production. Production 3, the one not
    // assembled, is registered first, so skipping it must not stop the two that follow. Were it
    // counted as well, the average would be (10 x 7.25 + 10 x 8) / 20 = 7.625.
    f.InsereIdIdentificador(1, 3);
    f.InsereIdIdentificador(1, 1);
    f.InsereIdIdentificador(1, 2);
    f.AjustaCustoMedio();
    // (10 x 5 + 10 x 8) / 20 = 6.5; then (10 x 6.5 + 10 x 8) / 20 = 7.25 (stock is not moved).
    EXPECT_EQ(valor(QStringLiteral("select PRC_MEDIO from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1")),
              QStringLiteral("7.25"));
    // Productions 1 and 2 have left the list after being costed; only the one still to be
    // assembled remains.
    ASSERT_EQ(f.Aberta.importados.composicoes.size(), 1u);
    EXPECT_EQ(f.Aberta.importados.composicoes.front().idCompProducao, 3);
}

// The instalments of an imported order become the sale's payments.
TEST_F(PagamentosNFCeTest, TrazerParcelamentoComoTabela)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("DAV-GERARPARCELAS"), QStringLiteral("S"),
                                        QString()));
    // Plan 47 has four instalments at 30 days with a down payment and names form 3. The expected
    // payments are nevertheless forms 1 and 5: the instalment due today comes in as cash and the
    // others as a term sale.
    Executa(
        conexao(),
        QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, "
                       "ENTRADA, ID_FMAPGTO, STATUS) values (47, 'Entrada + 3', 4, 30, 'S', 3, 'A') "
                       "matching (ID_PARCELA)"));
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<int, int>> parcelas; // plan, days from today (values 50 then 100 each)
        bool comPix;
        bool importa;
        QString aviso;
        QStringList pagamentos;    // ID_FORMAPAG|VALOR
        QStringList parcelasPrazo; // NumeroParcela|Valor
    };
    // The first case adds up to 50 + 3 x 100 = 350; today's 50 becomes the cash payment, and the
    // remaining three are numbered again from 1. In the other two, an overdue instalment or a form
    // that is not active refuses the import as a whole: one warning, no payments and no
    // instalments.
    const std::vector<Caso> casos = {
        {"entrada e três parcelas",
         {{47, 0}, {47, 30}, {47, 60}, {47, 90}},
         true,
         true,
         QString(),
         {QStringLiteral("1|50"), QStringLiteral("5|300")},
         {QStringLiteral("1|100"), QStringLiteral("2|100"), QStringLiteral("3|100")}},
        {"PIX vencido ontem",
         {{16, -1}},
         true,
         false,
         QStringLiteral(
             "Há parcelas com vencimento menor que hoje.\r\nAs parcelas não serão importadas do DAV."),
         {},
         {}},
        {"forma inativa",
         {{16, 5}},
         false,
         false,
         QStringLiteral(
             "A forma de pagamento Pagamento Instantâneo (PIX) informada no DAV não foi encontrada ou está "
             "inativa."),
         {},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows of the previous case belong to the same order, 900, and would otherwise be
        // imported along with the new ones.
        Executa(conexao(), QStringLiteral("delete from TB_PED_VENDA_PARCELAS"));
        int id = 1;
        for (const auto &[plano, dias] : c.parcelas) {
            // Due dates are counted from the database's current date, because this test sets no
            // fixed clock and the import compares them with today. Fixed dates would become
            // overdue as time passes.
            Executa(conexao(),
                    QStringLiteral("insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, "
                                   "ID_PARCELA, DT_VENCTO, VALOR, ID_PORTADOR) values (%1, 900, %2, "
                                   "dateadd(%3 day to current_date), %4, 1)")
                        .arg(id)
                        .arg(plano)
                        .arg(dias)
                        .arg(id == 1 ? 50 : 100));
            ++id;
        }
        TGravacaoVenda f;
        QStringList avisos;
        // The warnings are collected in a list, so the test can check the exact text and also that
        // a successful import gives none.
        f.DefineAviso([&](const QString &m) { avisos << m; });
        std::vector<pos::TFormaAtivaNFCe> formas;
        const auto forma = [&](int idForma, const QString &d, const QString &n) {
            formas.push_back({idForma, d, n});
        };
        forma(1, QStringLiteral("Dinheiro"), QStringLiteral("01"));
        forma(5, QStringLiteral("A Prazo"), QStringLiteral("05"));
        // The forms offered to the import are the active ones. Leaving PIX out here is what makes
        // it inactive in the last case; nothing changes in the database.
        if (c.comPix)
            forma(8, QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
        // The result says whether the instalments were taken over. It is checked together with the
        // lists below, since a refusal must also leave the sale's payments empty.
        EXPECT_EQ(f.TrazerParcelamento(formas, QStringLiteral("DAV"), 900, Currency(350)), c.importa);
        EXPECT_EQ(avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        QStringList pagamentos, prazo;
        for (const pos::TPagamentoAberto &p : f.Aberta.pagamentos)
            pagamentos << QString::number(p.idForma) + QLatin1Char('|') + QString::number(p.valor.toDouble());
        for (const TParcelaAberta &p : f.Aberta.parcelas.prazo)
            prazo << p.numero + QLatin1Char('|') + QString::number(p.valor.toDouble());
        EXPECT_EQ(pagamentos, c.pagamentos);
        EXPECT_EQ(prazo, c.parcelasPrazo);
    }
}
