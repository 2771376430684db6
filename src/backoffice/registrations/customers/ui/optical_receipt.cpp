/*
 * Builds the prescription receipt as a one-band report and sends it to a PDF, an on-screen preview
 * or a roll printer. Each of the three entry points at the end creates an empty Report, lets
 * montaComprovante fill and prepare it, and goes on to its output when the prescription was found.
 * montaComprovante flattens the prescription into a single row of formatted texts, puts the
 * client's and the store's details in report variables, then stacks text objects down the band
 * with the Montagem cursor. The names in square brackets inside the templates refer to those
 * columns and variables, so both sides must be renamed together.
 */
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"

#include "backoffice/registrations/customers/optical_receipt_data.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/core/format.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_objects.h"
#include "platform/report/report_output.h"
#include "platform/report/ui/report_preview.h"

// The receipt "FICHA DE ATENDIMENTO - PEDIDO" of a prescription on the band report engine.
namespace tavil::backoffice {

using namespace platform::report;
using platform::Currency;

namespace {

// Ties the band to its data: the band's dataSet and the later setDataSet call must use this same
// name.
const QString kDados = QStringLiteral("frxDBDSReceita");

// A cursor that lays objects down one band, in millimetres. texto places a box at topo without
// moving it, while linha, traco and celulas move topo past what they drew, so the calls must come
// in printing order. It refers to the band and does not own it.
struct Montagem
{
    Band &banda;
    double largura; // mm
    // Distance from the top of the band to the next free position, in mm; after the last object it
    // gives the band's height.
    double topo = 0;

