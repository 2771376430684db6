/*
 * Builds the bands of a report by code and fills datasets for them from queries. Bands, datasets
 * and aggregates find each other by name: a section's `nome` is both the suffix of its bands and
 * the name of the dataset its rows read. A table section is laid out with its table and its empty
 * notice side by side, and ExibeSecao later picks one of them once the caller knows whether there
 * are rows. CinzaDocumentosGerenciais also looks the band up by name, so it has to run after the
 * section was added.
 */
#include "backoffice/reports/registrations/report_sections.h"

#include <QColor>

#include <vector>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

QString TextoSemMovimentacao()
{
    return QStringLiteral("Não existem movimentações para o período selecionado.");
}

namespace {

rep::TextObject &titulo(rep::Band &banda, const QString &nome, const QString &texto)
{
    rep::TextObject &t = banda.addText(nome, 0, 0, LarguraRelatorio, 18, texto);
    t.style.bold = true;
    t.style.fontSize = 11;
    t.frame = rep::FrameBottom;
    return t;
}

} // namespace

rep::Band &AdicionaSecaoTabela(rep::Report &relatorio, const SecaoTabela &secao)
{
    return AdicionaSecaoTabela(relatorio, *relatorio.pages.front(), secao);
}

// Positions are fixed as the columns are walked: each starts where the previous one ended, so
// widths of 80, 200 and 80 start at 0, 80 and 280. Nothing checks the sum against
// LarguraRelatorio; keeping within it is up to the caller.
rep::Band &AdicionaSecaoTabela(rep::Report &relatorio, rep::ReportPage &pagina, const SecaoTabela &secao)
{
    rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HD") + secao.nome, 40);
    rep::Band &dados =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MD") + secao.nome, AlturaLinhaRelatorio);
    dados.dataSet = secao.nome;
    cab.dataBand = dados.name;
    titulo(cab, QStringLiteral("MMTit") + secao.nome, secao.titulo);
    double x = 0;
    bool temTotal = false;
    for (std::size_t i = 0; i < secao.colunas.size(); ++i) {
        const ColunaSecao &c = secao.colunas[i];
        rep::TextObject &t =
            cab.addText(QStringLiteral("MMCol%1%2").arg(secao.nome).arg(i), x, 22, c.largura, 16, c.titulo);
        t.style.bold = true;
        t.style.fontSize = 8;
        t.wordWrap = false;
        if (c.direita)
            t.hAlign = rep::HAlign::Right;
        // The text is a template resolved for each row: section "Vendas" with field "TOTAL" gives
        // "[Vendas.TOTAL]". The field name is also part of the object's name, so a field used in
        // two columns would give two objects one name.
        rep::TextObject &v =
            dados.addText(QStringLiteral("MM%1%2").arg(secao.nome, c.campo), x, 0, c.largura,
                          AlturaLinhaRelatorio, QStringLiteral("[%1.%2]").arg(secao.nome, c.campo));
        v.style.fontSize = 8;
        v.wordWrap = false;
        v.displayFormat = c.formato;
        if (c.direita)
            v.hAlign = rep::HAlign::Right;
        temTotal = temTotal || c.somar;
        x += c.largura;
    }
    if (temTotal) {
        rep::Band &rod = pagina.addBand(rep::BandKind::Footer, QStringLiteral("FT") + secao.nome, 20);
        rod.dataBand = dados.name;
        // The label takes the first 200 units of the line, so a summed column that starts before
        // that shares its space.
        rep::TextObject &tt =
            rod.addText(QStringLiteral("MMTot") + secao.nome, 0, 2, 200, 16, secao.textoTotal);
        tt.style.bold = true;
        tt.style.fontSize = 8;
        x = 0;
        for (const ColunaSecao &c : secao.colunas) {
            if (c.somar) {
                // The aggregate adds the field over the rows of the data band, and the footer text
                // refers to it by this name, for example "[SomaVendasTOTAL]". Both have to be
                // built from the same string.
                const QString agregado = QStringLiteral("Soma%1%2").arg(secao.nome, c.campo);
                relatorio.addAggregate(agregado, rep::AggregateFunction::Sum,
                                       QStringLiteral("%1.%2").arg(secao.nome, c.campo), dados.name);
                rep::TextObject &s = rod.addText(QStringLiteral("MMTot%1%2").arg(secao.nome, c.campo), x, 2,
                                                 c.largura, 16, QStringLiteral("[%1]").arg(agregado));
                s.style.bold = true;
                s.style.fontSize = 8;
                s.hAlign = rep::HAlign::Right;
                s.displayFormat = c.formato;
                s.frame = rep::FrameTop;
            }
            x += c.largura;
        }
    }
    rep::Band &vazio = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("SM") + secao.nome, 40);
    // This band has no dataset to drive it, so the row count makes it print once.
    vazio.rowCount = 1;
    titulo(vazio, QStringLiteral("MMTitSM") + secao.nome, secao.titulo);
    vazio.addText(QStringLiteral("MMSM") + secao.nome, 0, 22, LarguraRelatorio, 16, TextoSemMovimentacao())
        .style.italic = true;
    vazio.visible = false;
    return dados;
}

