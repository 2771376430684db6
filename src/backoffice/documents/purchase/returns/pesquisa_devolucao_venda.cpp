/*
 * Finds the coupon or sale document being returned, loads its lines with the quantity still
 * returnable, and checks the quantities the user then sets. A document from
 * PesquisaDocumentoOrigem goes to ItensDocumentoOrigem, whose items the filter, the bulk setters
 * and the final check share. In those items QTD_DISPONIVEL is the editable quantity and
 * QTD_ORIGINAL the ceiling fixed at load time. The remaining queries list the serials still sold
 * on a sale line and read a sale's document number.
 */
#include "backoffice/documents/purchase/returns/pesquisa_devolucao_venda.h"

#include <map>

#include <QRegularExpression>

#include "backoffice/documents/sale/imports/pesquisa_devolucao.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::backoffice::purchase_returns {

using platform::db::Query;

// Accepts only the digits 0 to 9, with no sign or decimal mark, and answers false for empty text.
bool SoDigitos(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(texto).hasMatch();
}

QString MensagemNaoEncontrado(bool cupom)
{
    return cupom ? QStringLiteral("Cupom não encontrado.") : QStringLiteral("Nota fiscal não encontrada.");
}

std::vector<TDocumentoVenda> PesquisaDocumentoOrigem(platform::db::Connection &conexao, const QString &numero,
                                                     bool cupom)
{
    std::vector<TDocumentoVenda> r;
    const QString n = numero.trimmed();
    // A number that fails either test gives an empty list without touching the database, the same
    // answer as a search that finds nothing.
    if (!SoDigitos(n) || !sale_imports::NumeroNotaValido(n))
        return r;
    if (cupom) {
        // The coupon number matches in part: "12" finds 12, 120 and 512, newest first. A null
        // IND_CANCEL counts as not cancelled. The left joins keep coupons without a customer, cash
        // register or instalment plan, and the payment form is the first one by ID_NUMPAG.
        Query q(
            conexao,
            QStringLiteral(
                "select C.ID_CUPOM, C.COO, C.DT_CUPOM, C.HR_CUPOM, C.VLR_DESC, C.VLR_TOTAL, C.ID_VENDEDOR, "
                "F.CAIXA, C.ID_IFS, "
                "C.VLR_ACRESC, "
                "C.ID_CLIENTE, CL.NOME, CL.CPF_CNPJ, P.N_PARCELAS, (select first 1 FP.ID_FMANFCE from "
                "TB_CUPOM_FMAPAGTO FP where FP.ID_CUPOM = C.ID_CUPOM order by FP.ID_NUMPAG) as ID_FMAPGTO "
                "from TB_CUPOM C left join TB_IFS F on F.ID_IFS = C.ID_IFS left join V_CLIENTES CL on "
                "CL.ID_CLIENTE = C.ID_CLIENTE left join TB_PARCELAMENTO P on P.ID_PARCELA = C.ID_PARCELA "
                "where coalesce(C.IND_CANCEL, 'N') = 'N' and cast(C.COO as varchar(20)) containing :N "
                "order by C.DT_CUPOM desc, C.ID_CUPOM desc"));
        q.param(QStringLiteral("N")).setString(n);
        for (q.open(); !q.eof(); q.next()) {
            TDocumentoVenda d;
            d.cupom = true;
            d.ID_CUPOM = q.field(QStringLiteral("ID_CUPOM")).asInteger();
            d.numero = q.field(QStringLiteral("COO")).asInteger();
            d.data = q.field(QStringLiteral("DT_CUPOM")).asDate();
            d.hora = q.field(QStringLiteral("HR_CUPOM")).asTime();
            d.VLR_DESC = q.field(QStringLiteral("VLR_DESC")).asCurrency();
            d.VLR_TOTAL = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
            d.ID_VENDEDOR = q.field(QStringLiteral("ID_VENDEDOR")).asInteger();
            d.CAIXA = q.field(QStringLiteral("CAIXA")).asString();
            d.ID_CLIENTE = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
            d.NOME = q.field(QStringLiteral("NOME")).asString();
            d.CPF_CNPJ = q.field(QStringLiteral("CPF_CNPJ")).asString();
            d.N_PARCELAS = q.field(QStringLiteral("N_PARCELAS")).asInteger();
            d.ID_FMAPGTO = q.field(QStringLiteral("ID_FMAPGTO")).asInteger();
            d.ID_IFS = q.field(QStringLiteral("ID_IFS")).asInteger();
            d.VLR_ACRES = q.field(QStringLiteral("VLR_ACRESC")).asCurrency();
            r.push_back(d);
        }
        return r;
    }
    // Unlike coupons, a sale document must match the whole number. The coalesce on NF_MODELO
    // matters: comparing a null model with 'GR' would be neither true nor false, and the row would
    // drop out.
    Query q(conexao, QStringLiteral(
                         "select V.ID_NFVENDA, V.DT_EMISSAO, V.NF_NUMERO, V.NF_SERIE, V.NF_MODELO, "
                         "V.TOT_DESCONTO, V.TOT_NF, V.ID_CLIENTE, CL.NOME, CL.CPF_CNPJ, V.ID_VENDEDOR, "
                         "V.ID_FMAPGTO from V_NFV V left join V_CLIENTES CL on CL.ID_CLIENTE = "
                         "V.ID_CLIENTE where V.STATUS in ('E', 'I') and V.NF_NUMERO = :N and "
                         "coalesce(V.NF_MODELO, '') <> 'GR' order by V.DT_EMISSAO desc, V.ID_NFVENDA desc"));
    q.param(QStringLiteral("N")).setInteger(n.toLongLong());
    for (q.open(); !q.eof(); q.next()) {
        TDocumentoVenda d;
        d.ID_NFVENDA = q.field(QStringLiteral("ID_NFVENDA")).asInteger();
        d.data = q.field(QStringLiteral("DT_EMISSAO")).asDate();
        d.numero = q.field(QStringLiteral("NF_NUMERO")).asInteger();
        d.NF_SERIE = q.field(QStringLiteral("NF_SERIE")).asString();
        d.NF_MODELO = q.field(QStringLiteral("NF_MODELO")).asString();
        d.VLR_DESC = q.field(QStringLiteral("TOT_DESCONTO")).asCurrency();
        d.VLR_TOTAL = q.field(QStringLiteral("TOT_NF")).asCurrency();
        d.ID_CLIENTE = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
        d.NOME = q.field(QStringLiteral("NOME")).asString();
        d.CPF_CNPJ = q.field(QStringLiteral("CPF_CNPJ")).asString();
        d.ID_VENDEDOR = q.field(QStringLiteral("ID_VENDEDOR")).asInteger();
        d.ID_FMAPGTO = q.field(QStringLiteral("ID_FMAPGTO")).asInteger();
        r.push_back(d);
    }
    return r;
}

