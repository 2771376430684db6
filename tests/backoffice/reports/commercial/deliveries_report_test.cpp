/*
 * Runs a carrier's delivery report and cargo manifest against a fixture month held in the test
 * database. The loaders behind rel::conexao() turn options or a carrier with dates into data sets,
 * and their rows are first compared as plain text. The page tests then pass such data to a Report
 * in a fixed sequence: base preparation, building the layout, configuring it with carrier and
 * data, PDF text, and last the golden comparison.
 */
#include "backoffice/reports/commercial/deliveries_report.h"

#include <gtest/gtest.h>

#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// The given fields of every row, "|"-separated.
std::string campos(const platform::report::TableReportData &d, std::initializer_list<const char *> nomes)
{
    // Rows keep the data set's order, so the comparisons also pin the sorting. Values are trimmed,
    // which makes padding irrelevant, and a set without rows gives an empty string.
    QStringList r;
    for (int i = 0; i < d.rowCount(); ++i) {
        QStringList l;
        for (const char *n : nomes)
            l << rel::valor(d, i, n).trimmed();
        r << l.join(QLatin1Char('|'));
    }
    return r.join(QLatin1Char('\n')).toStdString();
}

// GoogleTest calls SetUpTestSuite once before the first test of the suite, so the tests share one
// loaded month and should leave its rows as they found them.
class RelEntregas : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaEntregasMes(); }
};

// Carrier 50 over the full fixture month; what isn't set here keeps the defaults of
// TOpcoesEntregas, and a test switches on what it needs.
TOpcoesEntregas periodo()
{
    TOpcoesEntregas o;
    o.transportador = 50;
    o.porPeriodo = true;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    return o;
}

// Carrier 51 has no phone and must give an empty text, not a bare "- Fone:" label. The unknown id
// 999 comes back as a record with an empty name, without an exception.
TEST_F(RelEntregas, TransportadoraComESemFone)
{
    const TTransportadora t = LeTransportadora(rel::conexao(), 50);
    EXPECT_EQ(t.nome, QStringLiteral("TRANSPORTES RAPIDO"));
    EXPECT_EQ(TextoFoneTransportadora(t.fone), QStringLiteral("- Fone: 47 33331111"));
    EXPECT_EQ(TextoFoneTransportadora(LeTransportadora(rel::conexao(), 51).fone), QString());
    EXPECT_TRUE(LeTransportadora(rel::conexao(), 999).nome.isEmpty());
}

TEST_F(RelEntregas, DaNotaPorPeriodoEEnderecosDeEntrega)
{
    TOpcoesEntregas o;
    o.transportador = 50;
    o.idNFVenda = 1;
    TDadosEntregas d = CarregaEntregas(rel::conexao(), o);
    EXPECT_EQ(
        campos(*d.entregas, {"NF_NUMERO", "ID_IDENTIFICADOR", "QUANTIDADE", "ENDERECO_CLI", "CIDADE_CLI"}),
        "1001|100|2|RUA ENTREGA, 5 - Bairro: AMERICA|JOINVILLE\n"
        "1001|110|1|RUA ENTREGA, 5 - Bairro: AMERICA|JOINVILLE");
    EXPECT_EQ(rel::valor(*d.entregas, 0, "FONECOMER_CLI"), QStringLiteral("47 32220000"));
    // two batches for the first line, none for the second
    EXPECT_EQ(campos(*d.lotes, {"ID_NFVITEM", "NUM_LOTE"}), "1|L-A\n1|L-B");
    // an invoice without a transport record of the carrier: nothing
    o.idNFVenda = 2;
    // The emptiness check takes the same options as the load, so both have to describe the same
    // selection.
    EXPECT_TRUE(CarregaEntregas(rel::conexao(), o).vazio(o));
    // the period: the cancelled NF-e out, CF-e 3001 to the main address
    d = CarregaEntregas(rel::conexao(), periodo());
    EXPECT_EQ(campos(*d.entregas, {"NF_NUMERO", "ID_IDENTIFICADOR", "ENDERECO_CLI", "CIDADE_CLI", "UF_CLI"}),
              "1001|100|RUA ENTREGA, 5 - Bairro: AMERICA|JOINVILLE|SC\n"
              "1001|110|RUA ENTREGA, 5 - Bairro: AMERICA|JOINVILLE|SC\n"
              "3001|100|AV PRINCIPAL, 100 - Bairro: CENTRO|BLUMENAU|SC");
}

