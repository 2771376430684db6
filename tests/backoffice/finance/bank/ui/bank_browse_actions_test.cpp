// The bank accounts' and bank movements' record actions through the browse window: the movement's reversal
// (never a delete) in one transaction, its refusals, the alter gates, the account's delete and the
// reconciliation of the account in use.
#include "treasury_fixture.h"

#include <QDialog>
#include <QTimer>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"
#include "forms_test_support.h"
#include "platform/db/transaction.h"
#include "platform/ui/image_button.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

constexpr int kFuncionario = 3;

class BankBrowseActions : public TreasuryMovementsTest
{
protected:
    void SetUp() override
    {
        formsApp();
        TreasuryMovementsTest::SetUp();
        shared::CodigoFuncionarioLogado = kFuncionario;
        for (const char *m : {"BANCOS", "MOVBANCOS"})
            exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values "
                                "(%1, %2, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                     .arg(kFuncionario)
                     .arg(ModuloBrowsePorNome(QLatin1String(m))->numero));
        exec(QStringLiteral("delete from TB_BANCO_CTA_CART"));
        // the keys the tests write stay below the generator's
        exec(QStringLiteral("alter sequence GEN_TB_BANCO_CTA_MOVTO_ID restart with 1000"));
        exec(QStringLiteral("alter sequence GEN_TB_MOVDIARIO_ID restart with 1000"));
        InstalaAcoesBrowseBancos();
    }

    void TearDown() override
    {
        for (const char *n : {"TFormCadMovBancario", "TFormConciliacao", "TFormCadBancos"})
            shared::RegistraFormulario(QLatin1String(n), {});
        TreasuryMovementsTest::TearDown();
    }

    std::unique_ptr<TFormBrowse> abre(const char *modulo, int contaEmUso = 0)
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = kFuncionario;
        c.iContaEmUso = contaEmUso;
        shared::ModuloAtual = QLatin1String(modulo);
        auto janela = std::make_unique<TFormBrowse>(QLatin1String(modulo), c);
        janela->FormShow();
        janela->LimpaFiltros();
        return janela;
    }

    static void movimento(int id, int conta, const char *valor, const char *tipo, int destino,
                          const char *compensado = "null")
    {
        exec(QStringLiteral("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, DT_MOVTO, DT_PREDATA, DT_COMPENS, HISTORICO, "
                            "VALOR, ID_CONTA, TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO, DT_REC_PAGTO) values (%1, "
                            "'2026-12-01', '2026-12-01', %2, 'Cheque 77', %3, %4, iif(%3 < 0, 'D', 'C'), %5, "
                            "'%6', '2026-12-01')")
                 .arg(id)
                 .arg(QLatin1String(compensado), QLatin1String(valor))
                 .arg(conta)
                 .arg(destino)
                 .arg(QLatin1String(tipo)));
    }

    // A movement as the bank movement window writes it, with its postings: money out of account 1 paid to
    // chart account 301 (a transfer, the counter-entry with it), or money into account 2 from chart account
    // 302 (its counterpart posted beside it). Answers its key.
    static int lancado(int conta, const char *valor, int destino)
    {
        platform::db::Transaction t(conexao());
        const platform::Currency v = reais(valor);
        const bool saida = v < platform::Currency();
        EXPECT_TRUE(shared::LancaMovimentoBancario(
            t, conta, 200 + conta, destino, QStringLiteral("Cheque 77"),
            saida ? QStringLiteral("D") : QStringLiteral("C"),
            saida ? QStringLiteral("S") : QStringLiteral("D"), v, QDate(2026, 12, 1)));
        if (!saida) {
            EXPECT_GT(shared::LancaMovimentoDiario(conexao(), destino, platform::TDateTime(),
                                                   QStringLiteral("10:00"), QStringLiteral("Cheque 77"),
                                                   QStringLiteral("C"), v, -1, QString(), QString(),
                                                   QString(), &t),
                      0);
        }
        t.commit();
        return le(QStringLiteral("select max(ID_MOVBCO) from TB_BANCO_CTA_MOVTO")).toInt();
    }

    void exclui(TFormBrowse &janela, int id)
    {
        ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_MOVBCO"), id));
        hook->clear();
        janela.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonExcluir"))->Click();
    }

    // The movements, their ledger rows and links, one text.
    static QString estado()
    {
        return le(QStringLiteral("select count(*) || '/' || coalesce(list(TIPO_LACTO, ''), '') from (select "
                                 "TIPO_LACTO from TB_BANCO_CTA_MOVTO order by ID_MOVBCO)")) +
               QLatin1Char(' ') + le(QStringLiteral("select count(*) from TB_MOVDIARIO")) + QLatin1Char(' ') +
               le(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO"));
    }
};

