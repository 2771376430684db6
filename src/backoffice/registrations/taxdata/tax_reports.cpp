/*
 * Turns product tax data into two printouts. For the state report, a filter becomes a where
 * clause, a query reads the rows and a layout function arranges them in groups; the rate check
 * gets rows that were already compared and prints them as one flat list. Both layout functions
 * extend a report that already has its first page, register their rows under a fixed data set name
 * and share one helper that places the columns. Bands, texts and expressions refer to one another
 * by name, so a renamed one must change in each string that mentions it.
 */
#include "backoffice/registrations/taxdata/tax_reports.h"

#include <memory>

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The name is used three ways that must agree: to register the rows in the report, as the data set
// of the data band, and inside expressions such as "[frxDBDSIMendes.DATA]".
const QString kDadosIMendes = QStringLiteral("frxDBDSIMendes");
const QString kDadosConfere = QStringLiteral("frxDBDSConfereNCMIBPT");
constexpr int kCorCabecalho = 14211288;

struct Coluna
{
    // Title texts carry accents and are decoded as UTF-8; field names are plain ASCII and also
    // become part of the object names, so a field can appear once per report.
    const char *titulo;
    const char *campo;
    double largura;
    bool direita;
};

// Column titles on `cab` and one text per column on `linha`, left to right.
void colunas(rep::Band &cab, rep::Band &linha, const QString &dados, std::initializer_list<Coluna> lista)
{
    // Left edge of the next column, the sum of the widths so far: the state report's widths 80,
    // 398, 90 and 150 start at 0, 80, 478 and 568 and end at 718, the width of its group texts.
    double x = 0;
    for (const Coluna &c : lista) {
        const QString campo = QLatin1String(c.campo);
        rep::TextObject &h =
            cab.addText(QStringLiteral("MMCab") + campo, x, 1, c.largura, 16, QString::fromUtf8(c.titulo));
        h.style.bold = true;
        h.wordWrap = false;
        // Field DATA gives the title "MMCabDATA" and the value "MMDATA". The value names matter
        // later: the rate check looks up two of them with findText.
        rep::TextObject &v = linha.addText(QStringLiteral("MM") + campo, x, 0, c.largura, 16,
                                           QStringLiteral("[%1.%2]").arg(dados, campo));
        v.wordWrap = false;
        if (c.direita)
            h.hAlign = v.hAlign = rep::HAlign::Right;
        x += c.largura;
    }
}

} // namespace

QString CondicaoRelatorioIMendes(const TFiltroRelIMendes &filtro)
{
    // Each later condition brings its own leading " or", so they can be appended without knowing
    // which came first. No parentheses are needed because SQL binds "and" tighter than "or".
    QString condicoes;
    if (filtro.consultado)
        condicoes += QStringLiteral(" STATUS = 'C' and CONSULTAR <> 'N' ");
    if (filtro.pendente)
        condicoes += QStringLiteral(" or STATUS = 'P' and CONSULTAR <> 'N' ");
    if (filtro.alterado)
        condicoes += QStringLiteral(" or STATUS = 'A' and CONSULTAR <> 'N' ");
    if (filtro.naoConsultado)
        condicoes += QStringLiteral(" or STATUS = 'N' and CONSULTAR <> 'N' ");
    if (filtro.naoConsultar)
        condicoes += QStringLiteral(" or CONSULTAR = 'N' ");
    // Without the first state the text starts with a stray " or", which is cut here. Only pendente
    // set: " or STATUS = 'P' and ..." loses three characters and becomes " STATUS = 'P' and ...".
    if (condicoes.startsWith(QLatin1String(" or")))
        condicoes.remove(0, 3);
    return condicoes.isEmpty() ? QString() : QStringLiteral("where ") + condicoes;
}

std::vector<TLinhaRelIMendes> ProdutosRelatorioIMendes(platform::db::Connection &conexao,
                                                       const TFiltroRelIMendes &filtro)
{
    // The blanks around the joined pieces separate the view name, the optional where part and the
    // order clause. The order matters to the printout, which starts a new group when the state
    // text changes from one row to the next.
    platform::db::Query q(conexao, QStringLiteral("select IDENTIFICADOR, DESCRICAO, COD_BARRA, DATA, STATUS, "
                                                  "DESCRICAO_STATUS from V_IMENDES ") +
                                       CondicaoRelatorioIMendes(filtro) +
                                       QStringLiteral(" order by ORDEM, IDENTIFICADOR"));
    std::vector<TLinhaRelIMendes> linhas;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaRelIMendes l;
        l.identificador = q.field(QStringLiteral("IDENTIFICADOR")).asInteger();
        l.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        l.codBarra = q.field(QStringLiteral("COD_BARRA")).asString();
        // A null date leaves the text empty instead of being converted.
        if (!q.field(QStringLiteral("DATA")).isNull())
            l.data = q.field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        l.descricaoStatus = q.field(QStringLiteral("DESCRICAO_STATUS")).asString();
        linhas.push_back(l);
    }
    return linhas;
}

QString MensagemSemDadosRelatorioTributos()
{
    return QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.");
}

