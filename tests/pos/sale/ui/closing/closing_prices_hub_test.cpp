/*
 * Drives the closing hub from the sale screen and checks how promotion and wholesale prices come
 * and go with it. A test prepares prices, rings up the 19,00 sale, stores in acao what to check
 * while the hub is open, then calls f3(); acao ends by sending Escape, so the lines after f3() see
 * the sale with the hub left. Because acao must be set before f3(), values needed later are
 * carried out through captured locals. Promotion rows are emptied at the end, since they live in
 * the shared test database.
 */
#include "closing_hub_fixture.h"

#include "pos/sale/entry/sale_items.h"
#include "shared/routines/ui/wait_popup.h"
#include "support/widget_overlaps.h"

#include <QApplication>

using namespace hub_teste;

namespace {

// The messages of the wait popups shown while it lives.
class AguardesVistos : public QObject
{
public:
    // Filtering on the application sees the events of every widget in this thread, so a popup
    // created deep inside f3() is caught without a pointer to it.
    AguardesVistos() { qApp->installEventFilter(this); }
    ~AguardesVistos() override { qApp->removeEventFilter(this); }
    QStringList textos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The text is read at the moment of showing, so a message set on an already visible popup
        // is not recorded.
        if (evento->type() == QEvent::Show)
            if (auto *a = qobject_cast<tavil::shared::TFormAguarde *>(objeto))
                textos << a->lblProgresso->text();
        // False lets the event go on to its receiver; true would swallow it and change what is
        // being watched.
        return false;
    }
};

QStringList FormasListadas(const TFormFechamentoPagamento &h)
{
    QStringList formas;
    for (int i = 0; i < h.ListBoxFormas->count(); ++i)
        formas << h.ListBoxFormas->item(i)->text();
    return formas;
}

TEST_F(FechamentoNaTela, F3AppliesTheDaysPromotionsAndLeavingTheHubUndoesThem)
{
    PromocaoTresPorDois();
    vendaDe19();
    int vezes = 0;
    acao = [&](TFormFechamentoPagamento &h) {
        // Counts the hub's openings: the expectations in here would be skipped silently if it
        // never opened, so the count is checked at the end.
        ++vezes;
        EXPECT_TRUE(h.lbValorDescPromocao->isVisible());
        EXPECT_EQ(h.lbValorDescPromocao->text(), QStringLiteral("5,00"));
        EXPECT_EQ(tavil::test::SobreposicoesJanela(&h), QStringList());
        // Three units at 5,00 with one free take 5,00 off: 19,00 - 5,00 = 14,00.
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("14,00"));
        EXPECT_EQ(nota().subtotal, C(14));
        if (vezes == 1)
            salvaTela(&h, QStringLiteral("pos_fechamento_promocao"));
        tecla(h.ListBoxFormas, Qt::Key_Escape);
    };
    f3();
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,00"));
    EXPECT_EQ(gravacao().Aberta.itens.linhas.at(1).aberto.quantidadePromocao, 0);
    // The next closing computes them again.
    f3();
    EXPECT_EQ(vezes, 2);
    tavil::test::TestDatabase::instance().emptyTables({"TB_PROMOCOES_ITENS", "TB_PROMOCOES"});
}

// Leaving the hub gives every unit of the sale screen's promotion check back: none used, no discount, its
// own price, so what the screen does next (an item cancelled, more units rung up) sees no promotion.
TEST_F(FechamentoNaTela, LeavingTheHubClearsThePromotionCheck)
{
    PromocaoTresPorDois();
    vendaDe19();
    // The explicit return type keeps this a reference; a deduced one would copy the vector. Each
    // call reads the current lines.
    const auto &linhas = [this]() -> const std::vector<tavil::pos::promocoes::TLinhaVerificaPromo> & {
        return registro->venda()->promocoes.linhas();
    };
    int usadasNoHub = 0;
    acao = [&](TFormFechamentoPagamento &h) {
        // Summed while the hub is open to prove the promotion did take three units; otherwise the
        // zeros checked afterwards could come from a promotion that never applied.
        for (const auto &l : linhas())
            usadasNoHub += l.usadoPromo;
        tecla(h.ListBoxFormas, Qt::Key_Escape);
    };
    f3();
    EXPECT_EQ(usadasNoHub, 3);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(linhas().empty());
    for (const auto &l : linhas()) {
        EXPECT_EQ(l.usadoPromo, 0);
        EXPECT_EQ(l.codigoPromo, 0);
        EXPECT_EQ(l.qtdUsada, C(0));
        EXPECT_EQ(l.vlrDesconto, C(0));
        EXPECT_EQ(l.vlrNovo, l.vlrUnitario);
    }
    tavil::test::TestDatabase::instance().emptyTables({"TB_PROMOCOES_ITENS", "TB_PROMOCOES"});
}

