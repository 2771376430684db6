/*
 * Works out how much of one component a production line needs, and keeps the lots and serials
 * picked for it in the lists of TDMComposicao. The reading methods query the stock tables and
 * merge in what those lists already hold; GravaLotes and MarcaSerial then change the lists, while
 * the SQL here only reads. The checks compare the picks with QtdNecessaria, which runs its query
 * again at every call. The lists are shared with the document's other lines, so rows are told
 * apart by line number.
 */
#include "backoffice/documents/lines/composition_details.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice::items {

using platform::db::Query;

// Keeps a reference to dm, so the module must outlive this object. The reference is also why const
// methods can change the module's lists.
TDetalhesComposicao::TDetalhesComposicao(TDMComposicao &dm, int idComposicao, int idIdentificador,
                                         int numItem, Currency qtd)
    : m_dm(dm), m_idComposicao(idComposicao), m_idIdentificador(idIdentificador), m_numItem(numItem),
      m_qtd(qtd)
{
}

// A component row that is missing or has a null quantity gives 0, which the checks then take as
// the need. With 2.5 per unit and 4 units to produce, the result is 10.
Currency TDetalhesComposicao::QtdNecessaria() const
{
    Query q(m_dm.conexao());
    shared::PreparaConsulta(q,
                            QStringLiteral("SELECT QTD_ITEM FROM TB_EST_COMP_ITEM WHERE ID_COMPOSICAO = ?"
                                           " AND ID_IDENTIFICADOR = ?"),
                            {m_idComposicao, m_idIdentificador});
    q.open();
    return q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency() * m_qtd;
}

std::vector<TLoteDialogo> TDetalhesComposicao::LeLotes() const
{
    Query q(m_dm.conexao());
    // Ordenacao_Lotes supplies the sort list as text joined into the SQL, because a parameter can
    // stand for a value but not for column names.
    shared::PreparaConsulta(q,
                            QStringLiteral("SELECT ID_LOTE, NUM_LOTE, DT_VALIDAD, QTD_ATUAL FROM TB_LOTE"
                                           " WHERE ID_IDENTIFICADOR = ? ORDER BY ") +
                                Ordenacao_Lotes(false),
                            {m_idIdentificador});
    std::vector<TLoteDialogo> lotes;
    for (q.open(); !q.eof(); q.next()) {
        TLoteDialogo l{q.field(0).asInteger(), q.field(1).asString(), q.field(2).asDate(),
                       q.field(3).isNull() ? Currency() : q.field(3).asCurrency(), Currency()};
        // Several rows of the same lot for this line add up: rows of 2 and 3 show as 5.
        for (const TLoteComp &c : m_dm.cdsLotes)
            if (c.idLote == l.idLote && c.idComposicao == m_idComposicao && c.numItem == m_numItem)
                l.qtd += c.qtd;
        lotes.push_back(l);
    }
    // balances net of what the other lines (and their compositions) take
    std::vector<TLoteComposicao> outros =
        m_dm.lotesOutrasLinhas ? m_dm.lotesOutrasLinhas() : std::vector<TLoteComposicao>{};
    // The module's rows go in whole, this line's included; m_numItem is passed below so that the
    // line's own picks can be told from the others.
    for (const TLoteComp &c : m_dm.cdsLotes)
        outros.push_back({c.idLote, c.numItem, c.qtd});
    std::vector<TLoteSaldo> saldos;
    for (const TLoteDialogo &l : lotes)
        saldos.push_back({l.idLote, l.qtdAtual, Currency()});
    AbaterSaldoLote_ItensComposicao(saldos, outros, m_numItem);
    // Pairs by position: saldos has one entry per lot in the same order, so the deduction must not
    // sort it or change its size.
    for (std::size_t i = 0; i < lotes.size(); ++i)
        lotes[i].qtdAtual = saldos[i].qtdAtual;
    return lotes;
}

