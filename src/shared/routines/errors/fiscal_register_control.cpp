/*
 * Keeps an MD5 key for each fiscal register row and, for each group of registers, a counter whose
 * digest is stored in TB_CONTROLREG_SIS. A row's key is the digest of its column texts, read
 * through a view or table and written back to the table behind it; checking recomputes the digest
 * and compares. Group counters live in Firebird generators and are advanced after each row
 * inserted here, so a stored counter digest can be compared with the generator or with a fresh row
 * count. The document functions at the end insert register rows and advance the counter, or
 * recompute keys once the rows are complete.
 */
#include "shared/routines/errors/fiscal_register_control.h"

#include <memory>

#include <QCryptographicHash>
#include <QStringList>

#include "platform/core/cp1252.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

// The digest's salt: tavil.ini [PAF] CHAVE_PREFIXO / CHAVE_SUFIXO. The shipped values (config/padrao.ini)
// are the ones the initial rows of TB_CONTROLREG_SIS (database script) were computed with; the three
// programs must agree.
QByteArray saltoDigesto(const char *chave)
{
    return platform::toCp1252(LeConfiguracaoInstalacao(QStringLiteral("PAF"), QString::fromLatin1(chave)));
}

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

// Register groups and the statement that counts their rows. Group codes are checked against this table
// before they name a generator.
struct GrupoRegistros
{
    // Two-letter code; it is also the TABELA value in TB_CONTROLREG_SIS and part of the
    // generator's name.
    const char *grupo;
    // Must return one row with the total in its first column, since contaGrupo reads field 0 of
    // the first row.
    const char *contagem;
};

// A register row inserted with an increment of 1 has to raise its group's total by 1, or a later
// check against the count stops matching. In JX, sale invoices and their items therefore count
// only when they have a row in TB_J1_PAF or TB_J2_PAF.
const GrupoRegistros kGrupos[] = {
    {"RX", "select (select count(*) from TB_IFS) + (select count(*) from TB_REDUCAOZ)"
           " + (select count(*) from TB_REDUCAOZ_TOTALIZAP) + (select count(*) from TB_CUPOM)"
           " + (select count(*) from TB_CUPOM_ITEM) + (select count(*) from TB_IMPRESSAO_NFISCAL)"
           " + (select count(*) from TB_CUPOM_FMAPAGTO) from RDB$DATABASE"},
    {"DX",
     "select (select count(*) from TB_PED_VENDA_ITEM) + (select count(*) from TB_PEDIDO_VENDA)"
     " + (select count(*) from TB_OS) + (select count(*) from TB_OS_ITEM) + (select count(*) from TB_D4_PAF)"
     " from RDB$DATABASE"},
    {"PX", "select count(*) from TB_EST_IDENTIFICADOR"},
    {"AX", "select count(*) from TB_A2_PAF"},
    {"SX",
     "select (select count(ID_PREVENDA) from TB_PREVENDA) + (select count(ID_ITEMPREV) from TB_PREVENDA_ITEM)"
     " from RDB$DATABASE"},
    {"HX", "select count(*) from TB_H2_PAF"},
    {"EX", "select count(*) from TB_E1_SIS"},
    {"JX",
     "select (select count(*) from TB_NFVENDA V where exists (select 1 from TB_J1_PAF J where J.ID_NFVENDA ="
     " V.ID_NFVENDA)) + (select count(*) from TB_NFMANUAL) + (select count(*) from TB_NFMANUAL_ITEM)"
     " + (select count(*) from TB_J1_PAF_NFCOMPRA) + (select count(*) from TB_J2_PAF_NFCOMPRA)"
     " + (select count(*) from TB_NFV_ITEM I where exists (select 1 from TB_J2_PAF J where J.ID_NFVITEM ="
     " I.ID_NFVITEM)) from RDB$DATABASE"},
};

// The match is exact and case-sensitive; null means an unknown group. The pointer refers to the
// static table, so nobody owns or frees it.
const GrupoRegistros *grupoDe(const QString &grupo)
{
    for (const GrupoRegistros &g : kGrupos) {
        if (grupo == QLatin1String(g.grupo))
            return &g;
    }
    return nullptr;
}

// Where a register type's content is read and its key written.
struct Destino
{
    QString fonte;    // table or view with the content (and CHAVE)
    QString idFonte;  // its id column
    bool porModulo;   // the source also filters by ID_MODULO
    QString tabela;   // table that keeps the key
    QString idTabela; // its id column
};

