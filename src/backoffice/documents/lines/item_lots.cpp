/*
 * Manages the lots and serials behind an invoice line, from reading the stock tables to checking
 * the totals entered. Sale lots are loaded into a dataset, ordered by validity and reduced by what
 * other lines take; the line's quantity is then spread over them, and the synchronising functions
 * copy rows between working datasets. QTD_ATUALIZAR links these steps: it holds the part of a
 * row's quantity that differs from what was read, so the deductions rely on the synchronising
 * functions having filled it. Purchase lots are instead compared with the quantity entering stock
 * after unit conversion.
 */
#include "backoffice/documents/lines/item_lots.h"

#include <map>

#include <QStringList>

#include "backoffice/documents/lines/dataset_values.h"
#include "backoffice/documents/lines/item_checks.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::backoffice::items {

using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

void CriaVazio(ClientDataSet &cds, const char *nome,
               std::initializer_list<std::tuple<const char *, platform::FieldType, int>> campos)
{
    cds.close();
    // The fields are added only the first time, so a dataset can go through here again without its
    // columns being declared twice.
    if (cds.fieldCount() == 0) {
        cds.objectName = QString::fromLatin1(nome);
        for (const auto &[campo, tipo, tamanho] : campos)
            cds.addField(QString::fromLatin1(campo), tipo, tamanho);
    }
    cds.createDataSet();
}

// Short names that keep the column tables below readable; a size of 0 goes with the types that
// need no length.
constexpr auto I = platform::ftInteger;
constexpr auto S = platform::ftString;
constexpr auto D = platform::ftBCD;
constexpr auto T = platform::ftDate;

} // namespace

QString Ordenacao_Lotes(bool bNoCDS)
{
    // Dataset indexes separate fields with ";" and SQL with ",". Validity comes first in both, so
    // the distribution, which follows row order, uses the lots that expire soonest.
    return bNoCDS ? QStringLiteral("DT_VALIDAD;QTD_ATUAL") : QStringLiteral("DT_VALIDAD, QTD_ATUAL");
}

void CriaCDSEST_SERIAL(ClientDataSet &cds)
{
    CriaVazio(cds, "CDSEST_SERIAL",
              {{"ID_SERIAL", I, 0}, {"NUM_SERIAL", S, 60}, {"ID_IDENTIFICADOR", I, 0}, {"NUM_ITEM", I, 0}});
}

void CriaCDSLOTE(ClientDataSet &cds)
{
    CriaVazio(cds, "CDSLOTE",
              {{"ID_LOTE", I, 0},
               {"NUM_LOTE", S, 30},
               {"DT_VALIDAD", T, 0},
               {"DT_FABRICACAO", T, 0},
               {"ID_IDENTIFICADOR", I, 0},
               {"QTD_ATUAL", D, 0},
               {"QTD_ENTRADA", D, 0},
               {"STATUSGRAVACAO", S, 1},
               {"NUM_ITEM", I, 0},
               {"ID_NFVITEM", I, 0},
               {"QTD_ATUALIZAR", D, 0}});
}

void CriacdsLoteVenda(ClientDataSet &cds)
{
    CriaVazio(cds, "cdsLoteVenda",
              {{"ID_IDENTIFICADOR", I, 0},
               {"ID_LOTE", I, 0},
               {"NUM_LOTE", S, 30},
               {"NUM_ITEM", I, 0},
               {"DT_VALIDAD", T, 0},
               {"QTD_ATUAL", D, 0},
               {"QTIDADE", D, 0},
               {"QTD_ATUALIZAR", D, 0},
               {"ID_NFVITEM", I, 0},
               {"STATUSGRAVACAO", S, 1}});
}

// Makes destino a full copy of origem's serials. The old rows go before the source is checked, so
// an inactive source leaves destino empty, while an inactive destino is left alone.
void SincronizaCDSSERIAL(ClientDataSet &origem, ClientDataSet &destino)
{
    if (!destino.active())
        return;
    destino.checkBrowseMode();
    // Going back to the first row before each deletion means the loop doesn't depend on where the
    // cursor lands after a row is removed.
    while (!destino.isEmpty()) {
        destino.first();
        destino.deleteRecord();
    }
    if (!origem.active())
        return;
    for (int row = 0; row < origem.recordCount(); ++row) {
        destino.append();
        for (const char *c : {"ID_IDENTIFICADOR", "NUM_ITEM", "ID_SERIAL", "NUM_SERIAL"})
            DefineCampo(destino, QString::fromLatin1(c), ValorLinha(origem, row, QString::fromLatin1(c)));
        destino.post();
    }
}

