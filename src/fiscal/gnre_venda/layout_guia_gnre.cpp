/*
 * Builds the report definition of the guide by placing its objects in code. CriaLayoutGuiaGNRE
 * sets up the page and one master band bound to the Guia dataset, then has desenhaVia draw each
 * copy through a Desenhista, which turns millimetres into report units and adds a suffix to the
 * object names. desenhaVia returns the height it used, and that height places the cut line and the
 * second copy and finally sets the height of the band. Texts in square brackets are templates for
 * dataset fields, while the typeable line is formatted by a callback just before it prints.
 */
#include "fiscal/gnre_venda/layout_guia_gnre.h"

#include <QString>

#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/gnre_venda/codigos_guia.h"
#include "platform/report/report_definition.h"

namespace tavil::fiscal::gnre {

namespace {

using namespace platform::report;

constexpr double kAlturaCampo = 9; // mm: a label line and a value line

// Places the guide's boxes on a band, in millimetres from (x0, y0) on a width of `largura`.
class Desenhista
{
public:
    // The suffix goes onto the name of each object created here. It is empty for the first copy
    // and "2" for the second, so both copies can sit on one band without sharing names.
    Desenhista(Band &banda, double x0, double y0, double largura, const QString &sufixo)
        : m_banda(banda), m_x0(x0), m_y0(y0), m_largura(largura), m_sufixo(sufixo)
    {
    }

    double largura() const { return m_largura; }

    // A framed box with a small label on top and the template under it.
    TextObject &campo(const QString &nome, double x, double y, double w, double h, const QString &rotulo,
                      const QString &modelo, HAlign alinhamento = HAlign::Left, double fonte = 8,
                      bool negrito = false)
    {
        // The label takes the top 3.4 mm and the value the rest, so a 9 mm box leaves 5.6 mm for
        // the value. The label has no bottom line and the value no top line, which makes the two
        // read as one box. The value object is the one returned.
        TextObject &r = texto(QStringLiteral("lbl") + nome, x, y, w, 3.4, rotulo, 5.5, false);
        r.frame = FrameLeft | FrameTop | FrameRight;
        TextObject &v = texto(QStringLiteral("mem") + nome, x, y + 3.4, w, h - 3.4, modelo, fonte, negrito);
        v.frame = FrameLeft | FrameBottom | FrameRight;
        v.hAlign = alinhamento;
        return v;
    }

    // The other text helper, campo, goes through here, so the font, the wrapping, the origin shift
    // and the suffix are set in one place. The returned reference lets a caller adjust alignment
    // afterwards.
    TextObject &texto(const QString &nome, double x, double y, double w, double h, const QString &modelo,
                      double fonte, bool negrito)
    {
        TextObject &t = m_banda.addText(nome + m_sufixo, mmToUnits(m_x0 + x), mmToUnits(m_y0 + y),
                                        mmToUnits(w), mmToUnits(h), modelo);
        t.style.fontName = QStringLiteral("Arial");
        t.style.fontSize = fonte;
        t.style.bold = negrito;
        t.wordWrap = true;
        return t;
    }

    // Stores the template and the drawing routine together on the object; the routine receives the
    // painter, the rectangle and the text to encode.
    CustomObject &custom(const QString &nome, double x, double y, double w, double h, const QString &valor,
                         CustomObject::DrawFunction desenho)
    {
        CustomObject &c = m_banda.addCustom(nome + m_sufixo, mmToUnits(m_x0 + x), mmToUnits(m_y0 + y),
                                            mmToUnits(w), mmToUnits(h));
        c.value = valor;
        c.draw = std::move(desenho);
        return c;
    }

    ShapeObject &caixa(const QString &nome, double x, double y, double w, double h)
    {
        return m_banda.addShape(nome + m_sufixo, mmToUnits(m_x0 + x), mmToUnits(m_y0 + y), mmToUnits(w),
                                mmToUnits(h));
    }

