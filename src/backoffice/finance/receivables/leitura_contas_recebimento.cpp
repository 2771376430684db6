/*
 * Reads receivables for the receiving list, either for one document at a time or for many
 * documents in sets. One column list builds the select and contaDaLinha maps its rows by position,
 * so the two must change together. TLeituraDocumentos runs leDocumentos when it is built and
 * leaves the answers in the context's lidos until it is destroyed; after a database error lidos is
 * empty instead. leDocumentos first reads the documents as given, then follows their other forms
 * in rounds, inside one read-only transaction.
 */
#include "backoffice/finance/receivables/leitura_contas_recebimento.h"

#include <algorithm>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::contas {

namespace leitura {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::ReusedQuery;

// The column order is a contract with contaDaLinha: 0 to 11 come in every variant, 12 and 13 are
// the status, and the last four come only outside a set. In a set the first of `extras` lands on
// colunasLote(comStatus), 14 with the status and 12 without. The text ends in a blank, so a caller
// can append its where clause directly.
QString selecaoContas(bool emLote, bool comStatus, const QString &extras)
{
    return QStringLiteral("select R.ID_CTAREC, R.DOCUMENTO, R.HISTORICO, R.ID_CLIENTE, (select C.NOME from "
                          "TB_CLIENTE C where C.ID_CLIENTE = R.ID_CLIENTE) as NOME, R.ID_PORTADOR, "
                          "R.INV_REFERENCIA, R.DT_VENCTO, R.VLR_CTAREC, R.DT_EMISSAO, R.NSU_CARTAO, (select "
                          "sum(B.VLR_RECEB) from TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC) as "
                          "VLR_RECEBIDO") +
           (comStatus ? QStringLiteral(", A.ID_STATUS, A.DT_STATUS") : QString()) +
           (emLote
                ? QString()
                : QStringLiteral(", R.ID_CONTA as CONTABANCARIA, P.DESCRICAO, (select sum(B.VLR_TAXA_CARTAO) "
                                 "from TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC) as "
                                 "VLR_TAXA_CARTAO, BL.NOSSO_NUM")) +
           extras + QStringLiteral(" from TB_CONTA_RECEBER R ") +
           (emLote ? QString()
                   : QStringLiteral("left join TB_CONTA_PORTADOR P on P.ID_PORTADOR = R.ID_PORTADOR "
                                    "left join TB_CTAREC_BOLETO BL on BL.ID_CTAREC = R.ID_CTAREC ")) +
           (comStatus ? QStringLiteral("left join TB_CTAREC_ADIC A on A.ID_CTAREC = R.ID_CTAREC ")
                      : QString());
}

namespace {

const QString kSelecaoContas = selecaoContas(false);

} // namespace

// Fields are read by number, so outside a set the row must come from a select with the status
// columns: positions 14 to 17 count on 12 and 13 being there.
TContaLida contaDaLinha(Query &q, bool emLote, bool comStatus)
{
    TContaLida l;
    l.id = q.field(0).asInteger();
    l.documento = q.field(1).asString();
    l.historico = q.field(2).asString();
    l.idCliente = q.field(3).isNull() ? 0 : q.field(3).asInteger();
    l.nome = q.field(4).asString();
    l.idPortador = q.field(5).isNull() ? 0 : q.field(5).asInteger();
    l.referencia = q.field(6).asString();
    l.vencimento = q.field(7).asDate();
    l.valor = q.field(8).asCurrency();
    l.emissao = q.field(9).asDate();
    l.nsu = q.field(10).asString();
    // A sum over no settlement rows is null. It becomes zero here, and zero is what aberta() takes
    // as an open receivable.
    l.recebido = q.field(11).isNull() ? Currency() : q.field(11).asCurrency();
    if (comStatus) {
        l.idStatus = q.field(12).isNull() ? 0 : q.field(12).asInteger();
        l.dataStatus = q.field(13).asDate();
    }
    if (emLote) {
        l.nossoNumeroLido = false;
        return l;
    }
    l.contaBancaria = q.field(14).isNull() ? 0 : q.field(14).asInteger();
    l.descricao = q.field(15).asString();
    l.taxa = q.field(16).isNull() ? Currency() : q.field(16).asCurrency();
    l.nossoNumero = q.field(17).asString();
    return l;
}

std::vector<TContaLida> leContas(Connection &c, const QString &condicao,
                                 const std::function<void(Query &)> &parametros)
{
    // Ordering by ID_CTAREC + 0 gives the same order as the plain column, but the expression keeps
    // the engine from walking an index on ID_CTAREC for the sort, so it can select by the
    // condition first.
    ReusedQuery q(c, kSelecaoContas + QStringLiteral("where ") + condicao +
                         QStringLiteral(" order by R.ID_CTAREC + 0"));
    parametros(*q);
    std::vector<TContaLida> r;
    for (q->open(); !q->eof(); q->next())
        r.push_back(contaDaLinha(*q));
    return r;
}

QString chaveDocumento(QString documento)
{
    while (documento.endsWith(QLatin1Char(' ')))
        documento.chop(1);
    return documento;
}

std::vector<TContaLida> contasDoDocumento(Connection &c, const QString &documento)
{
    if (documento.size() > 25) // longer than any stored document
        return {};
    return leContas(c, QStringLiteral("R.DOCUMENTO = :D"),
                    [&](Query &q) { q.param(QStringLiteral("D")).setString(documento); });
}

QString nossoNumeroDaConta(Connection &c, int id)
{
    ReusedQuery q(c, QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = :ID"));
    q->param(QStringLiteral("ID")).setInteger(id);
    q->open();
    return q->eof() ? QString() : q->field(0).asString();
}

QDate dataServidor(Connection &c)
{
    ReusedQuery q(c, QStringLiteral("select current_date from rdb$database"));
    q->open();
    // In Firebird rdb$database holds exactly one row, so the field is read without testing eof.
    return q->field(0).asDate();
}

QString semZerosEsquerda(const QString &t)
{
    int i = 0;
    // Stopping one short of the end keeps the last character: "00120" gives "120" and "000" gives
    // "0". An empty text skips the loop and stays empty.
    while (i < t.size() - 1 && t[i] == QLatin1Char('0'))
        ++i;
    return t.mid(i);
}

QString primeiraFormaDocumento(const QString &documento)
{
    // "912345" becomes "0000912345" and "00123" becomes "123". A "9" document that already has 10
    // or more characters comes back unchanged, because rightJustified does not cut by default.
    return documento.startsWith(QLatin1Char('9')) ? documento.rightJustified(10, QLatin1Char('0'))
                                                  : semZerosEsquerda(documento);
}

std::shared_ptr<TDocumentosLidos> leDocumentos(Connection &c,
                                               const std::vector<std::pair<QString, bool>> &documentos)
{
    auto lidos = std::make_shared<TDocumentosLidos>();
    lidos->formasLidas.reserve(qsizetype(documentos.size()));
    lidos->contas.reserve(qsizetype(documentos.size()));
    platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    // one statement, prepared once, gives the receivables of up to kLote documents with their group item (a
    // shorter set repeats its last document); the engine compares every row it finds with each document of
    // the set, so a set is kept short
    constexpr int kLote = 16;
    QStringList parametros;
    for (int i = 0; i < kLote; ++i)
        parametros << QStringLiteral(":D%1").arg(i);
    // where no receivable is in a group or has a status, no row asks for its group item or its status
    const auto temLinhas = [&](const QString &tabela) {
        Query q(c, QStringLiteral("select first 1 1 from ") + tabela, &t);
        q.open();
        return !q.eof();
    };
    const bool comGrupos = temLinhas(QStringLiteral("TB_CTAREC_AGRUPA_ITENS"));
    lidos->semGrupos = !comGrupos;
    if (comGrupos)
        lidos->grupos.reserve(qsizetype(documentos.size()));
    const bool comStatus = temLinhas(QStringLiteral("TB_CTAREC_ADIC"));
    // The group item is the only extra column, so its position equals the number of columns before
    // it.
    const int colunaGrupo = colunasLote(comStatus);
    Query q(c,
            selecaoContas(true, comStatus,
                          comGrupos
                              ? QStringLiteral(", (select min(GI.ID_RECAGRIT) from TB_CTAREC_AGRUPA_ITENS GI "
                                               "where GI.ID_CTAREC = R.ID_CTAREC)")
                              : QString()) +
                QStringLiteral("where R.DOCUMENTO in (") + parametros.join(QStringLiteral(", ")) +
                QLatin1Char(')'),
            &t);
    std::vector<platform::db::Param *> parametrosLote;
    // The parameters are looked up by name once and then set through these pointers for every set,
    // so q must stay alive and keep its statement while leLote is in use.
    for (int i = 0; i < kLote; ++i)
        parametrosLote.push_back(&q.param(QStringLiteral("D%1").arg(i)));
    // each bearer's description read once, as the join gives it (none for a bearer not found)
    Query portador(c, QStringLiteral("select DESCRICAO from TB_CONTA_PORTADOR where ID_PORTADOR = :P"), &t);
    QHash<int, QString> descricoes;
    const auto descricao = [&](int id) {
        auto lida = descricoes.constFind(id);
        if (lida == descricoes.cend()) {
            portador.param(QStringLiteral("P")).setInteger(id);
            portador.open();
            lida = descricoes.insert(id, portador.eof() ? QString() : portador.field(0).asString());
            // Closed after each bearer so that the same prepared query can be opened again with
            // another id.
            portador.close();
        }
        return *lida;
    };
    std::vector<std::pair<TContaLida, int>> linhas;
    const auto leLote = [&](const QStringList &chaves, const QSet<QString> &noLote) {
        // The statement has 16 places whatever the size of the set. With A, B and C the first
        // three take them in turn and the other thirteen repeat C, which adds no rows to an "in"
        // test. `chaves` must not be empty.
        for (int i = 0; i < kLote; ++i)
            parametrosLote[std::size_t(i)]->setString(chaves.at(std::min<int>(i, chaves.size() - 1)));
        // Rows wait here until the whole set has been checked, so a set that is given up leaves
        // nothing behind in lidos.
        linhas.clear();
        bool todasDoLote = true;
        for (q.open(); !q.eof(); q.next()) {
            TContaLida l = contaDaLinha(q, true, comStatus);
            if (!q.field(5).isNull())
                l.descricao = descricao(l.idPortador);
            todasDoLote = todasDoLote && noLote.contains(chaveDocumento(l.documento));
            linhas.emplace_back(std::move(l), !comGrupos || q.field(colunaGrupo).isNull()
                                                  ? 0
                                                  : q.field(colunaGrupo).asInteger());
        }
        q.close();
        // a receivable the database matched by another text (its collation) leaves the set to be asked
        // document by document, as without the reading
        if (!todasDoLote)
            return;
        // Every document of the set is marked as read, also one that gave no row. This is how
        // "read, with no receivable" differs from "not read", where the key is missing.
        for (const QString &chave : chaves)
            lidos->formasLidas.insert(chave);
        for (auto &[l, grupo] : linhas) {
            if (comGrupos)
                lidos->grupos.insert(l.id, grupo);
            lidos->contas[chaveDocumento(l.documento)].push_back(std::move(l));
        }
    };
    // reads the receivables of the documents not read yet
    const auto leFormas = [&](const QStringList &formas) {
        QStringList lote;
        QSet<QString> noLote;
        for (const QString &f : formas) {
            const QString chave = chaveDocumento(f);
            // A text over 25 characters is neither asked nor marked as read. The other two tests
            // keep a document from being read twice, which would list its receivables twice under
            // the same key. Forty new documents give sets of 16, 16 and 8.
            if (f.size() > 25 || lidos->formasLidas.contains(chave) || noLote.contains(chave))
                continue;
            noLote.insert(chave);
            lote << chave;
            if (lote.size() == kLote) {
                leLote(lote, noLote);
                lote.clear();
                noLote.clear();
            }
        }
        if (!lote.isEmpty())
            leLote(lote, noLote);
    };
    // what IncluiDocumentoRecebimento asks first: the document as it is given, then its forms in order up to
    // the first that has an open receivable
    struct TPendente
    {
        TFormasDocumento formas;
        int proxima = 0;
        QString forma; // formas.at(proxima)
    };
    std::vector<TPendente> pendentes;
    pendentes.reserve(documentos.size());
    QStringList primeiras;
    primeiras.reserve(qsizetype(documentos.size()));
    for (const auto &[documento, comNossoNumero] : documentos) {
        // The document as given is read besides its forms: "00123" is asked here, and "123", its
        // first form, in the first round below.
        primeiras << documento.trimmed();
        TPendente p{TFormasDocumento(documento, comNossoNumero), 0, QString()};
        p.forma = p.formas.at(0);
        if (!p.forma.isEmpty())
            pendentes.push_back(std::move(p));
    }
    leFormas(primeiras);
    const auto temAberta = [&](const QString &forma) {
        // A form that was not read and one whose receivables all have something received give the
        // same answer, false, and the search goes on to the next form.
        const auto contas = lidos->contas.constFind(chaveDocumento(forma));
        return contas != lidos->contas.cend() &&
               std::any_of(contas->begin(), contas->end(), [](const TContaLida &l) { return l.aberta(); });
    };
    // Each round reads one form for every document still pending, so that different documents
    // share sets. A document leaves when its form has an open receivable or when its forms run
    // out, and the loop ends once none is left.
    while (!pendentes.empty()) {
        QStringList rodada;
        for (const TPendente &p : pendentes)
            rodada << p.forma;
        leFormas(rodada);
        std::vector<TPendente> seguintes;
        for (TPendente &p : pendentes) {
            if (temAberta(p.forma))
                continue;
            p.forma = p.formas.at(++p.proxima);
            if (!p.forma.isEmpty())
                seguintes.push_back(std::move(p));
        }
        pendentes = std::move(seguintes);
    }
    // The set query has no order by, so the order by id that leContas gets from its SQL is made
    // here.
    for (auto &contas : lidos->contas)
        std::sort(contas.begin(), contas.end(),
                  [](const TContaLida &a, const TContaLida &b) { return a.id < b.id; });
    Query data(c, QStringLiteral("select current_date from rdb$database"), &t);
    data.open();
    lidos->data = data.field(0).asDate();
    t.commit();
    return lidos;
}

} // namespace leitura

TLeituraDocumentos::TLeituraDocumentos(TContextoRecebimento &contexto,
                                       const std::vector<std::pair<QString, bool>> &documentos)
    : m_contexto(contexto)
{
    try {
        // lidos is assigned only when the whole reading succeeded. If it throws, the reset in the
        // handler also drops whatever lidos held before.
        contexto.lidos = leitura::leDocumentos(*contexto.conexao, documentos);
    } catch (const platform::db::DbError &) {
        // each inclusion asks the database, as without the reading
        contexto.lidos.reset();
    }
}

TLeituraDocumentos::~TLeituraDocumentos()
{
    // The answers last only as long as this object, so later inclusions do not use them. The
    // context is held by reference and must outlive it.
    m_contexto.lidos.reset();
}

} // namespace tavil::backoffice::contas
