/*
 * Reads and writes objects, their links to customers and the searches that pick them. Typed text
 * goes through a search that classifies it as key, document or name, and TextoEscolheLinha then
 * tells whether it settles on a row. Links are loaded through leVinculo, checked by
 * ValidaObjetoContrato and stored by GravaObjetoContrato; the writer does not run the checks, so
 * the caller must do so first. Each writer opens its own transaction on the given connection and
 * commits as its last database step.
 */
#include "backoffice/registrations/customers/contract_objects.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

bool temDigito(const QString &t)
{
    for (QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

QString apenasDigitos(const QString &t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// Opens the query itself, so parameters must be bound before the call. Columns are read by
// position: key, name and, only with documento, the CPF_CNPJ; the two-column selects must leave
// that flag off.
std::vector<TItemPesquisa> lista(Query &q, bool documento = false)
{
    std::vector<TItemPesquisa> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(),
                     documento ? q.field(2).asString().trimmed() : QString()});
    return r;
}

// Empty: every row; 1 to `curto` characters with a digit: the key; else the description's start.
std::vector<TItemPesquisa> pesquisaSimples(Connection &conexao, const QString &base, const QString &chave,
                                           const QString &texto, int curto)
{
    const QString t = texto.trimmed();
    // With curto = 3, "12a" is a key search for 12, "1234" is too long and searches descriptions
    // starting with "1234", and "abc" has no digit and does the same with "ABC".
    const bool porChave = !t.isEmpty() && t.size() <= curto && temDigito(t);
    // The conditions are appended with " and ", so base must already end in a where clause.
    QString sql = base;
    if (porChave)
        sql += QStringLiteral(" and ") + chave + QStringLiteral(" = :CHAVE");
    else if (!t.isEmpty())
        sql += QStringLiteral(" and upper(DESCRICAO) starting with :TEXTO");
    Query q(conexao, sql + QStringLiteral(" order by DESCRICAO"));
    // A parameter exists only when its condition was added, so these branches must mirror the ones
    // that built the SQL.
    if (porChave)
        q.param(QStringLiteral("CHAVE")).setInteger(apenasDigitos(t).toLongLong());
    else if (!t.isEmpty())
        q.param(QStringLiteral("TEXTO")).setString(t.toUpper());
    return lista(q);
}

// Turns the current row into a link, reading by column name so that selects with different column
// lists can share it.
TObjetoContrato leVinculo(const Query &q)
{
    TObjetoContrato v;
    v.idObjetoContrato = q.field(QStringLiteral("ID_OBJETO_CONTRATO")).asInteger();
    v.idObjeto = q.field(QStringLiteral("ID_OBJETO")).asInteger();
    v.idCliente = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
    for (int i = 0; i < 6; ++i)
        v.ident[size_t(i)] = q.field(QStringLiteral("IDENT%1").arg(i + 1)).asString();
    // A null date leaves the QDate invalid, which the validation and the list filter test with
    // isValid().
    if (!q.field(QStringLiteral("DT_INICIO")).isNull())
        v.dtInicio = q.field(QStringLiteral("DT_INICIO")).asDate();
    if (!q.field(QStringLiteral("DT_FIM")).isNull())
        v.dtFim = q.field(QStringLiteral("DT_FIM")).asDate();
    v.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
    // ListaObjetosCliente does not select these three columns, so its rows keep the defaults:
    // emContrato false, status "A" and an empty nome. Reload a link with CarregaObjetoContrato
    // before editing it, or saving would record it as outside a contract.
    if (q.fieldIndex(QStringLiteral("EM_CONTRATO")) >= 0) {
        v.emContrato = q.field(QStringLiteral("EM_CONTRATO")).asString() == QLatin1String("S");
        v.status = q.field(QStringLiteral("STATUS")).asString();
        v.nome = q.field(QStringLiteral("NOME")).asString();
    }
    return v;
}

// Runs one statement whose sole parameter is :ID in a transaction of its own. The commit is
// reached only if execute does not throw.
void executaPorChave(Connection &conexao, const QString &sql, int chave)
{
    Transaction t(conexao);
    Query q(conexao, sql, &t);
    q.param(QStringLiteral("ID")).setInteger(chave);
    q.execute();
    t.commit();
}

} // namespace

