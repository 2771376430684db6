/*
 * Gathers one receivable with its settlement, account plan, customer addresses and linked invoices
 * and coupons, and prints them as a sheet of blocks. Layout and data are kept apart:
 * MontaRelFichaContaReceber builds the blocks without any record, and
 * ConfiguraRelFichaContaReceber then publishes the loaded tables, fills the variables and hides
 * what is not wanted. The two meet only through names such as "BLBaixa" or "DDNotaItem", looked up
 * at run time, so a renamed block would silently stop following its tick. The layout has to be
 * built first, because it also resets a variable that the second step fills.
 */
#include "backoffice/reports/accounts/receivable_sheet.h"

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// Runs a query with one integer parameter. Each statement in this file names a single parameter,
// either the receivable's id or the customer's.
std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql,
                                         const QString &parametro, int valor)
{
    Query q(c, sql);
    q.param(parametro).setInteger(valor);
    return LeDadosConsulta(q);
}

// An index beyond the list counts as unticked, so a short list hides sections and is never read
// past its end.
bool marcado(const QList<bool> &s, int i)
{
    return i < s.size() && s.at(i);
}

// Suffixes of the "BL" bands for the first five entries of SecoesFichaContaReceber(), in the same
// order as the flags in ConfiguraRelFichaContaReceber. The sixth section covers two documents and
// is handled there on its own.
const char *const kBlocos[] = {"Cliente", "Endereco", "Cobranca", "Baixa", "Plano"};

// A document tied to the receivable: its block "BL<nome>" over the dataset <nome> (the head lines, then the
// item heads "Ident.", "Descrição", "Quant.", "Unitário", "Total") and one line per item, "DD<nome>Item" over
// <nome>Item, joined by `chave`; `campos` the item's identifier and description fields.
void AdicionaDocumento(rep::Report &r, const QString &nome, const QString &titulo,
                       const std::vector<LinhaBloco> &linhas, const QString &chave,
                       std::pair<const char *, const char *> campos)
{
    // Passing nome both as block name and as dataset is what lets a single word give "BLNota", the
    // dataset "Nota" and, further down, "NotaItem".
    rep::Band &bloco = AdicionaBloco(r, nome, titulo, linhas, nome);
    // The old height is kept before the band grows by one line, and the item headings go into that
    // new strip. With a block of 60 and a line of 15, the headings start at 60 and the block ends
    // at 75.
    const double y = bloco.height;
    bloco.height += AlturaLinhaRelatorio;
    const QString item = nome + QStringLiteral("Item");
    // Goes on the first page of the report, so the report must already have one. The reference
    // bloco is still used in the loop below, after this band has been added.
    rep::Band &itens = r.pages.front()->addBand(rep::BandKind::DetailData, QStringLiteral("DD") + item,
                                                AlturaLinhaRelatorio);
    itens.dataSet = item;
    // Links the item lines to their document. The key column has to be present in both tables
    // under the same name: ID_NFVENDA for invoices, ID_CUPOM for coupons.
    itens.master = bloco.name;
    itens.masterFields = itens.detailFields = chave;
    const QString moeda = MascaraValorContabil();
    // One column of the item table. Heading and value share x and largura, so they line up
    // although they are in different bands.
    struct Coluna
    {
        QString titulo, campo, formato;
        double x, largura;
        bool direita;
    };
    // Each x is the previous x plus its width: 0 + 60 = 60, 60 + 378 = 438, 438 + 80 = 518, 518 +
    // 100 = 618, ending at 718. Changing one width means moving the columns after it.
    const Coluna colunas[] = {
        {QStringLiteral("Ident."), QLatin1String(campos.first), {}, 0, 60, false},
        {QString::fromUtf8("    Descrição"), QLatin1String(campos.second), {}, 60, 378, false},
        {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), QStringLiteral("#,##0.000"), 438, 80, true},
        {QString::fromUtf8("Unitário"), QStringLiteral("VLR_UNIT"), moeda, 518, 100, true},
        {QStringLiteral("Total"), QStringLiteral("VLR_TOTAL"), moeda, 618, 100, true}};
    int i = 0;
    for (const Coluna &c : colunas) {
        // The column index makes the names unique. For the invoice's third column the heading is
        // "MMCabNota2", the value is "MMNotaItem2" and its text is "[NotaItem.QTD_ITEM]".
        rep::TextObject &cab =
            bloco.addText(QStringLiteral("MMCab%1%2").arg(nome).arg(i), c.x, y, c.largura, AlturaLinhaRelatorio,
                          c.titulo);
        cab.style.bold = true;
        cab.style.fontSize = 8;
        cab.wordWrap = false;
        rep::TextObject &v = itens.addText(QStringLiteral("MM%1%2").arg(item).arg(i), c.x, 0, c.largura,
                                           AlturaLinhaRelatorio,
                                           QStringLiteral("[%1.%2]").arg(item, c.campo));
        v.style.fontSize = 8;
        v.wordWrap = false;
        // Empty for the identifier and the description, which leaves them without a mask.
        v.displayFormat = c.formato;
        // Numbers are aligned right together with their heading, so both end at the same edge.
        if (c.direita)
            cab.hAlign = v.hAlign = rep::HAlign::Right;
        ++i;
    }
}

} // namespace

