/*
 * Prints a sheet for one cheque: a drawing of it, some further data and its movements.
 * CarregaChequeFicha reads a table with the cheque's row and one with its movements,
 * MontaRelChequeFicha lays out the three parts, and ConfiguraRelChequeFicha binds both tables and
 * fills the variables that the drawing prints. The drawing mixes two sources: the bank details are
 * cut out of the magnetic line, while the amount, the document number and the due date come
 * straight from the row. The payee and city are read from frxDBDSEmitente, which is not bound
 * here, so the report has to have it already.
 */
#include "backoffice/reports/finance/cheque_sheet.h"

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/finance/cheque_band.h"
#include "shared/routines/text/dates.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

const char *const kDsCheque = "frxDBDSCheque";
const char *const kDsMov = "frxDBDSChequeMov";
// The amount in words is cut to this many characters. It has to stay below the line's width, so
// that there is room for the space and the filler.
constexpr int kLarguraExtenso = 56;
constexpr int kLarguraLinhaExtenso = 96; // the words and the "x" filler up to the line's end

// Reads a column of the first row by name. An empty table or an unknown column gives an invalid
// variant, which the callers turn into 0, an empty text or an invalid date, so an unknown cheque
// needs no special case.
QVariant campo(const rep::TableReportData &d, const char *nome)
{
    const int i = d.fieldNames().indexOf(QLatin1String(nome));
    return d.rowCount() > 0 && i >= 0 ? d.value(0, i) : QVariant();
}

rep::TextObject &texto(rep::Band &b, const QString &nome, double x, double y, double w, const QString &t,
                       bool negrito = false)
{
    return TextoLinhaRelatorio(b, nome, x, y, w, t, negrito);
}

// A caption over its value inside the cheque's first row.
void caixaCheque(rep::Band &b, const char *nome, double x, double w, const char *titulo, const QString &valor)
{
    // Each box makes two objects: "Banco" gives the caption MMTitBanco and, one line lower, the
    // value MMBanco. The name must therefore be unique within the report.
    rep::TextObject &t = texto(b, QStringLiteral("MMTit%1").arg(QLatin1String(nome)), x, 8, w,
                               QString::fromUtf8(titulo), true);
    t.frame = rep::FrameAll;
    t.hAlign = rep::HAlign::Center;
    rep::TextObject &v = texto(b, QStringLiteral("MM%1").arg(QLatin1String(nome)), x, 8 + AlturaLinhaRelatorio, w,
                               valor);
    v.frame = rep::FrameAll;
    v.hAlign = rep::HAlign::Center;
}

} // namespace

// The left joins keep the cheque's row even when it has no bank, receivable or movement. Where two
// columns can hold the same fact the first one filled wins: the receivable's customer before the
// cheque's own, VLR_CHEQUE before VALOR, and DT_PREDATA before BOM_PARA.
TDadosChequeFicha CarregaChequeFicha(platform::db::Connection &conexao, int idCheque)
{
    TDadosChequeFicha d;
    // the latest movement gives the cheque's status and account; the customer is its receivable's
    Query q(conexao,
            QStringLiteral(
                "select TCH.CMC7 as BANDA, TCH.NUM_COMPES as COMPENSACAO, BS.COD_BANCO, BS.NOME as BANCO, "
                "TCH.AGENCIA, TCH.CONTA, TCH.CPF_CNPJ, coalesce(CLI.NOME, CLC.NOME) as CLIENTE, "
                "coalesce(TCH.VLR_CHEQUE, TCH.VALOR) as VALOR, TCH.DT_EMISSAO, TCH.OBSERVACAO, "
                "coalesce(TCH.DT_PREDATA, TCH.BOM_PARA) as BOM_PARA, TCH.ID_CHEQUE, TCH.NUM_CHEQUE, "
                "(select MARCA from SP_CHK_MARCADO(TCH.ID_CHEQUE, 25)) as MARCADO, MV.ID_STATUS, MV.ID_CONTA, "
                "CR.DOCUMENTO "
                "from TB_CTAREC_CHEQUE TCH "
                "left join TB_BANCO_SIS BS on BS.ID_BANCO = TCH.ID_BANCO "
                "left join TB_CONTA_RECEBER CR on CR.ID_CTAREC = TCH.ID_CTAREC "
                "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = CR.ID_CLIENTE "
                "left join TB_CLIENTE CLC on CLC.ID_CLIENTE = TCH.ID_CLIENTE "
                "left join TB_CTAREC_CHEQUE_MOVTO MV on MV.ID_MOVTO_CHEQUE = (select max(M2.ID_MOVTO_CHEQUE) "
                "from TB_CTAREC_CHEQUE_MOVTO M2 where M2.ID_CHEQUE = TCH.ID_CHEQUE) "
                "where TCH.ID_CHEQUE = :PMIDCHEQUE"));
    q.param(QStringLiteral("PMIDCHEQUE")).setInteger(idCheque);
    d.cheque = LeDadosConsulta(q);
    // Ordered by the movement's id, the same measure by which the query above picks the latest
    // one, so the last row here is the movement that gave the cheque its ID_STATUS.
    Query m(conexao, QStringLiteral("select M.DT_MOVTO, M.ID_STATUS, S.DESCRICAO "
                                    "from TB_CTAREC_CHEQUE_MOVTO M "
                                    "left join TB_CTAREC_CHEQUE_STATUS S on S.ID_STATUS = M.ID_STATUS "
                                    "where M.ID_CHEQUE = :PMIDCHEQUE order by M.ID_MOVTO_CHEQUE"));
    m.param(QStringLiteral("PMIDCHEQUE")).setInteger(idCheque);
    d.movimentos = LeDadosConsulta(m);
    return d;
}