    // The parameter largura hides the member of that name: here it is the width of this box, not
    // of the whole line. The box is 5 mm high whatever the font size, and the reference returned
    // lets celulas add a frame.
    TextObject &texto(const QString &nome, double esquerda, double largura, const QString &modelo,
                      double tamanho = 9, bool negrito = false, HAlign alinhamento = HAlign::Left)
    {
        TextObject &t =
            banda.addText(nome, mmToUnits(esquerda), mmToUnits(topo), mmToUnits(largura), mmToUnits(5));
        t.text = modelo;
        t.style.fontSize = tamanho;
        t.style.bold = negrito;
        t.hAlign = alinhamento;
        return t;
    }
    // The box takes the full width, and the step of 5 mm equals the box height, so successive
    // lines touch without overlapping: from topo 10 the text fills 10 to 15 and the next one
    // starts at 15.
    void linha(const QString &nome, const QString &modelo, double tamanho = 9, bool negrito = false,
               HAlign alinhamento = HAlign::Left)
    {
        texto(nome, 0, largura, modelo, tamanho, negrito, alinhamento);
        topo += 5;
    }
    // The rule lies 1 mm under the cursor and the step leaves 2 mm below it: with topo at 20 it is
    // drawn at 21 and the next text starts at 23.
    void traco(const QString &nome)
    {
        banda.addLine(nome, 0, mmToUnits(topo + 1), mmToUnits(largura), 0);
        topo += 3;
    }
    // One row of framed cells (width in mm, template), left to right from the margin.
    void celulas(const QString &nome, const std::vector<std::pair<double, QString>> &colunas, double tamanho,
                 bool negrito = false)
    {
        double esquerda = 0;
        int i = 0;
        for (const auto &[larguraCelula, modelo] : colunas) {
            ++i;
            // Object names get the cell number from 1, as in GradeItensCab1 to GradeItensCab4. The
            // first cell is the row's label and stays at the left; the others are centred. texto
            // does not move topo, so the cells share one top edge.
            TextObject &t = texto(QStringLiteral("%1%2").arg(nome).arg(i), esquerda, larguraCelula, modelo,
                                  tamanho, negrito, i == 1 ? HAlign::Left : HAlign::Center);
            t.frame = FrameAll;
            esquerda += larguraCelula;
        }
        // Moved once for the whole row, after the loop; inside it the cells would go down like a
        // staircase.
        topo += 5;
    }
};

// The far or near block of the A4 receipt: a grid of both eyes by the six measures, then the DP.
void blocoOlhos(Montagem &m, bool longe, double fonte)
{
    // Lower-case start of the column names. It must match the renaming in montaComprovante, where
    // long_ becomes longe_ and pert_ becomes perto_.
    const char *bloco = longe ? "longe" : "perto";
    const QString prefixo = longe ? QStringLiteral("GradeLonge") : QStringLiteral("GradePerto");
    // Titles and medidas are paired by position alone, so a measure added or moved in one list
    // needs the same change in the other. The sixth is the one that differs between far and near.
    const QStringList titulos = {
        QStringLiteral("G.E."),   QStringLiteral("G.C."),
        QStringLiteral("Eixo"),   QStringLiteral("DNP"),
        QStringLiteral("Altura"), longe ? QStringLiteral("% Visão") : QStringLiteral("Adição")};
    const QStringList medidas = {
        QStringLiteral("ge"),     QStringLiteral("gc"),
        QStringLiteral("eixo"),   QStringLiteral("dnp"),
        QStringLiteral("altura"), longe ? QStringLiteral("visao") : QStringLiteral("adicao")};
    // A label of 40 mm and six columns of 25 mm make 190 mm, the full width of the A4 layout.
    std::vector<std::pair<double, QString>> cabecalho{
        {40, longe ? QStringLiteral("LONGE") : QStringLiteral("PERTO")}};
    for (const QString &t : titulos)
        cabecalho.emplace_back(25, t);
    m.celulas(prefixo + QStringLiteral("Cab"), cabecalho, fonte, true);
    for (const char *olho : {"od", "oe"}) {
        std::vector<std::pair<double, QString>> linha{{40, QString::fromLatin1(olho) == QLatin1String("od")
                                                               ? QStringLiteral("Olho Direito")
                                                               : QStringLiteral("Olho Esquerdo")}};
        // Gives templates such as [longe_od_ge] or [perto_oe_adicao], the names of the columns in
        // the data row.
        for (const QString &medida : medidas)
            linha.emplace_back(25, QStringLiteral("[%1_%2_%3]")
                                       .arg(QString::fromLatin1(bloco), QString::fromLatin1(olho), medida));
        m.celulas(prefixo + QString::fromLatin1(olho).toUpper(), linha, fonte);
    }
    // The DP belongs to both eyes, so it gets a row of its own with two cells. Its columns keep
    // their upper-case names because the renaming loop skips them.
    m.celulas(
        prefixo + QStringLiteral("DP"),
        {{40, QStringLiteral("DP")}, {25, longe ? QStringLiteral("[LONG_DP]") : QStringLiteral("[PERT_DP]")}},
        fonte);
}

QString olhosModelo(const char *bloco, const char *olho, bool longe)
{
    // The roll has no grid, so the six measures of an eye go into one text. For "perto" and "od"
    // the prefix is "[perto_od_" and the result runs from [perto_od_ge] to [perto_od_adicao], two
    // spaces apart.
    const QString p = QStringLiteral("[%1_%2_").arg(QString::fromLatin1(bloco), QString::fromLatin1(olho));
    return p + QStringLiteral("ge]  ") + p + QStringLiteral("gc]  ") + p + QStringLiteral("eixo]  ") + p +
           QStringLiteral("dnp]  ") + p + QStringLiteral("altura]  ") + p +
           (longe ? QStringLiteral("visao]") : QStringLiteral("adicao]"));
}

} // namespace

namespace {

// The receipt laid out and prepared in `relatorio`; false when there is no such prescription. The roll's
// left margin in millimetres (below 0: the default of 2).
bool montaComprovante(platform::db::Connection &conexao, int idOticaReceita, bool bobina, int margemEsquerda,
                      Report &relatorio)
{
    // The prescription is read before anything is added to relatorio, so an id that is not found
    // leaves the report as it came in.
    const TConsultasComprovanteOtica consultas(conexao);
    const auto receita = consultas.Receita(idOticaReceita);
    if (!receita)
        return false;
    auto texto = [&](const char *campo) { return receita->texto(QString::fromLatin1(campo)); };
    auto valor = [&](const char *campo) { return receita->valor(QString::fromLatin1(campo)); };
    // A date that is missing or invalid becomes an empty text and prints as blank after its label.
    auto data = [&](const char *campo) {
        const QDate d = receita->data(QString::fromLatin1(campo));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    auto dinheiro = [](Currency v) { return platform::FormatFloat(QStringLiteral("##,###,##0.00"), v); };
    // The column names and the row's values grow side by side and are matched by position. Adding
    // through poe keeps them in step, and every poe call must come before the TableReportData is
    // created from campos.
    QStringList campos;
    QVariantList linha;
    auto poe = [&](const QString &nome, const QVariant &v) {
        campos << nome;
        linha << v;
    };
    for (const char *c :
         {"NUM_RECEITA", "OBS", "LONG_DP", "PERT_DP", "LENTE", "LENTE2", "ARMACAO", "MEDICO", "VENDEDOR",
          "PARCELAMENTO", "SITUACAO", "CODBARRAS_LENTE", "CODBARRAS_LENTE2", "CODBARRAS_ARMACAO"})
        poe(QString::fromLatin1(c), texto(c));
    for (const char *c : {"DT_RECEITA", "VENCIMENTO", "PREV_ENTREGA", "ENTREGA", "REAGENDAMENTO"})
        poe(QString::fromLatin1(c), data(c));
    // A product code of 0 means no product, and its cell is left blank instead of showing 0.
    for (const char *c : {"COD_LENTE", "COD_LENTE2", "COD_ARMACAO"}) {
        const QString t = texto(c);
        poe(QString::fromLatin1(c), t == QLatin1String("0") ? QString() : t);
    }
    // Prices of zero or less print as blank. This touches the text alone: the totals below use the
    // numeric values.
    for (const char *c : {"VLR_LENTE", "VLR_LENTE2", "VLR_ARMACAO"})
        poe(QString::fromLatin1(c), valor(c) > Currency() ? dinheiro(valor(c)) : QString());
    // The eye values as the receipt names them, "-" when empty.
    for (const QString &coluna : ColunasOlhos()) {
        // Both DP columns are already in the row from the first list, under their own names and
        // without the dash for empty.
        if (coluna.endsWith(QLatin1String("_DP")))
            continue;
        // Lower case comes first because the replacements look for lower-case text: LONG_OD_GE
        // turns into long_od_ge and then longe_od_ge, the name the eye templates ask for.
        QString nome = coluna.toLower();
        nome.replace(QLatin1String("long_"), QLatin1String("longe_"))
            .replace(QLatin1String("pert_"), QLatin1String("perto_"));
        const QString v = receita->texto(coluna);
        poe(nome, v.isEmpty() ? QStringLiteral("-") : v);
    }
    // Worked out from the numeric values, not from the formatted texts above. With a lens of 300,
    // no second lens, a frame of 150 and a discount of 50, the subtotal is 450 and the total 400.
    const Currency subtotal = valor("VLR_LENTE") + valor("VLR_LENTE2") + valor("VLR_ARMACAO");
    poe(QStringLiteral("SUB_TOTAL"), dinheiro(subtotal));
    poe(QStringLiteral("DESCONTO"), dinheiro(valor("DESCONTO")));
    poe(QStringLiteral("TOTAL"), dinheiro(subtotal - valor("DESCONTO")));
    // One row only, so the master band bound to this set comes out once per receipt.
    auto dados = std::make_shared<TableReportData>(campos);
    dados->addRow(linha);

    ReportPage &pagina = relatorio.addPage(QStringLiteral("Page1"));
    // Usable width in mm for A4. The item grid (25 + 40 + 95 + 30) and the eye grid (40 + 6 x 25)
    // both add up to it, so a change here must reach those columns too.
    double largura = 190;
    if (bobina) {
        // The roll is 72 mm wide with 2 mm kept at the right, and the text gets what the left
        // margin leaves of the other 70: the default margin of 2 gives 68 mm, a margin of 5 gives
        // 65. A margin of 0 is respected, as only negative values choose the default.
        pagina.paperWidth = 72;
        pagina.endless = true;
        pagina.rightMargin = 2;
        pagina.leftMargin = margemEsquerda < 0 ? 2 : margemEsquerda;
        largura = 70 - pagina.leftMargin;
    }
    // Client details are report variables rather than columns of the row, but templates name them
    // with the same brackets. The joined ones keep their slash even when both parts are empty.
    relatorio.setVariable(QStringLiteral("Nome"), texto("CLI_NOME"));
    relatorio.setVariable(QStringLiteral("CNPJ"), texto("CLI_DOC"));
    relatorio.setVariable(QStringLiteral("Cidade"), texto("CLI_CIDADE") + QLatin1Char('/') + texto("CLI_UF"));
    relatorio.setVariable(QStringLiteral("Fone"),
                          texto("DDD_RESID") + QLatin1Char('/') + texto("FONE_RESID"));
    relatorio.setVariable(QStringLiteral("Celular"),
                          texto("DDD_CELUL") + QLatin1Char('/') + texto("FONE_CELUL"));
    // Both stay empty when there is no company record. The variable Empresa is set after the block
    // in either case, so the roll's heading has a value to show, even if a blank one.
    QString empresa;
    QImage logo;
    if (const auto e = consultas.Empresa()) {
        QString nome = e->nome;
        if (!e->fantasia.isEmpty())
            nome += QStringLiteral(" - ") + e->fantasia;
        empresa = nome + QStringLiteral("   CNPJ: ") + e->cnpj;
        relatorio.setVariable(QStringLiteral("EmpresaNome"), nome);
        relatorio.setVariable(QStringLiteral("EmpresaEndereco"),
                              e->tipoLogradouro + QLatin1Char(' ') + e->logradouro + QStringLiteral(" - ") +
                                  e->complemento + QStringLiteral(", ") + e->numero + QStringLiteral(" - ") +
                                  e->bairro);
        relatorio.setVariable(QStringLiteral("EmpresaCidade"),
                              e->cep + QStringLiteral(" - ") + e->cidade + QStringLiteral(" - ") + e->uf);
        relatorio.setVariable(QStringLiteral("EmpresaDocumentos"), QStringLiteral("CNPJ: ") + e->cnpj +
                                                                       QStringLiteral(" - Insc. Estadual: ") +
                                                                       e->inscricaoEstadual);
        relatorio.setVariable(QStringLiteral("EmpresaSite"), e->site);
        // Image data that cannot be decoded leaves logo null, and the A4 heading then goes without
        // a picture.
        if (!e->logo.isEmpty())
            logo.loadFromData(e->logo);
    }
    relatorio.setVariable(QStringLiteral("Empresa"), empresa);

    // The height is 0 for now, since it is known only after the last object has been placed.
    Band &banda = pagina.addBand(BandKind::MasterData, QStringLiteral("MasterData1"), 0);
    banda.dataSet = kDados;
    Montagem m{banda, largura};
    const double fonte = bobina ? 7.5 : 9;
    if (bobina) {
        m.linha(QStringLiteral("MemoEmpresa"), QStringLiteral("[Empresa]"), fonte, true);
    } else {
        // The store's logo at the left, its name, address, registrations and site beside it, the page
        // number at the right.
        if (!logo.isNull()) {
            // The picture is 24 mm high and does not move the cursor; the minimum of 25 mm at the
            // end of this heading keeps the rule clear of it.
            PictureObject &imagem =
                banda.addPicture(QStringLiteral("ImagemLogo"), 0, 0, mmToUnits(35), mmToUnits(24));
            imagem.image = logo;
        }
        // The text starts 3 mm after the 35 mm logo and ends where the page number begins: 190 -
        // 38 - 30 leaves 122 mm, from 38 to 160.
        const double x = 38;
        const double w = largura - x - 30;
        // texto leaves topo alone, so the page number and the store's name share the first line.
        m.texto(QStringLiteral("MemoPagina"), largura - 30, 30,
                QStringLiteral("Página [Page#]/[TotalPages#]"), 8, false, HAlign::Right);
        m.texto(QStringLiteral("MemoEmpresa"), x, w, QStringLiteral("[EmpresaNome]"), 11, true);
        m.topo += 5;
        for (const char *linha : {"EmpresaEndereco", "EmpresaCidade", "EmpresaDocumentos", "EmpresaSite"}) {
            m.texto(QStringLiteral("Memo") + QString::fromLatin1(linha), x, w,
                    QStringLiteral("[%1]").arg(QString::fromLatin1(linha)), 8);
            // A step of 4.5 mm packs the four small lines slightly tighter than their 5 mm boxes.
            // The heading then ends at 5 + 4 x 4.5 = 23 mm.
            m.topo += 4.5;
        }
        // Raises those 23 mm to 25, so that the rule, drawn 1 mm lower, passes under the 24 mm
        // logo.
        m.topo = std::max(m.topo, 25.0);
    }
    m.traco(QStringLiteral("Linha0"));
    m.linha(QStringLiteral("MemoTitulo"), QStringLiteral("FICHA DE ATENDIMENTO - PEDIDO"), bobina ? 9 : 13,
            true, HAlign::Center);
    // The roll gets just the short notice here, because its longer one is printed between the #
    // lines near the end. A4 carries the full wording at this point.
    if (bobina) {
        m.linha(QStringLiteral("MemoAviso"), QStringLiteral("NÃO É DOCUMENTO FISCAL"), fonte, true,
                HAlign::Center);
    } else {
        m.linha(QStringLiteral("MemoAviso1"),
                QStringLiteral("NÃO É DOCUMENTO FISCAL - NÃO É VÁLIDO COMO RECIBO E COMO "), fonte, false,
                HAlign::Center);
        m.linha(QStringLiteral("MemoAviso2"),
                QStringLiteral("GARANTIA DE MERCADORIA - NÃO COMPROVA PAGAMENTO"), fonte, false,
                HAlign::Center);
    }
    m.traco(QStringLiteral("Linha1"));
    m.linha(QStringLiteral("MemoNumero"),
            QStringLiteral("Número receita: [NUM_RECEITA]   Data: [DT_RECEITA]   Vencimento: [VENCIMENTO]"),
            fonte);
    m.linha(QStringLiteral("MemoVendedor"), QStringLiteral("Vendedor: [VENDEDOR]   Situação: [SITUACAO]"),
            fonte);
    m.linha(QStringLiteral("MemoMedico"), QStringLiteral("Médico: [MEDICO]   Pagamento: [PARCELAMENTO]"),
            fonte);
    m.traco(QStringLiteral("Linha2"));
    m.linha(QStringLiteral("MemoIdent"),
            bobina ? QStringLiteral("Identificação do Destinatário")
                   : QStringLiteral("Identificação do Cliente"),
            fonte, true);
    m.linha(QStringLiteral("MemoNome"), QStringLiteral("Nome: [Nome]"), fonte);
    m.linha(QStringLiteral("MemoDoc"), QStringLiteral("CNPJ/CPF: [CNPJ]   Cidade/UF: [Cidade]"), fonte);
    m.linha(QStringLiteral("MemoFone"), QStringLiteral("Fone: [Fone]   Celular: [Celular]"), fonte);
    m.traco(QStringLiteral("Linha3"));
    m.linha(QStringLiteral("MemoItens"),
            bobina ? QStringLiteral("Identificação do Objeto") : QStringLiteral("Relação dos Itens"), fonte,
            true);
    if (bobina) {
        // The three product lines are printed even when a product is missing; its label then
        // stands with nothing after it.
        m.linha(QStringLiteral("MemoLente"), QStringLiteral("Lente: [LENTE]  [VLR_LENTE]"), fonte);
        m.linha(QStringLiteral("MemoLente2"), QStringLiteral("Lente: [LENTE2]  [VLR_LENTE2]"), fonte);
        m.linha(QStringLiteral("MemoArmacao"), QStringLiteral("Armação: [ARMACAO]  [VLR_ARMACAO]"), fonte);
        m.traco(QStringLiteral("Linha4"));
        m.linha(QStringLiteral("MemoEspec"), QStringLiteral("Especificações"), fonte, true);
        m.linha(QStringLiteral("MemoLonge"), QStringLiteral("LONGE   G.E.  G.C.  Eixo  DNP  Altura  % Visão"),
                fonte, true);
        m.linha(QStringLiteral("MemoLongeOD"),
                QStringLiteral("Olho Direito   ") + olhosModelo("longe", "od", true), fonte);
        m.linha(QStringLiteral("MemoLongeOE"),
                QStringLiteral("Olho Esquerdo  ") + olhosModelo("longe", "oe", true), fonte);
        m.linha(QStringLiteral("MemoLongeDP"), QStringLiteral("DP [LONG_DP]"), fonte);
        m.linha(QStringLiteral("MemoPerto"), QStringLiteral("PERTO   G.E.  G.C.  Eixo  DNP  Altura  Adição"),
                fonte, true);
        m.linha(QStringLiteral("MemoPertoOD"),
                QStringLiteral("Olho Direito   ") + olhosModelo("perto", "od", false), fonte);
        m.linha(QStringLiteral("MemoPertoOE"),
                QStringLiteral("Olho Esquerdo  ") + olhosModelo("perto", "oe", false), fonte);
        m.linha(QStringLiteral("MemoPertoDP"), QStringLiteral("DP [PERT_DP]"), fonte);
    } else {
        // The items as a grid of code, bar code, description and value.
        m.celulas(QStringLiteral("GradeItensCab"),
                  {{25, QStringLiteral("Código")},
                   {40, QStringLiteral("Código de Barras")},
                   {95, QStringLiteral("Descrição")},
                   {30, QStringLiteral("Valor")}},
                  fonte, true);
        // The first of each pair ends the object names, the second the column names: LENTE gives
        // [COD_LENTE], [CODBARRAS_LENTE], [LENTE] and [VLR_LENTE].
        for (const auto &[nome, campo] :
             {std::pair{"Lente", "LENTE"}, std::pair{"Lente2", "LENTE2"}, std::pair{"Armacao", "ARMACAO"}}) {
            const QString c = QString::fromLatin1(campo);
            m.celulas(QStringLiteral("GradeItens") + QString::fromLatin1(nome),
                      {{25, QStringLiteral("[COD_%1]").arg(c)},
                       {40, QStringLiteral("[CODBARRAS_%1]").arg(c)},
                       {95, QStringLiteral("[%1]").arg(c)},
                       {30, QStringLiteral("[VLR_%1]").arg(c)}},
                      fonte);
        }
        m.traco(QStringLiteral("Linha4"));
        m.linha(QStringLiteral("MemoEspec"), QStringLiteral("Especificações"), fonte, true);
        // Each block is four rows of 5 mm, so the two with the gap between them take 42 mm.
        blocoOlhos(m, true, fonte);
        m.topo += 2;
        blocoOlhos(m, false, fonte);
    }
    m.traco(QStringLiteral("Linha5"));
    m.linha(QStringLiteral("MemoPrevisao"), QStringLiteral("Previsão Entrega: [PREV_ENTREGA]"), fonte);
    if (bobina)
        m.linha(QStringLiteral("MemoValidade"), QStringLiteral("Validade Receita: [VENCIMENTO]"), fonte);
    m.linha(QStringLiteral("MemoObs"), QStringLiteral("Observações: [OBS]"), fonte);
    m.traco(QStringLiteral("Linha6"));
    m.linha(QStringLiteral("MemoSubtotal"), QStringLiteral("SubTotal: [SUB_TOTAL]"), fonte, false,
            HAlign::Right);
    m.linha(QStringLiteral("MemoDesconto"), QStringLiteral("Desconto: [DESCONTO]"), fonte, false,
            HAlign::Right);
    m.linha(QStringLiteral("MemoTotal"), QStringLiteral("Total: [TOTAL]"), fonte, true, HAlign::Right);
    if (bobina) {
        m.linha(QStringLiteral("MemoCerca1"), QString(34, QLatin1Char('#')), fonte, false, HAlign::Center);
        int i = 0;
        // The notices hold accented letters and are decoded as UTF-8; fromLatin1, fine for the
        // plain names elsewhere, would garble them.
        for (const char *aviso :
             {"NÃO É DOCUMENTO FISCAL", "NÃO É VÁLIDO COMO RECIBO E COMO", "GARANTIA DE MERCADORIA.",
              "NÃO COMPROVA PAGAMENTO.", "EXIJA A NOTA FISCAL NA COMPRA."})
            m.linha(QStringLiteral("MemoNotice%1").arg(++i),
                    QStringLiteral("## %1 ##").arg(QString::fromUtf8(aviso)), fonte, false, HAlign::Center);
        m.linha(QStringLiteral("MemoCerca2"), QString(34, QLatin1Char('#')), fonte, false, HAlign::Center);
    }
    // Blank space to sign in, above the signature line.
    m.topo += 8;
    m.linha(QStringLiteral("MemoAssinatura"),
            QStringLiteral("______________________________  Data:        /        /"), fonte);
    m.linha(QStringLiteral("MemoAssinaturaTexto"), QStringLiteral("Assinatura do Cliente"), fonte);
    if (!bobina)
        m.linha(QStringLiteral("MemoVedada"), QStringLiteral("É VEDADA  A AUTENTICAÇÃO DESTE DOCUMENTO"),
                fonte, true, HAlign::Center);
    // Must stay after the last object, since topo now holds the full height; 4 mm are left below
    // it. Anything added later would fall outside the band.
    banda.height = mmToUnits(m.topo + 4);
    // The data has to be registered before prepare, which builds the pages that the callers then
    // take from prepared().
    relatorio.setDataSet(kDados, dados);
    relatorio.prepare();
    return true;
}

} // namespace

// False means either that there is no such prescription, in which case no export is tried, or that
// exportPdf reported failure. The margin of -1 asks for the roll's default and has no effect on
// A4.
bool GeraComprovanteReceitaPDF(platform::db::Connection &conexao, int idOticaReceita, bool bobina,
                               const QString &caminho)
{
    Report relatorio;
    return montaComprovante(conexao, idOticaReceita, bobina, -1, relatorio) &&
           exportPdf(relatorio.prepared(), caminho);
}

// The preview uses the A4 layout and receives the report itself, not just its prepared pages. It
// does not open when the prescription is missing.
bool MostraComprovanteReceita(platform::db::Connection &conexao, int idOticaReceita, QWidget *dono)
{
    Report relatorio;
    return montaComprovante(conexao, idOticaReceita, false, -1, relatorio) &&
           platform::report::showReportPreview(relatorio, platform::report::ExportAll, dono);
}

bool ImprimeComprovanteReceitaBobina(platform::db::Connection &conexao, int idOticaReceita,
                                     const QString &impressora, int margemEsquerda)
{
    // An empty or unknown printer name raises ReportError before the database is read, whereas a
    // missing prescription returns false; callers have to handle both. The name is trimmed for the
    // lookup and again when the printer is set.
    if (impressora.trimmed().isEmpty() || QPrinterInfo::printerInfo(impressora.trimmed()).isNull())
        throw ReportError(QStringLiteral("A impressora \"%1\" da receita não foi encontrada nesta estação.")
                              .arg(impressora));
    Report relatorio;
    // A negative margin becomes 0 here and never reaches the default of 2: -3 prints from the left
    // edge with a text width of 70 mm.
    if (!montaComprovante(conexao, idOticaReceita, true, std::max(0, margemEsquerda), relatorio))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(impressora.trimmed());
    printer.setDocName(QStringLiteral("FICHA DE ATENDIMENTO - PEDIDO"));
    return printReport(relatorio.prepared(), printer);
}

} // namespace tavil::backoffice
