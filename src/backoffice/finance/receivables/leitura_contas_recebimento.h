#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// How the receiving list reads receivables: the columns it takes, one document's receivables, and many
// documents' read in sets for a bank file (TLeituraDocumentos).
namespace tavil::backoffice::contas {

namespace leitura {

// The columns the list takes from a receivable, as V_CONTAS_RECEBER gives them, read from its tables
// with per-row sub-selects (the view's grouped derived tables would read every settlement; the customer's
// name, by its key, costs less so than joined). Read in sets
// (`emLote`) the last four are left out: the receivable's bank account is asked only by a typed document,
// the bearer's description is filled from the bearers read once (`TDocumentosLidos`), the card fee already
// received is not taken (an inclusion gives its row the fee it is handed) and the bank number is asked only
// where it chooses between receivables; without `comStatus` (no receivable has a status row) the status is
// not joined either: it is empty, as the join gives it. `extras` are columns after them.
QString selecaoContas(bool emLote, bool comStatus = true, const QString &extras = QString());

// the columns of a receivable read in sets
constexpr int colunasLote(bool comStatus)
{
    return comStatus ? 14 : 12;
}

struct TContaLida
{
    int id = 0;
    QString documento, historico, nome, descricao, referencia, nsu, nossoNumero;
    int idCliente = 0, idPortador = 0, idStatus = 0, contaBancaria = 0;
    QDate vencimento, dataStatus, emissao;
    platform::Currency valor, taxa, recebido;
    bool nossoNumeroLido = true; // false: read in a set, the bank number not asked yet
    bool aberta() const { return recebido == platform::Currency(); }
};

TContaLida contaDaLinha(platform::db::Query &q, bool emLote = false, bool comStatus = true);

// The list's columns an inclusion fills, each looked up once (a data set keeps its fields while it lives).
struct TCamposLinha
{
    using Field = platform::dataset::Field;
    explicit TCamposLinha(const platform::dataset::ClientDataSet &d) : lista(&d)
    {
        const auto f = [&](const char *campo) { return &d.fieldByName(QLatin1String(campo)); };
        id = f("ID_CTAREC");
        documento = f("DOCUMENTO");
        historico = f("HISTORICO");
        idCliente = f("ID_CLIENTE");
        cliente = f("CLIENTE");
        idPortador = f("ID_PORTADOR");
        descricao = f("DESCRICAO");
        referencia = f("INV_REFERENCIA");
        vencimento = f("DT_VENCTO");
        valor = f("VLR_CTAREC");
        idStatus = f("ID_STATUS");
        dataStatus = f("DT_STATUS");
        emissao = f("DT_EMISSAO");
        taxa = f("VLR_TAXA_CARTAO");
        nsu = f("NSU_CARTAO");
        baixa = f("DT_BAIXA");
        atual = f("VLR_ATUAL");
        juro = f("VLR_JURO");
        desconto = f("VLR_DESC");
        acrescimo = f("VLR_ACRESC");
        recebido = f("VLR_RECEB");
    }
    const platform::dataset::ClientDataSet *lista; // where they were looked up
    Field *id, *documento, *historico, *idCliente, *cliente, *idPortador, *descricao, *referencia,
        *vencimento, *valor, *idStatus, *dataStatus, *emissao, *taxa, *nsu, *baixa, *atual, *juro, *desconto,
        *acrescimo, *recebido;
};

std::vector<TContaLida> leContas(platform::db::Connection &c, const QString &condicao,
                                 const std::function<void(platform::db::Query &)> &parametros);

// A document as the engine compares it: without its trailing blanks.
QString chaveDocumento(QString documento);

std::vector<TContaLida> contasDoDocumento(platform::db::Connection &c, const QString &documento);
QString nossoNumeroDaConta(platform::db::Connection &c, int id);
QDate dataServidor(platform::db::Connection &c);

QString semZerosEsquerda(const QString &t);

// The first form of FormasDocumento, the one that finds the receivable nearly always: a "9…" document padded
// to 10 characters, any other without its leading zeros.
QString primeiraFormaDocumento(const QString &documento);

// The forms of FormasDocumento one at a time: the first, which finds the receivable nearly always, made
// alone, the others only when asked.
class TFormasDocumento
{
public:
    TFormasDocumento(const QString &documento, bool comNossoNumero)
        : m_documento(documento.trimmed()), m_comNossoNumero(comNossoNumero)
    {
    }
    // The form at `i`; an empty text past the last.
    QString at(int i)
    {
        if (i == 0 && !m_documento.isEmpty())
            return primeiraFormaDocumento(m_documento);
        if (!m_todas)
            m_todas = FormasDocumento(m_documento, m_comNossoNumero);
        return m_todas->value(i);
    }

private:
    QString m_documento;
    bool m_comNossoNumero;
    std::optional<QStringList> m_todas;
};

} // namespace leitura

// The answers read in sets by TLeituraDocumentos. A receivable read so carries no card fee (`taxa`): an
// inclusion gives its row the fee it is handed.
struct TDocumentosLidos
{
    QSet<QString> formasLidas;                               // the documents read (by chaveDocumento)
    QHash<QString, std::vector<leitura::TContaLida>> contas; // their receivables, in the order of their ids
    QHash<int, int> grupos;                                  // receivable -> its first group item (0: none)
    QDate data;                                              // the server's date
    std::optional<leitura::TCamposLinha> campos;             // the list's columns, once found
    // no receivable was in a group when the sets were read, and an import puts none in one: `grupos` is
    // not kept and no receivable is asked for its group item
    bool semGrupos = false;
};

namespace leitura {

// The receivables of the documents of a bank file, with what their inclusions ask of each, read in sets.
std::shared_ptr<TDocumentosLidos> leDocumentos(platform::db::Connection &c,
                                               const std::vector<std::pair<QString, bool>> &documentos);

} // namespace leitura

} // namespace tavil::backoffice::contas
