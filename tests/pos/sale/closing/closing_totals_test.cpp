/*
 * Checks the money side of the closing: how a typed total is turned into a discount or expenses,
 * how waived ICMS is worked out per item, and what agreements, exchange rates and leaving the
 * closing do to the totals. The header in gravacao->Aberta is the shared state: the functions
 * write discount, expenses and freight there, and TotalDoCabecalho adds them up again. The relief
 * calculation also writes to the items, so its result depends on the call made last. The final
 * tests translate between pressed keys and stored commands and look up the form a key selects.
 */
#include "closing_fixture.h"

#include "pos/sale/closing/closing_totals.h"
#include "pos/sale/closing/payment_shortcuts.h"

using namespace fechamento_teste;
using tavil::pos::TCabecalhoVendaAberta;
using tavil::pos::TItemVendaPdv;

namespace {

// A total typed over the sale: what the header keeps as discount and expenses.
struct CasoTotal
{
    const char *nome;
    double subtotal, desonerado;
    // Goes into the header as it stands. With "N" the relief is not taken off the total; with an
    // empty text it is.
    const char *subtrai;
    double digitado;
    double desconto, despesas;
};

class TabelaTotalDigitado : public ::testing::TestWithParam<CasoTotal>
{
};

TEST_P(TabelaTotalDigitado, ViraDescontoOuDespesas)
{
    const CasoTotal &c = GetParam();
    Fechamento f(C(c.subtotal));
    TCabecalhoVendaAberta &n = f.gravacao->Aberta.cabecalho;
    // A freight is put in first, so that the zero expected below shows it being cleared: the typed
    // total replaces the extras and is not added to them.
    n.frete = C(3);
    n.subtraiIcmsDesonerado = QString::fromLatin1(c.subtrai);
    AplicaTotalDigitado(n, C(c.digitado), C(c.desonerado));
    EXPECT_EQ(n.desconto, C(c.desconto));
    EXPECT_EQ(n.despesas, C(c.despesas));
    EXPECT_EQ(n.frete, Currency());
    EXPECT_EQ(n.seguro, Currency());
}

// The header must add up to the typed total. With a relief of 5 taken off 100, typing 97 needs 2
// of expenses (100 + 2 − 5), typing 90 a discount of 5 (100 − 5 − 5), and typing 110 expenses of
// 15. With "N" the relief does not count, so 110 needs just 10. Discount and expenses are never
// both set in these cases.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaTotalDigitado,
    ::testing::Values(CasoTotal{"Desconto", 100, 0, "", 90, 10, 0}, CasoTotal{"Despesas", 100, 0, "", 110, 0, 10},
                      CasoTotal{"Igual", 100, 0, "", 100, 0, 0},
                      CasoTotal{"DesoneradoMaiorQueODesconto", 100, 5, "", 97, 0, 2},
                      CasoTotal{"DesoneradoMenorQueODesconto", 100, 5, "", 90, 5, 0},
                      CasoTotal{"IgualComDesonerado", 100, 5, "", 100, 0, 5},
                      CasoTotal{"AcimaComDesoneradoSubtraido", 100, 5, "", 110, 0, 15},
                      CasoTotal{"AcimaComDesoneradoMantido", 100, 5, "N", 110, 0, 10}),
    [](const ::testing::TestParamInfo<CasoTotal> &i) { return std::string(i.param.nome); });

TEST(TotaisFechamento, TheHeaderTotalIsOneFormula)
{
    Fechamento f(C(200));
    TCabecalhoVendaAberta &n = f.gravacao->Aberta.cabecalho;
    EXPECT_EQ(TotalAbertura(C(100), C(5), true), C(95));
    EXPECT_EQ(TotalAbertura(C(100), C(5), false), C(100));
    n.frete = C(10);
    n.seguro = C(2);
    n.despesas = C(3);
    n.desconto = C(20);
    // 200 + 10 + 2 + 3 − 20 = 195, and 190 once the relief of 5 is taken off.
    EXPECT_EQ(TotalDoCabecalho(n, C(5), true), C(190));
    EXPECT_EQ(TotalDoCabecalho(n, C(5), false), C(195));
    // The percentage is taken on the subtotal, 20 of 200, without freight, insurance or expenses.
    EXPECT_EQ(PercentualDesconto(n), C(10));
}