// Replaces all of destino's lots, as the serial copy does, and also works out QTD_ATUALIZAR, the
// change each row brings to the stock.
void SincronizaCDSLOTE(ClientDataSet &origem, ClientDataSet &destino)
{
    if (!destino.active())
        return;
    destino.checkBrowseMode();
    while (!destino.isEmpty()) {
        destino.first();
        destino.deleteRecord();
    }
    if (!origem.active())
        return;
    const auto *fEntrada = origem.findField(QStringLiteral("QTD_ENTRADA"));
    for (int row = 0; row < origem.recordCount(); ++row) {
        destino.append();
        for (const char *c :
             {"NUM_ITEM", "ID_LOTE", "ID_IDENTIFICADOR", "NUM_LOTE", "QTD_ENTRADA", "DT_VALIDAD",
              "DT_FABRICACAO", "STATUSGRAVACAO", "QTD_ATUALIZAR", "ID_NFVITEM", "QTD_ATUAL"})
            DefineCampo(destino, QString::fromLatin1(c), ValorLinha(origem, row, QString::fromLatin1(c)));
        const QString st = ValorLinha(origem, row, QStringLiteral("STATUSGRAVACAO")).toString();
        const Currency entrada = ComoMoeda(ValorLinha(origem, row, QStringLiteral("QTD_ENTRADA")));
        // Inserted and deleted rows count with their whole entry. Both values keep the entry's own
        // sign, so STATUSGRAVACAO is what tells an addition from a removal.
        if (st == QLatin1String("D") || st == QLatin1String("I")) {
            // This must follow the field loop, which has already copied the source's QTD_ATUALIZAR
            // and would otherwise overwrite the result.
            DefineCampo(destino, QStringLiteral("QTD_ATUALIZAR"), QVariant::fromValue(entrada));
        } else if (ComoMoeda(ValorLinha(origem, row, QStringLiteral("QTD_ATUALIZAR"))).isZero()) {
            // A lot read with 10 and changed to 12 gives 2. This is worked out only while the
            // source holds zero; a difference already recorded there is carried over by the loop
            // above.
            const Currency lida =
                fEntrada ? ComoMoeda(origem.oldValueAt(row, fEntrada->index())) : Currency();
            DefineCampo(destino, QStringLiteral("QTD_ATUALIZAR"), QVariant::fromValue(entrada - lida));
        }
        destino.post();
    }
}

// Merges instead of replacing: rows of destino whose line and lot don't appear in origem stay, so
// the other lines' lots survive. An empty source therefore changes nothing, and lots missing from
// it are not removed.
void SincronizaCDSLOTEVENDA(ClientDataSet &origem, ClientDataSet &destino)
{
    if (!destino.active() || !origem.active() || origem.isEmpty())
        return;
    destino.checkBrowseMode();
    const auto *fQtd = origem.findField(QStringLiteral("QTIDADE"));
    for (int row = 0; row < origem.recordCount(); ++row) {
        const QVariant numItem = ValorLinha(origem, row, QStringLiteral("NUM_ITEM"));
        const QVariant idLote = ValorLinha(origem, row, QStringLiteral("ID_LOTE"));
        // The pair of line and lot is the key. The old row is deleted before the new one is
        // appended, so copying the same lots again doesn't duplicate them.
        if (destino.locate(QStringLiteral("NUM_ITEM;ID_LOTE"), QVariantList{numItem, idLote}))
            destino.deleteRecord();
        destino.append();
        for (const char *c : {"ID_IDENTIFICADOR", "NUM_ITEM", "ID_LOTE", "NUM_LOTE", "DT_VALIDAD",
                              "QTD_ATUAL", "QTIDADE", "STATUSGRAVACAO"})
            DefineCampo(destino, QString::fromLatin1(c), ValorLinha(origem, row, QString::fromLatin1(c)));
        DefineCampo(destino, QStringLiteral("ID_NFVITEM"), 0);
        const Currency qtd = ComoMoeda(ValorLinha(origem, row, QStringLiteral("QTIDADE")));
        const QString st = ValorLinha(origem, row, QStringLiteral("STATUSGRAVACAO")).toString();
        const Currency lida = fQtd ? ComoMoeda(origem.oldValueAt(row, fQtd->index())) : Currency();
        // A new row counts in full; a recorded one counts by its difference from the value read,
        // so 5 changed to 8 gives 3 and 5 changed to 2 gives -3.
        DefineCampo(destino, QStringLiteral("QTD_ATUALIZAR"),
                    QVariant::fromValue(st == QLatin1String("I") ? qtd : qtd - lida));
        destino.post();
    }
}

