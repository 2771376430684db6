/*
 * Builds the page, header and footer that reports share, fills them with the company's data, the
 * number masks and the period, and exports the result to a file. CriaRelatorioPadrao makes the
 * named objects; the period subtitle is added to its header, and the configuration functions then
 * find the objects by name, so creation or loading of a layout must come first. Values travel
 * through report variables: placeholders at creation, real ones at configuration, and the company
 * line only while the header prints. An export prepares the report and then hands the prepared
 * pages to the writer of the chosen kind.
 */
#include "shared/routines/reports/report_base.h"

#include <cmath>

#include <QDir>

#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

using platform::report::Band;
using platform::report::BandKind;
using platform::report::HAlign;
using platform::report::Report;
using platform::report::ReportError;
using platform::report::ReportObject;
using platform::report::TextObject;
using platform::report::VAlign;

namespace {

// The 210 mm page less two margins of 10 mm, at 96 units to the inch: 190 / 25.4 * 96 = 718.11.
constexpr double LarguraConteudo = 718.11; // 190 mm
const QString TextoSubtituloPeriodo =
    QStringLiteral("Período analisado, de [DataInicial #ddd/mm/yyyy] até [DataFinal #ddd/mm/yyyy]");

QString campoEmitente(const char *campo)
{
    // Gives a bracketed field reference, not a value: the report resolves it against the company's
    // data set.
    return QStringLiteral("[%1.%2]").arg(QLatin1String(NomeDataSetEmitente), QLatin1String(campo));
}

QString aspas(const QString &texto)
{
    // The quotes become part of the variable's value, so the mask 0.00 is stored as '0.00', a text
    // literal.
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

template <typename T> T &objeto(Report &relatorio, const char *nome)
{
    ReportObject *o = relatorio.findObject(QLatin1String(nome));
    // The cast of a null pointer is null, so a missing object and one of another type end in the
    // same error.
    T *t = dynamic_cast<T *>(o);
    if (!t)
        throw ReportError(QStringLiteral("Objeto não encontrado no relatório: %1.").arg(QLatin1String(nome)));
    return *t;
}

// Places a header or footer text: position, alignment, no word wrap.
void posiciona(TextObject &t, double topo, double esquerda, double altura, double largura, HAlign alinhamento)
{
    // The parameters come as top, left, height, width, while setBounds takes left, top, width,
    // height.
    t.setBounds(esquerda, topo, largura, altura);
    t.hAlign = alinhamento;
    t.vAlign = VAlign::Top;
    t.wordWrap = false;
}

// Page1 in portrait, or no page of that name: the layout of the configuration step applies.
bool paginaRetrato(const Report &relatorio)
{
    const auto *pagina = relatorio.findPage(QStringLiteral("Page1"));
    return !pagina || !pagina->landscape;
}

// The texts beside the logo: band-aligned to the left of the free space, so they start after a visible
// logo and at the band's edge without one.
constexpr const char *TextosAoLadoDoLogo[] = {"MMCabRazaoSocial", "MMCabCNPJ", "MMCabEndereco", "MMCabCEP"};

// The texts of the header and the footer. The company line and the maker's site are data: the one
// variable holds each, so a company's or a setting's text is never read as a template.
void textosCabecalhoRodape(Report &relatorio)
{
    // Used at creation and again when a portrait report is configured, so these texts replace
    // whatever a layout held in the objects. An object that is missing makes the call throw.
    objeto<TextObject>(relatorio, "MMCabRazaoSocial").text = QStringLiteral("[LinhaRazaoSocialEmitente]");
    objeto<TextObject>(relatorio, "MMCabCNPJ").text = QStringLiteral("CNPJ: ") + campoEmitente("CNPJ") +
                                                      QStringLiteral(" - Insc. Estadual: ") +
                                                      campoEmitente("INSC_ESTAD");
    objeto<TextObject>(relatorio, "MMCabEndereco").text =
        campoEmitente("END_TIPO") + QLatin1Char(' ') + campoEmitente("END_LOGRAD") + QStringLiteral(" - ") +
        campoEmitente("END_COMPLE") + QStringLiteral(", ") + campoEmitente("END_NUMERO") +
        QStringLiteral(" - ") + campoEmitente("END_BAIRRO");
    objeto<TextObject>(relatorio, "MMCabCEP").text = campoEmitente("END_CEP") + QStringLiteral(" - ") +
                                                     campoEmitente("CIDADE") + QStringLiteral(" - ") +
                                                     campoEmitente("UF");
    objeto<TextObject>(relatorio, "MMCabNumPagina").text = QStringLiteral("Página [Page#]/[TotalPages#]");
    objeto<TextObject>(relatorio, "MMCabFone").text = QStringLiteral("Fone: (") + campoEmitente("DDD_COMER") +
                                                      QStringLiteral(") ") + campoEmitente("FONE_COMER");
    objeto<TextObject>(relatorio, "MMRodInfo").text =
        QStringLiteral("Relatório gerado em [Date #ddd/mm/yyyy] [Time #dhh:mm], através do sistema TAVIL - "
                       "[SiteFabricanteRelatorio]");
}

} // namespace

QString SqlEmitente()
{
    // The header's texts and its beforePrint handler refer to these columns by name, among them
    // LOGO, NOME and NOME_FANTA; a column renamed here must be renamed there too.
    return QStringLiteral(
        "select TBC.NOME, TBC.NOME_FANTA, TBC.CNPJ, TBC.INSC_ESTAD,\n"
        "TBC.END_TIPO, TBC.END_LOGRAD, TBC.END_COMPLE, TBC.END_NUMERO, TBC.END_BAIRRO, "
        "TBC.END_CEP,\n"
        "TBC.DDD_COMER, TBC.FONE_COMER, TBC.SITE, TBC.CIDADE, TBC.UF, TBC.LOGO, TBC.SIMPLES\n"
        "from V_EMITENTE TBC");
}

QStringList TextosTipoVisualizacao()
{
    return {QStringLiteral("Visualização Normal"), QStringLiteral("Visualização em HTML"),
            QStringLiteral("Visualização em Excel"), QStringLiteral("Visualização em Calc")};
}

int VisualizacaoPadraoRelatorio(platform::db::Connection &conexao)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 2 " gives 2; an empty or non-numeric parameter
    // gives 0.
    const int valor = LeParametro(conexao, QStringLiteral("VISUALIZACAO_PADRAO_REL")).trimmed().toInt(&ok);
    return ok ? valor : 0;
}

