/*
 * The code turns one recorded sale into a printable declaration of contents. CarregaDeclaracao
 * reads sender, recipient and items from the database, pads the item list to a fixed minimum and
 * fills in the legal texts, place and date. MontaRelatorioDeclaracao takes that finished structure
 * and draws it as one page definition without touching the database. The totals are computed from
 * the item list, which is why the padding rows hold zeros.
 */
#include "backoffice/reports/registrations/content_declaration.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// Joins the non-blank address parts with single spaces, in the order of the list: "Rua", "das
// Flores", "10", an empty complement and "Centro" give "Rua das Flores 10 Centro". The query
// passed in must select all five columns and stand on a row.
QString juntaEndereco(const Query &q)
{
    QStringList partes;
    for (const char *c : {"END_TIPO", "END_LOGRAD", "END_NUMERO", "END_COMPLE", "END_BAIRRO"}) {
        const QString v = q.field(QString::fromLatin1(c)).asString().trimmed();
        if (!v.isEmpty())
            partes << v;
    }
    return partes.join(QLatin1Char(' '));
}

} // namespace

double TDeclaracaoConteudo::totalQuantidade() const
{
    double t = 0;
    for (const auto &i : itens)
        t += i.QUANTIDADE;
    return t;
}

// VALOR already holds the total of the line (it is loaded from vlr_total), so it is not multiplied
// by the quantity.
double TDeclaracaoConteudo::totalValor() const
{
    double t = 0;
    for (const auto &i : itens)
        t += i.VALOR;
    return t;
}

double TDeclaracaoConteudo::totalPeso() const
{
    double t = 0;
    for (const auto &i : itens)
        t += i.PESO * i.QUANTIDADE;
    return t;
}

// The cut is made by character count, so it can fall inside a word. With `primeira` 38, a text of
// 50 characters gives 38 and 12; a text of 38 or fewer leaves the second part empty.
std::pair<QString, QString> DivideEndereco(const QString &texto, int primeira)
{
    return {texto.left(primeira), texto.mid(primeira)};
}