// Fills the lots in the order given, each up to its balance, until q runs out. With balances 3, 0
// and 4 and a quantity of 10, the first takes 3, the second is skipped and the last takes 7. Lots
// after the point where q reaches zero keep the quantity they had, and balances are not reduced
// here.
void DistribuiQuantidadeLotes(std::vector<TLoteSaldo> &lotes, Currency q, bool somar)
{
    for (std::size_t i = 0; i < lotes.size() && q > Currency(); ++i) {
        TLoteSaldo &l = lotes[i];
        const bool ultimo = i + 1 == lotes.size();
        // The last lot takes all that is left, even beyond its balance, so the lots always add up
        // to the quantity asked for; a single lot gets everything.
        if (ultimo) {
            l.qtidade = somar ? l.qtidade + q : q;
            q = Currency();
        } else if (l.qtdAtual > Currency()) {
            const Currency toma = l.qtdAtual < q ? l.qtdAtual : q;
            l.qtidade = somar ? l.qtidade + toma : toma;
            q -= toma;
        }
    }
}

// Spreads the line's quantity over the rows of cds, comparing it with cQtdLoteAuto to decide
// whether to do nothing, add the increase or start again. The rows should already be in the order
// in which the lots are to be used.
void DistribuiQtdLotesVenda(ClientDataSet &cds, const TDistribuicaoLote &d,
                            const std::function<void()> &recarrega)
{
    Currency q = d.qtdItem;
    // The reload has to run before the rows are read below, so that the distribution starts from
    // the reloaded figures. The callback is optional, hence the last test.
    if (d.alteracao && d.statusGravacao == QLatin1String("I") && q != d.cQtdLoteAuto && recarrega)
        recarrega();
    if (d.importado && q == d.cQtdLoteAuto)
        return;
    // a recorded line whose quantity did not change: its lots already hold it
    if (d.statusGravacao == QLatin1String("U") && q == d.cQtdLoteAuto)
        return;
    bool somar = false;
    cds.checkBrowseMode();
    if (d.statusGravacao == QLatin1String("U")) {
        // Raising a recorded line from 10 to 14 spreads only the extra 4 on top of what the lots
        // hold. For a reduction, the quantities taken go back to the balances and the whole new
        // quantity is spread again; equality has already returned above.
        if (q > d.cQtdLoteAuto) {
            q = q - d.cQtdLoteAuto;
            somar = true;
        } else {
            for (cds.first(); !cds.eof(); cds.next()) {
                cds.edit();
                DefineCampo(cds, QStringLiteral("QTD_ATUAL"),
                            QVariant::fromValue(MoedaCampo(cds, QStringLiteral("QTD_ATUAL")) +
                                                MoedaCampo(cds, QStringLiteral("QTIDADE"))));
                DefineCampo(cds, QStringLiteral("QTIDADE"), QVariant::fromValue(Currency()));
                cds.post();
            }
        }
    }
    std::vector<TLoteSaldo> lotes;
    for (int row = 0; row < cds.recordCount(); ++row)
        lotes.push_back({ValorLinha(cds, row, QStringLiteral("ID_LOTE")).toInt(),
                         ComoMoeda(ValorLinha(cds, row, QStringLiteral("QTD_ATUAL"))),
                         ComoMoeda(ValorLinha(cds, row, QStringLiteral("QTIDADE")))});
    // The copy taken before the distribution lets the loop below write only the rows whose
    // quantity changed.
    const std::vector<TLoteSaldo> antes = lotes;
    // For a recorded line, adding is right in both cases: an increase goes on top of the existing
    // quantities, and after a reduction those were set to zero. Other lines have their quantities
    // overwritten.
    DistribuiQuantidadeLotes(lotes, q, somar || d.statusGravacao == QLatin1String("U"));
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        if (lotes[i].qtidade == antes[i].qtidade)
            continue;
        // Record numbers start at 1 and the vector at 0. The two stay aligned because the vector
        // was filled in row order and QTIDADE is not part of the lot ordering.
        cds.setRecNo(int(i) + 1);
        cds.edit();
        DefineCampo(cds, QStringLiteral("QTIDADE"), QVariant::fromValue(lotes[i].qtidade));
        cds.post();
    }
}

