/*
 * Builds the dashboard's HTML pages from figures that are already loaded, and writes finished
 * lines to a file. MontaPagina drives the work: it empties m_html, then appends the head and menu,
 * the panels of the requested page, the script libraries, the chart scripts and the footer, all
 * into that shared list. Panels and scripts are tied together by element ids, so an id changed in
 * a paineis method must change in the matching scripts method too. The permissions decide, panel
 * by panel, whether figures are shown or replaced by a zero, an empty series or the no-access
 * text. Values reach the scripts as JavaScript source, with texts quoted by TextoScript and
 * numbers written with a decimal point.
 */
#include "backoffice/dashboard/dashboard_page.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <QFile>

#include "backoffice/dashboard/dashboard_loaders.h"
#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

// Contains accents, so it has to be decoded as UTF-8, which TextoSemAcesso does. Use that method
// rather than reading the constant as Latin-1.
const char *const kSemAcesso = "Seu usuário não possui acesso ao módulo";
// Pure ASCII, which is why the scripts can read it with fromLatin1. An accent added here would
// need fromUtf8 at those places.
const char *const kNenhumDado = "Nenhum dado encontrado";

// Number as a JavaScript literal. The mask has no thousands separator, so the one comma that can
// appear is the decimal mark, and replacing it gives valid source: 1234.5 formatted as "1234,50"
// becomes "1234.50". With a grouping mask the replacement would leave two points in the number.
QString num(double v)
{
    return platform::FormatFloat(QStringLiteral("##0.00"), v).replace(u',', u'.');
}

// Money for display in the page, with thousands grouping. It must not be used inside chart data,
// where the separators would break the number; num serves there.
QString dinheiro(double v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v);
}

// Overload for the account sums, which are held as Currency and so reach the formatter without
// passing through double here.
QString dinheiro(platform::Currency v)
{
    return platform::FormatFloat(QStringLiteral(",#0.00"), v);
}

// Shared by every script block: money with "," as decimal mark and "." between thousands.
const char *const kFuncaoMoeda =
    "function kvMoeda(v) { return Number(v).toLocaleString('pt-BR', {minimumFractionDigits: 2, "
    "maximumFractionDigits: 2}); }";

// Joins items into a JavaScript array literal without quoting them, so each item must already be
// valid source: a number, an object or a text from TextoScript. An empty list gives "[]".
QString lista(const QStringList &itens)
{
    return QStringLiteral("[") + itens.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// "JOAO CARLOS SILVA" -> "JOAO C."
QString nomeCurto(const QString &nome)
{
    // Skipping empty parts means repeated or leading spaces don't produce an empty first or second
    // word.
    const QStringList partes = nome.split(u' ', Qt::SkipEmptyParts);
    // A single word has no second initial to take, and an empty name has no words at all; both
    // come back unchanged, which also keeps partes[1] below within range.
    if (partes.size() < 2)
        return nome;
    return partes[0] + u' ' + partes[1].left(1) + u'.';
}

} // namespace

// Only stores its arguments; no HTML exists until MontaPagina runs. The start and end dates fill
// the filter fields of the sales page, while hoje sets how many days the sales chart of the main
// page has.
TPaginaDashboard::TPaginaDashboard(const TResultadosDashboard &resultados,
                                   const TPermissoesDashboard &permissoes, const QDate &dataInicio,
                                   const QDate &dataFim, const QDate &hoje)
    : m_r(resultados), m_p(permissoes), m_inicio(dataInicio), m_fim(dataFim), m_hoje(hoje)
{
}

// Plain text without quotes, fit for a table cell. Scripts must pass it through TextoScript first.
QString TPaginaDashboard::TextoSemAcesso()
{
    return QString::fromUtf8(kSemAcesso);
}

QString TPaginaDashboard::TextoScript(const QString &texto)
{
    QString s = QStringLiteral("\"");
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'"')
            s += QStringLiteral("\\\"");
        else if (u == u'\\')
            s += QStringLiteral("\\\\");
        else if (u == u'\n')
            s += QStringLiteral("\\n");
        else if (u == u'\r')
            s += QStringLiteral("\\r");
        else if (u < 0x20 || u > 0x7e || u == u'<' || u == u'>' || u == u'&' || u == u'\'')
            s += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        else
            s += c;
    }
    return s + u'"';
}

// Browser function that shapes a date while it is typed. It keeps only digits, drops a first digit
// above 3 because no day starts with one, then inserts the slashes: "01022024" becomes "01/022024"
// and then "01/02/2024". The second slash relies on the first being in place already, since it
// counts five characters including it. The final cut to 10 characters discards surplus digits.
QString TPaginaDashboard::mascaraData()
{
    return QStringLiteral("function mascaraData(campo) { var v = campo.value.replace(/\\D/g, ''); "
                          "if (v.length > 0 && v.charAt(0) > '3') { v = v.substring(1); } "
                          "if (v.length > 2) { v = v.substring(0, 2) + '/' + v.substring(2); } "
                          "if (v.length > 5) { v = v.substring(0, 5) + '/' + v.substring(5); } "
                          "campo.value = v.substring(0, 10); }");
}

// Appends the text untouched as one entry of m_html, which GravaPagina later writes as one line.
// Meant for pure ASCII markup.
void TPaginaDashboard::linha(const QString &texto)
{
    m_html.append(texto);
}

// Like linha, but converts accents for HTML first, so literals with accents should come through
// here. Script text may pass as well, provided its own texts were made ASCII by TextoScript.
void TPaginaDashboard::linhaHTML(const QString &texto)
{
    m_html.append(shared::AcentosParaHTML(texto));
}

