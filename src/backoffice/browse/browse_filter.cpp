/*
 * Builds, runs and remembers the filtered lists of the browse windows. Conditions travel as SQL
 * text paired with its bound parameters; kept filters, accumulated searches and a temporary
 * condition are separate pieces that the assemblers join into one clause. Filtra drives a reload:
 * it loads the module's fields, checks the order, has montaComando choose the statement, opens it
 * in a long-lived read-only transaction, and then saves the filters and order in the employee's
 * settings row. The kept filters live in two lists matched by position, ListFiltros for
 * descriptions with their leading marks and ListWhereBrowse for conditions. CamposModulo must have
 * run for the module before conditions are turned into SQL, because they are built against the
 * fields it caches.
 */
#include "backoffice/browse/browse_filter.h"

#include <QRegularExpression>

#include "backoffice/browse/filter_storage.h"
#include "backoffice/browse/report_statement.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

using platform::db::ColumnType;
using platform::db::DbError;
using platform::db::Query;

// Wraps fixed SQL text that has no parameters, so that it can be added to conditions with
// operator+.
TCondicaoSQL Texto(const QString &sql)
{
    return TCondicaoSQL{sql, {}};
}

// Nothing is put between the two texts, so callers bring their own blanks and " and ". Parameters
// are appended in the same order as the text.
TCondicaoSQL operator+(const TCondicaoSQL &a, const TCondicaoSQL &b)
{
    TCondicaoSQL r = a;
    r.SQL += b.SQL;
    r.Parametros += b.Parametros;
    return r;
}

// Blank pieces are dropped and the rest joined: "A = 1", "" and "B = 2" give "A = 1 and B = 2". No
// parentheses are added, so a piece with an "or" at its top level has to bring its own.
TCondicaoSQL JuntaPecas(const QList<TCondicaoSQL> &pecas)
{
    TCondicaoSQL r;
    for (const TCondicaoSQL &p : pecas) {
        const QString s = p.SQL.trimmed();
        if (s.isEmpty())
            continue;
        if (!r.SQL.isEmpty())
            r.SQL += QStringLiteral(" and ");
        r.SQL += s;
        r.Parametros += p.Parametros;
    }
    return r;
}

TCondicaoSQL Onde(const QList<TCondicaoSQL> &pecas)
{
    const TCondicaoSQL j = JuntaPecas(pecas);
    // When no piece has text the result is wholly empty, so a statement never ends in a bare "
    // where ".
    return j.SQL.isEmpty() ? TCondicaoSQL{} : Texto(QStringLiteral(" where ")) + j;
}

// Gives a condition's parameters names of their own so that it can be joined with others. With
// prefix P0, ":NOME" in the text becomes ":P0_NOME" and the entry "NOME" becomes "P0_NOME"; both
// sides must change alike or the binding would not find its parameter.
TCondicaoSQL RenomeiaParametros(const TCondicaoSQL &c, const QString &prefixo)
{
    static const QRegularExpression nome(QStringLiteral(":([A-Za-z_][A-Za-z0-9_$]*)"));
    TCondicaoSQL r;
    r.SQL = c.SQL;
    r.SQL.replace(nome, QStringLiteral(":") + prefixo + QStringLiteral("_\\1"));
    for (const auto &[n, v] : c.Parametros)
        r.Parametros.append({prefixo + QLatin1Char('_') + n, v});
    return r;
}

CamposBrowse CamposDaConsulta(const Query &query)
{
    CamposBrowse campos;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const auto &info = query.fieldInfo(i);
        CampoBrowse c;
        c.nome = info.name.toUpper();
        switch (info.type) {
        case ColumnType::SmallInt:
        case ColumnType::Integer:
        case ColumnType::BigInt:
            // An integer column with a scale holds a decimal number: scale 2 makes it Decimal with
            // 2 places, scale 0 keeps it Inteiro. Places are capped at 4.
            c.tipo = info.scale > 0 ? TipoCampoFiltro::Decimal : TipoCampoFiltro::Inteiro;
            c.decimais = qBound(0, info.scale, 4);
            break;
        case ColumnType::Numeric:
        case ColumnType::Float:
        case ColumnType::Double:
            c.tipo = TipoCampoFiltro::Decimal;
            // Floating columns may report no scale, and then 2 places are assumed.
            c.decimais = info.scale > 0 ? qBound(0, info.scale, 4) : 2;
            break;
        case ColumnType::Date:
        case ColumnType::DateTime:
            c.tipo = TipoCampoFiltro::Data;
            break;
        case ColumnType::Time:
            c.tipo = TipoCampoFiltro::Hora;
            break;
        case ColumnType::TextBlob:
            c.tipo = TipoCampoFiltro::Memo;
            break;
        case ColumnType::String:
        case ColumnType::FixedString:
            c.tipo = TipoCampoFiltro::Texto;
            break;
        default:
            // Continues the for loop, not the switch, so the append below is skipped for this
            // column.
            continue; // no condition on other kinds
        }
        campos << c;
    }
    return campos;
}

