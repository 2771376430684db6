/*
 * Turns a list of boletos and the store's row into a report object whose texts are mostly
 * placeholders in square brackets, filled for each record when the report prints.
 * CriaRelatorioBoleto registers the datasets and variables, creates the bands and has the layout
 * functions place their objects through Desenho, in millimetres. What depends on the bank or on
 * the single boleto is settled later: the master band's beforePrint calls AjustaPorBanco, which
 * finds objects by name and changes text, font, alignment or visibility. The object names thus tie
 * the layout functions to AjustaPorBanco, and a name it does not find is skipped silently.
 */
#include "backoffice/finance/boleto/printing/relatorio_boleto.h"

#include <QFileInfo>

#include "backoffice/finance/banks/tabela_bancos.h"
#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/gnre_venda/codigos_guia.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::backoffice::boleto {

using namespace platform::report;

namespace {

// Both prefixes must match the names given to setDataSet in CriaRelatorioBoleto. They are used
// inside brackets for printed texts and without brackets for r.value in AjustaPorBanco.
const QString kB = QStringLiteral("frxDBDSBoleto.");
const QString kE = QStringLiteral("frxDBDSEmitente.");

// Wraps a boleto column as a placeholder: F("CEDENTE") gives "[frxDBDSBoleto.CEDENTE]".
QString F(const QString &campo)
{
    return u'[' + kB + campo + u']';
}
// The same for the store's row. The prefix matters because both datasets have a UF column: the
// payer's state comes through F and the store's through E.
QString E(const QString &campo)
{
    return u'[' + kE + campo + u']';
}

// "R$" stands outside the brackets and prints as it is; the part after the space inside them is
// the number format. The dataset name is written out here, so a change of kB has to be repeated in
// this text.
const QString kValor = QStringLiteral("R$ [frxDBDSBoleto.VALOR_TITULO #,##0.00]");
// Carries the closing bracket itself, which is why D adds none.
const QString kData = QStringLiteral(" #dd/mm/yyyy]");

// D("DTVENCIMENTO") gives "[frxDBDSBoleto.DTVENCIMENTO #dd/mm/yyyy]".
QString D(const QString &campo)
{
    return u'[' + kB + campo + kData;
}

// The beneficiary's address line from the store's row.
QString EnderecoEmitente()
{
    // The commas, dashes and slash are fixed text between the placeholders, so an empty store
    // column still leaves its separator on the paper.
    return E(QStringLiteral("END_TIPO")) + u' ' + E(QStringLiteral("END_LOGRAD")) + QStringLiteral(", ") +
           E(QStringLiteral("END_NUMERO")) + QStringLiteral(" - ") + E(QStringLiteral("END_BAIRRO")) +
           QStringLiteral(" - ") + E(QStringLiteral("END_CEP")) + QStringLiteral(" - ") +
           E(QStringLiteral("CIDADE")) + u'/' + E(QStringLiteral("UF"));
}

// Builds the objects of one band in millimetres.
class Desenho
{
public:
    // Holds only a reference, so the band must outlive the Desenho. The suffix is added to object
    // names to keep them apart; AjustaPorBanco searches for names without a suffix, and the
    // layouts here therefore pass an empty one.
    Desenho(Band &band, const QString &sufixo) : m_band(band), m_sufixo(sufixo) {}