TParametrosObjetos LeParametrosObjetos(Connection &conexao)
{
    TParametrosObjetos p;
    // Index 0 holds DAVOS-IDENT1 and index 5 holds DAVOS-IDENT6. Trimming makes a caption of
    // blanks count as empty.
    for (int i = 0; i < 6; ++i)
        p.identificadores[size_t(i)] =
            shared::LeParametro(conexao, QStringLiteral("DAVOS-IDENT%1").arg(i + 1)).trimmed();
    p.plural = shared::LeParametro(conexao, QStringLiteral("DAVOS-DESCRICAO_MOD_OBJETO_PLU")).trimmed();
    p.singular = shared::LeParametro(conexao, QStringLiteral("DAVOS-DESCRICAO_MOD_OBJETO_SIN")).trimmed();
    // The names never come back empty, so captions built from them always have a word.
    if (p.plural.isEmpty())
        p.plural = QStringLiteral("Objetos");
    if (p.singular.isEmpty())
        p.singular = QStringLiteral("Objeto");
    return p;
}

std::vector<TItemPesquisa> PesquisaTiposObjeto(Connection &conexao, const QString &texto)
{
    // "where 1 = 1" filters nothing; it gives pesquisaSimples a clause to append its " and" to.
    return pesquisaSimples(conexao,
                           QStringLiteral("select ID_TIPO, DESCRICAO from V_OS_TIPO_OBJETO where 1 = 1"),
                           QStringLiteral("ID_TIPO"), texto, 3);
}

std::vector<TItemPesquisa> PesquisaObjetos(Connection &conexao, const QString &texto)
{
    return pesquisaSimples(conexao,
                           QStringLiteral("select ID_OBJETO, DESCRICAO from TB_OS_OBJETO where STATUS = 'A'"),
                           QStringLiteral("ID_OBJETO"), texto, 3);
}

// Sorts the typed text into one of four searches among active customers, tested in this order:
// empty lists them all, a short text with a digit is a key, digits alone are a document, the rest
// is a name. So "12345" is a key, "123456" a name and "1234567" a document.
std::vector<TItemPesquisa> PesquisaClientesObjeto(Connection &conexao, const QString &texto, int modo)
{
    const QString t = texto.trimmed();
    const QString digitos = apenasDigitos(t);
    QString condicao;
    enum { Nenhum, Chave, Documento, Nome } tipo = Nenhum;
    if (t.isEmpty()) {
    } else if (t.size() <= 5 && temDigito(t)) {
        // Letters beside the digit are ignored: "Ana 2" has five characters and a digit, so it
        // looks for key 2.
        tipo = Chave;
        condicao = QStringLiteral(" and ID_CLIENTE = :V");
    } else if (digitos.size() >= 7 && digitos.size() == t.size()) {
        tipo = Documento;
        condicao = QStringLiteral(" and CPF_CNPJ = :V");
    } else {
        tipo = Nome;
        // A mode other than 0 or 2 falls into "begins with", so an unexpected value still gives a
        // valid search.
        condicao = modo == 0   ? QStringLiteral(" and upper(NOME) = :V")
                   : modo == 2 ? QStringLiteral(" and upper(NOME) containing :V")
                               : QStringLiteral(" and upper(NOME) starting with :V");
    }
    Query q(conexao, QStringLiteral("select ID_CLIENTE, NOME, CPF_CNPJ from V_CLIENTES where STATUS = 'A'") +
                         condicao + QStringLiteral(" order by NOME"));
    // All three conditions share the name :V but bind different types. The document is bound with
    // its mask because the column is compared in that layout, and with an empty text there is no
    // :V to bind.
    if (tipo == Chave)
        q.param(QStringLiteral("V")).setInteger(digitos.toLongLong());
    else if (tipo == Documento)
        q.param(QStringLiteral("V")).setString(shared::MascaraCnpjCpf(digitos));
    else if (tipo == Nome)
        q.param(QStringLiteral("V")).setString(t.toUpper());
    return lista(q, true);
}