TFiltroBrowse::TFiltroBrowse(ContextoBrowse contexto) : m_ctx(std::move(contexto)) {}

TFiltroBrowse::~TFiltroBrowse()
{
    // The query runs inside the transaction, so it has to be closed before the transaction is
    // released.
    m_consulta.reset();
    m_transacao.reset();
}

void TFiltroBrowse::DefineContaEmUso(int iContaEmUso, const QString &sBancoEmUso)
{
    m_ctx.iContaEmUso = iContaEmUso;
    m_ctx.sBancoEmUso = sBancoEmUso;
    // Emptying the key makes the next CamposModulo read the fields again; for MOVBANCOS the source
    // is a view or a procedure depending on sBancoEmUso.
    m_moduloCampos.clear(); // the list's source changes with it
}

// --- the kept filters ----------------------------------------------------------------------------

bool TFiltroBrowse::Filtro_Inativo(int i) const
{
    return Filtro_Inativo_Usuario(i) || Filtro_Inativo_Temporario(i);
}

// "(I)" marks a filter the user switched off; "(T)" marks one suspended by
// Temporario_AjustarFiltros, which can later be restored without touching the user's choice.
bool TFiltroBrowse::Filtro_Inativo_Usuario(int i) const
{
    return i >= 0 && i < ListFiltros.size() && ListFiltros[i].startsWith(QLatin1String("(I)"));
}

bool TFiltroBrowse::Filtro_Inativo_Temporario(int i) const
{
    return i >= 0 && i < ListFiltros.size() && ListFiltros[i].startsWith(QLatin1String("(T)"));
}

// A plain negation, so a position outside the list also reads as active.
bool TFiltroBrowse::Filtro_Ativo(int i) const
{
    return !Filtro_Inativo(i);
}

void TFiltroBrowse::Filtro_DefineStatus(int i, bool bAtivar)
{
    if (i < 0 || i >= ListFiltros.size())
        return;
    // The old marks are stripped before the new one is set, so "(T)Nome" switched off becomes
    // "(I)Nome" and not "(I)(T)Nome".
    ListFiltros[i] = (bAtivar ? QString() : QStringLiteral("(I)")) + Filtro_Descricao_Visivel(i);
}

void TFiltroBrowse::Filtro_Remove(int i)
{
    if (i < 0 || i >= ListFiltros.size())
        return;
    ListFiltros.removeAt(i);
    // Both lists must lose the same position or later descriptions would point at the wrong
    // conditions. The check allows for a condition list shorter than the descriptions.
    if (i < ListWhereBrowse.size())
        ListWhereBrowse.removeAt(i);
}

bool TFiltroBrowse::Filtro_Automatico(int i) const
{
    return i >= 0 && i < ListFiltros.size() && ListFiltros[i].startsWith(QLatin1String("(A)"));
}

QString TFiltroBrowse::Filtro_Descricao_Visivel(int i) const
{
    if (i < 0 || i >= ListFiltros.size())
        return {};
    QString d = ListFiltros[i];
    // Marks can be stacked, so they are peeled until none is left: "(I)(A)Nome" gives "Nome".
    while (d.startsWith(QLatin1String("(I)")) || d.startsWith(QLatin1String("(T)")) ||
           d.startsWith(QLatin1String("(A)")))
        d = d.mid(3);
    return d;
}

