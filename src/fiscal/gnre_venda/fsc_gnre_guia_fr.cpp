/*
 * Turns the guides the GNRE portal returned into a printed, previewed or PDF document. Each
 * preparation loads the layout again, hands it to the data module as a new report, then copies one
 * guide at a time into cdsGuia and from there into a row of the report's "Guia" table. The report
 * is prepared after the last row is in, and the print and PDF methods work on that result. The
 * table kCampos drives both the dataset and the report's columns, which keeps their names and
 * order equal. Preview and printing go through process-wide hooks that other code may replace.
 */
#include "fiscal/gnre_venda/fsc_gnre_guia_fr.h"

#include <QDate>
#include <QFileInfo>
#include <QPrinter>

#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/gnre/gnre_guias_retorno.h"
#include "fiscal/gnre_venda/codigos_guia.h"
#include "fiscal/gnre_venda/layout_guia_gnre.h"
#include "platform/dataset/client_dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_json.h"
#include "platform/report/report_output.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::gnre {

using platform::FieldType;
using namespace platform::report;

namespace {

// Holds the one preview hook shared by all TFscGNREGuiaFR objects. The function-local static is
// built on the first call, so DefinePreview works even during another file's static
// initialisation. It starts empty, which ImprimirGuia takes as no preview available.
TFscGNREGuiaFR::TPreviewGuia &previewInstalado()
{
    static TFscGNREGuiaFR::TPreviewGuia p;
    return p;
}

// Adapts ImprimePadrao to the hook's signature; the unnamed last argument is the dialog flag,
// which this default route does not use.
void imprimePadrao(const PreparedReport &relatorio, const QString &impressora, int copias, bool)
{
    TFscGNREGuiaFR::ImprimePadrao(relatorio, impressora, copias);
}

// Starts as imprimePadrao, and DefineImpressao puts that back when given an empty function, so
// ImprimirGuia can call the hook without testing it.
TFscGNREGuiaFR::TImpressaoGuia &impressaoInstalada()
{
    static TFscGNREGuiaFR::TImpressaoGuia i = imprimePadrao;
    return i;
}

} // namespace

void TFscGNREGuiaFR::ImprimePadrao(const platform::report::PreparedReport &relatorio,
                                   const QString &impressora, int copias)
{
    // The short route serves a blank printer name with at most one copy. A blank name with 3
    // copies goes on to QPrinter, which stands for the system's default printer until a name is
    // set, because the copy count has to be set on it.
    if (impressora.trimmed().isEmpty() && copias <= 1) {
        printToDefaultPrinter(relatorio);
        return;
    }
    QPrinter printer;
    if (!impressora.trimmed().isEmpty())
        printer.setPrinterName(impressora.trimmed());
    // A count of 0 or below, which gets here with a named printer, still prints one copy.
    printer.setCopyCount(std::max(1, copias));
    printReport(relatorio, printer);
}

