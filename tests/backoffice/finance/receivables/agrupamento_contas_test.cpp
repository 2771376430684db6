// Groups of receivables under one boleto on the test database: the previewed document, the selection
// refusals, the saving checks, the save in one transaction (a failing item leaves nothing), removals that take
// effect only with the save, and two stations saving the same previewed document.
#include "agrupamento_fixture.h"

namespace tavil::test {
namespace {

using namespace backoffice::contas;

TEST_F(AgrupamentoContasTest, NovoMostraOProximoDocumentoEDatas)
{
    // Asking twice gives the same number, so previewing takes no value from the generator. It
    // stands at 41, and the next number, 42, is padded to seven digits after a leading 9, which
    // makes 90000042.
    const TAgrupamento g = NovoAgrupamento(conexao());
    EXPECT_EQ(g.documento, QStringLiteral("90000042"));
    EXPECT_EQ(DocumentoPrevistoAgrupamento(conexao()), QStringLiteral("90000042"));
    // The id stays 0 until a save succeeds; the number on screen is only a forecast.
    EXPECT_EQ(g.id, 0);
    EXPECT_EQ(g.emissao, hoje);
    EXPECT_EQ(g.vencimento, hoje.addDays(10));
}

TEST_F(AgrupamentoContasTest, GravaEmUmaTransacaoComChavesDosItensEPortador)
{
    receber(QStringLiteral("A-1"), "100,00");
    receber(QStringLiteral("A-2"), "50,00");
    // This receivable belongs to customer 124, so it can never enter the group. It is there to
    // show that the save changes the bearer of grouped receivables only.
    receber(QStringLiteral("OUTRA"), "10,00", 124);
    TAgrupamento g = grupoCom({QStringLiteral("A-1"), QStringLiteral("A-2")});
    EXPECT_EQ(g.valor, reais("150,00"));
    EXPECT_TRUE(ValidaAgrupamento(conexao(), g).mensagem.isEmpty());

    // The group is passed by reference: the save writes the new id into it and into its items,
    // which the checks below rely on.
    const auto r = GravaAgrupamento(conexao(), g);
    ASSERT_TRUE(r.gravado);
    EXPECT_TRUE(r.aviso.isEmpty());
    EXPECT_EQ(g.id, 42);
    EXPECT_EQ(linhas(QStringLiteral("select ID_RECAGRUPA, DOCUMENTO, HISTORICO, VLR_CTAREC, ID_PORTADOR, ID_CLIENTE "
                                    "from TB_CTAREC_AGRUPA")),
              QStringList{QStringLiteral("42 90000042 AGRUPAMENTO DE TESTE 150 1 123")});
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRIT > 0 and "
                                    "ID_RECAGRUPA = 42")),
              2);
    // The ids have to reach the items in memory as well, since an item of a stored group is told
    // from a new one when it is taken out later.
    for (const auto &item : g.itens)
        EXPECT_GT(item.idItem, 0);
    // The grouped receivables move from bearer 2 to the group's bearer 1, while OUTRA keeps 2. The
    // extra parentheses stop the macro from splitting the braced list at its commas.
    EXPECT_EQ(portadores(), (QStringList{QStringLiteral("A-1 1"), QStringLiteral("A-2 1"), QStringLiteral("OUTRA 2")}));

    // Read back: the items and their receivables.
    const TAgrupamento lido = LeAgrupamento(conexao(), 42);
    EXPECT_EQ(lido.documento, QStringLiteral("90000042"));
    EXPECT_EQ(lido.emissao, hoje);
    // A hard assertion, because the lines below index into the items.
    ASSERT_EQ(lido.itens.size(), 2u);
    EXPECT_EQ(lido.itens[0].documento, QStringLiteral("A-1"));
    EXPECT_EQ(lido.itens[0].valorAtual, reais("100,00"));
}