// Panel header, with the title linked to the given anchor and followed by an arrow, or plain when
// the anchor is empty. The title goes in as markup, without escaping. The placeholders are
// numbered by argument, so %2 may stand before %1 in the text.
QString TPaginaDashboard::caixaTitulo(const QString &titulo, const QString &ancora) const
{
    if (ancora.isEmpty())
        return QStringLiteral(
                   "<header class=\"panel_header\"><h2 class=\"title float-left\">%1</h2></header>")
            .arg(titulo);
    return QStringLiteral("<header class=\"panel_header\"><h2 class=\"title float-left\"><a href=\"%2\">%1 "
                          "&UpperRightArrow;</a></h2></header>")
        .arg(titulo, ancora);
}

// Assembles a whole page and returns a reference to the internal list, so the lines last only
// until the next call on this object, which clears them. A page type other than the three known
// ones still yields a complete document, with menu and footer but no panels or chart scripts.
const QStringList &TPaginaDashboard::MontaPagina(int tipoPagina)
{
    m_html.clear();
    cabecalho(tipoPagina);
    if (tipoPagina == PaginaPrincipal)
        paineisPrincipal();
    else if (tipoPagina == PaginaFinanceiro)
        paineisFinanceiro();
    else if (tipoPagina == PaginaVendas)
        paineisVendas();
    // Closes the two sections opened at the end of cabecalho. The loader div opened there stays
    // open until rodape.
    linha(QStringLiteral("</section></section>"));
    // The libraries come after the panels and before the page's own scripts, because those scripts
    // look up elements and call echarts as soon as they are parsed.
    linha(QStringLiteral("<script src=\"js/jquery-3.2.1.min.js\"></script>"));
    linha(QStringLiteral("<script src=\"js/echarts-all.js\"></script>"));
    linha(QStringLiteral("<script src=\"js/bootstrap.min.js\"></script>"));
    linha(QStringLiteral("<script src=\"js/datepicker.js\"></script>"));
    if (tipoPagina == PaginaPrincipal)
        scriptsPrincipal();
    else if (tipoPagina == PaginaFinanceiro)
        scriptsFinanceiro();
    else if (tipoPagina == PaginaVendas)
        scriptsVendas();
    rodape();
    return m_html;
}

// Opens the document, the side menu and the main section, leaving three elements open for later
// methods: the loader div and the two nested sections. Anything added here that stays open needs
// its closing tag in MontaPagina or rodape.
void TPaginaDashboard::cabecalho(int tipo)
{
    linha(QStringLiteral("<html>"));
    linha(QStringLiteral("<head>"));
    linha(QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\" />"));
    linha(QStringLiteral("<title>Dashboard Kv</title>"));
    // The base must come before the stylesheet links, since the relative addresses after it are
    // resolved against it. An empty m_base leaves the tag out, and the browser then uses the
    // page's own location.
    if (!m_base.isEmpty())
        linha(QStringLiteral("<base href=\"%1\" />").arg(m_base.toHtmlEscaped()));
    for (const char *css : {"css/bootstrap.min.css", "css/font-awesome.css", "css/style.css",
                            "css/responsive.css", "css/morris.css"})
        linha(QStringLiteral("<link href=\"%1\" rel=\"stylesheet\" type=\"text/css\" />")
                  .arg(QLatin1String(css)));
    // Only the main page has links inside table cells, in the day and month summaries; this style
    // makes them look like ordinary text.
    if (tipo == PaginaPrincipal)
        linha(QStringLiteral(
            "<style> table a, table a:hover { text-decoration: none; color: #767676; } </style>"));
    linha(QStringLiteral("</head>"));
    linha(QStringLiteral("<body class=\" sidebar-collapse\">"));
    linha(QStringLiteral("<div class=\"loader\">"));
    linha(QStringLiteral(
        "<div class=\"page-sidebar\"><div class=\"page-sidebar-wrapper\"><ul class=\"wraplist\">"));
    linha(QStringLiteral("<li class=\"menusection\">Main</li>"));
    linha(QStringLiteral(
        "<li><a href=\"#MENU_PRINCIPAL\"><i class=\"fa fa-dashboard\"></i><span class=\"title\">"
        "Principal</span></a></li>"));
    linha(QStringLiteral("<li class=\"menusection\">Applications</li>"));
    linha(
        QStringLiteral("<li><a href=\"#MENU_FINANCEIRO\"><i class=\"fa fa-dollar\"></i><span class=\"title\">"
                       "Financeiro</span></a></li>"));
    linha(
        QStringLiteral("<li><a href=\"#MENU_VENDAS\"><i class=\"fa fa-bar-chart\"></i><span class=\"title\">"
                       "Vendas</span></a></li>"));
    linha(QStringLiteral("</ul></div></div>"));
    linha(QStringLiteral("<section id=\"main-content\" class=\"sidebar_shift\">"));
    linha(QStringLiteral("<section class=\"wrapper main-wrapper row\">"));
}

// Closes what cabecalho opened, from the loader div to the document itself, so it has to be the
// last step.
void TPaginaDashboard::rodape()
{
    linha(QStringLiteral("<footer></footer>"));
    linha(QStringLiteral("<script src=\"js/scripts.js\"></script>"));
    linha(QStringLiteral("</div>"));
    linha(QStringLiteral("</body>"));
    linha(QStringLiteral("</html>"));
}

// ----- page 1 -----------------------------------------------------------------------------------