std::vector<TLoteBanco> LeLotesProduto(platform::db::Connection &conexao, int idIdentificador, QDate hoje,
                                       bool somenteComSaldo)
{
    platform::db::Query q(conexao);
    // Leaves out lots that are both used up and expired: a lot with 0 left that is valid next
    // month stays, and so does an expired one with 5 left. Under SQL's null logic, a lot without
    // DT_VALIDAD stays only if its balance is above zero. ID_LOTE at the end of the ordering
    // settles ties, so the sequence is repeatable.
    q.setSql(QStringLiteral("SELECT ID_LOTE, NUM_LOTE, DT_VALIDAD, QTD_ATUAL FROM TB_LOTE"
                            " WHERE ID_IDENTIFICADOR = :ID"
                            " AND NOT (COALESCE(QTD_ATUAL, 0) <= 0 AND DT_VALIDAD < :HOJE)%1"
                            " ORDER BY DT_VALIDAD, QTD_ATUAL, ID_LOTE")
                 .arg(somenteComSaldo ? QStringLiteral(" AND QTD_ATUAL > 0") : QString()));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.param(QStringLiteral("HOJE")).setDate(hoje);
    q.open();
    std::vector<TLoteBanco> r;
    // Fields are read by position, so this order must follow the SELECT list.
    for (; !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asDate(), q.field(3).asCurrency()});
    return r;
}

// Brings the lots read from the database into the sale dataset for one line, then takes off what
// the other lines use. A lot the line already has keeps its quantity and status and only gets its
// balance refreshed; a new one enters with zero taken and status "I".
void CarregaLotesVenda(ClientDataSet &cds, const std::vector<TLoteBanco> &lotes, int idIdentificador,
                       int numItem)
{
    cds.checkBrowseMode();
    for (const TLoteBanco &l : lotes) {
        if (cds.locate(QStringLiteral("ID_LOTE;NUM_ITEM"), QVariantList{l.idLote, numItem})) {
            cds.edit();
        } else {
            cds.append();
            DefineCampo(cds, QStringLiteral("NUM_LOTE"), l.numLote);
            DefineCampo(cds, QStringLiteral("ID_LOTE"), l.idLote);
            DefineCampo(cds, QStringLiteral("ID_IDENTIFICADOR"), idIdentificador);
            DefineCampo(cds, QStringLiteral("DT_VALIDAD"), l.validade);
            DefineCampo(cds, QStringLiteral("NUM_ITEM"), numItem);
            DefineCampo(cds, QStringLiteral("QTIDADE"), QVariant::fromValue(Currency()));
            DefineCampo(cds, QStringLiteral("QTD_ATUALIZAR"), QVariant::fromValue(Currency()));
            DefineCampo(cds, QStringLiteral("ID_NFVITEM"), 0);
            DefineCampo(cds, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("I"));
        }
        // Written for old and new rows alike, because the deduction at the end subtracts in place:
        // it needs the database balance again, not one already reduced by an earlier call.
        DefineCampo(cds, QStringLiteral("QTD_ATUAL"), QVariant::fromValue(l.qtdAtual));
        cds.post();
    }
    cds.setIndexFieldNames(Ordenacao_Lotes(true));
    AbaterSaldoLote_OutrosItens(cds, numItem);
}