QString ArquivoExportacaoRelatorio(int tipo)
{
    QString extensao;
    switch (tipo) {
    case tvHTML:
        extensao = QStringLiteral("htm");
        break;
    case tvExcel:
        extensao = QStringLiteral("xlsx");
        break;
    case tvCalc:
        extensao = QStringLiteral("ods");
        break;
    default:
        // Other kinds have no file, and ExportaRelatorioArquivo takes the empty name as the sign
        // to stop before preparing anything.
        return {};
    }
    // The local folder wins over the temporary one, and the slash is added only where it is
    // lacking: "/tmp" and HTML give "/tmp/tavil_exportado.htm". The name is fixed, so two exports
    // of one kind to one folder share the same path.
    QString pasta = PastaLocal.isEmpty() ? QDir::tempPath() : PastaLocal;
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + QStringLiteral("tavil_exportado.") + extensao;
}

// Builds an A4 portrait page with the object names that ConfiguraRelatorioPadrao looks up;
// changing a name here without changing it there makes the configuration throw.
void CriaRelatorioPadrao(Report &relatorio)
{
    auto &pagina = relatorio.addPage(QStringLiteral("Page1"));
    // Paper and margins are in millimetres, but bands and objects use 96 units to the inch: a text
    // line of 18.9 is 5 mm high and the header of 158.74 is 42 mm.
    pagina.paperWidth = 210;
    pagina.paperHeight = 297;
    pagina.leftMargin = 10;
    pagina.rightMargin = 10;
    pagina.topMargin = 10;
    pagina.bottomMargin = 15;

    Band &cabecalho = pagina.addBand(BandKind::PageHeader, QStringLiteral("PHCabecalho"), 158.74);
    auto &logo = cabecalho.addPicture(QStringLiteral("PLogo"), 0, 3.78, 114, 58);
    logo.dataField = QString::fromLatin1(NomeDataSetEmitente) + QStringLiteral(".LOGO");
    logo.center = true;
    logo.keepAspect = true;

    // The widths leave room for the shift past the logo: 114 + 603 = 717 stays within 718.11, and
    // 114 + 440.8 = 554.8 ends before the page number and the phone, which start at 558.11 on the
    // address rows.
    cabecalho.addText(QStringLiteral("MMCabRazaoSocial"), 0, 0, 603, 18.9).style.bold = true;
    cabecalho.addText(QStringLiteral("MMCabCNPJ"), 0, 18.9, 603, 18.9);
    cabecalho.addText(QStringLiteral("MMCabEndereco"), 0, 37.8, 440.8, 18.9);
    cabecalho.addText(QStringLiteral("MMCabCEP"), 0, 56.7, 440.8, 18.9);
    // 558.11 + 160 = 718.11, so the right-aligned text ends at the edge of the content.
    auto &numero = cabecalho.addText(QStringLiteral("MMCabNumPagina"), 558.11, 37.8, 160, 18.9);
    numero.style.fontSize = 9; // font height -12
    numero.hAlign = HAlign::Right;
    cabecalho.addText(QStringLiteral("MMCabFone"), 558.11, 56.7, 160, 18.9).hAlign = HAlign::Right;
    auto &titulo = cabecalho.addText(QStringLiteral("MMTituloRel"), 0, 80, LarguraConteudo, 22.98,
                                     QStringLiteral("Título do Relatório"));
    titulo.style.fontSize = 14; // font height -19
    titulo.hAlign = HAlign::Center;
    // The picture fails the cast and is passed over. A text added to the header later, such as the
    // period subtitle, has to turn word wrap off itself.
    for (auto &o : cabecalho.objects) {
        if (auto *t = dynamic_cast<TextObject *>(o.get()))
            t->wordWrap = false;
    }

    Band &rodape = pagina.addBand(BandKind::PageFooter, QStringLiteral("PFRodape"), 18.9);
    auto &info = rodape.addText(QStringLiteral("MMRodInfo"), 0, 0, LarguraConteudo, 18.9);
    info.hAlign = HAlign::Center;
    info.wordWrap = false;

    // Placeholders, so the variables exist before the report is configured; '' is an empty mask in
    // the same quoted form that aspas gives.
    for (const char *nome : {"MascaraQuant", "MascaraPreco", "MascaraValor", "MascaraMonetarioPadrao"})
        relatorio.setVariable(QLatin1String(nome), QStringLiteral("''"));
    relatorio.setVariable(QStringLiteral("LinhaRazaoSocialEmitente"), QString());
    relatorio.setVariable(QStringLiteral("SiteFabricanteRelatorio"), QString());
    // Comes after the bands are filled, since it looks up each text by name and throws for one not
    // yet there.
    textosCabecalhoRodape(relatorio);
}