void MontaRelChequeFicha(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    const QString ds = QLatin1String(kDsCheque);
    // the cheque, drawn
    rep::Band &ch = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDCheque"), 196);
    // The data set has one row, so the drawing prints once, and not at all for an unknown cheque.
    ch.dataSet = ds;
    // The border is 6 units shorter than its band, which leaves a gap before the next part.
    rep::ShapeObject &borda = ch.addShape(QStringLiteral("ShpCheque"), 0, 0, LarguraRelatorio, 190);
    borda.penWidth = 1.5;
    // The first five boxes touch: each starts where the one before it ends (10 + 70 = 80, 80 + 70
    // = 150 and so on up to 430). They print variables, not the columns of similar names.
    caixaCheque(ch, "Compens", 10, 70, "Compens.", QStringLiteral("[NumComp]"));
    caixaCheque(ch, "Banco", 80, 70, "Banco", QStringLiteral("[Banco]"));
    caixaCheque(ch, "Agencia", 150, 80, "Agência", QStringLiteral("[Agencia]"));
    caixaCheque(ch, "Conta", 230, 110, "Conta", QStringLiteral("[Conta]"));
    caixaCheque(ch, "NumCheque", 340, 90, "Nº Cheque", QStringLiteral("[NumCheque]"));
    // The amount is the one box fed by a column. It ends at 708 (520 + 188), the same right edge
    // as the lines below it.
    caixaCheque(ch, "Valor", 520, 188, "Valor",
                QStringLiteral("R$ ") + CampoRelatorio(kDsCheque, "VALOR", kMascaraValorFinanceiro));
    texto(ch, QStringLiteral("MMPague"), 10, 64, 110, QStringLiteral("Pague a quantia de"));
    texto(ch, QStringLiteral("MMExtenso"), 120, 64, 588, QStringLiteral("[LinhaExtenso]")).frame =
        rep::FrameBottom;
    texto(ch, QStringLiteral("MMA"), 10, 88, 20, QStringLiteral("a"));
    texto(ch, QStringLiteral("MMFavorecido"), 30, 88, 678, QStringLiteral("[frxDBDSEmitente.NOME]"), true).frame =
        rep::FrameBottom;
    texto(ch, QStringLiteral("MMLocalData"), 300, 116, 408, QStringLiteral("[frxDBDSEmitente.CIDADE], [DataExtenso]")).hAlign =
        rep::HAlign::Right;
    texto(ch, QStringLiteral("MMCpfCnpj"), 10, 150, 300,
          QStringLiteral("CPF/CNPJ: ") + CampoRelatorio(kDsCheque, "CPF_CNPJ"));
    texto(ch, QStringLiteral("MMBomPara"), 10, 168, 300,
          QStringLiteral("Bom para: ") + CampoRelatorio(kDsCheque, "BOM_PARA", QStringLiteral("#ddd/mm/yyyy")),
          true);
    // the other data
    rep::Band &info = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDOutras"), 6 + 5 * AlturaLinhaRelatorio);
    // Bound to the same single row as the drawing. The band's height counts five lines, the
    // heading and the four entries of the table below, so another entry needs a taller band.
    info.dataSet = ds;
    texto(info, QStringLiteral("MMTitOutras"), 0, 6, LarguraRelatorio, QString::fromUtf8("Outras Informações"),
          true)
        .frame = rep::FrameBottom;
    const struct
    {
        // nome ends the names of the caption and value objects, rotulo is the caption, and campo
        // is a column of the cheque's query.
        const char *nome, *rotulo, *campo;
    } linhas[] = {{"Docto", "Docto:", "DOCUMENTO"},
                  {"Cliente", "Cliente:", "CLIENTE"},
                  {"Banda", "Banda Magnética:", "BANDA"},
                  {"Obs", "Observações:", "OBSERVACAO"}};
    double y = 6 + AlturaLinhaRelatorio;
    for (const auto &l : linhas) {
        texto(info, QStringLiteral("MMRot%1").arg(QLatin1String(l.nome)), 0, y, 125, QString::fromUtf8(l.rotulo),
              true);
        texto(info, QStringLiteral("MMVal%1").arg(QLatin1String(l.nome)), 125, y, LarguraRelatorio - 125,
              CampoRelatorio(kDsCheque, l.campo));
        y += AlturaLinhaRelatorio;
    }
    // the movements
    SecaoFinanceira(p, QStringLiteral("ChequeMov"), QLatin1String(kDsMov), QStringLiteral("Movimentações"),
                    {{"Data", CampoRelatorio(kDsMov, "DT_MOVTO", QStringLiteral("#ddd/mm/yyyy")), 100},
                     {"Descrição", CampoRelatorio(kDsMov, "DESCRICAO"), LarguraRelatorio - 100}});
    // The variables start empty, so the layout's expressions can be resolved before a cheque is
    // loaded.
    for (const char *v : {"ValorExtenso", "LinhaExtenso", "DataExtenso", "NumComp", "Banco", "Agencia", "NumCheque",
                          "Conta"})
        r.setVariable(QLatin1String(v), QString());
}