    // Places one text at a position relative to its band. Position and size are converted from
    // millimetres here, the font size is passed on unconverted. The reference returned lets a
    // caller adjust the object further, as ReciboPagador does to hide its title.
    TextObject &texto(const QString &nome, double x, double y, double w, double h, const QString &texto,
                      double tamanho = 8, bool negrito = false, HAlign alinhamento = HAlign::Left)
    {
        TextObject &t =
            m_band.addText(nome + m_sufixo, mmToUnits(x), mmToUnits(y), mmToUnits(w), mmToUnits(h), texto);
        t.style.fontSize = tamanho;
        t.style.bold = negrito;
        t.hAlign = alinhamento;
        return t;
    }
    // A framed cell: its label at the top in small letters, the value below.
    TextObject *celula(const QString &nome, double x, double y, double w, double h, const QString &rotulo,
                       const QString &valor, HAlign alinhamento = HAlign::Left, bool negrito = false)
    {
        // The label takes the top 3 mm and the value the rest, so a 7 mm cell leaves 4 mm for its
        // value. The two objects are named "lb" and "mm" plus the cell's name, and AjustaPorBanco
        // relies on the "lb" form.
        TextObject &r = texto(QStringLiteral("lb") + nome, x, y, w, 3, rotulo, 5.5);
        // Cells draw just their left and top sides; the neighbour to the right or below supplies
        // the others without doubling a line. An outer edge therefore stays open unless a line is
        // added, as lnFicha does under the payer's cell.
        r.frame = FrameLeft | FrameTop;
        r.frameWidth = 0.5;
        // A cell of 3 mm or less is a label alone and yields nullptr, so a caller that uses the
        // result must ask for a taller cell.
        if (h > 3) {
            TextObject &v =
                texto(QStringLiteral("mm") + nome, x, y + 3, w, h - 3, valor, 7.5, negrito, alinhamento);
            v.frame = FrameLeft;
            v.frameWidth = 0.5;
            return &v;
        }
        return nullptr;
    }
    // Takes an extent, not an end point: callers pass a height of 0 for a horizontal line and a
    // width of 0 for a vertical one.
    LineObject &linha(const QString &nome, double x, double y, double w, double h)
    {
        return m_band.addLine(nome + m_sufixo, mmToUnits(x), mmToUnits(y), mmToUnits(w), mmToUnits(h));
    }
    // Logo picture and the bank's name when no logo exists, with the bank code box.
    void cabecalhoBanco(const QString &n, double x, double y)
    {
        // The picture and the name text share the same spot. AjustaPorBanco shows one of them:
        // with a logo file NomeBanco is emptied, without one the picture is hidden. The argument n
        // tells the receipt's header ("1") from the form's ("2").
        m_band.addPicture(QStringLiteral("PLogo") + n, mmToUnits(x), mmToUnits(y), mmToUnits(38),
                          mmToUnits(8));
        texto(QStringLiteral("mmNomeBanco") + n, x, y + 1.5, 38, 6, QStringLiteral("[NomeBanco]"), 11, true);
        TextObject &c =
            texto(QStringLiteral("mmCodigoBanco") + n, x + 39, y + 1.5, 16, 6,
                  F(QStringLiteral("CODIGO_BANCO")) + u'-' + F(QStringLiteral("CODIGOBANCOMODULO11")), 12,
                  true, HAlign::Center);
        c.frame = FrameLeft | FrameRight;
        c.frameWidth = 1;
    }
    CustomObject &codigoBarras(double x, double y)
    {
        CustomObject &c = m_band.addCustom(QStringLiteral("BarCode") + m_sufixo, mmToUnits(x), mmToUnits(y),
                                           mmToUnits(104), mmToUnits(13));
        // The object keeps a placeholder as its value and draws from the text handed to the
        // callback. The callback captures nothing, so one object serves each boleto in turn.
        c.value = F(QStringLiteral("CODIGOBARRA"));
        c.draw = [](QPainter &p, const QRectF &r, const QString &v) {
            fiscal::gnre::DesenhaCodigoBarrasI25(p, r, v);
        };
        return c;
    }
    void qrPix(double x, double y, const QString &legenda)
    {
        // The caption takes 2.6 mm and the square code 27.2 mm below it, 29.8 mm in all, which
        // just fits the 30 mm instructions row. AjustaPorBanco hides mmPix and QRPix together when
        // the boleto has no Pix text.
        texto(QStringLiteral("mmPix"), x, y, 27.2, 2.6, legenda, 5.5, true, HAlign::Center);
        CustomObject &q = m_band.addCustom(QStringLiteral("QRPix") + m_sufixo, mmToUnits(x),
                                           mmToUnits(y + 2.6), mmToUnits(27.2), mmToUnits(27.2));
        q.value = F(QStringLiteral("QR_CODE_PIX"));
        q.draw = [](QPainter &p, const QRectF &r, const QString &v) { fiscal::DesenhaQrCode(p, r, v); };
    }

private:
    Band &m_band;
    QString m_sufixo;
};

// The compensation form (also the booklet's right part): x0 its left edge, w its width, y0 its top.
void FichaCompensacao(Desenho &d, double x0, double y0, double w, const QString &legendaPix)
{
    const double dir = 46; // the right column's width
    // On the standard page w is 186, so the right column starts at 140 and the left part is 140
    // wide. In the booklet x0 is 47 and w is 139: the column again starts at 140, while the left
    // part shrinks to 93.
    const double xd = x0 + w - dir;
    const double we = w - dir;
    d.cabecalhoBanco(QStringLiteral("2"), x0, y0);
    // Starts 56 mm in, just past the logo (38 mm) and the bank code box, which ends at 55. The
    // size and alignment given here are provisional, since AjustaPorBanco sets both for each
    // boleto.
    d.texto(QStringLiteral("mmLinhaDigitavel"), x0 + 56, y0 + 2, w - 56, 6,
            F(QStringLiteral("LINHADIGITAVEL")), 10, true, HAlign::Right);
    double y = y0 + 8;
    d.celula(QStringLiteral("LocalPagamento"), x0, y, we, 7, QStringLiteral("Local do Pagamento"),
             F(QStringLiteral("LOCALPAGAMENTO")));
    d.celula(QStringLiteral("Vencimento2"), xd, y, dir, 7, QStringLiteral("Vencimento"),
             D(QStringLiteral("DTVENCIMENTO")), HAlign::Right, true);
    y += 7;
    d.celula(QStringLiteral("Beneficiario2"), x0, y, we, 9, QStringLiteral("Beneficiário"),
             F(QStringLiteral("CEDENTE")) + QStringLiteral(" - CNPJ/CPF: ") + E(QStringLiteral("CNPJ")) +
                 u'\n' + EnderecoEmitente());
    d.celula(QStringLiteral("AgenciaCodigo2"), xd, y, dir, 9, QStringLiteral("Agência/Código Beneficiário"),
             F(QStringLiteral("AGENCIACODIGOCEDENTE")), HAlign::Right);
    y += 9;
    // Five equal columns share the left part: 28 mm each on the standard page, 18.6 mm in the
    // booklet.
    const double c = we / 5;
    d.celula(QStringLiteral("DataDocumento"), x0, y, c, 7, QStringLiteral("Data do Documento"),
             D(QStringLiteral("DTDOCUMENTO")));
    d.celula(QStringLiteral("NumeroDocumento2"), x0 + c, y, c, 7, QStringLiteral("Nº do Documento"),
             F(QStringLiteral("NUMERODOCUMENTOFORMATADO")));
    d.celula(QStringLiteral("EspecieDoc"), x0 + 2 * c, y, c, 7, QStringLiteral("Espécie Doc."),
             F(QStringLiteral("ESPECIEDOC")));
    d.celula(QStringLiteral("Aceite"), x0 + 3 * c, y, c, 7, QStringLiteral("Aceite"),
             F(QStringLiteral("ACEITE")));
    d.celula(QStringLiteral("DataProcessamento"), x0 + 4 * c, y, c, 7,
             QStringLiteral("Data do Processamento"), D(QStringLiteral("DTDOCUMENTO")));
    d.celula(QStringLiteral("NossoNumero2"), xd, y, dir, 7, QStringLiteral("Nosso Número"),
             F(QStringLiteral("NOSSONUMEROFORMATADO")), HAlign::Right);
    y += 7;
    // Cells with an empty value are still drawn, because their left and top sides complete the
    // grid.
    d.celula(QStringLiteral("UsoBanco"), x0, y, c, 7, QStringLiteral("Uso do Banco"), QString());
    d.celula(QStringLiteral("Carteira"), x0 + c, y, c, 7, QStringLiteral("Carteira"),
             F(QStringLiteral("CARTEIRAFORMATADO")));
    d.celula(QStringLiteral("Especie2"), x0 + 2 * c, y, c, 7, QStringLiteral("Espécie"),
             F(QStringLiteral("ESPECIE")));
    d.celula(QStringLiteral("Quantidade2"), x0 + 3 * c, y, c, 7, QStringLiteral("Quantidade"), QString());
    d.celula(QStringLiteral("Valor"), x0 + 4 * c, y, c, 7, QStringLiteral("Valor"), QString());
    d.celula(QStringLiteral("ValorDocumento2"), xd, y, dir, 7, QStringLiteral("(=) Valor do Documento"),
             kValor, HAlign::Right, true);
    y += 7;
    d.celula(QStringLiteral("Instrucoes"), x0, y, we, 30,
             QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)"), QString());
    // The instructions are a separate text over the empty cell, not its value, so that they can be
    // narrower. With we = 140 the text is 109 mm wide and ends at 110, and the QR code begins at
    // 111.
    TextObject &instr = d.texto(QStringLiteral("mmTextoCedente"), x0 + 1, y + 3, we - 31, 22,
                                F(QStringLiteral("TEXTOCEDENTE")), 7);
    (void)instr;
    d.texto(QStringLiteral("mmMsgDoc"), x0 + 1, y + 26, we - 31, 5, F(QStringLiteral("MSGDOC")), 7, true);
    d.qrPix(x0 + we - 29, y + 0.1, legendaPix);
    // Five cells of 6 mm fill the same 30 mm as the instructions row. They are named Direita1 to
    // Direita5 by position, and AjustaPorBanco relabels the first three by that number, so their
    // order must be kept.
    const char *const direita[] = {"(-) Desconto/Abatimento", "(-) Outras Deduções", "(+) Juros/Multa",
                                   "(+) Outros Acréscimos", "(=) Valor Cobrado"};
    for (int i = 0; i < 5; ++i)
        d.celula(QStringLiteral("Direita%1").arg(i + 1), xd, y + i * 6, dir, 6, QString::fromUtf8(direita[i]),
                 QString());
    y += 30;
    // The result can be used without a null check because 12 mm is above the 3 mm of a bare label.
    // The smaller font helps three lines fit the 9 mm left for the value.
    TextObject *pagador =
        d.celula(QStringLiteral("Pagador2"), x0, y, w, 12, QStringLiteral("Pagador:"),
                 F(QStringLiteral("SACADO")) + u'\n' + F(QStringLiteral("ENDERECOSACADO")) + u'\n' +
                     F(QStringLiteral("MUNICIPIO")) + u'/' + F(QStringLiteral("UF")) + QStringLiteral(" - ") +
                     F(QStringLiteral("CEP")));
    pagador->style.fontSize = 6.5;
    d.texto(QStringLiteral("lbSacadorAvalista"), x0 + 100, y + 0.2, 40, 3,
            QStringLiteral("Sacador/Avalista:"), 5.5);
    d.texto(QStringLiteral("lbCodigoBaixa"), xd, y + 9, dir, 3, QStringLiteral("Código de baixa"), 5.5);
    y += 12;
    // Closes the bottom of the form, which the cells leave open.
    d.linha(QStringLiteral("lnFicha"), x0, y, w, 0);
    d.codigoBarras(x0, y + 1);
    // Begins at 106 mm to stay clear of the barcode, which is 104 mm wide. AjustaPorBanco may
    // align it to the left.
    d.texto(QStringLiteral("lbAutenticacao2"), x0 + 106, y + 0.5, w - 106, 5,
            QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), 5.5, false, HAlign::Right);
}

