/*
 * Builds the printable reports of the booklet, the trade bill and the promissory note. Each
 * builder loads its rows into a table, registers it under a dataset name, sets the issuer and
 * customer variables, and then draws one master band that repeats for each row. Texts hold
 * bracketed expressions instead of values, so dataset names, column names and variable names must
 * agree between the data part and the drawing part. Positions are in millimetres from the band's
 * top left corner and are converted by Traco. Amounts and dates arrive already formatted.
 */
#include "backoffice/finance/boleto/billing/printing/relatorios_cobranca.h"

#include "backoffice/finance/boleto/billing/documentos_cobranca.h"
#include "fiscal/danfe/codigos_barras.h"
#include "platform/report/report_barcode.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::backoffice {

using namespace platform::report;

namespace {

// Places the objects of one band in millimetres.
class Traco
{
public:
    // Keeps a reference to the band, so the band must outlive this object; the builders use it as
    // a local beside a band that the page holds.
    explicit Traco(Band &band) : m_band(band) {}

    // Converts the millimetres to report units and applies the style. The object is returned by
    // reference so that a caller can go on to set what has no parameter here, such as the fill
    // colour.
    TextObject &texto(const QString &nome, double x, double y, double w, double h, const QString &texto,
                      double tamanho = 8, bool negrito = false, HAlign alinhamento = HAlign::Left,
                      int moldura = FrameNone)
    {
        TextObject &t = m_band.addText(nome, mmToUnits(x), mmToUnits(y), mmToUnits(w), mmToUnits(h), texto);
        t.style.fontSize = tamanho;
        t.style.bold = negrito;
        t.hAlign = alinhamento;
        t.frame = moldura;
        t.frameWidth = 0.5;
        return t;
    }
    // A framed cell: a small label at its top, the value below.
    void celula(const QString &nome, double x, double y, double w, double h, const QString &rotulo,
                const QString &valor, double tamanho = 8, HAlign alinhamento = HAlign::Left)
    {
        // One cell makes three objects whose names share a stem: "DocE" gives "shDocE", "lbDocE"
        // and "mmDocE". The stem must therefore be unique within the report.
        m_band.addShape(QStringLiteral("sh") + nome, mmToUnits(x), mmToUnits(y), mmToUnits(w), mmToUnits(h));
        texto(QStringLiteral("lb") + nome, x + 0.5, y + 0.3, w - 1, 3, rotulo, 5.5);
        // The label takes the top 3 mm and the value gets the rest, so a cell of 8 mm leaves 5 mm
        // for its value. The height must be greater than 3.
        texto(QStringLiteral("mm") + nome, x + 0.5, y + 3, w - 1, h - 3, valor, tamanho, true, alinhamento);
    }
    void linha(const QString &nome, double x, double y, double w, double h)
    {
        // A width of 0 makes a vertical line and a height of 0 a horizontal one.
        m_band.addLine(nome, mmToUnits(x), mmToUnits(y), mmToUnits(w), mmToUnits(h)).penWidth = 0.5;
    }
    void caixa(const QString &nome, double x, double y, double w, double h)
    {
        m_band.addShape(nome, mmToUnits(x), mmToUnits(y), mmToUnits(w), mmToUnits(h));
    }
    void logo(const QString &nome, double x, double y, double w, double h, const QImage &imagem)
    {
        PictureObject &p = m_band.addPicture(nome, mmToUnits(x), mmToUnits(y), mmToUnits(w), mmToUnits(h));
        p.image = imagem;
    }

private:
    Band &m_band;
};

// Builds an expression such as "[frxDBDSImpressao.DOCUMENTO]", which the report evaluates for the
// current row. The dataset must be registered under the same name and the field must be one of its
// columns.
QString Campo(const QString &dataset, const char *campo)
{
    return u'[' + dataset + u'.' + QLatin1String(campo) + u']';
}

// Builds an expression such as "[EmitenteNome]" for a value that stays the same for the whole
// report. The name must match one given to setVariable, here or in the builder.
QString V(const char *variavel)
{
    return u'[' + QLatin1String(variavel) + u']';
}

// Shared by the three builders, so renaming a variable here means changing the texts of each
// document that uses it.
void VariaveisEmitente(Report &r, const TEmitenteDocumento &e)
{
    // The trade name is added after the legal name only when it isn't blank, which avoids a
    // dangling " - ". The legal name alone stays available as EmitenteRazao.
    r.setVariable(QStringLiteral("EmitenteNome"),
                  e.nomeFanta.trimmed().isEmpty() ? e.nome : e.nome + QStringLiteral(" - ") + e.nomeFanta);
    r.setVariable(QStringLiteral("EmitenteRazao"), e.nome);
    r.setVariable(QStringLiteral("EmitenteEndereco"), e.endereco);
    r.setVariable(QStringLiteral("EmitenteCep"), e.cepCidadeUf);
    r.setVariable(QStringLiteral("EmitenteCnpj"), e.cnpj);
    r.setVariable(QStringLiteral("EmitenteIE"), e.inscEstadual);
    r.setVariable(QStringLiteral("EmitenteFone"), e.telefone);
    r.setVariable(QStringLiteral("EmitenteCidadeUf"), e.cidade + u'-' + e.uf);
}

void VariaveisCliente(Report &r, const TClienteDocumento &c)
{
    // Two names differ by just an underscore: "CPF_CNPJ" holds the whole customer line (id, name
    // and document), while "CPFCNPJ" further down holds the document number alone.
    r.setVariable(QStringLiteral("CPF_CNPJ"), c.linha);
    r.setVariable(QStringLiteral("ClienteCodigoNome"), c.codigoNome);
    r.setVariable(QStringLiteral("ClienteNome"), c.nome);
    r.setVariable(QStringLiteral("Endereco"), c.endereco);
    r.setVariable(QStringLiteral("Municipio"), c.municipio);
    r.setVariable(QStringLiteral("Estado"), c.uf);
    r.setVariable(QStringLiteral("CEP"), c.cep);
    r.setVariable(QStringLiteral("CPFCNPJ"), c.cpfCnpj);
    r.setVariable(QStringLiteral("RGIE"), c.rgIe);
    r.setVariable(QStringLiteral("ClienteCepCidade"), c.cep + u' ' + c.municipio + u' ' + c.uf);
}

// One half of a coupon, its left edge at x0.
void MeioCupom(Traco &t, const QString &s, double x0, const QImage &logo, bool direita)
{
    // Drawn twice in the same band, so the suffix `s` goes on each object name to keep the halves
    // apart, and x0 shifts each position. Both halves read the same row; `direita` changes nothing
    // but the label of the received amount.
    const QString d = QStringLiteral("frxDBDSImpressao");
    t.logo(QStringLiteral("PLogo") + s, x0, 1, 30, 16, logo);
    t.texto(QStringLiteral("mmEmit") + s, x0 + 31, 1, 63, 4, V("EmitenteNome"), 7.5, true);
    t.texto(QStringLiteral("mmEnd") + s, x0 + 31, 5, 63, 3.5, V("EmitenteEndereco"), 6.5);
    t.texto(QStringLiteral("mmCep") + s, x0 + 31, 8.5, 63, 3.5, V("EmitenteCep"), 6.5);
    t.texto(QStringLiteral("mmCnpj") + s, x0 + 31, 12, 63, 3.5,
            QStringLiteral("CNPJ: ") + V("EmitenteCnpj") + QStringLiteral(" - Telefone: ") +
                V("EmitenteFone"),
            6.5);
    t.caixa(QStringLiteral("shCli") + s, x0, 18, 94, 13);
    t.texto(QStringLiteral("lbCli") + s, x0 + 0.5, 18.3, 93, 3, QStringLiteral("DADOS DO CLIENTE:"), 5.5,
            true);
    t.texto(QStringLiteral("mmCli") + s, x0 + 0.5, 21, 93, 3.3, V("CPF_CNPJ"), 7);
    t.texto(QStringLiteral("mmCliEnd") + s, x0 + 0.5, 24.3, 93, 3.3, V("Endereco"), 7);
    t.texto(QStringLiteral("mmCliCep") + s, x0 + 0.5, 27.6, 93, 3.3, V("ClienteCepCidade"), 7);
    // The cells must add up to the half's width of 94 mm: 26 + 20 + 22 + 26 in this row, and 22 +
    // 22 + 25 + 25 in the row of amounts below.
    t.celula(QStringLiteral("Doc") + s, x0, 32, 26, 8, QStringLiteral("Nº DOCUMENTO"), Campo(d, "DOCUMENTO"));
    t.celula(QStringLiteral("Parc") + s, x0 + 26, 32, 20, 8, QStringLiteral("PARCELA Nº"),
             Campo(d, "NUMERO_CUPOM"));
    t.celula(QStringLiteral("Emis") + s, x0 + 46, 32, 22, 8, QStringLiteral("EMISSÃO"),
             Campo(d, "DT_EMISSAO"));
    t.celula(QStringLiteral("Venc") + s, x0 + 68, 32, 26, 8, QStringLiteral("VENCIMENTO"),
             Campo(d, "DT_VENCTO"), 10);
    t.caixa(QStringLiteral("shObs") + s, x0, 41, 94, 11);
    t.texto(QStringLiteral("lbObs") + s, x0 + 0.5, 41.3, 93, 3, QStringLiteral("OBSERVAÇÕES"), 5.5, true);
    for (int i = 0; i < 4; ++i)
        t.texto(QStringLiteral("mmObs%1").arg(i + 1) + s, x0 + 0.5, 43.6 + i * 2.1, 93, 2.3,
                u'[' + QStringLiteral("Obs%1").arg(i + 1) + u']', 5.5);
    t.celula(QStringLiteral("DtRec") + s, x0, 53, 22, 7, QStringLiteral("DATA RECEBIMEN."),
             Campo(d, "DT_BAIXA"));
    t.celula(QStringLiteral("Juros") + s, x0 + 22, 53, 22, 7, QStringLiteral("JUROS/DESC."),
             Campo(d, "JUROS_DESC"), 8, HAlign::Right);
    t.celula(QStringLiteral("Rec") + s, x0 + 44, 53, 25, 7,
             direita ? QStringLiteral("VALOR RECEBIDO (R$)") : QStringLiteral("VLR. RECEBIDO (R$)"),
             Campo(d, "VLR_RECEBIDO"), 8, HAlign::Right);
    t.celula(QStringLiteral("Valor") + s, x0 + 69, 53, 25, 7, QStringLiteral("VALOR (R$)"),
             Campo(d, "VLR_CTAREC"), 10, HAlign::Right);
}

} // namespace