// Corrects the balances shown for one line: it subtracts what the other lines still have to move
// and gives back what this line has already recorded. The sums are complete before any balance is
// written, which lets both arguments be the same dataset. Each run subtracts again, so the
// balances must be fresh.
void AbaterSaldoLote_OutrosItens(ClientDataSet &todos, ClientDataSet &exibir, int numItem)
{
    // what the other lines take from each lot, read over every row of the invoice's sale lots
    std::map<int, Currency> tomado;
    const bool filtrado = todos.filtered();
    todos.checkBrowseMode();
    // A filter could hide the very lines being summed. Its state is put back before the second
    // pass, which matters when exibir is the same dataset.
    todos.setFiltered(false);
    for (int row = 0; row < todos.recordCount(); ++row) {
        if (ValorLinha(todos, row, QStringLiteral("NUM_ITEM")).toInt() == numItem)
            continue;
        // Only the pending change is summed, as the recorded part of a line is not in
        // QTD_ATUALIZAR.
        tomado[ValorLinha(todos, row, QStringLiteral("ID_LOTE")).toInt()] +=
            ComoMoeda(ValorLinha(todos, row, QStringLiteral("QTD_ATUALIZAR")));
    }
    todos.setFiltered(filtrado);

    exibir.checkBrowseMode();
    // The displayed dataset may lack these columns: without NUM_ITEM every row is taken as this
    // line's, and without QTIDADE nothing is given back.
    const bool temNumItem = exibir.findField(QStringLiteral("NUM_ITEM")) != nullptr;
    const bool temQtidade = exibir.findField(QStringLiteral("QTIDADE")) != nullptr;
    for (int row = 0; row < exibir.recordCount(); ++row) {
        if (temNumItem && ValorLinha(exibir, row, QStringLiteral("NUM_ITEM")).toInt() != numItem)
            continue;
        const Currency t = tomado[ValorLinha(exibir, row, QStringLiteral("ID_LOTE")).toInt()];
        // The recorded part of this line's own quantity. With a balance of 20, 4 pending on other
        // lines, QTIDADE 5 and QTD_ATUALIZAR 2, it is 3 and the balance shown becomes 20 - 4 + 3 =
        // 19.
        const Currency proprio = temQtidade
                                     ? ComoMoeda(ValorLinha(exibir, row, QStringLiteral("QTIDADE"))) -
                                           ComoMoeda(ValorLinha(exibir, row, QStringLiteral("QTD_ATUALIZAR")))
                                     : Currency();
        if (t > Currency() || !proprio.isZero()) {
            exibir.setRecNo(row + 1);
            exibir.edit();
            DefineCampo(exibir, QStringLiteral("QTD_ATUAL"),
                        QVariant::fromValue(MoedaCampo(exibir, QStringLiteral("QTD_ATUAL")) - t + proprio));
            exibir.post();
        }
    }
    exibir.first();
}

void AbaterSaldoLote_OutrosItens(ClientDataSet &cdsLoteVenda, int numItem)
{
    AbaterSaldoLote_OutrosItens(cdsLoteVenda, cdsLoteVenda, numItem);
}

void AbaterSaldoLote_ItensComposicao(ClientDataSet &exibir, const std::vector<TLoteComposicao> &composicoes,
                                     int numItem)
{
    exibir.checkBrowseMode();
    for (int row = 0; row < exibir.recordCount(); ++row) {
        const int idLote = ValorLinha(exibir, row, QStringLiteral("ID_LOTE")).toInt();
        Currency t;
        for (const TLoteComposicao &c : composicoes)
            if (c.idLote == idLote && c.numItem != numItem)
                t += c.qtd;
        if (t > Currency()) {
            exibir.setRecNo(row + 1);
            exibir.edit();
            DefineCampo(exibir, QStringLiteral("QTD_ATUAL"),
                        QVariant::fromValue(MoedaCampo(exibir, QStringLiteral("QTD_ATUAL")) - t));
            exibir.post();
        }
    }
    exibir.first();
}

// The same deduction on lots held in memory, with no dataset to edit; a balance may go below zero,
// and the distribution then passes over that lot unless it is the last.
void AbaterSaldoLote_ItensComposicao(std::vector<TLoteSaldo> &lotes,
                                     const std::vector<TLoteComposicao> &composicoes, int numItem)
{
    for (TLoteSaldo &l : lotes)
        for (const TLoteComposicao &c : composicoes)
            if (c.idLote == l.idLote && c.numItem != numItem)
                l.qtdAtual -= c.qtd;
}

Currency QtdEntradaEstoque(Currency qtdItem, int operacao, Currency conversor)
{
    // A factor of zero means no conversion, and the test also keeps the division below from
    // dividing by zero. With 24 items and a factor of 12, operation 1 gives 2 and any other gives
    // 288.
    if (conversor.isZero())
        return qtdItem;
    return operacao == 1 ? qtdItem / conversor : qtdItem * conversor;
}

