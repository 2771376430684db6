// The automatic receiving of the receivables of instalment plans marked for it: what is listed, the once-a-day
// opening check, each receivable settled once in its own transaction (also by two stations at once), the stop
// at a plan without a bank, and the road through the receivables browse window (its opening and its menu).
#include "../contas_fixture.h"

#include <future>

#include <QAction>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/recebimento_automatico.h"
#include "backoffice/finance/receivables/ui/recebimento_automatico_acoes.h"
#include "forms_test_support.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using namespace tavil::backoffice::contas;
using platform::Currency;
using platform::db::Transaction;

constexpr int kFuncionario = 3;
const QString kPergunta = QStringLiteral("Existem %1 Contas a Receber programadas para recebimento hoje! Deseja receber?");

class RecebimentoAutomatico : public ContasTest
{
protected:
    void SetUp() override
    {
        formsApp();
        TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA_MOVTO"});
        ContasTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_BANCO_CTA", "TB_NFVENDA_FMAPAGTO_NFCE",
                                              "TB_NFVENDA", "TB_PARCELAMENTO"});
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'VERIFICOU_RECEB_AUT'"));
        shared::GravaParametro(conexao(), QStringLiteral("CTA_CAIXA"), QStringLiteral("5"), QString(), 0, true);
        shared::GravaParametro(conexao(), QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("120"), QString(), 0,
                               true);
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (1, 40, 'A')"));
        // 1: cash; 2: chart account 40 into bank account 1; 3: chart account 5 with a bank (cash all the same);
        // 4: chart account 41 without a bank; 9: not marked
        plano(1, 1, 0, 0);
        plano(2, 1, 40, 1);
        plano(3, 1, 5, 1);
        plano(4, 1, 41, 0);
        plano(9, 0, 0, 0);
        exec(QStringLiteral("alter sequence GEN_TB_MOVDIARIO_ID restart with 1000"));
    }

    void TearDown() override
    {
        for (const char *n : {"VerificaRecebimentoAutomatico", "VerificarRecebimentoAutomaticoClick"})
            RegistraManipuladorBrowse(QLatin1String(n), {});
        ContasTest::TearDown();
    }

    static void plano(int id, int automatico, int contaPlano, int banco)
    {
        exec(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, RECEBAUT, ID_PLANOCONTA, ID_BANCO, "
                            "DATA_RECEB_AUT) values (%1, 'Plano %1', %2, %3, %4, current_date - 30)")
                 .arg(id)
                 .arg(automatico)
                 .arg(contaPlano)
                 .arg(banco));
    }

    // A sale paid on `plano` whose receivable `id` was issued `emitidaHa` days ago and falls due in
    // `venceEm` days.
    static void parcela(int id, int plano, const char *valor, int emitidaHa = 5, int venceEm = 0)
    {
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS) "
                            "values (%1, %1, '1', '55', 123, 'E')")
                 .arg(id));
        exec(QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, ID_PARCELA, "
                            "VLR_PAGTO) values (%1, %1, 3, %2, %3)")
                 .arg(id)
                 .arg(plano)
                 .arg(QLatin1String(valor)));
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DOCUMENTO, TIP_CTAREC, VLR_CTAREC, "
                            "DT_EMISSAO, DT_VENCTO) values (%1, 123, 'NF %1-01', 'N', %2, current_date - %3, "
                            "current_date + %4)")
                 .arg(id)
                 .arg(QLatin1String(valor))
                 .arg(emitidaHa)
                 .arg(venceEm));
        exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (%1, %1, '%1')").arg(id));
    }

    // A receipt at the cashier's in `t`, as the receiving window posts it: the settlement and the money into
    // the cash.
    void recebeNoCaixa(Transaction &t, int id, const char *valor, const QString &hora)
    {
        ASSERT_EQ(shared::LancaBaixaContaReceber(t, id, hoje, hora, reais(valor), Currency(), Currency(),
                                                 Currency(), 5, Currency(), QStringLiteral("T"), QString(), 0,
                                                 0),
                  shared::kBaixaTituloFeita);
        ASSERT_GT(shared::InsereMovimentoDiario(t.connection(), 5, hora, platform::TDateTime(),
                                                QStringLiteral("Recebimento no caixa"), QStringLiteral("D"),
                                                reais(valor), -1, QString(), &t),
                  0);
    }

    static QString verificada() { return le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'VERIFICOU_RECEB_AUT'")); }

    // "receivable:kind value account marked" of every settlement, in receivable order.
    static QStringList baixas()
    {
        return linhas(QStringLiteral("select B.ID_CTAREC || ':' || B.TIP_RECBTO, B.VLR_RECEB, B.ID_CTAPLA, "
                                     "R.RECEB_AUT from TB_CTAREC_BAIXA B join TB_CONTA_RECEBER R on R.ID_CTAREC = "
                                     "B.ID_CTAREC order by B.ID_CTAREC"));
    }

    bool executa(bool aoAbrir, bool resposta = true)
    {
        TDialogoRecebimentoAutomatico d;
        d.confirma = [this, resposta](int quantidade) {
            perguntas << quantidade;
            return resposta;
        };
        return VerificaRecebimentoAutomatico(conexao(), aoAbrir, d);
    }

    std::unique_ptr<TFormBrowse> abre()
    {
        shared::CodigoFuncionarioLogado = kFuncionario;
        exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values "
                            "(%1, %2, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                 .arg(kFuncionario)
                 .arg(ModuloBrowsePorNome(QStringLiteral("CTASRECEBER"))->numero));
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = kFuncionario;
        shared::ModuloAtual = QStringLiteral("CTASRECEBER");
        auto janela = std::make_unique<TFormBrowse>(QStringLiteral("CTASRECEBER"), c);
        janela->FormShow();
        return janela;
    }

    QList<int> perguntas;
};

