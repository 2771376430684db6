/*
 * The choices for the results report are saved to and restored from an ini file, while the
 * accounts it covers are listed from and flagged in the chart of accounts table. Two tables of
 * section, key and member pointer drive both the writing and the reading, so an entry added there
 * works in both directions; the natures of operation are handled separately. The functions share
 * no changing state: the caller passes the options, the file path and the connection each time.
 */
#include "backoffice/reports/accounts/results_options.h"

#include <QDir>
#include <QFileInfo>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Writing and parsing share this format; after a change, dates already stored would no longer
// parse and the defaults would be used.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The member pointer lets one loop reach any of the boxes, written as o.*c.campo.
struct TCaixaIni
{
    const char *secao, *chave;
    bool TOpcoesResultados::*campo;
};

// The boxes in the order they are written and read (RESUMIDO last, so that it wins over AGRUPAR).
const TCaixaIni kCaixas[] = {
    {"PLANO_CONTAS", "PLANO_CONTAS", &TOpcoesResultados::planoContas},
    {"PLANO_CONTAS", "ATIVO", &TOpcoesResultados::ativo},
    {"PLANO_CONTAS", "PASSIVO", &TOpcoesResultados::passivo},
    {"PLANO_CONTAS", "RECEITA", &TOpcoesResultados::receita},
    {"PLANO_CONTAS", "DESPESA", &TOpcoesResultados::despesa},
    {"PLANO_CONTAS", "PGTO_RECBTO", &TOpcoesResultados::pagamento},
    {"VENDAS", "VENDAS", &TOpcoesResultados::vendas},
    {"VENDAS", "AGRUPAR", &TOpcoesResultados::agrupar},
    {"VENDAS", "TOT_GRUPO", &TOpcoesResultados::totGrupo},
    {"SALDO_CONTAS", "SALDO_CONTAS", &TOpcoesResultados::saldoContas},
    {"RECEBER", "RECEBER", &TOpcoesResultados::receber},
    {"PAGAR", "PAGAR", &TOpcoesResultados::pagar},
    {"ESTOQUES", "ESTOQUES", &TOpcoesResultados::estoques},
    {"RESUMIDO", "RESUMIDO", &TOpcoesResultados::resumido},
    {"SEM_CABECALHO", "SEM_CABECALHO", &TOpcoesResultados::semCabecalho},
};

struct TDataIni
{
    const char *secao, *chave;
    QDate TOpcoesResultados::*campo;
};

// VENC_INI and VENC_FIM occur under both RECEBER and PAGAR, so the section is needed to tell them
// apart.
const TDataIni kDatas[] = {
    {"PERIODO", "DATA_INICIAL", &TOpcoesResultados::inicial},
    {"PERIODO", "DATA_FINAL", &TOpcoesResultados::final},
    {"RECEBER", "VENC_INI", &TOpcoesResultados::vencRecIni},
    {"RECEBER", "VENC_FIM", &TOpcoesResultados::vencRecFim},
    {"PAGAR", "VENC_INI", &TOpcoesResultados::vencPagIni},
    {"PAGAR", "VENC_FIM", &TOpcoesResultados::vencPagFim},
};

} // namespace

QString ConverteBoolStr(bool marcado)
{
    return marcado ? QStringLiteral("Marcado") : QStringLiteral("Desmarcado");
}

// The match is exact and case-sensitive, so "marcado" or a padded value reads as unticked.
bool ConverteStrBool(const QString &dado)
{
    return dado == QLatin1String("Marcado");
}

QString ArquivoOpcoesResultados()
{
    // The folder is joined without adding a separator, so PastaLocal must already end with one.
    return shared::PastaLocal + QStringLiteral("Exportacao/Rel_Resultados.ini");
}