bool TFiltroBrowse::Filtro_TipoExceto(int i) const
{
    // Looks at the description without marks, so a switched-off "(I)exceto ..." is still
    // recognised.
    return i >= 0 && i < ListFiltros.size() &&
           Filtro_Descricao_Visivel(i).startsWith(QLatin1String("exceto "));
}

QStringList TFiltroBrowse::getFiltros_StrList(int limite, bool ignorarInativos, bool ignorarAuto) const
{
    // Without a limit the whole list is returned, marks included, and the two ignore flags have no
    // effect here; getWhereBrowse and getFiltros_Str test them again for that reason.
    if (limite <= 0)
        return ListFiltros;
    QStringList r;
    // Starts at -1 so that the first item pays for no separator. "abc" and "de" count 3 and then
    // 6, the length of "abc|de"; with a limit of 5 only "abc" is returned.
    int tamanho = -1;
    for (int i = 0; i < ListFiltros.size(); ++i) {
        if ((ignorarInativos && Filtro_Inativo(i)) || (ignorarAuto && Filtro_Automatico(i)))
            continue;
        const int novo = tamanho + 1 + ListFiltros[i].size();
        // Stops at the first description that does not fit, even if a shorter one follows, so the
        // result is a leading run of the filters considered.
        if (novo > limite)
            break;
        tamanho = novo;
        r << ListFiltros[i];
    }
    return r;
}

TCondicaoSQL TFiltroBrowse::getWhereBrowse(int limite, bool ignorarInativos, bool ignorarAuto) const
{
    const QStringList l = getFiltros_StrList(limite, ignorarInativos, false);
    QList<TCondicaoSQL> pecas;
    for (int i = 0; i < l.size() && i < ListWhereBrowse.size(); ++i) {
        if ((ignorarInativos && Filtro_Inativo(i)) || (ignorarAuto && Filtro_Automatico(i)))
            continue;
        // The position goes into the prefix (F0, F1, ...) to keep apart the parameters of two
        // conditions on the same field. m_campos must already hold the module's fields.
        pecas << CondicaoParaSQL(ListWhereBrowse[i], QStringLiteral("F%1").arg(i), m_campos);
    }
    return JuntaPecas(pecas);
}

QString TFiltroBrowse::getFiltros_Str(int limite, bool ignorarInativos, bool ignorarAuto) const
{
    const QStringList l = getFiltros_StrList(limite, ignorarInativos, false);
    QStringList r;
    for (int i = 0; i < l.size(); ++i) {
        if ((ignorarInativos && Filtro_Inativo(i)) || (ignorarAuto && Filtro_Automatico(i)))
            continue;
        r << l[i];
    }
    return r.join(QLatin1Char('\n'));
}

QString TFiltroBrowse::getFiltros_Relatorios() const
{
    QString t = QStringLiteral("Filtros: ") +
                QString(sFiltrosAtivos()).replace(QLatin1Char('\n'), QStringLiteral(", "));
    // The 300 characters include the "Filtros: " heading; a cut text ends up 303 long with the
    // dots.
    if (t.size() > 300)
        t = t.left(300) + QStringLiteral("...");
    return t;
}

// Suspends (false) or restores (true) the filters in use. "Nome" becomes "(T)Nome" and then "Nome"
// again, while "(I)Nome" is passed over both ways, so a filter the user switched off does not come
// back on. Does nothing unless bNovasOpcoesFiltro is set.
void TFiltroBrowse::Temporario_AjustarFiltros(bool bAtivar)
{
    if (!bNovasOpcoesFiltro)
        return;
    for (int i = 0; i < ListFiltros.size(); ++i) {
        if (ListFiltros[i].startsWith(QLatin1String("(I)")))
            continue;
        if (!bAtivar && !ListFiltros[i].startsWith(QLatin1String("(T)")))
            ListFiltros[i] = QStringLiteral("(T)") + Filtro_Descricao_Visivel(i);
        else if (bAtivar && ListFiltros[i].startsWith(QLatin1String("(T)")))
            ListFiltros[i] = Filtro_Descricao_Visivel(i);
    }
}

bool TFiltroBrowse::LimpaPesquisaFiltros()
{
    sWhereBrowseTmp = {};
    sPesquisasAtivas.clear();
    sWhereBrowseProcura = {};
    // With the new options the filters are only suspended and stay in the lists for later;
    // otherwise both lists are emptied together.
    if (bNovasOpcoesFiltro) {
        Temporario_AjustarFiltros(false);
    } else {
        ListFiltros.clear();
        ListWhereBrowse.clear();
    }
    sUltimoFiltro.reset();
    return true;
}

