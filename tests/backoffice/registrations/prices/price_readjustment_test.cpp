/*
 * Tests price readjustment from loading the lines to saving them. CarregaLinhasReajuste reads the
 * products, CalculaReajuste or AplicaPromocional fills the new values in memory, and nothing
 * reaches the database until GravaReajuste. The context passed to the save decides which columns
 * are written, who is recorded and whether progress is reported. The tests also hold the save to
 * being all or nothing, with history, audit and the register key kept in step with the price.
 */
#include <numeric>

#include "backoffice/registrations/prices/price_readjustment.h"
#include "platform/core/convert_error.h"
#include "prices_fixture.h"
#include "shared/routines/errors/fiscal_register_control.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
using test::C;

namespace {

class Reajuste : public test::PricesTest
{
protected:
    // Ticks each loaded line, because the calculation leaves unticked lines without a new price.
    // Tests that need a line left out untick it afterwards.
    std::vector<TLinhaReajuste> carrega(const QList<int> &ids)
    {
        auto linhas = CarregaLinhasReajuste(conexao(), ids);
        for (auto &l : linhas)
            l.selecionada = true;
        return linhas;
    }

    // The starting context for a save. Its CNPJ ends up in the price history, together with the
    // name of employee 1. Tests change single fields on their own copy.
    TContextoGravacaoReajuste contexto()
    {
        TContextoGravacaoReajuste c;
        c.cnpjEmitente = QStringLiteral("11222333000181");
        c.idFuncionario = 1;
        c.build = QStringLiteral("2024.001.92");
        return c;
    }
};

TEST_F(Reajuste, Rounding)
{
    struct Caso
    {
        const char *valor;
        int modo;
        QString centavos;
        const char *esperado;
    };
    // One decimal place rounds the half up, so 12.35 gives 12.4 and 12.34 gives 12.3. The cents
    // mode keeps the whole part and replaces the cents, which can lower a price: 12.99 with 90
    // becomes 12.90. A single digit counts as tenths, so 5 means 0.50. Without rounding the cents
    // text is ignored.
    const Caso casos[] = {
        {"12,35", arrUmaCasa, {}, "12,4"},          {"12,34", arrUmaCasa, {}, "12,3"},
        {"12,37", arrCentavos, "99", "12,99"},      {"12,99", arrCentavos, "90", "12,9"},
        {"12,37", arrCentavos, "5", "12,5"},        {"12,37", arrCentavos, "x", "12,1"},
        {"12,37", arrNaoArredondar, "99", "12,37"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ArredondaReajuste(C(c.valor), c.modo, c.centavos), C(c.esperado));
    }
    // Empty text and two letters raise EConvertError, so a caller using the cents mode has to
    // supply a text or be ready for the exception.
    EXPECT_THROW(ArredondaReajuste(C("1"), arrCentavos, QString()), platform::EConvertError);
    EXPECT_THROW(ArredondaReajuste(C("1"), arrCentavos, QStringLiteral("ab")), platform::EConvertError);
}

TEST_F(Reajuste, NewPriceByOriginAndWholesaleBase)
{
    // After the id come the sale price 12, the cost 8, the wholesale price 11 and a fourth value,
    // 2, which origin 2 uses as its base.
    produto(1, QStringLiteral("12"), QStringLiteral("8"), QStringLiteral("11"), QStringLiteral("2"));
    struct Caso
    {
        int origem, atacado, forma;
        const char *valor;
        int arred;
        const char *novo;
    };
    // An origin or wholesale index of -1 means not chosen. Form 0 is a percentage: cost 8 plus 50%
    // is 12, and wholesale 11 plus 10% is 12.10. Wholesale base 1 goes down from the sale price,
    // so 12 less 25% is 9. Form 1 is an amount: 12 plus 1.50 is 13.50, and 12 less 15 stops at 0
    // instead of going negative.
    const Caso casos[] = {
        {0, -1, 0, "10", arrCentavos, "13,9"}, // 13,20 -> 13 + 0,90
        {1, -1, 0, "50", arrNaoArredondar, "12"},    {2, -1, 0, "5,1", arrNaoArredondar, "10,2"},
        {-1, 0, 0, "10", arrNaoArredondar, "12,1"},  {-1, 1, 0, "25", arrNaoArredondar, "9"},
        {0, -1, 1, "1,5", arrNaoArredondar, "13,5"}, {-1, 1, 1, "15", arrNaoArredondar, "0"},
        {-1, 0, 1, "1", arrNaoArredondar, "12"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.novo);
        // The lines are loaded again for each case so that a NOVO from the case before cannot pass
        // for a new result.
        auto linhas = carrega({1});
        TParametrosReajuste p;
        p.origem = c.origem;
        p.atacado = c.atacado;
        p.forma = c.forma;
        p.valor = C(c.valor);
        p.arredondamento = c.arred;
        p.centavos = QStringLiteral("90");
        EXPECT_TRUE(CalculaReajuste(linhas, 0, p));
        EXPECT_EQ(linhas[0].NOVO, C(c.novo));
    }
    auto linhas = carrega({1});
    // Default parameters carry no value to apply, and the call answers false. Setting valor alone
    // is enough for a calculation, as the larger tests below do.
    EXPECT_FALSE(CalculaReajuste(linhas, 0, TParametrosReajuste{}));
}

TEST_F(Reajuste, SavesSalePriceWithHistoryAndAudit)
{
    produto(1, QStringLiteral("12"));
    produto(2, QStringLiteral("10"));
    // The register row of product 1 is intact before the change and stays so after it.
    shared::TrataChavePAF(&conexao(), QStringLiteral("E2"), 1, shared::kModoGrava);
    // Checked before the change, so that the same check after the save says something about the
    // save and not about the starting data.
    ASSERT_TRUE(shared::TrataChavePAF(&conexao(), QStringLiteral("E2"), 1, shared::kModoConfere));
    auto linhas = carrega({1, 2});
    // Product 2 stays in the list but unticked, which shows that neither its price nor the history
    // is touched.
    linhas[1].selecionada = false;
    TParametrosReajuste p;
    p.valor = C("10");
    p.arredondamento = arrCentavos;
    p.centavos = QStringLiteral("90");
    CalculaReajuste(linhas, 0, p);
    // 12 plus 10% is 13.20, and the cents are then replaced by 90.
    EXPECT_EQ(linhas[0].NOVO, C("13,9"));
    EXPECT_EQ(linhas[1].NOVO, Currency());
    std::vector<std::pair<int, int>> progresso;
    auto ctx = contexto();
    ctx.progresso = [&](int feito, int total) { progresso.emplace_back(feito, total); };
    ASSERT_TRUE(GravaReajuste(conexao(), linhas, ctx));
    // Progress counts each line in the list, including the unticked one, so it ends at the total.
    EXPECT_EQ(progresso, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(valor(QStringLiteral("select PRC_VENDA from TB_ESTOQUE where ID_ESTOQUE = 1")),
              QStringLiteral("13.9"));
    EXPECT_EQ(valor(QStringLiteral("select PRC_VENDA from TB_ESTOQUE where ID_ESTOQUE = 2")),
              QStringLiteral("10"));
    // The history keeps the old and the new price side by side.
    EXPECT_EQ(
        valor(QStringLiteral("select PRC_ANTERIOR || '|' || PRC_NOVO || '|' || CNPJ || '|' || NOME_USUARIO "
                             "from TB_EST_PRC_VENDA_HISTORICO where ID_ESTOQUE = 1")),
        QStringLiteral("12.0000|13.9000|11222333000181|ANA"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO = "
                                   "'Rotina de reajuste de preços executada'")),
              QStringLiteral("1"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    // The sale price changed, so the key has to be written again during the save or this check
    // would fail.
    EXPECT_TRUE(shared::TrataChavePAF(&conexao(), QStringLiteral("E2"), 1, shared::kModoConfere));
    // The report takes only the line with a new price. PRC_VENDA in memory still holds the old 12
    // after the save, which gives the report its before and after.
    const auto relatorio = LinhasRelatorioAlteracao(linhas);
    ASSERT_EQ(relatorio.size(), 1u);
    EXPECT_EQ(relatorio[0].PRC_VENDA, C("12"));
    EXPECT_EQ(relatorio[0].NOVO, C("13,9"));
}

TEST_F(Reajuste, WholesaleBaseWritesTheWholesalePriceWithoutHistory)
{
    produto(1, QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("10"));
    auto linhas = carrega({1});
    TParametrosReajuste p;
    // The origin is switched off and wholesale base 0 chosen, so the new value is 10 plus 10%,
    // which is 11.
    p.origem = -1;
    p.atacado = 0;
    p.valor = C("10");
    CalculaReajuste(linhas, 0, p);
    auto ctx = contexto();
    // Has to agree with origin -1 above: it tells the save that the new value belongs in
    // PRC_ATACADO, and the sale price stays at 12.
    ctx.origemEscolhida = false;
    ASSERT_TRUE(GravaReajuste(conexao(), linhas, ctx));
    EXPECT_EQ(valor(QStringLiteral("select PRC_ATACADO || '|' || PRC_VENDA from TB_ESTOQUE")),
              QStringLiteral("11.0000|12.0000"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")), QStringLiteral("0"));
}

TEST_F(Reajuste, NegativeOrInvalidPeriodWritesNothing)
{
    produto(1, QStringLiteral("12"));
    auto linhas = carrega({1});
    // The new price is set by hand, because a reduction made through the calculation stops at
    // zero.
    linhas[0].NOVO = C("-1");
    EXPECT_FALSE(GravaReajuste(conexao(), linhas, contexto()));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("PRODUTO 1 está com valor negativo."));
    // The price is valid now, but the promotion ends one day before it starts. That blocks the
    // whole save, so the new sale price is not written either.
    linhas[0].NOVO = C("15");
    linhas[0].VLR_TEMPORARIO = C("9");
    linhas[0].DT_INICIO = QDate(2024, 5, 10);
    linhas[0].DT_FIM = QDate(2024, 5, 9);
    EXPECT_FALSE(GravaReajuste(conexao(), linhas, contexto()));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."));
    EXPECT_EQ(valor(QStringLiteral("select PRC_VENDA from TB_ESTOQUE")), QStringLiteral("12"));
}

TEST_F(Reajuste, PromotionalPrices)
{
    produto(1, QStringLiteral("20"), QStringLiteral("10"));
    produto(2, QStringLiteral("30"));
    // Product 2 has a weekday promotion the user does not touch: it stays as it was.
    exec(QStringLiteral(
        "insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, DT_INICIO, DT_FIM, PERIODO, "
        "DIAS_SEMANA) values (2, 25, '2024-01-01', '2024-12-31', 'N', 'S')"));
    exec(QStringLiteral("insert into TB_ESTOQUE_PRECOS_DIAS (ID_IDENTIFICADOR, DIA) values (2, 'SEG')"));
    auto linhas = carrega({1, 2});
    linhas[1].selecionada = false;
    TParametrosPromocional p;
    p.inicio = QDate(2024, 6, 1);
    p.fim = QDate(2024, 6, 15);
    // Both ends of the discount range are refused, each with its own message and before any line
    // changes hands with the save.
    for (const char *invalido : {"0", "100"}) {
        p.desconto = C(invalido);
        EXPECT_FALSE(AplicaPromocional(linhas, 0, p));
    }
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Valor inválido."), QStringLiteral("Valor inválido.")}));
    p.desconto = C("15");
    ASSERT_TRUE(AplicaPromocional(linhas, 0, p));
    // 20 less 15% is 17.
    EXPECT_EQ(linhas[0].VLR_TEMPORARIO, C("17"));
    // Base 1 starts from the cost instead: 10 plus 50% is 15. The discount of 15 is still set but
    // no longer used.
    p.base = 1;
    p.lucro = C("50");
    ASSERT_TRUE(AplicaPromocional(linhas, 0, p));
    EXPECT_EQ(linhas[0].VLR_TEMPORARIO, C("15"));
    auto ctx = contexto();
    // Selects the promotional page, so the save writes TB_ESTOQUE_PRECOS and adds no audit row.
    ctx.paginaReajuste = false;
    ASSERT_TRUE(GravaReajuste(conexao(), linhas, ctx));
    // A plain date range is stored with PERIODO S and DIAS_SEMANA N, the opposite of the weekday
    // promotion of product 2.
    EXPECT_EQ(valor(QStringLiteral(
                  "select PRC_VENDA || '|' || DT_INICIO || '|' || DT_FIM || '|' || PERIODO || '|' || "
                  "DIAS_SEMANA from TB_ESTOQUE_PRECOS where ID_IDENTIFICADOR = 1")),
              QStringLiteral("15.0000|2024-06-01|2024-06-15|S|N"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select PERIODO || DIAS_SEMANA from TB_ESTOQUE_PRECOS where ID_IDENTIFICADOR = 2")),
              QStringLiteral("NS"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_ESTOQUE_PRECOS_DIAS")), QStringLiteral("1"));
    // No audit row for the promotional page.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), QStringLiteral("0"));

    // "Remover valores" on the product with a promotion, then "Gravar": its row goes.
    auto recarregadas = carrega({1, 2});
    recarregadas[0].selecionada = false;
    RemoveValoresReajuste(recarregadas, 1);
    // With both lines unticked, the call still clears the line at the given index. The save then
    // deletes both rows although neither line is ticked.
    recarregadas[1].selecionada = false;
    RemoveValoresReajuste(recarregadas, 0);
    ASSERT_TRUE(GravaReajuste(conexao(), recarregadas, ctx));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_ESTOQUE_PRECOS")), QStringLiteral("0"));
}

TEST_F(Reajuste, FailureHalfwayLeavesEveryPriceAsItWas)
{
    // Sixty products with a failure at number 40 leave lines on both sides of it, so some updates
    // have already been made when the error comes.
    exec(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 60) do begin "
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (:i, 'P' || :i, 'A', 10); "
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); i = i + 1; end "
        "end"));
    exec(QStringLiteral("create exception E_TESTE_REAJUSTE 'falha no 40'"));
    exec(QStringLiteral("create trigger T_TESTE_REAJUSTE for TB_ESTOQUE before update as begin "
                        "if (new.ID_ESTOQUE = 40) then exception E_TESTE_REAJUSTE; end"));
    QList<int> ids(60);
    std::iota(ids.begin(), ids.end(), 1);
    auto linhas = carrega(ids);
    TParametrosReajuste p;
    p.valor = C("10");
    CalculaReajuste(linhas, 0, p);
    // The result is kept and checked only after the clean-up, because a trigger left in place
    // would make later updates of product 40 fail too.
    const bool gravou = GravaReajuste(conexao(), linhas, contexto());
    // The trigger refers to the exception, so it has to be dropped first.
    exec(QStringLiteral("drop trigger T_TESTE_REAJUSTE"));
    exec(QStringLiteral("drop exception E_TESTE_REAJUSTE"));
    EXPECT_FALSE(gravou);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível gravar os dados.")});
    // The updates made before the failure must be undone as well, and so must their history rows,
    // which means the whole save is one transaction.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_ESTOQUE where PRC_VENDA <> 10")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")), QStringLiteral("0"));
}

TEST_F(Reajuste, TenThousandProductsInOneSave)
{
    // One block run by the server creates the rows, which avoids sending twenty thousand separate
    // inserts.
    exec(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 10000) do begin "
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (:i, 'P' || :i, 'A', 12); "
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); i = i + 1; end "
        "end"));
    QList<int> ids(10000);
    std::iota(ids.begin(), ids.end(), 1);
    auto linhas = carrega(ids);
    ASSERT_EQ(linhas.size(), 10000u);
    TParametrosReajuste p;
    p.valor = C("10");
    CalculaReajuste(linhas, 0, p);
    int chamadas = 0;
    auto ctx = contexto();
    ctx.bMensagem = false;
    // The callback is called once for each product, and the total it receives must not vary during
    // the save.
    ctx.progresso = [&](int, int total) {
        ++chamadas;
        EXPECT_EQ(total, 10000);
    };
    ASSERT_TRUE(GravaReajuste(conexao(), linhas, ctx));
    EXPECT_EQ(chamadas, 10000);
    // 12 plus 10% is 13.20 for each product, with one history row apiece.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_ESTOQUE where PRC_VENDA = 13.2")),
              QStringLiteral("10000"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")),
              QStringLiteral("10000"));
}

} // namespace