namespace {

// One column of cdsGuia. CarregaDados creates the dataset fields from these entries, and
// NovoRelatorio and AdicionaLinha take the report's column names from them. A new entry also needs
// its own value set in CarregaDados, or the column stays unfilled.
struct CampoGuia
{
    // Layouts refer to the column by this name, as in [QrCodePayload], so renaming it breaks the
    // layouts that use it.
    const char *nome;
    FieldType tipo;
    // Length of the string fields; the number and date entries carry 0.
    int tamanho;
};

// The fields of cdsGuia, in order.
const CampoGuia kCampos[] = {
    {"Ambiente", platform::ftInteger, 0},
    {"SequencialGuia", platform::ftInteger, 0},
    {"UFFavorecida", platform::ftString, 2},
    {"CodReceita", platform::ftInteger, 0},
    {"TipoDocEmitente", platform::ftInteger, 0},
    {"DocEmitente", platform::ftString, 18},
    {"RazaoSocialEmitente", platform::ftString, 60},
    {"EnderecoEmitente", platform::ftString, 60},
    {"MunicipioEmitente", platform::ftString, 50},
    {"UFEmitente", platform::ftString, 2},
    {"CEPEmitente", platform::ftString, 8},
    {"TelefoneEmitente", platform::ftString, 11},
    {"TipoDocDestinatario", platform::ftInteger, 0},
    {"DocDestinatario", platform::ftString, 18},
    {"MunicipioDestinatario", platform::ftString, 50},
    {"Produto", platform::ftString, 255},
    {"NumDocOrigem", platform::ftString, 44},
    {"Convenio", platform::ftString, 30},
    {"InfoComplementares", platform::ftString, 300},
    {"DataVencimento", platform::ftDate, 0},
    {"DataLimitePagamento", platform::ftDate, 0},
    {"PeriodoReferencia", platform::ftString, 1},
    {"PerMesAnoRef", platform::ftString, 25},
    {"MesAnoReferencia", platform::ftString, 6},
    {"Parcela", platform::ftString, 2},
    {"ValorPrincipal", platform::ftFloat, 0},
    {"ValorGNRE", platform::ftFloat, 0},
    {"AtualizacaoMonetaria", platform::ftFloat, 0},
    {"Juros", platform::ftFloat, 0},
    {"Multa", platform::ftFloat, 0},
    {"RepresentacaoNumerica", platform::ftString, 48},
    {"CodigoBarras", platform::ftString, 54},
    {"QtdeVias", platform::ftInteger, 0},
    {"NumeroControle", platform::ftString, 16},
    {"IdentificadorGuia", platform::ftString, 10},
    {"Reservado", platform::ftString, 126},
    {"ValorFECP", platform::ftFloat, 0},
    {"QrCodePayload", platform::ftString, 200},
};

// "00123" gives "123"; a text made only of zeros gives an empty text.
QString semZerosEsquerda(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char('0'))
        ++i;
    return texto.mid(i);
}

// Puts the digits of the text into the mask's "0" places (a mask whose literals are not stored).
QString aplicaMascara(const QString &mascara, const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    QString r;
    int d = 0;
    // With the CPF mask, "12345678909" becomes "123.456.789-09": each "0" takes the next digit and
    // other characters are copied. When digits run out, the remaining places become spaces, so the
    // width stays the same; digits beyond the last place are dropped.
    for (const QChar c : mascara) {
        if (c == QLatin1Char('0')) {
            r += d < digitos.size() ? digitos.at(d) : QLatin1Char(' ');
            ++d;
        } else {
            r += c;
        }
    }
    return r;
}

// 1: CPF, 2: CNPJ, 3: the document without its leading zeros.
QString documentoFormatado(int tipo, const QString &documento)
{
    switch (tipo) {
    case 1:
        return aplicaMascara(QStringLiteral("000.000.000-00"), documento);
    case 2:
        return aplicaMascara(QStringLiteral("00.000.000/0000-00"), documento);
    case 3:
        return semZerosEsquerda(documento);
    default:
        return documento;
    }
}

// ddmmyyyy, or a 10-character date (dd/mm/yyyy, or the ISO form the layout 2.00 answers carry).
QVariant dataGuia(const QString &texto)
{
    // "31122024", "31/12/2024" and "2024-12-31" all give 31 December 2024. Between the two
    // 10-character forms, a dash at index 4 marks the ISO one.
    const QString t = texto.trimmed();
    QDate d;
    if (t.size() == 8)
        d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    else if (t.size() == 10)
        d = t.at(4) == QLatin1Char('-') ? QDate::fromString(t, Qt::ISODate)
                                        : QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // The date is still invalid here for a text of another length and for days that do not exist,
    // such as "00000000"; the empty variant then carries no date to the field.
    return d.isValid() ? QVariant(d) : QVariant();
}

