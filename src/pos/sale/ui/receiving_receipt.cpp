/*
 * Builds and prints the receipt for accounts received at the register. LayoutRecibo draws the same
 * receipt on a narrow and a wide roll page, with placeholders instead of values; PreparaRecibo
 * fills these with the issuer, the server's date, one row per account, the total and the logo, and
 * then prepares the report. ImprimeRecibo hands that preparation to the station's printing
 * together with the number of copies. Layout and data meet only through names, so a field,
 * variable or data set renamed on one side must be renamed on the other.
 */
#include "pos/sale/ui/receiving_receipt.h"

#include <QImage>

#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/desenho_layout.h"
#include "platform/report/prepared_report.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale/receiving_links.h"
#include "pos/shift/vouchers/voucher_printing.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/text/numbers.h"

namespace tavil::pos {

using namespace platform::report;

namespace {

const QString kDados = QStringLiteral("cdsRecebimentos");
const QString kNaoFiscal = QStringLiteral("** NÃO É DOCUMENTO FISCAL **");

// Draws one page in millimetres from the printed width W, so both roll widths share the code. The
// page name prefixes the band and logo names, which keeps those of the two pages apart.
void paginaRecibo(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = r.addPage(nome);
    p.topMargin = p.bottomMargin = 0;
    ConfiguraPaginaRolo(p, 0, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 7 : 8;

    Band &cabecalho = p.addBand(BandKind::ReportTitle, nome + QStringLiteral("Cabecalho"), mmToUnits(60));
    fiscal::Desenho dc(cabecalho);
    // The logo is 24 mm wide and starts at W/2 - 12, which centres it. It is 14 mm high, so the
    // text starts at 15.
    PictureObject &logo = cabecalho.addPicture(nome + QStringLiteral("Logo"), mmToUnits(W / 2 - 12), 0,
                                               mmToUnits(24), mmToUnits(14));
    logo.dataField = QStringLiteral("Parametros.Logo");
    double y = 15;
    // Each line is 4 mm high and moves y on by 4.4, leaving a small gap.
    auto linha = [&](const QString &texto, bool negrito = false, HAlign a = HAlign::Center) {
        dc.texto(QString(), 0, y, W, 4, texto, f, negrito, a);
        y += 4.4;
    };
    linha(QStringLiteral("[NomeRazao]"), true);
    linha(QStringLiteral("CNPJ: [CNPJ] - IE: [IE]"));
    linha(QStringLiteral("[EndLogradouro], [EndNumero] - [EndBairro] - [EndCidade] - [EndUF]"));
    linha(QStringLiteral("Fone: [Fone]"));
    y += 2;
    linha(QStringLiteral("COMPROVANTE  DE RECEBIMENTO"), true);
    linha(kNaoFiscal);
    y += 1;
    // Document takes 36% of the width and value 24%; the client column gets the remaining 40%, so
    // the three always fill W.
    const double wDoc = W * 0.36, wValor = W * 0.24, wCliente = W - wDoc - wValor;
    dc.texto(QString(), 0, y, wDoc, 4, QStringLiteral("Documento"), f, true);
    dc.texto(QString(), wDoc, y, wCliente, 4, QStringLiteral("Cliente"), f, true);
    dc.texto(QString(), wDoc + wCliente, y, wValor, 4, QStringLiteral("Valor"), f, true, HAlign::Right);
    // The band's first height is provisional and is replaced by what was used: six lines and the
    // gaps bring y from 15 to 44.4, giving 49.4 mm. A line added above is therefore counted by
    // itself.
    cabecalho.height = mmToUnits(y + 5);

    Band &linhas = p.addBand(BandKind::MasterData, nome + QStringLiteral("Linhas"), mmToUnits(4.5));
    // The row is repeated for each record of this data set. The fields below spell its name out,
    // so changing kDados alone would separate them from it.
    linhas.dataSet = kDados;
    fiscal::Desenho dl(linhas);
    dl.texto(QString(), 0, 0, wDoc, 4, fiscal::d("cdsRecebimentos.DOCUMENTO"), f);
    dl.texto(QString(), wDoc, 0, wCliente, 4, fiscal::d("cdsRecebimentos.CLIENTE"), f);
    // the value as the screen shows prices (its decimals), as the total below
    dl.texto(QString(), wDoc + wCliente, 0, wValor, 4, fiscal::d("cdsRecebimentos.VLRRECEB"), f, false,
             HAlign::Right);

    Band &rodape = p.addBand(BandKind::Summary, nome + QStringLiteral("Rodape"), mmToUnits(40));
    fiscal::Desenho dr(rodape);
    // Positions are relative to the band, so y starts over. It ends at 27.8, which makes the
    // footer 33.8 mm high.
    y = 1;
    dr.texto(QString(), 0, y, W / 2, 4, QStringLiteral("Total Recebido:"), f, true);
    dr.texto(QString(), W / 2, y, W / 2, 4, QStringLiteral("[TotalRecebido]"), f, true, HAlign::Right);
    y += 6;
    dr.texto(QString(), 0, y, W, 4, kNaoFiscal, f, false, HAlign::Center);
    y += 4.4;
    dr.texto(QString(), 0, y, W, 4, QStringLiteral("Recebido em: [DataRecebimento]"), f, false,
             HAlign::Center);
    // The larger step leaves room to sign above the line.
    y += 12;
    dr.texto(QString(), 0, y, W, 4, QStringLiteral("________________________________"), f, false,
             HAlign::Center);
    y += 4.4;
    dr.texto(QString(), 0, y, W, 4, QStringLiteral("Recebedor"), f, false, HAlign::Center);
    rodape.height = mmToUnits(y + 6);
}

} // namespace

std::unique_ptr<Report> LayoutRecibo()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Recibo");
    paginaRecibo(*r, QStringLiteral("Page1"), false);
    paginaRecibo(*r, QStringLiteral("Page2"), true);
    return r;
}

// Variables and data sets must all be in place before prepare(), which resolves the placeholders.
// An empty list gives a receipt without rows and with a zero total.
std::unique_ptr<Report> PreparaRecibo(platform::db::Connection &conexao,
                                      const std::vector<TContaRecebidaCaixa> &recebidas,
                                      const QString &arquivoEstacao)
{
    const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
    auto relatorio = LayoutRecibo();
    impressao.ConfiguraImpressaoGeral(*relatorio);
    relatorio->name = QStringLiteral("Recibo");
    impressao.ConfiguraEmitente(*relatorio);
    // The date is the database server's at the time of preparing, not the station's clock nor a
    // date kept with the accounts.
    relatorio->setVariable(
        QStringLiteral("DataRecebimento"),
        shared::DataHoraServidor(&conexao, u'D').date().toString(QStringLiteral("dd/MM/yyyy")));

    platform::Currency total;
    auto dados = std::make_shared<fiscal::TDanfeDataSet>(kDados);
    dados->DefineCampos(
        {{QStringLiteral("CLIENTE")}, {QStringLiteral("DOCUMENTO")}, {QStringLiteral("VLRRECEB")}});
    for (const TContaRecebidaCaixa &r : recebidas) {
        dados->Append();
        dados->Set(QStringLiteral("CLIENTE"), r.cliente);
        dados->Set(QStringLiteral("DOCUMENTO"), r.documento);
        dados->Set(QStringLiteral("VLRRECEB"), shared::FormataPreco(r.valor));
        // The total adds the amounts themselves, not their formatted texts: 10.00 and 5.50 give
        // 15.50. Amounts finer than the displayed decimals can make it differ from the sum of the
        // printed lines.
        total += r.valor;
    }
    relatorio->setVariable(QStringLiteral("TotalRecebido"), shared::FormataPreco(total));
    relatorio->setDataSet(kDados, dados);

    // A data set of a single row, there so that the picture can find its image as Parametros.Logo.
    // Without a logo the row remains and the field is left unset.
    auto parametros = std::make_shared<fiscal::TDanfeDataSet>(QStringLiteral("Parametros"));
    parametros->DefineCampos({{QStringLiteral("Logo"), fiscal::TTipoCampoDanfe::Blob}});
    parametros->Append();
    if (const std::optional<QByteArray> logo = LogoEmitenteRecibo(conexao))
        parametros->Set(QStringLiteral("Logo"), *logo);
    relatorio->setDataSet(QStringLiteral("Parametros"), parametros);
    relatorio->prepare();
    return relatorio;
}

void ImprimeRecibo(platform::db::Connection &conexao, const std::vector<TContaRecebidaCaixa> &recebidas,
                   const QString &arquivoEstacao)
{
    // The report is built inside the callback, which holds this call's arguments by reference and
    // so must not be kept beyond it.
    ImprimeNaEstacao(
        conexao, arquivoEstacao, [&] { return PreparaRecibo(conexao, recebidas, arquivoEstacao); },
        ViasRecibo(conexao));
}

} // namespace tavil::pos
