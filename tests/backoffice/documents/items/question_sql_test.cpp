/*
 * Checks the restaurant questions at three levels. The plain tests compare SQL fragments character
 * by character, or expect a refusal, and read no rows. The QuestionListTest cases insert
 * questions, answers and products with the fixture's helpers, run the text built by SQL_Perguntas
 * on the test database and read the rows back. The last test moves rows in an in-memory dataset
 * and follows the cursor. Blanks and letter case count in the fragment checks, so even a changed
 * space in that SQL shows up here.
 */
#include "questions_fixture.h"

#include "backoffice/registrations/restaurant/questions/answer_order.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"

using namespace tavil;
using namespace tavil::backoffice;

TEST(QuestionFragments, SwitchOffGivesNoFilterAndZeroCounts)
{
    // The switch outlives a single test, so it is set here rather than taken from whatever ran
    // before.
    DefineBraskNovo(false);
    EXPECT_TRUE(FiltroTipoPergunta(QStringLiteral("tbe"), true, QStringLiteral("and")).isEmpty());
    // With the switch off the column is still there as a constant zero under the same name, so a
    // query that reads qtd_ficha keeps its shape.
    EXPECT_EQ(ColunaQtdFichaTecnica(QStringLiteral("tbe.id_estoque"), false, false),
              QStringLiteral("cast(0 as integer) as qtd_ficha "));
    EXPECT_EQ(ColunaQtdTamanhos(QStringLiteral("tbe.id_favorito"), false, true),
              QStringLiteral("cast(0 as integer)  as QTD_TAMANHOS "));
}

TEST(QuestionFragments, SwitchOnBuildsTheRestaurantParts)
{
    struct Caso
    {
        QString alias;
        bool todos;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("tbe"), true,
         QStringLiteral("  and  coalesce(tbe.id_categoria, 0) not in (       select id_categoria from "
                        "TB_BRASK_CATEG_PIZZA ) ")},
        {QString(), false,
         QStringLiteral(
             "  coalesce(id_categoria, 0) not in (       select id_categoria from TB_BRASK_CATEG_PIZZA "
             "where tipo in (1, 2)) ")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FiltroTipoPergunta(c.alias, c.todos,
                                     c.alias.isEmpty() ? QString() : QStringLiteral(" and "), true),
                  c.esperado);
    // The final true asks for the restaurant text directly, which is why this test does not touch
    // the switch.
    EXPECT_EQ(
        ColunaQtdFichaTecnica(QStringLiteral("x"), false, true, true),
        QStringLiteral("Sum((select count(1) from tb_est_fichatecnica ficha where ficha.id_estoque = x)) as "
                       "qtd_ficha "));
    EXPECT_EQ(ColunaQtdTamanhos(QStringLiteral("f"), false, false, true),
              QStringLiteral("(select count(1) from tb_brask_tamanho tct where tct.id_favorito = f) "));
    // Joining a null abbreviation makes the whole SQL expression null. The coalesce turns that
    // into an empty suffix, so a row without a size does not lose the text in front of it.
    EXPECT_EQ(SufixoTamanho(true), QStringLiteral(" || coalesce(' - (' || tct.abreviacao || ')', '')"));
    EXPECT_EQ(CorTipoPergunta(tpObservacao), 2162687);
    EXPECT_EQ(CorTipoPergunta(tpAdicional), 16539941);
    EXPECT_EQ(CorTipoPergunta(tpProduto), 5487876);
    EXPECT_EQ(CorTipoPergunta(tpNaoDefinido), 16777215);
}

TEST(QuestionFragments, JoinTableAndColumnsComeOnlyFromCode)
{
    // Table and column names cannot be bound as parameters and become part of the SQL text, so
    // names outside the accepted ones have to throw while the text is being built.
    EXPECT_THROW(SQL_Perguntas({}, QString(), QStringLiteral("TB_CLIENTE")), std::invalid_argument);
    EXPECT_THROW(
        SQL_Perguntas({QStringLiteral("ordem; drop table x")}, QString(), QStringLiteral("TB_EST_PERGUNTA")),
        std::invalid_argument);
    // A column with an alias passes the same check, and the filter carries a parameter marker
    // instead of a value.
    EXPECT_NO_THROW(SQL_Perguntas({QStringLiteral("id_tamanho"), QStringLiteral("ordem as ordem_ant")},
                                  QStringLiteral("ID_ESTOQUE = :ID_ESTOQUE"),
                                  QStringLiteral("TB_EST_PERGUNTA")));
}

