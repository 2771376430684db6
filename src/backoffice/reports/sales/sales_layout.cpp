/*
 * Builds the shared bands of the sales reports on the first page, which has to exist already.
 * Tables and groups place their columns through one routine and fill their footers through
 * another, so titles, values and totals line up by the same widths. Bands, texts, aggregates and
 * variables refer to each other by names made from a prefix and the caller's suffix, and a suffix
 * must therefore be unique within a report. Footers start small and grow as lines and notes are
 * added.
 */
#include "backoffice/reports/sales/sales_layout.h"

#include <algorithm>

#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

rep::TextObject &TextoLinhaRelatorio(rep::Band &b, const QString &nome, double x, double y, double w,
                                     const QString &t, bool negrito)
{
    // The object is returned so that callers can override these defaults, as the filter line does
    // when it turns wrapping back on.
    rep::TextObject &o = b.addText(nome, x, y, w, AlturaLinhaRelatorio, t);
    o.style.fontSize = 8;
    o.style.bold = negrito;
    o.wordWrap = false;
    return o;
}

void AdicionaColunasRelatorio(rep::Band &cabecalho, double y, rep::Band &dados, const QString &nome,
                              const QString &dataSet, const std::vector<ColunaSecao> &colunas)
{
    double x = 0;
    // The running x gives a title and its value the same left edge: widths 45, 170 and 60 start at
    // 0, 45 and 215. Titles are named by index but values by field, so a field should appear only
    // once in a table.
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const ColunaSecao &c = colunas[i];
        rep::TextObject &ct = TextoLinhaRelatorio(cabecalho, QStringLiteral("MMCol%1%2").arg(nome).arg(i), x,
                                                  y, c.largura, c.titulo, true);
        ct.frame = rep::FrameBottom;
        rep::TextObject &v = TextoLinhaRelatorio(dados, QStringLiteral("MM%1%2").arg(nome, c.campo), x, 0,
                                                 c.largura, QStringLiteral("[%1.%2]").arg(dataSet, c.campo));
        // A column without a mask passes on an empty display format.
        v.displayFormat = c.formato;
        if (c.direita)
            ct.hAlign = v.hAlign = rep::HAlign::Right;
        x += c.largura;
    }
}

rep::Band &AdicionaTabelaRelatorio(rep::Report &relatorio, const TabelaRelatorio &t)
{
    rep::ReportPage &pagina = *relatorio.pages.front();
    // The title takes 22 units. With one, the header is 42 high and the column titles sit at 24;
    // without one, the header is 20 high and they sit at 2.
    const double topo = t.titulo.isEmpty() ? 0 : 22;
    rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HD") + t.nome, topo + 20);
    rep::Band &dados =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MD") + t.nome, AlturaLinhaRelatorio);
    rep::Band &rod = pagina.addBand(rep::BandKind::Footer, QStringLiteral("FT") + t.nome, 4);
    dados.dataSet = t.dataSet;
    // Header and footer are attached to the data band by its name, which ties them to this table
    // when the page holds several.
    cab.dataBand = dados.name;
    rod.dataBand = dados.name;
    if (!t.titulo.isEmpty()) {
        rep::TextObject &tit =
            cab.addText(QStringLiteral("MMTit") + t.nome, 0, 2, LarguraRelatorio, 18, t.titulo);
        tit.style.bold = true;
        tit.style.fontSize = 10;
    }
    AdicionaColunasRelatorio(cab, topo + 2, dados, t.nome, t.dataSet, t.colunas);
    return rod;
}

