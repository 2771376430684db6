/*
 * Keeps a list of NF-e rows in memory, filled in packets from an open statement on V_NFE.
 * Seleciona runs a fixed selection, while AdicionaCondicaoColuna collects column conditions that
 * take effect when AplicaFiltro joins them to the status selection. Both queries go through abre,
 * which replaces the rows and opens the cursor; BuscaMaisLinhas then appends until the statement
 * ends. MostraLinhas, AtualizaLinha and RemoveLinha change only the rows in memory. The free
 * functions that read by id, key or number range use their own transactions but share the column
 * list and the row reader.
 */
#include "issuer/list/lista_nfe.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::issuer {

namespace {

// Quoted for direct use in an SQL in-list. The groups in condicao and CorStatusNFe spell out the
// same codes by hand, so a change here has to be repeated there.
const char *const kFinais = "'100', '101', '102', '110', '151', '155', '301', '302', '303'";

// The status condition of a selection (empty for "Todas NFe").
QString condicao(TSelecaoNFe s)
{
    switch (s) {
    case TSelecaoNFe::PendentesDiaAtual:
        // A row of today is kept whatever its status, a row of another day only without one of the
        // listed codes. Null needs its own test because null not in (...) is not true in SQL.
        // Yesterday's '100' is left out; yesterday's null stays.
        return QStringLiteral(
                   " and ((DT_EMISSAO = CURRENT_DATE) or (STATUS is null) or (STATUS not in (%1)))")
            .arg(QLatin1String(kFinais));
    case TSelecaoNFe::Autorizadas:
        return QStringLiteral(" and (STATUS = '100')");
    case TSelecaoNFe::Canceladas:
        return QStringLiteral(" and (STATUS in ('101', '151', '155'))");
    case TSelecaoNFe::InutilizadasDenegadas:
        return QStringLiteral(" and (STATUS in ('102', '110', '301', '302', '303'))");
    case TSelecaoNFe::TodasDoDia:
        return QStringLiteral(" and (DT_EMISSAO = CURRENT_DATE)");
    case TSelecaoNFe::Todas:
    case TSelecaoNFe::Ultimas:
        return {};
    }
    return {};
}

} // namespace

QString TextoSelecao(TSelecaoNFe s)
{
    switch (s) {
    case TSelecaoNFe::PendentesDiaAtual:
        return QStringLiteral("NFe Pendente de Autorização/NFe do Dia");
    case TSelecaoNFe::Autorizadas:
        return QStringLiteral("NFe Autorizada - Status 100");
    case TSelecaoNFe::Canceladas:
        return QStringLiteral("NFe Cancelada - Status 101/151/155");
    case TSelecaoNFe::InutilizadasDenegadas:
        return QStringLiteral("NFe Inutilizada ou Denegada - Status 102 ou 110/301/302/303");
    case TSelecaoNFe::TodasDoDia:
        return QStringLiteral("Todas NFe do dia");
    case TSelecaoNFe::Todas:
        return QStringLiteral("Todas NFe");
    case TSelecaoNFe::Ultimas:
        return QStringLiteral("Últimas NFe");
    }
    return {};
}

namespace {

// linhaDe reads these columns by position, from 0 for ID_REGISTRO to 12 for ID_CLIENTE; adding or
// moving one here means changing the indexes there.
const QString kColunas =
    QStringLiteral("ID_REGISTRO, ID_NFVENDA, NF_NUMERO, NF_SERIE, DT_EMISSAO, CLIENTE, "
                   "PROTOCOLO, ID_NFE, STATUS, STATUS_DES, AMBIENTE, NF_MODELO, ID_CLIENTE");

TLinhaNFe linhaDe(const platform::db::Query &q)
{
    TLinhaNFe l;
    l.idRegistro = q.field(0).asInteger();
    l.idNFVenda = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    l.numero = q.field(2).isNull() ? 0 : q.field(2).asInteger();
    l.serie = q.field(3).asString().trimmed();
    l.emissao = q.field(4).isNull() ? QDate() : q.field(4).asDate();
    l.cliente = q.field(5).asString();
    l.protocolo = q.field(6).asString();
    l.chave = q.field(7).asString();
    l.status = q.field(8).asString().trimmed();
    l.descricaoStatus = q.field(9).asString();
    l.ambiente = q.field(10).asString();
    l.modelo = q.field(11).asString().trimmed();
    // -1 marks a row without a customer, unlike the 0 given for a missing sale or number.
    l.idCliente = q.field(12).isNull() ? -1 : q.field(12).asInteger();
    return l;
}

} // namespace

