/*
 * Lays a conference out as a banded roll report and sends it to a print queue. MontaConferencia
 * builds header, items and totals, each through its own Linhas, which opens a new child band
 * whenever a line is finished. All three share one Textos, which collects the fixed texts and
 * hands back field expressions for them; its dataset is registered last, once every text has been
 * added. ImprimeConferencia then has the report prepared, which is when the fields are resolved
 * and cancelled rows are struck through, and prints the result.
 */
#include "pos/sale/imports/conference_report.h"

#include <memory>

#include "platform/core/format.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "pos/nfce/receipts/impressao.h"
#include "shared/routines/reports/print_queue.h"
#include "shared/routines/text/numbers.h"

namespace tavil::pos {

namespace rep = platform::report;

namespace {

// 96 units to the inch of 25.4 mm, so 72 mm are about 272 units.
constexpr double kMm = 96.0 / 25.4; // report units per millimetre

QString Valor(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Quantities and prices in the program's display masks (the station's decimals); the other values in two.
QString Quantidade(Currency v)
{
    return shared::FormataQuantidade(v);
}

QString Preco(Currency v)
{
    return shared::FormataPreco(v);
}

// An addition's count as a whole number when it is one ("2 BACON").
QString QuantidadeAdicional(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.###"), v);
}

// Used both in the expressions campo returns and in the registration of the dataset; the two have
// to agree or the texts won't be found.
const QString kTextos = QStringLiteral("frxTextos");

// The printout's fixed texts as the fields of a one-row dataset, so a name or a note holding brackets prints
// as it stands.
class Textos
{
public:
    // Stores the text and returns the expression that reads it back by position: the third text
    // gives [frxTextos.L2]. Equal texts get a field each.
    QString campo(const QString &t)
    {
        m_valores << t;
        return QStringLiteral("[%1.L%2]").arg(kTextos).arg(m_valores.size() - 1);
    }
    // Copies the texts collected so far into a single row. A text added afterwards would have an
    // expression without a field, so this is called after the last line is laid out.
    std::shared_ptr<rep::TableReportData> dados() const
    {
        QStringList campos;
        QVariantList linha;
        for (int i = 0; i < m_valores.size(); ++i) {
            campos << QStringLiteral("L%1").arg(i);
            linha << m_valores[i];
        }
        auto d = std::make_shared<rep::TableReportData>(campos);
        d->addRow(linha);
        return d;
    }

private:
    QStringList m_valores;
};

// The lines of a section, each in a band of its own chained as children of the section's band, so a line
// that wraps pushes the next one down.
class Linhas
{
public:
    // Keeps references to the page, the band and the texts, so it must not outlive them. The
    // band's height is zeroed here and set again when the first text arrives, so a band handed
    // over must not already hold something that needs its height.
    Linhas(rep::ReportPage &pagina, rep::Band &banda, double largura, double fonte, Textos &textos)
        : m_pagina(pagina), m_banda(&banda), m_largura(largura), m_fonte(fonte), m_textos(textos)
    {
        m_banda->height = 0;
    }

