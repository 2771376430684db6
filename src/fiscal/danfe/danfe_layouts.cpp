/*
 * Builds the printed forms in code: the A4 DANFE in portrait and landscape, the simplified one and
 * its label, the NFC-e roll, the event sheet and the number voiding sheet. LayoutPorNome turns a
 * model name into a TLayoutDanfe, and CriaLayout calls the matching builder, which returns a new
 * Report owned by the caller. The builders place bands and objects holding field expressions, not
 * values. What depends on the data is settled in beforePrint handlers, which look up datasets and
 * objects by name, so names must agree here and in the code that fills the datasets.
 */
#include "fiscal/danfe/danfe_layouts.h"

#include <QFileInfo>

#include <tuple>

#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/danfe/desenho_layout.h"
#include "fiscal/danfe/dfe_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_objects.h"

namespace tavil::fiscal {

using namespace platform::report;

namespace {

// The lines are broken by hand with \r, which the memo prints as they stand. layoutEvento prints
// this constant, not the xCondUso field of the event, and CondicaoUsoCartaCorrecao hands out the
// same text.
const QString kCondicaoUsoCCeImpressa = QStringLiteral(
    "A Carta de Correção é disciplinada pelo parágrafo 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de "
    "1970 "
    "e pode ser utilizada para regularização de erro ocorrido\rna emissão de documento fiscal, desde que o "
    "erro não "
    "esteja relacionado com:\rI - as variáveis que determinam o valor do imposto tais como: base de cálculo, "
    "alíquota, diferença de preço, quantidade, valor da operação ou da prestação;\rII - a correção de dados "
    "cadastrais que implique mudança do remetente ou do destinatário;\rIII - a data de emissão ou de saída.");

ReportPage &paginaA4(Report &r, bool paisagem)
{
    // The side margins leave 210 - 6 - 5.1 = 198.9 mm in portrait. That width is written out again
    // in corpoDanfe, in canhotoPaisagem and in the scale worked out by layoutDanfeA4, so a change
    // to a margin has to be made in all of them.
    ReportPage &p = r.addPage(QStringLiteral("Page1"));
    p.landscape = paisagem;
    p.leftMargin = 6;
    p.rightMargin = 5.1;
    p.topMargin = 8;
    p.bottomMargin = 8;
    return p;
}

// Instalment boxes side by side in "FATURA / DUPLICATAS".
constexpr int kColunasDuplicatas = 5;

// Builds the text of the invoice and instalments from their datasets while the band prints.
void preencheFatura(Report &r, Band &banda)
{
    // The handler keeps a reference to the report and runs long after this function has returned.
    // That holds because the Report lives on the heap: moving the unique_ptr that owns it does not
    // change its address.
    banda.beforePrint = [&r](Band &b) {
        ReportDataSet *fatura = r.dataSet(QStringLiteral("Fatura"));
        ReportDataSet *dups = r.dataSet(QStringLiteral("Duplicatas"));
        const bool temFatura = fatura && fatura->rowCount() > 0;
        const bool temDups = dups && dups->rowCount() > 0;
        // The band has a fixed row count and no dataset, so it would be printed for every note. It
        // is hidden here when there is neither an invoice row nor an instalment.
        b.visible = temFatura || temDups;
        if (!b.visible)
            return;
        // The cast is not checked and the result is used at once, so corpoDanfe must have created
        // a text object with exactly this name in this band. The same goes for MemoDup1 to
        // MemoDup5 and MemoDupRotulo1 to MemoDupRotulo5 below.
        auto *linhaFatura = static_cast<TextObject *>(b.findObject(QStringLiteral("MemoFatura")));
        QString texto;
        if (temFatura) {
            auto campo = [&](const char *n) {
                // Row 0 is enough because CarregaDadosFatura adds one row at most.
                return fatura->value(0, fatura->fieldIndex(QString::fromLatin1(n)));
            };
            texto = campo("Pagamento").toString();
            if (!campo("nFat").toString().isEmpty())
                texto += QStringLiteral("   Número: ") + campo("nFat").toString() +
                         QStringLiteral("   Valor Original: ") +
                         r.evaluate(QStringLiteral("[Fatura.vOrig #,##0.00]")) +
                         QStringLiteral("   Desconto: ") +
                         r.evaluate(QStringLiteral("[Fatura.vDesc #,##0.00]")) +
                         QStringLiteral("   Valor Líquido: ") +
                         r.evaluate(QStringLiteral("[Fatura.vLiq #,##0.00]"));
        }
        linhaFatura->text = texto;
        // Each instalment in its box: number, due date and amount on lines of their own, the titles on
        // the left and the values on the right, so that none wraps; the sixth goes below the first.
        QStringList rotulos(kColunasDuplicatas), valores(kColunasDuplicatas);
        for (int i = 0; temDups && i < dups->rowCount(); ++i) {
            // The amount is built by hand in Brazilian form. QString::number does not follow the
            // locale and always writes a point before the decimals, which is why the next step can
            // simply replace it with a comma.
            const QString valor =
                QString::number(dups->value(i, dups->fieldIndex(QStringLiteral("VDup"))).toDouble(), 'f', 2);
            QString valorBR = valor;
            valorBR.replace(QLatin1Char('.'), QLatin1Char(','));
            // thousands grouping
            const int virgula = valorBR.indexOf(QLatin1Char(','));
            // Points go in from right to left, so the positions still to come do not move. For
            // 1234567,50 the comma is at 7: a point at 4 gives 1234.567,50 and one at 1 gives
            // 1.234.567,50. The limit of 1 for negative amounts prevents a point right after the
            // sign: -123456,00 ends as -123.456,00.
            for (int p = virgula - 3; p > (valorBR.startsWith(QLatin1Char('-')) ? 1 : 0); p -= 3)
                valorBR.insert(p, QLatin1Char('.'));
            // From here to the end of the loop body, r is the column's title text and hides the
            // Report of the same name. With five columns, instalments 0 to 4 open the boxes and
            // instalment 5 goes back to column 0.
            QString &r = rotulos[i % kColunasDuplicatas];
            QString &v = valores[i % kColunasDuplicatas];
            // The same blank line is added to the titles and to the values. Each instalment takes
            // three lines on both sides, and equal line counts keep Número, Vencimento and Valor
            // level with their values.
            if (!r.isEmpty()) {
                r += QStringLiteral("\n\n");
                v += QStringLiteral("\n\n");
            }
            r += QStringLiteral("Número\nVencimento\nValor");
            v += dups->value(i, dups->fieldIndex(QStringLiteral("NDup"))).toString() + QLatin1Char('\n') +
                 dups->value(i, dups->fieldIndex(QStringLiteral("DVenc"))).toString() +
                 QStringLiteral("\nR$ ") + valorBR;
        }
        // All five boxes are written each time the band prints, including the unused ones, so no
        // text is left from an earlier printing. With three instalments, boxes 4 and 5 are empty
        // and hidden together with their titles.
        for (int c = 0; c < kColunasDuplicatas; ++c) {
            auto *rotulo =
                static_cast<TextObject *>(b.findObject(QStringLiteral("MemoDupRotulo%1").arg(c + 1)));
            auto *valor = static_cast<TextObject *>(b.findObject(QStringLiteral("MemoDup%1").arg(c + 1)));
            rotulo->text = rotulos[c];
            valor->text = valores[c];
            rotulo->visible = valor->visible = !valores[c].isEmpty();
        }
    };
}

// The receipt stub, drawn by `campo` (a framed box: title, x, y, width, height in millimetres of the
// portrait stub, value).
template <typename Campo> void desenhaCanhoto(Campo &&campo)
{
    // The stub measures 198.9 by 18 mm: 160 plus 38.9 across, and two rows of 9. Both orientations
    // draw it from these figures, each with its own `campo`, so a box added here appears in both
    // and has to stay inside that rectangle.
    campo(QString(), 0, 0, 160, 9,
          QStringLiteral("RECEBEMOS DE ") + d("Emitente.XNome") +
              QStringLiteral(
                  " OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO. ") +
              d("Parametros.ResumoCanhoto"),
          HAlign::Left, 5.5, false);
    campo(QStringLiteral("DATA DE RECEBIMENTO"), 0, 9, 40, 9, QString(), HAlign::Left, 7, false);
    campo(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 40, 9, 120, 9, QString(), HAlign::Left,
          7, false);
    campo(QString(), 160, 0, 38.9, 18,
          QStringLiteral("NF-e\nNº ") + d("Identificacao.NNF") + QStringLiteral("\nSÉRIE ") +
              d("Identificacao.Serie"),
          HAlign::Center, 8, true);
}

// Width of the landscape stub's strip in the left margin, in millimetres.
constexpr double kFaixaCanhotoPaisagem = 20;

// The landscape stub: the portrait stub turned a quarter counter-clockwise, read from the bottom up, in the
// strip at the left of the sheet (the rest of the drawing starts right of it), along the whole height of
// the first sheet only.
void canhotoPaisagem(Report &r, Band &banda, double altura)
{
    // On the landscape sheet altura is 210 - 8 - 8 = 194, so the scale is about 0.975 and the stub
    // fills the height exactly.
    const double ky = altura / 198.9; // the stub's length spread over the sheet's height
    const double x0 = 0;
    // Numbers the objects Canhoto_1, Canhoto_2 and so on. layoutDanfeA4 knows the stub by this
    // prefix and leaves those objects where they are when it shifts the rest to the right.
    int n = 0;
    // Turns a box of the portrait stub into one on the strip. The distance from the stub's top
    // becomes the distance from the left edge, and its length runs upwards from the bottom. The
    // first box, 160 wide and 9 high, becomes 9 wide and about 156 high, with its top at about 38
    // and its foot at 194. The box that ends at 198.9 has its top at 0.
    const auto girado = [&](double sx, double sy, double sw, double sh, const QString &t, double tamanho,
                            bool negrito, HAlign alinhamento) -> TextObject & {
        TextObject &o =
            banda.addText(QStringLiteral("Canhoto_%1").arg(++n), mmToUnits(x0 + sy),
                          mmToUnits(altura - (sx + sw) * ky), mmToUnits(sh), mmToUnits(sw * ky), t);
        o.rotation = 90;
        o.style.fontName = QStringLiteral("Arial");
        o.style.fontSize = tamanho;
        o.style.bold = negrito;
        o.hAlign = alinhamento;
        // The stub sits in the page header, which comes back on every sheet, so each object hides
        // itself after the first one.
        o.beforePrint = [&r](ReportObject &objeto) { objeto.visible = r.pageNumber() == 1; };
        return o;
    };
    desenhaCanhoto([&](const QString &rotulo, double x, double y, double w, double h, const QString &valor,
                       HAlign alinhamento, double tamanho, bool negrito) {
        // Each box takes three objects: an empty one that carries the frame, the small title and
        // the value below it. The frame is separate, so the title and value can have sizes of
        // their own inside it.
        TextObject &moldura = girado(x, y, w, h, QString(), 7, false, HAlign::Left);
        moldura.frame = FrameAll;
        moldura.frameWidth = 0.5;
        girado(x, y, w, 2.6, rotulo, 4.5, false, HAlign::Left);
        girado(x, y + 2.3, w, h - 2.4, valor, tamanho, negrito, alinhamento);
    });
}

void cabecalhoDanfe(Report &r, ReportPage &pagina, double kx)
{
    // In portrait the stub is a report title band of its own above the page header, so it comes
    // once. In landscape there is no such band, and the stub is hung on the page header further
    // down.
    if (!pagina.landscape) {
        Band &t = pagina.addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), mmToUnits(20));
        Desenho c(t, kx);
        desenhaCanhoto([&c](const QString &rotulo, double x, double y, double w, double h,
                            const QString &valor, HAlign alinhamento, double tamanho, bool negrito) {
            c.campo(rotulo, x, y, w, h, valor, alinhamento, tamanho, negrito);
        });
    }