// Fills the top 49 mm of the standard page's band, down to the cut line; the compensation form
// begins at 51. With w = 186 the columns are 110, 40 and 36 mm wide.
void ReciboPagador(Desenho &d, double w)
{
    d.cabecalhoBanco(QStringLiteral("1"), 0, 0);
    // Created hidden. AjustaPorBanco shows it for the banks whose table entry asks for this form
    // of receipt.
    d.texto(QStringLiteral("mmTituloRecibo"), 100, 2, w - 100, 6, QStringLiteral("Recibo do Pagador"), 10,
            true, HAlign::Right)
        .visible = false;
    const double c1 = 110, c2 = 40, c3 = w - c1 - c2;
    double y = 9;
    d.celula(QStringLiteral("Beneficiario1"), 0, y, c1, 7, QStringLiteral("Beneficiário"),
             F(QStringLiteral("CEDENTE")));
    d.celula(QStringLiteral("AgenciaCodigo1"), c1, y, c2, 7, QStringLiteral("Agência/Código Beneficiário"),
             F(QStringLiteral("AGENCIACODIGOCEDENTE")));
    d.celula(QStringLiteral("Vencimento1"), c1 + c2, y, c3, 7, QStringLiteral("Vencimento"),
             D(QStringLiteral("DTVENCIMENTO")), HAlign::Right, true);
    y += 7;
    d.celula(QStringLiteral("CnpjBeneficiario1"), 0, y, 40, 7, QStringLiteral("CNPJ/CPF do Beneficiário"),
             E(QStringLiteral("CNPJ")));
    d.celula(QStringLiteral("EnderecoBeneficiario1"), 40, y, c1 + c2 - 40, 7,
             QStringLiteral("Endereço do Beneficiário"), EnderecoEmitente());
    d.celula(QStringLiteral("ValorDocumento1"), c1 + c2, y, c3, 7, QStringLiteral("(=) Valor do Documento"),
             kValor, HAlign::Right, true);
    y += 7;
    d.celula(QStringLiteral("Pagador1"), 0, y, c1, 7, QStringLiteral("Pagador"), F(QStringLiteral("SACADO")));
    d.celula(QStringLiteral("NossoNumero1"), c1, y, c2, 7, QStringLiteral("Nosso Número"),
             F(QStringLiteral("NOSSONUMEROFORMATADO")));
    d.celula(QStringLiteral("Desconto1"), c1 + c2, y, c3, 7, QStringLiteral("(-) Desconto/Abatimento"),
             QString());
    y += 7;
    d.celula(QStringLiteral("NumeroDocumento1"), 0, y, 50, 7, QStringLiteral("Nº do Documento"),
             F(QStringLiteral("NUMERODOCUMENTOFORMATADO")));
    d.celula(QStringLiteral("Especie1"), 50, y, 30, 7, QStringLiteral("Espécie"),
             F(QStringLiteral("ESPECIE")));
    d.celula(QStringLiteral("Quantidade1"), 80, y, 30, 7, QStringLiteral("Quantidade"), QString());
    d.celula(QStringLiteral("JurosMulta1"), c1, y, c2, 7, QStringLiteral("(+) Juros/Multa"), QString());
    d.celula(QStringLiteral("ValorCobrado1"), c1 + c2, y, c3, 7, QStringLiteral("(=) Valor Cobrado"),
             QString());
    y += 7;
    // The four rows end at 9 + 4 * 7 = 37, so the bank's text runs from 37.5 to 44.5 and the
    // authentication label follows directly, above the cut line at 49.
    d.texto(QStringLiteral("mmTextoBanco"), 0, y + 0.5, c1 + c2, 7, F(QStringLiteral("TEXTO_BANCO")), 6);
    d.texto(QStringLiteral("lbAutenticacao1"), c1, y + 7.5, w - c1, 3,
            QStringLiteral("Autenticação Mecânica - Recibo do Pagador"), 5.5, false, HAlign::Right);
    d.linha(QStringLiteral("lnCorte"), 0, 49, w, 0).penWidth = 0.5;
}