    // A negative largura means the rest of the line from x. The object is returned so that the
    // caller can change its style, as the password and the additions do.
    rep::TextObject &texto(const QString &t, rep::HAlign alinhamento = rep::HAlign::Center, bool negrito = false,
                           double x = 0, double largura = -1, bool quebra = true)
    {
        return expressao(m_textos.campo(t), alinhamento, negrito, x, largura, quebra);
    }
    // A text whose brackets are the report's own expressions (a dataset's field, the date).
    rep::TextObject &expressao(const QString &t, rep::HAlign alinhamento = rep::HAlign::Center, bool negrito = false,
                               double x = 0, double largura = -1, bool quebra = true)
    {
        // Fetched first because it may open a new band, and the object's name is built from that
        // band: the first text in Itens is TxtItens_0.
        rep::Band &b = atual();
        rep::TextObject &o = b.addText(QStringLiteral("Txt%1_%2").arg(b.name).arg(b.objects.size()), x, 0,
                                       largura < 0 ? m_largura - x : largura, altura(), t);
        o.style.fontName = QStringLiteral("Arial Narrow");
        o.style.fontSize = m_fonte;
        o.style.bold = negrito;
        o.hAlign = alinhamento;
        // Wrapping and stretching go together, so a long text grows downwards instead of being
        // cut. The column cells pass false and keep to one row.
        o.wordWrap = quebra;
        o.stretch = quebra;
        return o;
    }
    void linha(const QString &t, rep::HAlign alinhamento = rep::HAlign::Center, bool negrito = false)
    {
        texto(t, alinhamento, negrito);
        avanca();
    }
    // A label on the left and its value on the right.
    void par(const QString &rotulo, const QString &valor, bool negrito = false)
    {
        // Both texts go into the same band, 60% of the width for the label and 40% for the value,
        // because avanca comes only after the second.
        texto(rotulo, rep::HAlign::Left, negrito, 0, m_largura * 0.6);
        texto(valor, rep::HAlign::Right, negrito, m_largura * 0.6, m_largura * 0.4);
        avanca();
    }
    // The dash count follows from width and font size, cut to a whole number: 272 units at size 8
    // give 272 / 4.96, so 54 dashes.
    void tracejado() { linha(QString(int(m_largura / (m_fonte * 0.62)), QLatin1Char('-'))); }
    // The line being filled is done: the next texts go to a new band printed after it.
    void avanca() { m_cheia = true; }
    double altura() const { return m_fonte * 1.7; }
    double largura() const { return m_largura; }

private:
    // Returns the band for the next text. A finished line opens its successor only here, so
    // calling avanca twice, or after the last line, leaves no empty band behind.
    rep::Band &atual()
    {
        if (m_cheia) {
            // The name extends the current band's and adds a running number: Cabecalho,
            // Cabecalho_1, Cabecalho_1_2. Bands are linked by name, so names must not repeat
            // within the page.
            rep::Band &filho = m_pagina.addBand(rep::BandKind::Child,
                                                m_banda->name + QStringLiteral("_%1").arg(++m_filhos), 0);
            m_banda->child = filho.name;
            m_banda = &filho;
            m_cheia = false;
        }
        m_banda->height = altura();
        m_banda->stretch = true;
        return *m_banda;
    }
    rep::ReportPage &m_pagina;
    rep::Band *m_banda;
    double m_largura, m_fonte;
    Textos &m_textos;
    bool m_cheia = false;
    int m_filhos = 0;
};

} // namespace

// "10" gives 10; an empty text, "8,5", "0" or "-3" falls back to 8.
int FonteConferencia(const QString &parametro)
{
    bool ok = false;
    const int f = parametro.trimmed().toInt(&ok);
    return ok && f > 0 ? f : 8;
}

void MontaConferencia(rep::Report &r, const TConferencia &c, bool mm58, int fonte, int margemEsquerda)
{
    r.name = c.titulo;
    rep::ReportPage &p = r.addPage(QStringLiteral("Page1"));
    // Sets the paper width and side margins that largura is worked out from, so it has to come
    // first.
    ConfiguraPaginaRolo(p, margemEsquerda, mm58);
    p.topMargin = p.bottomMargin = 2;
    const double largura = (p.paperWidth - p.leftMargin - p.rightMargin) * kMm;
    // The narrow layout has a fixed size and ignores fonte.
    const double tamanho = mm58 ? 6 : fonte;

    rep::Band &titulo = p.addBand(rep::BandKind::ReportTitle, QStringLiteral("Cabecalho"), 0);
    rep::Band *inicio = &titulo;
    if (!c.logo.isNull()) {
        // The emitter's logo above everything, the header's lines in the band after it.
        const double altura = (mm58 ? 12 : 16) * kMm;
        titulo.height = altura;
        rep::PictureObject &logo = titulo.addPicture(QStringLiteral("imgLogo"), 0, 0, largura, altura);
        logo.image = c.logo;
        // The texts need a band of their own here: Linhas would reset the title band's height,
        // which has just been set to fit the picture.
        inicio = &p.addBand(rep::BandKind::Child, QStringLiteral("CabecalhoTextos"), 0);
        titulo.child = inicio->name;
    }
    rep::Band &cab = *inicio;
    Textos textos;
    Linhas t(p, cab, largura, tamanho, textos);
    t.linha(c.emitente.nome, rep::HAlign::Center, true);
    if (c.imprimeEmitente)
        t.linha(QStringLiteral("CNPJ: ") + c.emitente.cnpj + QStringLiteral(" - IE: ") + c.emitente.ie);
    t.linha(c.emitente.endereco);
    t.linha(c.titulo, rep::HAlign::Center, true);
    // A password of 0 means there is none, and the line is left out.
    if (c.senha != 0) {
        // the password bold, right-aligned and larger than the header
        t.texto(QStringLiteral("SENHA: ") + QString::number(c.senha), rep::HAlign::Right, true)
            .style.fontSize = tamanho + 4;
        t.avanca();
    }
    t.linha(c.resumo.naoFiscal1, rep::HAlign::Center, true);
    t.linha(c.resumo.naoFiscal2, rep::HAlign::Center, true);
    t.tracejado();
    const QStringList cabecas{QStringLiteral("Qtd."), QStringLiteral("Und."), QStringLiteral("Vlr.Unit."),
                              QStringLiteral("Desc."), QStringLiteral("Vlr.Total")};
    // Five equal columns, used for these headings and again for the item values, so the two line
    // up.
    const double coluna = largura / 5;
    if (mm58) {
        t.linha(QStringLiteral("Descrição"), rep::HAlign::Left);
    } else {
        t.texto(QStringLiteral("Descrição"), rep::HAlign::Left);
        t.avanca();
    }
    for (int i = 0; i < cabecas.size(); ++i)
        t.texto(cabecas[i], i == 1 ? rep::HAlign::Center : rep::HAlign::Right, false, i * coluna, coluna, false);
    t.avanca();
    t.tracejado();

    // The items: one row per line, the description, then the values and the additions.
    auto itens = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("DESCRICAO"), QStringLiteral("QTD"), QStringLiteral("MEDIDA"), QStringLiteral("UNITARIO"),
        QStringLiteral("DESCONTO"), QStringLiteral("TOTAL"), QStringLiteral("CANCELADO"), QStringLiteral("PORCAO"),
        QStringLiteral("ADICIONAIS")});
    for (const TLinhaConferencia &l : c.linhas) {
        // The additions are joined by line breaks into one field, so a line stays a single dataset
        // row however many it has.
        QStringList adicionais;
        for (const TAdicionalConferencia &a : AdicionaisDaLinha(c.adicionais, l))
            adicionais << QStringLiteral("   ") + QuantidadeAdicional(a.qtd) + QStringLiteral(" ") + a.texto;
        const bool porcao = l.idItemPizza != 0;
        // The PAF text is used only when it isn't blank. Portion lines are built without one and
        // so keep their own description.
        const QString descricao = c.ajustesSC && !l.descricaoPaf.trimmed().isEmpty() ? l.descricaoPaf : l.descricao;
        // The values follow the order of the field names declared above. A portion row is indented
        // and leaves quantity, measure and prices blank, since those belong to its item.
        itens->addRow({porcao ? QStringLiteral("   ") + descricao : descricao,
                       porcao ? QString() : Quantidade(l.qtd), porcao ? QString() : l.medida,
                       porcao ? QString() : Preco(l.unitario()), porcao ? QString() : Preco(l.desconto),
                       porcao ? QString() : Preco(l.total),
                       l.cancelado ? QStringLiteral("S") : QStringLiteral("N"),
                       porcao ? QStringLiteral("S") : QString(), adicionais.join(QLatin1Char('\n'))});
    }
    r.setDataSet(QStringLiteral("frxItens"), itens);
    rep::Band &md = p.addBand(rep::BandKind::MasterData, QStringLiteral("Itens"), 0);
    md.dataSet = QStringLiteral("frxItens");
    // From here the texts are expressions over frxItens, evaluated again for each row, so they
    // bypass Textos.
    Linhas i(p, md, largura, tamanho, textos);
    i.expressao(QStringLiteral("[frxItens.DESCRICAO]"), rep::HAlign::Left);
    i.avanca();
    // Same order as the column headings, including the centred second column.
    const QStringList campos{QStringLiteral("QTD"), QStringLiteral("MEDIDA"), QStringLiteral("UNITARIO"),
                             QStringLiteral("DESCONTO"), QStringLiteral("TOTAL")};
    for (int k = 0; k < campos.size(); ++k)
        i.expressao(QStringLiteral("[frxItens.%1]").arg(campos[k]), k == 1 ? rep::HAlign::Center : rep::HAlign::Right,
                false, k * coluna, coluna, false);
    i.avanca();
    rep::TextObject &adic = i.expressao(QStringLiteral("[frxItens.ADICIONAIS]"), rep::HAlign::Left);
    // Besides the look, italic is the mark by which risca leaves the additions alone; another
    // italic text in these bands would be skipped too.
    adic.style.italic = true;
    // A cancelled line struck through (in red unless the printer is an Elgin i9); its additions as they are.
    const auto risca = [&r, elgin = c.elginI9](rep::Band &b) {
        // Runs before each band prints and reads the current row through r, held by reference, so
        // the report must still exist when it is prepared.
        const bool cancelado = r.value(QStringLiteral("frxItens.CANCELADO")).toString() == QLatin1String("S");
        for (auto &o : b.objects)
            if (auto *txt = dynamic_cast<rep::TextObject *>(o.get()); txt && !txt->style.italic) {
                // Both properties are set for valid rows as well, because the same objects serve
                // every row and would otherwise keep the strike and colour of a cancelled one.
                txt->style.strikeOut = cancelado;
                txt->style.color = cancelado && !elgin ? QColor(Qt::red) : QColor(Qt::black);
            }
    };
    // Follows the chain from the description band through its children. It must come after the
    // last text of the items, since a band added later would not get the handler.
    for (rep::Band *b = &md; b; b = b->child.isEmpty() ? nullptr : p.findBand(b->child))
        b->beforePrint = risca;

    rep::Band &sm = p.addBand(rep::BandKind::Summary, QStringLiteral("Totais"), 0);
    Linhas s(p, sm, largura, tamanho, textos);
    const TResumoConferencia &z = c.resumo;
    // In both widths the non-fiscal lines close the item list as they close the totals.
    s.tracejado();
    s.linha(z.naoFiscal1, rep::HAlign::Center, true);
    s.linha(z.naoFiscal2, rep::HAlign::Center, true);
    s.par(QStringLiteral("Total de Itens:"), Preco(z.totalItens));
    s.par(QStringLiteral("Valor de desconto:"), Valor(z.desconto));
    s.par(mm58 ? QStringLiteral("Valor Adicional:") : QStringLiteral("Valor adicional:"), Valor(z.adicional));
    s.par(QStringLiteral("Taxa de ") + z.tipoTaxa + QStringLiteral(":"), Valor(z.taxaServico));
    s.par(QStringLiteral("Taxa Couvert:"), Valor(z.couvert));
    s.par(QStringLiteral("SubTotal:"), Preco(z.subtotal));
    s.par(QStringLiteral("Valor adiantamentos:"), Valor(z.adiantamento));
    s.par(QStringLiteral("Total a Pagar:"), Preco(z.totalPagar), true);
    // Zero occupants marks a document that isn't a table, which prints neither line.
    if (z.ocupantes > 0) {
        s.par(QStringLiteral("Ocupantes:"), QString::number(z.ocupantes));
        s.par(QStringLiteral("R$: "), Valor(z.valorOcupantes));
    }
    s.linha(QStringLiteral("Atendente: ") + z.atendente, rep::HAlign::Left);
    s.linha(z.naoFiscal1, rep::HAlign::Center, true);
    s.linha(z.naoFiscal2, rep::HAlign::Center, true);
    // The address needs both the setting and a customer; with either missing the whole block is
    // skipped.
    if (c.imprimeEndereco && c.temCliente) {
        const TClienteConferencia &k = c.cliente;
        s.tracejado();
        s.linha(QStringLiteral("Dados para entrega:"), rep::HAlign::Left, true);
        s.avanca();
        s.linha(QStringLiteral("Cliente: ") + k.nome, rep::HAlign::Left);
        s.linha(QStringLiteral("Fone: ") + k.fone, rep::HAlign::Left);
        s.linha(QStringLiteral("Endereço: ") + k.endereco, rep::HAlign::Left);
        const QString complemento = QStringLiteral("Complemento: ") + k.complemento;
        const QString bairro = QStringLiteral("Bairro: ") + k.bairro;
        // The narrow layout prints the district before the complement, the wide one the other way
        // round.
        s.linha(mm58 ? bairro : complemento, rep::HAlign::Left);
        s.linha(mm58 ? complemento : bairro, rep::HAlign::Left);
        s.linha(QStringLiteral("Cidade: ") + k.cidade, rep::HAlign::Left);
        if (!k.horaEntrega.trimmed().isEmpty())
            s.linha(QStringLiteral("Hora entrega: ") + k.horaEntrega, rep::HAlign::Left);
        s.linha(QStringLiteral("Observações: ") + k.obs, rep::HAlign::Left);
    }
    // An empty title means the order has no platform payments.
    if (!c.ifood.titulo.isEmpty()) {
        s.linha(c.ifood.titulo, rep::HAlign::Left, true);
        s.linha(c.ifood.mensagem, rep::HAlign::Left, true);
    }
    // For an order paid online the list is empty, so only the title and message above are printed.
    for (const TPagamentoIfoodConferencia &pg : c.ifood.pagamentos) {
        s.tracejado();
        s.par(QStringLiteral("Tipo pagamento"), pg.tipoPagamento);
        // Cash rows have no brand line, and the amount given appears only when it exceeds the
        // value; the change is printed either way, as 0,00 or 0.00 when there is none.
        if (pg.imprimeBandeira)
            s.par(QStringLiteral("Bandeira"), pg.bandeira);
        if (pg.imprimeValorPago)
            s.par(QStringLiteral("Cliente vai pagar"), Valor(pg.valorPago));
        s.par(QStringLiteral("Valor da venda"), Valor(pg.valor));
        s.par(QStringLiteral("Troco"), Valor(pg.troco), true);
    }
    // Goes through expressao so the report evaluates the brackets; through texto they would print
    // as written.
    s.expressao(QStringLiteral("[Date #ddd/mm/yyyy] [Time #dhh:mm:ss]"), rep::HAlign::Center);
    s.avanca();
    // Last on purpose: header, items and totals have all added their texts by now.
    r.setDataSet(kTextos, textos.dados());
}

void ImprimeConferencia(const TConferencia &conferencia, bool mm58, int fonte, const QString &fila)
{
    rep::Report r;
    // The left margin isn't passed, so it takes its default of 0.
    MontaConferencia(r, conferencia, mm58, fonte);
    // Has to run before prepared() is read, and while conferencia's report r is still in scope for
    // the band handlers.
    r.prepare();
    shared::ImprimeNaFila(r.prepared(), fila, 1);
}

} // namespace tavil::pos