void TPaginaDashboard::paineisPrincipal()
{
    // The plain text is enough here because it lands in table cells; the accents are converted by
    // linhaHTML.
    const QString semAcesso = TextoSemAcesso();
    // Left column: balances, day and month summaries, receipts versus expenses.
    linhaHTML(QStringLiteral("<div class=\"col-6 col-lg-6 col-xl-6\">"));
    linhaHTML(QStringLiteral("<section class=\"box\">") +
              caixaTitulo(QStringLiteral("Saldo das contas"), {}));
    // Without the permission the table holds just the no-access row, hence the 1, whatever count
    // the results carry.
    const int linhasSaldo = m_p.bancos ? m_r.QtdLinhasSAldoContas : 1;
    // The box has a fixed height, so scrolling is switched on from four rows up: 3 rows give
    // "hidden", 4 give "auto".
    linhaHTML(QStringLiteral(
                  "<div class=\"content-body\" style=\"height:145px; overflow-y:%1\"><table class=\"table\">")
                  .arg(linhasSaldo < 4 ? QStringLiteral(" hidden ") : QStringLiteral(" auto")));
    // The field arrives as finished table rows and is inserted as markup, so whoever fills it is
    // in charge of the tags and of escaping the names.
    if (m_p.bancos)
        linhaHTML(m_r.LinhaSaldoContas);
    else
        linhaHTML(QStringLiteral("<tr><td>%1</td></tr>").arg(semAcesso));
    linhaHTML(QStringLiteral("</table></div></section>"));

    // Writes one summary table and is called once for the day and once for the month. The suffix
    // completes the link targets: "DIA" gives #RECEBER_DIA and #PAGAR_DIA, and "MES" gives the
    // monthly pair. The four amounts share one type, so the compiler will not notice if they are
    // passed in the wrong order.
    const auto resumo = [&](const QString &titulo, const QString &sufixo, platform::Currency aReceber,
                            platform::Currency aPagar, platform::Currency recebidas,
                            platform::Currency pagas) {
        // Without access to the accounts each amount becomes a bare "0", with no currency sign,
        // while the rows and links stay so that the layout doesn't change.
        const auto valor = [&](platform::Currency v) {
            return m_p.contas ? QStringLiteral("R$ ") + dinheiro(v) : QStringLiteral("0");
        };
        linhaHTML(
            QStringLiteral("<div class=\"col-6\"><table class=\"table\"><tr><th colspan=\"2\">%1</th></tr>")
                .arg(titulo));
        linhaHTML(QStringLiteral("<tr><td><a href=\"#RECEBER_%1\">A Receber</a></td><td>%2</td></tr>")
                      .arg(sufixo, valor(aReceber)));
        linhaHTML(QStringLiteral("<tr><td><a href=\"#PAGAR_%1\">A Pagar</a></td><td>%2</td></tr>")
                      .arg(sufixo, valor(aPagar)));
        linhaHTML(QStringLiteral("<tr><td>Recebidas</td><td>%1</td></tr>").arg(valor(recebidas)));
        linhaHTML(QStringLiteral("<tr><td>Pagas</td><td>%1</td></tr>").arg(valor(pagas)));
        linhaHTML(QStringLiteral("</table></div>"));
    };
    linhaHTML(QStringLiteral("<section class=\"box\"><div class=\"row\">"));
    // The day's fields and the month's fields differ only by their ending; the order is
    // receivable, payable, received, paid.
    resumo(QStringLiteral("RESUMO DO DIA"), QStringLiteral("DIA"), m_r.AReceberDia, m_r.APagarDia,
           m_r.RecedibasDIa, m_r.PagasDia);
    resumo(QStringLiteral("RESUMO DO MÊS"), QStringLiteral("MES"), m_r.AReceber, m_r.APagar, m_r.Recedibas,
           m_r.Pagas);
    linhaHTML(QStringLiteral("</div></section>"));
    linhaHTML(
        QStringLiteral("<section class=\"box\">") +
        caixaTitulo(QStringLiteral("Receitas X Despesas (Mês)"), QStringLiteral("#RECEITASXDESPESASMES")));
    // scriptsPrincipal finds this div by its id. The explicit height is needed because echarts
    // draws into the size the element has when it is initialised.
    linhaHTML(QStringLiteral("<div id=\"receitasXdespesas\" style=\"height:300px;\"></div></section>"));
    linhaHTML(QStringLiteral("</div>"));

    // Right column: counters, sales chart, minimum stock.
    linhaHTML(QStringLiteral("<div class=\"col-6 col-lg-6 col-xl-6\">"));
    linhaHTML(QStringLiteral("<div class=\"row\">"));
    // Sales counter. Here the "R$" belongs to the markup, so a user without the sales permission
    // sees "R$ 0".
    const auto contador = [&](double valor, const QString &rotulo) {
        linhaHTML(
            QStringLiteral("<div class=\"col-6\"><div class=\"r4_counter db_box\"><h3>R$ %1</h3><span>%2"
                           "</span></div></div>")
                .arg(m_p.vendas ? dinheiro(valor) : QStringLiteral("0"), rotulo));
    };
    contador(m_r.VendidoDia, QStringLiteral("Vendido hoje"));
    contador(m_r.VendidoMes, QStringLiteral("Vendido no mês"));
    linhaHTML(QStringLiteral("</div>"));
    linhaHTML(
        QStringLiteral("<section class=\"box\"><header class=\"panel_header\"><h2 class=\"title float-left\">"
                       "<a href=\"#VENDAS\">Vendas (R$) &UpperRightArrow;</a></h2></header>"));
    linhaHTML(QStringLiteral("<div id=\"grafico_de_vendas\" style=\"height:200px;\"></div></section>"));
    linhaHTML(
        QStringLiteral("<section class=\"box\">") +
        caixaTitulo(QStringLiteral("Itens com quantidade mínima"), QStringLiteral("#ITENSQUANTIDADEMININA")));
    linhaHTML(QStringLiteral("<div style=\"height:341px; overflow-y:auto\"><table class=\"table\">"));
    linhaHTML(QStringLiteral(
        "<tr><th>Identificação</th><th>Descrição</th><th>Qtd Mínima</th><th>Qtd Atual</th></tr>"));
    // Like the balances, the stock rows come as finished markup. The substitute row spans the
    // table's four columns.
    if (m_p.estoque)
        linhaHTML(m_r.LinhaEstoqueMinimo);
    else
        linhaHTML(QStringLiteral("<tr><td colspan=\"4\">%1</td></tr>").arg(semAcesso));
    linhaHTML(QStringLiteral("</table></div></section>"));
    linhaHTML(QStringLiteral("</div>"));
}