// Laid out in a child band of its own, so y starts again at 0 and the rows end at 38 of the band's
// 43 mm. The logo picture PLogoCE is added by CriaRelatorioBoleto, not here.
void ComprovanteEntrega(Desenho &d, double w)
{
    d.linha(QStringLiteral("lnCorteCE"), 0, 1, w, 0).penWidth = 0.5;
    d.texto(QStringLiteral("mmNomeBancoCE"), 0, 3, 40, 6, QStringLiteral("[NomeBanco]"), 11, true);
    d.texto(QStringLiteral("lbComprovante"), 45, 3, w - 45, 6, QStringLiteral("Comprovante de Entrega"), 10,
            true, HAlign::Right);
    const double c1 = 110, c2 = 40, c3 = w - c1 - c2;
    d.celula(QStringLiteral("BeneficiarioCE"), 0, 10, c1, 7, QStringLiteral("Beneficiário"),
             F(QStringLiteral("CEDENTE")));
    d.celula(QStringLiteral("NossoNumeroCE"), c1, 10, c2, 7, QStringLiteral("Nosso Número"),
             F(QStringLiteral("NOSSONUMEROFORMATADO")));
    d.celula(QStringLiteral("VencimentoCE"), c1 + c2, 10, c3, 7, QStringLiteral("Vencimento"),
             D(QStringLiteral("DTVENCIMENTO")), HAlign::Right);
    d.celula(QStringLiteral("PagadorCE"), 0, 17, c1, 7, QStringLiteral("Pagador"),
             F(QStringLiteral("SACADO")));
    d.celula(QStringLiteral("NumeroDocumentoCE"), c1, 17, c2, 7, QStringLiteral("Nº do Documento"),
             F(QStringLiteral("NUMERODOCUMENTOFORMATADO")));
    d.celula(QStringLiteral("ValorDocumentoCE"), c1 + c2, 17, c3, 7, QStringLiteral("(=) Valor do Documento"),
             kValor, HAlign::Right);
    // The tick boxes are plain text with a line break, to be marked by hand; the row is 14 mm high
    // so that both lines fit and the date and signature cells have room for writing.
    d.celula(
        QStringLiteral("MotivoCE"), 0, 24, c1, 14,
        QStringLiteral("Motivo de não entrega. (Para uso da empresa entregadora)"),
        QStringLiteral(
            " (  ) Mudou-se  (  ) Ausente   (  ) Não existe Nº   (  ) Recusado  (  ) Não procurado\n"
            " (  ) Endereço insuficiente  (  ) Desconhecido  (  ) Falecido  (  ) Outros (anotar no verso)"));
    d.celula(QStringLiteral("DataCE"), c1, 24, c2, 14, QStringLiteral("Data"), QString());
    d.celula(QStringLiteral("AssinaturaCE"), c1 + c2, 24, c3, 14, QStringLiteral("Assinatura"), QString());
}

