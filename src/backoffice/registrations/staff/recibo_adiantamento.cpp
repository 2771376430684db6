/*
 * Produces the receipt for an employee's advance in two forms: a graphic report page and plain
 * text for an 80-column printer. MontaReciboAdiantamento lays out the page with placeholders and
 * attaches a one-row data set that fills them, reading the store's name and city itself. For the
 * text form the caller passes the store's name to TextoRecibo80Colunas and hands the resulting
 * bytes to ImprimeRecibo80Colunas.
 */
#include "backoffice/registrations/staff/recibo_adiantamento.h"

#include <memory>

#include "platform/core/cp1252.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/print/raw_print.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

using namespace platform::report;

namespace {

// Links the band to its data: the band's dataSet and the name given to setDataSet must be this
// same string.
const QString kRecibo = QStringLiteral("frxDBDSRecibo");

// Positions and heights are in millimetres from the top of the band; each text starts at the left
// edge and spans 190 mm, so the alignment works over the full width.
TextObject &texto(Band &banda, const QString &nome, double topo, double altura, const QString &modelo,
                  double tamanho, bool negrito = false, HAlign alinhamento = HAlign::Left)
{
    TextObject &t = banda.addText(nome, 0, mmToUnits(topo), mmToUnits(190), mmToUnits(altura));
    t.text = modelo;
    t.style.fontSize = tamanho;
    t.style.bold = negrito;
    t.hAlign = alinhamento;
    t.wordWrap = true;
    return t;
}

// Trimmed because a comma follows the words in both forms of the receipt.
QString extenso(platform::Currency valor)
{
    return shared::ValorPorExtenso(valor).trimmed();
}

} // namespace

// `topo` runs down the band in millimetres: 0, 12, 24, 33, 51, 73 for the signature line and 74
// for the name below it, which makes the band 84 mm high. A text that grows needs the following
// steps enlarged.
void MontaReciboAdiantamento(Report &relatorio, platform::db::Connection &conexao,
                             const ReciboAdiantamento &r)
{
    ReportPage &pagina = relatorio.addPage(QStringLiteral("Page1"));
    Band &banda = pagina.addBand(BandKind::MasterData, QStringLiteral("MasterData1"), 0);
    banda.dataSet = kRecibo;
    double topo = 0;
    texto(banda, QStringLiteral("MemoEmpresa"), topo, 6, QStringLiteral("[EMPRESA]"), 11, true);
    topo += 12;
    texto(banda, QStringLiteral("MemoTitulo"), topo, 9, QStringLiteral("RECIBO DE ADIANTAMENTO"), 16, true,
          HAlign::Center);
    topo += 12;
    texto(banda, QStringLiteral("MemoValor"), topo, 6, QStringLiteral("R$ [VALOR #,##0.00]"), 12, true,
          HAlign::Right);
    topo += 9;
    texto(banda, QStringLiteral("MemoFuncionario"), topo, 10,
          QStringLiteral("Recebi de [EMPRESA] a importância de [VALOREXTENSO], referente a [HISTORICO]."),
          11);
    topo += 18;
    texto(banda, QStringLiteral("MemoData"), topo, 6, QStringLiteral("[CIDADE], [DATA]"), 11, false,
          HAlign::Right);
    topo += 22;
    // Centred in the 190 mm width: 45 mm on either side of a 100 mm line.
    banda.addLine(QStringLiteral("LinhaAssinatura"), mmToUnits(45), mmToUnits(topo), mmToUnits(100), 0);
    topo += 1;
    texto(banda, QStringLiteral("MemoAssinatura"), topo, 6, QStringLiteral("Funcionário: [FUNCIONARIO]"), 10,
          false, HAlign::Center);
    banda.height = mmToUnits(topo + 10);

    QString empresa, cidade;
    platform::db::Query emitente(conexao, QStringLiteral("select NOME, CIDADE, UF from V_EMITENTE"));
    emitente.open();
    // Without a store both texts stay empty and the receipt is still built.
    if (!emitente.eof()) {
        empresa = emitente.field(0).asString().trimmed();
        cidade = emitente.field(1).asString().trimmed() + QStringLiteral(" (") +
                 emitente.field(2).asString().trimmed() + QLatin1Char(')');
    }
    // The column names must match the placeholders in the texts above, and the row below must give
    // its values in this same order.
    auto dados = std::make_shared<TableReportData>(
        QStringList{QStringLiteral("EMPRESA"), QStringLiteral("CIDADE"), QStringLiteral("FUNCIONARIO"),
                    QStringLiteral("HISTORICO"), QStringLiteral("VALOR"), QStringLiteral("VALOREXTENSO"),
                    QStringLiteral("DATA")});
    dados->addRow({empresa, cidade, r.funcionario, r.historico, QVariant::fromValue(r.valor),
                   extenso(r.valor), r.data.toString(QStringLiteral("dd/MM/yyyy"))});
    relatorio.setDataSet(kRecibo, dados);
}