// Loads the lines of the document with what may still come back of each. `retorno` changes the
// calculation only for sale documents: a coupon always has its earlier returns taken off.
std::vector<TItemDevolucao> ItensDocumentoOrigem(platform::db::Connection &conexao,
                                                 const TDocumentoVenda &doc, bool retorno)
{
    std::vector<TItemDevolucao> r;
    // The marker %1 stands twice and one arg call fills both, as the product column has a
    // different name in the coupon and sale queries.
    const QString produto =
        QStringLiteral("left join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = %1 left join TB_ESTOQUE E "
                       "on E.ID_ESTOQUE = "
                       "EI.ID_ESTOQUE left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = %1 ");
    // Both queries must give the same column names, because one loop reads either result; coupon
    // lines have no item number and answer 0. The TIPO_DOCTO test in each subquery keeps returns
    // of a coupon line apart from those of a sale line that carries the same id.
    Query q(conexao,
            doc.cupom
                ? QStringLiteral(
                      "select I.ID_ITEMCUP as ID_ITEM, 0 as NUM_ITEM, I.ID_IDENTIF as ID_IDENTIFICADOR, "
                      "EI.ID_ESTOQUE, P.REFERENCIA, P.COD_BARRA, coalesce(E.DESCRICAO, I.DESCRICAO) as "
                      "DESC_GRADE, I.QTD_ITEM, E.GRADE_SERIE, (select sum(D.QTD_ITEM) from "
                      "TB_NFC_ITEM_DEVOLUCAO D where D.ID_ITEM = I.ID_ITEMCUP and D.TIPO_DOCTO = 'C') as "
                      "DEVOLVIDA from V_CUPOM_ITEM I ") +
                      produto.arg(QStringLiteral("I.ID_IDENTIF")) +
                      QStringLiteral("where I.ID_CUPOM = :ID and I.ITEM_CANCEL = 'N' order by I.ID_ITEMCUP")
                : QStringLiteral(
                      "select I.ID_NFVITEM as ID_ITEM, NI.NUM_ITEM, I.ID_IDENTIFICADOR, I.ID_ESTOQUE, "
                      "P.REFERENCIA, P.COD_BARRA, I.DESCRICAO as DESC_GRADE, I.QTD_ITEM, E.GRADE_SERIE, "
                      "(select sum(D.QTD_ITEM) from TB_NFC_ITEM_DEVOLUCAO D where D.ID_ITEM = I.ID_NFVITEM "
                      "and D.TIPO_DOCTO = 'V') as DEVOLVIDA from V_NFV_ITEM I join TB_NFV_ITEM NI on "
                      "NI.ID_NFVITEM = I.ID_NFVITEM ") +
                      produto.arg(QStringLiteral("I.ID_IDENTIFICADOR")) +
                      QStringLiteral("where I.ID_NFVENDA = :ID order by NI.NUM_ITEM, I.ID_NFVITEM"));
    q.param(QStringLiteral("ID")).setInteger(doc.cupom ? doc.ID_CUPOM : doc.ID_NFVENDA);
    for (q.open(); !q.eof(); q.next()) {
        TItemDevolucao i;
        i.ID_ITEM = q.field(QStringLiteral("ID_ITEM")).asInteger();
        i.NUM_ITEM = q.field(QStringLiteral("NUM_ITEM")).asInteger();
        i.ID_IDENTIFICADOR = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        i.ID_ESTOQUE = q.field(QStringLiteral("ID_ESTOQUE")).asInteger();
        i.REFERENCIA = q.field(QStringLiteral("REFERENCIA")).asString().trimmed();
        i.COD_BARRA = q.field(QStringLiteral("COD_BARRA")).asString().trimmed();
        i.DESC_GRADE = q.field(QStringLiteral("DESC_GRADE")).asString();
        i.QTD_ITEM = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        i.grade_serie = q.field(QStringLiteral("GRADE_SERIE")).asString() == QLatin1String("S");
        const Currency devolvida = q.field(QStringLiteral("DEVOLVIDA")).asCurrency();
        // For a remittance's return, the earlier quantity is only recorded in QTD_RETORNADA and
        // the whole line starts as available; the linked sales come off further down. Otherwise
        // the earlier returns come off at once: 10 sold with 3 returned leaves 7.
        if (retorno && !doc.cupom) {
            i.QTD_RETORNADA = devolvida;
            i.QTD_DISPONIVEL = i.QTD_ITEM;
        } else {
            i.QTD_DEVOLVIDA = devolvida;
            i.QTD_DISPONIVEL = i.QTD_ITEM - devolvida;
        }
        r.push_back(i);
    }
    if (retorno && !doc.cupom) {
        // What was sold out of the remittance, per product, comes off its items in their order.
        Query v(conexao,
                QStringLiteral("select I.ID_IDENTIFICADOR, sum(I.QTD_ITEM) from TB_NFVENDA_VINCULO L join "
                               "TB_NFVENDA N on N.ID_NFVENDA = L.ID_NFVENDA join TB_NFV_ITEM I on "
                               "I.ID_NFVENDA = N.ID_NFVENDA where L.ID_NFVENDA_VINCULO = :ID and "
                               "N.IND_PRES = '5' and coalesce(N.STATUS, '') not in ('C', 'X') group by 1"));
        // The remittance is the linked document here (ID_NFVENDA_VINCULO), and the sales that
        // point to it are the ones summed. Grouping gives one row per product, so each map entry
        // is written once.
        v.param(QStringLiteral("ID")).setInteger(doc.ID_NFVENDA);
        std::map<int, Currency> vendido;
        for (v.open(); !v.eof(); v.next())
            vendido[v.field(0).asInteger()] = v.field(1).asCurrency();
        for (auto &i : r) {
            auto it = vendido.find(i.ID_IDENTIFICADOR);
            // A zero or negative balance is skipped; subtracting a negative one would raise the
            // available quantity instead of lowering it.
            if (it == vendido.end() || it->second <= Currency() || i.QTD_DISPONIVEL <= Currency())
                continue;
            // Takes no more than the line has and carries the rest to the next line of the same
            // product. With 5 sold and lines of 3 and 4, the first drops to 0, 2 remain to take,
            // and the second ends at 2.
            const Currency tira = std::min(it->second, i.QTD_DISPONIVEL);
            i.QTD_DISPONIVEL = i.QTD_DISPONIVEL - tira;
            it->second = it->second - tira;
        }
    }
    // Runs after every deduction, since QTD_ORIGINAL becomes the limit for ConfereQuantidades and
    // the value DevolveTudo restores. The floor at zero comes first, so a line returned beyond its
    // quantity gets a ceiling of 0 rather than a negative one.
    for (auto &i : r) {
        if (i.QTD_DISPONIVEL < Currency())
            i.QTD_DISPONIVEL = Currency();
        i.QTD_ORIGINAL = i.QTD_DISPONIVEL;
    }
    return r;
}