// The open statement of the list, read a packet at a time (as the grid scrolls).
struct TListaNFe::Cursor
{
    explicit Cursor(platform::db::Connection &c)
        : t(c, platform::db::TransactionOptions::readOnlyCommitted()), q(c, &t)
    {
    }
    // The query receives the address of t, so t must stay declared before q: members are built in
    // this order and destroyed in reverse.
    platform::db::Transaction t;
    platform::db::Query q;
};

TListaNFe::TListaNFe(platform::db::Connection &conexao) : m_conexao(conexao) {}

// Defaulted here and not earlier because destroying the held cursor needs the complete Cursor type
// defined above.
TListaNFe::~TListaNFe() = default;

const QList<TCampoGradeNFe> &CamposGradeNFe()
{
    // Static, so the pointers CampoGradeNFe returns into the list stay valid. The names enter the
    // SQL text as they are and must be V_NFE columns in upper case, since the lookup converts its
    // argument to upper case.
    static const QList<TCampoGradeNFe> campos = {
        {QStringLiteral("NF_NUMERO"), QStringLiteral("Número da NFe"), TTipoCampoNFe::Inteiro},
        {QStringLiteral("NF_SERIE"), QStringLiteral("Série"), TTipoCampoNFe::Texto},
        {QStringLiteral("NF_MODELO"), QStringLiteral("Modelo"), TTipoCampoNFe::Texto},
        {QStringLiteral("DT_EMISSAO"), QStringLiteral("Data de Emissão"), TTipoCampoNFe::Data},
        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), TTipoCampoNFe::Texto},
        {QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"), TTipoCampoNFe::Texto},
        {QStringLiteral("ID_NFE"), QStringLiteral("ID NFe"), TTipoCampoNFe::Texto},
        {QStringLiteral("STATUS"), QStringLiteral("Status"), TTipoCampoNFe::Texto},
        {QStringLiteral("STATUS_DES"), QStringLiteral("Descrição do Status"), TTipoCampoNFe::Texto},
    };
    return campos;
}

const TCampoGradeNFe *CampoGradeNFe(const QString &campo)
{
    const QString nome = campo.trimmed().toUpper();
    for (const TCampoGradeNFe &c : CamposGradeNFe())
        if (c.campo == nome)
            return &c;
    return nullptr;
}

QString TListaNFe::Sql(TSelecaoNFe s)
{
    if (s == TSelecaoNFe::Ultimas)
        return QStringLiteral(
                   "select first 35 %1 from V_NFE where AMBIENTE = :AMBIENTE order by ID_NFVENDA desc")
            .arg(kColunas);
    return QStringLiteral(
               "select %1 from V_NFE where (AMBIENTE = :AMBIENTE)%2 order by NF_NUMERO desc, NF_SERIE")
        .arg(kColunas, condicao(s));
}

// Parameters are numbered by position in the list and abre binds them by the same positions, so
// both must see the same list. A date at place 0 and a series at place 1 add "and (DT_EMISSAO
// between :C0 and :C0F) and (NF_SERIE = :C1)".
QString TListaNFe::SqlFiltro(TSelecaoNFe filtroStatus, const QList<TCondicaoColuna> &colunas)
{
    QString condicoes;
    for (int i = 0; i < colunas.size(); ++i) {
        const TCampoGradeNFe *c = CampoGradeNFe(colunas[i].campo);
        if (!c)
            continue; // never reached: only the grid's columns are kept
        if (c->tipo == TTipoCampoNFe::Data)
            condicoes += QStringLiteral(" and (%1 between :C%2 and :C%2F)").arg(c->campo).arg(i);
        else
            condicoes += QStringLiteral(" and (%1 = :C%2)").arg(c->campo).arg(i);
    }
    return QStringLiteral(
               "select %1 from V_NFE where (AMBIENTE = :AMBIENTE)%2%3 order by NF_NUMERO, NF_SERIE")
        .arg(kColunas, condicao(filtroStatus), condicoes);
}