// Due, unsettled receivables of marked plans issued on or after the plan's date are listed; one issued before
// it, one already settled (for part of its value), one due tomorrow and one of an unmarked plan are not.
TEST_F(RecebimentoAutomatico, OnlyDueUnsettledReceivablesOfMarkedPlansAreListed)
{
    parcela(1, 1, "100");
    parcela(2, 1, "50", 40);     // issued before DATA_RECEB_AUT
    parcela(3, 1, "60", 5, 1);   // due tomorrow
    parcela(4, 9, "70");         // plan not marked
    parcela(5, 1, "80", 5, -3);  // overdue
    parcela(6, 1, "90");
    {
        Transaction t(conexao());
        recebeNoCaixa(t, 6, "10", QStringLiteral("09:00"));
        t.commit();
    }
    QStringList listadas;
    for (const TParcelaAutomatica &p : ParcelasRecebimentoAutomatico(conexao()))
        listadas << QStringLiteral("%1 %2 %3").arg(p.idContaReceber).arg(p.valor.toDouble(), 0, 'f', 2).arg(p.nome);
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("1 100.00 MARIA DA SILVA"), QStringLiteral("5 80.00 MARIA DA SILVA")}));
}

// A due receivable is settled once for its full value ("T"), marked RECEB_AUT 1, its money posted to the daily
// movement (cash, also chart account 5 with a bank) or to the bank (chart account 40 with bank account 1), and
// the check's date becomes today; a second opening the same day runs nothing, the menu's check finds nothing.
TEST_F(RecebimentoAutomatico, ADueReceivableIsSettledOnceAndTheOpeningCheckRunsOnceADay)
{
    parcela(1, 1, "100");
    parcela(2, 2, "200");
    parcela(3, 3, "300");
    EXPECT_TRUE(executa(true));
    EXPECT_EQ(perguntas, QList<int>{3});
    EXPECT_EQ(baixas(), (QStringList{QStringLiteral("1:T 100 5 1"), QStringLiteral("2:T 200 40 1"),
                                     QStringLiteral("3:T 300 5 1")}));
    EXPECT_EQ(verificada(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(linhas(QStringLiteral("select ID_CONTA, VALOR, TIP_MOVTO, TIPO_LACTO, HISTORICO from TB_BANCO_CTA_MOVTO")),
              QStringList{QStringLiteral("1 200 C R Rec. Contas - NF 2-01 - MARIA DA SILVA")});
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO where TIP_MOVTO = 'D' and ID_CTAPLA = 5 and "
                                    "HISTORICO starting with 'Rec. Contas - NF '")),
              2);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Dados gravados com sucesso."));

    // the same day: the opening asks nothing, and the menu's check finds nothing left
    parcela(4, 1, "400");
    hook->clear();
    EXPECT_FALSE(executa(true));
    EXPECT_EQ(perguntas, QList<int>{3});
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = 4")), 0);
    EXPECT_TRUE(executa(false));
    EXPECT_EQ(perguntas, (QList<int>{3, 1}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 4);
    hook->clear();
    EXPECT_FALSE(executa(false));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não há dados para exibir.")});
}