bool GravarIniOpcoesMarcadas(const QString &arquivo, const TOpcoesResultados &o)
{
    // mkpath also creates missing parent folders and accepts one that already exists.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    platform::IniFile ini(arquivo, platform::IniFile::Mode::Batch);
    bool ok = true;
    // The write stands before "&& ok" so that one failure does not short-circuit the writes after
    // it. An invalid date is written as empty text, which the reader ignores.
    for (const TDataIni &d : kDatas)
        ok = ini.WriteString(QLatin1String(d.secao), QLatin1String(d.chave),
                             (o.*d.campo).toString(kFormatoData)) &&
             ok;
    for (const TCaixaIni &c : kCaixas)
        ok = ini.WriteString(QLatin1String(c.secao), QLatin1String(c.chave), ConverteBoolStr(o.*c.campo)) &&
             ok;
    QStringList ids;
    for (int id : o.naturezas)
        ids << QString::number(id);
    ok = ini.WriteString(QStringLiteral("VENDAS"), QStringLiteral("NAT_OPERACAO"),
                         ids.join(QLatin1Char(','))) &&
         ok;
    // UpdateFile is called first so that it runs even after a failed write, while the result still
    // reports that failure.
    return ini.UpdateFile() && ok;
}

TOpcoesResultados LerIniOpcoesMarcadas(const QString &arquivo, const TOpcoesResultados &padrao,
                                       const QList<int> &naturezasDaLista)
{
    // Starting from the defaults preserves movDiario, which has no key in the file.
    TOpcoesResultados o = padrao;
    o.naturezas = naturezasDaLista;
    platform::IniFile ini(arquivo);
    for (const TDataIni &d : kDatas) {
        // Text such as 31/02/2024 gives an invalid date and leaves the default. Each date is
        // judged alone, so a stored start can meet a default end.
        const QDate data = QDate::fromString(
            ini.ReadString(QLatin1String(d.secao), QLatin1String(d.chave)).trimmed(), kFormatoData);
        if (data.isValid())
            o.*d.campo = data;
    }
    // Unlike the dates, the boxes are overwritten whatever the file holds, so their values in
    // padrao do not survive.
    for (const TCaixaIni &c : kCaixas)
        o.*c.campo = ConverteStrBool(ini.ReadString(QLatin1String(c.secao), QLatin1String(c.chave)));
    // the window's rules: the summarised layout and the grouping with the revenues exclude each other
    if (o.resumido)
        o.agrupar = false;
    const QString guardadas =
        ini.ReadString(QStringLiteral("VENDAS"), QStringLiteral("NAT_OPERACAO")).trimmed();
    // Empty text leaves the whole list ticked, whereas text holding only unlisted ids ends with
    // none ticked.
    if (!guardadas.isEmpty()) {
        QList<int> marcadas;
        for (const QString &t : guardadas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool numero = false;
            const int id = t.trimmed().toInt(&numero);
            // an id no longer listed (or not a number) is skipped: the others keep their place
            if (numero && naturezasDaLista.contains(id) && !marcadas.contains(id))
                marcadas << id;
        }
        // The ticks are put back into list order: with 3, 5, 7 listed, a stored "7,3,3,99" is
        // reduced to 7, 3 and comes out as 3, 7.
        QList<int> emOrdem;
        for (int id : naturezasDaLista)
            if (marcadas.contains(id))
                emOrdem << id;
        o.naturezas = emOrdem;
    }
    return o;
}

bool AlgumaSecaoResultados(const TOpcoesResultados &o)
{
    // The chart section needs one of its four groups as well; pagamento, resumido and semCabecalho
    // do not count, since they select no section.
    const bool plano = o.planoContas && (o.ativo || o.passivo || o.receita || o.despesa);
    return plano || o.vendas || o.receber || o.pagar || o.saldoContas || o.estoques;
}