namespace {
// A number as the regional currency text: "," decimals, no trailing zeros ("20", "2,5").
QString TextoNumero(Currency v)
{
    QString t = QString::number(v.toDouble(), 'f', 4);
    // Requiring a point stops the trimming at the whole number: "20.0000" becomes "20." and then
    // "20", never "2". The comma is put in afterwards because this loop looks for the point.
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', u',');
}
} // namespace

QString RotuloQuantidadeEntrada(Currency qtdItem, int operacao, Currency conversor)
{
    return QStringLiteral("Quantidade (Entrada Estoque: ") +
           TextoNumero(QtdEntradaEstoque(qtdItem, operacao, conversor)) + u')';
}

QString MsgDiferencaLotes(Currency totalLotes, Currency qtdEntrada, Currency conversor)
{
    // The difference is shown without sign, so the two totals tell whether the lots are short or
    // over.
    const Currency diferenca = (totalLotes - qtdEntrada).abs();
    const QString fim = QStringLiteral("\r\rQuantidade total de lotes informada = ") +
                        TextoNumero(totalLotes) + u'\r' + QStringLiteral("Diferença = ") +
                        TextoNumero(diferenca);
    // With a factor other than 0 or 1, the quantity compared is not the one typed on the line, so
    // the message mentions the conversion.
    if (!conversor.isZero() && conversor != Currency(1))
        return QStringLiteral(
                   "A soma das quantidades dos lotes deve ser igual a quantidade de entrada em estoque, "
                   "referente ao fator de conversão.") +
               fim;
    return QStringLiteral("A soma das quantidades dos lotes deve ser igual a quantidade lançada.") + fim;
}

// Returns the first refusal found, or an empty string when the lots are accepted. With 24 items,
// operation 1 and a factor of 12, the lots must add up to exactly 2. Every row passed in counts
// towards the total.
QString RecusaLotesCompra(const std::vector<TLoteCompraLinha> &lotes, bool controlaLote, Currency qtdItem,
                          int operacao, Currency conversor)
{
    const Currency entrada = QtdEntradaEstoque(qtdItem, operacao, conversor);
    // Having no lots is refused only for a product that controls them; once there are rows, they
    // are checked whatever controlaLote says.
    if (lotes.empty())
        return controlaLote ? MsgDiferencaLotes(Currency(), entrada, conversor) : QString();
    Currency soma;
    QStringList numeros;
    for (const TLoteCompraLinha &l : lotes) {
        soma += l.qtdEntrada;
        numeros << l.numLote;
    }
    if (soma != entrada)
        return MsgDiferencaLotes(soma, entrada, conversor);
    if (LoteCompraRepetido(numeros))
        return QString::fromUtf8(kMsgLoteRepetido);
    return {};
}

// Numbers are compared without surrounding blanks but with case: "A1" and " A1 " repeat, "a1" and
// "A1" don't. Two blank numbers count as a repetition.
bool LoteCompraRepetido(const QStringList &numeros)
{
    QStringList vistos;
    for (const QString &n : numeros) {
        const QString t = n.trimmed();
        if (vistos.contains(t))
            return true;
        vistos << t;
    }
    return false;
}

} // namespace tavil::backoffice::items

namespace tavil::backoffice::items {

// Lists a product's serials by number, choosing the status by whether the operation moves stock.
// When it doesn't, serials already linked in TB_NFV_SERIAL are left out as well.
std::vector<TSerialProduto> LeSeriaisProduto(platform::db::Connection &conexao, int idIdentificador,
                                             bool cfopMovimentaEstoque)
{
    platform::db::Query q(conexao);
    // The IS NOT NULL in the subquery is needed: a single null in a NOT IN list makes the
    // condition unknown for serials that don't match, and the query would return nothing.
    q.setSql(
        cfopMovimentaEstoque
            ? QStringLiteral("SELECT ID_SERIAL, NUM_SERIAL FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = :ID"
                             " AND STATUS = 'A' ORDER BY NUM_SERIAL")
            : QStringLiteral("SELECT ID_SERIAL, NUM_SERIAL FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = :ID"
                             " AND STATUS = 'N' AND ID_SERIAL NOT IN (SELECT ID_SERIAL FROM TB_NFV_SERIAL"
                             " WHERE ID_SERIAL IS NOT NULL) ORDER BY NUM_SERIAL"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    std::vector<TSerialProduto> r;
    for (; !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return r;
}

} // namespace tavil::backoffice::items
