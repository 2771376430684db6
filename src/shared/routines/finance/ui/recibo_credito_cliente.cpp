/*
 * Lays out two receipts as report templates and prints them by attaching data to the ready
 * layouts. The constructor builds both layouts once; their texts hold field names in brackets,
 * which the report fills from two data sets, the receipt and the emitter. Both print methods end
 * in prepara, which first checks whether a reprint is refused, then opens the emitter query,
 * builds a receipt table of one row and passes the report to Visualiza. The query exists only
 * during that call, so Visualiza has to be done with the report when it returns.
 */
#include "shared/routines/finance/ui/recibo_credito_cliente.h"

#include <QDate>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_objects.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using namespace platform::report;

namespace {

// These names also stand inside the bracketed texts and the dataField values below; changing one
// here alone would leave those fields without data.
const QString kRecibo = QStringLiteral("frxDBDSRecibo");
const QString kEmitente = QStringLiteral("frxDBDSEmitente");

// Takes positions and sizes in millimetres and converts them to report units, so the layout code
// below can count in millimetres throughout. The object is returned for settings not covered by
// the parameters, such as wordWrap.
TextObject &texto(Band &banda, const QString &nome, double esquerda, double topo, double largura,
                  double altura, const QString &modelo, double tamanho = 10, bool negrito = false,
                  HAlign alinhamento = HAlign::Left)
{
    TextObject &t =
        banda.addText(nome, mmToUnits(esquerda), mmToUnits(topo), mmToUnits(largura), mmToUnits(altura));
    t.text = modelo;
    t.style.fontSize = tamanho;
    t.style.bold = negrito;
    t.hAlign = alinhamento;
    return t;
}

// The emitter block: name, CNPJ, state registration, address, phone, postal code and city.
double blocoEmitente(Band &banda, const QString &sufixo, double topo, double largura, bool enderecoComTipo)
{
    const double tamanho = 8;
    // The street type comes before the street name only when `enderecoComTipo` is set, which the
    // A4 receipt does and the roll does not.
    const QString endereco =
        (enderecoComTipo ? QStringLiteral("[frxDBDSEmitente.END_TIPO] ") : QString()) +
        QStringLiteral(
            "[frxDBDSEmitente.END_LOGRAD], [frxDBDSEmitente.END_NUMERO] [frxDBDSEmitente.END_COMPLE] - "
            "[frxDBDSEmitente.END_BAIRRO]");
    const QStringList linhas = {
        QStringLiteral("[frxDBDSEmitente.NOME]"),
        QStringLiteral("CNPJ/CPF: [frxDBDSEmitente.CNPJ]"),
        QStringLiteral("Inscrição Estadual: [frxDBDSEmitente.INSC_ESTAD]"),
        endereco,
        QStringLiteral("[frxDBDSEmitente.DDD_COMER]-[frxDBDSEmitente.FONE_COMER]"),
        QStringLiteral("[frxDBDSEmitente.END_CEP] - [frxDBDSEmitente.CIDADE]-[frxDBDSEmitente.UF]"),
    };
    // Six lines of 4 mm each: a block starting at 0 ends at 24, the height of the A4 logo beside
    // it. The suffix in the names keeps the objects of the two A4 copies apart.
    for (int i = 0; i < linhas.size(); ++i) {
        TextObject &t = texto(banda, QStringLiteral("MemoEmitente%1_%2").arg(sufixo).arg(i), 0, topo, largura,
                              4, linhas[i], tamanho, i == 0);
        t.wordWrap = true;
        topo += 4;
    }
    return topo;
}

// One receipt on a band `largura` millimetres wide; answers the height used.
double recibo(Band &banda, const QString &sufixo, double largura, bool a4)
{
    double topo = 0;
    if (a4) {
        PictureObject &logo =
            banda.addPicture(QStringLiteral("PictureLogo") + sufixo, 0, 0, mmToUnits(40), mmToUnits(24));
        logo.dataField = QStringLiteral("frxDBDSEmitente.LOGO");
        // The block is made 45 mm narrower and then moved 45 mm to the right: on 190 mm the texts
        // run from 45 to 190. The move touches each MemoEmitente object of the band, so a band may
        // hold only one A4 receipt, or the first block would move twice.
        blocoEmitente(banda, sufixo, 0, largura - 45, true);
        // The emitter texts sit right of the logo.
        for (auto &objeto : banda.objects)
            if (objeto->name.startsWith(QStringLiteral("MemoEmitente")))
                objeto->left += mmToUnits(45);
        topo = 28;
    }
    texto(banda, QStringLiteral("MemoTitulo") + sufixo, 0, topo, largura, 8, QStringLiteral("R E C I B O"),
          a4 ? 16 : 12, true, HAlign::Center);
    topo += 10;
    texto(banda, QStringLiteral("MemoValor") + sufixo, 0, topo, largura, 6,
          QStringLiteral("R$ [frxDBDSRecibo.VALOR #,##0.00]"), a4 ? 12 : 10, true, HAlign::Right);
    topo += 8;
    const double tamanho = a4 ? 11 : 9;
    // Each entry reserves 5 mm per line plus a gap of 1 mm: 2, 3 and 4 lines take 11, 16 and 21
    // mm, 48 in total. A longer text has to fit its reserved lines, because the objects below have
    // fixed positions.
    for (const auto &[nome, modelo, linhas] :
         {std::tuple<QString, QString, int>{QStringLiteral("MemoCliente"),
                                            QStringLiteral("Recebemos de [frxDBDSRecibo.CLIENTE]"), 2},
          std::tuple<QString, QString, int>{QStringLiteral("MemoExtenso"),
                                            QStringLiteral("A importância de[frxDBDSRecibo.VALOREXTENSO]"),
                                            3},
          std::tuple<QString, QString, int>{QStringLiteral("MemoHistorico"),
                                            QStringLiteral("Proveniente: [frxDBDSRecibo.HISTORICO]"), 4}}) {
        TextObject &t = texto(banda, nome + sufixo, 0, topo, largura, 5.0 * linhas, modelo, tamanho);
        t.wordWrap = true;
        topo += 5.0 * linhas + 1;
    }
    texto(banda, QStringLiteral("MemoData") + sufixo, 0, topo, largura, 5,
          QStringLiteral("[frxDBDSEmitente.CIDADE] ([frxDBDSEmitente.UF]), [frxDBDSRecibo.DATA]"), tamanho,
          false, HAlign::Right);
    // The date takes 5 of these 16 mm; the rest is room for the signature above the line.
    topo += 16;
    // The line is centred: on A4 it starts at (190 - 100) / 2 = 45 mm, on the 85 mm roll it is 79
    // mm long and starts at 3 mm.
    const double assinatura = a4 ? 100 : largura - 6;
    banda.addLine(QStringLiteral("LinhaAssinatura") + sufixo, mmToUnits((largura - assinatura) / 2),
                  mmToUnits(topo), mmToUnits(assinatura), 0);
    topo += 1;
    texto(banda, QStringLiteral("MemoRecebedor") + sufixo, 0, topo, largura, 5,
          QStringLiteral("[frxDBDSEmitente.NOME]"), tamanho - 1, false, HAlign::Center);
    topo += 7;
    // The roll has its emitter block at the foot, because its page header carries just the logo.
    if (!a4)
        topo = blocoEmitente(banda, sufixo, topo, largura, false) + 2;
    return topo;
}

void montaA4(Report &r)
{
    ReportPage &pagina = r.addPage(QStringLiteral("Page1"));
    const double largura = 190;
    // One band for each copy. Both read the same data set of one row, so each prints once.
    for (const QString &sufixo : {QStringLiteral("1"), QStringLiteral("2")}) {
        Band &banda = pagina.addBand(BandKind::MasterData, QStringLiteral("MasterData") + sufixo, 0);
        banda.dataSet = kRecibo;
        // The height is known only after the objects are placed. An A4 receipt uses 118 mm, so
        // with the 12 mm of space each band is 130 mm and the two together 260 mm.
        banda.height = mmToUnits(recibo(banda, sufixo, largura, true) + 12);
    }
}

void montaBobina(Report &r)
{
    ReportPage &pagina = r.addPage(QStringLiteral("Page1"));
    // The paper width less the two margins of 3 mm gives the 85 mm used as `largura`; change them
    // together. The logo is centred on the same width: 22.5 + 40 + 22.5.
    pagina.paperWidth = 91;
    pagina.paperHeight = 215.9;
    pagina.leftMargin = pagina.rightMargin = 3;
    pagina.topMargin = pagina.bottomMargin = 3;
    pagina.endless = true;
    const double largura = 85;
    Band &cabecalho = pagina.addBand(BandKind::PageHeader, QStringLiteral("PageHeader1"), mmToUnits(22));
    PictureObject &logo =
        cabecalho.addPicture(QStringLiteral("PictureLogo"), mmToUnits(22.5), 0, mmToUnits(40), mmToUnits(20));
    logo.dataField = QStringLiteral("frxDBDSEmitente.LOGO");
    Band &banda = pagina.addBand(BandKind::MasterData, QStringLiteral("MasterData1"), 0);
    banda.dataSet = kRecibo;
    // Comes to 116 mm: 90 down to the signature's name, 24 of emitter block and 2 of space.
    banda.height = mmToUnits(recibo(banda, QStringLiteral("1"), largura, false));
    Band &rodape = pagina.addBand(BandKind::Summary, QStringLiteral("ReportSummary1"), mmToUnits(8));
    texto(rodape, QStringLiteral("MemoNaoFiscal"), 0, 1, largura, 5,
          QStringLiteral("** NÃO É DOCUMENTO FISCAL **"), 9, true, HAlign::Center);
}

// A reversal is recognised by its observation text alone, in upper or lower case, so routines that
// write reversals must keep this word in the observation.
bool contemEstorno(const QString &obs)
{
    return obs.contains(QStringLiteral("estorno"), Qt::CaseInsensitive);
}

} // namespace