class QuestionListTest : public test::ItemsTest
{
};

TEST_F(QuestionListTest, ListsEachKindWithItsAnswersAndCutsLongListsInTheListOnly)
{
    pergunta(1, QStringLiteral("Ponto da carne"), tpObservacao, 0, 1);
    // Answer 1 has order 2 and answer 2 has order 1, so the expected "Mal passada, Bem passada"
    // proves sorting by ORDEM and not by id.
    respostaObs(1, 1, QStringLiteral("Bem passada"), 2);
    respostaObs(2, 1, QStringLiteral("Mal passada"), 1);
    pergunta(2, QStringLiteral("Sem respostas"), tpNaoDefinido);
    pergunta(3, QStringLiteral("Muitas"), tpObservacao);
    const QString longa = QString(50, QLatin1Char('x'));
    // Ids start at 100 to stay clear of answers 1 and 2. Joined with ", " the texts need 30 * 50 +
    // 29 * 2 = 1558 characters, well over the limit of the list column.
    for (int i = 0; i < 30; ++i)
        respostaObs(100 + i, 3, longa, i + 1);
    adicional(1, QStringLiteral("Bacon"), 3);
    adicional(2, QStringLiteral("Queijo"), 2);
    pergunta(4, QStringLiteral("Adicionais"), tpAdicional);
    // Queijo is linked before Bacon, yet the list must show Bacon first, so the order of insertion
    // does not decide.
    respostaAdic(4, 2, 1);
    respostaAdic(4, 1, 1);
    produto(10, QStringLiteral("Refrigerante"), 5, 0, 1);
    produto(11, QStringLiteral("Suco inativo"), 5);
    // The helper inserts active products, so the status is changed afterwards. TB_EST_PRODUTO
    // keeps its 'A', which makes TB_ESTOQUE.STATUS the reason for leaving this product out.
    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 11"));
    pergunta(5, QStringLiteral("Bebida"), tpProduto);
    // The identifier can be written as 10 because produto() gives the stock id and the identifier
    // the same number.
    exec(QStringLiteral("insert into TB_BRASK_RESP_PROD (ID_PERGUNTA, ID_IDENTIFICADOR) values (5, 10)"));
    exec(QStringLiteral("insert into TB_BRASK_RESP_PROD (ID_PERGUNTA, ID_IDENTIFICADOR) values (5, 11)"));

    platform::db::Query q(conn(), SQL_Perguntas({}, QString(), QString()) + QStringLiteral(" order by 1"));
    QMap<int, QPair<QString, QString>> linhas;
    for (q.open(); !q.eof(); q.next())
        linhas[q.field(QStringLiteral("ID_PERGUNTA")).asInteger()] = {
            q.field(QStringLiteral("DESCR_TIPO")).asString(),
            q.field(QStringLiteral("OPCOES_RESP")).asString()};
    // Stops the test on a wrong count, because the map's [] would quietly create an empty entry
    // for a missing question.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[1], qMakePair(QStringLiteral("Observacao"), QStringLiteral("Mal passada, Bem passada")));
    // A question without answers must still be listed, with an empty text.
    EXPECT_EQ(linhas[2], qMakePair(QStringLiteral("Não Definido"), QString()));
    // 30 answers of 50 characters: the list column stops at 1000 characters, the table keeps them all
    EXPECT_LE(linhas[3].second.size(), 1000);
    // Nineteen whole answers make 19 * 50 + 18 * 2 = 986 characters and twenty make 1038. A lower
    // bound of 990 therefore demands a cut inside an answer, not after the last whole one.
    EXPECT_GE(linhas[3].second.size(), 990);
    EXPECT_TRUE(linhas[3].second.startsWith(longa + QStringLiteral(", ") + longa));
    EXPECT_EQ(linhas[4].second, QStringLiteral("Bacon, Queijo"));
    EXPECT_EQ(linhas[5].second, QStringLiteral("Refrigerante"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_BRASK_RESP_OBS where ID_PERGUNTA = 3")).toInt(),
              30);
}

TEST_F(QuestionListTest, TheProductRegistrationListsOneItemsQuestionsWithABoundStockId)
{
    pergunta(1, QStringLiteral("Ponto"), tpObservacao);
    respostaObs(1, 1, QStringLiteral("Mal"), 1);
    pergunta(2, QStringLiteral("Outra"), tpObservacao);
    respostaObs(2, 2, QStringLiteral("Sim"), 1);
    produto(10, QStringLiteral("Bife"));
    perguntaDoItem(10, 2, 1);
    // The extra columns come from the link table named last, and the shadow column is the same
    // ORDEM under a second name.
    platform::db::Query q(conn(), SQL_Perguntas({QStringLiteral("id_tamanho"), QStringLiteral("ordem"),
                                                 QStringLiteral("ordem as ordem_ant")},
                                                QStringLiteral("ID_ESTOQUE = :ID_ESTOQUE"),
                                                QStringLiteral("TB_EST_PERGUNTA")));
    q.param(QStringLiteral("ID_ESTOQUE")).setInteger(10);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("ID_PERGUNTA")).asInteger(), 2);
    EXPECT_EQ(q.field(QStringLiteral("ORDEM_ANT")).asInteger(), 1);
    // Question 1 exists but is not linked to item 10, so a second row would mean the filter was
    // not applied.
    EXPECT_FALSE(q.next());
}