// Stores first and checks afterwards. For a need of 10 with lots of 6 and 3, both rows are stored,
// informado is 9, and the text naming 10 and 9 comes back.
QString TDetalhesComposicao::GravaLotes(const std::vector<TLoteDialogo> &lotes) const
{
    const Currency precisa = QtdNecessaria();
    // Clearing the old rows keeps a second save from doubling them and lets a lot set to 0 drop
    // out.
    std::erase_if(m_dm.cdsLotes, [&](const TLoteComp &c) {
        return c.idIdentificador == m_idIdentificador && c.idComposicao == m_idComposicao &&
               c.numItem == m_numItem;
    });
    Currency informado;
    for (const TLoteDialogo &l : lotes) {
        informado += l.qtd;
        if (l.qtd > Currency())
            m_dm.cdsLotes.push_back({l.idLote, l.qtd, m_numItem, m_idIdentificador, m_idComposicao});
    }
    if (precisa == informado)
        return {};
    return QStringLiteral(
               "A quantidade necessária para produção é %1 e a quantidade total de lotes informada é "
               "%2.\r\rAjuste a quantidade de lotes informada.")
        .arg(platform::CurrToStr(precisa), platform::CurrToStr(informado));
}

std::vector<TSerialDialogo> TDetalhesComposicao::LeSeriais(const QSet<int> &seriaisNota) const
{
    Query q(m_dm.conexao());
    shared::PreparaConsulta(
        q,
        QStringLiteral("SELECT ID_SERIAL, NUM_SERIAL FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = ?"
                       " AND STATUS = 'A' ORDER BY NUM_SERIAL"),
        {m_idIdentificador});
    std::vector<TSerialDialogo> lista;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(0).asInteger();
        if (seriaisNota.contains(id))
            continue;
        bool outraLinha = false, destaLinha = false;
        // The scan goes on after a hit because both flags matter: a serial held by this line and
        // by another is not offered.
        for (const TSerialComp &s : m_dm.cdsSeriais) {
            if (s.idSerial != id)
                continue;
            (s.numItem == m_numItem ? destaLinha : outraLinha) = true;
        }
        if (!outraLinha)
            lista.push_back({id, q.field(1).asString(), destaLinha});
    }
    return lista;
}

// Unchecking needs no query, as number, line and component pick out the row. Checking first
// resolves the number to its ID; a number not found is ignored without a message.
void TDetalhesComposicao::MarcaSerial(const QString &numSerial, bool marcado) const
{
    if (!marcado) {
        std::erase_if(m_dm.cdsSeriais, [&](const TSerialComp &s) {
            return s.numSerial == numSerial && s.numItem == m_numItem &&
                   s.idIdentificador == m_idIdentificador;
        });
        return;
    }
    Query q(m_dm.conexao());
    shared::PreparaConsulta(
        q,
        QStringLiteral("SELECT ID_SERIAL FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = ? AND NUM_SERIAL = ?"
                       " AND STATUS IN ('A', 'N')"),
        {m_idIdentificador, numSerial});
    q.open();
    if (q.eof())
        return;
    const int id = q.field(0).asInteger();
    for (const TSerialComp &s : m_dm.cdsSeriais)
        if (s.idSerial == id && s.numItem == m_numItem)
            return; // already held for the line
    m_dm.cdsSeriais.push_back({m_numItem, id, m_idIdentificador, numSerial, m_idComposicao});
}

// Counts what the module holds, not what a dialog shows, so the marks must have gone through
// MarcaSerial before this call.
QString TDetalhesComposicao::ConfirmaSeriais() const
{
    const Currency precisa = QtdNecessaria();
    if (m_dm.getQtdSel_Seriais(m_idIdentificador, m_idComposicao, m_numItem) == precisa)
        return {};
    return QStringLiteral("É necessário informar %1 serial(is).").arg(platform::CurrToStr(precisa));
}

// Goes by the marks in lista. LeSeriais also marks serials the line held earlier, so with its list
// those are removed too.
void TDetalhesComposicao::DescartaSeriais(const std::vector<TSerialDialogo> &lista) const
{
    for (const TSerialDialogo &s : lista)
        if (s.marcado)
            MarcaSerial(s.numSerial, false);
}

} // namespace tavil::backoffice::items