// Answers positions in `itens`, not copies, so an edit made through the filtered view reaches the
// original item. The positions hold only while the vector keeps its order and size. Blank text
// keeps every item.
std::vector<int> FiltraItens(const std::vector<TItemDevolucao> &itens, const QString &texto)
{
    std::vector<int> r;
    const QString t = texto.trimmed();
    for (int n = 0; n < int(itens.size()); ++n) {
        const auto &i = itens[size_t(n)];
        bool fica = t.isEmpty();
        // The length decides what digits mean: up to six are compared with the identifier,
        // reference and product code, seven or more with the bar code and reference. All of these
        // need the whole value; only other text is searched inside the description, ignoring case.
        if (!fica && SoDigitos(t) && t.size() < 7)
            fica = QString::number(i.ID_IDENTIFICADOR) == t || i.REFERENCIA == t ||
                   QString::number(i.ID_ESTOQUE) == t;
        else if (!fica && SoDigitos(t))
            fica = i.COD_BARRA == t || i.REFERENCIA == t;
        else if (!fica)
            fica = i.DESC_GRADE.toUpper().contains(t.toUpper()) || i.REFERENCIA == t;
        if (fica)
            r.push_back(n);
    }
    return r;
}

// Returns the first problem found, or empty text when the quantities are acceptable. A quantity of
// zero is accepted.
QString ConfereQuantidades(const std::vector<TItemDevolucao> &itens, bool *total)
{
    // Cleared before the checks, so a refused list never leaves an earlier "total" standing. The
    // pointer may be null when the caller does not need the answer.
    if (total)
        *total = false;
    if (itens.empty())
        return QStringLiteral("Selecione um item");
    bool todos = true;
    for (const auto &i : itens) {
        if (i.QTD_DISPONIVEL > i.QTD_ORIGINAL)
            return QStringLiteral("A quantidade a devolver não pode ser maior que a quantidade disponível.");
        if (i.QTD_DISPONIVEL < Currency())
            return QStringLiteral("Este campo não pode aceitar valor negativo.\r: Qtd. Devolver");
        // Total means everything still returnable, not everything sold: of 10 sold with 3 already
        // returned, giving back 7 counts as total. A line with nothing left, 0 of 0, does not
        // prevent it.
        if (i.QTD_DISPONIVEL < i.QTD_ORIGINAL)
            todos = false;
    }
    if (total)
        *total = todos;
    return QString();
}