void TPaginaDashboard::scriptsPrincipal()
{
    // Sales per day of the current month.
    QStringList dias;
    // One label per day of the current month, from 1 to its length, so February of a leap year
    // gives 29. Bars are matched to labels by position, so the values in VendidoDiaADia must start
    // at day 1 and leave no day out.
    for (int d = 1; d <= QDate(m_hoje.year(), m_hoje.month(), 1).daysInMonth(); ++d)
        dias << QStringLiteral("\"%1\"").arg(d);
    QString legenda = TextoScript(QStringLiteral("Total vendido"));
    QString dados = m_r.VendidoDiaADia;
    // The value list may end in a comma. Removing it turns a lone "," into an empty string, so the
    // emptiness test below can recognise it: "10,20," becomes "10,20".
    if (dados.endsWith(u','))
        dados.chop(1);
    // Permission is tested before emptiness, so a user without access sees the no-access text and
    // a single zero bar, even if there is nothing to show anyway.
    if (!m_p.vendas) {
        legenda = TextoScript(TextoSemAcesso());
        dados = QStringLiteral("0");
    } else if (dados.isEmpty()) {
        legenda = TextoScript(QString::fromLatin1(kNenhumDado));
    }
    linha(QStringLiteral("<script type=\"text/javascript\">"));
    linhaHTML(QString::fromLatin1(kFuncaoMoeda));
    linhaHTML(QStringLiteral("var elVendas = document.getElementById('grafico_de_vendas');"));
    // %1 is used for both the legend and the series name because echarts shows a legend entry only
    // when it matches a series. The arguments go in through a single arg call, so a percent sign
    // inside one of them is not taken for another placeholder.
    linhaHTML(QStringLiteral("if (elVendas) { echarts.init(elVendas).setOption({ color: ['#E42313'], "
                             "tooltip: { trigger: 'axis', valueFormatter: kvMoeda }, legend: { data: [%1] }, "
                             "grid: { left: 60, right: 10, top: 30, bottom: 25 }, "
                             "xAxis: { type: 'category', data: %2 }, "
                             "yAxis: { type: 'value', axisLabel: { formatter: kvMoeda } }, "
                             "series: [{ name: %1, type: 'bar', barWidth: 10, data: [%3] }] }); }")
                  .arg(legenda, lista(dias), dados));
    linha(QStringLiteral("</script>"));

    // Receipts versus expenses of the last three months, the current month's step first.
    const QString meses[3] = {m_r.AnoMes3, m_r.AnoMes2, m_r.AnoMes1};
    const QString rece[3] = {m_r.Rece3, m_r.Rece2, m_r.Rece1};
    const QString desp[3] = {m_r.Desp3, m_r.Desp2, m_r.Desp1};
    QString titulo;
    bool zero = true;
    for (const QString &r : rece)
        if (r.toDouble() != 0)
            zero = false;
    if (!m_p.contas)
        titulo = TextoScript(TextoSemAcesso());
    else if (zero)
        titulo = TextoScript(QString::fromLatin1(kNenhumDado));
    else
        titulo = QStringLiteral("\"\"");
    QStringList rotulos, opcoes;
    for (int i = 0; i < 3; ++i) {
        const auto valor = [&](const QString &v) {
            return m_p.contas ? num(v.toDouble()) : QStringLiteral("0");
        };
        // Month labels are texts and need quoting, while the amounts go in as bare numbers.
        rotulos << TextoScript(meses[i]);
        opcoes << QStringLiteral(
                      "{ series: [{ data: [{ name: 'Despesas', value: %1 }, { name: 'Receitas', value: %2 "
                      "}] }] }")
                      .arg(valor(desp[i]), valor(rece[i]));
    }
    linha(QStringLiteral("<script type=\"text/javascript\">"));
    linhaHTML(QString::fromLatin1(kFuncaoMoeda));
    linhaHTML(QStringLiteral("var elRxD = document.getElementById('receitasXdespesas');"));
    // baseOption holds what the steps have in common, and each entry of options replaces only the
    // pie's data. The names 'Despesas' and 'Receitas' must be spelled as in the legend, or their
    // legend entries disappear.
    linhaHTML(QStringLiteral(
                  "if (elRxD) { echarts.init(elRxD).setOption({ baseOption: { timeline: { axisType: "
                  "'category', autoPlay: true, loop: true, playInterval: 6000, data: %1 }, "
                  "title: { text: %2, left: 'center' }, color: ['#E1251B', '#03A9F4'], "
                  "tooltip: { trigger: 'item', valueFormatter: kvMoeda }, "
                  "legend: { bottom: 60, data: ['Despesas', 'Receitas'] }, "
                  "series: [{ type: 'pie', radius: '55%', center: ['50%', '45%'] }] }, options: %3 }); }")
                  .arg(lista(rotulos), titulo, lista(opcoes)));
    linha(QStringLiteral("</script>"));
    linha(QStringLiteral(
        "<div class=\"footer\"><a href=\"#REDIDAVI\"><img src=\"imagens/redidavi.jpg\" /></a></div>"));
}

// ----- page 2 -----------------------------------------------------------------------------------