QString TFiltroBrowse::LeEmailCliente(int iCliente)
{
    // a failed read is reported by AbreConsulta and gives no address
    const auto q = shared::NovaQuery(m_ctx.conexao);
    const bool aberta = shared::AbreConsulta(
        *q,
        QStringLiteral("select EMAIL_CONT from V_CLIENTES where STATUS='A' and (ID_CLIENTE = :ID_CLIENTE)"),
        false, [iCliente](Query &c) { c.param(QStringLiteral("ID_CLIENTE")).setInteger(iCliente); });
    if (!aberta || q->eof())
        return {};
    const QString email = q->field(0).asString();
    // An address that fails the check is treated like a missing client: the caller gets an empty
    // text in either case.
    return shared::ValidaEmail(email) ? email : QString();
}

// --- fields and order ----------------------------------------------------------------------------

int TFiltroBrowse::numeroModulo(const QString &sModulo) const
{
    return shared::NumeroModulo(sModulo);
}

// Returns the fields that conditions and orders of the module may name, cached for one module at a
// time. The reference points at m_campos, so a later call for another module changes what it
// shows.
const CamposBrowse &TFiltroBrowse::CamposModulo(const QString &sModulo)
{
    // the generator's fields are those of the statement it shows
    const QString chave =
        sModulo == QLatin1String("GERADORRELATORIOS") ? sModulo + QLatin1Char('\n') + SQL : sModulo;
    // An empty list is never taken as cached. The key is stored before the statement is prepared,
    // so if that throws, the next call tries again instead of returning no fields.
    if (m_moduloCampos == chave && !m_campos.isEmpty())
        return m_campos;
    QString fonte;
    static const QList<QPair<QString, QString>> fontes{
        {QStringLiteral("CLIENTES"), QStringLiteral("V_CLIENTES")},
        {QStringLiteral("FORNECEDORES"), QStringLiteral("V_FORNECEDORES")},
        {QStringLiteral("ESTOQUE"), QStringLiteral("V_ESTOQUE_BROWSE")},
        {QStringLiteral("FUNCIONARIOS"), QStringLiteral("V_FUNCIONARIOS")},
        {QStringLiteral("DESCONTOS"), QStringLiteral("V_FUNC_DESCONTOS")},
        {QStringLiteral("NFVENDA"), QStringLiteral("V_NFV_TOT")},
        {QStringLiteral("NFCOMPRA"), QStringLiteral("V_NFC")},
        {QStringLiteral("CTASPAGAR"), QStringLiteral("V_CONTAS_PAGAR")},
        {QStringLiteral("CHEQUESPRE"), QStringLiteral("V_CHEQUESPRE_BROWSE")},
        {QStringLiteral("MOVDIARIO"), QStringLiteral("V_MOVDIARIO")},
        {QStringLiteral("BANCOS"), QStringLiteral("TB_BANCO_CTA")},
        {QStringLiteral("CAIXA"), QStringLiteral("SP_MOVDIARIO_SALDO(0)")},
    };
    // Modules with a fixed source come from the table; the three handled after it depend on the
    // account in use or on the report's statement.
    for (const auto &[m, f] : fontes)
        if (m == sModulo)
            fonte = QStringLiteral("select * from ") + f;
    if (sModulo == QLatin1String("CTASRECEBER"))
        fonte = SQLContasReceber();
    else if (sModulo == QLatin1String("MOVBANCOS"))
        fonte = m_ctx.sBancoEmUso.isEmpty() ? QStringLiteral("select * from V_BANCO_MOVTO")
                                            : QStringLiteral("select * from SP_BANCO_MOVTO_SALDO(0)");
    else if (sModulo == QLatin1String("GERADORRELATORIOS")) {
        // What gets embedded is the text this call returns, not SQL itself.
        const QString s = ComandoRelatorioPermitidoOuErro(SQL);
        fonte = QStringLiteral("select * from( ") + s + QStringLiteral(" ) as tabela");
    }
    m_moduloCampos = chave;
    m_campos.clear();
    // A module without a source has no fields, so OrdemValida then refuses any order for it.
    if (fonte.isEmpty())
        return m_campos;
    // The columns come from the prepared statement's description: the source is never run (a view or
    // procedure would otherwise be worked out row by row only to learn its columns).
    platform::db::Transaction t(ConexaoConsulta(), platform::db::TransactionOptions::readOnlyCommitted());
    Query q(ConexaoConsulta(), QStringLiteral("select * from (") + fonte + QStringLiteral(")"), &t);
    q.prepare();
    m_campos = CamposDaConsulta(q);
    return m_campos;
}