// Builds the prefix that CarregaDados puts before month and year: "0" gives "Mensal-" and "3"
// gives "1o Decêndio-". A text that is not a number from 0 to 5 gives a lone "-", and a blank one
// gives nothing.
QString textoPeriodo(const QString &periodo)
{
    if (periodo.trimmed().isEmpty())
        return {};
    static const char *const kNomes[] = {"Mensal",      "1a Quinzena", "2a Quinzena",
                                         "1o Decêndio", "2o Decêndio", "3o Decêndio"};
    bool ok = false;
    const int n = periodo.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 5)
        return QStringLiteral("-");
    // Some names hold accented letters, so they are decoded as UTF-8 rather than Latin-1.
    return QString::fromUtf8(kNomes[n]) + QLatin1Char('-');
}

// The QR objects of the layouts: a picture (or custom object), a shape and a text for each copy.
const char *const kTriplasQr[][3] = {
    {"imgQrCodePIX", "shpSemQRCodePIX", "memSemQrCodePIX"},
    {"imgQrCodePIX2", "shpSemQRCodePIX2", "memSemQrCodePIX2"},
    {"imgQrCodePIX3", "shpSemQRCodePIX3", "memSemQrCodePIX3"},
};

// Searches pages, bands and objects for the same address and returns the band that holds it, or
// null. AlternarQrCodePIX needs the band because the payload changes from row to row, so the
// choice must be made each time the band is about to print.
Band *bandaDoObjeto(Report &r, const ReportObject *objeto)
{
    for (const auto &pagina : r.pages)
        for (const auto &banda : pagina->bands)
            for (const auto &o : banda->objects)
                if (o.get() == objeto)
                    return banda.get();
    return nullptr;
}

// For each triple whose three objects the layout holds: a row with a payload shows the QR code and
// hides the box and its text; a row without one does the opposite.
void AlternarQrCodePIX(Report &r)
{
    for (const auto &tripla : kTriplasQr) {
        ReportObject *img = r.findObject(QLatin1String(tripla[0]));
        ReportObject *shp = r.findObject(QLatin1String(tripla[1]));
        ReportObject *mem = r.findObject(QLatin1String(tripla[2]));
        Band *banda = img ? bandaDoObjeto(r, img) : nullptr;
        // A triple with an object absent is left untouched, so layouts with one, two or three
        // copies can share the same table.
        if (!img || !shp || !mem || !banda)
            continue;
        // A custom object draws the code itself from its value expression; a picture object
        // instead receives a ready image in the callback below.
        if (auto *c = dynamic_cast<CustomObject *>(img)) {
            c->value = QStringLiteral("[QrCodePayload]");
            c->draw = [](QPainter &p, const QRectF &area, const QString &v) { DesenhaQrCode(p, area, v); };
        }
        // A callback already set on the band is kept and runs first, so the visibility chosen here
        // prevails. Two triples on the same band chain in the same way, each keeping the one
        // before it.
        BandCallback anterior = banda->beforePrint;
        // The callback keeps the report by reference and the three objects as raw pointers. They
        // all belong to the same Report, so they live as long as the band does, provided that the
        // objects are not removed from the layout afterwards.
        banda->beforePrint = [&r, img, shp, mem, anterior](Band &b) {
            if (anterior)
                anterior(b);
            const QString payload = r.value(QStringLiteral("QrCodePayload")).toString();
            const bool temQr = !payload.isEmpty();
            img->visible = temQr;
            shp->visible = !temQr;
            mem->visible = !temQr;
            if (auto *figura = dynamic_cast<PictureObject *>(img))
                // One pixel per module, enlarged without smoothing so that the modules stay sharp.
                figura->image = temQr ? ImagemQrCode(payload).scaled(QSize(512, 512), Qt::KeepAspectRatio,
                                                                     Qt::FastTransformation)
                                      : QImage();
        };
    }
}

} // namespace

// --- TdmFscGNREFR ---------------------------------------------------------------------------------

TdmFscGNREFR::TdmFscGNREFR(TFscGNREGuiaFR &dono)
    : m_dono(dono), m_cdsGuia(std::make_unique<platform::dataset::ClientDataSet>())
{
}

// Defined here because the header only forward-declares Report and ClientDataSet, and unique_ptr
// needs their full types to delete them.
TdmFscGNREFR::~TdmFscGNREFR() = default;