// The order is the index used in the list of ticks. The last entry stands for two documents,
// invoice and coupon, which share one tick.
QStringList SecoesFichaContaReceber()
{
    return {QStringLiteral("Dados do Cliente"),        QString::fromUtf8("Endereço Principal"),
            QString::fromUtf8("Endereço Cobrança"),    QStringLiteral("Dados da Baixa"),
            QStringLiteral("Dados do Plano de Conta"), QStringLiteral("Dados da Nota Fiscal/Cupom Fiscal")};
}

// The receivable is read first because the customer id for both address queries comes from its
// row. The remaining queries need only the id passed in.
TDadosFichaContaReceber CarregaFichaContaReceber(platform::db::Connection &c, int id)
{
    TDadosFichaContaReceber d;
    // Later code reads some of these columns by position: 6 is ID_CLIENTE, 8 is CPF and 9 is CNPJ,
    // counting from 0. New columns therefore belong at the end of the list. NFCANCELADA is 'C' as
    // soon as one linked invoice has that status, and 'X' otherwise, including when no invoice is
    // linked.
    d.conta = le(
        c,
        QStringLiteral(
            "select vcr.ID_CTAREC, vcr.DOCUMENTO, vcr.HISTORICO, vcr.DT_EMISSAO, vcr.DT_VENCTO, "
            "vcr.VLR_CTAREC, "
            "vcr.ID_CLIENTE, vcr.NOME, vcr.CPF, vcr.CNPJ, vcr.TIP_RECBTO, vcr.DESCRICAO as PORTADOR, "
            "cli.DDD_RESID, cli.FONE_RESID, cli.DDD_COMER, cli.FONE_COMER, cli.DDD_CELUL, cli.FONE_CELUL, "
            "cli.DDD_FAX, cli.FONE_FAX, cli.EMAIL_CONT, cli.EMAIL_ADIC, cr.OBSERVACAO, "
            "case when exists (select 1 from TB_NFV_CTAREC n join TB_NFVENDA nf on nf.ID_NFVENDA = "
            "n.ID_NFVENDA where n.ID_CTAREC = vcr.ID_CTAREC and nf.STATUS = 'C') then 'C' else 'X' end "
            "as NFCANCELADA "
            "from V_CONTAS_RECEBER vcr join TB_CONTA_RECEBER cr on cr.ID_CTAREC = vcr.ID_CTAREC "
            "left join TB_CLIENTE cli on cli.ID_CLIENTE = vcr.ID_CLIENTE where vcr.ID_CTAREC = :PMIDCTAREC"),
        QStringLiteral("PMIDCTAREC"), id);
    {
        // Takes a single settlement, the one with the lowest ID_BAIXA, even when the receivable
        // was settled in several parts.
        d.baixa =
            le(c,
               QStringLiteral("select first 1 DT_BAIXA, VLR_RECEB, VLR_DESC, VLR_JURO, VLR_ACRESC, ID_CTAREC "
                              "from TB_CTAREC_BAIXA where ID_CTAREC = :PMIDCTAREC order by ID_BAIXA"),
               QStringLiteral("PMIDCTAREC"), id);
        // An open receivable has no settlement, so a row is added with no date and zero amounts.
        // Its values follow the column order of the select above: for id 42 it is null, 0, 0, 0,
        // 0, 42. A change to the select has to be repeated here.
        if (d.baixa->rowCount() == 0)
            d.baixa->addRow({QVariant(), 0.0, 0.0, 0.0, 0.0, id});
    }
    // The procedure takes the receivable's id and yields account ids, which the join turns into
    // code and description. An id not found in TB_PLANO_CONTAS gives no row.
    d.plano = le(
        c,
        QStringLiteral("select P.ID_CTAPLA, P.DESCRICAO, P.COD_CONTA from SP_RETORNA_CTAPLA(:PMIDCTAREC) A "
                       "join TB_PLANO_CONTAS P on P.ID_CTAPLA = A.ID"),
        QStringLiteral("PMIDCTAREC"), id);
    // Column 6 is ID_CLIENTE. Without a record, or with a null customer, the id becomes 0 and the
    // address queries still run.
    const int cliente = d.conta->rowCount() > 0 ? d.conta->value(0, 6).toInt() : 0;
    // The country is left joined, so an address without one is still returned.
    d.endereco =
        le(c,
           QStringLiteral("select cli.CIDADE, pais.NOME as NOME_PAIS, cli.UF, cli.END_CEP, cli.END_TIPO, "
                          "cli.END_NUMERO, cli.END_LOGRAD, cli.END_BAIRRO, cli.END_COMPLE from V_CLIENTES "
                          "cli left join TB_PAIS_SIS pais on pais.ID_PAIS = cli.ID_PAIS "
                          "where cli.ID_CLIENTE = :prCliente"),
           QStringLiteral("prCliente"), cliente);
    // Restricted to addresses of type 1, the ones this sheet prints as billing address. The left
    // join keeps an address whose city is not registered. The aliases are the names the "Cobranca"
    // block uses in its expressions, so they cannot be changed on one side alone.
    d.cobranca = le(
        c,
        QStringLiteral("select cmpl.END_CEP as END_COBR_CEP, cmpl.END_TIPO as TIPOCOBR, cmpl.END_NUMERO as "
                       "NUMEROCOBR, cmpl.END_LOGRAD as LOGRACOBR, cmpl.END_BAIRRO as BAIRROCOBR, "
                       "cmpl.END_COMPLE as COMPLECOBR, cid.NOME as END_COBR_MUN, cid.SIGLA_UF as END_COBR_UF "
                       "from TB_CLI_END_CMPL cmpl left join TB_CIDADE_SIS cid on cid.ID_CIDADE = "
                       "cmpl.ID_CIDADE where cmpl.ID_CLIENTE = :prCliente and cmpl.ID_TIPOEND = 1"),
        QStringLiteral("prCliente"), cliente);
    // the sale invoices and fiscal-printer coupons tied to the record, each with its items
    const std::pair<std::shared_ptr<rep::TableReportData> *, const char *> documentos[] = {
        {&d.nota, "select nf.ID_NFVENDA, nf.NF_NUMERO, nf.NF_SERIE, nf.NF_MODELO, nf.DT_EMISSAO, "
                  "coalesce(nf.TOT_NF, 0) as TOTAL_NF from TB_NFV_CTAREC cr join V_NFV nf on "
                  "nf.ID_NFVENDA = cr.ID_NFVENDA where cr.ID_CTAREC = :PMIDCTAREC order by nf.ID_NFVENDA"},
        {&d.notaItens, "select vi.ID_NFVENDA, vi.ID_IDENTIFICADOR, vi.DESCRICAO as DESC_GRADE, vi.QTD_ITEM, "
                       "vi.VLR_UNIT, vi.VLR_TOTAL, vi.VLR_DESC, vi.VLR_FRETE, vi.VLR_SEGURO, vi.VLR_DESPESA, "
                       "vi.VLR_ST, vi.VLR_IPI from TB_NFV_CTAREC cr join V_NFV_ITEM vi on vi.ID_NFVENDA = "
                       "cr.ID_NFVENDA where cr.ID_CTAREC = :PMIDCTAREC order by vi.ID_NFVENDA, 3, vi.ID_NFVITEM"},
        {&d.cupom, "select cp.ID_CUPOM, cp.COO, cp.DT_CUPOM, cp.HR_CUPOM, lpad(trim(f.CAIXA), 3, '0') as CAIXA, "
                   "coalesce(cp.VLR_TOTAL, 0) as TOT_CUPOM, coalesce(cp.VLR_DESC, 0) as VLR_DESC "
                   "from TB_CUPOM_CTAREC cc join TB_CUPOM cp on cp.ID_CUPOM = cc.ID_CUPOM left join TB_IFS f "
                   "on f.ID_IFS = cp.ID_IFS where cc.ID_CTAREC = :PMIDCTAREC order by cp.ID_CUPOM"},
        {&d.cupomItens, "select ci.ID_CUPOM, ci.ID_IDENTIF, ci.DESCRICAO, ci.QTD_ITEM, ci.VLR_UNIT, ci.VLR_TOTAL, "
                        "ci.VLR_DESC as VLR_DESC_ITEM from TB_CUPOM_CTAREC cc join V_CUPOM_ITEM ci on "
                        "ci.ID_CUPOM = cc.ID_CUPOM where cc.ID_CTAREC = :PMIDCTAREC "
                        "order by ci.ID_CUPOM, ci.DESCRICAO, ci.ID_ITEMCUP"}};
    // Each entry pairs the address of a member of d with its select, so the loop fills the four
    // tables in place. The item queries start from the same link tables as their headers, which
    // gives both sides the same keys for the join in the report. In the coupon query lpad makes a
    // till "7" print as "007".
    for (const auto &[destino, sql] : documentos)
        *destino = le(c, QLatin1String(sql), QStringLiteral("PMIDCTAREC"), id);
    // a customer without that address still shows the section, empty
    for (const auto &t : {d.endereco, d.cobranca})
        if (t->rowCount() == 0)
            t->addRow(QVariantList(t->fieldNames().size()));
    // At this point baixa, endereco and cobranca hold at least one row. The blank rows reach d
    // because the loop copies only the pointers, not the tables. The receivable, the plan and the
    // linked documents may still be empty.
    return d;
}