QByteArray TextoRecibo80Colunas(const ReciboAdiantamento &r, const QString &empresa, int margemEsquerda)
{
    // The margin is added in front of each line and comes on top of the 80 columns; a negative one
    // counts as 0.
    const QString margem(qMax(0, margemEsquerda), QLatin1Char(' '));
    const QString traco(80, QLatin1Char('-'));
    // The 22 characters of the title, for example, get (80 - 22) / 2 = 29 blanks in front.
    auto centro = [](const QString &t) {
        const QString s = t.left(80);
        return QString((80 - s.size()) / 2, QLatin1Char(' ')) + s;
    };
    QStringList linhas = {traco,
                          centro(QStringLiteral("RECIBO DE ADIANTAMENTO")),
                          traco,
                          QStringLiteral("Funcionário: ") + r.funcionario.left(67),
                          QStringLiteral("Documento..: ") + r.documento,
                          QStringLiteral("Valor......: R$ ") +
                              platform::FormatFloat(QStringLiteral(",0.00"), r.valor),
                          QString()};
    // The amount in words, broken at blanks into lines of 80.
    QString linha;
    // Skipping empty parts reduces repeated blanks in the names or the history to one.
    for (const QString &palavra :
         (QStringLiteral("Recebi de ") + empresa.trimmed() + QStringLiteral(" a importância de ") +
          extenso(r.valor) + QStringLiteral(", referente a ") + r.historico + QLatin1Char('.'))
             .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word: after 74 characters a word of 5 still fits, at
        // exactly 80, while one of 6 starts a new line.
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > 80) {
            linhas << linha;
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    // The loop stores a line only when the next word overflows it, so the last one is added here.
    if (!linha.isEmpty())
        linhas << linha;
    linhas << QString() << r.data.toString(QStringLiteral("dd/MM/yyyy")) << QString() << QString()
           << centro(QStringLiteral("________________________________________"))
           << centro(r.funcionario.left(80)) << traco;
    // Code page 1252 takes one byte per character, so accented letters keep the columns aligned.
    // The closing form feed ejects the page.
    QByteArray saida;
    for (const QString &l : linhas)
        saida += platform::toCp1252(margem + l) + "\r\n";
    saida += '\f';
    return saida;
}

bool ImprimeRecibo80Colunas(const QString &impressora, const QByteArray &texto, QString *erro)
{
    using namespace platform::print;
    try {
        const RawPrintHandle job =
            StartRawPrintJob(impressora, QString(), QStringLiteral("Recibo de adiantamento"));
        // Each step runs only if the one before it succeeded.
        bool ok = job > 0 && StartRawPrintPage(job) == 1 &&
                  PrintRawData(job, texto.constData(), texto.size()) == 1 && EndRawPrintPage(job) == 1;
        // A started job is ended even after a failed page; the call stands before `ok` so that the
        // short circuit cannot skip it.
        if (job > 0)
            ok = EndRawPrintJob(job) == 1 && ok;
        if (!ok && erro)
            *erro = QStringLiteral("Não foi possível imprimir na impressora %1.").arg(impressora);
        return ok;
    } catch (const ERawPrinterException &e) {
        if (erro)
            *erro = e.message();
        return false;
    }
}

} // namespace tavil::backoffice
