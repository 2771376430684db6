/*
 * Builds the month agenda of optical prescriptions and the row sets of the prescription reports,
 * as plain structures read through the given connection. MontaAgenda turns a month into display
 * lines, and LinhaDoDia later searches those lines by the label written there. The report queries
 * are assembled from shared SQL pieces: kTotal for the amount, kJuncoes for the tables, condicoes
 * for the where clause and vincula for its parameters. These pieces rely on the aliases R, C, F,
 * S, M and P set in kJuncoes, so an alias has to change in all of them together. The filter lists
 * supply the keys that TFiltroReceitas carries, with 0 meaning no restriction.
 */
#include "backoffice/registrations/optical/optical_agenda.h"

#include <map>

#include "platform/core/datetime.h"
#include "platform/db/query.h"
#include "shared/routines/registrations/sellers.h"
#include "shared/routines/text/dates.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Each part is coalesced because one null would turn the whole sum null. A frame of 300, one lens
// of 200, no second lens and a discount of 50 give 450.
const QString kTotal = QStringLiteral("(coalesce(R.VLR_ARMACAO, 0) + coalesce(R.VLR_LENTE, 0) + "
                                      "coalesce(R.VLR_LENTE2, 0) - coalesce(R.DESCONTO, 0))");

// The filter's conditions on the prescription (R), the date column given by the code.
QString condicoes(const TFiltroReceitas &f, const QString &colunaData)
{
    // The column name goes into the SQL as text, so callers pass only fixed literals. Both ends of
    // the period are included, and a row whose date is null never matches.
    QString c = QStringLiteral(" where R.") + colunaData + QStringLiteral(" between :DE and :ATE");
    // Each optional condition adds a parameter that vincula sets under the same test; the two
    // functions must change together.
    if (f.situacao > 0)
        c += QStringLiteral(" and R.ID_SITUACAO = :SITUACAO");
    if (f.vendedor > 0)
        c += QStringLiteral(" and R.ID_VENDEDOR = :VENDEDOR");
    if (f.medico > 0)
        c += QStringLiteral(" and R.ID_MEDICO = :MEDICO");
    return c;
}

// Call it with the same filter that condicoes received and before the query is opened.
void vincula(Query &q, const TFiltroReceitas &f)
{
    q.param(QStringLiteral("DE")).setDate(f.de);
    q.param(QStringLiteral("ATE")).setDate(f.ate);
    if (f.situacao > 0)
        q.param(QStringLiteral("SITUACAO")).setInteger(f.situacao);
    if (f.vendedor > 0)
        q.param(QStringLiteral("VENDEDOR")).setInteger(f.vendedor);
    if (f.medico > 0)
        q.param(QStringLiteral("MEDICO")).setInteger(f.medico);
}

// The client join is an inner one, so a prescription without a client row drops out of every query
// built on this. The left joins keep prescriptions that lack a seller, situation, doctor or
// payment plan. The leading space matters because the text is appended straight after a column or
// a parenthesis.
const QString kJuncoes =
    QStringLiteral(" from TB_OTICARECEITA R join TB_CLIENTE C on C.ID_CLIENTE = R.ID_CLIENTE "
                   "left join TB_FUNCIONARIO F on F.ID_FUNCIONARIO = R.ID_VENDEDOR "
                   "left join TB_RECEITA_STATUS S on S.ID_STATUS = R.ID_SITUACAO "
                   "left join TB_FORNECEDOR M on M.ID_FORNEC = R.ID_MEDICO "
                   "left join TB_PARCELAMENTO P on P.ID_PARCELA = R.ID_PARCELA");

// The statement must select the integer key first and the name second; its order by decides the
// order of the list.
std::vector<TItemFiltro> itens(Connection &conexao, const QString &sql)
{
    std::vector<TItemFiltro> r;
    Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    return r;
}

Currency moeda(const Query &q, int i)
{
    return q.field(i).isNull() ? Currency() : q.field(i).asCurrency();
}

} // namespace