    Band &h = pagina.addBand(BandKind::PageHeader, QStringLiteral("PageHeader1"), mmToUnits(58));
    // The stub is 194 mm long and the band holding it only 58 mm high, so this depends on objects
    // being drawn past the bottom of their band. The height of the band still sets where the body
    // starts.
    if (pagina.landscape)
        canhotoPaisagem(r, h, 210 - pagina.topMargin - pagina.bottomMargin);
    // kx stretches the widths only. All positions below are in millimetres of the portrait sheet,
    // and one set of figures serves both orientations.
    Desenho e(h, kx);
    TextObject &quadroEmit = e.texto(QString(), 0, 0, 80, 32, QString());
    quadroEmit.frame = FrameAll;
    quadroEmit.frameWidth = 0.5;
    e.logo(1.5, 2, 20, 20);
    e.texto(QStringLiteral("MemoEmitente"), 23, 2, 56, 9, d("Emitente.XNome"), 8, true, HAlign::Center);
    e.texto(QString(), 23, 11, 56, 20, d("Emitente.DADOS_ENDERECO"), 6, false, HAlign::Center);

    e.campo(QString(), 80, 0, 34, 32, QString());
    e.texto(QString(), 80, 1, 34, 5, QStringLiteral("DANFE"), 12, true, HAlign::Center);
    e.texto(QString(), 80, 6, 34, 6, QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"), 5.5,
            false, HAlign::Center);
    e.texto(QString(), 82, 13, 20, 6, QStringLiteral("0 - ENTRADA\n1 - SAÍDA"), 6);
    TextObject &tipo =
        e.texto(QStringLiteral("MemoTpNF"), 104, 13, 7, 6, d("Identificacao.TpNF"), 10, true, HAlign::Center);
    tipo.frame = FrameAll;
    tipo.frameWidth = 0.5;
    e.texto(QString(), 80, 20, 34, 4, QStringLiteral("Nº ") + d("Identificacao.NNF"), 8, true,
            HAlign::Center);
    e.texto(QString(), 80, 24, 34, 4, QStringLiteral("SÉRIE ") + d("Identificacao.Serie"), 8, true,
            HAlign::Center);
    // The total number of sheets is known only when the whole document has been laid out, so this
    // text cannot be settled while the first header is being built.
    e.texto(QStringLiteral("MemoFolha"), 80, 28, 34, 4, QStringLiteral("FOLHA [Page#]/[TotalPages#]"), 7,
            false, HAlign::Center);

    TextObject &quadroChave = e.texto(QString(), 114, 0, 84.9, 32, QString());
    quadroChave.frame = FrameAll;
    quadroChave.frameWidth = 0.5;
    // The bars take Identificacao.Id and the readable line below takes Identificacao.Chave: two
    // fields for one key, which have to be filled from the same note.
    e.codigoBarras(QStringLiteral("BarCodeChave"), 118, 1.5, 77, 11, d("Identificacao.Id"));
    e.texto(QString(), 115, 13.5, 80, 2.6, QStringLiteral("CHAVE DE ACESSO"), 4.5);
    e.texto(QStringLiteral("MemoChave"), 114, 16, 84.9, 4.5, d("Identificacao.Chave"), 6.5, true,
            HAlign::Center);
    // The consultation text and the contingency bar code on the next line occupy the same space
    // from 21 mm down. If both parameters had content, one would be printed over the other.
    e.texto(QString(), 114, 21, 84.9, 10, d("Parametros.ConsultaAutenticidade"), 7, false, HAlign::Center);
    e.codigoBarras(QStringLiteral("BarCodeContingencia"), 118, 21, 77, 10, d("Parametros.Contingencia_ID"));

