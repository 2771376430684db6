/*
 * Turns print requests for NF-e documents, events and number voidings into prepared pages, then
 * sends those to a preview, a printer or a PDF. A preparation builds a fresh report from the
 * template property, fills the datasets of m_dados, and leaves the resulting pages in m_paginas,
 * from which the output methods read. So a preparation has to succeed before Saida or ExportaPDF
 * is called. FIndexImpressaoIndividual decides whether the whole document list or a single entry
 * is drawn. The print and preview functions are shared by the whole process, while pages and data
 * belong to each component.
 */
#include "fiscal/danfe/nfe_danfe_fr.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "platform/report/report_error.h"
#include "platform/report/report_json.h"
#include "platform/report/report_output.h"

namespace tavil::fiscal {

using namespace platform::report;

namespace {

// Holds the one output setting of the process, created on first use. Returning a reference lets
// DefineSaidaDANFE overwrite it in place.
TSaidaDANFE &saidaConfigurada()
{
    static TSaidaDANFE saida;
    return saida;
}

void imprimePadrao(const platform::report::PreparedReport &paginas, const QString &impressora, int copias)
{
    // Leaves before looking for a printer, so an empty job raises no error on a machine without
    // one.
    if (copias <= 0 || paginas.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (impressora.isEmpty()) {
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        if (padrao.isNull())
            throw ReportError(QStringLiteral("Nenhuma impressora padrão está configurada."));
        printer.setPrinterName(padrao.printerName());
    } else {
        // An unknown name gives a null printer info; stopping here reports the name to the user
        // before any page is sent.
        if (QPrinterInfo::printerInfo(impressora).isNull())
            throw ReportError(QStringLiteral("Impressora não encontrada: ") + impressora);
        printer.setPrinterName(impressora);
    }
    printer.setCopyCount(copias);
    printReport(paginas, printer);
}

// Takes an int because the enumeration Tipo is private to the component. The cases follow its
// order: DANFE 0, Evento 1, Inutilizacao 2, so reordering it would put the wrong words into the
// error messages.
const char *nomeTipo(int tipo)
{
    switch (tipo) {
    case 1:
        return "do EVENTO";
    case 2:
        return "de INUTILIZAÇÃO";
    default:
        return "do DANFE";
    }
}

// The DANFE's own name: "DANFE-" and the access key of the one NF-e drawn ("DANFE" for several, or
// without a key).
QString tituloDANFE(const TNFe *nfe)
{
    const QString chave = SoDigitos(nfe ? nfe->infNFe.ID : QString());
    return chave.isEmpty() ? QStringLiteral("DANFE") : QStringLiteral("DANFE-") + chave;
}

} // namespace

void DefineSaidaDANFE(const TSaidaDANFE &saida)
{
    // Replaces both functions at once. To change just one, start from a copy of SaidaDANFE(), or
    // the other becomes empty.
    saidaConfigurada() = saida;
}

const TSaidaDANFE &SaidaDANFE()
{
    return saidaConfigurada();
}

void ImprimeNaSaidaDANFE(const platform::report::PreparedReport &paginas, const QString &impressora,
                         int copias)
{
    const TSaidaDANFE &saida = SaidaDANFE();
    // Calling an empty std::function throws, hence the test before the call.
    if (saida.imprimir)
        saida.imprimir(paginas, impressora, copias);
    else
        imprimePadrao(paginas, impressora, copias);
}

void VisualizaNaSaidaDANFE(const platform::report::PreparedReport &paginas, const QString &titulo)
{
    const TSaidaDANFE &saida = SaidaDANFE();
    if (saida.visualizar)
        saida.visualizar(paginas, titulo);
}

TFscNFeDANFEFR::TFscNFeDANFEFR() : m_dados(std::make_unique<TFscNFeFRClass>(this)) {}

TFscNFeDANFEFR::~TFscNFeDANFEFR() = default;

// Builds a new report on each call, so what is changed for one document (visibility, callbacks,
// added bands) does not carry over to the next. Throws when the template is blank or its name is
// unknown.
std::unique_ptr<Report> TFscNFeDANFEFR::CarregaModelo(Tipo tipo) const
{
    const QString &modelo = tipo == Tipo::DANFE    ? FastFile
                            : tipo == Tipo::Evento ? FastFileEvento
                                                   : FastFileInutilizacao;
    const QString rotulo = QString::fromUtf8(nomeTipo(int(tipo)));
    if (modelo.trimmed().isEmpty())
        throw EFscNFeDANFEFR(QStringLiteral("Caminho do arquivo de impressão ") + rotulo +
                             QStringLiteral(" não assinalado."));
    std::unique_ptr<Report> relatorio;
    // The last four characters decide how the property is read: "Fast\DANFeRetrato.fr3" is looked
    // up as a layout name, while a text ending in "}" is parsed as a definition. A name without
    // the extension would therefore go to the JSON reader.
    if (!modelo.trimmed().right(4).toUpper().endsWith(QLatin1String(".FR3"))) {
        // The definition itself (a JSON definition: texts and bands, never code).
        relatorio = std::make_unique<Report>();
        reportFromJson(*relatorio, modelo.toUtf8());
    } else {
        TLayoutDanfe layout;
        if (!LayoutPorNome(modelo, &layout))
            throw EFscNFeDANFEFR(QStringLiteral("Caminho do arquivo de impressão ") + rotulo +
                                 QStringLiteral(" \"") + modelo + QStringLiteral("\" inválido."));
        relatorio = CriaLayout(layout);
    }
    // Only connects the datasets by name; the callers load their contents afterwards and before
    // prepare().
    for (const QString &nome : TFscNFeFRClass::NomesDataSets())
        relatorio->setDataSet(nome, m_dados->DataSetPtr(nome));
    // Gives the variable an empty starting value unless the template already defines it, so
    // expressions that use it have something to read.
    if (!relatorio->hasVariable(QStringLiteral("QrCodeTexto")))
        relatorio->setVariable(QStringLiteral("QrCodeTexto"), QString());
    if (!relatorio->hasVariable(QStringLiteral("PossuiNFe")))
        relatorio->setVariable(QStringLiteral("PossuiNFe"), QString());
    // The owner's margins above zero replace the layout's; the drawing follows the width left between them.
    for (auto &pagina : relatorio->pages) {
        // Must be measured before the margins change, since the ratio below compares the old width
        // with the new one.
        const double larguraDesenho = pagina->contentWidth();
        if (MargemSuperior > 0)
            pagina->topMargin = MargemSuperior;
        if (MargemInferior > 0)
            pagina->bottomMargin = MargemInferior;
        if (MargemEsquerda > 0)
            pagina->leftMargin = MargemEsquerda;
        if (MargemDireita > 0)
            pagina->rightMargin = MargemDireita;
        const double fator = larguraDesenho > 0 ? pagina->contentWidth() / larguraDesenho : 1.0;
        // Scales positions and widths only; tops, heights and fonts stay. If the content width
        // drops from 190 to 180, the factor is about 0.947, and an object at 100 with width 50
        // goes to 94.7 with width 47.4. Nothing is scaled when the margins leave no width.
        if (fator > 0 && std::abs(fator - 1.0) > 1e-9) {
            for (auto &banda : pagina->bands) {
                for (auto &objeto : banda->objects) {
                    objeto->left *= fator;
                    objeto->width *= fator;
                }
            }
        }
    }
    return relatorio;
}

bool TFscNFeDANFEFR::Prepara(Report &relatorio, bool acrescenta)
{
    const bool ok = relatorio.prepare();
    // Clears the pages even when preparation failed, so a failed run does not leave the previous
    // document ready to be printed.
    if (!acrescenta)
        m_paginas = {};
    if (!ok)
        return false;
    const auto &novas = relatorio.prepared().pages;
    m_paginas.title = relatorio.name;
    // Copies the pages, because the report they come from is destroyed when the caller returns.
    m_paginas.pages.insert(m_paginas.pages.end(), novas.begin(), novas.end());
    // A preparation that ran but produced no page also counts as a failure.
    return !novas.empty();
}

void TFscNFeDANFEFR::AcrescentaTributaveisExportacao(Report &relatorio, const TNFe *nfe)
{
    const bool retrato = relatorio.name == QLatin1String("DANFeRetrato");
    for (auto &pagina : relatorio.pages) {
        Band *itens = pagina->findBand(QStringLiteral("MDItens"));
        // A band has a single child link, so a layout that already uses it is left alone. The test
        // for objects protects the front() call below.
        if (!itens || !itens->child.isEmpty() || itens->objects.empty())
            continue;
        // Finds the span the item columns cover, so the added row lines up with them: objects from
        // 0 to 30 and from 30 to 190 give a row from 0 to 190.
        double esquerda = itens->objects.front()->left, direita = esquerda;
        for (const auto &objeto : itens->objects) {
            esquerda = std::min(esquerda, objeto->left);
            direita = std::max(direita, objeto->left + objeto->width);
        }
        Report *r = &relatorio;
        Band &filha = pagina->addBand(BandKind::Child, QStringLiteral("ChildTributaveis"), mmToUnits(3.4));
        itens->child = filha.name;
        // Runs for each item while the report is being prepared. It keeps plain pointers, so both
        // the report and the NF-e must outlive prepare().
        filha.beforePrint = [r, nfe, retrato](Band &b) {
            const int item = r->line() - 1;
            const bool glp = retrato && nfe && item >= 0 && item < nfe->Det.Count() &&
                             nfe->Det.Items(item).Prod.comb.cProdANP == 210203001;
            // The CFOP test applies in all layouts: 7101 shows the row, 5102 hides it unless the
            // gas test holds.
            b.visible =
                glp || r->value(QStringLiteral("DadosProdutos.CFOP")).toString().trimmed().startsWith(u'7');
        };
        TextObject &t = filha.addText(
            QStringLiteral("mmTributaveis"), esquerda, 0, direita - esquerda, mmToUnits(3.4),
            QStringLiteral(
                "Unidade Tributável: [DadosProdutos.UTrib]    Qtd Tributável: [DadosProdutos.QTrib "
                "#,##0.0000]    Valor Tributável: [DadosProdutos.vUnTrib #,##0.0000]"));
        t.style.fontSize = 5.5;
        t.frame = FrameLeft | FrameRight | FrameBottom;
        t.frameWidth = 0.3;
    }
}

// Draws one NF-e. The order matters: the report is built, the data loaded, the report adjusted to
// that data, and only then prepared, since later changes to it would not reach the pages.
bool TFscNFeDANFEFR::PreparaDocumento(const TNFe *nfe, bool acrescenta)
{
    auto relatorio = CarregaModelo(Tipo::DANFE);
    m_dados->FscNFe = FscNFe();
    m_dados->MarcaDaguaMSG = MarcaDaguaMSG;
    if (FscNFe())
        m_dados->QuebraDeLinha = FscNFe()->Config().WebServices.QuebradeLinha;
    // Has to be set before CarregaDadosNFe, which takes no argument and works on this document.
    m_dados->FNFe = nfe;
    m_dados->CarregaDadosNFe();
    // Only model 65, the NFC-e, gets a QR code text; other models get an empty one.
    relatorio->setVariable(QStringLiteral("QrCodeTexto"),
                           nfe && nfe->Ide.modelo == 65 ? m_dados->TextoQrCode() : QString());
    // What the layouts show only for some documents.
    if (ReportObject *tributos = relatorio->findObject(QStringLiteral("ValorTributos")))
        tributos->visible =
            m_dados->DataSet(QStringLiteral("CalculoImposto")).Get(QStringLiteral("VTotTrib")).toDouble() > 0;
    if (ItensListrados) {
        if (Band *itens = relatorio->findBand(QStringLiteral("MDItens"))) {
            Report *r = relatorio.get();
            // Keeps the layout's own callback and runs it first, as assigning the new one would
            // otherwise discard it. Odd lines come out black and even lines grey.
            const BandCallback antes = itens->beforePrint;
            itens->beforePrint = [r, antes](Band &b) {
                if (antes)
                    antes(b);
                const QColor cor = r->line() % 2 == 0 ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black);
                // Reaches only the objects of the item band itself; the row added under it for
                // taxable units keeps its colour.
                for (auto &objeto : b.objects)
                    if (auto *texto = dynamic_cast<TextObject *>(objeto.get()))
                        texto->style.color = cor;
            };
        }
    }
    if (TributaveisExportacao)
        AcrescentaTributaveisExportacao(*relatorio, nfe);
    // In the simplified form of model 55, the page header is shown only when there is an image to
    // put in it.
    if (nfe && nfe->Ide.modelo == 55 && nfe->Ide.tpImp == TfscTipoImpressao::tiSimplificado) {
        if (Band *b = relatorio->findBand(QStringLiteral("PageHeader1")))
            b->visible = !m_dados->DataSet(QStringLiteral("Parametros"))
                              .Get(QStringLiteral("Imagem"))
                              .toString()
                              .isEmpty();
    }
    // Remembers where this document's pages will begin, before Prepara adds them: with 3 pages
    // already kept, the value is 3. The step below then leaves earlier documents untouched.
    const std::size_t primeira = acrescenta ? m_paginas.pages.size() : 0;
    const bool preparado = Prepara(*relatorio, acrescenta);
    if (preparado && DadosAdicionaisNoRodape && nfe && nfe->Ide.modelo == 55)
        DesceDadosAdicionais(*relatorio, primeira);
    return preparado;
}

void TFscNFeDANFEFR::DesceDadosAdicionais(const Report &relatorio, std::size_t primeiraPagina)
{
    if (relatorio.pages.empty())
        return;
    // The margin is in millimetres and the prepared pages are in report units, so it is converted
    // before the two are compared.
    const double margem = mmToUnits(relatorio.pages.front()->bottomMargin);
    for (std::size_t i = primeiraPagina; i < m_paginas.pages.size(); ++i) {
        PreparedPage &pagina = m_paginas.pages[i];
        for (PreparedBand &banda : pagina.bands) {
            if (banda.name != QLatin1String("ReportSummary1"))
                continue;
            // Down to the foot of the sheet, above whatever is printed under it there.
            double limite = pagina.height - margem;
            // Only bands that start at or below this one's bottom edge can limit the move. With a
            // page height of 1000 and a margin of 20 the limit is 980; a footer at 950 lowers it
            // to 950, so a band ending at 800 moves down by 150.
            for (const PreparedBand &outra : pagina.bands)
                if (&outra != &banda && outra.top >= banda.top + banda.height)
                    limite = std::min(limite, outra.top);
            const double deslocamento = limite - (banda.top + banda.height);
            // The band already reaches the limit or passes it, and it must not be moved up.
            if (deslocamento <= 0)
                continue;
            banda.top += deslocamento;
            // Object rectangles are not relative to the band, so they have to move by the same
            // distance.
            for (PreparedObject &objeto : banda.objects)
                objeto.rect.translate(0, deslocamento);
        }
    }
}

// Picks what to draw: a given document wins, then a negative index means the whole list, and
// otherwise the index selects one entry.
bool TFscNFeDANFEFR::PrepareReport(const TNFe *nfe)
{
    if (nfe)
        return PreparaDocumento(nfe, false);
    if (!FscNFe()) {
        CarregaModelo(Tipo::DANFE); // an empty or unknown template is reported first
        throw EFscNFeDANFEFR(QStringLiteral("Propriedade FscNFe não assinalada."));
    }
    TNotasFiscais &notas = FscNFe()->NotasFiscais;
    if (FIndexImpressaoIndividual < 0) {
        bool ok = false;
        m_paginas = {};
        // The result is dropped; the call is there so that a bad template raises its error even
        // when the list is empty.
        CarregaModelo(Tipo::DANFE);
        // The first document replaces the pages and the following ones are appended.
        for (int i = 0; i < notas.Count(); ++i)
            ok = PreparaDocumento(&notas.Items(i).NFe(), i > 0);
        return ok;
    }
    // One document alone: always from an empty set of pages, so each PDF holds one document.
    if (FIndexImpressaoIndividual >= notas.Count()) {
        m_paginas = {};
        return false;
    }
    return PreparaDocumento(&notas.Items(FIndexImpressaoIndividual).NFe(), false);
}

bool TFscNFeDANFEFR::PrepareReportEvento(const TNFe *nfe)
{
    auto relatorio = CarregaModelo(Tipo::Evento);
    if (!FscNFe())
        throw EFscNFeDANFEFR(QStringLiteral("Propriedade FscNFe não assinalada."));
    m_dados->FscNFe = FscNFe();
    m_dados->MarcaDaguaMSG = MarcaDaguaMSG;
    m_dados->QuebraDeLinha = FscNFe()->Config().WebServices.QuebradeLinha;
    m_dados->FEvento = &FscNFe()->EventoNFe;
    m_dados->CarregaDadosEventos();
    // Without a given document, the first one loaded accompanies the event. With none at all, the
    // event is still printed, and PossuiNFe stays as the template or the empty default left it.
    const TNFe *doc = nfe;
    if (!doc && FscNFe()->NotasFiscais.Count() > 0)
        doc = &FscNFe()->NotasFiscais.Items(0).NFe();
    m_dados->FNFe = doc;
    // The inner quotes are part of the value, which makes it a quoted text when read as an
    // expression.
    if (doc)
        relatorio->setVariable(QStringLiteral("PossuiNFe"), QStringLiteral("'S'"));
    m_dados->CarregaDadosNFe();
    return Prepara(*relatorio, false);
}

bool TFscNFeDANFEFR::PrepareReportInutilizacao()
{
    auto relatorio = CarregaModelo(Tipo::Inutilizacao);
    if (!FscNFe())
        throw EFscNFeDANFEFR(QStringLiteral("Propriedade FscNFe não assinalada."));
    // Declared at this level because resultado may point to it until the pages have been prepared.
    TRetInutNFe doServico;
    const TRetInutNFe *resultado = Inutilizacao;
    if (!resultado) {
        const TNFeInutilizacao &s = FscNFe()->WebServices().Inutilizacao;
        // The service's data is used only when no result was assigned to Inutilizacao; an empty ID
        // there means there is nothing to print.
        if (s.ID.isEmpty())
            throw EFscNFeDANFEFR(QStringLiteral("INUTILIZAÇÃO não foi assinalada."));
        doServico.Id = s.ID;
        doServico.versao = s.versao;
        doServico.tpAmb = s.TpAmb;
        doServico.verAplic = s.verAplic;
        doServico.cStat = s.cStat;
        doServico.xMotivo = s.xMotivo;
        doServico.xJust = s.Justificativa();
        doServico.cUF = s.cUF;
        doServico.ano = s.Ano;
        doServico.CNPJ = s.CNPJ;
        doServico.Modelo = s.Modelo;
        doServico.Serie = s.Serie;
        doServico.nNFIni = s.NumeroInicial;
        doServico.nNFFin = s.NumeroFinal;
        doServico.dhRecbto = s.dhRecbto;
        doServico.nProt = s.Protocolo;
        resultado = &doServico;
    }
    m_dados->FscNFe = FscNFe();
    m_dados->FInutilizacao = resultado;
    m_dados->CarregaDadosInutilizacao();
    const bool ok = Prepara(*relatorio, false);
    // The result may be the local object above, so the pointer is dropped before that object goes
    // away.
    m_dados->FInutilizacao = nullptr;
    return ok;
}

const platform::report::PreparedReport *TFscNFeDANFEFR::PreparedReport()
{
    // The blank test comes first, so an empty template gives null instead of the exception
    // CarregaModelo would throw. The pointer leads to m_paginas, whose contents the next
    // preparation replaces.
    return !FastFile.trimmed().isEmpty() && PrepareReport() ? &m_paginas : nullptr;
}

const platform::report::PreparedReport *TFscNFeDANFEFR::PreparedReportEvento()
{
    return !FastFileEvento.trimmed().isEmpty() && PrepareReportEvento() ? &m_paginas : nullptr;
}

const platform::report::PreparedReport *TFscNFeDANFEFR::PreparedReportInutilizacao()
{
    return !FastFileInutilizacao.trimmed().isEmpty() && PrepareReportInutilizacao() ? &m_paginas : nullptr;
}

void TFscNFeDANFEFR::Saida(const QString &titulo)
{
    if (MostraPreview)
        VisualizaNaSaidaDANFE(m_paginas, titulo);
    else
        ImprimeNaSaidaDANFE(m_paginas, Impressora, NumCopias());
}

void TFscNFeDANFEFR::ImprimirDANFE(const TNFe *nfe)
{
    // Returns to the whole list, since the PDF methods leave the index at the last document they
    // drew.
    FIndexImpressaoIndividual = -1;
    const bool umaNota = nfe || (FscNFe() && FscNFe()->NotasFiscais.Count() == 1);
    // FNFe is read after the preparation, which is what sets it. For a list of several documents
    // null is passed, and the title is plain "DANFE".
    if (PrepareReport(nfe))
        Saida(tituloDANFE(umaNota ? m_dados->FNFe : nullptr));
}

void TFscNFeDANFEFR::ImprimirDANFEResumido(const TNFe *nfe)
{
    // Unlike ImprimirDANFE, this keeps the current index, so an index of 0 or more also counts as
    // a single document.
    const bool umaNota =
        nfe || FIndexImpressaoIndividual >= 0 || (FscNFe() && FscNFe()->NotasFiscais.Count() == 1);
    if (PrepareReport(nfe))
        Saida(tituloDANFE(umaNota ? m_dados->FNFe : nullptr));
}

void TFscNFeDANFEFR::ImprimirEVENTO(const TNFe *)
{
    if (PrepareReportEvento(nullptr))
        Saida(QStringLiteral("Eventos Nota Fiscal Eletrônica"));
}

void TFscNFeDANFEFR::ImprimirINUTILIZACAO(const TNFe *)
{
    if (PrepareReportInutilizacao())
        Saida(QStringLiteral("Inutilização de Numeração"));
}

QString TFscNFeDANFEFR::PastaPDF() const
{
    // Callers append the file name directly, so the separator has to come from this value.
    return PathPDF();
}

void TFscNFeDANFEFR::ExportaPDF(const QString &arquivo, QIODevice *destino, const QString &titulo)
{
    // The file names what it holds; the system that produced it signs it.
    m_paginas.title = m_paginas.subject = m_paginas.keywords = titulo;
    m_paginas.author = m_paginas.creator = m_paginas.producer = Sistema;
    if (destino) {
        // exportPdf writes to a path, so output for a device goes through a temporary folder,
        // which is deleted with its contents when this block ends.
        QTemporaryDir pasta;
        if (!pasta.isValid())
            throw EFscNFeDANFEFR(QStringLiteral("Não foi possível criar a pasta temporária do PDF."));
        const QString temporario = pasta.filePath(QStringLiteral("danfe.pdf"));
        exportPdf(m_paginas, temporario);
        QFile f(temporario);
        if (!f.open(QIODevice::ReadOnly))
            throw EFscNFeDANFEFR(QStringLiteral("Não foi possível ler o PDF gerado."));
        destino->write(f.readAll());
        return;
    }
    // Creates missing folders first. The path is recorded only after the export, so an exception
    // from it leaves the earlier value in place.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    exportPdf(m_paginas, arquivo);
    setArquivoPDF(arquivo);
}

void TFscNFeDANFEFR::ImprimirDANFEPDF(const TNFe *nfe)
{
    if (!FscNFe())
        throw EFscNFeDANFEFR(QStringLiteral("Propriedade FscNFe não assinalada."));
    const int total = FscNFe()->NotasFiscais.Count();
    for (int i = 0; i < total; ++i) {
        // Selects a single document, so that its pages start from an empty set and the file holds
        // nothing else.
        FIndexImpressaoIndividual = i;
        if (!PrepareReport(nfe)) {
            // Clears the recorded path for a document that gave no pages, then goes on with the
            // next.
            setArquivoPDF(QString());
            continue;
        }
        const TNFe *atual = m_dados->FNFe;
        const QString nome = !NomeDocumento().isEmpty() ? NomeDocumento()
                                                        : SoDigitos(atual ? atual->infNFe.ID : QString()) +
                                                              QStringLiteral("-nfe.pdf");
        ExportaPDF(PastaPDF() + nome, nullptr, QStringLiteral("Nota Fiscal Eletrônica"));
    }
}

void TFscNFeDANFEFR::ImprimirDANFEPDF(QIODevice &destino, const TNFe *nfe)
{
    if (!FscNFe())
        throw EFscNFeDANFEFR(QStringLiteral("Propriedade FscNFe não assinalada."));
    const int total = FscNFe()->NotasFiscais.Count();
    for (int i = 0; i < total; ++i) {
        FIndexImpressaoIndividual = i;
        if (PrepareReport(nfe))
            ExportaPDF(QString(), &destino, QStringLiteral("Nota Fiscal Eletrônica"));
    }
}

void TFscNFeDANFEFR::ImprimirEVENTOPDF(const TNFe *nfe)
{
    // The preparation throws when there is no NF-e component, so the right side can use it. The
    // empty test is also what makes front() valid below.
    if (!PrepareReportEvento(nfe) || FscNFe()->EventoNFe.Evento.empty()) {
        setArquivoPDF(QString());
        return;
    }
    const QString nome = !NomeDocumento().trimmed().isEmpty()
                             ? NomeDocumento().trimmed()
                             : SoDigitos(FscNFe()->EventoNFe.Evento.front().InfEvento.id) +
                                   QStringLiteral("-procEventoNFe.pdf");
    ExportaPDF(PastaPDF() + nome, nullptr, QStringLiteral("Eventos Nota Fiscal Eletrônica"));
}

void TFscNFeDANFEFR::ImprimirEVENTOPDF(QIODevice &destino, const TNFe *nfe)
{
    if (PrepareReportEvento(nfe))
        ExportaPDF(QString(), &destino, QStringLiteral("Eventos Nota Fiscal Eletrônica"));
}

void TFscNFeDANFEFR::ImprimirINUTILIZACAOPDF(const TNFe *)
{
    if (!PrepareReportInutilizacao()) {
        setArquivoPDF(QString());
        return;
    }
    // Read from the dataset because FInutilizacao is already null after the preparation. This also
    // serves both sources, an assigned result and the service's data.
    const QString id = m_dados->DataSet(QStringLiteral("Inutilizacao")).Get(QStringLiteral("ID")).toString();
    const QString nome = !NomeDocumento().trimmed().isEmpty()
                             ? NomeDocumento().trimmed()
                             : SoDigitos(id) + QStringLiteral("-procInutNFe.pdf");
    ExportaPDF(PastaPDF() + nome, nullptr, QStringLiteral("Inutilização de Numeração"));
}

void TFscNFeDANFEFR::ImprimirINUTILIZACAOPDF(QIODevice &destino, const TNFe *)
{
    // When nothing was prepared, the device receives no bytes; the recorded file path is left
    // alone in either case.
    if (PrepareReportInutilizacao())
        ExportaPDF(QString(), &destino, QStringLiteral("Inutilização de Numeração"));
}

} // namespace tavil::fiscal