// Fills d and returns true for a known type; for an unknown one it returns false and leaves d
// untouched. The module matters only to D2, D3, J1 and J2, whose views mix rows kept in different
// tables.
bool destinoDe(const QString &tipo, int modulo, Destino &d)
{
    // Types with one target whatever the module. Several share a target: all the A2 variants read
    // different views but keep the key in TB_A2_PAF, and E2 and P2 are the same row under two
    // names.
    static const struct
    {
        const char *tipo, *fonte, *idFonte, *tabela, *idTabela;
    } fixos[] = {
        {"A2", "V_CUPOM_PAF_A2", "ID", "TB_A2_PAF", "ID"},
        {"A2_CUPOM", "V_CUPOM_PAF_A2_CUPOM", "ID", "TB_A2_PAF", "ID"},
        {"A2_NF", "V_CUPOM_PAF_A2_NF", "ID", "TB_A2_PAF", "ID"},
        {"A2_NFE", "V_CUPOM_PAF_A2_NFE", "ID", "TB_A2_PAF", "ID"},
        {"A2_NFE_SC", "V_NFCE_PAF_A2_NFE", "ID", "TB_A2_PAF", "ID"},
        {"A2_NFMANUAL", "V_CUPOM_PAF_A2_NFMANUAL", "ID", "TB_A2_PAF", "ID"},
        {"A2_NFCE", "V_CUPOM_PAF_A2_NFCE", "ID", "TB_A2_PAF", "ID"},
        {"A2_NFCOMPRA", "V_CUPOM_PAF_A2_NFCOMPRA", "ID", "TB_A2_PAF", "ID"},
        {"E1", "TB_E1_SIS", "ID", "TB_E1_SIS", "ID"},
        {"E2", "V_CUPOM_PAF_E2_P2", "ID_IDENTIFICADOR", "TB_EST_IDENTIFICADOR", "ID_IDENTIFICADOR"},
        {"P2", "V_CUPOM_PAF_E2_P2", "ID_IDENTIFICADOR", "TB_EST_IDENTIFICADOR", "ID_IDENTIFICADOR"},
        {"E3", "V_CUPOM_PAF_E3", "ID", "TB_E1_SIS", "ID"},
        {"D4", "V_CUPOM_PAF_D4", "ID", "TB_D4_PAF", "ID"},
        {"R02", "V_CUPOM_PAF_R02", "ID_CONTADZ", "TB_REDUCAOZ", "ID_CONTADZ"},
        {"R03", "V_CUPOM_PAF_R03", "ID_TOTALIZAP", "TB_REDUCAOZ_TOTALIZAP", "ID_TOTALIZAP"},
        {"R04", "V_CUPOM_PAF_R04", "ID_CUPOM", "TB_CUPOM", "ID_CUPOM"},
        {"R05", "V_CUPOM_PAF_R05", "ID_ITEMCUP", "TB_CUPOM_ITEM", "ID_ITEMCUP"},
        {"R06", "V_CUPOM_PAF_R06", "ID_NFISCAL", "TB_IMPRESSAO_NFISCAL", "ID_NFISCAL"},
        {"R07", "V_CUPOM_PAF_R07", "ID_NUMPAG", "TB_CUPOM_FMAPAGTO", "ID_NUMPAG"},
        {"S2", "V_CUPOM_PAF_S2", "ID_PREVENDA", "TB_PREVENDA", "ID_PREVENDA"},
        {"S3", "V_CUPOM_PAF_S3", "ID_ITEMPREV", "TB_PREVENDA_ITEM", "ID_ITEMPREV"},
        {"H2", "V_CUPOM_PAF_H2", "ID", "TB_H2_PAF", "ID"},
    };
    for (const auto &f : fixos) {
        if (tipo == QLatin1String(f.tipo)) {
            d = {QLatin1String(f.fonte), QLatin1String(f.idFonte), false, QLatin1String(f.tabela),
                 QLatin1String(f.idTabela)};
            return true;
        }
    }
    if (tipo == QLatin1String("D2")) {
        // The view calls its id ID_PEDIDO for both origins, while the key goes to the table of
        // that origin: module 22 updates TB_OS by ID_OS, any other module TB_PEDIDO_VENDA by
        // ID_PEDIDO.
        d = {QStringLiteral("V_CUPOM_PAF_D2"), QStringLiteral("ID_PEDIDO"), true,
             modulo == 22 ? QStringLiteral("TB_OS") : QStringLiteral("TB_PEDIDO_VENDA"),
             modulo == 22 ? QStringLiteral("ID_OS") : QStringLiteral("ID_PEDIDO")};
        return true;
    }
    if (tipo == QLatin1String("D3")) {
        d = {QStringLiteral("V_CUPOM_PAF_D3"), QStringLiteral("ID_ITEMPED"), true,
             modulo == 22 ? QStringLiteral("TB_OS_ITEM") : QStringLiteral("TB_PED_VENDA_ITEM"),
             modulo == 22 ? QStringLiteral("ID_ITEMOS") : QStringLiteral("ID_ITEMPED")};
        return true;
    }
    if (tipo == QLatin1String("J1") || tipo == QLatin1String("J2")) {
        const bool j1 = tipo == QLatin1String("J1");
        d.fonte = j1 ? QStringLiteral("V_CUPOM_PAF_J1") : QStringLiteral("V_CUPOM_PAF_J2");
        d.idFonte = j1 ? QStringLiteral("ID") : QStringLiteral("ID_ITEM");
        d.porModulo = true;
        if (modulo == 5) {
            d.tabela = j1 ? QStringLiteral("TB_J1_PAF") : QStringLiteral("TB_J2_PAF");
            d.idTabela = j1 ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFVITEM");
        } else if (modulo == 6) {
            d.tabela = j1 ? QStringLiteral("TB_J1_PAF_NFCOMPRA") : QStringLiteral("TB_J2_PAF_NFCOMPRA");
            d.idTabela = j1 ? QStringLiteral("ID_NFCOMPRA") : QStringLiteral("ID_NFCITEM");
        } else {
            // Any module other than 5 (sale invoices) and 6 (purchase invoices) ends here, among
            // them 0, the value used when a query has no ID_MODULO column.
            d.tabela = j1 ? QStringLiteral("TB_NFMANUAL") : QStringLiteral("TB_NFMANUAL_ITEM");
            d.idTabela = j1 ? QStringLiteral("ID_NFMANUAL") : QStringLiteral("ID_MANITEM");
        }
        return true;
    }
    return false;
}