// An invalid date gives an empty string before the month is looked up, so MesExtensoDocumento
// receives only months 1 to 12. The day has two digits: day 5 prints as "05".
QString DataExtensoDocumento(const QDate &data)
{
    if (!data.isValid())
        return QString();
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(MesExtensoDocumento(data.month()))
        .arg(data.year());
}

QString FormataValorDocumento(platform::Currency valor)
{
    // The raw value counts ten-thousandths, so after rounding to two decimals the division by 100
    // gives exact cents: 1234,50 is 12345000 raw and 123450 cents. Ties go to the even cent: 0,125
    // gives 0,12 and 0,135 gives 0,14.
    const qint64 centavos = valor.rounded(2, platform::RoundingMode::HalfEven).raw() / 100;
    // The sign is taken off first and put back at the end. For -5 cents the whole part is 0 and
    // can't carry a sign, so "-0,05" depends on this flag.
    const bool negativo = centavos < 0;
    const qint64 abs = negativo ? -centavos : centavos;
    QString inteiro = QString::number(abs / 100);
    // Works from the right, so a dot already inserted doesn't move the places still to come:
    // "1234567" becomes "1234.567" and then "1.234.567". Stopping at 0 keeps "123" from getting a
    // leading dot.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
}

// The report is handed to the caller, who owns it; the row table is shared with the report, so it
// lives on after this function returns. The optional cover and back cover are bands of the same
// page.
std::unique_ptr<Report> CriaRelatorioCarne(const std::vector<TCupomImpressao> &cupons,
                                           const TEmitenteDocumento &emitente,
                                           const TClienteDocumento &cliente, const TOpcoesCarne &opcoes)
{
    auto r = std::make_unique<Report>();
    auto dados = std::make_shared<TableReportData>(QStringList{"DOCUMENTO", "NUMERO_CUPOM", "DT_EMISSAO",
                                                               "DT_VENCTO", "DT_BAIXA", "JUROS_DESC",
                                                               "VLR_RECEBIDO", "VLR_CTAREC", "QRCODEPIX"});
    // Each row is added by position, so the values must follow the column list above. Swapping two
    // of them would print under the wrong label without an error, as they are all text.
    for (const TCupomImpressao &c : cupons)
        dados->addRow({c.documento, c.numeroCupom, c.emissao, c.vencimento, c.baixa, c.jurosDesc, c.recebido,
                       c.valor, c.qrCodePix});
    r->setDataSet(QStringLiteral("frxDBDSImpressao"), dados);
    VariaveisEmitente(*r, emitente);
    VariaveisCliente(*r, cliente);
    for (int i = 0; i < 4; ++i)
        r->setVariable(QStringLiteral("Obs%1").arg(i + 1), opcoes.obs[i]);

    ReportPage &page = r->addPage(QStringLiteral("Page1"));
    // Both halves and the gap take 198 mm: 0 to 94, and 104 to 198. With side margins of 6 mm that
    // fills a sheet 210 mm wide.
    page.leftMargin = page.rightMargin = page.topMargin = 6;
    page.bottomMargin = 10;
    // The contents end at 76.5 mm, the cut line lies at 77, and the remaining 5 mm separate one
    // coupon from the next.
    Band &band = page.addBand(BandKind::MasterData, QStringLiteral("MDCupom"), mmToUnits(82));
    band.dataSet = QStringLiteral("frxDBDSImpressao");
    // Keeps a coupon from being split between two pages.
    band.keepTogether = true;
    Traco t(band);
    MeioCupom(t, QStringLiteral("E"), 0, emitente.logo, false);
    MeioCupom(t, QStringLiteral("D"), 104, emitente.logo, true);
    t.linha(QStringLiteral("lnVertical"), 99, 0, 0, 77);
    t.linha(QStringLiteral("lnCorte"), 0, 77, 198, 0);
    // Adds the barcode and the QR code to each half, using the x0 values given to MeioCupom. They
    // go below the last row of cells, which ends at 60 mm: the barcode takes the first 60 mm of
    // the width and the QR code lies from 77 to 93, so the two don't overlap.
    for (const auto &[sufixo, x] :
         {std::pair{QStringLiteral("E"), 0.0}, std::pair{QStringLiteral("D"), 104.0}}) {
        CustomObject &b = band.addCustom(QStringLiteral("BarCode") + sufixo, mmToUnits(x), mmToUnits(62),
                                         mmToUnits(60), mmToUnits(10));
        b.value = Campo(QStringLiteral("frxDBDSImpressao"), "DOCUMENTO");
        b.draw = DesenhoCodigoBarras(Simbologia::Code39, false);
        // This option hides the barcode only; the QR code depends on the row having a PIX text.
        b.visible = opcoes.barras;
        CustomObject &q = band.addCustom(QStringLiteral("QRPix") + sufixo, mmToUnits(x + 77), mmToUnits(60.5),
                                         mmToUnits(16), mmToUnits(16));
        q.value = Campo(QStringLiteral("frxDBDSImpressao"), "QRCODEPIX");
        // A coupon without a PIX text leaves the space empty instead of drawing a code with no
        // content. The function captures nothing, so it can be called when the report is drawn,
        // after the locals here are gone.
        q.draw = [](QPainter &p, const QRectF &area, const QString &v) {
            if (!v.trimmed().isEmpty())
                fiscal::DesenhaQrCode(p, area, v);
        };
    }
    // The cover is a Summary band, outside the master band, so it doesn't repeat with the coupons.
    // Its customer lines use the same variables as the coupons.
    if (opcoes.capa) {
        Band &capa = page.addBand(BandKind::Summary, QStringLiteral("SBCapa"), mmToUnits(80));
        Traco c(capa);
        c.caixa(QStringLiteral("shCapa"), 0, 0, 198, 72);
        c.logo(QStringLiteral("PLogoCapa"), 2, 2, 40, 20, emitente.logo);
        c.texto(QStringLiteral("mmTituloCapa"), 0, 26, 198, 12, QStringLiteral("CARNÊ DE PAGAMENTO"), 22,
                true, HAlign::Center);
        c.texto(QStringLiteral("lbClienteCapa"), 4, 52, 30, 4, QStringLiteral("CLIENTE:"), 8, true);
        c.texto(QStringLiteral("mmClienteCapa"), 4, 56, 190, 4, V("CPF_CNPJ"), 8);
        c.texto(QStringLiteral("mmEndCapa"), 4, 60, 190, 4, V("Endereco"), 8);
        c.texto(QStringLiteral("mmCepCapa"), 4, 64, 190, 4, V("ClienteCepCidade"), 8);
        c.linha(QStringLiteral("lnCapa"), 0, 76, 198, 0);
        // The link is made by name, and the band it points to is created further down. Both
        // strings must stay equal, and the link is set only when that band will exist.
        if (opcoes.contraCapa)
            capa.child = QStringLiteral("CHContraCapa");
    }
    if (opcoes.contraCapa) {
        // After a cover, the back cover is the child band named by SBCapa; without a cover it
        // becomes the Summary band itself. Either way the page gets a single Summary band.
        Band &contra = page.addBand(opcoes.capa ? BandKind::Child : BandKind::Summary,
                                    QStringLiteral("CHContraCapa"), mmToUnits(80));
        Traco c(contra);
        c.caixa(QStringLiteral("shContra"), 0, 0, 198, 72);
        c.texto(QStringLiteral("mmEmitContra"), 0, 22, 198, 6, V("EmitenteNome"), 12, true, HAlign::Center);
        c.texto(QStringLiteral("mmEndContra"), 0, 30, 198, 5, V("EmitenteEndereco"), 9, false,
                HAlign::Center);
        c.texto(QStringLiteral("mmFoneContra"), 0, 36, 198, 5,
                QStringLiteral("Fone: ") + V("EmitenteFone") + QStringLiteral(" - ") + V("EmitenteCidadeUf"),
                9, false, HAlign::Center);
        c.texto(QStringLiteral("mmCnpjContra"), 0, 42, 198, 5,
                QStringLiteral("CNPJ: ") + V("EmitenteCnpj") + QStringLiteral(" - IE: ") + V("EmitenteIE"), 9,
                false, HAlign::Center);
        c.linha(QStringLiteral("lnContra"), 0, 76, 198, 0);
    }
    return r;
}

