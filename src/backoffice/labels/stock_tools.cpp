/*
 * Holds the database work behind two stock tools: giving products internal bar codes, and counting
 * the stock. For bar codes, products are read, marked with generated codes in memory, and stored
 * in one transaction that takes all or none. For the count, scans, typed codes and imported files
 * add up in TB_COMPARA, where a row is keyed by product identifier or by bar code; the comparison
 * and the list of codes not found are then read from that table.
 */
#include "backoffice/labels/stock_tools.h"

#include <functional>
#include <map>
#include <set>

#include "platform/core/cp1252.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::labels {

using platform::db::Query;

// Seven digits: 2, the last five digits of the identifier, and 0. Identifier 42 gives "2000420".
// From 100000 on the leading digits drop out, so 123456 gives "2234560", the same as 23456;
// GravaCodigosBarras looks for such repeats before storing.
QString CodigoBarrasInterno(int identificador)
{
    return QStringLiteral("2") + (QStringLiteral("00000") + QString::number(identificador)).right(5) +
           QStringLiteral("0");
}

namespace {

QString listaIds(const QList<int> &ids)
{
    QStringList l;
    for (int id : ids)
        l << QString::number(id); // integers only: nothing typed reaches the statement
    return l.join(QLatin1Char(','));
}

// The listed identifiers in batches the statement can hold.
template <typename F> void emLotes(const QList<int> &ids, F f)
{
    // 2500 identifiers make calls with 1000, 1000 and 500; an empty list makes no call, so the
    // statement never gets an empty "in ()".
    constexpr int kLote = 1000;
    for (qsizetype i = 0; i < ids.size(); i += kLote)
        f(ids.mid(i, kLote));
}

} // namespace