// SQL parameters cannot stand for table or column names, so these go in as text and only the
// values are bound. For D2 in module 22 the statement becomes "update TB_OS set CHAVE = :CHAVE
// where ID_OS = :ID".
void gravaChave(Connection &c, Transaction *t, const QString &tabela, const QString &idTabela, qint64 id,
                const QString &chave)
{
    // Table and column names come from the fixed tables above.
    Query u(c, QStringLiteral("update %1 set CHAVE = :CHAVE where %2 = :ID").arg(tabela, idTabela), t);
    u.param(QStringLiteral("CHAVE")).setString(chave.toUpper());
    u.param(QStringLiteral("ID")).setInteger(id);
    u.execute();
}

// Case is ignored, and blanks around the stored key b are dropped. Callers pass a computed digest
// as a, so an empty stored key matches nothing.
bool mesmaChave(const QString &a, const QString &b)
{
    return a.toUpper() == b.trimmed().toUpper();
}

int contaGrupo(Connection &c, Transaction *t, const GrupoRegistros &g)
{
    Query q(c, QString::fromLatin1(g.contagem), t);
    q.open();
    return q.field(0).asInteger();
}

// Gives an empty text when the group has no control row; that equals no digest, so the group then
// counts as not matching.
QString chaveControle(Connection &c, Transaction *t, const QString &grupo)
{
    Query q(c, QStringLiteral("select CHAVE from TB_CONTROLREG_SIS where TABELA = :TABELA"), t);
    q.param(QStringLiteral("TABELA")).setString(grupo);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// What is stored is the digest of the number's decimal text: for 12, DigestoPAF("12"). It is an
// update, so a group without a control row stays without one.
void gravaControle(Connection &c, Transaction *t, const QString &grupo, int valor)
{
    Query u(c, QStringLiteral("update TB_CONTROLREG_SIS set CHAVE = :CHAVE where TABELA = :TABELA"), t);
    u.param(QStringLiteral("CHAVE")).setString(DigestoPAF(QString::number(valor)));
    u.param(QStringLiteral("TABELA")).setString(grupo);
    u.execute();
}

// Firebird generators stand outside transaction control: the value set here remains even if the
// caller's transaction is rolled back. The name is put into the statement as text, so it must come
// from a group already found by grupoDe.
void defineGerador(Connection &c, const QString &gerador, int valor)
{
    c.executeImmediate(QStringLiteral("SET GENERATOR %1 TO %2").arg(gerador).arg(valor));
}

} // namespace