// Lists the serials of one sale line that may be chosen for return. A serial number can have
// several stock records for the same product, so the one with the highest ID_SERIAL decides:
// unless its status is 'V', the serial is left out. The id answered is the one recorded on the
// sale, which may differ from that latest record.
std::vector<sale_imports::TSerialDevolucao>
SeriaisVendidosItem(platform::db::Connection &conexao, int idNFVenda, int idNFVItem, int idIdentificador)
{
    std::vector<sale_imports::TSerialDevolucao> r;
    Query q(conexao,
            QStringLiteral(
                "select SER.ID_SERIAL, SER.NUM_SERIAL, SER.ID_IDENTIFICADOR from V_NFV_ITEM_SERIAL SER "
                "join (select A.NUM_SERIAL, A.ID_IDENTIFICADOR, max(A.ID_SERIAL) as ID_SERIAL from "
                "TB_EST_SERIAL A group by A.NUM_SERIAL, A.ID_IDENTIFICADOR) C on "
                "SER.ID_IDENTIFICADOR = C.ID_IDENTIFICADOR and SER.NUM_SERIAL = C.NUM_SERIAL join "
                "TB_EST_SERIAL B on B.ID_SERIAL = C.ID_SERIAL where SER.ID_NFVENDA = :VENDA and "
                "SER.ID_NFVITEM = :ITEM and SER.ID_IDENTIFICADOR = :IDENT and B.STATUS = 'V' "
                "order by SER.NUM_SERIAL"));
    q.param(QStringLiteral("VENDA")).setInteger(idNFVenda);
    q.param(QStringLiteral("ITEM")).setInteger(idNFVItem);
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    // The fields are read as 0, 2, 1 because the query gives the number before the product, while
    // the struct is filled with the product before the number.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(2).asInteger(), q.field(1).asString()});
    return r;
}

// Puts each line back to its ceiling, after which ConfereQuantidades reports a total return for
// any list that is not empty.
void DevolveTudo(std::vector<TItemDevolucao> &itens)
{
    for (auto &i : itens)
        i.QTD_DISPONIVEL = i.QTD_ORIGINAL;
}

// Leaves QTD_ORIGINAL alone, so the limits still hold and DevolveTudo can bring the quantities
// back.
void ZeraQuantidades(std::vector<TItemDevolucao> &itens)
{
    for (auto &i : itens)
        i.QTD_DISPONIVEL = Currency();
}

std::optional<int> NumeroNotaVenda(platform::db::Connection &conexao, int idNFVenda)
{
    platform::db::Query q(conexao, QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    // A sale that does not exist and one without a number yet both answer nullopt, which keeps
    // them apart from a stored number 0.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return int(q.field(0).asInteger());
}

} // namespace tavil::backoffice::purchase_returns