// Column names cannot be bound as parameters, so the order is rebuilt from names found among the
// module's fields: "dt_saida desc, hr_saida" becomes "DT_SAIDA DESC,HR_SAIDA". One item that does
// not match, including one written with ASC, discards the whole order.
QString TFiltroBrowse::OrdemValida(const QString &sModulo, const QString &sOrderby)
{
    if (sOrderby.trimmed().isEmpty())
        return {};
    const CamposBrowse &campos = CamposModulo(sModulo);
    QStringList itens;
    static const QRegularExpression item(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_$]*)(\\s+DESC)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString &parte : sOrderby.split(QLatin1Char(','))) {
        const auto m = item.match(parte);
        if (!m.hasMatch() || !ProcuraCampo(campos, m.captured(1)))
            return {};
        // the balance is worked out in the order asked for: it cannot order the procedures' rows
        const bool procedimento = sModulo == QLatin1String("CAIXA") ||
                                  (sModulo == QLatin1String("MOVBANCOS") && !m_ctx.sBancoEmUso.isEmpty());
        if (procedimento && m.captured(1).compare(QLatin1String("SALDO"), Qt::CaseInsensitive) == 0)
            return {};
        itens << m.captured(1).toUpper() + (m.captured(2).isEmpty() ? QString() : QStringLiteral(" DESC"));
    }
    return itens.join(QLatin1Char(','));
}

// --- assemblers ----------------------------------------------------------------------------------

TCondicaoSQL TFiltroBrowse::MontaWhereBrowse(const TCondicaoSQL &extra) const
{
    // The pieces can be joined because their parameter names differ by prefix: F and the position
    // for kept filters, P and a counter for searches.
    return Onde({extra, sWhereBrowse(), sWhereBrowseProcura, sWhereBrowseTmp});
}

TCondicaoSQL TFiltroBrowse::MontaWhereClientes() const
{
    return Onde({sWhereBrowseTmp, sWhereBrowse(), sWhereBrowseProcura});
}

TCondicaoSQL TFiltroBrowse::MontaWhereContas() const
{
    // Without a temporary condition Onde supplies the " where ". With one, the result opens with
    // that condition's own text and nothing is put before it, so the two forms start differently.
    if (sWhereBrowseTmp.SQL.trimmed().isEmpty())
        return Onde({sWhereBrowse(), sWhereBrowseProcura});
    TCondicaoSQL r = sWhereBrowseTmp;
    for (const TCondicaoSQL &p : {sWhereBrowse(), sWhereBrowseProcura})
        if (!p.SQL.trimmed().isEmpty())
            r = r + Texto(QStringLiteral(" and ")) + p;
    return r;
}

void TFiltroBrowse::acumulaPesquisa(const TCondicaoSQL &condicao)
{
    // The counter gives each search its own names: two searches on :NOME become :P0_NOME and
    // :P1_NOME and can be bound to different values.
    const TCondicaoSQL c = RenomeiaParametros(condicao, QStringLiteral("P%1").arg(m_pesquisas++));
    if (sWhereBrowseProcura.SQL.trimmed().isEmpty())
        sWhereBrowseProcura = c;
    else
        sWhereBrowseProcura = sWhereBrowseProcura + Texto(QStringLiteral(" and ")) + c;
}

// Leaves the counter m_pesquisas running; the names only need to differ, not to start again at 0.
void TFiltroBrowse::descartaPesquisas()
{
    sWhereBrowseProcura = {};
    sPesquisasAtivas.clear();
    LabelPesquisas.clear();
}

// --- the reload ----------------------------------------------------------------------------------

