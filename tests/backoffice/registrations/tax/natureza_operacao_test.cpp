/*
 * Checks how operation natures are validated, saved and deleted, working on the test database set
 * up by the tax fixture. The saving cases build a nature with Natureza(), pass it to grava() or
 * directly to GravaNatureza(), and then compare the returned gravado and foco, the last recorded
 * message and the rows left behind. The stock movement mark is stored in TB_CFOP_SIS, which the
 * base fixture does not empty, so the class here resets the CFOPs it changes before and after a
 * test. The CFOP rules of the form are checked without a connection, on the object alone.
 */
#include "tax_fixture.h"

#include "backoffice/registrations/tax/natureza_operacao.h"

namespace tavil::test {
namespace {

using backoffice::NaturezaOperacao;

class NaturezaOperacaoTest : public TaxRegistrationTest
{
protected:
    // The base SetUp comes first because exec() dereferences the connection that it publishes.
    void SetUp() override
    {
        TaxRegistrationTest::SetUp();
        exec(QStringLiteral("update TB_CFOP_SIS set EST_BX_AMBOS = 'N' where CFOP in ('5949', '6949')"));
    }
    // The mark is reset while the connection is still set; the base TearDown clears the pointer,
    // and exec() after it would dereference null.
    void TearDown() override
    {
        exec(QStringLiteral("update TB_CFOP_SIS set EST_BX_AMBOS = 'N' where CFOP in ('5949', '6949')"));
        TaxRegistrationTest::TearDown();
    }

    // Only the description is decoded as UTF-8, since it carries accents such as "D'ÁGUA". The
    // rate is preset to "018" so that a test about something else passes the check on TAXA; the
    // remaining fields keep their defaults.
    static NaturezaOperacao Natureza(const char *descricao, const char *cfop)
    {
        NaturezaOperacao n;
        n.descricao = QString::fromUtf8(descricao);
        n.cfop = QString::fromLatin1(cfop);
        n.idCti = QStringLiteral("018");
        return n;
    }