// Expects a report with at least one page and rows already sorted by state; unsorted rows would
// open the same state's group several times.
void MontaRelatorioIMendes(rep::Report &r, const std::vector<TLinhaRelIMendes> &linhas)
{
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("IDENTIFICADOR"), QStringLiteral("DESCRICAO"), QStringLiteral("DATA"),
                    QStringLiteral("COD_BARRA"), QStringLiteral("DESCRICAO_STATUS")});
    // Values go in by position, so they must follow the column list above, where the date comes
    // before the bar code, unlike the order in the row struct.
    for (const TLinhaRelIMendes &l : linhas)
        dados->addRow({l.identificador, l.descricao, l.data, l.codBarra, l.descricaoStatus});
    r.setDataSet(kDadosIMendes, dados);
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("Cadastro Inteligente");
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &grupo = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHStatus"), 38);
    // The group header, its footer and the data band find each other by these names; the condition
    // is the value whose change closes one group and opens the next.
    grupo.condition = QStringLiteral("[%1.DESCRICAO_STATUS]").arg(kDadosIMendes);
    grupo.dataBand = QStringLiteral("MasterData1");
    grupo.footer = QStringLiteral("GFStatus");
    grupo.keepTogether = true;
    rep::TextObject &status =
        grupo.addText(QStringLiteral("MMStatus"), 0, 2, 718, 16,
                      QStringLiteral("Status: [%1.DESCRICAO_STATUS]").arg(kDadosIMendes));
    status.style.bold = true;
    rep::Band &cab = pagina.addBand(rep::BandKind::Child, QStringLiteral("CHColunas"), 18);
    cab.fill = rep::colorFromInt(kCorCabecalho);
    // As a child of the group header, the title band prints below it, so the column titles appear
    // once for each state.
    grupo.child = cab.name;
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MasterData1"), 16);
    md.dataSet = kDadosIMendes;
    colunas(cab, md, kDadosIMendes,
            {{"Código", "IDENTIFICADOR", 80, false},
             {"Descrição", "DESCRICAO", 398, false},
             {"Data", "DATA", 90, false},
             {"Código de Barras", "COD_BARRA", 150, false}});
    // Counts the data band's rows and restarts with each group, which makes the footer's total
    // that of its own state and not of the whole report.
    r.addAggregate(QStringLiteral("TotalRegistros"), rep::AggregateFunction::Count, QString(),
                   QStringLiteral("MasterData1"), rep::AggregateReset::Group, QStringLiteral("GHStatus"));
    rep::Band &rodape = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFStatus"), 22);
    rodape.dataBand = QStringLiteral("MasterData1");
    rep::TextObject &total = rodape.addText(QStringLiteral("MMTotalRegistros"), 0, 2, 718, 16,
                                            QStringLiteral("Total de Registros: [TotalRegistros]"));
    total.style.bold = true;
}

void MontaRelatorioConfereNCMIBPT(rep::Report &r, const std::vector<TLinhaConferenciaIBPT> &linhas)
{
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"),
                    QStringLiteral("NCMNBS"), QStringLiteral("EXTIPI"), QStringLiteral("ALIQNAC"),
                    QStringLiteral("ALIQIMP"), QStringLiteral("ALIQENCONT")});
    for (const TLinhaConferenciaIBPT &l : linhas) {
        // Only a code found in the table has an import rate to format; otherwise the cell stays
        // empty and is hidden when the row prints.
        const bool achou = l.aliqEncont == QLatin1String("S");
        dados->addRow({l.codigo, l.descricao, TipoConferenciaIBPT(l), CodigoConferenciaIBPT(l), l.exTipi,
                       AliquotaNacionalConferenciaIBPT(l), achou ? NumeroLocalIMendes(l.aliqImp) : QString(),
                       l.aliqEncont});
    }
    r.setDataSet(kDadosConfere, dados);
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("Conferência de NCM/NBS - IBPT");
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HDColunas"), 18);
    cab.fill = rep::colorFromInt(kCorCabecalho);
    cab.dataBand = QStringLiteral("MasterData1");
    cab.reprintOnNewPage = true;
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MasterData1"), 16);
    md.dataSet = kDadosConfere;
    // Named because the print hook below needs the same widths again to restore or merge the two
    // columns.
    constexpr double larguraNacional = 115, larguraImportacao = 115;
    colunas(cab, md, kDadosConfere,
            {{"Ident.", "CODIGO", 50, false},
             {"Descrição", "DESCRICAO", 233, false},
             {"Tipo", "TIPO", 55, false},
             {"NCM/NBS", "NCMNBS", 90, false},
             {"Exceção", "EXTIPI", 55, false},
             {"Alíq. Nacional", "ALIQNAC", larguraNacional, true},
             {"Alíq. Importação", "ALIQIMP", larguraImportacao, true}});
    // a code the table lacks: its text takes both rate columns
    rep::TextObject *nacional = r.findText(QStringLiteral("MMALIQNAC"));
    // Both texts were created by colunas(), so these lookups have to come after that call.
    rep::TextObject *importacao = r.findText(QStringLiteral("MMALIQIMP"));
    // The same two text objects print every row, so both outcomes set width, alignment and
    // visibility again; otherwise one missing code would alter the rows after it. A found code
    // gets 115 aligned right, a missing one 230 aligned left with the import text hidden. The hook
    // keeps a reference to the report and pointers into it, so it must not outlive them.
    md.beforePrint = [&r, nacional, importacao](rep::Band &) {
        const bool achou =
            r.value(QStringLiteral("%1.ALIQENCONT").arg(kDadosConfere)).toString() == QLatin1String("S");
        nacional->width = achou ? larguraNacional : larguraNacional + larguraImportacao;
        nacional->hAlign = achou ? rep::HAlign::Right : rep::HAlign::Left;
        importacao->visible = achou;
    };
}

} // namespace tavil::backoffice