// Which items carry waived ICMS, and how much.
struct CasoDesonerado
{
    const char *nome;
    const char *cst;
    // Switches for the two groups of codes; "S" turns the relief on for a group, and an empty text
    // leaves it off.
    const char *cst20, *cst4041;
    bool motivo;
    const char *uf;
    double valor;
};

class TabelaDesonerado : public ::testing::TestWithParam<CasoDesonerado>
{
};

TEST_P(TabelaDesonerado, Item)
{
    const CasoDesonerado &c = GetParam();
    Fechamento f(C(100));
    // Two units at 50 give the base of 100 used in the expected values.
    Item(*f.gravacao, 1, QString::fromLatin1(c.cst), C(2), C(50), QStringLiteral("7"),
         c.motivo ? QVariant(3) : QVariant());
    TParametrosDesoneracao p;
    p.cst20 = QString::fromLatin1(c.cst20);
    p.cst4041 = QString::fromLatin1(c.cst4041);
    // Rate 18 %, base 50 % (the item's own ICMS rate 0): 100 × 18 % − 0 = 18,00; RJ: 18 × 100 / 82 = 21,95.
    const Currency total = CalculaICMSDesonerado(
        *f.gravacao, p, QString::fromLatin1(c.uf), [](const QString &, bool) { return C(18); },
        [](const QString &) { return C(50); });
    EXPECT_EQ(total, C(c.valor));
    // The amount is kept on the item too, not just returned, so both places are compared when
    // there is relief.
    if (c.valor > 0) {
        EXPECT_EQ(f.gravacao->Aberta.itens.linhas.front().aberto.icmsDesonerado, C(c.valor));
    }
}

// CST 20 needs either the parameter or a reason on the item; one of them is enough. In RJ the
// calculation with the division by 82 applies to 040, while 041 in the same state gets the plain
// 18. Code 060 gives nothing even with both parameters and a reason set.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaDesonerado,
    ::testing::Values(CasoDesonerado{"Cst20SemParametro", "020", "", "", false, "SP", 0},
                      CasoDesonerado{"Cst20ComParametro", "020", "S", "", false, "SP", 18},
                      CasoDesonerado{"Cst20ComMotivo", "020", "", "", true, "SP", 18},
                      CasoDesonerado{"Cst40NoRio", "040", "", "S", false, "RJ", 21.95},
                      CasoDesonerado{"Cst41NoRioPelaRegraComum", "041", "", "S", false, "RJ", 18},
                      CasoDesonerado{"Cst60Nunca", "060", "S", "S", true, "SP", 0}),
    [](const ::testing::TestParamInfo<CasoDesonerado> &i) { return std::string(i.param.nome); });

// One CST 20 item of `valor` on the sale, with its own ICMS rate `aliIcm`.
void ItemCst20(Fechamento &f, Currency valor, Currency aliIcm)
{
    // Meant for a sale without items: the rate is written to the first line, which is this one
    // only if the list was empty.
    Item(*f.gravacao, 1, QStringLiteral("020"), C(1), valor);
    f.gravacao->Aberta.itens.linhas.front().aberto.aliquotaIcms = aliIcm;
}

TEST(TotaisFechamento, TheItemsOwnIcmsComesOffTheBase)
{
    Fechamento f(C(100));
    ItemCst20(f, C(100), C(12));
    TParametrosDesoneracao par;
    par.cst20 = QStringLiteral("S");
    par.subtrair = QStringLiteral("N");
    // 100 × 18 % − 12 % × (100 × 60 %) = 18 − 7,20.
    EXPECT_EQ(CalculaICMSDesonerado(*f.gravacao, par, QStringLiteral("SP"),
                                    [](const QString &, bool) { return C(18); },
                                    [](const QString &) { return C(60); }),
              C(10.8));
    // The calculation also copies the subtraction parameter into the header, where the total
    // functions' callers can find it.
    EXPECT_EQ(f.gravacao->Aberta.cabecalho.subtraiIcmsDesonerado, QStringLiteral("N"));
}

