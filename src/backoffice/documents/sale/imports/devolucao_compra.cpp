/*
 * Reads the lines of a purchase with what sale invoices have already taken from them, checks and
 * filters the quantities a user wants to return, and splits a purchase line's money values for a
 * partial return. LinhasDevolucao supplies the list that LinhaAtendeFiltro and
 * ConfereQuantidadesDevolucao work on. For one line, LeOrigemDevolucao reads the full prices and
 * taxes, and its result is the input of RateiaDevolucao. Nothing here writes to the database or
 * keeps state between calls, so the quantities already returned are as fresh as the last query.
 */
#include "devolucao_compra.h"

#include "platform/db/query.h"

#include <QRegularExpression>

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::db::Query;

namespace {

// Builds a join fragment that works only in a query whose line source is aliased VVI and exposes
// ID_NFCITEM. The sum is grouped by purchase line before joining, so a line linked to several
// invoices still gives one row. Links of invoices with status C or X don't count, which makes
// their quantity available again. The table name is concatenated, not bound, so pass only fixed
// names.
QString SomaVinculada(const QString &tabela)
{
    return QStringLiteral("left join (select IMP.ID_ITEM, sum(IMP.QTD_ITEM) as QTD_VINCULADA from ") +
           tabela +
           QStringLiteral(" IMP "
                          "inner join TB_NFV_ITEM TNI on TNI.ID_NFVITEM = IMP.ID_NFVITEM "
                          "inner join TB_NFVENDA TNV on TNV.ID_NFVENDA = TNI.ID_NFVENDA "
                          "where (not TNV.STATUS in ('C', 'X')) group by IMP.ID_ITEM) IMP "
                          "on IMP.ID_ITEM = VVI.ID_NFCITEM ");
}

// A value of the purchase unit in the stock unit (a price: the opposite of the quantity's conversion).
Currency PrecoNaUnidadeEstoque(Currency valor, bool temUnidade, int operacao, Currency conversor)
{
    // A factor of 1 changes nothing, and a factor of 0 would divide by zero below, so both return
    // the value as read, as does a line whose unit isn't registered.
    if (!temUnidade || conversor == Currency(1) || conversor == Currency())
        return valor;
    // With operation 0 the quantity is multiplied by the factor, so the price is divided: a box of
    // 12 at 24.00 becomes 2.00 per piece.
    return operacao == 0 ? valor / conversor : valor * conversor;
}

// value × q ÷ Q, with one rounding at four places.
Currency Parte(Currency valor, Currency q, Currency total)
{
    // A zero total has no proportion to apply, so the share is zero instead of a division by zero.
    if (total == Currency())
        return {};
    // Multiplying before dividing keeps all the precision, and the product of two 64-bit raw
    // values may not fit in 64 bits. The scales of q and total cancel out, leaving the result in
    // the scale of valor.
    const __int128 num = __int128(valor.raw()) * q.raw();
    // Integer division truncates toward zero; the remainder decides below whether to move one unit
    // further from it.
    __int128 r = num / total.raw();
    const __int128 resto = num % total.raw();
    // half away from zero
    if (resto != 0) {
        // Comparing twice the remainder with the divisor avoids fractions. For 10.00 × 2 ÷ 3, the
        // raw quotient is 66666 with remainder 20000; 40000 reaches 30000, so the result is
        // 6.6667.
        const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
        const __int128 den = total.raw() < 0 ? -__int128(total.raw()) : __int128(total.raw());
        if (dobro >= den)
            r += ((num < 0) != (total.raw() < 0)) ? -1 : 1;
    }
    // The narrowing is harmless while q is not larger than total in magnitude, as the share then
    // can't exceed valor.
    return Currency::fromRaw(std::int64_t(r));
}

} // namespace