TEST_F(AgrupamentoContasTest, ItemQueFalhaNaoDeixaNadaGravado)
{
    receber(QStringLiteral("B-1"), "10,00");
    // The fixture's trigger refuses the item of this document. Selection lets it through, so the
    // failure comes in the middle of the save, after the save has begun its work.
    receber(QStringLiteral("FALHA"), "20,00");
    TAgrupamento g = grupoCom({QStringLiteral("B-1"), QStringLiteral("FALHA")});
    ASSERT_EQ(g.itens.size(), 2u);
    const auto r = GravaAgrupamento(conexao(), g);
    // The database error does not leave the call as an exception: it comes back as gravado false,
    // with a message shown to the user.
    EXPECT_FALSE(r.gravado);
    // The group in memory must not keep an id whose row was rolled back, or it would pass for a
    // stored group.
    EXPECT_EQ(g.id, 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS")), 0);
    // Both receivables still have bearer 2, so the bearer change shares the fate of the group and
    // item rows.
    EXPECT_EQ(portadores(), (QStringList{QStringLiteral("B-1 2"), QStringLiteral("FALHA 2")}));
    EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Não foi possível gravar o agrupamento.")));
}

TEST_F(AgrupamentoContasTest, RemocaoSoValeComAGravacao)
{
    receber(QStringLiteral("C-1"), "10,00");
    receber(QStringLiteral("C-2"), "20,00");
    TAgrupamento g = grupoCom({QStringLiteral("C-1"), QStringLiteral("C-2")});
    ASSERT_TRUE(GravaAgrupamento(conexao(), g).gravado);

    // Taken out and abandoned (the dialog cancelled): the stored group is as it was.
    TAgrupamento editado = LeAgrupamento(conexao(), g.id);
    // The removal touches only the group in memory. Index 0 is C-1, so 20,00 is left out of 30,00,
    // while the table still counts two items.
    RemoveItemAgrupamento(editado, 0);
    EXPECT_EQ(editado.itens.size(), 1u);
    EXPECT_EQ(ValorAgrupamento(editado, false), reais("20,00"));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS")), 2);

    // Taken out and saved: the item goes with the new value.
    editado.valor = ValorAgrupamento(editado, false);
    // The removal does not recompute the stored amount by itself here: the caller sets valor
    // first, then the save deletes the removed item and writes 20 together.
    ASSERT_TRUE(GravaAgrupamento(conexao(), editado).gravado);
    EXPECT_EQ(linhas(QStringLiteral("select R.DOCUMENTO from TB_CTAREC_AGRUPA_ITENS I join TB_CONTA_RECEBER R on "
                                    "R.ID_CTAREC = I.ID_CTAREC")),
              QStringList{QStringLiteral("C-2")});
    EXPECT_EQ(le(QStringLiteral("select VLR_CTAREC from TB_CTAREC_AGRUPA")), QStringLiteral("20"));
    // A new item is not dropped into the removals.
    TAgrupamento novo = NovoAgrupamento(conexao());
    // Taking front() needs a non-empty list; C-1, freed by the save above, and C-2 were created
    // for customer 123.
    SelecionaContaAgrupamento(novo, ContasEmAbertoDoCliente(conexao(), 123).front());
    RemoveItemAgrupamento(novo, 0);
    // An item that was never saved has no row to delete, so it just disappears from the list.
    EXPECT_TRUE(novo.itensRemovidos.empty());
}

TEST_F(AgrupamentoContasTest, DuasEstacoesComOMesmoDocumentoPrevistoGravamAmbas)
{
    receber(QStringLiteral("D-1"), "10,00");
    receber(QStringLiteral("D-2"), "20,00");
    TAgrupamento primeira = grupoCom({QStringLiteral("D-1")});
    // The second connection plays the other station. Receivables created through the first are
    // visible to it because receber commits them.
    auto outraConexao = TestDatabase::instance().connect();
    // This group is built by hand, as grupoCom works on the fixture's own connection. Both groups
    // are prepared before either is saved, so both preview 90000042.
    TAgrupamento segunda = NovoAgrupamento(*outraConexao);
    segunda.idCliente = 123;
    segunda.idPortador = 1;
    for (const auto &c : ContasEmAbertoDoCliente(*outraConexao, 123))
        if (c.documento == QLatin1String("D-2"))
            SelecionaContaAgrupamento(segunda, c);
    segunda.valor = ValorAgrupamento(segunda, false);
    EXPECT_EQ(primeira.documento, segunda.documento);

    ASSERT_TRUE(GravaAgrupamento(conexao(), primeira).gravado);
    // The first save has taken 42, so this one has to move on to the next number instead of
    // failing on the previewed one.
    const auto r = GravaAgrupamento(*outraConexao, segunda);
    // A notice in aviso does not mean refusal: the group is stored, and the text tells the user
    // that the document differs from the one shown.
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(primeira.documento, QStringLiteral("90000042"));
    // The save replaces the document in the caller's group, so the screen can show the number
    // really used.
    EXPECT_EQ(segunda.documento, QStringLiteral("90000043"));
    EXPECT_EQ(r.aviso, QStringLiteral("O documento 90000042 já foi usado por outro agrupamento.\rO agrupamento foi "
                                      "gravado com o documento 90000043."));
    EXPECT_EQ(numero(QStringLiteral("select count(distinct DOCUMENTO) from TB_CTAREC_AGRUPA")), 2);
}

TEST_F(AgrupamentoContasTest, SelecaoRecusadaEContaDeOutroGrupoRecusadaAoGravar)
{
    const int comBoleto = receber(QStringLiteral("E-BOL"), "10,00");
    receber(QStringLiteral("E-1"), "10,00");
    // The boleto row must exist before the receivables are read below, since the selection check
    // is given only the group and the receivable.
    exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM) values (%1, '000123')").arg(comBoleto));
    TAgrupamento g = grupoCom({QStringLiteral("E-1")});
    for (const auto &c : ContasEmAbertoDoCliente(conexao(), 123)) {
        if (c.documento == QLatin1String("E-BOL"))
            EXPECT_EQ(RecusaSelecaoAgrupamento(g, c),
                      QStringLiteral("Essa conta tem boleto gerado, não pode ser agrupada."));
        // E-1 is already among the group's items, so a second selection would count its 10,00
        // twice.
        if (c.documento == QLatin1String("E-1"))
            EXPECT_EQ(RecusaSelecaoAgrupamento(g, c), QStringLiteral("Essa conta já encontra-se selecionada."));
    }
    // The copy has to be taken before the save, while the id is still 0. It then stands for a
    // second new group holding the same receivable, as if prepared at another station.
    TAgrupamento outro = g;
    ASSERT_TRUE(GravaAgrupamento(conexao(), g).gravado);
    // Selection cannot notice this conflict, because E-1 was free when it was chosen. Only the
    // check against the database at saving time finds it in the stored group.
    EXPECT_EQ(ValidaAgrupamento(conexao(), outro).mensagem,
              QStringLiteral("Documento já configurado para outro agrupamento: E-1"));
}