// The result is 32 upper-case hexadecimal digits of MD5 over prefix, content and suffix. The
// content is hashed as Windows-1252 bytes, where "ç" is one byte and not the two of UTF-8; another
// encoding would change the key of every row with accented text.
QString DigestoPAF(const QString &conteudo)
{
    // Both salts are read on the first call and kept until the program ends, so a change in the
    // settings takes effect at the next start.
    static const QByteArray prefixo = saltoDigesto("CHAVE_PREFIXO");
    static const QByteArray sufixo = saltoDigesto("CHAVE_SUFIXO");
    const QByteArray texto = prefixo + platform::toCp1252(conteudo) + sufixo;
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex().toUpper());
}

// Joins the texts of the current row's columns in the order of the query, without a separator: 12
// and "AB" give "12AB". Column order, added or removed columns and the way a value turns into text
// are thus all part of the key; changing a view changes the digests of its rows.
QString ConteudoRegistroPAF(const Query &linha, const QString &tipo, bool variacaoD3, bool variacaoR07,
                            bool excecaoD2)
{
    // CHAVE must stay out because a key cannot cover itself: once written, it would change the
    // content it was computed from. The names are in upper case to match the comparison in the
    // loop below.
    QStringList fora{QStringLiteral("CHAVE"), QStringLiteral("ID_MODULO"), QStringLiteral("STATUS_NFE_NFCE")};
    if (tipo == QLatin1String("D2") && excecaoD2)
        fora << QStringLiteral("ID_ORIGEM");
    if (tipo == QLatin1String("D3") && variacaoD3)
        fora << QStringLiteral("DT_PEDIDO");
    if (tipo == QLatin1String("R07") && variacaoR07)
        fora << QStringLiteral("GNF");
    if (tipo == QLatin1String("J2"))
        fora << QStringLiteral("ID_DOC"); // repeats the document's ID, which the register file reads alone
    if (tipo == QLatin1String("S2"))
        fora << QStringLiteral("ID_PREVENDA");
    if (tipo == QLatin1String("S3"))
        fora << QStringLiteral("ID_ITEMPREV") << QStringLiteral("ID_PREVENDA");
    QString conteudo;
    for (int i = 0; i < linha.fieldCount(); ++i) {
        if (!fora.contains(linha.fieldInfo(i).name.toUpper()))
            conteudo += linha.field(i).asString();
    }
    return conteudo;
}