// Returns the active products of the chosen units in the order of the identifiers given. An
// identifier that repeats counts once, and one the filter leaves out is skipped.
std::vector<TProdutoCodigoBarras> ProdutosCodigoBarras(platform::db::Connection &conexao,
                                                       const QList<int> &identificadores,
                                                       const TFiltroCodigoBarras &filtro)
{
    // Collects the results of all batches by identifier, because the statement has no order of its
    // own and the caller's order is restored afterwards.
    std::map<int, TProdutoCodigoBarras> achados;
    QStringList unidades;
    if (filtro.kg)
        unidades << QStringLiteral("e.UNI_MEDIDA = 'KG'");
    if (filtro.ku)
        unidades << QStringLiteral("e.UNI_MEDIDA = 'KU'");
    // Without a unit there is nothing to look for, and the condition built below would have empty
    // parentheses.
    if (unidades.isEmpty())
        return {};
    emLotes(identificadores, [&](const QList<int> &lote) {
        Query q(conexao,
                QStringLiteral("select tei.ID_IDENTIFICADOR, tei.ID_ESTOQUE, e.DESCRICAO, e.UNI_MEDIDA, "
                               "p.COD_BARRA, e.STATUS from TB_EST_IDENTIFICADOR tei "
                               "join TB_ESTOQUE e on e.ID_ESTOQUE = tei.ID_ESTOQUE "
                               "join TB_EST_PRODUTO p on p.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                               "where tei.ID_IDENTIFICADOR in (%1) and e.STATUS = 'A' and (%2)%3")
                    .arg(listaIds(lote), unidades.join(QStringLiteral(" or ")),
                         filtro.somenteSemCodigo
                             ? QStringLiteral(" and (p.COD_BARRA = '' or p.COD_BARRA is null)")
                             : QString()));
        for (q.open(); !q.eof(); q.next()) {
            TProdutoCodigoBarras p;
            p.identificador = q.field(0).asInteger();
            p.idEstoque = q.field(1).isNull() ? 0 : q.field(1).asInteger();
            p.descricao = q.field(2).asString().left(22);
            p.uniMedida = q.field(3).isNull() ? QStringLiteral("UN") : q.field(3).asString();
            p.codBarra = filtro.somenteSemCodigo ? q.field(4).asString() : QString();
            p.status = q.field(5).asString();
            achados[p.identificador] = p;
        }
    });
    std::vector<TProdutoCodigoBarras> r;
    std::set<int> vistos;
    for (int id : identificadores) {
        const auto it = achados.find(id);
        // The insert succeeds only the first time an identifier is seen, which drops the repeats.
        if (it != achados.end() && vistos.insert(id).second)
            r.push_back(it->second);
    }
    return r;
}

// The selection holds positions in the vector, not identifiers, and positions outside it are
// skipped. This changes memory only; the gerado mark is what makes GravaCodigosBarras store a row.
void GeraCodigosBarras(std::vector<TProdutoCodigoBarras> &produtos, const QList<int> &selecionados)
{
    for (int i : selecionados) {
        if (i < 0 || i >= int(produtos.size()))
            continue;
        produtos[i].codBarra = CodigoBarrasInterno(produtos[i].identificador);
        produtos[i].gerado = true;
    }
}

// Works in two passes inside one transaction: first every generated code is checked against the
// run and the database, then the codes are stored. A conflict or a failed update returns before
// the commit, so the result holds either conflicts, or the failed item with a count of 0, or the
// number stored.
TGravacaoCodigosBarras GravaCodigosBarras(platform::db::Connection &conexao,
                                          const std::vector<TProdutoCodigoBarras> &produtos)
{
    TGravacaoCodigosBarras r;
    std::map<QString, QStringList> porCodigo; // code → products of the run
    // The identifiers behind each code, used below to tell a product's own stored row from another
    // product with the same code.
    std::map<QString, std::set<int>> idsPorCodigo;
    for (const TProdutoCodigoBarras &p : produtos) {
        if (!p.gerado)
            continue;
        porCodigo[p.codBarra] << QString::number(p.identificador) + QStringLiteral(" - ") +
                                     p.descricao.trimmed();
        idsPorCodigo[p.codBarra].insert(p.identificador);
    }
    if (porCodigo.empty())
        return r;
    platform::db::Transaction t(conexao);
    Query outro(
        conexao,
        QStringLiteral("select p.ID_IDENTIFICADOR, e.DESCRICAO from TB_EST_PRODUTO p "
                       "left join TB_EST_IDENTIFICADOR tei on tei.ID_IDENTIFICADOR = p.ID_IDENTIFICADOR "
                       "left join TB_ESTOQUE e on e.ID_ESTOQUE = tei.ID_ESTOQUE "
                       "where p.COD_BARRA = :COD_BARRA order by p.ID_IDENTIFICADOR"),
        &t);
    for (auto &[codigo, lista] : porCodigo) {
        // Starts with the products of this run, so two of them sharing a code are a conflict even
        // if the database does not have that code yet.
        QStringList todos = lista;
        outro.close();
        outro.param(QStringLiteral("COD_BARRA")).setString(codigo);
        for (outro.open(); !outro.eof(); outro.next()) {
            const int id = outro.field(0).asInteger();
            // A product of the run that already has this code stored is in the list from the
            // start; adding it again would report it as in conflict with itself.
            if (!idsPorCodigo[codigo].count(id))
                todos << QString::number(id) + QStringLiteral(" - ") + outro.field(1).asString().trimmed();
        }
        // One entry is the product itself. Identifiers 23456 and 123456 generated together give
        // two entries under "2234560" and are reported.
        if (todos.size() > 1)
            r.conflitos.push_back({codigo, todos});
    }
    outro.close();
    if (!r.conflitos.empty())
        return r; // the transaction rolls back: nothing stored
    Query q(conexao,
            QStringLiteral("update TB_EST_PRODUTO set COD_BARRA = :COD_BARRA where ID_IDENTIFICADOR = "
                           ":ID_IDENTIFICADOR"),
            &t);
    for (const TProdutoCodigoBarras &p : produtos) {
        if (!p.gerado)
            continue;
        q.param(QStringLiteral("COD_BARRA")).setString(p.codBarra);
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(p.identificador);
        try {
            q.execute();
        } catch (const platform::db::DbError &) {
            // The updates counted so far are undone with the transaction, so the count goes back
            // to zero.
            r.gravados = 0;
            r.falhouItem = p.descricao; // the transaction rolls back: nothing of the run stored
            return r;
        }
        ++r.gravados;
    }
    t.commit();
    return r;
}

QString MensagemConflitosCodigoBarras(const std::vector<TConflitoCodigoBarras> &conflitos)
{
    QString m =
        QStringLiteral("Não foi possível gravar os dados: os códigos de barras abaixo ficariam em mais "
                       "de um produto. Nenhum código foi gravado.");
    for (const TConflitoCodigoBarras &c : conflitos)
        m += QStringLiteral("\r\r") + c.codigo + QStringLiteral(":\r") + c.produtos.join(QLatin1Char('\r'));
    return m;
}

// --- the stock count ---

namespace {

// Adds a quantity to the row of one key. The parameter chave is a column name placed in the
// statement text, so it must come from the code, as in the two callers below; the key's value is
// bound by liga. The casts give the parameters a type, which Firebird cannot work out for a bare
// parameter in a select list.
void somaContagem(platform::db::Connection &conexao, const QString &chave,
                  const std::function<void(Query &)> &liga, double quantidade,
                  platform::db::Transaction *transacao)
{
    // one statement: the row's own stored value is incremented, or the row inserted when absent
    const QString sql =
        QStringLiteral("merge into TB_COMPARA c using (select cast(:CHAVE as %2) as CHAVE, "
                       "cast(:QTD as numeric(18,4)) as QTD from RDB$DATABASE) s "
                       "on c.%1 = s.CHAVE "
                       "when matched then update set c.QTD_ATUAL = coalesce(c.QTD_ATUAL, 0) + s.QTD "
                       "when not matched then insert (%1, QTD_ATUAL) values (s.CHAVE, s.QTD)")
            .arg(chave, chave == QLatin1String("COD_BARRA") ? QStringLiteral("varchar(60)")
                                                            : QStringLiteral("integer"));
    const auto roda = [&](platform::db::Transaction *t) {
        Query q(conexao, sql, t);
        liga(q);
        q.param(QStringLiteral("QTD")).setDouble(quantidade);
        q.execute();
    };
    // Inside the caller's transaction there is one attempt and no commit: the caller decides on
    // both, and an error passes straight to it.
    if (transacao) {
        roda(transacao);
        return;
    }
    // Each attempt has a new transaction, since the failed one ends with its scope. Only a
    // deadlock or a unique violation is tried again, up to 20 attempts in all; any other error, or
    // the twentieth failure, goes to the caller.
    for (int tentativa = 1;; ++tentativa) {
        try {
            platform::db::Transaction t(conexao);
            roda(&t);
            t.commit();
            return;
        } catch (const platform::db::DbError &e) {
            // another station's count of the same key committed in between: counted again on its row
            if (tentativa >= 20 || !(e.isDeadlock() || e.isUniqueViolation()))
                throw;
        }
    }
}

} // namespace

// Counts on the row keyed by the product's identifier, which is separate from a row the same
// product may have under its bar code.
void SomaContagemProduto(platform::db::Connection &conexao, int identificador, double quantidade,
                         platform::db::Transaction *transacao)
{
    somaContagem(
        conexao, QStringLiteral("ID_IDENTIFICADOR"),
        [&](Query &q) { q.param(QStringLiteral("CHAVE")).setInteger(identificador); }, quantidade, transacao);
}

// Takes the code as given without looking for a product, so an unknown code is counted too and
// appears later in ItensNaoEncontrados.
void SomaContagemCodigo(platform::db::Connection &conexao, const QString &codBarra, double quantidade,
                        platform::db::Transaction *transacao)
{
    somaContagem(
        conexao, QStringLiteral("COD_BARRA"),
        [&](Query &q) { q.param(QStringLiteral("CHAVE")).setString(codBarra); }, quantidade, transacao);
}

// Reads lines such as "789|12,5", which gives code "789" and quantity 12.5. Reading stops at the
// first bad line: its number, counted from 1, goes to linhaRuim, and the lines before it are
// returned. When all lines are good linhaRuim is 0, and a null pointer is accepted.
std::vector<TLinhaContagem> LeArquivoContagem(const QByteArray &conteudo, int *linhaRuim)
{
    std::vector<TLinhaContagem> r;
    if (linhaRuim)
        *linhaRuim = 0;
    QList<QByteArray> linhas = conteudo.split('\n');
    // Only the empty piece after the final line break is dropped; an empty line elsewhere has no
    // fields and counts as bad.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast(); // the end of the last line
    int n = 0;
    for (QByteArray l : linhas) {
        ++n;
        if (l.endsWith('\r'))
            l.chop(1);
        const QStringList campos = platform::fromCp1252(l).split(QLatin1Char('|'));
        // Fields after the second are ignored, but the code may not be blank.
        bool ok = campos.size() >= 2 && !campos.at(0).trimmed().isEmpty();
        double qtd = 0;
        if (ok) {
            QString t = campos.at(1).trimmed();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            qtd = t.toDouble(&ok);
            ok = ok && !campos.at(1).contains(QLatin1Char('.')); // the decimal separator is the comma
        }
        if (!ok) {
            if (linhaRuim)
                *linhaRuim = n;
            return r;
        }
        r.push_back({campos.at(0).trimmed(), qtd});
    }
    return r;
}

QString MensagemEstruturaContagem()
{
    return QStringLiteral("Arquivo com estrutura inválida. Estrutura correta:\rCódigo|Quantidade. "
                          "Ex:9999999999999|99");
}

// No transaction is passed on, so each line is committed by itself. When a bad line is met, the
// lines before it are still counted and the result is false.
bool ImportaArquivoContagem(platform::db::Connection &conexao, const QByteArray &conteudo)
{
    int ruim = 0;
    const std::vector<TLinhaContagem> linhas = LeArquivoContagem(conteudo, &ruim);
    for (const TLinhaContagem &l : linhas)
        SomaContagemCodigo(conexao, l.codBarra, l.quantidade);
    return ruim == 0;
}

// Puts the products in the count with quantity 0. A product that already has a row keyed by its
// identifier goes back to 0 as well, and the single transaction makes the whole list take effect
// together.
void CarregaItensContagem(platform::db::Connection &conexao, const QList<int> &identificadores)
{
    platform::db::Transaction t(conexao);
    Query q(conexao,
            QStringLiteral("update or insert into TB_COMPARA (ID_IDENTIFICADOR, QTD_ATUAL) values "
                           "(:ID_IDENTIFICADOR, 0) matching (ID_IDENTIFICADOR)"),
            &t);
    for (int id : identificadores) {
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
        q.execute();
    }
    t.commit();
}

// One product can have a row by identifier and another by bar code; the "or" removes both. A null
// column matches neither side.
void ExcluiContagem(platform::db::Connection &conexao, int identificador, const QString &codBarra)
{
    Query q(conexao,
            QStringLiteral("delete from TB_COMPARA where ID_IDENTIFICADOR = :ID or COD_BARRA = :COD"));
    q.param(QStringLiteral("ID")).setInteger(identificador);
    q.param(QStringLiteral("COD")).setString(codBarra);
    q.execute();
}

void LimpaContagem(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("delete from TB_COMPARA"));
    q.execute();
}