// A receivable counts as cancelled in two ways: its own TIP_RECBTO is "C", or one of its linked
// sale invoices was cancelled, which the query reports in NFCANCELADA. One of them is enough.
bool FichaContaReceberCancelada(const TDadosFichaContaReceber &d)
{
    // No table or no row means there is nothing to call cancelled, and it also keeps value() from
    // being asked for row 0 of an empty table.
    if (!d.conta || d.conta->rowCount() == 0)
        return false;
    // Found by name here, so these two columns may move within the select but must keep their
    // names. The values are compared as they come, without trimming.
    const QStringList campos = d.conta->fieldNames();
    return d.conta->value(0, int(campos.indexOf(QStringLiteral("TIP_RECBTO")))).toString() ==
               QLatin1String("C") ||
           d.conta->value(0, int(campos.indexOf(QStringLiteral("NFCANCELADA")))).toString() ==
               QLatin1String("C");
}

// Builds the layout once, with no record at hand. The order of the lines inside each block
// matters: the masks at the end address the values by block name and line index, so a line
// inserted in the middle would shift them onto the wrong values.
void MontaRelFichaContaReceber(rep::Report &r)
{
    // Kept for the document totals near the end of the function.
    const QString m = MascaraValorContabil();
    AdicionaBloco(r, QStringLiteral("Conta"), QStringLiteral("Dados da Conta à Receber"),
                  {{QStringLiteral("Docto:"), QStringLiteral("[Conta.DOCUMENTO]")},
                   {QString::fromUtf8("Histórico:"), QStringLiteral("[Conta.HISTORICO]")},
                   {QString::fromUtf8("Dt. Emissão:"), QStringLiteral("[Conta.DT_EMISSAO]")},
                   {QStringLiteral("Dt. Vencto:"), QStringLiteral("[Conta.DT_VENCTO]")},
                   {QStringLiteral("Valor:"), QStringLiteral("[Conta.VLR_CTAREC]")},
                   {QStringLiteral("Portador:"), QStringLiteral("[Conta.PORTADOR]")},
                   {QString::fromUtf8("Observações:"), QStringLiteral("[Conta.OBSERVACAO]")}},
                  QStringLiteral("Conta"));
    // Reads from the "Conta" dataset, because the contact columns are joined into the receivable's
    // own query. The document number is a variable, since it may be either a CNPJ or a CPF with
    // its prefix.
    AdicionaBloco(r, QStringLiteral("Cliente"), QStringLiteral("Dados do Cliente"),
                  {{QStringLiteral("Cliente:"), QStringLiteral("[Conta.ID_CLIENTE] - [Conta.NOME]")},
                   {QStringLiteral("CNPJ/CPF:"), QStringLiteral("[DocCliente]")},
                   {QStringLiteral("Fone Comer.:"), QStringLiteral("([Conta.DDD_COMER]) [Conta.FONE_COMER]")},
                   {QStringLiteral("Fone Resid.:"), QStringLiteral("([Conta.DDD_RESID]) [Conta.FONE_RESID]")},
                   {QStringLiteral("Celular.:"), QStringLiteral("([Conta.DDD_CELUL]) [Conta.FONE_CELUL]")},
                   {QStringLiteral("Fax.:"), QStringLiteral("([Conta.DDD_FAX]) [Conta.FONE_FAX]")},
                   {QStringLiteral("e-mail:"), QStringLiteral("[Conta.EMAIL_CONT]")},
                   {QStringLiteral("e-mail Adic.:"), QStringLiteral("[Conta.EMAIL_ADIC]")}},
                  QStringLiteral("Conta"));
    // Uses the customer's main address from V_CLIENTES. When there is none, the loader has put a
    // blank row in the table, so the block still has a record to show.
    AdicionaBloco(
        r, QStringLiteral("Endereco"), QString::fromUtf8("Endereço Principal"),
        {{QStringLiteral("Endereço:"),
          QString::fromUtf8("[Endereco.END_TIPO] [Endereco.END_LOGRAD] - N° [Endereco.END_NUMERO] - "
                            "Bairro: [Endereco.END_BAIRRO]")},
         {QStringLiteral("Complemento:"), QStringLiteral("[Endereco.END_COMPLE]")},
         {QStringLiteral("Cidade:"), QStringLiteral("[Endereco.CIDADE] - [Endereco.UF]")},
         {QString::fromUtf8("País:"), QStringLiteral("[Endereco.NOME_PAIS]")},
         {QStringLiteral("CEP:"), QStringLiteral("[Endereco.END_CEP]")}},
        QStringLiteral("Endereco"));
    AdicionaBloco(
        r, QStringLiteral("Cobranca"), QString::fromUtf8("Endereço de Cobrança"),
        {{QString::fromUtf8("Endereço:"),
          QString::fromUtf8("[Cobranca.TIPOCOBR] [Cobranca.LOGRACOBR] - N° [Cobranca.NUMEROCOBR] - Bairro: "
                            "[Cobranca.BAIRROCOBR]")},
         {QStringLiteral("Complemento:"), QStringLiteral("[Cobranca.COMPLECOBR]")},
         {QStringLiteral("Cidade:"), QStringLiteral("[Cobranca.END_COBR_MUN] - [Cobranca.END_COBR_UF]")},
         {QStringLiteral("CEP:"), QStringLiteral("[Cobranca.END_COBR_CEP]")}},
        QStringLiteral("Cobranca"));
    AdicionaBloco(r, QStringLiteral("Baixa"), QStringLiteral("Dados da Baixa"),
                  {{QStringLiteral("Dt. Receb.:"), QStringLiteral("[Baixa.DT_BAIXA]")},
                   {QStringLiteral("Vlr. Desc.:"), QStringLiteral("[Baixa.VLR_DESC]")},
                   {QStringLiteral("Vlr. Juros:"), QStringLiteral("[Baixa.VLR_JURO]")},
                   {QString::fromUtf8("Valor Acréscimo:"), QStringLiteral("[Baixa.VLR_ACRESC]")},
                   {QStringLiteral("Valor Recebido:"), QStringLiteral("[Baixa.VLR_RECEB]")}},
                  QStringLiteral("Baixa"));
    // Unlike the addresses and the settlement, this table gets no blank row from the loader, so it
    // can be empty when the block prints.
    AdicionaBloco(r, QStringLiteral("Plano"), QStringLiteral("Dados do Plano de Conta"),
                  {{QString::fromUtf8("Cód. Conta:"), QStringLiteral("[Plano.ID_CTAPLA]")},
                   {QString::fromUtf8("Descrição da Conta:"), QStringLiteral("[Plano.DESCRICAO]")},
                   {QStringLiteral("Conta:"), QStringLiteral("[Plano.COD_CONTA]")}},
                  QStringLiteral("Plano"));
    AdicionaDocumento(r, QStringLiteral("Nota"), QStringLiteral("Dados da Nota Fiscal"),
                      {{QString::fromUtf8("Número:"), QStringLiteral("[Nota.NF_NUMERO]")},
                       {QStringLiteral("Série:"), QStringLiteral("[Nota.NF_SERIE]")},
                       {QStringLiteral("Modelo:"), QStringLiteral("[Nota.NF_MODELO]")},
                       {QString::fromUtf8("Data Emissão:"), QStringLiteral("[Nota.DT_EMISSAO]")},
                       {QStringLiteral("Vlr. Tot.:"), QStringLiteral("[Nota.TOTAL_NF]")}},
                      QStringLiteral("ID_NFVENDA"), {"ID_IDENTIFICADOR", "DESC_GRADE"});
    // The identifier column is ID_IDENTIF here and ID_IDENTIFICADOR for invoices, which is why the
    // pair of field names is passed in. The hour has its mask inside the expression, so it is left
    // out of the loops below.
    AdicionaDocumento(r, QStringLiteral("Cupom"), QStringLiteral("Dados do Cupom Fiscal"),
                      {{QStringLiteral("COO:"), QStringLiteral("[Cupom.COO]")},
                       {QStringLiteral("Data Cupom:"), QStringLiteral("[Cupom.DT_CUPOM]")},
                       {QStringLiteral("Hora Cupom:"), QStringLiteral("[Cupom.HR_CUPOM #dhh:mm]")},
                       {QStringLiteral("Num. Caixa:"), QStringLiteral("[Cupom.CAIXA]")},
                       {QStringLiteral("Vlr. Tot.:"), QStringLiteral("[Cupom.TOT_CUPOM]")}},
                      QStringLiteral("ID_CUPOM"), {"ID_IDENTIF", "DESCRICAO"});
    // money and dates in their masks
    for (const char *n : {"MMValConta2", "MMValConta3", "MMValBaixa0", "MMValNota3", "MMValCupom1"})
        if (rep::TextObject *t = r.findText(QLatin1String(n)))
            t->displayFormat = QStringLiteral("dd/mm/yyyy");
    // the account's value and the settlement's amounts in the program's price mask (the report base's
    // variable)
    for (const char *n : {"MMValConta4", "MMValBaixa1", "MMValBaixa2", "MMValBaixa3", "MMValBaixa4"})
        if (rep::TextObject *t = r.findText(QLatin1String(n)))
            t->displayFormat = QStringLiteral("MascaraPreco");
    // Document totals use the mask returned by MascaraValorContabil(), the same one as the price
    // columns of their items. A name that is not found is skipped.
    for (const char *n : {"MMValNota4", "MMValCupom4"})
        if (rep::TextObject *t = r.findText(QLatin1String(n)))
            t->displayFormat = m;
    // Gives [DocCliente] an empty value from the start. Building the layout after the data has
    // been set would therefore wipe the customer's document.
    r.setVariable(QStringLiteral("DocCliente"), QString());
}