// Needs both tables to be set, as CarregaChequeFicha leaves them; an empty table is fine, a null
// pointer is not.
void ConfiguraRelChequeFicha(rep::Report &r, const TDadosChequeFicha &d)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QString::fromUtf8("Dados do Cheque Pré-Datado");
    r.setDataSet(QLatin1String(kDsCheque), d.cheque);
    r.setDataSet(QLatin1String(kDsMov), d.movimentos);
    // Without a row the amount is 0. The trim comes before the cut, so outer blanks do not use up
    // any of the 56 characters.
    const QString extenso = shared::Extenso(campo(*d.cheque, "VALOR").toDouble()).trimmed().left(kLarguraExtenso);
    r.setVariable(QStringLiteral("ValorExtenso"), extenso);
    // Fills the rest of the line with "x", after one space. Words of 9 characters are followed by
    // the space and 86 "x", 96 in all; the longest possible words, 56 characters, still leave 39.
    r.setVariable(QStringLiteral("LinhaExtenso"),
                  (extenso + QLatin1Char(' ')).leftJustified(kLarguraLinhaExtenso, QLatin1Char('x')));
    // The bank, branch, account and number shown in the drawing are what the magnetic line says,
    // even if AGENCIA, CONTA or NUM_CHEQUE of the same row differ. A cheque without a stored line
    // passes an empty text to the reader.
    const shared::TBandaCMC7 c = shared::LeBandaCMC7(campo(*d.cheque, "BANDA").toString());
    r.setVariable(QStringLiteral("NumComp"), c.compensacao);
    r.setVariable(QStringLiteral("Banco"), c.banco);
    r.setVariable(QStringLiteral("Agencia"), c.agencia);
    r.setVariable(QStringLiteral("NumCheque"), c.numero);
    r.setVariable(QStringLiteral("Conta"), c.conta);
    // "<day> de <month> de <year>" of the emission, after the company's city
    const QDate emissao = campo(*d.cheque, "DT_EMISSAO").toDate();
    // The month's name is trimmed so that padding in it does not widen the gaps around "de".
    // Without a valid emission date the variable is empty.
    r.setVariable(QStringLiteral("DataExtenso"), emissao.isValid()
                                                     ? QStringLiteral("%1 de %2 de %3")
                                                           .arg(emissao.day())
                                                           .arg(shared::NomeMes(emissao.month()).trimmed())
                                                           .arg(emissao.year())
                                                     : QString());
}

} // namespace tavil::backoffice