// Months count from 1, so 3 reads index 2, "março". A number outside 1 to 12 gives an empty string
// instead of reading past the table.
QString MesPorExtenso(int mes)
{
    static const char *const meses[] = {"janeiro",  "fevereiro", "março",    "abril",
                                        "maio",     "junho",     "julho",    "agosto",
                                        "setembro", "outubro",   "novembro", "dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(meses[mes - 1]) : QString();
}

QString MensagemSemVendaDeclaracao()
{
    return QStringLiteral("Não encontramos registros para declaração de conteúdo.");
}

// A sale that is not found raises no error here: the recipient stays blank and the list holds
// nothing but padding rows. A caller that wants to tell the user has to detect that case itself.
TDeclaracaoConteudo CarregaDeclaracao(platform::db::Connection &conexao, int idNfvenda, const QDate &hoje)
{
    TDeclaracaoConteudo d;
    {
        Query q(conexao, QStringLiteral(
                             "select NOME, END_TIPO, END_LOGRAD, END_NUMERO, END_COMPLE, END_BAIRRO, CIDADE, "
                             "UF, END_CEP, CNPJ from V_EMITENTE"));
        q.open();
        // Only the first row is used, and with no row the sender's fields stay empty. Each query
        // lives in its own block, so it is destroyed before the next part is read.
        if (!q.eof()) {
            d.remetente.NOME = q.field("NOME").asString();
            std::tie(d.remetente.ENDERECO1, d.remetente.ENDERECO2) = DivideEndereco(juntaEndereco(q), 38);
            d.remetente.CIDADE = q.field("CIDADE").asString();
            d.remetente.UF = q.field("UF").asString();
            d.remetente.CEP = q.field("END_CEP").asString();
            d.remetente.CNPJ = q.field("CNPJ").asString();
        }
    }
    {
        Query q(conexao,
                QStringLiteral("select v_clientes.nome, v_clientes.end_tipo, v_clientes.end_lograd, "
                               "v_clientes.end_numero, v_clientes.end_bairro, v_clientes.end_comple, "
                               "v_clientes.cidade, v_clientes.uf, v_clientes.end_cep, v_clientes.cnpj, "
                               "v_clientes.cpf from TB_NFVENDA inner join v_clientes on "
                               "v_clientes.id_cliente = tb_nfvenda.id_cliente "
                               "where tb_nfvenda.id_nfvenda = :id_nfvenda"));
        q.param(QStringLiteral("id_nfvenda")).setInteger(idNfvenda);
        q.open();
        // The inner join gives a row only when the sale has a matching customer. Without one, the
        // else branch looks for a name recorded for the sale itself.
        if (!q.eof()) {
            d.destinatario.NOME = q.field("NOME").asString();
            // The recipient's first address line takes 36 characters, against 38 for the sender.
            std::tie(d.destinatario.ENDERECO1, d.destinatario.ENDERECO2) =
                DivideEndereco(juntaEndereco(q), 36);
            d.destinatario.CIDADE = q.field("CIDADE").asString();
            d.destinatario.UF = q.field("UF").asString();
            d.destinatario.CEP = q.field("END_CEP").asString();
            const QString cnpj = q.field("CNPJ").asString().trimmed();
            // The CNPJ field holds whichever document exists: the CNPJ when it is not blank after
            // trimming, otherwise the CPF. It is printed under the joint label "CPF/CNPJ".
            d.destinatario.CNPJ = cnpj.isEmpty() ? q.field("CPF").asString() : cnpj;
        } else {
            q.close();
            Query n(
                conexao,
                QStringLiteral("select NOME, CPF_CNPJ from TB_NFVENDA_NOME where id_nfvenda = :id_nfvenda"));
            n.param(QStringLiteral("id_nfvenda")).setInteger(idNfvenda);
            n.open();
            // This source has just a name and a document, so address, city, state and postal code
            // stay blank on the form.
            if (!n.eof()) {
                d.destinatario.NOME = n.field("NOME").asString();
                d.destinatario.CNPJ = n.field("CPF_CNPJ").asString();
            }
        }
    }
    {
        // The inner join to tb_nfv_item brings in the item number used for sorting. The join to
        // the product is a left join, so an item without a product row is still listed, and
        // coalesce gives it a weight of 0.
        Query q(conexao,
                QStringLiteral("select v_nfv_item.produto, v_nfv_item.qtd_item, v_nfv_item.vlr_total, "
                               "tb_nfv_item.num_item, coalesce(tb_est_produto.peso, 0) peso from v_nfv_item "
                               "inner join tb_nfv_item on tb_nfv_item.id_nfvitem = v_nfv_item.id_nfvitem "
                               "left join tb_est_produto on tb_est_produto.id_identificador = "
                               "v_nfv_item.id_identificador where v_nfv_item.id_nfvenda = :id_nfvenda "
                               "order by tb_nfv_item.num_item"));
        q.param(QStringLiteral("id_nfvenda")).setInteger(idNfvenda);
        // A null item number becomes 0, and descriptions are cut to 50 characters. The values
        // follow the field order of TItemDeclaracao, where the unit weight comes before the line
        // value, so a change in that struct has to be matched here.
        for (q.open(); !q.eof(); q.next())
            d.itens.push_back({q.field("NUM_ITEM").isNull() ? 0 : q.field("NUM_ITEM").asInteger(),
                               q.field("PRODUTO").asString().left(50), q.field("QTD_ITEM").asDouble(),
                               q.field("PESO").asDouble(), q.field("VLR_TOTAL").asDouble(), false});
    }
    // Pads the table to at least 15 rows: 3 items get 12 blank rows, while 20 items get none. The
    // `vazio` flag lets the print code leave the cells empty instead of showing zeros.
    while (d.itens.size() < 15) {
        TItemDeclaracao vazio;
        vazio.vazio = true;
        d.itens.push_back(vazio);
    }
    d.DECLARACAO = QStringLiteral(
        "    Declaro que não me enquadro no conceito de contribuinte previsto no art. 4º da Lei Complementar "
        "nº "
        "87/1996, uma vez que não realizo, com habitualidade ou em volume que caracterize intuito comercial, "
        "operações de circulação de mercadoria, ainda que se iniciem no exterior, ou estou dispensado da "
        "emissão da "
        "nota fiscal por força da legislação tributária vigente, responsabilizando-me, nos termos da lei e a "
        "quem "
        "de direito, por informações inverídicas. \r    Declaro ainda que não estou postando conteúdo "
        "inflamável, "
        "explosivo, causador de combustão espontânea, tóxico, corrosivo, gás ou qualquer outro conteúdo que "
        "constitua perigo, conforme o art. 13 da Lei Postal nº 6.538/78. ");
    d.OBSERVACAO = QStringLiteral("Constitui crime contra a ordem tributária suprimir ou reduzir tributo, ou "
                                  "contribuição social e qualquer acessório (Lei 8.137/90 Art. 1º, V).");
    // This is the place printed before the date above the signature, so it is the sender's city
    // and state, not the recipient's.
    d.CIDADE = d.remetente.CIDADE + QStringLiteral("/") + d.remetente.UF;
    d.DIA = hoje.day();
    d.MES = MesPorExtenso(hoje.month());
    d.ANO = hoje.year();
    // The weight is stored once, after the items are loaded. Changing `itens` later requires
    // setting it again, whereas the printed quantity and value totals are computed when the report
    // is built.
    d.PESOTOTALKG = d.totalPeso();
    return d;
}

namespace {

// Draws a framed title of height 18 at `y` and five lines of 15 starting at `y` + 20, so a block
// takes 95 units. The sender's block at 30 ends at 125, before the recipient's at 130, which ends
// at 225 inside the header band of 240. An extra line would need those positions moved.
void blocoPessoa(rep::Band &b, const QString &prefixo, double y, const QString &titulo,
                 const TPessoaDeclaracao &p)
{
    rep::TextObject &t = b.addText(QStringLiteral("MMTit") + prefixo, 0, y, LarguraRelatorio, 18, titulo);
    t.style.bold = true;
    t.hAlign = rep::HAlign::Center;
    t.frame = rep::FrameAll;
    const std::pair<QString, QString> linhas[] = {
        {QStringLiteral("NOME: "), p.NOME},
        {QStringLiteral("ENDEREÇO: "), p.ENDERECO1},
        {QString(), p.ENDERECO2},
        {QStringLiteral("CIDADE: "),
         p.CIDADE + QStringLiteral("   UF: ") + p.UF + QStringLiteral("   CEP: ") + p.CEP},
        {QStringLiteral("CPF/CNPJ: "), p.CNPJ}};
    double yy = y + 20;
    int i = 0;
    for (const auto &l : linhas) {
        // The prefix and a running index keep the object names distinct between the two blocks:
        // MMRemet0 to MMRemet4 and MMDest0 to MMDest4.
        b.addText(QStringLiteral("MM%1%2").arg(prefixo).arg(i++), 4, yy, LarguraRelatorio - 8, 15,
                  l.first + l.second)
            .style.fontSize = 9;
        yy += 15;
    }
}

// Fixed decimals with a comma and no thousands separator: 1234.5 gives "1234,50". It is used for
// quantities and weight, while amounts of money go through moeda.
QString brl(double v, int casas = 2)
{
    QString s = QString::number(v, 'f', casas);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// A value in the currency format: the symbol and thousands separators ("R$ 1.234,50").
QString moeda(double v)
{
    return QStringLiteral("R$ ") +
           platform::FormatFloat(QStringLiteral(",#0.00"), platform::Currency::fromDouble(v));
}

} // namespace

void MontaRelatorioDeclaracao(rep::Report &r, const TDeclaracaoConteudo &d)
{
    // Existing pages are dropped first, so building again on the same report does not add a second
    // copy of the form.
    r.pages.clear();
    rep::ReportPage &pagina = r.addPage(QStringLiteral("Page1"));
    rep::Band &cab = pagina.addBand(rep::BandKind::PageHeader, QStringLiteral("PHCabecalho"), 240);
    rep::TextObject &t = cab.addText(QStringLiteral("MMTitulo"), 0, 0, LarguraRelatorio, 24,
                                     QStringLiteral("DECLARAÇÃO DE CONTEÚDO"));
    t.style.bold = true;
    t.style.fontSize = 14;
    t.hAlign = rep::HAlign::Center;
    blocoPessoa(cab, QStringLiteral("Remet"), 30, QStringLiteral("R E M E T E N T E"), d.remetente);
    blocoPessoa(cab, QStringLiteral("Dest"), 130, QStringLiteral("D E S T I N A T Á R I O"), d.destinatario);

    rep::Band &ch = pagina.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHItens"), 38);
    rep::TextObject &ti = ch.addText(QStringLiteral("MMTitItens"), 0, 0, LarguraRelatorio, 18,
                                     QStringLiteral("I D E N T I F I C A Ç Ã O   D O S   B E N S"));
    ti.style.bold = true;
    ti.hAlign = rep::HAlign::Center;
    ti.frame = rep::FrameAll;
    const double larg[] = {60, 438, 100, 120};
    const char *tit[] = {"ITEM", "CONTEÚDO", "QUANT.", "VALOR"};
    const char *cam[] = {"NUM_ITEM", "DESCRICAO", "QUANTIDADE", "VALOR"};
    auto itens = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("NUM_ITEM"), QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"),
                    QStringLiteral("VALOR")});
    // Cells are passed as finished text, because a padding row must print blank boxes and a
    // numeric column would show 0. The columns therefore need no display format.
    for (const TItemDeclaracao &i : d.itens)
        itens->addRow({i.vazio ? QString() : QString::number(i.NUM_ITEM), i.DESCRICAO,
                       i.vazio ? QString() : brl(i.QUANTIDADE), i.vazio ? QString() : moeda(i.VALOR)});
    r.setDataSet(QStringLiteral("frxDBDatasetItens"), itens);
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDItens"), 16);
    md.dataSet = QStringLiteral("frxDBDatasetItens");
    double x = 0;
    // Heading and data cell of a column are created together with the same x and width, so they
    // stay aligned. The widths 60, 438, 100 and 120 put the columns at 0, 60, 498 and 598.
    for (int i = 0; i < 4; ++i) {
        rep::TextObject &h =
            ch.addText(QStringLiteral("MMCol%1").arg(i), x, 20, larg[i], 18, QString::fromUtf8(tit[i]));
        h.style.bold = true;
        h.frame = rep::FrameAll;
        rep::TextObject &v = md.addText(QStringLiteral("MM%1").arg(QLatin1String(cam[i])), x, 0, larg[i], 16,
                                        QStringLiteral("[frxDBDatasetItens.%1]").arg(QLatin1String(cam[i])));
        v.frame = rep::FrameAll;
        v.style.fontSize = 9;
        // Quantity and value, the last two columns, are aligned to the right.
        if (i >= 2)
            v.hAlign = rep::HAlign::Right;
        x += larg[i];
    }
    rep::Band &rod = pagina.addBand(rep::BandKind::Footer, QStringLiteral("FTItens"), 40);
    // The footer is tied to the item band by name, so the totals belong to the end of the item
    // list.
    rod.dataBand = md.name;
    rod.addText(QStringLiteral("MMTotais"), 0, 0, 498, 18, QStringLiteral("TOTAIS")).style.bold = true;
    // The positions 498 and 598 and the widths 100 and 120 repeat those of the quantity and value
    // columns. They are literals, so a change in `larg` has to be made here as well.
    rod.addText(QStringLiteral("MMTotQtd"), 498, 0, 100, 18, brl(d.totalQuantidade())).hAlign =
        rep::HAlign::Right;
    rod.addText(QStringLiteral("MMTotValor"), 598, 0, 120, 18, moeda(d.totalValor())).hAlign =
        rep::HAlign::Right;
    rod.addText(QStringLiteral("MMPeso"), 0, 20, LarguraRelatorio, 18,
                QStringLiteral("PESO TOTAL (kg): ") + brl(d.PESOTOTALKG));

    rep::Band &pf = pagina.addBand(rep::BandKind::PageFooter, QStringLiteral("PFDeclaracao"), 250);
    rep::TextObject &td = pf.addText(QStringLiteral("MMTitDecl"), 0, 0, LarguraRelatorio, 18,
                                     QStringLiteral("D E C L A R A Ç Ã O"));
    td.style.bold = true;
    td.hAlign = rep::HAlign::Center;
    td.frame = rep::FrameAll;
    QString declaracao = d.DECLARACAO;
    // The declaration text separates its two paragraphs with a carriage return; it is turned into
    // a line feed for the text object. The copy is needed because `d` is const.
    declaracao.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    pf.addText(QStringLiteral("MMDeclaracao"), 4, 20, LarguraRelatorio - 8, 110, declaracao).style.fontSize =
        8;
    pf.addText(QStringLiteral("MMLocalData"), 0, 140, LarguraRelatorio, 18,
               QStringLiteral("%1, %2 de %3 de %4").arg(d.CIDADE).arg(d.DIA).arg(d.MES).arg(d.ANO))
        .hAlign = rep::HAlign::Center;
    rep::TextObject &ass = pf.addText(QStringLiteral("MMAssinatura"), 200, 185, 318, 18,
                                      QStringLiteral("Assinatura do Declarante/Remetente"));
    ass.hAlign = rep::HAlign::Center;
    // The top border of this text box serves as the line to sign on.
    ass.frame = rep::FrameTop;
    pf.addText(QStringLiteral("MMObservacao"), 0, 210, LarguraRelatorio, 36,
               QStringLiteral("OBSERVAÇÃO: ") + d.OBSERVACAO)
        .style.fontSize = 8;
}

} // namespace tavil::backoffice