// The dataset is made anew on each call, so it never holds more than the current guide. With GNRE
// null it has its fields but no record, and AdicionaLinha then adds no row.
void TdmFscGNREFR::CarregaDados()
{
    m_cdsGuia = std::make_unique<platform::dataset::ClientDataSet>();
    auto &cds = *m_cdsGuia;
    for (const CampoGuia &c : kCampos)
        cds.addField(QLatin1String(c.nome), c.tipo, c.tamanho);
    cds.createDataSet();
    if (!GNRE)
        return;
    const TGNRERetorno &g = *GNRE;
    cds.append();
    // Fields are found by name, so each name passed below has to match an entry of kCampos.
    const auto poe = [&cds](const char *campo, const QVariant &valor) {
        cds.fieldByName(QLatin1String(campo)).setValue(valor);
    };
    poe("Ambiente", g.InfoCabec.Ambiente);
    poe("SequencialGuia", g.SequencialGuia);
    poe("UFFavorecida", g.UFFavorecida);
    poe("CodReceita", g.CodReceita);
    // A type of 0 is inferred from the length of the document: 11 characters give 1 (CPF mask), 14
    // give 2 (CNPJ mask) and any other length gives 3, which just strips leading zeros. The
    // recipient's type is used as received, so a 0 there leaves the document unformatted.
    int tipoEmitente = g.TipoDocEmitente;
    if (tipoEmitente == 0)
        tipoEmitente = g.DocEmitente.size() == 11 ? 1 : g.DocEmitente.size() == 14 ? 2 : 3;
    poe("TipoDocEmitente", tipoEmitente);
    poe("DocEmitente", documentoFormatado(tipoEmitente, g.DocEmitente));
    poe("RazaoSocialEmitente", g.RazaoSocialEmitente);
    poe("EnderecoEmitente", g.EnderecoEmitente);
    poe("MunicipioEmitente", g.MunicipioEmitenteNome);
    poe("UFEmitente", g.UFEmitente);
    poe("CEPEmitente", g.CEPEmitente);
    poe("TelefoneEmitente", semZerosEsquerda(g.TelefoneEmitente));
    poe("TipoDocDestinatario", g.TipoDocDestinatario);
    poe("DocDestinatario", documentoFormatado(g.TipoDocDestinatario, g.DocDestinatario));
    poe("MunicipioDestinatario", g.MunicipioDestinatarioNome);
    poe("Produto", g.Produto);
    poe("NumDocOrigem", semZerosEsquerda(g.NumDocOrigem));
    poe("Convenio", g.Convenio);
    poe("InfoComplementares", g.InfoComplementares);
    // Kept in a variable because it also replaces a payment limit of eight zeros. A blank limit is
    // not replaced: it goes through dataGuia and stays without a date.
    const QVariant vencimento = dataGuia(g.DataVencimento);
    poe("DataVencimento", vencimento);
    poe("DataLimitePagamento",
        g.DataLimitePagamento == QLatin1String("00000000") ? vencimento : dataGuia(g.DataLimitePagamento));
    poe("PeriodoReferencia", g.PeriodoReferencia);
    // Period "0" with "032024" gives "Mensal-03/2024"; a blank period gives "03/2024".
    poe("PerMesAnoRef", textoPeriodo(g.PeriodoReferencia) + g.MesAnoReferencia.left(2) + QLatin1Char('/') +
                            g.MesAnoReferencia.right(4));
    poe("MesAnoReferencia", g.MesAnoReferencia);
    poe("Parcela", QString::number(g.Parcela));
    poe("ValorPrincipal", g.ValorPrincipal.toDouble());
    poe("ValorGNRE", g.valorGNRE.toDouble());
    poe("AtualizacaoMonetaria", g.AtualizacaoMonetaria.toDouble());
    poe("Juros", g.Juros.toDouble());
    poe("Multa", g.Multa.toDouble());
    poe("RepresentacaoNumerica", g.RepresentacaoNumerica);
    poe("CodigoBarras", g.CodigoBarras);
    poe("QtdeVias", g.QtdeVias);
    poe("NumeroControle", g.NumeroControle);
    poe("IdentificadorGuia", g.IdentificadorGuia);
    poe("Reservado", g.Reservado);
    poe("ValorFECP", g.ValorFECP.toDouble());
    poe("QrCodePayload", g.qrcodePayload);
    cds.post();
}