const QList<TLinhaNFe> &TListaNFe::abre(const QString &sql, bool comColunas)
{
    // The old cursor and rows go first, so an unknown environment or an open that throws leaves an
    // empty list instead of stale rows. The new cursor becomes a member only once it is open.
    m_cursor.reset();
    m_linhas.clear();
    // Only a configured environment has rows ("1" production, "2" homologation).
    if (m_ambiente != QLatin1String("1") && m_ambiente != QLatin1String("2"))
        return m_linhas;
    auto cursor = std::make_unique<Cursor>(m_conexao);
    cursor->q.setSql(sql);
    cursor->q.param(QStringLiteral("AMBIENTE")).setString(m_ambiente);
    if (comColunas) {
        for (int i = 0; i < m_colunas.size(); ++i) {
            const TCondicaoColuna &k = m_colunas[i];
            // Used without a null test: AdicionaCondicaoColuna stores only names that this same
            // lookup found.
            const TCampoGradeNFe *c = CampoGradeNFe(k.campo);
            auto &p = cursor->q.param(QStringLiteral("C%1").arg(i));
            if (c->tipo == TTipoCampoNFe::Data) {
                p.setDate(k.valor.toDate());
                cursor->q.param(QStringLiteral("C%1F").arg(i)).setDate(k.valorFinal.toDate());
            } else if (c->tipo == TTipoCampoNFe::Inteiro) {
                p.setInteger(k.valor.toLongLong());
            } else {
                p.setString(k.valor.toString());
            }
        }
    }
    cursor->q.open();
    m_cursor = std::move(cursor);
    BuscaMaisLinhas(kLinhasPorPacote);
    return m_linhas;
}

// A negative count reads to the end. Returns how many rows were added, which may be fewer than
// asked, and 0 once the cursor is gone.
int TListaNFe::BuscaMaisLinhas(int quantas)
{
    int vieram = 0;
    while (m_cursor && (quantas < 0 || vieram < quantas)) {
        if (m_cursor->q.eof()) {
            m_cursor.reset();
            break;
        }
        m_linhas.append(linhaDe(m_cursor->q));
        ++vieram;
        m_cursor->q.next();
    }
    // A full packet may have taken the last row; releasing the cursor now ends its transaction
    // without waiting for another call.
    if (m_cursor && m_cursor->q.eof())
        m_cursor.reset();
    return vieram;
}

std::optional<TLinhaNFe> LeLinhaNFe(platform::db::Connection &conexao, int idRegistro)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao,
                          QStringLiteral("select %1 from V_NFE where ID_REGISTRO = :ID").arg(kColunas), &t);
    q.param(QStringLiteral("ID")).setInteger(idRegistro);
    q.open();
    if (q.eof())
        return std::nullopt;
    return linhaDe(q);
}

// The environment is not a condition here, and several records may carry the same key, hence a
// list in a fixed order.
QList<TLinhaNFe> LinhasDaChaveNFe(platform::db::Connection &conexao, const QString &chave)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao,
                          QStringLiteral("select %1 from V_NFE where ID_NFE = :CHAVE order by NF_NUMERO, "
                                         "NF_SERIE, ID_REGISTRO")
                              .arg(kColunas),
                          &t);
    q.param(QStringLiteral("CHAVE")).setString(chave.trimmed());
    q.open();
    QList<TLinhaNFe> linhas;
    for (; !q.eof(); q.next())
        linhas << linhaDe(q);
    return linhas;
}

// Both ends are included, and a range with de above ate gives an empty list. Rows of any
// environment can come back.
QList<TLinhaNFe> LinhasFaixaNFe(platform::db::Connection &conexao, int de, int ate, const QString &serie)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao,
                          QStringLiteral("select %1 from V_NFE where NF_NUMERO >= :DE and NF_NUMERO <= :ATE "
                                         "and NF_SERIE = :SERIE order by NF_NUMERO, NF_SERIE, ID_REGISTRO")
                              .arg(kColunas),
                          &t);
    q.param(QStringLiteral("DE")).setInteger(de);
    q.param(QStringLiteral("ATE")).setInteger(ate);
    q.param(QStringLiteral("SERIE")).setString(serie);
    q.open();
    QList<TLinhaNFe> linhas;
    for (; !q.eof(); q.next())
        linhas << linhaDe(q);
    return linhas;
}