// The relief is due on what the items are sold for: a total typed below the sale's gives the discount and
// the relief on the items net of it, together making the typed total (1,33, not the whole item's 1,36).
TEST(TotaisFechamento, TheReliefIsOnTheItemsNetOfTheDiscount)
{
    Fechamento f(C(20));
    ItemCst20(f, C(20), C(18));
    // A reference, so the checks further down see what later calculations write to the item. It
    // holds as long as no item is added.
    TItemVendaPdv &p = f.gravacao->Aberta.itens.linhas.front();
    TParametrosDesoneracao par;
    par.cst20 = QStringLiteral("S");
    // Works out the relief again for a given sale discount and overwrites the item's amount as it
    // does so. AplicaTotalDigitado receives it because discount and relief depend on each other: a
    // larger discount lowers the base and with it the relief.
    const auto desonerado = [&](Currency desconto) {
        return CalculaICMSDesonerado(
            *f.gravacao, par, QStringLiteral("SP"), [](const QString &, bool) { return C(18); },
            [](const QString &) { return C(62.22); }, desconto);
    };
    // 20 × 18 % − 18 % × (20 × 62,22 %) = 3,60 − 2,24
    ASSERT_EQ(desonerado(Currency()), C(1.36));
    TCabecalhoVendaAberta &n = f.gravacao->Aberta.cabecalho;
    // 18,20 typed: a discount of 0,47 and the relief on 19,53 (3,5154 − 2,1873)
    const Currency liquido = AplicaTotalDigitado(n, C(18.20), C(1.36), desonerado);
    EXPECT_EQ(liquido, C(1.33));
    // Keeping the 1,36 would leave a discount of 0,44. On the net value the relief is 1,33, and
    // 1,80 − 1,33 = 0,47.
    EXPECT_EQ(n.desconto, C(0.47));
    EXPECT_EQ(n.despesas, Currency());
    EXPECT_EQ(p.aberto.icmsDesonerado, C(1.33));
    EXPECT_EQ(TotalDoCabecalho(n, liquido, true), C(18.20));
    // Back to the sale's total: no discount, and the whole item's relief as expenses again.
    EXPECT_EQ(AplicaTotalDigitado(n, C(20), liquido, desonerado), C(1.36));
    EXPECT_EQ(n.desconto, Currency());
    // The total stays at 20 because the expenses balance the relief: 20 + 1,36 − 1,36. The 1,33
    // passed in was worked out anew without the discount.
    EXPECT_EQ(n.despesas, C(1.36));
    EXPECT_EQ(p.aberto.icmsDesonerado, C(1.36));
    // The item's own discount comes off the same way.
    p.descontoItem = C(0.47);
    // With no sale discount, 0,47 on the item leaves the same 19,53 as base and therefore the same
    // relief.
    EXPECT_EQ(desonerado(Currency()), C(1.33));
}