void AdicionaGrupoRelatorio(rep::Report &r, const GrupoRelatorio &g)
{
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &gh = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GH") + g.nome, 36);
    rep::Band &md =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MD") + g.nome, AlturaLinhaRelatorio);
    rep::Band &gf = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GF") + g.nome, 4);
    md.dataSet = g.dataSet;
    // The condition is a template on the dataset field, for example
    // [frxDBDSResumoVendas.CST_PIS_COFINS], and its value separates one group from the next.
    gh.condition = QStringLiteral("[%1.%2]").arg(g.dataSet, g.condicao);
    gh.dataBand = gf.dataBand = md.name;
    // The header names its footer so that the two enclose the same group.
    gh.footer = gf.name;
    rep::TextObject &titulo =
        gh.addText(QStringLiteral("MMGrupo") + g.nome, 0, 2, LarguraRelatorio, 14, g.cabecalho);
    titulo.style.bold = true;
    titulo.style.fontSize = 9;
    titulo.wordWrap = false;
    AdicionaColunasRelatorio(gh, 20, md, g.nome, g.dataSet, g.colunas);
    // A second pass over the same widths puts each sum under its column. x also advances past
    // columns without a sum: after widths 45, 170 and 60 the fourth column's total starts at 275.
    double x = 0;
    std::vector<ValorRodape> totais;
    for (const ColunaSecao &c : g.colunas) {
        if (g.somas.contains(c.campo)) {
            // The suffix is part of the aggregate's name, as in TotCstTOT_PIS and TotMonoTOT_PIS,
            // so two groups can sum the same field in one report. The sum restarts with each group
            // of this header.
            const QString total = QStringLiteral("Tot%1%2").arg(g.nome, c.campo);
            r.addAggregate(total, rep::AggregateFunction::Sum,
                           QStringLiteral("%1.%2").arg(g.dataSet, c.campo), md.name,
                           rep::AggregateReset::Group, gh.name);
            ValorRodape valor{QStringLiteral("[%1]").arg(total), x, c.largura};
            // Without a mask of its own the column's total keeps the default "#,##0.00" of
            // ValorRodape, not an empty format.
            if (!c.formato.isEmpty())
                valor.formato = c.formato;
            totais.push_back(valor);
        }
        x += c.largura;
    }
    AdicionaLinhaRodape(gf, QStringLiteral("MMTot") + g.nome, QStringLiteral("Totais:"), 0, totais);
}

void AdicionaTotaisResumo(rep::Report &r, const QString &nome,
                          const std::vector<std::pair<QString, QString>> &linhas, const QString &formato)
{
    rep::Band &resumo = r.pages.front()->addBand(rep::BandKind::Summary, nome, 4);
    int n = 0;
    for (const auto &[rotulo, variavel] : linhas) {
        // The value text shows the variable of the same name, so a caller only sets that variable
        // later to fill the line.
        AdicionaLinhaRodape(resumo, QStringLiteral("MM") + variavel, rotulo, n++,
                            {{QStringLiteral("[%1]").arg(variavel), 300, 100, formato}});
        // Starting at zero gives the template a value even before the totals are published.
        r.setVariable(variavel, 0.0);
    }
}

void ExibeTabelaRelatorio(rep::Report &relatorio, const QString &nome, bool exibir)
{
    for (const QString &prefixo : {QStringLiteral("HD"), QStringLiteral("MD"), QStringLiteral("FT")})
        if (rep::Band *b = relatorio.findBand(prefixo + nome))
            b->visible = exibir;
}

void AdicionaLinhaRodape(rep::Band &rodape, const QString &nome, const QString &rotulo, int linha,
                         const std::vector<ValorRodape> &valores)
{
    // The position follows from the line number alone, not from what the band already holds. Two
    // calls with the same number would overlap.
    const double y = 4 + linha * AlturaLinhaRelatorio;
    TextoLinhaRelatorio(rodape, nome, 0, y, 300, rotulo, true);
    int i = 0;
    for (const ValorRodape &v : valores) {
        rep::TextObject &t = TextoLinhaRelatorio(rodape, QStringLiteral("%1V%2").arg(nome).arg(i++),
                                                 v.esquerda, y, v.largura, v.modelo, true);
        t.hAlign = rep::HAlign::Right;
        t.displayFormat = v.formato;
        // Only the first line gets the rule above its values, which separates the totals from the
        // rows.
        if (linha == 0)
            t.frame = rep::FrameTop;
    }
    // The height never shrinks, so lines may be added in any order and a band that is already
    // taller stays as it is.
    rodape.height = std::max(rodape.height, y + AlturaLinhaRelatorio + 2);
}