void TFiltroBrowse::abre(const ComandoBrowse &comando)
{
    // The old query is closed before its transaction, and both before the new ones are created.
    m_consulta.reset();
    m_transacao.reset();
    ComandoAtual = comando;
    // the list is read by packets while the window shows it: the query stays open in a read-only,
    // read-committed transaction that holds no locks
    const platform::db::TransactionOptions opcoes = platform::db::TransactionOptions::readOnlyCommitted();
    m_transacao = std::make_unique<platform::db::Transaction>(ConexaoConsulta(), opcoes);
    // the lists' MARCADO column shows the marks of the logged-in employee
    Query sessao(
        ConexaoConsulta(),
        QStringLiteral("select rdb$set_context('USER_SESSION', 'ID_FUNCIONARIO', :F) from rdb$database"),
        m_transacao.get());
    // In Firebird a USER_SESSION value belongs to the connection and outlives this query. It must
    // therefore be set on the same connection as the list, and before the list is opened.
    sessao.param(QStringLiteral("F")).setInteger(m_ctx.iFuncionarioLogado);
    sessao.open();
    sessao.close();
    auto q = std::make_unique<Query>(ConexaoConsulta(), comando.SQL, m_transacao.get());
    shared::VinculaParametrosFiltro(*q, comando.Parametros);
    q->open();
    // Kept only once the open has succeeded; if it throws, m_consulta stays empty instead of
    // holding a query that never opened.
    m_consulta = std::move(q);
}

// Reloads the module's list. False means that nothing was reloaded: either only reports may be
// accessed or no module was given. Errors from reading the fields or opening the list propagate,
// and in that case the settings row is not written.
bool TFiltroBrowse::Filtra(const QString &sModulo, const TCondicaoSQL &sWhere, const QString &sFiltro,
                           const QString &sOrderby)
{
    if (FAcessarSomenteRelatorios)
        return false;
    if (sModulo.isEmpty()) {
        ++PermissoesAplicadas;
        return false;
    }
    // Called for its effect on m_campos, which the conditions need. OrdemValida cannot be relied
    // on for this, since it returns early when the order is blank.
    CamposModulo(sModulo);
    const QString ordem = OrdemValida(sModulo, sOrderby);
    const QString clausulaOrdem = ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + ordem;
    // OrdemValida writes the word in upper case after one blank, so this exact search is enough.
    // One descending item marks the whole order as descending.
    const bool descendente = ordem.contains(QLatin1String(" DESC"));
    IrParaUltimo = false;

    const ComandoBrowse comando = montaComando(sModulo, sWhere, sFiltro, clausulaOrdem);
    // An empty command leaves the previous query open; the labels and the saved settings are still
    // updated.
    if (!comando.SQL.isEmpty())
        abre(comando);

    const QString ativos = QString(sFiltrosAtivos()).replace(QLatin1Char('\n'), QStringLiteral(", "));
    LabelFiltros = QStringLiteral("Filtros: ") + sBrowseTempDescricao +
                   (!sBrowseTempDescricao.isEmpty() && !ativos.isEmpty() ? QStringLiteral(", ") : QString()) +
                   ativos;
    if (sFiltro.startsWith(QLatin1String("PESQUISA")))
        LabelPesquisas = QStringLiteral("Pesquisas: ") +
                         QString(sPesquisasAtivas).replace(QLatin1Char('\n'), QStringLiteral(", "));

    // For three modules the date and time pair is saved as the date alone. "DT_SAIDA DESC,HR_SAIDA
    // DESC" in NFVENDA loses its DESC for the comparison, matches "DT_SAIDA,HR_SAIDA" and is
    // stored as "DT_SAIDA DESC". The list itself has already been opened with the full order.
    QString ordemGravar = ordem;
    const QString semDesc =
        QString(ordem).remove(QStringLiteral(" DESC"), Qt::CaseInsensitive).trimmed().toUpper();
    static const QList<std::array<const char *, 3>> pares{{"NFVENDA", "DT_SAIDA,HR_SAIDA", "DT_SAIDA"},
                                                          {"NFCOMPRA", "DT_ENTRADA,HR_ENTRADA", "DT_ENTRADA"},
                                                          {"MOVDIARIO", "DT_MOVTO,HR_MOVTO", "DT_MOVTO"}};
    for (const auto &p : pares)
        if (sModulo == QLatin1String(p[0]) && semDesc == QLatin1String(p[1]))
            ordemGravar = QLatin1String(p[2]) + (descendente ? QStringLiteral(" DESC") : QString());
    gravaFiltros(sModulo, sFiltro, ordemGravar);
    ++PermissoesAplicadas;
    return true;
}