// With `exibir` false all the bands are hidden, whatever `semLinhas` says. The null checks matter
// because a section without summed columns has no "FT" band.
void ExibeSecao(rep::Report &relatorio, const QString &nome, bool exibir, bool semLinhas)
{
    for (const QString &prefixo : {QStringLiteral("HD"), QStringLiteral("MD"), QStringLiteral("FT")})
        if (rep::Band *b = relatorio.findBand(prefixo + nome))
            b->visible = exibir && !semLinhas;
    if (rep::Band *b = relatorio.findBand(QStringLiteral("SM") + nome))
        b->visible = exibir && semLinhas;
}

rep::Band &AdicionaBloco(rep::Report &relatorio, const QString &nome, const QString &tituloBloco,
                         const std::vector<LinhaBloco> &linhas, const QString &dataSet)
{
    rep::ReportPage &pagina = *relatorio.pages.front();
    rep::Band &banda = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("BL") + nome,
                                      22 + AlturaLinhaRelatorio * double(linhas.size()));
    banda.dataSet = dataSet;
    if (dataSet.isEmpty())
        banda.rowCount = 1;
    titulo(banda, QStringLiteral("MMTitBL") + nome, tituloBloco);
    double y = 22;
    int i = 0;
    for (const LinhaBloco &l : linhas) {
        rep::TextObject &r = banda.addText(QStringLiteral("MMRot%1%2").arg(nome).arg(i), 0, y, 150,
                                           AlturaLinhaRelatorio, l.rotulo);
        r.style.bold = true;
        r.style.fontSize = 8;
        rep::TextObject &v = banda.addText(QStringLiteral("MMVal%1%2").arg(nome).arg(i), 150, y,
                                           LarguraRelatorio - 150, AlturaLinhaRelatorio, l.valor);
        v.style.fontSize = 8;
        v.wordWrap = false;
        y += AlturaLinhaRelatorio;
        ++i;
    }
    return banda;
}

namespace {

rep::TextObject &textoGrade(rep::Band &b, const QString &nome, double x, double y, double w, const QString &t,
                            bool negrito = false, double fonte = 8)
{
    rep::TextObject &o = b.addText(nome, x, y, w, 14, t);
    o.style.fontSize = fonte;
    o.style.bold = negrito;
    o.wordWrap = false;
    return o;
}

} // namespace