// The stub at the left of a booklet coupon, 44 mm wide. Its dividing line stands at 45.5, between
// the stub and the form that starts at 47.
void CanhotoCarne(Desenho &d)
{
    const double w = 44;
    d.texto(QStringLiteral("mmNomeBancoCanhoto"), 0, 1.5, w, 6, QStringLiteral("[NomeBanco]"), 10, true);
    struct Campo
    {
        // The name is plain ASCII and is read as Latin-1, while the label holds accents and has to
        // go through fromUtf8.
        const char *nome, *rotulo;
        QString valor;
        // True aligns the value to the right.
        bool direita;
    };
    // Printed from top to bottom in this order. Twelve cells of 6.6 mm starting at 8 end at 87.2,
    // inside the 93 mm band; one more would end at 93.8 and overrun it. RotuloParcela is a report
    // variable set by AjustaPorBanco, not a dataset column.
    const Campo campos[] = {
        {"PagadorC", "Pagador", F(QStringLiteral("NOME_SACADO")), false},
        {"ParcelaC", "Parcela", QStringLiteral("[RotuloParcela]"), false},
        {"VencimentoC", "Vencimento", D(QStringLiteral("DTVENCIMENTO")), true},
        {"AgenciaCodigoC", "Agência/Código Beneficiário", F(QStringLiteral("AGENCIACODIGOCEDENTE")), true},
        {"EspecieC", "Espécie", F(QStringLiteral("ESPECIE")), false},
        {"QuantidadeC", "Quantidade", QString(), false},
        {"NumeroDocumentoC", "Nº do Documento", F(QStringLiteral("NUMERODOCUMENTOFORMATADO")), true},
        {"NossoNumeroC", "Nosso Número", F(QStringLiteral("NOSSONUMEROFORMATADO")), true},
        {"ValorDocumentoC", "Valor do Documento", kValor, true},
        {"DescontoC", "(-) Desconto/Abatimento", QString(), false},
        {"JurosMultaC", "(+) Juros/Multa", QString(), false},
        {"ValorCobradoC", "(=) Valor Cobrado", QString(), false},
    };
    double y = 8;
    for (const Campo &c : campos) {
        d.celula(QString::fromLatin1(c.nome), 0, y, w, 6.6, QString::fromUtf8(c.rotulo), c.valor,
                 c.direita ? HAlign::Right : HAlign::Left);
        y += 6.6;
    }
    d.linha(QStringLiteral("lnCanhoto"), w + 1.5, 0, 0, 92).penWidth = 0.5;
}