void AdicionaPeriodoRelatorio(Report &relatorio)
{
    // Needs the header band that CriaRelatorioPadrao adds.
    Band *cabecalho = relatorio.findBand(QStringLiteral("PHCabecalho"));
    if (!cabecalho)
        throw ReportError(QStringLiteral("Objeto não encontrado no relatório: PHCabecalho."));
    // The title ends at 80 + 22.98 = 102.98 and this line at 115 + 16 = 131, inside the header's
    // 158.74.
    auto &subtitulo = cabecalho->addText(QStringLiteral("MMSubtituloRel"), 0, 115, LarguraConteudo, 16);
    subtitulo.hAlign = HAlign::Center;
    subtitulo.wordWrap = false;
    subtitulo.text = TextoSubtituloPeriodo;
    // Null dates hold the places until ConfiguraPeriodoRelatorio sets the real ones.
    relatorio.setVariable(QStringLiteral("DataInicial"), QDate());
    relatorio.setVariable(QStringLiteral("DataFinal"), QDate());
}

QString RazaoSocialPadrao(const QString &nome, const QString &nomeFantasia)
{
    // "Loja A Ltda" with the trade name "Loja A" gives "Loja A Ltda - Loja A"; without a trade
    // name no dash is left behind.
    return nomeFantasia.isEmpty() ? nome : nome + QStringLiteral(" - ") + nomeFantasia;
}

