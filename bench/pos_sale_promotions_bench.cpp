// F3 at the counter: the day's promotions and the wholesale prices applied to a sale of 1,000 units
// (100 items of 10 units) with 500 promotions in force (five kinds, two bar codes each, a limit on every
// fourth) read from the embedded engine, and a wholesale price on every third product. Aim: under 200 ms,
// so that F3 stays immediate.
//   build/bin/bench_pos_sale_promotions

#include <memory>

#include <benchmark/benchmark.h>

#include "bench_database_main.h"
#include "platform/db/query.h"
#include "pos/sale/promotions/closing_prices.h"
#include "pos/sale/recording/gravacao_venda.h"

using namespace tavil;
using platform::Currency;

namespace {

constexpr int kPromocoes = 500;
constexpr int kItens = 100;

QString Codigo(int i)
{
    return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0'));
}

void Semeia()
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    platform::db::Query q(
        c, QStringLiteral("execute block as declare i integer = 1; begin "
                          "while (i <= 500) do begin "
                          "insert into TB_PROMOCOES (ID, TIPO, QTD, DET, LIMITE, INICIO, FIM, REJEITADA) values "
                          "(:i, decode(mod(:i, 5), 0, 'LLEVA_PAGA', 1, 'DESCUENTO_FIJO', 2, 'PRECIO_FIJO', "
                          "3, 'DESCUENTO_VARIABLE', 'ADICIONAL_REGALO'), 3, 2, decode(mod(:i, 4), 0, 2, 0), "
                          "current_date - 1, current_date + 1, 0); "
                          "insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, CODIGOBARRAS) values "
                          "(2 * :i, :i, '789' || lpad(:i, 10, '0')); "
                          "insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, CODIGOBARRAS) values "
                          "(2 * :i + 1, :i, '789' || lpad(:i + 1000, 10, '0')); "
                          "i = i + 1; end end"));
    q.execute();
}

std::unique_ptr<pos::TGravacaoVenda> Venda(pos::promocoes::TMotorPromocoes &motor)
{
    auto g = std::make_unique<pos::TGravacaoVenda>(&test::TestDatabase::instance().connection());
    g->Aberta.cabecalho.subtotal = Currency(kItens * 10 * 5);
    g->Aberta.cliente = pos::TClienteAberto{}; // a customer who does not buy at wholesale
    motor.LimpaVerificacao();
    for (int i = 1; i <= kItens; ++i) {
        // Every fifth item is a product of no promotion.
        const QString codigo = Codigo(i % 5 == 0 ? 5000 + i : i * 5);
        pos::TItemVendaPdv p;
        p.numero = i;
        p.idIdentificador = i;
        p.aberto.codigoBarras = pos::promocoes::Codigo14(codigo);
        p.quantidade = Currency(10);
        p.unitario = Currency(5);
        p.aberto.quantidadeMinimaAtacado = Currency(i % 3 == 0 ? 6 : 0);
        p.aberto.precoAtacado = i % 3 == 0 ? Currency(4) : Currency();
        g->Aberta.itens.Acrescenta(p);
        motor.AdicionaItemVerificaPromo(i, QString::number(i), codigo, Currency(10), Currency(5));
    }
    return g;
}

void BM_F3PromocoesEAtacado(benchmark::State &state)
{
    pos::promocoes::TMotorPromocoes motor;
    Currency desconto;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = Venda(motor);
        motor.ReiniciaVerificacao();
        state.ResumeTiming();
        pos::promocoes::AplicaPromocoes(motor, *g, {});
        pos::promocoes::AplicaPrecoAtacado(*g, QStringLiteral("ID_IDENTIF"));
        desconto = motor.DescontoPromocoes();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    if (desconto <= Currency())
        state.SkipWithError("no promotion applied");
}
BENCHMARK(BM_F3PromocoesEAtacado)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, Semeia);
}
