/*
 * Builds and prints the receipt for the opening of a register movement, and sends an empty report
 * for the cash drawer. The receipt is made in steps: a layout with one page for each paper width,
 * the station's settings, the choice of page, then one row of data that the layout's fields read
 * when the report is prepared. Both print functions hand ImprimeNaEstacao a function that builds
 * the report.
 */
#include "pos/sale/ui/cash_opening_receipt.h"

#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/desenho_layout.h"
#include "platform/report/prepared_report.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/shift/vouchers/voucher_printing.h"
#include "pos/station/register_movement.h"

namespace tavil::pos {

using namespace platform::report;

namespace {

// The wide and the narrow page share this code; only width, font size and the Caixa label differ.
void paginaAbertura(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = r.addPage(nome);
    p.topMargin = p.bottomMargin = 0;
    ConfiguraPaginaRolo(p, 0, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 7 : 8;
    Band &b = p.addBand(BandKind::MasterData, QStringLiteral("BAbertura"), mmToUnits(30));
    // Ties the band to its data by name: it must match the name given to setDataSet and the prefix
    // of the fields below.
    b.dataSet = QStringLiteral("cdsAberturaCaixa");
    fiscal::Desenho de(b);
    double y = 1;
    // Each call moves y down 4.4 for a row 4 high, so the calls must stay in printing order.
    auto linha = [&](const QString &texto, bool negrito = false, HAlign a = HAlign::Left) {
        de.texto(QString(), 0, y, W, 4, texto, f, negrito, a);
        y += 4.4;
    };
    linha(QStringLiteral("Comprovante de Abertura de Caixa"), true, HAlign::Center);
    y += 2;
    linha((estreito ? QStringLiteral("Caixa: ") : QStringLiteral("Caixa.......: ")) +
          fiscal::d("cdsAberturaCaixa.Caixa"));
    linha(QStringLiteral("Vendedor: ") + fiscal::d("cdsAberturaCaixa.Vendedor"));
    linha(QStringLiteral("Data/Hora de Abertura: ") + fiscal::d("cdsAberturaCaixa.DataHora"));
    linha(QStringLiteral("Valor de Abertura de Caixa R$: [cdsAberturaCaixa.Reforco #,##0.00]"));
    // Set last, once y is known: five rows and the gap take y from 1 to 25, so the band ends up 31
    // mm high instead of the first 30.
    b.height = mmToUnits(y + 6);
}

} // namespace

std::unique_ptr<Report> LayoutAberturaCaixa()
{
    auto r = std::make_unique<Report>();
    paginaAbertura(*r, QStringLiteral("Page1"), false);
    paginaAbertura(*r, QStringLiteral("Page2"), true);
    return r;
}

std::unique_ptr<Report> PreparaAberturaCaixa(platform::db::Connection &conexao, int movimento,
                                             const QString &operador, const QString &arquivoEstacao)
{
    const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
    auto relatorio = LayoutAberturaCaixa();
    impressao.ConfiguraImpressaoGeral(*relatorio);
    // The layout holds both pages, so the one for the other paper width has to be ruled out before
    // preparing.
    MostraSoPagina(*relatorio, impressao.Mini58mm ? QStringLiteral("Page2") : QStringLiteral("Page1"));
    const TAberturaMovimento mov = LeAberturaMovimento(conexao, movimento);
    // Padded with zeros and cut to the last three digits: 7 gives 007 and 1234 gives 234.
    const QString caixa = QStringLiteral("%1").arg(mov.idPdv, 3, 10, QLatin1Char('0')).right(3);
    const QDateTime abertura = mov.abertura;
    relatorio->name = QStringLiteral("Abertura de Caixa ") + caixa + QStringLiteral(" - ") +
                      abertura.toString(QStringLiteral("dd-MM-yyyy - hh.mm.ss"));
    auto dados = std::make_shared<fiscal::TDanfeDataSet>(QStringLiteral("cdsAberturaCaixa"));
    dados->DefineCampos({{QStringLiteral("Caixa")},
                         {QStringLiteral("Vendedor")},
                         {QStringLiteral("Reforco"), fiscal::TTipoCampoDanfe::Float},
                         {QStringLiteral("DataHora")}});
    dados->Append();
    dados->Set(QStringLiteral("Caixa"), caixa);
    dados->Set(QStringLiteral("Vendedor"), operador);
    // Kept as a number because the layout applies the #,##0.00 format to it.
    dados->Set(QStringLiteral("Reforco"), mov.valorAbertura.toDouble());
    dados->Set(QStringLiteral("DataHora"), abertura.toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss")));
    // Has to come before prepare, which fills the band from this row.
    relatorio->setDataSet(QStringLiteral("cdsAberturaCaixa"), dados);
    relatorio->prepare();
    return relatorio;
}

void ImprimeAberturaCaixa(platform::db::Connection &conexao, int movimento, const QString &operador,
                          const QString &arquivoEstacao)
{
    ImprimeNaEstacao(conexao, arquivoEstacao,
                     [&] { return PreparaAberturaCaixa(conexao, movimento, operador, arquivoEstacao); });
}

void AbreGavetaImpressao(platform::db::Connection &conexao, const QString &arquivoEstacao)
{
    ImprimeNaEstacao(conexao, arquivoEstacao, [&] {
        const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
        auto relatorio = std::make_unique<Report>();
        relatorio->name = QStringLiteral("Abertura de gaveta");
        // The page gets no band, so the report carries no text.
        ReportPage &p = relatorio->addPage(QStringLiteral("Page1"));
        ConfiguraPaginaRolo(p, impressao.MargemEsquerda, impressao.Mini58mm);
        relatorio->prepare();
        return relatorio;
    });
}

} // namespace tavil::pos