QString DiaSemana(const QDate &data)
{
    // Qt numbers Monday as 1 and Sunday as 7, so the remainder by 7 puts Sunday at index 0 and
    // leaves the other days in place.
    static const char *const nomes[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
    return QString::fromUtf8(nomes[data.dayOfWeek() % 7]);
}

// The month must be 1 to 12, the range MoveMes keeps. A prescription with both dates in the month
// yields two lines, one from each half of the union. The coalesce keeps prescriptions with a null
// situation, which a bare comparison with 5 would discard.
std::vector<TLinhaAgenda> MontaAgenda(Connection &conexao, int mes, int ano)
{
    const QDate inicio(ano, mes, 1);
    const QDate fim(ano, mes, inicio.daysInMonth());
    Query q(conexao,
            QStringLiteral(
                "select 1 as TIPO, R.REAGENDAMENTO as DIA, R.ID_OTICARECEITA, R.NUM_RECEITA, C.NOME, "
                "R.ID_SITUACAO from TB_OTICARECEITA R join TB_CLIENTE C on C.ID_CLIENTE = R.ID_CLIENTE "
                "where R.REAGENDAMENTO between :DE and :ATE and coalesce(R.ID_SITUACAO, 0) <> 5 "
                "union all "
                "select 2, R.VENCIMENTO, R.ID_OTICARECEITA, R.NUM_RECEITA, C.NOME, R.ID_SITUACAO from "
                "TB_OTICARECEITA R join TB_CLIENTE C on C.ID_CLIENTE = R.ID_CLIENTE where R.VENCIMENTO "
                "between :DE and :ATE and coalesce(R.ID_SITUACAO, 0) <> 5 order by 2, 1, 3"));
    q.param(QStringLiteral("DE")).setDate(inicio);
    q.param(QStringLiteral("ATE")).setDate(fim);
    // A multimap keeps equal keys in insertion order, so within a day the query's order survives:
    // reschedulings first, then due dates, each by key.
    std::multimap<QDate, TLinhaAgenda> eventos;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaAgenda l;
        l.reagendamento = q.field(0).asInteger() == 1;
        l.data = q.field(1).asDate();
        l.idReceita = q.field(2).asInteger();
        l.texto =
            (l.reagendamento ? QStringLiteral("Reagendamento - ") : QStringLiteral("Prev. entrega - ")) +
            q.field(4).asString().trimmed();
        l.situacao = q.field(5).isNull() ? 0 : q.field(5).asInteger();
        eventos.emplace(l.data, l);
    }
    std::vector<TLinhaAgenda> linhas;
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        const QString rotulo =
            QStringLiteral("%1 (%2)").arg(d.day(), 2, 10, QLatin1Char('0')).arg(DiaSemana(d));
        auto [de, ate] = eventos.equal_range(d);
        // A day without events still gets a line, with empty text and idReceita 0.
        if (de == ate) {
            TLinhaAgenda l;
            l.dia = rotulo;
            l.data = d;
            linhas.push_back(l);
            continue;
        }
        bool primeiro = true;
        for (auto it = de; it != ate; ++it) {
            TLinhaAgenda l = it->second;
            // Only the first line of a day carries the label, such as "05 (Seg)"; LinhaDoDia
            // depends on this and on the two-digit day.
            l.dia = primeiro ? rotulo : QString();
            primeiro = false;
            linhas.push_back(l);
        }
    }
    return linhas;
}

// The loops allow steps longer than a year: month 1 with step -1 becomes 12 of the previous year,
// and month 11 with step 3 becomes 14, then 2 of the next year.
void MoveMes(int &mes, int &ano, int passo)
{
    mes += passo;
    while (mes < 1) {
        mes += 12;
        --ano;
    }
    while (mes > 12) {
        mes -= 12;
        ++ano;
    }
}

QString TituloMes(int mes, int ano)
{
    return shared::NomeMes(mes).trimmed() + QStringLiteral(" de ") + QString::number(ano);
}

bool DiaNaoUtil(const QDate &data)
{
    return !shared::EhDiaUtil(platform::TDateTime::fromDate(data));
}

int LinhaDoDia(const std::vector<TLinhaAgenda> &linhas, int dia)
{
    // The zero padding keeps day 1 ("01") from matching "10", and continuation lines have an empty
    // label, so the match is the day's first line.
    const QString prefixo = QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].dia.startsWith(prefixo))
            return int(i);
    return -1;
}