    e.campo(QStringLiteral("NATUREZA DA OPERAÇÃO"), 0, 32, 114, 8, d("Identificacao.NatOp"));
    // Here even the title of the box is a field, so the same box can show different data depending
    // on what the parameters hold.
    e.campo(d("Parametros.Contingencia_Descricao"), 114, 32, 84.9, 8, d("Parametros.Contingencia_Valor"),
            HAlign::Center, 7, true);
    e.campo(QStringLiteral("INSCRIÇÃO ESTADUAL"), 0, 40, 66, 8, d("Emitente.IE"));
    e.campo(QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT."), 66, 40, 66, 8, d("Emitente.IEST"));
    e.campo(QStringLiteral("CNPJ / CPF"), 132, 40, 66.9, 8, d("Emitente.CNPJ"));
    TextObject &marca = e.texto(QStringLiteral("MemoMensagem0"), 0, 48.5, 198.9, 9, d("Parametros.Mensagem0"),
                                11, true, HAlign::Center);
    marca.style.color = QColor(160, 0, 0);
    (void)r;
}

void corpoDanfe(Report &r, ReportPage &pagina, double kx)
{
    // Full width of the portrait drawing. The last box of a row is given as W minus its left edge,
    // so that the right border stays in line; Desenho applies kx on top of that for landscape.
    const double W = 198.9;
    Band &dest = pagina.addBand(BandKind::MasterData, QStringLiteral("MDDestinatario"), mmToUnits(28));
    dest.dataSet = QStringLiteral("Destinatario");
    Desenho c(dest, kx);
    c.titulo(0, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    c.campo(QStringLiteral("NOME / RAZÃO SOCIAL"), 0, 3.5, 120, 8, d("Destinatario.XNome"));
    c.campo(QStringLiteral("CNPJ / CPF"), 120, 3.5, 45, 8, d("Destinatario.CNPJCPF"));
    c.campo(QStringLiteral("DATA DA EMISSÃO"), 165, 3.5, W - 165, 8, d("Identificacao.DEmi"), HAlign::Center);
    c.campo(QStringLiteral("ENDEREÇO"), 0, 11.5, 95, 8,
            d("Destinatario.XLgr") + QStringLiteral(", ") + d("Destinatario.Nro") + QStringLiteral(" ") +
                d("Destinatario.XCpl"));
    c.campo(QStringLiteral("BAIRRO / DISTRITO"), 95, 11.5, 45, 8, d("Destinatario.XBairro"));
    c.campo(QStringLiteral("CEP"), 140, 11.5, 25, 8, d("Destinatario.CEP"), HAlign::Center);
    c.campo(QStringLiteral("DATA DA SAÍDA/ENTRADA"), 165, 11.5, W - 165, 8, d("Identificacao.DSaiEnt"),
            HAlign::Center);
    c.campo(QStringLiteral("MUNICÍPIO"), 0, 19.5, 80, 8, d("Destinatario.XMun"));
    c.campo(QStringLiteral("FONE / FAX"), 80, 19.5, 35, 8, d("Destinatario.Fone"));
    c.campo(QStringLiteral("UF"), 115, 19.5, 10, 8, d("Destinatario.UF"), HAlign::Center);
    c.campo(QStringLiteral("INSCRIÇÃO ESTADUAL"), 125, 19.5, 40, 8, d("Destinatario.IE"));
    c.campo(QStringLiteral("HORA DA SAÍDA/ENTRADA"), 165, 19.5, W - 165, 8, d("Identificacao.HoraSaida"),
            HAlign::Center);

    Band &fat = pagina.addBand(BandKind::MasterData, QStringLiteral("MDFatura"), mmToUnits(9));
    // The band is not tied to a dataset, because it joins two of them. It is printed once, and the
    // handler set by preencheFatura fills or hides it.
    fat.rowCount = 1;
    fat.stretch = true;
    Desenho f(fat, kx);
    f.titulo(0, QStringLiteral("FATURA / DUPLICATAS"));
    f.texto(QStringLiteral("MemoFatura"), 0, 3.3, W, 3, QString(), 6);
    // Each box gets 198.9 / 5 = 39.78 mm, less 0.4 mm on either side as a gap to its neighbour.
    const double largura = W / kColunasDuplicatas;
    for (int i = 0; i < kColunasDuplicatas; ++i) {
        // Title and value lie on the same rectangle, one aligned left and the other right, and
        // only the value has a frame. Their names are numbered from 1, as the handler expects when
        // it looks them up.
        TextObject &valor = f.texto(QStringLiteral("MemoDup%1").arg(i + 1), i * largura + 0.4, 6.4,
                                    largura - 0.8, 2.8, QString(), 6, false, HAlign::Right);
        valor.stretch = true;
        valor.frame = FrameAll;
        valor.frameWidth = 0.5;
        f.texto(QStringLiteral("MemoDupRotulo%1").arg(i + 1), i * largura + 0.4, 6.4, largura - 0.8, 2.8,
                QString(), 6)
            .stretch = true; // the values' size, so that each title stays on its value's line
    }
    preencheFatura(r, fat);

    Band &imp = pagina.addBand(BandKind::MasterData, QStringLiteral("MDImpostos"), mmToUnits(20));
    imp.dataSet = QStringLiteral("CalculoImposto");
    Desenho i(imp, kx);
    i.titulo(0, QStringLiteral("CÁLCULO DO IMPOSTO"));
    const std::pair<QString, const char *> linha1[] = {
        {QStringLiteral("BASE DE CÁLC. DO ICMS"), "VBC"},     {QStringLiteral("VALOR DO ICMS"), "VICMS"},
        {QStringLiteral("BASE DE CÁLC. ICMS S.T."), "VBCST"}, {QStringLiteral("VALOR DO ICMS SUBST."), "VST"},
        {QStringLiteral("V. IMP. IMPORTAÇÃO"), "VII"},        {QStringLiteral("VALOR DO FCP"), "VFCP"},
        {QStringLiteral("VALOR ICMS DESON."), "vICMSDeson"},  {QStringLiteral("V. TOTAL PRODUTOS"), "VProd"}};
    const std::pair<QString, const char *> linha2[] = {
        {QStringLiteral("VALOR DO FRETE"), "VFrete"},   {QStringLiteral("VALOR DO SEGURO"), "VSeg"},
        {QStringLiteral("DESCONTO"), "VDesc"},          {QStringLiteral("OUTRAS DESPESAS"), "VOutro"},
        {QStringLiteral("VALOR TOTAL IPI"), "VIPI"},    {QStringLiteral("VALOR DO PIS"), "VPIS"},
        {QStringLiteral("VALOR DA COFINS"), "VCOFINS"}, {QStringLiteral("V. APROX. TRIBUTOS"), "VTotTrib"},
        {QStringLiteral("V. TOTAL DA NOTA"), "VNF"}};
    // The boxes of the two lines share the width equally: 8 of about 24.9 mm and 9 of 22.1 mm. The
    // divisors and the loop limits below repeat the lengths of linha1 and linha2, so an entry
    // added to a table needs both changed with it.
    const double w1 = W / 8, w2 = W / 9;
    for (int k = 0; k < 8; ++k)
        i.campo(linha1[k].first, k * w1, 3.5, w1, 8,
                QStringLiteral("[CalculoImposto.") + QString::fromLatin1(linha1[k].second) +
                    QStringLiteral(" #,##0.00]"),
                HAlign::Right);
    // The last entry, k == 8, is the total of the note and the only one in bold, so VNF has to
    // stay at the end of linha2.
    for (int k = 0; k < 9; ++k)
        i.campo(linha2[k].first, k * w2, 11.5, w2, 8,
                QStringLiteral("[CalculoImposto.") + QString::fromLatin1(linha2[k].second) +
                    QStringLiteral(" #,##0.00]"),
                HAlign::Right, 7, k == 8);

    Band &tr = pagina.addBand(BandKind::MasterData, QStringLiteral("MDTransportador"), mmToUnits(28));
    // Only the carrier's dataset drives this band. The fields of Veiculo and Volumes are read
    // beside it and add no rows of their own.
    tr.dataSet = QStringLiteral("Transportador");
    Desenho t(tr, kx);
    t.titulo(0, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    t.campo(QStringLiteral("NOME / RAZÃO SOCIAL"), 0, 3.5, 60, 8, d("Transportador.XNome"));
    t.campo(QStringLiteral("FRETE POR CONTA"), 60, 3.5, 30, 8, d("Transportador.ModFrete"));
    t.campo(QStringLiteral("CÓDIGO ANTT"), 90, 3.5, 22, 8, d("Veiculo.RNTC"));
    t.campo(QStringLiteral("PLACA DO VEÍCULO"), 112, 3.5, 22, 8, d("Veiculo.PLACA"));
    t.campo(QStringLiteral("UF"), 134, 3.5, 10, 8, d("Veiculo.UF"), HAlign::Center);
    t.campo(QStringLiteral("CNPJ / CPF"), 144, 3.5, W - 144, 8, d("Transportador.CNPJCPF"));
    t.campo(QStringLiteral("ENDEREÇO"), 0, 11.5, 90, 8, d("Transportador.XEnder"));
    t.campo(QStringLiteral("MUNICÍPIO"), 90, 11.5, 44, 8, d("Transportador.XMun"));
    t.campo(QStringLiteral("UF"), 134, 11.5, 10, 8, d("Transportador.UF"), HAlign::Center);
    t.campo(QStringLiteral("INSCRIÇÃO ESTADUAL"), 144, 11.5, W - 144, 8, d("Transportador.IE"));
    t.campo(QStringLiteral("QUANTIDADE"), 0, 19.5, 25, 8, QStringLiteral("[Volumes.QVol #,##0]"),
            HAlign::Right);
    t.campo(QStringLiteral("ESPÉCIE"), 25, 19.5, 35, 8, d("Volumes.Esp"));
    t.campo(QStringLiteral("MARCA"), 60, 19.5, 35, 8, d("Volumes.Marca"));
    t.campo(QStringLiteral("NUMERAÇÃO"), 95, 19.5, 35, 8, d("Volumes.NVol"));
    t.campo(QStringLiteral("PESO BRUTO"), 130, 19.5, 34, 8, QStringLiteral("[Volumes.PesoB #,##0.000]"),
            HAlign::Right);
    t.campo(QStringLiteral("PESO LÍQUIDO"), 164, 19.5, W - 164, 8,
            QStringLiteral("[Volumes.PesoL #,##0.000]"), HAlign::Right);

    // Item grid in the manual's column order: the column titles again at the top of every sheet the items
    // run onto; a row is never split by a sheet break (the engine moves a band that does not fit whole).
    struct Coluna
    {
        QString titulo;
        // Millimetres on the portrait sheet, before kx is applied.
        double largura;
        QString valor;
        HAlign alinhamento;
    };
    // The widths add up to 198.9, the full width of the drawing, so a column can be widened only
    // by taking the same amount from others. Origin and CST share a cell with nothing between
    // them: origin 0 and CST 00 print as 000.
    const std::vector<Coluna> colunas = {
        {QStringLiteral("CÓDIGO"), 16, d("DadosProdutos.CProd"), HAlign::Left},
        {QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"), 49.9, d("DadosProdutos.DescricaoProduto"),
         HAlign::Left},
        {QStringLiteral("NCM/SH"), 12, d("DadosProdutos.NCM"), HAlign::Center},
        {QStringLiteral("O/CST"), 7, d("DadosProdutos.ORIGEM") + d("DadosProdutos.CST"), HAlign::Center},
        {QStringLiteral("CFOP"), 8, d("DadosProdutos.CFOP"), HAlign::Center},
        {QStringLiteral("UNID"), 8, d("DadosProdutos.Unidade"), HAlign::Center},
        {QStringLiteral("QUANT"), 13, d("DadosProdutos.Quantidade"), HAlign::Right},
        {QStringLiteral("V.UNITÁRIO"), 13, d("DadosProdutos.ValorUnitario"), HAlign::Right},
        {QStringLiteral("V.TOTAL"), 13, d("DadosProdutos.VProd"), HAlign::Right},
        {QStringLiteral("V.DESC"), 11, d("DadosProdutos.ValorDescontos"), HAlign::Right},
        {QStringLiteral("BC ICMS"), 11, d("DadosProdutos.vBC"), HAlign::Right},
        {QStringLiteral("V.ICMS"), 10, d("DadosProdutos.vICMS"), HAlign::Right},
        {QStringLiteral("V.IPI"), 9, d("DadosProdutos.vIPI"), HAlign::Right},
        {QStringLiteral("ALÍQ. ICMS"), 9, d("DadosProdutos.pICMS"), HAlign::Right},
        {QStringLiteral("ALÍQ. IPI"), 9, d("DadosProdutos.pIPI"), HAlign::Right},
    };
    Band &cab = pagina.addBand(BandKind::Header, QStringLiteral("HeaderItens"), mmToUnits(8));
    // The titles are tied to the item band by its name, which must be the one given to the band
    // created just below.
    cab.dataBand = QStringLiteral("MDItens");
    cab.reprintOnNewPage = true;
    Desenho ch(cab, kx);
    ch.titulo(0, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
    Band &itens = pagina.addBand(BandKind::MasterData, QStringLiteral("MDItens"), mmToUnits(3.4));
    itens.dataSet = QStringLiteral("DadosProdutos");
    itens.stretch = true;
    Desenho it(itens, kx);
    // Titles and cells are placed in the same pass from the same x and width, which keeps the
    // borders of the header and of the rows in line.
    double x = 0;
    for (const Coluna &col : colunas) {
        TextObject &tc =
            ch.texto(QString(), x, 3.3, col.largura, 4.7, col.titulo, 4.5, false, HAlign::Center);
        tc.frame = FrameAll;
        tc.frameWidth = 0.5;
        TextObject &v = it.texto(QString(), x, 0, col.largura, 3.4, col.valor, 5.5, false, col.alinhamento);
        // Cells have no top border: the line above a row is the bottom of the row before it, or of
        // the column titles for the first row.
        v.frame = FrameLeft | FrameRight | FrameBottom;
        v.frameWidth = 0.3;
        v.stretch = true;
        v.stretchToBand = true; // a row as tall as its tallest cell, its borders in line
        x += col.largura;
    }

    Band &iss = pagina.addBand(BandKind::MasterData, QStringLiteral("MDISSQN"), mmToUnits(12));
    iss.dataSet = QStringLiteral("ISSQN");
    // The ISSQN dataset has a row for every note, so the band would always be printed. This test
    // leaves it out when the note has no services.
    iss.beforePrint = [&r](Band &b) { b.visible = r.value(QStringLiteral("ISSQN.vSERV")).toDouble() > 0; };
    Desenho s(iss, kx);
    s.titulo(0.5, QStringLiteral("CÁLCULO DO ISSQN"));
    s.campo(QStringLiteral("INSCRIÇÃO MUNICIPAL"), 0, 3.8, 50, 8, d("Emitente.IM"));
    s.campo(QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), 50, 3.8, 50, 8,
            QStringLiteral("[ISSQN.vSERV #,##0.00]"), HAlign::Right);
    s.campo(QStringLiteral("BASE DE CÁLCULO DO ISSQN"), 100, 3.8, 50, 8,
            QStringLiteral("[ISSQN.vBC #,##0.00]"), HAlign::Right);
    s.campo(QStringLiteral("VALOR DO ISSQN"), 150, 3.8, W - 150, 8, QStringLiteral("[ISSQN.vISS #,##0.00]"),
            HAlign::Right);

    // The places of pick-up and of delivery, each only when the document names one (its dataset has a row
    // only then).
    for (const auto &[conjunto, banda, titulo] :
         {std::tuple{QStringLiteral("LocalEntrega"), QStringLiteral("MDEntrega"),
                     QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA")},
          std::tuple{QStringLiteral("LocalRetirada"), QStringLiteral("MDRetirada"),
                     QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA")}}) {
        Band &local = pagina.addBand(BandKind::MasterData, banda, mmToUnits(20));
        local.dataSet = conjunto;
        Desenho l(local, kx);
        // Builds the expression for a field of whichever place is being drawn: with LocalEntrega,
        // f("XNome") gives [LocalEntrega.XNome]. Both datasets are filled by carregaLocal and so
        // have the same field names.
        const auto f = [&conjunto](const char *campo) {
            return QStringLiteral("[") + conjunto + QLatin1Char('.') + QString::fromLatin1(campo) +
                   QLatin1Char(']');
        };
        l.titulo(0, titulo);
        l.campo(QStringLiteral("NOME / RAZÃO SOCIAL"), 0, 3.5, 120, 8, f("XNome"));
        l.campo(QStringLiteral("CNPJ / CPF"), 120, 3.5, 45, 8, f("CNPJ"));
        l.campo(QStringLiteral("INSCRIÇÃO ESTADUAL"), 165, 3.5, W - 165, 8, f("IE"));
        l.campo(QStringLiteral("ENDEREÇO"), 0, 11.5, 80, 8,
                f("XLgr") + QStringLiteral(", ") + f("Nro") + QStringLiteral(" ") + f("XCpl"));
        l.campo(QStringLiteral("BAIRRO / DISTRITO"), 80, 11.5, 40, 8, f("XBairro"));
        l.campo(QStringLiteral("CEP"), 120, 11.5, 20, 8, f("CEP"), HAlign::Center);
        l.campo(QStringLiteral("MUNICÍPIO"), 140, 11.5, 30, 8, f("XMun"));
        l.campo(QStringLiteral("UF"), 170, 11.5, 8, 8, f("UF"), HAlign::Center);
        l.campo(QStringLiteral("FONE / FAX"), 178, 11.5, W - 178, 8, f("Fone"));
    }

    Band &adic = pagina.addBand(BandKind::Summary, QStringLiteral("ReportSummary1"), mmToUnits(30));
    adic.stretch = true;
    Desenho a(adic, kx);
    a.titulo(1, QStringLiteral("DADOS ADICIONAIS"));
    TextObject &molduraObs = a.texto(QString(), 0, 4.3, 130, 24, QString());
    molduraObs.frame = FrameAll;
    molduraObs.frameWidth = 0.5;
    a.texto(QString(), 0, 4.3, 130, 2.6, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 4.5);
    TextObject &obs = a.texto(QStringLiteral("MemoObs"), 0.5, 6.8, 129, 21,
                              d("InformacoesAdicionais.OBS") + d("InformacoesAdicionais.MensagemSEFAZ"), 6);
    // The text of the additional data has no fixed length, so both this object and its band may
    // grow beyond the 30 mm planned.
    obs.stretch = true;
    a.campo(QStringLiteral("RESERVADO AO FISCO"), 130, 4.3, W - 130, 24, QString());
    a.texto(QString(), 0, 28.5, W, 3, d("Parametros.Sistema") + d("Parametros.Usuario"), 5, false,
            HAlign::Right);
}

std::unique_ptr<Report> layoutDanfeA4(bool paisagem)
{
    auto r = std::make_unique<Report>();
    r->name = paisagem ? QStringLiteral("DANFePaisagem") : QStringLiteral("DANFeRetrato");
    ReportPage &p = paginaA4(*r, paisagem);
    // the landscape stub runs along the left edge: the drawing takes the width right of its strip
    const double faixa = paisagem ? kFaixaCanhotoPaisagem : 0;
    // In landscape the drawing has 297 - 6 - 5.1 - 20 = 265.9 mm for what takes 198.9 in portrait,
    // a scale of about 1.337. Together with the shift of 20 mm below, the right edge falls at
    // 285.9, exactly the width between the margins.
    const double kx = paisagem ? (297.0 - 6 - 5.1 - faixa) / (210.0 - 6 - 5.1) : 1.0;
    cabecalhoDanfe(*r, p, kx);
    corpoDanfe(*r, p, kx);
    // This has to come after both builders, because it moves objects that already exist; anything
    // added to the page later would stay under the stub's strip.
    if (paisagem)
        for (auto &banda : p.bands)
            for (auto &objeto : banda->objects)
                if (!objeto->name.startsWith(QLatin1String("Canhoto_")))
                    objeto->left += mmToUnits(faixa);
    return r;
}

// The simplified DANFE (a narrow page whose height follows its content) and its label form (a 100 x
// 150 mm label without the item list).
std::unique_ptr<Report> layoutSimplificado(bool etiqueta)
{
    auto r = std::make_unique<Report>();
    r->name = etiqueta ? QStringLiteral("DANFeSimplificadoEtiqueta") : QStringLiteral("DANFeSimplificado");
    // 100 mm less two margins of 3 gives the 94 mm in W. The height of 150 is binding only for the
    // label: the other form is endless and grows with its items.
    ReportPage &p = r->addPage(QStringLiteral("Page1"));
    p.paperWidth = 100;
    p.paperHeight = 150;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 3;
    p.endless = !etiqueta;
    const double W = 94;
    // The band is a report title in spite of its name, so it is printed once and not again on
    // further pages.
    Band &h = p.addBand(BandKind::ReportTitle, QStringLiteral("PageHeader1"), mmToUnits(62));
    Desenho c(h);
    c.logo(0, 0, 14, 14);
    c.texto(QString(), 15, 0, W - 15, 5, d("Emitente.XNome"), 8, true);
    c.texto(QString(), 15, 5, W - 15, 9,
            QStringLiteral("CNPJ: ") + d("Emitente.CNPJ") + QStringLiteral("  IE: ") + d("Emitente.IE") +
                QStringLiteral("\n") + d("Emitente.DADOS_ENDERECO"),
            5.5);
    c.texto(QString(), 0, 15, W, 5,
            QStringLiteral("DANFE SIMPLIFICADO") + (etiqueta ? QStringLiteral(" - ETIQUETA") : QString()), 10,
            true, HAlign::Center);
    c.texto(QString(), 0, 20, W, 4,
            QStringLiteral("[Identificacao.TpNF] - ") + QStringLiteral("Nº ") + d("Identificacao.NNF") +
                QStringLiteral("  SÉRIE ") + d("Identificacao.Serie") + QStringLiteral("  EMISSÃO ") +
                d("Identificacao.DEmi"),
            7, false, HAlign::Center);
    c.codigoBarras(QStringLiteral("BarCodeChave"), 4, 24.5, W - 8, 10, d("Identificacao.Id"));
    c.texto(QStringLiteral("MemoChave"), 0, 35, W, 4, d("Identificacao.Chave"), 7, true, HAlign::Center);
    c.texto(QString(), 0, 39, W, 4,
            d("Parametros.Contingencia_Descricao") + QStringLiteral(": ") +
                d("Parametros.Contingencia_Valor"),
            6, false, HAlign::Center);
    c.texto(QString(), 0, 43, W, 9,
            QStringLiteral("DESTINATÁRIO: ") + d("Destinatario.XNome") + QStringLiteral("\nCNPJ/CPF: ") +
                d("Destinatario.CNPJCPF") + QStringLiteral("  IE: ") + d("Destinatario.IE") +
                QStringLiteral("\n") + d("Destinatario.XMun") + QStringLiteral(" - ") + d("Destinatario.UF"),
            6);
    c.texto(QString(), 0, 52, W, 4, QStringLiteral("VALOR TOTAL: R$ [CalculoImposto.VNF #,##0.00]"), 8, true,
            HAlign::Right);
    TextObject &m0 = c.texto(QStringLiteral("MemoMensagem0"), 0, 56, W, 6, d("Parametros.Mensagem0"), 8, true,
                             HAlign::Center);
    m0.style.color = QColor(160, 0, 0);
    // Without the item band the label goes straight from the header to the summary.
    if (!etiqueta) {
        Band &itens = p.addBand(BandKind::MasterData, QStringLiteral("MDItens"), mmToUnits(3.4));
        itens.dataSet = QStringLiteral("DadosProdutos");
        itens.stretch = true;
        Desenho it(itens);
        it.texto(QString(), 0, 0, 60, 3.4,
                 d("DadosProdutos.CProd") + QStringLiteral(" ") + d("DadosProdutos.XProd"), 5.5)
            .stretch = true;
        it.texto(QString(), 60, 0, 14, 3.4,
                 d("DadosProdutos.Quantidade") + QStringLiteral(" ") + d("DadosProdutos.Unidade"), 5.5, false,
                 HAlign::Right);
        it.texto(QString(), 74, 0, W - 74, 3.4, d("DadosProdutos.VProd"), 5.5, false, HAlign::Right);
    }
    Band &rod = p.addBand(BandKind::Summary, QStringLiteral("ReportSummary1"), mmToUnits(12));
    rod.stretch = true;
    Desenho s(rod);
    // The additional data is the part that can grow here, so both the text and its band are
    // allowed to stretch.
    s.texto(QString(), 0, 1, W, 10, d("InformacoesAdicionais.OBS"), 5.5).stretch = true;
    return r;
}

// The NFC-e on an 80 mm roll.
std::unique_ptr<Report> layoutNFCe()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("DANFeNFCe");
    // Defines the variable that the QR code at the end of the layout refers to, so the expression
    // has something to resolve to until the real text is set on the report.
    r->setVariable(QStringLiteral("QrCodeTexto"), QString());
    ReportPage &p = r->addPage(QStringLiteral("Page1"));
    // The roll is 80 mm wide with margins of 2, which leaves the 76 mm in W. The page is endless,
    // so 297 does not limit the length of the receipt.
    p.paperWidth = 80;
    p.paperHeight = 297;
    p.leftMargin = p.rightMargin = 2;
    p.topMargin = p.bottomMargin = 2;
    p.endless = true;
    const double W = 76;
    Band &t = p.addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), mmToUnits(24));
    Desenho c(t);
    c.logo(0, 0, 14, 14);
    c.texto(QString(), 15, 0, W - 15, 5, d("Emitente.XNome"), 7, true);
    c.texto(QString(), 15, 5, W - 15, 10,
            QStringLiteral("CNPJ: ") + d("Emitente.CNPJ") + QStringLiteral("\n") +
                d("Emitente.DADOS_ENDERECO"),
            5.5);
    c.texto(QString(), 0, 16, W, 7,
            QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), 7, true,
            HAlign::Center);
    Band &itens = p.addBand(BandKind::MasterData, QStringLiteral("MDItens"), mmToUnits(3.2));
    itens.dataSet = QStringLiteral("DadosProdutos");
    itens.stretch = true;
    Desenho it(itens);
    it.texto(QString(), 0, 0, 44, 3.2,
             d("DadosProdutos.CProd") + QStringLiteral(" ") + d("DadosProdutos.XProd"), 5.5)
        .stretch = true;
    it.texto(QString(), 44, 0, 16, 3.2,
             d("DadosProdutos.Quantidade") + QStringLiteral(" ") + d("DadosProdutos.Unidade"), 5.5, false,
             HAlign::Right);
    it.texto(QString(), 60, 0, W - 60, 3.2, d("DadosProdutos.VProd"), 5.5, false, HAlign::Right);
    Band &tot = p.addBand(BandKind::Summary, QStringLiteral("ReportSummary1"), mmToUnits(19.5));
    tot.stretch = true;
    Desenho s(tot);
    s.texto(QString(), 0, 1, W, 3.5, QStringLiteral("Qtde. total de itens: [Parametros.QtdeItens]"), 6);
    s.texto(QString(), 0, 4.5, W, 4, QStringLiteral("VALOR TOTAL R$ [CalculoImposto.VNF #,##0.00]"), 8, true,
            HAlign::Right);
    // vTotPago already includes the change: for a total of 95.00 and change of 5.00 this line
    // shows 100.00 and the next one 5.00.
    s.texto(QString(), 0, 8.5, W, 3.5, QStringLiteral("VALOR PAGO R$ [CalculoImposto.vTotPago #,##0.00]"), 6,
            false, HAlign::Right);
    s.texto(QString(), 0, 12, W, 3.5, QStringLiteral("TROCO R$ [CalculoImposto.vTroco #,##0.00]"), 6, false,
            HAlign::Right);
    s.texto(
        QStringLiteral("ValorTributos"), 0, 15.5, W, 3.5,
        QStringLiteral(
            "Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ [CalculoImposto.VTotTrib #,##0.00]"),
        5.5);
    // From here on each part is a band of its own below the one before, so that none is drawn over the
    // next however it grows: the consultation address, the key, the consumer, the authorisation.
    tot.child = QStringLiteral("ChildConsulta");
    Band &consulta = p.addBand(BandKind::Child, QStringLiteral("ChildConsulta"), mmToUnits(6));
    consulta.stretch = true;
    consulta.child = QStringLiteral("ChildChave");
    Desenho co(consulta);
    co.texto(QString(), 0, 0, W, 6,
             QStringLiteral("Consulte pela Chave de Acesso em\n") + d("Identificacao.URL"), 5.5, false,
             HAlign::Center)
        .stretch = true;
    // The key in its groups of four, on two lines of whole groups (each as wide as the roll allows).
    Band &banda = p.addBand(BandKind::Child, QStringLiteral("ChildChave"), mmToUnits(4.5));
    banda.stretch = true;
    Desenho ch(banda);
    TextObject &chave = ch.texto(QStringLiteral("MemoChave"), 0, 0, W, 4, d("Identificacao.Chave"), 5.8, true,
                                 HAlign::Center);
    chave.stretch = true;
    // The handler takes the plain pointer to the report and not the local unique_ptr, which is
    // gone once the function has returned. The Report itself stays at the same address under its
    // new owner.
    chave.beforePrint = [r = r.get()](ReportObject &o) {
        QStringList grupos = r->value(QStringLiteral("Identificacao.Chave"))
                                 .toString()
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Rounding up puts the odd group on the first line: the 11 groups of a 44-digit key become
        // 6 and 5. With one group or none there is no second line, and the line break is left out
        // as well.
        const qsizetype metade = (grupos.size() + 1) / 2;
        static_cast<TextObject &>(o).text = grupos.mid(0, metade).join(QLatin1Char(' ')) +
                                            (grupos.size() > metade ? QStringLiteral("\n") : QString()) +
                                            grupos.mid(metade).join(QLatin1Char(' '));
    };
    banda.child = QStringLiteral("ChildConsumidor");
    Band &consumidor = p.addBand(BandKind::Child, QStringLiteral("ChildConsumidor"), mmToUnits(10.5));
    consumidor.stretch = true;
    consumidor.child = QStringLiteral("ChildAutorizacao");
    Desenho cs(consumidor);
    cs.texto(QStringLiteral("MemoConsumidor"), 0, 0.5, W, 10, d("Destinatario.Consumidor"), 6, false,
             HAlign::Center)
        .stretch = true;
    Band &autorizacao = p.addBand(BandKind::Child, QStringLiteral("ChildAutorizacao"), mmToUnits(7));
    autorizacao.stretch = true;
    autorizacao.child = QStringLiteral("ChildQrCode");
    Desenho au(autorizacao);
    au.texto(QString(), 0, 0, W, 7,
             QStringLiteral("NFC-e nº ") + d("Identificacao.NNF") + QStringLiteral(" Série ") +
                 d("Identificacao.Serie") + QStringLiteral(" ") + d("Identificacao.DEmi") +
                 QStringLiteral("\nProtocolo de autorização: ") + d("Parametros.nProt") +
                 QStringLiteral(" ") + QStringLiteral("[Parametros.dhRecbto #ddd/mm/yyyy hh:nn:ss]"),
             6, false, HAlign::Center)
        .stretch = true;
    Band &qr = p.addBand(BandKind::Child, QStringLiteral("ChildQrCode"), mmToUnits(53));
    qr.stretch = true;
    Desenho q(qr);
    q.texto(QStringLiteral("MemoMensagemFiscal"), 0, 0, W, 7, d("Identificacao.MensagemFiscal"), 6, true,
            HAlign::Center);
    // 40 mm placed at 18 is centred in the 76 mm of the roll. The fiscal message ends at 7, where
    // the code begins, and the additional data follows below it from 48.
    q.qrCode(QStringLiteral("ImgQrCode"), 18, 7, 40, 40, QStringLiteral("[QrCodeTexto]"));
    q.texto(QString(), 0, 48, W, 4, d("InformacoesAdicionais.OBS"), 5.5).stretch = true;
    return r;
}

std::unique_ptr<Report> layoutEvento()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Evento");
    const double W = 190;
    Band &b = BandaPaginaEvento(*r, QStringLiteral("MDEventos"), QStringLiteral("Eventos"), 150);
    // Every event row starts a sheet of its own, so several events sent together are printed as
    // separate documents.
    b.startNewPage = true;
    Desenho c(b);
    TextObject &titulo =
        c.texto(QStringLiteral("MemoTitulo"), 0, 0, W, 12, QString(), 12, true, HAlign::Center);
    titulo.frame = FrameAll;
    titulo.frameWidth = 0.5;
    // Type 110110 is the correction letter and gets a fixed title. For the others the handler puts
    // in an expression, which works only because it runs before the text is evaluated. Both
    // branches assign the text, so a title does not carry over from one event to the next.
    titulo.beforePrint = [r = r.get()](ReportObject &o) {
        auto &t = static_cast<TextObject &>(o);
        t.text = r->value(QStringLiteral("Eventos.TipoEvento")).toString() == QLatin1String("110110")
                     ? QStringLiteral("CC-e\nCarta de Correção Eletrônica")
                     : QStringLiteral("[Eventos.DescricaoTipoEvento]");
    };
    // The key's frame takes the space from 13 to 43 mm, and the rows of boxes start at 44 for that
    // reason.
    QuadroChaveEvento(c, W, QStringLiteral("CONTROLE DO FISCO"), QStringLiteral("CHAVE DE ACESSO"),
                      d("Eventos.Barras"), d("Eventos.ChaveAcesso"));
    const double w = W / 4;
    TextObject &cnpj = c.campo(QStringLiteral("CNPJ/CPF EMITENTE"), 0, 44, w, 9, d("Emitente.CNPJ"));
    // Without the document, the issuer's CNPJ (or the CPF after three zeros) inside the key.
    cnpj.beforePrint = [r = r.get()](ReportObject &o) {
        const QString doDocumento = r->value(QStringLiteral("Emitente.CNPJ")).toString();
        if (!doDocumento.isEmpty())
            return;
        const QString chave = r->value(QStringLiteral("Eventos.Barras")).toString();
        const QString campo = chave.mid(6, 14);
        static_cast<TextObject &>(o).text =
            FormataDocumentoDANFE(campo.startsWith(QLatin1String("000")) ? campo.mid(3) : campo);
    };
    c.campo(QStringLiteral("MODELO"), w, 44, w / 2, 9, d("Eventos.Modelo"), HAlign::Center);
    c.campo(QStringLiteral("NÚMERO/SÉRIE"), w * 1.5, 44, w, 9,
            d("Eventos.Numero") + QStringLiteral(" / ") + d("Eventos.Serie"), HAlign::Center);
    c.campo(QStringLiteral("MÊS/ANO"), w * 2.5, 44, w / 2, 9, d("Eventos.MesAno"), HAlign::Center);
    c.campo(QStringLiteral("AMBIENTE"), w * 3, 44, w, 9, d("Eventos.tpAmb"), HAlign::Center, 6);
    c.campo(QStringLiteral("ÓRGÃO"), 0, 53, w / 2, 9, d("Eventos.cOrgao"), HAlign::Center);
    c.campo(QStringLiteral("TIPO EVENTO"), w / 2, 53, w / 2, 9, d("Eventos.TipoEvento"), HAlign::Center);
    c.campo(QStringLiteral("SEQ. EVENTO"), w, 53, w / 2, 9, d("Eventos.nSeqEvento"), HAlign::Center);
    c.campo(QStringLiteral("VERSÃO EVENTO"), w * 1.5, 53, w / 2, 9, d("Eventos.versaoEvento"),
            HAlign::Center);
    c.campo(QStringLiteral("DATA/HORA EVENTO"), w * 2, 53, w, 9,
            QStringLiteral("[Eventos.dhEvento #ddd/mm/yyyy hh:nn:ss]"), HAlign::Center);
    c.campo(QStringLiteral("EVENTO"), w * 3, 53, w, 9, d("Eventos.DescEvento"), HAlign::Center, 6);
    c.campo(QStringLiteral("STATUS"), 0, 62, w * 2, 9,
            d("Eventos.cStat") + QStringLiteral(" - ") + d("Eventos.xMotivo"), HAlign::Left, 6);
    c.campo(QStringLiteral("PROTOCOLO"), w * 2, 62, w, 9, d("Eventos.nProt"), HAlign::Center);
    c.campo(QStringLiteral("DATA/HORA REGISTRO"), w * 3, 62, w, 9,
            QStringLiteral("[Eventos.dhRegEvento #ddd/mm/yyyy hh:nn:ss]"), HAlign::Center);
    c.campo(QStringLiteral("EMITENTE"), 0, 71, W, 9, d("Emitente.XNome"));
    TextObject &rotulo = c.texto(QStringLiteral("MemoRotuloTexto"), 0, 81, W, 4, QString(), 7, true);
    // The label must agree with the box below it, so it is chosen by the same type code as the
    // title.
    rotulo.beforePrint = [r = r.get()](ReportObject &o) {
        static_cast<TextObject &>(o).text =
            r->value(QStringLiteral("Eventos.TipoEvento")).toString() == QLatin1String("110110")
                ? QStringLiteral("CORREÇÃO")
                : QStringLiteral("JUSTIFICATIVA");
    };
    // The two fields can be joined without a separator because CarregaDadosEventos fills only one
    // of them for each event.
    TextObject &corpo =
        c.texto(QStringLiteral("MemoCorrecao"), 0, 85, W, 30, d("Eventos.xCorrecao") + d("Eventos.xJust"), 8);
    corpo.frame = FrameAll;
    corpo.frameWidth = 0.5;
    corpo.stretch = true;
    TextObject &cond = c.texto(QStringLiteral("MemoCondicaoUso"), 0, 117, W, 30, kCondicaoUsoCCeImpressa, 6);
    cond.stretch = true;
    // The conditions of use belong to the correction letter alone. Visibility is set both ways for
    // every row, so one event does not affect the next.
    cond.beforePrint = [r = r.get()](ReportObject &o) {
        o.visible = r->value(QStringLiteral("Eventos.TipoEvento")).toString() == QLatin1String("110110");
    };
    return r;
}

std::unique_ptr<Report> layoutInutilizacao()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Inutilizacao");
    const double W = 190;
    // BandaPaginaEvento has margins of 10 on each side, which leaves the 190 mm in W on a sheet
    // 210 wide. The event sheet relies on the same figures.
    Band &b = BandaPaginaEvento(*r, QStringLiteral("MDInutilizacao"), QStringLiteral("Inutilizacao"), 80);
    Desenho c(b);
    TextObject &titulo = c.texto(QString(), 0, 0, W, 10, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e"),
                                 12, true, HAlign::Center);
    titulo.frame = FrameAll;
    titulo.frameWidth = 0.5;
    const double w = W / 4;
    c.campo(QStringLiteral("CNPJ"), 0, 11, w, 9, d("Inutilizacao.CNPJ"));
    c.campo(QStringLiteral("UF"), w, 11, w / 2, 9, d("Inutilizacao.cUF"), HAlign::Center);
    c.campo(QStringLiteral("ANO"), w * 1.5, 11, w / 2, 9, d("Inutilizacao.Ano"), HAlign::Center);
    c.campo(QStringLiteral("MODELO"), w * 2, 11, w / 2, 9, d("Inutilizacao.Modelo"), HAlign::Center);
    c.campo(QStringLiteral("SÉRIE"), w * 2.5, 11, w / 2, 9, d("Inutilizacao.Serie"), HAlign::Center);
    c.campo(QStringLiteral("AMBIENTE"), w * 3, 11, w, 9, d("Inutilizacao.TpAmb"), HAlign::Center, 6);
    c.campo(QStringLiteral("NÚMERO INICIAL"), 0, 20, w, 9, d("Inutilizacao.nNFIni"), HAlign::Center);
    c.campo(QStringLiteral("NÚMERO FINAL"), w, 20, w, 9, d("Inutilizacao.nNFFin"), HAlign::Center);
    c.campo(QStringLiteral("PROTOCOLO"), w * 2, 20, w, 9, d("Inutilizacao.nProt"), HAlign::Center);
    // The date comes from the dataset as a value and gets its form here. The other boxes print
    // their fields as CarregaDadosInutilizacao stored them.
    c.campo(QStringLiteral("DATA/HORA RECEBIMENTO"), w * 3, 20, w, 9,
            QStringLiteral("[Inutilizacao.dhRecbto #ddd/mm/yyyy hh:nn:ss]"), HAlign::Center);
    c.campo(QStringLiteral("STATUS"), 0, 29, W, 9,
            d("Inutilizacao.cStat") + QStringLiteral(" - ") + d("Inutilizacao.xMotivo"));
    c.campo(QStringLiteral("IDENTIFICAÇÃO"), 0, 38, W, 9, d("Inutilizacao.ID"));
    c.campo(QStringLiteral("VERSÃO / APLICATIVO"), 0, 47, W, 9,
            d("Inutilizacao.versao") + QStringLiteral(" / ") + d("Inutilizacao.verAplic"));
    TextObject &j = c.campo(QStringLiteral("JUSTIFICATIVA"), 0, 56, W, 14, d("Inutilizacao.xJust"));
    // campo returns the text object it made, so the justification can be allowed to grow with its
    // content.
    j.stretch = true;
    c.texto(QString(), 0, 71, W, 4, d("Parametros.Sistema"), 5, false, HAlign::Right);
    return r;
}

} // namespace