void TPaginaDashboard::paineisFinanceiro()
{
    linhaHTML(QStringLiteral("<div class=\"row\">"));
    linhaHTML(QStringLiteral("<div class=\"col-xl-6\"><section class=\"box\">") +
              caixaTitulo(QStringLiteral("Fluxo de caixa (R$)"), QStringLiteral("#FLUXODECAIXA")));
    // scriptsFinanceiro looks for this canvas and for the two divs below by id.
    linhaHTML(
        QStringLiteral("<div class=\"content-body\"><canvas id=\"canvas\"></canvas></div></section></div>"));
    linhaHTML(
        QStringLiteral("<div class=\"col-xl-6\"><section class=\"box\">") +
        caixaTitulo(QStringLiteral("ÍNDICE DE INADIMPLÊNCIA (%)"), QStringLiteral("#INDICEINADIMPLENCIA")));
    linhaHTML(QStringLiteral("<div id=\"inadimplencia_geral\" style=\"height:200px;\"></div></section>"));
    linhaHTML(QStringLiteral("<section class=\"box\">") +
              caixaTitulo(QStringLiteral("Inadimplência por faixa etária (%)"),
                          QStringLiteral("#INADIMPLENCIAFAIXAETARIA")));
    linhaHTML(QStringLiteral(
        "<div id=\"inadimplencia_faixa_etaria\" style=\"height:200px;\"></div></section></div>"));
    linhaHTML(QStringLiteral("</div>"));
}

void TPaginaDashboard::scriptsFinanceiro()
{
    // These libraries are used by the financial page only and must be loaded before the inline
    // script that follows.
    for (const char *js :
         {"js/raphael-min.js", "js/morris.min.js", "js/echarts-custom-for-dashboard.js", "js/bundle.js"})
        linha(QStringLiteral("<script src=\"%1\"></script>").arg(QLatin1String(js)));
    linha(QStringLiteral("<script type=\"text/javascript\">"));
    linhaHTML(QString::fromLatin1(kFuncaoMoeda));

    // Draws one bar chart. Categories and values are paired by position, so both lists need the
    // same length and order. The categories must arrive already quoted as JavaScript texts. The id
    // serves both as the element's id and as part of a variable name, el_ plus the id, so it may
    // hold only characters that are valid in an identifier.
    const auto barras = [&](const QString &id, const QStringList &categorias, const QList<double> &valores,
                            const QString &legendaNormal) {
        // Set when at least one value differs from zero. It changes only the subtitle; the bars
        // are still drawn, at zero height.
        bool algum = false;
        for (double v : valores)
            if (v != 0)
                algum = true;
        QString legenda = TextoScript(legendaNormal);
        QStringList dados;
        for (double v : valores)
            dados << (m_p.contas ? platform::FormatFloat(QStringLiteral("0.00"), v).replace(u',', u'.')
                                 : QStringLiteral("0"));
        // The subtitle has three cases: no access, nothing found, or the explanation passed by the
        // caller. The permission comes first because the zeros above would otherwise look like
        // missing data.
        if (!m_p.contas)
            legenda = TextoScript(TextoSemAcesso());
        else if (!algum)
            legenda = TextoScript(QString::fromLatin1(kNenhumDado));
        linhaHTML(QStringLiteral("var el_%1 = document.getElementById('%1');").arg(id));
        linhaHTML(QStringLiteral("if (el_%1) { echarts.init(el_%1).setOption({ color: ['#E1251B'], "
                                 "title: { subtext: %2, left: 'center' }, tooltip: { trigger: 'axis' }, "
                                 "grid: { left: 50, right: 10, top: 45, bottom: 25 }, "
                                 "xAxis: { type: 'category', data: %3 }, yAxis: { type: 'value' }, "
                                 "series: [{ name: '%% Inadimplencia', type: 'bar', data: %4 }] }); }")
                      .arg(id, legenda, lista(categorias), lista(dados)));
    };
    barras(QStringLiteral("inadimplencia_geral"),
           {QStringLiteral("'1 a 89 dias'"), QStringLiteral("'90 a 180 dias '"),
            QStringLiteral("' Mais de 181'")},
           {m_r.Inadimplencia_1a89, m_r.Inadimplencia_90a180, m_r.Inadimplencia_191a999999},
           QStringLiteral("Inadimplencia real = Titulos com mais de 90 dias de atraso e menos de 180"));
    barras(QStringLiteral("inadimplencia_faixa_etaria"),
           {QStringLiteral("'18 a 24 '"), QStringLiteral("'25 a 29'"), QStringLiteral("'30 a 39'"),
            QStringLiteral("'40 a 49'"), QStringLiteral("'50 a 64'"), QStringLiteral("'64 a 84'"),
            QStringLiteral("'85 a 99'"), QStringLiteral("'Sem Faixa'")},
           {m_r.Inadimplencia_Faixa_18a24, m_r.Inadimplencia_Faixa_25a29, m_r.Inadimplencia_Faixa_30a39,
            m_r.Inadimplencia_Faixa_40a49, m_r.Inadimplencia_Faixa_50a64, m_r.Inadimplencia_Faixa_65a84,
            m_r.Inadimplencia_Faixa_85a99, m_r.Inadimplencia_Faixa_nda},
           QStringLiteral("Considerado titulos com mais de 90 dias e menos de 180"));
    linhaHTML(mascaraData());

    // Cash flow of the next 30 days.
    QStringList dias, saldo, despesas, receitas;
    // Doubles as a flag: it stays empty when there is access and data, and otherwise holds the
    // quoted message that becomes the chart's only label.
    QString rotulo;
    if (!m_p.caixa)
        rotulo = TextoScript(TextoSemAcesso());
    else if (m_r.memFluxoCaixa2.isEmpty())
        rotulo = TextoScript(QString::fromLatin1(kNenhumDado));
    // The four lists grow together so that each label keeps its balance, expense and receipt. The
    // amounts are inserted as they come, without num, so the fields must already read as
    // JavaScript numbers with a decimal point.
    if (rotulo.isEmpty()) {
        for (const TFluxoCaixaLinha &l : m_r.memFluxoCaixa2) {
            dias << TextoScript(l.data);
            saldo << l.vlr_dif;
            despesas << l.vlr_pag;
            receitas << l.vlr_rec;
        }
    } else {
        // One zero per series matches the single label, so the message appears on the axis of an
        // otherwise empty chart.
        dias << rotulo;
        saldo << QStringLiteral("0");
        despesas << QStringLiteral("0");
        receitas << QStringLiteral("0");
    }
    // Waits for the window's load event, unlike the other charts, so Chart is looked up only after
    // the page's scripts have loaded.
    linhaHTML(
        QStringLiteral("window.addEventListener('load', function () { var ctx = "
                       "document.getElementById('canvas').getContext('2d'); new Chart(ctx, { type: 'bar', "
                       "data: { labels: %1, datasets: [ { type: 'line', label: 'Saldo', borderColor: 'blue', "
                       "backgroundColor: 'blue', fill: false, data: %2 }, { type: 'bar', label: 'Despesas', "
                       "backgroundColor: '#E1251B', data: %3 }, { type: 'bar', label: 'Receitas', "
                       "backgroundColor: '#39B387', data: %4 } ] }, options: { scales: { y: { beginAtZero: "
                       "true, ticks: { callback: kvMoeda } } } } }); });")
            .arg(lista(dias), lista(saldo), lista(despesas), lista(receitas)));
    linha(QStringLiteral("</script>"));
}