// The label changes of the banks (both reports) and the QR code's presence, per printed boleto.
void AjustaPorBanco(Report &r, Band &band, const QString &pastaImagens)
{
    // Reads the boleto being printed, so this function belongs in beforePrint and not in the
    // building of the report. The bands' objects are reused from one boleto to the next, and for
    // that reason each choice below sets both of its outcomes; setting just the special case would
    // carry it over to the next bank's boleto.
    const QString banco = r.value(kB + QStringLiteral("CODIGO_BANCO")).toString();
    const QString logo = ArquivoLogoBanco(pastaImagens, banco);
    r.setVariable(QStringLiteral("NomeBanco"), logo.isEmpty() ? NomeBancoBoleto(banco) : QString());
    r.setVariable(QStringLiteral("RotuloParcela"),
                  RotuloParcela(r.value(kB + QStringLiteral("NUMERODOCUMENTO")).toString(),
                                r.value(kB + QStringLiteral("QTD_PARCELAS")).toInt()));
    // A band has only some of these pictures: the master bands hold PLogo1 and PLogo2, the
    // delivery receipt PLogoCE. A missing one comes back null through the cast and is passed over.
    for (const char *nome : {"PLogo1", "PLogo2", "PLogoCE"}) {
        if (auto *p = dynamic_cast<PictureObject *>(band.findObject(QString::fromLatin1(nome)))) {
            p->fileName = logo;
            p->visible = !logo.isEmpty();
        }
    }
    // A bank code not in the table gives a null pointer. A default TImpressaoBanco then takes its
    // place, so the choices below need no null check.
    const bankfiles::TBanco *dados = bankfiles::Banco(banco);
    const bankfiles::TImpressaoBanco impressao = dados ? dados->Impressao : bankfiles::TImpressaoBanco{};
    auto texto = [&band](const QString &nome) { return dynamic_cast<TextObject *>(band.findObject(nome)); };
    // Writes one of the two captions whichever way the flag stands, and does nothing if the band
    // lacks the label, as with the delivery receipt.
    auto rotulo = [&](const QString &nome, const QString &caixa, const QString &outro) {
        if (TextObject *t = texto(nome))
            t->text = impressao.RotulosCaixa ? caixa : outro;
    };
    rotulo(QStringLiteral("lbDireita1"), QStringLiteral("(-) Desconto"),
           QStringLiteral("(-) Desconto/Abatimento"));
    rotulo(QStringLiteral("lbDireita2"), QStringLiteral("(-) Outras Deduções/Abatimentos"),
           QStringLiteral("(-) Outras Deduções"));
    rotulo(QStringLiteral("lbDireita3"), QStringLiteral("(+) Mora/Multa/Juros"),
           QStringLiteral("(+) Juros/Multa"));
    rotulo(QStringLiteral("lbEspecie2"), QStringLiteral("Espécie Moeda"), QStringLiteral("Espécie"));
    rotulo(QStringLiteral("lbQuantidade2"), QStringLiteral("Qtde Moeda"), QStringLiteral("Quantidade"));
    // An empty Pix text means a boleto without Pix: caption and code disappear together and leave
    // their space blank.
    const bool pix = !r.value(kB + QStringLiteral("QR_CODE_PIX")).toString().isEmpty();
    for (const char *nome : {"mmPix", "QRPix"})
        if (ReportObject *o = band.findObject(QString::fromLatin1(nome)))
            o->visible = pix;
    if (TextObject *t = texto(QStringLiteral("lbSacadorAvalista")))
        t->text = impressao.BeneficiarioFinal ? QStringLiteral("Beneficiário Final")
                                              : QStringLiteral("Sacador/Avalista:");
    if (TextObject *t = texto(QStringLiteral("mmLinhaDigitavel"))) {
        // The booklet's smaller size 8 suits its narrower space, 83 mm against 130 on the standard
        // page. The booklet is recognised by its band name, so renaming MDCarne would give it size
        // 10.
        t->style.fontSize = impressao.ReciboBanrisul ? 11 : (band.name == u"MDCarne" ? 8 : 10);
        t->hAlign = impressao.ReciboBanrisul ? HAlign::Left : HAlign::Right;
    }
    if (ReportObject *o = band.findObject(QStringLiteral("mmTituloRecibo")))
        o->visible = impressao.ReciboBanrisul;
    if (TextObject *t = texto(QStringLiteral("lbAutenticacao1")))
        t->text = impressao.ReciboBanrisul ? QStringLiteral("Autenticação Mecânica")
                                           : QStringLiteral("Autenticação Mecânica - Recibo do Pagador");
    // Moves to the left only if both conditions hold, the bank's own captions and a Pix code on
    // this boleto.
    if (TextObject *t = texto(QStringLiteral("lbAutenticacao2")))
        t->hAlign = (impressao.RotulosCaixa && pix) ? HAlign::Left : HAlign::Right;
}

} // namespace