// Money that went out (−100,00) is reversed by a "C" movement of +100,00 with "C" 100,00 on the counterpart
// and "D" 100,00 on the bank's chart account, both linked to it; neither can be reversed again.
TEST_F(BankBrowseActions, AMovementIsReversedByACounterMovementWithItsTwoPostings)
{
    const int saida = lancado(1, "-100", 301);
    const int entrada = lancado(2, "50", 302);
    const QString dia = le(QStringLiteral("select current_date from rdb$database"));
    auto janela = abre("MOVBANCOS");
    hook->answers = {platform::AnswerYes};
    exclui(*janela, saida);
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("O sistema não permite excluir lançamentos.\nO lançamento "
                                                         "será estornado.\nProsseguir?"),
                                          QStringLiteral("Registro estornado.")}));
    EXPECT_EQ(le(QStringLiteral("select TIPO_LACTO from TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1").arg(saida)),
              QStringLiteral("E"));
    const QString contra = le(QStringLiteral("select max(ID_MOVBCO) from TB_BANCO_CTA_MOVTO"));
    EXPECT_EQ(le(QStringLiteral(
                     "select TIP_MOVTO || ' ' || VALOR || ' ' || TIPO_LACTO || ' ' || ID_CONTA || ' ' || "
                     "ID_CTA_DEST || ' ' || HISTORICO || ' ' || iif(DT_REC_PAGTO = current_date, 'hoje', "
                     "DT_REC_PAGTO) from "
                     "TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1")
                     .arg(contra)),
              QStringLiteral("C 100.0000 E 1 301 Estorno de %1-Cheque 77 hoje").arg(dia));
    EXPECT_EQ(le(QStringLiteral("select list(M.TIP_MOVTO || ' ' || M.VLR_MOVTO || ' ' || M.ID_CTAPLA, ', ') from "
                                "TB_BANCO_MOVDIARIO K join TB_MOVDIARIO M on M.ID_MOVTO = K.ID_MOVTO where "
                                "K.ID_MOVBCO = %1")
                     .arg(contra)),
              QStringLiteral("C 100.0000 301, D 100.0000 201"));
    // the two movements with their four postings (the transfer's two and the deposit's own linked, the
    // deposit's counterpart not), the reversal with its two
    EXPECT_EQ(estado(), QStringLiteral("3/EDE 6 5"));

    // money that came in: a "D" of −50,00, credit on the bank's chart account, debit on the counterpart
    exclui(*janela, entrada);
    const QString contra2 = le(QStringLiteral("select max(ID_MOVBCO) from TB_BANCO_CTA_MOVTO"));
    EXPECT_EQ(le(QStringLiteral("select TIP_MOVTO || ' ' || VALOR from TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1")
                     .arg(contra2)),
              QStringLiteral("D -50.0000"));
    EXPECT_EQ(le(QStringLiteral("select list(M.TIP_MOVTO || ' ' || M.ID_CTAPLA, ', ') from TB_BANCO_MOVDIARIO K join "
                                "TB_MOVDIARIO M on M.ID_MOVTO = K.ID_MOVTO where K.ID_MOVBCO = %1")
                     .arg(contra2)),
              QStringLiteral("C 202, D 302"));

    // the reversed movement names its reversal; the reversal is one
    exclui(*janela, saida);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Este lançamento já foi estornado pelo lançamento nº %1 de %2.")
                              .arg(contra, dia)});
    exclui(*janela, contra.toInt());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Este lançamento é um estorno e não pode ser estornado novamente.")});
}