// Pairs fill the grid from left to right, then down. With three columns each cell is 239.37 wide:
// 96 for the label, 141.37 less 2 of it for the value, and a small gap before the next cell.
// `colunas` is a divisor and must be at least 1.
rep::Band &AdicionaGrade(rep::ReportPage &p, rep::BandKind tipo, const QString &nome, const QString &dataSet,
                         const QString &titulo, const std::vector<ParGrade> &pares, int colunas)
{
    constexpr double kLinha = 14;
    const double largura = LarguraRelatorio / colunas;
    const double topo = titulo.isEmpty() ? 2 : 20;
    rep::Band &b = p.addBand(tipo, nome, topo);
    b.dataSet = dataSet;
    if (dataSet.isEmpty() && tipo == rep::BandKind::MasterData)
        b.rowCount = 1;
    if (!titulo.isEmpty()) {
        rep::TextObject &t = textoGrade(b, QStringLiteral("MMTit") + nome, 0, 2, LarguraRelatorio, titulo, true, 10);
        t.frame = rep::FrameBottom;
    }
    int coluna = 0;
    double y = topo;
    for (std::size_t i = 0; i < pares.size(); ++i) {
        const ParGrade &par = pares[i];
        if (par.rotulo.isEmpty()) {
            // A full-width pair can't share a line, so a partly filled one is closed first.
            if (coluna > 0)
                y += kLinha;
            rep::TextObject &v =
                textoGrade(b, QStringLiteral("MMVal%1%2").arg(nome).arg(i), 0, y, LarguraRelatorio, par.valor);
            v.wordWrap = true;
            // Text and band both have to stretch: the text grows with its content and the band
            // makes room for it.
            v.stretch = true;
            b.stretch = true;
            y += kLinha;
            coluna = 0;
            continue;
        }
        const double x = coluna * largura;
        textoGrade(b, QStringLiteral("MMRot%1%2").arg(nome).arg(i), x, y, 96, par.rotulo, true);
        textoGrade(b, QStringLiteral("MMVal%1%2").arg(nome).arg(i), x + 96, y, largura - 98, par.valor);
        if (++coluna == colunas) {
            coluna = 0;
            y += kLinha;
        }
    }
    // The last line counts only if it is partly filled, since a full one has already moved `y`.
    // Four pairs in three columns under a title give 34 + 14 + 4 = 52.
    b.height = y + (coluna > 0 ? kLinha : 0) + 4;
    return b;
}

// Opens and closes the query itself, so the caller only has to set its parameters beforehand. The
// rows are copied, and the result no longer depends on the query.
std::shared_ptr<rep::TableReportData> LeDadosConsulta(platform::db::Query &consulta)
{
    consulta.open();
    QStringList nomes = consulta.fieldNames();
    auto dados = std::make_shared<rep::TableReportData>(nomes);
    const int colunas = int(nomes.size());
    std::vector<bool> emDouble(static_cast<size_t>(colunas)); // read as a double (the columns' kinds looked up once)
    for (int i = 0; i < colunas; ++i)
        emDouble[size_t(i)] = consulta.fieldInfo(i).scale > 0;
    for (; !consulta.eof(); consulta.next()) {
        QVariantList linha;
        linha.reserve(colunas);
        for (int i = 0; i < colunas; ++i) {
            const platform::db::Field f = consulta.field(i);
            // A null stays an invalid QVariant instead of turning into 0 or an empty text.
            if (f.isNull())
                linha.append(QVariant());
            else if (emDouble[size_t(i)])
                linha.append(f.asDouble());
            else
                linha.append(f.asVariant());
        }
        dados->addRow(linha);
    }
    consulta.close();
    return dados;
}

void CinzaDocumentosGerenciais(rep::Report &relatorio, const QString &nome)
{
    rep::Band *dados = relatorio.findBand(QStringLiteral("MD") + nome);
    if (!dados)
        return;
    // A handler already on the band is kept and runs first, so the colour set here wins over one
    // it sets.
    const auto anterior = dados->beforePrint;
    // The report is captured by reference and must outlive the handler; `nome` is copied.
    dados->beforePrint = [&relatorio, nome, anterior](rep::Band &b) {
        if (anterior)
            anterior(b);
        const bool cinza =
            relatorio.value(nome + QStringLiteral(".NF_MODELO")).toString().trimmed() == QLatin1String("GR");
        // The same text objects serve each row, so black has to be set again, or the rows after a
        // grey one would stay grey.
        for (auto &o : b.objects)
            if (auto *txt = dynamic_cast<rep::TextObject *>(o.get()))
                txt->style.color = cinza ? QColor(128, 128, 128) : QColor(Qt::black);
    };
}

} // namespace tavil::backoffice