// Takes ownership of the report and destroys the previous one, so a reference obtained earlier
// from frxReport() no longer holds. The row table is shared between m_linhas and the report, which
// is how rows added later reach it. The QR callbacks are attached last, once the report is in
// m_report, since they refer back to it.
void TdmFscGNREFR::NovoRelatorio(std::unique_ptr<Report> relatorio)
{
    m_report = std::move(relatorio);
    QStringList nomes;
    for (const CampoGuia &c : kCampos)
        nomes << QLatin1String(c.nome);
    m_linhas = std::make_shared<TableReportData>(nomes);
    m_report->setDataSet(QStringLiteral("Guia"), m_linhas);
    AlternarQrCodePIX(*m_report);
}

// Copies the record's values in field order, which is the order of kCampos and so of the table's
// columns. NovoRelatorio must have run before, because m_report and m_linhas are null until then.
// When clearing, the new table has to be registered under "Guia" again, or the report would keep
// reading the old one.
void TdmFscGNREFR::AdicionaLinha(bool limpar)
{
    if (limpar) {
        QStringList nomes;
        for (const CampoGuia &c : kCampos)
            nomes << QLatin1String(c.nome);
        m_linhas = std::make_shared<TableReportData>(nomes);
        m_report->setDataSet(QStringLiteral("Guia"), m_linhas);
    }
    auto &cds = *m_cdsGuia;
    if (cds.isEmpty())
        return;
    cds.first();
    QVariantList valores;
    for (int i = 0; i < cds.fieldCount(); ++i)
        valores << cds.field(i).value();
    m_linhas->addRow(valores);
}

// --- TFscGNREGuiaFR -------------------------------------------------------------------------------

TFscGNREGuiaFR::TFscGNREGuiaFR() : m_dm(std::make_unique<TdmFscGNREFR>(*this)) {}

TFscGNREGuiaFR::~TFscGNREGuiaFR() = default;

// Passing an empty function removes the preview, and ImprimirGuia then prints even with
// MostrarPreview on.
void TFscGNREGuiaFR::DefinePreview(TPreviewGuia preview)
{
    previewInstalado() = std::move(preview);
}

void TFscGNREGuiaFR::DefineImpressao(TImpressaoGuia impressao)
{
    impressaoInstalada() = impressao ? std::move(impressao) : TImpressaoGuia(imprimePadrao);
}

void TFscGNREGuiaFR::carregaLayout()
{
    const QString arquivo = FastFile.trimmed();
    if (arquivo.isEmpty())
        throw EFscGNREGuiaFR(QStringLiteral("Caminho do arquivo de impressão do Guia não assinalado."));
    auto relatorio = std::make_unique<Report>();
    // The built-in name is tested before the disk is looked at: "C:/layouts/gnre_guia.FR3" selects
    // the layout made in code even if a file exists there.
    if (QFileInfo(arquivo).fileName().compare(QLatin1String(kLayoutGuiaGNRE), Qt::CaseInsensitive) == 0) {
        relatorio = CriaLayoutGuiaGNRE(TamanhoPapel);
    } else if (!arquivo.right(4).toUpper().endsWith(QLatin1String(".FR3"))) {
        // The definition itself.
        reportFromJson(*relatorio, arquivo.toUtf8());
    } else {
        if (!QFileInfo(arquivo).isFile())
            throw EFscGNREGuiaFR(
                QStringLiteral("Caminho do arquivo de impressão da Guia \"%1\" inválido.").arg(arquivo));
        loadReport(*relatorio, arquivo);
    }
    // Until this line the new report is a local, so an exception above leaves the previous report
    // in place. The margins come after it because they are applied to the report held by the data
    // module.
    m_dm->NovoRelatorio(std::move(relatorio));
    ajustaMargensPaginas();
}