std::vector<TLinhaDevolucao> LinhasDevolucao(platform::db::Connection &conexao, int idNFCompra,
                                             bool importacao)
{
    QString sql;
    // Import mode keeps the quantity as the purchase has it and counts the links in its own table.
    // Return mode converts the quantity to the stock unit, so 3 boxes with factor 12 and operation
    // 0 list as 36; a unit that isn't registered counts as factor 1. Both branches must yield the
    // same column names, as the reading loop is shared.
    if (importacao)
        sql = QStringLiteral("select VVI.ID_NFCITEM, VVI.ID_IDENTIFICADOR, VVI.DESCRICAO, VVI.QTD_ITEM, "
                             "VVI.REFERENCIA, VVI.COD_BARRA, coalesce(IMP.QTD_VINCULADA, 0) as QTD_DEVOLVIDA "
                             "from V_NFC_ITEM VVI ") +
              SomaVinculada(QStringLiteral("TB_NFV_ITEM_NFCOMPRA"));
    else
        sql = QStringLiteral(
                  "select VVI.ID_NFCITEM, VVI.ID_IDENTIFICADOR, VVI.DESCRICAO, VVI.QTD_ITEM, "
                  "VVI.REFERENCIA, VVI.COD_BARRA, coalesce(IMP.QTD_VINCULADA, 0) as QTD_DEVOLVIDA from "
                  "(select V.ID_NFCITEM, V.ID_NFCOMPRA, V.ID_IDENTIFICADOR, V.DESCRICAO, V.REFERENCIA, "
                  "V.COD_BARRA, "
                  "iif(coalesce(TUM.OPERACAO, 0) = 0, V.QTD_ITEM * coalesce(TUM.CONVERSOR, 1), "
                  "V.QTD_ITEM / coalesce(TUM.CONVERSOR, 1)) as QTD_ITEM "
                  "from V_NFC_ITEM V left join TB_UNI_MEDIDA TUM on TUM.UNIDADE = V.UNI_MEDIDA) VVI ") +
              SomaVinculada(QStringLiteral("TB_NFV_ITEM_DEVOLUCAO"));
    sql += QStringLiteral("where VVI.ID_NFCOMPRA = :ID_NFCOMPRA order by VVI.ID_NFCITEM");
    Query q(conexao, sql);
    q.param(QStringLiteral("ID_NFCOMPRA")).setInteger(idNFCompra);
    std::vector<TLinhaDevolucao> linhas;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaDevolucao l;
        l.ID_NFCITEM = q.field(QStringLiteral("ID_NFCITEM")).asInteger();
        l.ID_IDENTIFICADOR = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        l.DESCRICAO = q.field(QStringLiteral("DESCRICAO")).asString();
        l.QTD_ITEM = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        l.QTD_DEVOLVIDA = q.field(QStringLiteral("QTD_DEVOLVIDA")).asCurrency();
        l.REFERENCIA = q.field(QStringLiteral("REFERENCIA")).asString().trimmed();
        l.COD_BARRA = q.field(QStringLiteral("COD_BARRA")).asString().trimmed();
        l.QTD_DISPONIVEL = l.QTD_ITEM - l.QTD_DEVOLVIDA;
        // QTD_DISPONIVEL starts as the whole balance and is the quantity to return; Disponivel
        // keeps the ceiling it is checked against. With 10 bought and 4 returned, both start at 6.
        l.Disponivel = l.QTD_DISPONIVEL;
        linhas.push_back(l);
    }
    return linhas;
}

// Returns the message for the first line that fails, or an empty text when all pass, including for
// an empty list. Zero is accepted and means the line isn't returned.
QString ConfereQuantidadesDevolucao(const std::vector<TLinhaDevolucao> &linhas)
{
    for (const TLinhaDevolucao &l : linhas) {
        if (l.QTD_DISPONIVEL > l.Disponivel)
            return QStringLiteral("A quantidade a devolver não pode ser maior que a quantidade disponível.");
        if (l.QTD_DISPONIVEL < Currency())
            return QStringLiteral("Este campo não pode aceitar valor negativo.\r: Qtd. Devolver");
    }
    return {};
}

bool LinhaAtendeFiltro(const TLinhaDevolucao &linha, const QString &texto)
{
    // The barcode and reference were trimmed when loaded, so the typed text must be trimmed too
    // for the equality tests.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    // Exact codes are tried first, so a short numeric barcode or reference matches before the
    // digits are taken as a product identifier.
    if (linha.COD_BARRA == t || linha.REFERENCIA == t.toUpper())
        return true;
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    // Going through a number drops leading zeros, so 00123 finds identifier 123. This branch is
    // final: up to 10 digits never search the description, while longer digit strings do.
    if (t.size() <= 10 && digitos.match(t).hasMatch())
        return QString::number(linha.ID_IDENTIFICADOR) == QString::number(t.toLongLong());
    return linha.DESCRICAO.contains(t, Qt::CaseInsensitive);
}