TdmRelReciboCredCli::TdmRelReciboCredCli()
{
    montaA4(frxReportPrincipal);
    montaBobina(frxReportReciboCFe);
    Visualiza = [](Report &relatorio) { showReportPreview(relatorio, ExportAll); };
}

// Defined here, where Query is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TdmRelReciboCredCli::~TdmRelReciboCredCli() = default;

// A first print is never refused. On a reprint a debit is refused as a reversal or as a sale,
// depending on the observation; a posting without debit is refused only when its observation
// mentions a reversal. So a credit of 50,00 with the observation "Estorno venda" is refused, and
// with "Sinal" it may be printed.
QString TdmRelReciboCredCli::RecusaReimpressao(bool reimpressao, Currency valordebito, const QString &obs)
{
    if (!reimpressao)
        return QString();
    if (valordebito > Currency())
        return contemEstorno(obs)
                   ? QStringLiteral("Não é permitido a reimpressão do estorno, somente do crédito.")
                   : QStringLiteral("Não é permitido a reimpressão da venda, somente do crédito.");
    if (contemEstorno(obs))
        return QStringLiteral("Não é permitido a reimpressão do estorno da venda.");
    return QString();
}

void TdmRelReciboCredCli::prepara(Report &relatorio, Connection &conexao, bool reimpressao, bool NFCompra,
                                  Currency valorcredito, Currency valordebito, const QString &cliente,
                                  const QString &obs)
{
    // Checked before the database is touched; a refusal shows its message and ends without a
    // report, and the caller gets no result to tell the difference.
    const QString recusa = RecusaReimpressao(reimpressao, valordebito, obs);
    if (!recusa.isEmpty()) {
        MostraMensagem(recusa, MessageKind::Information);
        return;
    }
    SQLEmitente = std::make_unique<Query>(conexao, SqlEmitente(), TransacaoLeitura);
    SQLEmitente->open();
    relatorio.setDataSet(kEmitente, std::make_shared<QueryReportData>(*SQLEmitente));

    auto cdsRecibo = std::make_shared<TableReportData>(
        QStringList{QStringLiteral("HISTORICO"), QStringLiteral("VALOR"), QStringLiteral("VALOREXTENSO"),
                    QStringLiteral("DATA"), QStringLiteral("CLIENTE")});
    // Only the first print of a receipt with NFCompra shows the observation alone; a reprint of
    // the same receipt gets the prefix.
    const QString historico =
        !reimpressao && NFCompra ? obs : QStringLiteral(" Adiantamento de crédito ") + obs;
    // The values follow the order of the column names above. Long texts are cut to 500, 150 and
    // 100 characters, and the date is today's, also on a reprint.
    cdsRecibo->addRow({historico.left(500), QVariant::fromValue(valorcredito),
                       ValorPorExtenso(valorcredito).left(150),
                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), cliente.left(100)});
    relatorio.setDataSet(kRecibo, cdsRecibo);
    Visualiza(relatorio);
    SQLEmitente.reset();
}

void TdmRelReciboCredCli::imprimeRecibo(bool reimpressao, bool NFCompra, Currency valorcredito,
                                        Currency valordebito, const QString &cliente, const QString &obs)
{
    prepara(frxReportPrincipal, ConexaoOuPrincipal(nullptr), reimpressao, NFCompra, valorcredito, valordebito,
            cliente, obs);
}

void TdmRelReciboCredCli::imprimeReciboCFE(Connection &Conexao, bool reimpressao, Currency valorcredito,
                                           Currency valordebito, const QString &cliente, const QString &obs)
{
    // The roll passes false for NFCompra, so its text always carries the advance prefix.
    prepara(frxReportReciboCFe, Conexao, reimpressao, false, valorcredito, valordebito, cliente, obs);
}

} // namespace tavil::shared