// The first use stores yesterday and runs at once; a No stores today all the same; without a marked plan the
// date stays as it was.
TEST_F(RecebimentoAutomatico, TheStoredDateFollowsTheAnswerAndTheMarkedPlans)
{
    parcela(1, 1, "100");
    EXPECT_FALSE(executa(true, false));
    EXPECT_EQ(perguntas, QList<int>{1});
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
    EXPECT_EQ(verificada(), hoje.toString(QStringLiteral("dd/MM/yyyy")));

    exec(QStringLiteral("update TB_PARCELAMENTO set RECEBAUT = 0"));
    exec(QStringLiteral("update TB_PARAMETRO set CONTEUDO = '%1' where INFORMACAO = 'VERIFICOU_RECEB_AUT'")
             .arg(hoje.addDays(-2).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_FALSE(executa(true));
    EXPECT_EQ(verificada(), hoje.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(perguntas, QList<int>{1});
}

// A plan to a chart account other than cash without a bank stops the run with its message; the receivables
// before it stay received, the ones after it are not touched.
TEST_F(RecebimentoAutomatico, APlanWithoutABankStopsTheRunAndKeepsTheEarlierRows)
{
    parcela(1, 1, "100");
    parcela(2, 4, "200");
    parcela(3, 1, "300");
    EXPECT_TRUE(executa(false));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("1:T 100 5 1")});
    EXPECT_EQ(mensagens(), (QStringList{kRecebimentoAutomaticoSemPlanoConta, QStringLiteral("Dados gravados com sucesso.")}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where RECEB_AUT = 1")), 1);
}

// Two stations settling one receivable at once settle it once: the second waits for the first one's row lock,
// then finds the settlement and writes nothing.
TEST_F(RecebimentoAutomatico, TwoStationsSettleOneReceivableOnce)
{
    parcela(1, 1, "100");
    const QList<TParcelaAutomatica> parcelas = ParcelasRecebimentoAutomatico(conexao());
    ASSERT_EQ(parcelas.size(), 1);
    auto &tdb = TestDatabase::instance();
    auto estacaoA = tdb.connect();
    auto ta = std::make_unique<Transaction>(*estacaoA);
    recebeNoCaixa(*ta, 1, "100", QStringLiteral("10:00"));
    const TParcelaAutomatica p = parcelas.first();
    auto estacaoB = std::async(std::launch::async, [&tdb, p] {
        auto conexaoB = tdb.connect();
        return RecebeParcelaAutomatica(*conexaoB, p, 5, 120);
    });
    ASSERT_TRUE(tdb.waitForRunningStatement(QStringLiteral("with lock"), 1));
    ta->commit();
    EXPECT_EQ(estacaoB.get(), TRecebimentoParcela::JaBaixada);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with 'Rec. Contas'")), 0);
    EXPECT_EQ(le(QStringLiteral("select coalesce(RECEB_AUT, 0) from TB_CONTA_RECEBER where ID_CTAREC = 1")), QStringLiteral("0"));
}

// A failure while receiving ends the run there: that receivable has nothing written, the earlier one stays
// received, and the date is not stored.
TEST_F(RecebimentoAutomatico, AFailureEndsTheRunWithNothingOfThatReceivableWritten)
{
    parcela(1, 1, "100");
    parcela(2, 1, "200");
    exec(QStringLiteral("create exception EX_TESTE_RECEB_AUT 'falha injetada'"));
    exec(QStringLiteral("create trigger TG_TESTE_RECEB_AUT for TB_CONTA_RECEBER before update as begin if "
                        "(new.ID_CTAREC = 2 and new.RECEB_AUT = 1) then exception EX_TESTE_RECEB_AUT; end"));
    const bool recebeu = executa(false);
    exec(QStringLiteral("drop trigger TG_TESTE_RECEB_AUT"));
    exec(QStringLiteral("drop exception EX_TESTE_RECEB_AUT"));
    EXPECT_TRUE(recebeu);
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("1:T 100 5 1")});
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with 'Rec. Contas - NF 2'")), 0);
    EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Não foi possível gravar os dados.")));
    EXPECT_EQ(verificada(), hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
}

// A receivable above what a daily movement holds: its refusal ("Valor maior que o permitido.") is said once
// its transaction was rolled back (the guard of the tests fails a message shown while one is open), then the
// failure that ends the run. The earlier receivable stays received into the cash; the balances move by it
// alone.
TEST_F(RecebimentoAutomatico, AReceivableAboveTheMovementCeilingIsRefusedAfterItsRollback)
{
    parcela(1, 1, "100");
    parcela(2, 2, "1000000000");
    const auto antes = FotografaSaldos(conexao());
    EXPECT_TRUE(executa(false));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("1:T 100 5 1")});
    ASSERT_EQ(mensagens().size(), 2) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensagens().first(), QStringLiteral("Valor maior que o permitido."));
    EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Não foi possível gravar os dados.")));
    EXPECT_EQ(DiferencasSaldos(antes, FotografaSaldos(conexao())),
              (QStringList{QStringLiteral("conta do plano 5: 0.0000 -> 100.0000 (+100.0000)"),
                           QStringLiteral("conta do plano 120: 0.0000 -> -100.0000 (-100.0000)"),
                           QStringLiteral(
                               "a receber do cliente 123: 1000000100.0000 -> 1000000000.0000 (-100.0000)")}));
}