// Columns are read by position, so the select list and the numbers below must change together.
// With no row the struct comes back with empty strings and the boleto prints without store data.
TEmitenteBoleto LeEmitenteBoleto(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select first 1 NOME, NOME_FANTA, CNPJ, END_TIPO, END_LOGRAD, "
                                         "END_NUMERO, END_BAIRRO, END_CEP, CIDADE, UF from V_EMITENTE"));
    q.open();
    TEmitenteBoleto e;
    if (q.eof())
        return e;
    e.nome = q.field(0).asString();
    e.nomeFanta = q.field(1).asString();
    e.cnpj = q.field(2).asString();
    e.endTipo = q.field(3).asString();
    e.endLograd = q.field(4).asString();
    e.endNumero = q.field(5).asString();
    e.endBairro = q.field(6).asString();
    e.endCep = q.field(7).asString();
    e.cidade = q.field(8).asString();
    e.uf = q.field(9).asString();
    return e;
}

// An unknown bank and an entry without a logo name both give an empty text, which ArquivoLogoBanco
// takes as "no picture".
QString NomeLogoBanco(const QString &banco)
{
    const bankfiles::TBanco *b = bankfiles::Banco(banco);
    return b && b->Impressao.Logo ? QString::fromUtf16(b->Impressao.Logo) : QString();
}

// Also empty for an unknown bank; the header then shows neither logo nor name, only the code box.
QString NomeBancoBoleto(const QString &banco)
{
    const bankfiles::TBanco *b = bankfiles::Banco(banco);
    return b && b->Impressao.Nome ? QString::fromUtf16(b->Impressao.Nome) : QString();
}

// Looks at the disk on each call, and AjustaPorBanco calls it for each band it adjusts, so a logo
// added to the folder is picked up at the next print. The .bmp wins if both files exist.
QString ArquivoLogoBanco(const QString &pastaImagens, const QString &banco)
{
    const QString nome = NomeLogoBanco(banco);
    // Without a folder the path would start at the root of the file system, so an empty folder
    // ends the search here.
    if (nome.isEmpty() || pastaImagens.isEmpty())
        return {};
    for (const char *ext : {".bmp", ".png"}) {
        const QString arquivo =
            pastaImagens + QStringLiteral("/logomarca_") + nome + QString::fromLatin1(ext);
        if (QFileInfo(arquivo).isFile())
            return arquivo;
    }
    return {};
}

QString RotuloParcela(const QString &numeroDocumento, int qtdParcelas)
{
    // For "1234-01" and a count of 3 the dash is at 4, the two characters after it are "01" and
    // the result is "01/03". A count of 0 gives "01". A count of 120 stays "120", since
    // rightJustified pads short numbers but does not cut long ones.
    const int traco = numeroDocumento.indexOf(u'-');
    if (qtdParcelas == -1 || traco < 0)
        return {};
    const QString parcela = numeroDocumento.mid(traco + 1, 2);
    if (qtdParcelas > 0)
        return parcela + u'/' + QString::number(qtdParcelas).rightJustified(2, u'0');
    return parcela;
}