std::vector<TContaResultado> ContasResultados(platform::db::Connection &c, const TOpcoesResultados &g,
                                              bool todas)
{
    QStringList termos;
    // Each digit is compared with the first character of the parent's code. A null COD_PAI is read
    // as '0', so such an account appears only when no group is ticked, and sorts last with ORDEM
    // 5.
    const struct
    {
        bool marcado;
        char digito;
    } grupos[] = {{g.ativo, '1'}, {g.passivo, '2'}, {g.despesa, '4'}, {g.receita, '3'}};
    for (const auto &x : grupos)
        if (x.marcado)
            termos << QStringLiteral("substring(coalesce(tpc.COD_PAI, '0') from 1 for 1) = '%1'")
                          .arg(QLatin1Char(x.digito));
    // The left join keeps accounts whose parent is not found, and a null REL_RESULTADOS counts as
    // ticked. The text ends in a space because further conditions are appended to it.
    QString sql = QStringLiteral(
        "select tpc.ID_CTAPLA, tpc.DESCRICAO, "
        "case when coalesce(tpc.REL_RESULTADOS, '') <> 'N' then 'T' else 'F' end as V_MARCADO, "
        "case substring(coalesce(tpc.COD_PAI, '0') from 1 for 1) when '1' then 'Ativo' when '2' then "
        "'Passivo' "
        "when '3' then 'Receita' when '4' then 'Despesa' else '' end as TIPO, "
        "case substring(coalesce(tpc.COD_PAI, '0') from 1 for 1) when '1' then 1 when '2' then 2 when '3' "
        "then 3 "
        "when '4' then 4 else 5 end as ORDEM, tpc2.DESCRICAO as DESC_PAI "
        "from TB_PLANO_CONTAS tpc left join TB_PLANO_CONTAS tpc2 on tpc.COD_PAI = tpc2.COD_CONTA "
        "where tpc.STATUS = 'A' and char_length(tpc.COD_CONTA) >= 13 ");
    if (!todas)
        sql += QStringLiteral("and coalesce(tpc.REL_RESULTADOS, '') <> 'N' ");
    // The parentheses are required because "and" binds tighter than "or"; without them, a second
    // group would escape the status and code length conditions.
    if (!termos.isEmpty())
        sql += QStringLiteral("and (") + termos.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    sql += QStringLiteral("order by ORDEM, DESC_PAI, tpc.COD_CONTA");
    Query q(c, sql);
    std::vector<TContaResultado> r;
    // Field 4, ORDEM, serves just for sorting, and the flag in field 2 goes last in the struct.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(3).asString(),
                     q.field(5).asString(), q.field(2).asString() == QLatin1String("T")});
    return r;
}

void GravaContasResultados(platform::db::Connection &c, const QList<int> &desmarcadas)
{
    // rolled back by its end unless committed
    platform::db::Transaction t(c);
    // The update has no where clause, so inactive and short-coded accounts are set too. It must
    // run before the 'N' updates or it would erase them; an empty list leaves every account at
    // 'S'.
    Query todas(c, QStringLiteral("update TB_PLANO_CONTAS set REL_RESULTADOS = 'S'"));
    todas.setTransaction(&t);
    todas.execute();
    Query fora(c, QStringLiteral("update TB_PLANO_CONTAS set REL_RESULTADOS = 'N' where ID_CTAPLA = :ID"));
    // Both queries must be attached to this transaction for their changes to be undone together.
    fora.setTransaction(&t);
    // One query is executed again with a new id each time; an id with no record changes nothing.
    for (int id : desmarcadas) {
        fora.param(QStringLiteral("ID")).setInteger(id);
        fora.execute();
    }
    t.commit();
}

int AnoServidor(platform::db::Connection &conexao)
{
    // RDB$DATABASE is Firebird's one-row system table, so the select returns exactly one row and
    // needs no end test. The year follows the server's clock, not the workstation's.
    Query q(conexao, QStringLiteral("select current_date from RDB$DATABASE"));
    q.open();
    return q.field(0).asDate().year();
}

} // namespace tavil::backoffice