    // Passes the mark just loaded as both the new and the previous value, so the save sees no
    // change of stock movement. The nature is taken by reference because a first save writes
    // idNatOpe into it, and that id lets a second save of the same object be accepted.
    backoffice::GravacaoNatureza grava(NaturezaOperacao &n)
    {
        const auto estoque = backoffice::CarregaMovimentaEstoque(conexao(), n.cfop);
        return backoffice::GravaNatureza(conexao(), n, estoque, estoque.marcado, false);
    }
};

TEST_F(NaturezaOperacaoTest, DuplicateNameAndReturnWithFinanceAreRefused)
{
    NaturezaOperacao venda = Natureza("VENDA D'ÁGUA", "5102");
    // Two blank lines precede the text, one empty and one of spaces. Both are expected to go,
    // while the line break between the two written lines stays.
    venda.observacao = QStringLiteral("\r\n  \r\nPrimeira linha\r\nSegunda");
    ASSERT_TRUE(grava(venda).gravado);
    EXPECT_GT(venda.idNatOpe, 0);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(le(QStringLiteral("select OBSERVACAO from TB_NAT_OPERACAO")),
              QStringLiteral("Primeira linha\r\nSegunda"));
    // Nothing here set gerarFinanceiro, so the "F" comes from its default, which is on.
    EXPECT_EQ(le(QStringLiteral("select GFR from TB_NAT_OPERACAO")), QStringLiteral("F"));

    // Saving it again unchanged is accepted.
    EXPECT_TRUE(grava(venda).gravado);

    // A fresh object with the same name has no id of its own, so it counts as a second nature,
    // unlike the repeated save of venda above.
    NaturezaOperacao outra = Natureza("VENDA D'ÁGUA", "5102");
    const auto r = grava(outra);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.foco, QStringLiteral("DESCRICAO"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Natureza já cadastrada."));

    // 1202 is a return CFOP and the finance option is still on by default, which is the
    // combination refused. Clearing the option on the same object is enough to save it.
    NaturezaOperacao devolucao = Natureza("DEVOLUÇÃO", "1202");
    EXPECT_FALSE(grava(devolucao).gravado);
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral("Para CFOP de devolução não é possível selecionar a opção \"Gerar Financeiro\"."));
    devolucao.gerarFinanceiro = false;
    EXPECT_TRUE(grava(devolucao).gravado);
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_NAT_OPERACAO where CFOP = '1202' and GFR is null")), 1);
    // Two rows: VENDA and DEVOLUÇÃO. The repeated save updated its row and the two refusals added
    // none.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NAT_OPERACAO")), 2);
}

TEST_F(NaturezaOperacaoTest, RequiredFieldsInOrder)
{
    // One field is blank per row and the others are filled, so the message and the focus can come
    // from that field alone. The description of a single space shows that blanks count as empty.
    struct Caso
    {
        const char *descricao, *cfop, *taxa, *mensagem, *foco;
    } casos[] = {
        {" ", "5102", "018", "Campo DESCRICAO deve ser preenchido.", "DESCRICAO"},
        {"VENDA", "", "018", "Campo CFOP deve ser preenchido.", "CFOP"},
        {"VENDA", "5102", "", "Campo TAXA deve ser preenchido.", "ID_CTI"},
    };
    for (const auto &c : casos) {
        NaturezaOperacao n = Natureza(c.descricao, c.cfop);
        // Replaces the "018" that Natureza() presets, which would otherwise hide the missing rate
        // of the third case.
        n.idCti = QString::fromLatin1(c.taxa);
        const auto r = backoffice::GravaNatureza(conexao(), n, {}, false, false);
        EXPECT_FALSE(r.gravado);
        EXPECT_EQ(r.foco, QString::fromLatin1(c.foco));
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NAT_OPERACAO")), 0);
}

TEST_F(NaturezaOperacaoTest, StockMovementAsksTheSupervisorAndSetsTheCFOPPairWithOneAuditRow)
{
    NaturezaOperacao n = Natureza("REMESSA", "5949");
    auto estoque = backoffice::CarregaMovimentaEstoque(conexao(), n.cfop);
    EXPECT_TRUE(estoque.habilitado);
    EXPECT_FALSE(estoque.marcado);
    // The loaded mark is kept before it is overwritten, because GravaNatureza needs the old value
    // to tell that the user changed it.
    const bool anterior = estoque.marcado;
    estoque.marcado = true;

    // A refusal by the supervisor stops the whole save, not just the change of the mark: the
    // nature is not inserted either.
    supervisorAutoriza = false;
    EXPECT_FALSE(backoffice::GravaNatureza(conexao(), n, estoque, anterior, false).gravado);
    EXPECT_EQ(pedidosSupervisor, 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NAT_OPERACAO")), 0);

    supervisorAutoriza = true;
    ASSERT_TRUE(backoffice::GravaNatureza(conexao(), n, estoque, anterior, false).gravado);
    // The counter is never reset, so 2 means one question for the refused save and one for the
    // accepted save.
    EXPECT_EQ(pedidosSupervisor, 2);
    // The nature has CFOP 5949, yet 6949 changes with it, since the two form the in-state and
    // out-of-state pair. The inner select orders the rows so that list() joins them in a fixed
    // order.
    EXPECT_EQ(le(QStringLiteral("select list(CFOP || EST_BX_AMBOS) from (select CFOP, EST_BX_AMBOS from "
                                "TB_CFOP_SIS where CFOP in ('5949', '6949') order by CFOP)")),
              QStringLiteral("5949S,6949S"));
    // Two CFOP rows changed, but they count as one change by the user and give one audit row.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 1);
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO || '|' || ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("\"Movimenta Estoque\" alterado para SIM. Nat. Op.: REMESSA. CFOP: 5949|11"));
    EXPECT_TRUE(backoffice::CarregaMovimentaEstoque(conexao(), QStringLiteral("6949")).marcado);
}

TEST_F(NaturezaOperacaoTest, FailedCFOPUpdateLeavesTheNatureUnsaved)
{
    // The trigger makes any update of TB_CFOP_SIS fail, which breaks the save at the point where
    // it sets the stock mark.
    exec(QStringLiteral("create exception E_TESTE_CFOP 'bloqueado'"));
    exec(QStringLiteral("create trigger TB_CFOP_SIS_TESTE for TB_CFOP_SIS before update as begin "
                        "exception E_TESTE_CFOP; end"));
    NaturezaOperacao n = Natureza("REMESSA", "5949");
    // Marked now and passed as unmarked before, so the save has a change to write and reaches the
    // trigger.
    backoffice::MovimentaEstoque estoque{true, true};
    const auto r = backoffice::GravaNatureza(conexao(), n, estoque, false, false);
    // The trigger goes first because it depends on the exception. Both must be gone before
    // TearDown, whose own update of TB_CFOP_SIS would otherwise fail.
    exec(QStringLiteral("drop trigger TB_CFOP_SIS_TESTE"));
    exec(QStringLiteral("drop exception E_TESTE_CFOP"));

    EXPECT_FALSE(r.gravado);
    // The id stays 0 after the failure, so the object still counts as new and a later attempt
    // would not look for a row that was never kept.
    EXPECT_EQ(n.idNatOpe, 0);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NAT_OPERACAO")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
}

TEST_F(NaturezaOperacaoTest, CFOPRulesOfTheForm)
{
    NaturezaOperacao n = Natureza("VENDA", "5102");
    n.naoInfDataHoraNfe = QStringLiteral("S");
    auto r = backoffice::AplicaRegrasCFOP(n, false, true, false, QStringLiteral("S"));
    EXPECT_TRUE(r.opcoesNFe);
    EXPECT_TRUE(r.tabelaPrecoVisivel);
    EXPECT_TRUE(r.tabelaPrecoHabilitada);
    EXPECT_EQ(n.naoAplicaTabPreco, QStringLiteral("S"));
    EXPECT_EQ(n.naoInfDataHoraNfe, QStringLiteral("S"));

    // The same object goes from an exit to an entry CFOP. Both flags held "S" after the first call
    // and must fall back to "N", even though "S" is passed again as the last argument.
    n.cfop = QStringLiteral("1102");
    r = backoffice::AplicaRegrasCFOP(n, false, true, false, QStringLiteral("S"));
    EXPECT_FALSE(r.opcoesNFe);
    EXPECT_FALSE(r.tabelaPrecoVisivel);
    EXPECT_EQ(n.naoAplicaTabPreco, QStringLiteral("N"));
    EXPECT_EQ(n.naoInfDataHoraNfe, QStringLiteral("N"));

    // For a return to the supplier the price table option is locked, and its flag ends as "S"
    // although "N" was passed.
    n.cfop = QStringLiteral("5202");
    r = backoffice::AplicaRegrasCFOP(n, true, true, true, QStringLiteral("N"));
    EXPECT_FALSE(r.tabelaPrecoHabilitada);
    EXPECT_EQ(n.naoAplicaTabPreco, QStringLiteral("S"));
    EXPECT_TRUE(r.csosnVisivel);
    // Differs from the call above in the fourth argument alone, which is therefore what shows the
    // CSOSN.
    EXPECT_FALSE(backoffice::AplicaRegrasCFOP(n, true, true, false, QStringLiteral("N")).csosnVisivel);

    EXPECT_EQ(backoffice::LegendaPisCofins(QStringLiteral("3102")),
              QStringLiteral("Inclui PIS/COFINS na Base de ICMS"));
    EXPECT_EQ(backoffice::LegendaPisCofins(QStringLiteral("5102")), QStringLiteral("Gerar SPED PIS/COFINS"));
    // The pair is the entry CFOP for inside and outside the state: 2949 gives 1949 and 2949, in
    // that order. 7102 has no counterpart and comes back alone.
    EXPECT_EQ(backoffice::ParCFOP(QStringLiteral("2949")), (QStringList{"1949", "2949"}));
    EXPECT_EQ(backoffice::ParCFOP(QStringLiteral("7102")), (QStringList{"7102"}));
    EXPECT_EQ(backoffice::RemoveLinhasEmBrancoIniciais(QStringLiteral(" \r\n\r\n")), QString());
    EXPECT_TRUE(backoffice::NaturezaReservada(QStringLiteral("Venda à Vista")));
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

TEST_F(NaturezaOperacaoTest, DeletingRefusesTheReservedNatureAndNaturesInUse)
{
    // Nature 1 has the reserved name, 2 is used by a sale, 3 by a purchase, and 4 is free to
    // delete.
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (1, 'Venda à Vista')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (2, 'VENDA A PRAZO')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (3, 'COMPRA')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (4, 'REMESSA')"));
    // The base fixture does not empty the two note tables, so they are cleared here and again at
    // the end.
    exec(QStringLiteral("delete from TB_NFVENDA"));
    exec(QStringLiteral("delete from TB_NFCOMPRA"));
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, ID_NATOPE) values (1, 2)"));
    exec(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_NATOPE) values (1, 3)"));

    EXPECT_FALSE(backoffice::ExcluiNatureza(conexao(), 1, QStringLiteral("Venda à Vista")));
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral(
            "Esta natureza de operação é reservada pelo sistema.\rNão é possível excluir ou alterá-la."));
    EXPECT_FALSE(backoffice::ExcluiNatureza(conexao(), 2, QStringLiteral("VENDA A PRAZO")));
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("na tabela: VENDAS.")));
    EXPECT_FALSE(backoffice::ExcluiNatureza(conexao(), 3, QStringLiteral("COMPRA")));
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("na tabela: COMPRAS.")));
    // The single scripted No is used up by the first deletion. The same call then succeeds, so
    // without a scripted answer the hook confirms.
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(backoffice::ExcluiNatureza(conexao(), 4, QStringLiteral("REMESSA")));
    EXPECT_TRUE(backoffice::ExcluiNatureza(conexao(), 4, QStringLiteral("REMESSA")));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Confirma a exclusão ?"));
    EXPECT_EQ(
        le(QStringLiteral("select list(ID_NATOPE) from (select ID_NATOPE from TB_NAT_OPERACAO order by 1)")),
        QStringLiteral("1,2,3"));
    exec(QStringLiteral("delete from TB_NFVENDA"));
    exec(QStringLiteral("delete from TB_NFCOMPRA"));
}

} // namespace
} // namespace tavil::test