TOpcoesRelatorio OpcoesRelatorioPrograma()
{
    TOpcoesRelatorio opcoes;
    // A snapshot of the program's current formats and settings: a later change reaches a report
    // only through new options. No function for the company line is set here.
    opcoes.mascaraQuant = sFormatoQtde;
    opcoes.mascaraPreco = sFormatoPreco;
    opcoes.siteFabricante = LeConfiguracaoSistema().siteFabricante;
    return opcoes;
}

void ConfiguraRelatorioPadrao(Report &relatorio, const TOpcoesRelatorio &opcoes)
{
    // All the objects are fetched before anything is changed, so a layout that lacks one throws
    // and stays as it was.
    auto &logo = objeto<platform::report::PictureObject>(relatorio, "PLogo");
    auto &razao = objeto<TextObject>(relatorio, "MMCabRazaoSocial");
    auto &cnpj = objeto<TextObject>(relatorio, "MMCabCNPJ");
    auto &endereco = objeto<TextObject>(relatorio, "MMCabEndereco");
    auto &cep = objeto<TextObject>(relatorio, "MMCabCEP");
    auto &numero = objeto<TextObject>(relatorio, "MMCabNumPagina");
    auto &fone = objeto<TextObject>(relatorio, "MMCabFone");
    auto &titulo = objeto<TextObject>(relatorio, "MMTituloRel");
    auto &info = objeto<TextObject>(relatorio, "MMRodInfo");

    logo.setBounds(0, 3.78, 114, 58);
    const bool retrato = paginaRetrato(relatorio);
    // A landscape page keeps the positions and texts of its own layout; only the logo's bounds,
    // the print handler and the variables below apply to it. In portrait the page number and the
    // phone keep their place and get just their alignment and wrapping.
    if (retrato) {
        posiciona(razao, 0, 0, 18.9, 603, HAlign::Left);
        razao.style.bold = true;
        posiciona(cnpj, 18.9, 0, 18.9, 603, HAlign::Left);
        posiciona(endereco, 37.8, 0, 18.9, 440.8, HAlign::Left);
        posiciona(cep, 56.7, 0, 18.9, 440.8, HAlign::Left);
        numero.hAlign = HAlign::Right;
        numero.vAlign = VAlign::Top;
        numero.wordWrap = false;
        fone.hAlign = HAlign::Right;
        fone.vAlign = VAlign::Top;
        fone.wordWrap = false;
        posiciona(titulo, 80, 0, 22.98, LarguraConteudo, HAlign::Center);
        posiciona(info, 0, 0, 18.9, LarguraConteudo, HAlign::Center);

        textosCabecalhoRodape(relatorio);
    }

    // While the header prints: the logo only when LOGO holds a picture, the texts beside it after it, and
    // the company line from the name and the trade name.
    Band *cabecalho = relatorio.findBand(QStringLiteral("PHCabecalho"));
    if (cabecalho) {
        TextoRazaoSocial textoRazao = opcoes.razaoSocial ? opcoes.razaoSocial : RazaoSocialPadrao;
        // The handler runs after this function has returned. The text function and the orientation
        // are copied into it, so the options may be gone by then, but the report and its logo are
        // held by reference and must still exist when the header prints.
        cabecalho->beforePrint = [&relatorio, &logo, retrato, textoRazao](Band &) {
            const QString ds = QString::fromLatin1(NomeDataSetEmitente);
            const QVariant figura = relatorio.value(ds + QStringLiteral(".LOGO"));
            // A null field and an empty picture both hide the logo, which also decides where the
            // texts start.
            logo.visible = figura.isValid() && !figura.toByteArray().isEmpty();
            const QString nome = relatorio.value(ds + QStringLiteral(".NOME")).toString();
            const QString fantasia = relatorio.value(ds + QStringLiteral(".NOME_FANTA")).toString();
            const QString linha = textoRazao(nome, fantasia);
            // The line as data: the one variable holds it, so the company's text is never a template.
            relatorio.setVariable(QStringLiteral("LinhaRazaoSocialEmitente"), linha);
            // The logo's visibility and the company line are already set here; only the shift of
            // the texts is for portrait pages alone.
            if (!retrato)
                return;
            // With a logo the texts start at 0 + 114 = 114, without one at 0. The value is set at
            // each printing of the header, so an earlier shift does not linger.
            const double esquerda = logo.visible ? logo.left + logo.width : 0;
            for (const char *texto : TextosAoLadoDoLogo) {
                // Unlike the lookups at configuration, a text missing at this point is passed over
                // without an error.
                if (ReportObject *o = relatorio.findObject(QLatin1String(texto)))
                    o->left = esquerda;
            }
        };
    }

    relatorio.setVariable(QStringLiteral("SiteFabricanteRelatorio"), opcoes.siteFabricante);
    // The quantity and price masks come from the options, while the two money masks below are
    // fixed for all reports configured here.
    relatorio.setVariable(QStringLiteral("MascaraQuant"), aspas(opcoes.mascaraQuant));
    relatorio.setVariable(QStringLiteral("MascaraPreco"), aspas(opcoes.mascaraPreco));
    relatorio.setVariable(QStringLiteral("MascaraValor"), aspas(QStringLiteral("###,###,##0.00")));
    relatorio.setVariable(QStringLiteral("MascaraMonetarioPadrao"), aspas(QStringLiteral(",0.00")));
}