// Finds active products by description, in the way modo says, or by exact bar code, by reference,
// or by stock item or product number, whichever matches.
std::vector<TItemProcura> ProcuraItensContagem(platform::db::Connection &conexao, const QString &texto,
                                               TModoProcura modo)
{
    // The condition is one of three fixed texts and what the user typed is bound as :T, so it does
    // not become part of the statement.
    const QString descricao = modo == TModoProcura::CampoInteiro ? QStringLiteral("upper(e.DESCRICAO) = :T")
                              : modo == TModoProcura::ComecandoCom
                                  ? QStringLiteral("upper(e.DESCRICAO) starting with upper(:T)")
                                  : QStringLiteral("e.DESCRICAO containing :T");
    // The description gets its variations appended, as in "Camisa - Azul / G". The price is the
    // first one present of promotional, wholesale other than 0, and sale: no promotion, wholesale
    // 0 and sale 12.50 give 12.50.
    Query q(conexao,
            QStringLiteral(
                "select tei.ID_IDENTIFICADOR, e.DESCRICAO || case when p.ID_NIVEL1 is not null then ' - ' "
                "|| coalesce(n1.DESCRICAO, '') else '' end || case when p.ID_NIVEL2 is not null then ' / ' "
                "|| coalesce(n2.DESCRICAO, '') else '' end, p.COD_BARRA, p.QTD_ATUAL, "
                "coalesce((select sp.PRC_PROMOCIONAL from SP_PRECO_PROMOCIONAL(tei.ID_IDENTIFICADOR) sp), "
                "nullif(e.PRC_ATACADO, 0), e.PRC_VENDA) "
                "from TB_EST_IDENTIFICADOR tei join TB_ESTOQUE e on e.ID_ESTOQUE = tei.ID_ESTOQUE "
                "join TB_EST_PRODUTO p on p.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                "left join TB_EST_PROD_NIVEL1 n1 on n1.ID_NIVEL1 = p.ID_NIVEL1 "
                "left join TB_EST_PROD_NIVEL2 n2 on n2.ID_NIVEL2 = p.ID_NIVEL2 "
                "where e.STATUS = 'A' and (%1 or p.COD_BARRA = :T or upper(p.REFERENCIA) = upper(:T) "
                "or tei.ID_ESTOQUE = :N or tei.ID_IDENTIFICADOR = :N) order by e.DESCRICAO, "
                "tei.ID_IDENTIFICADOR")
                .arg(descricao));
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    q.param(QStringLiteral("T")).setString(texto);
    // The number columns are integers, so text that is not a number, or is too large, is sent as
    // 0. A 13-digit bar code such as 7891234567890 is one of these and is found through the text
    // comparison.
    q.param(QStringLiteral("N")).setInteger(ok && n > 0 && n <= 2147483647 ? n : 0);
    std::vector<TItemProcura> r;
    const auto d = [&](int i) { return q.field(i).isNull() ? 0.0 : q.field(i).asDouble(); };
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString(), d(3), d(4)});
    return r;
}