TEST(TotaisFechamento, AgreementDiscount)
{
    // Emptied so that the order used at the end has no item rows until this test inserts one.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PED_VENDA_ITEM")});
    executa(QStringLiteral("insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (41, 'SINDICATO', 10)"));
    executa(QStringLiteral("insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (42, 'SEM', 0)"));
    executa(QStringLiteral("update TB_CLIENTE set ID_CONVENIO = null"));
    executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CONVENIO) values (9001, 'CONVENIADO', 41) "
                           "matching (ID_CLIENTE)"));
    executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CONVENIO) values (9002, 'ZERO', 42) "
                           "matching (ID_CLIENTE)"));
    const auto c = DescontoConvenio(conexao(), 9001);
    // Fatal because the value is dereferenced right below.
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->percentual, C(10));
    EXPECT_EQ(PerguntaConvenio(*c), QStringLiteral("O cliente selecionado possui um desconto de 10,00% relativo ao "
                                                   "convênio \"SINDICATO\".\r\rDeseja aplicar esse desconto ?"));
    // An agreement of 0 % counts as having none, so there is nothing to ask the user; a customer
    // without an agreement gives the same empty result.
    EXPECT_FALSE(DescontoConvenio(conexao(), 9002).has_value());
    EXPECT_FALSE(DescontoConvenio(conexao(), 9003).has_value());

    Fechamento f(C(200), 9001);
    TCabecalhoVendaAberta &n = f.gravacao->Aberta.cabecalho;
    n.frete = C(7);
    // 10 % of 200 is 20, which leaves 180. The freight of 7 is cleared and does not enter the
    // total.
    EXPECT_EQ(AplicaConvenio(n, c->percentual), C(180));
    EXPECT_EQ(n.desconto, C(20));
    EXPECT_EQ(n.frete, Currency());

    // An imported order whose items already had a discount.
    auto &ped = f.gravacao->Aberta.importados.pedidos;
    // No imported order gives false, and so does order 501 while it has no item rows. One item
    // marked as discounted is enough for true.
    EXPECT_FALSE(PedidoComDesconto(conexao(), ped));
    ped.push_back({501, Currency()});
    EXPECT_FALSE(PedidoComDesconto(conexao(), ped));
    executa(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, EFETUOU_DESCONTO) values (1, 501, 1)"));
    EXPECT_TRUE(PedidoComDesconto(conexao(), ped));
}

TEST(TotaisFechamento, LeavingUndoesPriceChangesAsTheTotalSumsThem)
{
    Fechamento f(C(0));
    Item(*f.gravacao, 1, QStringLiteral("000"), C(3), C(3.33));
    Item(*f.gravacao, 2, QStringLiteral("000"), C(1), C(10));
    // Taken after both items are in, since adding another could move the lines and leave the
    // reference dangling.
    TItemVendaPdv &p = f.gravacao->Aberta.itens.linhas.front();
    p.aberto.precoOriginal = C(3.335);
    p.aberto.descontoOriginal = C(0.5);
    p.descontoItem = C(1.004);
    p.aberto.quantidadePromocao = 2;
    p.codigoPromocao = 77;
    TCabecalhoVendaAberta &n = f.gravacao->Aberta.cabecalho;
    // 3 × 3,33 − 1,00 + 10 = 18,99 as the sale's total routine sums it.
    n.subtotal = C(18.99);
    // The promotion marks are cleared first; the second call then restores price and discount and
    // sums the subtotal again.
    DesfazPromocoes(*f.gravacao);
    CancelaDescontos(*f.gravacao);
    EXPECT_EQ(p.aberto.quantidadePromocao, 0);
    EXPECT_EQ(p.codigoPromocao, 0);
    // The price goes back with its three decimals; rounding to cents happens on the line's amount.
    // The second item was given no original price and still counts with its 10.
    EXPECT_EQ(p.unitario, C(3.335));
    EXPECT_EQ(p.descontoItem, C(0.5));
    // 3 × 3,335 = 10,005 → 10,01; − 0,50 = 9,51; + 10 = 19,51.
    EXPECT_EQ(n.subtotal, C(19.51));

    // An imported document keeps its prices.
    Fechamento importado(C(10));
    Item(*importado.gravacao, 1, QStringLiteral("000"), C(1), C(10));
    importado.gravacao->Aberta.itens.linhas.front().aberto.precoOriginal = C(12);
    // One imported document is enough to keep the prices: the original price of 12 on the item
    // would otherwise take the subtotal from 10 to 12.
    importado.gravacao->Aberta.importados.preVendas.push_back({3, QString(), 0});
    CancelaDescontos(*importado.gravacao);
    EXPECT_EQ(importado.gravacao->Aberta.cabecalho.subtotal, C(10));
}