// Saves the order, and for reloads that are not searches the filters too, in the employee's row of
// the module. Reading, creating and updating the row share one transaction.
void TFiltroBrowse::gravaFiltros(const QString &sModulo, const QString &sFiltro, const QString &ordemGravar)
{
    const int modulo = numeroModulo(sModulo);
    try {
        platform::db::Transaction t(*m_ctx.conexao);
        // Fetches no rows: the statement is opened to learn the declared size of FILTRO_DESC,
        // which then limits how many descriptions are saved.
        Query tamanho(*m_ctx.conexao,
                      QStringLiteral("select first 0 FILTRO_DESC from TB_FUNC_MOD_PARAMETRO_SIS"), &t);
        tamanho.open();
        const int n = tamanho.fieldInfo(0).size;
        tamanho.close();

        Query le(
            *m_ctx.conexao,
            QStringLiteral("select FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS where (ID_MODULO = :M) and "
                           "(ID_FUNCIONARIO = :F)"),
            &t);
        le.param(QStringLiteral("M")).setInteger(modulo);
        le.param(QStringLiteral("F")).setInteger(m_ctx.iFuncionarioLogado);
        le.open();
        const bool existe = !le.eof();
        // Tells three cases apart: the stored number, -1 when the row exists with a null, and 0
        // when there is no row yet, the same 0 the insert below writes.
        iFiltroInicial = existe && !le.field(0).isNull() ? le.field(0).asInteger() : (existe ? -1 : 0);
        le.close();
        // The update further down changes nothing without a row, so a missing one is created
        // first.
        if (!existe) {
            Query novo(
                *m_ctx.conexao,
                QStringLiteral(
                    "insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                    "values (:F, :M, 0)"),
                &t);
            novo.param(QStringLiteral("M")).setInteger(modulo);
            novo.param(QStringLiteral("F")).setInteger(m_ctx.iFuncionarioLogado);
            novo.execute();
        }
        QString sqlGrava = QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set ORDENADO_POR = :ORDEM");
        // A search reload saves the order alone, so the filters stored earlier stay in the row.
        const bool gravaFiltros = !sFiltro.startsWith(QLatin1String("PESQUISA"));
        if (gravaFiltros)
            sqlGrava += QStringLiteral(", FILTRO_DESC = :DESCR, FILTRO_WHERE = :CONDICAO");
        sqlGrava += QStringLiteral(" where (ID_MODULO = :M) and (ID_FUNCIONARIO = :F)");
        Query grava(*m_ctx.conexao, sqlGrava, &t);
        grava.param(QStringLiteral("M")).setInteger(modulo);
        grava.param(QStringLiteral("F")).setInteger(m_ctx.iFuncionarioLogado);
        grava.param(QStringLiteral("ORDEM")).setString(ordemGravar);
        if (gravaFiltros) {
            // the leading descriptions that fit, without the automatic ones; switched-off ones keep their
            // mark
            const QStringList cabem = getFiltros_StrList(n, false, false);
            QStringList descricoes;
            QList<CondicaoFiltro> condicoes;
            // The list was taken with both ignore flags off, so position i means the same filter
            // in cabem, ListFiltros and ListWhereBrowse. Automatic filters are skipped here, by
            // pairs, which keeps descriptions and conditions equal in number.
            for (int i = 0; i < cabem.size() && i < ListWhereBrowse.size(); ++i) {
                if (Filtro_Automatico(i))
                    continue;
                descricoes << cabem[i];
                condicoes << ListWhereBrowse[i];
            }
            // The "|" between descriptions is the one character per item that getFiltros_StrList
            // already counted against the limit.
            grava.param(QStringLiteral("DESCR")).setString(descricoes.join(QLatin1Char('|')));
            grava.param(QStringLiteral("CONDICAO"))
                .setTextBlob(descricoes.isEmpty() ? QString() : CodificaFiltros(descricoes, condicoes));
        }
        grava.execute();
        t.commit();
    } catch (const DbError &) {
        // the settings row is kept as it was; the reload counts as done
    }
}

bool TFiltroBrowse::GravaFiltroInicial(const QString &sModulo, int iFiltro)
{
    // Kept in memory even if the write below fails.
    iFiltroTmp = iFiltro;
    try {
        platform::db::Transaction t(*m_ctx.conexao);
        Query q(*m_ctx.conexao,
                QStringLiteral(
                    "update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = :I where (ID_MODULO = :M) and "
                    "(ID_FUNCIONARIO = :F)"),
                &t);
        q.param(QStringLiteral("I")).setInteger(iFiltro);
        q.param(QStringLiteral("M")).setInteger(numeroModulo(sModulo));
        q.param(QStringLiteral("F")).setInteger(m_ctx.iFuncionarioLogado);
        q.execute();
        // Unlike gravaFiltros this creates no row: when the employee has none for the module, no
        // row is affected and the result is false.
        const bool gravou = q.rowsAffected() > 0;
        t.commit();
        return gravou;
    } catch (const DbError &) {
        return false;
    }
}

// Restores what gravaFiltros stored. The fields are loaded first because the saved conditions are
// decoded against them. Errors propagate to the caller.
void TFiltroBrowse::CarregaFiltrosGravados(const QString &sModulo)
{
    const CamposBrowse &campos = CamposModulo(sModulo);
    Query q(
        *m_ctx.conexao,
        QStringLiteral("select FILTRO_DESC, FILTRO_WHERE, FILTRO_INICIAL, STATUS_PESQUISA, ORDENADO_POR from "
                       "TB_FUNC_MOD_PARAMETRO_SIS where (ID_MODULO = :M) and (ID_FUNCIONARIO = :F)"));
    q.param(QStringLiteral("M")).setInteger(numeroModulo(sModulo));
    q.param(QStringLiteral("F")).setInteger(m_ctx.iFuncionarioLogado);
    q.open();
    // Cleared only after the query has opened, so a failed read leaves the current filters in
    // place. With no settings row the lists and conditions end up empty, while iFiltroInicial,
    // status_pesquisa and sOrderByBrowse keep their values.
    ListFiltros.clear();
    ListWhereBrowse.clear();
    sWhereBrowseTmp = {};
    sWhereBrowseProcura = {};
    if (q.eof())
        return;
    const FiltrosGravados f = DecodificaFiltros(q.field(0).asString(), q.field(1).asString(), campos);
    ListFiltros = f.descricoes;
    ListWhereBrowse = f.condicoes;
    iFiltroInicial = q.field(2).isNull() ? -1 : q.field(2).asInteger();
    status_pesquisa = q.field(3).asString();
    // The saved order is checked again, so one that names a column the module no longer has is
    // dropped instead of breaking the list.
    sOrderByBrowse = OrdemValida(sModulo, q.field(4).asString());
}

// Offers the module to three groups of builders in turn: registers, invoices, finance. A group
// that knows the module sets tratado, and the later groups are then not asked.
ComandoBrowse TFiltroBrowse::montaComando(const QString &sModulo, const TCondicaoSQL &sWhere,
                                          const QString &sFiltro, const QString &ordem)
{
    // Adding " where " through operator+ keeps the condition's parameters with its text; an empty
    // condition yields an empty argument.
    const TCondicaoSQL arg =
        sWhere.SQL.isEmpty() ? TCondicaoSQL{} : Texto(QStringLiteral(" where ")) + sWhere;
    m_busca = sWhere;
    bool tratado = false;
    ComandoBrowse c = comandoCadastros(sModulo, arg, sFiltro, ordem, tratado);
    if (!tratado)
        c = comandoNotas(sModulo, arg, sFiltro, ordem, tratado);
    if (!tratado)
        c = comandoFinancas(sModulo, arg, sFiltro, ordem, tratado);
    return c;
}

bool TFiltroBrowse::parametroLigado(const QString &chave) const
{
    bool ok = false;
    const int v = shared::LeParametro(*m_ctx.conexao, chave).trimmed().toInt(&ok);
    // The text must be a whole number, and only its low byte counts: "1" is on, while "0", "256"
    // and any text that is not a number are off.
    return ok && (v & 0xFF) != 0;
}

} // namespace tavil::backoffice