std::vector<std::pair<int, QString>> ClientesListaPresentes(platform::db::Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select ID_CLIENTE, NOME from TB_CLIENTE where STATUS = 'A' and ID_CLIENTE <> 0 "
                           "order by NOME"));
    std::vector<std::pair<int, QString>> r;
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asInteger(), q.field(1).asString());
    return r;
}

// Gives one line per match between a counted row and a product, by identifier or by bar code. A
// product counted both ways therefore has two lines, each with its own counted quantity, and a bar
// code shared by two products gives a line for each.
std::vector<TItemConferencia> ItensConferencia(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral(
                         "select tei.ID_IDENTIFICADOR, p.COD_BARRA, e.DESCRICAO, e.UNI_MEDIDA, e.PRC_VENDA, "
                         "tc.QTD_ATUAL, p.QTD_ATUAL from TB_COMPARA tc "
                         "join TB_EST_PRODUTO p on p.ID_IDENTIFICADOR = tc.ID_IDENTIFICADOR "
                         "or p.COD_BARRA = tc.COD_BARRA "
                         "join TB_EST_IDENTIFICADOR tei on tei.ID_IDENTIFICADOR = p.ID_IDENTIFICADOR "
                         "join TB_ESTOQUE e on e.ID_ESTOQUE = tei.ID_ESTOQUE "
                         "order by e.DESCRICAO, tei.ID_IDENTIFICADOR"));
    std::vector<TItemConferencia> r;
    const auto d = [&](int i) { return q.field(i).isNull() ? 0.0 : q.field(i).asDouble(); };
    for (q.open(); !q.eof(); q.next()) {
        TItemConferencia i;
        i.identificador = q.field(0).asInteger();
        i.codBarra = q.field(1).asString();
        i.produto = q.field(2).asString();
        i.uniMedida = q.field(3).asString();
        i.prcVenda = d(4);
        // Counted and stock quantities are both called QTD_ATUAL in their tables, so the fields
        // are read by position: 5 is the count and 6 the stock. A null in either is read as 0.
        i.qtdColetada = d(5);
        i.qtdEstoque = d(6);
        r.push_back(i);
    }
    return r;
}

// Uses the same match by identifier or bar code as ItensConferencia, but negated, to list the
// counted rows that belong to no product.
std::vector<TNaoEncontrado> ItensNaoEncontrados(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral(
                         "select tc.COD_BARRA, tc.QTD_ATUAL from TB_COMPARA tc where not exists (select 1 "
                         "from TB_EST_PRODUTO p join TB_EST_IDENTIFICADOR tei on tei.ID_IDENTIFICADOR = "
                         "p.ID_IDENTIFICADOR where p.ID_IDENTIFICADOR = tc.ID_IDENTIFICADOR or p.COD_BARRA = "
                         "tc.COD_BARRA) order by tc.COD_BARRA"));
    std::vector<TNaoEncontrado> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString(), q.field(1).isNull() ? 0.0 : q.field(1).asDouble()});
    return r;
}

} // namespace tavil::backoffice::labels