TEST(AnswerOrder, MovingKeepsOrderAndShadowEqualAndTheCursorFollows)
{
    platform::dataset::ClientDataSet d;
    d.addField(QStringLiteral("NOME"), platform::ftString, 10);
    d.addField(QStringLiteral("ORDEM"), platform::ftInteger);
    d.addField(QStringLiteral("ORDEM_ANT"), platform::ftInteger);
    d.createDataSet();
    // Builds A=10, B=20 and C=30, with the shadow column equal to the order from the start.
    for (int i = 1; i <= 3; ++i) {
        d.append();
        d.fieldByName(QStringLiteral("NOME")).setValue(QString(QChar(u'A' + i - 1)));
        d.fieldByName(QStringLiteral("ORDEM")).setValue(i * 10); // gaps
        d.fieldByName(QStringLiteral("ORDEM_ANT")).setValue(i * 10);
        d.post();
    }
    // With this index the record number is the position by ORDEM, which the setRecNo and recNo
    // calls below rely on.
    d.setIndexFieldNames(QStringLiteral("ORDEM"));
    TFuncoes_Ordenar::Ajustar_Excluir(d, QStringLiteral("ORDEM"));
    d.setRecNo(2);
    // True moves the row up: B changes places with A, and the cursor must stay on B, now at
    // position 1.
    TFuncoes_Ordenar::AjustarOrdem_Obs(d, QStringLiteral("ORDEM"), true);
    EXPECT_EQ(d.recNo(), 1);
    EXPECT_EQ(d.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("B"));
    QStringList nomes;
    for (d.first(); !d.eof(); d.next()) {
        nomes << d.fieldByName(QStringLiteral("NOME")).asString();
        EXPECT_EQ(d.fieldByName(QStringLiteral("ORDEM")).asInteger(),
                  d.fieldByName(QStringLiteral("ORDEM_ANT")).asInteger());
    }
    EXPECT_EQ(nomes, (QStringList{"B", "A", "C"}));
    // The loop above left the cursor at the end, so it is put back on B, the first row.
    d.setRecNo(1);
    TFuncoes_Ordenar::AjustarOrdem_Obs(d, QStringLiteral("ORDEM"), true); // at the edge: nothing moves
    d.setRecNo(3);
    TFuncoes_Ordenar::AjustarOrdem_Obs(d, QStringLiteral("ORDEM"), false);
    EXPECT_EQ(d.recNo(), 3);
    d.first();
    EXPECT_EQ(d.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("B"));
    // On the first of three rows there is nothing above to change places with, but there are rows
    // below.
    EXPECT_FALSE(TFuncoes_Ordenar::PodeSubir(d));
    EXPECT_TRUE(TFuncoes_Ordenar::PodeDescer(d));
}
