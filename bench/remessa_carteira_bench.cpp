// Remittances of 10,000 pending titles of one wallet: CNAB 240 (Banco do Brasil, segment S on), the Itaú
// 400-column layout and Safra through the boleto engine. The titles and payers selected, the file written,
// every title marked sent, the audit stored and the transaction committed (aim: under 1 s each).
//   build/bin/bench_remessa_carteira

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "backoffice/finance/bankfiles/remittance/remessa_carteira.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// Fills the test database with one wallet and its pending titles, then times the writing of a
// remittance file in three layouts. Each benchmark calls carteira to turn that wallet into the
// bank and layout wanted, then roda, which does the timing; carteira has to come first, since roda
// reads the wallet from the database. The benchmarks share the rows that criaTitulos made, so each
// iteration puts the sent marks back before it starts the clock.
constexpr int Titulos = 10000;

void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// The order follows the keys, from bank and account to wallet, client and titles, so that a row
// naming another finds it there. Only the issuer's statement tolerates an existing row; the plain
// inserts expect a database where these keys are free.
void criaTitulos()
{
    exec(QStringLiteral("update or insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ) values (1, 'Loja', "
                        "'12.345.678/0001-95') matching (ID_EMITENTE)"));
    exec(QStringLiteral(
        "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (9001, '001', 'Banco do Brasil')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO, CARTEIRA, COD_BANCO) values (9001, 9001, "
        "'17-019', '001')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, DESCRICAO, AGENCIA, CONTA, STATUS) values (9001, "
        "9001, 'BB', '1234-5', '12345-6', 'A')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (9001, 9001, 9001)"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, TIPO_CART, CONVENIO, ESPECIE, ACEITE, LINHAINST1, "
        "MULTA, JUROS, JUROS_TIPO, NUM_REMESSA, CNAB) values (9001, '1', '1234567', 'DM', 'N', "
        "'Multa de <Multa>', 2, 0.10, 'D', 0, '240')"));
    exec(
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, END_LOGRAD, END_NUMERO, STATUS) values (1, "
                       "'Cliente da Loja', 'Rua A', '1', 'A')"));
    exec(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '123.456.789-09')"));
    // Title 1 becomes document '1/01' worth 101 and title 50 one worth 100, so the values stay
    // between 100 and 149. Each title gets its boleto row in the same pass, with INV_TRANSMIT 'N'
    // for not yet sent.
    exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, "
                        "VLR_CTAREC, TIP_CTAREC, "
                        "ID_CLIENTE) values (:i, :i || '/01', current_date, current_date + 30, 100 + mod(:i, "
                        "50), 'N', 1); "
                        "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART, DT_CADASTRO, "
                        "INV_TRANSMIT) values "
                        "(:i, lpad(:i, 17, '0'), 9001, current_date, 'N'); i = i + 1; end end")
             .arg(Titulos));
}

// The one wallet as the bank and layout of the benchmark.
void carteira(const char *codBanco, const char *codigo, const char *tipoCart, const char *cnab,
              int digitosNosso)
{
    exec(QStringLiteral("update TB_BANCO_SIS set COD_BANCO = '%1' where ID_BANCO = 9001")
             .arg(QLatin1String(codBanco)));
    exec(QStringLiteral(
             "update TB_BANCO_CART_SIS set CARTEIRA = '%1', COD_BANCO = '%2' where ID_CARTEIRA = 9001")
             .arg(QLatin1String(codigo), QLatin1String(codBanco)));
    exec(QStringLiteral("update TB_BANCO_CARTEIRA set TIPO_CART = '%1', CNAB = '%2' where ID_CTA_CART = 9001")
             .arg(QLatin1String(tipoCart), QLatin1String(cnab)));
    // The bank's number is rebuilt from the key at the layout's width: with 12 digits title 42
    // becomes 000000000042. The highest key, 10000, has five digits, so even the width of 9 keeps
    // every number distinct.
    exec(
        QStringLiteral("update TB_CTAREC_BOLETO set NOSSO_NUM = lpad(ID_CTAREC, %1, '0')").arg(digitosNosso));
}

void roda(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install();
    QTemporaryDir pasta;
    const backoffice::bankfiles::TEmitenteRemessa loja = backoffice::bankfiles::LeEmitenteRemessa(c);
    backoffice::bankfiles::TOpcoesRemessa o;
    o.PastaPrograma = pasta.path();
    int dia = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The iteration before marked the titles as sent; without this reset the next file would
        // find none pending.
        exec(QStringLiteral("update TB_CTAREC_BOLETO set INV_TRANSMIT = 'N'"));
        // A day of its own for each iteration, from 1 January 2026 on, restarting with each call
        // of roda. The lambdas below copy data, as o outlives the loop body they are made in.
        const QDate data = QDate(2026, 1, 1).addDays(dia++);
        o.Relogio = [data] { return QDateTime(data, QTime(10, 0)); };
        o.DataLocal = [data] { return data; };
        // Read again each time, untimed, so that the wallet reflects what carteira and any earlier
        // remittance stored. front() relies on the wallet that criaTitulos made.
        auto linhas = backoffice::bankfiles::CarregaCarteirasRemessa(c);
        state.ResumeTiming();
        const auto r = backoffice::bankfiles::GerarArquivoCarteira(c, linhas.front(), loja, o);
        benchmark::DoNotOptimize(r.Titulos);
        // Set anew by each iteration, so the last one's count is printed; less than 10,000 means
        // titles were left out.
        state.counters["titulos"] = r.Titulos;
    }
}

void BM_RemessaCnab240(benchmark::State &state)
{
    carteira("001", "17-019", "1", "240", 17);
    roda(state);
}
BENCHMARK(BM_RemessaCnab240)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemessaCnab400Itau(benchmark::State &state)
{
    carteira("341", "109", "1", "400", 12);
    roda(state);
}
BENCHMARK(BM_RemessaCnab400Itau)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemessaComponenteSafra(benchmark::State &state)
{
    carteira("422", "1", "CNAB 400", "400", 9);
    roda(state);
}
BENCHMARK(BM_RemessaComponenteSafra)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, criaTitulos);
}