// Only builds the report; printing or showing it is left to the caller, who owns the result.
std::unique_ptr<Report> CriaRelatorioBoleto(TModeloBoleto modelo, const std::vector<TBoletoFR> &boletos,
                                            const TEmitenteBoleto &emitente, bool comprovanteEntrega,
                                            const QString &pastaImagens)
{
    auto r = std::make_unique<Report>();
    // CamposBoletoFR gives the column names and ValoresBoletoFR the values of one row, so the two
    // must keep the same order.
    auto dados = std::make_shared<TableReportData>(CamposBoletoFR());
    for (const TBoletoFR &b : boletos)
        dados->addRow(ValoresBoletoFR(b));
    r->setDataSet(QStringLiteral("frxDBDSBoleto"), dados);
    auto loja = std::make_shared<TableReportData>(
        QStringList{QStringLiteral("NOME"), QStringLiteral("NOME_FANTA"), QStringLiteral("CNPJ"),
                    QStringLiteral("END_TIPO"), QStringLiteral("END_LOGRAD"), QStringLiteral("END_NUMERO"),
                    QStringLiteral("END_BAIRRO"), QStringLiteral("END_CEP"), QStringLiteral("CIDADE"),
                    QStringLiteral("UF")});
    // The values follow the order of the column list above. There is a single row, which each
    // boleto shares.
    loja->addRow({emitente.nome, emitente.nomeFanta, emitente.cnpj, emitente.endTipo, emitente.endLograd,
                  emitente.endNumero, emitente.endBairro, emitente.endCep, emitente.cidade, emitente.uf});
    r->setDataSet(QStringLiteral("frxDBDSEmitente"), loja);
    // Defined with empty values so that the placeholders have a variable behind them;
    // AjustaPorBanco fills both for each boleto. The receipt flag is read back at print time, so a
    // later setVariable on the report still takes effect.
    r->setVariable(QStringLiteral("NomeBanco"), QString());
    r->setVariable(QStringLiteral("RotuloParcela"), QString());
    r->setVariable(QStringLiteral("bComprovanteEntrega"), comprovanteEntrega);

    ReportPage &page = r->addPage(QStringLiteral("Page1"));
    page.leftMargin = 15;
    page.rightMargin = 9;
    page.topMargin = 10;
    // On a sheet 297 mm high the smaller margin leaves 297 - 10 - 8 = 279 mm, exactly three
    // coupons of 93.
    page.bottomMargin = modelo == TModeloBoleto::Carne ? 8 : 10;
    // 186 mm, the sheet's width less the side margins set above; the numbers are repeated here and
    // must be changed with them.
    const double largura = 210 - 15 - 9;
    // The callbacks are held by the report's own bands, so they take a plain pointer to it. It
    // stays valid when the unique_ptr is handed to the caller, because the report itself does not
    // move.
    Report *rel = r.get();
    if (modelo == TModeloBoleto::Padrao) {
        Band &band = page.addBand(BandKind::MasterData, QStringLiteral("MDBoleto"), mmToUnits(150));
        band.dataSet = QStringLiteral("frxDBDSBoleto");
        band.keepTogether = true;
        Desenho d(band, QString());
        ReciboPagador(d, largura);
        FichaCompensacao(d, 0, 51, largura, QStringLiteral("Pague com o PIX"));
        // A band of its own lets the receipt be dropped without touching the boleto above. It is
        // tied to the master band by name.
        Band &ce = page.addBand(BandKind::Child, QStringLiteral("CHComprovante"), mmToUnits(43));
        band.child = ce.name;
        Desenho dc(ce, QString());
        ComprovanteEntrega(dc, largura);
        ce.addPicture(QStringLiteral("PLogoCE"), 0, mmToUnits(3), mmToUnits(38), mmToUnits(6)).visible =
            false;
        // Both bands are adjusted before the master prints, so the child already has its logo and
        // visibility when its turn comes. The folder is captured by value because the parameter is
        // gone by then; ce is captured by reference and must live as long as the report.
        band.beforePrint = [rel, pastaImagens, &ce](Band &b) {
            AjustaPorBanco(*rel, b, pastaImagens);
            AjustaPorBanco(*rel, ce, pastaImagens);
            ce.visible = rel->variable(QStringLiteral("bComprovanteEntrega")).toBool();
        };
    } else {
        Band &band = page.addBand(BandKind::MasterData, QStringLiteral("MDCarne"), mmToUnits(93));
        band.dataSet = QStringLiteral("frxDBDSBoleto");
        band.keepTogether = true;
        Desenho d(band, QString());
        CanhotoCarne(d);
        // The stub has no bank code box, so the picture is added directly instead of through
        // cabecalhoBanco. The name PLogo1 lets AjustaPorBanco find it.
        band.addPicture(QStringLiteral("PLogo1"), 0, 0, mmToUnits(44), mmToUnits(8)).visible = false;
        FichaCompensacao(d, 47, 0, largura - 47, QStringLiteral("Pague com PIX"));
        // Half a millimetre above the band's end, to part one coupon from the next.
        band.addLine(QStringLiteral("lnCarne"), 0, mmToUnits(92.5), mmToUnits(largura), 0).penWidth = 0.5;
        band.beforePrint = [rel, pastaImagens](Band &b) { AjustaPorBanco(*rel, b, pastaImagens); };
    }
    return r;
}

} // namespace tavil::backoffice::boleto