// Through the receivables window: the first opening of the day asks and receives, the second asks nothing, and
// "Verificar contas com recebimento automático" runs every time; the menu item waits for its installation.
TEST_F(RecebimentoAutomatico, TheReceivablesWindowChecksAtItsOpeningAndFromItsMenu)
{
    parcela(1, 1, "100");
    {
        auto janela = abre();
        QAction *item = janela->findChild<QAction *>(QStringLiteral("VerificarRecebimentoAutomatico1"));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(item->toolTip(), shared::kTextoNaoDisponivel);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
        InstalaRecebimentoAutomatico();
        EXPECT_TRUE(item->isEnabled());
    }
    hook->clear();
    hook->answers = {platform::AnswerYes};
    {
        auto janela = abre();
        EXPECT_EQ(hook->texts(), (QStringList{kPergunta.arg(1), QStringLiteral("Dados gravados com sucesso.")}));
        EXPECT_EQ(baixas(), QStringList{QStringLiteral("1:T 100 5 1")});
    }
    parcela(2, 1, "200");
    hook->clear();
    auto janela = abre();
    EXPECT_TRUE(hook->texts().isEmpty());
    hook->answers = {platform::AnswerYes};
    janela->findChild<QAction *>(QStringLiteral("VerificarRecebimentoAutomatico1"))->trigger();
    EXPECT_EQ(hook->texts(), (QStringList{kPergunta.arg(1), QStringLiteral("Dados gravados com sucesso.")}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 2);
}

} // namespace
} // namespace tavil::test