// Needs a report already laid out by MontaRelFichaContaReceber and a d.conta that is set, though
// it may have no rows; the other tables may be null. It adds no bands and writes every flag as
// either true or false, so it can be applied again with other ticks.
void ConfiguraRelFichaContaReceber(rep::Report &r, const TDadosFichaContaReceber &d,
                                   const QList<bool> &secoes)
{
    const bool cancelada = FichaContaReceberCancelada(d);
    DefineTituloContabil(r, cancelada ? QString::fromUtf8("Ficha da Conta à Receber - Cancelada")
                                      : QString::fromUtf8("Ficha da Conta à Receber"));
    // Supplies an empty table with one column where a result was not loaded, so each dataset name
    // used in the layout is still defined.
    const auto vazio = [](const QStringList &campos) {
        return std::make_shared<rep::TableReportData>(campos);
    };
    r.setDataSet(QStringLiteral("Conta"), d.conta);
    r.setDataSet(QStringLiteral("Baixa"), d.baixa ? d.baixa : vazio({QStringLiteral("DT_BAIXA")}));
    r.setDataSet(QStringLiteral("Plano"), d.plano ? d.plano : vazio({QStringLiteral("ID_CTAPLA")}));
    r.setDataSet(QStringLiteral("Endereco"), d.endereco ? d.endereco : vazio({QStringLiteral("CIDADE")}));
    r.setDataSet(QStringLiteral("Cobranca"), d.cobranca ? d.cobranca : vazio({QStringLiteral("TIPOCOBR")}));
    QString documento;
    if (d.conta->rowCount() > 0) {
        // Positions 9 and 8 are CNPJ and CPF in the receivable's select. The CNPJ wins when it is
        // not blank: a CNPJ of spaces with CPF "123" gives "CPF: 123". Without a record the text
        // stays empty, with no prefix.
        const QString cnpj = d.conta->value(0, 9).toString().trimmed();
        documento = cnpj.isEmpty() ? QStringLiteral("CPF: ") + d.conta->value(0, 8).toString()
                                   : QStringLiteral("CNPJ: ") + cnpj;
    }
    r.setVariable(QStringLiteral("DocCliente"), documento);
    r.setVariable(QStringLiteral("bCancelada"), cancelada);
    // Runs parallel to kBlocos: index 3 sets bDadosBaixa and shows or hides "BLBaixa". Both arrays
    // must keep the five entries the loop walks through.
    const char *const flags[] = {"bDadosCliente", "bEndereco", "bEndCobra", "bDadosBaixa",
                                 "bDadosPlanoConta"};
    for (int i = 0; i < 5; ++i) {
        r.setVariable(QLatin1String(flags[i]), marcado(secoes, i));
        // The variable is set even if the band is not in the report; only the visibility depends
        // on finding it.
        if (rep::Band *b = r.findBand(QStringLiteral("BL") + QLatin1String(kBlocos[i])))
            b->visible = marcado(secoes, i);
    }
    // the invoice and the coupon print only for what the record has
    const auto vinculado = [&](const char *nome, const char *flag,
                               const std::shared_ptr<rep::TableReportData> &cab,
                               const std::shared_ptr<rep::TableReportData> &itens) {
        // The short name gives the two datasets and the two bands: "Cupom" leads to "CupomItem",
        // "BLCupom" and "DDCupomItem", the same pattern as in AdicionaDocumento.
        const QString n = QLatin1String(nome);
        r.setDataSet(n, cab ? cab : vazio({QStringLiteral("ID")}));
        r.setDataSet(n + QStringLiteral("Item"), itens ? itens : vazio({QStringLiteral("ID")}));
        // The shared tick is not enough; the document must also have a row. With the section
        // ticked and only a coupon linked, bDadosNF is false and both invoice bands are hidden,
        // while the coupon prints. The pointer is tested before its row count is read.
        const bool exibe = marcado(secoes, kFichaNotaCupom) && cab && cab->rowCount() > 0;
        r.setVariable(QLatin1String(flag), exibe);
        // Head and item lines are separate bands, so both have to be switched to make a document
        // disappear completely.
        for (const QString &b : {QStringLiteral("BL") + n, QStringLiteral("DD") + n + QStringLiteral("Item")})
            if (rep::Band *banda = r.findBand(b))
                banda->visible = exibe;
    };
    // Called once for each document, so the two are decided independently and a receivable linked
    // to both prints both.
    vinculado("Nota", "bDadosNF", d.nota, d.notaItens);
    vinculado("Cupom", "bDadosCupom", d.cupom, d.cupomItens);
}

} // namespace tavil::backoffice