TEST_F(AgrupamentoContasTest, ChecagensDaGravacaoEmOrdem)
{
    receber(QStringLiteral("F-1"), "10,00");
    // A group that passes is the starting point, so the one change made by a case is what causes
    // its refusal.
    const TAgrupamento valido = grupoCom({QStringLiteral("F-1")});
    struct Caso
    {
        const char *nome;
        std::function<void(TAgrupamento &)> muda;
        QString mensagem;
        // Name of the field the refusal points at; empty when the message belongs to no single
        // field.
        QString campo;
    };
    // Some cases also fix the order of the checks. Issue one day after the due date is today plus
    // 11, which is in the future too, yet the due date message is expected, so that check comes
    // first. Issue tomorrow is still before the due date of today plus 10 and reaches the later
    // check. Clearing the items leaves valor at 10,00, so the value check does not answer in their
    // place.
    const std::vector<Caso> casos = {
        {"sem cliente", [](TAgrupamento &g) { g.idCliente = 0; }, QStringLiteral("Campo Cliente deve ser selecionado."),
         QStringLiteral("Cliente")},
        {"documento", [](TAgrupamento &g) { g.documento = QStringLiteral("80000042"); },
         QStringLiteral("O campo documento deve iniciar com a letra 9"), QString()},
        {"valor", [](TAgrupamento &g) { g.valor = platform::Currency(); }, QStringLiteral("Campo Valor deve ser preenchido."),
         QStringLiteral("Valor")},
        {"portador", [](TAgrupamento &g) { g.idPortador = 0; }, QStringLiteral("Campo Portador deve ser selecionado."),
         QStringLiteral("Portador")},
        {"emissao apos vencimento", [](TAgrupamento &g) { g.emissao = g.vencimento.addDays(1); },
         QStringLiteral("A data de EMISSÃO não deve ser posterior a data de VENCIMENTO."), QString()},
        {"emissao futura", [this](TAgrupamento &g) { g.emissao = hoje.addDays(1); },
         QStringLiteral("A data de EMISSÃO não pode ser posterior a data atual."), QString()},
        {"sem itens", [](TAgrupamento &g) { g.itens.clear(); }, QStringLiteral("Nenhuma conta selecionada."), QString()},
    };
    for (const auto &caso : casos) {
        // Each case works on its own copy, so changes do not add up from one case to the next.
        TAgrupamento g = valido;
        caso.muda(g);
        const auto recusa = ValidaAgrupamento(conexao(), g);
        EXPECT_EQ(recusa.mensagem, caso.mensagem) << caso.nome;
        EXPECT_EQ(recusa.campo, caso.campo) << caso.nome;
    }
    // Validation only reads; none of the refused groups left a row.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA")), 0);
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

TEST_F(AgrupamentoContasTest, ComJurosOValorEOAtualizadoDaContaVencida)
{
    // These settings give a 2 percent fine and 1 percent interest a day with no days of grace, and
    // turn on receiving with interest.
    for (const auto &[chave, valor] : std::vector<std::pair<QString, QString>>{{"PERC_MULTA", "2"},
                                                                               {"PERC_JUROS", "1"},
                                                                               {"DIAS_CARENCIA", "0"},
                                                                               {"TIPO_JUROS", "S"},
                                                                               {"RECEBER_COM_JUROS", "S"}}) {
        // The old row goes first, so that each key has a single value.
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = '%1'").arg(chave));
        exec(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                            "(next value for GEN_TB_PARAMETRO_ID, '%1', '%2', 0)")
                 .arg(chave, valor));
    }
    {
        platform::db::Transaction t(conexao());
        // Stored directly, since receber sets a due date 20 days ahead and this receivable has to
        // be three days overdue.
        shared::GravaContaReceber(t, 0, 123, 2, 410, 0, QStringLiteral("VENCIDA"), QStringLiteral("VENDA"),
                                  QStringLiteral("N"), QString(), hoje.addDays(-30), hoje.addDays(-3), reais("100,00"),
                                  0, QString(), QString());
        // Committed before the group is built, so the reading of open receivables finds it.
        t.commit();
    }
    TAgrupamento g = grupoCom({QStringLiteral("VENCIDA")});
    ASSERT_EQ(g.itens.size(), 1u);
    // 100,00 plus a fine of 2,00 plus three days at 1,00 gives 105,00; the interest is neither
    // compounded nor charged on the fine.
    EXPECT_EQ(g.itens[0].valorAtual, reais("105,00"));
    EXPECT_TRUE(ReceberComJuros(conexao(), 0));
    // The flag picks which amount is summed: the updated 105,00 with true, the original 100,00
    // with false.
    EXPECT_EQ(ValorAgrupamento(g, ReceberComJuros(conexao(), 0)), reais("105,00"));
    EXPECT_EQ(ValorAgrupamento(g, false), reais("100,00"));
    // The settings live in the database, not in the fixture object, so they are removed to keep
    // interest out of later tests.
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in ('PERC_MULTA', 'PERC_JUROS', 'DIAS_CARENCIA', "
                        "'TIPO_JUROS', 'RECEBER_COM_JUROS')"));
}

} // namespace
} // namespace tavil::test