TDetalheReceita DetalheReceita(Connection &conexao, int idReceita)
{
    TDetalheReceita d;
    Query q(conexao, QStringLiteral("select R.NUM_RECEITA, R.DT_RECEITA, F.NOME, C.NOME, R.REAGENDAMENTO, "
                                    "S.DESCRICAO, R.OBS, M.NOME, R.VENCIMENTO, ") +
                         kTotal + kJuncoes + QStringLiteral(" where R.ID_OTICARECEITA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idReceita);
    q.open();
    // An unknown key returns the structure with its default values, and the items are not queried.
    if (q.eof())
        return d;
    d.numero = q.field(0).asString();
    d.data = q.field(1).asDate();
    d.vendedor = q.field(2).asString().trimmed();
    d.cliente = q.field(3).asString().trimmed();
    d.reagendamento = q.field(4).isNull() ? QDate() : q.field(4).asDate();
    d.situacao = q.field(5).asString().trimmed();
    d.observacoes = q.field(6).asString();
    d.medico = q.field(7).asString().trimmed();
    d.vencimento = q.field(8).isNull() ? QDate() : q.field(8).asDate();
    d.total = moeda(q, 9);
    Query i(conexao,
            QStringLiteral("select TIPO, DESC_ESTOQUE from V_EST_OTICA_ITEM where ID_OTICARECEITA = :ID "
                           "order by TIPO"));
    i.param(QStringLiteral("ID")).setInteger(idReceita);
    // Items are told apart by their type text; other types are ignored, and a second row of the
    // same type replaces the first.
    for (i.open(); !i.eof(); i.next()) {
        const QString tipo = i.field(0).asString().trimmed();
        const QString descricao = i.field(1).asString().trimmed();
        if (tipo == QLatin1String("1LENTE"))
            d.lente = descricao;
        else if (tipo == QLatin1String("2LENTE"))
            d.lente2 = descricao;
        else if (tipo == QLatin1String("3ARMACAO"))
            d.armacao = descricao;
    }
    return d;
}

// Longer names are cut at 60 characters so the key always starts at the same position: key 42 ends
// the text as "000042". Keys up to 999999 survive the trip back through ChaveItemFiltro.
QString TextoItemFiltro(const QString &nome, int chave)
{
    return nome.trimmed().leftJustified(60, QLatin1Char(' '), true) +
           QStringLiteral("%1").arg(chave, 6, 10, QLatin1Char('0'));
}

int ChaveItemFiltro(const QString &texto)
{
    // Text that does not end in a number gives 0, which condicoes takes as no restriction.
    return texto.right(6).toInt();
}

std::vector<TItemFiltro> VendedoresFiltro(Connection &conexao)
{
    std::vector<TItemFiltro> r;
    for (const shared::TVendedor &v : shared::Vendedores(conexao))
        if (v.id != 0)
            r.push_back({v.id, v.nome.trimmed()});
    return r;
}

std::vector<TItemFiltro> SituacoesFiltro(Connection &conexao)
{
    return itens(conexao,
                 QStringLiteral("select ID_STATUS, DESCRICAO from TB_RECEITA_STATUS order by ID_STATUS"));
}

// Doctors come from the supplier table, the one kJuncoes joins as M on ID_MEDICO, so these keys
// fit the filter's medico.
std::vector<TItemFiltro> MedicosFiltro(Connection &conexao)
{
    return itens(conexao, QStringLiteral(
                              "select ID_FORNEC, NOME from TB_FORNECEDOR where ID_RAMO = 41 order by NOME"));
}

// Rows come sorted by group name and then by prescription date, so each group is contiguous. The
// order by uses column positions; moving a selected column changes the sorting.
std::vector<TLinhaRelReceita> ConsultaReceitas(Connection &conexao, const TFiltroReceitas &f)
{
    const QString agrupador = f.agrupa == AgrupaReceitas::Vendedor ? QStringLiteral("F.NOME")
                              : f.agrupa == AgrupaReceitas::Medico ? QStringLiteral("M.NOME")
                                                                   : QStringLiteral("S.DESCRICAO");
    Query q(conexao,
            QStringLiteral("select ") + agrupador +
                QStringLiteral(" as AGRUPADOR, R.NUM_RECEITA, R.DT_RECEITA, C.NOME, R.ID_OTICARECEITA, ") +
                kTotal + kJuncoes +
                condicoes(f, f.porInclusao ? QStringLiteral("DT_INCLUSAO") : QStringLiteral("DT_RECEITA")) +
                QStringLiteral(" order by 1, 3"));
    vincula(q, f);
    std::vector<TLinhaRelReceita> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString(),
                     q.field(2).isNull() ? QDate() : q.field(2).asDate(), q.field(3).asString().trimmed(),
                     q.field(4).asInteger(), moeda(q, 5)});
    return r;
}