// Here a document takes one row, whatever its number of items. Invoice 1001 shows BLUMENAU, while
// its item rows carry the delivery city JOINVILLE.
TEST_F(RelEntregas, SinteticoPorDataDeEmissaoOuDeSaida)
{
    TOpcoesEntregas o = periodo();
    o.sintetico = true;
    EXPECT_EQ(campos(*CarregaEntregas(rel::conexao(), o).sintetico, {"DATA_NF", "NF_NUMERO", "CIDADE"}),
              "2024-03-05|1001|BLUMENAU\n2024-03-15|3001|BLUMENAU");
    // Only 3001 tells the two dates apart: issued on 15 March, it left on the 16th, while 1001 has
    // 5 March for both.
    o.dataSaida = true;
    const TDadosEntregas d = CarregaEntregas(rel::conexao(), o);
    EXPECT_EQ(campos(*d.sintetico, {"DATA_NF", "NF_NUMERO"}), "2024-03-05|1001\n2024-03-16|3001");
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelEntregas(r);
    ConfiguraRelEntregas(r, o, LeTransportadora(rel::conexao(), 50), d);
    const QString t = rel::GeraPdf(r, QStringLiteral("entregas_sintetico"));
    for (const char *esperado : {"Relatório de Entregas", "TRANSPORTES RAPIDO - Fone: 47 33331111",
                                 "Data de Saída: 16/03/2024", "Valor Total das Notas Fiscais:"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(esperado)), -1) << esperado << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QStringLiteral("entregas_sintetico"), r);
}

TEST_F(RelEntregas, PaginaDosItens)
{
    const TOpcoesEntregas o = periodo();
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelEntregas(r);
    // The heading's carrier is independent of the rows: carrier 51 supplies a name without a
    // phone, while the deliveries are still those of carrier 50.
    ConfiguraRelEntregas(r, o, LeTransportadora(rel::conexao(), 51), CarregaEntregas(rel::conexao(), o));
    const QString t = rel::GeraPdf(r, QStringLiteral("entregas"));
    for (const char *esperado : {"Nota Fiscal - Número: 1001", "Endereço: RUA ENTREGA, 5 - Bairro: AMERICA",
                                 "Endereço: AV PRINCIPAL, 100 - Bairro: CENTRO", "Lote: L-A", "Lote: L-B",
                                 "Obs: ENTREGAR NA PORTARIA", "TRANSPORTES SEM FONE"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(esperado)), -1) << esperado << "\n" << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("- Fone:")), -1);
    // Two documents are on the page but only one has a note, so the label must not be printed for
    // the other.
    EXPECT_EQ(t.count(QStringLiteral("Obs:")), 1);
    rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QStringLiteral("entregas"), r);
}

// The manifest adds up per product across documents. Product 100 totals 3 and its lots account for
// the same 3, as 2 of L-A and 1 of L-B; product 110 has no lot and still keeps its row.
TEST_F(RelEntregas, RomaneioSemOsLotesDasNotasCanceladas)
{
    const TDadosRomaneio d = CarregaRomaneio(rel::conexao(), 50, rel::kInicioMes, rel::kFimMes);
    EXPECT_EQ(campos(*d.romaneio, {"ID_IDENTIFICADOR", "QUANTIDADE"}), "100|3\n110|1");
    EXPECT_EQ(campos(*d.lotes, {"ID_IDENTIFICADOR", "NUM_LOTE", "QTIDADE"}), "100|L-A|2\n100|L-B|1");
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelRomaneio(r);
    ConfiguraRelRomaneio(r, LeTransportadora(rel::conexao(), 50), d);
    const QString t = rel::GeraPdf(r, QStringLiteral("romaneio"));
    for (const char *esperado : {"Romaneio de Cargas", "Lote: L-A", "CAMISETA", "BONE"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(esperado)), -1) << esperado << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QStringLiteral("romaneio"), r);
}

} // namespace