// ----- page 3 -----------------------------------------------------------------------------------

void TPaginaDashboard::paineisVendas()
{
    // Loaded ahead of the panels because scriptsVendas creates its charts as soon as it is parsed,
    // with no wait for the load event.
    linha(QStringLiteral("<script src=\"js/chart.min.js\"></script>"));
    linhaHTML(QStringLiteral("<div class=\"col-6 col-lg-6 col-xl-6\">"));
    linhaHTML(
        QStringLiteral("<section class=\"box\"><form action=\"dashboard.html#MENU_VENDAS\" method=\"get\">"));
    // Date field of the filter. The name is used for the label's target, the id and the submitted
    // parameter alike. The value has the dd/MM/yyyy shape that mascaraData produces, which is also
    // why the length limit is 10; an invalid date gives an empty text, and the placeholder shows
    // instead.
    const auto campo = [&](const QString &nome, const QString &rotulo, const QDate &data) {
        linhaHTML(QStringLiteral("<label for=\"%1\">%2</label> <input type=\"text\" id=\"%1\" name=\"%1\" "
                                 "placeholder=\"00/00/0000\" value=\"%3\" maxlength=\"10\" "
                                 "onkeyup=\"mascaraData(this)\" />")
                      .arg(nome, rotulo, data.toString(QStringLiteral("dd/MM/yyyy"))));
    };
    // These names become the query parameters datainicio and datafim when the form is submitted,
    // so the code that reads the request has to use the same ones.
    campo(QStringLiteral("datainicio"), QStringLiteral("Data Inicial"), m_inicio);
    campo(QStringLiteral("datafim"), QStringLiteral("Data Final"), m_fim);
    linhaHTML(QStringLiteral(
        "<button type=\"submit\" class=\"btn btn-primary\">Filtrar</button></form></section>"));
    linhaHTML(QStringLiteral("<section class=\"box\">") +
              caixaTitulo(QStringLiteral("Comparativo de vendas "), {}));
    // The canvas and div ids in this method are the ones scriptsVendas looks up. Its charts skip a
    // missing element, so a misspelled id leaves an empty panel and raises no error.
    linhaHTML(QStringLiteral("<canvas id=\"canvas_vendas_comparativo\"></canvas></section>"));
    linhaHTML(QStringLiteral("<section class=\"box\">") +
              caixaTitulo(QStringLiteral("VENDAS POR VENDEDOR (R$)"), QStringLiteral("#VENDASPORVENDEDOR")));
    linhaHTML(QStringLiteral("<canvas id=\"vendasvendedor\"></canvas></section>"));
    linhaHTML(QStringLiteral("</div>"));
    linhaHTML(QStringLiteral("<div class=\"col-6 col-lg-6 col-xl-6\">"));
    linhaHTML(QStringLiteral("<section class=\"box\">") +
              caixaTitulo(QStringLiteral(" Resumo das vendas: Lucro por grupo (%)"),
                          QStringLiteral("#RESUMODEVENDASGRUPO")));
    linhaHTML(QStringLiteral("<div id=\"pieResumoVendasGrupo\" style=\"height:300px;\"></div></section>"));
    linhaHTML(QStringLiteral("<section class=\"box\">") +
              caixaTitulo(QStringLiteral("COMISSÃO POR VENDEDOR (R$)"),
                          QStringLiteral("#VENDASVENDEDOROCOMISSAO")));
    linhaHTML(QStringLiteral("<canvas id=\"vendasvendedorcomissao\"></canvas></section>"));
    linhaHTML(QStringLiteral("<section class=\"box\">") +
              caixaTitulo(QStringLiteral("VENDAS POR DFe (R$)"), QStringLiteral("#VENDASPORDFE")));
    linhaHTML(QStringLiteral("<canvas id=\"vendaspordfe\"></canvas></section>"));
    linhaHTML(QStringLiteral("</div>"));
}