// A transfer of 500,00 from BANCO A to BANCO B, written as the bank movement window writes it, reversed from
// the browse on either of its legs: both legs get their counter-movement and every daily row its
// counter-entry, so every balance (both banks' stored and summed balances, every chart account) is back
// where it was before the transfer; neither leg can then be reversed again (the refusal names the
// counter-movement that reversed it), and trying moves nothing.
TEST_F(BankBrowseActions, ATransferReversedFromEitherLegLeavesEveryBalanceAsBefore)
{
    for (const int perna : {0, 1}) {
        SCOPED_TRACE(perna == 0 ? "a saída" : "a entrada");
        const SaldosContas antes = FotografaSaldos(conexao());
        TMovimentoBancario m;
        m.idConta = 1;
        m.historico = QStringLiteral("reserva %1").arg(perna);
        m.valor = reais("500");
        m.idContaDestino = 2;
        m.emissao = m.preDatada = m.recebimentoPagamento = hoje;
        const TGravacaoMovimento r = GravaTransferencia(conexao(), m, 1, 2, reais("500"));
        ASSERT_TRUE(r.gravado);
        ASSERT_EQ(r.movimentos.size(), 2);
        ASSERT_NE(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
        auto janela = abre("MOVBANCOS");
        hook->answers = {platform::AnswerYes};
        exclui(*janela, r.movimentos.at(perna));
        ASSERT_EQ(hook->texts().last(), QStringLiteral("Registro estornado."))
            << hook->texts().join("|").toStdString();
        const SaldosContas depois = FotografaSaldos(conexao());
        EXPECT_EQ(TextoDiferencas(antes, depois), "");
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join("\n").toStdString();
        // either leg is refused naming the counter-movement that reversed it, nothing asked
        const QString dia = le(QStringLiteral("select current_date from rdb$database"));
        for (const int id : r.movimentos) {
            const QString contra = le(
                QStringLiteral("select C.ID_MOVBCO from TB_BANCO_CTA_MOVTO L join TB_BANCO_CTA_MOVTO C on "
                               "C.ID_CONTA = L.ID_CONTA and C.VALOR = -L.VALOR and C.ID_MOVBCO > L.ID_MOVBCO "
                               "and C.HISTORICO = 'Estorno ' || L.HISTORICO where L.ID_MOVBCO = %1")
                    .arg(id));
            ASSERT_FALSE(contra.isEmpty());
            exclui(*janela, id);
            EXPECT_EQ(
                hook->texts(),
                QStringList{QStringLiteral("Este lançamento já foi estornado pelo lançamento nº %1 de %2.")
                                .arg(contra, dia)});
        }
        EXPECT_EQ(TextoDiferencas(depois, FotografaSaldos(conexao())), "");
    }
}

// A failure in the second ledger insert rolls the whole reversal back; No to the question changes nothing.
TEST_F(BankBrowseActions, AFailedOrDeclinedReversalLeavesTheDatabaseUnchanged)
{
    movimento(1, 1, "-100", "S", 301);
    const QString antes = estado();
    auto janela = abre("MOVBANCOS");
    hook->answers = {platform::AnswerNo};
    exclui(*janela, 1);
    EXPECT_EQ(hook->texts().size(), 1); // the question only
    EXPECT_EQ(estado(), antes);

    exec(QStringLiteral("create exception EX_TESTE_DIARIO 'falha injetada'"));
    exec(QStringLiteral("create trigger TESTE_FALHA_DIARIO for TB_MOVDIARIO before insert as begin if (new.TIP_MOVTO "
                        "= 'D') then exception EX_TESTE_DIARIO; end"));
    hook->answers = {platform::AnswerYes};
    exclui(*janela, 1);
    exec(QStringLiteral("drop trigger TESTE_FALHA_DIARIO"));
    exec(QStringLiteral("drop exception EX_TESTE_DIARIO"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(le(QStringLiteral("select TIPO_LACTO from TB_BANCO_CTA_MOVTO where ID_MOVBCO = 1")), QStringLiteral("S"));
}

// What is reversed elsewhere or not at all, and the alter gates of a movement.
TEST_F(BankBrowseActions, ClearedAndLinkedMovementsAreRefusedAndTheAlterGatesHold)
{
    exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                        "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'CTA_CTAS_RECEBER', '302', 0) matching "
                        "(INFORMACAO, ID_FUNCIONARIO)"));
    exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                        "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'CTA_CTAS_PAGAR', '301', 0) matching "
                        "(INFORMACAO, ID_FUNCIONARIO)"));
    movimento(1, 1, "-10", "S", 301, "current_date");
    movimento(2, 1, "20", "R", 302);
    movimento(3, 1, "-30", "P", 301);
    movimento(4, 1, "40", "R", 303); // a receipt against an account of no document: reversed here
    movimento(6, 1, "60", "R", 301); // against the payables (a renegotiation paid by bank): only there
    movimento(5, 1, "-50", "S", 301);
    auto janela = abre("MOVBANCOS");
    struct Caso
    {
        int id;
        const char *estorno, *alteracao;
    };
    const Caso casos[] = {
        {1, "Este lançamento já foi compensado e não pode ser estornado.",
         "Este lançamento já foi compensado e não pode ser alterado."},
        {2, "Este lançamento tem vínculo com uma conta. Estorne-o no módulo CONTAS A RECEBER.",
         "Este lançamento é um crédito de recebimento e não pode ser alterado."},
        {3, "Este lançamento tem vínculo com uma conta. Estorne-o no módulo CONTAS A PAGAR.",
         "Este lançamento é um débito de pagamento e não pode ser alterado."},
        {4, "O sistema não permite excluir lançamentos.\nO lançamento será estornado.\nProsseguir?",
         "Este lançamento é um crédito de recebimento e não pode ser alterado."},
        {6, "Este lançamento tem vínculo com uma conta. Estorne-o no módulo CONTAS A PAGAR.",
         "Este lançamento é um crédito de recebimento e não pode ser alterado."},
    };
    QStringList abertos;
    shared::RegistraFormulario(QStringLiteral("TFormCadMovBancario"), [&abertos](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, [d, &abertos] {
            abertos << QStringLiteral("%1 %2 %3")
                           .arg(d->property("Tag").toInt())
                           .arg(d->property("idMovimentoSelecionado").toInt())
                           .arg(d->property("idContaSelecionada").toInt());
            d->reject();
        });
        return d;
    });
    hook->defaultAnswer = platform::AnswerNo;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        exclui(*janela, c.id);
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.estorno)});
        hook->clear();
        janela->findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonAlterar"))->Click();
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.alteracao)});
    }
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_MOVBCO"), 5));
    janela->findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonAlterar"))->Click();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("1 5 1")});

    // the reconciliation wants one account
    hook->clear();
    janela->ItensMenu.value(QStringLiteral("MenuItemConciliacao"))->trigger();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Para fazer a conciliação é necessário escolher o movimento de apenas uma conta.")});
    int conciliacoes = 0;
    shared::RegistraFormulario(QStringLiteral("TFormConciliacao"), [&conciliacoes](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, [d, &conciliacoes] {
            conciliacoes = d->property("iContaEmUso").toInt();
            d->reject();
        });
        return d;
    });
    auto daConta = abre("MOVBANCOS", 1);
    daConta->ItensMenu.value(QStringLiteral("MenuItemConciliacao"))->trigger();
    EXPECT_EQ(conciliacoes, 1);
}

// A bank account with any movement (a reversed one too) is not deleted; one without is, with its wallets,
// on Yes only.
TEST_F(BankBrowseActions, AnAccountIsDeletedOnlyWithoutMovements)
{
    movimento(1, 1, "-10", "E", 301);
    exec(QStringLiteral("insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CONTA, ID_CARTEIRA) values (1, 2, 1)"));
    auto janela = abre("BANCOS");
    const auto exclui = [&](int conta) {
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CONTA"), conta));
        hook->clear();
        janela->findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonExcluir"))->Click();
    };
    exclui(1);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Existe movimento cadastrado desta conta. \rNão é possivel excluir.")});
    hook->answers = {platform::AnswerNo};
    exclui(2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Deseja continuar a exclusão do cadastro?")});
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA where ID_CONTA = 2")), 1);
    hook->answers = {platform::AnswerYes};
    exclui(2);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro excluído com sucesso."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA where ID_CONTA = 2")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_CART")), 0);
}

} // namespace
} // namespace tavil::test