    // A height of 0 makes the line horizontal.
    LineObject &linha(const QString &nome, double x, double y, double w)
    {
        return m_banda.addLine(nome + m_sufixo, mmToUnits(m_x0 + x), mmToUnits(m_y0 + y), mmToUnits(w), 0);
    }

private:
    Band &m_banda;
    double m_x0, m_y0, m_largura;
    QString m_sufixo;
};

// The tail of an amount template: it closes the bracket that moeda opens, so the two are only
// meaningful together.
const QString kValor = QStringLiteral(" #,##0.00]");

// For example, moeda("Juros") gives "[Juros #,##0.00]".
QString moeda(const char *campo)
{
    return QStringLiteral("[") + QLatin1String(campo) + kValor;
}

// One copy of the guide; returns its height in millimetres.
double desenhaVia(Desenhista &d, const QString &via)
{
    // Two columns are filled side by side. On a width of 198.9 mm the left one gets 136.9 mm and
    // the right one 62 mm. y follows the left column, and the right-hand boxes are placed by
    // offsets from it.
    const double w = d.largura();
    const double direita = 62;           // the right-hand column of amounts
    const double esquerda = w - direita; // the left-hand column of data
    double y = 0;

    d.texto(QStringLiteral("memTitulo"), 0, y, esquerda, 10,
            QStringLiteral("GNRE - Guia Nacional de Recolhimento de Tributos Estaduais"), 10, true)
        .vAlign = VAlign::Center;
    d.texto(QStringLiteral("memVia"), esquerda, y, direita, 4, via, 6, false).hAlign = HAlign::Right;
    // The right column starts 1 mm down, at 1 to 10 mm, and from there its boxes touch: 10 to 19,
    // 19 to 28, 28 to 37, 37 to 46 and 46 to 55. The offsets +5, -4 and +1 further down keep that
    // chain, so changing the height of a row on the left means adjusting them too.
    d.campo(QStringLiteral("UFFavorecida"), esquerda, y + 1, direita / 2, kAlturaCampo,
            QStringLiteral("UF Favorecida"), QStringLiteral("[UFFavorecida]"), HAlign::Center, 9, true);
    d.campo(QStringLiteral("CodReceita"), esquerda + direita / 2, y + 1, direita / 2, kAlturaCampo,
            QStringLiteral("Código da Receita"), QStringLiteral("[CodReceita]"), HAlign::Center, 9, true);
    y += 10;

    // Issuer.
    d.texto(QStringLiteral("memTituloEmitente"), 0, y, esquerda, 4,
            QStringLiteral("Dados do Contribuinte Emitente"), 7, true);
    d.campo(QStringLiteral("NumeroControle"), esquerda, y, direita, kAlturaCampo,
            QStringLiteral("Nº de Controle"), QStringLiteral("[NumeroControle]"), HAlign::Right, 9, true);
    // Only the 4 mm section title is skipped here, not the 9 mm control number box beside it,
    // which reaches down next to the issuer's name.
    y += 4;
    d.campo(QStringLiteral("RazaoSocialEmitente"), 0, y, esquerda - 45, kAlturaCampo,
            QStringLiteral("Razão Social"), QStringLiteral("[RazaoSocialEmitente]"));
    d.campo(QStringLiteral("DocEmitente"), esquerda - 45, y, 45, kAlturaCampo,
            QStringLiteral("CPF/CNPJ/Insc. Estadual"), QStringLiteral("[DocEmitente]"));
    d.campo(QStringLiteral("DataVencimento"), esquerda, y + 5, direita, kAlturaCampo,
            QStringLiteral("Data de Vencimento"), QStringLiteral("[DataVencimento #dd/mm/yyyy]"),
            HAlign::Right, 9, true);
    y += kAlturaCampo;
    d.campo(QStringLiteral("EnderecoEmitente"), 0, y, esquerda, kAlturaCampo, QStringLiteral("Endereço"),
            QStringLiteral("[EnderecoEmitente]"));
    y += kAlturaCampo;
    // The 62 subtracted here is the sum of the three boxes that follow, 12 for UF, 22 for CEP and
    // 28 for the telephone. It equals the width of the right column only by coincidence.
    d.campo(QStringLiteral("MunicipioEmitente"), 0, y, esquerda - 62, kAlturaCampo,
            QStringLiteral("Município"), QStringLiteral("[MunicipioEmitente]"));
    d.campo(QStringLiteral("UFEmitente"), esquerda - 62, y, 12, kAlturaCampo, QStringLiteral("UF"),
            QStringLiteral("[UFEmitente]"), HAlign::Center);
    d.campo(QStringLiteral("CEPEmitente"), esquerda - 50, y, 22, kAlturaCampo, QStringLiteral("CEP"),
            QStringLiteral("[CEPEmitente]"));
    d.campo(QStringLiteral("TelefoneEmitente"), esquerda - 28, y, 28, kAlturaCampo,
            QStringLiteral("Telefone"), QStringLiteral("[TelefoneEmitente]"));
    d.campo(QStringLiteral("NumDocOrigem"), esquerda, y - 4, direita, kAlturaCampo,
            QStringLiteral("Nº Documento de Origem"), QStringLiteral("[NumDocOrigem]"), HAlign::Right);
    y += kAlturaCampo;

    // Recipient.
    d.texto(QStringLiteral("memTituloDestinatario"), 0, y, esquerda, 4,
            QStringLiteral("Dados do Destinatário"), 7, true);
    d.campo(QStringLiteral("PerMesAnoRef"), esquerda, y - 4, direita, kAlturaCampo,
            QStringLiteral("Período de Referência"), QStringLiteral("[PerMesAnoRef]"), HAlign::Right);
    y += 4;
    d.campo(QStringLiteral("DocDestinatario"), 0, y, 50, kAlturaCampo,
            QStringLiteral("CPF/CNPJ/Insc. Estadual"), QStringLiteral("[DocDestinatario]"));
    d.campo(QStringLiteral("MunicipioDestinatario"), 50, y, esquerda - 50, kAlturaCampo,
            QStringLiteral("Município"), QStringLiteral("[MunicipioDestinatario]"));
    d.campo(QStringLiteral("Parcela"), esquerda, y + 1, direita, kAlturaCampo, QStringLiteral("Parcela"),
            QStringLiteral("[Parcela]"), HAlign::Right);
    y += kAlturaCampo;

    // Information, reserved area and the amounts beside them.
    const double yInfo = y;
    d.campo(QStringLiteral("Produto"), 0, y, esquerda, kAlturaCampo, QStringLiteral("Produto"),
            QStringLiteral("[Produto]"));
    y += kAlturaCampo;
    d.campo(QStringLiteral("InfoComplementares"), 0, y, esquerda, 14,
            QStringLiteral("Informações Complementares"), QStringLiteral("[InfoComplementares]"),
            HAlign::Left, 7);
    y += 14;
    d.campo(QStringLiteral("Convenio"), 0, y, esquerda / 2, kAlturaCampo, QStringLiteral("Convênio"),
            QStringLiteral("[Convenio]"));
    d.campo(QStringLiteral("DataLimitePagamento"), esquerda / 2, y, esquerda / 2, kAlturaCampo,
            QStringLiteral("Documento válido para pagamento até"),
            QStringLiteral("[DataLimitePagamento #dd/mm/yyyy]"), HAlign::Center, 9, true);
    y += kAlturaCampo;
    d.campo(QStringLiteral("Reservado"), 0, y, esquerda, kAlturaCampo,
            QStringLiteral("Reservado à Fiscalização"), QStringLiteral("[Reservado]"), HAlign::Left, 6);
    y += kAlturaCampo;

    // The amounts run on their own cursor because their rows are lower than those on the left. It
    // starts at 55 mm, exactly where the Parcela box ends.
    double ya = yInfo + 1;
    // The first string is both the box name and the dataset field used in the template, so it must
    // match a field of Guia. The second is the printed label, which holds accents and is therefore
    // read as UTF-8.
    const std::pair<const char *, const char *> valores[] = {
        {"ValorPrincipal", "Valor Principal"},
        {"ValorFECP", "Valor FECP"},
        {"AtualizacaoMonetaria", "Atualização Monetária"},
        {"Juros", "Juros"},
        {"Multa", "Multa"},
    };
    for (const auto &[campo, rotulo] : valores) {
        d.campo(QLatin1String(campo), esquerda, ya, direita, 7.6, QString::fromUtf8(rotulo), moeda(campo),
                HAlign::Right, 8);
        ya += 7.6;
    }
    // Five rows of 7.6 mm take 38 mm, so the total sits at 93 to 102 mm.
    d.campo(QStringLiteral("ValorGNRE"), esquerda, ya, direita, kAlturaCampo,
            QStringLiteral("Total a Recolher"), moeda("ValorGNRE"), HAlign::Right, 10, true);
    ya += kAlturaCampo;
    // Continue below the longer column: the left one ends at 95 mm and the amounts at 102 mm, so y
    // becomes 102.
    y = std::max(y, ya);

    // The QR code of the PIX payment (or the box that says there is none), the typeable line and the
    // bar code.
    y += 1.5;
    const double ladoQr = 26;
    d.custom(QStringLiteral("imgQrCodePIX"), w - ladoQr, y, ladoQr, ladoQr, QStringLiteral("[QrCodePayload]"),
             [](QPainter &p, const QRectF &r, const QString &v) { DesenhaQrCode(p, r, v); });
    // The box and its notice occupy the same square as the QR code. All three are created for
    // every copy, and nothing is chosen between them while the layout is built.
    d.caixa(QStringLiteral("shpSemQRCodePIX"), w - ladoQr, y, ladoQr, ladoQr);
    d.texto(QStringLiteral("memSemQrCodePIX"), w - ladoQr + 1, y + 8, ladoQr - 2, 10,
            QStringLiteral("Pagamento via PIX indisponível para esta guia"), 6, false)
        .hAlign = HAlign::Center;
    d.texto(QStringLiteral("memRepresentacaoNumerica"), 0, y, w - ladoQr - 4, 6,
            QStringLiteral("[RepresentacaoNumerica]"), 10, true);
    // Interleaved 2 of 5 wants quiet zones: the bars start a little in from the left edge.
    d.custom(QStringLiteral("BarCode1"), 4, y + 8, 103, 13, QStringLiteral("[CodigoBarras]"),
             [](QPainter &p, const QRectF &r, const QString &v) { DesenhaCodigoBarrasI25(p, r, v); });
    // The QR code is the tallest item of this last strip, so it sets the end of the copy: 102 +
    // 1.5 + 26 + 1 gives 130.5 mm.
    y += ladoQr + 1;
    return y;
}

} // namespace

QString FormataLinhaDigitavel(const QString &linha)
{
    // Only the length is tested, so an empty line or one of another size comes back unchanged.
    if (linha.size() != 48)
        return linha;
    QStringList blocos;
    // Block i covers characters 12i to 12i + 11, the last being its check digit. Block 1, for
    // instance, is characters 12 to 22, a hyphen and character 23. The result has 55 characters.
    for (int i = 0; i < 4; ++i)
        blocos << linha.mid(i * 12, 11) + QLatin1Char('-') + linha.mid(i * 12 + 11, 1);
    return blocos.join(QLatin1Char(' '));
}

std::unique_ptr<Report> CriaLayoutGuiaGNRE(TfscTamanhoPapel papel)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Guia Nacional de Recolhimento de Tributos Estaduais - GNRE");
    ReportPage &pagina = r->addPage(QStringLiteral("Page1"));
    if (papel == TfscTamanhoPapel::tpA5) {
        // The sides are given upright and the landscape flag turns the sheet. Its 148 mm of height
        // less two margins of 8 mm leave 132 mm for a copy of 130.5 mm, so there is hardly room
        // for another row.
        pagina.paperWidth = 148;
        pagina.paperHeight = 210;
        pagina.landscape = true;
    }
    pagina.topMargin = 8;
    pagina.bottomMargin = 8;
    pagina.leftMargin = 6;
    pagina.rightMargin = 5.1;
    // pageWidth() is in report units and the margins in millimetres, hence the division first. A
    // page 210 mm wide leaves 198.9 mm.
    const double largura = (pagina.pageWidth() / UnitsPerMm) - pagina.leftMargin - pagina.rightMargin;