void AdicionaNotaRodape(rep::Band &rodape, const QString &nome, const QString &t)
{
    // A note starts at the current height, so lines placed by number have to be added before it.
    // With a height of 50 the note sits at 52.
    const double y = rodape.height + 2;
    TextoLinhaRelatorio(rodape, nome, 0, y, LarguraRelatorio, t).style.italic = true;
    rodape.height = y + AlturaLinhaRelatorio + 4;
}

void AdicionaLinhaFiltro(rep::Report &relatorio)
{
    rep::Band &b =
        relatorio.pages.front()->addBand(rep::BandKind::ReportTitle, QStringLiteral("RTFiltro"), 18);
    rep::TextObject &t = TextoLinhaRelatorio(b, QStringLiteral("MMFiltro"), 0, 1, LarguraRelatorio,
                                             QStringLiteral("[Filtro]"));
    t.hAlign = rep::HAlign::Center;
    // The filter text can be long, so it wraps and stretches. The band must stretch too, to make
    // room for the taller text.
    t.wordWrap = true;
    t.stretch = true;
    b.stretch = true;
    relatorio.setVariable(QStringLiteral("Filtro"), QString());
    // Visibility is decided at print time, so Filtro may be set any time before printing. The
    // lambda keeps a reference to the report, which must still exist when the band prints.
    b.beforePrint = [&relatorio](rep::Band &banda) {
        banda.visible = !relatorio.value(QStringLiteral("Filtro")).toString().isEmpty();
    };
}

void AdicionaNotaGerencial(rep::Report &relatorio)
{
    rep::Band &b =
        relatorio.pages.front()->addBand(rep::BandKind::Summary, QStringLiteral("SBGerencial"), 56);
    TextoLinhaRelatorio(b, QStringLiteral("MMGerencial1"), 0, 4, LarguraRelatorio,
                        QStringLiteral("Documentos Gerenciais são tratados com o modelo \"GR\""), true);
    rep::TextObject &t = TextoLinhaRelatorio(
        b, QStringLiteral("MMGerencial2"), 0, 20, LarguraRelatorio,
        QStringLiteral("Existem Documentos Gerenciais pendentes de autorização. Para evitar "
                       "divergências, verifique os documentos e faça a emissão fiscal dos "
                       "mesmos."));
    t.wordWrap = true;
    // The second text is wrapped over two lines and so needs twice the normal height.
    t.height = 2 * AlturaLinhaRelatorio;
    b.visible = false;
}

void AdicionaOperacoesListadas(rep::Report &r)
{
    // The dataset name here must match the one used when the natures are published, or the table
    // would have no rows to show.
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSOperacoesImprime"),
                                QStringLiteral("Operacoes"),
                                QStringLiteral("Operações Listadas"),
                                {{QStringLiteral("Natureza"), QStringLiteral("DESCRICAO"), 718}}});
}

void PublicaOperacoesListadas(rep::Report &r, QList<TNaturezaVenda> naturezas)
{
    // The list is taken by value, so sorting leaves the caller's order alone. Equal descriptions
    // keep their incoming order. The comparison goes by character code, which puts accented
    // capitals after Z.
    std::stable_sort(
        naturezas.begin(), naturezas.end(),
        [](const TNaturezaVenda &a, const TNaturezaVenda &b) { return a.descricao < b.descricao; });
    auto operacoes = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_NATOPE"), QStringLiteral("DESCRICAO")});
    for (const TNaturezaVenda &n : naturezas)
        operacoes->addRow({n.id, n.descricao});
    r.setDataSet(QStringLiteral("frxDBDSOperacoesImprime"), operacoes);
}

} // namespace tavil::backoffice