TEST(TotaisFechamento, ExchangeRateStrip)
{
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_COTACOES")});
    // Starts as true, so the false below shows that the function writes the flag even when there
    // are no rates.
    bool ha = true;
    EXPECT_TRUE(TextoCotacoes(conexao(), C(100), &ha).isEmpty());
    EXPECT_FALSE(ha);
    executa(QStringLiteral("insert into TB_COTACOES (CODIGO, DESCRICAO, SIGLA, OPERACAO, COTACAO, STATUS) values "
                           "(1, 'Dólar', 'USD', '/', 5, 'A')"));
    executa(QStringLiteral("insert into TB_COTACOES (CODIGO, DESCRICAO, SIGLA, OPERACAO, COTACAO, STATUS) values "
                           "(2, 'Guarani', 'PYG', '*', 1400, 'A')"));
    executa(QStringLiteral("insert into TB_COTACOES (CODIGO, DESCRICAO, SIGLA, OPERACAO, COTACAO, STATUS) values "
                           "(3, 'Peso', 'ARS', '/', 0, 'A')"));
    // The operation sign decides the conversion: 100 / 5 = 20 for the first rate and 100 × 1400 =
    // 140000 for the second. A rate of 0 with a division is shown as 0,00 and must not be divided
    // by.
    EXPECT_EQ(TextoCotacoes(conexao(), C(100), &ha),
              QStringLiteral("Cotação  >  \nDólar:  USD  20,00  |  \nGuarani:  PYG  140000,00  |  \nPeso:  ARS  0,00  |  "));
    EXPECT_TRUE(ha);
}

// The stored shortcut texts and the keys pressed, through the one table.
struct CasoAtalho
{
    const char *comando;
    int tecla;
    int modificadores;
};

class TabelaAtalhos : public ::testing::TestWithParam<CasoAtalho>
{
};

TEST_P(TabelaAtalhos, TeclaEComando)
{
    const CasoAtalho &c = GetParam();
    // The command is checked in both directions: the key must give this text, and a form stored
    // with the text must be found by the key.
    EXPECT_EQ(ComandoDaTecla(c.tecla, c.modificadores), QString::fromLatin1(c.comando));
    TAtalhosPagamento atalhos;
    atalhos.Carrega({TFormaPagamento{9, QStringLiteral("X"), {}, {}, QString::fromLatin1(c.comando)}});
    EXPECT_EQ(atalhos.FormaDaTecla(c.tecla, c.modificadores), 9);
}

// The keypad flag is no held modifier but picks another code: digit 1 gives 97 on the keypad and
// 49 on the main row. Shift and Alt put their own number in front of the key's.
INSTANTIATE_TEST_SUITE_P(
    Teclas, TabelaAtalhos,
    ::testing::Values(CasoAtalho{"16, 123", Qt::Key_F12, Qt::ShiftModifier}, CasoAtalho{"123", Qt::Key_F12, 0},
                      CasoAtalho{"12, 65", Qt::Key_A, Qt::AltModifier}, CasoAtalho{"116", Qt::Key_F5, 0},
                      CasoAtalho{"97", Qt::Key_1, Qt::KeypadModifier}, CasoAtalho{"49", Qt::Key_1, 0},
                      CasoAtalho{"188", Qt::Key_Comma, 0}, CasoAtalho{"46", Qt::Key_Delete, 0}));

TEST(AtalhosPagamento, ModifiersMustBeHeldAlone)
{
    TAtalhosPagamento atalhos;
    atalhos.Carrega({TFormaPagamento{17, QStringLiteral("PIX"), {}, {}, QStringLiteral("16, 123")},
                     TFormaPagamento{1, QStringLiteral("Dinheiro"), {}, {}, QStringLiteral("texto")}});
    // Zero means that no form was found. Shift with Ctrl is not Shift alone, and F12 without Shift
    // does not match either.
    EXPECT_EQ(atalhos.FormaDaTecla(Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier), 0);
    EXPECT_EQ(atalhos.FormaDaTecla(Qt::Key_F12, 0), 0);
    // While Shift is going down the key press reads as "16", the first part of the stored command.
    // That part alone must not select the form.
    EXPECT_EQ(atalhos.FormaDaTecla(Qt::Key_Shift, Qt::ShiftModifier), 0);
    EXPECT_EQ(ComandoDaTecla(Qt::Key_Shift, Qt::ShiftModifier), QStringLiteral("16"));
    // The text that names no key does not disturb the loading: the PIX shortcut beside it is still
    // there.
    EXPECT_FALSE(atalhos.vazio());
}

} // namespace