// Gives nullopt when the line doesn't exist or its identifier has no TB_EST_IDENTIFICADOR row, the
// one inner join. The tax tables are left joins, so a line without some tax is still read.
std::optional<TOrigemDevolucao> LeOrigemDevolucao(platform::db::Connection &conexao, int idNFCItem)
{
    Query q(
        conexao,
        QStringLiteral(
            // the description names the product's colour and size as the stock lists do
            "select TCI.ID_NFCITEM, TCI.ID_NFCOMPRA, TCI.ID_IDENTIFICADOR, "
            "trim(TBE.DESCRICAO) || coalesce(' - ' || trim(TN1.DESCRICAO), '') || "
            "coalesce(' / ' || trim(TN2.DESCRICAO), '') as DESCRICAO, TEP.CST, "
            "TEP.CSOSN, TCI.QTD_ITEM, TCI.VLR_UNIT, TCI.VLR_DESC, TCI.VLR_TOTAL, TCI.VLR_FRETE, "
            "TCI.PRC_LISTA, TCI.CF, TCI.COD_ENQ, TCI.COD_BASE, "
            "TCI.VLR_SEGURO, TCI.VLR_DESPESA, TCI.VLR_ICM_DESO, TUM.UNIDADE as UNIDADE_CONV, "
            "TUM.OPERACAO, TUM.CONVERSOR, TII.VLR_BC_ICMS, TII.VLR_ICMS, TII.ALIQ_ICMS, TII.POR_BC_ICMS, "
            "IIS.VLR_BC_ICMS_ST, IIS.VLR_ST, IIS.POR_BC_ICMS_ST, IIS.ALIQ_ST_ORIG, IIS.ALIQ_ST_DEST, "
            "IIS.MVA, TIP.VLR_IPI, TIP.ALIQ_IPI, EID.ID_ESTOQUE, TEP.REFERENCIA, TEP.COD_NCM, "
            "TBE.CST_PIS, TBE.CST_COFINS, TEP.CST_IPI, TBE.PRC_CUSTO, TEP.PRC_MEDIO, TBE.UNI_MEDIDA as "
            "UNIDADE_ESTOQUE, "
            "TEP.CONTROLA_LOCAIS, TEP.COD_BENEF, TEP.COD_BENEF_CFE, TBE.COD_BENEF_CFOP, TEP.CENQ, "
            "TBE.PIS as PIS_PRODUTO, TBE.COFINS as COFINS_PRODUTO, TCI.ID_MOTIVO_DESO, NPI.ALIQ_PIS, "
            "NPI.POR_BC_PIS, NPI.VLR_PIS, NCO.ALIQ_COFINS, NCO.POR_BC_COFINS, NCO.VLR_COFINS, NIS.VLR_ISS "
            "from TB_NFC_ITEM TCI "
            "join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = TCI.ID_IDENTIFICADOR "
            "left join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = TCI.ID_IDENTIFICADOR "
            "left join TB_ESTOQUE TBE on TBE.ID_ESTOQUE = EID.ID_ESTOQUE "
            "left join TB_EST_PROD_NIVEL1 TN1 on TN1.ID_NIVEL1 = TEP.ID_NIVEL1 "
            "left join TB_EST_PROD_NIVEL2 TN2 on TN2.ID_NIVEL2 = TEP.ID_NIVEL2 "
            "left join TB_UNI_MEDIDA TUM on TUM.UNIDADE = TCI.UNI_MEDIDA "
            "left join TB_NFC_ITEM_ICMS TII on TII.ID_NFCITEM = TCI.ID_NFCITEM "
            "left join TB_NFC_ITEM_ST IIS on IIS.ID_NFCITEM = TCI.ID_NFCITEM "
            "left join TB_NFC_ITEM_IPI TIP on TIP.ID_NFCITEM = TCI.ID_NFCITEM "
            "left join TB_NFC_ITEM_PIS NPI on NPI.ID_NFCITEM = TCI.ID_NFCITEM "
            "left join TB_NFC_ITEM_COFINS NCO on NCO.ID_NFCITEM = TCI.ID_NFCITEM "
            "left join TB_NFC_ITEM_ISS NIS on NIS.ID_NFCITEM = TCI.ID_NFCITEM "
            "where TCI.ID_NFCITEM = :ID_NFCITEM"));
    q.param(QStringLiteral("ID_NFCITEM")).setInteger(idNFCItem);
    q.open();
    if (q.eof())
        return std::nullopt;
    // Reads from the current row of q, so it is usable only while the query stays on that row.
    auto c = [&](const char *n) { return q.field(QString::fromLatin1(n)).asCurrency(); };
    TOrigemDevolucao o;
    o.ID_NFCITEM = q.field(QStringLiteral("ID_NFCITEM")).asInteger();
    o.ID_NFCOMPRA = q.field(QStringLiteral("ID_NFCOMPRA")).asInteger();
    o.ID_IDENTIFICADOR = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
    o.DESCRICAO = q.field(QStringLiteral("DESCRICAO")).asString();
    // CST and CSOSN come from the product's registration, not from the purchase line, and CSOSN
    // and CST later decide where RateiaDevolucao puts the ST value.
    o.CST = q.field(QStringLiteral("CST")).asString();
    o.CSOSN = q.field(QStringLiteral("CSOSN")).asString();
    // The unit comes from a left join, so a null here means it isn't registered and prices stay
    // unconverted.
    const bool temUnidade = !q.field(QStringLiteral("UNIDADE_CONV")).isNull();
    const int operacao = q.field(QStringLiteral("OPERACAO")).asInteger();
    const Currency conversor = c("CONVERSOR");
    o.QTD_ITEM = c("QTD_ITEM");
    o.VLR_UNIT = PrecoNaUnidadeEstoque(c("VLR_UNIT"), temUnidade, operacao, conversor);
    o.VLR_DESC = PrecoNaUnidadeEstoque(c("VLR_DESC"), temUnidade, operacao, conversor);
    o.VLR_TOTAL = c("VLR_TOTAL");
    o.VLR_FRETE = c("VLR_FRETE");
    o.VLR_SEGURO = c("VLR_SEGURO");
    o.VLR_DESPESA = c("VLR_DESPESA");
    o.VLR_ICM_DESO = c("VLR_ICM_DESO");
    o.VLR_BC_ICMS = c("VLR_BC_ICMS");
    o.VLR_ICMS = c("VLR_ICMS");
    // The tax rate itself; POR_BC_ICMS below is the percentage applied to the base.
    o.POR_ICMS = c("ALIQ_ICMS");
    o.VLR_BC_ICMS_ST = c("VLR_BC_ICMS_ST");
    o.VLR_ICMS_ST = c("VLR_ST");
    o.POR_BC_ICMS = c("POR_BC_ICMS");
    o.POR_BC_ICMS_ST = c("POR_BC_ICMS_ST");
    o.ALIQ_ST_ORIG = c("ALIQ_ST_ORIG");
    o.ALIQ_ST_DEST = c("ALIQ_ST_DEST");
    o.MVA = c("MVA");
    o.VLR_IPI = c("VLR_IPI");
    o.POR_IPI = c("ALIQ_IPI");
    o.POR_PIS = c("ALIQ_PIS");
    o.POR_BC_PIS = c("POR_BC_PIS");
    o.VLR_PIS = c("VLR_PIS");
    o.POR_COFINS = c("ALIQ_COFINS");
    o.POR_BC_COFINS = c("POR_BC_COFINS");
    o.VLR_COFINS = c("VLR_COFINS");
    o.VLR_ISS = c("VLR_ISS");
    o.ID_MOTIVO_DESO = int(q.field(QStringLiteral("ID_MOTIVO_DESO")).asInteger());
    // The product's own PIS and COFINS figures, kept apart from the purchase line's rates in
    // POR_PIS and POR_COFINS.
    o.PIS_PRODUTO = c("PIS_PRODUTO");
    o.COFINS_PRODUTO = c("COFINS_PRODUTO");
    auto t = [&](const char *n) { return q.field(QString::fromLatin1(n)).asString().trimmed(); };
    o.ID_ESTOQUE = int(q.field(QStringLiteral("ID_ESTOQUE")).asInteger());
    o.REFERENCIA = t("REFERENCIA");
    o.NCM = t("COD_NCM");
    o.CST_PIS = t("CST_PIS");
    o.CST_COFINS = t("CST_COFINS");
    o.CST_IPI = t("CST_IPI");
    o.PRC_CUSTO = c("PRC_CUSTO");
    o.PRC_MEDIO = c("PRC_MEDIO");
    o.UNI_MEDIDA = t("UNIDADE_ESTOQUE"); // the prices are in the stock unit
    o.CONTROLA_LOCAIS = t("CONTROLA_LOCAIS");
    o.COD_BENEF = t("COD_BENEF");
    o.CENQ = t("CENQ");
    o.PRC_LISTA = c("PRC_LISTA");
    o.CF = t("CF");
    o.COD_ENQ = t("COD_ENQ");
    o.COD_BASE = t("COD_BASE");
    o.COD_BENEF_CFE = t("COD_BENEF_CFE");
    o.COD_BENEF_CFOP = int(q.field(QStringLiteral("COD_BENEF_CFOP")).asInteger());
    return o;
}