std::unique_ptr<Report> CriaRelatorioDuplicata(const std::vector<TDuplicataImpressao> &duplicatas,
                                               const TEmitenteDocumento &emitente,
                                               const TClienteDocumento &cliente, const TDadosDuplicata &dados)
{
    auto r = std::make_unique<Report>();
    auto linhas =
        std::make_shared<TableReportData>(QStringList{"VLR_CTAREC", "DOCUMENTO", "DT_VENCTO", "EXTENSO"});
    // Only these four values change from one trade bill to the next. They are added by position
    // and must follow the column list.
    for (const TDuplicataImpressao &d : duplicatas)
        linhas->addRow({d.valor, d.documento, d.vencimento, d.extenso});
    r->setDataSet(QStringLiteral("frxDBDSParcela"), linhas);
    VariaveisEmitente(*r, emitente);
    VariaveisCliente(*r, cliente);
    // These values are the same for each trade bill of the report, so they are variables. The
    // issue date is one too, unlike in the booklet and the promissory note, where DT_EMISSAO is a
    // column of the row.
    r->setVariable(QStringLiteral("DT_EMISSAO"), dados.dataEmissao);
    r->setVariable(QStringLiteral("VLR_FATURA"), dados.valorFatura);
    r->setVariable(QStringLiteral("NumeroFatura"), dados.numeroFatura);
    r->setVariable(QStringLiteral("Desconto"), dados.desconto);
    r->setVariable(QStringLiteral("Condicoes"), dados.condicoes);
    r->setVariable(QStringLiteral("Ate"), dados.ate);
    r->setVariable(QStringLiteral("Praca"), dados.praca);
    r->setVariable(QStringLiteral("Msg"), dados.mensagem);

    ReportPage &page = r->addPage(QStringLiteral("Page1"));
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 10;
    // The frame ends at 130 mm and the cut line is at 134, inside a band of 138. Two bills take
    // 276 mm, which would fit the 277 mm that margins of 10 mm leave on an A4 sheet.
    Band &band = page.addBand(BandKind::MasterData, QStringLiteral("MDDuplicata"), mmToUnits(138));
    band.dataSet = QStringLiteral("frxDBDSParcela");
    band.keepTogether = true;
    Traco t(band);
    const QString p = QStringLiteral("frxDBDSParcela");
    t.caixa(QStringLiteral("shMoldura"), 0, 0, 190, 130);
    t.caixa(QStringLiteral("shLogo"), 2, 2, 36, 24);
    t.logo(QStringLiteral("PLogo"), 3, 3, 34, 22, emitente.logo);
    t.texto(QStringLiteral("mmEmit"), 40, 2, 110, 5, V("EmitenteNome"), 10, true);
    t.texto(QStringLiteral("mmEnd"), 40, 7, 110, 4, V("EmitenteEndereco"), 7.5);
    t.texto(QStringLiteral("mmCep"), 40, 11, 110, 4, V("EmitenteCep"), 7.5);
    t.texto(QStringLiteral("mmFone"), 40, 15, 110, 4, QStringLiteral("Fone: ") + V("EmitenteFone"), 7.5);
    t.texto(QStringLiteral("mmCnpj"), 40, 19, 55, 4, QStringLiteral("CNPJ: ") + V("EmitenteCnpj"), 7.5);
    t.texto(QStringLiteral("mmIE"), 95, 19, 55, 4, QStringLiteral("Insc. Estadual: ") + V("EmitenteIE"), 7.5);
    t.texto(QStringLiteral("mmEmissao"), 40, 23, 110, 4,
            QStringLiteral("Data de emissão: ") + V("DT_EMISSAO"), 7.5);
    t.caixa(QStringLiteral("shInst"), 152, 2, 36, 24);
    t.texto(QStringLiteral("mmInst"), 152, 8, 36, 10, QStringLiteral("PARA USO DA\nINSTITUIÇÃO FINANCEIRA"),
            7, true, HAlign::Center);
    // The invoice cells read variables and repeat on each bill, while the bill's value, number and
    // due date come from the row. The five widths, 38 + 36 + 38 + 36 + 38, make the 186 mm between
    // x = 2 and x = 188.
    t.celula(QStringLiteral("FatValor"), 2, 28, 38, 10, QStringLiteral("FATURA - VALOR"), V("VLR_FATURA"), 9,
             HAlign::Right);
    t.celula(QStringLiteral("FatNumero"), 40, 28, 36, 10, QStringLiteral("FATURA - NÚMERO"),
             V("NumeroFatura"));
    t.celula(QStringLiteral("DupValor"), 76, 28, 38, 10, QStringLiteral("DUPLICATA - VALOR"),
             Campo(p, "VLR_CTAREC"), 9, HAlign::Right);
    t.celula(QStringLiteral("DupOrdem"), 114, 28, 36, 10, QStringLiteral("DUPLICATA - Nº DE ORDEM"),
             Campo(p, "DOCUMENTO"));
    t.celula(QStringLiteral("Vencimento"), 150, 28, 38, 10, QStringLiteral("VENCIMENTO"),
             Campo(p, "DT_VENCTO"), 10);
    t.texto(QStringLiteral("mmDesconto"), 2, 40, 90, 4, QStringLiteral("DESCONTO DE: ") + V("Desconto"), 7.5);
    t.texto(QStringLiteral("mmCondicoes"), 92, 40, 66, 4,
            QStringLiteral("COND. ESPECIAIS: ") + V("Condicoes"), 7.5);
    t.texto(QStringLiteral("mmAte"), 158, 40, 30, 4, QStringLiteral("ATÉ: ") + V("Ate"), 7.5);
    t.caixa(QStringLiteral("shSacado"), 2, 46, 186, 34);
    // The labels are plain char strings with accented letters, so they are converted with fromUtf8
    // below; a Latin-1 conversion would garble "ENDEREÇO" and "PRAÇA".
    const std::pair<const char *, QString> sacado[] = {{"SACADO: ", V("ClienteCodigoNome")},
                                                       {"ENDEREÇO: ", V("Endereco")},
                                                       {"MUNICÍPIO: ", V("Municipio")},
                                                       {"ESTADO: ", V("Estado")},
                                                       {"CEP: ", V("CEP")},
                                                       {"PRAÇA DE PAGTO: ", V("Praca")},
                                                       {"CPF/CNPJ: ", V("CPFCNPJ")},
                                                       {"RG/IE: ", V("RGIE")}};
    // The limit of 8 must match the number of pairs above. Lines are 4 mm apart starting at 47, so
    // the last one ends at 79, inside the box that closes at 80; a ninth would need a taller box
    // and everything below it moved.
    for (int i = 0; i < 8; ++i)
        t.texto(QStringLiteral("mmSacado%1").arg(i), 4, 47 + i * 4, 182, 4,
                QString::fromUtf8(sacado[i].first) + sacado[i].second, 7.5);
    t.caixa(QStringLiteral("shExtensoRot"), 2, 82, 26, 16);
    t.texto(QStringLiteral("mmExtensoRot"), 2, 84, 26, 12, QStringLiteral("VALOR\nPOR\nEXTENSO"), 7, true,
            HAlign::Center);
    // The reference is kept because the frame and the grey fill are set afterwards. The text comes
    // from the row already in words, so each instalment shows its own amount.
    TextObject &extenso =
        t.texto(QStringLiteral("mmExtenso"), 28, 82, 160, 16, Campo(p, "EXTENSO"), 8.5, true);
    extenso.frame = FrameAll;
    extenso.fill = QColor(230, 230, 230);
    // The message has 12 mm, from 100 to 112, before the acceptance date at 116; making it taller
    // would run into the signature area.
    t.texto(QStringLiteral("mmMsg"), 2, 100, 186, 12, V("Msg"), 7);
    t.texto(QStringLiteral("mmDataAceite"), 6, 116, 60, 4, QStringLiteral("_______/_______/_______"), 8,
            false, HAlign::Center);
    t.texto(QStringLiteral("lbDataAceite"), 6, 120, 60, 4, QStringLiteral("DATA DO ACEITE"), 7, false,
            HAlign::Center);
    t.linha(QStringLiteral("lnAssinatura"), 90, 119, 94, 0);
    t.texto(QStringLiteral("lbAssinatura"), 90, 120, 94, 4, QStringLiteral("ASSINATURA DO SACADO"), 7, false,
            HAlign::Center);
    t.linha(QStringLiteral("lnCorte"), 0, 134, 190, 0);
    return r;
}