// LayoutPorNome turns a position in this list into a TLayoutDanfe, so the entries must stay in the
// order of that type's values, counted from 0. Each name is also the one its builder gives to the
// report.
QStringList NomesLayouts()
{
    return {QStringLiteral("DANFeRetrato"),      QStringLiteral("DANFePaisagem"),
            QStringLiteral("DANFeSimplificado"), QStringLiteral("DANFeSimplificadoEtiqueta"),
            QStringLiteral("DANFeNFCe"),         QStringLiteral("Evento"),
            QStringLiteral("Inutilizacao")};
}

bool LayoutPorNome(const QString &nomeModelo, TLayoutDanfe *layout)
{
    // Accepts a bare name or a whole path with either kind of slash: modelos\danferetrato.FR3 is
    // cut down to danferetrato and then matches DANFeRetrato, as case is ignored. Without a slash
    // lastIndexOf gives -1, and the added 1 keeps the name from its start.
    QString nome = nomeModelo.trimmed();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
    if (nome.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        nome.chop(4);
    const QStringList nomes = NomesLayouts();
    for (int i = 0; i < nomes.size(); ++i) {
        if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0) {
            *layout = TLayoutDanfe(i);
            return true;
        }
    }
    // For an unknown name *layout is left as the caller had it, so it may be read only after a
    // result of true. The pointer itself must not be null.
    return false;
}

