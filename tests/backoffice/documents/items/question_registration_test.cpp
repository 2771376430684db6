/*
 * Checks how a restaurant question and its candidate answers are loaded, ticked, saved and loaded
 * again. CarregaRespostas fills the respostas dataset through the provider, the test edits rows
 * there, and GravaPergunta writes the question with the rows whose MARCADO is S. FiltraMarcados
 * switches the dataset between all candidates and the ticked ones, so what a loop, a locate or
 * recordCount sees depends on the last filter set. Stored results are read back with plain SQL,
 * apart from the code under test.
 */
#include "questions_fixture.h"

#include "backoffice/registrations/restaurant/questions/answer_order.h"
#include "backoffice/registrations/restaurant/questions/question_registration.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::dataset::ClientDataSet;
using platform::dataset::Provider;

class QuestionRegistrationTest : public test::ItemsTest
{
protected:
    // Declared before respostas, so it is built first and destroyed last.
    Provider dsp{conn()};
    ClientDataSet respostas;

    // Ticks one candidate as a user would. Unticked rows are hidden by the filter, so it is lifted
    // for the search and set again after the post. With a tamanho the row is located by key and
    // ID_TAMANHO together, which is needed when a product has one row for each size.
    void marca(const QString &campo, const QVariant &chave, const QVariant &tamanho = QVariant())
    {
        FiltraMarcados(respostas, false);
        bool achou = tamanho.isValid()
                         ? respostas.locate(campo + QStringLiteral(";ID_TAMANHO"), {chave, tamanho})
                         : respostas.locate(campo, chave);
        // A failure here returns from this helper only; the calling test carries on, with the
        // filter still lifted.
        ASSERT_TRUE(achou);
        respostas.edit();
        respostas.fieldByName(QStringLiteral("MARCADO")).setValue(QStringLiteral("S"));
        respostas.post();
        FiltraMarcados(respostas, true);
    }
};

// The only add-on is inactive, so loading returns false and the caller has a message to show.
// Observations load even with no rows, since their answers are typed into the question and not
// picked from a list.
TEST_F(QuestionRegistrationTest, AnAddOnQuestionWithoutActiveAddOnsSaysSo)
{
    adicional(1, QStringLiteral("Inativo"), 1, 0, QStringLiteral("I"));
    EXPECT_FALSE(CarregaRespostas(conn(), dsp, respostas, tpAdicional, 0));
    EXPECT_EQ(MensagemSemCandidatos(tpAdicional),
              QStringLiteral("Nenhum Adicional ativo foi encontrado.\r\nCadastre os Adicionais."));
    EXPECT_TRUE(CarregaRespostas(conn(), dsp, respostas, tpObservacao, 0));
}