void TPaginaDashboard::scriptsVendas()
{
    // Both messages are quoted here once, so they can go straight into the scripts below.
    const QString semAcesso = TextoScript(TextoSemAcesso());
    const QString nenhum = TextoScript(QString::fromLatin1(kNenhumDado));
    linha(QStringLiteral("<script type=\"text/javascript\">"));
    linhaHTML(QString::fromLatin1(kFuncaoMoeda));
    linhaHTML(mascaraData());

    // Comparison with the same period a year before.
    {
        // The axis ends at least 100 above the whole part of the larger value and is split into
        // about six steps. With 1000.50 and 1500.75 the top is 1600 and the step round(266.67) =
        // 267; with two zeros the top is 100 and the step 17.
        const double maior = std::max(m_r.ValorAnt, m_r.ValorInicial);
        const double topo = std::floor(maior) + 100;
        const double passo = std::round(topo / 6);
        QString rotuloSerie = TextoScript(QStringLiteral("Vendas"));
        QString cor = QStringLiteral("'#FFC125'");
        QString dados = lista({num(m_r.ValorAnt), num(m_r.ValorInicial)});
        if (!m_p.vendas) {
            rotuloSerie = semAcesso;
            cor = QStringLiteral("'gray'");
            // Nothing found means that neither period has a positive total; one of them above zero
            // is enough for the normal chart. Only the label and the colour change here, and the
            // two values stay in the data.
            dados = QStringLiteral("[]");
        } else if (!(m_r.ValorAnt > 0) && !(m_r.ValorInicial > 0)) {
            rotuloSerie = TextoScript(QStringLiteral("Nehum dado encontrado"));
            cor = QStringLiteral("'gray'");
        }
        linhaHTML(QStringLiteral("var elComp = document.getElementById('canvas_vendas_comparativo');"));
        // Top and step are written with format 'f' and no decimals, so large totals don't turn
        // into exponent notation. The lower limit of 1 keeps the step positive when the top is
        // very small or negative.
        linhaHTML(
            QStringLiteral("if (elComp) { new Chart(elComp.getContext('2d'), { type: 'bar', data: { labels: "
                           "[%1, %2], datasets: [{ label: %3, backgroundColor: %4, data: %5 }] }, options: { "
                           "scales: { y: { min: 0, max: %6, ticks: { stepSize: %7, callback: kvMoeda } } } } "
                           "}); }")
                .arg(TextoScript(m_r.ReferenciaAnt), TextoScript(m_r.RefeInicial), rotuloSerie, cor, dados,
                     QString::number(topo, 'f', 0), QString::number(std::max(1.0, passo), 'f', 0)));
    }

    // Share of each group in the net sales.
    {
        // A first pass adds up all groups, because each share needs the complete total.
        double total = 0;
        for (const TLucroGrupoLinha &l : m_r.memLucroGrupo)
            total += l.TOT_VENDA_LIQ;
        QStringList fatias;
        if (m_p.vendas)
            for (const TLucroGrupoLinha &l : m_r.memLucroGrupo) {
                // Percentage rounded to two decimals: 150 of 450 gives 33.33. A total of zero
                // would divide by zero, so every share is then 0. As each share is rounded on its
                // own, the sum may miss 100 slightly: three equal groups give 99.99.
                const double parte =
                    total != 0 ? std::round(l.TOT_VENDA_LIQ * 100.0 / total * 100.0) / 100.0 : 0;
                // The share is both the slice's value and the end of its name, so the label reads
                // like "BEBIDAS - 33.33".
                fatias << QStringLiteral("{ value: %1, name: %2 }")
                              .arg(num(parte), TextoScript(shared::TiraAcentos(l.DESCRICAO) +
                                                           QStringLiteral(" - ") + num(parte)));
            }
        QString titulo = QStringLiteral("\"\"");
        if (!m_p.vendas)
            titulo = semAcesso;
        else if (fatias.isEmpty())
            titulo = nenhum;
        linhaHTML(QStringLiteral("var elPie = document.getElementById('pieResumoVendasGrupo');"));
        linhaHTML(QStringLiteral(
                      "if (elPie) { echarts.init(elPie).setOption({ color: ['#3F51B5', '#303F9F', "
                      "'#1A237E', '#9FA8DA', '#7986CB', '#C5CAE9'], legend: { show: true, bottom: 0, data: "
                      "[%1] }, tooltip: { trigger: 'item' }, series: [{ type: 'pie', radius: ['20%', "
                      "'70%'], data: %2 }] }); }")
                      .arg(titulo, lista(fatias)));
    }

    // Sales and commission per seller.
    const auto porVendedor = [&](const QString &id, const QString &cor, bool comissao) {
        // Three parallel lists: full names as the chart's labels, short names for the axis and the
        // values. Each seller adds one entry to all three.
        QStringList nomes, curtos, valores;
        if (m_p.vendas)
            for (const TVendaVendedorLinha &l : m_r.memVendasVendedor) {
                const double v = comissao ? l.comissao : l.vlr_total;
                // Leaves sellers without commission out of the commission chart, while the sales
                // chart keeps sellers with zero sales. The skip happens before anything is
                // appended, so the lists stay aligned.
                if (comissao && v == 0)
                    continue;
                const QString nome = shared::TiraAcentos(l.nome).toUpper();
                nomes << TextoScript(nome);
                curtos << TextoScript(nomeCurto(nome));
                valores << num(v);
            }
        QString titulo = QStringLiteral("\"\"");
        // Covers both no access and an empty list, which includes the case where every seller was
        // skipped for having no commission. A dummy seller with value 0 keeps the axis in place,
        // and the title carries the message.
        if (!m_p.vendas || valores.isEmpty()) {
            titulo = m_p.vendas ? nenhum : semAcesso;
            nomes = curtos = {QStringLiteral("'Vendedores'")};
            valores = {QStringLiteral("0")};
        }
        linhaHTML(QStringLiteral("var el_%1 = document.getElementById('%1');").arg(id));
        // The axis shows curtos by tick index, so long names don't crowd it, while the chart's
        // labels keep the full name. The variables carry the id in their name because both calls
        // write into the same script block.
        linhaHTML(QStringLiteral(
                      "if (el_%1) { var curtos_%1 = %2; new Chart(el_%1.getContext('2d'), { type: 'bar', "
                      "data: { labels: %3, datasets: [{ label: 'R$', backgroundColor: '%4', data: %5 }] }, "
                      "options: { plugins: { legend: { display: false }, title: { display: true, text: %6 "
                      "} }, scales: { x: { ticks: { callback: function (v, i) { return curtos_%1[i]; } } "
                      "}, y: { beginAtZero: true, ticks: { callback: kvMoeda } } } } }); }")
                      .arg(id, lista(curtos), lista(nomes), cor, lista(valores), titulo));
    };
    porVendedor(QStringLiteral("vendasvendedor"), QStringLiteral("#1874CD"), false);
    porVendedor(QStringLiteral("vendasvendedorcomissao"), QStringLiteral("#00CD66"), true);

    // Sales per document kind of the 15 newest days, oldest first.
    {
        // The set removes repeated dates and sorts them. These are days that have rows, not
        // calendar days, so a day without documents takes no place among the 15.
        std::set<QDate> todos;
        for (const TPorDFeLinha &l : m_r.memPorDFe)
            todos.insert(l.dt_emissao);
        std::vector<QDate> dias(todos.begin(), todos.end());
        // Drops the oldest days from the front: of 20 distinct dates the first 5 go. The size test
        // is needed because end() - 15 would otherwise point before the start.
        if (dias.size() > 15)
            dias.erase(dias.begin(), dias.end() - 15);
        // Sums by document kind and then by day, with several rows of the same kind and day added
        // together. The binary search is valid because the days came sorted from the set and the
        // trimming kept their order.
        std::map<QString, std::map<QDate, double>> valores;
        for (const TPorDFeLinha &l : m_r.memPorDFe)
            if (std::binary_search(dias.begin(), dias.end(), l.dt_emissao))
                valores[l.documento][l.dt_emissao] += l.vlr_total.toDouble();
        struct Serie
        {
            const char *nome, *cor;
            // True for a series that is drawn even without any rows, as a line of zeros.
            bool sempre;
        };
        // The names must equal the documento texts exactly, since they are the keys of the lookup
        // below. A kind missing from this table gets no series, though its dates still count among
        // the days on the axis. The table's order is the order of the bars.
        static const Serie series[] = {{"NFe", "#4285F4", true},
                                       {"CFe/CF", "#DB4437", true},
                                       {"NFSe", "#F4B400", false},
                                       {"CTe", "#0F9D58", false},
                                       {"Locacao", "#A0A0A4", false}};
        QStringList rotulos, conjuntos;
        QString titulo = QStringLiteral("\"\"");
        if (!m_p.vendas || dias.empty()) {
            rotulos << QStringLiteral("'Datas'");
            titulo = m_p.vendas ? QStringLiteral("\"'Nenhum dado encontrado'\"") : semAcesso;
        } else {
            for (const QDate &d : dias)
                rotulos << TextoScript(d.toString(QStringLiteral("dd/MM")));
            for (const Serie &s : series) {
                const QString nome = QString::fromLatin1(s.nome);
                const auto it = valores.find(nome);
                // An optional kind is left out when it has no rows within the days kept; rows on
                // older days don't count, as they never entered the map.
                if (!s.sempre && it == valores.end())
                    continue;
                QStringList dados;
                for (const QDate &d : dias) {
                    // A day without this kind gets an explicit 0, so every series has one value
                    // per label. Skipping the day would shift the later values onto the wrong
                    // dates.
                    double v = 0;
                    if (it != valores.end()) {
                        const auto dv = it->second.find(d);
                        if (dv != it->second.end())
                            v = dv->second;
                    }
                    dados << num(v);
                }
                conjuntos << QStringLiteral("{ label: %1, backgroundColor: '%2', data: %3 }")
                                 .arg(TextoScript(nome), QLatin1String(s.cor), lista(dados));
            }
        }
        linhaHTML(QStringLiteral("var elDFe = document.getElementById('vendaspordfe');"));
        linhaHTML(QStringLiteral(
                      "if (elDFe) { new Chart(elDFe.getContext('2d'), { type: 'bar', data: { labels: %1, "
                      "datasets: %2 }, options: { plugins: { title: { display: true, text: %3 } }, "
                      "scales: { y: { beginAtZero: true, ticks: { callback: kvMoeda } } } } }); }")
                      .arg(lista(rotulos), lista(conjuntos), titulo));
    }
    linha(QStringLiteral("</script>"));
}

// Writes the lines as UTF-8, the charset declared in the page's head, with CRLF after each one
// including the last. The old file is removed before the new one is opened, so a failed open
// leaves no earlier page behind. The folder must already exist, because opening a file does not
// create it.
bool TPaginaDashboard::GravaPagina(const QStringList &linhas, const QString &arquivo)
{
    // The result is ignored on purpose of the flow: a file that doesn't exist yet is a normal
    // case, and a real obstacle shows up when opening.
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray dados;
    for (const QString &l : linhas)
        dados += l.toUtf8() + "\r\n";
    // Comparing the count covers both a short write and the -1 that write returns on error.
    return f.write(dados) == dados.size();
}

} // namespace tavil::backoffice