// Shared by the event and the number voiding sheets. It adds a page on every call, so it is called
// once per report, and the band it returns belongs to that report. The band prints once for each
// row of the dataset and grows with its content.
Band &BandaPaginaEvento(Report &relatorio, const QString &banda, const QString &dataSet, double alturaMm)
{
    ReportPage &p = relatorio.addPage(QStringLiteral("Page1"));
    p.leftMargin = 10;
    p.rightMargin = 10;
    p.topMargin = 10;
    p.bottomMargin = 15;
    Band &b = p.addBand(BandKind::MasterData, banda, mmToUnits(alturaMm));
    b.dataSet = dataSet;
    b.stretch = true;
    return b;
}

// Draws at fixed heights from 13 to 43 mm, so callers keep that stretch of the band free. The
// texts passed in may be field expressions, as layoutEvento does with the bars and the key.
void QuadroChaveEvento(Desenho &c, double largura, const QString &tituloFisco, const QString &tituloChave,
                       const QString &barras, const QString &chave)
{
    TextObject &quadro = c.texto(QString(), 0, 13, largura, 30, QString());
    quadro.frame = FrameAll;
    quadro.frameWidth = 0.5;
    c.texto(QString(), 2, 13.5, 60, 3, tituloFisco, 5);
    // 150 mm placed at 20 is centred only for a width of 190. Unlike the frame and the centred
    // texts, the bars do not follow `largura`.
    c.codigoBarras(QStringLiteral("BarCodeChave"), 20, 16.5, 150, 11, barras);
    c.texto(QString(), 2, 28, 60, 3, tituloChave, 5);
    c.texto(QStringLiteral("MemoChave"), 0, 30.5, largura, 4.5, chave, 9, true, HAlign::Center);
    c.texto(QString(), 0, 35, largura, 7,
            QStringLiteral(
                "Consulta de autenticidade no portal nacional da NF-e\nwww.nfe.fazenda.gov.br/portal ou no "
                "site da Sefaz autorizadora"),
            7, false, HAlign::Center);
}

const QString &CondicaoUsoCartaCorrecao()
{
    // The reference points to a constant of this file that lasts as long as the program, so
    // callers may keep it.
    return kCondicaoUsoCCeImpressa;
}

std::unique_ptr<Report> CriaLayout(TLayoutDanfe layout)
{
    // Every call builds a new Report, so a caller can change the one it gets without affecting
    // later ones.
    switch (layout) {
    case TLayoutDanfe::Retrato:
        return layoutDanfeA4(false);
    case TLayoutDanfe::Paisagem:
        return layoutDanfeA4(true);
    case TLayoutDanfe::Simplificado:
        return layoutSimplificado(false);
    case TLayoutDanfe::SimplificadoEtiqueta:
        return layoutSimplificado(true);
    case TLayoutDanfe::NFCe:
        return layoutNFCe();
    case TLayoutDanfe::Evento:
        return layoutEvento();
    case TLayoutDanfe::Inutilizacao:
        return layoutInutilizacao();
    }
    // Reached only by a value outside the list, for instance one cast from a number; the portrait
    // DANFE is then used, so the result is never null.
    return layoutDanfeA4(false);
}

} // namespace tavil::fiscal