// A margin of 0 or below means that the layout's own margin is kept, on every page.
void TFscGNREGuiaFR::ajustaMargensPaginas()
{
    for (const auto &pagina : m_dm->frxReport().pages) {
        if (MargemSuperior > 0)
            pagina->topMargin = MargemSuperior;
        if (MargemInferior > 0)
            pagina->bottomMargin = MargemInferior;
        if (MargemEsquerda > 0)
            pagina->leftMargin = MargemEsquerda;
        if (MargemDireita > 0)
            pagina->rightMargin = MargemDireita;
    }
}

bool TFscGNREGuiaFR::PrepararRelatorio(const TGNRERetorno *guia)
{
    // Loading again on each call drops the rows of an earlier preparation, and an unusable
    // FastFile throws before any guide is read.
    carregaLayout();
    if (guia) {
        m_dm->GNRE = guia;
        m_dm->CarregaDados();
        m_dm->AdicionaLinha(true);
        return m_dm->frxReport().prepare();
    }
    if (!FscGNRE())
        throw EFscGNREGuiaFR(QStringLiteral("Propriedade FscGNRE não assinalada."));
    TGuiasRetorno &lista = FscGNRE()->GuiasRetorno();
    // False tells the callers that there is nothing to show; they return without an error.
    if (lista.Count() == 0)
        return false;
    // For three guides the clearing flag is true, false, false, leaving three rows in the table.
    // GNRE ends up on the last guide, which ImprimirGuiaPDF relies on for the file name.
    for (int i = 0; i < lista.Count(); ++i) {
        m_dm->GNRE = &lista[i].GNRE;
        m_dm->CarregaDados();
        m_dm->AdicionaLinha(i == 0);
    }
    return m_dm->frxReport().prepare();
}

// Each call prepares everything again and replaces the report, so do not keep the pointer across
// another preparation. A blank FastFile gives null here, whereas PrepararRelatorio would throw.
const PreparedReport *TFscGNREGuiaFR::PreparedReport()
{
    if (FastFile.trimmed().isEmpty() || !PrepararRelatorio(nullptr))
        return nullptr;
    return &m_dm->frxReport().prepared();
}

void TFscGNREGuiaFR::ImprimirGuia(const TGNRERetorno *guia)
{
    if (!PrepararRelatorio(guia))
        return;
    // The preview receives the Report itself, while the print hook below gets only the prepared
    // result together with printer, copies and dialog flag.
    if (MostrarPreview && previewInstalado()) {
        previewInstalado()(m_dm->frxReport());
        return;
    }
    impressaoInstalada()(m_dm->frxReport().prepared(), Impressora, NumCopias, ShowDialog);
}

void TFscGNREGuiaFR::ImprimirGuiaPDF(const TGNRERetorno *guia)
{
    if (!PrepararRelatorio(guia))
        return;
    if (!FscGNRE() || FscGNRE()->GuiasRetorno().Count() == 0)
        return;
    const TGNRERetorno *ultima = m_dm->GNRE;
    // All guides go to one file, named after the last: identifier "0000000123" gives
    // "0000000123-guia.pdf" after PathPDF. ArquivoPDF keeps the path for the caller to read.
    ArquivoPDF = PathPDF() + shared::ApenasNumeros(ultima ? ultima->IdentificadorGuia : QString()) +
                 QStringLiteral("-guia.pdf");
    // A copy, so the document properties set below do not alter the report's own prepared result.
    // The type is written with its namespace because inside this class PreparedReport names the
    // method.
    platform::report::PreparedReport documento = m_dm->frxReport().prepared();
    const QString titulo = QStringLiteral("Guia Nacional de Recolhimento de Tributos Estaduais - GNRE");
    documento.title = documento.subject = documento.keywords = titulo;
    documento.author = documento.creator = documento.producer = Sistema;
    exportPdf(documento, ArquivoPDF);
}

} // namespace tavil::fiscal::gnre