// Without answers the type is stored as -1 and the limits of 2 and 3 given here are dropped to 0,
// because there is nothing to choose from. The item limits stay NULL.
TEST_F(QuestionRegistrationTest, AQuestionWithoutAnswersIsStoredUndefined)
{
    ASSERT_TRUE(CarregaRespostas(conn(), dsp, respostas, tpObservacao, 0));
    TDadosPergunta d;
    d.pergunta = QStringLiteral("Observação livre");
    d.respMin = 2;
    d.respMax = 3;
    const int id = GravaPergunta(conn(), d, respostas);
    EXPECT_GT(id, 0);
    platform::db::Query q(conn(),
                          QStringLiteral("select TIPO, RESP_MIN, RESP_MAX, ITENS_MIN, ITENS_MAX, PERGUNTA "
                                         "from TB_BRASK_PERGUNTAS where ID_PERGUNTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), -1);
    EXPECT_EQ(q.field(1).asInteger(), 0);
    EXPECT_EQ(q.field(2).asInteger(), 0);
    EXPECT_TRUE(q.field(3).isNull());
    EXPECT_TRUE(q.field(4).isNull());
    EXPECT_EQ(q.field(5).asString(), QStringLiteral("Observação livre"));
}

// A maximum of 0 means no upper limit, which is why 3 and 0 is accepted while 3 and 2 is refused.
// An empty message from ValidaMinimoMaximo means the pair is valid. No database is needed, hence
// TEST and not TEST_F.
TEST(QuestionLimits, MaximumBelowMinimumIsRefusedUnlessZero)
{
    struct Caso
    {
        int minimo, maximo;
        bool recusa;
    };
    for (const Caso &c : {Caso{3, 2, true}, Caso{3, 0, false}, Caso{3, 3, false}, Caso{0, 5, false}})
        EXPECT_EQ(!ValidaMinimoMaximo(c.minimo, c.maximo, QStringLiteral("opções")).isEmpty(), c.recusa)
            << c.minimo << " " << c.maximo;
    EXPECT_EQ(
        ValidaMinimoMaximo(3, 2, QStringLiteral("opções")),
        QStringLiteral("A quantidade máxima de opções deve ser zero ou maior que a quantidade mínima."));
    // A value of 7 is brought down to the 3 options that exist, and to 0 when there are none. With
    // 12 options the limit takes two digits.
    EXPECT_EQ(AplicaLimite(7, LimiteOpcoes(3), 3), 3);
    EXPECT_EQ(AplicaLimite(7, LimiteOpcoes(0), 0), 0);
    EXPECT_EQ(LimiteOpcoes(12).digitos, 2);
}

// The stored orders 5, 9 and 12 have gaps, so the final 1, 2, 3 proves that saving renumbers the
// answers and does not copy ORDEM. The path is A B C, then A C B after the move, A C B D after the
// append, and C B D once A is unticked.
TEST_F(QuestionRegistrationTest, ObservationAnswersAreStoredOneToNInTheShownOrder)
{
    pergunta(1, QStringLiteral("Ponto"), tpObservacao);
    respostaObs(1, 1, QStringLiteral("A"), 5);
    respostaObs(2, 1, QStringLiteral("B"), 9);
    respostaObs(3, 1, QStringLiteral("C"), 12);
    ASSERT_TRUE(CarregaRespostas(conn(), dsp, respostas, tpObservacao, 1));
    ASSERT_EQ(respostas.recordCount(), 3);
    // The move acts on the current row, so C must be selected first.
    respostas.setRecNo(3);
    TFuncoes_Ordenar::AjustarOrdem_Obs(respostas, QStringLiteral("ORDEM"), true); // A C B
    // a new answer goes last
    respostas.append();
    // An id of 0 marks an answer that has no stored row yet, and the order of 99 places it after
    // the existing ones.
    respostas.fieldByName(QStringLiteral("ID_RESP_OBS")).setValue(0);
    respostas.fieldByName(QStringLiteral("RESPOSTA")).setValue(QStringLiteral("D"));
    respostas.fieldByName(QStringLiteral("RESP_IMPRIMIR")).setValue(QStringLiteral("D"));
    respostas.fieldByName(QStringLiteral("MARCADO")).setValue(QStringLiteral("S"));
    respostas.fieldByName(QStringLiteral("ORDEM")).setValue(99);
    respostas.fieldByName(QStringLiteral("ORDEM_ANT")).setValue(99);
    respostas.post();
    // "A" removed
    respostas.first();
    // Clearing the tick is how an answer is removed; the row itself is not deleted from the
    // dataset.
    respostas.edit();
    respostas.fieldByName(QStringLiteral("MARCADO")).setValue(QStringLiteral("N"));
    respostas.post();
    TDadosPergunta d;
    d.idPergunta = 1;
    d.pergunta = QStringLiteral("Ponto");
    d.tipo = tpObservacao;
    d.respMax = 1;
    GravaPergunta(conn(), d, respostas);
    platform::db::Query q(
        conn(), QStringLiteral("select RESPOSTA, ORDEM from TB_BRASK_RESP_OBS where ID_PERGUNTA = 1 "
                               "order by ORDEM"));
    QStringList lidas;
    for (q.open(); !q.eof(); q.next())
        lidas << q.field(0).asString() + QString::number(q.field(1).asInteger());
    EXPECT_EQ(lidas, (QStringList{"C1", "B2", "D3"}));
    EXPECT_EQ(valor(QStringLiteral("select TIPO from TB_BRASK_PERGUNTAS where ID_PERGUNTA = 1")).toInt(), 0);
}

// Pizza appears once for each size with the price of that size, and its own price of 30 is not
// offered. Refrigerante has no size and keeps its price of 6. Serviço differs in its fourth
// argument, 9, and must not be a candidate at all.
TEST_F(QuestionRegistrationTest, AProductWithTwoActiveSizesOffersTwoCandidates)
{
    tamanho(1, QStringLiteral("Pequeno"), QStringLiteral("P"));
    tamanho(2, QStringLiteral("Grande"), QStringLiteral("G"));
    produto(10, QStringLiteral("Pizza"), 30, 0, 1);
    tamanhoProduto(10, 1, 25);
    tamanhoProduto(10, 2, 40);
    produto(11, QStringLiteral("Refrigerante"), 6);
    produto(12, QStringLiteral("Serviço"), 6, 9);
    ASSERT_TRUE(CarregaRespostas(conn(), dsp, respostas, tpProduto, 0));
    // Nothing is ticked on a new question, so the filter has to be lifted to list the candidates.
    FiltraMarcados(respostas, false);
    QStringList candidatos;
    for (respostas.first(); !respostas.eof(); respostas.next())
        candidatos << respostas.fieldByName(QStringLiteral("DESC_COM_NIVEL_TAMANHO")).asString() +
                          QLatin1Char('=') + respostas.fieldByName(QStringLiteral("PRC_VENDA")).asString();
    EXPECT_EQ(candidatos, (QStringList{"Pizza - (Grande)=40", "Pizza - (Pequeno)=25", "Refrigerante=6"}));
    FiltraMarcados(respostas, true);
    marca(QStringLiteral("ID_IDENTIFICADOR"), 10, 2);
    marca(QStringLiteral("ID_IDENTIFICADOR"), 11);
    TDadosPergunta d;
    d.pergunta = QStringLiteral("Bebida");
    d.tipo = tpProduto;
    const int id = GravaPergunta(conn(), d, respostas);
    // A missing size is read as 0, so 11/0/1 stands for product 11 without a size and with the
    // maximum of 1 that was never set here. Sorting by identifier is enough, as only one size of
    // product 10 was ticked.
    platform::db::Query q(conn(),
                          QStringLiteral("select ID_IDENTIFICADOR, coalesce(ID_TAMANHO, 0), QTD_MAX from "
                                         "TB_BRASK_RESP_PROD where ID_PERGUNTA = :ID order by 1"));
    q.param(QStringLiteral("ID")).setInteger(id);
    QStringList lidas;
    for (q.open(); !q.eof(); q.next())
        lidas << QStringLiteral("%1/%2/%3")
                     .arg(q.field(0).asInteger())
                     .arg(q.field(1).asInteger())
                     .arg(q.field(2).asInteger());
    EXPECT_EQ(lidas, (QStringList{"10/2/1", "11/0/1"}));
    // reloaded for edition: the stored answers come back ticked
    ASSERT_TRUE(CarregaRespostas(conn(), dsp, respostas, tpProduto, id));
    // All three candidates could be loaded again, but only the two stored ones are ticked and pass
    // the filter.
    EXPECT_EQ(respostas.recordCount(), 2);
}

// Bacon has its maximum cleared and must be stored with 999, while Cheddar is left alone and keeps
// 1. The promotional price is entered as text with a decimal comma, 2,50, and must reach the
// database as 2.5.
TEST_F(QuestionRegistrationTest, ATickedAddOnWithoutMaximumStores999AndPromotionalPrices)
{
    adicional(1, QStringLiteral("Bacon"), 3);
    adicional(2, QStringLiteral("Cheddar"), 2);
    ASSERT_TRUE(CarregaRespostas(conn(), dsp, respostas, tpAdicional, 0));
    EXPECT_EQ(respostas.recordCount(), 0);
    marca(QStringLiteral("ID_ADICIONAL"), 1);
    marca(QStringLiteral("ID_ADICIONAL"), 2);
    // Both rows are ticked by now, so this locate works with the filter on.
    respostas.locate(QStringLiteral("ID_ADICIONAL"), 1);
    respostas.edit();
    respostas.fieldByName(QStringLiteral("QTD_MAX")).setValue(QVariant());
    respostas.fieldByName(QStringLiteral("PRC_PROMOCIONAL")).setValue(QStringLiteral("2,50"));
    respostas.post();
    TDadosPergunta d;
    d.pergunta = QStringLiteral("Adicionais");
    d.tipo = tpAdicional;
    d.itensMax = 5;
    const int id = GravaPergunta(conn(), d, respostas);
    EXPECT_EQ(valor(QStringLiteral("select QTD_MAX from TB_BRASK_RESP_ADIC where ID_ADICIONAL = 1")).toInt(),
              999);
    EXPECT_EQ(valor(QStringLiteral("select PRC_PROMOCIONAL from TB_BRASK_RESP_ADIC where ID_ADICIONAL = 1"))
                  .toString(),
              QStringLiteral("2.5"));
    EXPECT_EQ(valor(QStringLiteral("select QTD_MAX from TB_BRASK_RESP_ADIC where ID_ADICIONAL = 2")).toInt(),
              1);
    EXPECT_EQ(valor(QStringLiteral("select ITENS_MAX from TB_BRASK_PERGUNTAS where ID_PERGUNTA = %1").arg(id))
                  .toInt(),
              5);
}

// The save has to be all or nothing: the new question text and the answers are sent together, and
// the error in one answer must also undo the text.
TEST_F(QuestionRegistrationTest, AFailedSaveStoresNothing)
{
    adicional(1, QStringLiteral("Bacon"), 3);
    adicional(2, QStringLiteral("Cheddar"), 2);
    pergunta(1, QStringLiteral("Adicionais"), tpAdicional);
    respostaAdic(1, 1, 2);
    ASSERT_TRUE(CarregaRespostas(conn(), dsp, respostas, tpAdicional, 1));
    marca(QStringLiteral("ID_ADICIONAL"), 2);
    respostas.locate(QStringLiteral("ID_ADICIONAL"), 2);
    respostas.edit();
    // 5000000000 is above 2147483647, the largest 32-bit integer. The dataset accepts it, so the
    // error arises only while GravaPergunta is saving.
    respostas.fieldByName(QStringLiteral("QTD_MAX")).setValue(qint64(5000000000)); // beyond the column
    respostas.post();
    TDadosPergunta d;
    d.idPergunta = 1;
    d.pergunta = QStringLiteral("Adicionais alterados");
    d.tipo = tpAdicional;
    EXPECT_ANY_THROW(GravaPergunta(conn(), d, respostas));
    EXPECT_EQ(
        valor(QStringLiteral("select PERGUNTA from TB_BRASK_PERGUNTAS where ID_PERGUNTA = 1")).toString(),
        QStringLiteral("Adicionais"));
    // The answer stored before the attempt must still be there, which shows that changes to the
    // answers were undone as well.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_BRASK_RESP_ADIC where ID_PERGUNTA = 1 and "
                                   "ID_ADICIONAL = 1"))
                  .toInt(),
              1);
}

// A question counts as in use once a product is linked to it. The direct delete goes around
// PerguntaEmUso and must still fail, so the link is protected even if a caller does not ask first.
TEST_F(QuestionRegistrationTest, AQuestionInUseIsRecognised)
{
    pergunta(1, QStringLiteral("Ponto"), tpObservacao);
    produto(10, QStringLiteral("Bife"));
    EXPECT_FALSE(PerguntaEmUso(conn(), 1));
    perguntaDoItem(10, 1, 1);
    EXPECT_TRUE(PerguntaEmUso(conn(), 1));
    // the database refuses too
    EXPECT_ANY_THROW(exec(QStringLiteral("delete from TB_BRASK_PERGUNTAS where ID_PERGUNTA = 1")));
}
