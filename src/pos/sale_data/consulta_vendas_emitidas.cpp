/*
 * Builds the SQL text and the bound values of the issued-sales list, and reads the authorised
 * NFC-e separately. MontaConsultaVendas first updates the filter state, then asks parteCTE for the
 * candidate sales of each model and selectExterno for the list's fields and column conditions, and
 * joins the parts with "union all". One Parametros object passes through all these steps, so both
 * parts share the values bound under the same name. The column conditions and the kept CF-e menu
 * key stay in the filter state between builds, which lets a column filter narrow the previous menu
 * choice. Field expressions come from expressao, whose results are valid only where the table
 * aliases they name are joined.
 */
#include "pos/sale_data/consulta_vendas_emitidas.h"

#include <QLocale>
#include <QMap>

#include "platform/core/convert_error.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "pos/sale_data/status_documento_venda.h"

namespace tavil::pos {

namespace {

// A key listed here makes MontaConsultaVendas start afresh and drop the column conditions. A key
// in kColunas adds a condition to those already there, and a key in neither list, such as a type
// key, changes no condition.
const QStringList kMenu{filtro::Dia,         filtro::Pendente,     filtro::Autorizado,  filtro::Cancelado,
                        filtro::Inutilizado, filtro::Contingencia, filtro::DiaEPendente};
// A new column key needs both an entry here, or AdicionaFiltroColuna refuses it, and a branch in
// condicaoColuna, or it adds no condition.
const QStringList kColunas{filtro::DataPeriodo, filtro::Numero,  filtro::Chave,   filtro::FormaPagto,
                           filtro::Caixa,       filtro::Valor,   filtro::Cliente, filtro::Hora,
                           filtro::TipoEmissao, filtro::CpfCnpj, filtro::Status,  filtro::DescricaoStatus};

// The two parts of the list: CF-e SAT (model 59, the newest SAT record of the sale in V_SAT) and NFC-e
// (model 65, V_NFCE).
enum class Parte { SAT, NFCe };

// The expression of a list field in the outer select of a part.
QString expressao(Parte p, const QString &campo)
{
    // The same field name gives different SQL for each part, but the results must stay compatible
    // in type because the two selects meet in a "union all".
    const bool sat = p == Parte::SAT;
    static const QString contingencia = QStringLiteral(
        "iif(exists(select 1 from TB_NFCE_NFVENDA_CONTING k where k.ID_NFVENDA = tnf.ID_NFVENDA), 'S', 'N')");
    if (campo == QLatin1String("NF_NUMERO"))
        return QStringLiteral("tnf.NF_NUMERO");
    // The SAT record's own date wins and the sale's date fills in when there is no record or its
    // date is empty. The SAT date conditions inside parteCTE test the record's date alone.
    if (campo == QLatin1String("DT_EMISSAO"))
        return sat ? QStringLiteral("coalesce(sat.DT_EMISSAO, tnf.DT_EMISSAO)")
                   : QStringLiteral("tnf.DT_EMISSAO");
    if (campo == QLatin1String("HR_SAIDA"))
        return sat ? QStringLiteral("sat.HR_AUTORIZACAO") : QStringLiteral("tnf.HR_SAIDA");
    // Both parts cast to varchar(15) so that the column has one type across the union. A CF-e is
    // "Normal" here whatever the CONTINGENCIA field says.
    if (campo == QLatin1String("TIPO_EMISSAO"))
        return sat ? QStringLiteral("cast('Normal' as varchar(15))")
                   : QStringLiteral("cast(iif(") + contingencia +
                         QStringLiteral(" = 'S', 'Contingência', 'Normal') as varchar(15))");
    if (campo == QLatin1String("CLIENTE"))
        return QStringLiteral("c.NOME");
    // The first value found wins: the customer's CNPJ, then the customer's CPF, then the number
    // stored with the sale's name. A number typed at the sale is therefore hidden when the
    // customer has one registered.
    if (campo == QLatin1String("CPF"))
        return QStringLiteral("coalesce(pj.CNPJ, coalesce(pf.CPF, n.CPF_CNPJ))");
    if (campo == QLatin1String("ID_NFE"))
        return sat ? QStringLiteral("sat.CHAVE") : QStringLiteral("nfe.ID_NFE");
    if (campo == QLatin1String("STATUS"))
        return sat ? QStringLiteral("sat.STATUS") : QStringLiteral("nfe.STATUS");
    if (campo == QLatin1String("STATUS_DES"))
        return sat ? QStringLiteral("coalesce(sat.STATUS_DES, 'Não Processada')")
                   : QStringLiteral("coalesce(nfe.STATUS_DES, 'Não Processada')");
    // The register comes from the sale's till movement, or else from its direct-sale row. It is
    // null when the sale has neither.
    if (campo == QLatin1String("ID_PDV"))
        return QStringLiteral(
            "coalesce((select first 1 m.ID_PDV from TB_PDV_VENDA pv join TB_PDV_MOV m on m.ID_PDV_MOV = "
            "pv.ID_PDV_MOV where pv.ID_NFVENDA = tnf.ID_NFVENDA), (select first 1 d.ID_PDV from "
            "TB_PDV_VENDA_DIRETA d where d.ID_NFVENDA = tnf.ID_NFVENDA))");
    // Each sum has its own coalesce because one null term would make the whole total null. Items
    // of 100.00 with 10.00 discount and 5.00 freight give 95.00. ICMS ST is left out for an item
    // whose CST has "60" in its second and third characters, as in "060", or whose CSOSN is "500".
    if (campo == QLatin1String("VLR_TOTAL"))
        // the document's total as V_NFV gives it (TOT_NF), summed over the sale's own items: a per-row
        // look-up into that view would aggregate every sale's items for each listed row
        return QStringLiteral(
            "(select coalesce(sum(i.VLR_TOTAL), 0) - coalesce(sum(i.VLR_DESC), 0) + "
            "coalesce(sum(i.VLR_FRETE), 0) "
            "+ coalesce(sum(i.VLR_SEGURO), 0) + coalesce(sum(i.VLR_DESPESA), 0) + coalesce(sum(case when "
            "substring(i.CST_ICMS from 2 for 2) = '60' or i.CSOSN = '500' then 0 else i.VLR_ICMS_ST end), 0) "
            "+ coalesce(sum(i.VLR_IPI), 0) + coalesce(sum(i.VLR_FCP_ST), 0) from TB_NFV_ITEM i "
            "where i.ID_NFVENDA = tnf.ID_NFVENDA)");
    // Computed by formaPagamento inside the common-table expression and only passed on here, so it
    // needs that expression joined as `t`.
    if (campo == QLatin1String("FMA_PGTO"))
        return QStringLiteral("t.FMA_PGTO");
    if (campo == QLatin1String("ID_NFVENDA") || campo == QLatin1String("NF_SERIE") ||
        campo == QLatin1String("NF_MODELO") || campo == QLatin1String("ID_CLIENTE"))
        return QStringLiteral("tnf.") + campo;
    if (campo == QLatin1String("CONTINGENCIA"))
        return contingencia;
    // Tests a column of the left-joined document: it is null when the sale has no document row,
    // which gives "S".
    if (campo == QLatin1String("CLONADO_NPROC"))
        return sat ? QStringLiteral("iif(sat.ID_REGISTRO is null, 'S', 'N')")
                   : QStringLiteral("iif(nfe.AMBIENTE is null, 'S', 'N')");
    // Despite the field's name the value is a count: how many items of the sale have this key
    // filled in. It is the constant 0 for a CF-e.
    if (campo == QLatin1String("ID_CTAREC_NFCE5949"))
        return sat ? QStringLiteral("0")
                   : QStringLiteral("(select count(*) from TB_NFV_ITEM i where i.ID_NFVENDA = tnf.ID_NFVENDA "
                                    "and i.ID_CTAREC_NFCE5949 is not null)");
    // selectExterno asks for every name in CamposListaVendas, so a field added there without a
    // branch here makes each build of the list raise.
    throw platform::EConvertError(QStringLiteral("Campo desconhecido na relação de vendas: ") + campo);
}

// Collects the bound values of the text being built (each name once).
class Parametros
{
public:
    // Returns the placeholder to put in the SQL, such as ":COL0" for "COL0". When the name is
    // already known the new value is ignored and the first one stays, so a name must stand for one
    // value throughout a build.
    QString adiciona(const QString &nome, const QVariant &valor)
    {
        if (!m_nomes.contains(nome)) {
            m_nomes.insert(nome, true);
            m_lista.append({nome, valor});
        }
        return QLatin1Char(':') + nome;
    }
    const shared::ParametrosFiltro &lista() const { return m_lista; }

private:
    // Used as a set: only the keys matter, and the value is always true.
    QMap<QString, bool> m_nomes;
    shared::ParametrosFiltro m_lista;
};

// The status of a part's document row is one of `codigos`: "<alias>.STATUS in (...)", each code bound
// (the status compared as text in both parts: a status that is not a number must not stop the list).
QString grupo(Parametros &par, const QStringList &codigos, const QString &alias, const QString &prefixo)
{
    QStringList valores;
    for (int i = 0; i < codigos.size(); ++i)
        valores << par.adiciona(prefixo + QStringLiteral("_%1").arg(i), codigos.at(i));
    return alias + QStringLiteral(".STATUS in (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The document row's status is in none of the final groups (authorised, voided or denied, cancelled): empty
// or outside every code. Written as the ranges between the codes in their order (status codes are digits,
// ordered alike here and in the database), so that the index on the status reads the pending rows only.
QString pendente(Parametros &par, Parte p)
{
    const bool sat = p == Parte::SAT;
    QStringList codigos =
        sat ? StatusSATAutorizado() + StatusSATInutilizadoDenegado() + StatusSATCancelado()
            : StatusNFCeAutorizada() + StatusNFCeInutilizadaDenegada() + StatusNFCeCancelada();
    // The ranges below are built between neighbours, so the codes must be in ascending order. A
    // repeated code would only add a range that matches nothing.
    codigos.sort();
    codigos.removeDuplicates();
    const QString status = (sat ? QStringLiteral("sat") : QStringLiteral("nfe")) + QStringLiteral(".STATUS");
    const QString prefixo = sat ? QStringLiteral("SP_") : QStringLiteral("NP_");
    QStringList faixas{status + QStringLiteral(" is null")};
    // Holds the placeholder of the previous code, not the code itself, so it is empty only before
    // the first one.
    QString anterior;
    // With the codes 100 and 150 the NFC-e text becomes "(nfe.STATUS is null or nfe.STATUS < :NP_0
    // or nfe.STATUS > :NP_0 and nfe.STATUS < :NP_1 or nfe.STATUS > :NP_1)". "and" binds tighter
    // than "or", so the ranges need no brackets of their own.
    for (int i = 0; i < codigos.size(); ++i) {
        const QString codigo = par.adiciona(prefixo + QString::number(i), codigos.at(i));
        faixas << (anterior.isEmpty() ? QString()
                                      : status + QStringLiteral(" > ") + anterior + QStringLiteral(" and ")) +
                      status + QStringLiteral(" < ") + codigo;
        anterior = codigo;
    }
    if (!anterior.isEmpty())
        faixas << status + QStringLiteral(" > ") + anterior;
    // The outer brackets keep the alternatives together, as callers append this text after an
    // "and".
    return QStringLiteral("(") + faixas.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString limiteInicial(Parametros &par, const TContextoConsultaVendas &ctx, const QString &coluna)
{
    // Zero or a negative number of days means no limit. The result is then a single blank, not an
    // empty string, so a caller that asks whether a limit applies has to trim it first.
    if (ctx.diasRegistroInicial <= 0)
        return QStringLiteral(" ");
    // With 10 days and a server date of 30 January, rows from 20 January on pass. A row whose date
    // is null fails the comparison and drops out as soon as a limit applies.
    return QStringLiteral(" and ") + coluna + QStringLiteral(" >= ") +
           par.adiciona(QStringLiteral("DATA_INICIAL"), ctx.hoje.addDays(-ctx.diasRegistroInicial));
}

QString textoMaiusculo(const QString &expr)
{
    return QStringLiteral("upper(") + expr + QLatin1Char(')');
}

// One column condition in one part, every value bound.
QString condicaoColuna(Parametros &par, const TCondicaoColunaVenda &c, int indice, Parte p)
{
    // The name depends only on the condition's position, so the CF-e and NFC-e parts use the same
    // parameter for the same condition and its value is bound once.
    const QString nome = QStringLiteral("COL%1").arg(indice);
    // A typed text is compared as a text of its own length (never cut to the column's size).
    const auto textoDigitado = [&](const QString &v) {
        return QStringLiteral("cast(") + par.adiciona(nome, v) + QStringLiteral(" as varchar(200))");
    };
    const auto e = [p](const char *campo) { return expressao(p, QString::fromLatin1(campo)); };
    const QString valor = c.valor.trimmed();
    // Accepts a whole number only: "12" is bound as 12, while "12a" or an empty text raises before
    // any SQL is run.
    const auto inteiro = [&]() -> QVariant {
        bool ok = false;
        const qint64 n = valor.toLongLong(&ok);
        if (!ok)
            throw platform::EConvertError(QStringLiteral("Informe um número válido para o filtro: ") +
                                          c.valor);
        return QVariant::fromValue(n);
    };
    // Both ends are included. The period needs two names, such as COL0_I and COL0_F, and a null
    // date at either end is replaced by the zero date.
    if (c.chave == filtro::DataPeriodo)
        return QStringLiteral(" and ") + e("DT_EMISSAO") + QStringLiteral(" between ") +
               par.adiciona(nome + QStringLiteral("_I"), c.inicial.isValid() ? c.inicial : DataZeroFiltro()) +
               QStringLiteral(" and ") +
               par.adiciona(nome + QStringLiteral("_F"), c.final.isValid() ? c.final : DataZeroFiltro());
    if (c.chave == filtro::Numero)
        return QStringLiteral(" and ") + e("NF_NUMERO") + QStringLiteral(" = ") +
               par.adiciona(nome, inteiro());
    if (c.chave == filtro::Caixa)
        return QStringLiteral(" and ") + e("ID_PDV") + QStringLiteral(" = ") + par.adiciona(nome, inteiro());
    if (c.chave == filtro::Chave)
        return QStringLiteral(" and ") + e("ID_NFE") + QStringLiteral(" = ") + textoDigitado(valor);
    // The amount is parsed here and bound as Currency, then compared for equality with the
    // computed total of the sale.
    if (c.chave == filtro::Valor) {
        platform::Currency v;
        if (!platform::Currency::tryParse(valor, &v))
            throw platform::EConvertError(QStringLiteral("Informe um valor válido para o filtro: ") +
                                          c.valor);
        return QStringLiteral(" and ") + e("VLR_TOTAL") + QStringLiteral(" = ") +
               par.adiciona(nome, QVariant::fromValue(v));
    }
    // Finds the typed text anywhere in the field, ignoring case. It uses the value as typed, so
    // blanks at its ends count, unlike the number, key and amount filters, which take the trimmed
    // value.
    if (c.chave == filtro::FormaPagto)
        return QStringLiteral(" and position(upper(") + textoDigitado(c.valor) + QStringLiteral(") in ") +
               textoMaiusculo(e("FMA_PGTO")) + QStringLiteral(") > 0");
    if (c.chave == filtro::Cliente)
        return QStringLiteral(" and position(upper(") + textoDigitado(c.valor) + QStringLiteral(") in ") +
               textoMaiusculo(e("CLIENTE")) + QStringLiteral(") > 0");
    // Compares the beginning of the time written as text, so "14:3" finds the sales from 14:30 to
    // 14:39.
    if (c.chave == filtro::Hora)
        return QStringLiteral(" and cast(") + e("HR_SAIDA") +
               QStringLiteral(" as varchar(13)) starting with ") + textoDigitado(c.valor);
    // Needs the exact word, "Contingência" or "Normal". The CF-e expression is the constant
    // "Normal", so "Contingência" leaves that part without rows.
    if (c.chave == filtro::TipoEmissao)
        return QStringLiteral(" and ") + e("TIPO_EMISSAO") + QStringLiteral(" = ") + textoDigitado(c.valor);
    // The listed number may be the customer's registered one and hide the number stored with the
    // sale, so that one is tested as well. The placeholder appears twice but is bound once.
    if (c.chave == filtro::CpfCnpj) {
        const QString p1 = textoDigitado(c.valor);
        return QStringLiteral(" and (") + e("CPF") + QStringLiteral(" = ") + p1 +
               QStringLiteral(" or n.CPF_CNPJ = ") + p1 + QLatin1Char(')');
    }
    if (c.chave == filtro::Status)
        return QStringLiteral(" and ") + e("STATUS") + QStringLiteral(" = ") + textoDigitado(c.valor);
    // Case matters here, unlike in the customer and payment filters. The search runs on the
    // displayed text, so "Não Processada" also finds the sales without a status description.
    if (c.chave == filtro::DescricaoStatus)
        return QStringLiteral(" and position(") + textoDigitado(c.valor) + QStringLiteral(" in ") +
               e("STATUS_DES") + QStringLiteral(") > 0");
    return {};
}

// Counts payment rows, not different forms: none gives "Nenhuma", one gives its description, and
// two or more give "Múltiplas" even if both are of the same form. When `alias` comes from a left
// join that found no row, its sale key is null, the count is 0 and the text is "Nenhuma".
QString formaPagamento(const QString &alias)
{
    const QString venda = alias + QStringLiteral(".ID_NFVENDA");
    return QStringLiteral("case (select count(*) from TB_NFVENDA_FMAPAGTO_NFCE fp where fp.ID_NFVENDA = ") +
           venda +
           QStringLiteral(
               ") when 0 then 'Nenhuma' when 1 then (select first 1 f.DESCRICAO from "
               "TB_NFVENDA_FMAPAGTO_NFCE fp join TB_FORMA_PAGTO_NFCE f on f.ID_FMANFCE = fp.ID_FMANFCE "
               "where fp.ID_NFVENDA = ") +
           venda + QStringLiteral(") else 'Múltiplas' end as FMA_PGTO");
}

QString selectExterno(Parte p, Parametros &par, const TFiltroVendasEmitidas &e)
{
    const bool sat = p == Parte::SAT;
    QStringList campos;
    // Both parts go through the same list, so their columns line up by position, as the union and
    // the "order by" of MontaConsultaVendas require.
    for (const QString &campo : CamposListaVendas())
        campos << expressao(p, campo) + QStringLiteral(" as ") + campo;
    QString s = QStringLiteral(" select ") + campos.join(QStringLiteral(", ")) +
                (sat ? QStringLiteral(" from tb_temp_sat t") : QStringLiteral(" from tb_temp_nfce t")) +
                QStringLiteral(" join TB_NFVENDA tnf on tnf.ID_NFVENDA = t.ID_NFVENDA ") +
                (sat ? QStringLiteral(" left join V_SAT sat on sat.ID_NFVENDA = t.ID_NFVENDA ")
                     : QStringLiteral(" left join V_NFCE nfe on nfe.ID_NFVENDA = t.ID_NFVENDA ")) +
                QStringLiteral(" left join TB_CLIENTE c on c.ID_CLIENTE = tnf.ID_CLIENTE "
                               " left join TB_CLI_PJ pj on pj.ID_CLIENTE = tnf.ID_CLIENTE "
                               " left join TB_CLI_PF pf on pf.ID_CLIENTE = tnf.ID_CLIENTE "
                               " left join TB_NFVENDA_NOME n on n.ID_NFVENDA = t.ID_NFVENDA ");
    // A sale with a document row of its model is listed through it; one without any (a copy never
    // processed) is listed too.
    s +=
        sat ? QStringLiteral(" where 1 = 1 ")
            : QStringLiteral(" where (nfe.ID_NFVENDA is not null or not exists (select 1 from TB_NFE x where "
                             "x.ID_NFVENDA = t.ID_NFVENDA)) ");
    // AdicionaFiltrosExternos
    if (e.sFiltro == filtro::Contingencia)
        s += QStringLiteral(" and ") + expressao(p, QStringLiteral("CONTINGENCIA")) +
             QStringLiteral(" = 'S' ");
    // parteCTE sets no date condition for this filter, so this line alone restricts the list to
    // the day. The name DIA_MENU is also bound in parteCTE, but only under the day-and-pending
    // filter, so the two uses do not meet in one build.
    if (e.sFiltro == filtro::Dia)
        s += QStringLiteral(" and ") + expressao(p, QStringLiteral("DT_EMISSAO")) + QStringLiteral(" = ") +
             par.adiciona(QStringLiteral("DIA_MENU"), e.dataFiltroMenu) + QLatin1Char(' ');
    for (int i = 0; i < e.sFiltrosColunas.size(); ++i)
        s += condicaoColuna(par, e.sFiltrosColunas.at(i), i, p);
    return s;
}

// The part of the common-table expression of one model under the menu filter `chave` (empty: none): the
// sales of the model with their document row (the newest SAT record of a CF-e) that pass the filter's
// status condition. A filter that names statuses reads the document table first and its sales after; the
// pending ones also take the sales without any document row (copies never processed); the day-and-pending
// filter takes the day's sales through the index on model and date. The rows are those of one left join
// of the sales with their document rows under the same conditions.
QString parteCTE(Parametros &par, Parte p, const QString &chave, const TContextoConsultaVendas &ctx,
                 const QDate &dia, bool comLimite, bool tipoTodos)
{
    const bool sat = p == Parte::SAT;
    const QString modelo = sat ? QStringLiteral("'59'") : QStringLiteral("'65'");
    const QString selecao = QStringLiteral(" select tnf.ID_NFVENDA, tnf.NF_MODELO, ") +
                            formaPagamento(sat ? QStringLiteral("sat") : QStringLiteral("nfe"));
    // For sales without a document row. The columns match those of `selecao` in number and order
    // so that the two can be joined by "union all".
    const QString semLinhaSelecao =
        QStringLiteral(" select tnf.ID_NFVENDA, tnf.NF_MODELO, cast('Nenhuma' as varchar(60)) as FMA_PGTO");
    // Stands in the "where" clause, after the left joins, so a sale without a document row has a
    // null environment and must be let through explicitly. The CF-e part has no environment
    // condition.
    const QString ambiente = sat ? QString()
                                 : QStringLiteral(" and (nfe.AMBIENTE || '' = ") +
                                       par.adiciona(QStringLiteral("AMBIENTE"), ctx.ambiente) +
                                       QStringLiteral(" or nfe.AMBIENTE is null)");
    // a newer record of the sale, looked for through the sale's key (never a range of record keys)
    const QString maisNovo = QStringLiteral(" and not exists (select 1 from TB_SAT s2 where s2.ID_NFVENDA = "
                                            "sat.ID_NFVENDA and s2.ID_REGISTRO + 0 > sat.ID_REGISTRO)");
    // An NFC-e row with TIPO "0" does not count as a document, and an empty TIPO is read as "1".
    // The same test appears wherever TB_NFE is read in this function, so that a sale falls on one
    // side only.
    const QString semDocumento =
        sat ? QStringLiteral(" and not exists (select 1 from TB_SAT x where x.ID_NFVENDA = tnf.ID_NFVENDA)")
            : QStringLiteral(
                  " and not exists (select 1 from TB_NFE x where x.ID_NFVENDA = tnf.ID_NFVENDA and "
                  "coalesce(x.TIPO, '1') <> '0')");
    // the document rows first (their own conditions), then their sales by key
    const auto documentos = [&](const QString &condicao) {
        // Adding 0 to the key keeps the database from using an index on that side of the join, so
        // it starts from the document rows and finds each sale by its own key. For a CF-e
        // `maisNovo` then leaves only the newest record of each sale.
        return selecao +
               (sat ? QStringLiteral(
                          " from TB_SAT sat join TB_NFVENDA tnf on tnf.ID_NFVENDA = sat.ID_NFVENDA + 0 ")
                    : QStringLiteral(
                          " from TB_NFE nfe join TB_NFVENDA tnf on tnf.ID_NFVENDA = nfe.ID_NFVENDA + 0 ")) +
               QStringLiteral(" where tnf.NF_MODELO = ") + modelo +
               (sat ? QString() : QStringLiteral(" and coalesce(nfe.TIPO, '1') <> '0'") + ambiente) +
               condicao + (sat ? maisNovo : QString());
    };
    // the sales that may have no document row are marked: read through the mark, each one checked
    const auto semLinha = [&](const QString &condicao) {
        // The mark alone does not decide: `semDocumento` is checked again, otherwise a marked sale
        // that has a document row could be listed twice by the "union all". Joining an empty text
        // to NF_MODELO keeps its index out of the plan, so that the marks are read first.
        return semLinhaSelecao +
               QStringLiteral(" from TB_NFVENDA_SEM_DOCUMENTO sd join TB_NFVENDA tnf on tnf.ID_NFVENDA = "
                              "sd.ID_NFVENDA where tnf.NF_MODELO || '' = ") +
               modelo + condicao + semDocumento;
    };
    const QString alias = sat ? QStringLiteral("sat") : QStringLiteral("nfe");
    const QString pre = sat ? QStringLiteral("S") : QStringLiteral("N");
    // The prefix joins the part's letter to the group's, giving names such as SA_0 and NA_0.
    // Without the part's letter the NFC-e codes would be dropped in favour of the CF-e codes
    // already bound under that name.
    const auto grupoIgual = [&](const QStringList &codigos, const char *letra) {
        return QStringLiteral(" and ") + grupo(par, codigos, alias, pre + QLatin1String(letra));
    };
    if (chave == filtro::Autorizado)
        return documentos(grupoIgual(sat ? StatusSATAutorizado() : StatusNFCeAutorizada(), "A"));
    if (chave == filtro::Cancelado)
        return documentos(grupoIgual(sat ? StatusSATCancelado() : StatusNFCeCancelada(), "C"));
    if (chave == filtro::Inutilizado)
        return documentos(
            grupoIgual(sat ? StatusSATInutilizadoDenegado() : StatusNFCeInutilizadaDenegada(), "I"));
    // Contingency shares the pending branch for the NFC-e only, and selectExterno then keeps the
    // rows whose CONTINGENCIA is "S". A CF-e under contingency goes on to the last select of the
    // function.
    if (chave == filtro::Pendente || (chave == filtro::Contingencia && !sat))
        return documentos(QStringLiteral(" and ") + pendente(par, p)) + QStringLiteral(" union all ") +
               semLinha(QString());
    if (chave == filtro::DiaEPendente) {
        const QString diaParam = par.adiciona(QStringLiteral("DIA_MENU"), dia);
        if (sat) {
            const QString limite =
                comLimite ? limiteInicial(par, ctx, QStringLiteral("sat.DT_EMISSAO")) : QString();
            // The first select takes the records of the day and the second the pending ones of
            // other days. "is distinct from" also accepts a null date, which "=" rejects, so the
            // two cannot overlap and no row is repeated. The start-date limit applies to the
            // second select only.
            QString s = documentos(QStringLiteral(" and sat.DT_EMISSAO = ") + diaParam) +
                        QStringLiteral(" union all ") +
                        documentos(QStringLiteral(" and sat.DT_EMISSAO is distinct from ") + diaParam +
                                   QStringLiteral(" and ") + pendente(par, p) + limite);
            // without a SAT record the date is empty: only when no start-date limit applies
            if (limite.trimmed().isEmpty())
                s += QStringLiteral(" union all ") + semLinha(QString());
            return s;
        }
        // The NFC-e limit applies only when both models are listed, and it uses the sale's date.
        // It covers all three selects below, including the sales of the day.
        const QString limite =
            tipoTodos && comLimite ? limiteInicial(par, ctx, QStringLiteral("tnf.DT_EMISSAO")) : QString();
        // The left join already brings the day's sales without a document row, so the last select
        // takes such sales only from other days. That keeps the three selects apart.
        return selecao +
               QStringLiteral(
                   " from TB_NFVENDA tnf left join TB_NFE nfe on tnf.ID_NFVENDA = nfe.ID_NFVENDA and "
                   "coalesce(nfe.TIPO, '1') <> '0' where tnf.NF_MODELO = '65' and tnf.DT_EMISSAO = ") +
               diaParam + ambiente + limite + QStringLiteral(" union all ") +
               documentos(QStringLiteral(" and tnf.DT_EMISSAO is distinct from ") + diaParam +
                          QStringLiteral(" and ") + pendente(par, p) + limite) +
               QStringLiteral(" union all ") +
               semLinha(QStringLiteral(" and tnf.DT_EMISSAO is distinct from ") + diaParam + limite);
    }
    // no status condition ("CFes do dia", a CF-e under "em Contingência", a column filter's NFC-e part):
    // every sale of the model with its document row
    return selecao +
           (sat ? QStringLiteral(
                      " from TB_NFVENDA tnf left join TB_SAT sat on tnf.ID_NFVENDA = sat.ID_NFVENDA and "
                      "not exists (select 1 from TB_SAT s2 where s2.ID_NFVENDA = sat.ID_NFVENDA and "
                      "s2.ID_REGISTRO + 0 > sat.ID_REGISTRO)")
                : QStringLiteral(
                      " from TB_NFVENDA tnf left join TB_NFE nfe on tnf.ID_NFVENDA = nfe.ID_NFVENDA and "
                      "coalesce(nfe.TIPO, '1') <> '0'")) +
           QStringLiteral(" where tnf.NF_MODELO = ") + modelo + ambiente;
}

} // namespace

bool EhChaveMenu(const QString &chave)
{
    return kMenu.contains(chave);
}

bool EhChaveColuna(const QString &chave)
{
    return kColunas.contains(chave);
}

QDate DataZeroFiltro()
{
    return QDate(1899, 12, 30);
}

QDate DataFinalAberta()
{
    return QDate(3000, 1, 1);
}

// The accumulated column conditions are left alone here; they go when MontaConsultaVendas next
// runs with a menu key.
void TFiltroVendasEmitidas::AplicaFiltroMenu(const QString &chave)
{
    if (chave.isEmpty())
        return;
    sFiltro = chave;
    sValorFiltro.clear();
}

void TFiltroVendasEmitidas::AplicaFiltroTipo(const QString &tipo)
{
    sFiltrosColunas.clear();
    sFiltroMenuSAT.clear();
    sFiltroMenuNFCe.clear();
    sFiltroComposto.clear();
    // Choosing a type acts as a period filter from 30/12/1899 to 01/01/3000. The next
    // MontaConsultaVendas therefore takes the column path and, with the kept CF-e filter cleared,
    // starts from every sale of the chosen models.
    sFiltro = filtro::DataPeriodo;
    dInicial = DataZeroFiltro();
    dFinal = DataFinalAberta();
    // The condition of the "?" is the whole "or", so a key that is neither NFC-e nor SAT becomes
    // "every type".
    sFiltroTipo = tipo == filtro::TipoNFCe || tipo == filtro::TipoSAT ? tipo : filtro::TipoTodos;
}

// The current key, typed value, dates and type stay as they are. The word "limpar" remains until a
// menu or type filter clears it.
void TFiltroVendasEmitidas::LimpaFiltros()
{
    sFiltrosColunas.clear();
    sFiltroMenuSAT.clear();
    sFiltroMenuNFCe.clear();
    sFiltroComposto = QStringLiteral("limpar");
}

// MontaConsultaVendas calls this on every build under a column key, so repeating it must not pile
// up conditions: the old one of the same key is removed first. The new one goes to the end, which
// may change the positions and thus the COLn names of the others.
bool TFiltroVendasEmitidas::AdicionaFiltroColuna()
{
    if (!EhChaveColuna(sFiltro))
        return false;
    // Runs backwards so that removing an entry does not shift those still to be visited.
    for (int i = sFiltrosColunas.size() - 1; i >= 0; --i)
        if (sFiltrosColunas.at(i).chave == sFiltro)
            sFiltrosColunas.removeAt(i);
    sFiltrosColunas.append({sFiltro, sValorFiltro, dInicial, dFinal});
    FFiltroColuna = true;
    return true;
}

const QStringList &CamposListaVendas()
{
    // The order is part of the query: the default sort refers to DT_EMISSAO as column 2 and
    // NF_NUMERO as column 1. Moving either one means changing that sort, and a new name needs a
    // branch in expressao.
    static const QStringList campos{
        QStringLiteral("NF_NUMERO"),    QStringLiteral("DT_EMISSAO"),    QStringLiteral("HR_SAIDA"),
        QStringLiteral("TIPO_EMISSAO"), QStringLiteral("CLIENTE"),       QStringLiteral("CPF"),
        QStringLiteral("ID_NFE"),       QStringLiteral("STATUS"),        QStringLiteral("STATUS_DES"),
        QStringLiteral("ID_PDV"),       QStringLiteral("VLR_TOTAL"),     QStringLiteral("FMA_PGTO"),
        QStringLiteral("ID_NFVENDA"),   QStringLiteral("NF_SERIE"),      QStringLiteral("NF_MODELO"),
        QStringLiteral("CONTINGENCIA"), QStringLiteral("CLONADO_NPROC"), QStringLiteral("ID_CTAREC_NFCE5949"),
        QStringLiteral("ID_CLIENTE")};
    return campos;
}

TConsultaVendas MontaConsultaVendas(TFiltroVendasEmitidas &e, const TContextoConsultaVendas &ctx)
{
    // The flag describes this build only; AdicionaFiltroColuna sets it again if a column condition
    // is added below.
    e.FFiltroColuna = false;
    const bool menu = EhChaveMenu(e.sFiltro);
    if (menu) {
        e.sFiltrosColunas.clear();
        e.sFiltroMenuSAT.clear();
        e.sFiltroMenuNFCe.clear();
        e.sFiltroComposto.clear();
        e.dataFiltroMenu = ctx.hoje;
        // The day and contingency filters have no CF-e status condition to keep. A column filter
        // applied after one of them therefore starts from every CF-e sale.
        const bool temSAT = e.sFiltro != filtro::Dia && e.sFiltro != filtro::Contingencia;
        e.sFiltroMenuSAT = temSAT ? e.sFiltro : QString();
        e.sFiltroMenuNFCe = e.sFiltro != filtro::Dia ? e.sFiltro : QString();
        // The text was cleared above, so it ends up with a single key, such as ",
        // filtro_pendente". The other three menu filters leave it empty.
        if (e.sFiltro == filtro::Pendente || e.sFiltro == filtro::Autorizado ||
            e.sFiltro == filtro::Cancelado || e.sFiltro == filtro::Inutilizado)
            e.sFiltroComposto += QStringLiteral(", ") + e.sFiltro;
    } else {
        e.AdicionaFiltroColuna();
    }

    Parametros par;
    // Any type key other than the two models counts as "every type", so at least one part is
    // present and the "with" clause is never left empty.
    const bool todos = e.sFiltroTipo != filtro::TipoNFCe && e.sFiltroTipo != filtro::TipoSAT;
    const bool comSAT = todos || e.sFiltroTipo == filtro::TipoSAT;
    const bool comNFCe = todos || e.sFiltroTipo == filtro::TipoNFCe;

    // One common-table expression per part, so that each outer select reads only its own.
    QString sql = QStringLiteral(" with ");
    if (comSAT) {
        // A menu filter uses today's date and the start-date limit. A column filter rebuilds the
        // kept CF-e filter for the day it was chosen and without that limit: chosen on 3 May and
        // narrowed on 4 May, it still means 3 May.
        sql += QStringLiteral("tb_temp_sat as (") +
               (menu ? parteCTE(par, Parte::SAT, e.sFiltro, ctx, ctx.hoje, true, todos)
                     : parteCTE(par, Parte::SAT, e.sFiltroMenuSAT, ctx, e.dataFiltroMenu, false, todos)) +
               QStringLiteral(")");
    }
    if (comSAT && comNFCe)
        sql += QStringLiteral(", ");
    // Under a column filter the key is empty, so this part starts from every NFC-e sale of the
    // environment and only the column conditions narrow it.
    if (comNFCe)
        sql += QStringLiteral("tb_temp_nfce as (") +
               parteCTE(par, Parte::NFCe, menu ? e.sFiltro : QString(), ctx, ctx.hoje, true, todos) +
               QStringLiteral(")");
    if (comSAT)
        sql += selectExterno(Parte::SAT, par, e);
    if (comSAT && comNFCe)
        sql += QStringLiteral(" union all ");
    if (comNFCe)
        sql += selectExterno(Parte::NFCe, par, e);

    // The sort field is looked up in the list and only its position enters the SQL, so the text of
    // campoOrdem itself is never inserted. A name not in the list gives -1 and so the default
    // order.
    const int posicao =
        ctx.campoOrdem.isEmpty() ? -1 : int(CamposListaVendas().indexOf(ctx.campoOrdem.toUpper()));
    if (posicao < 0)
        sql += QStringLiteral(" order by 2 desc, 1 desc");
    else
        sql += QStringLiteral(" order by %1%2").arg(posicao + 1).arg(ctx.ordemDescendente ? " desc" : "");
    return {sql, par.lista()};
}

// The instalment plan is a left join, so a payment without one is still returned, with
// PARCELAMENTO null.
QString SQLFormasPagamentoVenda()
{
    return QStringLiteral("select tfn.DESCRICAO as FORMA_PAGTO, tpar.DESCRICAO as PARCELAMENTO "
                          "from TB_NFVENDA_FMAPAGTO_NFCE fp "
                          "join TB_FORMA_PAGTO_NFCE tfn on tfn.ID_FMANFCE = fp.ID_FMANFCE "
                          "left join TB_PARCELAMENTO tpar on tpar.ID_PARCELA = fp.ID_PARCELA "
                          "where fp.ID_NFVENDA = :ID_NFVENDA order by fp.ID_NUMPAG");
}

// The view gives most of the values; the item table is joined by the item key for the item number,
// IMP_COMP_TROCA and the price table. The item key also settles the order when numbers are equal
// or empty.
QString SQLItensVenda()
{
    return QStringLiteral(
        "select vni.ID_NFVITEM, vni.ID_IDENTIFICADOR, vni.PRODUTO, vni.QTD_ITEM, vni.UNI_MEDIDA, i.NUM_ITEM, "
        "i.IMP_COMP_TROCA, vni.VLR_UNIT, vni.VLR_TOTAL, vni.VLR_DESC, vni.VLR_FRETE, vni.VLR_SEGURO, "
        "vni.VLR_DESPESA, tp.DESCRICAO as DESCR_TAB_PRECO, vni.COD_NCM, vni.COD_CEST, vni.CST_ICMS, "
        "vni.CSOSN, "
        "vni.CST_PIS, vni.ALIQ_PIS, vni.CST_COFINS, vni.ALIQ_COFINS "
        "from V_NFV_ITEM vni join TB_NFV_ITEM i on i.ID_NFVITEM = vni.ID_NFVITEM "
        "left join TB_EST_TAB_PRECO tp on tp.ID_TAB_PRECO = i.ID_TAB_PRECO "
        "where vni.ID_NFVENDA = :ID_NFVENDA order by i.NUM_ITEM, vni.ID_NFVITEM");
}

// The caller's query must join every alias the chosen field uses: "CONTINGENCIA" and "ID_PDV" need
// only `tnf`, while "CLIENTE" also needs `c` and "FMA_PGTO" needs `t`.
QString ExpressaoCampoNFCe(const QString &campo)
{
    return expressao(Parte::NFCe, campo);
}

QList<TNFCeAutorizada> LeNFCeAutorizadas(platform::db::Connection &conexao, const QString &ambiente)
{
    // The columns have no names to read by, so their order must match the positions 0 to 8 used in
    // the loop. The inner join leaves out sales without an NFC-e document, and a null status
    // counts as 0 and is left out too.
    platform::db::Query q(
        conexao, QStringLiteral(
                     "select tnf.NF_NUMERO, tnf.DT_EMISSAO, nfe.CLIENTE, nfe.ID_NFE, iif(%1 = 'S', "
                     "'Contingência', 'Normal'), nfe.STATUS, coalesce(nfe.STATUS_DES, 'Não Processada'), %2, "
                     "nfe.VLR_TOTAL from TB_NFVENDA tnf join V_NFCE nfe on nfe.ID_NFVENDA = tnf.ID_NFVENDA "
                     "where tnf.NF_MODELO = '65' and nfe.AMBIENTE = :AMBIENTE and coalesce(nfe.STATUS, 0) = "
                     "100 order by tnf.DT_EMISSAO desc, tnf.NF_NUMERO desc")
                     .arg(ExpressaoCampoNFCe(QStringLiteral("CONTINGENCIA")),
                          ExpressaoCampoNFCe(QStringLiteral("ID_PDV"))));
    // The value must be set before the loop's open(), which runs the query.
    q.param(QStringLiteral("AMBIENTE")).setString(ambiente);
    QList<TNFCeAutorizada> notas;
    for (q.open(); !q.eof(); q.next()) {
        TNFCeAutorizada n;
        n.numero = q.field(0).asInteger();
        n.emissao = q.field(1).isNull() ? QDate() : q.field(1).asDate();
        n.cliente = q.field(2).asString().trimmed();
        n.chave = q.field(3).asString().trimmed();
        n.tipo = q.field(4).asString().trimmed();
        n.status = q.field(5).asString().trimmed();
        n.descricao = q.field(6).asString().trimmed();
        // temCaixa tells a sale without a register from one whose register number is 0, since
        // `caixa` is 0 in both cases.
        n.temCaixa = !q.field(7).isNull();
        n.caixa = n.temCaixa ? q.field(7).asInteger() : 0;
        n.total = q.field(8).asCurrency();
        notas.push_back(n);
    }
    return notas;
}

} // namespace tavil::pos