// In kModoConfere compares the stored digest with the current row count. In other modes it first
// checks the stored digest against the generator, then moves both by incremento. False means an
// unknown group, a mismatch or any error, since exceptions do not leave this function.
bool ControlaRegistrosPAF(Connection *conexao, const QString &grupo, int incremento, int modo, Transaction *t)
{
    const GrupoRegistros *g = grupoDe(grupo);
    // Stops before the code becomes part of a generator name or of a statement.
    if (!g)
        return false;
    try {
        Connection &c = ConexaoOuPrincipal(conexao);
        // For group AX this is GEN_TB_AX_SIS.
        const QString gerador = QStringLiteral("GEN_TB_") + grupo + QStringLiteral("_SIS");
        bool criado = false;
        int n = 0;
        try {
            // An increment of 0 reads the generator's current value without moving it.
            n = GeraNovoCodigo(c, t, gerador, 0);
        } catch (const platform::db::DbError &e) {
            // Only a missing generator is mended here, recognised by the engine's text in lower
            // case. Any other database error is thrown on and ends in the outer catch as false.
            if (!e.message().toLower().contains(QStringLiteral("generator ") + gerador.toLower() +
                                                QStringLiteral(" is not defined")))
                throw;
            c.executeImmediate(QStringLiteral("CREATE GENERATOR ") + gerador);
            defineGerador(c, gerador, 0);
            n = GeraNovoCodigo(c, gerador, 0);
            criado = true;
        }
        QString guardada = chaveControle(c, t, grupo);
        // The digest of the group code itself, such as DigestoPAF("AX"), marks a control that has
        // not counted anything yet.
        const QString inicial = DigestoPAF(grupo);

        // The check works from the real row count, not from n, so rows added or removed without
        // going through this function show up as a difference. A control still at its initial key
        // passes as well.
        if (modo == kModoConfere) {
            const int total = contaGrupo(c, t, *g);
            return mesmaChave(DigestoPAF(QString::number(total)), guardada) || mesmaChave(inicial, guardada);
        }

        // Needs both signs of an unused control, the initial key and a generator at 0. Groups
        // other than these three do not catch up; with the initial key and several rows they
        // depend on the tests below.
        if (mesmaChave(inicial, guardada) && n == 0 &&
            (grupo == QLatin1String("AX") || grupo == QLatin1String("SX") || grupo == QLatin1String("JX"))) {
            // A control taken into use after rows existed catches up with them.
            const int total = contaGrupo(c, t, *g);
            if (total > 0) {
                // The rows being registered are already in the table, so they are taken off here
                // and added again below. With 7 rows and an increment of 1, generator and key are
                // set to 6, the test below passes, and the normal step brings both to 7.
                n = total - incremento;
                defineGerador(c, gerador, n);
                gravaControle(c, t, grupo, n);
                guardada = chaveControle(c, t, grupo);
            }
        }
        // Three states are accepted: the generator was created in this call, the stored key is the
        // digest of the generator's value, or the control is at its initial key with at most one
        // row. That one row is the first of the group, inserted just before this call.
        const bool intacta = criado || mesmaChave(DigestoPAF(QString::number(n)), guardada) ||
                             (mesmaChave(inicial, guardada) && contaGrupo(c, t, *g) <= 1);
        // Neither the generator nor the key moves on a mismatch, so the difference stays visible
        // to later calls.
        if (!intacta)
            return false;
        // Zero or a negative increment sets the generator to an absolute value: 5 with -2 becomes
        // 3, and 0 rewrites the same value. Positive steps go through GeraNovoCodigo, whose result
        // becomes the new n.
        if (incremento < 1) {
            n += incremento;
            defineGerador(c, gerador, n);
        } else {
            n = GeraNovoCodigo(c, t, gerador, incremento);
        }
        // Key and generator must end on the same number, or the next write call finds them
        // different and returns false.
        gravaControle(c, t, grupo, n);
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// A sale invoice's J1 row registered while the register read its access key from the fourth character on and
// its amounts from the header only, and a J2 item row registered while it read the key that way, keep the key
// written then: they still match the row read in that form.
bool chaveDaFormaAnterior(Connection &c, Transaction *t, const QString &tipo, int modulo, qint64 id,
                          const QString &guardada)
{
    // Earlier forms exist only for the J1 and J2 rows of module 5; for everything else no query is
    // run.
    if (modulo != 5 || (tipo != QLatin1String("J1") && tipo != QLatin1String("J2")))
        return false;
    Query q(c,
            tipo == QLatin1String("J1")
                ? QStringLiteral("select * from V_CUPOM_PAF_J1_ANTERIOR where ID_MODULO = 5 and ID = :ID")
                : QStringLiteral("select * from V_NFV_PAF_J2_ANTERIOR where ID_ITEM = :ID"),
            t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return !q.eof() && mesmaChave(DigestoPAF(ConteudoRegistroPAF(q, tipo)), guardada);
}

// Shared body of the two public functions. Only kModoConfere can return true: a write returns
// false even when it succeeded, and so does a missing row or an unknown type.
bool trataChave(Connection &c, Transaction *externa, bool propria, const QString &tipo, int id, int modo,
                int modulo)
{
    // Declared before the queries that use it, so it is destroyed after them.
    std::unique_ptr<Transaction> propriaT;
    if (propria)
        propriaT = std::make_unique<Transaction>(c);
    Transaction *t = propria ? propriaT.get() : externa;

    QString conteudo;
    QString guardada;
    QString tabela;
    QString idTabela;
    if (tipo == QLatin1String("R01")) {
        Query ifs(c,
                  QStringLiteral(
                      "select FABRICACAO, MF, TIPO, MARCA, MODELO, SB_VERSAO, SB_DATAIN, SB_HORAIN, CAIXA,"
                      " CHAVE from TB_IFS where ID_IFS = :ID"),
                  t);
        ifs.param(QStringLiteral("ID")).setInteger(id);
        ifs.open();
        if (ifs.eof())
            return false;
        conteudo = ConteudoRegistroPAF(ifs, tipo);
        guardada = ifs.field(QStringLiteral("CHAVE")).asString();
        // An R01 key also covers the issuer's CNPJ and state registration, appended after the
        // equipment's columns. A change in either makes the stored R01 keys stop matching until
        // they are written again.
        Query emitente(c, QStringLiteral("select CNPJ, INSC_ESTAD from V_EMITENTE"), t);
        emitente.open();
        if (!emitente.eof())
            conteudo += emitente.field(0).asString() + emitente.field(1).asString();
        tabela = QStringLiteral("TB_IFS");
        idTabela = QStringLiteral("ID_IFS");
    } else {
        Destino d;
        if (!destinoDe(tipo, modulo, d))
            return false;
        QString sql = QStringLiteral("select * from %1 where %2 = :ID").arg(d.fonte, d.idFonte);
        // Views that mix modules can hold the same id once per module, so the id alone would not
        // name one row.
        if (d.porModulo)
            sql += QStringLiteral(" and ID_MODULO = :MODULO");
        Query q(c, sql, t);
        q.param(QStringLiteral("ID")).setInteger(id);
        if (d.porModulo)
            q.param(QStringLiteral("MODULO")).setInteger(modulo);
        q.open();
        if (q.eof())
            return false;
        conteudo = ConteudoRegistroPAF(q, tipo);
        guardada = q.field(QStringLiteral("CHAVE")).asString();
        tabela = d.tabela;
        idTabela = d.idTabela;
    }
    const QString chave = DigestoPAF(conteudo);
    // The earlier form is looked up only after the current digest has failed to match.
    if (modo == kModoConfere)
        return mesmaChave(chave, guardada) || chaveDaFormaAnterior(c, t, tipo, modulo, id, guardada);
    if (modo == kModoGrava) {
        // The query blocks above have ended by now, so their queries are gone before the update
        // and the commit. A transaction passed in by the caller is left for the caller to commit.
        gravaChave(c, t, tabela, idTabela, id, chave);
        if (propriaT)
            propriaT->commit();
    }
    return false;
}

} // namespace

bool TrataChavePAF(Connection *conexao, const QString &tipo, int id, int modo, int modulo,
                   bool usaTransacaoConexao)
{
    // The flag is inverted: with usaTransacaoConexao false the work runs in a transaction opened
    // and committed here; with true the queries receive no transaction of their own.
    return trataChave(ConexaoOuPrincipal(conexao), nullptr, !usaTransacaoConexao, tipo, id, modo, modulo);
}

// For callers that are already inside a transaction: the row is read, and its key written, through
// that same transaction, and the commit stays with the caller.
bool TrataChavePAFNaTransacao(Connection &conexao, Transaction &transacao, const QString &tipo, int id,
                              int modo, int modulo)
{
    return trataChave(conexao, &transacao, false, tipo, id, modo, modulo);
}

// Works on the row the query currently stands on instead of reading it again, so the query must be
// open and not at its end, and must carry the columns of the register's view. Any mode other than
// kModoConfere writes the key and returns false.
bool TrataChavePAFDaConsulta(Connection *conexao, const QString &tipo, const Query &consulta, int modo,
                             bool variacaoD3, bool variacaoR07)
{
    Connection &c = ConexaoOuPrincipal(conexao);
    auto inteiro = [&consulta](const char *campo) { return consulta.field(QLatin1String(campo)).asInt64(); };
    QString tabela;
    QString idTabela;
    qint64 id = 0;
    const int modulo = consulta.fieldIndex(QStringLiteral("ID_MODULO")) >= 0 ? int(inteiro("ID_MODULO")) : 0;
    if (tipo == QLatin1String("A2")) {
        tabela = QStringLiteral("TB_A2_PAF"), idTabela = QStringLiteral("ID"), id = inteiro("ID");
    } else if (tipo == QLatin1String("E2") || tipo == QLatin1String("P2")) {
        tabela = QStringLiteral("TB_EST_IDENTIFICADOR"), idTabela = QStringLiteral("ID_IDENTIFICADOR");
        id = inteiro("ID_IDENTIFICADOR");
    } else if (tipo == QLatin1String("D3")) {
        // The same choice of table as in destinoDe for D3; the two must stay in step, or a key
        // would be written to one table and checked in another.
        tabela = modulo == 22 ? QStringLiteral("TB_OS_ITEM") : QStringLiteral("TB_PED_VENDA_ITEM");
        idTabela = modulo == 22 ? QStringLiteral("ID_ITEMOS") : QStringLiteral("ID_ITEMPED");
        id = inteiro("ID_ITEMPED");
    } else if (tipo == QLatin1String("R04")) {
        tabela = QStringLiteral("TB_CUPOM"), idTabela = QStringLiteral("ID_CUPOM"), id = inteiro("ID_CUPOM");
    } else if (tipo == QLatin1String("R05")) {
        tabela = QStringLiteral("TB_CUPOM_ITEM"), idTabela = QStringLiteral("ID_ITEMCUP"),
        id = inteiro("ID_ITEMCUP");
    } else if (tipo == QLatin1String("R07")) {
        tabela = QStringLiteral("TB_CUPOM_FMAPAGTO"), idTabela = QStringLiteral("ID_NUMPAG"),
        id = inteiro("ID_NUMPAG");
    } else if (tipo == QLatin1String("J1") || tipo == QLatin1String("J2")) {
        Destino d;
        // The result can be ignored because destinoDe succeeds for J1 and J2 with any module.
        destinoDe(tipo, modulo, d);
        tabela = d.tabela, idTabela = d.idTabela;
        id = inteiro(tipo == QLatin1String("J1") ? "ID" : "ID_ITEM");
    } else {
        // Types not listed above, D2 among them, are neither checked nor written here.
        return false;
    }
    const QString chave = DigestoPAF(ConteudoRegistroPAF(consulta, tipo, variacaoD3, variacaoR07, false));
    if (modo != kModoConfere) {
        gravaChave(c, nullptr, tabela, idTabela, id, chave);
        return false;
    }
    // The tests go from cheapest to dearest: the key in the row at hand, then the earlier form,
    // then a key read again from the view.
    if (mesmaChave(chave, consulta.field(QStringLiteral("CHAVE")).asString()))
        return true;
    if (chaveDaFormaAnterior(c, nullptr, tipo, modulo, id,
                             consulta.field(QStringLiteral("CHAVE")).asString()))
        return true;
    // Only the D3 and R07 variations have a second chance: the digest, made without DT_PEDIDO or
    // GNF, is compared with the key their standard view gives for the same id.
    QString releitura;
    if (tipo == QLatin1String("D3") && variacaoD3)
        releitura = QStringLiteral("select CHAVE from V_CUPOM_PAF_D3 where ID_ITEMPED = :ID");
    else if (tipo == QLatin1String("R07") && variacaoR07)
        releitura = QStringLiteral("select CHAVE from V_CUPOM_PAF_R07 where ID_NUMPAG = :ID");
    if (releitura.isEmpty())
        return false;
    Query q(c, releitura);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return !q.eof() && mesmaChave(chave, q.field(0).asString());
}

namespace {

// The insert comes first because ControlaRegistrosPAF counts on the new row being in the table. If
// the insert raises, the counter is not touched.
void insereEAvanca(Connection &c, const QString &sql, qint64 id, const QString &grupo)
{
    Query i(c, sql);
    i.param(QStringLiteral("ID")).setInteger(id);
    i.execute();
    ControlaRegistrosPAF(&c, grupo, 1, kModoGrava);
}

// The JX counter moves once for the header and once per item: a document with 3 items advances it
// by 4. The keys of the new rows are not written here.
void registraDocumento(Connection &c, int id, const QString &insereCabecalho, const QString &itens,
                       const QString &insereItem)
{
    insereEAvanca(c, insereCabecalho, id, QStringLiteral("JX"));
    Query q(c, itens);
    q.param(QStringLiteral("ID")).setInteger(id);
    // The ids are collected and the cursor closed before the first item insert, so no insert runs
    // while the list is still being read.
    std::vector<qint64> ids;
    for (q.open(); !q.eof(); q.next())
        ids.push_back(q.field(0).asInt64());
    q.close();
    for (qint64 item : ids)
        insereEAvanca(c, insereItem, item, QStringLiteral("JX"));
}

// Recomputes and stores the key of each row the statement returns; with no rows it does nothing.
// The statement must select the whole view, since the columns it returns are the content that is
// digested.
void gravaChavesDaVisao(Connection &c, const QString &sql, int id, const QString &tipo)
{
    Query q(c, sql);
    q.param(QStringLiteral("ID")).setInteger(id);
    for (q.open(); !q.eof(); q.next())
        TrataChavePAFDaConsulta(&c, tipo, q, kModoGrava);
}

} // namespace

// Creates the register rows of a sale invoice; AtualizaChavesNFVendaPAF writes their keys.
void RegistraNFVendaPAF(int idNFVenda, Connection *conexao)
{
    registraDocumento(ConexaoOuPrincipal(conexao), idNFVenda,
                      QStringLiteral("insert into TB_J1_PAF (ID_NFVENDA) values (:ID)"),
                      QStringLiteral("select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = :ID"),
                      QStringLiteral("insert into TB_J2_PAF (ID_NFVITEM) values (:ID)"));
}

void RegistraNFCompraPAF(int idNFCompra, Connection *conexao)
{
    registraDocumento(ConexaoOuPrincipal(conexao), idNFCompra,
                      QStringLiteral("insert into TB_J1_PAF_NFCOMPRA (ID_NFCOMPRA) values (:ID)"),
                      QStringLiteral("select ID_NFCITEM from TB_NFC_ITEM where ID_NFCOMPRA = :ID"),
                      QStringLiteral("insert into TB_J2_PAF_NFCOMPRA (ID_NFCITEM) values (:ID)"));
}

// Unlike the J1 and J2 registration, this writes the key at once: it inserts the row, advances AX,
// finds the new id and digests the row as the A2 view shows it.
void RegistraA2NFCompraPAF(int idNFCompra, Connection *conexao)
{
    Connection &c = ConexaoOuPrincipal(conexao);
    insereEAvanca(c, QStringLiteral("insert into TB_A2_PAF (ID_NFCOMPRA) values (:ID)"), idNFCompra,
                  QStringLiteral("AX"));
    // The insert does not give back the ID, so it is looked up through the invoice.
    Query q(c, QStringLiteral("select ID from TB_A2_PAF where ID_NFCOMPRA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    q.open();
    if (q.eof())
        return;
    const int idA2 = q.field(0).asInteger();
    q.close();
    gravaChavesDaVisao(c, QStringLiteral("select * from V_CUPOM_PAF_A2 where ID = :ID"), idA2,
                       QStringLiteral("A2"));
}

// The access key is stored before the views are read, so that the digests are computed from rows
// read after the change. The purchase must already have its row in TB_J1_PAF_NFCOMPRA; otherwise
// the update changes nothing.
void AtualizaChaveNFeCompraPAF(int idNFCompra, const QString &chaveAcesso, Connection *conexao)
{
    Connection &c = ConexaoOuPrincipal(conexao);
    Query u(c,
            QStringLiteral("update TB_J1_PAF_NFCOMPRA set CHAVE_NFE = :CHAVE_NFE where ID_NFCOMPRA = :ID"));
    u.param(QStringLiteral("CHAVE_NFE")).setString(chaveAcesso);
    u.param(QStringLiteral("ID")).setInteger(idNFCompra);
    u.execute();
    gravaChavesDaVisao(c, QStringLiteral("select * from V_CUPOM_PAF_J1 where ID_MODULO = 6 and ID = :ID"),
                       idNFCompra, QStringLiteral("J1"));
    gravaChavesDaVisao(c, QStringLiteral("select * from V_CUPOM_PAF_J2 where ID_MODULO = 6 and ID_DOC = :ID"),
                       idNFCompra, QStringLiteral("J2"));
}

// Rewrites the header's key and then those of the items. Only the item view depends on the model:
// "65" (NFC-e) reads V_NFCE_PAF_J2, any other value V_CUPOM_PAF_J2, and in both cases the keys go
// to TB_J2_PAF.
void AtualizaChavesNFVendaPAF(int idNFVenda, Connection *conexao, const QString &modelo)
{
    Connection &c = ConexaoOuPrincipal(conexao);
    gravaChavesDaVisao(c, QStringLiteral("select * from V_CUPOM_PAF_J1 where ID_MODULO = 5 and ID = :ID"),
                       idNFVenda, QStringLiteral("J1"));
    const QString itens =
        modelo == QLatin1String("65") ? QStringLiteral("V_NFCE_PAF_J2") : QStringLiteral("V_CUPOM_PAF_J2");
    gravaChavesDaVisao(c, QStringLiteral("select * from %1 where ID_MODULO = 5 and ID_DOC = :ID").arg(itens),
                       idNFVenda, QStringLiteral("J2"));
}

} // namespace tavil::shared