void TListaNFe::MostraLinhas(QList<TLinhaNFe> linhas)
{
    // Without this a later BuscaMaisLinhas would append rows of the previous statement to the ones
    // given here.
    m_cursor.reset();
    m_linhas = std::move(linhas);
}

void TListaNFe::AtualizaLinha(int i, const TLinhaNFe &linha)
{
    if (i >= 0 && i < m_linhas.size())
        m_linhas[i] = linha;
}

// The rows after i move up by one, so indexes kept by a caller past that point no longer fit. An
// index outside the list is ignored.
void TListaNFe::RemoveLinha(int i)
{
    if (i >= 0 && i < m_linhas.size())
        m_linhas.removeAt(i);
}

const QList<TLinhaNFe> &TListaNFe::Seleciona(TSelecaoNFe s)
{
    m_selecao = s;
    // Ultimas is a row limit and not a status, so the earlier status selection stays in force for
    // the next AplicaFiltro.
    if (s != TSelecaoNFe::Ultimas)
        m_filtroStatus = s;
    m_colunas.clear();
    return abre(Sql(s), false);
}

// Nothing is queried here. False means an unknown column or a value that does not suit its type,
// and the conditions already kept are then unchanged.
bool TListaNFe::AdicionaCondicaoColuna(const QString &campo, const QVariant &valor,
                                       const QVariant &valorFinal)
{
    const TCampoGradeNFe *c = CampoGradeNFe(campo);
    if (!c || c->tipo == TTipoCampoNFe::Outro)
        return false;
    TCondicaoColuna k{c->campo, valor, valorFinal};
    switch (c->tipo) {
    case TTipoCampoNFe::Data:
        if (!valor.toDate().isValid() || !valorFinal.toDate().isValid())
            return false;
        break;
    case TTipoCampoNFe::Inteiro: {
        const QString texto = valor.toString().trimmed();
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        // toLongLong accepts a sign, so signs are refused apart: "-5" and "+5" fail, while "007"
        // is kept as 7.
        if (texto.isEmpty() || !ok || texto.contains(QLatin1Char('+')) || texto.contains(QLatin1Char('-')))
            return false;
        k.valor = n;
        break;
    }
    case TTipoCampoNFe::Texto:
        if (valor.toString().isEmpty())
            return false;
        k.valor = valor.toString().trimmed();
        break;
    case TTipoCampoNFe::Outro:
        return false;
    }
    // One condition per column: the new one replaces the old and goes to the end, which can shift
    // the parameter numbers of the others.
    m_colunas.removeIf([&](const TCondicaoColuna &x) { return x.campo == c->campo; });
    m_colunas.append(k);
    return true;
}

const QList<TLinhaNFe> &TListaNFe::AplicaFiltro()
{
    // Must be tested before abre empties the rows. With nothing in the list the status restriction
    // is dropped, and the column conditions then search every status.
    if (m_linhas.isEmpty())
        m_filtroStatus = TSelecaoNFe::Todas;
    return abre(SqlFiltro(m_filtroStatus, m_colunas), true);
}

const QList<TLinhaNFe> &TListaNFe::LimpaFiltro()
{
    m_colunas.clear();
    return Seleciona(TSelecaoNFe::Todas);
}

// Follows the status groups of condicao: green for '100', red for the cancelled group, grey for
// the void or denied one, which turns white on a selected row. Any other status keeps the caller's
// text colour.
QColor CorStatusNFe(const QString &status, bool selecionada, const QColor &corTexto)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("100"))
        return QColor(0, 128, 0);
    if (s == QLatin1String("101") || s == QLatin1String("151") || s == QLatin1String("155"))
        return QColor(255, 0, 0);
    if (s == QLatin1String("102") || s == QLatin1String("110") || s == QLatin1String("301") ||
        s == QLatin1String("302") || s == QLatin1String("303"))
        return selecionada ? QColor(255, 255, 255) : QColor(192, 192, 192);
    return corTexto;
}

QString TextoStatusLinha(const TLinhaNFe &l)
{
    return l.status + QStringLiteral(" - ") + l.descricaoStatus;
}

} // namespace tavil::issuer