void ConfiguraPeriodoRelatorio(Report &relatorio, const QDate &inicial, const QDate &final)
{
    // In portrait the subtitle must exist, or the lookup throws before the dates are set; a
    // landscape report needs no such object and gets only the two variables.
    if (paginaRetrato(relatorio)) {
        auto &subtitulo = objeto<TextObject>(relatorio, "MMSubtituloRel");
        posiciona(subtitulo, 115, 0, 16, LarguraConteudo, HAlign::Center);
        subtitulo.text = TextoSubtituloPeriodo;
    }
    relatorio.setVariable(QStringLiteral("DataInicial"), inicial);
    relatorio.setVariable(QStringLiteral("DataFinal"), final);
}

QDate DataFinalPeriodo(const QDate &inicial)
{
    if (!inicial.isValid())
        return {};
    // A period that starts on the first ends with the same month: 1 February 2023 gives 28
    // February. Other days run to the same day of the next month: 15 March gives 15 April, and 31
    // January 2023 gives 28 February. An invalid start gives an invalid end.
    if (inicial.day() == 1)
        return QDate(inicial.year(), inicial.month(), inicial.daysInMonth());
    return inicial.addMonths(1); // the month's last day when the day does not exist
}

bool PeriodoValido(platform::TDateTime inicial, platform::TDateTime final)
{
    // The whole part is the day and the fraction the time, so only days are compared: from 100.75
    // to 100.25 is valid, being one day, while 100.25 to 99.75 is not.
    return std::floor(final.value()) >= std::floor(inicial.value());
}

QString MensagemPeriodoInvalido()
{
    return QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial.");
}

void DefineFormatoDataRelatorio(Report &relatorio, const QStringList &nomes, bool planilha)
{
    // Spreadsheets get the month first, other outputs the day first.
    const QString formato = planilha ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("dd/mm/yyyy");
    for (const QString &nome : nomes) {
        // Names the report does not have are skipped, so one list can serve layouts that differ.
        if (TextObject *t = relatorio.findText(nome))
            t->displayFormat = formato;
    }
}

} // namespace tavil::shared

namespace tavil::shared {

QString ExportaRelatorioArquivo(Report &relatorio, int tipo,
                                const platform::report::ProgressCallback &progresso)
{
    const QString arquivo = ArquivoExportacaoRelatorio(tipo);
    if (arquivo.isEmpty())
        return {};
    platform::report::PrepareOptions opcoes;
    opcoes.endless = true;
    opcoes.progress = progresso;
    // A preparation that returns false ends the export before any writer is called. The same
    // progress callback serves the preparation and the writing.
    if (!relatorio.prepare(opcoes))
        return {};
    bool gravado = false;
    switch (tipo) {
    case tvHTML:
        gravado = platform::report::exportHtml(relatorio.prepared(), arquivo, progresso);
        break;
    case tvExcel:
        gravado = platform::report::exportXlsx(relatorio.prepared(), arquivo, progresso);
        break;
    // Only tvCalc gets this far: kinds without a file have already left with the empty name above.
    default:
        gravado = platform::report::exportOds(relatorio.prepared(), arquivo, progresso);
        break;
    }
    // The path is returned only when the writer reports success, so an empty result covers an
    // unsuited kind, a stopped preparation and a failed write alike.
    return gravado ? arquivo : QString();
}

} // namespace tavil::shared
