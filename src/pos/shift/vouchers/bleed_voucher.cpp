/*
 * Lays out, fills and prints the voucher of a cash bleed or supply. Each report gets both roll
 * widths as pages, and the station's settings then pick the one that is shown. The page texts hold
 * field expressions, and their values come from a one-row data set built from TComprovanteSangria.
 * The data set has to be attached before the report is prepared, and printing hands the whole
 * preparation to the station's print routine as a callback.
 */
#include "pos/shift/vouchers/bleed_voucher.h"

#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/desenho_layout.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/core/format.h"
#include "platform/report/prepared_report.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/shift/vouchers/voucher_printing.h"
#include "pos/station/pdv.h"

namespace tavil::pos {

using namespace platform::report;

namespace {

// One name for three uses: the band's data set, the prefix of the field expressions and the data
// set attached to the report. They have to agree for the fields to be found.
const QString kDados = QStringLiteral("cdsSangriaSuprimento");

// Draws the whole voucher on a single band, with `y` as the running position in millimetres.
// `estreito` selects the 58 mm roll, its smaller font and its shorter dashes.
void pagina(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = r.addPage(nome);
    p.topMargin = p.bottomMargin = 0;
    ConfiguraPaginaRolo(p, 0, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 7 : 8;
    // The height given here is provisional; the last statement sets the real one.
    Band &b = p.addBand(BandKind::MasterData, QStringLiteral("BSangria"), mmToUnits(40));
    b.dataSet = kDados;
    fiscal::Desenho de(b);
    double y = 1;
    // Draws a line and moves `y` past it plus a 0.4 mm gap: the title at 1 puts the next line at
    // 5.4, or 7.4 after the extra 2 mm below.
    auto linha = [&](const QString &texto, bool negrito = false, HAlign a = HAlign::Left, double altura = 4) {
        de.texto(QString(), 0, y, W, altura, texto, f, negrito, a).wordWrap = true;
        y += altura + 0.4;
    };
    const QString tracos = QString(estreito ? 40 : 60, QLatin1Char('-'));
    linha(QStringLiteral("Comprovante de ") + fiscal::d("cdsSangriaSuprimento.Tipo"), true, HAlign::Center);
    y += 2;
    linha(QStringLiteral("Caixa.......: ") + fiscal::d("cdsSangriaSuprimento.Caixa"));
    linha(QStringLiteral("Vendedor: ") + fiscal::d("cdsSangriaSuprimento.Vendedor"));
    linha(tracos);
    linha(QStringLiteral("Data/Hora: ") + fiscal::d("cdsSangriaSuprimento.DataHora"));
    // The reason is free text, so it gets 12 mm to wrap in; the height is fixed and longer text
    // does not push the next lines down.
    linha(QStringLiteral("Motivo: ") + fiscal::d("cdsSangriaSuprimento.motivo"), false, HAlign::Left, 12);
    linha(tracos);
    linha(QStringLiteral("Valor R$: ") + fiscal::d("cdsSangriaSuprimento.VALOR"), true);
    linha(tracos);
    // With the lines above `y` ends at 50.6, so the band is 56.6 mm high. A line added above is
    // counted without further change.
    b.height = mmToUnits(y + 6);
}

} // namespace

QString TComprovanteSangria::DataHora() const
{
    // An unset `quando` gives an empty string, as QDateTime does for an invalid value.
    return quando.toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss"));
}

std::unique_ptr<Report> LayoutSangriaSuprimento()
{
    // Both pages are built here whatever the roll, because the station's width is not known at
    // this point.
    auto r = std::make_unique<Report>();
    pagina(*r, QStringLiteral("Page1"), false);
    pagina(*r, QStringLiteral("Page2"), true);
    return r;
}

std::unique_ptr<Report> PreparaComprovanteSangria(platform::db::Connection &conexao,
                                                  const TComprovanteSangria &c, const QString &arquivoEstacao)
{
    const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
    auto relatorio = LayoutSangriaSuprimento();
    impressao.ConfiguraImpressaoGeral(*relatorio);
    MostraSoPagina(*relatorio, impressao.Mini58mm ? QStringLiteral("Page2") : QStringLiteral("Page1"));
    const QString tipo = DescricaoSangriaSuprimento(c.tipo);
    // The colons of the time become periods, so 10:20:30 reads 10.20.30; the slashes of the date
    // stay.
    relatorio->name = tipo + QStringLiteral(" no Caixa ") + NumeroCaixa(c.iCaixa) + QStringLiteral(" - ") +
                      QString(c.DataHora()).replace(QLatin1Char(':'), QLatin1Char('.'));
    auto dados = std::make_shared<fiscal::TDanfeDataSet>(kDados);
    dados->DefineCampos({{QStringLiteral("VALOR")}, // formatted from the currency, never a double
                         {QStringLiteral("Caixa")},
                         {QStringLiteral("Vendedor")},
                         {QStringLiteral("DataHora")},
                         {QStringLiteral("Tipo")},
                         {QStringLiteral("motivo")}});
    // Exactly one row is appended, since the voucher's band is bound to this data set and is meant
    // to print once.
    dados->Append();
    dados->Set(QStringLiteral("VALOR"), platform::FormatFloat(QStringLiteral("###,##0.00"), c.valor));
    dados->Set(QStringLiteral("Caixa"), NumeroCaixa(c.iCaixa));
    dados->Set(QStringLiteral("Vendedor"), c.vendedor);
    dados->Set(QStringLiteral("DataHora"), c.DataHora());
    dados->Set(QStringLiteral("Tipo"), tipo);
    dados->Set(QStringLiteral("motivo"), c.motivo);
    relatorio->setDataSet(kDados, dados);
    relatorio->prepare();
    return relatorio;
}

void ImprimeComprovante(platform::db::Connection &conexao, const TComprovanteSangria &dados,
                        const QString &arquivoEstacao)
{
    // The lambda captures by reference, so it is valid only for the length of this call.
    ImprimeNaEstacao(conexao, arquivoEstacao,
                     [&] { return PreparaComprovanteSangria(conexao, dados, arquivoEstacao); });
}

} // namespace tavil::pos