int ModoPesquisaClientes(Connection &conexao, int idFuncionario, int modulo)
{
    return shared::ModoPesquisaFuncionario(conexao, idFuncionario, modulo);
}

bool TextoEscolheLinha(const QString &texto, const TItemPesquisa &linha, bool cliente)
{
    const QString t = texto.trimmed();
    // Without this, an empty text would match a row whose name is empty.
    if (t.isEmpty())
        return false;
    // The key must match as plain text: "7" takes row 7, "007" does not. For types and objects
    // this exact, case-sensitive test is the only one.
    if (t == linha.nome || t == QString::number(linha.id))
        return true;
    if (!cliente)
        return false;
    // Customers also match regardless of accents and letter case, so "jose" takes "José".
    if (shared::TrocaAcentos(t).toUpper() == shared::TrocaAcentos(linha.nome).toUpper())
        return true;
    // Punctuation is stripped and the mask put back before comparing, so a document matches typed
    // with or without its separators. At least 7 digits are required.
    const QString d = apenasDigitos(t);
    return (!linha.documento.isEmpty() && d.size() >= 7 && shared::MascaraCnpjCpf(d) == linha.documento);
}

std::optional<TObjeto> CarregaObjeto(Connection &conexao, int idObjeto)
{
    Query q(conexao,
            QStringLiteral("select ID_OBJETO, DESCRICAO, ID_TIPO_OBJETO, STATUS from TB_OS_OBJETO where "
                           "ID_OBJETO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idObjeto);
    q.open();
    if (q.eof())
        return std::nullopt;
    TObjeto o;
    o.idObjeto = q.field(0).asInteger();
    o.descricao = q.field(1).asString();
    // A null type becomes 0, and GravaObjeto turns 0 back into null, so loading and saving keeps
    // an object without a type.
    o.idTipo = q.field(2).isNull() ? 0 : q.field(2).asInteger();
    o.status = q.field(3).asString();
    return o;
}

QString DescricaoTipoObjeto(Connection &conexao, int idTipo)
{
    Query q(conexao, QStringLiteral("select DESCRICAO from TB_OS_TIPO_OBJETO where ID_TIPO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idTipo);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// Inactive links count as well, since the query does not look at STATUS.
bool ObjetoTemVinculo(Connection &conexao, int idObjeto)
{
    Query q(conexao,
            QStringLiteral("select first 1 ID_OBJETO from TB_OS_OBJETO_CONTRATO where ID_OBJETO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idObjeto);
    q.open();
    return !q.eof();
}

int GravaObjeto(Connection &conexao, const TObjeto &objeto)
{
    Transaction t(conexao);
    int id = objeto.idObjeto;
    const bool novo = id == 0;
    // The key is obtained before the insert, so both statements bind the same :ID and the new key
    // can be returned without reading the row back.
    if (novo)
        id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_OS_OBJETO_ID"));
    Query q(conexao,
            novo ? QStringLiteral(
                       "insert into TB_OS_OBJETO (ID_OBJETO, DESCRICAO, ID_TIPO_OBJETO, STATUS) values "
                       "(:ID, :DESCRICAO, :TIPO, :STATUS)")
                 : QStringLiteral(
                       "update TB_OS_OBJETO set DESCRICAO = :DESCRICAO, ID_TIPO_OBJETO = :TIPO, STATUS = "
                       ":STATUS where ID_OBJETO = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    // Trimmed first and then cut to 40 characters, so leading blanks do not use up the room.
    q.param(QStringLiteral("DESCRICAO")).setString(objeto.descricao.trimmed().left(40));
    if (objeto.idTipo > 0)
        q.param(QStringLiteral("TIPO")).setInteger(objeto.idTipo);
    else
        q.param(QStringLiteral("TIPO")).setNull();
    // A status other than exactly "A" is stored as "I".
    q.param(QStringLiteral("STATUS"))
        .setString(objeto.status == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("I"));
    q.execute();
    t.commit();
    return id;
}

std::optional<TObjetoContrato> CarregaObjetoContrato(Connection &conexao, int idObjetoContrato)
{
    // Selecting every column lets leVinculo find EM_CONTRATO, STATUS and NOME, which the
    // customer's list leaves out.
    Query q(conexao, QStringLiteral("select * from V_OS_OBJETO_CONTRATO where ID_OBJETO_CONTRATO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idObjetoContrato);
    q.open();
    if (q.eof())
        return std::nullopt;
    return leVinculo(q);
}

// Stops at the first failure and names the control concerned. Success is the empty TFalhaObjeto,
// which converts to false.
TFalhaObjeto ValidaObjetoContrato(const TObjetoContrato &v, const QString &textoCliente,
                                  const QString &textoObjeto)
{
    // Text and key are both tested because the field may have been cleared while the key of an
    // earlier choice remains.
    if (textoCliente.trimmed().isEmpty() || v.idCliente <= 0)
        return {QStringLiteral("Indique o Cliente."), QStringLiteral("edtCliente")};
    // Comparing with v.descricao catches text edited after the choice, which would otherwise save
    // the previously chosen object. The caller must therefore fill descricao along with idObjeto.
    if (textoObjeto.trimmed().isEmpty() || v.idObjeto <= 0 || textoObjeto.trimmed() != v.descricao.trimmed())
        return {QStringLiteral("Indique o Objeto."), QStringLiteral("edtObjeto")};
    // Outside a contract the dates are not checked, and GravaObjetoContrato does not store them.
    if (v.emContrato) {
        if (!v.dtInicio.isValid())
            return {QStringLiteral("Informe a data de Início do Contrato."), QStringLiteral("edtDtInicio")};
        if (!v.dtFim.isValid())
            return {QStringLiteral("Informe a data do Fim do Contrato."), QStringLiteral("edtDtFim")};
        // Equal dates are refused: a start on 10 March needs an end on 11 March or later. Both
        // dates are known to be valid by now.
        if (v.dtFim <= v.dtInicio)
            return {QStringLiteral("Data do Fim do Contrato anterior ou igual a data de Início."),
                    QStringLiteral("edtDtFim")};
    }
    return {};
}

// The status in v is not used: a new link starts as 'A' and an update leaves the stored value
// alone, so only InativaObjetoContrato changes it.
int GravaObjetoContrato(Connection &conexao, const TObjetoContrato &v)
{
    Transaction t(conexao);
    const bool novo = v.idObjetoContrato == 0;
    Query q(conexao,
            novo ? QStringLiteral(
                       "insert into TB_OS_OBJETO_CONTRATO (ID_OBJETO_CONTRATO, ID_OBJETO, ID_CLIENTE, "
                       "IDENT1, IDENT2, IDENT3, IDENT4, IDENT5, IDENT6, DT_INICIO, DT_FIM, EM_CONTRATO, "
                       "STATUS) values (0, :ID_OBJETO, :ID_CLIENTE, :IDENT1, :IDENT2, :IDENT3, :IDENT4, "
                       ":IDENT5, :IDENT6, :DT_INICIO, :DT_FIM, :EM_CONTRATO, 'A') returning "
                       "ID_OBJETO_CONTRATO")
                 : QStringLiteral(
                       "update TB_OS_OBJETO_CONTRATO set ID_OBJETO = :ID_OBJETO, ID_CLIENTE = :ID_CLIENTE, "
                       "IDENT1 = :IDENT1, IDENT2 = :IDENT2, IDENT3 = :IDENT3, IDENT4 = :IDENT4, IDENT5 = "
                       ":IDENT5, IDENT6 = :IDENT6, DT_INICIO = :DT_INICIO, DT_FIM = :DT_FIM, EM_CONTRATO = "
                       ":EM_CONTRATO where ID_OBJETO_CONTRATO = :ID"),
            &t);
    // The insert text has no :ID, so the key is bound for an update only.
    if (!novo)
        q.param(QStringLiteral("ID")).setInteger(v.idObjetoContrato);
    q.param(QStringLiteral("ID_OBJETO")).setInteger(v.idObjeto);
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(v.idCliente);
    for (int i = 0; i < 6; ++i)
        q.param(QStringLiteral("IDENT%1").arg(i + 1)).setString(v.ident[size_t(i)].left(40));
    // Outside a contract an invalid date replaces whatever v holds, so dates left over from an
    // earlier contract are not written.
    q.param(QStringLiteral("DT_INICIO")).setDate(v.emContrato ? v.dtInicio : QDate());
    q.param(QStringLiteral("DT_FIM")).setDate(v.emContrato ? v.dtFim : QDate());
    q.param(QStringLiteral("EM_CONTRATO"))
        .setString(v.emContrato ? QStringLiteral("S") : QStringLiteral("N"));
    int id = v.idObjetoContrato;
    if (novo) {
        // The insert returns its key as a row, so it is opened and read like a select, then closed
        // before the commit. The update returns nothing and is simply executed.
        q.open();
        id = q.field(0).asInteger();
        q.close();
    } else {
        q.execute();
    }
    t.commit();
    return id;
}

std::vector<TObjetoContrato> ListaObjetosCliente(Connection &conexao, int idCliente)
{
    Query q(conexao,
            QStringLiteral("select id_objeto_contrato, id_cliente, id_objeto, descricao, ident1, ident2, "
                           "ident3, ident4, ident5, ident6, dt_inicio, dt_fim from V_OS_OBJETO_CONTRATO "
                           "where status = 'A' and id_cliente = :ID order by descricao"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    std::vector<TObjetoContrato> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(leVinculo(q));
    return r;
}

std::vector<TObjetoContrato> FiltraObjetosCliente(const std::vector<TObjetoContrato> &lista,
                                                  bool exibeVencidos, const QString &pesquisa,
                                                  const QDate &hoje)
{
    std::vector<TObjetoContrato> r;
    for (const TObjetoContrato &v : lista) {
        // A link passes by default with no dates at all or with an end not yet past. If hoje is 15
        // May, an end on 15 May stays and one on 14 May is hidden; a start without an end is
        // hidden too.
        const bool padrao =
            (!v.dtFim.isValid() && !v.dtInicio.isValid()) || (v.dtFim.isValid() && v.dtFim >= hoje);
        if (!exibeVencidos && !padrao)
            continue;
        // Applied on top of the date rule, so a search does not bring back hidden links unless
        // exibeVencidos is set.
        if (!pesquisa.isEmpty() && !v.descricao.contains(pesquisa, Qt::CaseInsensitive))
            continue;
        r.push_back(v);
    }
    return r;
}

// Neither InativaObjetoContrato nor ExcluiObjetoContrato asks this, so the caller must do it
// before deleting a link.
bool ObjetoContratoUsadoEmOS(Connection &conexao, int idObjetoContrato)
{
    Query q(conexao, QStringLiteral("select first 1 ID_OS from V_OS where ID_OBJETO_CONTRATO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idObjetoContrato);
    q.open();
    return !q.eof();
}

// The row stays in the table and can still be loaded by key, but it leaves ListaObjetosCliente,
// which selects only status 'A'.
void InativaObjetoContrato(Connection &conexao, int idObjetoContrato)
{
    executaPorChave(
        conexao,
        QStringLiteral("update TB_OS_OBJETO_CONTRATO set STATUS = 'I' where ID_OBJETO_CONTRATO = :ID"),
        idObjetoContrato);
}

// Removes the row for good, whatever its status.
void ExcluiObjetoContrato(Connection &conexao, int idObjetoContrato)
{
    executaPorChave(conexao,
                    QStringLiteral("delete from TB_OS_OBJETO_CONTRATO where ID_OBJETO_CONTRATO = :ID"),
                    idObjetoContrato);
}

} // namespace tavil::backoffice