    // The height is 0 for now, as it is known only after the copies are drawn.
    Band &banda = pagina.addBand(BandKind::MasterData, QStringLiteral("MDGuia"), 0);
    banda.dataSet = QStringLiteral("Guia");
    banda.startNewPage = true;
    const bool duasVias = papel == TfscTamanhoPapel::tpA4_2vias;
    Desenhista primeira(banda, 0, 0, largura, QString());
    double altura = desenhaVia(primeira, duasVias ? QStringLiteral("1ª via") : QString());
    if (duasVias) {
        // With copies of 130.5 mm the cut line falls at 133.5 mm, midway in a 6 mm gap, and the
        // second copy starts at 136.5 mm. The band then ends at 267 mm, within the 281 mm an A4
        // sheet leaves between its margins.
        const double meio = altura + 6;
        Desenhista corte(banda, 0, 0, largura, QString());
        corte.linha(QStringLiteral("linCorte"), 0, altura + 3, largura).penWidth = 0.5;
        Desenhista segunda(banda, 0, meio, largura, QStringLiteral("2"));
        altura = meio + desenhaVia(segunda, QStringLiteral("2ª via"));
    }
    banda.height = mmToUnits(altura);
    // The callbacks keep a plain pointer to the report. It stays valid when the unique_ptr is
    // returned, because the Report object itself does not move.
    Report *relatorio = r.get();
    // The second name exists only on a two-copy sheet, so the lookup may find nothing and is
    // tested.
    for (const QString &nome :
         {QStringLiteral("memRepresentacaoNumerica"), QStringLiteral("memRepresentacaoNumerica2")})
        if (TextObject *t = r->findText(nome))
            t->beforePrint = [relatorio](ReportObject &o) {
                // Replaces the template text with the grouped digits of the current guide, read
                // again at each printing of the object.
                static_cast<TextObject &>(o).text = FormataLinhaDigitavel(
                    relatorio->value(QStringLiteral("RepresentacaoNumerica")).toString());
            };
    return r;
}

} // namespace tavil::fiscal::gnre