TEST_F(FechamentoNaTela, F3GivesTheWholesalePriceAndLeavingTheHubPutsTheRetailPriceBack)
{
    executa(QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = 4.5, QTD_ATACADO = 3, TP_PRC_ATACADO = 0 "
                           "where ID_ESTOQUE = 124"));
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        // Three units drop from 5,00 to 4,50, so 3 x 0,50 = 1,50 comes off: 19,00 - 1,50 = 17,50.
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("17,50"));
        EXPECT_EQ(nota().descontoAtacado, C(1.5));
        EXPECT_TRUE(h.lbValorDescAtacado->isVisible());
        EXPECT_EQ(tavil::test::SobreposicoesJanela(&h), QStringList());
        tecla(h.ListBoxFormas, Qt::Key_Escape);
    };
    // the hub's prices are computed under one wait popup and the retail price is put back under another
    AguardesVistos aguardes;
    f3();
    // Joining the texts checks their number, wording and order in one comparison.
    EXPECT_EQ(aguardes.textos.join(QLatin1Char('|')).toStdString(),
              "Aguarde, calculando descontos...|Aguarde, cancelando descontos...");
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,00"));
    EXPECT_EQ(gravacao().Aberta.itens.linhas.at(1).unitario, C(5));
    // Only the charged price goes back to 5; the line still holds its wholesale price.
    EXPECT_EQ(gravacao().Aberta.itens.linhas.at(1).aberto.precoAtacado, C(4.5));
}

// F3 on the sale of 19,00 with "3 pay 2" restricted to a card, the question answered `sim`: the forms the
// hub lists and its total.
struct TPromocaoRestrita
{
    // Copied out while the hub is open, because its widgets are only reached through acao.
    QStringList formas, perguntas;
    QString total;
};

class PromocaoRestrita : public FechamentoNaTela
{
protected:
    TPromocaoRestrita fecha(bool sim)
    {
        PromocaoTresPorDois({QStringLiteral("Cartão de Crédito")});
        vendaDe19();
        TPromocaoRestrita r;
        acao = [&](TFormFechamentoPagamento &h) {
            r.formas = FormasListadas(h);
            r.total = h.KvDBTotalCupom->text().trimmed();
            tecla(h.ListBoxFormas, Qt::Key_Escape);
        };
        // Texts already in the hook are skipped, so perguntas holds just those added during this
        // closing.
        const int antes = int(hook->texts().size());
        // The answer is queued before f3() because the question comes up inside that call.
        hook->answers = {sim ? platform::AnswerYes : platform::AnswerNo};
        f3();
        r.perguntas = hook->texts().mid(antes);
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_PROMOCOES_FORMA_PGTO", "TB_PROMOCOES_ITENS", "TB_PROMOCOES"});
        return r;
    }
};

TEST_F(PromocaoRestrita, YesAsksOnceAndLeavesOnlyTheCard)
{
    const TPromocaoRestrita r = fecha(true);
    // Stops the test here on a wrong count, as first() below needs a non-empty list.
    ASSERT_EQ(r.perguntas.size(), 1) << "asked once for the one application";
    EXPECT_TRUE(r.perguntas.first().contains(QStringLiteral("Cartão de Crédito")));
    EXPECT_EQ(r.formas, QStringList{QStringLiteral("Cartão")});
    EXPECT_EQ(r.total, QStringLiteral("14,00"));
    // Leaving the hub drops the restriction with the promotion.
    EXPECT_FALSE(registro->venda()->promocoes.FExistePromoBin);
}

TEST_F(PromocaoRestrita, WithTheCardSwitchOffEveryFormStays)
{
    const QString antes = tavil::shared::LeParametro(conexao(), QStringLiteral("SCANNTECH_BIN_APENAS_CARTAO"));
    estacao_teste::parametro(QStringLiteral("SCANNTECH_BIN_APENAS_CARTAO"), QStringLiteral("0"));
    const TPromocaoRestrita r = fecha(true);
    // Put back before the expectations, so a failed one cannot leave the switch changed for later
    // tests.
    estacao_teste::parametro(QStringLiteral("SCANNTECH_BIN_APENAS_CARTAO"), antes);
    // The switch governs the list of forms, not the discount: all five stay, yet the total is
    // still 14,00.
    EXPECT_EQ(r.formas.size(), 5);
    EXPECT_EQ(r.total, QStringLiteral("14,00"));
}

TEST_F(PromocaoRestrita, NoTakesTheUnitsAtFullPriceWithEveryForm)
{
    const TPromocaoRestrita r = fecha(false);
    ASSERT_EQ(r.perguntas.size(), 1);
    // With the promotion refused there is nothing to restrict, so the five forms stay and the
    // total remains 19,00.
    EXPECT_EQ(r.formas.size(), 5);
    EXPECT_EQ(r.total, QStringLiteral("19,00"));
}

} // namespace