// Each row prints one note. The issuer's data appears as the payee and the customer's as the
// person who signs, so the variables play the opposite part from what the printed word "Emitente"
// suggests.
std::unique_ptr<Report> CriaRelatorioPromissoria(const std::vector<TPromissoriaImpressao> &notas,
                                                 const TEmitenteDocumento &emitente,
                                                 const TClienteDocumento &cliente, const QString &pagarei)
{
    auto r = std::make_unique<Report>();
    auto linhas = std::make_shared<TableReportData>(
        QStringList{"DOCUMENTO", "VENCIMENTO", "VLR_CTAREC", "FRASE", "EXTENSO", "DT_EMISSAO"});
    // The row carries both the due date in words and the full sentence about it: the first goes in
    // the grey strip, the second in the line under the title. The order must follow the column
    // list.
    for (const TPromissoriaImpressao &n : notas)
        linhas->addRow(
            {n.documento, n.vencimentoExtenso, n.valor, n.fraseVencimento, n.extenso, n.emissaoExtenso});
    r->setDataSet(QStringLiteral("frxDBDSImpressao"), linhas);
    VariaveisEmitente(*r, emitente);
    VariaveisCliente(*r, cliente);
    r->setVariable(QStringLiteral("Pagarei"), pagarei);

    ReportPage &page = r->addPage(QStringLiteral("Page1"));
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 10;
    // A note takes 87 mm with its frame between 6 and 85, so the blank strips at the top and
    // bottom separate neighbouring notes. Three of them need 261 mm.
    Band &band = page.addBand(BandKind::MasterData, QStringLiteral("MDNota"), mmToUnits(87));
    band.dataSet = QStringLiteral("frxDBDSImpressao");
    band.keepTogether = true;
    Traco t(band);
    const QString d = QStringLiteral("frxDBDSImpressao");
    t.caixa(QStringLiteral("shMoldura"), 0, 6, 190, 79);
    t.caixa(QStringLiteral("shFaixa"), 2, 8, 15, 52);
    // The text runs down the side because each letter is on its own line; the empty line separates
    // the two words.
    t.texto(QStringLiteral("mmFaixa"), 2, 8, 15, 52, QStringLiteral("N\nO\nT\nA\n\nP\nR\nO\nM"), 9, true,
            HAlign::Center);
    t.caixa(QStringLiteral("shInterna"), 19, 8, 169, 75);
    // One text object mixes fixed words with three fields, so number, due date and value move
    // along with the length of the one before. The reference is kept to set the fill.
    TextObject &faixa =
        t.texto(QStringLiteral("mmNumero"), 20, 9, 167, 5,
                QStringLiteral("Número: ") + Campo(d, "DOCUMENTO") + QStringLiteral("      Vencimento: ") +
                    Campo(d, "VENCIMENTO") + QStringLiteral("      Valor: R$ ") + Campo(d, "VLR_CTAREC"),
                8.5, true);
    faixa.fill = QColor(230, 230, 230);
    t.texto(QStringLiteral("mmTitulo"), 20, 15, 167, 6, QStringLiteral("NOTA PROMISSÓRIA"), 13, true,
            HAlign::Center);
    t.texto(QStringLiteral("mmFrase"), 20, 22, 167, 4, Campo(d, "FRASE"), 8);
    t.texto(QStringLiteral("mmPagarei"), 20, 26, 167, 4, V("Pagarei"), 8);
    // Uses EmitenteRazao, the legal name alone, because EmitenteNome may also carry the trade
    // name.
    t.texto(QStringLiteral("mmA"), 20, 30, 110, 4, QStringLiteral("à ") + V("EmitenteRazao"), 8, true);
    t.texto(QStringLiteral("mmCnpj"), 130, 30, 57, 4, QStringLiteral("CPF/CNPJ ") + V("EmitenteCnpj"), 8);
    t.texto(QStringLiteral("mmOrdem"), 20, 34, 167, 4, QStringLiteral("ou a sua ordem a quantia de:"), 8);
    // The box is 8 mm high so that a long amount can run on to a second line; the rules at 42 and
    // 46 mm lie under the first and second line.
    t.texto(QStringLiteral("mmExtenso"), 20, 38, 167, 8, Campo(d, "EXTENSO"), 8, true);
    t.linha(QStringLiteral("lnExt1"), 20, 42, 167, 0);
    t.linha(QStringLiteral("lnExt2"), 20, 46, 167, 0);
    t.texto(QStringLiteral("mmMoeda"), 20, 47, 167, 4, QStringLiteral("em moeda corrente deste país."), 8);
    t.texto(QStringLiteral("mmPagavel"), 20, 51, 90, 4,
            QStringLiteral("Pagável em: ") + V("EmitenteCidadeUf"), 8);
    t.texto(QStringLiteral("mmEmissao"), 110, 51, 77, 4,
            QStringLiteral("Data da emissão: ") + Campo(d, "DT_EMISSAO"), 8);
    // The label "Emitente" goes with the customer's name here, followed by the customer's document
    // and address, since the customer is the one promising to pay.
    t.texto(QStringLiteral("mmEmitente"), 20, 56, 167, 4, QStringLiteral("Emitente: ") + V("ClienteNome"), 8);
    t.texto(QStringLiteral("mmCpf"), 20, 60, 167, 4, QStringLiteral("CPF/CNPJ: ") + V("CPFCNPJ"), 8);
    t.texto(QStringLiteral("mmEnd"), 20, 64, 167, 4, QStringLiteral("Endereço: ") + V("Endereco"), 8);
    t.texto(QStringLiteral("mmCep"), 20, 68, 167, 4, V("CEP"), 8);
    // The signature line lies at 78 mm and its label ends at 82, which keeps both inside the inner
    // frame that closes at 83.
    t.linha(QStringLiteral("lnAssinatura"), 110, 78, 75, 0);
    t.texto(QStringLiteral("lbAssinatura"), 110, 79, 75, 3, QStringLiteral("Assinatura"), 6.5, false,
            HAlign::Center);
    return r;
}

} // namespace tavil::backoffice