// Splits the line's values in the proportion q ÷ QTD_ITEM; the unit price is carried over whole.
// Returning 4 of 10 with a discount of 5.00 and ICMS of 3.00 gives 2.00 and 1.20. A zero QTD_ITEM
// makes the apportioned values zero.
TRateioDevolucao RateiaDevolucao(const TOrigemDevolucao &o, Currency q)
{
    const Currency Q = o.QTD_ITEM;
    TRateioDevolucao r;
    r.QTD_ITEM = q;
    r.VLR_UNIT = o.VLR_UNIT;
    r.VLR_DESC = Parte(o.VLR_DESC, q, Q);
    // Recomputed from quantity and price rather than apportioned from the purchase total, so it
    // agrees with the line's own figures: 4 × 2.50 − 2.00 = 8.00.
    r.VLR_TOTAL = (q * o.VLR_UNIT - r.VLR_DESC).rounded(2);
    r.VLR_BC_ICMS = Parte(o.VLR_BC_ICMS, q, Q);
    r.VLR_ICMS = Parte(o.VLR_ICMS, q, Q);
    r.VLR_IPI = Parte(o.VLR_IPI, q, Q);
    r.VLR_BC_ICMS_ST = Parte(o.VLR_BC_ICMS_ST, q, Q).rounded(2);
    const Currency st = Parte(o.VLR_ICMS_ST, q, Q);
    // ICMS already charged by substitution: the return only informs it.
    if (o.CSOSN == QLatin1String("500") || o.CST.mid(1, 2) == QLatin1String("60")) {
        // The ST value goes only to the informative field here, while the base is held in both
        // fields. The CST test skips the first character, the origin digit, so 060 and 160 both
        // match.
        r.VLR_ICMS_ST_DG = st;
        r.VLR_BC_ICMS_ST_DG = r.VLR_BC_ICMS_ST;
    } else {
        r.VLR_ICMS_ST = st;
    }
    r.VLR_PIS = Parte(o.VLR_PIS, q, Q);
    r.VLR_COFINS = Parte(o.VLR_COFINS, q, Q);
    r.VLR_ISS = Parte(o.VLR_ISS, q, Q);
    r.VLR_FRETE = Parte(o.VLR_FRETE, q, Q);
    r.VLR_SEGURO = Parte(o.VLR_SEGURO, q, Q);
    r.VLR_DESPESA = Parte(o.VLR_DESPESA, q, Q);
    r.VLR_ICM_DESO = Parte(o.VLR_ICM_DESO, q, Q);
    return r;
}

// Joins the numbers as a Portuguese list: 1, 2 and 3 give "1, 2 e 3", and a single number stands
// alone. An empty list gives an empty text.
QString JuntaNumerosItens(const std::vector<int> &numeros)
{
    QString texto;
    for (size_t i = 0; i < numeros.size(); ++i) {
        if (i == 0)
            texto = QString::number(numeros[i]);
        else if (i + 1 == numeros.size())
            texto += QStringLiteral(" e ") + QString::number(numeros[i]);
        else
            texto += QStringLiteral(", ") + QString::number(numeros[i]);
    }
    return texto;
}

QString MensagemConfirmaDevolucao(const std::vector<int> &itens)
{
    QString m = QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de devolução.");
    // With no items needing a lot adjustment, the general notice is the whole message.
    if (itens.empty())
        return m;
    return m + QStringLiteral("\r\n\r\nAbra ") +
           (itens.size() > 1 ? QStringLiteral("os itens ") : QStringLiteral("o item ")) +
           JuntaNumerosItens(itens) + QStringLiteral(" e ajuste as quantidades de lote a serem devolvidas.");
}

} // namespace tavil::backoffice::sale_imports
