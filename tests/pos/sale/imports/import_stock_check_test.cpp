/*
 * Checks whether imported lines may enter the sale given the stock, by running the checker against
 * callbacks that record what they are asked. Stock less reservations and contingency, plus what
 * dismantling can yield, is compared with the quantity wanted; a shortage leads to a question, a
 * production or a message. The checker remembers refused products until it is started again, while
 * the kit check is a free function that also counts what the sale already holds. The tests
 * therefore look at both the returned answer and the number of recorded calls.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "pos/sale/imports/import_stock_check.h"

namespace {

using namespace tavil::pos;
using tavil::platform::Currency;

Currency C(double v)
{
    return Currency::fromDouble(v);
}

// Builds a product with reservations and dismantling off unless given. The composition flag
// follows from the dismantling quantity, so a test cannot set a quantity and forget the flag that
// goes with it.
TEstoqueImportado Produto(int id, double atual, double reservada = 0, double desmontar = 0)
{
    TEstoqueImportado e;
    e.idIdentificador = id;
    e.descricao = QStringLiteral("PARAFUSO %1").arg(id);
    e.qtdAtual = C(atual);
    e.qtdReservada = C(reservada);
    e.composicaoPercentual = desmontar > 0;
    e.qtdDesmontar = C(desmontar);
    return e;
}

// Stands in for the operator and for production: it keeps the texts it receives and answers with
// the two flags, which start as No and not produced.
struct Registro
{
    QStringList perguntas, mensagens, producoes;
    bool respostaReserva = false;
    bool produz = false;

    // The callbacks hold a pointer to this object, so it must outlive the checker and must not be
    // moved. They read the flags when called, not when created.
    TAcoesEstoqueImportacao acoes()
    {
        TAcoesEstoqueImportacao a;
        a.confirmaReservada = [this](const QString &d) {
            perguntas << d;
            return respostaReserva;
        };
        a.informa = [this](const QString &m) { mensagens << m; };
        a.produzComposicao = [this](int id, Currency falta) {
            // Writes the product id and the missing quantity as one text, so 30:3 means three
            // units of product 30 were requested.
            producoes << QStringLiteral("%1:%2").arg(id).arg(falta.toDouble());
            return produz;
        };
        return a;
    }
};

TEST(EstoqueImportacao, ReservedStockAsksAndNoLeavesTheLineOut)
{
    Registro r;
    TVerificacaoEstoqueImportacao v(QStringLiteral("Qtd. DAV: "), 1, false, r.acoes());
    v.Inicia();
    // 5 in stock less 3 reserved leaves 2, too few for 4, although the stock alone would cover it.
    // That is why a question comes before the refusal.
    EXPECT_FALSE(v.Verifica(Produto(10, 5, 3), C(4)));
    ASSERT_EQ(r.perguntas.size(), 1);
    EXPECT_TRUE(r.perguntas[0].contains(QStringLiteral("Qtd. DAV: 4,00\r")));
    EXPECT_TRUE(r.perguntas[0].contains(QStringLiteral("\rQuantidade reservada: 3,00")));
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0], QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 10 - PARAFUSO 10\r"
                                             "Qtd. estoque: 5,00\rQtd. DAV: 4,00\r\rQuantidade reservada: 3,00"
                                             "A importação desse item será cancelada."));
}

TEST(EstoqueImportacao, ReserveLevels)
{
    struct Caso
    {
        int nivel;
        bool resposta, entra;
        int perguntas;
    } casos[] = {
        {1, true, true, 1},  // Yes to the question: the line comes in
        {2, true, true, 1},  // level 2: the sale's question also asks the supervisor
        {0, false, true, 0}, // reservations do not count: 4 of 5 pass without a question
    };
    // Inicia is not called here, so a newly built checker must be ready for use. A fresh recorder
    // per case keeps the counts from adding up.
    for (const Caso &c : casos) {
        Registro r;
        r.respostaReserva = c.resposta;
        TVerificacaoEstoqueImportacao v(QStringLiteral("Qtd. DAV: "), c.nivel, false, r.acoes());
        EXPECT_EQ(v.Verifica(Produto(10, 5, 3), C(4)), c.entra) << c.nivel;
        EXPECT_EQ(r.perguntas.size(), c.perguntas) << c.nivel;
        EXPECT_TRUE(r.mensagens.isEmpty()) << c.nivel;
    }
}

// The refusal is remembered per product: the second call returns false again but adds no message,
// and product 21 is still examined normally.
TEST(EstoqueImportacao, TwoLinesOfOneProductAboveStockOneMessageBothOut)
{
    Registro r;
    TVerificacaoEstoqueImportacao v(QStringLiteral("Qtd. DAV: "), 0, false, r.acoes());
    v.Inicia();
    const auto p = Produto(20, 5);
    // The quantity passed is the document's total for the product. Lines of 3 would fit in a stock
    // of 5 one by one, while 6 does not.
    EXPECT_FALSE(v.Verifica(p, C(6))); // lines of 3 and 3: the document's total
    EXPECT_FALSE(v.Verifica(p, C(6)));
    EXPECT_TRUE(v.Verifica(Produto(21, 5), C(2))); // another product is not touched
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].contains(QStringLiteral("Qtd. DAV: 6,00\r")));
    v.Inicia(); // the next import examines the product again
    EXPECT_FALSE(v.Verifica(p, C(6)));
    EXPECT_EQ(r.mensagens.size(), 2);
}

TEST(EstoqueImportacao, AutomaticCompositionCoversTheShortage)
{
    Registro r;
    r.produz = true;
    TVerificacaoEstoqueImportacao v(QStringLiteral("Qtd. DAV: "), 0, true, r.acoes());
    // The shortage handed to production is 5 - 2 = 3. Because production reports success, the line
    // enters without a message.
    EXPECT_TRUE(v.Verifica(Produto(30, 2), C(5)));
    EXPECT_EQ(r.producoes, QStringList{QStringLiteral("30:3")});
    EXPECT_TRUE(r.mensagens.isEmpty());

    Registro semAuto; // the switch off: no production offered
    semAuto.produz = true;
    TVerificacaoEstoqueImportacao w(QStringLiteral("Qtd. DAV: "), 0, false, semAuto.acoes());
    EXPECT_FALSE(w.Verifica(Produto(30, 2), C(5)));
    EXPECT_TRUE(semAuto.producoes.isEmpty());
    EXPECT_EQ(semAuto.mensagens.size(), 1);
}

TEST(EstoqueImportacao, DismantlingAndContingency)
{
    Registro r;
    TVerificacaoEstoqueImportacao v(QStringLiteral("Qtd. DAV-OS: "), 0, false, r.acoes());
    // What can be dismantled is added to the stock: 2 + 3 covers 5 exactly, so equality passes,
    // while 2 + 2 = 4 on the next line does not.
    EXPECT_TRUE(v.Verifica(Produto(40, 2, 0, 3), C(5))); // 2 in stock + 3 by dismantling
    EXPECT_FALSE(v.Verifica(Produto(41, 2, 0, 2), C(5)));
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].contains(QStringLiteral("Qtd. estoque: 2,00\rQtd. Desmontar: 2,00\rQtd. DAV-OS: 5,00\r")));

    // A new product id is needed because the checker was not restarted and remembers 41 as
    // refused.
    auto p = Produto(42, 5);
    p.qtdContingencia = C(2); // contingency documents hold 2 of the 5
    EXPECT_FALSE(v.Verifica(p, C(4)));
    // The stock shown is already net of contingency, 5 - 2 = 3, so the operator sees the figure
    // the decision was based on.
    EXPECT_TRUE(r.mensagens.last().contains(QStringLiteral("Qtd. estoque: 3,00\r")));
}

TEST(EstoqueImportacao, KitItemCountsWhatTheSaleHolds)
{
    Registro r;
    // two kits needing 3 each, 5 in stock and 2 already in the sale: 3 available for 6
    EXPECT_FALSE(VerificaEstoqueItemKit(Produto(60, 5), C(3), C(2), C(2), false, r.acoes()));
    ASSERT_EQ(r.mensagens.size(), 1);
    // The kit quantity in the text includes what the sale holds, 3 x 2 + 2 = 8, and the stock is
    // shown in full. Together they explain the shortage: 8 against 5.
    EXPECT_EQ(r.mensagens[0], QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 60 PARAFUSO 60\r"
                                             "Qtd. estoque: 5,00\rQtd. Kit: 8,00\r\r"
                                             "A importação desse item será cancelada."));
    EXPECT_TRUE(VerificaEstoqueItemKit(Produto(60, 5), C(3), C(1), C(2), false, r.acoes())); // 3 for 3
    // Dismantling adds to what is left: 5 - 2 + 3 = 6, just enough for two kits of 3.
    EXPECT_TRUE(VerificaEstoqueItemKit(Produto(61, 5, 0, 3), C(3), C(2), C(2), false, r.acoes())); // dismantling
    r.produz = true;
    EXPECT_TRUE(VerificaEstoqueItemKit(Produto(62, 5), C(3), C(2), C(2), true, r.acoes()));
    // Production is asked for the difference alone, 6 needed less 3 available. The message count
    // below is still 1, so the calls that passed were silent.
    EXPECT_EQ(r.producoes, QStringList{QStringLiteral("62:3")});
    EXPECT_EQ(r.mensagens.size(), 1);
}

} // namespace