// The net price takes the percentage off and is rounded per item: 200 with 15 percent off gives
// 170.
std::vector<TItemRelReceita> ItensReceita(Connection &conexao, int idReceita)
{
    Query q(conexao,
            QStringLiteral("select ID_OTICARECEITA, ID_IDENTIFICADOR, DESC_ESTOQUE, PRC_VENDA - PRC_VENDA * "
                           "DESCONTOPORC / 100 from V_EST_OTICA_ITEM where ID_OTICARECEITA = :ID order by "
                           "TIPO"));
    q.param(QStringLiteral("ID")).setInteger(idReceita);
    std::vector<TItemRelReceita> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asString().trimmed(),
                     moeda(q, 3).rounded(2)});
    return r;
}

// Uses the same joins and conditions as ConsultaReceitas, so for one filter the sums cover the
// same prescriptions, though totaliza is chosen apart from agrupa. Grouping is by name, so two
// sellers with the same name share one total.
std::vector<TTotalRelReceita> TotaisReceitas(Connection &conexao, const TFiltroReceitas &f)
{
    const QString totalizador = f.totaliza == TotalizaReceitas::Vendedor     ? QStringLiteral("F.NOME")
                                : f.totaliza == TotalizaReceitas::Medico     ? QStringLiteral("M.NOME")
                                : f.totaliza == TotalizaReceitas::FormaPagto ? QStringLiteral("P.DESCRICAO")
                                                                             : QStringLiteral("S.DESCRICAO");
    Query q(conexao,
            QStringLiteral("select ") + totalizador + QStringLiteral(", sum(") + kTotal +
                QStringLiteral(")") + kJuncoes +
                condicoes(f, f.porInclusao ? QStringLiteral("DT_INCLUSAO") : QStringLiteral("DT_RECEITA")) +
                QStringLiteral(" group by 1 order by 1"));
    vincula(q, f);
    std::vector<TTotalRelReceita> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), moeda(q, 1)});
    return r;
}

// The chosen column is both the date shown and the date filtered, which is why field 0 needs no
// null test. The filter's porInclusao, agrupa and totaliza have no effect here, and situation 5 is
// not left out as it is in MontaAgenda.
std::vector<TLinhaRelReagendamento> ConsultaReagendamentos(Connection &conexao, const TFiltroReceitas &f,
                                                           bool porReagendamento)
{
    const QString coluna = porReagendamento ? QStringLiteral("REAGENDAMENTO") : QStringLiteral("VENCIMENTO");
    Query q(conexao,
            QStringLiteral("select R.") + coluna +
                QStringLiteral(" as DATA, R.NUM_RECEITA, R.DT_RECEITA, C.NOME, R.ID_OTICARECEITA, ") +
                kTotal + QStringLiteral(", F.NOME") + kJuncoes + condicoes(f, coluna) +
                QStringLiteral(" order by 1"));
    vincula(q, f);
    std::vector<TLinhaRelReagendamento> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asDate(), q.field(1).asString(),
                     q.field(2).isNull() ? QDate() : q.field(2).asDate(), q.field(3).asString().trimmed(),
                     q.field(4).asInteger(), moeda(q, 5), q.field(6).asString().trimmed()});
    return r;
}

} // namespace tavil::backoffice
